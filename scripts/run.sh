#!/usr/bin/env bash
# Builds Tolvaret and opens the translator's window in the folder of the shipped
# word lists, where it looks for them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
cd data
exec ../build/ui/tolvaret
