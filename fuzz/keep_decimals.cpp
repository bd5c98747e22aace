// RoundDigits, TruncateDigits and RaiseDigits on any single and any count of decimals from 0
// to 12: the first 4 bytes are the single, the fifth the count.
#include <cmath>
#include <cstring>

#include "fuzz/checks.h"
#include "rules/rounding_methods.h"

using namespace tolvane;
using namespace tolvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    float x = 0;
    std::memcpy(&x, data, sizeof x);
    const int n = size > 4 ? data[4] % 13 : 2;
    CheckKept(x, RoundDigits(x, n), n, DecimalRounding::HalfAwayFromZero, "RoundDigits");
    CheckKept(x, TruncateDigits(x, n), n, DecimalRounding::TowardZero, "TruncateDigits");
    CheckKept(x, RaiseDigits(x, n), n, DecimalRounding::TowardPlusInfinity, "RaiseDigits");
    // What is shown of a finite kept value is a number like any other.
    if (std::isfinite(x)) CheckShownNumber(SingleToText(RoundDigits(x, n)), "RoundDigits");
    return 0;
}
