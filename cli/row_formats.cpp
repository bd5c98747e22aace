#include "cli/row_formats.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "cli/line_text.h"

namespace tolvane::batch {
namespace {

std::string_view KindName(Kind kind) {
    return kind == Kind::Decimal ? "decimal" : "fraction";
}

std::string_view CaseName(Case c) {
    switch (c) {
        case Case::General:
            return "general";
        case Case::Specified:
            return "specified";
        case Case::MaxMin:
            return "maxmin";
        case Case::Limits:
            return "limits";
    }
    return {};
}

void AppendNumber(std::size_t n, std::string& out) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

const std::string& Value(const std::array<std::string, kFieldCount>& panel, Field field) {
    return panel[static_cast<std::size_t>(field)];
}

// ---- CSV and TSV ----

// Copies texts to the end of a buffer through one pointer: room for the longest the row can be
// is made first and what is left over given back at the end.
class RowWriter {
public:
    RowWriter(std::string& out, std::size_t most) : m_out(out) {
        const std::size_t start = out.size();
        out.resize(start + most);
        m_at = out.data() + start;
    }
    ~RowWriter() { m_out.resize(static_cast<std::size_t>(m_at - m_out.data())); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void put(char c) { *m_at++ = c; }
    void put(std::string_view text) {
        if (text.empty()) return;
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    void putNumber(std::size_t n) { m_at = std::to_chars(m_at, m_at + 20, n).ptr; }

private:
    std::string& m_out;
    char* m_at;
};

// Quoted where a comma or a quote needs it; a line break becomes a blank, as an error text's
// lines are kept apart in a spreadsheet cell.
void PutCsvField(std::string_view text, RowWriter& out) {
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; };
    if (std::none_of(text.begin(), text.end(), special)) {
        out.put(text);
        return;
    }
    const bool quoted = text.find_first_of(",\"") != std::string_view::npos;
    if (quoted) out.put('"');
    for (char c : text) {
        if (c == '"') out.put('"');
        out.put(c == '\n' || c == '\r' ? ' ' : c);
    }
    if (quoted) out.put('"');
}

// TSV has no quoting: a tab or a line break inside a field becomes a blank.
void PutTsvField(std::string_view text, RowWriter& out) {
    for (char c : text) out.put(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
}

void AppendSeparated(const Row& row, char separator, std::string& out) {
    // The longest row: its texts, the input and the error with each character doubled and
    // quoted, and less than 128 bytes more (the line number, the kind and the case, 21
    // separators, the line end).
    std::size_t most = 128 + 2 * (row.input.size() + row.error.size()) + row.method.size() +
                       row.prefix.size() + row.suffix.size() + row.drawing.size();
    for (const std::string& text : row.converted) most += text.size();
    for (const std::string& text : row.raw) most += text.size();
    RowWriter w(out, most);
    const auto field = [&](std::string_view text) {
        if (separator == ',') {
            PutCsvField(text, w);
        } else {
            PutTsvField(text, w);
        }
    };
    w.putNumber(row.line);
    w.put(separator);
    field(row.input);
    w.put(separator);
    if (row.kind) w.put(KindName(*row.kind));
    w.put(separator);
    if (row.caseOf) w.put(CaseName(*row.caseOf));
    // Number texts and method labels hold no comma, quote, tab or line break: only the input and
    // the error text need a look.
    for (const std::string& text : row.converted) {
        w.put(separator);
        w.put(text);
    }
    w.put(separator);
    w.put(row.method);
    for (const std::string& text : row.raw) {
        w.put(separator);
        w.put(text);
    }
    w.put(separator);
    field(row.error);
    // The marks are the notation's own words and the drawing numbers with them: no quoting.
    for (const std::string* text : {&row.prefix, &row.suffix, &row.drawing}) {
        w.put(separator);
        w.put(*text);
    }
    if (row.windowDiffers) {
        w.put(separator);
        w.put(*row.windowDiffers ? "true" : "false");
    }
    w.put(separator == ',' ? "\r\n" : "\n");
}

void AppendColumns(char separator, bool exact, std::string& out) {
    out.append("line");
    for (std::string_view name : {"input", "kind", "case"}) {
        out.push_back(separator);
        out.append(name);
    }
    for (std::string_view name : kFieldNames) {
        out.push_back(separator);
        out.append(name);
    }
    out.push_back(separator);
    out.append("method");
    for (std::string_view name : kFieldNames) {
        out.push_back(separator);
        out.append("raw_");
        out.append(name);
    }
    for (std::string_view name : {"error", "prefix", "suffix", "drawing"}) {
        out.push_back(separator);
        out.append(name);
    }
    if (exact) {
        out.push_back(separator);
        out.append("window_differs");
    }
    out.append(separator == ',' ? "\r\n" : "\n");
}

// ---- JSON Lines ----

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
    AppendJsonPanel(row.converted, out);
    out.append(",\"raw\":");
    AppendJsonPanel(row.raw, out);
    out.append(",\"method\":");
    nullable(row.error.empty(), row.method);
    out.append(",\"error\":");
    nullable(!row.error.empty(), row.error);
    out.append(",\"prefix\":");
    AppendJsonString(row.prefix, out);
    out.append(",\"suffix\":");
    AppendJsonString(row.suffix, out);
    out.append(",\"drawing\":");
    nullable(row.error.empty(), row.drawing);
    if (row.windowDiffers) {
        out.append(",\"window_differs\":");
        out.append(*row.windowDiffers ? "true" : "false");
    }
    out.append("}\n");
}

// ---- Text ----

constexpr std::size_t kInputColumns = 18;
constexpr std::size_t kValueColumns = 38;
constexpr std::size_t kMethodColumns = 32;  // the longest method text and a blank

// A text padded with blanks to the columns given, or followed by one blank when it is wider.
void AppendPadded(std::string_view text, std::size_t columns, std::string& out) {
    out.append(text);
    const std::size_t width = DisplayWidth(text);
    out.append(width < columns ? columns - width : 1, ' ');
}

// "31.24 ±0.51", "31.24 +0.25 -1.27", "MAX 31.24", limits as a range "31.12 ~ 31.49"; a
// fraction result with its limits below "又は" gives both.
std::string PanelText(const std::array<std::string, kFieldCount>& panel) {
    std::string s;
    const auto add = [&](std::string_view before, Field field) {
        const std::string& v = Value(panel, field);
        if (v.empty()) return;
        if (!s.empty()) s.push_back(' ');
        s.append(before);
        s.append(v);
    };
    add("MAX ", Field::Max);
    add("MIN ", Field::Min);
    add("", Field::Dimension);
    add("±", Field::Tolerance);
    add("+", Field::Plus);
    add("-", Field::Minus);
    if (!Value(panel, Field::Upper).empty()) {
        if (!s.empty()) s.append(" 又は");
        add("", Field::Lower);
        add("~ ", Field::Upper);
    }
    return s;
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
    AppendPadded(Shown(row.input), kInputColumns, out);
    if (!row.error.empty()) {
        out.append("エラー: ");
        for (char c : row.error) out.push_back(c == '\n' ? ' ' : c);
    } else {
        AppendPadded(PanelText(row.converted), kValueColumns, out);
        AppendPadded(row.method, kMethodColumns, out);
        out.append("×25.4 ");
        out.append(PanelText(row.raw));
    }
    if (row.windowDiffers && *row.windowDiffers) out.append("  ≠窓");
    out.push_back('\n');
}

}  // namespace

void AppendHeader(Format format, bool exact, std::string& out) {
    if (format == Format::Csv) AppendColumns(',', exact, out);
    if (format == Format::Tsv) AppendColumns('\t', exact, out);
}

void AppendRow(Format format, const Row& row, std::string& out) {
    switch (format) {
        case Format::Text:
            AppendText(row, out);
            break;
        case Format::Csv:
            AppendSeparated(row, ',', out);
            break;
        case Format::Tsv:
            AppendSeparated(row, '\t', out);
            break;
        case Format::Jsonl:
            AppendJsonl(row, out);
            break;
    }
}

std::string DrawingText(const std::array<std::string, kFieldCount>& panel) {
    return PanelText(panel);
}

}  // namespace tolvane::batch
