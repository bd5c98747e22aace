// Seeded random input for the batch converter: lines built from the notation's pieces and stray
// bytes must each give a well-formed row in every format, blocks of them converted on worker
// threads must give the rows of one converter, and the line reader must cut any stream into the
// same lines as a plain split. A fixed seed, so a failure can be replayed.
#include <QTemporaryFile>
#include <QtTest>
#include <random>

#include "lists/batch_rows.h"
#include "lists/block_converter.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/row_formats.h"
#include "lists/sheet_records.h"

using namespace tolvane::lists;

// Makes Format known to Qt's meta-type system, through which the data table's Format column and
// its QFETCH pass their values. The macro has to stand outside any namespace, hence its place
// before the unnamed one.
Q_DECLARE_METATYPE(tolvane::lists::Format)

namespace {

// The tests that draw random input each start a generator of their own from this seed, so one of
// them run alone sees the same input as in a full run. A draw added or moved changes all the input
// after it in that test. The standard leaves the algorithm of uniform_int_distribution open, so
// another standard library may give other lines for the same seed.
constexpr std::uint32_t kSeed = 20260101;

// Complete values, signs, halves of fractions, full-width forms and broken UTF-8: "\xC2" begins a
// two-byte character and lacks the second byte, and "\xFF" occurs in no UTF-8 text. The NUL is
// built with a count, since a string made from the literal "\0" would be empty.
const std::vector<std::string> kPieces{"1",
                                       "1.23",
                                       ".5",
                                       "7/8",
                                       "1-3/8",
                                       "3/",
                                       "/8",
                                       "0",
                                       "00",
                                       ".000",
                                       "0/64",
                                       "±",
                                       "+",
                                       "-",
                                       "+-",
                                       "+/-",
                                       "~",
                                       "MAX",
                                       "min",
                                       " ",
                                       "  ",
                                       "\t",
                                       "E",
                                       "e-5",
                                       "１",
                                       "．",
                                       "／",
                                       "　",
                                       "−",
                                       "–",
                                       "～",
                                       "＋",
                                       "#",
                                       "@",
                                       "@general-decimal",
                                       ",",
                                       "=",
                                       ".xx=0.01",
                                       "@general-fraction",
                                       "99999999999999999999",
                                       "1E+38",
                                       "é",
                                       "\xC2",
                                       "\xFF",
                                       std::string(1, '\0'),
                                       "\r",
                                       "\"",
                                       "\\",
                                       "abc",
                                       "2"};

const std::vector<std::string> kValues{
    "1",        "1.23",  ".5", "7/8", "1-3/8", "1 3/8", "0",
    ".000",     "0/64",  "3/", "/8",  "2",     "1E+38", "99999999999999999999",
    "１．２３", "７／８"};
// Each # stands for a value drawn on its own; the other characters are copied. The first form is
// empty and leaves the first value alone on its line.
const std::vector<std::string> kForms{"",     " ±#",  " ± #", " +# -#", " +#", " -#",
                                      " MAX", " min", " - #", "-#",     "~#",  " +-#"};

// Gives an index from 0 to count - 1, both included. The count must be at least 1: with 0 the
// subtraction wraps to the largest size_t. A test such as Pick(random, 4) == 0 serves as a chance
// of one in four.
std::size_t Pick(std::mt19937& random, std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// Mostly a form of the notation with random values, then pieces and bytes put in anywhere.
std::string RandomLine(std::mt19937& random) {
    // The value 1.23 with the form " +# -#" and the draws .5 and 7/8 gives "1.23 +.5 -7/8".
    std::string line = kValues[Pick(random, kValues.size())];
    for (char c : kForms[Pick(random, kForms.size())]) {
        if (c == '#') {
            line += kValues[Pick(random, kValues.size())];
        } else {
            line.push_back(c);
        }
    }
    // Three lines in four stay as the form made them; the fourth gets one to six insertions.
    // Without that share of unchanged lines, too few would convert for the count of results that
    // the test demands.
    const std::size_t changes = Pick(random, 4) == 0 ? Pick(random, 6) + 1 : 0;
    for (std::size_t i = 0; i < changes; ++i) {
        // One insertion in five is a single byte from 0 to 255, the others come from kPieces.
        const std::string piece = Pick(random, 5) == 0
                                      ? std::string(1, static_cast<char>(Pick(random, 256)))
                                      : kPieces[Pick(random, kPieces.size())];
        // The position counts bytes, not characters, so a piece can land inside a two-byte ± and
        // split it. The + 1 lets it go after the last byte too.
        line.insert(Pick(random, line.size() + 1), piece);
    }
    if (Pick(random, 200) == 0) line.append(1200, '1');
    return line;
}

// NormaliseWidth is the judge here: any fault it reports makes the text invalid, and its
// normalised form is thrown away.
bool ValidText(const std::string& text) {
    std::string scratch;
    std::string_view normalised;
    return NormaliseWidth(text, scratch, normalised) == TextFault::None;
}

// What a row must be in every format, whatever the line was.
QString RowFault(const Row& row) {
    // A row has two permitted shapes: an error with no value at all, or no error with a method, at
    // least one converted value and at least one unconverted value. Everything between the two is
    // a fault.
    bool converted = false;
    bool raw = false;
    for (const std::string& text : row.result.converted) converted = converted || !text.empty();
    for (const std::string& text : row.result.raw) raw = raw || !text.empty();
    if (row.error.empty() && !(converted && raw && !row.result.method.empty()))
        return "neither an error nor a whole result";
    if (!row.error.empty() && (converted || raw)) return "an error with values";
    // The check is on the row's input, not on the line that was read: a line with a lone \xFF must
    // still give a row whose input is valid UTF-8.
    if (!ValidText(row.input)) return "the input written is no UTF-8 text";

    std::string out;
    // AppendRow adds to the end of `out`, so the text is cleared before the next format. Asking
    // that the first line feed be the last byte catches two faults at once: a line feed inside the
    // row, and none at its end, where find gives npos.
    AppendRow(Format::Jsonl, row, out);
    if (out.front() != '{' || out.find('\n') != out.size() - 1) return "jsonl is not one line";
    // Without the cast, the bytes of UTF-8 characters are negative where char is signed and would
    // count as control characters.
    for (char c : out.substr(0, out.size() - 1))
        if (static_cast<unsigned char>(c) < 0x20) return "jsonl holds a control character";
    out.clear();
    AppendRow(Format::Tsv, row, out);
    // A row of n columns has n - 1 tabs, empty columns included. The cast matches the signed type
    // that std::count returns.
    const auto tabs = static_cast<std::ptrdiff_t>(Columns().size() - 1);
    if (std::count(out.begin(), out.end(), '\t') != tabs || out.find('\n') != out.size() - 1)
        return "tsv is not one row of every column";
    out.clear();
    // A quoted field opens and closes with a quote and doubles those inside it, so a well-formed
    // row holds an even number of them. A carriage return before the line feed passes this check.
    AppendRow(Format::Csv, row, out);
    if (out.find('\n') != out.size() - 1 || std::count(out.begin(), out.end(), '"') % 2 != 0)
        return "csv is not one row";
    out.clear();
    AppendRow(Format::Text, row, out);
    if (out.find('\n') != out.size() - 1) return "text is not one line";
    return {};
}

// Setting lines, most of them good, that change the tolerances of the lines after them.
const std::vector<std::string> kSettings{"@general-decimal .xx=0.02,.xxx=0.001",
                                         "@general-decimal .x=0.3",
                                         " \t@general-decimal .xxxx=0.0002,.xx=0.005",
                                         "　＠general-decimal .xxx=0.05",
                                         "@general-fraction 1/32",
                                         "@general-fraction 1/16",
                                         "@general-decimal nothing",
                                         "@general-fraction",
                                         "@general-decimals .xx=0.1"};

// One call's input for a converter. The flag is drawn apart from the text, so short lines come
// marked as cut too.
struct InputLine {
    std::string text;
    bool cut;
};

// Inputs of random lines, a setting line among every 40 or so.
std::vector<std::vector<InputLine>> RandomInputs(std::mt19937& random, std::size_t inputs,
                                                 std::size_t lines) {
    std::vector<std::vector<InputLine>> all(inputs);
    for (auto& input : all) {
        for (std::size_t i = 0; i < lines; ++i) {
            const bool setting = Pick(random, 40) == 0;
            // The braces fix the order of the draws, text first and then the flag (one in 100).
            // Passed as the arguments of a function, the two could be evaluated in either order
            // and one seed could give different inputs.
            input.push_back(
                {setting ? kSettings[Pick(random, kSettings.size())] : RandomLine(random),
                 Pick(random, 100) == 0});
        }
    }
    return all;
}

// Counts rows by their line feeds, which works because a row holds a single one, at its end, as
// RowFault demands of all four formats.
std::size_t RowCount(std::string_view rows) {
    return static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n'));
}

// A text of `length` random bytes; `special` mixes in the bytes that CSV and TSV change (and a
// NUL), else digits, letters and the bytes of a UTF-8 character.
std::string RandomText(std::mt19937& random, std::size_t length, bool special) {
    // The last two bytes of kPlain make up é but are drawn one by one, so many texts hold half a
    // character: the separated formats must pass such bytes on unchanged. The NUL of kSpecial is
    // added as a char, since a string made from a literal stops at the first NUL.
    static const std::string kPlain = "0123456789.-+ABCxyz \xC3\xA9";
    static const std::string kSpecial = std::string(",\"\n\r\t") + '\0';
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(special && Pick(random, 4) == 0 ? kSpecial[Pick(random, kSpecial.size())]
                                                       : kPlain[Pick(random, kPlain.size())]);
    return text;
}

}  // namespace

// Qt Test runs the private slots as tests; where a slot of the same name with _data exists, it
// runs first and fills the table whose rows the test is repeated for. The class has no fields, so
// no test depends on another having run.
class TestBatchRandom : public QObject {
    Q_OBJECT
private slots:
    void everyLineGivesAWellFormedRow() {
        std::mt19937 random(kSeed);
        GeneralTolerances tolerances;
        tolerances.decimal = {"0.1", "0.01", "0.005", "0.0005"};
        tolerances.fraction = "1/64";
        // One converter and one Row serve all 20000 lines, so a value or an error left over from
        // an earlier line shows up as a fault in a later row.
        Converter converter(KindChoice::Auto, tolerances);
        Row row;
        int rows = 0;
        int results = 0;
        for (int i = 0; i < 20000; ++i) {
            const std::string line = RandomLine(random);
            if (!converter.convert(line, false, 1, row)) continue;
            ++rows;
            // Counted for the check after the loop. A converter that answered every line with an
            // error would otherwise pass, since an error without values is a well-formed row.
            results += row.error.empty() ? 1 : 0;
            const QString fault = RowFault(row);
            QVERIFY2(
                fault.isEmpty(),
                qPrintable(fault + " for " + QByteArray::fromStdString(line).toPercentEncoding()));
        }
        // The pieces reach every kind of row, not only errors.
        QVERIFY2(rows > 15000 && results > 2000,
                 qPrintable(QStringLiteral("%1 rows, %2 results").arg(rows).arg(results)));
    }

