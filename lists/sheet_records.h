#pragma once
// The records of a sheet saved as CSV (RFC 4180) or TSV: where a record ends, its fields, and a
// field written back so that a spreadsheet reads it as it was.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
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
    // After ends() gave false: whether the quote left open opened on that line.
    bool openedOnLine() const { return m_openedOnLine; }

private:
    enum class State { FieldStart, Unquoted, Quoted };
    char m_separator;
    State m_state = State::FieldStart;
    bool m_openedOnLine = false;
};

// The records of a sheet from its lines: a record of one line is the line itself, a longer one
// its lines joined by their own line ends (LF, CR LF or CR).
class RecordReader {
public:
    // `most` is the longest record kept; a longer one ends where it passed that, marked cut. A
    // separator of 0 is taken from the first line, as SeparatorOf tells it.
    RecordReader(LineReader& lines, char separator, std::size_t most)
        : m_lines(lines), m_separator(separator), m_most(most), m_scanner(separator) {}

    // The next record, valid until the next call; false at the end of the input.
    bool next(std::string_view& record, bool& cut);

    // The line (1-based, of the input) where the quote opened that the record left open, when it
    // was not closed within `most` bytes or before the end; else 0. The record is then its lines
    // up to that one, and the next record starts on the line after it.
    std::size_t openQuoteLine() const { return m_openQuoteLine; }
    char separator() const { return m_separator; }

private:
    struct Line {
        std::string text;
        std::string_view end;
        bool cut;
    };
    bool take(std::string_view& line, bool& cut, std::string_view& end);
    void giveBack(std::size_t from);

    LineReader& m_lines;
    char m_separator;
    std::size_t m_most;
    RecordScanner m_scanner;
    std::string m_joined;
    // Where each line of a record being joined ends in m_joined, with its line end and cut.
    struct Joined {
        std::size_t end;
        std::string_view ending;
        bool cut;
    };
    std::vector<Joined> m_parts;
    std::deque<Line> m_back;       // lines to read again, after a quote left open
    Line m_taken;                  // the line given back last taken, while it is read
    std::size_t m_lineNumber = 0;  // the lines taken so far
    std::size_t m_openQuoteLine = 0;
};

// How a record's fields (the first 64) are written back, as SplitRecord found them: bit i for
// field i. None is known where `separator` is not the writer's.
struct FieldForms {
    char separator = 0;
    // Read without quotes and holding none: then no separator either, nor a line break in a
    // record as RecordReader gives it (they are inside quotes there). Written as it is.
    std::uint64_t plain = 0;
    // Read in quotes, holding the separator and no quote: written in quotes around it as it is.
    std::uint64_t quoted = 0;
};

// The separator of a sheet whose first line this is: a tab when it holds more tabs outside
// quotes than commas, else a comma.
char SeparatorOf(std::string_view firstLine);

// The place of the field named `name` in a header, each cell matched with its blanks trimmed.
std::optional<std::size_t> FindField(std::string_view name, const std::vector<std::string>& header);

// The place, from 0, of the column a spreadsheet names by these letters: A is 0, Z 25, AA 26, up
// to XFD, its last; nothing for any other text (lower case too, which names headers).
std::optional<std::size_t> ColumnLetters(std::string_view letters);

// How a sheet was read, and the other separator and encodings to try, for the message about a
// header without the column asked for: in Japanese and in English.
struct ReadingAdvice {
    std::string japanese;
    std::string english;
};
ReadingAdvice SheetReadingAdvice(char separator, std::string_view encoding);

// Splits a record into its fields. A field in double quotes may hold the separator, line breaks
// and doubled quotes; as spreadsheets read them, text after the closing quote is kept, and a
// quote inside a field that does not start with one is a quote. Gives what it found of the
// forms of the fields, which spares their writer the test.
FieldForms SplitRecord(std::string_view record, char separator, std::vector<std::string>& fields);

// True when RFC 4180 writes the field in quotes: it holds the separator, a quote or a line break.
bool NeedsQuotes(std::string_view field, char separator);

// One field as RFC 4180 writes it: in quotes, its quotes doubled, when it holds the separator, a
// quote or a line break; else as it is.
void AppendField(std::string_view field, char separator, std::string& out);
// The field in quotes with each quote doubled, written at `at`, which has room for
// 2 × its size + 2 characters; gives the end. AppendField's form of a field that needs quotes.
char* WriteQuotedField(std::string_view field, char* at);

}  // namespace tolvane::lists
