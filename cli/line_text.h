#pragma once
// The bytes of one input line as text: UTF-8 checks, the half-width forms that the notation
// reads, and the terminal width of a text.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::batch {

enum class TextFault { None, InvalidUtf8, NulByte };

// Checks the bytes and gives the notation's text: full-width ASCII forms (U+FF01 to U+FF5E), the
// ideographic space, the minus sign U+2212 and the en dash become their half-width forms, a tab
// a blank. `text` views the line itself when nothing changes, else `scratch`.
TextFault NormaliseWidth(std::string_view line, std::string& scratch, std::string_view& text);

// The line as read, fit to be written out: each byte that is not valid UTF-8, and each NUL,
// becomes U+FFFD.
void AppendReplacingInvalid(std::string_view line, std::string& out);

// The length of the longest start of `text` that is valid UTF-8 (NUL allowed).
std::size_t ValidUtf8Length(std::string_view text);

// The line from its first character that is not a blank (blank, tab, ideographic space); read
// on the bytes, whatever follows.
std::string_view AfterBlanks(std::string_view line);

// True when the line holds only blanks or its first other character is "#" (or its full-width
// form).
bool IsBlankOrComment(std::string_view line);

// Columns that the text takes in a terminal: two for East Asian wide and full-width
// characters, none for controls, one for the others. The text is valid UTF-8.
std::size_t DisplayWidth(std::string_view text);

}  // namespace tolvane::batch
