#pragma once
// Files in the module's memory, for libxlsxwriter: it writes each part of a workbook into a
// temporary file and the workbook into a named one. The module has no file system otherwise
// (emscripten's would add 50 kB of script to the page), so scripts/wasm-deps.sh builds
// libxlsxwriter's tmpfile() and minizip's fopen() as the two functions below.

#include <cstdio>
#include <string>
#include <string_view>

extern "C" {
// A new empty file, read and written, gone when closed.
std::FILE* tolvane_tmpfile(void);
// The file of that name: "r" one written before (null, ENOENT, when none was), "w" an empty one
// in its place, "a" after its end.
std::FILE* tolvane_fopen(const char* name, const char* mode);
}

namespace tolvane::web {

// The bytes of the file of that name, which is gone then; empty when none was written.
std::string TakeMemoryFile(std::string_view name);

}  // namespace tolvane::web
