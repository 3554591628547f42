#!/usr/bin/env bash
# libtolvaret's ABI and its stored description, with Debian's abigail-tools.
#
#   abi.sh write LIBRARY DESCRIPTION   describes LIBRARY's exported ABI into DESCRIPTION
#   abi.sh check LIBRARY DESCRIPTION   fails when LIBRARY removes or changes a symbol or
#                                      type of DESCRIPTION and keeps its SONAME
#
# The description holds what the public headers (include/) declare and the library
# exports, with the source folder left out of its paths so that any checkout
# writes the same. Additions pass the check: programs built before still run. The
# check also fails when the library exports anything of the engine's inside: a
# name outside namespace tolvaret, or in tolvaret::internal or tolvaret::checker,
# or a member of a class that only the library defines (WordList::Index,
# TranslationStream::Impl, WordListChecker::Checker).
set -euo pipefail

mode=$1
library=$2
description=$3
source=$(cd "$(dirname "$0")/.." && pwd)

for tool in abidw abidiff; do
  command -v "$tool" >/dev/null || { echo "$tool not found: scripts/install-deps.sh installs abigail-tools" >&2; exit 1; }
done

soname_of_library() { objdump -p "$library" | awk '$1 == "SONAME" {print $2}'; }
soname_of_description() { sed -n "s/.*<abi-corpus [^>]*soname='\([^']*\)'.*/\1/p" "$description" | head -n 1; }

case $mode in
write)
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs --no-elf-needed \
        --headers-dir "$source/include" --drop-private-types --exported-interfaces-only "$library" |
    sed "s|path='$source/|path='|" >"$description"
  echo "wrote $description for $(soname_of_library)"
  ;;
check)
  [ -f "$description" ] || { echo "no stored description $description" >&2; exit 1; }
  # The exported names, without their parameters.
  inside=$(nm -D --defined-only -C "$library" | cut -d' ' -f3- | sed 's/(.*//' |
    grep -Ev '^((typeinfo|typeinfo name|vtable) for )?tolvaret::' ; true)
  inside+=$(nm -D --defined-only -C "$library" | cut -d' ' -f3- | sed 's/(.*//' |
    grep -E 'tolvaret::(internal|checker)::|::(Index|Impl|Checker)(::|$)' ; true)
  if [ -n "$inside" ]; then
    echo "FAIL: $(soname_of_library) exports what is no part of its public headers:" >&2
    echo "$inside" >&2
    exit 1
  fi
  set +e
  report=$(abidiff --no-added-syms "$description" "$library")
  status=$?
  set -e
  if [ $((status & 3)) -ne 0 ]; then
    echo "$report"
    echo "abidiff failed (status $status)" >&2
    exit 1
  fi
  if [ "$status" -eq 0 ]; then
    echo "the ABI of $(soname_of_library) holds everything its stored description holds"
    exit 0
  fi
  echo "$report"
  if [ "$(soname_of_library)" != "$(soname_of_description)" ]; then
    echo "the SONAME is new ($(soname_of_description) before, $(soname_of_library) now), so the ABI may change;"
    echo "store its description: cmake --build BUILD_DIR --target abi-description"
    exit 0
  fi
  echo "FAIL: $(soname_of_library) removes or changes what its stored description holds, with the same SONAME." >&2
  echo "Keep the ABI; or, for a deliberate change, store the new description with" >&2
  echo "  cmake --build BUILD_DIR --target abi-description" >&2
  echo "and, once programs built against the old one are out there, raise the major version" >&2
  echo "in CMakeLists.txt first, which gives the new SONAME." >&2
  exit 1
  ;;
*)
  echo "usage: abi.sh write|check LIBRARY DESCRIPTION" >&2
  exit 2
  ;;
esac
