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

DecimalInputs ReadDecimalInputs(const InputLines& lines);
FractionInputs ReadFractionInputs(const InputLines& lines);

// The messages of each converter's own set.
bool IsDecimalMessage(MessageId id);
bool IsFractionMessage(MessageId id);

// Runs the Execute and gives its outcome, checked to be the same whatever the working values held
// before: NaN everywhere, what a run of the other converter left, or an earlier press with the
// same inputs. It holds because every case writes each working value before it reads it.
template <typename Execute, typename OtherExecute>
auto OutcomeOfAnyWorkValues(const Execute& execute, const OtherExecute& other, WorkValues& values) {
    const auto outcome = execute(values);
    WorkValues scrambled;
    Scramble(scrambled);
    Require(execute(scrambled) == outcome, "NaN working values change nothing");
    WorkValues afterOther;
    other(afterOther);
    Require(execute(afterOther) == outcome, "a run of the other converter changes nothing");
    WorkValues again = values;
    Require(execute(again) == outcome, "the same inputs give the same outcome twice");
    return outcome;
}

// A stored millimetre value, the converted value shown from it, and their panel row.
struct Shown {
    int row;
    float raw;
    float converted;
    DecimalRounding rounding;
};

}  // namespace tolvane::fuzz
