#!/usr/bin/env bash
# The Debian package: builds it with cpack into BUILD_DIR/package/, checks its name,
# its computed dependencies and lintian's verdict, that it holds everything the
# installation installs, then unpacks it into a scratch root and runs tolvaret-cli
# from there on the packaged word lists, found beside it, and checks the desktop
# file, the manual pages, the metadata and the icons it carries.
#
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION DESKTOP_ID
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
version=$3
desktop_id=$4
out=$build/package
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$scratch/cpack.log" || { cat "$scratch/cpack.log"; fail "cpack"; }
package=$out/tolvaret_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "no $package; made: $(ls "$out")"
echo "built $package"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6widgets6; do
  grep -q "$library" <<<"$depends" || fail "$library missing from the dependencies"
done

lintian --fail-on error "$package" || fail "lintian reports errors"

# Everything the installation installs is in the package, nothing else.
DESTDIR=$scratch/installed cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/installed" && find . -type f | sort) >"$scratch/installed.txt"
dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sort >"$scratch/packaged.txt"
diff "$scratch/installed.txt" "$scratch/packaged.txt" || fail "the package differs from the installation"

root=$scratch/root
dpkg-deb -x "$package" "$root"
cli=$root/usr/bin/tolvaret-cli
for direction in 0 1; do
  list=$([ "$direction" = 0 ] && echo englap.tvr || echo lapeng.tvr)
  cmp "$root/usr/share/tolvaret/$list" "$source/data/$list" || fail "$list differs from the shipped one"
done
translation=$(printf 'hlessi' | "$cli" translate --direction 1 --word-list "$root/usr/share/tolvaret/lapeng.tvr")
echo "hlessi: \"$translation\""
[ "$translation" = "STRAY RABBIT " ] || fail "the packaged tolvaret-cli translates hlessi as \"$translation\""
# Unpacked anywhere, the programs find the packaged lists beside them, whatever
# the data folders hold.
mkdir "$scratch/empty" "$scratch/home"
found=$(cd "$scratch/empty" && printf 'hlessi' |
  env -u XDG_DATA_HOME HOME="$scratch/home" XDG_DATA_DIRS=/nonexistent "$cli" translate --direction 1)
echo "hlessi from an empty folder, with XDG_DATA_DIRS=/nonexistent and an empty home: \"$found\""
[ "$found" = "$translation" ] || fail "without --word-list the unpacked tolvaret-cli translates hlessi as \"$found\""

desktop_file=$root/usr/share/applications/$desktop_id.desktop
desktop-file-validate "$desktop_file"
for entry in Exec=/usr/bin/tolvaret TryExec=/usr/bin/tolvaret Path=/usr/share/tolvaret Icon=$desktop_id; do
  grep -qx "$entry" "$desktop_file" || fail "the desktop file has no $entry"
done
[ -x "$root/usr/bin/tolvaret" ] || fail "Exec names no program in the package"
[ -f "$root/usr/share/tolvaret/englap.tvr" ] && [ -f "$root/usr/share/tolvaret/lapeng.tvr" ] ||
  fail "Path holds no word lists"

metainfo=$root/usr/share/metainfo/$desktop_id.metainfo.xml
appstreamcli validate --no-net "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata names no release $version"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metadata names no licence"
grep -q '^MIT License' "$root/usr/share/doc/tolvaret/copyright" || fail "no licence in the copyright file"

for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$desktop_id.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "no $size-pixel icon"
done
colours=$(identify -format '%k' "$root/usr/share/icons/hicolor/32x32/apps/$desktop_id.png")
[ "$colours" -le 16 ] || fail "the 32 x 32 icon has $colours colours"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$desktop_id.svg" ] || fail "no scalable icon"
for page in man1/tolvaret.1 man1/tolvaret-cli.1 man5/tolvaret-word-list.5; do
  [ -f "$root/usr/share/man/$page.gz" ] || fail "no manual page $page"
  ! zgrep -n /usr/local "$root/usr/share/man/$page.gz" || fail "the manual page $page names /usr/local"
  zgrep -q /usr/share/tolvaret "$root/usr/share/man/$page.gz" || fail "the manual page $page names no /usr/share/tolvaret"
done
[ -f "$root/usr/share/bash-completion/completions/tolvaret-cli" ] || fail "no bash completion"
echo "package checked"
