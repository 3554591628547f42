#!/usr/bin/env bash
# Configures and builds Tolvaret in build/ (or the folder given), after installing
# what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${1:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build"
