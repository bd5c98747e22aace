#pragma once
// The two arithmetics the converters compute in, with the same operations: the windows' single
// precision (each value stored as a single, the intermediate steps in double precision, exactly
// as the windows compute), and exact decimal arithmetic on the texts as written. The Execute
// functions are written once over them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/conversion_result.h"
#include "rules/exact_number.h"
#include "rules/messages.h"
#include "rules/numbers.h"
#include "rules/rounding_methods.h"

namespace tolvane {

enum class Arithmetic { Single, Exact };

struct SingleArithmetic {
    using Value = float;

    // A box's number; nothing for a text that is not one or beyond single precision.
    static std::optional<float> Read(std::string_view text) { return TryTextToSingle(text); }
    static bool Positive(float v) { return v > 0.0F; }
    // a + b in double precision, stored.
    static std::optional<float> Sum(float a, float b) {
        return ToSinglePrecision(static_cast<double>(a) + static_cast<double>(b));
    }
    static std::optional<float> Difference(float a, float b) {
        return ToSinglePrecision(static_cast<double>(a) - static_cast<double>(b));
    }
    // An inch value times 25.4, stored.
    static std::optional<float> Mm(float inch) {
        return ToSinglePrecision(static_cast<double>(inch) * MmPerInch);
    }
    // A box's text read afresh in double precision, times 25.4, stored, as the window computes
    // it: the single that the box gave is not what it multiplies.
    static std::optional<float> MmOfText(std::string_view text, float /*single*/) {
        const std::optional<double> inch = TryTextToDouble(text);
        if (!inch) return std::nullopt;
        return ToSinglePrecision(*inch * MmPerInch);
    }
    // The difference of two box texts read afresh in double precision, stored.
    static std::optional<float> DifferenceOfTexts(std::string_view a, std::string_view b,
                                                  float /*singleA*/, float /*singleB*/) {
        const std::optional<double> x = TryTextToDouble(a);
        const std::optional<double> y = TryTextToDouble(b);
        if (!x || !y) return std::nullopt;
        return ToSinglePrecision(*x - *y);
    }
    // The dimension times 25.4 in double precision, not stored, plus `sign` times a millimetre
    // tolerance; the limit stored.
    static std::optional<float> LimitMm(float inch, float toleranceMm, int sign) {
        const double nominal = static_cast<double>(inch) * MmPerInch;
        return ToSinglePrecision(nominal + sign * static_cast<double>(toleranceMm));
    }
    // A fraction's inch value: numerator over denominator in double precision; nothing for a
    // piece that is not a number and a zero denominator.
    static std::optional<double> FractionInch(std::string_view numerator,
                                              std::string_view denominator) {
        const auto n = TryTextToDouble(numerator);
        const auto d = TryTextToDouble(denominator);
        if (!n || !d || *d == 0.0) return std::nullopt;
        return *n / *d;
    }
    // The inch value times 25.4 in double precision, stored.
    static std::optional<float> FractionMm(std::string_view numerator,
                                           std::string_view denominator) {
        const auto inch = FractionInch(numerator, denominator);
        if (!inch) return std::nullopt;
        return ToSinglePrecision(*inch * MmPerInch);
    }
    // The same of pieces of digits read already: below 2^53, each is the double its text reads
    // as. The denominator is not 0.
    static std::optional<float> FractionMm(std::uint64_t numerator, std::uint64_t denominator) {
        const double inch = static_cast<double>(numerator) / static_cast<double>(denominator);
        return ToSinglePrecision(inch * MmPerInch);
    }
    static std::optional<RoundingMethod> Choose(Scale scale, float band) {
        return ChooseRoundingMethod(scale, band);
    }
    // The converted text of a value brought to n decimals, and the unconverted text of a value,
    // written over `text`, where they go without a move; a single always has them.
    static bool WriteKeptText(float v, int n, DecimalRounding rounding, std::string& text) {
        KeptToText(KeepDecimals(v, n, rounding), n, text);
        return true;
    }
    static bool WriteText(float v, std::string& text) {
        SingleToText(v, text);
        return true;
    }
    // The message for a value this arithmetic cannot hold: the rules' own. The same for a text
    // that gave no value, and for a fraction's pieces that gave none.
    static MessageId Beyond(MessageId rules) { return rules; }
    static MessageId Unread(std::string_view, MessageId rules) { return rules; }
    static MessageId UnreadFraction(std::string_view, std::string_view, MessageId rules) {
        return rules;
    }
};

// The windows' arithmetic writing the converted texts only: a result compared by its converted
// values and method needs no unconverted text, and a single always has one, so leaving them out
// changes nothing else.
struct SingleConvertedArithmetic : SingleArithmetic {
    static bool WriteText(float, std::string&) { return true; }
};

struct ExactArithmetic {
    using Value = ExactNumber;

