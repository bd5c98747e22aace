#pragma once
// One output row of the batch converter: a line read as notation, converted by the window's own
// Execute, and its texts by meaning.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/notation.h"
#include "lists/sheet_records.h"
#include "rules/arithmetic.h"
#include "rules/conversion_result.h"

namespace tolvane::lists {

// How the records of a sheet (CSV or TSV) are read: the separator, the field that holds the
// dimension, and how many fields each row passes through.
struct SheetShape {
    char separator = ',';
    std::size_t column = 0;  // 0-based
    std::size_t width = 0;
};

// The longest record of a sheet, in bytes; a longer one gives an error row.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;

// The input that rows come from.
struct Source {
    std::string file;      // as the file column writes it: "-" for standard input, "" for arguments
    std::string encoding;  // the encoding an undecodable line names; "" for the arguments
    std::optional<SheetShape> sheet;  // set when the input is a sheet, each record a row
};

struct Row {
    std::size_t line = 0;  // 1-based line or argument number; the record number of a sheet
    std::string input;     // the line as read, with bytes that are not UTF-8 replaced
    std::optional<Kind> kind;
    std::optional<Case> caseOf;
    // The result's values by meaning, converted and unconverted, and its method, written there
    // by the converter's Execute; empty on an error row.
    ConversionResult result;
    std::string error;  // empty when converted; lines separated by "\n"
    // The drawing's marks around the dimension, and the converted dimension written with them as
    // a metric drawing writes it ("4X Ø5.11 ±0.13"); the drawing is empty on an error row and
    // on a record without a dimension.
    std::string prefix;
    std::string suffix;
    std::string drawing;
    // In exact arithmetic only: whether the converted values, the method or the message differ
    // from what the windows' single precision gives for the same line.
    std::optional<bool> windowDiffers;
    // The source's file name, one for all its rows: the sources outlive the rows they give.
    std::string_view file;
    std::vector<std::string> fields;  // a sheet's record, the fields it passes through
    FieldForms fieldForms;  // how the fields are written back, as far as their split tells
    // The field that names the record (the part number, the first field that holds no
    // dimension), which the text format shows before the input; past the fields when none.
    std::size_t labelField = SIZE_MAX;
    // A record's fields past those of the first record: written after the columns.
    std::vector<std::string> extraFields;
};

// What the reader of a sheet knows of a record beyond its text.
struct RecordFlags {
    std::size_t openQuoteLine = 0;  // the line where a quote opened that the record never closed
    bool dateDimension = false;     // a workbook's dimension cell holds a date
};

// Converts line after line with the general tolerances that the options give; a setting line
// changes them until `restart`. In exact arithmetic each row also says whether the windows'
// arithmetic gives it otherwise.
class Converter {
public:
    Converter(KindChoice kind, GeneralTolerances tolerances,
              Arithmetic arithmetic = Arithmetic::Single);

    // A new input (a file, the arguments) starts with the options' tolerances again; a block of
    // lines converted apart starts with those that the lines before it left.
    void restart();
    void restart(const GeneralTolerances& tolerances);
    // The tolerances in force for the next line.
    const GeneralTolerances& tolerances() const { return m_tolerances; }
    // The input the next lines come from; the arguments, as a plain list, when never set.
    void setSource(const Source* source) { m_source = source; }
    // Whom the rows' messages speak to; tolvane-convert's user when never set.
    void setFrontEnd(FrontEnd frontEnd) { m_frontEnd = frontEnd; }
    // Of the last line converted, the general tolerance that it needs and was not given: 1 to
    // 4 the slots .x to .xxxx, 5 the fraction's, 6 any decimal slot (none was given), else 0.
    int missingTolerance() const { return m_missingTolerance; }

    // The row of one line (without its line end; `cut` when longer than what was kept of it).
    // False for a blank line, a comment and a setting line, which give no row.
    // A sheet's record (its lines joined by their own line ends) gives a row always, with its
    // fields; `flags` say what its reader found wrong with it as a whole.
    bool convert(std::string_view line, bool cut, std::size_t number, Row& row,
                 RecordFlags flags = {});

    // What a line or record does to the tolerances alone, as convert does it.
    static void FollowSettings(const Source* source, std::string_view line, bool cut,
                               GeneralTolerances& tolerances);

private:
    KindChoice m_kind;
    GeneralTolerances m_options;
    GeneralTolerances m_tolerances;
    Arithmetic m_arithmetic;
    Row m_windowRow;  // the same line in single precision, when the row is exact
    const Source* m_source = nullptr;
    FrontEnd m_frontEnd = FrontEnd::Converter;
    int m_missingTolerance = 0;
    std::vector<std::string> m_scratch;  // the fields of a record before they go to its row
};

}  // namespace tolvane::lists
