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

// Why a text gave no value: the throwing services name it in their error.
enum class ParseFailure { None, NotANumber, OutOfRange };

// A number text split into its sign and the unsigned rest, without the blanks around it.
struct NumberText {
    bool negative = false;
    std::string_view body;  // unsigned: mantissa and exponent, no blanks
};

// False when the text cannot be a number. The rest of the accepted form (digits with an
// optional point, at least one digit, then an optional exponent with digits) is exactly what
// std::from_chars reads once it starts at a digit or a point, so the parser checks it.
bool SplitNumberText(std::string_view text, NumberText& result) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        result.negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end || !(IsDigit(text[begin]) || text[begin] == '.')) return false;
    result.body = text.substr(begin, end - begin);
    return true;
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

// Parses without raising: a failure is a return value, so a text that is not a number costs no
// more than one that is.
template <typename T>
ParseFailure ParseNumber(std::string_view text, T& value) {
    NumberText number;
    if (!SplitNumberText(text, number)) return ParseFailure::NotANumber;
    const char* last = number.body.data() + number.body.size();
    auto [ptr, ec] = std::from_chars(number.body.data(), last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (!IsTooSmall(number.body)) return ParseFailure::OutOfRange;
        value = T{0};
    } else if (ec != std::errc{} || ptr != last) {
        return ParseFailure::NotANumber;
    }
    if (number.negative) value = -value;
    return ParseFailure::None;
}

template <typename T>
std::optional<T> TryParse(std::string_view text) {
    T value{};
    if (ParseNumber(text, value) != ParseFailure::None) return std::nullopt;
    return value;
}

template <typename T>
T ParseOrRaise(std::string_view text) {
    T value{};
    switch (ParseNumber(text, value)) {
        case ParseFailure::None:
            return value;
        case ParseFailure::OutOfRange:
            throw ConversionError("number out of range");
        case ParseFailure::NotANumber:
            break;
    }
    throw ConversionError("not a number");
}

// A double rounded to the nearest 32-bit integer, halves to even; nothing outside the range.
std::optional<std::int32_t> NearestLong(double value) {
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

double PowerOfTen(int n) {
    if (n < 0 || n > 22) throw std::invalid_argument("digit count out of range");
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= 10.0;  // exact up to 10^22
    return p;
}

// The value rounded to `significant` digits, half away from zero, in the shortest form.
// Exponent form below decimal exponent -4 and from `exponentFrom` on.
std::string FormatSignificant(double value, int significant, int exponentFrom) {
    if (value == 0.0 || !std::isfinite(value)) return "0";  // never a negative zero
    const bool negative = value < 0.0;
    // Every double has a finite decimal expansion of at most 767 significant digits.
    std::array<char, 1100> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::scientific, 800);
    std::string_view exact(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    std::size_t ePos = exact.find('e');
    std::string digits;
    for (char c : exact.substr(0, ePos))
        if (IsDigit(c)) digits += c;
    int exponent = 0;
    std::from_chars(exact.data() + ePos + 1 + (exact[ePos + 1] == '+' ? 1 : 0),
                    exact.data() + exact.size(), exponent);

    const auto keep = static_cast<std::size_t>(significant);
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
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
    return ParseOrRaise<float>(text);
}

double TextToDouble(std::string_view text) {
    return ParseOrRaise<double>(text);
}

std::int32_t TextToLong(std::string_view text) {
    if (std::optional<std::int32_t> value = NearestLong(TextToDouble(text))) return *value;
    throw ConversionError("number out of range");
}

std::optional<float> TryTextToSingle(std::string_view text) {
    return TryParse<float>(text);
}

std::optional<double> TryTextToDouble(std::string_view text) {
    return TryParse<double>(text);
}

std::optional<std::int32_t> TryTextToLong(std::string_view text) {
    const std::optional<double> value = TryTextToDouble(text);
    return value ? NearestLong(*value) : std::nullopt;
}

float ToSinglePrecision(double value) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        throw ConversionError("value beyond single precision");
    return static_cast<float>(value);
}

float RoundDigits(float x, int n) {
    const double scale = PowerOfTen(n);
    const std::string plain = PlainDecimalText(SingleToText(x));
    const std::size_t point = plain.find('.');
    if (point != std::string::npos && plain.size() - point - 1 == static_cast<std::size_t>(n) + 1 &&
        plain.back() == '5') {
        // Exactly halfway in the text the user sees: round away from zero (4捨5入).
        std::string digits;
        for (char c : plain)
            if (IsDigit(c)) digits += c;
        const long long kept = std::stoll(digits) / 10 + 1;
        const double magnitude = static_cast<double>(kept) / scale;
        return ToSinglePrecision(x < 0.0F ? -magnitude : magnitude);
    }
    const double rounded = std::nearbyint(static_cast<double>(x) * scale);
    return ToSinglePrecision(rounded / scale);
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
