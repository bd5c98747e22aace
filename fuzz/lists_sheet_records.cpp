// A sheet's records on any fields: the bytes after the first are the fields, a byte 0x01 ending
// a field and 0x02 a record; the first byte chooses the separator, the line end and the field
// that holds the dimension (or, with its high bit, that the bytes are a sheet as they stand). The
// records are written as the program writes a sheet's fields (quoted where needed), read back
// through the line reader and the record reader, and each converted by the sheet's Converter.
#include <unistd.h>

#include <string>
#include <vector>

#include "lists/batch_rows.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/sheet_records.h"
#include "fuzz/checks.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if ((data[0] & 0x80) != 0) {
        // Any bytes, as a sheet with stray quotes is.
        CheckScannerOn({reinterpret_cast<const char*>(data) + 1, size - 1},
                       (data[0] & 1) != 0 ? '\t' : ',');
        return 0;
    }
    const char separator = (data[0] & 1) != 0 ? '\t' : ',';
    const std::string_view end = (data[0] & 2) != 0 ? "\r\n" : "\n";
    const std::size_t column = (data[0] >> 2) % 4;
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
    const int fd = MemoryFile(stream);

    // Every record comes back as one record with exactly its fields, in order, however many
    // lines its quoted line breaks make of it, and gives exactly one row whose fields are its
    // own (bytes that are not UTF-8 shown as U+FFFD, as in every column).
    Source source;
    source.sheet = SheetShape{separator, column, 0};
    Converter converter(KindChoice::Auto, {});
    converter.setSource(&source);
    LineReader lines(fd, kMaxRecordBytes);
    RecordReader reader(lines, separator, kMaxRecordBytes);
    std::string_view record;
    bool cut = false;
    std::vector<std::string> fields;
    Row row;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::string where = "record " + std::to_string(r + 1);
        Require(reader.next(record, cut), "every record is read", where);
        if (cut) return 0;  // longer than a record may be: an error row of its own
        SplitRecord(record, separator, fields);
        Require(fields == records[r], "a record's fields come back unchanged", where);
        source.sheet->width = fields.size();
        Require(converter.convert(record, false, r + 1, row), "every record gives a row", where);
        Require(row.line == r + 1 && row.fields.size() == fields.size(),
                "a row holds its record's fields, in order", where);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            std::string shown;
            AppendReplacingInvalid(fields[f], shown);
            Require(row.fields[f] == shown, "a field passes through as it was", where);
        }
    }
    Require(!reader.next(record, cut), "no record follows the last");
    ::close(fd);
    return 0;
}
