// A whole batch run on any bytes: the first byte chooses the format and the kind, the rest is the
// input, read line by line as the program reads it (so it holds blank, comment, setting and
// dimension lines, over-long lines, invalid UTF-8 and NUL bytes alike).
#include <unistd.h>

#include <array>

#include "fuzz/checks.h"
#include "lists/batch_rows.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/row_formats.h"

using namespace tolvane;
using namespace tolvane::lists;
using namespace tolvane::fuzz;

namespace {

// The fields of one CSV record (RFC 4180: a quoted field doubles its quotes), or nothing when the
// record is malformed.
std::optional<std::size_t> CsvFields(std::string_view record) {
    std::size_t fields = 1;
    bool quoted = false;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (quoted) {
            if (c != '"') continue;
            if (i + 1 < record.size() && record[i + 1] == '"') {
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            if (i > 0 && record[i - 1] != ',') return std::nullopt;
            quoted = true;
        } else if (c == ',') {
            ++fields;
        } else if (c == '\r' || c == '\n') {
            return std::nullopt;
        }
    }
    if (quoted) return std::nullopt;
    return fields;
}

// A row as written: one record of the format and nothing else. CSV ends in CRLF, the others in
// LF; a line break inside a row would make one dimension two rows for whatever reads them.
void CheckRow(Format format, std::string_view written, std::string_view where) {
    const std::string_view end = format == Format::Csv ? "\r\n" : "\n";
    Require(written.ends_with(end), "a row ends its record", where);
    const std::string_view record = written.substr(0, written.size() - end.size());
    Require(record.find('\n') == std::string_view::npos, "a row is one line", where);
    switch (format) {
        case Format::Csv:
            Require(CsvFields(record) == Columns().size(), "a CSV row has every column", where);
            break;
        case Format::Tsv: {
            std::size_t tabs = 0;
            for (char c : record) tabs += c == '\t' ? 1 : 0;
            Require(tabs == Columns().size() - 1, "a TSV row has every column", where);
            Require(record.find('\r') == std::string_view::npos, "a TSV row holds no CR", where);
            break;
        }
        case Format::Jsonl:
            Require(record.starts_with("{\"line\":") && record.ends_with("}"),
                    "a JSON row is one object", where);
            for (char c : record)
                Require(static_cast<unsigned char>(c) >= 0x20, "JSON text escapes controls", where);
            break;
        case Format::Text:
        case Format::Xlsx:
            break;
    }
}

// A line gives no row only when it is blank, a comment or a setting line (one whose first word,
// read in half-width forms, begins with "@"): every other line, whatever it holds, has its row.
bool MayGiveNoRow(std::string_view line, bool cut) {
    if (IsBlankOrComment(line)) return true;
    if (cut) return false;
    std::string scratch;
    std::string_view text;
    if (NormaliseWidth(line, scratch, text) != TextFault::None) return false;
    const std::size_t first = text.find_first_not_of(" \t");
    return first != std::string_view::npos && text[first] == '@';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr std::array<Format, 4> kFormats{Format::Text, Format::Csv, Format::Tsv, Format::Jsonl};
    constexpr std::array<KindChoice, 3> kKinds{KindChoice::Auto, KindChoice::Decimal,
                                               KindChoice::Fraction};
    const Format format = kFormats[data[0] % 4];
    const KindChoice kind = kKinds[data[0] / 4 % 3];
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int fd = MemoryFile(stream);

    GeneralTolerances tolerances;
    tolerances.decimal = {"0.1", "0.01", "0.005", "0.0005"};
    tolerances.fraction = "1/64";
    Converter converter(kind, tolerances);
    LineReader reader(fd, kKeptLineBytes);
    std::string out;
    AppendHeader(format, {}, false, out);
    Row row;
    std::string_view line;
    bool cut = false;
    std::size_t number = 0;
    std::size_t lastRow = 0;
    while (reader.next(line, cut)) {
        ++number;
        const std::string where = "line " + std::to_string(number);
        const std::string kept(line);  // the row keeps no view into the reader's buffer
        if (!converter.convert(kept, cut, number, row)) {
            Require(MayGiveNoRow(kept, cut), "a dimension line has its row", where);
            continue;
        }
        // Rows come in input order, numbered by their lines; a row is an error or a
        // conversion with its method, never both and never neither.
        Require(row.line == number && row.line > lastRow, "rows keep the input's order", where);
        lastRow = row.line;
        Require(row.error.empty() != row.result.method.empty(), "a row is an error or a result",
                where);
        out.clear();
        AppendRow(format, row, out);
        CheckRow(format, out, where);
    }
    Require(reader.error() == 0, "a memory file reads without error");
    ::close(fd);
    return 0;
}
