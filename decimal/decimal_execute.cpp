#include "decimal/decimal_execute.h"

#include <optional>

#include "rules/numbers.h"
#include "rules/rounding_methods.h"

namespace tolvane {
namespace {

// A check that failed: ends the operation with its message.
struct Refused {
    MessageId id;
};

// The common rule of every numeric box: not empty, a number, greater than 0. The value is
// stored before it is compared.
void Validate(const std::string& text, float& field, MessageId failure) {
    if (text.empty()) throw Refused{failure};
    field = TextToSingle(text);
    if (!(field > 0.0F)) throw Refused{failure};
}

// An inch value times 25.4, stored to single precision.
float ToMm(float inch) {
    return ToSinglePrecision(static_cast<double>(inch) * MmPerInch);
}

// A box's text converted afresh in double precision, times 25.4, stored to single precision.
float TextToMm(const std::string& text) {
    return ToSinglePrecision(TextToDouble(text) * MmPerInch);
}

DecimalResult ConvertGeneralTolerance(const DecimalInputs& in, WorkValues& v) {
    Validate(in.dimension, v.DimInch, MessageId::MsgDecBadDimension);
    std::optional<std::size_t> slot;
    for (std::size_t i = 0; i < in.generalSlots.size() && !slot; ++i)
        if (in.generalSlots[i]) slot = i;
    if (!slot) throw Refused{MessageId::MsgDecSelectGeneralTolerance};
    Validate(in.generalTexts[*slot], v.GenTolInch, MessageId::MsgDecBadTolerance);
    v.GenBandInch =
        ToSinglePrecision(static_cast<double>(v.GenTolInch) + static_cast<double>(v.GenTolInch));
    const RoundingMethod method = ChooseRoundingMethod(Scale::GeneralToleranceScale, v.GenBandInch);

    v.DimMm = ToMm(v.DimInch);
    v.GenTolMm = ToMm(v.GenTolInch);
    v.ConvDimMm = RoundDigits(v.DimMm, method.decimals);
    v.ConvGenTolMm = RoundDigits(v.GenTolMm, method.decimals);

    DecimalResult r;
    r.layout = PanelLayout::Symmetric;
    r.converted[0] = SingleToText(v.ConvDimMm);
    r.converted[2] = SingleToText(v.ConvGenTolMm);
    r.method = std::string(method.label);
    r.raw[0] = SingleToText(v.DimMm);
    r.raw[2] = SingleToText(v.GenTolMm);
    return r;
}

DecimalResult ConvertSpecifiedTolerance(const DecimalInputs& in, WorkValues& v) {
    constexpr MessageId kBadTolerance = MessageId::MsgDecBadTolerance;
    Validate(in.dimension, v.DimInch, MessageId::MsgDecBadDimension);
    if (in.symmetric) {
        Validate(in.symmetricText, v.PlusTolInch, kBadTolerance);
        v.SpecBandInch = ToSinglePrecision(static_cast<double>(v.PlusTolInch) +
                                           static_cast<double>(v.PlusTolInch));
        v.SpecKind = "aa";
    } else if (in.oneSided) {
        if (in.plusSideOnly) {
            Validate(in.plusText, v.PlusTolInch, kBadTolerance);
            v.MinusTolInch = TextToSingle(in.minusText);  // the window holds "0" there
            v.SpecBandInch = v.PlusTolInch;
            v.SpecKind = "ca";
        } else if (!in.minusSideOnly) {
            throw Refused{MessageId::MsgDecSpecifiedToleranceDefect};
        } else {
            Validate(in.minusText, v.MinusTolInch, kBadTolerance);
            v.PlusTolInch = TextToSingle(in.plusText);
            v.SpecBandInch = v.MinusTolInch;
            v.SpecKind = "cb";
        }
    } else {
        Validate(in.plusText, v.PlusTolInch, kBadTolerance);
        Validate(in.minusText, v.MinusTolInch, kBadTolerance);
        v.SpecBandInch = ToSinglePrecision(static_cast<double>(v.PlusTolInch) +
                                           static_cast<double>(v.MinusTolInch));
        v.SpecKind = "ba";
    }
    const bool symmetric = v.SpecKind == "aa";

    const RoundingMethod method =
        ChooseRoundingMethod(Scale::SpecifiedToleranceScale, v.SpecBandInch);
    if (method.kind == MethodKind::TooFine) throw Refused{MessageId::MsgDecToleranceTooFine};
    const int n = method.decimals;

    DecimalResult r;
    r.method = std::string(method.label);
    if (method.kind == MethodKind::Nearest) {
        v.DimMm = ToMm(v.DimInch);
        v.PlusTolMm = ToMm(v.PlusTolInch);
        if (!symmetric) v.MinusTolMm = ToMm(v.MinusTolInch);
        v.ConvDimMm = RoundDigits(v.DimMm, n);
        v.ConvPlusTolMm = RoundDigits(v.PlusTolMm, n);
        if (!symmetric) v.ConvMinusTolMm = RoundDigits(v.MinusTolMm, n);

        r.layout = symmetric ? PanelLayout::Symmetric : PanelLayout::Asymmetric;
        r.converted[0] = SingleToText(v.ConvDimMm);
        r.converted[2] = SingleToText(v.ConvPlusTolMm);
        r.raw[0] = SingleToText(v.DimMm);
        r.raw[2] = SingleToText(v.PlusTolMm);
        if (!symmetric) {
            r.converted[3] = SingleToText(v.ConvMinusTolMm);
            r.raw[3] = SingleToText(v.MinusTolMm);
        }
        return r;
    }

    // Limit method: the nominal product is not stored before the tolerance is applied.
    v.PlusTolMm = ToMm(v.PlusTolInch);
    if (!symmetric) v.MinusTolMm = ToMm(v.MinusTolInch);
    const double nominal = static_cast<double>(v.DimInch) * MmPerInch;
    const double plus = static_cast<double>(v.PlusTolMm);
    const double minus = static_cast<double>(v.MinusTolMm);
    if (v.SpecKind == "aa") {
        v.DimMm = ToSinglePrecision(nominal + plus);
        v.LowerMm = ToSinglePrecision(nominal - plus);
    } else if (v.SpecKind == "ba") {
        v.DimMm = ToSinglePrecision(nominal + plus);
        v.LowerMm = ToSinglePrecision(nominal - minus);
    } else if (v.SpecKind == "ca") {
        v.DimMm = ToSinglePrecision(nominal + plus);
        v.LowerMm = ToSinglePrecision(nominal);
    } else {
        v.DimMm = ToSinglePrecision(nominal);
        v.LowerMm = ToSinglePrecision(nominal - minus);
    }
    v.ConvDimMm = TruncateDigits(v.DimMm, n);
    v.ConvLowerMm = RaiseDigitsOnText(v.LowerMm, n);

    r.layout = PanelLayout::Limits;
    r.converted[0] = SingleToText(v.ConvDimMm);
    r.converted[1] = SingleToText(v.ConvLowerMm);
    r.raw[0] = SingleToText(v.DimMm);
    r.raw[1] = SingleToText(v.LowerMm);
    return r;
}

// A MIN value may be written with up to 7 decimals.
constexpr int kMinMostDecimals = 7;

DecimalResult ConvertMaxMin(const DecimalInputs& in, WorkValues& v) {
    Validate(in.dimension, v.DimInch, MessageId::MsgDecBadDimension);
    v.DotPos1 = static_cast<float>(FindText(in.dimension, "."));
    if (!in.max && !in.min) throw Refused{MessageId::MsgDecSelectMaxOrMin};
    v.DimMm = TextToMm(in.dimension);

    // The millimetre value keeps as many decimals as the dimension was written with: MAX is
    // cut there, MIN raised there.
    const int n = WrittenDecimals(in.dimension);
    v.ScratchText1 = LongToText(n);

    DecimalResult r;
    r.layout = PanelLayout::Single;
    if (in.max) {
        v.ConvDimMm = TruncateDigits(v.DimMm, n);
        r.method = "入力桁数+1桁位置切捨て";
    } else {
        if (n > kMinMostDecimals) throw Refused{MessageId::MsgDecMinTooManyDigits};
        v.ConvDimMm = RaiseDigitsOnValue(v.DimMm, n);
        r.method = "入力桁数+1桁位置切上げ";
        r.row1Caption = "MIN値 ：";
    }
    r.converted[0] = SingleToText(v.ConvDimMm);
    r.raw[0] = SingleToText(v.DimMm);
    return r;
}

DecimalResult ConvertLimitDimensions(const DecimalInputs& in, WorkValues& v) {
    Validate(in.dimension, v.DimInch, MessageId::MsgDecBadDimension);
    Validate(in.lowerDimension, v.LowerInch, MessageId::MsgDecBadDimension);
    v.LimitSpanInch =
        ToSinglePrecision(TextToDouble(in.dimension) - TextToDouble(in.lowerDimension));
    const RoundingMethod method = ChooseRoundingMethod(Scale::LimitDimensionScale, v.LimitSpanInch);
    // A span of zero or below is too fine as well: the order of the limits is not tested apart.
    if (method.kind == MethodKind::TooFine) throw Refused{MessageId::MsgDecToleranceTooFine};
    const int n = method.decimals;

    v.DimMm = TextToMm(in.dimension);
    v.LowerMm = TextToMm(in.lowerDimension);
    if (method.kind == MethodKind::Nearest) {
        v.ConvDimMm = RoundDigits(v.DimMm, n);
        v.ConvLowerMm = RoundDigits(v.LowerMm, n);
    } else {
        v.ConvDimMm = TruncateDigits(v.DimMm, n);
        v.ConvLowerMm = RaiseDigitsOnValue(v.LowerMm, n);
    }

    DecimalResult r;
    r.layout = PanelLayout::Limits;
    r.converted[0] = SingleToText(v.ConvDimMm);
    r.converted[1] = SingleToText(v.ConvLowerMm);
    r.method = std::string(method.label);
    r.raw[0] = SingleToText(v.DimMm);
    r.raw[1] = SingleToText(v.LowerMm);
    return r;
}

}  // namespace

int WrittenDecimals(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return 0;
    std::size_t end = point + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return static_cast<int>(end - point - 1);
}

bool LayoutShowsRow(PanelLayout layout, int row) {
    switch (layout) {
        case PanelLayout::Symmetric:
            return row == 1 || row == 3;
        case PanelLayout::Asymmetric:
            return row == 1 || row == 3 || row == 4;
        case PanelLayout::Limits:
            return row == 1 || row == 2;
        case PanelLayout::Single:
            return row == 1;
    }
    return false;
}

DecimalOutcome ExecuteDecimal(const DecimalInputs& inputs, WorkValues& values) {
    // The one error trap: every conversion error and every single-precision overflow of the
    // whole run ends it with the same message.
    try {
        if (inputs.standardDimension) {
            if (inputs.generalTolerance) return ConvertGeneralTolerance(inputs, values);
            if (inputs.specifiedTolerance) return ConvertSpecifiedTolerance(inputs, values);
            if (inputs.maxMin) return ConvertMaxMin(inputs, values);
            return MessageId::MsgDecSelectToleranceType;
        }
        if (inputs.limitDimensions) return ConvertLimitDimensions(inputs, values);
        return MessageId::MsgDecSelectDimensionType;
    } catch (const Refused& refused) {
        return refused.id;
    } catch (const ConversionError&) {
        return MessageId::MsgDecNotHalfWidthNumber;
    }
}

}  // namespace tolvane
