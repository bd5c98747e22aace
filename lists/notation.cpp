#include "lists/notation.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <vector>

#include "decimal/decimal_execute.h"
#include "fraction/fraction_execute.h"
#include "fraction/fraction_text.h"
#include "lists/line_text.h"
#include "rules/exact_number.h"
#include "rules/messages.h"
#include "rules/numbers.h"

namespace tolvane::lists {
namespace {

constexpr std::array<std::string_view, 4> kSlotNames{".x", ".xx", ".xxx", ".xxxx"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The place of a character in a word of a line, as string_view::find gives it. A word is a few
// characters: a plain loop costs less than the library search's call and set-up.
std::size_t Find(std::string_view s, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] == c) return i;
    return std::string_view::npos;
}

// Digits, "/", digits: the fraction that a mixed number is formed with.
bool IsSimpleFraction(std::string_view s) {
    const std::size_t slash = Find(s, '/');
    return slash != std::string_view::npos && AllDigits(s.substr(0, slash)) &&
           AllDigits(s.substr(slash + 1));
}

// A value starts with a digit or a point; what follows is the rules' to judge.
bool StartsValue(std::string_view s) {
    return !s.empty() && (IsDigit(s[0]) || s[0] == '.');
}

bool EqualsIgnoringCase(std::string_view word, std::string_view upper) {
    if (word.size() != upper.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upper[i]) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view Span(std::string_view from, std::string_view to) {
    return {from.data(), static_cast<std::size_t>(to.data() + to.size() - from.data())};
}

// ---- Words ----

// A value as the line writes it.
struct Value {
    std::string_view written;  // as written, without a sign before it
    std::string_view text;     // the value, or the fraction of a mixed number
    std::string_view whole;    // the whole part of a mixed number, empty otherwise

    // Provided, not implicit: GCC clears the implicit one's views of a form's three values as
    // one block, by rep stos, whose start costs more than their own stores and whose bytes
    // the loads just after it wait for (over the batch bench's list 5 % less time, instructions
    // the same).
    Value() {}
    Value(std::string_view asWritten, std::string_view value, std::string_view wholePart)
        : written(asWritten), text(value), whole(wholePart) {}
};

enum class TokenType { Value, Symmetric, Plus, Minus, Dash, Tilde, Max, Min, Other };

struct Token {
    TokenType type = TokenType::Other;
    std::string_view written;  // the whole token, sign included
    Value value;               // of a value, or the value written right after a sign
    bool valueOk = false;      // a value is there
};

Value ReadValue(std::string_view word) {
    // "1-3/8": a mixed number's own dash, the first character after its whole part's digits. The
    // search stops at the first other character, which in "0.002" is the second.
    std::size_t dash = 0;
    while (dash < word.size() && IsDigit(word[dash])) ++dash;
    if (dash > 0 && dash < word.size() && word[dash] == '-' &&
        IsSimpleFraction(word.substr(dash + 1)))
        return {word, word.substr(dash + 1), word.substr(0, dash)};
    return {word, word, {}};
}

Token ValueToken(TokenType type, std::string_view written, std::string_view value) {
    return {type, written, ReadValue(value), StartsValue(value)};
}

// A value written as the notation's numbers are: a plain decimal, a fraction or a mixed number.
bool IsNumber(std::string_view s) {
    if (IsPlainDecimal(s) || IsSimpleFraction(s)) return true;
    const std::size_t dash = Find(s, '-');
    return dash != std::string_view::npos && AllDigits(s.substr(0, dash)) &&
           IsSimpleFraction(s.substr(dash + 1));
}

void ReadWord(std::string_view word, std::vector<Token>& tokens);

// The number that a value word starts with: it ends at the first character that no number holds
// (a blank or a tilde among them), and its first dash.
struct NumberStart {
    std::size_t end = 0;
    std::size_t dash = std::string_view::npos;
};

NumberStart ReadNumberStart(std::string_view text) {
    NumberStart number;
    while (number.end < text.size()) {
        const char c = text[number.end];
        if (c == '-') {
            if (number.dash == std::string_view::npos) number.dash = number.end;
        } else if (c != '/' && !IsDigit(c) && c != '.') {
            break;
        }
        ++number.end;
    }
    return number;
}

// A word that starts as a value does: a number ("1.23", "7/8", "1-3/8"), two limits joined by a
// dash ("1.225-1.240"), or a compact form that a drawing writes without blanks: "1.23±0.02",
// "1.23+.01-.05", "7/8±1/64", "1.23MAX". Only a number before the sign splits a word, so "1E+5"
// and "1.2a+1" are values to the rules. `number` is the word's NumberStart.
void ReadValueWord(std::string_view word, NumberStart number, std::vector<Token>& tokens) {
    const std::size_t end = number.end;
    std::size_t dash = number.dash;
    if (end < word.size()) {
        const std::string_view rest = word.substr(end);
        const bool sign = rest[0] == '+' || rest.starts_with("±");
        if ((sign || EqualsIgnoringCase(rest, "MAX") || EqualsIgnoringCase(rest, "MIN")) &&
            IsNumber(word.substr(0, end))) {
            ReadWord(word.substr(0, end), tokens);
            ReadWord(rest, tokens);
            return;
        }
        dash = Find(word, '-');
    } else if (dash == std::string_view::npos) {
        // Digits, points and solidi only, the common word: no dash joins limits or makes a mixed
        // number.
        tokens.push_back({TokenType::Value, word, {word, word, {}}, true});
        return;
    }
    // Two plain decimals joined by a dash are limits: "1.225-1.240".
    if (dash != std::string_view::npos && IsPlainDecimal(word.substr(0, dash)) &&
        IsPlainDecimal(word.substr(dash + 1))) {
        tokens.push_back(ValueToken(TokenType::Value, word.substr(0, dash), word.substr(0, dash)));
        tokens.push_back({TokenType::Dash, word.substr(dash, 1), {}, false});
        tokens.push_back(
            ValueToken(TokenType::Value, word.substr(dash + 1), word.substr(dash + 1)));
    } else {
        tokens.push_back(ValueToken(TokenType::Value, word, word));
    }
}

// A plus tolerance joined to its minus one: "+.01-.05" or "+0.01/-0.05". The word starts with
// "+" but not with a symmetric sign.
bool ReadJoinedSides(std::string_view word, std::vector<Token>& tokens) {
    const std::string_view value = word.substr(1);
    const std::size_t minus = Find(value, '-');
    if (minus == std::string_view::npos || minus == 0 || !ReadValue(value).whole.empty())
        return false;
    const std::size_t plusEnd = value[minus - 1] == '/' ? minus - 1 : minus;
    if (!IsNumber(value.substr(0, plusEnd))) return false;
    tokens.push_back(
        ValueToken(TokenType::Plus, word.substr(0, plusEnd + 1), value.substr(0, plusEnd)));
    ReadWord(value.substr(minus), tokens);
    return true;
}

// One word between blanks and tildes. Its first character tells the forms it may take, and
// only those are tried: a value (compact or not, or two limits joined by a dash), a plus
// tolerance or a symmetric one written with "+/-" or "+-", a dash or a minus tolerance, a
// symmetric tolerance written with "±", MAX or MIN, or another word.
void ReadWord(std::string_view word, std::vector<Token>& tokens) {
    if (StartsValue(word)) {
        ReadValueWord(word, ReadNumberStart(word), tokens);
    } else if (word[0] == '+') {
        // The signs of a symmetric tolerance, the longer before the shorter.
        for (std::string_view sign : {std::string_view("+/-"), std::string_view("+-")}) {
            if (word.starts_with(sign)) {
                tokens.push_back(ValueToken(TokenType::Symmetric, word, word.substr(sign.size())));
                return;
            }
        }
        if (ReadJoinedSides(word, tokens)) return;
        tokens.push_back(ValueToken(TokenType::Plus, word, word.substr(1)));
    } else if (word[0] == '-') {
        if (word.size() == 1) {
            tokens.push_back({TokenType::Dash, word, {}, false});
        } else {
            tokens.push_back(ValueToken(TokenType::Minus, word, word.substr(1)));
        }
    } else if (word.starts_with("±")) {
        tokens.push_back(ValueToken(TokenType::Symmetric, word, word.substr(2)));
    } else if (EqualsIgnoringCase(word, "MAX")) {
        tokens.push_back({TokenType::Max, word, {}, false});
    } else if (EqualsIgnoringCase(word, "MIN")) {
        tokens.push_back({TokenType::Min, word, {}, false});
    } else {
        tokens.push_back({TokenType::Other, word, {}, false});
    }
}

bool CarriesValue(TokenType type) {
    return type == TokenType::Value || type == TokenType::Symmetric || type == TokenType::Plus ||
           type == TokenType::Minus;
}

void Tokenise(std::string_view text, std::vector<Token>& tokens) {
    tokens.clear();
    // Words end at a blank or a tilde, which stands between limits with or without blanks: one
    // pass over the line finds both.
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
        } else if (text[at] == '~') {
            tokens.push_back({TokenType::Tilde, text.substr(at, 1), {}, false});
            ++at;
        } else if (StartsValue(text.substr(at))) {
            // The number of a value word is read on the rest of the line, as it stops at the
            // word's end at the latest: where the word ends with it, the common word, one pass
            // finds both.
            const NumberStart number = ReadNumberStart(text.substr(at));
            std::size_t end = at + number.end;
            while (end < text.size() && text[end] != ' ' && text[end] != '~') ++end;
            ReadValueWord(text.substr(at, end - at), number, tokens);
            at = end;
        } else {
            std::size_t end = at + 1;
            while (end < text.size() && text[end] != ' ' && text[end] != '~') ++end;
            ReadWord(text.substr(at, end - at), tokens);
            at = end;
        }
    }
    // "1 3/8": a whole number followed by a fraction is one mixed number.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        Token& first = tokens[i];
        const Token& next = tokens[i + 1];
        if (CarriesValue(first.type) && first.valueOk && first.value.whole.empty() &&
            AllDigits(first.value.text) && next.type == TokenType::Value &&
            next.value.whole.empty() && IsSimpleFraction(next.value.text)) {
            first.value = {Span(first.value.written, next.written), next.value.text,
                           first.value.text};
            first.written = Span(first.written, next.written);
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
    }
}

