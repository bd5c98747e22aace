#include "fraction/fraction_execute.h"

#include <initializer_list>

#include "fraction/fraction_text.h"
#include "rules/numbers.h"
#include "rules/rounding_methods.h"

namespace tolvane {
namespace {

// A branch gives back its outcome, or stops early with a message.
FractionOutcome EndWith(MessageId id) {
    return {id, {}};
}

// Reads one box's fraction and stores its millimetre value. A fraction that passed its tests
// but has no millimetre value (not a number, a zero denominator, beyond the single range) gives
// MsgFracBadDimension.
std::optional<MessageId> ReadMm(const std::string& text, FractionBox box, WorkValues& values,
                                float& mm) {
    if (auto message = ReadFractionText(text, box, values)) return message;
    const auto value =
        TryFractionToMm(IsDimensionBox(box) ? values.ScratchPieces1 : values.ScratchPieces2);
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
// the dimension plus the plus tolerance, and the dimension less the minus amount.
void FormToleranceLimits(WorkValues& values, float minusMm) {
    values.ConvTolUpperMm = Round2(ToSinglePrecision(static_cast<double>(values.PlusTolMm) +
                                                     static_cast<double>(values.DimMm)));
    values.ConvTolLowerMm =
        Round2(ToSinglePrecision(static_cast<double>(values.DimMm) - static_cast<double>(minusMm)));
}

FractionOutcome GeneralTolerance(const FractionInputs& in, WorkValues& v) {
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, v, v.DimMm)) return EndWith(*m);
    static constexpr std::array<FractionBox, 4> kSlots{FractionBox::Tg21, FractionBox::Tg22,
                                                       FractionBox::Tg23, FractionBox::Tg24};
    std::size_t slot = 0;
    while (slot < kSlots.size() && !in.slotOn[slot]) ++slot;
    if (slot == kSlots.size()) return EndWith(MessageId::MsgFracBadTolerance);
    if (auto m = ReadMm(in.slotText[slot], kSlots[slot], v, v.GenTolMm)) return EndWith(*m);

    v.ConvDimMm = Round2(v.DimMm);
    v.ConvGenTolMm = Round2(v.GenTolMm);

    FractionOutcome out;
    out.result.converted = ConvertedLayout::Symmetric;
    out.result.convertedTexts = RowTexts({{1, v.ConvDimMm}, {3, v.ConvGenTolMm}});
    out.result.raw = RawLayout::Symmetric;
    out.result.rawTexts = RowTexts({{1, v.DimMm}, {3, v.GenTolMm}});
    return out;
}

FractionOutcome SymmetricTolerance(const FractionInputs& in, WorkValues& v) {
    if (auto m = ReadMm(in.symmetricText, FractionBox::Ts23, v, v.PlusTolMm)) return EndWith(*m);
    v.ConvDimMm = Round2(v.DimMm);
    v.ConvPlusTolMm = Round2(v.PlusTolMm);
    FormToleranceLimits(v, v.PlusTolMm);  // the lower limit subtracts the same ± value

    FractionOutcome out;
    out.result.converted = ConvertedLayout::SymmetricOrLimits;
    out.result.convertedTexts = RowTexts(
        {{1, v.ConvDimMm}, {3, v.ConvPlusTolMm}, {6, v.ConvTolUpperMm}, {7, v.ConvTolLowerMm}});
    out.result.raw = RawLayout::Symmetric;
    out.result.rawTexts = RowTexts({{1, v.DimMm}, {3, v.PlusTolMm}});
    return out;
}

FractionOutcome SeparateTolerance(const FractionInputs& in, WorkValues& v) {
    if (!in.oneSided) {
        // The plus box is read completely before the minus box is looked at.
        if (auto m = ReadMm(in.plusText, FractionBox::Ts21, v, v.PlusTolMm)) return EndWith(*m);
        if (auto m = ReadMm(in.minusText, FractionBox::Ts22, v, v.MinusTolMm)) return EndWith(*m);
        v.ConvDimMm = Round2(v.DimMm);
        v.ConvPlusTolMm = Round2(v.PlusTolMm);
        v.ConvMinusTolMm = Round2(v.MinusTolMm);
    } else {
        if (in.plusSide) {
            v.SideChoice = 0;
        } else if (in.minusSide) {
            v.SideChoice = 1;
        } else {
            return EndWith(MessageId::MsgFracSelectSide);
        }
        // The other side's 0 comes from the choice; its box is not read.
        if (v.SideChoice == 0) {
            if (auto m = ReadMm(in.plusText, FractionBox::Ts21, v, v.PlusTolMm)) return EndWith(*m);
            v.MinusTolMm = 0;
            v.ConvDimMm = Round2(v.DimMm);
            v.ConvPlusTolMm = Round2(v.PlusTolMm);
            v.ConvMinusTolMm = 0;
        } else {
            if (auto m = ReadMm(in.minusText, FractionBox::Ts22, v, v.MinusTolMm))
                return EndWith(*m);
            v.PlusTolMm = 0;
            v.ConvDimMm = Round2(v.DimMm);
            v.ConvPlusTolMm = 0;
            v.ConvMinusTolMm = Round2(v.MinusTolMm);
        }
    }
    FormToleranceLimits(v, v.MinusTolMm);

    FractionOutcome out;
    out.result.converted = ConvertedLayout::AsymmetricOrLimits;
    out.result.convertedTexts = RowTexts({{1, v.ConvDimMm},
                                          {3, v.ConvPlusTolMm},
                                          {4, v.ConvMinusTolMm},
                                          {6, v.ConvTolUpperMm},
                                          {7, v.ConvTolLowerMm}});
    out.result.raw = RawLayout::Asymmetric;
    out.result.rawTexts = RowTexts({{1, v.DimMm}, {3, v.PlusTolMm}, {4, v.MinusTolMm}});
    return out;
}

FractionOutcome SpecifiedTolerance(const FractionInputs& in, WorkValues& v) {
    // The dimension is converted before the input kind is looked at.
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, v, v.DimMm)) return EndWith(*m);
    if (in.symmetricInput) return SymmetricTolerance(in, v);
    if (in.separateInput) return SeparateTolerance(in, v);
    return EndWith(MessageId::MsgFracSelectSpecifiedInputType);
}

