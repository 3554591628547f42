#!/usr/bin/env bash
# Installs what a job needs, when any of it is missing: Debian packages with
# apt-get (through sudo when not root) and, for the page's test, one npm package.
# Safe to run again: it does nothing when everything is there.
#
# Usage: install-deps.sh [PROFILE]          install what PROFILE needs (test by default)
#        install-deps.sh --list PROFILE     print PROFILE's Debian packages, one a line
#
# Profiles:
#   run   building the programs and opening the window
#   test  building build/ with every target and running its tests (run's too)
#   web   building the browser page and running its test
set -euo pipefail

run=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev fonts-dejavu-core fonts-liberation2
)
test=(
  "${run[@]}"
  libgtest-dev libbenchmark-dev fonts-urw-base35
  xvfb xauth x11-utils xdotool xclip imagemagick openbox libglib2.0-bin python3
  dbus at-spi2-core python3-pyatspi
  desktop-file-utils appstream dpkg-dev file lintian
  man-db groff-base bash-completion
  clang libclang-rt-14-dev llvm
  python3-dev python3-pybind11 python3-pytest python3-mypy abigail-tools
)
# npm comes from Debian only where no npm is installed at all, so that a Node.js of
# another origin keeps its own.
web=(cmake ninja-build emscripten node-acorn chromium chromium-driver python3-selenium npm)
# The page's accessibility audit, a pinned version, installed with npm for all users.
axe_core=axe-core@4.14.1

usage() {
  echo "usage: scripts/install-deps.sh [run|test|web] | --list run|test|web" >&2
  exit 2
}

# The Debian packages of profile $1, one a line.
packages_of() {
  case $1 in
    run) printf '%s\n' "${run[@]}" ;;
    test) printf '%s\n' "${test[@]}" ;;
    web) printf '%s\n' "${web[@]}" ;;
    *) usage ;;
  esac
}

if [ "${1:-}" = --list ]; then
  [ $# -eq 2 ] || usage
  packages_of "$2"
  exit 0
fi
[ $# -le 1 ] || usage
profile=${1:-test}
packages_of "$profile" >/dev/null
mapfile -t packages < <(packages_of "$profile")

missing=()
for package in "${packages[@]}"; do
  [ "$package" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$profile" = web ] && ! npm ls --global --depth=0 "$axe_core" >/dev/null 2>&1; then
  echo "Installing with npm: $axe_core"
  "${sudo[@]}" npm install --global --no-audit --no-fund "$axe_core"
fi
