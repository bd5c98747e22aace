// TextToSingle, TextToDouble and TextToLong on any text. All three read numbers by one grammar,
// so they agree on what a number is, and each gives its own type's nearest value of it.
#include <cfloat>
#include <cmath>
#include <limits>

#include "fuzz/checks.h"

using namespace tolvane;
using namespace tolvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto single = Try([&] { return TextToSingle(text); });
    const auto wide = Try([&] { return TextToDouble(text); });
    const auto whole = Try([&] { return TextToLong(text); });

    // Blanks around a number are accepted, and change nothing.
    const auto padded = Try([&] { return TextToDouble(" \t" + text + " "); });
    Require(padded.has_value() == wide.has_value() && (!wide || *padded == *wide),
            "blanks around the text change nothing", text);

    if (!wide) {
        Require(!single && !whole, "a text that is no double is no single and no integer", text);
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

    // The integer is the double rounded to the nearest, halves to even, when it fits.
    const double rounded = std::nearbyint(*wide);
    const bool fits = rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
                      rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
    Require(whole.has_value() == fits, "an integer is read exactly when it fits", text);
    if (whole)
        Require(static_cast<double>(*whole) == rounded, "an integer is rounded to even", text);
    return 0;
}
