// tolvane-convert's command line read into its options, as tables of arguments: what each
// accepted line gives, and what each refused one says.
#include <QtTest>
#include <string>
#include <vector>

#include "cli/options.h"

using namespace tolvane::cli;
using tolvane::lists::Encoding;
using tolvane::lists::EncodingName;

namespace {

// QString::toStdString encodes as UTF-8, so the full-width and Japanese texts in the tables reach
// ReadOptions as UTF-8 bytes. The list holds no program name: an empty list stands for a command
// typed with no arguments.
std::vector<std::string> Arguments(const QStringList& args) {
    std::vector<std::string> out;
    for (const QString& arg : args) out.push_back(arg.toStdString());
    return out;
}

// An empty vector gives an empty text, so the item "inputs=" says that there are no inputs. An
// argument that itself holds '|' would look like two.
QString Joined(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list.join('|');
}

// The options as "key=value" items, for a table row to name those it is about.
QStringList Described(const Options& o) {
    // The enum's value is the index here and in the array below, so the names must stand in the
    // order of the enumerators. An enumerator added without its name would read past the end of
    // the array.
    const char* formats[] = {"text", "csv", "tsv", "jsonl", "xlsx"};
    const char* actions[] = {"convert", "help", "version"};
    QStringList decimal;
    // Empty slots are kept, so a value's place shows which key it belongs to: "0.1|||0.0005" has
    // the first and the fourth filled.
    for (const std::string& t : o.tolerances.decimal) decimal << QString::fromStdString(t);
    return {
        QStringLiteral("action=%1").arg(actions[static_cast<int>(o.action)]),
        QStringLiteral("format=%1").arg(formats[static_cast<int>(o.format)]),
        QStringLiteral("encoding=%1").arg(QString::fromUtf8(EncodingName(o.encoding))),
        QStringLiteral("decimal=%1").arg(decimal.join('|')),
        QStringLiteral("fraction=%1").arg(QString::fromStdString(o.tolerances.fraction)),
        QStringLiteral("output=%1").arg(QString::fromStdString(o.output)),
        QStringLiteral("stdout=%1").arg(o.toStandardOutput() ? "yes" : "no"),
        QStringLiteral("inputs=%1").arg(Joined(o.inputs)),
        QStringLiteral("dimensions=%1").arg(Joined(o.dimensions)),
        QStringLiteral("column=%1").arg(o.columnNumber),
        QStringLiteral("bom=%1").arg(o.bom ? "yes" : "no"),
        QStringLiteral("raw=%1").arg(o.writing.rawFields ? "yes" : "no"),
    };
}

}  // namespace

