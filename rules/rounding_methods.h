#pragma once
// Tolerance bands and the rounding methods they choose: rounding to the nearest, and the limit
// method that truncates the upper limit and raises the lower one on the value's decimal text.

#include <string>
#include <string_view>

namespace tolvane {

enum class MethodKind { Nearest, Limits, TooFine };

struct RoundingMethod {
    MethodKind kind = MethodKind::TooFine;
    int decimals = 0;        // millimetre decimals kept; 0 for TooFine
    std::string_view label;  // the method box text; empty for TooFine
};

enum class Scale { GeneralToleranceScale, SpecifiedToleranceScale, LimitDimensionScale };

// The first row of the scale whose condition holds for the band (inches, single precision).
RoundingMethod ChooseRoundingMethod(Scale scale, float band);

// The number text cut after its n-th decimal; nothing is rounded. A text without a point is
// returned unchanged; one in exponent form is cut on its plain decimal notation.
std::string CutDecimals(std::string_view text, int n);

// Upper limit: the seven-digit text of x cut after n decimals.
float TruncateDigits(float x, int n);

// Lower limit (specified tolerance): the text of x cut after n+1 decimals, plus 9 units of the
// (n+1)-th decimal in double precision, written with 15 digits and cut after n decimals.
float RaiseDigitsOnText(float x, int n);

// Lower limit (limit dimensions, MIN): x itself when its text has no point; otherwise x widened
// to double plus 9 units of the (n+1)-th decimal, written with 15 digits and cut after n decimals.
// n runs from 0 to 7.
float RaiseDigitsOnValue(float x, int n);

}  // namespace tolvane
