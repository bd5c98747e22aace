#pragma once
// The inputs of the decimal Execute filled as a user leaves frm11 for each case: the choices that
// lead to the case and the texts of the boxes it reads. The batch converter fills its inputs
// from the notation through these, and the Execute tests build their tables with them.

#include <string>

#include "decimal/decimal_execute.h"

namespace tolvane::decimal_inputs {

// "標準寸法" with the dimension typed, no tolerance type yet.
DecimalInputs Standard(std::string dimension);

// "一般公差": slot 1 to 4 (".x" to ".xxxx") chosen and holding the tolerance.
DecimalInputs General(std::string dimension, int slot, std::string tolerance);

// "指定公差" with the dimension typed, nothing else.
DecimalInputs Specified(std::string dimension);
// "±" checked with its tolerance.
DecimalInputs Symmetric(std::string dimension, std::string tolerance);
// The two side boxes, typed without signs.
DecimalInputs PlusMinus(std::string dimension, std::string plus, std::string minus);
// "利用する" with one side: the window puts "0" into the other side's box.
DecimalInputs PlusOnly(std::string dimension, std::string plus);
DecimalInputs MinusOnly(std::string dimension, std::string minus);

// "MAX/MIN" with either, both or neither option on.
DecimalInputs MaxMin(std::string dimension, bool max, bool min);
DecimalInputs Max(std::string dimension);
DecimalInputs Min(std::string dimension);

// "上下限界寸法" with the upper limit in the first box and the lower in the second.
DecimalInputs Limits(std::string upper, std::string lower);

}  // namespace tolvane::decimal_inputs
