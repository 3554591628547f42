#!/usr/bin/env bash
# Renders a manual page as man shows it and fails on any warning of groff or man.
# Usage: man_page_renders.sh PAGE
set -euo pipefail
page=$1
warnings=$( { groff -ww -man -Tutf8 -z "$page"; MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >/dev/null; } 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: $page has warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi
text=$(MANWIDTH=80 man -E UTF-8 -l "$page")
grep -q '^NAME' <<<"$text" || { echo "FAIL: $page renders without its NAME section" >&2; exit 1; }
grep -q '@' <<<"$text" && { echo "FAIL: $page keeps a placeholder: $(grep '@' <<<"$text")" >&2; exit 1; }
echo "$page renders without warnings"
