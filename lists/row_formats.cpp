#include "lists/row_formats.h"

#include <array>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include "lists/drawing_text.h"
#include "lists/line_text.h"
#if TOLVANE_TEXT_ROWS
#include "lists/display_width.h"
#endif
#include "lists/sheet_records.h"
#include "rules/numbers.h"

namespace tolvane::lists {
namespace {

std::string_view KindName(Kind kind) {
    return kind == Kind::Decimal ? "decimal" : "fraction";
}

std::string_view CaseName(Case c) {
    // In the order of Case.
    static constexpr std::array<std::string_view, 4> kNames{"general", "specified", "maxmin",
                                                            "limits"};
    return kNames[static_cast<std::size_t>(c)];
}

void AppendNumber(std::size_t n, std::string& out) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

// ---- CSV and TSV ----

// The writers of a row's texts take the place to write at and give the place after what they
// wrote: a pointer kept in a local variable stays in a register, where one kept in an object
// would be stored and read again around every byte written (a char store may alias it).

// Copies a text to `to` and gives the end: a short one by two moves of a fixed size that may
// overlap (each stays within the text), which the compiler writes inline; a call to memcpy
// costs more than these for a text of a few bytes, and its cost varies with the size (against
// memcpy alone: 5 % fewer instructions a line over the bench's list, 7 % less time).
inline char* CopyText(char* to, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    // The short sizes first: most texts of a row are empty or a number of a few digits.
    if (n == 0) return to;
    if (n < 8) {
        if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else {
            // 1, 2 or 3 bytes: the first, the middle and the last cover them.
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    } else if (n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else {
        std::memcpy(to, from, n);
    }
    return to + n;
}

// Quoted where a comma or a quote needs it, as a sheet's field is; a line break becomes a blank,
// as an error text's lines are kept apart in a spreadsheet cell.
char* PutCsvField(std::string_view text, char* at) {
    if (!NeedsQuotes(text, ',')) return CopyText(at, text);
    const bool quoted = text.find_first_of(",\"") != std::string_view::npos;
    if (quoted) *at++ = '"';
    for (char c : text) {
        if (c == '"') *at++ = '"';
        *at++ = c == '\n' || c == '\r' ? ' ' : c;
    }
    if (quoted) *at++ = '"';
    return at;
}

// TSV has no quoting: a tab or a line break inside a field becomes a blank. The test of a
// sheet's field finds them, and a quote besides, which the byte loop copies as it is.
char* PutTsvField(std::string_view text, char* at) {
    if (!NeedsQuotes(text, '\t')) return CopyText(at, text);
    for (char c : text) *at++ = c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    return at;
}

// The columns of CSV, TSV and xlsx. New columns go at the end, one a line.
constexpr Column kColumns[] = {
    {"line", CellType::Count},
    {"input", CellType::Text},
    {"kind", CellType::Word},
    {"case", CellType::Word},
    {"dimension", CellType::Number},
    {"tolerance", CellType::Number},
    {"plus", CellType::Number},
    {"minus", CellType::Number},
    {"upper", CellType::Number},
    {"lower", CellType::Number},
    {"max", CellType::Number},
    {"min", CellType::Number},
    {"method", CellType::Word},
    {"raw_dimension", CellType::Number},
    {"raw_tolerance", CellType::Number},
    {"raw_plus", CellType::Number},
    {"raw_minus", CellType::Number},
    {"raw_upper", CellType::Number},
    {"raw_lower", CellType::Number},
    {"raw_max", CellType::Number},
    {"raw_min", CellType::Number},
    {"error", CellType::Text},
    {"prefix", CellType::Word},
    {"suffix", CellType::Word},
    {"drawing", CellType::Word},
    {"file", CellType::Text},
};
// The place of a column in kColumns, by its name.
constexpr std::size_t At(std::string_view name) {
    std::size_t c = 0;
    while (c < std::size(kColumns) && kColumns[c].name != name) ++c;
    return c;
}
constexpr std::size_t kConvertedAt = At("dimension");
constexpr std::size_t kRawAt = At("raw_dimension");

// The text of a row in a column, by the column's place in kColumns.
inline std::string_view Cell(const Row& row, std::size_t column, std::string& scratch) {
    if (column >= kConvertedAt && column < kConvertedAt + kFieldCount)
        return row.result.converted[column - kConvertedAt];
    if (column >= kRawAt && column < kRawAt + kFieldCount) return row.result.raw[column - kRawAt];
    switch (column) {
        case At("line"):
            scratch.clear();
            AppendNumber(row.line, scratch);
            return scratch;
        case At("input"):
            return row.input;
        case At("kind"):
            return row.kind ? KindName(*row.kind) : "";
        case At("case"):
            return row.caseOf ? CaseName(*row.caseOf) : "";
        case At("method"):
            return row.result.method;
        case At("error"):
            return row.error;
        case At("prefix"):
            return row.prefix;
        case At("suffix"):
            return row.suffix;
        case At("drawing"):
            return row.drawing;
        case At("file"):
            return row.file;
        default:
            return {};
    }
}

// Writes a sheet's field as it was: quoted where the separator, a quote or a line break needs
// it, so that a spreadsheet reads it back the same. A field known `plain` needs no test.
char* PutSheetField(std::string_view text, char separator, char* at, bool plain = false) {
    if (plain || !NeedsQuotes(text, separator)) return CopyText(at, text);
    return WriteQuotedField(text, at);  // the row has room for every character doubled
}

// Whether a spreadsheet would run the field as a formula: it starts with =, +, -, @, a tab or a
// CR and is no number ("-1.5" and "+3" are numbers to it as well).
bool MayBeFormula(char first) {
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' ||
           first == '\r';
}
bool IsFormula(std::string_view field) {
    return !field.empty() && MayBeFormula(field[0]) && !IsNumberText(field);
}

// A passed-through field as the options write it: a formula after an apostrophe, which keeps it
// text, and on a terminal no control character.
char* PutPassedField(std::string_view field, char separator, bool plain,
                     const WriteOptions& options, std::string& scratch, char* at) {
    if (options.terminal) {
        scratch.assign(field);
        for (char& c : scratch)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        field = scratch;
    }
    if (options.rawFields || !IsFormula(field)) return PutSheetField(field, separator, at, plain);
    if (plain || !NeedsQuotes(field, separator)) {
        *at++ = '\'';
        return CopyText(at, field);
    }
    // In the quotes, before the field's first character.
    *at++ = '"';
    *at++ = '\'';
    for (const char c : field) {
        if (c == '"') *at++ = '"';
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

// The fields a sheet passes through, each with a separator after it. Their forms need no test
// where the sheet's separator is this one; a field that starts with no formula's sign goes
// over in its form inline.
template <char separator>
char* PutPassedFields(const Row& row, const WriteOptions& options, char* at) {
    std::string scratch;  // a field without its control characters, on a terminal
    const FieldForms forms = row.fieldForms.separator == separator ? row.fieldForms : FieldForms{};
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        const std::string& field = row.fields[i];
        const std::uint64_t bit = i < 64 ? std::uint64_t{1} << i : 0;
        const bool plain = (forms.plain & bit) != 0;
        const bool asForm = !options.terminal && (field.empty() || !MayBeFormula(field[0]));
        if (plain && asForm) {
            at = CopyText(at, field);
        } else if ((forms.quoted & bit) != 0 && asForm) {
            *at++ = '"';
            at = CopyText(at, field);
            *at++ = '"';
        } else {
            at = PutPassedField(field, separator, plain, options, scratch, at);
        }
        *at++ = separator;
    }
    return at;
}

// The longest row that is written on the stack first; a longer one is written at the end of
// the output itself, which has to be sized (and so filled) first.
constexpr std::size_t kStackRowBytes = 4096;

// Writes the row at `at`, which has room for the longest it can be, and gives its end. The
// separator is known when compiled: each column's choice of writer with it.
template <char separator>
char* WriteSeparated(const Row& row, const WriteOptions& options, char* at) {
    if (!row.fields.empty()) at = PutPassedFields<separator>(row, options, at);
    // Column by column, each place known when compiled, so that a row is written straight on.
    std::string number;
    const auto column = [&]<std::size_t c>(std::integral_constant<std::size_t, c>) {
        if constexpr (c > 0) *at++ = separator;
        if constexpr (kColumns[c].type == CellType::Count) {
            at = std::to_chars(at, at + 20, row.line).ptr;
        } else if constexpr (kColumns[c].type != CellType::Text) {
            // Number texts and the program's words hold no comma, quote, tab or line break.
            at = CopyText(at, Cell(row, c, number));
        } else if (const std::string_view text = Cell(row, c, number); text.empty()) {
            // An empty cell: its separator alone.
        } else if constexpr (separator == ',') {
            at = PutCsvField(text, at);
        } else {
            at = PutTsvField(text, at);
        }
    };
    [&]<std::size_t... c>(std::index_sequence<c...>) {
        (column(std::integral_constant<std::size_t, c>{}), ...);
    }
    (std::make_index_sequence<std::size(kColumns)>{});
    if (row.windowDiffers) {
        *at++ = separator;
        at = CopyText(at, *row.windowDiffers ? "true" : "false");
    }
    for (const std::string& field : row.extraFields) {
        *at++ = separator;
        at = PutSheetField(field, separator, at);
    }
    if constexpr (separator == ',') *at++ = '\r';
    *at++ = '\n';
    return at;
}

template <char separator>
void AppendSeparated(const Row& row, const WriteOptions& options, std::string& out) {
    // The longest row: each text with every character doubled and quoted, a separator after it,
    // and the line end.
    // The texts of the columns are the row's own, the line number (at most 20 digits), the kind
    // and the case (at most 9 bytes each).
    std::size_t texts = row.input.size() + row.result.method.size() + row.error.size() +
                        row.file.size() + row.prefix.size() + row.suffix.size() +
                        row.drawing.size() + 20 + 9 + 9;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        texts += row.result.converted[i].size() + row.result.raw[i].size();
    // A field's apostrophe, inside its quotes, is one character more.
    for (const std::string& field : row.fields) texts += field.size() + 3;
    for (const std::string& field : row.extraFields) texts += field.size() + 3;
    // 8: window_differs
    const std::size_t most = 2 * texts + 3 * std::size(kColumns) + 2 + 8;
    if (most <= kStackRowBytes) {
        char buffer[kStackRowBytes];
        const char* end = WriteSeparated<separator>(row, options, buffer);
        out.append(buffer, static_cast<std::size_t>(end - buffer));
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + most);
    const char* end = WriteSeparated<separator>(row, options, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendColumns(const std::vector<std::string>& fieldNames, char separator, bool exact,
                   std::string& out) {
    for (const std::string& name : fieldNames) {
        AppendField(name, separator, out);
        out.push_back(separator);
    }
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        if (c > 0) out.push_back(separator);
        out.append(kColumns[c].name);
    }
    if (exact) {
        out.push_back(separator);
        out.append("window_differs");
    }
    out.append(separator == ',' ? "\r\n" : "\n");
}

// ---- JSON Lines ----

void AppendJsonPanel(const std::array<std::string, kFieldCount>& panel, std::string& out) {
    out.push_back('{');
    bool first = true;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (panel[i].empty()) continue;
        if (!first) out.push_back(',');
        first = false;
        // Names and number texts need no escape.
        out.push_back('"');
        out.append(kFieldNames[i]);
        out.append("\":\"");
        out.append(panel[i]);
        out.push_back('"');
    }
    out.push_back('}');
}

void AppendJsonl(const Row& row, std::string& out) {
    const auto nullable = [&](bool present, std::string_view text) {
        if (present) {
            AppendJsonString(text, out);
        } else {
            out.append("null");
        }
    };
    out.append("{\"line\":");
    AppendNumber(row.line, out);
    out.append(",\"input\":");
    AppendJsonString(row.input, out);
    out.append(",\"kind\":");
    nullable(row.kind.has_value(), row.kind ? KindName(*row.kind) : "");
    out.append(",\"case\":");
    nullable(row.caseOf.has_value(), row.caseOf ? CaseName(*row.caseOf) : "");
    out.append(",\"converted\":");
    AppendJsonPanel(row.result.converted, out);
    out.append(",\"raw\":");
    AppendJsonPanel(row.result.raw, out);
    out.append(",\"method\":");
    nullable(!row.result.method.empty(), row.result.method);
    out.append(",\"error\":");
    nullable(!row.error.empty(), row.error);
    out.append(",\"prefix\":");
    AppendJsonString(row.prefix, out);
    out.append(",\"suffix\":");
    AppendJsonString(row.suffix, out);
    out.append(",\"drawing\":");
    nullable(!row.drawing.empty(), row.drawing);
    // The arguments come from no file.
    out.append(",\"file\":");
    nullable(!row.file.empty(), row.file);
    if (!row.fields.empty()) {
        out.append(",\"fields\":[");
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if (i > 0) out.push_back(',');
            AppendJsonString(row.fields[i], out);
        }
        for (const std::string& field : row.extraFields) {
            out.push_back(',');
            AppendJsonString(field, out);
        }
        out.push_back(']');
    }
    if (row.windowDiffers) {
        out.append(",\"window_differs\":");
        out.append(*row.windowDiffers ? "true" : "false");
    }
    out.append("}\n");
}

#if TOLVANE_TEXT_ROWS
// ---- Text ----

constexpr std::size_t kInputColumns = 18;
constexpr std::size_t kLabelColumns = 10;
constexpr std::size_t kValueColumns = 38;
constexpr std::size_t kMethodColumns = 32;  // the longest method text and a blank

// A text padded with blanks to the columns given, or followed by one blank when it is wider.
void AppendPadded(std::string_view text, std::size_t columns, std::string& out) {
    out.append(text);
    const std::size_t width = DisplayWidth(text);
    out.append(width < columns ? columns - width : 1, ' ');
}

// The input as a terminal should show it: no control character reaches it.
std::string Shown(std::string_view input) {
    std::string s(input);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return s;
}

void AppendText(const Row& row, std::string& out) {
    std::string number;
    AppendNumber(row.line, number);
    out.append(number.size() < 5 ? 5 - number.size() : 0, ' ');
    out.append(number);
    out.append("  ");
    // A sheet's record is named by its part number before its input.
    if (row.labelField < row.fields.size())
        AppendPadded(Shown(row.fields[row.labelField]), kLabelColumns, out);
    AppendPadded(Shown(row.input), kInputColumns, out);
    // In exact arithmetic, a row that the windows give otherwise ends with the mark.
    const std::string_view differs = row.windowDiffers.value_or(false) ? "  ≠窓" : "";
    if (!row.error.empty()) {
        out.append("エラー: ");
        for (char c : row.error) out.push_back(c == '\n' ? ' ' : c);
        out.append(differs);
        out.push_back('\n');
        return;
    }
    if (row.result.method.empty()) {
        // A sheet's record without a dimension: its number and nothing more.
        out.resize(out.find_last_not_of(' ') + 1);
        out.push_back('\n');
        return;
    }
    std::string converted;
    AppendDrawing(row.result, DrawingPart::Converted, converted);
    AppendPadded(converted, kValueColumns, out);
    AppendPadded(row.result.method, kMethodColumns, out);
    out.append("×25.4 ");
    AppendDrawing(row.result, DrawingPart::Raw, out);
    out.append(differs);
    out.push_back('\n');
}

#endif  // TOLVANE_TEXT_ROWS

}  // namespace

void AppendJsonString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    // Runs of characters that need no escape go out whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && byte >= 0x20 && byte != 0x7F) continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out.append("\\n");
        } else {
            out.append("\\u00");
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    out.append(text.substr(run));
    out.push_back('"');
}

std::span<const Column> Columns() {
    return kColumns;
}

std::string_view CellText(const Row& row, std::size_t column, std::string& scratch) {
    return Cell(row, column, scratch);
}

void AppendHeader(Format format, const std::vector<std::string>& fieldNames, bool exact,
                  std::string& out) {
    if (format == Format::Csv) AppendColumns(fieldNames, ',', exact, out);
    if (format == Format::Tsv) AppendColumns(fieldNames, '\t', exact, out);
}

std::string TextHeading(std::string_view file) {
    std::string s = "==> ";
    s.append(file == "-" ? "標準入力 (standard input)" : file);
    s.append(" <==\n");
    return s;
}

void AppendRow(Format format, const Row& row, std::string& out, const WriteOptions& options) {
    switch (format) {
        case Format::Text:
#if TOLVANE_TEXT_ROWS
            AppendText(row, out);
#endif
            break;
        case Format::Csv:
            AppendSeparated<','>(row, options, out);
            break;
        case Format::Tsv:
            AppendSeparated<'\t'>(row, options, out);
            break;
        case Format::Jsonl:
            AppendJsonl(row, out);
            break;
        case Format::Xlsx:
            break;  // written by the xlsx writer, cell by cell
    }
}

}  // namespace tolvane::lists
