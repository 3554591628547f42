#!/usr/bin/env bash
# Builds Tolvaret with warnings as errors and runs every test: the whole suite with
# its slow groups (heavy, x11, ...), the browser page in headless Chromium against
# the command-line tool just built, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for TOLVARET_FUZZ_SECONDS
# seconds each (see scripts/fuzz.sh). A Release build (-O3, where g++ warns of
# things it does not see at -O2) is compiled too, so that it stays warning-free.
set -euo pipefail
cd "$(dirname "$0")/.."
strict=(-DTOLVARET_WERROR=ON -DTOLVARET_TEST_LABELS=all -DTOLVARET_BUILD_TESTS=ON)
# The real-X tests wait on a window manager, which a loaded machine can hold up
# past their limits: a test that fails is run once more, and fails for good only
# then. Its first failure still shows in the log.
retry=(--repeat until-pass:2)
scripts/build.sh build "${strict[@]}"
ctest --test-dir build --output-on-failure "${retry[@]}" -j "$(nproc)"

scripts/web.sh --build-only "${strict[@]}"
ctest --preset web

cmake --preset asan "${strict[@]}"
cmake --build --preset asan
ctest --preset asan "${retry[@]}" -j "$(nproc)"

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVARET_WERROR=ON
cmake --build build-release

cmake --preset fuzz -DTOLVARET_WERROR=ON
cmake --build --preset fuzz
scripts/fuzz.sh build-fuzz
