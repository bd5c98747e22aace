#include "rules/converter_inputs.h"

#include <cstddef>

namespace tolvane::converter_inputs {

// Each text goes into the new inputs' empty string by append: the same text as an assignment
// gives, through the library's simpler path, as the batch converter fills inputs for every line.
ConverterInputs Standard(std::string_view dimension) {
    ConverterInputs in;
    in.standardDimension = true;
    in.dimension.append(dimension);
    return in;
}

ConverterInputs General(std::string_view dimension, int slot, std::string_view tolerance) {
    ConverterInputs in = Standard(dimension);
    in.generalTolerance = true;
    // A slot the window does not have chooses none: Execute gives its message for that.
    if (slot < 1 || slot > static_cast<int>(in.generalSlots.size())) return in;
    const auto index = static_cast<std::size_t>(slot - 1);
    in.generalSlots[index] = true;
    in.generalTexts[index].append(tolerance);
    return in;
}

ConverterInputs Specified(std::string_view dimension) {
    ConverterInputs in = Standard(dimension);
    in.specifiedTolerance = true;
    return in;
}

// Both windows' way of choosing the ± tolerance is set; each Execute reads its own.
ConverterInputs Symmetric(std::string_view dimension, std::string_view tolerance) {
    ConverterInputs in = Specified(dimension);
    in.symmetric = true;
    in.symmetricInput = true;
    in.symmetricText.append(tolerance);
    return in;
}

// The decimal window has no input kind: its side boxes take input while "±" is unchecked.
ConverterInputs PlusMinus(std::string_view dimension, std::string_view plus,
                          std::string_view minus) {
    ConverterInputs in = Specified(dimension);
    in.separateInput = true;
    in.plusText.append(plus);
    in.minusText.append(minus);
    return in;
}

ConverterInputs PlusOnly(std::string_view dimension, std::string_view plus) {
    ConverterInputs in = PlusMinus(dimension, plus, "0");
    in.oneSided = true;
    in.plusSideOnly = true;
    return in;
}

ConverterInputs MinusOnly(std::string_view dimension, std::string_view minus) {
    ConverterInputs in = PlusMinus(dimension, "0", minus);
    in.oneSided = true;
    in.minusSideOnly = true;
    return in;
}

ConverterInputs MaxMin(std::string_view dimension, bool max, bool min) {
    ConverterInputs in = Standard(dimension);
    in.maxMin = true;
    in.max = max;
    in.min = min;
    return in;
}

ConverterInputs Max(std::string_view dimension) {
    return MaxMin(dimension, true, false);
}

ConverterInputs Min(std::string_view dimension) {
    return MaxMin(dimension, false, true);
}

ConverterInputs Limits(std::string_view upper, std::string_view lower) {
    ConverterInputs in;
    in.limitDimensions = true;
    in.dimension.append(upper);
    in.lowerDimension.append(lower);
    return in;
}

}  // namespace tolvane::converter_inputs
