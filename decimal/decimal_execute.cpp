#include "decimal/decimal_execute.h"

#include <optional>

#include "rules/numbers.h"
#include "rules/rounding_methods.h"

namespace tolvane {
namespace {

// Every text that is no number, and every value beyond single precision, ends the run with the
// same message.
constexpr MessageId kNotANumber = MessageId::MsgDecNotHalfWidthNumber;

// The common rule of every numeric box: not empty, a number, greater than 0.
std::optional<MessageId> Validate(const std::string& text, MessageId failure, float& value) {
    if (text.empty()) return failure;
    const std::optional<float> read = TryTextToSingle(text);
    if (!read) return kNotANumber;
    value = *read;
    if (!(value > 0.0F)) return failure;
    return std::nullopt;
}

// A sum or difference of two singles in double precision, stored to single precision; false
// beyond its range.
bool StoreSingle(double value, float& stored) {
    const std::optional<float> single = TryToSinglePrecision(value);
    if (single) stored = *single;
    return single.has_value();
}

// An inch value times 25.4, stored to single precision.
bool ToMm(float inch, float& mm) {
    return StoreSingle(static_cast<double>(inch) * MmPerInch, mm);
}

// A box's text converted afresh in double precision, times 25.4, stored to single precision.
bool TextToMm(const std::string& text, float& mm) {
    const std::optional<double> inch = TryTextToDouble(text);
    return inch && StoreSingle(*inch * MmPerInch, mm);
}

DecimalOutcome ConvertGeneralTolerance(const DecimalInputs& in) {
    float dimInch = 0;
    if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, dimInch)) return *m;
    std::optional<std::size_t> slot;
    for (std::size_t i = 0; i < in.generalSlots.size() && !slot; ++i)
        if (in.generalSlots[i]) slot = i;
    if (!slot) return MessageId::MsgDecSelectGeneralTolerance;
    float tolInch = 0;
    if (auto m = Validate(in.generalTexts[*slot], MessageId::MsgDecBadTolerance, tolInch))
        return *m;
    float band = 0;
    if (!StoreSingle(static_cast<double>(tolInch) + static_cast<double>(tolInch), band))
        return kNotANumber;
    const RoundingMethod method = ChooseRoundingMethod(Scale::GeneralToleranceScale, band);

    float dimMm = 0;
    float tolMm = 0;
    if (!ToMm(dimInch, dimMm) || !ToMm(tolInch, tolMm)) return kNotANumber;

    DecimalResult r;
    r.layout = PanelLayout::Symmetric;
    r.converted[0] = SingleToText(RoundDigits(dimMm, method.decimals));
    r.converted[2] = SingleToText(RoundDigits(tolMm, method.decimals));
    r.method = std::string(method.label);
    r.raw[0] = SingleToText(dimMm);
    r.raw[2] = SingleToText(tolMm);
    return r;
}

// How a specified tolerance was given: one ± value, a plus and a minus value, or one side only.
enum class ToleranceForm { Symmetric, PlusAndMinus, PlusOnly, MinusOnly };

struct SpecifiedTolerance {
    ToleranceForm form = ToleranceForm::Symmetric;
    float plus = 0;   // inches; the ± value of a symmetric tolerance
    float minus = 0;  // inches; unused for a symmetric tolerance
    float band = 0;   // inches: the width that chooses the method
};

