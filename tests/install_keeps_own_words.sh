#!/usr/bin/env bash
# `cmake --install --prefix ~/.local` puts the shipped word lists into the folder
# that also holds a user's own words, which it must leave alone: installs the
# build into a scratch home's ~/.local over a file of own words, then checks that
# no installed file is one of own words, that the own words are as they were, and
# that the installed tool reads the installed list and then them.
#
# Usage: install_keeps_own_words.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

home=$scratch/home
own=$home/.local/share/tolvaret/englap.own.tvr
mkdir -p "$(dirname "$own")"
printf 'rabbit              hlessi\r\n' >"$own"
cp "$own" "$scratch/own-before"

cmake --install "$build" --prefix "$home/.local" >"$scratch/install.log"
grep -q 'englap\.tvr$' "$scratch/install.log" || fail "the shipped list was not installed: $(cat "$scratch/install.log")"
if grep '\.own\.tvr' "$scratch/install.log"; then fail "the installation wrote a file of own words"; fi
cmp -s "$own" "$scratch/own-before" || fail "the own words changed"

cli=$home/.local/bin/tolvaret-cli
run() { (cd "$scratch" && env -u XDG_DATA_HOME HOME="$home" XDG_DATA_DIRS="$scratch/none" "$cli" "$@"); }
listing=$(run word-lists -d english-to-lapine)
expected=$'english-to-lapine:\n  ~/.local/share/tolvaret/englap.tvr\n  ~/.local/share/tolvaret/englap.own.tvr'
[ "$listing" = "$expected" ] || fail "word-lists printed: $listing"
translation=$(printf 'rabbit cat' | run translate -d english-to-lapine)
[ "$translation" = "HLESSI PFEFFA " ] || fail "the installed tool translated: $translation"
echo "the installation leaves the own words alone, and the installed tool reads them after its list"
