/*
 * Checks shown and rounded numbers by exact decimal comparison, so that no float rounding in the
 * checks can hide or invent an error. A single becomes its shortest decimal, bounds are built as
 * integers in a fine decimal unit, and the two are compared digit by digit. Texts go another way:
 * StoredBehind first finds a single that explains a pair of shown texts, and its caller can then
 * pass that single to CheckKept. The first property that does not hold aborts the process, so
 * later checks may rely on earlier ones.
 */
#include "fuzz/checks.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tolvane::fuzz {
namespace {

// An exact decimal ±digits × 10^exponent, compared without any rounding.
using Decimal = ShortestDecimal;

// Zero has sign 0 whatever its negative flag says, so both zeros compare equal.
int Sign(const Decimal& d) {
    if (d.digits == 0) return 0;
    return d.negative ? -1 : 1;
}

// |a| against |b|: by the place of the leading digit, then digit by digit.
int CompareMagnitude(const Decimal& a, const Decimal& b) {
    // Zero has no leading digit to place, so it is settled before the lengths are used.
    if (a.digits == 0 || b.digits == 0) return (a.digits != 0) - (b.digits != 0);
    std::string sa = std::to_string(a.digits);
    std::string sb = std::to_string(b.digits);
    // Digit count plus exponent places the leading digit: 25e-1 gives 2 - 1 = 1 and 3e0 gives 1 +
    // 0 = 1. On such a tie the digits are padded to "25" and "30", where text order is numeric
    // order.
    const long long leadA = static_cast<long long>(sa.size()) + a.exponent;
    const long long leadB = static_cast<long long>(sb.size()) + b.exponent;
    if (leadA != leadB) return leadA < leadB ? -1 : 1;
    const std::size_t length = std::max(sa.size(), sb.size());
    sa.resize(length, '0');
    sb.resize(length, '0');
    return sa.compare(sb) < 0 ? -1 : (sa == sb ? 0 : 1);
}

int Compare(const Decimal& a, const Decimal& b) {
    const int sa = Sign(a);
    const int sb = Sign(b);
    if (sa != sb) return sa < sb ? -1 : 1;
    const int m = CompareMagnitude(a, b);
    // Between two negatives the larger magnitude is the smaller value, so the result is flipped.
    return sa < 0 ? -m : m;
}

// The value in units of 10^exponent, as a signed integer; the caller knows it is small.
std::int64_t Scaled(const Decimal& d, int exponent) {
    Require(d.exponent >= exponent, "check: scaled to a finer unit only");
    std::int64_t value = static_cast<std::int64_t>(d.digits);
    for (int i = exponent; i < d.exponent; ++i) {
        // Tested before the multiplication, so a value that is too large ends the run instead of
        // overflowing. 25e-1 in units of 10^-3 takes two steps: 25, 250, 2500.
        Require(value < std::numeric_limits<std::int64_t>::max() / 10, "check: small enough");
        value *= 10;
    }
    return d.negative ? -value : value;
}

// Trailing zeros may stay in the digits, since CompareMagnitude pads the shorter number: 2500e-3
// equals 25e-1.
Decimal FromScaled(std::int64_t value, int exponent) {
    return {value < 0, static_cast<std::uint64_t>(value < 0 ? -value : value), exponent};
}

std::string Describe(const Decimal& d) {
    return (d.negative ? "-" : "") + std::to_string(d.digits) + "e" + std::to_string(d.exponent);
}

}  // namespace

