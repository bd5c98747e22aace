/*
 * Turns one sheet of an .xlsx workbook held in memory into rows of text, each number written the
 * way its cell's format code shows it. Opening a sheet reads the package's relations, the
 * workbook, its relations, the shared strings and the styles whole, then leaves the sheet's own
 * part open in the archive. Rows are pulled after that: when the ready ones run out, another piece
 * is inflated into the expat parser, whose callbacks build cells and put them in the open row. The
 * archive handle, the parser and the row list share one state object, so a sheet is read once,
 * front to back. The number formatting in the first half stands apart from the archive and can be
 * called for a single value.
 */
#include "lists/xlsx_reader.h"

#include <expat.h>
#include <unzip.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>

#include "lists/line_text.h"
#include "lists/sheet_records.h"
#include "rules/charconv.h"

namespace tolvane::lists {
namespace {

// A part read whole (the workbook, its relations, shared strings, styles) is refused above this:
// an archive can claim any size.
constexpr std::size_t kMaxPartBytes = 512u * 1024 * 1024;
// A part is read, and a sheet parsed, this many bytes of XML at a time.
constexpr std::size_t kPartChunk = 64 * 1024;
constexpr std::size_t kSheetChunk = 256 * 1024;
// The last column a sheet can have (XFD).
constexpr std::size_t kMaxColumns = 16384;

// ---- Number formats -------------------------------------------------------------------------

// A number's decimal digits as the spreadsheet keeps them: 15 significant digits.
struct Digits {
    std::string digits;  // without leading zeros; empty for zero
    int point = 0;       // how many of the digits stand before the decimal point (may be < 0)
};

// The sign is dropped, since the loop keeps nothing but the digits, so callers deal with it
// themselves. 1234.5 is written as 1.23450000000000e+03, which gives the digits 12345 and point 4;
// 0.05 gives the digit 5 and point -1.
Digits FifteenDigits(double value) {
    Digits d;
    if (value == 0) return d;
    char buffer[64];
    // One digit before the point and 14 after it make the 15 significant ones. Rounding here also
    // removes binary noise: 0.1 + 0.2 comes out as a plain 3 with point 0.
    const auto [end, ec] = ToCharsScientific(buffer, buffer + sizeof buffer, value, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') d.digits.push_back(c);
    int exponent = 0;
    std::string_view power = text.substr(e + 1);
    // std::from_chars takes a minus but no plus, so the plus of e+03 has to go first or the
    // exponent would stay 0.
    if (!power.empty() && power.front() == '+') power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    // Scientific form has one digit before its point, so the count of digits before the real point
    // is the exponent plus one.
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The integer and fraction digits of `d` rounded half away from zero to `decimals` decimals.
void RoundAt(Digits d, int decimals, std::string& whole, std::string& fraction) {
    // How many digits survive the rounding. For 0.05 at 1 decimal this is -1 + 1 = 0: the 5 itself
    // decides, no digit is left, and the carry below makes it 0.1.
    const int keep = d.point + decimals;
    // Here the first digit lies at least two places past the last one kept, so the value is under
    // a tenth of that place and rounds to zero: 0.004 at 1 decimal.
    if (keep < 0) {
        d.digits.clear();
    } else if (static_cast<std::size_t>(keep) < d.digits.size()) {
        const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            // Carries the one leftwards through the nines until a digit can take it.
            int i = keep - 1;
            while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
                d.digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++d.digits[static_cast<std::size_t>(i)];
            } else {
                // The carry ran off the front, so the number gains a digit. 9.96 at 1 decimal
                // keeps 99, which turns to 00 and then 100 with point 2, read as 10.0.
                d.digits.insert(d.digits.begin(), '1');
                ++d.point;
            }
        }
    }
    whole.clear();
    fraction.clear();
    // Trailing zeros were cut from the digits, so places past their end are filled again: 1200 is
    // held as 12 with point 4.
    for (int i = 0; i < d.point; ++i)
        whole.push_back(static_cast<std::size_t>(i) < d.digits.size()
                            ? d.digits[static_cast<std::size_t>(i)]
                            : '0');
    for (int i = 0; i < decimals; ++i) {
        // Negative for the zeros between the point and the first digit: 0.05 has point -1, so its
        // first decimal is a 0 and its second the 5.
        const int at = d.point + i;
        fraction.push_back(at >= 0 && static_cast<std::size_t>(at) < d.digits.size()
                               ? d.digits[static_cast<std::size_t>(at)]
                               : '0');
    }
    // A value under 1 leaves the whole part empty; General and DecimalText add the zeros they
    // want.
    const std::size_t first = whole.find_first_not_of('0');
    whole.erase(0, first == std::string::npos ? whole.size() : first);
}

// The text of a number without a format of its own: at most 15 significant digits, no trailing
// zeros, and E notation at the extremes. Zero is a bare 0 whatever its sign.
std::string General(double value) {
    const Digits d = FifteenDigits(std::fabs(value));
    std::string out = value < 0 ? "-" : "";
    if (d.digits.empty()) return "0";
    // 15 digits before the point are still written out, so 1E+15, with 16, is the first large
    // power of ten in E notation. On the small side 0.000000001 has point -8 and is written out,
    // while 1E-10 is not.
    if (d.point > 15 || d.point < -8) {
        // Too large or small for its digits: the spreadsheet shows these in E notation.
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) out.append(".").append(d.digits.substr(1));
        const int exponent = d.point - 1;
        out.append(exponent < 0 ? "E-" : "E+");
        const std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) out.push_back('0');
        return out.append(power);
    }
    std::string whole;
    std::string fraction;
    // Asks for just as many decimals as there are digits behind the point, so this call rounds
    // nothing: 1234.5 asks for one, 1200 for none.
    RoundAt(d, std::max(0, static_cast<int>(d.digits.size()) - d.point), whole, fraction);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    out.append(whole.empty() ? "0" : whole);
    if (!fraction.empty()) out.append(".").append(fraction);
    return out;
}

