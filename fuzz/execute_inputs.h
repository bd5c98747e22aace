#pragma once
// Both Executes' inputs read from one fuzz input. Line 0 holds the choices, one character each
// ("1" is on, anything else off); lines 1 to 9 hold the box texts, in the same order for both
// windows: the dimension (or upper limit), the lower limit, the four general-tolerance slots,
// the ± tolerance, the plus and the minus tolerance.
//
// Decimal choices: 0 標準寸法, 1 上下限界寸法, 2 一般公差, 3 指定公差, 4 MAX/MIN, 5 MAX, 6 MIN,
// 7 to 10 the slots .x to .xxxx, 11 ±, 12 利用する, 13 +側のみ, 14 -側のみ.
// Fraction choices: 0 to 10 as above, 11 ±公差入力, 12 +/-別公差入力, 13 利用する, 14 +側のみ,
// 15 -側のみ.

#include "decimal/decimal_execute.h"
#include "fraction/fraction_execute.h"
#include "fuzz/checks.h"

namespace tolvane::fuzz {

// The inputs of the fraction window's Execute when `fraction`, else the decimal window's.
ConverterInputs ReadInputs(const InputLines& lines, bool fraction);

// The messages of each converter's own set.
bool IsDecimalMessage(MessageId id);
bool IsFractionMessage(MessageId id);

// A value of a result whose converted text is the unconverted one brought to n decimals this way.
struct Shown {
    Field field;
    DecimalRounding rounding;
};

// The name of a meaning, for a finding's detail.
inline std::string NameOf(Field field) {
    return std::string(kFieldNames[static_cast<std::size_t>(field)]);
}

}  // namespace tolvane::fuzz
