/*
 * Chooses the rounding method for a band by exact comparisons, and gives none when one of them
 * fails.
 */
#include "rules/arithmetic.h"

namespace tolvane {

std::optional<RoundingMethod> ExactArithmetic::Choose(Scale scale, const ExactNumber& band) {
    // In the order of Threshold, which is the index; the first is 0.04.
    static const ExactNumber kThresholds[] = {
        *ExactNumber::Of(4, 1, -2), *ExactNumber::Of(2, 1, -2), *ExactNumber::Of(4, 1, -3),
        *ExactNumber::Of(4, 1, -4), *ExactNumber::Of(4, 1, -5)};
    bool decided = true;
    const RoundingMethod method = ChooseRoundingMethodBy(scale, [&](Threshold t) {
        const std::optional<int> order = Compare(band, kThresholds[static_cast<int>(t)]);
        decided = decided && order.has_value();
        // Without an order, 0 merely lets the choice finish; its method is dropped below.
        return order.value_or(0);
    });
    if (!decided) return std::nullopt;
    return method;
}

}  // namespace tolvane
