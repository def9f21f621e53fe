#!/usr/bin/env bash
# Installs whatever is missing, builds Olvar and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
# Configure once; later builds rerun cmake by themselves when a CMakeLists.txt has changed.
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DOLVAR_BUILD_UI=ON -DOLVAR_BUILD_TESTS=OFF > /dev/null
cmake --build build --target olvar
exec build/app/olvar "$@"
