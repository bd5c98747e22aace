#pragma once
// The batch converter's output formats: an aligned line for a terminal, CSV (RFC 4180), TSV and
// JSON Lines. Each appends to a buffer that the caller writes out. The columns of CSV, TSV (and
// of the xlsx sheet) are listed once, here.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lists/batch_rows.h"

namespace tolvane::lists {

enum class Format { Text, Csv, Tsv, Jsonl, Xlsx };

// What a column holds: texts (which CSV may have to quote), words of the program's own (kind,
// case, method: never quoted), the number texts of the panels, or the line number.
enum class CellType { Text, Word, Number, Count };

struct Column {
    std::string_view name;
    CellType type;
};

// The columns after the fields that a sheet passes through, in order.
std::span<const Column> Columns();

// The text of a row in the column of that index; the line number is written into `scratch`.
std::string_view CellText(const Row& row, std::size_t column, std::string& scratch);

// What comes before the first row: the column names of CSV and TSV (after the names of the
// fields passed through), nothing for the others. Exact rows have one column more, last:
// window_differs.
void AppendHeader(Format format, const std::vector<std::string>& fieldNames, bool exact,
                  std::string& out);

// How the fields that a sheet passes through are written, beyond their format.
struct WriteOptions {
    // As they are (--raw-fields): else in CSV and TSV a field that a spreadsheet would run as a
    // formula (starting with =, +, -, @, a tab or a CR, and no number) gets an apostrophe first.
    bool rawFields = false;
    // The rows go to a terminal: a field's control characters become blanks, as the text
    // format writes the input.
    bool terminal = false;
};

// A row with `windowDiffers` writes it: a JSON boolean, the last CSV or TSV column ("true" or
// "false"), the mark "≠窓" at the end of a text line where it is true.
void AppendRow(Format format, const Row& row, std::string& out, const WriteOptions& options = {});

// A text as a JSON string, quotes around it: JSON Lines' fields, and the page's answers.
void AppendJsonString(std::string_view text, std::string& out);

// The line the text format writes before the rows of each input when there are several.
std::string TextHeading(std::string_view file);

}  // namespace tolvane::lists
