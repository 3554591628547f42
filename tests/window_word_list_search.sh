#!/usr/bin/env bash
# The window finds its word lists from anywhere: started under Xvfb from an empty
# folder it translates with the installed word list (as tolvaret-cli does), and
# started from a folder with its own englap.tvr it uses that one. The installed list is the build
# installed into a staging folder, found through XDG_DATA_DIRS.
#
# Usage: window_word_list_search.sh BUILD_DIR BIN_DIR DATA_DIR TITLE   (the folders
# as configured, e.g. /usr/local/bin /usr/local/share; the window's caption)
set -euo pipefail

build=$(realpath "$1")
bin_dir=$2
data_dir=$3
title=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the window in folder $1, translates $2 from English to Lapine with mouse
# and keys, and prints the translation box's text, read through the clipboard.
translate_in() {
  local folder=$1 text=$2 window pid
  (cd "$folder" && exec "$stage$bin_dir/tolvaret") &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n 1)
  [ -n "$window" ] || fail "no window"
  menu_bar=$(($(xwininfo -id "$window" | awk '/Height:/ {print $NF}') - 364))
  click() { xdotool mousemove --window "$window" "$1" $(($2 + menu_bar)) click 1; sleep 0.3; }
  click 60 44   # "English to Lapine"
  click 100 160 # the source box
  xdotool type --delay 20 "$text"
  click 260 60  # "Translate!"
  click 100 290 # the translation box
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

session() {
  local shipped expected got
  shipped="$stage$data_dir/tolvaret/englap.tvr"
  [ -f "$shipped" ] || fail "no installed word list at $shipped"
  expected=$("$stage$bin_dir/tolvaret-cli" translate -d 0 -w "$shipped" < <(printf %s "sun noon") | sed 's/ *$//')
  [[ "$expected" != *">"* ]] || fail "the shipped list lacks the test words: $expected"

  got=$(cd "$scratch/empty" && "$stage$bin_dir/tolvaret-cli" translate -d 0 < <(printf %s "sun noon") | sed 's/ *$//')
  echo "tolvaret-cli from an empty folder: $got"
  [ "$got" = "$expected" ] || fail "tolvaret-cli from an empty folder: \"$got\", expected \"$expected\""

  got=$(translate_in "$scratch/empty" "sun noon" | sed 's/ *$//')
  echo "from an empty folder: $got"
  [ "$got" = "$expected" ] || fail "from an empty folder: \"$got\", expected \"$expected\""

  got=$(translate_in "$scratch/own" "sun" | sed 's/ *$//')
  echo "from a folder with its own englap.tvr: $got"
  [ "$got" = "OWN-SUN" ] || fail "from a folder with its own list: \"$got\", expected \"OWN-SUN\""
}

if [ "${5:-}" = --session ]; then
  stage=$6 scratch=$7 session
  exit
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/root
DESTDIR=$stage cmake --install "$build" >"$scratch/install.log"
mkdir -p "$scratch/empty" "$scratch/own" "$scratch/home"
printf '%-20s%s\r\n' sun own-sun >"$scratch/own/englap.tvr"
HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_DATA_DIRS=$stage$data_dir \
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$build" "$bin_dir" "$data_dir" "$title" --session "$stage" "$scratch"
