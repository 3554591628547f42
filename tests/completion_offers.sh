#!/usr/bin/env bash
# The bash completion of tolvaret-cli offers its commands, each command's options
# and the values of the options that take a fixed set.
# Usage: completion_offers.sh COMPLETION_FILE
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1"

failed=0
# expect "LINE BEFORE THE CURSOR" "WORDS OFFERED, SORTED"
expect() {
  local line=$1 wanted=$2 got
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _tolvaret_cli tolvaret-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  if [ "$got" != "$wanted" ]; then
    echo "FAIL: '$line' offers '$got', expected '$wanted'" >&2
    failed=1
  fi
}

expect "tolvaret-cli " "--help --version add-word check make-word-list translate unknown word-lists"
expect "tolvaret-cli t" "translate"
expect "tolvaret-cli translate --" "--as-typed --direction --encoding --help --jobs --lines --normalised --two-pass --word-list"
expect "tolvaret-cli translate -d " "0 1 english-to-lapine lapine-to-english"
expect "tolvaret-cli translate --direction l" "lapine-to-english"
expect "tolvaret-cli unknown -d 0 --encoding " "utf-8 windows-1252"
expect "tolvaret-cli unknown --" "--direction --encoding --help --word-list"
expect "tolvaret-cli check --" "--direction --help"
expect "tolvaret-cli check --d" "--direction"
expect "tolvaret-cli add-word --" "--direction --help"
expect "tolvaret-cli add-word -d " "0 1 english-to-lapine lapine-to-english"
expect "tolvaret-cli word-lists --" "--direction --help"
expect "tolvaret-cli make-word-list --" "--check --help"

# Elsewhere it offers files.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/englap.tvr" "$folder/lapeng.tvr"
cd "$folder"
expect "tolvaret-cli check e" "englap.tvr"
expect "tolvaret-cli translate -w l" "lapeng.tvr"
expect "tolvaret-cli make-word-list --check l" "lapeng.tvr"
expect "tolvaret-cli add-word -d 0 e" ""  # a word, not a file

[ "$failed" -eq 0 ] && echo "the completion offers every command and option"
exit "$failed"
