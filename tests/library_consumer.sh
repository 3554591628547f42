#!/usr/bin/env bash
# The installed library as others use it: installs the build into a clean scratch
# prefix, then, from outside the source tree, builds the C++ example once through
# the CMake package (find_package) and once through pkg-config, runs both on the
# installed Lapine list, and runs the Python example with the installed module,
# each of which must print what the installed tolvaret-cli translate prints.
# Every installed header must compile on its own, with the installed headers alone.
#
# Usage: library_consumer.sh BUILD_DIR SOURCE_DIR VERSION PYTHON
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
version=$3
python=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "install"; }
# The prefix moves: nothing may depend on where it was installed.
mv "$prefix" "$scratch/moved"
prefix=$scratch/moved

word_list=$prefix/share/tolvaret/lapeng.tvr
expected=$(cd "$scratch" && printf 'hlessi' | "$prefix/bin/tolvaret-cli" translate -d lapine-to-english -w "$word_list")
[ "$expected" = "STRAY RABBIT " ] || fail "the installed tolvaret-cli translates hlessi as \"$expected\""
sentence="Hlessi silflay hraka, \"Frith!\" naïve"
expected_sentence=$(cd "$scratch" && printf '%s' "$sentence" |
  "$prefix/bin/tolvaret-cli" translate -d lapine-to-english -w "$word_list")

# Runs a consumer, a command line, in a folder of its own: it must print for hlessi
# and the sentence what the installed tolvaret-cli prints.
check_consumer() {
  local name=$1
  shift
  local got
  got=$(cd "$scratch" && "$@" "$word_list" hlessi) || fail "$name failed"
  [ "$got" = "STRAY RABBIT " ] || fail "$name translates hlessi as \"$got\""
  got=$(cd "$scratch" && "$@" "$word_list" "$sentence") || fail "$name failed"
  [ "$got" = "$expected_sentence" ] || fail "$name gives \"$got\" for the sentence; tolvaret-cli \"$expected_sentence\""
  echo "$name: hlessi gives \"STRAY RABBIT \""
}

# Through find_package(Tolvaret 1.30).
cmake -S "$source/tests/consumer" -B "$scratch/cmake-consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
      -DEXAMPLE="$source/examples/translate_sentence.cpp" >"$scratch/consumer.log" ||
  { cat "$scratch/consumer.log"; fail "configuring the CMake consumer"; }
cmake --build "$scratch/cmake-consumer" >>"$scratch/consumer.log" || { cat "$scratch/consumer.log"; fail "building the CMake consumer"; }
check_consumer "the CMake consumer" "$scratch/cmake-consumer/translate_sentence"

# Through pkg-config, with the installed folder's own .pc file.
export PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name tolvaret.pc)")
[ "$(pkg-config --modversion tolvaret)" = "$version" ] || fail "tolvaret.pc names another version"
libdir=$(pkg-config --variable=libdir tolvaret)
# shellcheck disable=SC2046 # the flags are words
c++ -std=c++20 "$source/examples/translate_sentence.cpp" $(pkg-config --cflags --libs tolvaret) \
    -Wl,-rpath,"$libdir" -o "$scratch/pkg-config-consumer" || fail "building the pkg-config consumer"
check_consumer "the pkg-config consumer" "$scratch/pkg-config-consumer"

# The Python module, found below the prefix as Debian's Python finds it there.
python_dir=$(dirname "$(find "$prefix" -path '*/dist-packages/tolvaret/__init__.py')")
check_consumer "the Python example" env PYTHONPATH="$(dirname "$python_dir")" "$python" \
    "$source/examples/translate_sentence.py"

# Each public header compiles alone, with nothing but the installed headers: no
# engine header is reachable from a public one.
for header in "$prefix"/include/tolvaret/*.h; do
  echo "#include <tolvaret/$(basename "$header")>" |
    c++ -std=c++20 -fsyntax-only -I"$prefix/include" -x c++ - ||
    fail "$(basename "$header") does not compile alone"
done
installed=$(cd "$prefix/include/tolvaret" && ls)
public=$(cd "$source/include/tolvaret" && ls | sed 's/\.in$//')
[ "$installed" = "$public" ] || fail "installed headers: $installed; public: $public"
echo "installed headers: $(echo $installed)"
