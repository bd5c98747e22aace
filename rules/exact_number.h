#pragma once
// Exact numbers for the exact arithmetic: numerator / denominator × 10^exponent, the two parts
// 128-bit integers kept in lowest terms. A decimal text is held as the decimal it writes, a
// fraction as its rational; every operation is exact or says that it cannot be.
//
// The bound that holds: a number with at most 38 significant digits (any exponent from -1000 to
// 1000) is read exactly. A sum or difference needs the digits from the highest whole digit of
// either number to the lowest decimal of either to fit 38 digits, and × 25.4 three more; so
// numbers of up to 30 digits in plain notation, and the limits built from a dimension and a
// tolerance whose digits together span at most 34 places, are always exact. A result that would
// not fit gives nothing instead of a rounded value.
//
// Nearly every value of a drawing has parts below 2^63: the operations compute those in 64 bits,
// with every step checked, and take the 128-bit path only where a step would not fit. Both paths
// do the same steps on the same lowest terms, so they give the same results, and the 64-bit one
// fits only where the 128-bit one does. On the bench's list with --exact, the 64-bit path takes
// the instructions per line from 13,126 to 7,495 (callgrind); where one operation's own path
// gained less than 3 % (parts, a × b / c), that operation is the plain code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/numbers.h"

// GCC and clang have a 128-bit integer on every target the cores are built for (x86_64 Linux,
// MinGW-w64 x86_64, wasm32).
#if !defined(__SIZEOF_INT128__)
#error "the exact arithmetic needs the compiler's 128-bit integer"
#endif

namespace tolvane {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

class ExactNumber {
public:
    ExactNumber() = default;  // zero
    // Numerator / denominator × 10^exponent; the denominator must not be zero. Nothing when the
    // parts cannot be brought into range.
    static std::optional<ExactNumber> Of(Int128 numerator, Int128 denominator = 1,
                                         int exponent = 0);

    // The decimal a number text writes, by the grammar of TryTextToDouble. Nothing for a text that
    // is not a number, and for one beyond the bound (IsNumberText tells the two apart).
    static std::optional<ExactNumber> FromText(std::string_view text);

    int sign() const { return m_numerator > 0 ? 1 : (m_numerator < 0 ? -1 : 0); }
    // The parts in lowest terms: the denominator positive, neither part with a factor 10. One
    // value may have two forms (1/2 and 5 × 10^-1), one from each of two routes.
    Int128 numerator() const { return m_numerator; }
    Int128 denominator() const { return m_denominator; }
    int exponent() const { return m_exponent; }
    // Whether the values are equal, whichever forms hold them; never out of bounds.
    friend bool operator==(const ExactNumber& a, const ExactNumber& b);

    friend std::optional<ExactNumber> Add(const ExactNumber& a, const ExactNumber& b);
    friend std::optional<ExactNumber> Subtract(const ExactNumber& a, const ExactNumber& b);
    friend std::optional<ExactNumber> Multiply(const ExactNumber& a, const ExactNumber& b);
    // Nothing for a zero divisor too.
    friend std::optional<ExactNumber> Divide(const ExactNumber& a, const ExactNumber& b);
    // a / c × b: what Multiply(Divide(a, c), b) gives.
    friend std::optional<ExactNumber> MultiplyDivide(const ExactNumber& a, const ExactNumber& b,
                                                     const ExactNumber& c);
    // The sign of a - b.
    friend std::optional<int> Compare(const ExactNumber& a, const ExactNumber& b);
    // numerator / denominator × factor for the texts of two numbers: what
    // MultiplyDivide(FromText(numerator), factor, FromText(denominator)) gives, and nothing
    // where a text gives no number.
    static std::optional<ExactNumber> RatioOfTexts(std::string_view numerator,
                                                   std::string_view denominator,
                                                   const ExactNumber& factor);
    // The same for two whole numbers read already: what RatioOfTexts gives for their digits.
    static std::optional<ExactNumber> RatioOfWholes(std::uint64_t numerator,
                                                    std::uint64_t denominator,
                                                    const ExactNumber& factor);

