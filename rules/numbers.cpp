#include "rules/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

#include "rules/charconv.h"

namespace tolvane {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Why a text gave no value: a number out of range is still a number text.
enum class ParseFailure { None, NotANumber, OutOfRange };

// A number text split into its sign and the unsigned rest, without the blanks around it.
struct NumberText {
    bool negative = false;
    std::string_view body;  // unsigned: mantissa and exponent, no blanks
};

// False when the text cannot be a number. The rest of the accepted form (digits with an
// optional point, at least one digit, then an optional exponent with digits) is exactly what
// std::from_chars reads once it starts at a digit or a point, so the parser checks it.
// Inline, on pointers: every number a row reads comes through here.
inline bool SplitNumberText(std::string_view text, NumberText& result) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && IsBlank(*first)) ++first;
    while (last != first && IsBlank(last[-1])) --last;
    if (first != last && (*first == '+' || *first == '-')) {
        result.negative = *first == '-';
        ++first;
    }
    if (first == last || !(IsDigit(*first) || *first == '.')) return false;
    result.body = std::string_view(first, static_cast<std::size_t>(last - first));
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

// A body of digits with at most one point, few enough that T holds the integer they write and
// the power of ten of their decimals exactly (7 digits for a single, 15 for a double): the
// value is that integer divided by the power, one correctly rounded division, so it is the
// nearest T of the decimal, the value std::from_chars gives. Most box texts are such
// decimals, and the digit loop is far cheaper than the general reading.
template <typename T>
bool ReadShortDecimal(std::string_view body, T& value) {
    constexpr std::size_t kMostDigits = std::is_same_v<T, float> ? 7 : 15;
    static constexpr std::array<T, kMostDigits + 1> kPowers = [] {
        std::array<T, kMostDigits + 1> powers{};
        T p = 1;
        for (T& power : powers) {
            power = p;
            p *= 10;
        }
        return powers;
    }();
    if (body.size() > kMostDigits + 1) return false;
    std::uint64_t integer = 0;
    std::size_t digits = 0;
    std::size_t point = body.size();  // where the point is; none: the end
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (IsDigit(c)) {
            integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
        } else if (c == '.' && point == body.size()) {
            point = i;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > kMostDigits) return false;
    const std::size_t decimals = point == body.size() ? 0 : body.size() - point - 1;
    value = static_cast<T>(integer) / kPowers[decimals];
    return true;
}

