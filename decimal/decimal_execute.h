#pragma once
// The decimal converter's Execute: the choices and box texts read from the window go in, one
// message or one result with its values by meaning comes out. Pure: no window is touched here.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/arithmetic.h"
#include "rules/conversion_result.h"
#include "rules/converter_inputs.h"

namespace tolvane {

// The decimals a MAX or MIN dimension was written with: the digits right after the first point.
// Blanks and whatever follows the digits are not decimals; a text ending in its point has none.
int WrittenDecimals(std::string_view text);

// Digits with at most one point and at least one digit: "1", "1.25", ".5", "5.". Inline, as
// the batch converter's notation asks it of most words it reads.
inline bool IsPlainDecimal(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// The order of two limits by the values the arithmetic gives their texts: -1, 0 or 1 as the
// first is below, equal to or above the second; nothing when either has none (or, in exact
// arithmetic, when the comparison does not fit). In single precision the values are doubles,
// as the window reads its limits afresh for their span.
std::optional<int> OrderOfDecimalLimits(std::string_view a, std::string_view b,
                                        Arithmetic arithmetic);

// Validates in the order the cases prescribe and converts; the first failing check gives its
// message. Every text that is no number and every single-precision overflow gives
// MsgDecNotHalfWidthNumber. Reads nothing but its inputs. In exact arithmetic every number is
// the decimal its text writes; a number beyond its bound gives MsgExactBeyondRange.
ConversionOutcome ExecuteDecimal(const ConverterInputs& inputs,
                                 Arithmetic arithmetic = Arithmetic::Single);
// The same written into `result`, whose strings keep their room from one call to the next: the
// message, with `result` empty, or nothing when `result` holds the values. Converting line
// after line, the batch converter makes no result of its own for each. With
// ResultTexts::ConvertedOnly single precision leaves the unconverted texts empty.
std::optional<MessageId> ExecuteDecimal(const ConverterInputs& inputs, Arithmetic arithmetic,
                                        ConversionResult& result,
                                        ResultTexts texts = ResultTexts::All);
// The same on inputs that view their texts, as the batch converter makes them of a line.
std::optional<MessageId> ExecuteDecimal(const ConverterInputView& inputs, Arithmetic arithmetic,
                                        ConversionResult& result,
                                        ResultTexts texts = ResultTexts::All);

}  // namespace tolvane
