#!/usr/bin/env bash
# Configures and builds Tolvaret in build/ (or the folder given), after installing
# what is missing. Further arguments go to CMake's configure step, e.g.
#   scripts/build.sh build -DTOLVARET_WERROR=ON
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja "$@"
cmake --build "$build"
