#!/usr/bin/env bash
# Installs what building and opening the window need, builds the two programs in
# build/ and opens the translator's window in the folder of the shipped word lists,
# where it looks for them. A build/ that scripts/test.sh made keeps its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DTOLVARET_BUILD_TESTS=OFF
cmake --build build --target tolvaret tolvaret-cli
cd data
exec ../build/ui/tolvaret
