// A sheet's records on any fields: the bytes after the first are the fields, a byte 0x01 ending
// a field and 0x02 a record; the first byte chooses the separator, the line end, the field
// that holds the dimension and whether a line with a quote left open follows the records (or,
// with its high bit, that the bytes are a sheet as they stand). The records are written as the
// program writes a sheet's fields (quoted where needed), read back through the line reader and
// the record reader, and each converted by the sheet's Converter.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/checks.h"
#include "lists/batch_rows.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/sheet_records.h"

using namespace tolvane;
using namespace tolvane::lists;
using namespace tolvane::fuzz;

namespace {

// Where records end, read character by character as RFC 4180 reads them: a quote at a field's
// start opens a quoted field, two quotes in it are one, and a line break ends the record unless
// it lies in quotes. The record scanner, which jumps between quotes, must agree on any bytes.
void CheckScannerOn(std::string_view stream, char separator) {
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    State state = State::FieldStart;
    RecordScanner scanner(separator);
    std::size_t number = 0;
    while (!stream.empty()) {
        const std::size_t end = stream.find('\n');
        const std::string_view line = stream.substr(0, end);
        stream.remove_prefix(end == std::string_view::npos ? stream.size() : end + 1);
        for (const char c : line) {
            switch (state) {
                case State::FieldStart:
                    state = c == '"'         ? State::Quoted
                            : c == separator ? State::FieldStart
                                             : State::Unquoted;
                    break;
                case State::Unquoted:
                    if (c == separator) state = State::FieldStart;
                    break;
                case State::Quoted:
                    if (c == '"') state = State::QuoteInQuoted;
                    break;
                case State::QuoteInQuoted:
                    state = c == '"'         ? State::Quoted
                            : c == separator ? State::FieldStart
                                             : State::Unquoted;
                    break;
            }
        }
        const bool ends = state != State::Quoted;
        if (ends) state = State::FieldStart;
        Require(scanner.ends(line) == ends, "a record ends where RFC 4180 ends it",
                "line " + std::to_string(++number));
    }
}

// Any bytes as a sheet, records at most `most` bytes: each line of the input is in exactly one
// record (a quote left open ends its record on its line, and the lines after it are read again),
// and each record gives a row.
void CheckRecoveryOn(std::string_view stream, char separator, std::size_t most) {
    std::size_t lines = 0;
    {
        LineReader reader(stream, most);
        std::string_view line;
        bool cut = false;
        while (reader.next(line, cut)) ++lines;
    }
    Source source;
    source.sheet = SheetShape{separator, 0, 1};
    Converter converter(KindChoice::Auto, {});
    converter.setSource(&source);
    LineReader reader(stream, most);
    RecordReader records(reader, separator, most);
    std::string_view record;
    bool cut = false;
    Row row;
    std::size_t read = 0;
    std::size_t number = 0;
    while (records.next(record, cut)) {
        const std::string where = "record " + std::to_string(++number);
        Require(records.openQuoteLine() <= lines, "an open quote is on a line of the input", where);
        // The lines of the record: its own line ends (CR LF one) and one more.
        LineReader inside(record, most + 1);
        std::string_view line;
        bool lineCut = false;
        std::size_t its = 0;
        while (inside.next(line, lineCut)) ++its;
        read += std::max<std::size_t>(its, 1);
        Require(converter.convert(record, cut, number, row, {records.openQuoteLine()}),
                "every record gives a row", where);
        Require(records.openQuoteLine() == 0 || !row.error.empty(),
                "a record with its quote left open is an error row", where);
    }
    Require(read == lines, "each line of the input is in one record",
            std::to_string(read) + " of " + std::to_string(lines));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if ((data[0] & 0x80) != 0) {
        // Any bytes, as a sheet with stray quotes is.
        const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
        const char separator = (data[0] & 1) != 0 ? '\t' : ',';
        CheckScannerOn(bytes, separator);
        // Short limits reach the record limit in a few bytes.
        CheckRecoveryOn(bytes, separator, 8 + (data[0] >> 1) % 32);
        CheckRecoveryOn(bytes, separator, kMaxRecordBytes);
        return 0;
    }
    const char separator = (data[0] & 1) != 0 ? '\t' : ',';
    const std::string_view end = (data[0] & 2) != 0 ? "\r\n" : "\n";
    const std::size_t column = (data[0] >> 2) % 4;
    const bool openQuote = (data[0] & 0x40) != 0;
    std::vector<std::vector<std::string>> records{{""}};
    for (std::size_t i = 1; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\x01') {
            records.back().emplace_back();
        } else if (c == '\x02') {
            records.push_back({""});
        } else {
            records.back().back().push_back(c);
        }
    }
    std::string stream;
    for (const auto& fields : records) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f > 0) stream.push_back(separator);
            AppendField(fields[f], separator, stream);
        }
        stream.append(end);
    }
    // A line whose quote nothing closes, then the records again: when they hold no quote, the
    // line is a record of its own and each record after it comes back.
    const std::size_t openLine =
        static_cast<std::size_t>(std::count(stream.begin(), stream.end(), '\n')) + 1;
    const bool recovers = openQuote && stream.find('"') == std::string::npos;
    if (recovers) stream = stream + 'x' + separator + "\"open" + std::string(end) + stream;
    const int fd = MemoryFile(stream);

    // Every record comes back as one record with exactly its fields, in order, however many
    // lines its quoted line breaks make of it, and gives exactly one row whose fields are its
    // own: as they are when the record is UTF-8 (a NUL kept), else an error row with bytes that
    // are not UTF-8 shown as U+FFFD.
    Source source;
    source.sheet = SheetShape{separator, column, 0};
    source.encoding = "UTF-8";
    Converter converter(KindChoice::Auto, {});
    converter.setSource(&source);
    LineReader lines(fd, kMaxRecordBytes);
    RecordReader reader(lines, separator, kMaxRecordBytes);
    std::string_view record;
    bool cut = false;
    std::vector<std::string> fields;
    Row row;
    const std::size_t count = recovers ? 2 * records.size() + 1 : records.size();
    for (std::size_t r = 0; r < count; ++r) {
        const std::string where = "record " + std::to_string(r + 1);
        Require(reader.next(record, cut), "every record is read", where);
        if (cut || (!recovers && reader.openQuoteLine() != 0)) return 0;  // too long a record
        if (recovers && r == records.size()) {
            Require(reader.openQuoteLine() == openLine, "a quote left open ends its record", where);
            continue;
        }
        Require(reader.openQuoteLine() == 0, "a record after an open quote is read whole", where);
        const auto& expected = records[r % (records.size() + 1)];
        const FieldForms forms = SplitRecord(record, separator, fields);
        Require(fields == expected, "a record's fields come back unchanged", where);
        // The forms found spare the writer its test: they must be what the test would give.
        for (std::size_t f = 0; f < fields.size() && f < 64; ++f) {
            const bool needs = NeedsQuotes(fields[f], separator);
            const bool quote = fields[f].find('"') != std::string::npos;
            Require(((forms.plain >> f) & 1) == 0 || !needs, "a plain field needs no quotes",
                    where);
            Require(((forms.quoted >> f) & 1) == 0 || (needs && !quote),
                    "a field written in quotes as it is needs them and holds none", where);
        }
        source.sheet->width = fields.size();
        Require(converter.convert(record, false, r + 1, row), "every record gives a row", where);
        Require(row.line == r + 1 && row.fields.size() == fields.size(),
                "a row holds its record's fields, in order", where);
        const bool valid = ValidUtf8Length(record) == record.size();
        Require(valid || !row.error.empty(), "a record that is not UTF-8 is an error row", where);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            std::string shown;
            AppendReplacingInvalid(fields[f], shown);
            Require(row.fields[f] == (valid ? fields[f] : shown),
                    "a field passes through as it was", where);
        }
    }
    Require(!reader.next(record, cut), "no record follows the last");
    ::close(fd);
    return 0;
}
