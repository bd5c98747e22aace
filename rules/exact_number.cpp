#include "rules/exact_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

namespace tolvane {
namespace {

// Exponents beyond this are refused: their plain texts would run to thousands of digits.
constexpr int kMostExponent = 1000;
// 10^38 is the largest power of ten below 2^127.
constexpr int kMostPowerOfTen = 38;

// base^0 to base^(N - 1).
template <typename T, std::size_t N>
constexpr std::array<T, N> PowersOf(T base) {
    std::array<T, N> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < N; ++i) p[i] = p[i - 1] * base;
    return p;
}

constexpr auto kPowersOfTen = PowersOf<Int128, kMostPowerOfTen + 1>(10);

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

// The 64-bit path. Parts below 2^63 in magnitude are narrow; their products are checked with
// the 64-bit builtins, which every compiler of the cores inlines.
using Word = std::uint64_t;
using SignedWord = std::int64_t;

// Exponents this far inside the bound stay inside it however many factors 10 (at most 38 in
// 128 bits) a step takes off or puts on: a step on them cannot fail for its exponent.
constexpr int kInside = kMostExponent - 2 * kMostPowerOfTen;

// 10^0 to 10^19, the powers of ten below 2^64; those to 10^18 lie below 2^63 too.
constexpr int kWordPowers = 20;
constexpr int kSignedWordPowers = 19;
constexpr auto kWordPowersOfTen = PowersOf<Word, kWordPowers>(10);

// 5^0 to 5^27, the powers of five below 2^63.
constexpr int kWordFives = 27;
constexpr auto kWordPowersOfFive = PowersOf<Word, kWordFives + 1>(5);

inline Word WordMagnitude(SignedWord a) {
    return a < 0 ? Word{0} - static_cast<Word>(a) : static_cast<Word>(a);
}

// Binary, without a division; a and b not zero. A power of two, as the denominators of
// fractions are, needs no loop.
inline Word WordGcd(Word a, Word b) {
    if (a == 1 || b == 1) return 1;
    const int shift = std::countr_zero(a | b);
    if ((a & (a - 1)) == 0 || (b & (b - 1)) == 0) return Word{1} << shift;
    a >>= std::countr_zero(a);
    do {
        b >>= std::countr_zero(b);
        if (a > b) std::swap(a, b);
        b -= a;
    } while (b != 0);
    return a << shift;
}

// a / g for a divisor g of a; a power of two, as the denominators of fractions are, is a shift.
inline Word DivideExactly(Word a, Word g) {
    return (g & (g - 1)) == 0 ? a >> std::countr_zero(g) : a / g;
}

// a / d with its rest; a power of two as a shift and a mask.
Word Divided(Word a, Word d, Word& rest) {
    if ((d & (d - 1)) == 0) {
        rest = a & (d - 1);
        return a >> std::countr_zero(d);
    }
    rest = a % d;
    return a / d;
}

// a / 10^places with its rest, for places below 20: a few steps by the constant 10 are cheaper
// than a division by a variable.
Word DividedByPowerOfTen(Word a, int places, Word& rest) {
    Word q = a;
    for (int i = 0; i < places; ++i) q /= 10;
    rest = a - q * kWordPowersOfTen[static_cast<std::size_t>(places)];
    return q;
}

SignedWord Quotient(SignedWord a, SignedWord g) {
    return static_cast<SignedWord>(DivideExactly(static_cast<Word>(a), static_cast<Word>(g)));
}

inline void WordStripTens(Word& value, int& count) {
    // An odd value, as most are, has no factor 10: one test instead of a remainder.
    if (value == 0) return;
    // An even value v is a multiple of 10 exactly when (v / 2) × 5⁻¹ mod 2^64, which is then
    // v / 10, is at most (2^64 - 1) / 5: a multiplication instead of a remainder and a quotient.
    constexpr Word kInverseOfFive = 0xCCCCCCCCCCCCCCCD;  // 5 × this = 1 mod 2^64
    constexpr Word kMostFifth = ~Word{0} / 5;
    while ((value & 1) == 0) {
        const Word tenth = (value >> 1) * kInverseOfFive;
        if (tenth > kMostFifth) return;
        value = tenth;
        ++count;
    }
}

int WordDigitCount(Word value) {
    if (value == 0) return 0;
    // Nearly log10 by the bit width (1233 / 4096 just above log10 2), then one comparison.
    const int guess = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
    return guess + (value >= kWordPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// A value's text from its sign, its digits and the power of ten of the last: written into a
// buffer and made a string once.
std::string PlainDigits(bool negative, std::string_view digits, int exponent) {
    const std::size_t count = digits.size();
    const std::size_t places = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
    const std::size_t zeros = exponent > 0 ? static_cast<std::size_t>(exponent) : 0;
    // The digits, any zeros after them, and "0." with zeros before them when all are decimals.
    const std::size_t leading = places >= count && places > 0 ? places - count + 1 : 0;
    const std::size_t length = (negative ? 1 : 0) + leading + count + zeros + (places > 0 ? 1 : 0);
    std::string text(length, '0');
    char* out = text.data();
    if (negative) *out++ = '-';
    if (places == 0) {
        digits.copy(out, count);  // the zeros after it are there
    } else if (leading == 0) {
        const std::size_t whole = count - places;
        digits.copy(out, whole);
        out[whole] = '.';
        digits.copy(out + whole + 1, places, whole);
    } else {
        out[1] = '.';
        digits.copy(out + leading + 1, count);
    }
    return text;
}

// The digits of a 64-bit magnitude (none for zero) at the start of `digits`; their count. A
// magnitude below 2^32, as nearly all are, is written by the 32-bit std::to_chars, which takes
// fewer steps for the same digits.
std::size_t WordDigits(Word magnitude, std::array<char, 40>& digits) {
    char* first = digits.data();
    if (magnitude == 0) return 0;
    const auto end = magnitude <= std::numeric_limits<std::uint32_t>::max()
                         ? std::to_chars(first, first + 20, static_cast<std::uint32_t>(magnitude))
                         : std::to_chars(first, first + 20, magnitude);
    return static_cast<std::size_t>(end.ptr - first);
}

// The same for a 64-bit magnitude. A text of up to kRoom characters is put together in a buffer
// by copies of a fixed size (the bytes past its end are never kept) and copied over `text` once;
// a longer one, with hundreds of zeros, is written as PlainDigits writes it.
void PlainWord(bool negative, Word magnitude, int exponent, std::string& text) {
    std::array<char, 40> digits;
    // Zero has the one digit "0", and no decimals once its factors 10 are gone.
    std::size_t count = WordDigits(magnitude, digits);
    if (count == 0) {
        digits[0] = '0';
        count = 1;
    }
    const std::size_t places = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
    const std::size_t zeros = exponent > 0 ? static_cast<std::size_t>(exponent) : 0;
    // "0." with zeros before the digits when all are decimals.
    const std::size_t leading = places >= count && places > 0 ? places - count + 1 : 0;
    const std::size_t length = (negative ? 1 : 0) + leading + count + zeros + (places > 0 ? 1 : 0);
    constexpr std::size_t kRoom = 48;
    if (length > kRoom) {
        text = PlainDigits(negative, std::string_view(digits.data(), count), exponent);
        return;
    }
    static constexpr char kZeros[kRoom + 1] = "000000000000000000000000000000000000000000000000";
    constexpr std::size_t kMostDigits = 20;  // of a 64-bit magnitude
    // Room for the last fixed copy past a text of kRoom characters.
    std::array<char, 2 * kRoom> out;
    char* at = out.data();
    *at = '-';
    at += negative ? 1 : 0;
    if (places == 0) {
        std::memcpy(at, digits.data(), kMostDigits);
        std::memcpy(at + count, kZeros, kRoom);
    } else if (leading == 0) {
        const std::size_t whole = count - places;
        std::memcpy(at, digits.data(), kMostDigits);
        at[whole] = '.';
        std::memcpy(at + whole + 1, digits.data() + whole, kMostDigits);
    } else {
        std::memcpy(at, kZeros, kRoom);
        at[1] = '.';
        std::memcpy(at + leading + 1, digits.data(), kMostDigits);
    }
    // Clearing and appending copies into the room the text has, with no test for overlap.
    text.clear();
    text.append(out.data(), length);
}

// A text the 128-bit path gave, moved over `text`; false for none.
bool WriteWide(std::optional<std::string> wide, std::string& text) {
    if (!wide) return false;
    text = std::move(*wide);
    return true;
}

// Multiply's step on 64-bit magnitudes and denominators: cancelled crosswise first, as in 128
// bits, so that the parts of the product have no common factor left; false where a product
// does not fit. Inlined: every product takes it, and a call would cost about as much as its
// steps.
[[gnu::always_inline]] inline bool WordProduct(Word an, Word ad, Word bn, Word bd, Word& numerator,
                                               Word& denominator) {
    // Two decimals, as most values are, have nothing to cancel: gcd(an, 1) = gcd(bn, 1) = 1.
    if (ad == 1 && bd == 1) {
        denominator = 1;
        return !__builtin_mul_overflow(an, bn, &numerator);
    }
    // A decimal factor, as 25.4 is, cancels only against the other's denominator: g1 = 1.
    if (bd == 1) {
        const Word g2 = WordGcd(bn, ad);
        denominator = DivideExactly(ad, g2);
        return !__builtin_mul_overflow(an, DivideExactly(bn, g2), &numerator);
    }
    const Word g1 = WordGcd(an, bd);
    const Word g2 = WordGcd(bn, ad);
    return !__builtin_mul_overflow(DivideExactly(an, g1), DivideExactly(bn, g2), &numerator) &&
           !__builtin_mul_overflow(DivideExactly(ad, g2), DivideExactly(bd, g1), &denominator);
}

// Of's last steps on coprime 64-bit parts, the magnitude not zero: the factors 10 into the
// exponent; false when it leaves the bound.
inline bool StripWords(Word& magnitude, Word& denominator, int& exponent) {
    WordStripTens(magnitude, exponent);
    if (denominator != 1) {
        int tens = 0;
        WordStripTens(denominator, tens);
        exponent -= tens;
    }
    return exponent <= kMostExponent && exponent >= -kMostExponent;
}

// Whether a magnitude brought to n decimals goes one unit up, from what is left over.
bool RoundsUp(DecimalRounding rounding, bool negative, bool fraction, bool half) {
    switch (rounding) {
        case DecimalRounding::HalfAwayFromZero:
            return half;
        case DecimalRounding::TowardZero:
            return false;
        case DecimalRounding::TowardPlusInfinity:
            return !negative && fraction;
    }
    return false;
}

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
    const UInt128 magnitude = UnsignedMagnitude(value);
    if (magnitude <= kWord) return WordDigitCount(static_cast<std::uint64_t>(magnitude));
    // Below 2^127, so below 10^19 once 19 digits are taken off.
    constexpr auto kNineteen = static_cast<UInt128>(10'000'000'000'000'000'000ULL);
    return 19 + WordDigitCount(static_cast<std::uint64_t>(magnitude / kNineteen));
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

// The exponent written from i to the end ("e-3", "E+12") added to exponent; false when it is
// not one. Past 10,000 it only needs to stay beyond the bound.
bool AddWrittenExponent(std::string_view text, std::size_t i, std::size_t end, int& exponent) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return false;
    long written = 0;
    for (; i < end; ++i) {
        if (!IsDigit(text[i])) return false;
        if (written <= 10L * kMostExponent) written = written * 10 + (text[i] - '0');
    }
    exponent += static_cast<int>(negative ? -written : written);
    return true;
}

// A number text by the grammar of TryTextToDouble: its sign, its significant digits (from the
// first to the last that is not 0, a point among them kept) and the power of ten of the last of
// them; no digits for zero. Nothing for a text that is not a number.
struct NumberPieces {
    bool negative = false;
    std::string_view digits;
    int exponent = 0;
};

std::optional<NumberPieces> SplitNumber(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    NumberPieces pieces;
    if (begin < end && (text[begin] == '+' || text[begin] == '-'))
        pieces.negative = text[begin++] == '-';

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
    // Zeros around the significant digits are none of them.
    std::size_t first = kNone;
    std::size_t last = kNone;
    for (std::size_t j = begin; j < i; ++j) {
        if (text[j] == '.' || text[j] == '0') continue;
        if (first == kNone) first = j;
        last = j;
    }
    if (first != kNone) {
        pieces.digits = text.substr(first, last + 1 - first);
        pieces.exponent =
            last < point ? static_cast<int>(point - last - 1) : -static_cast<int>(last - point);
    }
    if (i < end && !AddWrittenExponent(text, i, end, pieces.exponent)) return std::nullopt;
    return pieces;
}

}  // namespace

std::optional<ExactNumber> ExactNumber::Wide::Of(Int128 numerator, Int128 denominator,
                                                 int exponent) {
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

std::optional<ExactNumber> ExactNumber::Wide::FromText(std::string_view text) {
    const std::optional<NumberPieces> pieces = SplitNumber(text);
    if (!pieces) return std::nullopt;
    // Every number of 38 significant digits fits, and those of 39 up to 2^127 - 1.
    Int128 digits = 0;
    for (const char c : pieces->digits) {
        if (c == '.') continue;
        const int digit = c - '0';
        // digits × 10 + digit <= kGreatest, checked without a 128-bit division.
        constexpr UInt128 kTenth = kGreatest / 10;
        constexpr auto kLastDigit = static_cast<int>(kGreatest % 10);
        const auto d = static_cast<UInt128>(digits);
        if (d > kTenth || (d == kTenth && digit > kLastDigit)) return std::nullopt;
        digits = digits * 10 + digit;
    }
    if (digits == 0) return ExactNumber();
    return Wide::Of(pieces->negative ? -digits : digits, 1, pieces->exponent);
}

std::optional<ExactNumber> ExactNumber::Wide::Add(const ExactNumber& a, const ExactNumber& b) {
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
    return Wide::Of(*numerator, *denominator, exponent);
}

std::optional<ExactNumber> Subtract(const ExactNumber& a, const ExactNumber& b) {
    ExactNumber negated = b;
    negated.m_numerator = -b.m_numerator;  // never the most negative value: it is reduced
    return Add(a, negated);
}

std::optional<ExactNumber> ExactNumber::Wide::Multiply(const ExactNumber& a, const ExactNumber& b) {
    if (a.sign() == 0 || b.sign() == 0) return ExactNumber();
    // Cancelled crosswise first, so that the products stay as small as the result.
    const Int128 g1 = Gcd(a.m_numerator, b.m_denominator);
    const Int128 g2 = Gcd(b.m_numerator, a.m_denominator);
    const auto numerator = Times(a.m_numerator / g1, b.m_numerator / g2);
    const auto denominator = Times(a.m_denominator / g2, b.m_denominator / g1);
    if (!numerator || !denominator) return std::nullopt;
    return Wide::Of(*numerator, *denominator, a.m_exponent + b.m_exponent);
}

std::optional<ExactNumber> Divide(const ExactNumber& a, const ExactNumber& b) {
    if (b.sign() == 0) return std::nullopt;
    // The sign goes to the numerator before the inverse is made: whether its parts are narrow
    // is judged there, on a positive denominator.
    const bool negative = b.m_numerator < 0;
    const ExactNumber inverse(negative ? -b.m_denominator : b.m_denominator,
                              negative ? -b.m_numerator : b.m_numerator, -b.m_exponent);
    // The inverse may have factors 10 in its denominator: Multiply brings it into shape.
    return Multiply(a, inverse);
}

namespace {

// A magnitude as 2^twos × 5^fives × rest, rest without a factor 2 or 5.
struct TwosAndFives {
    UInt128 rest = 0;
    int twos = 0;
    int fives = 0;
};

TwosAndFives SplitTwosAndFives(Int128 value) {
    TwosAndFives split{UnsignedMagnitude(value)};
    for (; split.rest % 2 == 0; ++split.twos) split.rest /= 2;
    for (; split.rest % 5 == 0; ++split.fives) split.rest /= 5;
    return split;
}

}  // namespace

bool operator==(const ExactNumber& a, const ExactNumber& b) {
    if (a.m_numerator == b.m_numerator && a.m_denominator == b.m_denominator &&
        a.m_exponent == b.m_exponent)
        return true;
    if (a.sign() != b.sign()) return false;
    if (a.sign() == 0) return true;
    // n / d × 10^e in lowest terms: the primes but 2 and 5 are those of the numerator's and
    // the denominator's rests, and 2 and 5 have the powers below. Equal values have equal
    // powers of every prime; no product, so no bound.
    const TwosAndFives an = SplitTwosAndFives(a.m_numerator);
    const TwosAndFives ad = SplitTwosAndFives(a.m_denominator);
    const TwosAndFives bn = SplitTwosAndFives(b.m_numerator);
    const TwosAndFives bd = SplitTwosAndFives(b.m_denominator);
    return an.rest == bn.rest && ad.rest == bd.rest &&
           an.twos - ad.twos + a.m_exponent == bn.twos - bd.twos + b.m_exponent &&
           an.fives - ad.fives + a.m_exponent == bn.fives - bd.fives + b.m_exponent;
}

std::optional<int> ExactNumber::CompareBy(const ExactNumber& a, const ExactNumber& b,
                                          Addition add) {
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
    ExactNumber negated = b;
    negated.m_numerator = -b.m_numerator;  // never the most negative value: it is reduced
    const auto difference = add(a, negated);
    if (!difference) return std::nullopt;
    return difference->sign();
}

std::optional<int> ExactNumber::Wide::Compare(const ExactNumber& a, const ExactNumber& b) {
    return CompareBy(a, b, &Wide::Add);
}

std::optional<ExactNumber> ExactNumber::Wide::Keep(const ExactNumber& number, int n,
                                                   DecimalRounding rounding) {
    const bool negative = number.m_numerator < 0;
    const auto x = static_cast<UInt128>(Magnitude(number.m_numerator));
    const auto d = static_cast<UInt128>(number.m_denominator);
    // |value| × 10^n = x × 10^shift / d.
    const int shift = number.m_exponent + n;
    if (shift >= 0 && d == 1) return number;  // n decimals or fewer: nothing to do
    UInt128 whole = 0;                        // the whole part of |value| × 10^n
    bool fraction = false;                    // whether a fraction is left over
    bool half = false;                        // whether that fraction is a half or more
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
    if (RoundsUp(rounding, negative, fraction, half)) ++whole;
    if (whole > kGreatest) return std::nullopt;
    const auto kept = static_cast<Int128>(whole);
    return Wide::Of(negative ? -kept : kept, 1, -n);
}

std::optional<std::string> ExactNumber::Wide::PlainText(const ExactNumber& number) {
    if (number.m_numerator == 0) return std::string("0");
    // A decimal terminates when the denominator has no prime factor but 2 and 5; after the
    // factors 10 went into the exponent, only one of them is left.
    Int128 numerator = number.m_numerator;
    Int128 denominator = number.m_denominator;
    int exponent = number.m_exponent;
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
    return PlainDigits(numerator < 0, Digits(static_cast<UInt128>(Magnitude(numerator))), exponent);
}

// The operations themselves: the 64-bit path where the parts are narrow and every step fits,
// the same steps in 128 bits otherwise.

bool ExactNumber::Narrow(Int128 numerator, Int128 denominator) {
    constexpr Int128 kMost = std::numeric_limits<std::int64_t>::max();
    // -kMost <= numerator <= kMost in one comparison; the denominator is positive.
    return static_cast<UInt128>(numerator) + static_cast<UInt128>(kMost) <=
               static_cast<UInt128>(2 * kMost) &&
           denominator <= kMost;
}

std::optional<ExactNumber::Words> ExactNumber::narrow() const {
    if (!m_narrow) return std::nullopt;
    return Words{static_cast<std::int64_t>(m_numerator), static_cast<std::int64_t>(m_denominator)};
}

std::optional<ExactNumber> ExactNumber::OfWords(bool negative, std::uint64_t magnitude,
                                                std::uint64_t denominator, int exponent) {
    if (magnitude != 0 && denominator != 1) {
        const Word g = WordGcd(magnitude, denominator);
        if (g != 1) {
            magnitude = DivideExactly(magnitude, g);
            denominator = DivideExactly(denominator, g);
        }
    }
    return OfCoprimeWords(negative, magnitude, denominator, exponent);
}

// Inlined into every operation that ends with it.
[[gnu::always_inline]] inline std::optional<ExactNumber> ExactNumber::OfCoprimeWords(
    bool negative, std::uint64_t magnitude, std::uint64_t denominator, int exponent) {
    if (magnitude == 0) return ExactNumber();
    if (!StripWords(magnitude, denominator, exponent)) return std::nullopt;
    constexpr auto kMost = static_cast<Word>(std::numeric_limits<std::int64_t>::max());
    const auto numerator = static_cast<Int128>(magnitude);
    return ExactNumber(negative ? -numerator : numerator, static_cast<Int128>(denominator),
                       exponent, magnitude <= kMost && denominator <= kMost);
}

// Plain: numbers made from parts are constants, made once.
std::optional<ExactNumber> ExactNumber::Of(Int128 numerator, Int128 denominator, int exponent) {
    return Wide::Of(numerator, denominator, exponent);
}

std::optional<ExactNumber> ExactNumber::FromText(std::string_view text) {
    std::size_t i = 0;
    std::size_t end = text.size();
    bool negative = false;
    // A text that starts and ends with a digit, as nearly all do, has no blanks and no sign.
    if (end == 0 || !IsDigit(text[0]) || !IsDigit(text[end - 1])) {
        while (i < end && IsBlank(text[i])) ++i;
        while (end > i && IsBlank(text[end - 1])) --end;
        if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    }
    // One pass over the mantissa. Up to 19 digits (zeros too) lie below 10^19 < 2^64; a longer
    // mantissa is read in 128 bits.
    const std::size_t start = i;
    std::size_t point = end;
    Word digits = 0;
    for (; i < end; ++i) {
        // Unsigned throughout: any other character gives a digit of 10 or more.
        const Word digit = static_cast<unsigned char>(text[i]) - Word{'0'};
        if (digit < 10) {
            digits = digits * 10 + digit;  // wraps only past 19 digits, which are read again
        } else if (text[i] == '.' && point == end) {
            point = i;
        } else {
            break;
        }
    }
    const std::size_t count = i - start - (point == end ? 0 : 1);
    if (count == 0) return std::nullopt;
    if (count >= kWordPowers) return Wide::FromText(text);
    int exponent = point == end ? 0 : -static_cast<int>(i - point - 1);
    if (i < end && !AddWrittenExponent(text, i, end, exponent)) return std::nullopt;
    // OfCoprimeWords over the denominator 1.
    if (digits == 0) return ExactNumber();
    WordStripTens(digits, exponent);
    if (exponent > kMostExponent || exponent < -kMostExponent) return std::nullopt;
    constexpr auto kMost = static_cast<Word>(std::numeric_limits<std::int64_t>::max());
    const auto numerator = static_cast<Int128>(digits);
    return ExactNumber(negative ? -numerator : numerator, 1, exponent, digits <= kMost);
}

std::optional<ExactNumber> Add(const ExactNumber& a, const ExactNumber& b) {
    if (a.sign() == 0) return b;
    if (b.sign() == 0) return a;
    const int exponent = std::min(a.m_exponent, b.m_exponent);
    const int shiftA = a.m_exponent - exponent;
    const int shiftB = b.m_exponent - exponent;
    const auto wa = a.narrow();
    const auto wb = b.narrow();
    if (shiftA < kSignedWordPowers && shiftB < kSignedWordPowers && wa && wb) {
        const auto [an, ad] = *wa;
        const auto [bn, bd] = *wb;
        const auto scaleA =
            static_cast<SignedWord>(kWordPowersOfTen[static_cast<std::size_t>(shiftA)]);
        const auto scaleB =
            static_cast<SignedWord>(kWordPowersOfTen[static_cast<std::size_t>(shiftB)]);
        SignedWord partA = 0;
        SignedWord partB = 0;
        // Two decimals, as most values are: the steps below over g = 1 and the denominator 1.
        if (ad == 1 && bd == 1) {
            SignedWord sum = 0;
            if (!__builtin_mul_overflow(an, scaleA, &partA) &&
                !__builtin_mul_overflow(bn, scaleB, &partB) &&
                !__builtin_add_overflow(partA, partB, &sum))
                return ExactNumber::OfCoprimeWords(sum < 0, WordMagnitude(sum), 1, exponent);
            return ExactNumber::Wide::Add(a, b);
        }
        const auto g =
            static_cast<SignedWord>(WordGcd(static_cast<Word>(ad), static_cast<Word>(bd)));
        SignedWord termA = 0;
        SignedWord termB = 0;
        SignedWord denominator = 0;
        SignedWord numerator = 0;
        if (!__builtin_mul_overflow(an, scaleA, &partA) &&
            !__builtin_mul_overflow(bn, scaleB, &partB) &&
            !__builtin_mul_overflow(partA, Quotient(bd, g), &termA) &&
            !__builtin_mul_overflow(partB, Quotient(ad, g), &termB) &&
            !__builtin_mul_overflow(Quotient(ad, g), bd, &denominator) &&
            !__builtin_add_overflow(termA, termB, &numerator))
            return ExactNumber::OfWords(numerator < 0, WordMagnitude(numerator),
                                        static_cast<Word>(denominator), exponent);
    }
    return ExactNumber::Wide::Add(a, b);
}

std::optional<ExactNumber> Multiply(const ExactNumber& a, const ExactNumber& b) {
    if (a.sign() == 0 || b.sign() == 0) return ExactNumber();
    const auto wa = a.narrow();
    const auto wb = b.narrow();
    Word numerator = 0;
    Word denominator = 0;
    if (wa && wb &&
        WordProduct(WordMagnitude(wa->numerator), static_cast<Word>(wa->denominator),
                    WordMagnitude(wb->numerator), static_cast<Word>(wb->denominator), numerator,
                    denominator))
        return ExactNumber::OfCoprimeWords((wa->numerator < 0) != (wb->numerator < 0), numerator,
                                           denominator, a.m_exponent + b.m_exponent);
    return ExactNumber::Wide::Multiply(a, b);
}

// Plain: a 64-bit path of its own saved nothing on the bench's list, where fractions take
// RatioOfTexts' path and no other line comes here.
std::optional<ExactNumber> MultiplyDivide(const ExactNumber& a, const ExactNumber& b,
                                          const ExactNumber& c) {
    const auto quotient = Divide(a, c);
    if (!quotient) return std::nullopt;
    return Multiply(*quotient, b);
}

namespace {

// A text of 1 to 18 decimal digits and nothing else, as the pieces of a fraction are: its value,
// below 10^18 < 2^63. False for any other text.
bool ShortWholeNumber(std::string_view text, Word& value) {
    constexpr std::size_t kMostDigits = 18;
    if (text.size() > kMostDigits) return false;
    // An unsigned from_chars takes digits only: no sign, no blank, not an empty text.
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    return error == std::errc() && end == last;
}

}  // namespace

std::optional<ExactNumber> ExactNumber::RatioOfTexts(std::string_view numerator,
                                                     std::string_view denominator,
                                                     const ExactNumber& factor) {
    // Two short whole numbers, as a fraction's pieces nearly always are.
    Word a = 0;
    Word c = 0;
    if (ShortWholeNumber(numerator, a) && ShortWholeNumber(denominator, c))
        return RatioOfWholes(a, c, factor);
    const auto n = FromText(numerator);
    const auto d = FromText(denominator);
    if (!n || !d) return std::nullopt;
    return MultiplyDivide(*n, factor, *d);
}

std::optional<ExactNumber> ExactNumber::RatioOfWholes(std::uint64_t numerator,
                                                      std::uint64_t denominator,
                                                      const ExactNumber& factor) {
    // Taken as FromText reads them (the factors 10 into the exponent) through Divide's and
    // Multiply's steps in 64 bits, without the numbers between.
    Word a = numerator;
    Word c = denominator;
    const auto wf = factor.narrow();
    if (wf && factor.sign() != 0) {
        if (c == 0) return std::nullopt;
        if (a == 0) return ExactNumber();
        int exponent = 0;
        WordStripTens(a, exponent);
        int tens = 0;
        WordStripTens(c, tens);
        exponent -= tens;
        // The steps over the denominators 1: the quotient is a / g over c / g, which has no
        // factor 10 left to strip, and an exponent of at most 18 places.
        const Word g = WordGcd(a, c);
        Word n = 0;
        Word d = 0;
        if (WordProduct(DivideExactly(a, g), DivideExactly(c, g), WordMagnitude(wf->numerator),
                        static_cast<Word>(wf->denominator), n, d))
            return OfCoprimeWords(wf->numerator < 0, n, d, exponent + factor.m_exponent);
    }
    const auto n = Of(static_cast<Int128>(numerator));
    const auto d = Of(static_cast<Int128>(denominator));
    if (!n || !d) return std::nullopt;
    return MultiplyDivide(*n, factor, *d);
}

std::optional<int> Compare(const ExactNumber& a, const ExactNumber& b) {
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    if (a.sign() == 0) return 0;
    // a.n × b.d × 10^(a.e - e) against b.n × a.d × 10^(b.e - e), e the lower exponent, when
    // both fit 64 bits. The difference that the 128-bit path forms then fits too, and with
    // exponents this far inside the bound so does its exponent: that path gives this order.
    const int exponent = std::min(a.m_exponent, b.m_exponent);
    const int shiftA = a.m_exponent - exponent;
    const int shiftB = b.m_exponent - exponent;
    const auto wa = a.narrow();
    const auto wb = b.narrow();
    if (a.m_exponent >= -kInside && a.m_exponent <= kInside && b.m_exponent >= -kInside &&
        b.m_exponent <= kInside && shiftA < kSignedWordPowers && shiftB < kSignedWordPowers && wa &&
        wb) {
        const auto [an, ad] = *wa;
        const auto [bn, bd] = *wb;
        SignedWord left = 0;
        SignedWord right = 0;
        if (!__builtin_mul_overflow(an, bd, &left) &&
            !__builtin_mul_overflow(
                left, static_cast<SignedWord>(kWordPowersOfTen[static_cast<std::size_t>(shiftA)]),
                &left) &&
            !__builtin_mul_overflow(bn, ad, &right) &&
            !__builtin_mul_overflow(
                right, static_cast<SignedWord>(kWordPowersOfTen[static_cast<std::size_t>(shiftB)]),
                &right))
            return left < right ? -1 : (left > right ? 1 : 0);
    }
    return ExactNumber::CompareBy(a, b, &Add);
}

// Inlined into its two callers.
[[gnu::always_inline]] inline bool ExactNumber::keepWord(int n, DecimalRounding rounding,
                                                         bool& negative, Word& whole) const {
    const auto words = narrow();
    if (!words) return false;
    negative = words->numerator < 0;
    const Word x = WordMagnitude(words->numerator);
    const auto d = static_cast<Word>(words->denominator);
    // |value| × 10^n = x × 10^shift / d.
    const int shift = m_exponent + n;
    bool fraction = false;
    bool half = false;
    if (shift >= 0) {
        Word scaled = 0;
        if (shift >= kWordPowers ||
            __builtin_mul_overflow(x, kWordPowersOfTen[static_cast<std::size_t>(shift)], &scaled))
            return false;
        Word rest = 0;
        whole = Divided(scaled, d, rest);
        fraction = rest != 0;
        half = 2 * rest >= d;  // rest < d < 2^63
    } else {
        Word rest = 0;
        const Word q = Divided(x, d, rest);
        const int places = -shift;
        whole = 0;
        if (places >= kWordPowers) {
            // q < 2^63 < 10^20 / 2: the whole part is 0 and the fraction below a half.
            fraction = x != 0;
        } else {
            const Word p = kWordPowersOfTen[static_cast<std::size_t>(places)];
            Word m = 0;
            whole = DividedByPowerOfTen(q, places, m);
            fraction = m != 0 || rest != 0;
            half = 2 * m >= p;  // m <= q < 2^63
        }
    }
    // Below 2^63 + 1: no 128-bit bound to check.
    if (RoundsUp(rounding, negative, fraction, half)) ++whole;
    return true;
}

std::optional<ExactNumber> ExactNumber::keep(int n, DecimalRounding rounding) const {
    if (m_exponent + n >= 0 && m_denominator == 1) return *this;  // n decimals or fewer
    bool negative = false;
    Word whole = 0;
    if (!keepWord(n, rounding, negative, whole)) return Wide::Keep(*this, n, rounding);
    return OfCoprimeWords(negative, whole, 1, -n);
}

bool ExactNumber::writeKeptText(int n, DecimalRounding rounding, std::string& text) const {
    if (m_exponent + n >= 0 && m_denominator == 1) return writePlainText(text);
    bool negative = false;
    Word whole = 0;
    if (!keepWord(n, rounding, negative, whole)) {
        const auto kept = Wide::Keep(*this, n, rounding);
        return kept && kept->writePlainText(text);
    }
    // The text of OfCoprimeWords(negative, whole, 1, -n), without the number.
    if (whole == 0) {
        text.assign(1, '0');
        return true;
    }
    int exponent = -n;
    WordStripTens(whole, exponent);
    if (exponent > kMostExponent || exponent < -kMostExponent) return false;
    PlainWord(negative, whole, exponent, text);
    return true;
}

// Inlined into the texts that write it, the unconverted one above all.
[[gnu::always_inline]] inline bool ExactNumber::writePlain(std::string& text) const {
    const auto words = narrow();
    if (!words) return WriteWide(Wide::PlainText(*this), text);
    const auto [numerator, denominator] = *words;
    if (numerator == 0) {
        text.assign(1, '0');
        return true;
    }
    Word magnitude = WordMagnitude(numerator);
    auto d = static_cast<Word>(denominator);
    int exponent = m_exponent;
    // A denominator 2^k or 5^k (never both: no factor 10 is left) terminates after k places:
    // the numerator times 5^k or 2^k.
    if (d != 1) {
        const int twos = std::countr_zero(d);
        int places = 0;
        Word factor = 1;  // 5^places or 2^places: a denominator below 2^63 has at most 27 fives
        if (twos > 0) {
            d >>= twos;
            places = twos;
            factor = kWordPowersOfFive[static_cast<std::size_t>(std::min(places, kWordFives))];
        } else {
            for (; d % 5 == 0; ++places) d /= 5;
            factor = Word{1} << places;
        }
        if (d != 1) return false;
        // One product: it fits exactly when each of the places' steps would.
        if (places > kWordFives || __builtin_mul_overflow(magnitude, factor, &magnitude))
            return WriteWide(Wide::PlainText(*this), text);
        exponent -= places;
    }
    WordStripTens(magnitude, exponent);
    PlainWord(numerator < 0, magnitude, exponent, text);
    return true;
}

bool ExactNumber::writePlainText(std::string& text) const {
    return writePlain(text);
}

bool ExactNumber::writeUnconvertedText(std::string& text) const {
    if (writePlain(text)) return true;
    constexpr int kUnconvertedDecimals = 10;
    return writeKeptText(kUnconvertedDecimals, DecimalRounding::HalfAwayFromZero, text);
}

namespace {

// A text-writing member in the form that gives the text.
template <typename Write>
std::optional<std::string> Written(Write write) {
    std::string text;
    if (!write(text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> ExactNumber::keptText(int n, DecimalRounding rounding) const {
    return Written([&](std::string& text) { return writeKeptText(n, rounding, text); });
}

std::optional<std::string> ExactNumber::plainText() const {
    return Written([&](std::string& text) { return writePlainText(text); });
}

std::optional<std::string> ExactNumber::unconvertedText() const {
    return Written([&](std::string& text) { return writeUnconvertedText(text); });
}

}  // namespace tolvane
