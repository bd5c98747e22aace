/*
 * Works out each expected result over GMP integers and rationals and sets it beside what
 * ExactNumber gave. Operands enter GMP through Big and Value, and texts through DecimalOfText, a
 * second reader of the number grammar that shares no code with FromText here. Values are then
 * judged by Against for presence, shape and equality in that order, and texts by AgainstText. The
 * SmallFor tests and the fits flags decide where giving nothing counts as a break. Nothing is
 * asserted: the first break found goes back to the caller as a sentence.
 */
#include "tests/oracle/exact_oracle.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace tolvane::oracle {
namespace {

// Holds in both directions, ends included, and for the exponent after the factors 10 are taken
// off: 10e1000 counts as 1e1001 and is out.
constexpr int kMostExponent = 1000;

// Negates in the unsigned type, where wrapping is defined. The least Int128, -2^127, has no
// positive counterpart in its own type but comes out here as 2^127.
UInt128 Magnitude(Int128 value) {
    return value < 0 ? UInt128{0} - static_cast<UInt128>(value) : static_cast<UInt128>(value);
}

// n must not be negative, since the cast would turn it into an enormous power. Callers with a
// signed exponent pass its absolute value and then choose between multiplying and dividing.
mpz_class PowerOfTen(long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return p;
}

// 2^127 - 1, the largest part kept.
const mpz_class& Greatest() {
    static const mpz_class greatest = (mpz_class(1) << 127) - 1;
    return greatest;
}

// The bound is the same on both sides, so -2^127 does not fit although an Int128 can hold it.
bool Fits(const mpz_class& part) {
    return abs(part) <= Greatest();
}

// The factors 10 of a value taken off, counted.
long StripTens(mpz_class& value) {
    long count = 0;
    // Zero is divisible by 10 without end, so the loop below would never finish on it.
    if (value == 0) return 0;
    while (mpz_divisible_ui_p(value.get_mpz_t(), 10) != 0) {
        value /= 10;
        ++count;
    }
    return count;
}

// A terminating decimal as ±digits × 10^exponent, digits without a factor 10 (0 for zero);
// nothing when the decimal does not terminate.
struct Decimal {
    // Carries the sign as well. With the factors 10 gone, each value has one form, so a test of
    // digits and exponent does not depend on how the value was written.
    mpz_class digits;
    long exponent = 0;
};

// A fraction in lowest terms terminates only if its denominator has no prime factor but 2 and 5.
// For 3/40 the denominator gives three twos and one five, so three places are needed: 3 × 1000 /
// 40 = 75 with exponent -3, which is 0.075.
std::optional<Decimal> AsDecimal(const mpq_class& value) {
    mpz_class d = value.get_den();
    long twos = 0;
    long fives = 0;
    for (; mpz_divisible_ui_p(d.get_mpz_t(), 2) != 0; ++twos) d /= 2;
    for (; mpz_divisible_ui_p(d.get_mpz_t(), 5) != 0; ++fives) d /= 5;
    if (d != 1) return std::nullopt;
    const long places = std::max(twos, fives);
    // The division leaves no remainder, because 10^places holds every 2 and 5 of the denominator.
    Decimal decimal{value.get_num() * PowerOfTen(places) / value.get_den(), -places};
    if (decimal.digits == 0) return Decimal{};
    decimal.exponent += StripTens(decimal.digits);
    return decimal;
}

// Values written as n/d e k, the factors 10 of n and d in k: short at any exponent.
// The digits and the power of ten a number text writes, read digit by digit, the factors 10
// of the digits in the power; nothing for a text that is not one.
std::optional<Decimal> DecimalOfText(std::string_view text) {
    // Blanks go from the two ends only. One after the sign or before the e stops the digit loop
    // and makes the text no number.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // For 12.50e3 the loop leaves digits 1250 and exponent -2, the written exponent makes that 1,
    // and taking off one factor 10 gives 125 with exponent 2, which is 12500.
    Decimal decimal;
    bool point = false;
    bool anyDigit = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            decimal.digits = decimal.digits * 10 + (c - '0');
            anyDigit = true;
            if (point) --decimal.exponent;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" are numbers while "." and
    // "e5" are not.
    if (!anyDigit) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        ++i;
        bool below = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) below = text[i++] == '-';
        // An e, with or without a sign, needs at least one digit after it.
        if (i == text.size()) return std::nullopt;
        // Past a million the exponent only needs to stay far beyond the bound.
        long written = 0;
        for (; i < text.size(); ++i) {
            // Tested before the cap below, so a stray character is still refused after the
            // exponent has stopped growing.
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            if (written < 1'000'000) written = written * 10 + (text[i] - '0');
        }
        decimal.exponent += below ? -written : written;
    }
    // Zero drops its sign and its exponent, so -0 and 0e5000 are both plain zero and inside the
    // bound.
    if (decimal.digits == 0) return Decimal{};
    decimal.exponent += StripTens(decimal.digits);
    if (negative) decimal.digits = -decimal.digits;
    return decimal;
}

