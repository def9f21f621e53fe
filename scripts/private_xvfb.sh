# Sourced by the scripts that run the program on a display of their own. They keep the pids of
# what they start in the array `pids`, and remove `fdfile` when they end.
#
# start_private_xvfb SCREEN: starts Xvfb (SCREEN as in 1024x768x24) on a free display, adds it to
# pids and exports DISPLAY; exits with a message when it does not start. Xvfb chooses the display
# itself and writes its number to fdfile; -noreset keeps it serving between two program starts
# (a reset when the last client leaves refuses connections).
start_private_xvfb() {
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
}
