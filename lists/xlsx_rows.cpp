#include "lists/xlsx_rows.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>

#if TOLVANE_TEXT_ROWS
#include "lists/display_width.h"
#endif
#include "lists/line_text.h"
#include "lists/row_formats.h"
#include "rules/charconv.h"

namespace tolvane::lists {
namespace {

// Number formats by the decimals shown: "0", "0.0", ... up to the most a value text holds.
constexpr std::size_t kMostDecimals = 12;

// The column widths, in characters of the default font: wide enough for what they usually hold.
double ColumnWidth(const Column& column) {
    if (column.name == "input") return 18;
    if (column.name == "method") return 32;
    if (column.name == "error") return 60;
    if (column.name == "file") return 16;
    if (column.name == "line") return 6;
    return std::max<double>(10, static_cast<double>(column.name.size()) + 2);
}

// Whether the double shows the text's very digits at its decimals: a plain number text of up
// to about 15 significant digits.
bool HeldByDouble(double value, std::string_view text, std::size_t decimals) {
    std::array<char, 400> buffer{};
    const auto written = ToCharsFixed(buffer.data(), buffer.data() + buffer.size(), value,
                                      static_cast<int>(decimals));
    return written.ec == std::errc() &&
           std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())) ==
               text;
}

// Whether the column holds a converted value (dimension … min), not an unconverted one.
bool IsConverted(const Column& column) {
    return std::find(kFieldNames.begin(), kFieldNames.end(), column.name) != kFieldNames.end();
}

// A passed field's name in characters of the column's width: by the terminal's widths where the
// build has them; the page's module, without those tables, counts its characters.
std::size_t NameWidth(std::string_view name) {
#if TOLVANE_TEXT_ROWS
    return DisplayWidth(name);
#else
    return static_cast<std::size_t>(
        std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; }));
#endif
}

}  // namespace

struct XlsxRows::Book {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
    lxw_format* wrapped = nullptr;  // a text that holds a line break shows it
    std::array<lxw_format*, kMostDecimals + 1> decimals{};
    lxw_row_t next = 0;
    lxw_row_t sheetRows = 0;
    // The header as given, for the sheets after the first.
    std::vector<std::string> fieldNames;
    std::size_t dimensionField = 0;
    bool exact = false;
    std::string number;
    std::string text;
};

std::unique_ptr<XlsxRows> XlsxRows::Create(const std::string& path, std::string& error,
                                           std::size_t sheetRows) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    auto book = std::make_unique<Book>();
    book->workbook = workbook_new_opt(path.c_str(), &options);
    if (book->workbook == nullptr) {
        error = "cannot create the workbook";
        return nullptr;
    }
    book->sheet = workbook_add_worksheet(book->workbook, nullptr);
    book->sheetRows = static_cast<lxw_row_t>(std::clamp<std::size_t>(sheetRows, 2, kSheetRows));
    book->bold = workbook_add_format(book->workbook);
    format_set_bold(book->bold);
    book->wrapped = workbook_add_format(book->workbook);
    format_set_text_wrap(book->wrapped);
    std::string pattern = "0";
    for (std::size_t d = 0; d <= kMostDecimals; ++d) {
        book->decimals[d] = workbook_add_format(book->workbook);
        format_set_num_format(book->decimals[d], pattern.c_str());
        pattern += d == 0 ? ".0" : "0";
    }
    return std::unique_ptr<XlsxRows>(new XlsxRows(std::move(book)));
}

XlsxRows::XlsxRows(std::unique_ptr<Book> book) : m_book(std::move(book)) {}

XlsxRows::~XlsxRows() {
    if (m_book->workbook != nullptr) workbook_close(m_book->workbook);
}

void XlsxRows::header(const std::vector<std::string>& fieldNames, std::size_t dimensionField,
                      bool exact) {
    m_book->fieldNames = fieldNames;
    m_book->dimensionField = dimensionField;
    m_book->exact = exact;
    lxw_col_t col = 0;
    for (const std::string& name : fieldNames) {
        const double width =
            col == dimensionField
                ? 18
                : std::clamp<double>(static_cast<double>(NameWidth(name)) + 2, 12, 40);
        worksheet_set_column(m_book->sheet, col, col, width, nullptr);
        worksheet_write_string(m_book->sheet, 0, col++, name.c_str(), m_book->bold);
    }
    for (const Column& column : Columns()) {
        worksheet_set_column(m_book->sheet, col, col, ColumnWidth(column), nullptr);
        worksheet_write_string(m_book->sheet, 0, col++, std::string(column.name).c_str(),
                               m_book->bold);
    }
    if (exact) {
        worksheet_set_column(m_book->sheet, col, col, 16, nullptr);
        worksheet_write_string(m_book->sheet, 0, col++, "window_differs", m_book->bold);
    }
    worksheet_freeze_panes(m_book->sheet, 1, 0);
    // Printed across, as a wide list reads best, with the header on every page.
    worksheet_set_landscape(m_book->sheet);
    worksheet_repeat_rows(m_book->sheet, 0, 0);
    m_book->next = 1;
}

