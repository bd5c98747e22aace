#pragma once
// A sheet read as tolvane-convert reads one with --column: the dimension field found in its
// first record, then its records (CSV or TSV, or an .xlsx workbook's sheet where the build reads
// them) handed on one at a time, whoever holds the input (a file, bytes in memory).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/batch_rows.h"
#include "lists/line_reader.h"
#include "lists/text_decoding.h"

namespace tolvane::lists {

// Which field holds the dimension: a header's name (or, where no header cell has it, a column's
// letters), else a number from 1; `header` says that the first record names the fields though
// the column is given by number.
struct ColumnChoice {
    std::string name;
    std::size_t number = 0;
    bool header = false;
};

// Where a sheet's records go: the header once, before the first record (the names of the fields
// passed through and the dimension field's place), then each record.
class SheetRecords {
public:
    virtual ~SheetRecords() = default;
    virtual void header(const std::vector<std::string>& names, std::size_t dimensionField) = 0;
    virtual void record(std::string_view text, bool cut, std::size_t number, RecordFlags flags) = 0;
    // True when reading on is of no use (the output cannot be written).
    virtual bool stopped() const { return false; }
};

// A sheet's separator by its file's extension: ',' for .csv, a tab for .tsv and .tab; 0 for any
// other name, whose first line tells it.
char SeparatorByName(std::string_view name);

// What is said of a file that is plainly no text, and of one in an encoding the build cannot
// decode, in Japanese and in English.
std::string NotTextMessage(std::string_view name, const NotText& what);
std::string CannotDecodeMessage(std::string_view name, Encoding encoding);

// The dimension field's place from a sheet's first record, and, in the first file (`first`),
// the number and the names of the fields every row passes through, which go to `out`'s header.
// `isHeader` is set when the record names the fields and so gives no row. The message when the
// record has no such field.
std::optional<std::string> SheetColumns(const std::vector<std::string>& fields, Source& source,
                                        bool first, const ColumnChoice& choice, std::size_t& width,
                                        SheetRecords& out, bool& isHeader);

// Reads a sheet's records from a reader that has begun: each goes to `out` whole, numbered from 1.
std::optional<std::string> ReadSheet(LineReader& reader, Source& source, bool first,
                                     const ColumnChoice& choice, std::size_t& width,
                                     SheetRecords& out);

#if TOLVANE_XLSX_READER
// Reads a workbook's sheet (`sheetName` by its name or number; the first when empty): each row
// goes to `out` as the record a CSV of it would hold, numbered as the sheet numbers its rows; a
// dimension cell that holds a date is flagged.
std::optional<std::string> ReadWorkbook(std::string_view bytes, std::string_view sheetName,
                                        Source& source, bool first, const ColumnChoice& choice,
                                        std::size_t& width, SheetRecords& out);
#endif

}  // namespace tolvane::lists