    // The same rows in the same order, the same error flag, and the rows written while the lines
    // still come: no more lines in flight than the blocks hold.
    void blocksOnThreadsGiveTheRowsOfOneConverter_data() {
        QTest::addColumn<unsigned>("threads");
        QTest::addColumn<Format>("format");
        // The U suffix is needed: the value streamed into a column must have exactly the column's
        // type, here unsigned.
        QTest::newRow("one worker, jsonl") << 1U << Format::Jsonl;
        QTest::newRow("four workers, csv") << 4U << Format::Csv;
    }
    void blocksOnThreadsGiveTheRowsOfOneConverter() {
        QFETCH(unsigned, threads);
        QFETCH(Format, format);
        std::mt19937 random(kSeed);
        // Three inputs of 6000 lines, made once and given to both converters, so the two runs can
        // differ just in how they convert.
        const auto inputs = RandomInputs(random, 3, 6000);
        GeneralTolerances options;
        options.decimal = {"0.1", "0.01", "", "0.0005"};
        options.fraction = "1/64";

        // One converter, line after line; the rows that the lines before each line give.
        Converter converter(KindChoice::Auto, options);
        Row row;
        std::string expected;
        bool expectedError = false;
        // Entry k is the number of rows that the first k lines give, counted across all the
        // inputs. If the first three lines give a row, none and a row, it holds 0, 1, 1, 2.
        std::vector<std::size_t> rowsBefore{0};
        for (const auto& input : inputs) {
            // Both runs restart before an input and number its lines from 1 again. The two loops
            // must make the same calls, or their rows can't be compared.
            converter.restart();
            std::size_t number = 0;
            for (const InputLine& line : input) {
                const bool hasRow = converter.convert(line.text, line.cut, ++number, row);
                if (hasRow) {
                    expectedError = expectedError || !row.error.empty();
                    AppendRow(format, row, expected);
                }
                rowsBefore.push_back(rowsBefore.back() + (hasRow ? 1 : 0));
            }
        }

        std::string got;
        std::size_t written = 0;
        std::size_t given = 0;
        std::size_t mostBehind = 0;
        // The callback refers to `got` and `written`, which are declared before `blocks` and so
        // outlive it. They are plain variables that the loop below reads without a lock, so the
        // callback must not run on a worker while that loop goes on.
        BlockConverter blocks(KindChoice::Auto, options, tolvane::Arithmetic::Single, format,
                              threads, [&](std::string_view rows) {
                                  got.append(rows);
                                  written += RowCount(rows);
                              });
        const std::size_t inFlight =
            BlockConverter::kBlocksPerWorker * threads * BlockConverter::kBlockLines;
        for (const auto& input : inputs) {
            blocks.restart();
            std::size_t number = 0;
            for (const InputLine& line : input) {
                blocks.convert(line.text, line.cut, ++number);
                ++given;
                // The rows of every line but the last ones in flight are written.
                if (given > inFlight) {
                    // With inFlight + 1 lines given, due is rowsBefore[1]: the rows of the first
                    // line must be out. The inner min keeps the unsigned subtraction from wrapping
                    // when more is written than due: due 10 and written 12 give 0, due 10 and
                    // written 7 give 3.
                    const std::size_t due = rowsBefore[given - inFlight];
                    mostBehind = std::max(mostBehind, due - std::min(due, written));
                }
            }
        }
        // The rows still in flight come out by the end of this call, so `got` can be compared only
        // after it.
        const bool gotError = blocks.finish();
        QCOMPARE(mostBehind, std::size_t{0});
        QCOMPARE(gotError, expectedError);
        // The sizes come first because their failure message is short and telling; the texts are
        // compared with QVERIFY so that a failure doesn't print thousands of rows.
        QCOMPARE(got.size(), expected.size());
        QVERIFY(got == expected);
    }

