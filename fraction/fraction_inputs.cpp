/*
 * Builds the inputs for each fraction case in layers, each adding the flags that steer
 * ExecuteFraction into its branch. Flags and texts must agree, since ExecuteFraction reads only
 * the boxes its branch needs. No text is tested here; a bad fraction comes back as a message from
 * there.
 */
#include "fraction/fraction_inputs.h"

namespace tolvane::fraction_inputs {

// Each text goes into the new inputs' empty string by append: the same text as an assignment
// gives, through the library's simpler path, as the batch converter fills inputs for every line.
FractionInputs Nominal(std::string_view dimension) {
    FractionInputs in;
    in.standardDimension = true;
    in.dimension.append(dimension);
    return in;
}

FractionInputs General(std::string_view dimension, int slot, std::string_view tolerance) {
    FractionInputs in = Nominal(dimension);
    in.generalTolerance = true;
    // Slots 1 to 4 become indexes 0 to 3; at() throws std::out_of_range for any other slot.
    const auto index = static_cast<std::size_t>(slot - 1);
    in.generalSlots.at(index) = true;
    in.generalTexts.at(index).append(tolerance);
    return in;
}

FractionInputs Specified(std::string_view dimension) {
    FractionInputs in = Nominal(dimension);
    in.specifiedTolerance = true;
    return in;
}

FractionInputs Symmetric(std::string_view dimension, std::string_view tolerance) {
    FractionInputs in = Specified(dimension);
    in.symmetricInput = true;
    in.symmetricText.append(tolerance);
    return in;
}

FractionInputs PlusMinus(std::string_view dimension, std::string_view plus,
                         std::string_view minus) {
    FractionInputs in = Specified(dimension);
    // Without this flag ExecuteFraction reads the dimension and then asks for the input kind, as
    // it does for Specified alone.
    in.separateInput = true;
    in.plusText.append(plus);
    in.minusText.append(minus);
    return in;
}

FractionInputs PlusOnly(std::string_view dimension, std::string_view plus) {
    // ExecuteFraction does not read this "0" while plusSideOnly is on.
    FractionInputs in = PlusMinus(dimension, plus, "0");
    in.oneSided = true;
    in.plusSideOnly = true;
    return in;
}

FractionInputs MinusOnly(std::string_view dimension, std::string_view minus) {
    FractionInputs in = PlusMinus(dimension, "0", minus);
    in.oneSided = true;
    in.minusSideOnly = true;
    return in;
}

FractionInputs MaxMin(std::string_view dimension, bool max, bool min) {
    FractionInputs in = Nominal(dimension);
    in.maxMin = true;
    // With both on, ExecuteFraction takes MAX, testing max first; with neither, it gives
    // MsgFracSelectMaxOrMin before reading the dimension.
    in.max = max;
    in.min = min;
    return in;
}

FractionInputs Max(std::string_view dimension) {
    return MaxMin(dimension, true, false);
}

FractionInputs Min(std::string_view dimension) {
    return MaxMin(dimension, false, true);
}

FractionInputs Limits(std::string_view upper, std::string_view lower) {
    FractionInputs in;
    // standardDimension must stay off: ExecuteFraction tests it first and would not reach the
    // limits.
    in.limitDimensions = true;
    in.dimension.append(upper);
    in.lowerDimension.append(lower);
    return in;
}

}  // namespace tolvane::fraction_inputs