// The tolerance boxes read in the window's order: the first failing check gives its message.
std::optional<MessageId> ReadSpecifiedTolerance(const DecimalInputs& in, SpecifiedTolerance& t) {
    constexpr MessageId kBadTolerance = MessageId::MsgDecBadTolerance;
    if (in.symmetric) {
        t.form = ToleranceForm::Symmetric;
        if (auto m = Validate(in.symmetricText, kBadTolerance, t.plus)) return m;
        if (!StoreSingle(static_cast<double>(t.plus) + static_cast<double>(t.plus), t.band))
            return kNotANumber;
        return std::nullopt;
    }
    if (in.oneSided) {
        if (in.plusSideOnly) {
            t.form = ToleranceForm::PlusOnly;
            if (auto m = Validate(in.plusText, kBadTolerance, t.plus)) return m;
            // The other side's box is read as a number, though the window holds "0" there.
            const std::optional<float> minus = TryTextToSingle(in.minusText);
            if (!minus) return kNotANumber;
            t.minus = *minus;
            t.band = t.plus;
            return std::nullopt;
        }
        if (!in.minusSideOnly) return MessageId::MsgDecSpecifiedToleranceDefect;
        t.form = ToleranceForm::MinusOnly;
        if (auto m = Validate(in.minusText, kBadTolerance, t.minus)) return m;
        const std::optional<float> plus = TryTextToSingle(in.plusText);
        if (!plus) return kNotANumber;
        t.plus = *plus;
        t.band = t.minus;
        return std::nullopt;
    }
    t.form = ToleranceForm::PlusAndMinus;
    if (auto m = Validate(in.plusText, kBadTolerance, t.plus)) return m;
    if (auto m = Validate(in.minusText, kBadTolerance, t.minus)) return m;
    if (!StoreSingle(static_cast<double>(t.plus) + static_cast<double>(t.minus), t.band))
        return kNotANumber;
    return std::nullopt;
}

// Rounded to the nearest: the dimension and its tolerances, each converted apart.
DecimalOutcome ConvertToNearest(float dimInch, const SpecifiedTolerance& t,
                                const RoundingMethod& method) {
    const bool symmetric = t.form == ToleranceForm::Symmetric;
    const int n = method.decimals;
    float dimMm = 0;
    float plusMm = 0;
    float minusMm = 0;
    if (!ToMm(dimInch, dimMm) || !ToMm(t.plus, plusMm)) return kNotANumber;
    if (!symmetric && !ToMm(t.minus, minusMm)) return kNotANumber;

    DecimalResult r;
    r.method = std::string(method.label);
    r.layout = symmetric ? PanelLayout::Symmetric : PanelLayout::Asymmetric;
    r.converted[0] = SingleToText(RoundDigits(dimMm, n));
    r.converted[2] = SingleToText(RoundDigits(plusMm, n));
    r.raw[0] = SingleToText(dimMm);
    r.raw[2] = SingleToText(plusMm);
    if (!symmetric) {
        r.converted[3] = SingleToText(RoundDigits(minusMm, n));
        r.raw[3] = SingleToText(minusMm);
    }
    return r;
}

// The limit method: the two limits formed, the upper cut and the lower raised. The nominal
// product is not stored to single before the tolerance is applied.
DecimalOutcome ConvertToLimits(float dimInch, const SpecifiedTolerance& t,
                               const RoundingMethod& method) {
    const bool symmetric = t.form == ToleranceForm::Symmetric;
    float plusMm = 0;
    float minusMm = 0;
    if (!ToMm(t.plus, plusMm)) return kNotANumber;
    if (!symmetric && !ToMm(t.minus, minusMm)) return kNotANumber;
    const double nominal = static_cast<double>(dimInch) * MmPerInch;
    const double plus = static_cast<double>(plusMm);
    const double minus = static_cast<double>(symmetric ? plusMm : minusMm);
    const bool raisesUpper = t.form != ToleranceForm::MinusOnly;
    const bool lowersLower = t.form != ToleranceForm::PlusOnly;
    float upperMm = 0;
    float lowerMm = 0;
    if (!StoreSingle(raisesUpper ? nominal + plus : nominal, upperMm) ||
        !StoreSingle(lowersLower ? nominal - minus : nominal, lowerMm))
        return kNotANumber;

    DecimalResult r;
    r.method = std::string(method.label);
    r.layout = PanelLayout::Limits;
    r.converted[0] = SingleToText(TruncateDigits(upperMm, method.decimals));
    r.converted[1] = SingleToText(RaiseDigits(lowerMm, method.decimals));
    r.raw[0] = SingleToText(upperMm);
    r.raw[1] = SingleToText(lowerMm);
    return r;
}

