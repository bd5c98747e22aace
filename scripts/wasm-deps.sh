#!/usr/bin/env bash
# The libraries of the browser page's module, which Debian ships no WebAssembly build of: zlib
# and its minizip (the xlsx archive, read and written), expat (the xlsx reader's XML),
# libxlsxwriter (the xlsx writer). Each is Debian's source package, built static by Debian's
# emscripten (no emscripten ports: they download) and installed into FOLDER/prefix, where the
# wasm preset finds it. Each is built once per folder.
# Usage: scripts/wasm-deps.sh FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$folder/prefix
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Small code: every byte of the module goes into the page.
flags="-Oz -flto"

# A prefix built by an earlier form of this script is built again.
stamp=$prefix/built-by-wasm-deps.sh
if [ -e "$prefix" ] && ! cmp -s "$0" "$stamp"; then rm -rf "$prefix" "$folder/build"; fi

# C files of a source folder compiled by emcc into a static library of the prefix.
emcc_library() {
  local name=$1 dir=$2
  shift 2
  local out=$folder/build/$name
  mkdir -p "$out" "$prefix/lib"
  local objects=()
  for f in "$@"; do
    emcc $flags -I"$prefix/include" -c "$dir/$f.c" -o "$out/$f.o"
    objects+=("$out/$f.o")
  done
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

# A CMake project's source built and installed static into the prefix.
cmake_build() {
  local name=$1 src=$2
  shift 2
  echo "Building $name for WebAssembly from $src"
  cmake -S "$src" -B "$folder/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS_MINSIZEREL="$flags -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
  cmake --build "$folder/build/$name" >/dev/null
  cmake --install "$folder/build/$name" >/dev/null
}

# zlib's own CMake project builds a shared library and test programs besides: its deflate and
# inflate files compiled directly (no gz* files: nothing reads .gz), and minizip (its contrib:
# the archive's reader and writer) beside it.
if [ ! -f "$prefix/lib/libz.a" ] || [ ! -f "$prefix/lib/libminizip.a" ]; then
  src=$("$source_dir/scripts/fetch-source.sh" zlib "$folder/src")
  echo "Building zlib and minizip for WebAssembly from $(basename "$src")"
  mkdir -p "$prefix/include/minizip"
  cp "$src"/zlib.h "$src"/zconf.h "$prefix/include/"
  emcc_library z "$src" adler32 compress crc32 deflate infback inffast inflate inftrees trees \
    uncompr zutil
  # emscripten's C library has no fopen64: minizip's plain file functions, whose files are the
  # module's own in memory (web/memory_files.h).
  flags="$flags -DIOAPI_NO_64 -Dfopen=tolvane_fopen" emcc_library minizip \
    "$src/contrib/minizip" ioapi unzip zip
  cp "$src"/contrib/minizip/{ioapi,unzip,zip,crypt}.h "$prefix/include/minizip/"
fi

if [ ! -f "$prefix/lib/libexpat.a" ]; then
  src=$("$source_dir/scripts/fetch-source.sh" expat "$folder/src")
  # Debian's later fixes test `#if XML_DTD == 1`, as its configure script defines it; CMake's
  # template defines it empty.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$src/expat/expat_config.h.cmake"
  # A workbook's XML is read without namespaces: their part is not built in (Debian's fixes
  # need the DTD's part). The module has no /dev/urandom: the hash salt from the clock, which
  # is enough for a workbook that the page's own user opens.
  cmake_build expat "$src/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_NS=OFF -DEXPAT_DEV_URANDOM=OFF \
    -DCMAKE_C_FLAGS=-DXML_POOR_ENTROPY
fi

# Over the minizip above (as Debian builds it), with its temporary files the module's own in
# memory (web/memory_files.h); no MD5, which only tells repeated images apart.
if [ ! -f "$prefix/lib/libxlsxwriter.a" ]; then
  src=$("$source_dir/scripts/fetch-source.sh" libxlsxwriter "$folder/src")
  cmake_build libxlsxwriter "$src" -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DUSE_SYSTEM_MINIZIP=ON -DUSE_STANDARD_TMPFILE=ON -DUSE_NO_MD5=ON \
    -DCMAKE_C_FLAGS="-Dtmpfile=tolvane_tmpfile" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
fi

# Their licences, which the page carries with their code.
licences=$prefix/share/licences
mkdir -p "$licences"
cp "$folder"/src/zlib-*/LICENSE "$licences/zlib and minizip.txt"
cp "$folder"/src/expat-*/COPYING "$licences/expat.txt"
cp "$folder"/src/libxlsxwriter-*/License.txt "$licences/libxlsxwriter.txt"

cp "$0" "$stamp"
