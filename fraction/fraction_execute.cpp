#include "fraction/fraction_execute.h"

#include <initializer_list>

#include "fraction/fraction_text.h"
#include "rules/numbers.h"
#include "rules/rounding_methods.h"

namespace tolvane {
namespace {

// Reads one box's fraction and gives its millimetre value. A fraction that passed its tests
// but has no millimetre value (not a number, a zero denominator, beyond the single range) gives
// MsgFracBadDimension.
std::optional<MessageId> ReadMm(const std::string& text, FractionBox box, float& mm) {
    const auto read = ReadFractionText(text, box);
    if (const auto* message = std::get_if<MessageId>(&read)) return *message;
    const std::optional<float> value = TryFractionToMm(std::get<FractionPieces>(read));
    if (!value) return MessageId::MsgFracBadDimension;
    mm = *value;
    return std::nullopt;
}

// A panel's rows: each row's number with the text of its value.
std::vector<RowText> RowTexts(std::initializer_list<std::pair<int, float>> rows) {
    std::vector<RowText> texts;
    texts.reserve(rows.size());
    for (const auto& [row, value] : rows) texts.emplace_back(row, SingleToText(value));
    return texts;
}

float Round2(float x) {
    return RoundDigits(x, 2);
}

// The limits formed from the unrounded millimetre values, each stored to single, then rounded:
// the dimension plus the plus tolerance, and the dimension less the minus amount. False when a
// limit is beyond the single range.
bool FormToleranceLimits(float dimMm, float plusMm, float minusMm, float& upper, float& lower) {
    const auto up = TryToSinglePrecision(static_cast<double>(plusMm) + static_cast<double>(dimMm));
    const auto down =
        TryToSinglePrecision(static_cast<double>(dimMm) - static_cast<double>(minusMm));
    if (!up || !down) return false;
    upper = Round2(*up);
    lower = Round2(*down);
    return true;
}

FractionOutcome GeneralTolerance(const FractionInputs& in) {
    float dimMm = 0;
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, dimMm)) return *m;
    static constexpr std::array<FractionBox, 4> kSlots{FractionBox::Tg21, FractionBox::Tg22,
                                                       FractionBox::Tg23, FractionBox::Tg24};
    std::size_t slot = 0;
    while (slot < kSlots.size() && !in.slotOn[slot]) ++slot;
    if (slot == kSlots.size()) return MessageId::MsgFracBadTolerance;
    float tolMm = 0;
    if (auto m = ReadMm(in.slotText[slot], kSlots[slot], tolMm)) return *m;

    FractionResult r;
    r.converted = ConvertedLayout::Symmetric;
    r.convertedTexts = RowTexts({{1, Round2(dimMm)}, {3, Round2(tolMm)}});
    r.raw = RawLayout::Symmetric;
    r.rawTexts = RowTexts({{1, dimMm}, {3, tolMm}});
    return r;
}

FractionOutcome SymmetricTolerance(const FractionInputs& in, float dimMm) {
    float tolMm = 0;
    if (auto m = ReadMm(in.symmetricText, FractionBox::Ts23, tolMm)) return *m;
    float upper = 0;
    float lower = 0;
    // The lower limit subtracts the same ± value.
    if (!FormToleranceLimits(dimMm, tolMm, tolMm, upper, lower))
        return MessageId::MsgFracBadDimension;

    FractionResult r;
    r.converted = ConvertedLayout::SymmetricOrLimits;
    r.convertedTexts =
        RowTexts({{1, Round2(dimMm)}, {3, Round2(tolMm)}, {6, upper}, {7, lower}});
    r.raw = RawLayout::Symmetric;
    r.rawTexts = RowTexts({{1, dimMm}, {3, tolMm}});
    return r;
}

FractionOutcome SeparateTolerance(const FractionInputs& in, float dimMm) {
    float plusMm = 0;
    float minusMm = 0;
    if (!in.oneSided) {
        // The plus box is read completely before the minus box is looked at.
        if (auto m = ReadMm(in.plusText, FractionBox::Ts21, plusMm)) return *m;
        if (auto m = ReadMm(in.minusText, FractionBox::Ts22, minusMm)) return *m;
    } else if (in.plusSide) {
        // The other side's 0 comes from the choice; its box is not read.
        if (auto m = ReadMm(in.plusText, FractionBox::Ts21, plusMm)) return *m;
    } else if (in.minusSide) {
        if (auto m = ReadMm(in.minusText, FractionBox::Ts22, minusMm)) return *m;
    } else {
        return MessageId::MsgFracSelectSide;
    }
    float upper = 0;
    float lower = 0;
    if (!FormToleranceLimits(dimMm, plusMm, minusMm, upper, lower))
        return MessageId::MsgFracBadDimension;

    FractionResult r;
    r.converted = ConvertedLayout::AsymmetricOrLimits;
    r.convertedTexts = RowTexts({{1, Round2(dimMm)},
                                 {3, Round2(plusMm)},
                                 {4, Round2(minusMm)},
                                 {6, upper},
                                 {7, lower}});
    r.raw = RawLayout::Asymmetric;
    r.rawTexts = RowTexts({{1, dimMm}, {3, plusMm}, {4, minusMm}});
    return r;
}

FractionOutcome SpecifiedTolerance(const FractionInputs& in) {
    // The dimension is converted before the input kind is looked at.
    float dimMm = 0;
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, dimMm)) return *m;
    if (in.symmetricInput) return SymmetricTolerance(in, dimMm);
    if (in.separateInput) return SeparateTolerance(in, dimMm);
    return MessageId::MsgFracSelectSpecifiedInputType;
}

FractionOutcome MaxMinValue(const FractionInputs& in) {
    // The choice is tested before the dimension.
    if (!in.max && !in.min) return MessageId::MsgFracSelectMaxOrMin;
    float dimMm = 0;
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, dimMm)) return *m;

    FractionResult r;
    r.converted = ConvertedLayout::Single;
    r.raw = RawLayout::Single;
    if (in.max) {
        r.convertedTexts = RowTexts({{1, TruncateDigits(dimMm, 2)}});
    } else {
        r.convertedTexts = RowTexts({{1, RaiseDigits(dimMm, 2)}});
        r.methodText = "3桁目を切上げ2桁表示";
        r.row1Caption = "MIN値 ：";
    }
    r.rawTexts = RowTexts({{1, dimMm}});
    return r;
}

FractionOutcome LimitDimensions(const FractionInputs& in) {
    // The upper limit is read before the lower limit's text is tested.
    float upperMm = 0;
    float lowerMm = 0;
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, upperMm)) return *m;
    if (auto m = ReadMm(in.lowerText, FractionBox::Dim22, lowerMm)) return *m;

    // The order of the two limits is not tested: the first box is shown as the upper limit.
    FractionResult r;
    r.converted = ConvertedLayout::Limits;
    r.convertedTexts = RowTexts({{1, Round2(upperMm)}, {2, Round2(lowerMm)}});
    r.raw = RawLayout::Limits;
    r.rawTexts = RowTexts({{1, upperMm}, {2, lowerMm}});
    return r;
}

}  // namespace

FractionOutcome ExecuteFraction(const FractionInputs& in) {
    if (in.nominal) {
        if (in.general) return GeneralTolerance(in);
        if (in.specified) return SpecifiedTolerance(in);
        if (in.maxMin) return MaxMinValue(in);
        return MessageId::MsgFracSelectToleranceType;
    }
    if (in.limits) return LimitDimensions(in);
    return MessageId::MsgFracSelectDimensionType;
}

}  // namespace tolvane
