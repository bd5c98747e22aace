// The decimal Execute as a pure function of any choices and any box texts (the input's form:
// fuzz/execute_inputs.h).
#include "fuzz/execute_inputs.h"
#include "rules/exact_number.h"

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

// The decimals a method label keeps: the digit before 桁表示 ("3桁目を4捨5入し2桁表示" keeps 2).
int LabelDecimals(const std::string& label) {
    const std::size_t at = label.find("桁表示");
    Require(at != std::string::npos && at > 0 && label[at - 1] >= '1' && label[at - 1] <= '4',
            "a method label names its decimals", label);
    return label[at - 1] - '0';
}

// The values the case holds, and how each is rounded, cut or raised and to how many decimals:
// the band's method (its label names the decimals kept), or for MAX and MIN the decimals written.
// The nearest method holds the dimension with a ± tolerance, or with a plus and a minus one when
// the specified tolerance has two sides; the limit method and limit dimensions hold the limits.
std::vector<Shown> ShownValues(const ConverterInputs& in, const ConversionResult& r, int& n) {
    using F = Field;
    constexpr auto kNearest = DecimalRounding::HalfAwayFromZero;
    constexpr auto kCut = DecimalRounding::TowardZero;
    constexpr auto kRaise = DecimalRounding::TowardPlusInfinity;
    const bool nearest = r.method.find("4捨5入") != std::string::npos;
    if (in.standardDimension && (in.generalTolerance || in.specifiedTolerance)) {
        n = LabelDecimals(r.method);
        if (nearest) {
            if (in.generalTolerance || in.symmetric)
                return {{F::Dimension, kNearest}, {F::Tolerance, kNearest}};
            return {{F::Dimension, kNearest}, {F::Plus, kNearest}, {F::Minus, kNearest}};
        }
        Require(in.specifiedTolerance, "only a specified tolerance has the limit method");
        return {{F::Upper, kCut}, {F::Lower, kRaise}};
    }
    if (in.standardDimension) {
        Require(in.maxMin, "a standard dimension has a tolerance type");
        n = WrittenDecimals(in.dimension);
        return {in.max ? Shown{F::Max, kCut} : Shown{F::Min, kRaise}};
    }
    n = LabelDecimals(r.method);
    return {{F::Upper, nearest ? kNearest : kCut}, {F::Lower, nearest ? kNearest : kRaise}};
}

// The result holds the values of its case, and no other, in both panels.
void CheckHeld(const std::vector<Shown>& shown, const ConversionResult& r, const char* where) {
    std::array<bool, kFieldCount> held{};
    for (const Shown& s : shown) held[static_cast<std::size_t>(s.field)] = true;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const std::string detail = std::string(where) + " " + std::string(kFieldNames[i]);
        Require(r.converted[i].empty() != held[i], "a result holds its case's values only", detail);
        Require(r.raw[i].empty() != held[i], "the unconverted values are the converted ones",
                detail);
    }
}

ExactNumber ReadExactly(const std::string& text, const std::string& where) {
    const auto value = ExactNumber::FromText(text);
    Require(value.has_value(), "an exact text reads back exactly", where + ": '" + text + "'");
    return *value;
}

// The same inputs in exact arithmetic, at any size: each converted value lies within half a unit
// of the exact unconverted value, a cut value never above it and a raised one never below, each
// within one unit, with at most the method's decimals.
void CheckExact(const ConverterInputs& in) {
    const ConversionOutcome outcome = ExecuteDecimal(in, Arithmetic::Exact);
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        Require(IsDecimalMessage(*message) || *message == MessageId::MsgExactBeyondRange,
                "exact arithmetic shows the decimal messages, or says a number is too long");
        return;
    }
    const ConversionResult& r = std::get<ConversionResult>(outcome);
    int n = 0;
    const std::vector<Shown> shown = ShownValues(in, r, n);
    CheckHeld(shown, r, "exact");
    for (const Shown& s : shown) {
        const std::string& text = At(r.converted, s.field);
        const std::string where = "exact " + NameOf(s.field) + " " + text;
        const ExactNumber converted = ReadExactly(text, where);
        const ExactNumber raw = ReadExactly(At(r.raw, s.field), where);
        Require(converted.keep(n, DecimalRounding::TowardZero) == converted,
                "an exact value has at most the method's decimals", where);
        // raw against converted ± a half or a whole unit: sums of values of the unit's size.
        const ExactNumber unit = *ExactNumber::Of(1, 1, -n);
        const ExactNumber half = *ExactNumber::Of(5, 1, -n - 1);
        // A value of 38 significant digits whose comparison no longer fits is not checked.
        const auto order = Compare(raw, converted);
        if (!order) continue;
        if (*order == 0) continue;  // a value with n decimals or fewer, kept as it is
        bool fits = true;
        const auto against = [&](const ExactNumber& step, int sign) {
            const auto bound = sign > 0 ? Add(converted, step) : Subtract(converted, step);
            const auto o = bound ? Compare(raw, *bound) : std::nullopt;
            fits = fits && o.has_value();
            return o.value_or(0);
        };
        const int belowHalf = against(half, -1);
        const int aboveHalf = against(half, 1);
        const int belowUnit = against(unit, -1);
        const int aboveUnit = against(unit, 1);
        if (!fits) continue;
        switch (s.rounding) {
            case DecimalRounding::HalfAwayFromZero:
                Require(belowHalf >= 0 && aboveHalf <= 0, "rounded within half a unit", where);
                break;
            case DecimalRounding::TowardZero:
                // Upper limits and MAX are positive: cut toward zero is cut down.
                Require(*order >= 0 && aboveUnit < 0,
                        "a cut value is never above, and within a unit", where);
                break;
            case DecimalRounding::TowardPlusInfinity:
                Require(*order <= 0 && belowUnit > 0,
                        "a raised value is never below, and within a unit", where);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputLines lines(data, size);
    const ConverterInputs in = ReadInputs(lines, /*fraction=*/false);

    CheckExact(in);
    const ConversionOutcome outcome = ExecuteDecimal(in);

    // Exactly one message, of the decimal set, or exactly one result: every check comes before
    // the first value is computed for the panels, and the first failing one ends the run.
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        Require(IsDecimalMessage(*message), "the decimal converter shows its own messages");
        return 0;
    }
    const ConversionResult& r = std::get<ConversionResult>(outcome);
    Require(!r.method.empty(), "a result names its method");
    int n = 0;
    const std::vector<Shown> shown = ShownValues(in, r, n);
    CheckHeld(shown, r, "single");

    // A converted value is the method applied to the stored millimetre value the unconverted
    // panel shows.
    for (const Shown& s : shown) {
        const std::string& converted = At(r.converted, s.field);
        const std::string& raw = At(r.raw, s.field);
        const std::string where = NameOf(s.field) + " " + converted;
        CheckShownNumber(converted, "converted " + where);
        CheckShownNumber(raw, "unconverted " + where);
        CheckShownDecimals(converted, n, where);
        const float stored = StoredBehind(raw, converted, n, s.rounding, where);
        CheckKept(stored, KeepDecimals(stored, n, s.rounding), n, s.rounding, where);
    }
    return 0;
}
