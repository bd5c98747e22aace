// tolvane-convert: converts a list of dimensions in drawing notation by the converter windows'
// own Execute operations, from arguments, standard input or files.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/help_text.h"
#include "cli/options.h"
#include "cli/row_writers.h"
#include "lists/batch_rows.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/row_formats.h"
#include "lists/sheet_records.h"
#include "lists/system_io.h"
#include "lists/text_decoding.h"
#if TOLVANE_XLSX_READER
#include "lists/xlsx_reader.h"
#endif

using namespace tolvane::cli;
using namespace tolvane::lists;

namespace {

constexpr int kFailed = 2;  // a usage error, an unreadable input, an output not written

// What ends a run before its rows are all written: said on standard error, exit status 2. A
// usage error says where the help is.
struct Failure {
    std::string message;
    bool usage = false;
};

int Tell(const Failure& failure) {
    const std::string program(kProgram);
    std::fprintf(stderr, "%s: %s\n", program.c_str(), failure.message.c_str());
    if (failure.usage)
        std::fprintf(stderr, "'%s --help' で使い方を表示 (Try '%s --help'.)\n", program.c_str(),
                     program.c_str());
    return kFailed;
}

Failure CannotWrite(const std::string& name, const std::string& reason) {
    const std::string shown = Escaped(name);
    return {Both(shown + " を書けません", "cannot write " + shown + ": " + reason)};
}

Failure OutputUnwritable(int error) {
    return {Both("出力を書けません", std::string("cannot write: ") + std::strerror(error))};
}

Failure CannotRead(const std::string& name, int error) {
    const std::string shown = Escaped(name);
    return {Both("「" + shown + "」を読めません",
                 "cannot read " + shown + ": " + std::strerror(error))};
}

Failure IsNoText(const std::string& name, const NotText& what) {
    const auto c = [](std::string_view text) { return std::string(text); };
    const std::string shown = Escaped(name);
    return {Both(
        shown + " は" + c(what.japanese) + "で、テキストではありません" + c(what.adviceJapanese),
        shown + " is " + c(what.english) + ", not text" + c(what.adviceEnglish))};
}

// What --help and --version write; a text that cannot be written, to a full disk or a closed
// pipe, is an error as any other output is.
int Print(std::string_view text) {
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (written) return 0;
    return errno == EPIPE ? kFailed : Tell(OutputUnwritable(errno));
}

struct Input {
    std::string name;
    int fd;
    bool workbook = false;  // an .xlsx read as a sheet
};

// Every input file opened before the first row is written: an unreadable one, or a file that is
// plainly no text, writes nothing.
std::optional<Failure> OpenInputs(const std::vector<std::string>& names, bool sheet,
                                  std::vector<Input>& inputs) {
    for (const std::string& name : names) {
        if (name == "-") {
            inputs.push_back({name, STDIN_FILENO});
            continue;
        }
        const int fd = system::OpenForReading(name);
        if (fd < 0) return CannotRead(name, errno);
        char start[4096];
        const long long n = system::ReadStart(fd, start, sizeof start);
        if (n > 0) {
            const InputStart look =
                ExamineStart({start, static_cast<std::size_t>(n)}, Encoding::Auto);
            // A workbook is read as a sheet where the build reads them.
            if (look.notText != nullptr && !(sheet && look.notText->workbook))
                return IsNoText(name, *look.notText);
            if (look.notText != nullptr) {
                inputs.push_back({name, fd, true});
                continue;
            }
        }
        inputs.push_back({name, fd});
    }
    return std::nullopt;
}

// Writing a file that is also an input would destroy what is still to be read: refused before
// anything is opened for writing, by the file's identity, whatever names or links lead to it.
std::optional<Failure> OutputIsAnInput(const Options& options, const std::vector<Input>& inputs) {
    const bool toStdout = options.toStandardOutput();
    const std::optional<system::FileId> target =
        toStdout ? system::RegularFileId(STDOUT_FILENO) : system::RegularFileId(options.output);
    if (!target) return std::nullopt;
    for (const Input& input : inputs) {
        if (system::RegularFileId(input.fd) != target) continue;
        const std::string out = Escaped(options.output);
        const std::string in = Escaped(input.name);
        const bool fromStdin = input.name == "-";
        return Failure{Both("出力 " + (toStdout ? "(標準出力)" : out) + " は入力 " +
                                (fromStdin ? "(標準入力)" : in) + " と同じファイルです",
                            "the output " + (toStdout ? "standard output" : out) +
                                " is the input " + (fromStdin ? "standard input" : in) +
                                ": writing it would destroy it")};
    }
    return std::nullopt;
}

// Where the rows go: standard output, or a file written through a new file beside it that takes
// its place when the run completes.
struct Destination {
    std::unique_ptr<system::FileReplacement> file;
    std::unique_ptr<Output> out;
    std::unique_ptr<RowWriter> rows;
};

std::optional<Failure> OpenOutput(const Options& options, Destination& d) {
    if (options.toStandardOutput()) {
        d.out = std::make_unique<Output>(STDOUT_FILENO);
        d.rows = TextRows(options.format, options.bom, options.arithmetic, options.writing, *d.out);
        return std::nullopt;
    }
    d.file = std::make_unique<system::FileReplacement>(options.output);
    if (!d.file->open()) return CannotWrite(options.output, std::strerror(errno));
    if (options.format != Format::Xlsx) {
        d.out = std::make_unique<Output>(d.file->fd());
        d.rows = TextRows(options.format, options.bom, options.arithmetic, options.writing, *d.out);
        return std::nullopt;
    }
    if (system::IsTerminal(d.file->fd()))
        return Failure{
            "--format xlsx は端末には書けません (--format xlsx writes a file, not a terminal)",
            true};
    // The workbook writes its file itself, when it is closed.
    d.file->closeFd();
    std::string error;
    d.rows = WorkbookRows(d.file->path(), options.arithmetic, error);
    if (!d.rows) return CannotWrite(options.output, error);
    return std::nullopt;
}

// A sheet's separator: the option's, or by the file's extension (.csv; .tsv and .tab hold
// tabs); 0 for any other name, whose first line tells it.
char SeparatorFor(const Options& options, std::string_view name) {
    if (options.separator != 0) return options.separator;
    const std::size_t dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "csv") return ',';
    return extension == "tsv" || extension == "tab" ? '\t' : 0;
}

