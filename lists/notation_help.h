#pragma once
// The drawing notation as every front end of the lists explains it, in Japanese and English:
// what a line may hold and how it is read, in the words of the front end that asks.

#include <string_view>

#include "lists/front_end.h"

namespace tolvane::lists {

std::string_view NotationHelp(FrontEnd frontEnd = FrontEnd::Converter);

}  // namespace tolvane::lists
