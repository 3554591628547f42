#!/usr/bin/env bash
# The Debian packages: builds the four with cpack into BUILD_DIR/package/, checks
# their names, their computed dependencies and lintian's verdict (no error and no
# warning), that each holds what its part of the installation installs and that
# together they hold the whole installation; then unpacks them into a scratch
# root and runs tolvaret-cli (on the packaged lists, found beside it) and the
# Python module from there, checks that apt installing the Python module alone
# pulls in the library, and checks the desktop file, the manual pages, the
# metadata and the icons.
#
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION DESKTOP_ID PYTHON
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
version=$3
desktop_id=$4
python=$5
out=$build/package
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$scratch/cpack.log" || { cat "$scratch/cpack.log"; fail "cpack"; }
arch=$(dpkg --print-architecture)
library=libtolvaret${version%%.*}
declare -A package_of=([programs]=tolvaret [runtime]=$library [development]=libtolvaret-dev [python]=python3-tolvaret)
declare -A deb_of
for part in "${!package_of[@]}"; do
  deb_of[$part]=$out/${package_of[$part]}_${version}_$arch.deb
  [ -f "${deb_of[$part]}" ] || fail "no ${deb_of[$part]}; made: $(ls "$out")"
done
[ "$(ls "$out"/*.deb | wc -l)" -eq 4 ] || fail "made more than the four packages: $(ls "$out")"

# Depends as computed, with what each must name.
depends_of() { dpkg-deb -f "${deb_of[$1]}" Depends; }
check_depends() {
  local part=$1
  shift
  local depends
  depends=$(depends_of "$part")
  echo "${package_of[$part]} Depends: $depends"
  for needed in "$@"; do
    grep -qF "$needed" <<<"$depends" || fail "${package_of[$part]} does not depend on $needed"
  done
}
check_depends programs libc6 libstdc++6 libqt6widgets6 "$library (>= $version)"
check_depends runtime libc6 libstdc++6
check_depends development "$library (= $version)"
check_depends python python3 libc6 "$library (>= $version)"
# Every package with a binary that loads the library depends on the library's package.
for part in "${!package_of[@]}"; do
  unpacked=$scratch/unpacked/$part
  mkdir -p "$unpacked"
  dpkg-deb -x "${deb_of[$part]}" "$unpacked"
  while IFS= read -r -d '' binary; do
    if readelf -d "$binary" 2>/dev/null | grep -q "NEEDED.*\[libtolvaret\.so\."; then
      grep -qF "$library" <<<"$(depends_of "$part")" || fail "${package_of[$part]} has $binary but no dependency on $library"
    fi
  done < <(find "$unpacked" -type f -print0)
done
control=$scratch/control
dpkg-deb -e "${deb_of[runtime]}" "$control"
[ "$(cat "$control/shlibs")" = "libtolvaret ${version%%.*} $library (>= $version)" ] || fail "shlibs: $(cat "$control/shlibs")"
grep -qx "activate-noawait ldconfig" "$control/triggers" || fail "$library has no ldconfig trigger"
[ ! -e "$control/postinst" ] && [ ! -e "$control/postrm" ] || fail "$library has maintainer scripts"

lintian --fail-on warning "${deb_of[@]}" || fail "lintian reports errors or warnings"

# Each package holds what its part installs, and together they hold the whole
# installation; only the other packages' copyright files and changelogs are extra.
listing() { (cd "$1" && find . -type f -o -type l | sort); }
packaged() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort; }
for part in "${!package_of[@]}"; do
  DESTDIR=$scratch/parts/$part cmake --install "$build" --prefix /usr --component "$part" >/dev/null
  diff <(listing "$scratch/parts/$part") <(packaged "${deb_of[$part]}") ||
    fail "${package_of[$part]} differs from what its part installs"
done
DESTDIR=$scratch/installed cmake --install "$build" --prefix /usr >/dev/null
for deb in "${deb_of[@]}"; do packaged "$deb"; done | sort |
  grep -Ev "^\./usr/share/doc/($library|libtolvaret-dev|python3-tolvaret)/" >"$scratch/all-packaged.txt"
diff <(listing "$scratch/installed") "$scratch/all-packaged.txt" || fail "the packages differ from the installation"

root=$scratch/root
for deb in "${deb_of[@]}"; do dpkg-deb -x "$deb" "$root"; done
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

# The packaged module, imported from a home folder, loads the packaged library and
# translates as the packaged tool does.
sentence="Hlessi silflay hraka, \"Frith!\" naïve"
expected=$(printf '%s' "$sentence" | "$cli" translate -d 1 -w "$root/usr/share/tolvaret/lapeng.tvr")
got=$(cd "$scratch/home" && HOME=$scratch/home PYTHONPATH=$root/usr/lib/python3/dist-packages "$python" -c '
import sys, tolvaret
words = tolvaret.WordList.load(sys.argv[1])
print(tolvaret.translate(sys.argv[2], tolvaret.Direction.LAPINE_TO_ENGLISH, words))
loaded = [line.split()[-1] for line in open("/proc/self/maps") if "libtolvaret.so" in line]
assert loaded and all(path.startswith(sys.argv[3]) for path in loaded), loaded
' "$root/usr/share/tolvaret/lapeng.tvr" "$sentence" "$root/") || fail "the packaged module failed"
[ "$got" = "$expected" ] || fail "the packaged module gives \"$got\", the packaged tolvaret-cli \"$expected\""
echo "python3-tolvaret: \"$got\""

# apt, given the four packages in a repository and none of them installed,
# installs the Python module with the library.
repo=$scratch/repo
mkdir -p "$repo" "$scratch/lists/partial" "$scratch/cache/archives/partial"
cp "${deb_of[@]}" "$repo"
(cd "$repo" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)
echo "deb [trusted=yes] file:$repo ./" >"$scratch/sources.list"
awk -v RS= -v ORS='\n\n' '!/^Package: (tolvaret|libtolvaret[0-9]+|libtolvaret-dev|python3-tolvaret)\n/' \
    /var/lib/dpkg/status >"$scratch/status"
apt=(apt-get -qq -o Dir::Etc::SourceList="$scratch/sources.list" -o Dir::Etc::SourceParts="$scratch/none"
     -o Dir::State::Lists="$scratch/lists" -o Dir::State::status="$scratch/status" -o Dir::Cache="$scratch/cache"
     -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1)
"${apt[@]}" update || fail "apt-get update on the packages' repository"
plan=$("${apt[@]}" install -s --no-install-recommends python3-tolvaret) || fail "apt cannot install python3-tolvaret"
for package in "$library" python3-tolvaret; do
  grep -q "^Inst $package " <<<"$plan" || fail "apt install python3-tolvaret does not install $package: $plan"
done
echo "apt install python3-tolvaret installs: $(awk '$1 == "Inst" {print $2}' <<<"$plan" | tr '\n' ' ')"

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
