// The workbook writer, in a build with libxlsxwriter; without it, a build that says it writes
// no xlsx.
#include <utility>

#include "cli/row_writers.h"

#if TOLVANE_XLSX

#include <cstdint>

#include "lists/xlsx_rows.h"

namespace tolvane::cli {

using namespace tolvane::lists;

namespace {

// formatted() stays null here, so Conversion hands this writer each Row itself instead of text
// from the workers. The heading is dropped, and a failure shows only in close(), as failed() is
// always false.
class Workbook final : public RowWriter {
public:
    Workbook(std::unique_ptr<XlsxRows> book, Arithmetic arithmetic)
        : m_book(std::move(book)), m_exact(arithmetic == Arithmetic::Exact) {}

    void header(const std::vector<std::string>& fieldNames, std::size_t dimensionField) override {
        // Without field names there is no dimension field: SIZE_MAX is an index none can have,
        // while the default 0 would point at a first field.
        m_book->header(fieldNames, fieldNames.empty() ? SIZE_MAX : dimensionField, m_exact);
    }
    void heading(std::string) override {}
    // add() comes first so that || does not skip the row once m_changed is true.
    void row(const Row& row) override { m_changed = m_book->add(row) || m_changed; }
    bool failed() const override { return false; }
    bool changedSomeRow() const override { return m_changed; }
    bool close(std::string& error) override { return m_book->close(error); }

private:
    std::unique_ptr<XlsxRows> m_book;
    const bool m_exact;
    bool m_changed = false;
};

}  // namespace

bool WritesXlsx() {
    return true;
}

std::unique_ptr<RowWriter> WorkbookRows(const std::string& path, Arithmetic arithmetic,
                                        std::string& error, std::size_t sheetRows) {
    // A sheetRows of 0, the default, means kSheetRows.
    std::unique_ptr<XlsxRows> book =
        XlsxRows::Create(path, error, sheetRows == 0 ? XlsxRows::kSheetRows : sheetRows);
    if (!book) return nullptr;
    return std::make_unique<Workbook>(std::move(book), arithmetic);
}

}  // namespace tolvane::cli

#else

namespace tolvane::cli {

bool WritesXlsx() {
    return false;
}

std::unique_ptr<RowWriter> WorkbookRows(const std::string&, Arithmetic, std::string& error,
                                        std::size_t) {
    // Callers see the same result as for a book that cannot be made: null, with the reason in
    // error.
    error = "this build writes no xlsx";
    return nullptr;
}

}  // namespace tolvane::cli

#endif
