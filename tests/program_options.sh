#!/usr/bin/env bash
# The window program's command line, without a display: --help and --version print
# and succeed, a wrong command line fails with status 2, a display that cannot be
# opened is told in one line with status 1, and Qt's own options start the window.
#
# Usage: program_options.sh PROGRAM VERSION
set -euo pipefail

program=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Runs the program with ARGS... and no display (further variables may come first
# as NAME=VALUE), and checks its status, its first line and its number of lines.
expect() {
  local status=$1 stream=$2 first=$3 lines=$4
  shift 4
  local got=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$scratch/stdout" 2>"$scratch/stderr" || got=$?
  local out="$scratch/$stream"
  local shown_first
  shown_first=$(head -n 1 "$out")
  if [ "$got" != "$status" ] || [ "$shown_first" != "$first" ] || { [ "$lines" != any ] && [ "$(wc -l <"$out")" != "$lines" ]; }; then
    echo "FAIL: $*: status $got, $stream:" >&2
    cat "$out" >&2
    failures=$((failures + 1))
  else
    echo "ok: $* -> $got, $shown_first"
  fi
}

expect 0 stdout "tolvaret (Tolvaret) $version" 1 "$program" --version
expect 0 stdout "Usage: tolvaret [QT OPTION...]" any "$program" --help
expect 0 stdout "Usage: tolvaret [QT OPTION...]" any "$program" -h
expect 0 stdout "tolvaret (Tolvaret) $version" 1 "$program" -reverse -style fusion --version
expect 2 stderr 'tolvaret: unknown option "--bogus"' 2 "$program" --bogus
expect 2 stderr 'tolvaret: unknown option "-platformx"' 2 "$program" -platformx offscreen
expect 2 stderr 'tolvaret: unexpected argument "story.txt"' 2 "$program" story.txt
expect 2 stderr 'tolvaret: option "-platform" needs a value' 2 "$program" -platform
expect 1 stderr 'tolvaret: cannot open the window: no display could be opened (DISPLAY is not set, WAYLAND_DISPLAY is not set)' 1 "$program"
expect 1 stderr 'tolvaret: cannot open the window: no display could be opened (DISPLAY is ":99999", WAYLAND_DISPLAY is not set)' 1 DISPLAY=:99999 "$program"
expect 1 stderr 'tolvaret: cannot open the window: no display could be opened (-display ":99999")' 1 "$program" -display :99999
# Still running when it is stopped: Qt took its options and opened the window.
expect 124 stdout "" 0 timeout 2 "$program" -platform offscreen -reverse -style=fusion --title Tolvaret -geometry 10x10

[ "$failures" -eq 0 ] || { echo "$failures failed" >&2; exit 1; }
