#!/usr/bin/env bash
# Builds Tolvaret and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