DecimalOutcome ConvertSpecifiedTolerance(const DecimalInputs& in) {
    float dimInch = 0;
    if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, dimInch)) return *m;
    SpecifiedTolerance t;
    if (auto m = ReadSpecifiedTolerance(in, t)) return *m;
    const RoundingMethod method = ChooseRoundingMethod(Scale::SpecifiedToleranceScale, t.band);
    if (method.kind == MethodKind::TooFine) return MessageId::MsgDecToleranceTooFine;
    if (method.kind == MethodKind::Nearest) return ConvertToNearest(dimInch, t, method);
    return ConvertToLimits(dimInch, t, method);
}

// A MIN value may be written with up to 7 decimals.
constexpr int kMinMostDecimals = 7;

DecimalOutcome ConvertMaxMin(const DecimalInputs& in) {
    float dimInch = 0;
    if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, dimInch)) return *m;
    if (!in.max && !in.min) return MessageId::MsgDecSelectMaxOrMin;
    float dimMm = 0;
    if (!TextToMm(in.dimension, dimMm)) return kNotANumber;

    // The millimetre value keeps as many decimals as the dimension was written with: MAX is
    // cut there, MIN raised there.
    const int n = WrittenDecimals(in.dimension);

    DecimalResult r;
    r.layout = PanelLayout::Single;
    if (in.max) {
        r.converted[0] = SingleToText(TruncateDigits(dimMm, n));
        r.method = "入力桁数+1桁位置切捨て";
    } else {
        if (n > kMinMostDecimals) return MessageId::MsgDecMinTooManyDigits;
        r.converted[0] = SingleToText(RaiseDigits(dimMm, n));
        r.method = "入力桁数+1桁位置切上げ";
        r.row1Caption = "MIN値 ：";
    }
    r.raw[0] = SingleToText(dimMm);
    return r;
}

DecimalOutcome ConvertLimitDimensions(const DecimalInputs& in) {
    float upperInch = 0;
    float lowerInch = 0;
    if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, upperInch)) return *m;
    if (auto m = Validate(in.lowerDimension, MessageId::MsgDecBadDimension, lowerInch)) return *m;
    // Both texts read as numbers above, so they read as doubles too.
    const double upperText = *TryTextToDouble(in.dimension);
    const double lowerText = *TryTextToDouble(in.lowerDimension);
    float span = 0;
    if (!StoreSingle(upperText - lowerText, span)) return kNotANumber;
    const RoundingMethod method = ChooseRoundingMethod(Scale::LimitDimensionScale, span);
    // A span of zero or below is too fine as well: the order of the limits is not tested apart.
    if (method.kind == MethodKind::TooFine) return MessageId::MsgDecToleranceTooFine;
    const int n = method.decimals;

    float upperMm = 0;
    float lowerMm = 0;
    if (!StoreSingle(upperText * MmPerInch, upperMm) || !StoreSingle(lowerText * MmPerInch, lowerMm))
        return kNotANumber;
    const bool nearest = method.kind == MethodKind::Nearest;

    DecimalResult r;
    r.layout = PanelLayout::Limits;
    r.converted[0] = SingleToText(nearest ? RoundDigits(upperMm, n) : TruncateDigits(upperMm, n));
    r.converted[1] = SingleToText(nearest ? RoundDigits(lowerMm, n) : RaiseDigits(lowerMm, n));
    r.method = std::string(method.label);
    r.raw[0] = SingleToText(upperMm);
    r.raw[1] = SingleToText(lowerMm);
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

DecimalOutcome ExecuteDecimal(const DecimalInputs& inputs) {
    if (inputs.standardDimension) {
        if (inputs.generalTolerance) return ConvertGeneralTolerance(inputs);
        if (inputs.specifiedTolerance) return ConvertSpecifiedTolerance(inputs);
        if (inputs.maxMin) return ConvertMaxMin(inputs);
        return MessageId::MsgDecSelectToleranceType;
    }
    if (inputs.limitDimensions) return ConvertLimitDimensions(inputs);
    return MessageId::MsgDecSelectDimensionType;
}

}  // namespace tolvane
