#!/usr/bin/env bash
# The libraries of the Windows build that Debian ships no MinGW build of: libxlsxwriter (the xlsx
# writer), zlib's minizip and expat (the xlsx reader), utf8proc (the text format's widths). Each is Debian's source package, built
# static by the MinGW-w64 toolchain of the windows preset against Debian's MinGW zlib
# (libz-mingw-w64-dev), and installed into FOLDER/prefix, where the windows preset finds it.
# Each is built once per folder.
# Usage: scripts/windows-deps.sh FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$folder/prefix
toolchain=$source_dir/cmake/toolchains/mingw-w64-x86_64.cmake

# A CMake project's source built and installed static into the prefix.
cmake_build() {
  local name=$1 src=$2
  shift 2
  echo "Building $name for Windows from $src"
  cmake -S "$src" -B "$folder/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    "$@" >/dev/null
  cmake --build "$folder/build/$name" >/dev/null
  cmake --install "$folder/build/$name" >/dev/null
}

if [ ! -f "$prefix/lib/libxlsxwriter.a" ]; then
  src=$("$source_dir/scripts/fetch-source.sh" libxlsxwriter "$folder/src")
  cmake_build libxlsxwriter "$src" -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
fi

if [ ! -f "$prefix/lib/libexpat.a" ]; then
  src=$("$source_dir/scripts/fetch-source.sh" expat "$folder/src")
  # Debian's later fixes test `#if XML_DTD == 1`, as its configure script defines it; CMake's
  # template defines it empty.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$src/expat/expat_config.h.cmake"
  cmake_build expat "$src/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=OFF
fi

if [ ! -f "$prefix/lib/libutf8proc.a" ]; then
  src=$("$source_dir/scripts/fetch-source.sh" utf8proc "$folder/src")
  cmake_build utf8proc "$src" -DUTF8PROC_INSTALL=ON -DUTF8PROC_ENABLE_TESTING=OFF
fi

# minizip has no CMake project of its own in zlib's source: its archive reader and writer
# compiled directly.
if [ ! -f "$prefix/lib/libminizip.a" ]; then
  src=$("$source_dir/scripts/fetch-source.sh" zlib "$folder/src")
  echo "Building minizip for Windows from $(basename "$src")"
  out=$folder/build/minizip
  mkdir -p "$out" "$prefix/lib" "$prefix/include/minizip"
  for f in ioapi unzip zip; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$src/contrib/minizip/$f.c" -o "$out/$f.o"
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libminizip.a" "$out"/ioapi.o "$out"/unzip.o "$out"/zip.o
  cp "$src"/contrib/minizip/{ioapi,unzip,zip,crypt}.h "$prefix/include/minizip/"
fi

# Their licences, which the zip carries beside the program that links them (zlib's too: the
# program links Debian's MinGW zlib statically).
licences=$prefix/share/licences
mkdir -p "$licences"
cp "$folder"/src/zlib-*/LICENSE "$licences/zlib and minizip.txt"
cp "$folder"/src/expat-*/COPYING "$licences/expat.txt"
cp "$folder"/src/libxlsxwriter-*/License.txt "$licences/libxlsxwriter.txt"
cp "$folder"/src/utf8proc-*/LICENSE.md "$licences/utf8proc.txt"
