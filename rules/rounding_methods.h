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

// The band's limits in the scales, in inches.
enum class Threshold { In0_04, In0_02, In0_004, In0_0004, In0_00004 };

// The first row of the scale whose condition holds for the band; `compare(threshold)` gives the
// sign of the band less the threshold, in whichever arithmetic the band is held.
template <typename CompareWith>
RoundingMethod ChooseRoundingMethodBy(Scale scale, const CompareWith& compare);

// The same for a band held in single precision, compared with single-precision thresholds.
RoundingMethod ChooseRoundingMethod(Scale scale, float band);

// The rows of the scales, as ChooseRoundingMethodBy picks them: the general tolerances' by their
// two conditions, the others' by row number (0 to 4, beyond that too fine).
RoundingMethod GeneralToleranceMethod(bool above0_04, bool above0_004);
RoundingMethod LimitScaleMethod(bool limitScale, int row);

template <typename CompareWith>
RoundingMethod ChooseRoundingMethodBy(Scale scale, const CompareWith& compare) {
    const auto above = [&](Threshold t) { return compare(t) > 0; };
    if (scale == Scale::GeneralToleranceScale)
        return GeneralToleranceMethod(above(Threshold::In0_04), above(Threshold::In0_004));
    // The rows of the other two scales, the first whose condition holds; 5 is none (too fine).
    int row = 5;
    if (above(Threshold::In0_04)) {
        row = 0;
    } else if (compare(Threshold::In0_02) >= 0) {
        row = 1;
    } else if (above(Threshold::In0_004)) {
        row = 2;
    } else if (above(Threshold::In0_0004)) {
        row = 3;
    } else if (above(Threshold::In0_00004)) {
        row = 4;
    }
    return LimitScaleMethod(scale == Scale::LimitDimensionScale, row);
}

// The limit method works on the value's shortest decimal (see ShortestDecimal), in one step, so
// a cut upper limit is never above the limit and a raised lower limit never below it. A value
// that has n decimals or fewer is kept as it is.

// Upper limit and MAX: the largest n-decimal value not above x (toward zero when negative).
float TruncateDigits(float x, int n);

// Lower limit and MIN: the smallest n-decimal value not below x.
float RaiseDigits(float x, int n);

}  // namespace tolvane