    // Brought to n decimals in one step, exactly, as KeepDecimals does it on a single's decimal.
    std::optional<ExactNumber> keep(int n, DecimalRounding rounding) const;
    // keep(n, rounding)->plainText() in one step.
    std::optional<std::string> keptText(int n, DecimalRounding rounding) const;

    // Plain decimal notation ("2539999.746", "0.0000254", "-1.5", "0"), no exponent and no
    // trailing zeros; nothing when the decimal does not terminate (or would not fit).
    std::optional<std::string> plainText() const;
    // The exact plain text when the decimal terminates, otherwise the value rounded half away
    // from zero at 10 decimals; nothing when that would not fit.
    std::optional<std::string> unconvertedText() const;

    // The same three texts written over `text` in place, reusing its storage; false (and
    // `text` unspecified) where the forms above give nothing.
    bool writeKeptText(int n, DecimalRounding rounding, std::string& text) const;
    bool writePlainText(std::string& text) const;
    bool writeUnconvertedText(std::string& text) const;

    // The same operations in 128 bits throughout, without the 64-bit path: the reference that
    // the tests hold that path to.
    struct Wide {
        static std::optional<ExactNumber> Of(Int128 numerator, Int128 denominator, int exponent);
        static std::optional<ExactNumber> FromText(std::string_view text);
        static std::optional<ExactNumber> Add(const ExactNumber& a, const ExactNumber& b);
        static std::optional<ExactNumber> Multiply(const ExactNumber& a, const ExactNumber& b);
        static std::optional<int> Compare(const ExactNumber& a, const ExactNumber& b);
        static std::optional<ExactNumber> Keep(const ExactNumber& x, int n,
                                               DecimalRounding rounding);
        static std::optional<std::string> PlainText(const ExactNumber& x);
    };

private:
    ExactNumber(Int128 numerator, Int128 denominator, int exponent)
        : ExactNumber(numerator, denominator, exponent, Narrow(numerator, denominator)) {}
    ExactNumber(Int128 numerator, Int128 denominator, int exponent, bool narrow)
        : m_numerator(numerator),
          m_denominator(denominator),
          m_exponent(exponent),
          m_narrow(narrow) {}

    // Whether both parts lie below 2^63 in magnitude.
    static bool Narrow(Int128 numerator, Int128 denominator);

    // writePlainText's steps.
    bool writePlain(std::string& text) const;
    // keep on 64-bit parts: the magnitude at n decimals and its sign; false where the parts or
    // a step do not fit 64 bits.
    bool keepWord(int n, DecimalRounding rounding, bool& negative, std::uint64_t& whole) const;
    // The parts in 64 bits, when they are narrow.
    struct Words {
        std::int64_t numerator = 0;
        std::int64_t denominator = 1;
    };
    std::optional<Words> narrow() const;
    // Of on 64-bit parts: a magnitude with its sign over a positive denominator.
    static std::optional<ExactNumber> OfWords(bool negative, std::uint64_t magnitude,
                                              std::uint64_t denominator, int exponent);
    // The same for parts without a common factor.
    static std::optional<ExactNumber> OfCoprimeWords(bool negative, std::uint64_t magnitude,
                                                     std::uint64_t denominator, int exponent);
    // Compare with the given addition.
    using Addition = std::optional<ExactNumber> (*)(const ExactNumber&, const ExactNumber&);
    static std::optional<int> CompareBy(const ExactNumber& a, const ExactNumber& b, Addition add);

    Int128 m_numerator = 0;
    Int128 m_denominator = 1;  // positive; no factor 10 and none in common with the numerator
    int m_exponent = 0;        // no factor 10 left in the numerator
    bool m_narrow = true;      // Narrow(m_numerator, m_denominator), known when it is made
};

}  // namespace tolvane
