#!/usr/bin/env bash
# Builds Tolvaret and translates a sample text on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
echo "Hello there, friend!" | build/cli/tolvaret-cli translate --direction english-to-lapine --word-list /dev/null
