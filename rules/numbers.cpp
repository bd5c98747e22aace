#include "rules/numbers.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace tolvane {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text split into its sign and the unsigned rest, checked against the accepted form:
// digits with an optional point (at least one digit), then an optional exponent.
struct NumberText {
    bool negative = false;
    std::string_view body;  // unsigned: mantissa and exponent, no blanks
};

NumberText CheckNumberText(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    NumberText result;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        result.negative = text[begin] == '-';
        ++begin;
    }
    std::size_t i = begin;
    std::size_t digits = 0;
    while (i < end && IsDigit(text[i])) ++i, ++digits;
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) throw ConversionError("not a number");
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < end && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) throw ConversionError("not a number");
    }
    if (i != end) throw ConversionError("not a number");
    result.body = text.substr(begin, end - begin);
    return result;
}

// For a number text that the parser found out of range: true when it is too small
// (it underflows to zero), false when it is too large.
bool IsTooSmall(std::string_view body) {
    long long exponent = 0;
    std::size_t ePos = body.find_first_of("eE");
    if (ePos != std::string_view::npos) {
        std::size_t i = ePos + 1;
        bool negExp = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) negExp = body[i++] == '-';
        for (; i < body.size(); ++i) {
            if (exponent < 1'000'000) exponent = exponent * 10 + (body[i] - '0');
        }
        if (negExp) exponent = -exponent;
    }
    std::string_view mantissa = body.substr(0, ePos);
    std::size_t point = mantissa.find('.');
    std::size_t intLength = point == std::string_view::npos ? mantissa.size() : point;
    long long magnitude = 0;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.' || mantissa[i] == '0') continue;
        magnitude = i < intLength ? static_cast<long long>(intLength - 1 - i)
                                  : -static_cast<long long>(i - intLength);
        break;
    }
    return magnitude + exponent < 0;
}

template <typename T>
T ParseNumber(std::string_view text) {
    NumberText number = CheckNumberText(text);
    T value{};
    auto [ptr, ec] = std::from_chars(number.body.data(), number.body.data() + number.body.size(),
                                     value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (!IsTooSmall(number.body)) throw ConversionError("number out of range");
        value = T{0};
    } else if (ec != std::errc{} || ptr != number.body.data() + number.body.size()) {
        throw ConversionError("not a number");
    }
    return number.negative ? -value : value;
}

constexpr std::uint64_t PowerOfTenInteger(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// A value written as digits × 10^exponent, the digits without leading zeros.
struct DecimalDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// When the magnitude lies exactly halfway between two `significant`-digit decimals, that is,
// it is T × 10^s for an integer T of significant + 1 digits ending in 5, gives T and s.
// std::to_chars rounds such a tie to even; the rule rounds it away from zero. The test is made
// on the binary value m × 2^k (m odd): T × 10^s is an odd multiple of 2^s, so s must be k.
std::optional<DecimalDigits> ExactTie(double magnitude, int significant) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int k = binaryExponent - 53;
    while ((m & 1U) == 0) m >>= 1, ++k;
    const std::uint64_t low = PowerOfTenInteger(significant);
    const std::uint64_t high = low * 10;
    std::uint64_t t = m;
    if (k >= 0) {
        for (int i = 0; i < k; ++i) {
            if (t % 5 != 0) return std::nullopt;
            t /= 5;
        }
    } else {
        for (int i = 0; i < -k; ++i) {
            if (t >= high) return std::nullopt;  // only grows: no room for a tie
            t *= 5;
        }
    }
    if (t < low || t >= high || t % 5 != 0) return std::nullopt;
    return DecimalDigits{t, k};
}

// The value rounded to `significant` digits, half away from zero, in the shortest form.
// Exponent form below decimal exponent -4 and from `exponentFrom` on.
std::string FormatSignificant(double value, int significant, int exponentFrom) {
    if (value == 0.0 || !std::isfinite(value)) return "0";  // never a negative zero
    const bool negative = value < 0.0;
    const double magnitude = std::fabs(value);

    // `significant` digits, correctly rounded from the exact binary value; only an exact tie
    // can differ from the rule, and that is settled on the binary value.
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::scientific, significant - 1);
    std::string_view written(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t ePos = written.find('e');
    std::string digits;
    digits.reserve(static_cast<std::size_t>(significant) + 1);
    for (char c : written.substr(0, ePos))
        if (IsDigit(c)) digits += c;
    int exponent = 0;
    std::from_chars(written.data() + ePos + 1 + (written[ePos + 1] == '+' ? 1 : 0),
                    written.data() + written.size(), exponent);
    if (const auto tie = ExactTie(magnitude, significant)) {
        std::uint64_t kept = tie->digits / 10 + 1;
        exponent = tie->exponent + significant;
        if (kept == PowerOfTenInteger(significant)) {
            kept /= 10;
            ++exponent;
        }
        digits = std::to_string(kept);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = negative ? "-" : "";
    if (exponent < -4 || exponent >= exponentFrom) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(e.begin(), '0');
        text += e;
    } else if (exponent >= 0) {
        const auto intLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLength) {
            text += digits + std::string(intLength - digits.size(), '0');
        } else {
            text += digits.substr(0, intLength) + "." + digits.substr(intLength);
        }
    } else {
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return text;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of the character at index `chars` (or the text's end).
std::size_t ByteOffset(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (chars == 0) return i;
        --chars;
    }
    return text.size();
}

}  // namespace

