#!/usr/bin/env bash
# Builds Tolvaret and runs every test: the suite as built normally, the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for
# TOLVARET_FUZZ_SECONDS seconds each (see scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

cmake --preset fuzz
cmake --build --preset fuzz
scripts/fuzz.sh build-fuzz
