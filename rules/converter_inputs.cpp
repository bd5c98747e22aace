/*
 * Fills plain input records for the cases a tolerance window can be left in, one builder per case,
 * without checking that a text is a number. The builders are layered: the general and max/min
 * cases and Specified start from Standard, and the symmetric and side-box cases start from
 * Specified, so a change low down reaches what is built on it. Apart from Standard, only Limits
 * starts from empty inputs. Put expects an untouched field, so a layer must not write a text that
 * a lower layer has filled.
 */
#include "rules/converter_inputs.h"

#include <cstddef>
#include <type_traits>

namespace tolvane::converter_inputs {
namespace {

// An owned text goes into the new inputs' empty string by append: the same text as an
// assignment gives, through the library's simpler path. A view is the text given.
template <typename Text>
void Put(Text& to, std::string_view text) {
    if constexpr (std::is_same_v<Text, std::string>) {
        // Equals an assignment only while the field is empty: putting "0.1" over "0" would leave
        // "00.1".
        to.append(text);
    } else {
        // Stores only a pointer and a length, so the caller's characters must outlive the inputs.
        to = text;
    }
}

}  // namespace

template <typename Text>
BasicConverterInputs<Text> Standard(std::string_view dimension) {
    BasicConverterInputs<Text> in;
    in.standardDimension = true;
    Put(in.dimension, dimension);
    return in;
}

template <typename Text>
BasicConverterInputs<Text> General(std::string_view dimension, int slot,
                                   std::string_view tolerance) {
    BasicConverterInputs<Text> in = Standard<Text>(dimension);
    // Set before the slot is tested, so slot 0 or 5 still returns with the dimension and this
    // option in place.
    in.generalTolerance = true;
    // A slot the window does not have chooses none: Execute gives its message for that.
    if (slot < 1 || slot > static_cast<int>(in.generalSlots.size())) return in;
    // Relies on the range test above: slot 4 gives index 3, the last one, while slot 0 would give
    // -1, which the cast turns into a huge index.
    const auto index = static_cast<std::size_t>(slot - 1);
    in.generalSlots[index] = true;
    Put(in.generalTexts[index], tolerance);
    return in;
}

template <typename Text>
BasicConverterInputs<Text> Specified(std::string_view dimension) {
    BasicConverterInputs<Text> in = Standard<Text>(dimension);
    in.specifiedTolerance = true;
    return in;
}

// Both windows' way of choosing the ± tolerance is set; each Execute reads its own.
template <typename Text>
BasicConverterInputs<Text> Symmetric(std::string_view dimension, std::string_view tolerance) {
    BasicConverterInputs<Text> in = Specified<Text>(dimension);
    in.symmetric = true;
    in.symmetricInput = true;
    Put(in.symmetricText, tolerance);
    return in;
}

// The decimal window has no input kind: its side boxes take input while "±" is unchecked.
template <typename Text>
BasicConverterInputs<Text> PlusMinus(std::string_view dimension, std::string_view plus,
                                     std::string_view minus) {
    // The two ± flags keep their false defaults, so the side boxes are the only tolerance source
    // set.
    BasicConverterInputs<Text> in = Specified<Text>(dimension);
    in.separateInput = true;
    Put(in.plusText, plus);
    Put(in.minusText, minus);
    return in;
}

template <typename Text>
BasicConverterInputs<Text> PlusOnly(std::string_view dimension, std::string_view plus) {
    // For "10" and "0.1" this leaves plusText "0.1" and minusText "0". The literal has static
    // storage, so a view of it stays valid.
    BasicConverterInputs<Text> in = PlusMinus<Text>(dimension, plus, "0");
    in.oneSided = true;
    in.plusSideOnly = true;
    return in;
}

template <typename Text>
BasicConverterInputs<Text> MinusOnly(std::string_view dimension, std::string_view minus) {
    BasicConverterInputs<Text> in = PlusMinus<Text>(dimension, "0", minus);
    in.oneSided = true;
    in.minusSideOnly = true;
    return in;
}

template <typename Text>
BasicConverterInputs<Text> MaxMin(std::string_view dimension, bool max, bool min) {
    // The general and specified options stay false, so maxMin is the only tolerance type on.
    BasicConverterInputs<Text> in = Standard<Text>(dimension);
    in.maxMin = true;
    in.max = max;
    in.min = min;
    return in;
}

template <typename Text>
BasicConverterInputs<Text> Max(std::string_view dimension) {
    return MaxMin<Text>(dimension, true, false);
}

template <typename Text>
BasicConverterInputs<Text> Min(std::string_view dimension) {
    return MaxMin<Text>(dimension, false, true);
}

template <typename Text>
BasicConverterInputs<Text> Limits(std::string_view upper, std::string_view lower) {
    // Not built on Standard, which would turn on both dimension options. The order of the two
    // limits is not checked.
    BasicConverterInputs<Text> in;
    in.limitDimensions = true;
    Put(in.dimension, upper);
    Put(in.lowerDimension, lower);
    return in;
}

// The builders of owned inputs and of views.
template ConverterInputs Standard<std::string>(std::string_view);
// The bodies are defined here and not in the header, so other sources link to these
// instantiations: a new builder needs an entry for each of the two text types.
template ConverterInputs General<std::string>(std::string_view, int, std::string_view);
template ConverterInputs Specified<std::string>(std::string_view);
template ConverterInputs Symmetric<std::string>(std::string_view, std::string_view);
template ConverterInputs PlusMinus<std::string>(std::string_view, std::string_view,
                                                std::string_view);
template ConverterInputs PlusOnly<std::string>(std::string_view, std::string_view);
template ConverterInputs MinusOnly<std::string>(std::string_view, std::string_view);
template ConverterInputs MaxMin<std::string>(std::string_view, bool, bool);
template ConverterInputs Max<std::string>(std::string_view);
template ConverterInputs Min<std::string>(std::string_view);
template ConverterInputs Limits<std::string>(std::string_view, std::string_view);
template ConverterInputView Standard<std::string_view>(std::string_view);
template ConverterInputView General<std::string_view>(std::string_view, int, std::string_view);
template ConverterInputView Specified<std::string_view>(std::string_view);
template ConverterInputView Symmetric<std::string_view>(std::string_view, std::string_view);
template ConverterInputView PlusMinus<std::string_view>(std::string_view, std::string_view,
                                                        std::string_view);
template ConverterInputView PlusOnly<std::string_view>(std::string_view, std::string_view);
template ConverterInputView MinusOnly<std::string_view>(std::string_view, std::string_view);
template ConverterInputView MaxMin<std::string_view>(std::string_view, bool, bool);
template ConverterInputView Max<std::string_view>(std::string_view);
template ConverterInputView Min<std::string_view>(std::string_view);
template ConverterInputView Limits<std::string_view>(std::string_view, std::string_view);

}  // namespace tolvane::converter_inputs