bool XlsxRows::add(const Row& row) {
    const auto holdsNul = [](const std::string& field) {
        return field.find('\0') != std::string::npos;
    };
    if (std::none_of(row.fields.begin(), row.fields.end(), holdsNul) &&
        std::none_of(row.extraFields.begin(), row.extraFields.end(), holdsNul)) {
        write(row);
        return false;
    }
    Row told = row;
    for (auto* fields : {&told.fields, &told.extraFields}) {
        for (std::string& field : *fields) {
            for (std::size_t at = field.find('\0'); at != std::string::npos;
                 at = field.find('\0', at + 3))
                field.replace(at, 1, "\uFFFD");
        }
    }
    if (!told.error.empty()) told.error.push_back('\n');
    told.error.append(
        "NUL文字は xlsx に書けないため U+FFFD にしました (a NUL cannot go in xlsx: written as "
        "U+FFFD)");
    write(told);
    return true;
}

void XlsxRows::write(const Row& row) {
    Book& b = *m_book;
    // A full sheet: the rows go on in the next one, after the header again.
    if (b.next == b.sheetRows) {
        b.sheet = workbook_add_worksheet(b.workbook, nullptr);
        const std::vector<std::string> names = b.fieldNames;
        header(names, b.dimensionField, b.exact);
    }
    const lxw_row_t r = b.next++;
    lxw_col_t col = 0;
    const auto text = [&](std::string_view s) {
        if (!s.empty()) {
            b.text.assign(s);  // libxlsxwriter takes a C string
            worksheet_write_string(b.sheet, r, col, b.text.c_str(),
                                   s.find('\n') != std::string_view::npos ? b.wrapped : nullptr);
        }
        ++col;
    };
    // A row whose fields hold line breaks is as high as its most lines; the height is set
    // before the row's cells, as constant-memory mode writes them out at once.
    std::size_t lines = 1;
    for (const std::string& field : row.fields)
        lines = std::max<std::size_t>(
            lines, 1 + static_cast<std::size_t>(std::count(field.begin(), field.end(), '\n')));
    if (lines > 1) worksheet_set_row(b.sheet, r, 15.0 * static_cast<double>(lines), nullptr);
    for (const std::string& field : row.fields) text(field);
    const std::span<const Column> columns = Columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::string_view s = CellText(row, c, b.number);
        const bool numbers =
            columns[c].type == CellType::Number || columns[c].type == CellType::Count;
        double value = 0;
        const auto [end, ec] = numbers
                                   ? FromChars(s.data(), s.data() + s.size(), value)
                                   : std::from_chars_result{s.data(), std::errc::invalid_argument};
        if (!numbers || s.empty() || ec != std::errc() || end != s.data() + s.size()) {
            text(s);
            continue;
        }
        // The format shows as many decimals as the text, and a converted value as many as its
        // method keeps, as the drawing column writes it: 10 shows as 10.000.
        const std::size_t point = s.find('.');
        std::size_t decimals =
            point == std::string_view::npos ? 0 : std::min(s.size() - point - 1, kMostDecimals);
        if (row.result.decimals > 0 && IsConverted(columns[c]))
            decimals = std::max(
                decimals, std::min(static_cast<std::size_t>(row.result.decimals), kMostDecimals));
        // An exact value that a double cannot hold digit for digit stays a text.
        if (row.windowDiffers && !HeldByDouble(value, s, decimals)) {
            text(s);
            continue;
        }
        worksheet_write_number(b.sheet, r, col++, value, b.decimals[decimals]);
    }
    if (row.windowDiffers) worksheet_write_boolean(b.sheet, r, col++, *row.windowDiffers, nullptr);
    // A record's fields past the first record's, after the columns.
    for (const std::string& field : row.extraFields) text(field);
}

bool XlsxRows::close(std::string& error) {
    const lxw_error result = workbook_close(m_book->workbook);
    m_book->workbook = nullptr;
    if (result == LXW_NO_ERROR) return true;
    error = lxw_strerror(result);
    return false;
}

}  // namespace tolvane::lists
