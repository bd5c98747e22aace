#include "lists/notation.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "lists/line_text.h"
#include "decimal/decimal_inputs.h"
#include "fraction/fraction_inputs.h"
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

// Digits with at most one point and at least one digit: "1", "1.25", ".5", "5.".
bool IsPlainDecimal(std::string_view s) {
    bool digit = false;
    bool point = false;
    for (char c : s) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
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
    const auto zeroDecimal = [](std::string_view s) {
        return IsPlainDecimal(s) && std::all_of(s.begin(), s.end(), [](char c) {
                   return c == '0' || c == '.';  // not find_first_not_of: a search for each
               });
    };
    const std::size_t slash = Find(text, '/');
    if (slash == std::string_view::npos) return zeroDecimal(text);
    const std::string_view denominator = text.substr(slash + 1);
    return zeroDecimal(text.substr(0, slash)) && AllDigits(denominator) &&
           denominator.find_first_not_of('0') != std::string_view::npos;
}

// The inch value that orders two limits; nothing when the rules will not read it.
std::optional<double> InchValue(std::string_view text, Kind kind) {
    if (kind == Kind::Decimal) return TryTextToDouble(text);
    const std::size_t slash = Find(text, '/');
    if (slash == std::string_view::npos || Find(text, '/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const std::optional<double> numerator = TryTextToDouble(text.substr(0, slash));
    const std::optional<double> denominator = TryTextToDouble(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0.0) return std::nullopt;
    return *numerator / *denominator;
}

// The order of two plain decimals by their digits: the whole parts without their leading zeros
// by length, then digit by digit, then the decimals, the shorter as if ended by zeros.
int CompareDecimals(std::string_view a, std::string_view b) {
    const auto split = [](std::string_view s) {
        const std::size_t point = Find(s, '.');
        std::string_view whole = s.substr(0, point);
        while (!whole.empty() && whole[0] == '0') whole.remove_prefix(1);
        return std::pair{
            whole, point == std::string_view::npos ? std::string_view() : s.substr(point + 1)};
    };
    const auto [wholeA, decimalsA] = split(a);
    const auto [wholeB, decimalsB] = split(b);
    if (wholeA.size() != wholeB.size()) return wholeA.size() < wholeB.size() ? -1 : 1;
    for (std::size_t i = 0; i < wholeA.size(); ++i)
        if (wholeA[i] != wholeB[i]) return wholeA[i] < wholeB[i] ? -1 : 1;
    for (std::size_t i = 0; i < std::max(decimalsA.size(), decimalsB.size()); ++i) {
        const char digitA = i < decimalsA.size() ? decimalsA[i] : '0';
        const char digitB = i < decimalsB.size() ? decimalsB[i] : '0';
        if (digitA != digitB) return digitA < digitB ? -1 : 1;
    }
    return 0;
}

// Digits/digits, each part of up to 9 digits, so that two cross products stay below 10^18.
bool FractionParts(std::string_view text, std::uint64_t& numerator, std::uint64_t& denominator) {
    constexpr std::size_t kMostDigits = 9;
    const std::size_t slash = Find(text, '/');
    if (slash == std::string_view::npos) return false;
    // An unsigned from_chars takes digits only: no sign, no blank, not an empty text.
    const auto read = [](std::string_view digits, std::uint64_t& n) {
        const char* last = digits.data() + digits.size();
        const auto [end, error] = std::from_chars(digits.data(), last, n);
        return digits.size() <= kMostDigits && error == std::errc() && end == last;
    };
    return read(text.substr(0, slash), numerator) && read(text.substr(slash + 1), denominator);
}

// The exact order of two limits from their texts, and whether their doubles order the same way.
struct TextOrder {
    int sign = 0;
    bool asDoubles = false;
};

std::optional<TextOrder> OrderByTexts(std::string_view a, std::string_view b, Kind kind) {
    if (kind == Kind::Decimal) {
        if (!IsPlainDecimal(a) || !IsPlainDecimal(b)) return std::nullopt;
        // At most 15 digits: distinct decimals read as distinct doubles, in the same order, as
        // reading rounds correctly, and none is so small that it reads as zero.
        return TextOrder{CompareDecimals(a, b), a.size() <= 15 && b.size() <= 15};
    }
    std::uint64_t n1 = 0, d1 = 0, n2 = 0, d2 = 0;
    if (!FractionParts(a, n1, d1) || !FractionParts(b, n2, d2) || d1 == 0 || d2 == 0)
        return std::nullopt;
    const std::uint64_t left = n1 * d2;
    const std::uint64_t right = n2 * d1;
    // Parts of at most 0xFFFF: two such fractions that differ do so by 2^-32 at least, where the
    // error of a double quotient below 2^16 is 2^-37 at most, so their doubles order as they do,
    // and equal ones divide to the same double.
    const bool small = std::max({n1, d1, n2, d2}) <= 0xFFFF;
    return TextOrder{(left > right) - (left < right), small};
}

// Whether the first limit is below the second by the inch values that InchValue reads, false
// when either is not read. Plain decimals and small fractions, the usual limits, are ordered
// exactly without reading them as doubles: the order comes out the same.
bool BelowInches(std::string_view first, std::string_view second, Kind kind) {
    if (const auto order = OrderByTexts(first, second, kind); order && order->asDoubles)
        return order->sign < 0;
    const auto a = InchValue(first, kind);
    const auto b = InchValue(second, kind);
    return a && b && *a < *b;
}

// Written decimals: the digits right after the first point.
std::optional<Problem> DecimalSlot(std::string_view dimension, const GeneralTolerances& t,
                                   std::size_t& slot) {
    if (std::all_of(t.decimal.begin(), t.decimal.end(), [](auto& text) { return text.empty(); }))
        return Problem{NotationError::NoDecimalTable, {}};
    const std::size_t point = Find(dimension, '.');
    if (point == std::string_view::npos) return Problem{NotationError::NoDecimalPoint, {}};
    std::size_t decimals = 0;
    while (point + 1 + decimals < dimension.size() && IsDigit(dimension[point + 1 + decimals]))
        ++decimals;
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

// The window's inputs for a form, through the builders of each kind.
template <typename Inputs, typename Builders>
Inputs Fill(Form form, std::array<std::string_view, 3>& v, Kind kind, Builders b) {
    switch (form) {
        case Form::Symmetric:
            return b.symmetric(v[0], v[1]);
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
            if (!plusZero && minusZero) return b.plusOnly(v[0], plus);
            if (plusZero && !minusZero) return b.minusOnly(v[0], minus);
            return b.plusMinus(v[0], plus, minus);
        }
        case Form::Max:
            return b.max(v[0]);
        case Form::Min:
            return b.min(v[0]);
        case Form::Limits: {
            // The larger value is the upper limit whatever the order written.
            if (BelowInches(v[0], v[1], kind)) std::swap(v[0], v[1]);
            return b.limits(v[0], v[1]);
        }
        case Form::General:
            break;
    }
    return {};
}

template <typename Inputs>
struct BuildersOf {
    Inputs (*symmetric)(std::string_view, std::string_view);
    Inputs (*plusMinus)(std::string_view, std::string_view, std::string_view);
    Inputs (*plusOnly)(std::string_view, std::string_view);
    Inputs (*minusOnly)(std::string_view, std::string_view);
    Inputs (*max)(std::string_view);
    Inputs (*min)(std::string_view);
    Inputs (*limits)(std::string_view, std::string_view);
};

constexpr BuildersOf<DecimalInputs> kDecimalBuilders{
    decimal_inputs::Symmetric, decimal_inputs::PlusMinus, decimal_inputs::PlusOnly,
    decimal_inputs::MinusOnly, decimal_inputs::Max,       decimal_inputs::Min,
    decimal_inputs::Limits};
constexpr BuildersOf<FractionInputs> kFractionBuilders{
    fraction_inputs::Symmetric, fraction_inputs::PlusMinus, fraction_inputs::PlusOnly,
    fraction_inputs::MinusOnly, fraction_inputs::Max,       fraction_inputs::Min,
    fraction_inputs::Limits};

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

// The inch marks ", ″ and ” and the word "in" right after a value's last digit or point are
// dropped: "1.23\" ±.02", "1.23in".
std::string_view DropInchMarks(std::string_view text, std::string& scratch) {
    std::size_t run = 0;
    bool dropped = false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Most characters start no inch mark: one test each.
        const char c = text[i];
        if (c != '"' && (c | 0x20) != 'i' && c != '\xE2') continue;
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

// The inputs that `make` returns, made in the reading itself: emplaced through a conversion to
// them, the builder's result is the variant's alternative, where a compiler elides the copy as
// GCC does, and their nine texts are not moved once more for every line.
template <typename Make>
void MakeInputs(Reading& r, Make make) {
    using Inputs = std::invoke_result_t<Make&>;
    struct Made {
        Make& make;
        operator Inputs() const { return make(); }
    };
    r.inputs.template emplace<Inputs>(Made{make});
}

void ReadDimension(std::string_view text, KindChoice choice, const GeneralTolerances& t,
                   Reading& r) {
    // The room that one line after another uses again: 11.7 % fewer instructions a line over
    // the bench's list than locals made anew for each.
    static thread_local std::vector<Token> tokens;
    static thread_local std::string withoutInchMarks;
    static thread_local std::array<std::string, 3> made;
    if (!HasNoMarks(text)) text = SplitMarks(text, r.marks);
    text = DropInchMarks(text, withoutInchMarks);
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
    r.kind = kind;
    r.caseOf = CaseOf(parsed.form);
    std::array<std::string_view, 3> v;
    for (std::size_t i = 0; i < parsed.count; ++i)
        v[i] = RulesText(parsed.values[i], kind, made[i]);

    if (parsed.form == Form::General) {
        if (kind == Kind::Decimal) {
            std::size_t slot = 0;
            if (auto problem = DecimalSlot(v[0], t, slot)) {
                r.problem = std::move(problem);
                return;
            }
            MakeInputs(r, [&] {
                return decimal_inputs::General(v[0], static_cast<int>(slot), t.decimal[slot - 1]);
            });
        } else if (t.fraction.empty()) {
            r.problem = Problem{NotationError::NoFractionTolerance, {}};
        } else {
            MakeInputs(r, [&] { return fraction_inputs::General(v[0], 1, t.fraction); });
        }
        return;
    }
    if (kind == Kind::Decimal) {
        MakeInputs(r, [&] { return Fill<DecimalInputs>(parsed.form, v, kind, kDecimalBuilders); });
    } else {
        MakeInputs(r, [&] { return Fill<FractionInputs>(parsed.form, v, kind, kFractionBuilders); });
    }
}

// Whether the window takes the text in the general-tolerance slot: it is asked with a
// dimension it takes, 1.0 or 1/1, and the text in the slot, so that the rules' own checks decide
// ("0", "abc" and "-1" are refused by the decimal window, "0.015" by the fraction window). A
// tolerance too fine for any rounding method is a number all the same: its rows get the rules'
// message.
bool TakesGeneralTolerance(Kind kind, std::string_view text, std::size_t slot) {
    if (kind == Kind::Decimal) {
        const ConversionOutcome outcome =
            ExecuteDecimal(decimal_inputs::General("1.0", static_cast<int>(slot), text));
        const auto* id = std::get_if<MessageId>(&outcome);
        return id == nullptr || *id == MessageId::MsgDecToleranceTooFine;
    }
    return !std::holds_alternative<MessageId>(
        ExecuteFraction(fraction_inputs::General("1/1", static_cast<int>(slot), text)));
}

void ReadSetting(std::string_view text, GeneralTolerances& t, Reading& r) {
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

std::optional<int> OrderOfLimitTexts(std::string_view a, std::string_view b, Kind kind) {
    if (const auto order = OrderByTexts(a, b, kind)) return order->sign;
    return std::nullopt;
}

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

Reading ReadLine(std::string_view line, bool cut, KindChoice kind, GeneralTolerances& tolerances) {
    Reading r;
    if (IsBlankOrComment(line)) return r;
    r.row = true;
    // Each character takes a byte at least: only a longer line needs counting. The blanks that
    // end a line count for nothing.
    if (cut ||
        (line.size() > kMaxLineCharacters && TextLength(BeforeBlanks(line)) > kMaxLineCharacters)) {
        r.problem = Problem{NotationError::LineTooLong, {}};
        return r;
    }
    std::string scratch;
    // A plain line, the common one, is its own text without the call.
    std::string_view text = line;
    switch (IsPlainText(line) ? TextFault::None : NormaliseWidth(line, scratch, text)) {
        case TextFault::InvalidUtf8:
            r.problem = Problem{NotationError::InvalidUtf8, {}};
            return r;
        case TextFault::NulByte:
            r.problem = Problem{NotationError::NulByte, {}};
            return r;
        case TextFault::None:
            break;
    }
    text = Trim(text);
    if (text[0] == '@') {
        ReadSetting(text, tolerances, r);
    } else {
        ReadDimension(text, kind, tolerances, r);
    }
    return r;
}

void FollowSettings(std::string_view line, bool cut, GeneralTolerances& tolerances) {
    // A setting line starts with "@", or its full-width form, after its blanks.
    const std::string_view rest = AfterBlanks(line);
    if (rest.starts_with('@') || rest.starts_with("\uFF20"))
        ReadLine(line, cut, KindChoice::Auto, tolerances);
}

std::string ProblemText(const Problem& p) {
    const std::string d = Escaped(p.detail);
    switch (p.error) {
        case NotationError::LineTooLong:
            return "1,000文字を超える行です (line longer than 1,000 characters)";
        case NotationError::InvalidUtf8:
            // The detail names the encoding the input was read in, when it was one the user
            // could choose.
            if (d.empty()) return "UTF-8として読めないバイトがあります (invalid UTF-8)";
            return d + " として読めない文字があります。--encoding utf-8, cp932, utf-16 で文字コードを選べます "
                       "(cannot be read as " + d +
                   "; choose the encoding with --encoding utf-8, cp932 or utf-16)";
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
            return "一般公差の表がありません。--general-decimal か @general-decimal "
                   "の行で与えて下さい "
                   "(no general tolerances: give --general-decimal or an @general-decimal line)";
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
            return "分数の一般公差がありません。--general-fraction か @general-fraction "
                   "の行で与えて下さい "
                   "(no fraction general tolerance: give --general-fraction or an "
                   "@general-fraction "
                   "line)";
    }
    return {};
}

}  // namespace tolvane::lists
