#pragma once
// Execute of the fraction window as a pure function: the choices and texts read from the
// window's controls in, one message or one result with every text to show out.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/arithmetic.h"
#include "rules/messages.h"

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

// The window's panel layouts.
enum class ConvertedLayout { Symmetric, SymmetricOrLimits, AsymmetricOrLimits, Single, Limits };
enum class RawLayout { Symmetric, Asymmetric, Single, Limits };

// A row number of a panel (the last digit of its controls' names) and the text of its box.
using RowText = std::pair<int, std::string>;

struct FractionResult {
    ConvertedLayout converted = ConvertedLayout::Symmetric;
    std::vector<RowText> convertedTexts;     // txt_ans2<row>, in the order written
    std::optional<std::string> methodText;   // replaces the layout's text in txt_ans28
    std::optional<std::string> row1Caption;  // replaces the layout's caption of lbl_ans21
    RawLayout raw = RawLayout::Symmetric;
    std::vector<RowText> rawTexts;  // txt_tra2<row>, in the order written

    bool operator==(const FractionResult&) const = default;
};

// Either a message (Execute ends with nothing written) or a result.
using FractionOutcome = Outcome<FractionResult>;

// Validates every input the chosen branch needs, in the branch's order, then converts. Reads
// nothing but its inputs; a text that passes the tests but has no millimetre value, or a limit
// beyond the single range, gives MsgFracBadDimension. In exact arithmetic a fraction is its exact
// rational; a number beyond the bound gives MsgExactBeyondRange.
FractionOutcome ExecuteFraction(const FractionInputs& inputs,
                                Arithmetic arithmetic = Arithmetic::Single);

}  // namespace tolvane
