#pragma once
// What --help prints: the options and the whole notation, in Japanese and English.

#include <string_view>

namespace tolvane::cli {

std::string_view HelpText();

}  // namespace tolvane::cli