// Parses without raising: a failure is a return value, so a text that is not a number costs no
// more than one that is.
template <typename T>
ParseFailure ParseNumber(std::string_view text, T& value) {
    NumberText number;
    if (!SplitNumberText(text, number)) return ParseFailure::NotANumber;
    if (ReadShortDecimal(number.body, value)) {
        if (number.negative) value = -value;
        return ParseFailure::None;
    }
    const char* last = number.body.data() + number.body.size();
    auto [ptr, ec] = FromChars(number.body.data(), last, value, std::chars_format::general);
    // Out of range or not, the number must take the whole text: "1E-56x" is no number.
    if (ptr != last) return ParseFailure::NotANumber;
    if (ec == std::errc::result_out_of_range) {
        if (!IsTooSmall(number.body)) return ParseFailure::OutOfRange;
        value = T{0};
    } else if (ec != std::errc{}) {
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

constexpr std::uint64_t PowerOfTenInteger(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// A text std::to_chars wrote in scientific form ("1.0064496e+02"): its mantissa and exponent.
struct ScientificText {
    std::string_view mantissa;  // digits, a point after the first when there are more
    int exponent = 0;
};

ScientificText ReadScientific(std::string_view written) {
    const std::size_t ePos = written.find('e');
    ScientificText t{written.substr(0, ePos)};
    std::from_chars(written.data() + ePos + 1 + (written[ePos + 1] == '+' ? 1 : 0),
                    written.data() + written.size(), t.exponent);
    return t;
}

// When the magnitude lies exactly halfway between two `significant`-digit decimals, that is,
// it is T × 10^s for an integer T of significant + 1 digits ending in 5, gives T and s.
// std::to_chars rounds such a tie to even; the rule rounds it away from zero. The test is made
// on the binary value m × 2^k (m odd): T × 10^s is an odd multiple of 2^s, so s must be k.
std::optional<ShortestDecimal> ExactTie(double magnitude, int significant) {
    const auto bits = BitCast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int k = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        k = biased - 1075;
    }
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    k += zeros;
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
    return ShortestDecimal{false, t, k};
}

// Digits of a rounded value, most significant first; the value is d.ddd × 10^exponent.
struct RoundedDigits {
    std::array<char, 20> digits{};
    std::size_t count = 0;
    int exponent = 0;
};

// The magnitude rounded to `significant` digits by std::to_chars, which rounds the exact binary
// value correctly except that it takes a tie to even; a tie is settled on the binary value.
template <typename T>
RoundedDigits RoundedByToChars(T magnitude, int significant) {
    RoundedDigits r;
    std::array<char, 32> buffer{};
    auto result =
        ToCharsScientific(buffer.data(), buffer.data() + buffer.size(), magnitude, significant - 1);
    const ScientificText written =
        ReadScientific({buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())});
    for (char c : written.mantissa)
        if (IsDigit(c)) r.digits[r.count++] = c;
    r.exponent = written.exponent;
    if (const auto tie = ExactTie(static_cast<double>(magnitude), significant)) {
        std::uint64_t kept = tie->digits / 10 + 1;
        r.exponent = tie->exponent + significant;
        if (kept == PowerOfTenInteger(significant)) {
            kept /= 10;
            ++r.exponent;
        }
        r.count = static_cast<std::size_t>(
            std::to_chars(r.digits.data(), r.digits.data() + r.digits.size(), kept).ptr -
            r.digits.data());
    }
    return r;
}

// The text replaced by n characters. Clearing and appending is a plain copy into the room the
// string has; assign would first test whether the characters lie in the string itself.
void Overwrite(std::string& text, const char* characters, std::size_t n) {
    text.clear();
    text.append(characters, n);
}

// A magnitude rounded to 7 digits: kept × 10^(exponent - 6), kept from 10^6 to 10^7 - 1.
struct SevenDigits {
    std::uint32_t kept = 0;
    int exponent = 0;
};

// A single from 10^-6 up to 10^7, rounded to 7 digits without any text: scaled by 10^p
// (p <= 12), it is m × 5^p × 2^q with m < 2^24 and 5^p < 2^28, which a double holds exactly,
// so adding one half and cutting rounds it half away from zero in one step.
std::optional<SevenDigits> RoundedExactly(float magnitude) {
    static constexpr std::array<double, 13> kPowers{1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                    1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    const auto x = static_cast<double>(magnitude);
    if (!(x >= 1e-6 && x < 1e7)) return std::nullopt;
    // The decimal exponent from the binary one (log10 2 = 0.30103), corrected by one either way;
    // the magnitude is a normal single, so its exponent bits give the binary exponent as frexp
    // does.
    const int binaryExponent = static_cast<int>(BitCast<std::uint32_t>(magnitude) >> 23) - 126;
    int exponent = (binaryExponent - 1) * 30103 / 100000 - (binaryExponent < 1 ? 1 : 0);
    double scaled = 0;
    for (;;) {
        const int p = 6 - exponent;
        if (p < 0 || p > 12) return std::nullopt;
        scaled = x * kPowers[static_cast<std::size_t>(p)];
        if (scaled < 1e6) {
            --exponent;
        } else if (scaled >= 1e7) {
            ++exponent;
        } else {
            break;
        }
    }
    auto kept = static_cast<std::uint32_t>(scaled + 0.5);
    if (kept == 10'000'000) {
        kept = 1'000'000;
        ++exponent;
    }
    return SevenDigits{kept, exponent};
}

// The same as digits, for the general writer.
RoundedDigits AsDigits(SevenDigits r) {
    RoundedDigits d;
    d.exponent = r.exponent;
    d.count = static_cast<std::size_t>(
        std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), r.kept).ptr -
        d.digits.data());
    return d;
}

// Seven digits in plain notation (decimal exponent -4 to 6), as WriteRounded writes them: the
// trailing zeros are dropped from the integer and std::to_chars writes it once. The digits go
// into place in copies of a fixed size, over the room the buffers leave, and the pointer moves
// on by the count: a copy of a varying size costs a call and a mispredicted branch or two (over
// the batch bench's list, 4 % fewer instructions a line and 3 % less time than such copies).
// `kept` × 10^-decimals, at most seven digits, from 10^-4 on.
void WritePlain(bool negative, std::uint32_t kept, int decimals, std::string& text) {
    while (decimals > 0 && kept % 10 == 0) {
        kept /= 10;
        --decimals;
    }
    std::array<char, 16> digits{};
    const auto count =
        static_cast<int>(std::to_chars(digits.data(), digits.data() + 8, kept).ptr - digits.data());
    // At most a sign, "0.", three zeros and seven digits, and room for the last copy's 8 bytes.
    std::array<char, 32> out{};
    char* at = out.data();
    if (negative) *at++ = '-';
    if (count > decimals) {
        const int whole = count - decimals;
        std::memcpy(at, digits.data(), 8);
        at += whole;
        if (decimals > 0) {
            *at++ = '.';
            std::memcpy(at, digits.data() + whole, 8);
            at += decimals;
        }
    } else {
        std::memcpy(at, "0.000", 5);
        at += 2 + (decimals - count);
        std::memcpy(at, digits.data(), 8);
        at += count;
    }
    Overwrite(text, out.data(), static_cast<std::size_t>(at - out.data()));
}

