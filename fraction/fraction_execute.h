#pragma once
// Execute of the fraction window as a pure function: the choices and texts read from the
// window's controls in, one message or one result with its values by meaning and its method
// text out.

#include <optional>
#include <string>

#include "rules/arithmetic.h"
#include "rules/conversion_result.h"
#include "rules/converter_inputs.h"

namespace tolvane {

// Validates every input the chosen branch needs, in the branch's order, then converts: each value
// kept with 2 decimals; a specified tolerance comes with its limits below "又は" (upper and
// lower), which have no unconverted text. Reads nothing but its inputs; a text that passes the
// tests but has no millimetre value, or a limit beyond the single range, gives
// MsgFracBadDimension. In exact arithmetic a fraction is its exact rational; a number beyond the
// bound gives MsgExactBeyondRange.
ConversionOutcome ExecuteFraction(const ConverterInputs& inputs,
                                  Arithmetic arithmetic = Arithmetic::Single);
// The same written into `result`, whose strings keep their room from one call to the next: the
// message, with `result` empty, or nothing when `result` holds the values. With
// ResultTexts::ConvertedOnly single precision leaves the unconverted texts empty.
std::optional<MessageId> ExecuteFraction(const ConverterInputs& inputs, Arithmetic arithmetic,
                                         ConversionResult& result,
                                         ResultTexts texts = ResultTexts::All);
// The same on inputs that view their texts, as the batch converter makes them of a line.
std::optional<MessageId> ExecuteFraction(const ConverterInputView& inputs, Arithmetic arithmetic,
                                         ConversionResult& result,
                                         ResultTexts texts = ResultTexts::All);

}  // namespace tolvane
