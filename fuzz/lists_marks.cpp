// The drawing's marks and the compact forms on any values: a dimension line is written bare
// ("1.23 ±0.02"), then with marks around it ("4X Ø1.23\" ±0.02\" TYP"), compact ("1.23±0.02")
// and with other Unicode blanks, and each must convert to the bare form's row digit for digit.
// The first byte chooses the form, the second the marks, the third the blank; the rest holds up
// to three values separated by commas, of which only digits, points and solidi are kept.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/checks.h"
#include "lists/batch_rows.h"

using namespace tolvane;
using namespace tolvane::lists;
using namespace tolvane::fuzz;

namespace {

enum class Form { General, Symmetric, PlusMinus, Plus, Minus, Max, Min, Limits };

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number as a drawing writes one: digits with at most one point, or digits/digits.
bool IsNumber(std::string_view s) {
    const std::size_t slash = s.find('/');
    const auto digits = [](std::string_view d) {
        if (d.empty()) return false;
        for (char c : d)
            if (!IsDigit(c)) return false;
        return true;
    };
    if (slash != std::string_view::npos)
        return digits(s.substr(0, slash)) && digits(s.substr(slash + 1));
    std::size_t count = 0;
    std::size_t points = 0;
    for (char c : s) {
        count += IsDigit(c) ? 1U : 0U;
        points += c == '.' ? 1U : 0U;
    }
    return count > 0 && points <= 1 && count + points == s.size();
}

// A line of the form with its values, `between` separating the dimension from what follows and
// `inch` after every value.
std::string Write(Form form, const std::array<std::string, 3>& v, bool compact,
                  std::string_view inch) {
    const std::string blank = compact ? "" : " ";
    const std::string d = v[0] + std::string(inch);
    const auto value = [&](std::size_t i) { return v[i] + std::string(inch); };
    switch (form) {
        case Form::General:
            return d;
        case Form::Symmetric:
            return d + blank + "±" + value(1);
        case Form::PlusMinus:
            return d + blank + "+" + value(1) + (compact ? "/-" : " -") + value(2);
        case Form::Plus:
            return d + blank + "+" + value(1);
        case Form::Minus:
            // A dash right after a decimal would make limits: the minus keeps its blank.
            return d + " -" + value(1);
        case Form::Max:
            return d + blank + "MAX";
        case Form::Min:
            return d + blank + "min";
        case Form::Limits:
            return d + blank + "~" + blank + value(1);
    }
    return d;
}

// What the rules made of a line: everything of the row but the line as written and its marks.
std::string Digits(const Row& row) {
    std::string s;
    s += row.kind ? (*row.kind == Kind::Decimal ? "decimal" : "fraction") : "-";
    s += row.caseOf ? std::to_string(static_cast<int>(*row.caseOf)) : "-";
    for (const auto* panel : {&row.result.converted, &row.result.raw})
        for (const std::string& text : *panel) s += "|" + text;
    return s + "|" + row.result.method + "|" + row.error;
}

constexpr std::array<std::string_view, 5> kCounts{"", "4X ", "4x", "12× ", "2X"};
constexpr std::array<std::string_view, 8> kShapes{"",        "\u00D8", "\u2300", "\u03C6 ",
                                                  "S\u00D8", "R",      "SR",     "\u00F8"};
constexpr std::array<std::string_view, 4> kEnds{"", " TYP", " ref", " BSC"};
constexpr std::array<std::string_view, 4> kInchMarks{"", "\"", "in", "\u2033"};
constexpr std::array<std::string_view, 5> kBlanks{"\u00A0", "\u2009", "\u3000", "\u202F", "\t"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto form = static_cast<Form>(data[0] % 8);
    const unsigned marks = data[1];
    const std::string_view blank = kBlanks[data[2] % kBlanks.size()];
    std::array<std::string, 3> v;
    std::size_t at = 0;
    // Short enough that no form of the line reaches the 1,000-character limit.
    for (std::size_t i = 3; i < std::min<std::size_t>(size, 900) && at < v.size(); ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == ',') {
            ++at;
        } else if (IsDigit(c) || c == '.' || c == '/') {
            v[at] += c;
        }
    }
    // The marks are taken before a value only: a line that starts otherwise has none to take.
    if (v[0].empty() || (!IsDigit(v[0][0]) && v[0][0] != '.')) return 0;

    GeneralTolerances tolerances;
    tolerances.decimal = {"0.1", "0.01", "0.005", "0.0005"};
    tolerances.fraction = "1/64";
    Converter converter(KindChoice::Auto, tolerances);
    const auto convert = [&](const std::string& line) {
        Row row;
        Require(converter.convert(line, false, 1, row), "a dimension line has its row", line);
        return row;
    };
    const std::string bare = Write(form, v, false, "");
    const Row plain = convert(bare);

    // The values the form writes.
    const std::size_t used = form == Form::PlusMinus                                           ? 3
                             : form == Form::General || form == Form::Max || form == Form::Min ? 1
                                                                                               : 2;
    // Marks around it, inch marks after values that end in a digit or a point.
    bool inchAfterEach = true;
    for (std::size_t i = 0; i < used; ++i)
        inchAfterEach =
            inchAfterEach && !v[i].empty() && (IsDigit(v[i].back()) || v[i].back() == '.');
    const std::string_view inch = inchAfterEach ? kInchMarks[(marks >> 6) % 4] : "";
    const bool parentheses = (marks & 0x20) != 0;
    const std::string prefix = std::string(parentheses ? "(" : "") +
                               std::string(kCounts[marks % kCounts.size()]) +
                               std::string(kShapes[(marks >> 2) % kShapes.size()]);
    const std::string suffix =
        std::string(parentheses ? ")" : "") + std::string(kEnds[(marks >> 4) % 2 + (marks & 1)]);
    const std::string marked = prefix + Write(form, v, false, inch) + suffix;
    const Row withMarks = convert(marked);
    Require(Digits(withMarks) == Digits(plain), "a marked line converts as its bare form", marked);
    if (withMarks.error.empty())
        Require(withMarks.drawing.starts_with(withMarks.prefix) &&
                    withMarks.drawing.ends_with(withMarks.suffix),
                "the drawing writes the marks around the converted dimension", marked);

    // Compact, when every value is a number: only a number before a sign splits a word.
    bool numbers = true;
    for (std::size_t i = 0; i < used; ++i) numbers = numbers && IsNumber(v[i]);
    if (numbers) {
        const std::string compact = Write(form, v, true, "");
        Require(Digits(convert(compact)) == Digits(plain),
                "a compact line converts as its bare form", compact);
    }

    // Every Unicode blank reads as a blank.
    std::string blanks;
    for (char c : bare) {
        if (c == ' ') {
            blanks += blank;
        } else {
            blanks += c;
        }
    }
    Require(Digits(convert(" " + blanks + std::string(blank))) == Digits(plain),
            "a line with other blanks converts as with blanks", blanks);
    return 0;
}