// A date's serial number as an ISO date, and its time of day when it has one: the spreadsheet's
// days from 1900, which count a 29 February 1900 that never was.
std::string DateText(double serial) {
    if (serial < 0 || serial > 2958465) return General(serial);  // before 1900, after 9999
    const auto day = static_cast<long>(std::floor(serial));
    // Two epochs step around the day that never was. Serial 1 counts from 31 December to give
    // 1900-01-01, and serial 61 counts from 30 December to give 1900-03-01. Serials 59 and 60 both
    // come out as 1900-02-28.
    const std::chrono::sys_days epoch =
        std::chrono::sys_days{std::chrono::year{1899} / 12 / (day < 60 ? 31 : 30)};
    const std::chrono::year_month_day date{epoch + std::chrono::days{day}};
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    // The fraction of the day in whole seconds, rounded because a time of day is seldom exact in
    // binary. 45000.75 leaves 64800 seconds and reads 2023-03-15 18:00:00.
    const auto seconds =
        static_cast<long>(std::lround((serial - static_cast<double>(day)) * 86400));
    // A serial without a fraction is a date alone, so no midnight is written after it.
    if (seconds > 0 && seconds < 86400)
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n),
                           " %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(buffer, static_cast<std::size_t>(n));
}

// The sections of a format code, split at semicolons outside quotes.
std::vector<std::string_view> Sections(std::string_view code) {
    std::vector<std::string_view> out;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') quoted = !quoted;
        // The opening quote and what follows it stop here; the closing quote falls through and
        // matches nothing below.
        if (quoted) continue;
        if (c == '\\' || c == '_' || c == '*') {
            // These three take the next character with them, so an escaped semicolon does not
            // split the code.
            ++i;
        } else if (c == ';') {
            out.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section has no semicolon behind it. Pushing it without a condition means even an
    // empty code gives one section, which FormattedNumber relies on when it takes the first.
    out.push_back(code.substr(start));
    return out;
}

// A section read apart: its literal text around the number, and its placeholders.
struct Section {
    // Literal text before the first placeholder; what comes after the placeholders goes to the
    // suffix.
    std::string prefix;
    std::string suffix;
    std::string placeholders;  // 0 # ? . , / E + - % and digits of a fixed denominator, in order
    // Set by a date or time letter, an elapsed-time bracket or AM/PM. The value then goes to
    // DateText, and the section's literals and placeholders are not used.
    bool date = false;
    bool text = false;   // "@": the value as General
    bool blank = false;  // nothing written: the first section stands for it
};

// Splits one section in a single pass. The code #,##0" pcs" gives the placeholders #,##0 and the
// suffix " pcs"; anything with no meaning of its own is literal text too.
Section ReadSection(std::string_view code) {
    Section s;
    s.blank = code.empty();
    bool seenPlaceholder = false;
    const auto literal = [&](std::string_view text) {
        (seenPlaceholder ? s.suffix : s.prefix).append(text);
    };
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // A quote that is not closed runs to the end of the section.
            const std::size_t end = close == std::string_view::npos ? code.size() : close;
            literal(code.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            // A backslash that ends the section escapes nothing and is dropped.
            if (i + 1 < code.size()) literal(code.substr(++i, 1));
        } else if (c == '_' || c == '*') {
            ++i;  // the width of the next character, or it repeated: nothing of the value
        } else if (c == '[') {
            const std::size_t close = code.find(']', i);
            const std::string_view inside =
                code.substr(i + 1, (close == std::string_view::npos ? code.size() : close) - i - 1);
            // Elapsed hours, minutes and seconds; colours, locales and conditions show nothing.
            if (!inside.empty() && std::strchr("hHmMsS", inside.front()) != nullptr) s.date = true;
            i = close == std::string_view::npos ? code.size() : close;
        } else if (std::strchr("yYmMdDhHsS", c) != nullptr) {
            // Quoted and escaped letters were consumed above, so a letter that arrives here is
            // part of a date or time pattern.
            s.date = true;
        } else if ((c == 'A' || c == 'a') &&
                   (code.substr(i, 5) == "AM/PM" || code.substr(i, 3) == "A/P")) {
            s.date = true;
        } else if (c == '@') {
            s.text = true;
        } else if (std::strchr("0#?.,/%", c) != nullptr ||
                   (c >= '1' && c <= '9' && seenPlaceholder) ||
                   ((c == 'E' || c == 'e') && seenPlaceholder)) {
            // From here on literals go to the suffix, and the digits 1 to 9 and the letter E count
            // as placeholders. Before it they are plain text, so the 16 of # ?/16 is a denominator
            // while a leading 16 is a prefix.
            seenPlaceholder = true;
            // The suffix was not the end after all, as another placeholder follows. In # ?/? the
            // blank has landed in the suffix and moves back between the two parts, where
            // FractionText looks for it.
            if (!s.suffix.empty() && c != '%') {
                // A blank between the whole number and the fraction is the format's own.
                s.placeholders.append(s.suffix);
                s.suffix.clear();
            }
            // The sign behind an E is stored together with it: DecimalText reads the sign one
            // place after the E and counts the exponent's digits from the place after that.
            s.placeholders.push_back(c);
            if ((c == 'E' || c == 'e') && i + 1 < code.size() &&
                (code[i + 1] == '+' || code[i + 1] == '-'))
                s.placeholders.push_back(code[++i]);
        } else {
            literal(code.substr(i, 1));
        }
    }
    return s;
}

// The best fraction of `value` (0 <= value < …) with a denominator of at most `most`.
std::pair<std::uint64_t, std::uint64_t> BestFraction(double value, std::uint64_t most) {
    // Continued fractions: p1/q1 is the latest convergent and p0/q0 the one before it. For 0.3125
    // with a bound of 9 they run 0/1, then 1/3; the next denominator passes 9, so 2/7 is tried
    // against 1/3, and 1/3 is nearer.
    std::uint64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double x = value;
    for (int i = 0; i < 64; ++i) {
        const double a = std::floor(x);
        if (a > 1e15) break;
        const auto ai = static_cast<std::uint64_t>(a);
        const std::uint64_t q2 = q0 + ai * q1;
        if (q2 > most) {
            // The best semiconvergent within the bound, if it is nearer than the last convergent.
            const std::uint64_t k = (most - q0) / q1;
            // k is the largest multiple that fits, so q0 + k * q1 stays within the bound.
            const std::uint64_t pk = p0 + k * p1;
            const std::uint64_t qk = q0 + k * q1;
            const double errorK =
                std::fabs(value - static_cast<double>(pk) / static_cast<double>(qk));
            const double error1 =
                std::fabs(value - static_cast<double>(p1) / static_cast<double>(q1));
            // On a tie the last convergent is kept.
            if (errorK < error1) return {pk, qk};
            return {p1, q1};
        }
        const std::uint64_t p2 = p0 + ai * p1;
        p0 = p1;
        q0 = q1;
        p1 = p2;
        q1 = q2;
        const double rest = x - a;
        // The value is met as closely as a double can tell. Stopping here also keeps the
        // reciprocal below from dividing by zero.
        if (rest < 1e-12) break;
        x = 1 / rest;
    }
    return {p1, q1};
}

