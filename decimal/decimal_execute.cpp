#include "decimal/decimal_execute.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "rules/arithmetic.h"

namespace tolvane {
namespace {

// Every text that is no number, and every value beyond the arithmetic's range, ends the run with
// the same message.
constexpr MessageId kNotANumber = MessageId::MsgDecNotHalfWidthNumber;

// The decimal converter over one arithmetic A: its values are A::Value, and every step that can
// fail (a value beyond A's range) ends the run with A's message for it.
template <typename A>
struct DecimalCore {
    using Value = typename A::Value;

    // The common rule of every numeric box: not empty, a number, greater than 0.
    static std::optional<MessageId> Validate(std::string_view text, MessageId failure,
                                             Value& value) {
        if (text.empty()) return failure;
        if (auto m = ReadAny(text, value)) return m;
        if (!A::Positive(value)) return failure;
        return std::nullopt;
    }

    // A number box that is read, not validated: the window holds "0" there.
    static std::optional<MessageId> ReadAny(std::string_view text, Value& value) {
        std::optional<Value> read = A::Read(text);
        if (!read) return A::Unread(text, kNotANumber);
        value = std::move(*read);
        return std::nullopt;
    }

    // Stores a step's value, or gives the message for one beyond the range.
    static std::optional<MessageId> Store(std::optional<Value> step, Value& value) {
        if (!step) return A::Beyond(kNotANumber);
        value = std::move(*step);
        return std::nullopt;
    }

    // A value of the result: brought to n decimals this way, and as it is unconverted. Either
    // text beyond the range gives the same message.
    static std::optional<MessageId> Put(const Value& v, int n, DecimalRounding rounding,
                                        Field field, ConversionResult& r) {
        if (!A::WriteKeptText(v, n, rounding, At(r.converted, field)) ||
            !A::WriteText(v, At(r.raw, field)))
            return A::Beyond(kNotANumber);
        r.decimals = n;
        return std::nullopt;
    }

    static std::optional<MessageId> ConvertGeneralTolerance(const ConverterInputView& in,
                                                            ConversionResult& r) {
        Value dimInch{};
        if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, dimInch)) return m;
        std::optional<std::size_t> slot;
        for (std::size_t i = 0; i < in.generalSlots.size() && !slot; ++i)
            if (in.generalSlots[i]) slot = i;
        if (!slot) return MessageId::MsgDecSelectGeneralTolerance;
        Value tolInch{};
        if (auto m = Validate(in.generalTexts[*slot], MessageId::MsgDecBadTolerance, tolInch))
            return m;
        Value band{};
        if (auto m = Store(A::Sum(tolInch, tolInch), band)) return m;
        const std::optional<RoundingMethod> chosen = A::Choose(Scale::GeneralToleranceScale, band);
        if (!chosen) return A::Beyond(kNotANumber);
        const RoundingMethod method = *chosen;

        Value dimMm{};
        Value tolMm{};
        if (auto m = Store(A::Mm(dimInch), dimMm)) return m;
        if (auto m = Store(A::Mm(tolInch), tolMm)) return m;

        r.method = method.label;
        r.form = ResultForm::General;
        constexpr auto kNearest = DecimalRounding::HalfAwayFromZero;
        if (auto m = Put(dimMm, method.decimals, kNearest, Field::Dimension, r)) return m;
        if (auto m = Put(tolMm, method.decimals, kNearest, Field::Tolerance, r)) return m;
        return std::nullopt;
    }

    // How a specified tolerance was given: one ± value, a plus and a minus value, or one side.
    enum class ToleranceForm { Symmetric, PlusAndMinus, PlusOnly, MinusOnly };

    struct SpecifiedTolerance {
        ToleranceForm form = ToleranceForm::Symmetric;
        Value plus{};   // inches; the ± value of a symmetric tolerance
        Value minus{};  // inches; unused for a symmetric tolerance
        Value band{};   // inches: the width that chooses the method
    };