// ---- Forms ----

enum class Form { General, Symmetric, PlusMinus, Plus, Minus, Max, Min, Limits };

struct Parsed {
    Form form = Form::General;
    std::array<Value, 3> values{};  // the dimension, then the form's values as written
    std::size_t count = 1;
    bool dash = false;  // limits joined by a dash, not a tilde
};

Problem Found(NotationError error, const Token& token) {
    return {error, std::string(token.written)};
}

std::optional<Problem> Parse(const std::vector<Token>& tokens, Parsed& out) {
    const Token& first = tokens[0];
    if (first.type == TokenType::Value && first.valueOk) {
        out.values[0] = first.value;
    } else if ((first.type == TokenType::Plus || first.type == TokenType::Minus) && first.valueOk) {
        // A signed dimension goes to the rules as written.
        out.values[0] = {first.written, first.written, {}};
    } else {
        return Found(NotationError::ExpectedDimension, first);
    }
    const auto valueAt = [&](std::size_t i) {
        return i < tokens.size() && tokens[i].type == TokenType::Value && tokens[i].valueOk;
    };
    const auto take = [&](const Value& value) { out.values[out.count++] = value; };
    // The form ends with the token before `next`.
    const auto endAt = [&](std::size_t next) -> std::optional<Problem> {
        if (next < tokens.size()) return Found(NotationError::ExpectedEnd, tokens[next]);
        return std::nullopt;
    };
    if (tokens.size() == 1) return std::nullopt;

    const Token& second = tokens[1];
    switch (second.type) {
        case TokenType::Symmetric:
            out.form = Form::Symmetric;
            if (second.valueOk) {
                take(second.value);
                return endAt(2);
            }
            if (!second.value.written.empty() || !valueAt(2))
                return Found(NotationError::ExpectedValueAfter, second);
            take(tokens[2].value);
            return endAt(3);
        case TokenType::Plus:
            if (!second.valueOk) return Found(NotationError::ExpectedValueAfter, second);
            take(second.value);
            out.form = Form::Plus;
            if (tokens.size() == 2) return std::nullopt;
            if (tokens[2].type != TokenType::Minus)
                return Found(NotationError::ExpectedMinusOrEnd, tokens[2]);
            if (!tokens[2].valueOk) return Found(NotationError::ExpectedValueAfter, tokens[2]);
            take(tokens[2].value);
            out.form = Form::PlusMinus;
            return endAt(3);
        case TokenType::Minus:
            if (!second.valueOk) return Found(NotationError::ExpectedValueAfter, second);
            take(second.value);
            out.form = Form::Minus;
            return endAt(2);
        case TokenType::Max:
        case TokenType::Min:
            out.form = second.type == TokenType::Max ? Form::Max : Form::Min;
            return endAt(2);
        case TokenType::Dash:
        case TokenType::Tilde:
            if (!valueAt(2)) return Found(NotationError::ExpectedLimitAfter, second);
            take(tokens[2].value);
            out.form = Form::Limits;
            out.dash = second.type == TokenType::Dash;
            return endAt(3);
        default:
            return Found(NotationError::ExpectedTolerance, second);
    }
}

// ---- Texts for the rules ----

// The improper fraction of a mixed number, "1-3/8" -> "11/8", written into `out`; false when it
// does not fit.
bool Improper(const Value& v, std::string& out) {
    const std::size_t slash = Find(v.text, '/');
    const std::string_view numerator = v.text.substr(0, slash);
    const std::string_view denominator = v.text.substr(slash + 1);
    std::uint64_t whole = 0;
    std::uint64_t num = 0;
    std::uint64_t den = 0;
    const auto read = [](std::string_view digits, std::uint64_t& number) {
        const char* last = digits.data() + digits.size();
        const auto [end, error] = std::from_chars(digits.data(), last, number);
        return error == std::errc() && end == last;
    };
    if (!read(v.whole, whole) || !read(numerator, num) || !read(denominator, den)) return false;
    std::uint64_t product = 0;
    std::uint64_t sum = 0;
    if (__builtin_mul_overflow(whole, den, &product) || __builtin_add_overflow(product, num, &sum))
        return false;
    // Written whole in one assignment: the numerator's 20 digits at most, "/" and the
    // denominator, which from_chars read, leading zeros and all.
    char text[64];
    char* end = std::to_chars(text, text + 21, sum).ptr;
    if (denominator.size() < static_cast<std::size_t>(text + sizeof text - end)) {
        *end++ = '/';
        end = std::copy(denominator.begin(), denominator.end(), end);
        out.assign(text, end);
    } else {
        out.assign(text, end);
        out += '/';
        out += denominator;
    }
    return true;
}

