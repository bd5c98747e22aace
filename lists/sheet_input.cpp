/*
 * Feeds a sheet, either separated text or an xlsx workbook, record by record to a SheetRecords.
 * Both readers take the first record, let SheetColumns settle the input column and whether that
 * record is a header, and then pass on the data records. What is learnt on the way (separator,
 * column, width) is kept in the source's SheetShape, which the error messages read too. The
 * caller's `width` is set by the call with `first` and reused by later ones, so that call has to
 * come before the others.
 */
#include "lists/sheet_input.h"

#include <algorithm>
#include <cctype>

#include "lists/line_text.h"
#include "lists/sheet_records.h"
#if TOLVANE_XLSX_READER
#include "lists/xlsx_reader.h"
#endif

namespace tolvane::lists {

namespace {

// The sheet's first record has no such column: the message names the fields there are, and how
// the sheet was read.
std::string NoColumn(const std::string& japanese, const std::string& english, const Source& source,
                     const std::vector<std::string>& header) {
    // The names come from the input and the option: their controls are escaped.
    std::string names;
    for (const std::string& field : header) names += (names.empty() ? "" : ", ") + Escaped(field);
    const ReadingAdvice advice = SheetReadingAdvice(source.sheet->separator, source.encoding);
    return Both(japanese + " (" + names + ")。" + advice.japanese,
                english + ": " + names + "; " + advice.english);
}

}  // namespace

// Looks only at what follows the last dot, in any case: "list.v2.TSV" gives a tab, "a.csv/list"
// gives 0 because its extension is "csv/list". 0 means that the name settles nothing.
char SeparatorByName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    // The cast matters: std::tolower is undefined for a negative char, which a byte of a UTF-8
    // name can be.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "csv") return ',';
    return extension == "tsv" || extension == "tab" ? '\t' : 0;
}

std::string NotTextMessage(std::string_view name, const NotText& what) {
    // A std::string cannot be joined to a string_view with +, hence the copies.
    const auto c = [](std::string_view text) { return std::string(text); };
    const std::string shown = Escaped(name);
    return Both(
        shown + " は" + c(what.japanese) + "で、テキストではありません" + c(what.adviceJapanese),
        shown + " is " + c(what.english) + ", not text" + c(what.adviceEnglish));
}

std::string CannotDecodeMessage(std::string_view name, Encoding encoding) {
    const std::string shown(EncodingName(encoding));
    return Escaped(name) + ": このビルドは UTF-8 だけを読み、" + shown +
           " は読めません (this build reads UTF-8 only, not " + shown + ")";
}

// Gives a message on failure, before `out` has received anything from this sheet. `fields` is the
// first record, header or not.
std::optional<std::string> SheetColumns(const std::vector<std::string>& fields, Source& source,
                                        bool first, const ColumnChoice& choice, std::size_t& width,
                                        SheetRecords& out, bool& isHeader) {
    SheetShape& sheet = *source.sheet;
    const std::string shown = Escaped(source.file);
    std::optional<std::size_t> at;
    isHeader = choice.header;
    if (!choice.name.empty()) {
        // Titles are tried before column letters, so a title that also reads as letters wins. A
        // match proves the record a header, whatever choice.header says; letters leave that flag
        // as it was.
        at = FindField(choice.name, fields);
        if (at) {
            isHeader = true;
        } else if (const auto letters = ColumnLetters(choice.name)) {
            at = *letters;
        } else {
            const std::string column = Escaped(choice.name);
            return NoColumn(shown + " の見出しに「" + column + "」の列がありません",
                            "no column '" + column + "' in the header of " + shown, source, fields);
        }
    } else {
        // choice.number counts from 1, sheet.column from 0: number 4 becomes column 3, which a
        // record of three fields fails below, and the message says 4 again.
        at = choice.number - 1;
    }
    sheet.column = *at;
    if (sheet.column >= fields.size()) {
        const std::string n = std::to_string(sheet.column + 1);
        return NoColumn(shown + " の先頭のレコードに " + n + " 番目のフィールドがありません",
                        "no field " + n + " in the first record of " + shown, source, fields);
    }
    std::vector<std::string> names;
    if (isHeader) {
        names = fields;
    } else {
        for (std::size_t i = 1; i <= fields.size(); ++i)
            names.push_back("field" + std::to_string(i));
    }
    // The header goes out once, for the first sheet; a later sheet takes over its width, even if
    // its own first record has another number of fields.
    if (first) {
        width = std::max(fields.size(), sheet.column + 1);
        names.resize(width);
        out.header(names, sheet.column);
    }
    sheet.width = width;
    return std::nullopt;
}

