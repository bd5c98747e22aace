#include "decimal/decimal_inputs.h"

#include <utility>

namespace tolvane::decimal_inputs {

DecimalInputs Standard(std::string dimension) {
    DecimalInputs in;
    in.standardDimension = true;
    in.dimension = std::move(dimension);
    return in;
}

DecimalInputs General(std::string dimension, int slot, std::string tolerance) {
    DecimalInputs in = Standard(std::move(dimension));
    in.generalTolerance = true;
    const auto index = static_cast<std::size_t>(slot - 1);
    in.generalSlots.at(index) = true;
    in.generalTexts.at(index) = std::move(tolerance);
    return in;
}

DecimalInputs Specified(std::string dimension) {
    DecimalInputs in = Standard(std::move(dimension));
    in.specifiedTolerance = true;
    return in;
}

DecimalInputs Symmetric(std::string dimension, std::string tolerance) {
    DecimalInputs in = Specified(std::move(dimension));
    in.symmetric = true;
    in.symmetricText = std::move(tolerance);
    return in;
}

DecimalInputs PlusMinus(std::string dimension, std::string plus, std::string minus) {
    DecimalInputs in = Specified(std::move(dimension));
    in.plusText = std::move(plus);
    in.minusText = std::move(minus);
    return in;
}

DecimalInputs PlusOnly(std::string dimension, std::string plus) {
    DecimalInputs in = PlusMinus(std::move(dimension), std::move(plus), "0");
    in.oneSided = true;
    in.plusSideOnly = true;
    return in;
}

DecimalInputs MinusOnly(std::string dimension, std::string minus) {
    DecimalInputs in = PlusMinus(std::move(dimension), "0", std::move(minus));
    in.oneSided = true;
    in.minusSideOnly = true;
    return in;
}

DecimalInputs MaxMin(std::string dimension, bool max, bool min) {
    DecimalInputs in = Standard(std::move(dimension));
    in.maxMin = true;
    in.max = max;
    in.min = min;
    return in;
}

DecimalInputs Max(std::string dimension) {
    return MaxMin(std::move(dimension), true, false);
}

DecimalInputs Min(std::string dimension) {
    return MaxMin(std::move(dimension), false, true);
}

DecimalInputs Limits(std::string upper, std::string lower) {
    DecimalInputs in;
    in.limitDimensions = true;
    in.dimension = std::move(upper);
    in.lowerDimension = std::move(lower);
    return in;
}

}  // namespace tolvane::decimal_inputs
