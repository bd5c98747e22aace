#include "rules/arithmetic.h"

namespace tolvane {

RoundingMethod ExactArithmetic::Choose(Scale scale, const ExactNumber& band) {
    static const ExactNumber kThresholds[] = {
        *ExactNumber::Of(4, 1, -2), *ExactNumber::Of(2, 1, -2), *ExactNumber::Of(4, 1, -3),
        *ExactNumber::Of(4, 1, -4), *ExactNumber::Of(4, 1, -5)};
    return ChooseRoundingMethodBy(scale, [&band](Threshold t) {
        // Both sides are small decimals: the comparison always fits.
        return Compare(band, kThresholds[static_cast<int>(t)]).value_or(0);
    });
}

}  // namespace tolvane
