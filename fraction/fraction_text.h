#pragma once
// Fraction texts: the four tests that a numerator/denominator text must pass, the message that
// each failing test gives in each input box, and the order of two fractions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/arithmetic.h"
#include "rules/messages.h"

namespace tolvane {

// The input boxes of the fraction window that take a fraction text.
enum class FractionBox {
    Dim21,  // txt_dim21: dimension or upper limit
    Dim22,  // txt_dim22: lower limit
    Tg21,   // txt_tg21 to txt_tg24: the general-tolerance slots
    Tg22,
    Tg23,
    Tg24,
    Ts23,  // txt_ts23: the ± tolerance
    Ts21,  // txt_ts21: the plus tolerance
    Ts22,  // txt_ts22: the minus tolerance
};

// The box's messages for its three failing tests.
struct FractionMessages {
    MessageId wholeText;  // empty or exactly "0"
    MessageId noSlash;    // no "/" in the text
    MessageId badPiece;   // numerator or denominator empty or exactly "0"
};
FractionMessages MessagesFor(FractionBox box);

// The numerator and denominator texts of a fraction that passed its tests: the first two pieces
// of the text cut at every "/" (a third piece and beyond are not read).
struct FractionPieces {
    std::string_view numerator;
    std::string_view denominator;

    bool operator==(const FractionPieces&) const = default;
};

// The four tests in order on the box's text: the first failure gives its message; a text that
// passes gives its pieces, which view the text.
std::variant<MessageId, FractionPieces> ReadFractionText(std::string_view text, FractionBox box);

// Digits/digits, one solidus, each part of 1 to 9 digits: two cross products stay below 10^18.
// False for any other text. Inline, in a plain loop: the batch converter asks it of the limits
// and tolerances of every fraction line (2 % of its instructions out of line).
inline bool FractionWholeParts(std::string_view text, std::uint64_t& numerator,
                               std::uint64_t& denominator) {
    constexpr std::size_t kMostDigits = 9;
    const std::size_t n = text.size();
    std::size_t i = 0;
    const auto digit = [&] { return text[i] >= '0' && text[i] <= '9'; };
    numerator = 0;
    while (i < n && i < kMostDigits && digit())
        numerator = numerator * 10 + static_cast<std::uint64_t>(text[i++] - '0');
    if (i == 0 || i == n || text[i] != '/') return false;
    const std::size_t start = ++i;
    denominator = 0;
    while (i < n && i - start < kMostDigits && digit())
        denominator = denominator * 10 + static_cast<std::uint64_t>(text[i++] - '0');
    return i == n && i > start;
}

// The order of two limits written numerator/denominator, with one solidus each, by their
// values in the arithmetic: -1, 0 or 1 as the first is below, equal to or above the second;
// nothing when either has none (or, in exact arithmetic, when the comparison does not fit).
std::optional<int> OrderOfFractionLimits(std::string_view a, std::string_view b,
                                         Arithmetic arithmetic);

}  // namespace tolvane