// A value's text as the window's box would hold it: the line's own text, or one made in
// `made` for a fraction line's mixed or whole number.
std::string_view RulesText(const Value& v, Kind kind, std::string& made) {
    if (kind == Kind::Fraction) {
        if (!v.whole.empty()) {
            if (Improper(v, made)) return made;
        } else if (AllDigits(v.text)) {
            made.assign(v.text);
            made += "/1";
            return made;
        }
    }
    return v.written;
}

// Zero as a drawing writes an empty side: 0, .000, 0/64.
bool IsZero(std::string_view text) {
    // Zeros and points alone first (not find_first_not_of: a search for each character): the
    // test stops at a value's first other digit, the common case.
    const auto zeroDecimal = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == '.'; }) &&
               IsPlainDecimal(s);
    };
    const std::size_t slash = Find(text, '/');
    if (slash == std::string_view::npos) return zeroDecimal(text);
    const std::string_view denominator = text.substr(slash + 1);
    return zeroDecimal(text.substr(0, slash)) && AllDigits(denominator) &&
           denominator.find_first_not_of('0') != std::string_view::npos;
}

// The slot of the decimals written, as a MAX or MIN dimension counts them.
std::optional<Problem> DecimalSlot(std::string_view dimension, const GeneralTolerances& t,
                                   std::size_t& slot) {
    if (std::all_of(t.decimal.begin(), t.decimal.end(), [](auto& text) { return text.empty(); }))
        return Problem{NotationError::NoDecimalTable, {}};
    if (Find(dimension, '.') == std::string_view::npos)
        return Problem{NotationError::NoDecimalPoint, {}};
    const auto decimals = static_cast<std::size_t>(WrittenDecimals(dimension));
    if (decimals == 0 || decimals > kSlotNames.size())
        return Problem{NotationError::NoSlotForDecimals, std::to_string(decimals)};
    slot = decimals;
    if (t.decimal[slot - 1].empty())
        return Problem{NotationError::SlotNotGiven, std::string(kSlotNames[slot - 1])};
    return std::nullopt;
}

Case CaseOf(Form form) {
    switch (form) {
        case Form::General:
            return Case::General;
        case Form::Max:
        case Form::Min:
            return Case::MaxMin;
        case Form::Limits:
            return Case::Limits;
        default:
            return Case::Specified;
    }
}

// The window's inputs for a form.
ConverterInputView Fill(Form form, std::array<std::string_view, 3>& v, Kind kind) {
    using View = std::string_view;
    namespace b = converter_inputs;
    switch (form) {
        case Form::Symmetric:
            return b::Symmetric<View>(v[0], v[1]);
        case Form::Plus:
        case Form::Minus:
        case Form::PlusMinus: {
            // A side missing or written as zero makes the tolerance one-sided; both zero go to
            // the rules as two sides.
            const std::string_view plus = form != Form::Minus ? v[1] : "0";
            const std::string_view minus = form == Form::Plus    ? "0"
                                           : form == Form::Minus ? v[1]
                                                                 : v[2];
            const bool plusZero = IsZero(plus);
            const bool minusZero = IsZero(minus);
            if (!plusZero && minusZero) return b::PlusOnly<View>(v[0], plus);
            if (plusZero && !minusZero) return b::MinusOnly<View>(v[0], minus);
            return b::PlusMinus<View>(v[0], plus, minus);
        }
        case Form::Max:
            return b::Max<View>(v[0]);
        case Form::Min:
            return b::Min<View>(v[0]);
        case Form::Limits: {
            // The larger value is the upper limit whatever the order written; equal values, and
            // a limit the rules will not read, keep the order written.
            const auto order = kind == Kind::Fraction
                                   ? OrderOfFractionLimits(v[0], v[1], Arithmetic::Single)
                                   : OrderOfDecimalLimits(v[0], v[1], Arithmetic::Single);
            if (order && *order < 0) std::swap(v[0], v[1]);
            return b::Limits<View>(v[0], v[1]);
        }
        case Form::General:
            break;
    }
    return {};
}

// ---- The drawing's marks ----

// The marks a dimension may follow: a sphere's before a diameter's and a radius's.
constexpr std::array<std::string_view, 11> kShapeMarks{"S\u00D8", "S\u00F8", "S\u2300", "S\u03C6",
                                                       "SR",      "\u00D8",  "\u00F8",  "\u2300",
                                                       "\u03C6",  "\u03A6",  "R"};

// The words that may end a dimension line: typical, reference, basic.
constexpr std::array<std::string_view, 3> kEndWords{"TYP", "REF", "BSC"};

// A count of features before the dimension: digits and X, x or ×, "4X". "4-" is not one: a
// dash after digits is a mixed number's ("4-1/2") or a limit's.
std::size_t CountLength(std::string_view s) {
    std::size_t digits = 0;
    while (digits < s.size() && IsDigit(s[digits])) ++digits;
    if (digits == 0 || digits == s.size()) return 0;
    if (s[digits] == 'X' || s[digits] == 'x') return digits + 1;
    // × is C3 97: its first byte tells the usual point or blank after digits at once.
    if (s[digits] == '\xC3' && s.substr(digits).starts_with("\u00D7")) return digits + 2;
    return 0;
}

// Whether SplitMarks would give the line as it is, asked before it for the common line: one
// that starts with its value, not with a count, has no mark before it (SplitMarks stops at its
// first character, and reads no "("), and so no ")" after it; only an end word is left.
bool HasNoMarks(std::string_view text) {
    const bool endWord = text.size() > 4 && text[text.size() - 4] == ' ' &&
                         std::any_of(kEndWords.begin(), kEndWords.end(), [&](auto word) {
                             return EqualsIgnoringCase(text.substr(text.size() - 3), word);
                         });
    return !endWord && StartsValue(text) && CountLength(text) == 0;
}

