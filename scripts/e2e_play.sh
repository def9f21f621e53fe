#!/usr/bin/env bash
# End to end: starts the real program on a private Xvfb display, waits for the main window,
# clicks H8 with xdotool and checks from screenshots that Black's stone stands on H8 and that the
# computer's White stone followed with the last-move mark on it.
#   e2e_play.sh OLVAR_BINARY OUTPUT_DIR
# Leaves OUTPUT_DIR/e2e_start.png and OUTPUT_DIR/e2e_h8.png.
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
}
trap cleanup EXIT

. "$here/private_xvfb.sh"
start_private_xvfb 800x600x24

# Remembered view options of the user's own would change the board's look: none are read.
XDG_CONFIG_HOME="$out/e2e_config" OLVAR_SPLASH_MS=0 "$olvar" >"$out/e2e_olvar.log" 2>&1 &
olvar_pid=$!
pids=("$olvar_pid" "${pids[@]}")

window=""
for _ in $(seq 1 150); do
  window=$(xdotool search --onlyvisible --name '^Olvar6_8$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$olvar_pid" 2>/dev/null || { echo "olvar ended early"; cat "$out/e2e_olvar.log"; exit 1; }
  sleep 0.2
done
[ -n "$window" ] || { echo "the main window did not appear"; exit 1; }

# Wait until the empty board is on the screen.
origin=""
for _ in $(seq 1 50); do
  import -window root "$out/e2e_start.png"
  origin=$("$here/board_check.py" locate "$out/e2e_start.png" || true)
  [ -n "$origin" ] && break
  sleep 0.2
done
[ -n "$origin" ] || { echo "no board found on the screen"; exit 1; }
read -r left top <<<"$origin"
stones=$("$here/board_check.py" stones "$out/e2e_start.png")
[ -z "$stones" ] || { echo "the board is not empty at start: $stones"; exit 1; }

# H8 is the centre point: 19 + 24 * 7 = 187 pixels from the board picture's corner.
xdotool mousemove --sync $((left + 187)) $((top + 187))
xdotool click 1

for _ in $(seq 1 150); do
  sleep 0.2
  import -window root "$out/e2e_h8.png"
  stones=$("$here/board_check.py" stones "$out/e2e_h8.png" || true)
  [ "$(grep -c '^white' <<<"$stones")" -ge 1 ] && break
done
echo "$stones"
grep -qx 'black H8' <<<"$stones" || { echo "no black stone on H8"; exit 1; }
[ "$(grep -c '^black' <<<"$stones")" -eq 1 ] || { echo "expected one black stone"; exit 1; }
[ "$(grep -c '^white' <<<"$stones")" -eq 1 ] || { echo "expected one white stone"; exit 1; }
grep -q '^white .* mark$' <<<"$stones" || { echo "the white stone has no last-move mark"; exit 1; }
echo "e2e: Black H8 and the computer's White answer are on the screen ($out/e2e_h8.png)"
