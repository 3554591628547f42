#!/usr/bin/env bash
# Runs every command of the README's "The command line" section as written, in a
# scratch folder laid out like the source tree (build/cli/tolvaret-cli, data/,
# examples/), and compares what it prints with the lines shown below it. A command
# is a line "$ COMMAND" in a ```sh block; the lines up to the next command or the
# end of the block are its output. Trailing spaces are not compared, since the
# README cannot keep them reliably.
#
# Usage: readme_examples.sh SOURCE_DIR TOLVARET_CLI
set -euo pipefail
source_dir=$(realpath "$1")
cli=$(realpath "$2")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/build/cli" "$scratch/home"
cp "$cli" "$scratch/build/cli/tolvaret-cli"
cp -r "$source_dir/data" "$source_dir/examples" "$scratch/"
# The user's own words go where they go by default, in the scratch home folder.
export HOME=$scratch/home XDG_DATA_DIRS=$scratch/home/dirs
unset XDG_DATA_HOME

# The section's blocks, as "COMMAND<TAB>EXPECTED OUTPUT" records separated by NUL.
examples() {
  awk '
    /^## / { in_section = ($0 == "## The command line") }
    in_section && /^```sh$/ { in_block = 1; next }
    in_block && /^```$/ { flush(); in_block = 0; next }
    in_block && /^\$ / { flush(); command = substr($0, 3); have = 1; output = ""; next }
    in_block && have { output = output $0 "\n" }
    function flush() { if (have) printf "%s\t%s%c", command, output, 0; have = 0 }
  ' "$source_dir/README.md"
}

strip() { sed 's/ *$//'; }

count=0
failed=0
while IFS=$'\t' read -r -d '' command expected; do
  count=$((count + 1))
  got=$(cd "$scratch" && bash -o pipefail -c "$command" 2>&1 | strip) || true
  want=$(printf '%s' "$expected" | strip)
  if [ "$got" != "$want" ]; then
    echo "FAIL: $command" >&2
    diff <(echo "$want") <(echo "$got") >&2 || true
    failed=1
  fi
done < <(examples)
[ "$count" -gt 0 ] || { echo "FAIL: no example found in the README's command-line section" >&2; exit 1; }
[ "$failed" -eq 0 ] && echo "all $count README examples print what the README shows"
exit "$failed"
