# Writes OUTPUT, a header holding kHelpTexts: for each file of TEXTS (a ;-list) its name without
# folder and extension, and its bytes exactly, every byte as an escape so no line ending changes.
# Usage: cmake -DOUTPUT=... -DTEXTS=a.txt;b.txt -P EmbedTexts.cmake
set(entries "")
foreach(file ${TEXTS})
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} bytes HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${bytes}")
  string(LENGTH "${bytes}" length)
  math(EXPR length "${length} / 2")
  string(APPEND entries "    {\"${name}\", std::string_view(\"${escaped}\", ${length})},\n")
endforeach()
list(LENGTH TEXTS count)
file(WRITE ${OUTPUT}.new "#pragma once
// Made by cmake/EmbedTexts.cmake from the help texts: do not edit.
#include <array>
#include <string_view>
#include <utility>

namespace tolvane::design {

inline constexpr std::array<std::pair<std::string_view, std::string_view>, ${count}> kHelpTexts{{
${entries}}};

}  // namespace tolvane::design
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