// Expects digits alone, without sign or point. A comma goes in wherever the digits still to come
// are a multiple of three: 1234567 becomes 1,234,567.
std::string Grouped(const std::string& whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(whole[i]);
    }
    return out;
}

// The placeholders must contain a slash. 1.25 reads 1 1/4 under # ?/?, where a whole part stands
// apart, and 5/4 under ?/?, where it does not.
std::string FractionText(double value, std::string_view placeholders) {
    const std::size_t slash = placeholders.find('/');
    std::string_view left = placeholders.substr(0, slash);
    const std::string_view right = placeholders.substr(slash + 1);
    // A whole-number part stands before a blank, the numerator's placeholders after it.
    const std::size_t blank = left.find_last_of(' ');
    // A blank alone is not enough: a digit placeholder must stand before it, otherwise the whole
    // part is folded into the numerator.
    const bool whole = blank != std::string_view::npos &&
                       left.substr(0, blank).find_first_of("0#?") != std::string_view::npos;
    std::uint64_t fixed = 0;
    std::size_t places = 0;
    for (char c : right) {
        // A denominator that starts with 1 to 9 is fixed, and zeros after that digit belong to it,
        // as in ?/100. A zero in front counts as a placeholder, like ? and #.
        if (c >= '0' && c <= '9' && places == 0 && (fixed > 0 || c != '0')) {
            fixed = fixed * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '?' || c == '#' || c == '0') {
            ++places;
        }
    }
    const double v = std::fabs(value);
    double integral = whole ? std::floor(v) : 0;
    const double part = v - integral;
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    if (fixed > 0) {
        denominator = fixed;
        // The nearest count of fixed parts, half upwards, and not reduced: 0.3 in eighths is
        // floor(2.4 + 0.5) = 2, shown as 2/8.
        numerator = static_cast<std::uint64_t>(std::floor(part * static_cast<double>(fixed) + 0.5));
    } else {
        // The bound is the largest number the denominator's placeholders can hold: one place
        // allows 9, two allow 99.
        std::uint64_t most = 1;
        for (std::size_t i = 0; i < std::max<std::size_t>(places, 1); ++i) most *= 10;
        std::tie(numerator, denominator) = BestFraction(part, most - 1);
    }
    // The fraction rounded up to a full one, which belongs in the whole part: 2.999 under # ?/?
    // gives 1/1 and must read 3, not 2 1/1.
    if (whole && numerator >= denominator) {
        integral += 1;
        numerator = 0;
    }
    std::string out = value < 0 ? "-" : "";
    // Nothing is left of the fraction, so the whole number stands alone; without a whole part in
    // the format that is 0.
    if (numerator == 0) {
        char buffer[32];
        const auto r = ToCharsFixed(buffer, buffer + sizeof buffer, integral, 0);
        return out.append(buffer, r.ptr);
    }
    // A whole part of zero is left out, so a half reads 1/2 and not 0 1/2.
    if (whole && integral > 0) {
        char buffer[32];
        const auto r = ToCharsFixed(buffer, buffer + sizeof buffer, integral, 0);
        out.append(buffer, r.ptr).push_back(' ');
    }
    return out.append(std::to_string(numerator)).append("/").append(std::to_string(denominator));
}

// Writes a number by the 0, # and ? of its section; prefix and suffix are added by
// FormattedNumber. 1234.5 under #,##0.00 becomes 1,234.50. With negativeSign false a negative
// value loses its minus, because its section marks it in another way.
std::string DecimalText(double value, const Section& s, bool negativeSign) {
    const std::string& p = s.placeholders;
    double v = std::fabs(value);
    // Scaled before the digits are taken, so that the rounding works on the percentage: 0.256
    // under 0.0% is rounded as 25.6.
    if (p.find('%') != std::string::npos) v *= 100;
    const std::size_t e = p.find_first_of("Ee");
    const std::string_view mantissa = std::string_view(p).substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view integer = mantissa.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    // The most decimals the format can show; the count of zeros below is the fewest. Under 0.0##
    // that is 3 and 1, so 2 reads 2.0 and 2.125 reads 2.125.
    const int shown = static_cast<int>(std::count_if(
        decimals.begin(), decimals.end(), [](char c) { return c == '0' || c == '#' || c == '?'; }));
    const int zeros = static_cast<int>(std::count(decimals.begin(), decimals.end(), '0'));
    const int integerZeros = static_cast<int>(std::count(integer.begin(), integer.end(), '0'));
    // A comma anywhere among the integer placeholders turns on grouping by thousands.
    const bool grouped = integer.find(',') != std::string_view::npos;

    std::string out = negativeSign && value < 0 ? "-" : "";
    Digits d = FifteenDigits(v);
    int exponent = 0;
    // The mantissa gets as many digits before the point as the format has there, and the exponent
    // takes up the rest. 12345 under 0.00E+00 has point 5, so the exponent is 4 and the mantissa
    // rounds to 1.23. Zero has no digits to shift and keeps exponent 0.
    if (e != std::string::npos && !d.digits.empty()) {
        const int before = std::max(
            1, integerZeros + static_cast<int>(std::count(integer.begin(), integer.end(), '#')));
        exponent = d.point - before;
        d.point = before;
    }
    std::string whole;
    std::string fraction;
    RoundAt(d, shown, whole, fraction);
    while (static_cast<int>(fraction.size()) > zeros && fraction.back() == '0') fraction.pop_back();
    while (static_cast<int>(whole.size()) < integerZeros) whole.insert(whole.begin(), '0');
    // Grouping comes after the padding with zeros, so padded zeros are counted in the groups as
    // well.
    out.append(grouped ? Grouped(whole) : whole);
    // The point is written when decimals remain, or when the format itself ends in a point. Under
    // 0.## the number 5 therefore reads 5, without a point.
    if (point != std::string_view::npos && (!fraction.empty() || decimals.empty())) {
        out.push_back('.');
        out.append(fraction);
    }
    // A format of # alone produces no digit for zero; this keeps the result from being empty or a
    // bare minus.
    if (out.empty() || out == "-") out.push_back('0');
    if (e != std::string::npos) {
        out.push_back('E');
        // A minus in the exponent is written whatever the format says, a plus only when the format
        // has one.
        const bool plus = e + 1 < p.size() && p[e + 1] == '+';
        if (exponent < 0) {
            out.push_back('-');
        } else if (plus) {
            out.push_back('+');
        }
        std::string power = std::to_string(std::abs(exponent));
        // The exponent is padded to the number of places behind the E and its sign: 0.00E+00 has
        // two, so a power of 4 is written 04.
        const std::size_t digits = p.size() - std::min(p.size(), e + 2);
        while (power.size() < std::max<std::size_t>(digits, 1)) power.insert(power.begin(), '0');
        out.append(power);
    }
    if (p.find('%') != std::string::npos) out.push_back('%');
    return out;
}