    // The tolerance boxes read in the window's order: the first failing check gives its message.
    static std::optional<MessageId> ReadSpecifiedTolerance(const ConverterInputView& in,
                                                           SpecifiedTolerance& t) {
        constexpr MessageId kBadTolerance = MessageId::MsgDecBadTolerance;
        if (in.symmetric) {
            t.form = ToleranceForm::Symmetric;
            if (auto m = Validate(in.symmetricText, kBadTolerance, t.plus)) return m;
            return Store(A::Sum(t.plus, t.plus), t.band);
        }
        if (in.oneSided) {
            if (in.plusSideOnly) {
                t.form = ToleranceForm::PlusOnly;
                if (auto m = Validate(in.plusText, kBadTolerance, t.plus)) return m;
                if (auto m = ReadAny(in.minusText, t.minus)) return m;
                t.band = t.plus;
                return std::nullopt;
            }
            if (!in.minusSideOnly) return MessageId::MsgDecSpecifiedToleranceDefect;
            t.form = ToleranceForm::MinusOnly;
            if (auto m = Validate(in.minusText, kBadTolerance, t.minus)) return m;
            if (auto m = ReadAny(in.plusText, t.plus)) return m;
            t.band = t.minus;
            return std::nullopt;
        }
        t.form = ToleranceForm::PlusAndMinus;
        if (auto m = Validate(in.plusText, kBadTolerance, t.plus)) return m;
        if (auto m = Validate(in.minusText, kBadTolerance, t.minus)) return m;
        return Store(A::Sum(t.plus, t.minus), t.band);
    }

    // Rounded to the nearest: the dimension and its tolerances, each converted apart.
    static std::optional<MessageId> ConvertToNearest(const Value& dimInch,
                                                     const SpecifiedTolerance& t,
                                                     const RoundingMethod& method,
                                                     ConversionResult& r) {
        const bool symmetric = t.form == ToleranceForm::Symmetric;
        const int n = method.decimals;
        constexpr auto kNearest = DecimalRounding::HalfAwayFromZero;
        Value dimMm{};
        Value plusMm{};
        Value minusMm{};
        if (auto m = Store(A::Mm(dimInch), dimMm)) return m;
        if (auto m = Store(A::Mm(t.plus), plusMm)) return m;
        if (!symmetric)
            if (auto m = Store(A::Mm(t.minus), minusMm)) return m;

        r.method = method.label;
        r.form = symmetric ? ResultForm::Symmetric : ResultForm::PlusMinus;
        if (auto m = Put(dimMm, n, kNearest, Field::Dimension, r)) return m;
        if (auto m = Put(plusMm, n, kNearest, symmetric ? Field::Tolerance : Field::Plus, r))
            return m;
        if (!symmetric)
            if (auto m = Put(minusMm, n, kNearest, Field::Minus, r)) return m;
        return std::nullopt;
    }

    // The limit method: the two limits formed, the upper cut and the lower raised. In single
    // precision the nominal product is not stored before the tolerance is applied.
    static std::optional<MessageId> ConvertToLimits(const Value& dimInch,
                                                    const SpecifiedTolerance& t,
                                                    const RoundingMethod& method,
                                                    ConversionResult& r) {
        const bool symmetric = t.form == ToleranceForm::Symmetric;
        Value plusMm{};
        Value minusMm{};
        if (auto m = Store(A::Mm(t.plus), plusMm)) return m;
        if (!symmetric)
            if (auto m = Store(A::Mm(t.minus), minusMm)) return m;
        const int upperSign = t.form == ToleranceForm::MinusOnly ? 0 : 1;
        const int lowerSign = t.form == ToleranceForm::PlusOnly ? 0 : -1;
        Value upperMm{};
        Value lowerMm{};
        if (auto m = Store(A::LimitMm(dimInch, plusMm, upperSign), upperMm)) return m;
        if (auto m = Store(A::LimitMm(dimInch, symmetric ? plusMm : minusMm, lowerSign), lowerMm))
            return m;

        r.method = method.label;
        r.form = ResultForm::Limits;
        const int n = method.decimals;
        if (auto m = Put(upperMm, n, DecimalRounding::TowardZero, Field::Upper, r)) return m;
        if (auto m = Put(lowerMm, n, DecimalRounding::TowardPlusInfinity, Field::Lower, r))
            return m;
        return std::nullopt;
    }

