#!/usr/bin/env bash
# Builds Tolvaret and runs every test: the suite as built normally, the browser
# page in headless Chromium against the command-line tool just built, the suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz
# targets for TOLVARET_FUZZ_SECONDS seconds each (see scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"

scripts/web.sh --build-only
ctest --preset web

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"

cmake --preset fuzz
cmake --build --preset fuzz
scripts/fuzz.sh build-fuzz