// The codes of the number formats every workbook has without listing them.
std::string_view BuiltInFormat(unsigned id) {
    switch (id) {
        case 0:
            return "General";
        case 1:
            return "0";
        case 2:
            return "0.00";
        case 3:
            return "#,##0";
        case 4:
            return "#,##0.00";
        case 9:
            return "0%";
        case 10:
            return "0.00%";
        case 11:
            return "0.00E+00";
        case 12:
            return "# ?/?";
        case 13:
            return "# ?\?/?\?";  // escaped: not a trigraph
        case 37:
            return "#,##0 ;(#,##0)";
        case 38:
            return "#,##0 ;[Red](#,##0)";
        case 39:
            return "#,##0.00;(#,##0.00)";
        case 40:
            return "#,##0.00;[Red](#,##0.00)";
        case 48:
            return "##0.0E+0";
        case 49:
            return "@";
        default:
            break;
    }
    // 14 to 22, 27 to 36, 45 to 47 and 50 to 58 are dates and times in every locale.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return "yyyy-mm-dd";
    // An id outside both the cases and the ranges above, such as 44, is shown as a plain number.
    return "General";
}

// A format code read once for all the cells it shows: its sections for a positive number, a
// negative one and zero.
struct NumberFormat {
    std::vector<Section> sections;  // the first three
    // Kept apart because the word General, read as a section, becomes a literal prefix;
    // FormattedNumber returns before that prefix could be written.
    bool general = false;           // General, or no code
};

NumberFormat ReadFormat(std::string_view code) {
    NumberFormat f;
    f.general = code.empty() || code == "General";
    for (std::string_view section : Sections(code)) {
        // A fourth section formats text, which does not come through here.
        if (f.sections.size() == 3) break;
        f.sections.push_back(ReadSection(section));
    }
    return f;
}

// Chooses the section by the number's sign and lets it pick the writer. -5 under 0;(0) takes the
// second section and reads (5); under 0 alone it takes the first and reads -5.
XlsxCell FormattedNumber(double value, const NumberFormat& f) {
    if (!std::isfinite(value)) return {XlsxCell::Type::Error, "#NUM!"};
    const Section* s = &f.sections[0];
    bool sign = true;  // a negative number's minus, unless its own section writes it
    // A blank section does not hide the number: the first one stands in for it and writes the
    // minus.
    if (value < 0 && f.sections.size() > 1 && !f.sections[1].blank) {
        s = &f.sections[1];
        sign = false;
    } else if (value == 0 && f.sections.size() > 2 && !f.sections[2].blank) {
        s = &f.sections[2];
    }
    // Must come before the test for a slash, since the slashes of yyyy/mm/dd are stored among the
    // placeholders too and would look like a fraction.
    if (s->date) return {XlsxCell::Type::Date, DateText(value)};
    std::string number;
    std::string_view p = s->placeholders;
    // No digit placeholder means there is no pattern to fill, so the value is written as General.
    // The code General itself ends up here.
    if (s->text || p.find_first_of("0#?") == std::string_view::npos) {
        number = sign ? General(value) : General(std::fabs(value));
        if (s->text || f.general) return {XlsxCell::Type::Number, number};
    } else if (p.find('/') != std::string_view::npos) {
        number = FractionText(sign ? value : std::fabs(value), p);
    } else {
        number = DecimalText(value, *s, sign);
    }
    return {XlsxCell::Type::Number, s->prefix + number + s->suffix};
}

// ---- The archive and its XML ----------------------------------------------------------------

struct Memory {
    // A view, not a copy: the workbook's bytes have to outlive the archive that reads through it.
    std::string_view bytes;
    // Stays within 0 and the size of the bytes. MemorySeek keeps it so, and the subtraction in
    // MemoryRead depends on it.
    std::size_t at = 0;
};

// The opaque pointer serves as the stream as well, so the callbacks that take a stream share one
// Memory and one position. The path is ignored.
voidpf ZCALLBACK MemoryOpen(voidpf opaque, const void*, int) {
    static_cast<Memory*>(opaque)->at = 0;
    return opaque;
}
uLong ZCALLBACK MemoryRead(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& m = *static_cast<Memory*>(stream);
    // Near the end fewer bytes are given than asked for, and 0 at the end itself.
    const std::size_t n = std::min<std::size_t>(size, m.bytes.size() - m.at);
    std::memcpy(buffer, m.bytes.data() + m.at, n);
    m.at += n;
    return static_cast<uLong>(n);
}
// The archive is opened for reading, so no bytes are accepted.
uLong ZCALLBACK MemoryWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T ZCALLBACK MemoryTell(voidpf, voidpf stream) {
    return static_cast<Memory*>(stream)->at;
}
long ZCALLBACK MemorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& m = *static_cast<Memory*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = m.at;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = m.bytes.size();
    // Compares the offset with the room left after the base, so that no sum can wrap before it is
    // checked. With 100 bytes and the position at 40, an offset of 60 from there is allowed and 61
    // fails, leaving the position as it was.
    if (offset > m.bytes.size() - std::min<std::uint64_t>(base, m.bytes.size())) return -1;
    m.at = static_cast<std::size_t>(base + offset);
    return 0;
}
// Nothing to release, as the bytes belong to the caller.
int ZCALLBACK MemoryClose(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK MemoryError(voidpf, voidpf) {
    return 0;
}

// An element's or attribute's name without its namespace prefix.
std::string_view Local(const XML_Char* name) {
    // One pass: the names are short, and every element of a sheet asks.
    const XML_Char* local = name;
    const XML_Char* end = name;
    for (; *end != 0; ++end)
        if (*end == ':') local = end + 1;
    return std::string_view(local, static_cast<std::size_t>(end - local));
}

// Expat passes names and values in turn, ended by a null. The prefix is ignored, so asking for id
// finds r:id. The result points into the parser's own storage and holds good only during the
// callback.
const XML_Char* Attribute(const XML_Char** attributes, std::string_view name) {
    for (const XML_Char** a = attributes; *a != nullptr; a += 2)
        if (Local(a[0]) == name) return a[1];
    return nullptr;
}

// Handlers over a part: each reads what it needs of the elements.
struct Handler {
    // The events default to doing nothing, so a handler overrides just those it needs. Expat may
    // deliver one run of text in several pieces, which is why the text handlers append.
    virtual ~Handler() = default;
    virtual void start(std::string_view, const XML_Char**) {}
    virtual void end(std::string_view) {}
    virtual void text(std::string_view) {}
};

// The caller frees the parser. It keeps the handler's address, so the handler must stay alive and
// in place until then.
XML_Parser NewParser(Handler& handler) {
    // Without expat's namespace handling names arrive as written, prefix included, and Local cuts
    // that off. The encoding given here overrides the one in the document's declaration.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(
        parser,
        [](void* h, const XML_Char* name, const XML_Char** attributes) {
            static_cast<Handler*>(h)->start(Local(name), attributes);
        },
        [](void* h, const XML_Char* name) { static_cast<Handler*>(h)->end(Local(name)); });
    XML_SetCharacterDataHandler(parser, [](void* h, const XML_Char* s, int length) {
        static_cast<Handler*>(h)->text(std::string_view(s, static_cast<std::size_t>(length)));
    });
    return parser;
}

