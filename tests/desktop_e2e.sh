#!/usr/bin/env bash
# The installed program on a real X server with a window manager: installs the
# build under a prefix holding a space, a % and quotes (and refuses one that is not
# UTF-8, which no desktop file can name), checks the desktop file and the AppStream
# metadata, launches the program from its desktop file as a desktop does (gio
# launch), then checks the window: centred with its frame, grey text boxes until a
# direction is chosen, Enter on a focused "Translate!" translates; saves screenshots
# and ends the program through its menu.
#
# Usage: desktop_e2e.sh BUILD_DIR DESKTOP_ID TITLE   (TITLE the window's caption, e.g.
# "Tolvaret v1.30"; the screenshots go to BUILD_DIR/e2e/)
set -euo pipefail

build=$(realpath "$1")
desktop_id=$2
title=$3
out=$build/e2e
prefix="$out/my 100% \"rabbit's\" prefix"
desktop_file="$prefix/share/applications/$desktop_id.desktop"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The colour of the pixel at X,Y of a picture, as "R,G,B".
pixel() {
  convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:
}

# Under the X server and window manager started below.
session() {
  gio launch "$desktop_file"
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n 1)
  [ -n "$window" ] || fail "no window titled \"$title\""
  pid=$(xdotool getwindowpid "$window")
  [ "$(readlink "/proc/$pid/exe")" = "$prefix/bin/tolvaret" ] ||
    fail "the desktop file started $(readlink "/proc/$pid/exe"), not the installed program"
  [ "$(readlink "/proc/$pid/cwd")" = "$prefix/share/tolvaret" ] ||
    fail "started in $(readlink "/proc/$pid/cwd"), not in the word lists' folder"
  # The window manager frames the window and the program centres it with its frame.
  for _ in $(seq 40); do
    read -r x y width height < <(xwininfo -id "$window" | awk '
      /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
    # Left, right, top, bottom; none until the window manager has framed the window.
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    across=$(((x - left) - (1024 - (width + left + right)) / 2))
    down=$(((y - top) - (768 - (height + top + bottom)) / 2))
    [ "$top" -gt 0 ] && [ "${across#-}" -le 2 ] && [ "${down#-}" -le 2 ] && break
    sleep 0.25
  done
  menu_bar=$((height - 364))
  echo "client at $x,$y, $width x $height; frame extents $left $right $top $bottom"
  echo "frame off centre by $across across and $down down"
  [ "$width" -eq 536 ] || fail "window width $width, not 536"
  [ "$menu_bar" -ge 10 ] && [ "$menu_bar" -le 60 ] || fail "window height $height: no 364-pixel client area"
  [ "$top" -gt 0 ] || fail "the window manager drew no frame"
  [ "${across#-}" -le 2 ] && [ "${down#-}" -le 2 ] || fail "frame not centred"
  xprop -id "$window" WM_CLASS | grep -q '"Tolvaret"$' || fail "application not named \"Tolvaret\""
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  grep -q "minimum size: $width by $height" <<<"$hints" && grep -q "maximum size: $width by $height" <<<"$hints" ||
    fail "window size not fixed: $hints"

  # Disabled until a direction is chosen: the source box in the face colour, not white.
  import -window "$window" "$out/at-start.png"
  inside=$(pixel "$out/at-start.png" 100 $((menu_bar + 160)))
  face=$(pixel "$out/at-start.png" 300 $((menu_bar + 10)))
  echo "disabled source box: $inside, window face: $face"
  [ "$inside" = "$face" ] && [ "$inside" != 255,255,255 ] || fail "the disabled source box is not grey"

  # Places in the client area, moved below the menu bar.
  click() { xdotool mousemove --window "$window" "$1" $(($2 + menu_bar)) click 1; sleep 0.3; }
  click 70 69   # "Lapine to English"
  click 100 160 # the source box
  xdotool type --delay 30 "Hlessi silflay ni-Frith."
  # Tab to "Translate!" (by the translation box) and press it with Enter.
  xdotool key Tab Tab Return
  sleep 0.5
  import -window "$window" "$out/screenshot.png"

  # The translation box shows text in its green.
  green=$(convert "$out/screenshot.png" -crop "500x100+12+$((menu_bar + 240))" +repage \
    -fill black +opaque "rgb(0,128,0)" -fill white -opaque "rgb(0,128,0)" -format '%[fx:int(mean*w*h)]' info:)
  echo "translation box: $green green pixels"
  [ "$green" -gt 100 ] || fail "Enter on \"Translate!\" showed no translation"

  xdotool key alt+f
  sleep 0.3
  xdotool key x
  timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end after File, Exit"
  echo "ended by File, Exit; screenshots in $out"
}

if [ "${4:-}" = --session ]; then
  session
  exit
fi

rm -rf "$out"
mkdir -p "$out"
latin1=$out/caf$'\xe9'
if cmake --install "$build" --prefix "$latin1" >"$out/latin1.log" 2>&1 ||
  ! tr -s '\n ' '  ' <"$out/latin1.log" | grep -aq "a desktop file holds UTF-8 text only"; then
  cat "$out/latin1.log" >&2
  fail "installing to a prefix that is not UTF-8 was not refused"
fi
cmake --install "$build" --prefix "$prefix" >"$out/install.log"
desktop-file-validate "$desktop_file"
appstreamcli validate --no-net "$prefix/share/metainfo/$desktop_id.metainfo.xml"
grep -q '^Exec=env "' "$desktop_file" || fail "Exec does not start the program through env: $(grep ^Exec= "$desktop_file")"
"$(dirname "$0")/with_window_manager.sh" "$0" "$build" "$desktop_id" "$title" --session