    void readerCutsAsAPlainSplit() {
        std::mt19937 random(kSeed);
        // The small limit cuts many of the short lines, the large one just the rare long ones.
        // Both go through the same generator, so the second set of rounds has other content than
        // the first.
        for (std::size_t keep : {std::size_t{7}, std::size_t{4001}}) {
            for (int round = 0; round < 20; ++round) {
                // Lines of all lengths, some far beyond `keep` and the reader's buffer.
                std::string content;
                // Zero lines is a case of its own: the file is empty and the reader must give no
                // line at all.
                const int lines = std::uniform_int_distribution<int>(0, 300)(random);
                for (int i = 0; i < lines; ++i) {
                    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
                    const std::size_t length =
                        kind == 0 ? std::uniform_int_distribution<std::size_t>(0, 200000)(random)
                                  : std::uniform_int_distribution<std::size_t>(0, 12)(random);
                    // One byte in ten is a CR, which ends a line by itself, so one turn of the
                    // outer loop can write many lines. The expected lines are therefore split from
                    // the finished content and not noted while it is made.
                    for (std::size_t c = 0; c < length; ++c)
                        content.push_back(
                            std::uniform_int_distribution<int>(0, 9)(random) == 0 ? '\r' : 'a');
                    // Some lines end in blanks, as far as past `keep` and the buffer.
                    if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
                        const std::size_t blanks =
                            kind == 1
                                ? std::uniform_int_distribution<std::size_t>(0, 200000)(random)
                                : std::uniform_int_distribution<std::size_t>(0, 3 * keep)(random);
                        for (std::size_t c = 0; c < blanks; ++c)
                            content.push_back(
                                " \t\r"[std::uniform_int_distribution<int>(0, 2)(random)]);
                    }
                    // The last line goes without a line feed half of the time, so the reader also
                    // has to give a line that the end of the stream closes.
                    if (i + 1 < lines || std::uniform_int_distribution<int>(0, 1)(random) == 0)
                        content.push_back('\n');
                }
                std::vector<std::pair<std::string, bool>> expected;
                std::size_t at = 0;
                // Content that ends in a line end gives no further empty line: `at` is then equal
                // to the size and the loop stops.
                while (at < content.size()) {
                    // An LF, CR LF or a CR alone ends a line.
                    std::size_t end = content.find_first_of("\r\n", at);
                    if (end == std::string::npos) end = content.size();
                    std::string line = content.substr(at, end - at);
                    // Past `keep`, blanks and tabs alone are dropped without a cut.
                    const bool longer = line.size() > keep;
                    // With keep at 7, seven letters and two blanks give the seven letters, not
                    // cut; seven letters, a blank and a "b" give the same text, cut. Blanks among
                    // the first seven bytes stay in the line.
                    const bool cut =
                        longer && line.find_first_not_of(" \t", keep) != std::string::npos;
                    if (longer) line.resize(keep);
                    expected.emplace_back(line, cut);
                    // When the last line has no line end, `end` is the size, a position that
                    // compare still accepts; it finds no CR LF, and `at` moves past the size and
                    // ends the loop.
                    at = content.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
                }

                QTemporaryFile file;
                QVERIFY(file.open());
                file.write(content.data(), static_cast<qint64>(content.size()));
                // The reader works on the bare file handle and knows nothing of QFile's write
                // buffer: the content must be flushed to the file and the position put back to the
                // start before the handle is passed on.
                file.flush();
                file.seek(0);
                LineReader reader(file.handle(), keep);
                std::vector<std::pair<std::string, bool>> got;
                // next() hands out a view, so each line is copied into `got` before the following
                // call.
                std::string_view line;
                bool cut = false;
                while (reader.next(line, cut)) got.emplace_back(std::string(line), cut);
                // Tells the end of the file from a failed read, which would also end the loop.
                QCOMPARE(reader.error(), 0);
                QVERIFY2(got == expected,
                         qPrintable(QStringLiteral("keep %1, round %2, %3 lines read, %4 expected")
                                        .arg(keep)
                                        .arg(round)
                                        .arg(got.size())
                                        .arg(expected.size())));
            }
        }
    }

