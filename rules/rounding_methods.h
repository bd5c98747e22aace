#pragma once
// Tolerance bands and the rounding methods they choose: rounding to the nearest, and the limit
// method that truncates the upper limit and raises the lower one.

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

// The limit method works on the value's shortest decimal (see ShortestDecimal), in one step, so
// a cut upper limit is never above the limit and a raised lower limit never below it. A value
// that has n decimals or fewer is kept as it is.

// Upper limit and MAX: the largest n-decimal value not above x (toward zero when negative).
float TruncateDigits(float x, int n);

// Lower limit and MIN: the smallest n-decimal value not below x.
float RaiseDigits(float x, int n);

}  // namespace tolvane
