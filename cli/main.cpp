// tolvane-convert: converts a list of dimensions in drawing notation by the converter windows'
// own Execute operations, from arguments, standard input or files.
#include <unistd.h>

#include <algorithm>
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
#include "lists/sheet_input.h"
#include "lists/system_io.h"
#include "lists/text_decoding.h"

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
    return {NotTextMessage(name, what)};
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

// A sheet's separator: the option's, or by the file's extension.
char SeparatorFor(const Options& options, std::string_view name) {
    return options.separator != 0 ? options.separator : SeparatorByName(name);
}

// The sheet's records into the conversion, until its output fails.
class SheetRows final : public SheetRecords {
public:
    SheetRows(Conversion& rows, const RowWriter& writer) : m_rows(rows), m_writer(writer) {}
    void header(const std::vector<std::string>& names, std::size_t dimensionField) override {
        m_rows.header(names, dimensionField);
    }
    void record(std::string_view text, bool cut, std::size_t number, RecordFlags flags) override {
        m_rows.convert(text, cut, number, flags);
    }
    bool stopped() const override { return m_writer.failed(); }

private:
    Conversion& m_rows;
    const RowWriter& m_writer;
};

ColumnChoice ColumnOf(const Options& options) {
    return {options.columnName, options.columnNumber, options.header};
}

// One input's lines or records, after what its start says of its encoding.
std::optional<Failure> ConvertInput(const Input& input, Source& source, bool first,
                                    const Options& options, std::size_t& width, Conversion& rows,
                                    const RowWriter& writer, bool headings) {
    source.file = input.name;
    if (options.sheet()) source.sheet = SheetShape{SeparatorFor(options, input.name), 0, width};
#if TOLVANE_XLSX_READER
    if (input.workbook) {
        rows.restart(&source, headings ? TextHeading(input.name) : std::string());
        std::string bytes;
        if (!system::ReadAll(input.fd, bytes)) return CannotRead(input.name, errno);
        SheetRows records(rows, writer);
        if (auto failure = ReadWorkbook(bytes, options.sheetName, source, first, ColumnOf(options),
                                        width, records))
            return Failure{*failure};
        return std::nullopt;
    }
#endif
    LineReader reader(input.fd, options.sheet() ? kMaxRecordBytes : kKeptLineBytes);
    const InputStart start = reader.examine(options.encoding);
    if (start.notText != nullptr) return IsNoText(input.name, *start.notText);
    if (!CanDecode(start.encoding)) return Failure{CannotDecodeMessage(input.name, start.encoding)};
    reader.begin(start.markLength, start.encoding);
    // A sheet's header waits for its first record; a list's comes once the input is known to be
    // text.
    if (!options.sheet()) rows.header({});
    source.encoding = EncodingName(start.encoding);
    rows.restart(&source, headings ? TextHeading(input.name) : std::string());
    if (options.sheet()) {
        SheetRows records(rows, writer);
        if (auto failure = ReadSheet(reader, source, first, ColumnOf(options), width, records))
            return Failure{*failure};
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
