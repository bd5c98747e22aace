/*
 * Reads a command line in one pass and gives either a filled Options or the first usage error met.
 * ReadOptions splits each word into an Id and a value, looking long names up in a table, and Take
 * checks the value and writes it into the one Options under construction. Rules that join several
 * options wait in Combinations until the pass is over, so the order in which options were typed
 * does not affect them. Errors travel back as values, and the Options filled so far is dropped
 * with them.
 */
#include "cli/options.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

#include "lists/line_text.h"
#include "lists/notation.h"

namespace tolvane::cli {

using namespace tolvane::lists;

namespace {

// Short and long spellings meet in one Id, so Take needs a single switch: "-o", "--output" and
// "--out" all arrive there as Output.
enum class Id {
    Input,
    Output,
    Format,
    Kind,
    GeneralDecimal,
    GeneralFraction,
    Bom,
    Exact,
    RawFields,
    Encoding,
    Column,
    Header,
    Sheet,
    InputFormat,
    Help,
    Version,
};

// `takesValue` decides whether "=" is accepted after the name. ReadOptions also names the options
// without a value in its own test before it takes the next argument, so a new one must be entered
// in both places, or it would swallow the word after it.
struct LongOption {
    std::string_view name;
    bool takesValue;
    Id id;
};

// Order matters for a name that begins other names: it must stand before the second of them,
// because FindLong gives up at a second partial match and would never reach the whole one.
constexpr std::array<LongOption, 16> kLong{{
    {"input", true, Id::Input},
    {"format", true, Id::Format},
    {"kind", true, Id::Kind},
    {"general-decimal", true, Id::GeneralDecimal},
    {"general-fraction", true, Id::GeneralFraction},
    {"bom", false, Id::Bom},
    {"exact", false, Id::Exact},
    {"raw-fields", false, Id::RawFields},
    {"encoding", true, Id::Encoding},
    {"column", true, Id::Column},
    {"header", false, Id::Header},
    {"sheet", true, Id::Sheet},
    {"input-format", true, Id::InputFormat},
    {"output", true, Id::Output},
    {"help", false, Id::Help},
    {"version", false, Id::Version},
}};

// The long option a word names: whole, or by a start that no other option shares.
const LongOption* FindLong(std::string_view word) {
    // "f" finds format. "input" is a whole match and wins over input-format, while "in" fits both
    // and finds nothing; "input-" is again unique.
    const LongOption* found = nullptr;
    for (const LongOption& option : kLong) {
        if (option.name == word) return &option;
        if (option.name.starts_with(word)) {
            // A second partial match makes the word ambiguous, and the caller then reports it just
            // like an unknown option. An empty word, as in "--=x", ends here too, as every name
            // starts with it.
            if (found != nullptr) return nullptr;
            found = &option;
        }
    }
    return found;
}

UsageError UnknownOption(std::string_view argument) {
    const std::string shown = Escaped(argument);
    return {Both("不明なオプション「" + shown + "」です。-- の後の引数はすべて寸法です",
                 "unknown option '" + shown + "'; every argument after -- is a dimension")};
}

// The value named by an option's word (in any case when `anyCase`), or a usage error that lists
// the words.
template <typename T>
std::variant<T, UsageError> Choose(std::string_view option, std::string_view word,
                                   std::initializer_list<std::pair<std::string_view, T>> choices,
                                   bool anyCase = false) {
    // Only ASCII letters of the typed word are lowered, so the names in a list used with `anyCase`
    // must be in lower case themselves to be found.
    std::string key(word);
    if (anyCase)
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string words;
    // The list for the message grows while the search runs; it is complete exactly when no name
    // matched, the one case that uses it.
    for (const auto& [name, value] : choices) {
        if (name == key) return value;
        words += words.empty() ? "" : ", ";
        words += name;
    }
    const std::string found = Escaped(word);
    return UsageError{Both(
        std::string(option) + " は " + words + " のいずれかです。「" + found + "」は使えません",
        std::string(option) + " is one of " + words + ", not '" + found + "'")};
}

// A number of 1 or more written in digits alone, or 0.
std::size_t ColumnNumber(std::string_view text) {
    std::size_t n = 0;
    // Nine digits at most keep the sum within 999999999, which fits even a 32-bit size_t. A longer
    // run of digits gives 0, and so Take treats it as a header's name.
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        // For "12": 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

// An option's text in the notation's half-width forms, or nothing when it is no UTF-8.
std::optional<std::string> Normalised(std::string_view value) {
    std::string scratch;
    std::string_view text;
    if (NormaliseWidth(value, scratch, text) != TextFault::None) return std::nullopt;
    // Copied out because `text` may view `scratch`, which ends with this function.
    return std::string(text);
}

UsageError NotUtf8(std::string_view option) {
    const std::string name(option);
    return {Both(name + " の値が UTF-8 の文字列ではありません", name + " is not UTF-8 text")};
}

// --general-decimal adds its items to those of the options before it; an item whose key was
// given already, in this option or an earlier one, is an error, as only one value can hold.
std::optional<UsageError> AddDecimalTable(std::string_view arg, GeneralTolerances& tolerances) {
    // Normalised before the split, so a full-width comma separates items as well. The messages
    // still quote the argument as it was typed.
    const auto text = Normalised(arg);
    if (!text) return NotUtf8("--general-decimal");
    const auto error = [&](const std::string& detail) {
        return UsageError{"--general-decimal " + Escaped(arg) + ": " + detail};
    };
    // The items are collected in a copy that starts from the earlier options' values, so the
    // tolerances change only once the whole argument has proved good.
    std::array<std::string, 4> table = tolerances.decimal;
    std::string_view rest = *text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // A fresh value for each item: whatever slot is filled afterwards was set by this item
        // alone, which is what lets the loop below detect a repeated key.
        GeneralTolerances one;
        // Without a comma left, `comma` is npos and substr gives all the rest. After a trailing
        // comma the last item is empty, and it too is passed on to be judged.
        if (auto problem = ReadDecimalTable(rest.substr(0, comma), one))
            return error(ProblemText(*problem));
        for (std::size_t slot = 0; slot < table.size(); ++slot) {
            if (one.decimal[slot].empty()) continue;
            if (!table[slot].empty()) {
                // The slot number is one less than the count of x: slot 0 is ".x", slot 2 is
                // ".xxx".
                const std::string key = "." + std::string(slot + 1, 'x');
                return error(Both(key + " が2度与えられました", key + " is given twice"));
            }
            table[slot] = one.decimal[slot];
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    tolerances.decimal = std::move(table);
    return std::nullopt;
}

// One option and its value into `o`; an error when the value is not one the option takes.
std::optional<UsageError> Take(Id id, std::string_view arg, Options& o, bool writesXlsx) {
    // Stores a choice made by Choose or passes its error on. The value is the variant's first
    // alternative, and `into` keeps its old content on an error.
    const auto set = [](auto chosen, auto& into) -> std::optional<UsageError> {
        if (const UsageError* e = std::get_if<UsageError>(&chosen)) return *e;
        into = std::get<0>(chosen);
        return std::nullopt;
    };
    switch (id) {
        case Id::Input:
            // Repeated -i options add up, in the order given, whereas a repeated -o or --format
            // replaces the value before it.
            o.inputs.emplace_back(arg);
            return std::nullopt;
        case Id::Output:
            o.output = arg;
            if (o.output.empty())
                return UsageError{"-o にはファイル名が要ります (-o needs a file name)"};
            return std::nullopt;
        case Id::Format:
            if (auto e = set(Choose<Format>("--format", arg,
                                            {{"text", Format::Text},
                                             {"csv", Format::Csv},
                                             {"tsv", Format::Tsv},
                                             {"jsonl", Format::Jsonl},
                                             {"xlsx", Format::Xlsx}}),
                             o.format))
                return e;
            // The word itself is known in every build, so a build that cannot write workbooks says
            // so here rather than through the list of allowed words.
            if (o.format == Format::Xlsx && !writesXlsx)
                return UsageError{"このビルドは xlsx を書けません (this build writes no xlsx)"};
            return std::nullopt;
        case Id::Kind:
            return set(Choose<KindChoice>("--kind", arg,
                                          {{"auto", KindChoice::Auto},
                                           {"decimal", KindChoice::Decimal},
                                           {"fraction", KindChoice::Fraction}}),
                       o.kind);
        case Id::GeneralDecimal:
            return AddDecimalTable(arg, o.tolerances);
        case Id::GeneralFraction: {
            const auto text = Normalised(arg);
            if (!text) return NotUtf8("--general-fraction");
            if (auto problem = ReadFractionTolerance(*text, o.tolerances))
                return UsageError{"--general-fraction " + Escaped(arg) + ": " +
                                  ProblemText(*problem)};
            return std::nullopt;
        }
        case Id::Bom:
            o.bom = true;
            return std::nullopt;
        case Id::Exact:
            o.arithmetic = Arithmetic::Exact;
            return std::nullopt;
        case Id::RawFields:
            o.writing.rawFields = true;
            return std::nullopt;
        case Id::Encoding:
            // The names users type: a UTF-16 with its byte order named reads without a mark.
            if (auto e = set(Choose<Encoding>("--encoding", arg,
                                              {{"auto", Encoding::Auto},
                                               {"utf-8", Encoding::Utf8},
                                               {"utf8", Encoding::Utf8},
                                               {"cp932", Encoding::Cp932},
                                               {"sjis", Encoding::Cp932},
                                               {"shift_jis", Encoding::Cp932},
                                               {"windows-31j", Encoding::Cp932},
                                               {"utf-16", Encoding::Utf16Le},
                                               {"utf-16le", Encoding::Utf16Le},
                                               {"utf-16be", Encoding::Utf16Be}},
                                              true),
                             o.encoding))
                return e;
            // Tested apart from the choice of name, so a known encoding that this build cannot
            // decode gets its own message.
            if (!CanDecode(o.encoding))
                return UsageError{
                    "--encoding " + Escaped(arg) +
                    ": このビルドは UTF-8 だけを読みます (this build reads UTF-8 only)"};
            return std::nullopt;
        case Id::Column:
            // Both fields are set each time, so that one is always empty or 0 and a later --column
            // replaces an earlier one whole: "3" gives number 3 and no name, "B" gives number 0
            // and the name "B".
            o.columnNumber = ColumnNumber(arg);
            o.columnName = o.columnNumber > 0 ? "" : std::string(arg);
            // "0" is refused by name, since ColumnNumber's 0 means "not a number" and it would
            // otherwise pass as a header called "0".
            if (arg.empty() || arg == "0")
                return UsageError{
                    "--column は 1 からのフィールド番号か見出しの名前です (--column is a field "
                    "number from 1 or a header's name)"};
            return std::nullopt;
        case Id::Header:
            o.header = true;
            return std::nullopt;
        case Id::Sheet:
            o.sheetName = std::string(arg);
            if (arg.empty())
                return UsageError{
                    "--sheet はシートの名前か 1 からの番号です (--sheet is a sheet's name or its "
                    "number from 1)"};
            return std::nullopt;
        case Id::InputFormat:
            // Both choices are nonzero characters, which leaves 0 to mean that the option was not
            // given; Combinations relies on it.
            return set(Choose<char>("--input-format", arg, {{"csv", ','}, {"tsv", '\t'}}),
                       o.separator);
        // ReadOptions returns before it calls Take for these two; they are listed to keep the
        // switch complete.
        case Id::Help:
        case Id::Version:
            break;
    }
    return std::nullopt;
}

// The options that do not go together.
std::optional<UsageError> Combinations(const Options& o) {
    if (!o.dimensions.empty() && !o.inputs.empty())
        return UsageError{Both("寸法の引数と -i FILE は一緒に使えません",
                               "give DIMENSION arguments or -i FILE, not both")};
    // Judged on the final format: "--bom --format csv" passes, and "--format csv --bom --format
    // text" does not.
    if (o.bom && o.format != Format::Csv && o.format != Format::Tsv)
        return UsageError{
            Both("--bom は --format csv か tsv と使います", "--bom goes with --format csv or tsv")};
    if (o.separator != 0 && !o.sheet())
        return UsageError{
            "--input-format は --column と使います (--input-format goes with --column)"};
    if ((o.header || !o.sheetName.empty()) && !o.sheet())
        return UsageError{
            "--header と --sheet は --column と使います (--header and --sheet go "
            "with --column)"};
    if (o.sheet() && !o.dimensions.empty())
        return UsageError{
            "--column はファイルか標準入力を読み、寸法の引数は読みません (--column reads files or "
            "standard input, not DIMENSION arguments)"};
    // "-o -" counts as standard output, so it is refused here just like a missing -o.
    if (o.format == Format::Xlsx && o.toStandardOutput())
        return UsageError{
            "--format xlsx はファイルに書きます。-o FILE を与えて下さい (--format xlsx "
            "writes a file: give -o FILE)"};
    return std::nullopt;
}

}  // namespace

// Options and operands in any order; "--" ends the options, and "-" alone is an operand. A
// long option may be shortened while no other starts alike, and takes its value after "=" or
// as the next argument; -i and -o take theirs joined or next.
std::variant<Options, UsageError> ReadOptions(std::span<const std::string> args, bool writesXlsx) {
    Options o;
    const auto needsValue = [](std::string_view option) {
        const std::string shown = Escaped(option);
        return UsageError{Both(shown + " には値が要ります", shown + " needs a value")};
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An empty argument and a lone "-" are taken as dimensions; standard input is named by "-i
        // -". A dimension that begins with a minus, such as "-5", has to follow "--", or it is
        // read as an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            o.dimensions.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        Id id{};
        std::string_view value;
        bool hasValue = false;
        std::string_view typed = arg;  // the option as the messages name it
        if (arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            // For "--format=csv", `equals` is 8 and the name is the 6 characters from position 2.
            // Without "=" the count stays huge and substr stops at the end of the word.
            const LongOption* option = FindLong(arg.substr(2, equals - 2));
            // A value given to an option that takes none, as in "--bom=1", is refused rather than
            // ignored.
            if (option == nullptr || (!option->takesValue && equals != std::string_view::npos))
                return UnknownOption(arg);
            id = option->id;
            if (option->takesValue) {
                // "--output=" has a value, though an empty one: the next argument is left alone
                // and Take reports the missing file name.
                hasValue = equals != std::string_view::npos;
                if (hasValue) value = arg.substr(equals + 1);
                typed = arg.substr(0, equals);
            }
        } else {
            switch (arg[1]) {
                case 'i':
                    id = Id::Input;
                    break;
                case 'o':
                    id = Id::Output;
                    break;
                case 'h':
                    id = Id::Help;
                    break;
                default:
                    return UnknownOption(arg);
            }
            // Everything after the letter is the value: "-oa.csv" gives "a.csv", and "-o=a.csv"
            // gives "=a.csv", with the sign kept.
            if (id != Id::Help && arg.size() > 2) {
                hasValue = true;
                value = arg.substr(2);
            }
            typed = arg.substr(0, 2);
        }
        // Ends the reading at once: later arguments are not looked at and Combinations does not
        // run, but an error in an earlier argument has already been returned.
        if (id == Id::Help || id == Id::Version) {
            o.action = id == Id::Help ? Options::Action::Help : Options::Action::Version;
            return o;
        }
        if (!hasValue && id != Id::Bom && id != Id::Exact && id != Id::RawFields &&
            id != Id::Header) {
            // The next argument is the value whatever it looks like, so "-o --" names a file "--"
            // and does not end the options. Moving `i` on keeps it from being read again as an
            // argument of its own.
            if (i + 1 == args.size()) return needsValue(typed);
            value = args[++i];
        }
        if (auto error = Take(id, value, o, writesXlsx)) return *error;
    }
    if (auto error = Combinations(o)) return *error;
    // Neither files nor arguments: standard input.
    if (o.inputs.empty() && o.dimensions.empty()) o.inputs.emplace_back("-");
    return o;
}

}  // namespace tolvane::cli