    // A CR LF that falls across two reads is one line end, after a line kept whole, cut in the
    // first read, or cut in a later one; the reads are the room left in a buffer of 64 KiB and
    // the bytes kept.
    void crLfAcrossReads() {
        constexpr std::size_t keep = 7;
        constexpr std::size_t room = 64 * 1024 + keep;
        // The room is 65543 bytes. The first length puts the CR at byte 65543, the last of the
        // first room, and the LF at the first byte of the next; the second length does the same
        // one room later. The third, 6, stays below the limit, so that line is kept whole with its
        // CR as the seventh byte.
        for (const std::size_t length : {room - 1, 2 * room - 1, std::size_t{keep - 1}}) {
            const std::string bytes = std::string(length, 'a') + "\r\nb\n";
            LineReader reader(bytes, keep);
            std::vector<std::pair<std::string, bool>> got;
            std::string_view line;
            bool cut = false;
            while (reader.next(line, cut)) got.emplace_back(std::string(line), cut);
            // The long lines come out as seven letters marked as cut, the short one as its six
            // letters unmarked. "b" must follow directly: an LF taken as a second line end would
            // put an empty line between them.
            const std::string first(std::min(length, keep), 'a');
            QCOMPARE(got, (std::vector<std::pair<std::string, bool>>{{first, length > keep},
                                                                     {"b", false}}));
        }
    }

