#pragma once
// The drawing notation as every front end of the lists explains it, in Japanese and English:
// what a line may hold and how it is read.

#include <string_view>

namespace tolvane::lists {

std::string_view NotationHelp();

}  // namespace tolvane::lists
