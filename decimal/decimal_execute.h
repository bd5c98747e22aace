#pragma once
// The decimal converter's Execute: the choices and box texts read from the window go in, one
// message or one result with its values by meaning comes out. Pure: no window is touched here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/arithmetic.h"
#include "rules/conversion_result.h"

namespace tolvane {

// Everything Execute reads from frm11: which options are on, the check states, the box texts.
struct DecimalInputs {
    bool standardDimension = false;   // opt_dt11 "標準寸法"
    bool limitDimensions = false;     // opt_dt12 "上下限界寸法"
    bool generalTolerance = false;    // opt_tt11 "一般公差"
    bool specifiedTolerance = false;  // opt_tt12 "指定公差"
    bool maxMin = false;              // opt_tt13 "MAX/MIN"
    bool max = false;                 // opt_mm11
    bool min = false;                 // opt_mm12

    std::string dimension;       // txt_dim11: the nominal dimension or the upper limit
    std::string lowerDimension;  // txt_dim12: the lower limit

    std::array<bool, 4> generalSlots{};         // opt_tg11 to opt_tg14
    std::array<std::string, 4> generalTexts{};  // txt_tg11 to txt_tg14

    bool symmetric = false;      // chk_syn11 "±"
    std::string symmetricText;   // txt_syn11
    std::string plusText;        // txt_ts11 "+公差"
    std::string minusText;       // txt_ts12 "-公差"
    bool oneSided = false;       // chk_one11 "利用する"
    bool plusSideOnly = false;   // opt_one11 "+側のみ"
    bool minusSideOnly = false;  // opt_one12 "-側のみ"
};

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
ConversionOutcome ExecuteDecimal(const DecimalInputs& inputs,
                                 Arithmetic arithmetic = Arithmetic::Single);
// The same written into `result`, whose strings keep their room from one call to the next: the
// message, with `result` empty, or nothing when `result` holds the values. Converting line
// after line, the batch converter makes no result of its own for each. With
// ResultTexts::ConvertedOnly single precision leaves the unconverted texts empty.
std::optional<MessageId> ExecuteDecimal(const DecimalInputs& inputs, Arithmetic arithmetic,
                                        ConversionResult& result,
                                        ResultTexts texts = ResultTexts::All);

}  // namespace tolvane
