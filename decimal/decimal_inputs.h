#pragma once
// The inputs of the decimal Execute filled as a user leaves frm11 for each case: the choices that
// lead to the case and the texts of the boxes it reads. The batch converter fills its inputs
// from the notation through these, and the Execute tests build their tables with them.

#include <string_view>

#include "decimal/decimal_execute.h"

namespace tolvane::decimal_inputs {

// "標準寸法" with the dimension typed, no tolerance type yet.
DecimalInputs Standard(std::string_view dimension);

// "一般公差": slot 1 to 4 (".x" to ".xxxx") chosen and holding the tolerance.
DecimalInputs General(std::string_view dimension, int slot, std::string_view tolerance);

// "指定公差" with the dimension typed, nothing else.
DecimalInputs Specified(std::string_view dimension);
// "±" checked with its tolerance.
DecimalInputs Symmetric(std::string_view dimension, std::string_view tolerance);
// The two side boxes, typed without signs.
DecimalInputs PlusMinus(std::string_view dimension, std::string_view plus, std::string_view minus);
// "利用する" with one side: the window puts "0" into the other side's box.
DecimalInputs PlusOnly(std::string_view dimension, std::string_view plus);
DecimalInputs MinusOnly(std::string_view dimension, std::string_view minus);

// "MAX/MIN" with either, both or neither option on.
DecimalInputs MaxMin(std::string_view dimension, bool max, bool min);
DecimalInputs Max(std::string_view dimension);
DecimalInputs Min(std::string_view dimension);

// "上下限界寸法" with the upper limit in the first box and the lower in the second.
DecimalInputs Limits(std::string_view upper, std::string_view lower);

}  // namespace tolvane::decimal_inputs