// A string as the workbook escapes what XML cannot hold: _xHHHH_ is the character U+HHHH (a CR
// is _x000D_, an underscore before such a form _x005F_).
void Unescape(std::string& text) {
    if (text.find("_x") == std::string::npos) return;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned code = 0;
        // An escape is seven characters long, and the four between x and the last underscore must
        // all be hex digits, which holds when from_chars stops right at that underscore. The
        // result is not scanned again, so _x005F_x000D_ gives the literal text _x000D_.
        if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr ==
                text.data() + i + 6) {
            AppendUtf8(code, out);
            i += 7;
        } else {
            out.push_back(text[i++]);
        }
    }
    text = std::move(out);
}

// The text of a string item: its <t> elements, but not those of the phonetic runs.
struct StringText {
    // How many phonetic elements are open; text inside them is a reading aid and would otherwise
    // be repeated in the value.
    int phonetic = 0;
    bool inText = false;
    std::string value;
    void start(std::string_view name) {
        if (name == "rPh") ++phonetic;
        if (name == "t" && phonetic == 0) inText = true;
    }
    void end(std::string_view name) {
        if (name == "rPh") --phonetic;
        if (name == "t") inText = false;
    }
    void text(std::string_view s) {
        // A string with mixed formatting has several <t> elements, and they join up here in order.
        if (inText) value.append(s);
    }
};

struct WorkbookHandler : Handler {
    // In the workbook's order, which is what a sheet asked for by number counts in.
    std::vector<std::pair<std::string, std::string>> sheets;  // name, relation id
    void start(std::string_view name, const XML_Char** a) override {
        if (name != "sheet") return;
        const XML_Char* n = Attribute(a, "name");
        const XML_Char* id = Attribute(a, "id");
        sheets.emplace_back(n != nullptr ? n : "", id != nullptr ? id : "");
    }
};

struct RelationsHandler : Handler {
    std::map<std::string, std::string> targets;  // id → target
    std::map<std::string, std::string> byType;   // the last part of the type → target
    void start(std::string_view name, const XML_Char** a) override {
        if (name != "Relationship") return;
        const XML_Char* id = Attribute(a, "Id");
        const XML_Char* target = Attribute(a, "Target");
        const XML_Char* type = Attribute(a, "Type");
        if (id == nullptr || target == nullptr) return;
        targets[id] = target;
        if (type != nullptr) {
            const std::string_view t(type);
            // The type is a long URI whose last segment is enough to tell relations apart, such as
            // styles or sharedStrings. Without a slash rfind gives npos, and adding one wraps to
            // 0, which takes the whole type. A later relation of the same type replaces the
            // earlier one.
            byType[std::string(t.substr(t.rfind('/') + 1))] = target;
        }
    }
};

struct SharedStringsHandler : Handler {
    std::vector<std::string> strings;
    // Holds a value only between <si> and </si>, so text outside a string item is ignored.
    std::optional<StringText> item;
    void start(std::string_view name, const XML_Char**) override {
        if (name == "si") {
            item.emplace();
        } else if (item) {
            item->start(name);
        }
    }
    void end(std::string_view name) override {
        if (!item) return;
        if (name == "si") {
            Unescape(item->value);
            // An empty item is stored as well: cells refer to strings by position, and leaving one
            // out would shift those after it.
            strings.push_back(std::move(item->value));
            item.reset();
        } else {
            item->end(name);
        }
    }
    void text(std::string_view s) override {
        if (item) item->text(s);
    }
};

struct StylesHandler : Handler {
    // The workbook's own format codes by their id; these are looked up before the built-in ones.
    std::map<unsigned, std::string> formats;
    std::vector<unsigned> cellFormats;  // the number format of each cell style
    // The same <xf> element also appears in the list of named cell styles. Counting those would
    // shift the positions that a cell's style number refers to.
    bool inCellXfs = false;
    // A missing or unreadable number gives 0, which as a style is the first one and as a format id
    // is General.
    static unsigned Number(const XML_Char* text) {
        unsigned n = 0;
        if (text != nullptr) std::from_chars(text, text + std::strlen(text), n);
        return n;
    }
    void start(std::string_view name, const XML_Char** a) override {
        if (name == "numFmt") {
            const XML_Char* code = Attribute(a, "formatCode");
            formats[Number(Attribute(a, "numFmtId"))] = code != nullptr ? code : "";
        } else if (name == "cellXfs") {
            inCellXfs = true;
        } else if (name == "xf" && inCellXfs) {
            cellFormats.push_back(Number(Attribute(a, "numFmtId")));
        }
    }
    void end(std::string_view name) override {
        if (name == "cellXfs") inCellXfs = false;
    }
};

