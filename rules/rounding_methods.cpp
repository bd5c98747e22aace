/*
 * Picks the rounding method for a tolerance band and carries out the two limit roundings.
 * ChooseRoundingMethod gives the header's template a single-precision comparison; the template
 * finds the row and comes back to GeneralToleranceMethod or LimitScaleMethod for its decimals and
 * label. TruncateDigits and RaiseDigits hand the value to KeepDecimals, each with its own
 * direction.
 */
#include "rules/rounding_methods.h"

#include <stdexcept>

#include "rules/numbers.h"

namespace tolvane {
namespace {

// Thresholds are single-precision constants, compared with the stored single band.
constexpr float k0_04 = 0.04F;
constexpr float k0_02 = 0.02F;
constexpr float k0_004 = 0.004F;
constexpr float k0_0004 = 0.0004F;
constexpr float k0_00004 = 0.00004F;

constexpr RoundingMethod Nearest(int decimals, std::string_view label) {
    return {MethodKind::Nearest, decimals, label};
}
constexpr RoundingMethod Limits(int decimals, std::string_view label) {
    return {MethodKind::Limits, decimals, label};
}

}  // namespace

// above0_04 is tested first because a band over 0.04 is over 0.004 too.
RoundingMethod GeneralToleranceMethod(bool above0_04, bool above0_004) {
    if (above0_04) return Nearest(1, "2桁目を4捨5入し1桁表示");
    if (above0_004) return Nearest(2, "3桁目を4捨5入し2桁表示");
    return Nearest(3, "4桁目を4捨5入し3桁表示");
}

RoundingMethod LimitScaleMethod(bool limitScale, int row) {
    switch (row) {
        case 0:
            return Nearest(1, limitScale ? "2桁目を4捨5入して1桁表示" : "2桁目を4捨5入し1桁表示");
        case 1:
            return Nearest(2, limitScale ? "3桁目を4捨5入して2桁表示" : "3桁目を4捨5入し2桁表示");
        case 2:
            return Limits(2, "3桁目の上限切捨/下限切上2桁表示");
        case 3:
            return Limits(3, "4桁目の上限切捨/下限切上3桁表示");
        case 4:
            return Limits(4, "5桁目の上限切捨/下限切上4桁表示");
        default:
            return {};
    }
}

// A band of exactly 0.04F compares as 0, so it is not above In0_04 and takes a two-decimal row on
// every scale. A NaN band ends at three decimals on the general scale and at TooFine on the other
// two.
RoundingMethod ChooseRoundingMethod(Scale scale, float band) {
    return ChooseRoundingMethodBy(scale, [band](Threshold t) {
        float limit = 0;
        switch (t) {
            case Threshold::In0_04:
                limit = k0_04;
                break;
            case Threshold::In0_02:
                limit = k0_02;
                break;
            case Threshold::In0_004:
                limit = k0_004;
                break;
            case Threshold::In0_0004:
                limit = k0_0004;
                break;
            case Threshold::In0_00004:
                limit = k0_00004;
                break;
        }
        // A NaN band holds no condition, as the comparisons of the scale give it.
        return band > limit ? 1 : (band < limit ? -1 : (band == limit ? 0 : -1));
    });
}

float TruncateDigits(float x, int n) {
    return KeepDecimals(x, n, DecimalRounding::TowardZero);
}

// The direction is upward, not away from zero: at 2 decimals 1.231 gives 1.24 and -1.239 gives
// -1.23.
float RaiseDigits(float x, int n) {
    return KeepDecimals(x, n, DecimalRounding::TowardPlusInfinity);
}

}  // namespace tolvane
