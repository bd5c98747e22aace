#include "rules/exact_number.h"

#include <algorithm>
#include <array>

namespace tolvane {
namespace {

// Exponents beyond this are refused: their plain texts would run to thousands of digits.
constexpr int kMostExponent = 1000;
// 10^38 is the largest power of ten below 2^127.
constexpr int kMostPowerOfTen = 38;

constexpr std::array<Int128, kMostPowerOfTen + 1> kPowersOfTen = [] {
    std::array<Int128, kMostPowerOfTen + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

std::optional<Int128> PowerOfTen(int n) {
    if (n < 0 || n > kMostPowerOfTen) return std::nullopt;
    return kPowersOfTen[static_cast<std::size_t>(n)];
}

// The largest magnitude kept: 2^127 - 1, so that every value has its negation.
constexpr UInt128 kGreatest = (static_cast<UInt128>(1) << 127) - 1;

UInt128 UnsignedMagnitude(Int128 a) {
    return a < 0 ? static_cast<UInt128>(0) - static_cast<UInt128>(a) : static_cast<UInt128>(a);
}

// Checked by hand rather than with __builtin_mul_overflow, which clang turns into a call to a
// compiler-rt routine that libgcc does not have.
std::optional<Int128> Times(Int128 a, Int128 b) {
    if (a == 0 || b == 0) return Int128{0};
    const UInt128 ma = UnsignedMagnitude(a);
    const UInt128 mb = UnsignedMagnitude(b);
    // Two factors below 2^63 have a product below 2^126: no division needed to check it.
    constexpr UInt128 kHalfWord = static_cast<UInt128>(1) << 63;
    if ((ma >= kHalfWord || mb >= kHalfWord) && ma > kGreatest / mb) return std::nullopt;
    const auto product = static_cast<Int128>(ma * mb);
    return (a < 0) != (b < 0) ? -product : product;
}

std::optional<Int128> Plus(Int128 a, Int128 b) {
    const auto greatest = static_cast<Int128>(kGreatest);
    if (b > 0 ? a > greatest - b : a < -greatest - b) return std::nullopt;
    return a + b;
}

Int128 Magnitude(Int128 a) {
    return a < 0 ? -a : a;  // never the most negative value: no result reaches it
}

// The 128-bit division is a library call: values that fit 64 bits, as nearly all do, are
// divided in 64 bits.
constexpr UInt128 kWord = ~std::uint64_t{0};

Int128 Gcd(Int128 a, Int128 b) {
    a = Magnitude(a);
    b = Magnitude(b);
    if (b == 1 || a == 1) return 1;
    if (static_cast<UInt128>(a) <= kWord && static_cast<UInt128>(b) <= kWord) {
        auto x = static_cast<std::uint64_t>(a);
        auto y = static_cast<std::uint64_t>(b);
        while (y != 0) {
            const std::uint64_t r = x % y;
            x = y;
            y = r;
        }
        return static_cast<Int128>(x);
    }
    while (b != 0) {
        const Int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

int DigitCount(Int128 value) {
    UInt128 rest = UnsignedMagnitude(value);
    int count = 0;
    while (rest != 0) {
        rest /= 10;
        ++count;
    }
    return count;
}

// Strips the factors 10 of a value, counting them.
void StripTens(Int128& value, int& count) {
    if (value == 0) return;
    if (UnsignedMagnitude(value) <= kWord) {
        auto m = static_cast<std::uint64_t>(UnsignedMagnitude(value));
        while (m % 10 == 0) {
            m /= 10;
            ++count;
        }
        value = value < 0 ? -static_cast<Int128>(m) : static_cast<Int128>(m);
        return;
    }
    while (value % 10 == 0) {
        value /= 10;
        ++count;
    }
}

std::string Digits(UInt128 value) {
    if (value <= kWord) return std::to_string(static_cast<std::uint64_t>(value));
    std::string digits;
    while (value != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<ExactNumber> ExactNumber::Of(Int128 numerator, Int128 denominator, int exponent) {
    if (denominator == 0) return std::nullopt;
    if (numerator == 0) return ExactNumber();
    if (UnsignedMagnitude(numerator) > kGreatest || UnsignedMagnitude(denominator) > kGreatest)
        return std::nullopt;  // the most negative value, which has no negation
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    if (denominator != 1) {
        const Int128 g = Gcd(numerator, denominator);
        numerator /= g;
        denominator /= g;
    }
    StripTens(numerator, exponent);
    if (denominator != 1) {
        int tens = 0;
        StripTens(denominator, tens);
        exponent -= tens;
    }
    if (exponent > kMostExponent || exponent < -kMostExponent) return std::nullopt;
    return ExactNumber(numerator, denominator, exponent);
}

std::optional<ExactNumber> ExactNumber::FromText(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';

    // The mantissa: digits with at most one point.
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t point = kNone;
    bool anyDigit = false;
    std::size_t i = begin;
    for (; i < end; ++i) {
        if (text[i] == '.' && point == kNone) {
            point = i;
            continue;
        }
        if (!IsDigit(text[i])) break;
        anyDigit = true;
    }
    if (!anyDigit) return std::nullopt;
    if (point == kNone) point = i;  // the place after the last whole digit
    // Its value: the digits from the first to the last that is not 0, times 10 to the place of
    // that last digit. Zeros around them are no significant digits.
    std::size_t first = kNone;
    std::size_t last = kNone;
    for (std::size_t j = begin; j < i; ++j) {
        if (text[j] == '.' || text[j] == '0') continue;
        if (first == kNone) first = j;
        last = j;
    }
    Int128 digits = 0;
    int exponent = 0;
    if (first != kNone) {
        // Every number of 38 significant digits fits, and those of 39 up to 2^127 - 1.
        for (std::size_t j = first; j <= last; ++j) {
            if (text[j] == '.') continue;
            const int digit = text[j] - '0';
            if (static_cast<UInt128>(digits) > (kGreatest - static_cast<UInt128>(digit)) / 10)
                return std::nullopt;
            digits = digits * 10 + digit;
        }
        exponent =
            last < point ? static_cast<int>(point - last - 1) : -static_cast<int>(last - point);
    }
    if (i < end) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == end) return std::nullopt;
        long written = 0;
        for (; i < end; ++i) {
            if (!IsDigit(text[i])) return std::nullopt;
            if (written <= 10L * kMostExponent) written = written * 10 + (text[i] - '0');
        }
        exponent += static_cast<int>(negativeExponent ? -written : written);
    }
    if (digits == 0) return ExactNumber();
    return Of(negative ? -digits : digits, 1, exponent);
}

std::optional<ExactNumber> Add(const ExactNumber& a, const ExactNumber& b) {
    if (a.sign() == 0) return b;
    if (b.sign() == 0) return a;
    // Both over the lower exponent, then over the least common denominator.
    const int exponent = std::min(a.m_exponent, b.m_exponent);
    const auto scaleA = PowerOfTen(a.m_exponent - exponent);
    const auto scaleB = PowerOfTen(b.m_exponent - exponent);
    if (!scaleA || !scaleB) return std::nullopt;
    const Int128 g = Gcd(a.m_denominator, b.m_denominator);
    const auto partA = Times(a.m_numerator, *scaleA);
    const auto partB = Times(b.m_numerator, *scaleB);
    if (!partA || !partB) return std::nullopt;
    const auto termA = Times(*partA, b.m_denominator / g);
    const auto termB = Times(*partB, a.m_denominator / g);
    const auto denominator = Times(a.m_denominator / g, b.m_denominator);
    if (!termA || !termB || !denominator) return std::nullopt;
    const auto numerator = Plus(*termA, *termB);
    if (!numerator) return std::nullopt;
    return ExactNumber::Of(*numerator, *denominator, exponent);
}

std::optional<ExactNumber> Subtract(const ExactNumber& a, const ExactNumber& b) {
    ExactNumber negated = b;
    negated.m_numerator = -b.m_numerator;  // never the most negative value: it is reduced
    return Add(a, negated);
}

std::optional<ExactNumber> Multiply(const ExactNumber& a, const ExactNumber& b) {
    if (a.sign() == 0 || b.sign() == 0) return ExactNumber();
    // Cancelled crosswise first, so that the products stay as small as the result.
    const Int128 g1 = Gcd(a.m_numerator, b.m_denominator);
    const Int128 g2 = Gcd(b.m_numerator, a.m_denominator);
    const auto numerator = Times(a.m_numerator / g1, b.m_numerator / g2);
    const auto denominator = Times(a.m_denominator / g2, b.m_denominator / g1);
    if (!numerator || !denominator) return std::nullopt;
    return ExactNumber::Of(*numerator, *denominator, a.m_exponent + b.m_exponent);
}

std::optional<ExactNumber> Divide(const ExactNumber& a, const ExactNumber& b) {
    if (b.sign() == 0) return std::nullopt;
    ExactNumber inverse(b.m_denominator, b.m_numerator, -b.m_exponent);
    if (inverse.m_denominator < 0) {
        inverse.m_numerator = -inverse.m_numerator;
        inverse.m_denominator = -inverse.m_denominator;
    }
    // The inverse may have factors 10 in its denominator: Multiply brings it into shape.
    return Multiply(a, inverse);
}

std::optional<int> Compare(const ExactNumber& a, const ExactNumber& b) {
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    if (a.sign() == 0) return 0;
    // |x| lies in [10^(m-1), 10^(m+1)) for m = digits of the numerator less digits of the
    // denominator plus the exponent: two magnitudes that far apart need no subtraction, which
    // could not align their exponents.
    const auto magnitude = [](const ExactNumber& x) {
        return DigitCount(x.m_numerator) - DigitCount(x.m_denominator) + x.m_exponent;
    };
    const int ma = magnitude(a);
    const int mb = magnitude(b);
    if (ma >= mb + 2 || mb >= ma + 2) return (ma > mb) == (a.sign() > 0) ? 1 : -1;
    const auto difference = Subtract(a, b);
    if (!difference) return std::nullopt;
    return difference->sign();
}

std::optional<ExactNumber> ExactNumber::keep(int n, DecimalRounding rounding) const {
    const bool negative = m_numerator < 0;
    const auto x = static_cast<UInt128>(Magnitude(m_numerator));
    const auto d = static_cast<UInt128>(m_denominator);
    // |value| × 10^n = x × 10^shift / d.
    const int shift = m_exponent + n;
    if (shift >= 0 && d == 1) return *this;  // n decimals or fewer: nothing to do
    UInt128 whole = 0;                       // the whole part of |value| × 10^n
    bool fraction = false;                   // whether a fraction is left over
    bool half = false;                       // whether that fraction is a half or more
    if (shift >= 0) {
        const auto power = PowerOfTen(shift);
        if (!power) return std::nullopt;
        const auto scaled = Times(static_cast<Int128>(x), *power);
        if (!scaled) return std::nullopt;
        const auto s = static_cast<UInt128>(*scaled);
        whole = s / d;
        const UInt128 rest = s % d;
        fraction = rest != 0;
        half = 2 * rest >= d;  // below 2^128: rest < d < 2^127
    } else {
        // x / d, then that divided by 10^-shift: nested floors are the floor of the quotient.
        const UInt128 q = x / d;
        const UInt128 rest = x % d;
        const int places = -shift;
        if (places > kMostPowerOfTen) {
            // q < 2^127 < 10^39 / 2: the whole part is 0 and the fraction below a half.
            whole = 0;
            fraction = x != 0;
            half = false;
        } else {
            const auto p = static_cast<UInt128>(*PowerOfTen(places));
            whole = q / p;
            const UInt128 m = q % p;
            fraction = m != 0 || rest != 0;
            // (m + rest/d) / p >= 1/2 exactly when 2m >= p, as p is even and rest/d below 1.
            half = 2 * m >= p;
        }
    }
    bool up = false;
    switch (rounding) {
        case DecimalRounding::HalfAwayFromZero:
            up = half;
            break;
        case DecimalRounding::TowardZero:
            break;
        case DecimalRounding::TowardPlusInfinity:
            up = !negative && fraction;
            break;
    }
    if (up) ++whole;
    if (whole > kGreatest) return std::nullopt;
    const auto kept = static_cast<Int128>(whole);
    return Of(negative ? -kept : kept, 1, -n);
}

std::optional<std::string> ExactNumber::plainText() const {
    if (m_numerator == 0) return std::string("0");
    // A decimal terminates when the denominator has no prime factor but 2 and 5; after the
    // factors 10 went into the exponent, only one of them is left.
    Int128 numerator = m_numerator;
    Int128 denominator = m_denominator;
    int exponent = m_exponent;
    for (const int prime : {2, 5}) {
        if (denominator == 1) break;
        while (denominator % prime == 0) {
            denominator /= prime;
            const auto scaled = Times(numerator, 10 / prime);
            if (!scaled) return std::nullopt;
            numerator = *scaled;
            --exponent;
        }
    }
    if (denominator != 1) return std::nullopt;
    StripTens(numerator, exponent);
    std::string text = numerator < 0 ? "-" : "";
    const std::string digits = Digits(static_cast<UInt128>(Magnitude(numerator)));
    if (exponent >= 0) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent), '0');
    } else if (digits.size() > static_cast<std::size_t>(-exponent)) {
        const std::size_t whole = digits.size() - static_cast<std::size_t>(-exponent);
        text += digits.substr(0, whole);
        text += '.';
        text += digits.substr(whole);
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent) - digits.size(), '0');
        text += digits;
    }
    return text;
}

std::optional<std::string> ExactNumber::unconvertedText() const {
    if (auto text = plainText()) return text;
    constexpr int kUnconvertedDecimals = 10;
    const auto rounded = keep(kUnconvertedDecimals, DecimalRounding::HalfAwayFromZero);
    if (!rounded) return std::nullopt;
    return rounded->plainText();
}

}  // namespace tolvane