// The sheet's first record has no such column: a usage error naming the fields there are, and
// how the sheet was read.
Failure NoColumn(const std::string& japanese, const std::string& english, const Source& source,
                 const std::vector<std::string>& header) {
    // The names come from the input and the option: their controls are escaped.
    std::string names;
    for (const std::string& field : header) names += (names.empty() ? "" : ", ") + Escaped(field);
    const ReadingAdvice advice = SheetReadingAdvice(source.sheet->separator, source.encoding);
    return Failure{Both(japanese + " (" + names + ")。" + advice.japanese,
                        english + ": " + names + "; " + advice.english)};
}

// The dimension field's place from a sheet's first record, and, in the first file, the number
// and the names of the fields every row passes through: by the header's name (or, where no
// header cell has it, a column's letters), or by number. True in `isHeader` when the record
// names the fields (--column NAME, --header) and so gives no row.
std::optional<Failure> SheetColumns(const std::vector<std::string>& fields, Source& source,
                                    bool first, const Options& options, std::size_t& width,
                                    Conversion& rows, bool& isHeader) {
    SheetShape& sheet = *source.sheet;
    const std::string shown = Escaped(source.file);
    std::optional<std::size_t> at;
    isHeader = options.header;
    if (!options.columnName.empty()) {
        at = FindField(options.columnName, fields);
        if (at) {
            isHeader = true;
        } else if (const auto letters = ColumnLetters(options.columnName)) {
            at = *letters;
        } else {
            const std::string column = Escaped(options.columnName);
            return NoColumn(shown + " の見出しに「" + column + "」の列がありません",
                            "no column '" + column + "' in the header of " + shown, source, fields);
        }
    } else {
        at = options.columnNumber - 1;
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
    if (first) {
        width = std::max(fields.size(), sheet.column + 1);
        names.resize(width);
        rows.header(names, sheet.column);
    }
    sheet.width = width;
    return std::nullopt;
}

// Reads a sheet's records: each goes to `rows` whole, numbered from 1.
std::optional<Failure> ReadSheet(LineReader& reader, Source& source, bool first,
                                 const Options& options, std::size_t& width, Conversion& rows,
                                 const RowWriter& writer) {
    SheetShape& sheet = *source.sheet;
    RecordReader records(reader, sheet.separator, kMaxRecordBytes);
    std::string_view text;
    bool cut = false;
    if (!records.next(text, cut)) return std::nullopt;
    sheet.separator = records.separator();
    std::vector<std::string> fields;
    SplitRecord(text, sheet.separator, fields);
    bool isHeader = false;
    if (auto failure = SheetColumns(fields, source, first, options, width, rows, isHeader))
        return failure;
    std::size_t number = 1;
    if (!isHeader) rows.convert(text, cut, number, {records.openQuoteLine()});
    while (!writer.failed() && records.next(text, cut))
        rows.convert(text, cut, ++number, {records.openQuoteLine()});
    return std::nullopt;
}

#if TOLVANE_XLSX_READER
// Reads a workbook's sheet: each row goes to `rows` as the record a CSV of it would hold,
// numbered as the sheet numbers its rows; a dimension cell that holds a date is an error row.
std::optional<Failure> ReadWorkbook(const Input& input, Source& source, bool first,
                                    const Options& options, std::size_t& width, Conversion& rows,
                                    const RowWriter& writer) {
    std::string bytes;
    if (!system::ReadAll(input.fd, bytes)) return CannotRead(input.name, errno);
    std::string error;
    const auto sheet = XlsxSheet::Open(bytes, options.sheetName, error);
    if (!sheet) return Failure{Escaped(input.name) + ": " + error};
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
        if (auto failure = SheetColumns(texts(row), source, first, options, width, rows, isHeader))
            return failure;
        std::string record;
        do {
            if (isHeader) {
                isHeader = false;
                continue;
            }
            record.clear();
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                if (c > 0) record.push_back(',');
                AppendField(row.cells[c].text, ',', record);
            }
            const std::size_t column = source.sheet->column;
            const bool date =
                column < row.cells.size() && row.cells[column].type == XlsxCell::Type::Date;
            rows.convert(record, record.size() > kMaxRecordBytes, row.number, {0, date});
        } while (!writer.failed() && sheet->next(row));
    }
    if (!sheet->error().empty()) return Failure{Escaped(input.name) + ": " + sheet->error()};
    return std::nullopt;
}
#endif

