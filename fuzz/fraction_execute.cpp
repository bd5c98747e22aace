// The fraction Execute as a pure function of any choices and any box texts (the input's form:
// fuzz/execute_inputs.h). Every value is kept with 2 decimals.
#include <array>

#include "fuzz/execute_inputs.h"
#include "rules/exact_number.h"

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

constexpr int kDecimals = 2;

// The values the case holds, as the inputs choose it: with a specified tolerance, the limits
// below "又は" too. MAX is cut, MIN raised, every other value rounded.
std::vector<Shown> HeldValues(const ConverterInputs& in) {
    using F = Field;
    constexpr auto kNearest = DecimalRounding::HalfAwayFromZero;
    if (!in.standardDimension) return {{F::Upper, kNearest}, {F::Lower, kNearest}};
    if (in.generalTolerance) return {{F::Dimension, kNearest}, {F::Tolerance, kNearest}};
    if (in.specifiedTolerance && in.symmetricInput)
        return {{F::Dimension, kNearest},
                {F::Tolerance, kNearest},
                {F::Upper, kNearest},
                {F::Lower, kNearest}};
    if (in.specifiedTolerance)
        return {{F::Dimension, kNearest},
                {F::Plus, kNearest},
                {F::Minus, kNearest},
                {F::Upper, kNearest},
                {F::Lower, kNearest}};
    if (in.max) return {{F::Max, DecimalRounding::TowardZero}};
    return {{F::Min, DecimalRounding::TowardPlusInfinity}};
}

// The limits below "又は", beside a tolerance, are converted values only.
bool BelowOr(const ConversionResult& r, Field field) {
    return (field == Field::Upper || field == Field::Lower) &&
           !At(r.converted, Field::Dimension).empty();
}

// The result holds the values of its case and no other, the unconverted ones but the limits
// below "又は", and names its rounding.
void CheckHeld(const ConverterInputs& in, const std::vector<Shown>& held, const ConversionResult& r,
               const char* where) {
    std::array<bool, kFieldCount> holds{};
    for (const Shown& s : held) holds[static_cast<std::size_t>(s.field)] = true;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        const std::string detail = std::string(where) + " " + NameOf(field);
        Require(r.converted[i].empty() != holds[i], "a result holds its case's values only",
                detail);
        Require(r.raw[i].empty() != (holds[i] && !BelowOr(r, field)),
                "the unconverted values are the converted ones but the limits below 又は", detail);
    }
    const bool maxMin = in.standardDimension && !in.generalTolerance && !in.specifiedTolerance;
    const char* method = maxMin ? (in.max ? "3桁目を切捨て2桁表示" : "3桁目を切上げ2桁表示")
                                : "3桁目を4捨5入し2桁表示";
    Require(r.method == method, "a result's method text is its rounding", r.method);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputLines lines(data, size);
    const ConverterInputs in = ReadInputs(lines, /*fraction=*/true);

    // In exact arithmetic: the fraction messages, or one that a number is too long; every
    // converted value with 2 decimals at most, in plain notation.
    const ConversionOutcome exact = ExecuteFraction(in, Arithmetic::Exact);
    if (const auto* message = std::get_if<MessageId>(&exact)) {
        Require(IsFractionMessage(*message) || *message == MessageId::MsgExactBeyondRange,
                "exact arithmetic shows the fraction messages, or says a number is too long");
    } else {
        const ConversionResult& r = std::get<ConversionResult>(exact);
        CheckHeld(in, HeldValues(in), r, "exact");
        for (const std::string& text : r.converted) {
            if (text.empty()) continue;
            const auto value = ExactNumber::FromText(text);
            Require(value && value->keep(kDecimals, DecimalRounding::TowardZero) == *value,
                    "an exact converted value has 2 decimals at most", text);
        }
    }

    const ConversionOutcome outcome = ExecuteFraction(in);

    // Exactly one message, of the fraction set, and nothing to show; or exactly one result that
    // holds the values of its case and no other: all tests come before the first conversion
    // shown.
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        Require(IsFractionMessage(*message), "the fraction converter shows its own messages");
        return 0;
    }
    const ConversionResult& r = std::get<ConversionResult>(outcome);
    const std::vector<Shown> held = HeldValues(in);
    CheckHeld(in, held, r, "single");

    // Every value is rounded to 2 decimals, MAX cut and MIN raised there, from the stored value
    // the unconverted panel shows; the limits below "又は" are rounded sums, with 2 decimals.
    for (const Shown& s : held) {
        const std::string& converted = At(r.converted, s.field);
        const std::string where = NameOf(s.field) + " " + converted;
        CheckShownNumber(converted, "converted " + where);
        CheckShownDecimals(converted, kDecimals, where);
        if (BelowOr(r, s.field)) continue;
        const std::string& raw = At(r.raw, s.field);
        CheckShownNumber(raw, "unconverted " + where);
        const float stored = StoredBehind(raw, converted, kDecimals, s.rounding, where);
        CheckKept(stored, KeepDecimals(stored, kDecimals, s.rounding), kDecimals, s.rounding,
                  where);
    }
    return 0;
}
