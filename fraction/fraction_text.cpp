#include "fraction/fraction_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "rules/numbers.h"

namespace tolvane {
namespace {

constexpr MessageId kBadDimension = MessageId::MsgFracBadDimension;
constexpr MessageId kBadTolerance = MessageId::MsgFracBadTolerance;

bool IsEmptyOrZero(std::string_view text) {
    return text.empty() || text == "0";
}

// A piece is valid when it has characters (a lone UTF-8 continuation byte is none) and is not
// exactly "0". One byte that starts a character is enough: the piece need not be counted.
bool IsValidPiece(std::string_view piece) {
    const bool hasCharacter = std::any_of(piece.begin(), piece.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return hasCharacter && !IsEmptyOrZero(piece);
}

// The pieces on either side of the one solidus of a text; false for none or more than one.
bool Halves(std::string_view text, std::string_view& numerator, std::string_view& denominator) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos)
        return false;
    numerator = text.substr(0, slash);
    denominator = text.substr(slash + 1);
    return true;
}

}  // namespace

FractionMessages MessagesFor(FractionBox box) {
    switch (box) {
        case FractionBox::Dim21:
        case FractionBox::Dim22:
            return {kBadDimension, kBadDimension, kBadDimension};
        case FractionBox::Tg21:
        case FractionBox::Tg22:
        case FractionBox::Tg23:
        case FractionBox::Tg24:
        case FractionBox::Ts23:
            return {kBadTolerance, kBadTolerance, kBadDimension};
        case FractionBox::Ts21:
        case FractionBox::Ts22:
            return {kBadTolerance, kBadDimension, kBadDimension};
    }
    return {kBadDimension, kBadDimension, kBadDimension};
}

std::variant<MessageId, FractionPieces> ReadFractionText(std::string_view text, FractionBox box) {
    const FractionMessages messages = MessagesFor(box);
    // 1: the whole text.
    if (IsEmptyOrZero(text)) return messages.wholeText;
    // 2: a half-width solidus somewhere in the text.
    // std::find, not find: a loop over these few characters costs less than a memchr call.
    const char* const end = text.data() + text.size();
    const char* const slash = std::find(text.data(), end, '/');
    if (slash == end) return messages.noSlash;
    // 3 and 4: cut at the first two "/", then the numerator and denominator pieces.
    FractionPieces pieces;
    pieces.numerator = text.substr(0, static_cast<std::size_t>(slash - text.data()));
    const char* const second = std::find(slash + 1, end, '/');
    pieces.denominator = std::string_view(slash + 1, static_cast<std::size_t>(second - slash - 1));
    if (!IsValidPiece(pieces.numerator) || !IsValidPiece(pieces.denominator))
        return messages.badPiece;
    return pieces;
}

std::optional<int> OrderOfFractionLimits(std::string_view a, std::string_view b,
                                         Arithmetic arithmetic) {
    const bool exact = arithmetic == Arithmetic::Exact;
    std::uint64_t n1 = 0, d1 = 0, n2 = 0, d2 = 0;
    if (FractionWholeParts(a, n1, d1) && FractionWholeParts(b, n2, d2) && d1 != 0 && d2 != 0 &&
        (exact || std::max({n1, d1, n2, d2}) <= 0xFFFF)) {
        // Fractions of whole numbers, the usual limits, are ordered by their cross products. In
        // single precision only with parts of at most 0xFFFF: two such fractions that differ do
        // so by 2^-32 at least, where the error of a double quotient below 2^16 is 2^-37 at
        // most, so their doubles order as they do, and equal ones divide to the same double.
        const std::uint64_t left = n1 * d2;
        const std::uint64_t right = n2 * d1;
        return (left > right) - (left < right);
    }
    std::string_view numeratorA, denominatorA, numeratorB, denominatorB;
    if (!Halves(a, numeratorA, denominatorA) || !Halves(b, numeratorB, denominatorB))
        return std::nullopt;
    if (exact) {
        // The exact millimetre values order as the inch values do.
        const auto x = ExactArithmetic::FractionMm(numeratorA, denominatorA);
        const auto y = ExactArithmetic::FractionMm(numeratorB, denominatorB);
        if (!x || !y) return std::nullopt;
        return Compare(*x, *y);
    }
    const auto x = SingleArithmetic::FractionInch(numeratorA, denominatorA);
    const auto y = SingleArithmetic::FractionInch(numeratorB, denominatorB);
    if (!x || !y) return std::nullopt;
    return (*x > *y) - (*x < *y);
}

}  // namespace tolvane