// Splits the marks off the dimension: "(", a count and a shape mark before it, ")" and one end
// word after it, in that order. A mark is taken only where a value follows it, so "R", "4X" or
// "(abc)" alone stay what they are and get the usual message.
std::string_view SplitMarks(std::string_view text, DrawingMarks& marks) {
    std::string_view core = text;
    if (const std::size_t blank = core.rfind(' '); blank != std::string_view::npos) {
        const std::string_view last = core.substr(blank + 1);
        for (std::string_view word : kEndWords)
            if (EqualsIgnoringCase(last, word)) core = Trim(core.substr(0, blank));
    }
    std::size_t at = 0;
    bool open = false;
    bool count = false;
    bool shape = false;
    while (at < core.size()) {
        if (core[at] == ' ') {
            ++at;
        } else if (core[at] == '(' && !open && !shape) {
            open = true;
            ++at;
        } else if (const std::size_t length = count || shape ? 0 : CountLength(core.substr(at))) {
            count = true;
            at += length;
        } else {
            // A value's first character starts no mark: the common line stops here.
            if (shape || IsDigit(core[at]) || core[at] == '.') break;
            const auto mark = std::find_if(kShapeMarks.begin(), kShapeMarks.end(),
                                           [&](auto m) { return core.substr(at).starts_with(m); });
            if (mark == kShapeMarks.end()) break;
            shape = true;
            at += mark->size();
        }
    }
    std::string_view value = core.substr(at);
    if (open) {
        if (value.ends_with(')')) {
            value = Trim(value.substr(0, value.size() - 1));
        } else {
            value = {};
        }
    }
    // No marks before the dimension unless a value follows them.
    if (!StartsValue(value)) value = core;
    if (value.size() == text.size()) return text;
    const auto before = static_cast<std::size_t>(value.data() - text.data());
    const std::size_t after = before + value.size();
    marks.prefix = Trim(text.substr(0, before));
    marks.suffix = Trim(text.substr(after));
    marks.blankAfterPrefix = before > 0 && text[before - 1] == ' ';
    marks.blankBeforeSuffix = after < text.size() && text[after] == ' ';
    return value;
}

// Whether the character may start an inch mark: ", the first byte of ″ and ”, or the "i" of "in".
bool StartsInchMark(char c) {
    return c == '"' || (c | 0x20) == 'i' || c == '\xE2';
}

// The inch marks ", ″ and ” and the word "in" right after a value's last digit or point are
// dropped: "1.23\" ±.02", "1.23in".
std::string_view DropInchMarks(std::string_view text, std::string& scratch) {
    std::size_t run = 0;
    bool dropped = false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Most characters start no inch mark: one test each.
        const char c = text[i];
        if (!StartsInchMark(c)) continue;
        if (!IsDigit(text[i - 1]) && text[i - 1] != '.') continue;
        std::size_t length = 0;
        if (c == '"') {
            length = 1;
        } else if (c == '\xE2') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with("\u2033") || rest.starts_with("\u201D")) length = 3;
        } else if (i + 1 < text.size() && (text[i + 1] | 0x20) == 'n') {
            // "in" as a whole word's end: not the start of "inch" or of a stray word.
            const bool letterAfter =
                i + 2 < text.size() && (text[i + 2] | 0x20) >= 'a' && (text[i + 2] | 0x20) <= 'z';
            if (!letterAfter) length = 2;
        }
        if (length == 0) continue;
        if (!dropped) scratch.clear();
        scratch.append(text.substr(run, i - run));
        run = i + length;
        dropped = true;
    }
    if (!dropped) return text;
    scratch.append(text.substr(run));
    return scratch;
}

// ---- Readings that the rules would take for what the line does not mean ----

// A plain decimal, or the numerator of a fraction, twice over as text: "1.23" -> "2.46",
// "3/8" -> "6/8"; empty for any other text.
[[gnu::cold]] std::string Doubled(std::string_view text) {
    const std::size_t slash = Find(text, '/');
    const std::string_view part = text.substr(0, slash);
    if (!IsPlainDecimal(part)) return {};
    std::string out(text);
    int carry = 0;
    for (std::size_t i = part.size(); i-- > 0;) {
        if (out[i] == '.') continue;
        const int twice = 2 * (out[i] - '0') + carry;
        out[i] = static_cast<char>('0' + twice % 10);
        carry = twice / 10;
    }
    if (carry != 0) out.insert(out.begin(), '1');
    return out;
}

// The parts of a fraction text of digits only; false for any other text and a zero denominator.
// A plain loop with its overflow checked, not from_chars: the hot paths' from_chars stays inlined.
[[gnu::cold]] bool ReadFraction(std::string_view text, std::uint64_t& numerator,
                                std::uint64_t& denominator) {
    const std::size_t slash = Find(text, '/');
    if (slash == std::string_view::npos) return false;
    const auto read = [](std::string_view digits, std::uint64_t& n) {
        n = 0;
        for (char c : digits) {
            if (!IsDigit(c) || __builtin_mul_overflow(n, 10, &n) ||
                __builtin_add_overflow(n, static_cast<std::uint64_t>(c - '0'), &n))
                return false;
        }
        return !digits.empty();
    };
    return read(text.substr(0, slash), numerator) && read(text.substr(slash + 1), denominator) &&
           denominator != 0;
}

// A decimal as a drawing writes one below 1: ".875", not "0.875".
std::string DrawingDecimal(std::string text) {
    if (text.starts_with("0.")) text.erase(0, 1);
    return text;
}

// The exact decimal of a fraction text ("7/8" -> ".875"); empty when it has none that ends.
[[gnu::cold]] std::string ExactDecimalOf(std::string_view fraction) {
    std::uint64_t n = 0;
    std::uint64_t d = 0;
    if (!ReadFraction(fraction, n, d)) return {};
    const auto exact = ExactNumber::Of(static_cast<Int128>(n), static_cast<Int128>(d));
    const auto text = exact ? exact->plainText() : std::nullopt;
    return text ? DrawingDecimal(*text) : std::string();
}

// The first limit less the second, written as the line writes its values: a plain decimal, or a
// fraction as a whole or mixed number ("5/8", "1-1/8"); empty where it is not found exactly.
[[gnu::cold]] std::string Difference(std::string_view a, std::string_view b, Kind kind) {
    if (kind == Kind::Decimal) {
        const auto x = ExactNumber::FromText(a);
        const auto y = ExactNumber::FromText(b);
        const auto z = x && y ? Subtract(*x, *y) : std::nullopt;
        const auto text = z ? z->plainText() : std::nullopt;
        return text ? DrawingDecimal(*text) : std::string();
    }
    std::uint64_t n1 = 0, d1 = 0, n2 = 0, d2 = 0;
    if (!FractionWholeParts(a, n1, d1) || !FractionWholeParts(b, n2, d2) || d1 == 0 || d2 == 0)
        return {};
    // Parts of up to 9 digits: the products stay below 10^18.
    if (n1 * d2 < n2 * d1) return {};
    std::uint64_t n = n1 * d2 - n2 * d1;
    std::uint64_t d = d1 * d2;
    const std::uint64_t common = std::gcd(n, d);
    n /= common;
    d /= common;
    const std::uint64_t whole = n / d;
    const std::uint64_t rest = n % d;
    std::string text = whole > 0 || rest == 0 ? std::to_string(whole) : "";
    if (rest != 0) {
        if (!text.empty()) text += '-';
        text += std::to_string(rest) + "/" + std::to_string(d);
    }
    return text;
}

// The place of the first character that no number of the rules' grammar holds: a sign, digits
// with one point, an exponent. The size of the text when all of it may start a number.
std::size_t FirstNonNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) continue;
        if (text[i] == '.' && !point) {
            point = true;
            continue;
        }
        break;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e') && i > 0 && IsDigit(text[i - 1])) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    return i;
}

