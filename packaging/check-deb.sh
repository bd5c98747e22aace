#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks it: its name, fields and dependencies,
# the files it installs, its menu entries, metadata, icons, licence and changelog, and the
# browser page it carries; then lints it with lintian (no error or warning allowed) and
# validates its AppStream metadata. Without the page (make web) the check is skipped (77): the
# package would go without it.
# Usage: check-deb.sh BUILD_DIR VERSION APP_ID PAGE
set -euo pipefail

build=$1
version=$2
app_id=$3
page=$4
if [ ! -f "$page" ]; then
  echo "no browser page at $page (make web builds it): skipped"
  exit 77
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
arch=$(dpkg --print-architecture)
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb="$work/out/tolvane_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack made:"
  ls "$work/out"
  exit 1
fi
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tolvane ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
echo "Depends: $depends"

# Every dependency is a Debian package that this machine knows, and the ones the program needs
# at run time are there.
names=$(echo "$depends" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/^ +//; s/ +$//' | sort -u)
for name in $names; do
  apt-cache show "$name" >/dev/null 2>&1 || dpkg-query -W "$name" >/dev/null 2>&1 ||
    fail "dependency $name is no Debian package"
done
for needed in libqt6widgets6 libqt6gui6 libqt6core6 xdg-utils; do
  echo "$names" | grep -qx "$needed" || fail "does not depend on $needed"
done
# The Japanese font: VL Gothic or IPAGothic, either will do.
echo "$names" | grep -qxE 'fonts-vlgothic|fonts-ipafont-gothic' ||
  fail "depends on no Japanese font (fonts-vlgothic or fonts-ipafont-gothic)"

dpkg-deb --contents "$deb" >"$work/contents"
expect_file() {
  grep -qE "^-.* \./$1\$" "$work/contents" || fail "no $1 in the package"
}
grep -qE '^-rwxr-xr-x .* \./usr/bin/tolvane$' "$work/contents" || fail "no executable usr/bin/tolvane"
expect_file "usr/share/applications/$app_id.desktop"
expect_file "usr/share/applications/$app_id.Page.desktop"
expect_file usr/share/tolvane/tolvane.html
expect_file usr/share/lintian/overrides/tolvane
expect_file "usr/share/metainfo/$app_id.metainfo.xml"
expect_file usr/share/man/man1/tolvane.1.gz
expect_file usr/share/doc/tolvane/copyright
expect_file usr/share/doc/tolvane/changelog.gz
grep -qE '^-rwxr-xr-x .* \./usr/bin/tolvane-convert$' "$work/contents" ||
  fail "no executable usr/bin/tolvane-convert"
expect_file usr/share/man/man1/tolvane-convert.1.gz
for size in 16 24 32 48 64 128 256 512; do
  expect_file "usr/share/icons/hicolor/${size}x${size}/apps/tolvane.png"
done
expect_file usr/share/icons/hicolor/scalable/apps/tolvane.svg
if grep -vE ' \./(usr/(bin|share/(applications|metainfo|icons|man|doc|tolvane|lintian))(/.*)?|usr|usr/share)?/?$' \
     "$work/contents" >"$work/stray"; then
  fail "files outside the programs, the page, menu entries, metadata, icons, manuals, documents:"
  cat "$work/stray"
fi

mkdir "$work/root"
dpkg-deb --extract "$deb" "$work/root"
# The program's menu entry, and the page's, which opens the page the package holds, the same
# bytes as make web's.
installed_page=/usr/share/tolvane/tolvane.html
for id_exec in "$app_id:tolvane" "$app_id.Page:xdg-open $installed_page"; do
  entry="$work/root/usr/share/applications/${id_exec%%:*}.desktop"
  [ -f "$entry" ] || continue
  name=$(basename "$entry")
  desktop-file-validate "$entry" || fail "$name does not validate"
  for line in "Exec=${id_exec#*:}" 'Icon=tolvane' 'Categories=Utility;Engineering;' 'Terminal=false'; do
    grep -qxF "$line" "$entry" || fail "$name lacks $line"
  done
  grep -qE '^Name\[ja\]=.*[^ -~]' "$entry" || fail "$name has no Japanese name"
  grep -qE '^Comment\[ja\]=.*[^ -~]' "$entry" || fail "$name has no Japanese comment"
done
if [ -f "$work/root$installed_page" ]; then
  cmp -s "$page" "$work/root$installed_page" || fail "the packaged page is not $page"
fi
for size in 16 32 48 256; do
  png="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/tolvane.png"
  [ -f "$png" ] || continue
  # PNG: the width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w x $h" = "$size x $size" ] || fail "the ${size}x${size} icon is $w x $h"
done
binary="$work/root/usr/bin/tolvane"
if [ -f "$binary" ] && ldd "$binary" | grep -q 'not found'; then
  fail "the program needs a library that is not installed:"
  ldd "$binary" | grep 'not found'
fi
# The batch converter links no Qt library.
converter="$work/root/usr/bin/tolvane-convert"
if [ -f "$converter" ] && ldd "$converter" | grep -q 'libQt'; then
  fail "tolvane-convert links Qt:"
  ldd "$converter" | grep 'libQt'
fi

doc="$work/root/usr/share/doc/tolvane"
if [ -f "$doc/copyright" ]; then
  for name in MIT fonts-vlgothic fonts-ipafont-gothic; do
    grep -q "$name" "$doc/copyright" || fail "the copyright file does not name $name"
  done
  # Its licence text (the last License stanza, unindented) is the one in LICENSE.
  awk '/^License: Expat$/ { text = ""; keep = 1; next }
       keep { sub(/^ /, ""); sub(/^\.$/, ""); text = text $0 "\n" }
       END { printf "%s", text }' "$doc/copyright" >"$work/licence"
  sed -n '/^Permission/,$p' "$source_dir/LICENSE" | cmp -s - "$work/licence" ||
    fail "the licence in the copyright file is not the one in LICENSE"
fi
if [ -f "$doc/changelog.gz" ]; then
  logged=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
  [ "$logged" = "$version" ] || fail "the changelog's last entry is $logged, not $version"
fi

# AppStream: the metadata validates, its newest release is this version, and each screenshot
# is one of the README pictures.
metainfo="$work/root/usr/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
  echo "== appstreamcli validate --no-net $app_id.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata does not validate"
  grep -qF "<id>$app_id</id>" "$metainfo" || fail "the AppStream id is not $app_id"
  launchables=$(grep -oE '<launchable type="desktop-id">[^<]*<' "$metainfo" | sed -E 's/.*>(.*)</\1/')
  [ "$(echo "$launchables" | tr '\n' ' ')" = "$app_id.desktop $app_id.Page.desktop " ] ||
    fail "the AppStream metadata launches '$launchables', not both menu entries"
  release=$(grep -oE '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
  [ "$release" = "$version" ] || fail "the newest AppStream release is '$release', not $version"
  pictures=$(grep -oE '<image>[^<]*</image>' "$metainfo" | sed -E 's|.*/(docs/images/[^/<]*)<.*|\1|')
  [ -n "$pictures" ] || fail "the AppStream metadata shows no screenshot"
  for picture in $pictures; do
    [ -f "$source_dir/$picture" ] || fail "the screenshot $picture is no README picture"
  done
fi

# lintian, with every tag shown; an error or a warning fails the check.
echo "== lintian --pedantic --display-info $(basename "$deb")"
status=0
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian" || true
[ "$status" -eq 0 ] || fail "lintian reports an error or a warning (status $status)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the package is complete"