    // Every text of a CSV or TSV row, of any length, read back from it as it was: a CSV reader
    // gives the texts with their line breaks as blanks, a split at the tabs the TSV texts with
    // tabs and line breaks as blanks.
    void separatedRowsGiveBackEveryText() {
        std::mt19937 random(kSeed);
        const std::string file = "parts.txt";
        for (int round = 0; round < 3000; ++round) {
            Row row;
            row.line = Pick(random, 100000);
            // Two lengths in three are 0 to 19, the rest 0 to 79, so empty texts occur as well.
            const auto length = [&] {
                return Pick(random, 3) == 0 ? Pick(random, 80) : Pick(random, 20);
            };
            // Applies to the input and the error; the other texts of the row are drawn without the
            // special bytes.
            const bool special = Pick(random, 2) == 0;
            // Now and then a row longer than the room a row is first written in.
            row.input = RandomText(random, round % 100 == 0 ? 2500 : length(), special);
            row.error = RandomText(random, length(), special);
            for (std::string& text : row.result.converted)
                text = RandomText(random, length(), false);
            for (std::string& text : row.result.raw) text = RandomText(random, length(), false);
            row.result.method = RandomText(random, length(), false);
            row.drawing = RandomText(random, length(), false);
            // `file` is declared outside the loop so that a view of it stays valid for as long as
            // the row is used.
            row.file = Pick(random, 2) == 0 ? std::string_view(file) : std::string_view();
            for (const Format format : {Format::Csv, Format::Tsv}) {
                const char separator = format == Format::Csv ? ',' : '\t';
                // Text already in `out` must survive the call. The 6 below is the length of this
                // word.
                std::string out = "before";
                AppendRow(format, row, out);
                QVERIFY(out.starts_with("before"));
                const std::string end = format == Format::Csv ? "\r\n" : "\n";
                QVERIFY(out.ends_with(end));
                const std::string_view written =
                    std::string_view(out).substr(6, out.size() - 6 - end.size());
                std::vector<std::string> fields;
                // CSV needs a reader that understands quotes. In TSV a tab inside a text has
                // become a blank, so each tab left is a separator, and the part after the last one
                // is the last field, even when empty.
                if (format == Format::Csv) {
                    SplitRecord(written, separator, fields);
                } else {
                    std::size_t at = 0;
                    for (std::size_t tab; (tab = written.find('\t', at)) != std::string_view::npos;
                         at = tab + 1)
                        fields.emplace_back(written.substr(at, tab - at));
                    fields.emplace_back(written.substr(at));
                }
                // Comes before the loop, which uses the index of a field to look up its column.
                QCOMPARE(fields.size(), Columns().size());
                std::string scratch;
                for (std::size_t c = 0; c < fields.size(); ++c) {
                    std::string expected(CellText(row, c, scratch));
                    // Characters are replaced one for one, so a CR LF inside a text reads back as
                    // two blanks. A tab survives in CSV; commas, quotes and NULs must come back
                    // unchanged from both formats.
                    for (char& ch : expected)
                        if (ch == '\n' || ch == '\r' || (format == Format::Tsv && ch == '\t'))
                            ch = ' ';
                    QVERIFY2(
                        fields[c] == expected,
                        qPrintable(
                            QStringLiteral("round %1, column %2: %3 for %4")
                                .arg(round)
                                .arg(QString::fromUtf8(Columns()[c].name))
                                .arg(QByteArray::fromStdString(fields[c]).toPercentEncoding())
                                .arg(QByteArray::fromStdString(expected).toPercentEncoding())));
                }
            }
        }
    }

