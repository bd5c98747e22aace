#include "fraction/fraction_text.h"

#include "rules/numbers.h"

namespace tolvane {
namespace {

constexpr MessageId kBadDimension = MessageId::MsgFracBadDimension;
constexpr MessageId kBadTolerance = MessageId::MsgFracBadTolerance;

bool IsEmptyOrZero(std::string_view text) {
    return text.empty() || text == "0";
}

// A piece is valid when it has characters and is not exactly "0"; its length is kept.
bool IsValidPiece(const std::vector<std::string>& pieces, std::size_t index, float& length) {
    const std::string_view piece = index < pieces.size() ? pieces[index] : std::string_view();
    length = static_cast<float>(TextLength(piece));
    return length != 0.0F && !IsEmptyOrZero(piece);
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

bool IsDimensionBox(FractionBox box) {
    return box == FractionBox::Dim21 || box == FractionBox::Dim22;
}

void CheckDimensionText(std::string_view dim21Text, WorkValues& values) {
    values.DimTextOk = !IsEmptyOrZero(dim21Text);
}

void CheckLowerText(std::string_view dim22Text, WorkValues& values) {
    values.NumeratorOk = !IsEmptyOrZero(dim22Text);
}

void CheckDimensionParts(WorkValues& values) {
    values.NumeratorOk = IsValidPiece(values.ScratchPieces1, 0, values.PieceLength1);
    values.DenominatorOk = IsValidPiece(values.ScratchPieces1, 1, values.PieceLength2);
}

void CheckToleranceParts(WorkValues& values) {
    values.TolNumeratorOk = IsValidPiece(values.ScratchPieces2, 0, values.PieceLength1);
    values.TolDenominatorOk = IsValidPiece(values.ScratchPieces2, 1, values.PieceLength2);
}

std::optional<MessageId> ReadFractionText(std::string_view text, FractionBox box,
                                          WorkValues& values) {
    const FractionMessages messages = MessagesFor(box);
    const bool dimensionBox = IsDimensionBox(box);

    // 1: the whole text.
    bool wholeTextOk = false;
    if (box == FractionBox::Dim21) {
        CheckDimensionText(text, values);
        wholeTextOk = values.DimTextOk;
    } else if (box == FractionBox::Dim22) {
        CheckLowerText(text, values);
        wholeTextOk = values.NumeratorOk;
    } else {
        wholeTextOk = !text.empty() && text != "0";
    }
    if (!wholeTextOk) return messages.wholeText;

    // 2: a half-width solidus somewhere in the text.
    values.SlashPos = static_cast<float>(FindText(text, "/"));
    if (values.SlashPos == 0.0F) return messages.noSlash;

    // 3 and 4: split at every "/", then the numerator and denominator pieces.
    if (dimensionBox) {
        SplitText(text, "/", values.ScratchPieces1);
        CheckDimensionParts(values);
        if (!values.NumeratorOk || !values.DenominatorOk) return messages.badPiece;
    } else {
        SplitText(text, "/", values.ScratchPieces2);
        CheckToleranceParts(values);
        if (!values.TolNumeratorOk || !values.TolDenominatorOk) return messages.badPiece;
    }
    return std::nullopt;
}

std::optional<float> TryFractionToMm(const std::vector<std::string>& pieces) {
    if (pieces.size() < 2) return std::nullopt;
    const auto numerator = TryTextToDouble(pieces[0]);
    const auto denominator = TryTextToDouble(pieces[1]);
    if (!numerator || !denominator || *denominator == 0.0) return std::nullopt;
    return TryToSinglePrecision(*numerator / *denominator * MmPerInch);
}

float FractionToMm(const std::vector<std::string>& pieces) {
    const auto mm = TryFractionToMm(pieces);
    if (!mm) throw ConversionError("a fraction without a millimetre value");
    return *mm;
}

}  // namespace tolvane
