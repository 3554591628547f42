#!/usr/bin/env bash
# Builds the browser page into build-web/web/site/ and serves it on
# http://127.0.0.1:PORT/ (8000 unless given), after installing what is missing.
# Options starting with -D go to CMake's configure step.
#
# Usage: scripts/web.sh [--build-only] [PORT] [-DNAME=VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
port=8000
configure=()
for arg in "$@"; do
  case $arg in
    --build-only) build_only=true ;;
    -D*) configure+=("$arg") ;;
    *[!0-9]* | '') echo "usage: scripts/web.sh [--build-only] [PORT] [-DNAME=VALUE ...]" >&2; exit 2 ;;
    *) port=$arg ;;
  esac
done

scripts/install-deps.sh web
cmake --preset web "${configure[@]}"
cmake --build --preset web
$build_only && exit 0

site=build-web/web/site
echo "Serving $site on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
