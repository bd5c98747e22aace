#pragma once
// Rows into an Excel workbook through libxlsxwriter, in its constant-memory mode (each row goes
// to a temporary file as it is written): sheets of at most a sheet's rows each (the next sheet
// goes on with the header again), the column names in a bold, frozen first row,
// texts as text cells (7/8 stays 7/8, 1.230 keeps its zero), the values as number cells whose
// format shows the decimals of their text. The native program and the page link this.

#include <memory>
#include <string>
#include <vector>

#include "lists/batch_rows.h"

namespace tolvane::lists {

class XlsxRows {
public:
    // The most rows a sheet holds, its header among them.
    static constexpr std::size_t kSheetRows = 1048576;

    // A workbook to be written at `path`; null, with libxlsxwriter's reason, when it cannot be.
    // `sheetRows` (at least 2) is lowered only by tests, which fill a sheet with a few rows.
    static std::unique_ptr<XlsxRows> Create(const std::string& path, std::string& error,
                                            std::size_t sheetRows = kSheetRows);
    ~XlsxRows();
    XlsxRows(const XlsxRows&) = delete;
    XlsxRows& operator=(const XlsxRows&) = delete;

    // The first row: the names of the fields passed through, then the columns. Before any row.
    // `dimensionField` is the place of the field that holds the dimension, if any.
    // With `exact`, a last column window_differs, a boolean cell in each row. Each further
    // sheet starts with the same header.
    void header(const std::vector<std::string>& fieldNames, std::size_t dimensionField,
                bool exact = false);
    // A row; a field holding a NUL, which a workbook cannot hold, has U+FFFD in its place, and
    // the row's error says so: true then.
    bool add(const Row& row);
    // Writes the file; false, with the reason, when it cannot.
    bool close(std::string& error);

private:
    struct Book;
    explicit XlsxRows(std::unique_ptr<Book> book);
    void write(const Row& row);
    std::unique_ptr<Book> m_book;
};

}  // namespace tolvane::lists