// Qt Test calls a slot's "_data" partner once to fill the table, then the slot once for each row.
// Both tables go through Arguments and ReadOptions, which gives either Options or a UsageError:
// accepted() flattens the Options with Described and looks for the row's items, refused() looks
// for the row's text in the error's message.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void accepted_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");  // items of Described
        // Standard input is filled in as "-" when neither files nor dimensions are given. With
        // dimensions the inputs stay empty, as the row with "7/8" shows.
        QTest::newRow("nothing: standard input, text")
            << QStringList{}
            << QStringList{"inputs=-", "dimensions=", "format=text", "stdout=yes", "raw=no"};
        QTest::newRow("-o - is standard output")
            << QStringList{"-o", "-", "1.23"} << QStringList{"output=-", "stdout=yes"};
        // The second spelling of the same option wins: rows.csv is read from the joined form and
        // then replaced by b.csv.
        QTest::newRow("-o FILE, joined, and --output=FILE")
            << QStringList{"-orows.csv", "--output=b.csv", "1.23"}
            << QStringList{"output=b.csv", "stdout=no"};
        // An option that needs a value takes the next argument whatever it begins with, so
        // "-x.txt" is not looked up as an option.
        QTest::newRow("a value that starts with a dash")
            << QStringList{"-i", "-x.txt", "--input", "-"} << QStringList{"inputs=-x.txt|-"};
        QTest::newRow("a long option by its start, its value after =")
            << QStringList{"--form=csv", "--bo", "--col", "2"}
            << QStringList{"format=csv", "bom=yes", "column=2"};
        QTest::newRow("options after the arguments")
            << QStringList{"1.23", "--format", "jsonl", "7/8"}
            << QStringList{"dimensions=1.23|7/8", "format=jsonl", "inputs="};
        // Just the first "--" is a marker. The second one comes after it and so is a dimension
        // like the rest.
        QTest::newRow("-- ends the options: negative numbers and dashes are arguments")
            << QStringList{"--format", "tsv", "--", "-1.23", "--format", "--"}
            << QStringList{"dimensions=-1.23|--format|--", "format=tsv"};
        QTest::newRow("- alone is an argument") << QStringList{"-"} << QStringList{"dimensions=-"};
        QTest::newRow("files in the order given")
            << QStringList{"-i", "a.txt", "-ib.txt"} << QStringList{"inputs=a.txt|b.txt"};
        // The full-width key, equals sign and digits come out as plain ".x" and "0.1", and the
        // blank after the comma is dropped. The two keys not named leave their slots empty.
        QTest::newRow("one table, full-width")
            << QStringList{"--general-decimal", "．ｘ＝０．１, .xxxx = 0.0005"}
            << QStringList{"decimal=0.1|||0.0005"};
        // The trailing '|' is the fourth slot, still empty: the second table fills .xx and .xxx
        // and leaves the .x of the first alone.
        QTest::newRow("repeated --general-decimal adds its keys")
            << QStringList{"--general-decimal", ".x=0.1", "--general-decimal",
                           ".xx=0.01,.xxx=0.005"}
            << QStringList{"decimal=0.1|0.01|0.005|"};
        QTest::newRow("a later --general-fraction replaces the earlier")
            << QStringList{"--general-fraction", "1/64", "--general-fraction", "1/32"}
            << QStringList{"fraction=1/32"};
        // Reading stops at --help, so what follows is not judged. The order matters: in
        // refused_data "--nope" comes first and is refused although --help follows.
        QTest::newRow("--help before a mistake")
            << QStringList{"--help", "--nope"} << QStringList{"action=help"};
        QTest::newRow("-h in a group") << QStringList{"-hx"} << QStringList{"action=help"};
        QTest::newRow("--version") << QStringList{"--vers"} << QStringList{"action=version"};
        QTest::newRow("--raw-fields takes no value; fields guarded without it")
            << QStringList{"--raw-fields", "--column", "2", "-i", "a.csv"}
            << QStringList{"raw=yes", "column=2", "inputs=a.csv"};
        // Letter case does not matter, and several spellings lead to one encoding. Plain "utf-16"
        // means little-endian; big-endian has to be asked for by name.
        const QList<std::pair<const char*, const char*>> encodings{
            {"utf-8", "UTF-8"},     {"UTF8", "UTF-8"},        {"Utf-8", "UTF-8"},
            {"cp932", "CP932"},     {"SJIS", "CP932"},        {"shift_jis", "CP932"},
            {"Shift_JIS", "CP932"}, {"windows-31j", "CP932"}, {"Windows-31J", "CP932"},
            {"utf-16", "UTF-16LE"}, {"UTF-16LE", "UTF-16LE"}, {"utf-16be", "UTF-16BE"},
            {"AUTO", "auto"},
        };
        for (const auto& [typed, name] : encodings)
            QTest::newRow(qPrintable(QStringLiteral("--encoding %1").arg(typed)))
                << QStringList{"--encoding", typed}
                << QStringList{QStringLiteral("encoding=") + name};
    }
    void accepted() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const auto read = ReadOptions(Arguments(args));
        // QFAIL returns from the slot, so the std::get below is reached only when the variant
        // holds Options; otherwise it would throw.
        if (const UsageError* error = std::get_if<UsageError>(&read)) QFAIL(error->message.c_str());
        const QStringList described = Described(std::get<Options>(read));
        // Whole items are compared, so "column=2" is not met by "column=25". Items that the row
        // leaves out are not checked, and a failure prints them all.
        for (const QString& item : expected)
            QVERIFY2(described.contains(item), qPrintable(item + " in " + described.join(", ")));
    }

    void refused_data() {
        QTest::addColumn<QStringList>("args");
        // A piece of the message is enough, so a row can leave out wording that it is not about.
        QTest::addColumn<QString>("message");
        const QString dashes = "every argument after -- is a dimension";
        QTest::newRow("a negative number is named as typed")
            << QStringList{"-1.23"} << "unknown option '-1.23'; " + dashes;
        QTest::newRow("a negative number after a dimension")
            << QStringList{"1.0", "-12"} << "unknown option '-12'";
        QTest::newRow("an unknown long option")
            << QStringList{"--nope", "--help"} << "unknown option '--nope'";
        // The text begins both --general-decimal and --general-fraction. A shortened name counts
        // only if it fits one option, so this is reported as unknown rather than resolved to
        // either.
        QTest::newRow("a start two options share")
            << QStringList{"--general", "1/64"} << "unknown option '--general'";
        QTest::newRow("a value for an option that takes none")
            << QStringList{"--bom=yes"} << "unknown option '--bom=yes'";
        // The C++ escape ends at '[', which is no hex digit, so the argument holds the single byte
        // 1B followed by "[2J". The message must spell that byte out, since a terminal would act
        // on the raw sequence.
        QTest::newRow("a control character is escaped")
            << QStringList{"--a\x1B[2J"} << "unknown option '--a\\x1B[2J'";
        QTest::newRow("a long option without its value")
            << QStringList{"--format"} << "--format needs a value";
        // The message repeats the name as typed, not the full --format.
        QTest::newRow("a long option by its start, without its value")
            << QStringList{"--form"} << "--form needs a value";
        QTest::newRow("-o without its value") << QStringList{"-o"} << "-o needs a value";
        // An empty value is present but unusable, so its message differs from that of the row
        // above, where the value is missing.
        QTest::newRow("an empty output name") << QStringList{"-o", ""} << "-o needs a file name";
        QTest::newRow("a key twice in one table")
            << QStringList{"--general-decimal", ".xx=.01,.xx=.02"}
            << "--general-decimal .xx=.01,.xx=.02: .xx が2度与えられました (.xx is given twice)";
        // Keys are remembered from one --general-decimal to the next, so .x may be given once on
        // the whole command line. The message quotes the table in which the repeat was found, not
        // the first one.
        QTest::newRow("a key in two tables")
            << QStringList{"--general-decimal", ".xx=.01,.x=.1", "--general-decimal",
                           ".xxx=.005,.x=.2"}
            << "--general-decimal .xxx=.005,.x=.2: .x が2度与えられました (.x is given twice)";
        QTest::newRow("a bad item in a later table")
            << QStringList{"--general-decimal", ".x=.1", "--general-decimal", ".xx=abc"}
            << "--general-decimal .xx=abc: 「.xx=abc」";
        // The option's name, a blank, the empty table and then the colon: the usual pattern of
        // these messages with nothing between.
        QTest::newRow("an empty table")
            << QStringList{"--general-decimal", ""} << "--general-decimal : ";
        QTest::newRow("an unknown encoding")
            << QStringList{"--encoding", "latin1"}
            << "--encoding is one of auto, utf-8, utf8, cp932, sjis, shift_jis, windows-31j, "
               "utf-16, utf-16le, utf-16be, not 'latin1'";
        QTest::newRow("an unknown format")
            << QStringList{"--format", "XML"} << "--format is one of text, csv, tsv, jsonl, xlsx";
        QTest::newRow("xlsx to standard output")
            << QStringList{"--format", "xlsx", "-o", "-", "1.23"} << "give -o FILE";
        // Without -o the output is standard output, so this is refused for the same reason as the
        // explicit "-" above.
        QTest::newRow("xlsx without -o") << QStringList{"--format", "xlsx"} << "give -o FILE";
        QTest::newRow("arguments and files")
            << QStringList{"1.23", "-i", "a.txt"} << "DIMENSION arguments or -i FILE, not both";
        QTest::newRow("--bom with text")
            << QStringList{"--bom", "1.23"} << "--bom goes with --format csv or tsv";
        QTest::newRow("field number 0") << QStringList{"--column", "0"} << "--column is a field";
        QTest::newRow("--input-format without --column")
            << QStringList{"--input-format", "tsv"} << "--input-format goes with --column";
        QTest::newRow("--column with arguments")
            << QStringList{"--column", "2", "1.23"} << "not DIMENSION arguments";
    }
    void refused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const auto read = ReadOptions(Arguments(args));
        // get_if gives null when the line was accepted. The check that follows returns from the
        // slot then, before the message is read.
        const UsageError* error = std::get_if<UsageError>(&read);
        QVERIFY2(error != nullptr, "accepted");
        QVERIFY2(QString::fromStdString(error->message).contains(message), error->message.c_str());
    }

    void xlsxInABuildWithoutIt() {
        // The second argument, false, stands for a build that cannot write xlsx. The line names an
        // output file, so the refusal cannot come from the rule that xlsx needs -o FILE.
        const auto read = ReadOptions(Arguments({"--format", "xlsx", "-o", "a.xlsx"}), false);
        const UsageError* error = std::get_if<UsageError>(&read);
        QVERIFY(error != nullptr && error->message.find("writes no xlsx") != std::string::npos);
    }
};

QTEST_GUILESS_MAIN(TestOptions)
#include "test_options.moc"
