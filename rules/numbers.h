#pragma once
// Numeric model and text services: single-precision values, their texts, and the
// conversions between them that both converters share.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Raised for text that is not a number and for values outside the target type's range.
// Callers decide what it means to the user.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Millimetres per inch, held in double precision.
inline constexpr double MmPerInch = 25.4;

// Accepted: ASCII blanks around the number, a sign, digits with an optional point
// (".5" and "5." too) and an exponent. Anything else raises ConversionError, and so does
// a number too large for the target type; one too small becomes 0 or the nearest subnormal.
float TextToSingle(std::string_view text);
double TextToDouble(std::string_view text);
// Parsed as TextToDouble, then rounded to the nearest integer, halves to even.
std::int32_t TextToLong(std::string_view text);

// The same three conversions without raising: nothing where they raise ConversionError. As
// quick for a text that is not a number as for one that is.
std::optional<float> TryTextToSingle(std::string_view text);
std::optional<double> TryTextToDouble(std::string_view text);
std::optional<std::int32_t> TryTextToLong(std::string_view text);

// The only way a double becomes a float: checks the range first.
float ToSinglePrecision(double value);

// Rounds x to n decimals: x widened to double, times 10^n, rounded to an integer, divided
// by 10^n, stored to single. A value whose SingleToText form lies exactly halfway between
// two n-decimal values rounds away from zero (3.175 at 2 gives 3.18).
float RoundDigits(float x, int n);

// 7 significant digits, shortest form ("0.5", "-1.25", "1E-05", "1.5E+07").
std::string SingleToText(float value);
// 15 significant digits; exponent form from decimal exponent 15 upward or below -4.
std::string DoubleToText(double value);
std::string LongToText(std::int32_t value);

// A number text written out in plain decimal notation ("2.54E-05" -> "0.0000254");
// a text already plain is returned unchanged.
std::string PlainDecimalText(std::string_view numberText);

// Cuts at every occurrence of the separator; empty pieces kept; an empty text gives no piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// Length in characters (UTF-8 code points).
std::size_t TextLength(std::string_view text);
// 1-based position, in characters, of the first occurrence of what; 0 when absent.
std::size_t FindText(std::string_view text, std::string_view what);
// The first n characters (all of them when the text is shorter).
std::string LeftText(std::string_view text, std::size_t n);

}  // namespace tolvane
