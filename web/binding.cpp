// The browser page's entry points into the list library: plain C functions over one text
// converter, so that the page passes bytes in and reads bytes out of the module's memory and
// needs no generated glue. One page or worker holds one module, used from one thread.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lists/notation_help.h"
#include "lists/row_formats.h"
#include "lists/text_converter.h"
#include "lists/xlsx_reader.h"
#include "lists/xlsx_rows.h"
#include "web/memory_files.h"

using namespace tolvane::lists;

namespace {

// What a conversion was started with, for the conversions of a whole text besides it.
struct Settings {
    KindChoice kind = KindChoice::Auto;
    GeneralTolerances tolerances;
    tolvane::Arithmetic arithmetic = tolvane::Arithmetic::Single;
};

struct Session {
    std::unique_ptr<TextConverter> converter;
    std::optional<Settings> settings;
    std::string rows;
    std::string drawings;
    std::string kinds;  // a byte of kLine… bits a line
    std::string bytes;  // a workbook written, or a workbook's sheet as JSON
    bool withDrawings = false;
};

Session& Current() {
    static Session session;
    return session;
}

}  // namespace

extern "C" {

// A buffer of `size` bytes in the module's memory for the page to write into.
EMSCRIPTEN_KEEPALIVE char* tolvane_alloc(std::size_t size) {
    return new char[size == 0 ? 1 : size];
}
EMSCRIPTEN_KEEPALIVE void tolvane_free(char* buffer) {
    delete[] buffer;
}

// The notation as the page explains it: what a line may hold and how it is read.
EMSCRIPTEN_KEEPALIVE const char* tolvane_help() {
    return NotationHelp(FrontEnd::Page).data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_help_size() {
    return NotationHelp(FrontEnd::Page).size();
}

// Starts a conversion: `kind` 0 auto, 1 decimal, 2 fraction; `format` 0 CSV, 1 JSON Lines, 2 TSV;
// `inputs` the five tolerance inputs (.x … .xxxx, fraction), each ended by a NUL; `exact` 1 for
// exact arithmetic (tolvane-convert --exact). Gives -1, or the number of the input that is wrong,
// whose message rows() then holds; on success rows() holds the header. The rows' messages name
// the page's boxes where tolvane-convert's name its options.
EMSCRIPTEN_KEEPALIVE int tolvane_start(int kind, int format, const char* inputs, std::size_t size,
                                       int drawings, int exact) {
    Session& s = Current();
    s.converter.reset();
    s.settings.reset();
    s.rows.clear();
    s.drawings.clear();
    s.kinds.clear();
    s.withDrawings = drawings != 0;
    ToleranceInputs given;
    std::string_view rest(inputs, size);
    for (std::size_t i = 0; i < 5; ++i) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        (i < 4 ? given.decimal[i] : given.fraction) = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    GeneralTolerances tolerances;
    if (const auto problem = ReadToleranceInputs(given, tolerances)) {
        s.rows = problem->message;
        return static_cast<int>(problem->input);
    }
    const auto choice = kind == 1   ? KindChoice::Decimal
                        : kind == 2 ? KindChoice::Fraction
                                    : KindChoice::Auto;
    const Format rowFormat = format == 1 ? Format::Jsonl : format == 2 ? Format::Tsv : Format::Csv;
    s.settings = Settings{choice, tolerances,
                          exact != 0 ? tolvane::Arithmetic::Exact : tolvane::Arithmetic::Single};
    s.converter = std::make_unique<TextConverter>(choice, std::move(tolerances), rowFormat,
                                                  s.settings->arithmetic, FrontEnd::Page);
    s.converter->header(s.rows);
    return -1;
}

// Converts the lines that the piece ends (all of them when `last`); rows(), drawings() and
// kinds() then hold theirs alone, in place of what they held.
EMSCRIPTEN_KEEPALIVE void tolvane_convert(const char* piece, std::size_t size, int last) {
    Session& s = Current();
    s.rows.clear();
    s.drawings.clear();
    s.kinds.clear();
    if (!s.converter) return;
    s.converter->convert({piece, size}, last != 0, s.rows, s.withDrawings ? &s.drawings : nullptr,
                         &s.kinds);
}

// Converts again, apart from the rest, the lines of `block` (each ended by a LF) as the lines
// numbered from `first` on, after the setting lines `settings` that come before them and
// change the tolerances: what an edit of the list changed, or the rows in view.
EMSCRIPTEN_KEEPALIVE void tolvane_convert_lines(const char* settings, std::size_t settingsSize,
                                                const char* block, std::size_t blockSize,
                                                std::size_t first) {
    Session& s = Current();
    s.rows.clear();
    s.drawings.clear();
    s.kinds.clear();
    if (!s.converter) return;
    s.converter->convertLines({settings, settingsSize}, {block, blockSize}, first, s.rows,
                              s.withDrawings ? &s.drawings : nullptr, &s.kinds);
}

EMSCRIPTEN_KEEPALIVE const char* tolvane_rows() {
    return Current().rows.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_rows_size() {
    return Current().rows.size();
}
EMSCRIPTEN_KEEPALIVE const char* tolvane_drawings() {
    return Current().drawings.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_drawings_size() {
    return Current().drawings.size();
}
EMSCRIPTEN_KEEPALIVE const char* tolvane_kinds() {
    return Current().kinds.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_kinds_size() {
    return Current().kinds.size();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_row_count() {
    const Session& s = Current();
    return s.converter ? s.converter->rowCount() : 0;
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_error_count() {
    const Session& s = Current();
    return s.converter ? s.converter->errorCount() : 0;
}

// The whole text's rows as tolvane-convert --format xlsx writes them, with the settings of the
// last start: 1, with the workbook's bytes in bytes(); 0, with the reason there, when none was
// started or it cannot be written. libxlsxwriter writes files: the module's own, in memory.
EMSCRIPTEN_KEEPALIVE int tolvane_xlsx(const char* text, std::size_t size) {
    Session& s = Current();
    s.bytes.clear();
    if (!s.settings) return 0;
    constexpr const char* kPath = "/tolvane.xlsx";
    std::string error;
    std::unique_ptr<XlsxRows> book = XlsxRows::Create(kPath, error);
    if (book) {
        const Settings& given = *s.settings;
        TextConverter converter(given.kind, given.tolerances, Format::Csv, given.arithmetic,
                                FrontEnd::Page);
        book->header({}, SIZE_MAX, given.arithmetic == tolvane::Arithmetic::Exact);
        converter.convertRows({text, size}, [&](const Row& row) { book->add(row); });
    }
    const bool written = book && book->close(error);
    book.reset();
    s.bytes = tolvane::web::TakeMemoryFile(kPath);  // what a failed close left goes too
    if (written) return 1;
    s.bytes = error;
    return 0;
}

// The cells of a workbook's sheet as the converter reads them from an .xlsx file: the sheet
// named `sheet`, or numbered so from 1, or the first when it is empty. 1, with bytes() holding
// {"sheet": its name, "rows": [{"row": the sheet's row number, "cells": [texts as shown],
// "dates": [the places of the cells that hold a date]}, ...]}; 0, with {"error": why}.
EMSCRIPTEN_KEEPALIVE int tolvane_workbook_sheet(const char* bytes, std::size_t size,
                                                const char* sheet, std::size_t sheetSize) {
    std::string& out = Current().bytes;
    out.clear();
    std::string error;
    const auto book = XlsxSheet::Open({bytes, size}, {sheet, sheetSize}, error);
    if (book) {
        out = "{\"sheet\":";
        AppendJsonString(book->name(), out);
        out += ",\"rows\":[";
        XlsxRow row;
        for (bool first = true; book->next(row); first = false) {
            out += first ? "{\"row\":" : ",{\"row\":";
            out += std::to_string(row.number);
            out += ",\"cells\":[";
            std::string dates;
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                if (c > 0) out += ',';
                AppendJsonString(row.cells[c].text, out);
                if (row.cells[c].type == XlsxCell::Type::Date)
                    dates += (dates.empty() ? "" : ",") + std::to_string(c);
            }
            out += "],\"dates\":[" + dates + "]}";
        }
        error = book->error();
        out += "]}";
    }
    if (error.empty()) return 1;
    out = "{\"error\":";
    AppendJsonString(error, out);
    out += '}';
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* tolvane_bytes() {
    return Current().bytes.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_bytes_size() {
    return Current().bytes.size();
}

}  // extern "C"
