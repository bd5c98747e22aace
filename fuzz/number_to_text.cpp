// SingleToText on any bit pattern: the first 4 bytes as a single. The text is checked against the
// value's exact decimal expansion rounded half away from zero to 7 significant digits, written
// plainly from 10^-4 up to below 10^7.
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

#include "fuzz/checks.h"

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

// Significant digits without leading or trailing zeros, the first of them at 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
    bool operator==(const Digits&) const = default;
};

void TrimZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The exact expansion (a double has at most 767 significant digits), rounded half away from
// zero by the first digit dropped: any digits after it only make the dropped part larger.
Digits Rounded(double magnitude, int significant) {
    std::array<char, 1000> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, 800)
                         .ptr;
    const std::string_view written(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = written.find('e');
    std::string all;
    for (char c : written.substr(0, e))
        if (c != '.') all += c;
    Digits d;
    d.exponent = std::atoi(std::string(written.substr(e + 1)).c_str());
    d.digits = all.substr(0, static_cast<std::size_t>(significant));
    if (all[static_cast<std::size_t>(significant)] >= '5') {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    TrimZeros(d.digits);
    return d;
}

// What a shown text says: its digits and the place of the first, and whether it has an exponent.
Digits Read(std::string_view text, bool& exponentForm) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t e = text.find('E');
    exponentForm = e != std::string_view::npos;
    int exponent = exponentForm ? std::atoi(std::string(text.substr(e + 1)).c_str()) : 0;
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const auto intLength =
        static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    Digits d{digits.substr(first), intLength - 1 - static_cast<int>(first) + exponent};
    TrimZeros(d.digits);
    return d;
}

void CheckText(double value, const std::string& text, int significant, const char* service) {
    const std::string detail =
        std::string(service) + " of " + std::to_string(value) + " gives '" + text + "'";
    Require(!text.empty(), "a text is never empty", detail);
    if (!std::isfinite(value) || value == 0.0) {
        Require(text == "0", "zero and what is no number are written 0", detail);
        return;
    }
    Require((text.front() == '-') == (value < 0.0), "the sign is written for a negative", detail);
    bool exponentForm = false;
    const Digits shown = Read(text, exponentForm);
    const Digits expected = Rounded(std::fabs(value), significant);
    Require(shown == expected, "the digits are the value's rounded half away from zero", detail);
    Require(exponentForm == (expected.exponent < -4 || expected.exponent >= significant),
            "plain notation from 10^-4 up to the digits' reach", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 4) {
        float single = 0;
        std::memcpy(&single, data, sizeof single);
        const std::string text = SingleToText(single);
        CheckText(static_cast<double>(single), text, 7, "SingleToText");
        if (std::isfinite(single)) CheckShownNumber(text, "SingleToText");
    }
    return 0;
}