    static std::optional<MessageId> ConvertSpecifiedTolerance(const ConverterInputView& in,
                                                              ConversionResult& r) {
        Value dimInch{};
        if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, dimInch)) return m;
        SpecifiedTolerance t;
        if (auto m = ReadSpecifiedTolerance(in, t)) return m;
        const std::optional<RoundingMethod> chosen =
            A::Choose(Scale::SpecifiedToleranceScale, t.band);
        if (!chosen) return A::Beyond(kNotANumber);
        const RoundingMethod method = *chosen;
        if (method.kind == MethodKind::TooFine) return MessageId::MsgDecToleranceTooFine;
        if (method.kind == MethodKind::Nearest) return ConvertToNearest(dimInch, t, method, r);
        return ConvertToLimits(dimInch, t, method, r);
    }

    static std::optional<MessageId> ConvertMaxMin(const ConverterInputView& in,
                                                  ConversionResult& r) {
        // A MIN value may be written with up to 7 decimals.
        constexpr int kMinMostDecimals = 7;
        Value dimInch{};
        if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, dimInch)) return m;
        if (!in.max && !in.min) return MessageId::MsgDecSelectMaxOrMin;
        Value dimMm{};
        if (auto m = Store(A::MmOfText(in.dimension, dimInch), dimMm)) return m;

        // The millimetre value keeps as many decimals as the dimension was written with: MAX is
        // cut there, MIN raised there.
        const int n = WrittenDecimals(in.dimension);

        if (in.max) {
            if (auto m = Put(dimMm, n, DecimalRounding::TowardZero, Field::Max, r)) return m;
            r.method = "入力桁数+1桁位置切捨て";
            r.form = ResultForm::Max;
        } else {
            if (n > kMinMostDecimals) return MessageId::MsgDecMinTooManyDigits;
            if (auto m = Put(dimMm, n, DecimalRounding::TowardPlusInfinity, Field::Min, r))
                return m;
            r.method = "入力桁数+1桁位置切上げ";
            r.form = ResultForm::Min;
        }
        return std::nullopt;
    }

    static std::optional<MessageId> ConvertLimitDimensions(const ConverterInputView& in,
                                                           ConversionResult& r) {
        Value upperInch{};
        Value lowerInch{};
        if (auto m = Validate(in.dimension, MessageId::MsgDecBadDimension, upperInch)) return m;
        if (auto m = Validate(in.lowerDimension, MessageId::MsgDecBadDimension, lowerInch))
            return m;
        Value span{};
        if (auto m = Store(
                A::DifferenceOfTexts(in.dimension, in.lowerDimension, upperInch, lowerInch), span))
            return m;
        const std::optional<RoundingMethod> chosen = A::Choose(Scale::LimitDimensionScale, span);
        if (!chosen) return A::Beyond(kNotANumber);
        const RoundingMethod method = *chosen;
        // A span of zero or below is too fine as well: the order of the limits is not tested
        // apart.
        if (method.kind == MethodKind::TooFine) return MessageId::MsgDecToleranceTooFine;
        const int n = method.decimals;

        Value upperMm{};
        Value lowerMm{};
        if (auto m = Store(A::MmOfText(in.dimension, upperInch), upperMm)) return m;
        if (auto m = Store(A::MmOfText(in.lowerDimension, lowerInch), lowerMm)) return m;
        const bool nearest = method.kind == MethodKind::Nearest;

        r.method = method.label;
        r.form = ResultForm::Limits;
        if (auto m = Put(upperMm, n,
                         nearest ? DecimalRounding::HalfAwayFromZero : DecimalRounding::TowardZero,
                         Field::Upper, r))
            return m;
        if (auto m = Put(
                lowerMm, n,
                nearest ? DecimalRounding::HalfAwayFromZero : DecimalRounding::TowardPlusInfinity,
                Field::Lower, r))
            return m;
        return std::nullopt;
    }

    static std::optional<MessageId> Execute(const ConverterInputView& inputs, ConversionResult& r) {
        if (inputs.standardDimension) {
            if (inputs.generalTolerance) return ConvertGeneralTolerance(inputs, r);
            if (inputs.specifiedTolerance) return ConvertSpecifiedTolerance(inputs, r);
            if (inputs.maxMin) return ConvertMaxMin(inputs, r);
            return MessageId::MsgDecSelectToleranceType;
        }
        if (inputs.limitDimensions) return ConvertLimitDimensions(inputs, r);
        return MessageId::MsgDecSelectDimensionType;
    }
};