// The problem of a value that is no number in its part from `from` to `to` (a fraction's
// numerator or denominator): its character at fault and that character's place in the value,
// counted in characters from 1; neither when the part stops short of a number ("1E").
[[gnu::cold]] Problem BadNumberIn(std::string_view value, std::size_t from = 0,
                                  std::size_t to = std::string_view::npos) {
    Problem p{NotationError::BadNumber, std::string(value), {}};
    const std::string_view part = value.substr(0, to);
    const std::size_t at = from + FirstNonNumber(part.substr(from));
    if (at < part.size()) {
        // The character's bytes: its lead byte and the continuation bytes after it.
        std::size_t end = at + 1;
        while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) ++end;
        p.forms = {std::string(value.substr(at, end - at)),
                   std::to_string(TextLength(value.substr(0, at)) + 1)};
    }
    return p;
}

// A plain decimal's whole digits without their leading zeros: how many, and the first; nothing
// for a text that is no plain decimal. One pass, for the checks that every line takes.
struct WholeDigits {
    std::size_t count = 0;
    char first = '0';
};
inline std::optional<WholeDigits> PlainWholeDigits(std::string_view s) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n && s[i] == '0') ++i;
    const std::size_t start = i;
    while (i < n && IsDigit(s[i])) ++i;
    WholeDigits whole{i - start, i > start ? s[start] : '0'};
    std::size_t digits = i;  // the leading zeros count as digits
    if (i < n && s[i] == '.') {
        const std::size_t point = i++;
        while (i < n && IsDigit(s[i])) ++i;
        digits += i - point - 1;
    }
    if (i != n || digits == 0) return std::nullopt;
    return whole;
}

// Whether the first value is below the second in inches, as the window's core orders two
// limits in single precision; false where it gives no order.
bool BelowInches(std::string_view a, std::string_view b, Kind kind) {
    const auto order = kind == Kind::Fraction ? OrderOfFractionLimits(a, b, Arithmetic::Single)
                                              : OrderOfDecimalLimits(a, b, Arithmetic::Single);
    return order && *order < 0;
}

// TimesBelow where the quick tests do not tell: by BelowInches on the texts.
[[gnu::noinline]] bool TimesBelowByTexts(std::uint64_t factor, std::string_view a,
                                         std::string_view b, Kind kind) {
    return factor == 1 ? BelowInches(a, b, kind) : BelowInches(Doubled(a), b, kind);
}

// Whether factor × a < b for the texts of two values of a line's kind (factor 1 or 2): plain
// decimals by their whole digits where those tell, small fractions by their cross products,
// and otherwise by BelowInches on the texts (a doubled for factor 2).
inline bool TimesBelow(std::uint64_t factor, std::string_view a, std::string_view b, Kind kind) {
    if (kind == Kind::Decimal) {
        const auto x = PlainWholeDigits(a);
        const auto y = PlainWholeDigits(b);
        // More whole digits, or as many with a first digit that factor × a reaches past b's.
        if (x && y &&
            (x->count > y->count || (x->count == y->count && x->count > 0 &&
                                     factor * static_cast<std::uint64_t>(x->first - '0') >=
                                         static_cast<std::uint64_t>(y->first - '0') + 1)))
            return false;
    } else {
        std::uint64_t n1 = 0, d1 = 0, n2 = 0, d2 = 0;
        if (FractionWholeParts(a, n1, d1) && FractionWholeParts(b, n2, d2) && d1 != 0 && d2 != 0)
            return factor * n1 * d2 < n2 * d1;
    }
    return TimesBelowByTexts(factor, a, b, kind);
}

// Whether the lower limit that a dimension and the tolerance below it give lies below zero: an
// unsigned dimension greater than zero that the tolerance takes below it.
inline bool BelowZero(const Value& dimension, std::string_view rulesText,
                      std::string_view tolerance, Kind kind) {
    return StartsValue(dimension.written) && TimesBelow(1, rulesText, tolerance, kind) &&
           !IsZero(rulesText);
}

[[gnu::cold]] Problem LowerBelowZeroProblem(const Value& dimension, std::string tolerance,
                                            std::string limits = {}) {
    return {NotationError::LowerBelowZero,
            std::string(dimension.written),
            {std::move(tolerance), std::move(limits)}};
}

// A specified tolerance or limits that the rules would take for what the line hardly means: a
// lower limit below zero, or two values joined by a dash whose second is less than half the
// first ("1.23-.02" is a minus tolerance more likely than the limits .02 and 1.23).
[[gnu::noinline]] std::optional<Problem> Misreading(const Parsed& parsed,
                                                    const std::array<std::string_view, 3>& v,
                                                    Kind kind) {
    const Value& dimension = parsed.values[0];
    switch (parsed.form) {
        case Form::Symmetric:
            if (BelowZero(dimension, v[0], v[1], kind))
                return LowerBelowZeroProblem(dimension,
                                             "±" + std::string(parsed.values[1].written));
            break;
        case Form::Minus:
            if (BelowZero(dimension, v[0], v[1], kind))
                return LowerBelowZeroProblem(
                    dimension, "-" + std::string(parsed.values[1].written),
                    std::string(dimension.written) + " - " + std::string(parsed.values[1].written));
            break;
        case Form::PlusMinus:
            if (BelowZero(dimension, v[0], v[2], kind))
                return LowerBelowZeroProblem(dimension,
                                             "-" + std::string(parsed.values[2].written));
            break;
        case Form::Limits: {
            // A zero second limit is the rules' to refuse.
            if (!parsed.dash || !TimesBelow(2, v[1], v[0], kind) || IsZero(v[1])) break;
            const Value& first = parsed.values[0];
            const Value& second = parsed.values[1];
            const std::string a(first.written);
            const std::string b(second.written);
            const std::string difference = Difference(v[0], v[1], kind);
            const bool mixed = first.whole.empty() && AllDigits(first.text) &&
                               second.whole.empty() && IsSimpleFraction(second.text);
            return Problem{
                NotationError::FarDashedValues,
                std::string(Span(first.written, second.written)),
                {b + " ~ " + a, a + " +0 -" + b, difference.empty() ? "" : difference + " - " + a,
                 mixed ? a + "-" + b : ""}};
        }
        default:
            break;
    }
    return std::nullopt;
}

// A fraction or mixed dimension with decimal tolerances: a form of the decimal rules, which take
// the fraction's exact decimal value. A whole number is a fraction line's value as well (2 is
// 2/1): one tolerance at least is written with a point.
bool FractionWithDecimals(const Parsed& parsed) {
    if (parsed.form == Form::General || parsed.form == Form::Max || parsed.form == Form::Min ||
        parsed.form == Form::Limits)
        return false;
    const Value& dimension = parsed.values[0];
    if (!StartsValue(dimension.written) || Find(dimension.text, '/') == std::string_view::npos)
        return false;
    bool point = false;
    for (std::size_t i = 1; i < parsed.count; ++i) {
        const std::string_view tolerance = parsed.values[i].written;
        if (!IsPlainDecimal(tolerance)) return false;
        point = point || Find(tolerance, '.') != std::string_view::npos;
    }
    return point;
}