// One input's lines or records, after what its start says of its encoding.
std::optional<Failure> ConvertInput(const Input& input, Source& source, bool first,
                                    const Options& options, std::size_t& width, Conversion& rows,
                                    const RowWriter& writer, bool headings) {
    source.file = input.name;
    if (options.sheet()) source.sheet = SheetShape{SeparatorFor(options, input.name), 0, width};
#if TOLVANE_XLSX_READER
    if (input.workbook) {
        rows.restart(&source, headings ? TextHeading(input.name) : std::string());
        return ReadWorkbook(input, source, first, options, width, rows, writer);
    }
#endif
    LineReader reader(input.fd, options.sheet() ? kMaxRecordBytes : kKeptLineBytes);
    const InputStart start = reader.examine(options.encoding);
    if (start.notText != nullptr) return IsNoText(input.name, *start.notText);
    if (!CanDecode(start.encoding)) {
        const std::string encoding(EncodingName(start.encoding));
        return Failure{Escaped(input.name) + ": このビルドは UTF-8 だけを読み、" + encoding +
                       " は読めません (this build reads UTF-8 only, not " + encoding + ")"};
    }
    reader.begin(start.markLength, start.encoding);
    // A sheet's header waits for its first record; a list's comes once the input is known to be
    // text.
    if (!options.sheet()) rows.header({});
    source.encoding = EncodingName(start.encoding);
    rows.restart(&source, headings ? TextHeading(input.name) : std::string());
    if (options.sheet()) {
        if (auto failure = ReadSheet(reader, source, first, options, width, rows, writer))
            return failure;
    } else {
        std::string_view line;
        bool cut = false;
        std::size_t number = 0;
        while (!writer.failed() && reader.next(line, cut)) rows.convert(line, cut, ++number);
    }
    if (reader.error() != 0) return CannotRead(input.name, reader.error());
    return std::nullopt;
}

