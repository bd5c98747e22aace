#pragma once
// The records of a sheet saved as CSV (RFC 4180) or TSV: where a record ends, its fields, and a
// field written back so that a spreadsheet reads it as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::batch {

// Tells, line after line, where a record ends: a field in double quotes may hold line breaks.
class RecordScanner {
public:
    explicit RecordScanner(char separator) : m_separator(separator) {}

    // Takes the next line of the record (without its line end); true when the record ends
    // with it, false when a quoted field goes on to the next line.
    bool ends(std::string_view line);

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    char m_separator;
    State m_state = State::FieldStart;
};

// Splits a record into its fields. A field in double quotes may hold the separator, line breaks
// and doubled quotes; as spreadsheets read them, text after the closing quote is kept, and a
// quote inside a field that does not start with one is a quote.
void SplitRecord(std::string_view record, char separator, std::vector<std::string>& fields);

// One field as RFC 4180 writes it: in quotes, its quotes doubled, when it holds the separator, a
// quote or a line break; else as it is.
void AppendField(std::string_view field, char separator, std::string& out);

}  // namespace tolvane::batch