void WritePlain(bool negative, SevenDigits r, std::string& text) {
    WritePlain(negative, r.kept, 6 - r.exponent, text);  // decimals of kept's last digit
}

// The shortest form of rounded digits: no trailing zeros, exponent form below decimal exponent
// -4 and from `exponentFrom` on (at least two exponent digits).
void WriteRounded(bool negative, RoundedDigits r, int exponentFrom, std::string& text) {
    while (r.count > 1 && r.digits[r.count - 1] == '0') --r.count;
    // One buffer: at most a sign, 15 digits, a point and five zeros or an exponent.
    std::array<char, 48> out{};
    std::size_t length = 0;
    auto put = [&](char c) { out[length++] = c; };
    auto putDigits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) put(r.digits[i]);
    };
    const int exponent = r.exponent;
    if (negative) put('-');
    if (exponent < -4 || exponent >= exponentFrom) {
        put(r.digits[0]);
        if (r.count > 1) {
            put('.');
            putDigits(1, r.count);
        }
        put('E');
        put(exponent < 0 ? '-' : '+');
        const int e = std::abs(exponent);
        if (e >= 100) put(static_cast<char>('0' + e / 100));
        put(static_cast<char>('0' + e / 10 % 10));
        put(static_cast<char>('0' + e % 10));
    } else if (exponent >= 0) {
        const auto intLength = static_cast<std::size_t>(exponent) + 1;
        putDigits(0, std::min(r.count, intLength));
        for (std::size_t i = r.count; i < intLength; ++i) put('0');
        if (r.count > intLength) {
            put('.');
            putDigits(intLength, r.count);
        }
    } else {
        put('0');
        put('.');
        for (int i = 0; i < -exponent - 1; ++i) put('0');
        putDigits(0, r.count);
    }
    Overwrite(text, out.data(), length);
}

// Seven digits as SingleToText writes them: plain from decimal exponent -4 to 6.
void WriteSeven(bool negative, SevenDigits r, std::string& text) {
    if (r.exponent >= -4 && r.exponent < 7) {
        WritePlain(negative, r, text);
    } else {
        WriteRounded(negative, AsDigits(r), 7, text);
    }
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::optional<float> TryTextToSingle(std::string_view text) {
    return TryParse<float>(text);
}

std::optional<double> TryTextToDouble(std::string_view text) {
    return TryParse<double>(text);
}

bool IsNumberText(std::string_view text) {
    double value = 0;
    return ParseNumber(text, value) != ParseFailure::NotANumber;
}

ShortestDecimal ToShortestDecimal(float value) {
    ShortestDecimal d;
    if (value == 0.0F || !std::isfinite(value)) return d;
    d.negative = value < 0.0F;
    std::array<char, 32> buffer{};
    auto result = ToCharsScientific(buffer.data(), buffer.data() + buffer.size(), std::fabs(value));
    const ScientificText written =
        ReadScientific({buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())});
    int decimals = 0;
    bool afterPoint = false;
    for (char c : written.mantissa) {
        if (c == '.') {
            afterPoint = true;
        } else {
            d.digits = d.digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (afterPoint) ++decimals;
        }
    }
    d.exponent = written.exponent - decimals;
    return d;
}

