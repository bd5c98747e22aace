#pragma once
// The records of a sheet saved as CSV (RFC 4180) or TSV: where a record ends, its fields, and a
// field written back so that a spreadsheet reads it as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lists/line_reader.h"

namespace tolvane::lists {

// Tells, line after line, where a record ends: a field in double quotes may hold line breaks.
class RecordScanner {
public:
    explicit RecordScanner(char separator) : m_separator(separator) {}

    // Takes the next line of the record (without its line end); true when the record ends
    // with it, false when a quoted field goes on to the next line.
    bool ends(std::string_view line);

private:
    enum class State { FieldStart, Unquoted, Quoted };
    char m_separator;
    State m_state = State::FieldStart;
};

// The records of a sheet from its lines: a record of one line is the line itself, a longer one
// its lines joined by their own line ends (LF or CR LF).
class RecordReader {
public:
    // `most` is the longest record kept; a longer one ends where it passed that, marked cut.
    RecordReader(LineReader& lines, char separator, std::size_t most)
        : m_lines(lines), m_separator(separator), m_most(most), m_scanner(separator) {}

    // The next record, valid until the next call; false at the end of the input. Quotes left
    // open at the end of the input end the record there.
    bool next(std::string_view& record, bool& cut);

private:
    LineReader& m_lines;
    char m_separator;
    std::size_t m_most;
    RecordScanner m_scanner;
    std::string m_joined;
};

// Splits a record into its fields. A field in double quotes may hold the separator, line breaks
// and doubled quotes; as spreadsheets read them, text after the closing quote is kept, and a
// quote inside a field that does not start with one is a quote.
void SplitRecord(std::string_view record, char separator, std::vector<std::string>& fields);

// True when RFC 4180 writes the field in quotes: it holds the separator, a quote or a line break.
bool NeedsQuotes(std::string_view field, char separator);

// One field as RFC 4180 writes it: in quotes, its quotes doubled, when it holds the separator, a
// quote or a line break; else as it is.
void AppendField(std::string_view field, char separator, std::string& out);
// The field in quotes with each quote doubled, written at `at`, which has room for
// 2 × its size + 2 characters; gives the end. AppendField's form of a field that needs quotes.
char* WriteQuotedField(std::string_view field, char* at);

}  // namespace tolvane::lists