// A fraction dimension's exact decimal, written into `made`, and the note that names it; or the
// problem of a fraction without one. False, and nothing done, for a fraction that is no fraction
// of digits (7/0, 7/8a): the fraction rules' to refuse.
[[gnu::cold]] bool ReadByDecimal(const Value& dimension, std::string& made, LineReading& r) {
    std::string_view fraction = dimension.text;
    if (!dimension.whole.empty())
        fraction = Improper(dimension, made) ? std::string_view(made) : std::string_view();
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 0;
    if (!ReadFraction(fraction, numerator, denominator)) return false;
    std::string decimal = ExactDecimalOf(fraction);
    r.kind = Kind::Decimal;
    if (decimal.empty()) {
        r.problem = Problem{NotationError::NoExactDecimal, std::string(dimension.written), {}};
        return true;
    }
    r.note = std::string(dimension.written) + " = " + decimal;
    made = std::move(decimal);
    return true;
}

// What one pass over a line tells before it is read: whether it is plain, ASCII without a tab
// or NUL, which NormaliseWidth gives as it is; and whether a plain line holds a character that
// may start an inch mark, without which DropInchMarks need not look at it.
struct LineLook {
    bool plain = true;
    bool inchMarks = false;
};

LineLook Look(std::string_view line) {
    LineLook look;
    for (const char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\t' || c == '\0') return {false, false};
        if (StartsInchMark(c)) look.inchMarks = true;
    }
    return look;
}

// `inchMarks`: the line may hold an inch mark; most lines hold no character that starts one.
void ReadDimension(std::string_view text, bool inchMarks, KindChoice choice,
                   const GeneralTolerances& t, LineReading& r) {
    // The room that one line after another uses again: 11.7 % fewer instructions a line over
    // the bench's list than locals made anew for each.
    static thread_local std::vector<Token> tokens;
    static thread_local std::string withoutInchMarks;
    static thread_local std::array<std::string, 3> made;
    if (!HasNoMarks(text)) text = SplitMarks(text, r.marks);
    if (inchMarks) text = DropInchMarks(text, withoutInchMarks);
    Tokenise(text, tokens);
    Parsed parsed;
    if (auto problem = Parse(tokens, parsed)) {
        r.problem = std::move(problem);
        return;
    }
    Kind kind = choice == KindChoice::Fraction ? Kind::Fraction : Kind::Decimal;
    if (choice == KindChoice::Auto) {
        for (std::size_t i = 0; i < parsed.count; ++i)
            if (Find(parsed.values[i].written, '/') != std::string_view::npos)
                kind = Kind::Fraction;
    }
    r.caseOf = CaseOf(parsed.form);
    std::array<std::string_view, 3> v;
    // "7/8 ±.01": the decimal rules convert the fraction's exact decimal, which the row's method
    // names.
    const bool byDecimal = choice != KindChoice::Fraction && FractionWithDecimals(parsed) &&
                           ReadByDecimal(parsed.values[0], made[0], r);
    if (byDecimal) {
        if (r.problem) return;
        kind = Kind::Decimal;
        v[0] = made[0];
    }
    r.kind = kind;
    for (std::size_t i = byDecimal ? 1 : 0; i < parsed.count; ++i)
        v[i] = RulesText(parsed.values[i], kind, made[i]);

    if (parsed.form == Form::General) {
        if (kind == Kind::Decimal) {
            // A dimension that is no number has no decimals to choose a slot by: the rules'
            // message, and where the number stops.
            const auto whole = PlainWholeDigits(v[0]);
            if (!whole && !IsNumberText(v[0])) {
                r.problem = BadNumberIn(v[0]);
                return;
            }
            std::size_t slot = 0;
            if (auto problem = DecimalSlot(v[0], t, slot)) {
                r.problem = std::move(problem);
                return;
            }
            const std::string& tolerance = t.decimal[slot - 1];
            // A dimension of 1 or more is above a tolerance below 1, as the common line's is.
            const auto toleranceWhole =
                whole && whole->count > 0 ? PlainWholeDigits(tolerance) : std::nullopt;
            const bool above = toleranceWhole && toleranceWhole->count == 0;
            if (!above && BelowZero(parsed.values[0], v[0], tolerance, kind)) {
                r.problem = LowerBelowZeroProblem(parsed.values[0], "±" + tolerance);
                return;
            }
            r.inputs = converter_inputs::General<std::string_view>(v[0], static_cast<int>(slot),
                                                                   tolerance);
        } else if (t.fraction.empty()) {
            r.problem = Problem{NotationError::NoFractionTolerance, {}};
        } else if (BelowZero(parsed.values[0], v[0], t.fraction, kind)) {
            r.problem = LowerBelowZeroProblem(parsed.values[0], "±" + t.fraction);
        } else {
            r.inputs = converter_inputs::General<std::string_view>(v[0], 1, t.fraction);
        }
        return;
    }
    // Only these forms have a lower limit below the dimension, or limits joined by a dash.
    const bool mayMisread = parsed.form == Form::Symmetric || parsed.form == Form::Minus ||
                            parsed.form == Form::PlusMinus || parsed.dash;
    if (auto problem = mayMisread ? Misreading(parsed, v, kind) : std::nullopt) {
        r.problem = std::move(problem);
        r.note.clear();
        return;
    }
    r.inputs = Fill(parsed.form, v, kind);
}

// Whether the window takes the text in the general-tolerance slot: it is asked with a
// dimension it takes, 1.0 or 1/1, and the text in the slot, so that the rules' own checks decide
// ("0", "abc" and "-1" are refused by the decimal window, "0.015" by the fraction window). A
// tolerance too fine for any rounding method is a number all the same: its rows get the rules'
// message.
bool TakesGeneralTolerance(Kind kind, std::string_view text, std::size_t slot) {
    if (kind == Kind::Decimal) {
        const ConversionOutcome outcome =
            ExecuteDecimal(converter_inputs::General("1.0", static_cast<int>(slot), text));
        const auto* id = std::get_if<MessageId>(&outcome);
        return id == nullptr || *id == MessageId::MsgDecToleranceTooFine;
    }
    return !std::holds_alternative<MessageId>(
        ExecuteFraction(converter_inputs::General("1/1", static_cast<int>(slot), text)));
}

void ReadSetting(std::string_view text, GeneralTolerances& t, LineReading& r) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    if (word == "@general-decimal") {
        r.problem = ReadDecimalTable(rest, t);
    } else if (word == "@general-fraction") {
        r.problem = ReadFractionTolerance(rest, t);
    } else {
        r.problem = Problem{NotationError::UnknownSetting, std::string(word)};
    }
    r.row = r.problem.has_value();
}

}  // namespace

