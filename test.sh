#!/usr/bin/env bash
# Installs whatever is missing, builds Olvar and runs every test: the sanitizer build of the engine
# and game tests, the bounded fuzz runs, then the whole suite of the normal build (its summary last).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOLVAR_SANITIZE=ON -DOLVAR_BUILD_UI=OFF > /dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -j "$jobs" --output-on-failure

echo "== Fuzz targets (libFuzzer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DOLVAR_FUZZ=ON -DOLVAR_BUILD_UI=OFF > /dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
ctest --test-dir build-fuzz -L fuzz --output-on-failure

echo "== Full build and test suite"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVAR_BUILD_UI=ON -DOLVAR_BUILD_TESTS=ON > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
