#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build (build-fuzz/, or the folder given) on a
# copy of its seed corpus for TOLVARET_FUZZ_SECONDS seconds each (default 60),
# as many at a time as there are processors, and prints libFuzzer's final figures.
# TOLVARET_FUZZ_SECONDS=0 only replays the seed corpus. Inputs that break a target
# are kept in the build folder's fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${TOLVARET_FUZZ_SECONDS:-60}
artifacts="$build/fuzz-artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"

# target, seed corpus folder in fuzz/corpus/, dictionary in fuzz/ ("-" for none)
targets=(
  "loader loader -"
  "translation_pass translation translation.dict"
  "differential translation translation.dict"
  "unicode unicode -"
  "checker checker -"
)

run_target() {
  local target=$1 corpus=$2 dict=$3
  local options=(-timeout=25 -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/$target-")
  [ "$dict" != - ] && options+=(-dict="fuzz/$dict")
  if [ "$seconds" -eq 0 ]; then
    "$build/fuzz/${target}_fuzzer" "${options[@]}" fuzz/corpus/"$corpus"/*
  else
    cp -r "fuzz/corpus/$corpus" "$work/$target"
    "$build/fuzz/${target}_fuzzer" "${options[@]}" -max_total_time="$seconds" "$work/$target"
  fi
}

jobs=$(nproc)
running=0
failed=0
for entry in "${targets[@]}"; do
  read -r target corpus dict <<<"$entry"
  run_target "$target" "$corpus" "$dict" >"$work/$target.log" 2>&1 &
  if ((++running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done

for entry in "${targets[@]}"; do
  read -r target _ <<<"$entry"
  echo "== ${target}_fuzzer"
  if grep -qE '^(==[0-9]+==ERROR|SUMMARY|Broken:)' "$work/$target.log"; then
    tail -n 60 "$work/$target.log"
  else
    grep -E 'DONE|^stat::' "$work/$target.log" || tail -n 5 "$work/$target.log"
  fi
done
[ "$failed" -eq 0 ] || { echo "A fuzz target failed; see above and $artifacts/." >&2; exit 1; }