// Factors 10 of the numerator raise the exponent and those of the denominator lower it: 1200/7
// reads 12/7e2, and 3/200 reads 3/2e-2.
std::string Describe(const mpq_class& value) {
    mpz_class n = value.get_num();
    mpz_class d = value.get_den();
    const long e = StripTens(n) - StripTens(d);
    return n.get_str() + "/" + d.get_str() + "e" + std::to_string(e);
}

std::string Describe(const ExactNumber& x) {
    return Big(x.numerator()).get_str() + "/" + Big(x.denominator()).get_str() + "e" +
           std::to_string(x.exponent());
}

// The form ExactNumber keeps its values in: lowest terms, a positive denominator, no factor 10
// in either part, each part and the exponent inside the bound.
bool InShape(const ExactNumber& x) {
    const mpz_class n = Big(x.numerator());
    const mpz_class d = Big(x.denominator());
    // Zero has a single accepted form, 0/1e0.
    if (n == 0) return d == 1 && x.exponent() == 0;
    return d > 0 && gcd(n, d) == 1 && mpz_divisible_ui_p(n.get_mpz_t(), 10) == 0 &&
           mpz_divisible_ui_p(d.get_mpz_t(), 10) == 0 && Fits(n) && Fits(d) &&
           std::abs(x.exponent()) <= kMostExponent;
}

// The larger bit width of a number's two parts.
int Bits(const ExactNumber& x) {
    const auto width = [](Int128 part) {
        int bits = 0;
        for (UInt128 m = Magnitude(part); m != 0; m >>= 1) ++bits;
        return bits;
    };
    return std::max(width(x.numerator()), width(x.denominator()));
}

// Operands this small, their exponents this far inside the bound, take every step of the
// operation inside 2^127: there the operation must give a value.
bool SmallForSum(const ExactNumber& a, const ExactNumber& b) {
    // Cross products of 40-bit parts take at most 80 bits, lining up exponents 10 apart multiplies
    // by 10^10, which is 34 bits more, and the sum may carry one: 115 bits. Exponents up to 900
    // leave room for factors 10 moved into them.
    return Bits(a) <= 40 && Bits(b) <= 40 && std::abs(a.exponent() - b.exponent()) <= 10 &&
           std::abs(a.exponent()) <= 900 && std::abs(b.exponent()) <= 900;
}
bool SmallForProduct(const ExactNumber& a, const ExactNumber& b) {
    // Two 60-bit parts multiply to at most 120 bits. The exponents are added by size, so the limit
    // serves the quotient as well, where they are subtracted.
    return Bits(a) <= 60 && Bits(b) <= 60 && std::abs(a.exponent()) + std::abs(b.exponent()) <= 900;
}

// A result against its exact value: empty when it is that value in shape, or nothing where
// nothing is allowed.
std::string Against(const std::optional<ExactNumber>& result, const mpq_class& exact, bool mustGive,
                    std::string_view what, const std::string& operands) {
    const std::string where = std::string(what) + " of " + operands;
    if (!result) return mustGive ? where + ": nothing, not " + Describe(exact) : std::string();
    // Comes before Value, which canonicalizes and so needs a denominator other than zero. It also
    // catches a right value kept in a wrong form, such as 2/4.
    if (!InShape(*result)) return where + ": parts out of shape, " + Describe(*result);
    if (Value(*result) != exact)
        return where + ": " + Describe(*result) + ", not " + Describe(exact);
    return {};
}

