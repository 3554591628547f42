#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tolvaret need, when any is
# missing. Safe to run again: it does nothing when everything is there.
#
# Usage: install-deps.sh [web]   (web: only what the browser page and its test need)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev fonts-dejavu-core fonts-liberation2 fonts-urw-base35
  xvfb xauth x11-utils xdotool xclip imagemagick openbox libglib2.0-bin python3
  desktop-file-utils appstream dpkg-dev file lintian
  man-db groff-base bash-completion
  clang libclang-rt-14-dev llvm
)
if [ "${1:-}" = web ]; then
  packages=(cmake ninja-build emscripten node-acorn chromium chromium-driver python3-selenium)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
