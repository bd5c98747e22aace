#pragma once
// A whole text in memory converted as tolvane-convert converts one input file with its options:
// the same lines, the same rows in the same formats. For front ends that hold the text
// themselves (the browser page); it takes the text in pieces, so that a long one can be
// converted a piece at a time.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/batch_rows.h"
#include "lists/notation.h"
#include "lists/row_formats.h"

namespace tolvane::lists {

// The general tolerances as a front end's inputs give them, one text a slot (.x to .xxxx) and
// the fraction tolerance; an empty text is not given.
struct ToleranceInputs {
    std::array<std::string, 4> decimal;
    std::string fraction;
};

// Which input is wrong and what is wrong with it, said of the input as the page's box.
struct ToleranceProblem {
    std::size_t input = 0;  // 0 to 3 the decimal slots, 4 the fraction tolerance
    std::string message;
};

// Reads the inputs as --general-decimal and --general-fraction read theirs (full-width forms
// allowed), a decimal slot's input one number; the first problem found, or the tolerances.
std::optional<ToleranceProblem> ReadToleranceInputs(const ToleranceInputs& inputs,
                                                    GeneralTolerances& tolerances);

// What one line gave, as bits: a row, an error row, and a change to the tolerances in force,
// which the lines after it are converted with.
inline constexpr unsigned kLineRow = 1;
inline constexpr unsigned kLineError = 2;
inline constexpr unsigned kLineSets = 4;
// Above those bits, an error row's general tolerance that it needs and was not given, as
// Converter::missingTolerance says it (1 to 4 the slots, 5 the fraction's, 6 any slot).
inline constexpr unsigned kLineMissingShift = 3;

class TextConverter {
public:
    // In exact arithmetic each row also says whether the windows give it otherwise.
    // The rows' messages speak to the front end's user.
    TextConverter(KindChoice kind, GeneralTolerances tolerances, Format format,
                  Arithmetic arithmetic = Arithmetic::Single,
                  FrontEnd frontEnd = FrontEnd::Converter);

    // The rows of the lines that `piece` ends, appended to `rows` in the format (the header
    // comes first: `header` gives it); a line that the piece does not end waits for the next
    // one, until `last`. The lines are those the line reader reads from a file of the pieces. With
    // `drawings`, each row also appends its converted values with the drawing's marks and its
    // unconverted values, as a drawing writes them, a tab between and a line end after.
    // With `kinds`, each line also appends one byte of kLine… bits: what it gave.
    void convert(std::string_view piece, bool last, std::string& rows,
                 std::string* drawings = nullptr, std::string* kinds = nullptr);
    // The lines of `block` (each ended by a LF) converted again apart from the rest, as the
    // lines numbered from `first` on, with the tolerances in force after the setting lines
    // `settings` (the lines before the block that changed them, in order); rows, drawings and
    // kinds as convert gives them. A front end that holds the text converts what an edit changed.
    void convertLines(std::string_view settings, std::string_view block, std::size_t first,
                      std::string& rows, std::string* drawings, std::string* kinds);
    // The rows of a whole text, each handed to `take` as convert would write it: for a writer
    // of its own, such as a workbook's.
    void convertRows(std::string_view text, const std::function<void(const Row&)>& take);
    // One record of a sheet, as the sheet reader gives it, handed to `take` as its row.
    void recordRow(std::string_view text, bool cut, std::size_t number, RecordFlags flags,
                   const std::function<void(const Row&)>& take);
    void header(std::string& out) const { header({}, out); }
    // The header of a sheet's rows: after the names of the fields that they pass through.
    void header(const std::vector<std::string>& fieldNames, std::string& out) const {
        AppendHeader(m_format, fieldNames, m_arithmetic == Arithmetic::Exact, out);
    }

    // The input that the lines or records come from (its name goes into each row), or none.
    void setSource(const Source* source) { m_converter.setSource(source); }
    // One record of a sheet, as the sheet reader gives it, converted to its row: rows, drawings
    // and kinds as convert gives them.
    void record(std::string_view text, bool cut, std::size_t number, RecordFlags flags,
                std::string& rows, std::string* drawings, std::string* kinds) {
        one(text, cut, number, flags, rows, drawings, kinds);
    }

    std::size_t rowCount() const { return m_rows; }
    std::size_t errorCount() const { return m_errors; }

private:
    void lines(std::string_view text, std::string& rows, std::string* drawings, std::string* kinds);
    void one(std::string_view text, bool cut, std::size_t number, RecordFlags flags,
             std::string& rows, std::string* drawings, std::string* kinds);
    // A line or record converted into m_row and counted: false when it gives no row.
    bool convertOne(std::string_view text, bool cut, std::size_t number, RecordFlags flags);

    Converter m_converter;
    Format m_format;
    Arithmetic m_arithmetic;
    Row m_row;
    std::string m_pending;  // the start of a line not ended yet
    std::size_t m_number = 0;
    std::size_t m_rows = 0;
    std::size_t m_errors = 0;
};

}  // namespace tolvane::lists
