#pragma once
// Numeric model and text services: single-precision values, their texts, and the
// conversions between them that both converters share.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Millimetres per inch, held in double precision.
inline constexpr double MmPerInch = 25.4;

// Accepted: ASCII blanks around the number, a sign, digits with an optional point
// (".5" and "5." too) and an exponent. Anything else gives nothing, and so does a number too
// large for the target type; one too small becomes 0 or the nearest subnormal. As quick for a
// text that is not a number as for one that is. Callers decide what nothing means to the user.
std::optional<float> TryTextToSingle(std::string_view text);
std::optional<double> TryTextToDouble(std::string_view text);

// Whether the text is a number by that grammar, whatever its size.
bool IsNumberText(std::string_view text);

// The only way a double becomes a float: nothing for a value beyond single precision (inf and
// nan too). Inline, as the cores narrow on every step.
inline std::optional<float> ToSinglePrecision(double value) {
    // One comparison: a nan compares false, an infinity is above the largest single.
    if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) return std::nullopt;
    return static_cast<float>(value);
}

// A stored single stands for its shortest decimal: the fewest digits that read back as the
// same single, as std::to_chars writes them (100.64496, 75.565, 31.2401). The value is
// digits × 10^exponent; zero has no digits.
struct ShortestDecimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};
ShortestDecimal ToShortestDecimal(float value);

// How a value's shortest decimal is brought to n decimals.
enum class DecimalRounding {
    HalfAwayFromZero,    // to the nearest; an exact half away from zero (4捨5入)
    TowardZero,          // the largest magnitude not above it (an upper limit's cut)
    TowardPlusInfinity,  // the smallest value not below it (a lower limit's raise)
};

// The shortest decimal of x brought to n decimals in one step, read back as the nearest
// single. A value with n decimals or fewer is returned as it is. n >= 0: a count of decimals.
float KeepDecimals(float x, int n, DecimalRounding rounding);

// Rounds x to n decimals, half away from zero, in one step on its shortest decimal:
// 100.64496 at 2 is 100.64, 75.565 at 2 is 75.57.
float RoundDigits(float x, int n);

// 7 significant digits, shortest form ("0.5", "-1.25", "1E-05", "1.5E+07").
std::string SingleToText(float value);
// The same written over `text`, which keeps its storage: a result's texts go straight into place.
void SingleToText(float value, std::string& text);

// The text of a value kept at n decimals (KeepDecimals): as SingleToText writes it, but never
// with more than n decimals. Below 10^(6-n) seven digits reach past the n-th decimal, and there
// they are the single's own digits, not the kept value's (0.0009855 is 0.0009855001 in seven).
void KeptToText(float kept, int n, std::string& text);
std::string KeptToText(float kept, int n);

// Length in characters (UTF-8 code points).
std::size_t TextLength(std::string_view text);

}  // namespace tolvane