void Fail(std::string_view property, std::string_view detail) {
    // The views need not end in a null character, so their lengths are passed as precisions.
    std::fprintf(stderr, "\n*** property broken: %.*s\n*** %.*s\n",
                 static_cast<int>(property.size()), property.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

InputLines::InputLines(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (;;) {
        const std::size_t end = text.find('\n');
        m_lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::string InputLines::line(std::size_t index) const {
    return index < m_lines.size() ? m_lines[index] : std::string();
}

bool InputLines::flag(std::size_t index) const {
    return index < m_lines[0].size() && m_lines[0][index] == '1';
}

void CheckShownNumber(std::string_view text, std::string_view where) {
    const std::string detail = std::string(where) + ": '" + std::string(text) + "'";
    Require(!text.empty(), "a shown number is not empty", detail);
    for (std::string_view word : {"inf", "INF", "Inf", "nan", "NAN", "NaN"})
        Require(text.find(word) == std::string_view::npos, "a shown number is finite", detail);
    const auto value = TryTextToSingle(text);
    Require(value.has_value(), "a shown number reads back with TryTextToSingle", detail);
    Require(std::isfinite(*value), "a shown number reads back finite", detail);
    // Negative zero equals 0.0F, so the minus sign has to be looked for in the text; front() is
    // valid because empty text has already failed.
    Require(!(*value == 0.0F && text.front() == '-'), "a shown number is no negative zero", detail);
}

void CheckShownDecimals(std::string_view text, int n, std::string_view where) {
    if (text.find('E') != std::string_view::npos) return;
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    Require(decimals <= static_cast<std::size_t>(n), "no more decimals than the method keeps",
            std::string(where) + ": '" + std::string(text) + "'");
}

void CheckKept(float x, float kept, int n, DecimalRounding rounding, std::string_view where) {
    const Decimal X = ToShortestDecimal(x);
    const Decimal R = ToShortestDecimal(kept);
    const std::string detail = std::string(where) + ": x " + Describe(X) + ", kept " + Describe(R) +
                               " at " + std::to_string(n) + " decimals";
    // With n = 2, 1.25 is 125e-2 and must come back unchanged, while 1255e-3 goes on to the
    // rounding checks. NaN is unequal to itself and needs its own test.
    if (!std::isfinite(x) || X.digits == 0 || X.exponent >= -n) {
        Require(std::isnan(x) ? std::isnan(kept) : kept == x,
                "a value with n decimals or fewer is kept as it is", detail);
        return;
    }
    Require(R.digits == 0 || R.exponent >= -n, "a kept value has at most n decimals", detail);
    Require(!(kept == 0.0F && std::signbit(kept)), "a kept value is no negative zero", detail);
    // Bounds in tenths of a unit of the n-th decimal. X has more than n decimals and at most
    // nine digits, so |R| is below 10^(9-n) and R in tenths below 10^10.
    const int tenth = -(n + 1);
    const std::int64_t r = Scaled(R, tenth);
    switch (rounding) {
        case DecimalRounding::HalfAwayFromZero: {
            // For x = 1.255 kept as 1.26 at n = 2, r is 1260 and the lower bound 1255 equals X: an
            // exact half, so |R| must exceed |X|. For -1.255 the upper bound is the one met, hence
            // both are tested.
            const int low = Compare(X, FromScaled(r - 5, tenth));
            const int high = Compare(X, FromScaled(r + 5, tenth));
            Require(low >= 0 && high <= 0, "rounded within half a unit", detail);
            if (low == 0 || high == 0)
                Require(CompareMagnitude(R, X) > 0, "an exact half rounds away from zero", detail);
            break;
        }
        case DecimalRounding::TowardZero:
            // A small value may be cut to zero and lose its sign, as -0.004 does at two decimals.
            Require(Sign(R) == 0 || Sign(R) == Sign(X), "a cut keeps the sign", detail);
            Require(CompareMagnitude(R, X) <= 0, "a cut is never farther from zero", detail);
            // Magnitudes make one bound serve both signs: -1.259 cut to -1.25 gives 1259 < 1260.
            Require(CompareMagnitude(X, FromScaled((r < 0 ? -r : r) + 10, tenth)) < 0,
                    "a cut is within one unit", detail);
            break;
        case DecimalRounding::TowardPlusInfinity:
            Require(Compare(R, X) >= 0, "a raise is never below", detail);
            // Strict, so a raise by a whole unit fails: 1.251 raised to 1.26 passes because 1251 >
            // 1250.
            Require(Compare(X, FromScaled(r - 10, tenth)) > 0, "a raise is within one unit",
                    detail);
            break;
    }
}

#ifdef _WIN32
// Windows has no memory file: a temporary file, binary, that goes away when it is closed.
int MemoryFile(std::string_view bytes) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    Require(::GetTempPathW(MAX_PATH + 1, folder) != 0 &&
                ::GetTempFileNameW(folder, L"lin", 0, name) != 0,
            "a temporary file is named");
    // GetTempFileNameW has already created the file, so no create flag is needed. Binary mode
    // keeps line feeds and other bytes untranslated.
    const int fd = ::_wopen(name, _O_RDWR | _O_BINARY | _O_TEMPORARY);
    Require(fd >= 0, "a temporary file opens");
    Require(::_write(fd, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                static_cast<int>(bytes.size()),
            "the bytes are written whole");
    ::_lseek(fd, 0, SEEK_SET);
    return fd;
}
#else
int MemoryFile(std::string_view bytes) {
    const int fd = ::memfd_create("lines", MFD_CLOEXEC);
    Require(fd >= 0, "a memory file opens");
    // A short write also counts as failure, since the reader would otherwise see cut-off input.
    // Writing leaves the offset at the end, so it is moved back before the descriptor is returned.
    Require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
            "the bytes are written whole");
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}
#endif

float StoredBehind(std::string_view raw, std::string_view converted, int n,
                   DecimalRounding rounding, std::string_view where) {
    const std::string detail = std::string(where) + ": unconverted '" + std::string(raw) +
                               "', converted '" + std::string(converted) + "' at " +
                               std::to_string(n) + " decimals";
    const std::optional<float> read = TryTextToSingle(raw);
    Require(read.has_value(), "an unconverted text reads back", detail);
    // A text of 7 significant digits stands for a few dozen singles at most.
    constexpr int kMostSteps = 64;
    // Several singles can share a text yet round differently: 1.125 and the single just below it
    // both show "1.125", but at two decimals the nearest method gives 1.13 and 1.12. The search
    // walks down from the value read, then up from it again.
    for (const float toward :
         {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}) {
        float candidate = *read;
        // A walk ends at the first neighbour with another text. If the value read does not itself
        // show as raw, neither walk tests a candidate and the function fails.
        for (int step = 0; step < kMostSteps && SingleToText(candidate) == raw; ++step) {
            if (KeptToText(KeepDecimals(candidate, n, rounding), n) == converted) return candidate;
            candidate = std::nextafter(candidate, toward);
        }
    }
    Fail("the converted value is the method applied to the unconverted one", detail);
}

}  // namespace tolvane::fuzz
