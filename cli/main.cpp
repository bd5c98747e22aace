// tolvane-convert: converts a list of dimensions in drawing notation by the converter windows'
// own Execute operations, from arguments, standard input or files.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/batch_rows.h"
#include "lists/block_converter.h"
#include "cli/help_text.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/row_formats.h"
#include "lists/sheet_records.h"
#include "lists/system_io.h"
#include "lists/text_decoding.h"
#if TOLVANE_XLSX
#include "lists/xlsx_rows.h"
#endif

using namespace tolvane::lists;
using tolvane::Arithmetic;

namespace {

constexpr const char* kProgram = "tolvane-convert";
constexpr int kUsageError = 2;
constexpr unsigned kMostWorkers = 4;

// A message as the program writes each of its own: Japanese, then English in parentheses.
std::string Both(const std::string& japanese, const std::string& english) {
    return japanese + " (" + english + ")";
}

std::string CannotWrite(const std::string& name, const std::string& reason) {
    const std::string shown = Escaped(name);
    return Both(shown + " を書けません", "cannot write " + shown + ": " + reason);
}

std::string CannotRead(const std::string& name, int error) {
    const std::string shown = Escaped(name);
    return Both("「" + shown + "」を読めません",
                "cannot read " + shown + ": " + std::strerror(error));
}

// The output failed with errno: said on standard error.
void TellOutputUnwritable() {
    const std::string reason = std::strerror(errno);
    std::fprintf(stderr, "%s: %s\n", kProgram,
                 Both("出力を書けません", "cannot write: " + reason).c_str());
}

// Standard output through one buffer: written when full, and after every row on a terminal.
class Output {
public:
    explicit Output(int fd) : m_fd(fd), m_terminal(system::IsTerminal(fd)) {
        m_buffer.reserve(kFlushAt + 4096);
    }
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool terminal() const { return m_terminal; }
    std::string& buffer() { return m_buffer; }
    void rowDone() {
        if (m_terminal || m_buffer.size() >= kFlushAt) flush();
    }
    void flush() {
        std::size_t at = 0;
        while (at < m_buffer.size()) {
            const long long n = system::WriteSome(m_fd, m_buffer.data() + at, m_buffer.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                TellOutputUnwritable();
                std::_Exit(kUsageError);
            }
            at += static_cast<std::size_t>(n);
        }
        m_buffer.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 64 * 1024;
    int m_fd;
    bool m_terminal;
    std::string m_buffer;
};

// A usage error: the message (Japanese, then English), where the help is, and exit status 2.
[[noreturn]] void UsageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n'%s --help' で使い方を表示 (Try '%s --help'.)\n", kProgram,
                 message.c_str(), kProgram, kProgram);
    std::exit(kUsageError);
}

// An option's text in the notation's half-width forms.
std::string Normalised(const char* option, const char* value) {
    std::string scratch;
    std::string_view text;
    if (NormaliseWidth(value, scratch, text) != TextFault::None)
        UsageError(Both(std::string(option) + " の値が UTF-8 の文字列ではありません",
                        std::string(option) + " is not UTF-8 text"));
    return std::string(text);
}

// What --help and --version write; a text that cannot be written, to a full disk or a closed
// pipe, is an error as any other output is.
[[noreturn]] void PrintAndExit(std::string_view text) {
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written) {
        TellOutputUnwritable();
        std::exit(kUsageError);
    }
    std::exit(0);
}

// The value named by an option's word, or a usage error that lists the words.
template <typename T>
T Choose(std::string_view option, std::string_view word,
         std::initializer_list<std::pair<std::string_view, T>> choices) {
    std::string words;
    for (const auto& [name, value] : choices) {
        if (name == word) return value;
        words += words.empty() ? "" : ", ";
        words += name;
    }
    const std::string found = Escaped(word);
    UsageError(Both(
        std::string(option) + " は " + words + " のいずれかです。「" + found + "」は使えません",
        std::string(option) + " is one of " + words + ", not '" + found + "'"));
}

struct Options {
    Format format = Format::Text;
    KindChoice kind = KindChoice::Auto;
    GeneralTolerances tolerances;
    bool bom = false;
    Arithmetic arithmetic = Arithmetic::Single;
    Encoding encoding = Encoding::Auto;
    // The dimension field of a sheet: its number (1-based) or its header's name.
    std::size_t columnNumber = 0;
    std::string columnName;
    char separator = 0;  // --input-format: ',' or '\t'; 0 by each file's extension
    std::string output;  // -o FILE; standard output when empty
    std::vector<std::string> inputs;
    std::vector<std::string> dimensions;

