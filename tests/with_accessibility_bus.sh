#!/usr/bin/env bash
# Runs COMMAND [ARGS...] on a D-Bus session of its own, whose accessibility bus
# (started on demand by the session) is its own too, and exits with its status.
# The accessibility bus's socket is made in XDG_RUNTIME_DIR, by a name that is the
# same for every session without a display, so each run gets a folder of its own.
set -euo pipefail

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
status=0
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@" || status=$?
exit "$status"