float TextToSingle(std::string_view text) {
    return ParseNumber<float>(text);
}

double TextToDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::int32_t TextToLong(std::string_view text) {
    const double rounded = std::nearbyint(TextToDouble(text));  // halves to even
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        throw ConversionError("number out of range");
    return static_cast<std::int32_t>(rounded);
}

float ToSinglePrecision(double value) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        throw ConversionError("value beyond single precision");
    return static_cast<float>(value);
}

ShortestDecimal ToShortestDecimal(float value) {
    ShortestDecimal d;
    if (value == 0.0F || !std::isfinite(value)) return d;
    d.negative = value < 0.0F;
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::scientific);
    std::string_view written(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t ePos = written.find('e');
    int decimals = 0;
    bool afterPoint = false;
    for (char c : written.substr(0, ePos)) {
        if (c == '.') {
            afterPoint = true;
        } else {
            d.digits = d.digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (afterPoint) ++decimals;
        }
    }
    int exponent = 0;
    std::from_chars(written.data() + ePos + 1 + (written[ePos + 1] == '+' ? 1 : 0),
                    written.data() + written.size(), exponent);
    d.exponent = exponent - decimals;
    return d;
}

float KeepDecimals(float x, int n, DecimalRounding rounding) {
    if (n < 0) throw std::invalid_argument("digit count out of range");
    const ShortestDecimal d = ToShortestDecimal(x);
    if (d.exponent >= -n) return x;  // n decimals or fewer: nothing to do
    // Digits dropped: the shortest decimal of a single has at most 9, so from 19 on all go.
    const int dropped = -n - d.exponent;
    std::uint64_t kept = 0;
    std::uint64_t rest = d.digits;
    std::uint64_t unit = 0;  // 10^dropped, or 0 when beyond the digits
    if (dropped < 19) {
        unit = PowerOfTenInteger(dropped);
        kept = d.digits / unit;
        rest = d.digits % unit;
    }
    bool up = false;  // the magnitude goes up by one unit of the n-th decimal
    switch (rounding) {
        case DecimalRounding::HalfAwayFromZero:
            up = unit != 0 && rest >= unit - rest;
            break;
        case DecimalRounding::TowardZero:
            break;
        case DecimalRounding::TowardPlusInfinity:
            up = !d.negative && rest != 0;
            break;
    }
    if (up) ++kept;
    if (kept == 0) return 0.0F;  // never a negative zero
    // kept × 10^-n, read as the nearest single.
    std::string text = d.negative ? "-" : "";
    text += std::to_string(kept);
    text += 'e';
    text += std::to_string(-n);
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

float RoundDigits(float x, int n) {
    return KeepDecimals(x, n, DecimalRounding::HalfAwayFromZero);
}

std::string SingleToText(float value) {
    return FormatSignificant(value, 7, 7);
}

std::string DoubleToText(double value) {
    return FormatSignificant(value, 15, 15);
}

std::string LongToText(std::int32_t value) {
    return std::to_string(value);
}

std::string PlainDecimalText(std::string_view numberText) {
    const std::size_t ePos = numberText.find_first_of("eE");
    if (ePos == std::string_view::npos) return std::string(numberText);
    std::string_view mantissa = numberText.substr(0, ePos);
    std::string sign;
    if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
        if (mantissa[0] == '-') sign = "-";
        mantissa.remove_prefix(1);
    }
    int exponent = 0;
    std::string_view expText = numberText.substr(ePos + 1);
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::size_t point = mantissa.find('.');
    std::string digits;
    for (char c : mantissa)
        if (IsDigit(c)) digits += c;
    long long intLength =
        static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point) +
        exponent;
    std::string text;
    if (intLength <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-intLength), '0') + digits;
    } else if (static_cast<std::size_t>(intLength) >= digits.size()) {
        text = digits + std::string(static_cast<std::size_t>(intLength) - digits.size(), '0');
    } else {
        const auto at = static_cast<std::size_t>(intLength);
        text = digits.substr(0, at) + "." + digits.substr(at);
    }
    // Leading zeros of the whole part (from a mantissa such as 0.5E+01) are not part of the number.
    std::size_t firstDigit = 0;
    while (firstDigit + 1 < text.size() && text[firstDigit] == '0' && IsDigit(text[firstDigit + 1]))
        ++firstDigit;
    return sign + text.substr(firstDigit);
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (separator.empty()) return {std::string(text)};
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::size_t TextLength(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

std::size_t FindText(std::string_view text, std::string_view what) {
    const std::size_t at = text.find(what);
    if (at == std::string_view::npos) return 0;
    return TextLength(text.substr(0, at)) + 1;
}

std::string LeftText(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, ByteOffset(text, n)));
}

}  // namespace tolvane