    // A sheet's field that a spreadsheet would run as a formula is written after an apostrophe,
    // unless the fields go out raw; on a terminal no control character of a field goes out. The
    // field is read back from CSV and from TSV as a spreadsheet reads it.
    void passedFieldsStayInert_data() {
        // The columns are byte arrays, so control characters are compared byte for byte with no
        // text conversion between.
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("=") << QByteArray("=1+2") << false << false << QByteArray("'=1+2");
        QTest::newRow("+ before a name")
            << QByteArray("+A1") << false << false << QByteArray("'+A1");
        QTest::newRow("- before a sum")
            << QByteArray("-2+3") << false << false << QByteArray("'-2+3");
        QTest::newRow("@") << QByteArray("@SUM(A1)") << false << false << QByteArray("'@SUM(A1)");
        QTest::newRow("a tab first") << QByteArray("\t=1") << false << false << QByteArray("'\t=1");
        QTest::newRow("a CR first, quoted")
            << QByteArray("\r=1") << false << false << QByteArray("'\r=1");
        QTest::newRow("quotes and a comma, quoted")
            << QByteArray("=HYPERLINK(\"x\",\"y\")") << false << false
            << QByteArray("'=HYPERLINK(\"x\",\"y\")");
        // A sign at the start is harmless just when a number follows: "-" alone gets the
        // apostrophe, while "-1.5" and "+3" in the next rows stay as they are.
        QTest::newRow("a lone dash") << QByteArray("-") << false << false << QByteArray("'-");
        QTest::newRow("a signed number stays")
            << QByteArray("-1.5") << false << false << QByteArray("-1.5");
        QTest::newRow("a plus number stays")
            << QByteArray("+3") << false << false << QByteArray("+3");
        QTest::newRow("a dimension stays")
            << QByteArray("1.23 ±0.02") << false << false << QByteArray("1.23 ±0.02");
        QTest::newRow("= inside stays") << QByteArray("a=1") << false << false << QByteArray("a=1");
        QTest::newRow("raw: a formula as it is")
            << QByteArray("=1+2") << true << false << QByteArray("=1+2");
        // ESC and DEL become a blank each, and the printable rest of the sequence, "[2J", stays.
        QTest::newRow("terminal: controls as blanks")
            << QByteArray("a\x1B[2Jb\x7F") << false << true << QByteArray("a [2Jb ");
        // Shows the order of the two steps: controls are blanked first, then the first character
        // is judged. The tab has become a blank by then, so no apostrophe is added, unlike in the
        // row "a tab first".
        QTest::newRow("terminal: a tab first is a blank, no formula")
            << QByteArray("\t=1") << false << true << QByteArray(" =1");
        QTest::newRow("terminal and a formula")
            << QByteArray("=\x07") << false << true << QByteArray("'= ");
    }
    void passedFieldsStayInert() {
        QFETCH(QByteArray, field);
        QFETCH(bool, raw);
        QFETCH(bool, terminal);
        QFETCH(QByteArray, expected);
        Row row;
        // The second field shows that the separator after the first is still read as one, whatever
        // quoting or apostrophe the first needed.
        row.fields = {field.toStdString(), "next"};
        for (const char separator : {',', '\t'}) {
            std::string out;
            // Both options are bool, so swapping them would still compile; the order is raw, then
            // terminal.
            AppendRow(separator == ',' ? Format::Csv : Format::Tsv, row, out, {raw, terminal});
            std::vector<std::string> fields;
            // The search runs from the back, so a line break inside a field could not be taken for
            // the end of the row.
            SplitRecord(
                std::string_view(out).substr(0, out.rfind(separator == ',' ? "\r\n" : "\n")),
                separator, fields);
            QCOMPARE(QByteArray::fromStdString(fields.at(0)), expected);
            QCOMPARE(fields.at(1), std::string("next"));
        }
    }
};

// Runs the tests without an application object, so a test added here can't rely on an event loop
// or timers.
QTEST_APPLESS_MAIN(TestBatchRandom)
#include "test_batch_random.moc"
