#!/usr/bin/env bash
# Runs the search and move benches and compares their signatures with the pinned ones.
# usage: check_signatures.sh OLVAR-BENCH PINNED-FILE
set -euo pipefail
bench=$1
pinned=$2

search=$("$bench" search)
moves=$("$bench" moves)
actual=$(
  grep '^Nodes searched' <<<"$search"
  sed -nE 's/^moves (Renju|Gomoku) *:.*signature ([0-9a-f]+)\).*/moves \1 signature \2/p' <<<"$moves"
)
expected=$(grep -v '^#' "$pinned")
if [ "$actual" != "$expected" ]; then
  echo "bench signatures differ from $pinned"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "bench signatures as pinned:"
echo "$actual"
