#!/usr/bin/env bash
# Takes screenshots of the program for a person to look at: the splash window, the main window
# after a few moves, the same with the last move taken back and the coordinates shown, the board
# at 200 %, the Selection menu with its grade submenu, a Chinese message box and the About box.
# Runs on a private Xvfb display, with the remembered view options in a folder of its own.
#   screenshots.sh OUTPUT_DIR [OLVAR_BINARY]
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
olvar=${2:-$here/../build/app/olvar}
mkdir -p "$out"

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -f "${fdfile:-}"
  [ -n "${config:-}" ] && rm -rf "$config"
}
trap cleanup EXIT
. "$here/private_xvfb.sh"
start_private_xvfb 1024x1024x24

shot() { sleep "${2:-0.7}"; import -window root "$out/$1.png"; echo "$out/$1.png"; }

config=$(mktemp -d)
XDG_CONFIG_HOME=$config OLVAR_SPLASH_MS=2500 "$olvar" >"$out/screenshots_olvar.log" 2>&1 &
pids=($! "${pids[@]}")
shot splash 1.2
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name '^Olvar6_8$' >/dev/null 2>&1 && break
  sleep 0.2
done
shot main_empty 1
window=$(xdotool search --onlyvisible --name '^Olvar6_8$' | head -n1)
# Without a window manager nobody gives the window the keyboard: ask for it before keys.
focus() { xdotool windowfocus --sync "$window" 2>/dev/null || true; }
read -r left top < <("$here/board_check.py" locate "$out/main_empty.png")

# Black H8, White's answer, Black I9, White's answer.
for point in "187 187" "211 163"; do
  read -r x y <<<"$point"
  xdotool mousemove --sync $((left + x)) $((top + y)) click 1
  sleep 2
done
xdotool mousemove --sync $((left + 40)) $((top + 300))
shot main_moves 0.5

# Take back my move, then the coordinates from the View menu.
focus
xdotool key ctrl+z
shot main_taken_back 0.5
xdotool key alt+v
sleep 0.4
xdotool key c
shot main_coordinates 0.7

# The board at 200 %, then back to 100 %.
focus
xdotool key alt+v
sleep 0.4
xdotool key s
sleep 0.4
xdotool key 2
shot main_board200 1
focus
xdotool key alt+v
sleep 0.4
xdotool key s
sleep 0.4
xdotool key 1
sleep 0.7

focus
xdotool key alt+s
sleep 0.5
xdotool key g
shot selection_menu
xdotool key Escape Escape

# Save with the record's file dialog cancelled would need a dialog; a Chinese box shows with New
# from the pop-up menu instead: its question is Chinese.
xdotool mousemove --sync $((left + 100)) $((top + 100)) click 3
shot popup_menu
xdotool key Escape
focus
xdotool key alt+g
sleep 0.4
xdotool key n
shot new_question
xdotool key Escape
sleep 1

focus
xdotool key alt+h
sleep 0.6
xdotool key a
shot about_box 1.5
xdotool key Return
