#!/usr/bin/env bash
# End to end on a private Xvfb display: the command line answers --help and --version; `olvar FILE`
# opens the game file at start; the message boxes carry exactly their captions; the board at
# 200 % shows the same stones twice as large; and under QT_SCALE_FACTOR=2 the board is drawn at 2x
# (its stones differ from the 1x ones scaled up).
#   e2e_open_file.sh OLVAR_BINARY OUTPUT_DIR
# Leaves OUTPUT_DIR/e2e_file_1x.png, e2e_file_board200.png and e2e_file_scale2.png.
set -euo pipefail
olvar=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  [ -n "${fdfile:-}" ] && rm -f "$fdfile"
  [ -n "${config:-}" ] && rm -rf "$config"
}
trap cleanup EXIT

. "$here/private_xvfb.sh"
start_private_xvfb 1600x1200x24
# The remembered view options stay in a folder of their own, fresh for each start.
config=$(mktemp -d)

# The command line: --version and --help answer and end; two files are refused.
[ "$("$olvar" --version 2>/dev/null)" = "olvar 6.8" ] || { echo "--version"; exit 1; }
"$olvar" --help 2>/dev/null | grep -q '^  FILE ' || { echo "--help names no FILE"; exit 1; }
if "$olvar" a.gmq b.gmq >/dev/null 2>&1; then echo "two files were accepted"; exit 1; fi

game="$out/e2e_game.gmq"
printf 'H8 I9 H9 I10 G7' >"$game"
expected=$'black G7 mark\nblack H8\nblack H9\nwhite I10\nwhite I9'

# start NAME [ENV...]: starts olvar FILE with the environment given and waits for its window.
start() {
  local name=$1
  shift
  rm -rf "${config:?}"/*
  env XDG_CONFIG_HOME="$config" OLVAR_SPLASH_MS=0 "$@" "$olvar" "$game" >"$out/$name.log" 2>&1 &
  olvar_pid=$!
  pids=("$olvar_pid" "${pids[@]}")
  window=""
  for _ in $(seq 1 150); do
    window=$(xdotool search --onlyvisible --name '^Olvar6_8$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$olvar_pid" 2>/dev/null || { echo "olvar ended early"; cat "$out/$name.log"; exit 1; }
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the main window did not appear"; exit 1; }
}
stop() {
  kill "$olvar_pid" 2>/dev/null || true
  wait "$olvar_pid" 2>/dev/null || true
}
# shoot NAME SCALE: waits until the board shows the file's stones; leaves LEFT TOP in $origin.
shoot() {
  local stones=""
  for _ in $(seq 1 50); do
    sleep 0.2
    import -window root "$out/$1.png"
    stones=$("$here/board_check.py" stones "$out/$1.png" "$2" 2>/dev/null | sort || true)
    [ "$stones" = "$expected" ] && break
  done
  [ "$stones" = "$expected" ] || { echo "$1: expected the file's stones, saw: $stones"; exit 1; }
  origin=$("$here/board_check.py" locate "$out/$1.png" "$2")
}
focus() { xdotool windowfocus --sync "$window" 2>/dev/null || true; }
# expect_window TITLE: a window captioned exactly TITLE appears. The caption the desktop shows is
# _NET_WM_NAME, which getwindowname reads (WM_NAME may hold the title without what Qt appends).
expect_window() {
  for _ in $(seq 1 50); do
    for id in $(xdotool search --onlyvisible --name "^$1" 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$id")" = "$1" ] && return 0
    done
    sleep 0.1
  done
  echo "no window captioned exactly '$1'; windows:"
  xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null || true
  exit 1
}

# 1x: the file's stones at start.
start e2e_file_1x
shoot e2e_file_1x 1
read -r left1 top1 <<<"$origin"
echo "olvar FILE: the file's five stones are on the board ($out/e2e_file_1x.png)"

# Board size 200 % from the View menu: the same stones, twice as large.
focus
xdotool key alt+v
sleep 0.4
xdotool key s
sleep 0.4
xdotool key 2
shoot e2e_file_board200 2
echo "board size 200 %: the same stones ($out/e2e_file_board200.png)"

# Captions: the About box and a question, exactly as given.
focus
xdotool key alt+h
sleep 0.4
xdotool key a
expect_window 'About Olvar6'
xdotool key Return
sleep 0.5
focus
xdotool key ctrl+n
expect_window 'Note'
xdotool key Escape
echo "captions: 'About Olvar6' and 'Note', nothing appended"
stop

# QT_SCALE_FACTOR=2: the board drawn at 2x.
start e2e_file_scale2 QT_SCALE_FACTOR=2
shoot e2e_file_scale2 2
read -r left2 top2 <<<"$origin"
stop
# H8's stone square, from the 1x picture scaled up and from the 2x picture.
x1=$((left1 + 187 - 10)) y1=$((top1 + 187 - 11))
x2=$((left2 + 2 * (187 - 10))) y2=$((top2 + 2 * (187 - 11)))
convert "$out/e2e_file_1x.png" -crop "21x21+$x1+$y1" +repage -filter point -resize 200% \
  "$out/e2e_h8_1x_scaled.png"
convert "$out/e2e_file_scale2.png" -crop "42x42+$x2+$y2" +repage "$out/e2e_h8_2x.png"
differing=$(compare -metric AE -fuzz 4% "$out/e2e_h8_1x_scaled.png" "$out/e2e_h8_2x.png" null: 2>&1 |
  cut -d' ' -f1 || true)
echo "H8's stone: $differing of 1764 pixels differ from the 1x stone scaled up"
[ "${differing%.*}" -ge 100 ] || { echo "the stone at QT_SCALE_FACTOR=2 is not drawn at 2x"; exit 1; }
echo "e2e: olvar FILE, board size 200 %, captions and the 2x drawing are right"
