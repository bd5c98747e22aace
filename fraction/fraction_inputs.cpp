#include "fraction/fraction_inputs.h"

#include <utility>

namespace tolvane::fraction_inputs {

FractionInputs Nominal(std::string dimension) {
    FractionInputs in;
    in.nominal = true;
    in.dimText = std::move(dimension);
    return in;
}

FractionInputs General(std::string dimension, int slot, std::string tolerance) {
    FractionInputs in = Nominal(std::move(dimension));
    in.general = true;
    const auto index = static_cast<std::size_t>(slot - 1);
    in.slotOn.at(index) = true;
    in.slotText.at(index) = std::move(tolerance);
    return in;
}

FractionInputs Specified(std::string dimension) {
    FractionInputs in = Nominal(std::move(dimension));
    in.specified = true;
    return in;
}

FractionInputs Symmetric(std::string dimension, std::string tolerance) {
    FractionInputs in = Specified(std::move(dimension));
    in.symmetricInput = true;
    in.symmetricText = std::move(tolerance);
    return in;
}

FractionInputs PlusMinus(std::string dimension, std::string plus, std::string minus) {
    FractionInputs in = Specified(std::move(dimension));
    in.separateInput = true;
    in.plusText = std::move(plus);
    in.minusText = std::move(minus);
    return in;
}

FractionInputs PlusOnly(std::string dimension, std::string plus) {
    FractionInputs in = PlusMinus(std::move(dimension), std::move(plus), "0");
    in.oneSided = true;
    in.plusSide = true;
    return in;
}

FractionInputs MinusOnly(std::string dimension, std::string minus) {
    FractionInputs in = PlusMinus(std::move(dimension), "0", std::move(minus));
    in.oneSided = true;
    in.minusSide = true;
    return in;
}

FractionInputs MaxMin(std::string dimension, bool max, bool min) {
    FractionInputs in = Nominal(std::move(dimension));
    in.maxMin = true;
    in.max = max;
    in.min = min;
    return in;
}

FractionInputs Max(std::string dimension) {
    return MaxMin(std::move(dimension), true, false);
}

FractionInputs Min(std::string dimension) {
    return MaxMin(std::move(dimension), false, true);
}

FractionInputs Limits(std::string upper, std::string lower) {
    FractionInputs in;
    in.limits = true;
    in.dimText = std::move(upper);
    in.lowerText = std::move(lower);
    return in;
}

}  // namespace tolvane::fraction_inputs
