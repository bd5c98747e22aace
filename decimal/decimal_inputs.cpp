/*
 * Builds the inputs for each decimal case in layers: a base sets the dimension choice, and each
 * further step adds its own options and texts to what the step before returned. The one-sided
 * cases rest on the plus/minus case, which rests on the specified tolerance. Texts are taken as
 * given, so a malformed number travels on to ExecuteDecimal.
 */
#include "decimal/decimal_inputs.h"

namespace tolvane::decimal_inputs {

// Each text goes into the new inputs' empty string by append: the same text as an assignment
// gives, through the library's simpler path, as the batch converter fills inputs for every line.
DecimalInputs Standard(std::string_view dimension) {
    DecimalInputs in;
    in.standardDimension = true;
    in.dimension.append(dimension);
    return in;
}

DecimalInputs General(std::string_view dimension, int slot, std::string_view tolerance) {
    DecimalInputs in = Standard(dimension);
    in.generalTolerance = true;
    // Slots count from 1, the arrays from 0: slot 3 fills index 2. Slot 0 wraps to a huge index
    // and slot 5 gives 4; for both, at() throws std::out_of_range before any entry is written.
    const auto index = static_cast<std::size_t>(slot - 1);
    in.generalSlots.at(index) = true;
    in.generalTexts.at(index).append(tolerance);
    return in;
}

DecimalInputs Specified(std::string_view dimension) {
    DecimalInputs in = Standard(dimension);
    in.specifiedTolerance = true;
    return in;
}

DecimalInputs Symmetric(std::string_view dimension, std::string_view tolerance) {
    DecimalInputs in = Specified(dimension);
    in.symmetric = true;
    in.symmetricText.append(tolerance);
    return in;
}

DecimalInputs PlusMinus(std::string_view dimension, std::string_view plus, std::string_view minus) {
    DecimalInputs in = Specified(dimension);
    in.plusText.append(plus);
    in.minusText.append(minus);
    return in;
}

DecimalInputs PlusOnly(std::string_view dimension, std::string_view plus) {
    DecimalInputs in = PlusMinus(dimension, plus, "0");
    in.oneSided = true;
    in.plusSideOnly = true;
    return in;
}

DecimalInputs MinusOnly(std::string_view dimension, std::string_view minus) {
    DecimalInputs in = PlusMinus(dimension, "0", minus);
    in.oneSided = true;
    in.minusSideOnly = true;
    return in;
}

DecimalInputs MaxMin(std::string_view dimension, bool max, bool min) {
    DecimalInputs in = Standard(dimension);
    in.maxMin = true;
    in.max = max;
    in.min = min;
    return in;
}

DecimalInputs Max(std::string_view dimension) {
    return MaxMin(dimension, true, false);
}

DecimalInputs Min(std::string_view dimension) {
    return MaxMin(dimension, false, true);
}

DecimalInputs Limits(std::string_view upper, std::string_view lower) {
    // Starts from empty inputs, not from Standard, so standardDimension stays off; the upper limit
    // shares the dimension field.
    DecimalInputs in;
    in.limitDimensions = true;
    in.dimension.append(upper);
    in.lowerDimension.append(lower);
    return in;
}

}  // namespace tolvane::decimal_inputs
