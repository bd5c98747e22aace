#pragma once
// Execute of the fraction window as a pure function: the choices and texts read from the
// window's controls in, one message or one result with its values by meaning and its method
// text out.

#include <array>
#include <optional>
#include <string>

#include "rules/arithmetic.h"
#include "rules/conversion_result.h"

namespace tolvane {

// What Execute reads from the window: which options are on, the check box, the box texts.
struct FractionInputs {
    bool standardDimension = false;             // opt_dt21 "標準寸法"
    bool limitDimensions = false;               // opt_dt22 "上下限界寸法"
    bool generalTolerance = false;              // opt_tt21 "一般公差"
    bool specifiedTolerance = false;            // opt_tt22 "指定公差"
    bool maxMin = false;                        // opt_tt23 "MAX/NIM"
    bool max = false;                           // opt_mm21
    bool min = false;                           // opt_mm22
    std::array<bool, 4> generalSlots{};         // opt_tg21 to opt_tg24
    std::array<std::string, 4> generalTexts{};  // txt_tg21 to txt_tg24
    std::string dimension;                      // txt_dim21
    std::string lowerDimension;                 // txt_dim22
    bool symmetricInput = false;                // opt_ts21 "±公差入力"
    bool separateInput = false;                 // opt_ts22 "+/-別公差入力"
    std::string symmetricText;                  // txt_ts23
    std::string plusText;                       // txt_ts21
    std::string minusText;                      // txt_ts22
    bool oneSided = false;                      // chk_one21 "利用する"
    bool plusSideOnly = false;                  // opt_one21 "+側のみ"
    bool minusSideOnly = false;                 // opt_one22 "-側のみ"
};

// Validates every input the chosen branch needs, in the branch's order, then converts: each value
// kept with 2 decimals; a specified tolerance comes with its limits below "又は" (upper and
// lower), which have no unconverted text. Reads nothing but its inputs; a text that passes the
// tests but has no millimetre value, or a limit beyond the single range, gives
// MsgFracBadDimension. In exact arithmetic a fraction is its exact rational; a number beyond the
// bound gives MsgExactBeyondRange.
ConversionOutcome ExecuteFraction(const FractionInputs& inputs,
                                  Arithmetic arithmetic = Arithmetic::Single);
// The same written into `result`, whose strings keep their room from one call to the next: the
// message, with `result` empty, or nothing when `result` holds the values. With
// ResultTexts::ConvertedOnly single precision leaves the unconverted texts empty.
std::optional<MessageId> ExecuteFraction(const FractionInputs& inputs, Arithmetic arithmetic,
                                         ConversionResult& result,
                                         ResultTexts texts = ResultTexts::All);

}  // namespace tolvane
