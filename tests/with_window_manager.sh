#!/usr/bin/env bash
# Runs COMMAND [ARGS...] on a virtual X server of its own with the openbox window
# manager, the way a desktop runs a program, and exits with its status. The screen
# is 1024 x 768 pixels, or TOLVARET_SCREEN_SIZE (e.g. 2200x1600). The server picks
# a free display itself, so that tests running side by side never share one.
set -euo pipefail

scratch=$(mktemp -d)
server=
window_manager=
cleanup() {
  [ -z "$window_manager" ] || kill "$window_manager" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to 20 s for CONDITION (a command) to hold.
wait_for() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Starts the X server and the window manager on it; false when either fails to start.
start_desktop() {
  Xvfb -displayfd 3 -screen 0 "${TOLVARET_SCREEN_SIZE:-1024x768}x24" -nolisten tcp 3>"$scratch/display" \
    2>"$scratch/server.log" &
  server=$!
  wait_for test -s "$scratch/display" || { cat "$scratch/server.log" >&2; return 1; }
  export DISPLAY=:$(head -n 1 "$scratch/display")
  # Its own cache and settings folders: window managers started side by side share none.
  XDG_CACHE_HOME=$scratch/cache XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  window_manager=$!
  wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    { cat "$scratch/openbox.log" >&2; return 1; }
}

# A loaded machine now and then starts neither; then it tries afresh.
for attempt in 1 2 3; do
  start_desktop && break
  echo "the X server or openbox did not start (attempt $attempt)" >&2
  cleanup
  mkdir -p "$scratch"
  server=
  window_manager=
  [ "$attempt" -lt 3 ] || exit 1
done

status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
  kill -0 "$window_manager" 2>/dev/null || echo "openbox had ended" >&2
  cat "$scratch/openbox.log" >&2
fi
exit "$status"