    bool sheet() const { return columnNumber > 0 || !columnName.empty(); }
};

// A number of 1 or more written in digits alone, or 0.
std::size_t ColumnNumber(std::string_view text) {
    std::size_t n = 0;
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

Options ReadOptions(int argc, char** argv) {
    enum : int {
        kFormat = 256,
        kKind,
        kGeneralDecimal,
        kGeneralFraction,
        kBom,
        kVersion,
        kEncoding,
        kColumn,
        kInputFormat,
        kExact,
    };
    static const option kLong[] = {
        {"input", required_argument, nullptr, 'i'},
        {"format", required_argument, nullptr, kFormat},
        {"kind", required_argument, nullptr, kKind},
        {"general-decimal", required_argument, nullptr, kGeneralDecimal},
        {"general-fraction", required_argument, nullptr, kGeneralFraction},
        {"bom", no_argument, nullptr, kBom},
        {"exact", no_argument, nullptr, kExact},
        {"encoding", required_argument, nullptr, kEncoding},
        {"column", required_argument, nullptr, kColumn},
        {"input-format", required_argument, nullptr, kInputFormat},
        {"output", required_argument, nullptr, 'o'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    Options o;
    opterr = 0;
    while (true) {
        const int c = getopt_long(argc, argv, ":i:o:h", kLong, nullptr);
        if (c == -1) break;
        const std::string_view arg = optarg != nullptr ? optarg : "";
        switch (c) {
            case 'i':
                o.inputs.emplace_back(arg);
                break;
            case kFormat:
                o.format = Choose<Format>("--format", arg,
                                          {{"text", Format::Text},
                                           {"csv", Format::Csv},
                                           {"tsv", Format::Tsv},
                                           {"jsonl", Format::Jsonl},
                                           {"xlsx", Format::Xlsx}});
                break;
            case kKind:
                o.kind = Choose<KindChoice>("--kind", arg,
                                            {{"auto", KindChoice::Auto},
                                             {"decimal", KindChoice::Decimal},
                                             {"fraction", KindChoice::Fraction}});
                break;
            case kGeneralDecimal:
                if (auto problem =
                        ReadDecimalTable(Normalised("--general-decimal", optarg), o.tolerances))
                    UsageError("--general-decimal " + Escaped(arg) + ": " + ProblemText(*problem));
                break;
            case kGeneralFraction:
                if (auto problem = ReadFractionTolerance(Normalised("--general-fraction", optarg),
                                                         o.tolerances))
                    UsageError("--general-fraction " + Escaped(arg) + ": " + ProblemText(*problem));
                break;
            case kBom:
                o.bom = true;
                break;
            case kExact:
                o.arithmetic = Arithmetic::Exact;
                break;
            case kEncoding:
                o.encoding = Choose<Encoding>("--encoding", arg,
                                              {{"auto", Encoding::Auto},
                                               {"utf-8", Encoding::Utf8},
                                               {"cp932", Encoding::Cp932},
                                               {"utf-16", Encoding::Utf16Le}});
                if (!CanDecode(o.encoding))
                    UsageError("--encoding " + std::string(arg) +
                               ": このビルドは UTF-8 だけを読みます (this build reads UTF-8 only)");
                break;
            case kColumn:
                o.columnNumber = ColumnNumber(arg);
                o.columnName = o.columnNumber > 0 ? "" : std::string(arg);
                if (arg.empty() || arg == "0")
                    UsageError(
                        "--column は 1 からのフィールド番号か見出しの名前です (--column is a field "
                        "number from 1 or a header's name)");
                break;
            case kInputFormat:
                o.separator = Choose<char>("--input-format", arg, {{"csv", ','}, {"tsv", '\t'}});
                break;
            case 'o':
                o.output = arg;
                if (o.output.empty())
                    UsageError("-o にはファイル名が要ります (-o needs a file name)");
                break;
            case 'h':
                PrintAndExit(tolvane::cli::HelpText());
            case kVersion:
                PrintAndExit(std::string(kProgram) + " " + TOLVANE_VERSION + "\n");
            case ':': {
                const std::string option = Escaped(argv[optind - 1]);
                UsageError(Both(option + " には値が要ります", option + " needs a value"));
            }
            default: {
                const std::string option = Escaped(argv[optind - 1]);
                UsageError(Both("不明なオプション「" + option + "」です",
                                "unknown option '" + option + "'"));
            }
        }
    }
    for (int i = optind; i < argc; ++i) o.dimensions.emplace_back(argv[i]);
    if (!o.dimensions.empty() && !o.inputs.empty())
        UsageError(Both("寸法の引数と -i FILE は一緒に使えません",
                        "give DIMENSION arguments or -i FILE, not both"));
    if (o.bom && o.format != Format::Csv && o.format != Format::Tsv)
        UsageError(
            Both("--bom は --format csv か tsv と使います", "--bom goes with --format csv or tsv"));
    if (o.separator != 0 && !o.sheet())
        UsageError("--input-format は --column と使います (--input-format goes with --column)");
    if (o.sheet() && !o.dimensions.empty())
        UsageError(
            "--column はファイルか標準入力を読み、寸法の引数は読みません (--column reads files or "
            "standard input, not DIMENSION arguments)");
    if (o.format == Format::Xlsx) {
#if !TOLVANE_XLSX
        UsageError("このビルドは xlsx を書けません (this build writes no xlsx)");
#endif
        if (o.output.empty())
            UsageError(
                "--format xlsx はファイルに書きます。-o FILE を与えて下さい (--format xlsx "
                "writes a file: give -o FILE)");
    }
    return o;
}

// The workers that convert blocks of lines: one for each core the program may run on, four at
// most, as reading the lines and writing the rows stay on one thread.
unsigned WorkerThreads() {
    return std::min(system::ProcessorCount(), kMostWorkers);
}

[[noreturn]] void NotTextError(const std::string& name, const NotText& what) {
    const auto c = [](std::string_view text) { return std::string(text); };
    const std::string shown = Escaped(name);
    std::fprintf(stderr, "%s: %s\n", kProgram,
                 Both(shown + " は" + c(what.japanese) + "で、テキストではありません" +
                          c(what.adviceJapanese),
                      shown + " is " + c(what.english) + ", not text" + c(what.adviceEnglish))
                     .c_str());
    std::exit(kUsageError);
}

// Every input file opened before the first row is written: an unreadable one, or a file that is
// plainly no text, writes nothing.
std::vector<int> OpenInputs(const std::vector<std::string>& names) {
    std::vector<int> fds;
    for (const std::string& name : names) {
        if (name == "-") {
            fds.push_back(STDIN_FILENO);
            continue;
        }
        const int fd = system::OpenForReading(name);
        if (fd < 0) {
            std::fprintf(stderr, "%s: %s\n", kProgram, CannotRead(name, errno).c_str());
            std::exit(kUsageError);
        }
        char start[4096];
        const long long n = system::ReadStart(fd, start, sizeof start);
        if (n > 0) {
            const InputStart look =
                ExamineStart({start, static_cast<std::size_t>(n)}, Encoding::Auto);
            if (look.notText != nullptr) NotTextError(name, *look.notText);
        }
        fds.push_back(fd);
    }
    return fds;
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
[[noreturn]] void NoColumn(const std::string& japanese, const std::string& english,
                           const Source& source, const std::vector<std::string>& header) {
    // The names come from the input and the option: their controls are escaped.
    std::string names;
    for (const std::string& field : header) names += (names.empty() ? "" : ", ") + Escaped(field);
    const ReadingAdvice advice = SheetReadingAdvice(source.sheet->separator, source.encoding);
    std::fprintf(stderr, "%s: %s\n", kProgram,
                 Both(japanese + " (" + names + ")。" + advice.japanese,
                      english + ": " + names + "; " + advice.english)
                     .c_str());
    std::exit(kUsageError);
}

// Where the rows go: the output buffer, on this thread or in blocks on the workers, or a
// workbook.
class Rows {
public:
    Rows(const Options& options, Output& out)
        : m_options(options),
          m_out(out),
          m_converter(options.kind, options.tolerances, options.arithmetic),
          // On one processor a worker would only take turns with this thread, and each line
          // would be copied into its block: the rows are converted here.
          m_direct(out.terminal() || options.format == Format::Xlsx || WorkerThreads() == 1),
          m_blocks(options.kind, options.tolerances, options.arithmetic, options.format,
                   WorkerThreads(), [this](std::string_view rows) {
                       m_out.buffer().append(rows);
                       m_out.rowDone();
                   }) {}

#if TOLVANE_XLSX
    void setWorkbook(XlsxRows* book) {
        m_book = book;
    }
#endif

    // The header, once: the column names after those of the fields passed through.
    void header(const std::vector<std::string>& fieldNames,
                [[maybe_unused]] std::size_t dimensionField = 0) {
        if (m_headerDone) return;
        m_headerDone = true;
#if TOLVANE_XLSX
        if (m_book != nullptr) {
            m_book->header(fieldNames, fieldNames.empty() ? SIZE_MAX : dimensionField,
                           m_options.arithmetic == Arithmetic::Exact);
            return;
        }
#endif
        if (m_options.bom) m_out.buffer().append("\xEF\xBB\xBF");
        AppendHeader(m_options.format, fieldNames, m_options.arithmetic == Arithmetic::Exact,
                     m_out.buffer());
        m_out.rowDone();
    }

    // A new input; the text format names it before its first row.
    void restart(const Source* source, std::string heading) {
        if (m_direct) {
            m_converter.restart();
            m_converter.setSource(source);
            m_heading = std::move(heading);
        } else {
            m_blocks.restart(source, heading);
        }
    }

    void convert(std::string_view line, bool cut, std::size_t number,
                 std::size_t openQuoteLine = 0) {
        if (!m_direct) {
            m_blocks.convert(line, cut, number, openQuoteLine);
            return;
        }
        if (!m_converter.convert(line, cut, number, m_row, openQuoteLine)) return;
        m_anyError = m_anyError || !m_row.error.empty();
#if TOLVANE_XLSX
        if (m_book != nullptr) {
            m_anyError = m_book->add(m_row) || m_anyError;
            return;
        }
#endif
        if (!m_heading.empty()) {
            m_out.buffer().append(m_heading);
            m_heading.clear();
        }
        AppendRow(m_options.format, m_row, m_out.buffer());
        m_out.rowDone();
    }

    // Writes every row left; true when some row was an error row.
    bool finish() {
        return m_blocks.finish() || m_anyError;
    }

private:
    const Options& m_options;
    Output& m_out;
    Converter m_converter;
    const bool m_direct;
    BlockConverter m_blocks;
    Row m_row;
    std::string m_heading;
    bool m_anyError = false;
    bool m_headerDone = false;
#if TOLVANE_XLSX
    XlsxRows* m_book = nullptr;
#endif
};

// Reads a sheet's records: each goes to `rows` whole. The first record gives the dimension
// field's place (the header, with --column NAME, which gives no row) and, in the first file, the
// number and the names of the fields every row passes through.
void ReadSheet(LineReader& reader, Source& source, bool first, const Options& options,
               std::size_t& width, Rows& rows) {
    SheetShape& sheet = *source.sheet;
    RecordReader records(reader, sheet.separator, kMaxRecordBytes);
    std::size_t number = 0;
    const auto record = [&](std::string_view text, bool tooLong) {
        ++number;
        if (number == 1) {
            sheet.separator = records.separator();
            std::vector<std::string> fields;
            SplitRecord(text, sheet.separator, fields);
            std::vector<std::string> names;
            const std::string shown = Escaped(source.file);
            if (!options.columnName.empty()) {
                const std::optional<std::size_t> at = FindField(options.columnName, fields);
                const std::string column = Escaped(options.columnName);
                if (!at)
                    NoColumn(shown + " の見出しに「" + column + "」の列がありません",
                             "no column '" + column + "' in the header of " + shown, source,
                             fields);
                sheet.column = *at;
                names = fields;
            } else {
                sheet.column = options.columnNumber - 1;
                if (sheet.column >= fields.size()) {
                    const std::string n = std::to_string(options.columnNumber);
                    NoColumn(shown + " の先頭のレコードに " + n + " 番目のフィールドがありません",
                             "no field " + n + " in the first record of " + shown, source, fields);
                }
                for (std::size_t i = 1; i <= fields.size(); ++i)
                    names.push_back("field" + std::to_string(i));
            }
            if (first) {
                width = std::max(fields.size(), sheet.column + 1);
                names.resize(width);
                rows.header(names, sheet.column);
            }
            sheet.width = width;
            if (!options.columnName.empty()) return;
        }
        rows.convert(text, tooLong, number, records.openQuoteLine());
    };
    std::string_view text;
    bool cut = false;
    while (records.next(text, cut)) record(text, cut);
}

int Run(int argc, char** argv) {
    system::PrepareStandardStreams();
    const Options options = ReadOptions(argc, argv);
    std::vector<std::string> names = options.inputs;
    if (options.dimensions.empty() && names.empty()) names.emplace_back("-");
    const std::vector<int> fds = OpenInputs(names);

    // The output file is opened once every input is: a mistake there leaves it as it was.
    int outFd = STDOUT_FILENO;
    if (!options.output.empty() && options.format != Format::Xlsx) {
        outFd = system::OpenForWriting(options.output);
        if (outFd < 0) {
            std::fprintf(stderr, "%s: %s\n", kProgram,
                         CannotWrite(options.output, std::strerror(errno)).c_str());
            return kUsageError;
        }
    }
    Output out(outFd);
    Rows rows(options, out);
#if TOLVANE_XLSX
    std::unique_ptr<XlsxRows> book;
    if (options.format == Format::Xlsx) {
        // The workbook is written when it is closed: a file that cannot be written is told now.
        const int probe = system::OpenForWriting(options.output);
        if (probe < 0) {
            std::fprintf(stderr, "%s: %s\n", kProgram,
                         CannotWrite(options.output, std::strerror(errno)).c_str());
            return kUsageError;
        }
        const bool terminal = system::IsTerminal(probe);
        system::Close(probe);
        if (terminal)
            UsageError(
                "--format xlsx は端末には書けません (--format xlsx writes a file, not a "
                "terminal)");
        std::string error;
        book = XlsxRows::Create(options.output, error);
        if (!book) {
            std::fprintf(stderr, "%s: %s\n", kProgram, CannotWrite(options.output, error).c_str());
            return kUsageError;
        }
        rows.setWorkbook(book.get());
    }
#endif

    // Sources live until the end: the workers read them.
    std::vector<Source> sources(fds.size() + 1);
    if (!options.dimensions.empty()) {
        rows.header({});
        rows.restart(&sources.back(), {});
        for (std::size_t i = 0; i < options.dimensions.size(); ++i)
            rows.convert(options.dimensions[i], false, i + 1);
    }
    // Before an input's error: the rows of the inputs before it are written.
    const auto writeRowsSoFar = [&] {
        rows.finish();
        out.flush();
    };
    const bool headings = options.format == Format::Text && fds.size() > 1;
    std::size_t width = 0;
    for (std::size_t f = 0; f < fds.size(); ++f) {
        Source& source = sources[f];
        source.file = names[f];
        if (options.sheet()) source.sheet = SheetShape{SeparatorFor(options, names[f]), 0, width};
        LineReader reader(fds[f], options.sheet() ? kMaxRecordBytes : kKeptLineBytes);
        const InputStart start = reader.examine(options.encoding);
        if (start.notText != nullptr) {
            writeRowsSoFar();
            NotTextError(names[f], *start.notText);
        }
        if (!CanDecode(start.encoding)) {
            writeRowsSoFar();
            const std::string encoding(EncodingName(start.encoding));
            std::fprintf(stderr,
                         "%s: %s: このビルドは UTF-8 だけを読み、%s は読めません (this build reads "
                         "UTF-8 only, not %s)\n",
                         kProgram, Escaped(names[f]).c_str(), encoding.c_str(), encoding.c_str());
            return kUsageError;
        }
        reader.begin(start.markLength, start.encoding);
        // A sheet's header waits for its first record; a list's comes once the input is known
        // to be text.
        if (!options.sheet()) rows.header({});
        source.encoding = EncodingName(start.encoding);
        rows.restart(&source, headings ? TextHeading(names[f]) : std::string());
        if (options.sheet()) {
            ReadSheet(reader, source, f == 0, options, width, rows);
        } else {
            std::string_view line;
            bool cut = false;
            std::size_t number = 0;
            while (reader.next(line, cut)) rows.convert(line, cut, ++number);
        }
        if (reader.error() != 0) {
            writeRowsSoFar();
            std::fprintf(stderr, "%s: %s\n", kProgram,
                         CannotRead(names[f], reader.error()).c_str());
            return kUsageError;
        }
    }
    rows.header({});  // a sheet without a record
    const bool anyError = rows.finish();
#if TOLVANE_XLSX
    if (book) {
        std::string error;
        if (!book->close(error)) {
            std::fprintf(stderr, "%s: %s\n", kProgram, CannotWrite(options.output, error).c_str());
            return kUsageError;
        }
    }
#endif
    return anyError ? 1 : 0;
}

}  // namespace

#ifdef _WIN32
// Windows gives the arguments in UTF-16 (linked with -municode); the converter reads UTF-8.
int wmain(int argc, wchar_t** argv) {
    system::Utf8Arguments arguments(argc, argv);
    return Run(arguments.count(), arguments.values());
}
#else
int main(int argc, char** argv) {
    return Run(argc, argv);
}
#endif
