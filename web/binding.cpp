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
#include <vector>

#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/notation_help.h"
#include "lists/row_formats.h"
#include "lists/sheet_input.h"
#include "lists/sheet_records.h"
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
    // The file that the list came from, whose name each row carries; none for a typed list.
    std::optional<Source> source;
    std::string header;  // a sheet's header, with its fields
};

Session& Current() {
    static Session session;
    return session;
}

}  // namespace

namespace {

std::string_view Text(const char* text, std::size_t size) {
    return {text, size};
}

// A sheet's records converted into the session's rows, after the header of its fields.
class SessionRecords final : public SheetRecords {
public:
    explicit SessionRecords(Session& s) : m_s(s) {}
    void header(const std::vector<std::string>& names, std::size_t) override {
        m_s.converter->header(names, m_header);
    }
    void record(std::string_view text, bool cut, std::size_t number, RecordFlags flags) override {
        m_s.converter->record(text, cut, number, flags, m_s.rows,
                              m_s.withDrawings ? &m_s.drawings : nullptr, &m_s.kinds);
    }
    std::string m_header;

private:
    Session& m_s;
};

// Begins reading a file's bytes as tolvane-convert --encoding auto begins an input: the message
// when they are no text or cannot be decoded. A workbook sets `workbook` and leaves the reader
// as it was, its sheet being read otherwise (the module is always built with the reader).
std::optional<std::string> BeginText(LineReader& reader, std::string_view file, bool& workbook,
                                     Encoding& encoding) {
    const InputStart start = reader.examine(Encoding::Auto);
    workbook = start.notText != nullptr && start.notText->workbook;
    if (workbook) return std::nullopt;
    if (start.notText != nullptr) return NotTextMessage(file, *start.notText);
    if (!CanDecode(start.encoding)) return CannotDecodeMessage(file, start.encoding);
    reader.begin(start.markLength, start.encoding);
    encoding = start.encoding;
    return std::nullopt;
}

// Reads a sheet's bytes as tolvane-convert --column reads the file that `source` names, each
// record to `out`; the message when it cannot be read.
std::optional<std::string> ReadSheetBytes(std::string_view input, const ColumnChoice& choice,
                                          Source& source, SheetRecords& out) {
    std::size_t width = 0;
    LineReader reader(input, kMaxRecordBytes);
    bool workbook = false;
    Encoding encoding = Encoding::Utf8;
    if (auto failure = BeginText(reader, source.file, workbook, encoding)) return failure;
    if (workbook) return ReadWorkbook(input, {}, source, true, choice, width, out);
    source.encoding = EncodingName(encoding);
    return ReadSheet(reader, source, true, choice, width, out);
}

// A sheet's records written into a workbook, each as its row.
class WorkbookRecords final : public SheetRecords {
public:
    WorkbookRecords(XlsxRows& book, TextConverter& converter, bool exact)
        : m_book(book), m_converter(converter), m_exact(exact) {}
    void header(const std::vector<std::string>& names, std::size_t dimensionField) override {
        m_book.header(names, dimensionField, m_exact);
    }
    void record(std::string_view text, bool cut, std::size_t number, RecordFlags flags) override {
        m_converter.recordRow(text, cut, number, flags,
                              [this](const Row& row) { m_book.add(row); });
    }

private:
    XlsxRows& m_book;
    TextConverter& m_converter;
    bool m_exact;
};

// Whether the first line of a file that no extension names a sheet looks like a sheet's header:
// it holds fields apart (a separator outside quotes) and is no comment nor setting line.
bool LooksLikeSheet(std::string_view line, const std::vector<std::string>& fields) {
    const std::string_view start = AfterBlanks(line);
    return fields.size() >= 2 && !IsBlankOrComment(line) && !start.starts_with('@') &&
           !start.starts_with("\uFF20");
}

// A workbook of rows as tolvane-convert --format xlsx writes it, with the settings of the last
// start, the rows from `fill`: 1, with the workbook's bytes in bytes(); 0, with the reason
// there, when none was started or it cannot be written. libxlsxwriter writes files: the
// module's own, in memory.
template <typename Fill>
int WriteWorkbook(Session& s, Fill fill) {
    s.bytes.clear();
    if (!s.settings) return 0;
    constexpr const char* kPath = "/tolvane.xlsx";
    std::string error;
    std::unique_ptr<XlsxRows> book = XlsxRows::Create(kPath, error);
    std::optional<std::string> failure;
    if (book) {
        const Settings& given = *s.settings;
        TextConverter converter(given.kind, given.tolerances, Format::Csv, given.arithmetic,
                                FrontEnd::Page);
        if (s.source) converter.setSource(&*s.source);
        failure = fill(*book, converter, given.arithmetic == tolvane::Arithmetic::Exact);
    }
    const bool written = book && !failure && book->close(error);
    book.reset();
    s.bytes = tolvane::web::TakeMemoryFile(kPath);  // what a failed close left goes too
    if (written) return 1;
    s.bytes = failure ? *failure : error;
    return 0;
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
    if (s.source) s.converter->setSource(&*s.source);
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

// ---- files, read as tolvane-convert reads them ----

// The list or sheet of a file from now on: the name that its rows carry, the encoding it was
// read in (an Encoding's number; -1 with an empty name for a typed list, which has none).
EMSCRIPTEN_KEEPALIVE void tolvane_source(const char* name, std::size_t size, int encoding) {
    Session& s = Current();
    if (encoding < 0) {
        s.source.reset();
    } else {
        s.source = Source{std::string(Text(name, size)),
                          std::string(EncodingName(static_cast<Encoding>(encoding))),
                          {}};
    }
    if (s.converter) s.converter->setSource(s.source ? &*s.source : nullptr);
}

// Reads a file's bytes as tolvane-convert --encoding auto reads an input: rows() then holds its
// lines decoded to UTF-8 (a byte that does not decode as the marker that the converter takes
// for one), each ended by a LF but the last when the file's last line had no line end. Gives
// the Encoding it was read in; -1 for a file that is no text and -3 for an encoding this build
// cannot decode, rows() then holding the message; -2 for a workbook, which is read as a sheet.
EMSCRIPTEN_KEEPALIVE int tolvane_read(const char* bytes, std::size_t size, const char* name,
                                      std::size_t nameSize) {
    Session& s = Current();
    s.rows.clear();
    LineReader reader(Text(bytes, size), size + 1);  // every line whole
    bool workbook = false;
    Encoding encoding = Encoding::Utf8;
    if (auto failure = BeginText(reader, Text(name, nameSize), workbook, encoding)) {
        s.rows = std::move(*failure);
        return -1;
    }
    if (workbook) return -2;
    s.rows.reserve(size);
    std::string_view line;
    bool cut = false;
    bool first = true;
    while (reader.next(line, cut)) {
        if (!first) s.rows.push_back('\n');
        first = false;
        s.rows.append(line);
        if (!reader.lineEnd().empty()) {
            s.rows.push_back('\n');
            first = true;
        }
    }
    return static_cast<int>(encoding);
}

// The first record of a sheet (its header, when it has one), in rows() as its fields each ended
// by a NUL. Gives the number of fields; for a file named otherwise than .csv, .tsv or .tab,
// 0 when its first line does not look like a sheet's; -1 when the file cannot be read as a
// sheet, rows() then holding why.
EMSCRIPTEN_KEEPALIVE int tolvane_sheet_header(const char* bytes, std::size_t size, const char* name,
                                              std::size_t nameSize) {
    Session& s = Current();
    s.rows.clear();
    const std::string_view file = Text(name, nameSize);
    std::vector<std::string> fields;
    LineReader reader(Text(bytes, size), kMaxRecordBytes);
    bool workbook = false;
    Encoding encoding = Encoding::Utf8;
    if (auto failure = BeginText(reader, file, workbook, encoding)) {
        s.rows = std::move(*failure);
        return -1;
    }
    if (workbook) {
        std::string error;
        const auto sheet = XlsxSheet::Open(Text(bytes, size), {}, error);
        XlsxRow row;
        if (!sheet) {
            s.rows = Escaped(file) + ": " + error;
            return -1;
        }
        if (sheet->next(row))
            for (const XlsxCell& cell : row.cells) fields.push_back(cell.text);
    } else {
        const char separator = SeparatorByName(file);
        RecordReader records(reader, separator, kMaxRecordBytes);
        std::string_view text;
        bool cut = false;
        if (records.next(text, cut)) {
            SplitRecord(text, records.separator(), fields);
            const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
            if (separator == 0 && !LooksLikeSheet(firstLine, fields)) return 0;
        }
    }
    for (const std::string& field : fields) {
        s.rows.append(field);
        s.rows.push_back('\0');
    }
    return static_cast<int>(fields.size());
}

// Converts a sheet's bytes as tolvane-convert -i NAME --column COLUMN converts them, after
// tolvane_start: header() then holds the header with the sheet's fields, rows(), drawings() and
// kinds() the records' rows. An .xlsx workbook's first sheet is read where the module reads
// workbooks. Gives 0, or 1 with the message in rows() when the sheet cannot be read so.
EMSCRIPTEN_KEEPALIVE int tolvane_convert_sheet(const char* bytes, std::size_t size,
                                               const char* name, std::size_t nameSize,
                                               const char* column, std::size_t columnSize) {
    Session& s = Current();
    s.rows.clear();
    s.drawings.clear();
    s.kinds.clear();
    s.header.clear();
    if (!s.converter) return 1;
    const std::string file(Text(name, nameSize));
    const ColumnChoice choice{std::string(Text(column, columnSize)), 0, false};
    const std::string_view input = Text(bytes, size);
    s.source = Source{file, {}, SheetShape{SeparatorByName(file), 0, 0}};
    s.converter->setSource(&*s.source);
    SessionRecords records(s);
    std::optional<std::string> failure = ReadSheetBytes(input, choice, *s.source, records);
    s.header = std::move(records.m_header);
    if (failure) {
        s.rows = *failure;
        s.drawings.clear();
        s.kinds.clear();
        return 1;
    }
    // A sheet without a record has the header of a list.
    if (s.header.empty()) s.converter->header(s.header);
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* tolvane_header() {
    return Current().header.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_header_size() {
    return Current().header.size();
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

// The whole text's rows as a workbook (WriteWorkbook).
EMSCRIPTEN_KEEPALIVE int tolvane_xlsx(const char* text, std::size_t size) {
    return WriteWorkbook(Current(), [&](XlsxRows& book, TextConverter& converter, bool exact) {
        book.header({}, SIZE_MAX, exact);
        converter.convertRows({text, size}, [&](const Row& row) { book.add(row); });
        return std::optional<std::string>();
    });
}

// A sheet's rows, its fields passed through, as a workbook (WriteWorkbook): what
// tolvane-convert --column COLUMN --format xlsx writes for the file NAME holding the bytes.
EMSCRIPTEN_KEEPALIVE int tolvane_xlsx_sheet(const char* bytes, std::size_t size, const char* name,
                                            std::size_t nameSize, const char* column,
                                            std::size_t columnSize) {
    Session& s = Current();
    const std::string file(Text(name, nameSize));
    s.source = Source{file, {}, SheetShape{SeparatorByName(file), 0, 0}};
    const ColumnChoice choice{std::string(Text(column, columnSize)), 0, false};
    return WriteWorkbook(s, [&](XlsxRows& book, TextConverter& converter, bool exact) {
        WorkbookRecords records(book, converter, exact);
        return ReadSheetBytes(Text(bytes, size), choice, *s.source, records);
    });
}

EMSCRIPTEN_KEEPALIVE const char* tolvane_bytes() {
    return Current().bytes.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t tolvane_bytes_size() {
    return Current().bytes.size();
}

}  // extern "C"
