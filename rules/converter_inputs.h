#pragma once
// What a converter's Execute reads from its window: which options are on, the check states, the
// box texts. Both windows have the same controls but for the specified tolerance's ± choice: the
// decimal window's "±" check box, the fraction window's two input kinds; each Execute reads its
// own. The builders fill the inputs as a user leaves either window for each case; the batch
// converter fills its inputs from the notation through them, and the Execute tests build their
// tables with them. The texts are owned (a window's, a test's) or views of texts held elsewhere
// (a line of a list): an Execute reads them as views either way.

#include <array>
#include <string>
#include <string_view>

namespace tolvane {

// The controls by the decimal window's names (frm11), then the fraction window's (frm21); Text
// is std::string or std::string_view.
template <typename Text>
struct BasicConverterInputs {
    bool standardDimension = false;   // opt_dt11, opt_dt21 "標準寸法"
    bool limitDimensions = false;     // opt_dt12, opt_dt22 "上下限界寸法"
    bool generalTolerance = false;    // opt_tt11, opt_tt21 "一般公差"
    bool specifiedTolerance = false;  // opt_tt12, opt_tt22 "指定公差"
    bool maxMin = false;              // opt_tt13 "MAX/MIN", opt_tt23 "MAX/NIM"
    bool max = false;                 // opt_mm11, opt_mm21
    bool min = false;                 // opt_mm12, opt_mm22

    Text dimension;       // txt_dim11, txt_dim21: the nominal dimension or the upper limit
    Text lowerDimension;  // txt_dim12, txt_dim22: the lower limit

    std::array<bool, 4> generalSlots{};  // opt_tg11 to opt_tg14, opt_tg21 to opt_tg24
    std::array<Text, 4> generalTexts{};  // txt_tg11 to txt_tg14, txt_tg21 to txt_tg24

    bool symmetric = false;       // chk_syn11 "±" (the decimal window only)
    bool symmetricInput = false;  // opt_ts21 "±公差入力" (the fraction window only)
    bool separateInput = false;   // opt_ts22 "+/-別公差入力" (the fraction window only)
    Text symmetricText;           // txt_syn11, txt_ts23
    Text plusText;                // txt_ts11, txt_ts21 "+公差"
    Text minusText;               // txt_ts12, txt_ts22 "-公差"
    bool oneSided = false;        // chk_one11, chk_one21 "利用する"
    bool plusSideOnly = false;    // opt_one11, opt_one21 "+側のみ"
    bool minusSideOnly = false;   // opt_one12, opt_one22 "-側のみ"
};

// The same inputs with texts of the other type: owned copies of views, or views of owned texts
// (valid while those are).
template <typename Text, typename Other>
BasicConverterInputs<Text> WithTexts(const BasicConverterInputs<Other>& other) {
    const auto& texts = other.generalTexts;
    return {.standardDimension = other.standardDimension,
            .limitDimensions = other.limitDimensions,
            .generalTolerance = other.generalTolerance,
            .specifiedTolerance = other.specifiedTolerance,
            .maxMin = other.maxMin,
            .max = other.max,
            .min = other.min,
            .dimension = Text(other.dimension),
            .lowerDimension = Text(other.lowerDimension),
            .generalSlots = other.generalSlots,
            .generalTexts = {Text(texts[0]), Text(texts[1]), Text(texts[2]), Text(texts[3])},
            .symmetric = other.symmetric,
            .symmetricInput = other.symmetricInput,
            .separateInput = other.separateInput,
            .symmetricText = Text(other.symmetricText),
            .plusText = Text(other.plusText),
            .minusText = Text(other.minusText),
            .oneSided = other.oneSided,
            .plusSideOnly = other.plusSideOnly,
            .minusSideOnly = other.minusSideOnly};
}

// The inputs as a window's controls hold them.
using ConverterInputs = BasicConverterInputs<std::string>;
// Inputs that view their texts: what an Execute reads, and what the batch converter makes of a
// line without copying its texts.
using ConverterInputView = BasicConverterInputs<std::string_view>;

// Each builder makes owned inputs, or with <std::string_view> inputs that view the texts given
// (and the window's own "0"), valid while those are.
namespace converter_inputs {

// "標準寸法" with the dimension typed, no tolerance type yet.
template <typename Text = std::string>
BasicConverterInputs<Text> Standard(std::string_view dimension);

// "一般公差": slot 1 to 4 (".x" to ".xxxx" in the decimal window) chosen and holding the
// tolerance; with any other slot, none chosen and the tolerance typed nowhere.
template <typename Text = std::string>
BasicConverterInputs<Text> General(std::string_view dimension, int slot,
                                   std::string_view tolerance);

// "指定公差" with the dimension typed, nothing else.
template <typename Text = std::string>
BasicConverterInputs<Text> Specified(std::string_view dimension);
// The ± tolerance: "±" checked, or "±公差入力" chosen, with its tolerance.
template <typename Text = std::string>
BasicConverterInputs<Text> Symmetric(std::string_view dimension, std::string_view tolerance);
// The two side boxes ("+/-別公差入力" chosen), typed without signs.
template <typename Text = std::string>
BasicConverterInputs<Text> PlusMinus(std::string_view dimension, std::string_view plus,
                                     std::string_view minus);
// "利用する" with one side: the window puts "0" into the other side's box.
template <typename Text = std::string>
BasicConverterInputs<Text> PlusOnly(std::string_view dimension, std::string_view plus);
template <typename Text = std::string>
BasicConverterInputs<Text> MinusOnly(std::string_view dimension, std::string_view minus);

// "MAX/MIN" with either, both or neither option on.
template <typename Text = std::string>
BasicConverterInputs<Text> MaxMin(std::string_view dimension, bool max, bool min);
template <typename Text = std::string>
BasicConverterInputs<Text> Max(std::string_view dimension);
template <typename Text = std::string>
BasicConverterInputs<Text> Min(std::string_view dimension);

// "上下限界寸法" with the upper limit in the first box and the lower in the second.
template <typename Text = std::string>
BasicConverterInputs<Text> Limits(std::string_view upper, std::string_view lower);

}  // namespace converter_inputs
}  // namespace tolvane
