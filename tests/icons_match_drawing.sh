#!/usr/bin/env bash
# The icons in packaging/icons/ are what draw_icon.py draws: redraws them into a
# scratch folder and compares. Usage: icons_match_drawing.sh PYTHON ICON_DIR
set -euo pipefail
python=$1
icons=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$python" "$icons/draw_icon.py" "$scratch"
status=0
for drawn in "$scratch"/*; do
  cmp -s "$drawn" "$icons/$(basename "$drawn")" ||
    { echo "packaging/icons/$(basename "$drawn") is not what draw_icon.py draws" >&2; status=1; }
done
exit "$status"
