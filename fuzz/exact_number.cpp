// The exact numbers' operations on any three operands: lines 0 to 2 are number texts, or two
// of them around a slash for their quotient (anything else is zero), line 3 the decimals of the
// roundings (its first byte, 0 to 11). Where GMP is found, every operation is held to its
// rationals (tests/oracle); everywhere, the 64-bit path gives the 128-bit path's parts, and the
// operations agree with one another.
#include "rules/exact_number.h"

#include "fuzz/checks.h"

#if TOLVANE_EXACT_ORACLE
#include "tests/oracle/exact_oracle.h"
#endif

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

ExactNumber Operand(const std::string& line) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) return ExactNumber::FromText(line).value_or(ExactNumber());
    const auto n = ExactNumber::FromText(std::string_view(line).substr(0, slash));
    const auto d = ExactNumber::FromText(std::string_view(line).substr(slash + 1));
    const auto q = n && d ? Divide(*n, *d) : std::nullopt;
    return q.value_or(ExactNumber());
}

bool SameParts(const std::optional<ExactNumber>& a, const std::optional<ExactNumber>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->numerator() == b->numerator() && a->denominator() == b->denominator() &&
           a->exponent() == b->exponent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputLines lines(data, size);
    const ExactNumber a = Operand(lines.line(0));
    const ExactNumber b = Operand(lines.line(1));
    const ExactNumber c = Operand(lines.line(2));
    const std::string last = lines.line(3);
    const int n = last.empty() ? 2 : static_cast<unsigned char>(last[0]) % 12;
    const std::string detail = lines.line(0) + " | " + lines.line(1) + " | " + lines.line(2);

#if TOLVANE_EXACT_ORACLE
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string line = lines.line(i);
        const std::size_t slash = line.find('/');
        const std::string broken =
            slash == std::string::npos
                ? oracle::CheckText(line)
                : oracle::CheckRatioOfTexts(std::string_view(line).substr(0, slash),
                                            std::string_view(line).substr(slash + 1), b);
        Require(broken.empty(), "held to GMP's rationals", broken);
    }
    const std::string broken = oracle::CheckOperations(a, b, c, n);
    Require(broken.empty(), "held to GMP's rationals", broken);
    // Parts from two operands, a's numerator over c's denominator.
    const std::string parts =
        oracle::CheckParts(a.numerator(), c.denominator(), a.exponent() - c.exponent());
    Require(parts.empty(), "held to GMP's rationals", parts);
#endif

    using Wide = ExactNumber::Wide;
    Require(SameParts(Add(a, b), Wide::Add(a, b)), "the sum's two paths agree", detail);
    Require(SameParts(Multiply(a, b), Wide::Multiply(a, b)), "the product's two paths agree",
            detail);
    Require(Compare(a, b) == Wide::Compare(a, b), "the order's two paths agree", detail);
    for (const DecimalRounding rounding :
         {DecimalRounding::HalfAwayFromZero, DecimalRounding::TowardZero,
          DecimalRounding::TowardPlusInfinity})
        Require(SameParts(a.keep(n, rounding), Wide::Keep(a, n, rounding)),
                "the kept value's two paths agree", detail);
    Require(a.plainText() == Wide::PlainText(a), "the text's two paths agree", detail);

    // A quotient times its divisor, and a difference plus what it took off, give the number
    // back; a × b / c in one step is the quotient times b.
    const auto quotient = Divide(a, c);
    if (quotient) {
        const auto back = Multiply(*quotient, c);
        Require(!back || *back == a, "a quotient times its divisor is the dividend", detail);
    }
    Require(SameParts(MultiplyDivide(a, b, c),
                      quotient ? Multiply(*quotient, b) : std::optional<ExactNumber>()),
            "a × b / c in one step is the quotient times b", detail);
    if (const auto difference = Subtract(a, b)) {
        const auto back = Add(*difference, b);
        Require(!back || *back == a, "a difference plus what it took off is the number", detail);
    }
    return 0;
}
