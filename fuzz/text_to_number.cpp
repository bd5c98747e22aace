// TryTextToSingle, TryTextToDouble and the exact reading on any text. All read numbers by one
// grammar, so they agree on what a number is, and each gives its own type's nearest value of it.
// A text with a slash is read as a fraction's two pieces as well.
#include <cfloat>
#include <cmath>
#include <limits>

#include "fuzz/checks.h"
#include "rules/exact_number.h"

#if TOLVANE_EXACT_ORACLE
#include "tests/oracle/exact_oracle.h"
#endif

using namespace tolvane;
using namespace tolvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto single = TryTextToSingle(text);
    const auto wide = TryTextToDouble(text);
    // The exact reading takes number texts only, and every number text that has a double.
    const auto exact = ExactNumber::FromText(text);
    Require(!exact || IsNumberText(text), "an exact value is read from a number text", text);
    Require(!wide || IsNumberText(text), "a double is read from a number text", text);
    if (exact && wide)
        Require(exact->sign() == (*wide > 0) - (*wide < 0) || *wide == 0.0,
                "the exact value has the double's sign", text);

#if TOLVANE_EXACT_ORACLE
    // The exact value is the text's own, held to GMP's rationals.
    const std::string broken = oracle::CheckText(text);
    Require(broken.empty(), "the exact reading is held to GMP's rationals", broken);
#endif

    // A fraction's pieces, read straight from their digits, give the ratio of the numbers they
    // write.
    if (const std::size_t slash = text.find('/'); slash != std::string::npos) {
        const std::string_view numerator = std::string_view(text).substr(0, slash);
        const std::string_view denominator = std::string_view(text).substr(slash + 1);
        const auto n = ExactNumber::FromText(numerator);
        const auto d = ExactNumber::FromText(denominator);
        static const ExactNumber kMmPerInch = *ExactNumber::Of(254, 1, -1);
        Require(ExactNumber::RatioOfTexts(numerator, denominator, kMmPerInch) ==
                    (n && d ? MultiplyDivide(*n, kMmPerInch, *d) : std::optional<ExactNumber>()),
                "a ratio of texts is the quotient of their numbers", text);
#if TOLVANE_EXACT_ORACLE
        const std::string ratio = oracle::CheckRatioOfTexts(numerator, denominator, kMmPerInch);
        Require(ratio.empty(), "a ratio of texts is held to GMP's rationals", ratio);
#endif
    }

    // Blanks around a number are accepted, and change nothing.
    const auto padded = TryTextToDouble(" \t" + text + " ");
    Require(padded.has_value() == wide.has_value() && (!wide || *padded == *wide),
            "blanks around the text change nothing", text);

    if (!wide) {
        Require(!single, "a text that is no double is no single", text);
        return 0;
    }
    Require(std::isfinite(*wide), "a double read is finite", text);

    // The single is the decimal's nearest single, so at most one step from the double's
    // nearest single (the double was rounded once already); within the single range the text
    // must be accepted.
    if (std::fabs(*wide) <= static_cast<double>(FLT_MAX)) {
        Require(single.has_value(), "a number within the single range reads as a single", text);
        const auto nearest = static_cast<float>(*wide);
        const float inf = std::numeric_limits<float>::infinity();
        Require(*single == nearest || *single == std::nextafter(nearest, inf) ||
                    *single == std::nextafter(nearest, -inf),
                "a single is the nearest of the number", text);
    } else if (single) {
        Require(std::fabs(*single) == FLT_MAX, "beyond FLT_MAX only FLT_MAX itself is taken", text);
    }
    return 0;
}
