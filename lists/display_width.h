#pragma once
// How many columns a text takes in a terminal, by utf8proc's East Asian Width data.

#include <cstddef>
#include <string_view>

namespace tolvane::lists {

// Two columns for East Asian wide and full-width characters, none for controls and combining
// marks, one for the others. Ambiguous characters (± × Ø) count one: a program cannot read
// whether the terminal shows them wide, and most set for Japanese show them narrow. The text is
// valid UTF-8.
std::size_t DisplayWidth(std::string_view text);

}  // namespace tolvane::lists