FractionOutcome MaxMinValue(const FractionInputs& in, WorkValues& v) {
    // The choice is tested before the dimension.
    if (in.max) {
        v.MaxMinChoice = 1;
    } else if (in.min) {
        v.MaxMinChoice = 0;
    } else {
        return EndWith(MessageId::MsgFracSelectMaxOrMin);
    }
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, v, v.DimMm)) return EndWith(*m);

    FractionOutcome out;
    out.result.converted = ConvertedLayout::Single;
    out.result.raw = RawLayout::Single;
    if (v.MaxMinChoice == 1) {
        v.ConvDimMm = TruncateDigits(v.DimMm, 2);
        out.result.convertedTexts = RowTexts({{1, v.ConvDimMm}});
    } else {
        v.ConvDimMm = RaiseDigitsOnValue(v.DimMm, 2);
        out.result.convertedTexts = RowTexts({{1, v.ConvDimMm}});
        out.result.methodText = "3桁目を切上げ2桁表示";
        out.result.row1Caption = "MIN値 ：";
    }
    out.result.rawTexts = RowTexts({{1, v.DimMm}});
    return out;
}

FractionOutcome LimitDimensions(const FractionInputs& in, WorkValues& v) {
    // The upper limit is fully converted before the lower limit's text is tested.
    if (auto m = ReadMm(in.dimText, FractionBox::Dim21, v, v.DimMm)) return EndWith(*m);
    v.ConvDimMm = Round2(v.DimMm);
    if (auto m = ReadMm(in.lowerText, FractionBox::Dim22, v, v.LowerMm)) return EndWith(*m);
    v.ConvLowerMm = Round2(v.LowerMm);

    // The order of the two limits is not tested: the first box is shown as the upper limit.
    FractionOutcome out;
    out.result.converted = ConvertedLayout::Limits;
    out.result.convertedTexts = RowTexts({{1, v.ConvDimMm}, {2, v.ConvLowerMm}});
    out.result.raw = RawLayout::Limits;
    out.result.rawTexts = RowTexts({{1, v.DimMm}, {2, v.LowerMm}});
    return out;
}

FractionOutcome Dispatch(const FractionInputs& in, WorkValues& v) {
    if (in.nominal) {
        if (in.general) return GeneralTolerance(in, v);
        if (in.specified) return SpecifiedTolerance(in, v);
        if (in.maxMin) return MaxMinValue(in, v);
        return EndWith(MessageId::MsgFracSelectToleranceType);
    }
    if (in.limits) return LimitDimensions(in, v);
    return EndWith(MessageId::MsgFracSelectDimensionType);
}

}  // namespace

FractionOutcome ExecuteFraction(const FractionInputs& inputs, WorkValues& values) {
    try {
        return Dispatch(inputs, values);
    } catch (const ConversionError&) {
        // A fraction that passed its tests but has no single-precision millimetre value (not a
        // number, a zero denominator, beyond the range), or a limit beyond the range.
        return EndWith(MessageId::MsgFracBadDimension);
    }
}

}  // namespace tolvane