std::optional<Problem> ReadDecimalTable(std::string_view text, GeneralTolerances& tolerances) {
    std::array<std::string, 4> table;
    text = Trim(text);
    const auto bad = [](std::string_view found) {
        return Problem{NotationError::BadDecimalTable, std::string(found)};
    };
    if (text.empty()) return bad(text);
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) return bad(item);
        const std::string_view key = Trim(item.substr(0, equals));
        const std::string_view value = Trim(item.substr(equals + 1));
        std::size_t slot = 0;
        while (slot < kSlotNames.size() && kSlotNames[slot] != key) ++slot;
        if (slot == kSlotNames.size() || value.empty() || value.find(' ') != std::string_view::npos)
            return bad(item);
        if (!TakesGeneralTolerance(Kind::Decimal, value, slot + 1))
            return Problem{NotationError::BadDecimalTolerance, std::string(item)};
        table[slot] = value;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    tolerances.decimal = std::move(table);
    return std::nullopt;
}

std::optional<Problem> ReadFractionTolerance(std::string_view text, GeneralTolerances& tolerances) {
    text = Trim(text);
    if (text.empty() || text.find(' ') != std::string_view::npos ||
        !TakesGeneralTolerance(Kind::Fraction, text, 1))
        return Problem{NotationError::BadFractionTolerance, std::string(text)};
    tolerances.fraction = text;
    return std::nullopt;
}

LineReading ReadLineViews(std::string_view line, bool cut, KindChoice kind,
                          GeneralTolerances& tolerances) {
    LineReading r;
    if (IsBlankOrComment(line)) return r;
    r.row = true;
    // Each character takes a byte at least: only a longer line needs counting. The blanks that
    // end a line count for nothing.
    if (cut ||
        (line.size() > kMaxLineCharacters && TextLength(BeforeBlanks(line)) > kMaxLineCharacters)) {
        r.problem = Problem{NotationError::LineTooLong, {}};
        return r;
    }
    // The text of a line that is not plain, which the inputs may view after the call.
    static thread_local std::string scratch;
    // A plain line, the common one, is its own text without the call.
    std::string_view text = line;
    LineLook look = Look(line);
    switch (look.plain ? TextFault::None : NormaliseWidth(line, scratch, text)) {
        case TextFault::InvalidUtf8:
            r.problem = Problem{NotationError::InvalidUtf8, {}};
            return r;
        case TextFault::NulByte:
            r.problem = Problem{NotationError::NulByte, {}};
            return r;
        case TextFault::None:
            break;
    }
    // The text that NormaliseWidth gave holds the inch marks to drop: the half-width forms of
    // full-width ones among them.
    if (!look.plain) look.inchMarks = std::any_of(text.begin(), text.end(), StartsInchMark);
    text = Trim(text);
    if (text[0] == '@') {
        ReadSetting(text, tolerances, r);
    } else {
        ReadDimension(text, look.inchMarks, kind, tolerances, r);
    }
    return r;
}

Reading ReadLine(std::string_view line, bool cut, KindChoice kind, GeneralTolerances& tolerances) {
    LineReading read = ReadLineViews(line, cut, kind, tolerances);
    Reading r;
    r.row = read.row;
    r.kind = read.kind;
    r.caseOf = read.caseOf;
    if (read.inputs) r.inputs = WithTexts<std::string>(*read.inputs);
    r.problem = std::move(read.problem);
    r.marks = std::move(read.marks);
    r.note = std::move(read.note);
    return r;
}

void FollowSettings(std::string_view line, bool cut, GeneralTolerances& tolerances) {
    // A setting line starts with "@", or its full-width form, after its blanks.
    const std::string_view rest = AfterBlanks(line);
    if (rest.starts_with('@') || rest.starts_with("\uFF20"))
        ReadLineViews(line, cut, KindChoice::Auto, tolerances);
}

namespace {

// The rules' message, its lines joined by "\n" as a row's error joins them.
[[gnu::cold]] std::string RulesMessage(MessageId id) {
    std::string text;
    for (char c : MessageFor(id).text) text.push_back(c == '\r' ? '\n' : c);
    return text;
}

// Where a value stops being a number: its character and that character's place, or that it
// stops short.
[[gnu::cold]] std::string BadNumberText(const Problem& p) {
    const std::string value = Escaped(p.detail);
    if (p.forms.size() < 2)
        return "「" + value + "」は数値の途中で終わっています ('" + value +
               "' ends before its number does)";
    const std::string c = Escaped(p.forms[0]);
    return "「" + value + "」の" + p.forms[1] + "文字目の「" + c + "」は数値に使えません ('" + c +
           "' at character " + p.forms[1] + " of '" + value + "' is not part of a number)";
}

// A decimal value beside a fraction: named with the fraction's exact decimal, where it has one.
[[gnu::cold]] std::string MixedKindsText(std::string_view decimal, std::string_view fraction) {
    const std::string a = Escaped(decimal);
    const std::string b = Escaped(fraction);
    const std::string exact = ExactDecimalOf(fraction);
    const std::string value = exact.empty() ? "" : " (" + b + " = " + exact + ")";
    return "「" + a + "」は小数、「" + b + "」は分数です" + value +
           "。小数と分数を混ぜて書けるのは、分数の寸法値の公差がすべて小数のときだけです ('" + a +
           "' is a decimal and '" + b + "' a fraction" + value +
           "; only a fraction dimension whose tolerances are all decimals mixes the two)";
}

}  // namespace

std::string FaultText(const Reading& reading) {
    if (!reading.inputs) return {};
    LineReading read;
    read.kind = reading.kind;
    read.inputs = WithTexts<std::string_view>(*reading.inputs);
    return FaultText(read);
}

std::string FaultText(const LineReading& reading) {
    // The texts of the line that the inputs hold, in the order the line writes them; the
    // general tolerances are the options' or a setting's, checked when they were given.
    if (!reading.inputs) return {};
    const ConverterInputView& in = *reading.inputs;
    const std::array<std::string_view, 5> texts{in.dimension, in.lowerDimension, in.symmetricText,
                                                in.plusText, in.minusText};
    const bool fraction = reading.kind == Kind::Fraction;
    std::string_view decimal;
    std::string_view fractionText;  // the last: a tolerance rather than the dimension
    std::string_view zeroDenominator;
    for (std::string_view text : texts) {
        if (text.empty()) continue;
        const std::size_t slash = fraction ? Find(text, '/') : std::string_view::npos;
        if (!fraction || slash == std::string_view::npos) {
            if (!IsNumberText(text)) return BadNumberText(BadNumberIn(text));
            // "0" is the window's own in the side box that a one-sided tolerance leaves.
            if (fraction && decimal.empty() && text != "0") decimal = text;
            continue;
        }
        // Each piece of a fraction is a number; a second solidus is no part of one.
        const std::string_view numerator = text.substr(0, slash);
        if (!IsNumberText(numerator)) return BadNumberText(BadNumberIn(text, 0, slash));
        const std::size_t end = Find(text, '/', slash + 1);
        const std::string_view denominator = text.substr(slash + 1, end - slash - 1);
        if (!IsNumberText(denominator)) return BadNumberText(BadNumberIn(text, slash + 1, end));
        if (zeroDenominator.empty() && TryTextToDouble(denominator) == 0.0) zeroDenominator = text;
        fractionText = text;
    }
    if (!zeroDenominator.empty()) {
        const std::string shown = Escaped(zeroDenominator);
        return "「" + shown + "」の分母が 0 です (the denominator of '" + shown + "' is zero)";
    }
    if (!decimal.empty() && !fractionText.empty()) return MixedKindsText(decimal, fractionText);
    return {};
}

