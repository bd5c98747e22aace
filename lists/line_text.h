#pragma once
// The bytes of one input line as text: UTF-8 checks, the half-width forms that the notation
// reads, and the terminal width of a text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::lists {

// Eight bytes at a time: kHighBits is the high bit of each byte, ZeroBytes(v) the high bit of
// each zero byte of v (and perhaps of bytes after one), not zero exactly when v holds one.
inline constexpr std::uint64_t kEachByte = 0x0101010101010101U;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080U;
inline std::uint64_t ZeroBytes(std::uint64_t v) {
    return (v - kEachByte) & ~v & kHighBits;
}

// The code point `cp` appended as UTF-8.
void AppendUtf8(char32_t cp, std::string& out);

enum class TextFault { None, InvalidUtf8, NulByte };

// Checks the bytes and gives the notation's text: full-width ASCII forms (U+FF01 to U+FF5E), the
// minus sign U+2212 and the en dash become their half-width forms, the wave dash U+301C a tilde,
// a tab and every Unicode blank (no-break, thin, ideographic space ...) a blank. `text` views the
// line itself when nothing changes, else `scratch`.
TextFault NormaliseWidth(std::string_view line, std::string& scratch, std::string_view& text);

// The line as read, fit to be written out: each byte that is not valid UTF-8, and each NUL,
// becomes U+FFFD.
void AppendReplacingInvalid(std::string_view line, std::string& out);
// Whether the text is one or more ASCII digits and nothing else. Inline: the notation asks it of
// every word that may be a fraction.
inline bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
// Whether the text is ASCII without a NUL: AppendReplacingInvalid copies it as it is.
bool IsPlainAscii(std::string_view text);
// Whether the text is valid UTF-8 without a NUL: the same, for any text.
bool NeedsNoReplacing(std::string_view text);

// The length of the longest start of `text` that is valid UTF-8 (NUL allowed).
std::size_t ValidUtf8Length(std::string_view text);

// The line from its first character that is not a blank (a tab or any Unicode blank); read on
// the bytes, whatever follows.
std::string_view AfterBlanks(std::string_view line);
// The line without the blanks that end it, likewise.
std::string_view BeforeBlanks(std::string_view line);

// A text of the input as a message quotes it: each control character written as \x1B (C1
// controls as \u0085), each byte that is not valid UTF-8 as U+FFFD, so that no message moves a
// terminal's cursor or clears its screen.
void AppendEscaped(std::string_view text, std::string& out);
std::string Escaped(std::string_view text);

// A message as the converter writes each of its own: Japanese, then English in parentheses.
std::string Both(const std::string& japanese, const std::string& english);

// True when the line holds only blanks or its first other character is "#" (or its full-width
// form). Inline: the common line's first character, ASCII and no blank, answers at once.
inline bool IsBlankOrComment(std::string_view line) {
    if (!line.empty()) {
        const auto first = static_cast<unsigned char>(line[0]);
        if (first < 0x80 && first != ' ' && first != '\t') return first == '#';
    }
    const std::string_view rest = AfterBlanks(line);
    return rest.empty() || rest[0] == '#' || rest.starts_with("\uFF03");
}

}  // namespace tolvane::lists
