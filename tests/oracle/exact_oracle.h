#pragma once
// ExactNumber held to GMP's rationals, which have no bound: each check runs one operation of
// ExactNumber on its operands and compares it with the exact rational result. A value given must
// be that result, in lowest terms inside the bound; nothing may be given only where the bound
// allows it: a text or a set of parts whose value does not fit, a plain text of a decimal that
// does not terminate or does not fit, or operands past the sizes below which every step fits.
// Linked by the tests and the fuzz targets, never by a core.
//
// A check gives the property that broke and the operands, or an empty text when all held.

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/exact_number.h"

namespace tolvane::oracle {

mpz_class Big(Int128 value);
mpq_class Value(const ExactNumber& x);
// The value brought to n decimals in one step.
mpq_class Kept(const mpq_class& value, int n, DecimalRounding rounding);
// The plain decimal text of a value whose decimal terminates and whose digits fit 2^127 - 1;
// nothing otherwise.
std::optional<std::string> PlainText(const mpq_class& value);

// 2^63, 2^64, 2^127 and 2^128 and their neighbours, where the parts leave 64 and 128 bits,
// as whole-number texts.
std::vector<std::string> EdgeTexts();

// Reading a text (its value read digit by digit, whether it is a number by IsNumberText's
// grammar), and the parts n / d × 10^e.
std::string CheckText(std::string_view text);
std::string CheckParts(Int128 numerator, Int128 denominator, int exponent);
// Sum, difference, product, quotient, a × b / c, the order and equality of a and b, and a's
// texts and its roundings at n decimals.
std::string CheckOperations(const ExactNumber& a, const ExactNumber& b, const ExactNumber& c,
                            int n);
// The ratio of two texts times a factor, the texts read as CheckText reads them.
std::string CheckRatioOfTexts(std::string_view numerator, std::string_view denominator,
                              const ExactNumber& factor);

}  // namespace tolvane::oracle
