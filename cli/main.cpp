// tolvane-convert: converts a list of dimensions in drawing notation by the converter windows'
// own Execute operations, from arguments, standard input or files.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/batch_rows.h"
#include "cli/block_converter.h"
#include "cli/help_text.h"
#include "cli/line_reader.h"
#include "cli/line_text.h"
#include "cli/row_formats.h"
#include "cli/system_io.h"

using namespace tolvane::batch;
using tolvane::Arithmetic;

namespace {

constexpr const char* kProgram = "tolvane-convert";
constexpr int kUsageError = 2;
constexpr unsigned kMostWorkers = 4;

// A message as the program writes each of its own: Japanese, then English in parentheses.
std::string Both(const std::string& japanese, const std::string& english) {
    return japanese + " (" + english + ")";
}

std::string CannotRead(const std::string& name, int error) {
    const std::string shown = Escaped(name);
    return Both("「" + shown + "」を読めません",
                "cannot read " + shown + ": " + std::strerror(error));
}

// Standard output through one buffer: written when full, and after every row on a terminal.
class Output {
public:
    Output() : m_terminal(system::IsTerminal(STDOUT_FILENO)) { m_buffer.reserve(kFlushAt + 4096); }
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
            const long long n =
                system::WriteSome(STDOUT_FILENO, m_buffer.data() + at, m_buffer.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                const std::string reason = std::strerror(errno);
                std::fprintf(stderr, "%s: %s\n", kProgram,
                             Both("出力を書けません", "cannot write: " + reason).c_str());
                std::_Exit(kUsageError);
            }
            at += static_cast<std::size_t>(n);
        }
        m_buffer.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 64 * 1024;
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
        const std::string reason = std::strerror(errno);
        std::fprintf(stderr, "%s: %s\n", kProgram,
                     Both("出力を書けません", "cannot write: " + reason).c_str());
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
    std::vector<std::string> inputs;
    std::vector<std::string> dimensions;
};

Options ReadOptions(int argc, char** argv) {
    enum : int { kFormat = 256, kKind, kGeneralDecimal, kGeneralFraction, kBom, kExact, kVersion };
    static const option kLong[] = {
        {"input", required_argument, nullptr, 'i'},
        {"format", required_argument, nullptr, kFormat},
        {"kind", required_argument, nullptr, kKind},
        {"general-decimal", required_argument, nullptr, kGeneralDecimal},
        {"general-fraction", required_argument, nullptr, kGeneralFraction},
        {"bom", no_argument, nullptr, kBom},
        {"exact", no_argument, nullptr, kExact},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    Options o;
    opterr = 0;
    while (true) {
        const int c = getopt_long(argc, argv, ":i:h", kLong, nullptr);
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
                                           {"jsonl", Format::Jsonl}});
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
            case 'h':
                PrintAndExit(HelpText());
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
    return o;
}

// The workers that convert blocks of lines: one for each core the program may run on, four at
// most, as reading the lines and writing the rows stay on one thread.
unsigned WorkerThreads() {
    return std::min(system::ProcessorCount(), kMostWorkers);
}

// Every input file opened before the first row is written: an unreadable one writes nothing.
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
        fds.push_back(fd);
    }
    return fds;
}

int Run(int argc, char** argv) {
    system::PrepareStandardStreams();
    const Options options = ReadOptions(argc, argv);
    std::vector<std::string> names = options.inputs;
    if (options.dimensions.empty() && names.empty()) names.emplace_back("-");
    const std::vector<int> fds = OpenInputs(names);

    Output out;
    if (options.bom) out.buffer().append("\xEF\xBB\xBF");
    AppendHeader(options.format, options.arithmetic == Arithmetic::Exact, out.buffer());
    out.rowDone();

    Converter converter(options.kind, options.tolerances, options.arithmetic);
    Row row;
    bool anyError = false;
    const auto convert = [&](std::string_view line, bool cut, std::size_t number) {
        if (!converter.convert(line, cut, number, row)) return;
        anyError = anyError || !row.error.empty();
        AppendRow(options.format, row, out.buffer());
        out.rowDone();
    };

    if (!options.dimensions.empty()) {
        for (std::size_t i = 0; i < options.dimensions.size(); ++i)
            convert(options.dimensions[i], false, i + 1);
    }
    // Lines read go in blocks to worker threads, unless a terminal shows each row as soon as its
    // line is converted.
    BlockConverter blocks(options.kind, options.tolerances, options.arithmetic, options.format,
                          WorkerThreads(), [&](std::string_view rows) {
                              out.buffer().append(rows);
                              out.rowDone();
                          });
    for (std::size_t f = 0; f < fds.size(); ++f) {
        LineReader reader(fds[f], 4 * kMaxLineCharacters + 1);
        std::string_view line;
        bool cut = false;
        std::size_t number = 0;
        if (out.terminal()) {
            converter.restart();
            while (reader.next(line, cut)) convert(line, cut, ++number);
        } else {
            blocks.restart();
            while (reader.next(line, cut)) blocks.convert(line, cut, ++number);
        }
        if (reader.error() != 0) {
            blocks.finish();
            out.flush();
            std::fprintf(stderr, "%s: %s\n", kProgram,
                         CannotRead(names[f], reader.error()).c_str());
            return kUsageError;
        }
    }
    anyError = blocks.finish() || anyError;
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
