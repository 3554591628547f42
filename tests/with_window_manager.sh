#!/usr/bin/env bash
# Runs COMMAND [ARGS...] on a virtual X server of its own with the openbox window
# manager, the way a desktop runs a program, and exits with its status. The screen
# is 1024 x 768 pixels, or TOLVARET_SCREEN_SIZE (e.g. 2200x1600).
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 ${TOLVARET_SCREEN_SIZE:-1024x768}x24 -nolisten tcp" "$0" --inside "$@"
fi
shift

openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null || true' EXIT
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
status=0
"$@" || status=$?
exit "$status"