// A text against the exact one.
std::string AgainstText(const std::optional<std::string>& text,
                        const std::optional<std::string>& exact, std::string_view what,
                        const std::string& operands) {
    // Two absent texts are equal, so giving nothing passes exactly where nothing is expected.
    if (text == exact) return {};
    return std::string(what) + " of " + operands + ": " + text.value_or("nothing") + ", not " +
           exact.value_or("nothing");
}

constexpr DecimalRounding kRoundings[] = {DecimalRounding::HalfAwayFromZero,
                                          DecimalRounding::TowardZero,
                                          DecimalRounding::TowardPlusInfinity};

}  // namespace

mpz_class Big(Int128 value) {
    const UInt128 m = Magnitude(value);
    // The low word stands first to match the -1 given to mpz_import, which means least significant
    // word first: 2^64 becomes {0, 1}. The import knows no sign, so it is put back at the end.
    const std::array<std::uint64_t, 2> words = {static_cast<std::uint64_t>(m),
                                                static_cast<std::uint64_t>(m >> 64)};
    mpz_class big;
    mpz_import(big.get_mpz_t(), words.size(), -1, sizeof(std::uint64_t), 0, 0, words.data());
    return value < 0 ? mpz_class(-big) : big;
}

mpq_class Value(const ExactNumber& x) {
    mpq_class value(Big(x.numerator()), Big(x.denominator()));
    // GMP's rational arithmetic and comparison expect lowest terms and a positive denominator, and
    // the constructor does not reduce.
    value.canonicalize();
    const mpz_class scale = PowerOfTen(std::abs(x.exponent()));
    return x.exponent() >= 0 ? mpq_class(value * scale) : mpq_class(value / scale);
}

// Scales by 10^n, rounds to a whole number and scales back, all on the exact value, so no earlier
// rounding can shift a tie. n must not be negative.
mpq_class Kept(const mpq_class& value, int n, DecimalRounding rounding) {
    const mpz_class scale = PowerOfTen(n);
    const mpq_class scaled = value * scale;
    mpz_class whole;
    switch (rounding) {
        case DecimalRounding::HalfAwayFromZero: {
            // Adds the half to the absolute value, takes the floor and restores the sign: 0.125 at
            // 2 decimals goes 12.5, 13, 0.13, and -0.125 gives -0.13.
            const mpq_class up = abs(scaled) + mpq_class(1, 2);
            mpz_fdiv_q(whole.get_mpz_t(), up.get_num_mpz_t(), up.get_den_mpz_t());
            if (scaled < 0) whole = -whole;
            break;
        }
        case DecimalRounding::TowardZero:
            mpz_tdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            break;
        case DecimalRounding::TowardPlusInfinity:
            // The ceiling moves negative values toward zero: -1.2 becomes -1, and 1.2 becomes 2.
            mpz_cdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            break;
    }
    mpq_class kept(whole, scale);
    kept.canonicalize();
    return kept;
}

