#pragma once
// What a converter's Execute gives: its values by what they mean, each converted by the rounding
// rules and unconverted (inches times 25.4), and the method's text. The windows place the
// meanings in their rows; the batch converter writes them as its columns.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "rules/messages.h"

namespace tolvane {

// What a value of a result is; kFieldNames are their names as the batch converter writes them.
enum class Field { Dimension, Tolerance, Plus, Minus, Upper, Lower, Max, Min };
inline constexpr std::size_t kFieldCount = 8;
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames{
    "dimension", "tolerance", "plus", "minus", "upper", "lower", "max", "min"};

// A text for each meaning; an empty one where the result has no such value.
using FieldTexts = std::array<std::string, kFieldCount>;

inline std::string& At(FieldTexts& texts, Field field) {
    return texts[static_cast<std::size_t>(field)];
}
inline const std::string& At(const FieldTexts& texts, Field field) {
    return texts[static_cast<std::size_t>(field)];
}

// The form of a result, as the core that converted it decided it: which values it holds and
// how a drawing writes them. Each front end lays its values out by it.
enum class ResultForm {
    Empty,              // an empty result: a message, or nothing converted yet
    General,            // dimension and tolerance, the tolerance the title block's
    Symmetric,          // dimension ± tolerance
    PlusMinus,          // dimension + plus - minus
    SymmetricOrLimits,  // dimension ± tolerance, or "又は" upper and lower (a fraction's)
    PlusMinusOrLimits,  // dimension + plus - minus, or "又は" upper and lower (a fraction's)
    Limits,             // upper and lower
    Max,
    Min,
};

struct ConversionResult {
    FieldTexts converted{};  // the millimetre values as the rounding rules give them
    FieldTexts raw{};        // the same values unrounded; the fraction's "又は" limits have none
    std::string method;
    ResultForm form = ResultForm::Empty;
    // The millimetre decimals the method keeps, which a metric drawing writes every value with
    // ("10.000 ±0.013"); the windows' texts drop the zeros at the end. -1 for none.
    int decimals = -1;

    bool operator==(const ConversionResult&) const = default;

    // Every text emptied, no form; the strings keep their room.
    void clear() {
        for (std::string& text : converted) text.clear();
        for (std::string& text : raw) text.clear();
        method.clear();
        form = ResultForm::Empty;
        decimals = -1;
    }
};

// Which texts an Execute writes: all, or in single precision the converted ones only (the
// unconverted stay empty; a comparison of converted values needs none). Exact arithmetic always
// writes all, since a text of its own can be beyond its bound.
enum class ResultTexts { All, ConvertedOnly };

// Either the one message that ends an Execute, or its result.
using ConversionOutcome = Outcome<ConversionResult>;

}  // namespace tolvane
