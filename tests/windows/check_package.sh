#!/usr/bin/env bash
# The zip of make windows, made afresh in a folder of its own: one folder holding exactly the
# program, the browser page (make web's bytes), README.txt, LICENSE.txt and
# THIRD-PARTY-LICENCES.txt (every linked library's); the notes with CRLF line ends, README.txt
# with a UTF-8 byte-order mark; the program stripped, needing no DLL beyond those of Windows
# itself, and running from where it was unpacked. Skipped (77) without the page, which the zip
# would go without.
# Usage: check_package.sh BUILD_DIR CPACK WINE OBJDUMP PAGE
set -euo pipefail
build=$1
cpack=$2
wine=$3
objdump=$4
page=$5
if [ ! -f "$page" ]; then
  echo "no browser page at $page (make web builds it): skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
zips=("$work"/tolvane-convert-*-windows-x86_64.zip)
[ "${#zips[@]}" -eq 1 ] && [ -f "${zips[0]}" ] || { echo "no zip: $(ls "$work")"; exit 1; }
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "${zips[0]}")
folder=$(basename "${zips[0]}" .zip)
listing=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
expected="./$folder/LICENSE.txt ./$folder/README.txt ./$folder/THIRD-PARTY-LICENCES.txt ./$folder/tolvane-convert.exe ./$folder/tolvane.html "
[ "$listing" = "$expected" ] || { echo "the zip holds: $listing"; exit 1; }

cd "$work/unpacked/$folder"
cmp -s "$page" tolvane.html || { echo "the zip's tolvane.html is not $page"; exit 1; }
[ "$(head -c 3 README.txt | od -An -tx1 | tr -d ' ')" = efbbbf ] || { echo "README.txt: no BOM"; exit 1; }
for lib in expat libxlsxwriter utf8proc 'zlib and minizip'; do
  grep -q "^== $lib ==" THIRD-PARTY-LICENCES.txt || { echo "THIRD-PARTY-LICENCES.txt: no $lib"; exit 1; }
done
for note in README.txt LICENSE.txt THIRD-PARTY-LICENCES.txt; do
  if [ "$(grep -c $'\r$' "$note")" != "$(wc -l <"$note")" ] ||
     [ "$(tail -c 2 "$note" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
    echo "$note: a line without CRLF"
    exit 1
  fi
done

if "$objdump" -h tolvane-convert.exe | grep -q '\.debug_'; then echo "the program is not stripped"; exit 1; fi
dlls=$("$objdump" -p tolvane-convert.exe | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
[ "$dlls" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ] || { echo "the program needs: $dlls"; exit 1; }

version=$("$wine" tolvane-convert.exe --version)
echo "$folder: $(stat -c %s tolvane-convert.exe) bytes, needs $dlls; $version"
[[ "$version" == "tolvane-convert "* ]]