std::optional<std::string> PlainText(const mpq_class& value) {
    const auto decimal = AsDecimal(value);
    // The digits are measured without their trailing zeros, so 10^500 still has a text.
    if (!decimal || !Fits(decimal->digits)) return std::nullopt;
    if (decimal->digits == 0) return std::string("0");
    const bool negative = decimal->digits < 0;
    std::string digits = mpz_class(abs(decimal->digits)).get_str();
    if (decimal->exponent >= 0) {
        digits.append(static_cast<std::size_t>(decimal->exponent), '0');
    } else {
        const auto places = static_cast<std::size_t>(-decimal->exponent);
        // Pads until one digit stands before the point. Digits 75 with 3 places get two zeros,
        // 0075, and the point goes in at 4 - 3 = 1: 0.075.
        if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
        digits.insert(digits.size() - places, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

std::vector<std::string> EdgeTexts() {
    std::vector<std::string> texts;
    // Of these only 2^127 and above are past the bound, so the texts fall on both sides of it.
    for (const unsigned long power : {63UL, 64UL, 127UL, 128UL})
        for (const int step : {-1, 0, 1})
            texts.push_back(mpz_class((mpz_class(1) << power) + step).get_str());
    return texts;
}

std::string CheckText(std::string_view text) {
    const std::string where = "'" + std::string(text) + "'";
    const auto decimal = DecimalOfText(text);
    if (decimal.has_value() != IsNumberText(text))
        return "reading " + where + ": a number text by one grammar only";
    const auto read = ExactNumber::FromText(text);
    if (!decimal) return read ? "reading " + where + ": a value from no number" : std::string();
    // Every decimal whose digits and exponent fit is read, and no other.
    const bool fits = decimal->digits == 0 ||
                      (Fits(decimal->digits) && std::abs(decimal->exponent) <= kMostExponent);
    if (!fits) return read ? "reading " + where + ": a value beyond the bound" : std::string();
    // Built only after the bound test, which keeps the power at 10^1000 or less. The capped
    // exponent of a text may still run to millions.
    const mpz_class scale = PowerOfTen(std::abs(decimal->exponent));
    mpq_class exact = decimal->exponent >= 0 ? mpq_class(decimal->digits * scale)
                                             : mpq_class(decimal->digits, scale);
    exact.canonicalize();
    return Against(read, exact, true, "reading", where);
}

std::string CheckParts(Int128 numerator, Int128 denominator, int exponent) {
    const std::string where = Big(numerator).get_str() + "/" + Big(denominator).get_str() + "e" +
                              std::to_string(exponent);
    const auto made = ExactNumber::Of(numerator, denominator, exponent);
    const mpz_class n = Big(numerator);
    const mpz_class d = Big(denominator);
    // Judges the parts as passed, before any reduction: -2^127/2 must be refused although its
    // lowest terms would fit.
    if (d == 0 || !Fits(n) || !Fits(d))
        return made ? "parts " + where + ": a value from parts it cannot hold" : std::string();
    // In lowest terms, the factors 10 into the exponent: inside the bound or not.
    mpq_class ratio(n, d);
    ratio.canonicalize();
    mpz_class top = ratio.get_num();
    mpz_class bottom = ratio.get_den();
    // The bound applies to the exponent after reduction: 300/7e999 becomes 3/7e1001 and must give
    // nothing.
    const long e = exponent + StripTens(top) - StripTens(bottom);
    const bool fits = top == 0 || std::abs(e) <= kMostExponent;
    const mpz_class scale = PowerOfTen(std::abs(exponent));
    const mpq_class exact = exponent >= 0 ? mpq_class(ratio * scale) : mpq_class(ratio / scale);
    if (made.has_value() != fits) return "parts " + where + ": " + (made ? "a value" : "nothing");
    return Against(made, exact, fits, "parts", where);
}

std::string CheckOperations(const ExactNumber& a, const ExactNumber& b, const ExactNumber& c,
                            int n) {
    const mpq_class va = Value(a);
    const mpq_class vb = Value(b);
    const mpq_class vc = Value(c);
    const std::string two = Describe(a) + " and " + Describe(b);
    std::string broken;
    // Keeps the first break. Later checks still run, but their findings are dropped.
    const auto check = [&broken](std::string found) {
        if (broken.empty()) broken = std::move(found);
    };
    check(Against(Add(a, b), va + vb, SmallForSum(a, b), "the sum", two));
    check(Against(Subtract(a, b), va - vb, SmallForSum(a, b), "the difference", two));
    check(Against(Multiply(a, b), va * vb, SmallForProduct(a, b), "the product", two));
    if (vb == 0) {
        // A zero divisor must give nothing, whatever the sizes of the operands.
        if (Divide(a, b)) check("the quotient of " + two + ": a value over zero");
    } else {
        check(Against(Divide(a, b), va / vb, SmallForProduct(a, b), "the quotient", two));
    }
    const std::string three = two + " over " + Describe(c);
    if (vc == 0) {
        if (MultiplyDivide(a, b, c)) check("a × b / c of " + three + ": a value over zero");
    } else {
        const bool small =
            Bits(a) <= 40 && Bits(b) <= 40 && Bits(c) <= 40 &&
            std::abs(a.exponent()) + std::abs(b.exponent()) + std::abs(c.exponent()) <= 900;
        check(Against(MultiplyDivide(a, b, c), va * vb / vc, small, "a × b / c", three));
    }
    // cmp promises only the sign of its result, so it is brought to -1, 0 or 1, the exact values
    // Compare is held to.
    const int order = cmp(va, vb) < 0 ? -1 : (cmp(va, vb) > 0 ? 1 : 0);
    const auto compared = Compare(a, b);
    if (compared ? *compared != order : SmallForSum(a, b))
        check("the order of " + two + ": " + (compared ? std::to_string(*compared) : "nothing") +
              ", not " + std::to_string(order));
    if ((a == b) != (va == vb)) check("the equality of " + two);
    if (a.sign() != sgn(va)) check("the sign of " + Describe(a));

    // The texts: the exact decimal where it terminates and fits, else the value at 10 decimals.
    const std::string one = Describe(a);
    const auto plain = PlainText(va);
    check(AgainstText(a.plainText(), plain, "the plain text", one));
    const mpq_class tenth = Kept(va, 10, DecimalRounding::HalfAwayFromZero);
    const auto unconverted = a.unconvertedText();
    // Without a plain text, giving nothing is accepted, but a text that is given must be the one
    // at 10 decimals: 0.3333333333 for 1/3.
    if (plain || unconverted)
        check(AgainstText(unconverted, plain ? plain : PlainText(tenth), "the unconverted text",
                          one));
    // Starts with other content and is reused for the roundings below, so a write that appends or
    // leaves old characters shows up.
    std::string inPlace(7, 'x');
    if (a.writeUnconvertedText(inPlace) != unconverted.has_value() ||
        (unconverted && inPlace != *unconverted))
        check("the unconverted text in place of " + one);

    // The roundings at n decimals: the value kept, and its text.
    const bool smallForKeep =
        Bits(a) <= 40 && std::abs(a.exponent()) <= 900 && std::abs(a.exponent() + n) <= 20;
    for (const DecimalRounding rounding : kRoundings) {
        const mpq_class exact = Kept(va, n, rounding);
        const std::string at = one + " at " + std::to_string(n) + " decimals, rounding " +
                               std::to_string(static_cast<int>(rounding));
        const auto kept = a.keep(n, rounding);
        // At 40 bits and a shift of at most 20 places, the scaled parts stay near 107 bits, so a
        // value is then required.
        check(Against(kept, exact, smallForKeep, "the kept value", at));
        const auto keptText = a.keptText(n, rounding);
        // The text must be absent exactly where keep gave nothing.
        check(AgainstText(keptText, kept ? PlainText(exact) : std::nullopt, "the kept text", at));
        if (a.writeKeptText(n, rounding, inPlace) != keptText.has_value() ||
            (keptText && inPlace != *keptText))
            check("the kept text in place of " + at);
    }
    return broken;
}

std::string CheckRatioOfTexts(std::string_view numerator, std::string_view denominator,
                              const ExactNumber& factor) {
    // Holds each reading to its text first, so the numbers read below can serve as operands of the
    // exact ratio.
    for (const std::string_view piece : {numerator, denominator}) {
        std::string broken = CheckText(piece);
        if (!broken.empty()) return broken;
    }
    const std::string where = "'" + std::string(numerator) + "'/'" + std::string(denominator) +
                              "' times " + Describe(factor);
    const auto ratio = ExactNumber::RatioOfTexts(numerator, denominator, factor);
    // The pieces' numbers, which CheckText holds to their texts.
    const auto n = ExactNumber::FromText(numerator);
    const auto d = ExactNumber::FromText(denominator);
    // A piece beyond the bound refuses the whole ratio, even where the quotient would fit: 1e1001
    // over 1e1001 must give nothing, not 1.
    if (!n || !d || d->sign() == 0)
        return ratio ? where + ": a ratio from no number" : std::string();
    const bool small =
        Bits(*n) <= 40 && Bits(*d) <= 40 && Bits(factor) <= 40 &&
        std::abs(n->exponent()) + std::abs(d->exponent()) + std::abs(factor.exponent()) <= 900;
    return Against(ratio, Value(*n) / Value(*d) * Value(factor), small, "the ratio", where);
}

}  // namespace tolvane::oracle
