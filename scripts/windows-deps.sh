#!/usr/bin/env bash
# libxlsxwriter for the Windows build: Debian's source package, built static by the MinGW-w64
# toolchain of the windows preset against Debian's MinGW zlib (libz-mingw-w64-dev), installed
# into FOLDER/prefix, where the windows preset finds it. Done once per folder.
# Usage: scripts/windows-deps.sh FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$folder/prefix
[ -f "$prefix/lib/libxlsxwriter.a" ] && exit 0

src=$("$source_dir/scripts/fetch-source.sh" libxlsxwriter "$folder/src")
echo "Building libxlsxwriter for Windows from $(basename "$src")"
cmake -S "$src" -B "$folder/build/libxlsxwriter" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF >/dev/null
cmake --build "$folder/build/libxlsxwriter" >/dev/null
cmake --install "$folder/build/libxlsxwriter" >/dev/null
