#pragma once
// The cells of one sheet of an Excel workbook (.xlsx), row after row, each cell as the text that
// the spreadsheet shows: a number through its number format (0.000 gives 1.230, # ?/?? gives
// 7/8), because the digits written choose the tolerance. The archive is read by minizip and the
// XML by expat; the sheet's rows are parsed as they are taken, so memory stays that of a row.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::lists {

struct XlsxCell {
    enum class Type { Text, Number, Date, Boolean, Error };
    Type type = Type::Text;
    std::string text;  // as the spreadsheet shows it; a date as an ISO date (2024-07-08)
};

// One row of cells, from column A; a cell the sheet leaves out is an empty text.
struct XlsxRow {
    std::size_t number = 0;  // the sheet's own row number, from 1
    std::vector<XlsxCell> cells;
};

// True when the bytes begin as a ZIP archive does (an .xlsx is one).
bool LooksLikeZip(std::string_view start);

// A number as the number format `code` shows it. Date and time formats give a Date cell with the
// date and time as ISO writes them; General (or an empty code) writes up to 15 significant digits,
// as the spreadsheet does.
XlsxCell XlsxNumberText(double value, std::string_view code);

class XlsxSheet {
public:
    // The sheet named `sheet`, or numbered so from 1, or the first when empty, of the workbook
    // in `bytes`, which stay valid while it is read. Nothing, with `error` said in Japanese and
    // English, when the bytes are no workbook or it has no such sheet.
    static std::unique_ptr<XlsxSheet> Open(std::string_view bytes, std::string_view sheet,
                                           std::string& error);
    ~XlsxSheet();

    // The next row that holds a cell; false at the end of the sheet, or on a damaged part,
    // which error() then says.
    bool next(XlsxRow& row);
    const std::string& error() const;
    // The sheet's name, as the workbook lists it.
    const std::string& name() const;

    struct State;

private:
    explicit XlsxSheet(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace tolvane::lists