// The order of two plain decimals by their digits: the whole parts without their leading zeros
// by length, then digit by digit, then the decimals, the shorter as if ended by zeros.
int CompareDecimals(std::string_view a, std::string_view b) {
    const auto split = [](std::string_view s) {
        const std::size_t point = s.find('.');
        std::string_view whole = s.substr(0, point);
        while (!whole.empty() && whole[0] == '0') whole.remove_prefix(1);
        return std::pair{
            whole, point == std::string_view::npos ? std::string_view() : s.substr(point + 1)};
    };
    const auto [wholeA, decimalsA] = split(a);
    const auto [wholeB, decimalsB] = split(b);
    if (wholeA.size() != wholeB.size()) return wholeA.size() < wholeB.size() ? -1 : 1;
    for (std::size_t i = 0; i < wholeA.size(); ++i)
        if (wholeA[i] != wholeB[i]) return wholeA[i] < wholeB[i] ? -1 : 1;
    for (std::size_t i = 0; i < std::max(decimalsA.size(), decimalsB.size()); ++i) {
        const char digitA = i < decimalsA.size() ? decimalsA[i] : '0';
        const char digitB = i < decimalsB.size() ? decimalsB[i] : '0';
        if (digitA != digitB) return digitA < digitB ? -1 : 1;
    }
    return 0;
}

}  // namespace

int WrittenDecimals(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    std::size_t end = point + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return static_cast<int>(end - point - 1);
}

std::optional<int> OrderOfDecimalLimits(std::string_view a, std::string_view b,
                                        Arithmetic arithmetic) {
    const bool exact = arithmetic == Arithmetic::Exact;
    // Plain decimals, the usual limits, are ordered by their digits without reading them. In
    // single precision only up to 15 digits: there distinct decimals read as distinct doubles,
    // in the same order, as reading rounds correctly, and none is so small that it reads as 0.
    if ((exact || (a.size() <= 15 && b.size() <= 15)) && IsPlainDecimal(a) && IsPlainDecimal(b))
        return CompareDecimals(a, b);
    if (exact) {
        const auto x = ExactNumber::FromText(a);
        const auto y = ExactNumber::FromText(b);
        if (!x || !y) return std::nullopt;
        return Compare(*x, *y);
    }
    const auto x = TryTextToDouble(a);
    const auto y = TryTextToDouble(b);
    if (!x || !y) return std::nullopt;
    return (*x > *y) - (*x < *y);
}

std::optional<MessageId> ExecuteDecimal(const ConverterInputView& inputs, Arithmetic arithmetic,
                                        ConversionResult& result, ResultTexts texts) {
    return ExecuteIn<DecimalCore>(arithmetic, texts, inputs, result);
}

std::optional<MessageId> ExecuteDecimal(const ConverterInputs& inputs, Arithmetic arithmetic,
                                        ConversionResult& result, ResultTexts texts) {
    return ExecuteIn<DecimalCore>(arithmetic, texts, WithTexts<std::string_view>(inputs), result);
}

ConversionOutcome ExecuteDecimal(const ConverterInputs& inputs, Arithmetic arithmetic) {
    return ExecuteIn<DecimalCore>(arithmetic, WithTexts<std::string_view>(inputs));
}

}  // namespace tolvane