namespace {

// KeepDecimals written out on the shortest decimal's digits.
float KeepDecimalsOnDigits(float x, int n, DecimalRounding rounding) {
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
    FromChars(text.data(), text.data() + text.size(), value);
    return value;
}

// The same without writing the shortest decimal, where a single's spacing is finer than the
// steps that matter: k/10^n is then the shortest decimal exactly when it reads back as x, and
// otherwise no step lies between x and its shortest decimal, so x's exact value decides.
// |x| × 10^n is exact in double precision (m × 5^n < 2^53 for n <= 8), and so is reading
// k/10^n back: k / 10^n in double, then narrowed, is the single nearest k × 10^-n (for n <= 8 a
// double rounding cannot land on a single's midpoint).
std::optional<float> KeepDecimalsExactly(float x, int n, DecimalRounding rounding) {
    static constexpr std::array<double, 9> kPowers{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const bool nearest = rounding == DecimalRounding::HalfAwayFromZero;
    const float magnitude = std::fabs(x);
    const auto wide = static_cast<double>(magnitude);
    if (!(wide >= 1e-6 && wide < 1e7) || n > (nearest ? 7 : 8)) return std::nullopt;
    // At most one step in the reading-back interval of x: its width (the spacing) must be less
    // than a step, which for the nearest method is the half step 10^-(n+1).
    // The singles next to a normal one are the next bit patterns.
    const std::uint32_t bits = BitCast<std::uint32_t>(magnitude);
    const auto next = static_cast<double>(BitCast<float>(bits + 1));
    const auto previous = static_cast<double>(BitCast<float>(bits - 1));
    const double spacing = next - wide;
    if (!(spacing * kPowers[static_cast<std::size_t>(n + (nearest ? 1 : 0))] < 1.0))
        return std::nullopt;
    const double power = kPowers[static_cast<std::size_t>(n)];
    const double scaled = wide * power;
    // A number of steps reads back as |x| when steps / 10^n lies strictly between the midpoints
    // to the singles next to x: never on one, since its last bit (2^-n, or 2^-(n+1) for a half
    // step) lies above a midpoint's (half the spacing), and the reading back in double cannot
    // land on one either. The midpoints times 10^n are exact (26 bits times 5^n), so comparing
    // with them is the division and narrowing without either: no step costs a division.
    const double low = (wide + previous) / 2 * power;
    const double high = (wide + next) / 2 * power;
    const auto readsBack = [&](double steps) { return steps > low && steps < high; };
    // floor by an integer cut: scaled is not negative and below 10^15, so the cut is exact and
    // costs two instructions where floor may be a call.
    const auto below = static_cast<double>(static_cast<std::int64_t>(scaled));
    if (scaled == below || readsBack(below) || readsBack(below + 1))
        return x;  // n decimals or fewer: nothing to do
    double kept = below;
    switch (rounding) {
        case DecimalRounding::HalfAwayFromZero:
            // An exact half, or a value whose shortest decimal is the half, goes up.
            if (scaled - below > 0.5 || readsBack(below + 0.5)) kept = below + 1;
            break;
        case DecimalRounding::TowardZero:
            break;
        case DecimalRounding::TowardPlusInfinity:
            if (x > 0.0F) kept = below + 1;
            break;
    }
    if (kept == 0) return 0.0F;  // never a negative zero
    // kept / 10^n lies within one step of |x| < 10^7: always a single.
    const float single = *ToSinglePrecision(kept / power);
    return x < 0.0F ? -single : single;
}

}  // namespace

float KeepDecimals(float x, int n, DecimalRounding rounding) {
    assert(n >= 0 && "a count of decimals");
    if (const auto exact = KeepDecimalsExactly(x, n, rounding)) return *exact;
    return KeepDecimalsOnDigits(x, n, rounding);
}

float RoundDigits(float x, int n) {
    return KeepDecimals(x, n, DecimalRounding::HalfAwayFromZero);
}

std::string SingleToText(float value) {
    std::string text;
    SingleToText(value, text);
    return text;
}

void SingleToText(float value, std::string& text) {
    if (value == 0.0F || !std::isfinite(value)) {  // never a negative zero
        Overwrite(text, "0", 1);
        return;
    }
    const float magnitude = std::fabs(value);
    const bool negative = value < 0.0F;
    if (const auto exact = RoundedExactly(magnitude)) {
        WriteSeven(negative, *exact, text);
        return;
    }
    WriteRounded(negative, RoundedByToChars(magnitude, 7), 7, text);
}

void KeptToText(float kept, int n, std::string& text) {
    static constexpr std::array<double, 23> kPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // kept is the single nearest k × 10^-n. Where k has at most six digits, a single's spacing
    // there is below a tenth of 10^-n, so k is |kept| × 10^n rounded, and the text is written
    // from k; from seven digits on, SingleToText's seven digits end at the n-th decimal or
    // before it.
    if (n < static_cast<int>(kPowers.size()) && kept != 0.0F && std::isfinite(kept)) {
        const double scaled =
            std::fabs(static_cast<double>(kept)) * kPowers[static_cast<std::size_t>(n)];
        if (scaled < 999'999.5) {
            // scaled is positive: adding a half and cutting rounds it.
            const auto k = static_cast<std::uint32_t>(scaled + 0.5);
            // From 10^-4 on the text is plain, written from k and its decimals straight.
            if (k != 0 && (n <= 4 || k >= kPowers[static_cast<std::size_t>(n - 4)])) {
                WritePlain(kept < 0.0F, k, n, text);
                return;
            }
            SevenDigits r{k, 6 - n};
            if (r.kept != 0) {
                while (r.kept < 1'000'000) {
                    r.kept *= 10;
                    --r.exponent;
                }
                WriteSeven(kept < 0.0F, r, text);
                return;
            }
        }
    }
    SingleToText(kept, text);
}

std::string KeptToText(float kept, int n) {
    std::string text;
    KeptToText(kept, n, text);
    return text;
}

std::size_t TextLength(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

}  // namespace tolvane
