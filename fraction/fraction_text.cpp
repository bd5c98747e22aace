#include "fraction/fraction_text.h"

#include <algorithm>

#include "rules/arithmetic.h"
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

std::optional<float> TryFractionToMm(const FractionPieces& pieces) {
    return SingleArithmetic::FractionMm(pieces.numerator, pieces.denominator);
}

}  // namespace tolvane