    static std::optional<ExactNumber> Read(std::string_view text) {
        return ExactNumber::FromText(text);
    }
    static bool Positive(const ExactNumber& v) { return v.sign() > 0; }
    static std::optional<ExactNumber> Sum(const ExactNumber& a, const ExactNumber& b) {
        return Add(a, b);
    }
    static std::optional<ExactNumber> Difference(const ExactNumber& a, const ExactNumber& b) {
        return Subtract(a, b);
    }
    static const ExactNumber& MmPerInchExactly() {
        static const ExactNumber kMmPerInch = *ExactNumber::Of(254, 1, -1);
        return kMmPerInch;
    }
    static std::optional<ExactNumber> Mm(const ExactNumber& inch) {
        return Multiply(inch, MmPerInchExactly());
    }
    // The exact value of a text is the one it already gave: no second reading.
    static std::optional<ExactNumber> MmOfText(std::string_view, const ExactNumber& read) {
        return Mm(read);
    }
    static std::optional<ExactNumber> DifferenceOfTexts(std::string_view, std::string_view,
                                                        const ExactNumber& a,
                                                        const ExactNumber& b) {
        return Subtract(a, b);
    }
    static std::optional<ExactNumber> LimitMm(const ExactNumber& inch,
                                              const ExactNumber& toleranceMm, int sign) {
        const auto nominal = Mm(inch);
        if (!nominal || sign == 0) return nominal;
        return sign > 0 ? Add(*nominal, toleranceMm) : Subtract(*nominal, toleranceMm);
    }
    static std::optional<ExactNumber> FractionMm(std::string_view numerator,
                                                 std::string_view denominator) {
        return ExactNumber::RatioOfTexts(numerator, denominator, MmPerInchExactly());
    }
    static std::optional<ExactNumber> FractionMm(std::uint64_t numerator,
                                                 std::uint64_t denominator) {
        return ExactNumber::RatioOfWholes(numerator, denominator, MmPerInchExactly());
    }
    // Nothing when a comparison with a threshold does not fit.
    static std::optional<RoundingMethod> Choose(Scale scale, const ExactNumber& band);
    // The converted and unconverted texts, written over `text` in place.
    static bool WriteKeptText(const ExactNumber& v, int n, DecimalRounding rounding,
                              std::string& text) {
        return v.writeKeptText(n, rounding, text);
    }
    static bool WriteText(const ExactNumber& v, std::string& text) {
        return v.writeUnconvertedText(text);
    }
    // A number beyond the exact bound says so; a text that is no number, or a zero denominator,
    // gets the rules' message.
    static MessageId Beyond(MessageId) { return MessageId::MsgExactBeyondRange; }
    static MessageId Unread(std::string_view text, MessageId rules) {
        return IsNumberText(text) ? MessageId::MsgExactBeyondRange : rules;
    }
    static MessageId UnreadFraction(std::string_view numerator, std::string_view denominator,
                                    MessageId rules) {
        if (!IsNumberText(numerator) || !IsNumberText(denominator)) return rules;
        const auto d = Read(denominator);
        return d && d->sign() == 0 ? rules : MessageId::MsgExactBeyondRange;
    }
};

// A converter's Core<A>::Execute run in the arithmetic chosen, into `result`: emptied first,
// holding the values after it, and empty again after a message.
template <template <typename> class Core, typename Inputs>
std::optional<MessageId> ExecuteIn(Arithmetic arithmetic, ResultTexts texts, const Inputs& inputs,
                                   ConversionResult& result) {
    result.clear();
    std::optional<MessageId> message;
    if (arithmetic == Arithmetic::Exact) {
        message = Core<ExactArithmetic>::Execute(inputs, result);
    } else if (texts == ResultTexts::ConvertedOnly) {
        message = Core<SingleConvertedArithmetic>::Execute(inputs, result);
    } else {
        message = Core<SingleArithmetic>::Execute(inputs, result);
    }
    if (message) result.clear();
    return message;
}

// The same as one outcome: the message, or the result.
template <template <typename> class Core, typename Inputs>
ConversionOutcome ExecuteIn(Arithmetic arithmetic, const Inputs& inputs) {
    ConversionResult result;
    if (const auto message = ExecuteIn<Core>(arithmetic, ResultTexts::All, inputs, result))
        return *message;
    return result;
}

}  // namespace tolvane