int Run(std::span<const std::string> args) {
    system::PrepareStandardStreams();
    auto read = ReadOptions(args, WritesXlsx());
    if (const UsageError* error = std::get_if<UsageError>(&read))
        return Tell({error->message, true});
    const Options& options = std::get<Options>(read);
    if (options.action == Options::Action::Help) return Print(HelpText());
    if (options.action == Options::Action::Version)
        return Print(std::string(kProgram) + " " + TOLVANE_VERSION + "\n");

    std::vector<Input> inputs;
    if (auto failure = OpenInputs(options.inputs, options.sheet(), inputs)) return Tell(*failure);
    // The output is opened once every input is: a mistake there leaves it as it was.
    if (auto failure = OutputIsAnInput(options, inputs)) return Tell(*failure);
    Destination output;
    if (auto failure = OpenOutput(options, output)) return Tell(*failure);
    Conversion rows(options, *output.rows);

    // Sources live until the end: the workers read them.
    std::vector<Source> sources(inputs.size() + 1);
    if (!options.dimensions.empty()) {
        rows.header({});
        rows.restart(&sources.back(), {});
        for (std::size_t i = 0; i < options.dimensions.size(); ++i)
            rows.convert(options.dimensions[i], false, i + 1);
    }
    const bool headings = options.format == Format::Text && inputs.size() > 1;
    std::size_t width = 0;
    for (std::size_t f = 0; f < inputs.size(); ++f) {
        if (auto failure = ConvertInput(inputs[f], sources[f], f == 0, options, width, rows,
                                        *output.rows, headings)) {
            // The rows of the inputs before it go to standard output; a file stays as it was.
            rows.finish();
            if (output.out) output.out->flush();
            return Tell(*failure);
        }
    }
    rows.header({});  // a sheet without a record
    const bool anyError = rows.finish();
    std::string error;
    if (!output.rows->close(error)) {
        // A reader that has gone (head, a closed window) ends the program quietly, as SIGPIPE
        // ends it on POSIX.
        if (!output.file && output.out->error() == EPIPE) return kFailed;
        return Tell(output.file ? CannotWrite(options.output, error)
                                : OutputUnwritable(output.out->error()));
    }
    if (output.file && !output.file->commit())
        return Tell(CannotWrite(options.output, std::strerror(errno)));
    return anyError ? 1 : 0;
}

}  // namespace

#ifdef _WIN32
// Windows gives the arguments in UTF-16 (linked with -municode); the converter reads UTF-8.
int wmain(int argc, wchar_t** argv) {
    system::Utf8Arguments arguments(argc, argv);
    char** values = arguments.values();
    const std::vector<std::string> args(values + std::min(arguments.count(), 1),
                                        values + arguments.count());
    return Run(args);
}
#else
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    return Run(args);
}
#endif