std::optional<std::string> ReadSheet(LineReader& reader, Source& source, bool first,
                                     const ColumnChoice& choice, std::size_t& width,
                                     SheetRecords& out) {
    SheetShape& sheet = *source.sheet;
    RecordReader records(reader, sheet.separator, kMaxRecordBytes);
    std::string_view text;
    bool cut = false;
    // An input without a record is no failure: it yields neither header nor records.
    if (!records.next(text, cut)) return std::nullopt;
    // Taken back from the reader before the split, since the split and any message about a missing
    // column depend on it.
    sheet.separator = records.separator();
    std::vector<std::string> fields;
    SplitRecord(text, sheet.separator, fields);
    bool isHeader = false;
    if (auto failure = SheetColumns(fields, source, first, choice, width, out, isHeader))
        return failure;
    // Counts records, not lines, and includes the header: the first record after one is number 2.
    std::size_t number = 1;
    // Without a header the first record is data; it goes out here, before the next read replaces
    // `text`.
    if (!isHeader) out.record(text, cut, number, {records.openQuoteLine()});
    while (!out.stopped() && records.next(text, cut))
        out.record(text, cut, ++number, {records.openQuoteLine()});
    return std::nullopt;
}

#if TOLVANE_XLSX_READER
// Each row is rewritten as a comma-separated record, quoted where needed, so that `out` takes it
// like one of a CSV sheet.
std::optional<std::string> ReadWorkbook(std::string_view bytes, std::string_view sheetName,
                                        Source& source, bool first, const ColumnChoice& choice,
                                        std::size_t& width, SheetRecords& out) {
    std::string error;
    const auto sheet = XlsxSheet::Open(bytes, sheetName, error);
    if (!sheet) return Escaped(source.file) + ": " + error;
    // Set before SheetColumns, whose failure message reads both.
    source.sheet->separator = ',';
    source.encoding = "UTF-8";
    const auto texts = [](const XlsxRow& row) {
        std::vector<std::string> cells;
        for (const XlsxCell& cell : row.cells) cells.push_back(cell.text);
        return cells;
    };
    XlsxRow row;
    bool isHeader = false;
    if (sheet->next(row)) {
        if (auto failure = SheetColumns(texts(row), source, first, choice, width, out, isHeader))
            return failure;
        std::string record;
        do {
            if (isHeader) {
                // `continue` goes to the loop's condition, which reads the next row; clearing the
                // flag limits the skip to the header.
                isHeader = false;
                continue;
            }
            record.clear();
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                if (c > 0) record.push_back(',');
                AppendField(row.cells[c].text, ',', record);
            }
            const std::size_t column = source.sheet->column;
            // A row may end before the input column, so the bound is tested first.
            const bool date =
                column < row.cells.size() && row.cells[column].type == XlsxCell::Type::Date;
            out.record(record, record.size() > kMaxRecordBytes, row.number, {0, date});
        } while (!out.stopped() && sheet->next(row));
    }
    // next() returns false at the end and on an error alike, so only this tells them apart; rows
    // read before the error have already gone out.
    if (!sheet->error().empty()) return Escaped(source.file) + ": " + sheet->error();
    return std::nullopt;
}
#endif

}  // namespace tolvane::lists