std::string ProblemText(const Problem& p, FrontEnd frontEnd) {
    const std::string d = Escaped(p.detail);
    // Where the user gives what is missing: the page's boxes, or the converter's options.
    const auto page = [frontEnd](const char* inPage, const char* inConverter) {
        return std::string(frontEnd == FrontEnd::Page ? inPage : inConverter);
    };
    const auto form = [&](std::size_t i) {
        return i < p.forms.size() ? Escaped(p.forms[i]) : std::string();
    };
    switch (p.error) {
        case NotationError::BadNumber:
            return RulesMessage(MessageId::MsgDecNotHalfWidthNumber) + "\n" + BadNumberText(p);
        case NotationError::FarDashedValues: {
            std::string japanese = "「" + d +
                                   "」: - で結んだ2つ目の値が1つ目の半分より小さいため、限界寸法 " +
                                   form(0) + " とは読みません。寸法値と -公差なら " + form(1);
            std::string english =
                "the second value after the dash is less than half the first, "
                "so the line is not read as the limits " +
                form(0) + ": write " + form(1) + " for a minus tolerance";
            if (!form(2).empty()) {
                japanese += "、その限界寸法なら " + form(2);
                english += ", " + form(2) + " for the limits it gives";
            }
            if (!form(3).empty()) {
                japanese += "、帯分数なら " + form(3);
                english += ", " + form(3) + " for a mixed number";
            }
            japanese += "、書いたとおりの限界寸法なら " + form(0) + " と書いて下さい";
            english += ", or " + form(0) + " for the limits as written";
            return japanese + " (" + english + ")";
        }
        case NotationError::LowerBelowZero: {
            std::string japanese =
                "「" + d + "」から公差 " + form(0) + " を引いた下限が 0 より小さくなります";
            std::string english =
                "the lower limit, " + d + " less the tolerance " + form(0) + ", is below zero";
            if (!form(1).empty()) {
                japanese += "。限界寸法なら " + form(1) + " と書いて下さい";
                english += "; write " + form(1) + " for limits";
            }
            return japanese + " (" + english + ")";
        }
        case NotationError::NoExactDecimal:
            return "「" + d +
                   "」は小数で割り切れないため、小数の公差では換算できません。寸法値を小数で書く"
                   "か、公差を分数で書いて下さい ('" +
                   d +
                   "' has no exact decimal value to go with decimal tolerances: write the "
                   "dimension as a decimal, or the tolerances as fractions)";
        case NotationError::LineTooLong:
            return "1,000文字を超える行です (line longer than 1,000 characters)";
        case NotationError::InvalidUtf8:
            // The detail names the encoding the input was read in, when it was one the user
            // could choose.
            if (d.empty()) return "UTF-8として読めないバイトがあります (invalid UTF-8)";
            return d +
                   " として読めない文字があります。--encoding utf-8, cp932, utf-16 "
                   "で文字コードを選べます "
                   "(cannot be read as " +
                   d + "; choose the encoding with --encoding utf-8, cp932 or utf-16)";
        case NotationError::NulByte:
            return "NUL文字があります (NUL byte)";
        case NotationError::ExpectedDimension:
            return "「" + d +
                   "」: 行の初めには寸法値を書いて下さい。4X、Ø、R "
                   "などの記号は寸法値のすぐ前に置けます "
                   "(expected a dimension, found '" +
                   d + "'; marks such as 4X, Ø and R go right before it)";
        case NotationError::ExpectedValueAfter:
            return "「" + d +
                   "」: 符号のすぐ後に公差値を書いて下さい (expected a tolerance after the sign, "
                   "found '" +
                   d + "')";
        case NotationError::ExpectedLimitAfter:
            return "「" + d +
                   "」の後にもう一方の限界寸法を書いて下さい (expected the other limit after '" +
                   d + "')";
        case NotationError::ExpectedTolerance:
            return "「" + d +
                   "」: 寸法値の後には ±公差、+公差 -公差、MAX、MIN、- と限界寸法、"
                   "または TYP、REF、BSC を書いて下さい "
                   "(expected ±tol, +tol -tol, MAX, MIN, - limit, TYP, REF or BSC after the "
                   "dimension, found '" +
                   d + "')";
        case NotationError::ExpectedMinusOrEnd:
            return "「" + d +
                   "」: +公差の後には -公差のみ書けます (expected -tol or the end after +tol, "
                   "found '" +
                   d + "')";
        case NotationError::ExpectedEnd:
            return "「" + d +
                   "」: 寸法の後には TYP、REF、BSC のみ書けます (expected the end of the line, "
                   "TYP, REF or BSC, found '" +
                   d + "')";
        case NotationError::UnknownSetting:
            return "「" + d +
                   "」: 設定行は @general-decimal か @general-fraction です (unknown setting, "
                   "expected "
                   "@general-decimal or @general-fraction)";
        case NotationError::BadDecimalTable:
            return "「" + d +
                   "」: 一般公差は .x=T,.xx=T,.xxx=T,.xxxx=T の形で書いて下さい (expected "
                   ".x=T,.xx=T,.xxx=T,.xxxx=T, found '" +
                   d + "')";
        case NotationError::BadDecimalTolerance:
            return "「" + d +
                   "」: 一般公差は 0 より大きい数値で書いて下さい (expected a number greater than "
                   "0, found '" +
                   d + "')";
        case NotationError::BadFractionTolerance:
            return "「" + d +
                   "」: 分数の一般公差は 1/64 のように1つ書いて下さい (expected one fraction such "
                   "as "
                   "1/64, found '" +
                   d + "')";
        case NotationError::NoDecimalTable:
            return "一般公差の表がありません。" +
                   page("一般公差の .x ～ .xxxx の欄に書いて下さい",
                        "--general-decimal か @general-decimal の行で与えて下さい") +
                   " (no general tolerances: " +
                   page("type them into the boxes .x to .xxxx",
                        "give --general-decimal or an @general-decimal line") +
                   ")";
        case NotationError::NoDecimalPoint:
            return "小数点のない寸法値には一般公差の欄がありません (a dimension without a decimal "
                   "point "
                   "has no general tolerance)";
        case NotationError::NoSlotForDecimals:
            return "小数" + d +
                   "桁の寸法値には一般公差の欄がありません (no general tolerance for " + d +
                   " decimals)";
        case NotationError::SlotNotGiven:
            return "一般公差 " + d + " が与えられていません (no general tolerance " + d + " given)";
        case NotationError::NoFractionTolerance:
            return "分数の一般公差がありません。" +
                   page("一般公差の「分数」の欄に書いて下さい",
                        "--general-fraction か @general-fraction の行で与えて下さい") +
                   " (no fraction general tolerance: " +
                   page("type it into the fraction box",
                        "give --general-fraction or an @general-fraction line") +
                   ")";
    }
    return {};
}

}  // namespace tolvane::lists