// The column of a cell reference ("BC12" → 54), from 0; nothing when it names none.
std::optional<std::size_t> ColumnOf(std::string_view reference) {
    // The leading capitals are the column. When the reference is nothing but letters the search
    // gives npos and all of it is taken.
    return ColumnLetters(
        reference.substr(0, reference.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
}

}  // namespace

// Everything an open sheet needs, and the handler of its XML at the same time. The archive holds
// the address of the memory member and the parser that of the whole object, so it must not move
// once they are set up.
struct XlsxSheet::State : Handler {
    Memory memory;
    unzFile archive = nullptr;
    XML_Parser parser = nullptr;
    // True once the sheet's part is open in the archive. It stays open between calls for rows, and
    // the destructor closes it.
    bool partOpen = false;
    bool done = false;
    std::string error;
    std::string name;
    std::vector<std::string> strings;
    std::map<unsigned, std::string> formats;
    std::vector<unsigned> cellFormats;
    std::map<unsigned, NumberFormat> readFormats;  // each format's code read at its first number
    std::vector<char> chunk = std::vector<char>(kPartChunk);

    // The sheet's parse: rows wait in `ready` until they are taken; taken rows come back in
    // exchange, so that their cells' storage serves again.
    std::vector<XlsxRow> ready;
    // Rows before this index are complete, and the row being parsed is the one at it. The list may
    // be longer, with spare rows whose storage is used again.
    std::size_t readyCount = 0;
    // Rows before this index have been handed out. It does not pass readyCount, and the two being
    // equal means more has to be parsed.
    std::size_t taken = 0;
    bool inRow = false;
    std::size_t used = 0;  // cells of the open row that are its own (the rest are left over)
    std::size_t lastRow = 0;
    // Where a cell without a reference goes: right after the one before it, or at the first column
    // of a new row.
    std::size_t nextColumn = 0;
    std::size_t column = 0;
    // The cell's type attribute: a number unless it names another.
    enum class Kind { Number, Shared, Inline, Formula, Boolean, Error, Date };
    Kind kind = Kind::Number;
    unsigned style = 0;
    bool inValue = false;
    std::string value;
    // The cell's inline string (<is>): its <t> elements outside the phonetic runs.
    bool inInline = false;
    int phonetic = 0;
    bool inText = false;
    std::string inlineValue;
    XlsxCell scratch;  // the cell being read, until it is put in its row

    // The part is closed before the archive that it is open in. Open can give up at any stage, so
    // each step checks whether there is something to release.
    ~State() override {
        if (parser != nullptr) XML_ParserFree(parser);
        if (partOpen) unzCloseCurrentFile(archive);
        if (archive != nullptr) unzClose(archive);
    }

    // The whole of one part of the archive; nothing when it is missing or damaged.
    std::optional<std::string> read(const std::string& path) {
        if (unzLocateFile(archive, path.c_str(), 0) != UNZ_OK) return std::nullopt;
        // The archive has one current part at a time, so this can be used only before the sheet's
        // own part is opened.
        if (unzOpenCurrentFile(archive) != UNZ_OK) return std::nullopt;
        std::string out;
        int n = 0;
        while ((n = unzReadCurrentFile(archive, chunk.data(),
                                       static_cast<unsigned>(chunk.size()))) > 0) {
            // Checked against the bytes actually inflated, before they are added, and not against
            // the size the archive states.
            if (out.size() + static_cast<std::size_t>(n) > kMaxPartBytes) {
                unzCloseCurrentFile(archive);
                return std::nullopt;
            }
            out.append(chunk.data(), static_cast<std::size_t>(n));
        }
        // Closing comes first in the test so that it also happens after a failed read. When a part
        // was read to its end, closing reports a checksum that does not match.
        if (unzCloseCurrentFile(archive) != UNZ_OK || n < 0) return std::nullopt;
        return out;
    }

    // Parses a part read whole with `handler`; false when it is no XML.
    bool parse(const std::string& path, Handler& handler, bool needed) {
        const std::optional<std::string> bytes = read(path);
        // An optional part that cannot be had counts as success, and its handler simply stays
        // empty.
        if (!bytes) return !needed;
        XML_Parser p = NewParser(handler);
        // The size fits an int because read stops at 512 MiB. The final 1 says that this is the
        // whole document, so XML that breaks off is an error.
        const bool ok =
            XML_Parse(p, bytes->data(), static_cast<int>(bytes->size()), 1) == XML_STATUS_OK;
        XML_ParserFree(p);
        return ok;
    }

    static Kind KindOf(std::string_view type) {
        if (type == "s") return Kind::Shared;
        if (type == "inlineStr") return Kind::Inline;
        if (type == "str") return Kind::Formula;
        if (type == "b") return Kind::Boolean;
        if (type == "e") return Kind::Error;
        if (type == "d") return Kind::Date;
        // An unknown type is tried as a number as well; cell keeps the value as text if it does
        // not read as one.
        return Kind::Number;
    }

    // The open cell's text into `c`, as the spreadsheet shows it.
    void cell(XlsxCell& c) {
        // The default for the string kinds and for an empty cell; the other branches set their own
        // type.
        c.type = XlsxCell::Type::Text;
        if (kind == Kind::Shared) {
            std::size_t index = 0;
            const auto r = std::from_chars(value.data(), value.data() + value.size(), index);
            // A position that is unreadable or past the list gives an empty text, which put leaves
            // out of the row.
            if (r.ec == std::errc() && index < strings.size()) {
                c.text = strings[index];
            } else {
                c.text.clear();
            }
        } else if (kind == Kind::Inline) {
            c.text.swap(inlineValue);  // the cell's own text: the next cell clears it
            Unescape(c.text);
        } else if (kind == Kind::Formula) {
            c.text = value;
            Unescape(c.text);
        } else if (kind == Kind::Boolean) {
            c.type = XlsxCell::Type::Boolean;
            c.text = value == "1" ? "TRUE" : "FALSE";
        } else if (kind == Kind::Error) {
            c.type = XlsxCell::Type::Error;
            c.text = value;
        } else if (kind == Kind::Date) {
            c.type = XlsxCell::Type::Date;
            c.text = value;
        } else if (!value.empty()) {
            double number = 0;
            const auto r = FromChars(value.data(), value.data() + value.size(), number);
            // The whole value has to be a number. With anything left over, as in 12abc, it stays
            // text as it stands.
            if (r.ec != std::errc() || r.ptr != value.data() + value.size()) {
                c.text = value;
                return;
            }
            // A style number past the list falls back to format 0, which is General.
            const unsigned id = style < cellFormats.size() ? cellFormats[style] : 0;
            auto format = readFormats.find(id);
            if (format == readFormats.end()) {
                const auto custom = formats.find(id);
                // Many cells share few formats, so each id's code is read once and kept. The
                // workbook's own code for an id wins over the built-in one.
                format = readFormats
                             .emplace(id, ReadFormat(custom != formats.end()
                                                         ? std::string_view(custom->second)
                                                         : BuiltInFormat(id)))
                             .first;
            }
            c = FormattedNumber(number, format->second);
        } else {
            // A cell that has a style but no value: an empty text, which put leaves out.
            c.text.clear();
        }
    }

    // Valid only between the start and end of a row. The reference must not be kept across the
    // start of the next row, where the list can grow and move.
    XlsxRow& openRow() { return ready[readyCount]; }

    void start(std::string_view element, const XML_Char** a) override {
        if (element == "c") {
            if (!inRow) return;
            // Its reference, type and style, in one pass over its attributes.
            const XML_Char* r = nullptr;
            const XML_Char* t = nullptr;
            const XML_Char* s = nullptr;
            for (const XML_Char** at = a; *at != nullptr; at += 2) {
                const std::string_view attribute = Local(at[0]);
                // The three attributes wanted have one-letter names, so longer ones are skipped
                // without comparing. If prefixes make a name appear twice, the first value is
                // kept.
                if (attribute.size() != 1) continue;
                if (attribute[0] == 'r') r = r != nullptr ? r : at[1];
                if (attribute[0] == 't') t = t != nullptr ? t : at[1];
                if (attribute[0] == 's') s = s != nullptr ? s : at[1];
            }
            const std::optional<std::size_t> at = r != nullptr ? ColumnOf(r) : std::nullopt;
            column = at.value_or(nextColumn);
            kind = t != nullptr ? KindOf(t) : Kind::Number;
            style = StylesHandler::Number(s);
            // Cleared for each cell, because one without a value element would otherwise show the
            // text of the cell before it.
            value.clear();
            inlineValue.clear();
            inInline = false;
            inText = false;
        } else if (element == "v") {
            inValue = true;
        } else if (element == "row") {
            // A row is added only when no spare one is left from earlier pieces; its old cells are
            // still in it and are dealt with by put and by the end of the row.
            if (readyCount == ready.size()) ready.emplace_back();
            XlsxRow& row = openRow();
            inRow = true;
            used = 0;
            const XML_Char* r = Attribute(a, "r");
            std::size_t number = 0;
            if (r != nullptr) std::from_chars(r, r + std::strlen(r), number);
            // Row numbers rise strictly. One that is missing, unreadable or not above the last
            // becomes the last plus one, so a row without a number after row 3 is row 4.
            row.number = number > lastRow ? number : lastRow + 1;
            lastRow = row.number;
            nextColumn = 0;
        } else if (element == "is") {
            inInline = true;
            phonetic = 0;
            inText = false;
            inlineValue.clear();
        } else if (inInline) {
            if (element == "rPh") ++phonetic;
            if (element == "t" && phonetic == 0) inText = true;
        }
    }

    void end(std::string_view element) override {
        if (element == "v") {
            inValue = false;
        } else if (element == "c") {
            // A cell past the last possible column is dropped, which also bounds how far a
            // reference can make put grow the row.
            if (inRow && column < kMaxColumns) put();
            if (inRow) nextColumn = column + 1;
            inInline = false;
            inText = false;
        } else if (element == "row") {
            if (!inRow) return;
            inRow = false;
            XlsxRow& row = openRow();
            // Cuts off cells that an earlier, longer row left behind in the reused storage.
            row.cells.resize(used);
            // A row without content is not counted, so the next row takes over its place in the
            // list. Its number still stands in lastRow, which keeps the numbering right.
            if (used > 0) ++readyCount;
        } else if (inInline && element != "is") {
            if (element == "rPh") --phonetic;
            if (element == "t") inText = false;
        }
    }

    // The closed cell into the open row at its column; an empty text cell is left out.
    void put() {
        cell(scratch);
        // Only empty texts are dropped; an empty cell of another type, such as an error, is kept.
        if (scratch.text.empty() && scratch.type == XlsxCell::Type::Text) return;
        std::vector<XlsxCell>& cells = openRow().cells;
        if (cells.size() <= column) cells.resize(column + 1);
        // The columns skipped since the last cell are empty texts.
        for (std::size_t i = used; i < column; ++i) {
            // In reused storage these may still hold another row's text. When B is followed by E,
            // used is 2 and column is 4, so the cells for C and D are emptied.
            cells[i].type = XlsxCell::Type::Text;
            cells[i].text.clear();
        }
        // A swap, so that the storage of the old cell goes to the next one read; cell sets its
        // type and text anew.
        std::swap(cells[column], scratch);
        // The larger of the two, since a cell may refer to a column before one already filled.
        used = std::max(used, column + 1);
    }

    void text(std::string_view s) override {
        // Text outside a value or an inline string is dropped, such as a formula in <f>, so its
        // stored result is what shows.
        if (inValue) {
            value.append(s);
        } else if (inText) {
            inlineValue.append(s);
        }
    }

    // Parses the next piece of the sheet, inflated straight into the parser's buffer; false at
    // its end or on an error.
    bool more() {
        if (done) return false;
        // The rows before the last taken one are all taken: the parse starts the list again.
        if (taken == readyCount) {
            // The open row sits at the old readyCount, and the reset below moves that place to the
            // front. The swap brings the half-read row along, so that openRow still finds it.
            if (inRow) std::swap(ready[0], ready[readyCount]);  // a row open across pieces
            taken = 0;
            readyCount = 0;
        }
        void* buffer = XML_GetBuffer(parser, static_cast<int>(kSheetChunk));
        if (buffer == nullptr) {
            error = "シートの XML が壊れています (the sheet's XML is damaged: out of memory)";
            done = true;
            return false;
        }
        // A negative count is an error, and 0 is the end of the part.
        const int n = unzReadCurrentFile(archive, buffer, static_cast<unsigned>(kSheetChunk));
        if (n < 0) {
            error = "シートのデータが壊れています (the sheet's data is damaged)";
            done = true;
            return false;
        }
        // The empty read at the end still goes to the parser, flagged as final: that is how a
        // sheet that breaks off inside an element is noticed.
        if (XML_ParseBuffer(parser, n, n == 0) != XML_STATUS_OK) {
            error = "シートの XML が壊れています (the sheet's XML is damaged: " +
                    std::string(XML_ErrorString(XML_GetErrorCode(parser))) + ")";
            done = true;
            return false;
        }
        if (n == 0) done = true;
        // True even for the last piece, as it may have completed rows; the call after it returns
        // false.
        return true;
    }
};

bool LooksLikeZip(std::string_view start) {
    // The signature of a ZIP entry's header. An input shorter than four bytes compares unequal.
    return start.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

// Reads the code anew at each call, unlike a sheet's cells, which keep theirs by format id.
XlsxCell XlsxNumberText(double value, std::string_view code) {
    return FormattedNumber(value, ReadFormat(code));
}

XlsxSheet::XlsxSheet(std::unique_ptr<State> state) : m_state(std::move(state)) {}
// Defined here, where State is a complete type, as the unique_ptr needs to delete it.
XlsxSheet::~XlsxSheet() = default;

// On failure gives null with the reason in error, and the state's destructor closes whatever was
// open by then. The bytes are not copied and must outlive the sheet.
std::unique_ptr<XlsxSheet> XlsxSheet::Open(std::string_view bytes, std::string_view sheet,
                                           std::string& error) {
    auto state = std::make_unique<State>();
    state->memory.bytes = bytes;
    zlib_filefunc64_def io{};
    io.zopen64_file = MemoryOpen;
    io.zread_file = MemoryRead;
    io.zwrite_file = MemoryWrite;
    io.ztell64_file = MemoryTell;
    io.zseek64_file = MemorySeek;
    io.zclose_file = MemoryClose;
    io.zerror_file = MemoryError;
    // Points into the state on the heap, so the address still holds after the unique_ptr is moved
    // into the sheet.
    io.opaque = &state->memory;
    state->archive = unzOpen2_64("", &io);
    const std::string notBook =
        "Excel のブック (.xlsx) として読めません (not an Excel workbook (.xlsx): ";
    if (state->archive == nullptr) {
        error = notBook + "ZIP として読めない / no ZIP archive)";
        return nullptr;
    }
    // The workbook is where the package's relations say, xl/workbook.xml in every known writer.
    RelationsHandler package;
    // The outcome is ignored on purpose: without these relations the usual path of the workbook is
    // tried.
    state->parse("_rels/.rels", package, false);
    std::string workbook = package.byType.count("officeDocument") != 0
                               ? package.byType["officeDocument"]
                               : "xl/workbook.xml";
    // A target may start at the package's root with a slash, but the names in the archive have
    // none.
    if (!workbook.empty() && workbook.front() == '/') workbook.erase(0, 1);
    // Ends with its slash, as in xl/. A workbook at the root has no slash, and rfind's npos plus
    // one wraps to 0, which gives an empty folder.
    const std::string folder = workbook.substr(0, workbook.rfind('/') + 1);
    const auto resolve = [&](const std::string& target) {
        // Targets are relative to the workbook's folder unless they start with a slash:
        // worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
        return !target.empty() && target.front() == '/' ? target.substr(1) : folder + target;
    };
    WorkbookHandler book;
    if (!state->parse(workbook, book, true) || book.sheets.empty()) {
        error = notBook + "シートの一覧がない / no list of sheets)";
        return nullptr;
    }
    RelationsHandler relations;
    // A part's relations lie in _rels beside it under its own name plus .rels, so xl/workbook.xml
    // has xl/_rels/workbook.xml.rels.
    const std::string relationsPath = folder + "_rels/" + workbook.substr(folder.size()) + ".rels";
    if (!state->parse(relationsPath, relations, true)) {
        error = notBook + "シートの場所がない / no places of its sheets)";
        return nullptr;
    }

    // An empty sheet argument means the first sheet.
    std::size_t chosen = 0;
    if (!sheet.empty()) {
        // One past the last sheet stands for not found, until a name or a number matches.
        chosen = book.sheets.size();
        for (std::size_t i = 0; i < book.sheets.size(); ++i)
            if (book.sheets[i].first == sheet) chosen = i;
        std::size_t number = 0;
        const auto r = std::from_chars(sheet.data(), sheet.data() + sheet.size(), number);
        // A number counts from 1 and is tried only when no name matched, so a sheet named 2 wins
        // over the second sheet. It has to be the whole argument: 2a is no number.
        if (chosen == book.sheets.size() && r.ec == std::errc() &&
            r.ptr == sheet.data() + sheet.size() && number >= 1 && number <= book.sheets.size())
            chosen = number - 1;
        if (chosen == book.sheets.size()) {
            std::string names;
            for (const auto& s : book.sheets) names += (names.empty() ? "" : ", ") + s.first;
            error = "シート " + std::string(sheet) + " がありません (no sheet " +
                    std::string(sheet) + "; the workbook has: " + names + ")";
            return nullptr;
        }
    }
    state->name = book.sheets[chosen].first;
    const auto target = relations.targets.find(book.sheets[chosen].second);
    if (target == relations.targets.end()) {
        error = notBook + "シート " + state->name + " の場所がない / no place of sheet " +
                state->name + ")";
        return nullptr;
    }

    SharedStringsHandler strings;
    const std::string stringsPath = relations.byType.count("sharedStrings") != 0
                                        ? resolve(relations.byType["sharedStrings"])
                                        : folder + "sharedStrings.xml";
    StylesHandler styles;
    const std::string stylesPath = relations.byType.count("styles") != 0
                                       ? resolve(relations.byType["styles"])
                                       : folder + "styles.xml";
    // Both parts are optional, since a workbook without texts or formats can do without them. The
    // call fails when one is there but is not sound XML.
    if (!state->parse(stringsPath, strings, false) || !state->parse(stylesPath, styles, false)) {
        error = notBook + "文字列か書式の XML が壊れている / its strings or styles are damaged)";
        return nullptr;
    }
    state->strings = std::move(strings.strings);
    state->formats = std::move(styles.formats);
    state->cellFormats = std::move(styles.cellFormats);

    const std::string sheetPath = resolve(target->second);
    // From here the sheet's part is the archive's current one, so the other parts had to be read
    // before this point.
    if (unzLocateFile(state->archive, sheetPath.c_str(), 0) != UNZ_OK ||
        unzOpenCurrentFile(state->archive) != UNZ_OK) {
        error = notBook + "シート " + state->name + " が読めない / sheet " + state->name +
                " cannot be read)";
        return nullptr;
    }
    // Set only after the part did open, so the destructor does not close one that never was.
    state->partOpen = true;
    state->parser = NewParser(*state);
    return std::unique_ptr<XlsxSheet>(new XlsxSheet(std::move(state)));
}

// False at the end of the sheet and after damage alike; error tells the two apart.
bool XlsxSheet::next(XlsxRow& row) {
    State& s = *m_state;
    // A loop, because one piece of XML may not complete a row, as with a very long row or a
    // stretch of empty ones.
    while (s.taken == s.readyCount)
        if (!s.more()) return false;
    std::swap(row, s.ready[s.taken++]);
    return true;
}

// Empty unless reading the rows failed; failures while opening are reported through Open's own
// argument.
const std::string& XlsxSheet::error() const {
    return m_state->error;
}

// The name as the workbook lists it, also when the sheet was chosen by number or by default.
const std::string& XlsxSheet::name() const {
    return m_state->name;
}

}  // namespace tolvane::lists
