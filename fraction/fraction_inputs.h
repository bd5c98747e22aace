#pragma once
// The inputs of the fraction Execute filled as a user leaves frm21 for each case: the choices
// that lead to the case and the texts of the boxes it reads. The batch converter fills its
// inputs from the notation through these, and the Execute tests build their tables with them.

#include <string_view>

#include "fraction/fraction_execute.h"

namespace tolvane::fraction_inputs {

// "標準寸法" with the dimension typed, no tolerance type yet.
FractionInputs Nominal(std::string_view dimension);

// "一般公差": slot 1 to 4 chosen and holding the tolerance.
FractionInputs General(std::string_view dimension, int slot, std::string_view tolerance);

// "指定公差" with the dimension typed, no input kind chosen.
FractionInputs Specified(std::string_view dimension);
// "±公差入力" with its tolerance.
FractionInputs Symmetric(std::string_view dimension, std::string_view tolerance);
// "+/-別公差入力" with both side boxes, typed without signs.
FractionInputs PlusMinus(std::string_view dimension, std::string_view plus, std::string_view minus);
// "利用する" with one side: the window puts "0" into the other side's box.
FractionInputs PlusOnly(std::string_view dimension, std::string_view plus);
FractionInputs MinusOnly(std::string_view dimension, std::string_view minus);

// "MAX/NIM" with either, both or neither option on.
FractionInputs MaxMin(std::string_view dimension, bool max, bool min);
FractionInputs Max(std::string_view dimension);
FractionInputs Min(std::string_view dimension);

// "上下限界寸法" with the upper limit in the first box and the lower in the second.
FractionInputs Limits(std::string_view upper, std::string_view lower);

}  // namespace tolvane::fraction_inputs
