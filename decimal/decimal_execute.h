#pragma once
// The decimal converter's Execute: the choices and box texts read from the window go in, one
// message or one result with its values by meaning comes out. Pure: no window is touched here.

#include <optional>
#include <string>
#include <variant>

#include "rules/arithmetic.h"
#include "rules/conversion_result.h"
#include "rules/converter_inputs.h"

namespace tolvane {

// The decimals a MAX or MIN dimension was written with: the digits right after the first point.
// Blanks and whatever follows the digits are not decimals; a text ending in its point has none.
int WrittenDecimals(const std::string& text);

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

}  // namespace tolvane
