#!/usr/bin/env bash
# The installed program under a real X server: installs the build into a staging
# folder, starts the program the way a desktop launcher does (the .desktop file's
# Exec, in its Path), checks the window, translates a sentence with mouse and keys,
# saves a screenshot, and ends the program through its menu.
#
# Usage: desktop_e2e.sh BUILD_DIR DESKTOP_FILE TITLE   (DESKTOP_FILE as installed, e.g.
# /usr/local/share/applications/tolvaret.desktop; TITLE the window's caption, e.g.
# "Tolvaret v1.30"). The screenshot is BUILD_DIR/e2e/screenshot.png.
set -euo pipefail

build=$(realpath "$1")
installed_desktop_file=$2
title=$3
out=$build/e2e
stage=$out/root

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Under the X server started below.
session() {
  desktop_file=$stage$installed_desktop_file
  exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
  path=$(sed -n 's/^Path=//p' "$desktop_file")
  [ -f "$stage$path/englap.tvr" ] && [ -f "$stage$path/lapeng.tvr" ] ||
    fail "the word lists are not in Path=$path"

  (cd "$stage$path" && exec "$stage$exec_line") &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n 1)
  [ -n "$window" ] || fail "no window titled \"$title\""

  read -r x y width height < <(xwininfo -id "$window" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
  menu_bar=$((height - 364))
  echo "window at $x,$y, $width x $height: client 536 x 364 under a menu bar of $menu_bar"
  [ "$width" -eq 536 ] || fail "window width $width, not 536"
  [ "$menu_bar" -ge 10 ] && [ "$menu_bar" -le 60 ] || fail "window height $height: no 364-pixel client area"
  [ $((x - (1024 - width) / 2)) -ge -1 ] && [ $((x - (1024 - width) / 2)) -le 1 ] || fail "not centred across"
  [ $((y - (768 - height) / 2)) -ge -1 ] && [ $((y - (768 - height) / 2)) -le 1 ] || fail "not centred down"
  xprop -id "$window" WM_CLASS | grep -q '"Tolvaret"$' || fail "application not named \"Tolvaret\""
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  grep -q "minimum size: $width by $height" <<<"$hints" && grep -q "maximum size: $width by $height" <<<"$hints" ||
    fail "window size not fixed: $hints"

  # Places in the client area, moved below the menu bar.
  click() { xdotool mousemove --window "$window" "$1" $(($2 + menu_bar)) click 1; sleep 0.3; }
  click 70 69   # "Lapine to English"
  click 100 160 # the source box
  xdotool type --delay 30 "Hlessi silflay ni-Frith."
  click 260 60  # "Translate!"
  sleep 0.5
  import -window "$window" "$out/screenshot.png"

  # The translation box shows text in its green.
  green=$(convert "$out/screenshot.png" -crop "500x100+12+$((menu_bar + 240))" +repage \
    -fill black +opaque "rgb(0,128,0)" -fill white -opaque "rgb(0,128,0)" -format '%[fx:int(mean*w*h)]' info:)
  echo "translation box: $green green pixels"
  [ "$green" -gt 100 ] || fail "no translation shown"

  xdotool key alt+f
  sleep 0.3
  xdotool key x
  status=0
  timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end after File, Exit"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
  echo "ended by File, Exit with status 0; screenshot: $out/screenshot.png"
}

if [ "${4:-}" = --session ]; then
  session
  exit
fi

rm -rf "$out"
mkdir -p "$out"
DESTDIR=$stage cmake --install "$build" >"$out/install.log"
desktop-file-validate "$stage$installed_desktop_file"
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$build" "$installed_desktop_file" "$title" --session
