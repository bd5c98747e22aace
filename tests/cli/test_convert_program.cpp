// The built tolvane-convert run as a user runs it: on the sample files in each format, on
// arguments and standard input, and with the mistakes that end it before any row.
#include <unistd.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <optional>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

const QString kProgram = QStringLiteral(TOLVANE_CONVERT);
const QString kData = QStringLiteral(TOLVANE_CLI_DATA);

QByteArray Contents(const QString& name) {
    QFile file(kData + "/" + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("no sample %s", qPrintable(name));
    return file.readAll();
}

struct Run {
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
};

// `launcher`, when given, starts the program: a command and its arguments before it.
Run Convert(const QStringList& args, const QByteArray& input = {}, const QString& folder = kData,
            const QStringList& launcher = {}) {
    QProcess p;
    p.setWorkingDirectory(folder);
    if (launcher.isEmpty()) {
        p.start(kProgram, args);
    } else {
        p.start(launcher.front(), launcher.mid(1) + QStringList{kProgram} + args);
    }
    if (!p.waitForStarted()) qFatal("cannot start %s", qPrintable(kProgram));
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) qFatal("tolvane-convert did not end");
    if (p.exitStatus() != QProcess::NormalExit) return {{}, p.readAllStandardError(), -1};
    return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

// The same run pinned to one processor, where the program converts on its reading thread
// instead of in blocks on workers; nothing where no process can be pinned here.
std::optional<Run> ConvertOnOneProcessor(const QStringList& args, const QByteArray& input) {
#ifdef __linux__
    const QString taskset = QStandardPaths::findExecutable("taskset");
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (taskset.isEmpty() || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::nullopt;
    std::size_t cpu = 0;
    while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &allowed)) ++cpu;
    return Convert(args, input, kData, {taskset, "-c", QString::number(cpu)});
#else
    (void)args;
    (void)input;
    return std::nullopt;
#endif
}

const QByteArray kSecondFile =
    R"({"line":1,"input":"1.23","kind":"decimal","case":"general","converted":{"dimension":"31.24","tolerance":"0.51"},"raw":{"dimension":"31.242","tolerance":"0.508"},"method":"3桁目を4捨5入し2桁表示","error":null,"prefix":"","suffix":"","drawing":"31.24","file":"second.txt"}
{"line":2,"input":"7/8","kind":"fraction","case":"general","converted":{"dimension":"22.23","tolerance":"0.79"},"raw":{"dimension":"22.225","tolerance":"0.79375"},"method":"3桁目を4捨5入し2桁表示","error":null,"prefix":"","suffix":"","drawing":"22.23","file":"second.txt"}
)";

// The bytes of a UTF-8 sample in another encoding, by the iconv command.
QByteArray Recoded(const QString& sample, const QString& encoding) {
    QProcess iconv;
    iconv.start("iconv", {"-f", "UTF-8", "-t", encoding, kData + "/" + sample});
    if (!iconv.waitForFinished() || iconv.exitCode() != 0) qFatal("iconv failed");
    return iconv.readAllStandardOutput();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A cell of a sheet read back: its type ("n" for a number, "inlineStr" or "s" for a text), its
// text and the number format its style gives.
struct Cell {
    QString type;
    QString text;
    QString format;
};

// The cells of the first sheet of an xlsx file by their references ("A1"), read with unzip.
QHash<QString, Cell> ReadSheet(const QString& path, bool& frozen) {
    const auto part = [&](const char* name) {
        QProcess unzip;
        unzip.start("unzip", {"-p", path, name});
        if (!unzip.waitForFinished() || unzip.exitCode() != 0) qFatal("unzip failed");
        return unzip.readAllStandardOutput();
    };
    // Styles: the number format of each cell format, by its index.
    QHash<QString, QString> codes{{"0", "General"}};
    QStringList formats;
    QXmlStreamReader styles(part("xl/styles.xml"));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == u"numFmt")
            codes[styles.attributes().value("numFmtId").toString()] =
                styles.attributes().value("formatCode").toString();
        if (styles.name() == u"cellXfs") inCellXfs = styles.isStartElement();
        if (inCellXfs && styles.isStartElement() && styles.name() == u"xf")
            formats << codes.value(styles.attributes().value("numFmtId").toString());
    }
    QHash<QString, Cell> cells;
    QXmlStreamReader sheet(part("xl/worksheets/sheet1.xml"));
    frozen = false;
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) continue;
        const QXmlStreamAttributes a = sheet.attributes();
        if (sheet.name() == u"pane")
            frozen = a.value("state") == u"frozen" && a.value("ySplit") == u"1";
        if (sheet.name() == u"c") {
            ref = a.value("r").toString();
            cells[ref].type = a.value("t").isEmpty() ? "n" : a.value("t").toString();
            cells[ref].format = formats.value(a.value("s").toInt());
        }
        // A CR is written as the escape that OOXML gives it.
        if (sheet.name() == u"v" || sheet.name() == u"t")
            cells[ref].text = sheet.readElementText().replace("_x000D_", "\r");
    }
    return cells;
}

}  // namespace

class TestConvertProgram : public QObject {
    Q_OBJECT
private slots:
    void outputs_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("exitCode");
        for (const char* format : {"text", "csv", "tsv", "jsonl"})
            QTest::newRow(qPrintable(QStringLiteral("every form, %1").arg(format)))
                << QStringList{"--format", format, "-i", "bracket.txt"} << QByteArray()
                << Contents(QStringLiteral("bracket.%1").arg(format)) << 0;
        // The invalid byte in the list would make its start no UTF-8, and so CP932.
        QTest::newRow("problems get their rows and exit status 1, jsonl")
            << QStringList{"--format", "jsonl", "--encoding", "utf-8", "-i", "mixed.txt"}
            << QByteArray() << Contents("mixed.jsonl") << 1;
        QTest::newRow("problems in csv: quoted, line breaks as blanks")
            << QStringList{"--format", "csv", "--encoding", "utf-8", "-i", "mixed.txt"}
            << QByteArray() << Contents("mixed.csv") << 1;
        const QByteArray fromStdin = Contents("bracket.csv").replace(",bracket.txt\r\n", ",-\r\n");
        QTest::newRow("standard input, when no file and no argument")
            << QStringList{"--format", "csv"} << Contents("bracket.txt") << fromStdin << 0;
        QTest::newRow("- is standard input")
            << QStringList{"--format=csv", "-i", "-"} << Contents("bracket.txt") << fromStdin << 0;
        QTest::newRow("a byte-order mark before the header")
            << QStringList{"--format", "csv", "--bom"} << Contents("bracket.txt")
            << "\xEF\xBB\xBF" + fromStdin << 0;
        const QStringList secondOptions{
            "--format", "jsonl", "--general-decimal", ".xx=0.02", "--general-fraction", "1/32"};
        QTest::newRow("each file numbers from 1 with the options' tolerances")
            << secondOptions + QStringList{"-i", "bracket.txt", "-i", "second.txt"} << QByteArray()
            << Contents("bracket.jsonl") + kSecondFile << 0;
        const QByteArray named = "==> bracket.txt <==\n" + Contents("bracket.text");
        QTest::newRow("several files in text: each named before its rows")
            << QStringList{"-i", "bracket.txt", "-i", "bracket.txt"} << QByteArray()
            << named + named << 0;
        QTest::newRow("a sheet by its header's name: quotes, commas, line breaks, short and long")
            << QStringList{"--column", "寸法", "--format", "csv", "-i", "parts.csv"} << QByteArray()
            << Contents("parts.out.csv") << 1;
        QTest::newRow("a sheet by field number, TSV, its fields in jsonl, an empty cell")
            << QStringList{"--input-format", "tsv", "--column", "2", "--format", "jsonl"}
            << QByteArray("品番\t寸法\nB-1\t1.23 MAX\nB-2\t\n")
            << QByteArray(
                   R"x({"line":1,"input":"寸法","kind":null,"case":null,"converted":{},"raw":{},"method":null,"error":"「寸法」: 行の初めには寸法値を書いて下さい。4X、Ø、R などの記号は寸法値のすぐ前に置けます (expected a dimension, found '寸法'; marks such as 4X, Ø and R go right before it)","prefix":"","suffix":"","drawing":null,"file":"-","fields":["品番","寸法"]}
{"line":2,"input":"1.23 MAX","kind":"decimal","case":"maxmin","converted":{"max":"31.24"},"raw":{"max":"31.242"},"method":"入力桁数+1桁位置切捨て","error":null,"prefix":"","suffix":"","drawing":"31.24 MAX","file":"-","fields":["B-1","1.23 MAX"]}
{"line":3,"input":"","kind":null,"case":null,"converted":{},"raw":{},"method":null,"error":null,"prefix":"","suffix":"","drawing":null,"file":"-","fields":["B-2",""]}
)x") << 1;
        QTest::newRow("a sheet's fields: a NUL kept, a bad byte an error row naming the encoding")
            << QStringList{"--encoding", "utf-8", "--input-format",    "tsv",     "--column", "2",
                           "--format",   "jsonl", "--general-decimal", ".xx=0.01"}
            << QByteArray("B\0-1\t1.23 ±0.02\nB\xff\t1.23 MAX\n", 29)
            << QByteArray(
                   R"x({"line":1,"input":"1.23 ±0.02","kind":"decimal","case":"specified","converted":{"dimension":"31.24","tolerance":"0.51"},"raw":{"dimension":"31.242","tolerance":"0.508"},"method":"3桁目を4捨5入し2桁表示","error":null,"prefix":"","suffix":"","drawing":"31.24 ±0.51","file":"-","fields":["B\u0000-1","1.23 ±0.02"]}
{"line":2,"input":"1.23 MAX","kind":null,"case":null,"converted":{},"raw":{},"method":null,"error":"UTF-8 として読めない文字があります。--encoding utf-8, cp932, utf-16 で文字コードを選べます (cannot be read as UTF-8; choose the encoding with --encoding utf-8, cp932 or utf-16)","prefix":"","suffix":"","drawing":null,"file":"-","fields":["B�","1.23 MAX"]}
)x") << 1;
        QTest::newRow("a NUL in a CSV field kept, a field past the header's after the columns")
            << QStringList{"--column", "2", "--format", "csv"}
            << QByteArray("a,b\nx\0y,1.23 MAX,extra\n", 23)
            << QByteArray(
                   "field1,field2,line,input,kind,case,dimension,tolerance,plus,minus,upper,lower,"
                   "max,min,method,raw_dimension,raw_tolerance,raw_plus,raw_minus,raw_upper,"
                   "raw_lower,raw_max,raw_min,error,prefix,suffix,drawing,file\r\n"
                   "a,b,1,b,,,,,,,,,,,,,,,,,,,,\"「b」: 行の初めには寸法値を書いて下さい。4X、Ø、R "
                   "などの記号は寸法値のすぐ前に置けます (expected a dimension, found 'b'; marks "
                   "such as 4X, Ø and R go right before it)\",,,,-\r\n"
                   "x\0y,1.23 MAX,2,1.23 MAX,decimal,maxmin,,,,,,,,,,,,,,,,,,\"フィールドが 3 "
                   "個あり、先頭のレコードの 2 個より多い (3 fields, more than the 2 of the first "
                   "record)\",,,,-,extra\r\n",
                   647)
            << 1;
        QTest::newRow("an unclosed quote: one row at its line, the records after it read")
            << QStringList{"--column", "寸法", "--format", "csv", "-i", "open-quote.csv"}
            << QByteArray() << Contents("open-quote.out.csv") << 1;
        QTest::newRow("a .txt sheet by its first line's commas, header cells trimmed")
            << QStringList{"--column", "寸法", "--format", "jsonl", "-i", "sheet.txt"}
            << QByteArray()
            << QByteArray(
                   R"x({"line":2,"input":"1.23 MAX","kind":"decimal","case":"maxmin","converted":{"max":"31.24"},"raw":{"max":"31.242"},"method":"入力桁数+1桁位置切捨て","error":null,"prefix":"","suffix":"","drawing":"31.24 MAX","file":"sheet.txt","fields":["A-1","1.23 MAX"]}
)x") << 0;
        QTest::newRow("a cell that is a setting line elsewhere is an error row, and sets nothing")
            << QStringList{"--general-decimal", ".xx=0.01", "--column", "2", "--format", "jsonl"}
            << QByteArray("品番,寸法\nA,@general-decimal .xx=0.05\nB,1.23\n")
            << QByteArray(
                   R"x({"line":1,"input":"寸法","kind":null,"case":null,"converted":{},"raw":{},"method":null,"error":"「寸法」: 行の初めには寸法値を書いて下さい。4X、Ø、R などの記号は寸法値のすぐ前に置けます (expected a dimension, found '寸法'; marks such as 4X, Ø and R go right before it)","prefix":"","suffix":"","drawing":null,"file":"-","fields":["品番","寸法"]}
{"line":2,"input":"@general-decimal .xx=0.05","kind":null,"case":null,"converted":{},"raw":{},"method":null,"error":"「@general-decimal .xx=0.05」: 表のセルは設定になりません。一般公差は --general-decimal か --general-fraction で与えて下さい (a cell of a sheet is data, not a setting: give the general tolerances with --general-decimal or --general-fraction)","prefix":"","suffix":"","drawing":null,"file":"-","fields":["A","@general-decimal .xx=0.05"]}
{"line":3,"input":"1.23","kind":"decimal","case":"general","converted":{"dimension":"31.24","tolerance":"0.25"},"raw":{"dimension":"31.242","tolerance":"0.254"},"method":"3桁目を4捨5入し2桁表示","error":null,"prefix":"","suffix":"","drawing":"31.24","file":"-","fields":["B","1.23"]}
)x") << 1;
        QTest::newRow("a record short of the column is an error row")
            << QStringList{"--column", "3", "--format", "jsonl"} << QByteArray("a,b,1.23\nx,y\n")
            << QByteArray(
                   R"x({"line":1,"input":"1.23","kind":"decimal","case":"general","converted":{},"raw":{},"method":null,"error":"一般公差の表がありません。--general-decimal か @general-decimal の行で与えて下さい (no general tolerances: give --general-decimal or an @general-decimal line)","prefix":"","suffix":"","drawing":null,"file":"-","fields":["a","b","1.23"]}
{"line":2,"input":"","kind":null,"case":null,"converted":{},"raw":{},"method":null,"error":"フィールドが 2 個しかなく、寸法の 3 番目のフィールドがありません (2 fields: no field 3 for the dimension)","prefix":"","suffix":"","drawing":null,"file":"-","fields":["x","y",""]}
)x") << 1;
        QTest::newRow("a dimension after 5,000 blanks is a line too long")
            << QStringList{"--general-decimal", ".xx=0.01", "--format", "jsonl"}
            << QByteArray(5000, ' ') + "1.23\n"
            << "{\"line\":1,\"input\":\"" + QByteArray(4001, ' ') +
                   "\",\"kind\":null,\"case\":null,\"converted\":{},\"raw\":{},"
                   "\"method\":null,\"error\":\"1,000文字を超える行です (line longer than 1,000 "
                   "characters)\",\"prefix\":\"\",\"suffix\":\"\",\"drawing\":null,\"file\":\"-\"}"
                   "\n"
            << 1;
        QTest::newRow("CR alone ends a line")
            << QStringList{"--format", "jsonl"} << QByteArray("1.23 MAX\r7/8 MAX\r")
            << QByteArray(
                   R"x({"line":1,"input":"1.23 MAX","kind":"decimal","case":"maxmin","converted":{"max":"31.24"},"raw":{"max":"31.242"},"method":"入力桁数+1桁位置切捨て","error":null,"prefix":"","suffix":"","drawing":"31.24 MAX","file":"-"}
{"line":2,"input":"7/8 MAX","kind":"fraction","case":"maxmin","converted":{"max":"22.22"},"raw":{"max":"22.225"},"method":"3桁目を切捨て2桁表示","error":null,"prefix":"","suffix":"","drawing":"22.22 MAX","file":"-"}
)x") << 0;
        const QByteArray formulas = "=1+2\t1.23 MAX\n-1.5\t1.23 MAX\n";
        const QByteArray formulaRows =
            "field1,field2,line,input,kind,case,dimension,tolerance,plus,minus,upper,lower,max,min,"
            "method,raw_dimension,raw_tolerance,raw_plus,raw_minus,raw_upper,raw_lower,raw_max,"
            "raw_min,error,prefix,suffix,drawing,file\r\n"
            "'=1+2,1.23 MAX,1,1.23 MAX,decimal,maxmin,,,,,,,31.24,,入力桁数+1桁位置切捨て,,,,,,,"
            "31.242,,,,,31.24 MAX,-\r\n"
            "-1.5,1.23 MAX,2,1.23 MAX,decimal,maxmin,,,,,,,31.24,,入力桁数+1桁位置切捨て,,,,,,,"
            "31.242,,,,,31.24 MAX,-\r\n";
        const QStringList sheetToCsv{"--input-format", "tsv", "--column", "2", "--format", "csv"};
        QTest::newRow("a sheet's formula after an apostrophe, a signed number as it is")
            << sheetToCsv << formulas << formulaRows << 0;
        QTest::newRow("--raw-fields: the formula as it is")
            << sheetToCsv + QStringList{"--raw-fields"} << formulas
            << QByteArray(formulaRows).replace("'=1+2", "=1+2") << 0;
        QTest::newRow("after the rules' message the text at fault; a fraction by its decimal")
            << QStringList{"--format", "jsonl", "1,23 ±0.02", "7/8 ±.01"} << QByteArray()
            << QByteArray(
                   R"x({"line":1,"input":"1,23 ±0.02","kind":"decimal","case":"specified","converted":{},"raw":{},"method":null,"error":"入力に全角英和数または半角英和が使われています。\n正しく半角数値を入力して下さい。\n「1,23」の2文字目の「,」は数値に使えません (',' at character 2 of '1,23' is not part of a number)","prefix":"","suffix":"","drawing":null,"file":null}
{"line":2,"input":"7/8 ±.01","kind":"decimal","case":"specified","converted":{"dimension":"22.23","tolerance":"0.25"},"raw":{"dimension":"22.225","tolerance":"0.254"},"method":"3桁目を4捨5入し2桁表示 (7/8 = .875)","error":null,"prefix":"","suffix":"","drawing":"22.23 ±0.25","file":null}
)x") << 1;
        QTest::newRow("a line that CP932 cannot decode names it and --encoding")
            << QStringList{"--format", "jsonl", "--general-decimal", ".xx=0.01"}
            << QByteArray(
                   "1.23 \x81\x7d"
                   "0.02\n\x81\x7f\n")
            << QByteArray(
                   R"x({"line":1,"input":"1.23 ±0.02","kind":"decimal","case":"specified","converted":{"dimension":"31.24","tolerance":"0.51"},"raw":{"dimension":"31.242","tolerance":"0.508"},"method":"3桁目を4捨5入し2桁表示","error":null,"prefix":"","suffix":"","drawing":"31.24 ±0.51","file":"-"}
{"line":2,"input":"�\u007f","kind":null,"case":null,"converted":{},"raw":{},"method":null,"error":"CP932 として読めない文字があります。--encoding utf-8, cp932, utf-16 で文字コードを選べます (cannot be read as CP932; choose the encoding with --encoding utf-8, cp932 or utf-16)","prefix":"","suffix":"","drawing":null,"file":"-"}
)x") << 1;
        QTest::newRow("-o - is standard output")
            << QStringList{"--format", "csv", "-o", "-", "-i", "bracket.txt"} << QByteArray()
            << Contents("bracket.csv") << 0;
        QTest::newRow("repeated --general-decimal options add their keys")
            << QStringList{"--format",
                           "csv",
                           "--general-decimal",
                           ".x=0.1",
                           "--general-decimal",
                           ".xx=0.02",
                           "1.2",
                           "1.23"}
            << QByteArray()
            << Convert({"--format", "csv", "--general-decimal", ".x=0.1,.xx=0.02", "1.2", "1.23"})
                   .out
            << 0;
        QTest::newRow("arguments are numbered as lines")
            << secondOptions + QStringList{"1.23", "", "7/8"} << QByteArray()
            << QByteArray(kSecondFile)
                   .replace("\"line\":2", "\"line\":3")
                   .replace("\"file\":\"second.txt\"", "\"file\":null")
            << 0;
    }
    void outputs() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(int, exitCode);
        const Run run = Convert(args, input);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, exitCode);
        // On one processor the rows are the same, byte for byte.
        if (const std::optional<Run> one = ConvertOnOneProcessor(args, input)) {
            QCOMPARE(one->err, QByteArray());
            QCOMPARE(one->out, expected);
            QCOMPARE(one->exitCode, exitCode);
        }
    }

    // --exact: each row says whether the windows give it otherwise, in each format's way; a
    // line the notation refuses says false.
    void exactRowsSayWhereTheWindowsDiffer() {
        const QStringList lines{"10.0977 - 10.0987", "1.18 ±0.02", "1.2.3"};
        const auto rows = [&](const char* format) {
            const Run run = Convert(QStringList{"--exact", "--format", format} + lines);
            if (run.exitCode != 1) qFatal("exit status %d", run.exitCode);
            return QString::fromUtf8(run.out).split(QRegularExpression("\r?\n"),
                                                    Qt::SkipEmptyParts);
        };
        const QStringList jsonl = rows("jsonl");
        QCOMPARE(jsonl.size(), 3);
        QVERIFY(jsonl[0].contains("\"upper\":\"256.506\"") &&
                jsonl[0].endsWith(",\"window_differs\":true}"));
        QVERIFY(jsonl[1].endsWith(",\"window_differs\":false}"));
        QVERIFY(jsonl[2].endsWith(",\"window_differs\":false}"));
        for (const char* format : {"csv", "tsv"}) {
            const QStringList table = rows(format);
            const QChar separator = QLatin1String(format) == "csv" ? ',' : '\t';
            QVERIFY(table[0].endsWith(QString(separator) + "window_differs"));
            QVERIFY(table[1].endsWith(QString(separator) + "true"));
            QVERIFY(table[2].endsWith(QString(separator) + "false"));
        }
        const QStringList text = rows("text");
        QVERIFY(text[0].endsWith(QString::fromUtf8("  ≠窓")));
        QVERIFY(!text[1].contains(QString::fromUtf8("≠窓")) &&
                !text[2].contains(QString::fromUtf8("≠窓")));
        // Without --exact, no row has the column.
        QVERIFY(!Convert(QStringList{"--format", "jsonl"} + lines).out.contains("window_differs"));
        // A sheet's records that convert nothing (no dimension, too many fields) say false, even
        // after one that differs.
        const Run sheet = Convert({"--exact", "--column", "2", "--format", "jsonl"},
                                  "a,10.0977 - 10.0987\nb,\nc,1.23,extra\n");
        const QList<QByteArray> records = sheet.out.split('\n');
        QCOMPARE(records.size(), 4);
        QVERIFY(records[0].endsWith(",\"window_differs\":true}"));
        QVERIFY(records[1].endsWith(",\"window_differs\":false}"));
        QVERIFY(records[2].contains("\"error\":\"") &&
                records[2].endsWith(",\"window_differs\":false}"));
    }

    // The samples saved as other programs save them read as the UTF-8 samples do.
    void encodings_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        const QStringList list{"--format", "csv", "-i", "bracket.txt"};
        QTest::newRow("CP932, found by itself") << "bracket.txt"
                                                << "CP932" << QByteArray() << list << "bracket.csv";
        QTest::newRow("UTF-8 with its mark")
            << "bracket.txt"
            << "UTF-8" << QByteArray("\xEF\xBB\xBF") << list << "bracket.csv";
        QTest::newRow("UTF-16LE with its mark")
            << "bracket.txt"
            << "UTF-16LE" << QByteArray("\xFF\xFE") << list << "bracket.csv";
        QTest::newRow("UTF-16BE with its mark")
            << "bracket.txt"
            << "UTF-16BE" << QByteArray("\xFE\xFF") << list << "bracket.csv";
        QTest::newRow("UTF-16LE chosen, without a mark")
            << "bracket.txt"
            << "UTF-16LE" << QByteArray() << QStringList{"--encoding", "utf-16"} + list
            << "bracket.csv";
        QTest::newRow("CP932 chosen") << "bracket.txt"
                                      << "CP932" << QByteArray()
                                      << QStringList{"--encoding", "cp932"} + list << "bracket.csv";
        QTest::newRow("UTF-16BE chosen, without a mark")
            << "bracket.txt"
            << "UTF-16BE" << QByteArray() << QStringList{"--encoding", "UTF-16BE"} + list
            << "bracket.csv";
        QTest::newRow("CP932 chosen as users name it")
            << "bracket.txt"
            << "CP932" << QByteArray() << QStringList{"--encoding=SJIS"} + list << "bracket.csv";
        QTest::newRow("a CP932 sheet by its header's name")
            << "parts.csv"
            << "CP932" << QByteArray()
            << QStringList{"--column", "寸法", "--format", "csv", "-i", "parts.csv"}
            << "parts.out.csv";
        QTest::newRow("a UTF-16 sheet with its mark, a multi-line field")
            << "parts.csv"
            << "UTF-16LE" << QByteArray("\xFF\xFE")
            << QStringList{"--column", "寸法", "--format", "csv", "-i", "parts.csv"}
            << "parts.out.csv";
    }
    void encodings() {
        QFETCH(QString, sample);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, mark);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        Write(folder.filePath(sample), mark + Recoded(sample, encoding));
        const Run run = Convert(args, {}, folder.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, Contents(expected));
    }

    // A file whose first 64 KiB are ASCII is CP932 when a byte after them is; standard input,
    // whose start alone is seen, gives an error row for the line or record that does not decode.
    void encodingOfTheWholeInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("lastRow");
        const QByteArray padding = QByteArray("# ").append(QByteArray(70, 'x')).append('\n');
        const QByteArray list = padding.repeated(1000) +
                                "1.23 \x81\x7d"
                                "0.02\n";
        QTest::newRow("a list") << QStringList{"--format", "jsonl"} << list
                                << QByteArray(R"x("input":"1.23 ±0.02","kind":"decimal")x");
        // 備考 in CP932 after records of 70,000 bytes.
        const QByteArray sheet = "part,dim,note\nP,1.23 MAX," + QByteArray(60000, 'x') +
                                 "\nQ,1.23 MAX," + QByteArray(10000, 'x') +
                                 "\nA-1,1.23 MAX,\x94\xf5\x8d\x6c\n";
        QTest::newRow("a sheet") << QStringList{"--column", "dim", "--format", "jsonl"} << sheet
                                 << QByteArray(R"x("fields":["A-1","1.23 MAX","備考"])x");
    }
    void encodingOfTheWholeInput() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, lastRow);
        QTemporaryDir folder;
        Write(folder.filePath("input.csv"), input);
        const Run file = Convert(args + QStringList{"-i", "input.csv"}, {}, folder.path());
        QCOMPARE(file.exitCode, 0);
        QVERIFY(file.out.trimmed().split('\n').last().contains(lastRow));
        const Run piped = Convert(args, input);
        QCOMPARE(piped.exitCode, 1);
        const QList<QByteArray> rows = piped.out.trimmed().split('\n');
        QVERIFY(
            rows.last().contains("cannot be read as UTF-8; choose the encoding with --encoding"));
        // The replacement character is in that error row alone.
        for (qsizetype i = 0; i + 1 < rows.size(); ++i) QVERIFY(!rows[i].contains("\uFFFD"));
    }

    // The sheet read back: texts stay texts, values are numbers shown with their decimals.
    void xlsxReadsBack() {
        QTemporaryDir folder;
        const QString book = folder.filePath("parts.xlsx");
        const Run run =
            Convert({"--column", "寸法", "--format", "xlsx", "-o", book, "-i", "parts.csv"});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.exitCode, 1);
        bool frozen = false;
        const QHash<QString, Cell> cells = ReadSheet(book, frozen);
        QVERIFY(frozen);
        // Columns: 品番 寸法 備考 line input kind case dimension tolerance plus minus ...
        const QList<std::tuple<QString, QString, QString, QString>> expected{
            {"B1", "inlineStr", "寸法", ""},
            {"H1", "inlineStr", "dimension", ""},
            {"A2", "inlineStr", "A-101", ""},
            {"B2", "inlineStr", "1.230 +0.01 -0.05", ""},  // the zero stays
            {"D2", "n", "2", "0"},
            {"E2", "inlineStr", "1.230 +0.01 -0.05", ""},
            {"H2", "n", "31.2", "0.0"},
            {"J2", "n", "0.3", "0.0"},
            {"P2", "inlineStr", "2桁目を4捨5入し1桁表示", ""},
            {"Q2", "n", "31.242", "0.000"},
            {"C3", "inlineStr", "面取り\r\nC0.5", ""},
            {"E3", "inlineStr", "7/8 ±1/64", ""},  // no date
            {"H3", "n", "22.23", "0.00"},
            {"R3", "n", "0.396875", "0.000000"},
            {"E6", "inlineStr", "12/25", ""},
            {"Y6", "inlineStr",
             "分数の一般公差がありません。--general-fraction か @general-fraction "
             "の行で与えて下さい (no fraction general tolerance: give --general-fraction or an "
             "@general-fraction line)",
             ""},
            {"AC6", "inlineStr", "parts.csv", ""},
            {"AD7", "inlineStr", "余分", ""},  // a field past the header's, after the columns
        };
        for (const auto& [ref, type, text, format] : expected) {
            QVERIFY2(cells.contains(ref), qPrintable(ref));
            QCOMPARE(cells[ref].type, type);
            QCOMPARE(cells[ref].text, text);
            if (type == "n") QCOMPARE(cells[ref].format, format);
        }
        QVERIFY2(!cells.contains("E4") && !cells.contains("H4"), "an empty cell stays empty");
    }

    // A NUL, which a workbook cannot hold, is U+FFFD there, and the row says so.
    void xlsxSaysWhereANulWas() {
        QTemporaryDir folder;
        const QString book = folder.filePath("nul.xlsx");
        const Run run = Convert({"--column", "2", "--format", "xlsx", "-o", book},
                                QByteArray("x\0y,1.23 MAX\n", 13));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 1);
        bool frozen = false;
        const QHash<QString, Cell> cells = ReadSheet(book, frozen);
        QCOMPARE(cells["A2"].text, QString::fromUtf8("x\uFFFDy"));
        QCOMPARE(cells["M2"].text, "31.24");  // converted still: max
        QVERIFY(cells["X2"].text.contains("a NUL cannot go in xlsx"));
    }

    // A file that is no text is refused whole, before any row, and named for what it is.
    void notTextIsRefused_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("message");
        QTest::newRow("a PNG image")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "a PNG image";
        QTest::newRow("a JPEG image")
            << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10) << "a JPEG image";
        QTest::newRow("a ZIP archive")
            << QByteArray("PK\x03\x04\x14\0\0\0readme.txt", 18) << "a ZIP archive";
        QTest::newRow("a PDF document") << QByteArray("%PDF-1.7\n") << "a PDF document";
    }
    void notTextIsRefused() {
        QFETCH(QByteArray, start);
        QFETCH(QString, message);
        QTemporaryDir folder;
        Write(folder.filePath("given"), start);
        for (const QStringList& args :
             {QStringList{"-i", "bracket.txt", "-i", folder.filePath("given")},
              QStringList{"--format", "csv"}}) {
            const Run run = Convert(args, args.size() == 2 ? start : QByteArray());
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.out, QByteArray());
            QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        }
    }

    // A workbook read as a sheet: its cells as the spreadsheet shows them (1.230 from 0.000, 7/8
    // from # ?/??), a date in the dimension's cell an error row, rows numbered as the sheet
    // numbers them; the fixture's first sheet has shared strings, a CR escaped as _x000D_, a
    // formula-like text and a short row.
    void workbookInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("expected");  // standard output, or a part of standard error
        QTest::addColumn<int>("exitCode");
        const QStringList tolerances{"--general-decimal", ".xx=0.01,.xxx=0.005", "--format", "csv"};
        QTest::newRow("by the header's name")
            << tolerances + QStringList{"--column", "寸法", "-i", "parts.xlsx"}
            << Contents("parts.xlsx.out.csv") << 1;
        QTest::newRow("by a column's letter, the first row a header")
            << tolerances +
                   QStringList{"--column", "B", "--header", "--sheet", "部品", "-i", "parts.xlsx"}
            << Contents("parts.xlsx.out.csv") << 1;
        QTest::newRow("a sheet by its name")
            << QStringList{"--column", "Size", "--sheet", "MAX", "-i", "parts.xlsx"}
            << QByteArray("    2  1.23 MAX          31.24 MAX") << 0;
        QTest::newRow("no such sheet: the message names those there are")
            << QStringList{"--column", "1", "--sheet", "3", "-i", "parts.xlsx"}
            << QByteArray("no sheet 3; the workbook has: 部品, MAX") << 2;
        QTest::newRow("a workbook as a list: the advice to choose a column")
            << QStringList{"-i", "parts.xlsx"}
            << QByteArray("an Excel workbook (.xlsx), not text; read it with --column") << 2;
        QTest::newRow("--sheet without --column")
            << QStringList{"--sheet", "1", "-i", "parts.xlsx"}
            << QByteArray("--header and --sheet go with --column") << 2;
    }
    void workbookInput() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, expected);
        QFETCH(int, exitCode);
        const Run run = Convert(args);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 2) {
            QVERIFY2(run.err.contains(expected), run.err.constData());
        } else if (expected.endsWith('\n')) {
            QCOMPARE(run.out, expected);
        } else {
            QVERIFY2(run.out.startsWith(expected), run.out.constData());
        }
    }

    // The program's own workbook, read back by column, gives the rows its CSV gives.
    void workbookRoundTrip() {
        QTemporaryDir folder;
        const QString book = folder.filePath("parts.xlsx");
        const QStringList sheet{"--column",           "寸法",
                                "--general-decimal",  ".xx=0.01,.xxx=0.005",
                                "--general-fraction", "1/64"};
        QCOMPARE(Convert(sheet + QStringList{"--format", "xlsx", "-o", book, "-i", "parts.csv"})
                     .exitCode,
                 1);
        const QList<QByteArray> fromCsv =
            Convert(sheet + QStringList{"--format", "jsonl", "-i", "parts.csv"}).out.split('\n');
        const QList<QByteArray> fromBook =
            Convert(sheet + QStringList{"--format", "jsonl", "-i", book}).out.split('\n');
        QCOMPARE(fromBook.size(), fromCsv.size());
        // A row's fields begin with the sheet's three; its values, method and input are the
        // CSV's. A record wider than the sheet's first says so by another count of fields.
        int compared = 0;
        for (qsizetype i = 0; i + 1 < fromCsv.size(); ++i) {
            const QJsonObject a = QJsonDocument::fromJson(fromCsv[i]).object();
            const QJsonObject b = QJsonDocument::fromJson(fromBook[i]).object();
            for (qsizetype f = 0; f < 3; ++f)
                QCOMPARE(b["fields"].toArray().at(f), a["fields"].toArray().at(f));
            if (a["fields"].toArray().size() != 3) continue;
            for (const char* key : {"input", "converted", "raw", "method", "error", "drawing"})
                QCOMPARE(b[key], a[key]);
            ++compared;
        }
        QVERIFY(compared >= 5);
    }

    // The drawing's marks as the prefix, suffix and drawing columns give them, with the
    // converted values they must leave as the bare form gives them.
    void drawing_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("bare");
        QTest::addColumn<QString>("marks");  // prefix|suffix|drawing
        QTest::newRow("Ø") << "Ø1.23 ±0.02"
                           << "1.23 ±0.02"
                           << "Ø||Ø31.24 ±0.51";
        QTest::newRow("4X Ø, compact") << "4X Ø.201±.005"
                                       << ".201 ±.005"
                                       << "4X Ø||4X Ø4.98 ~ 5.23";
        QTest::newRow("R") << "R.50 ±.01"
                           << ".50 ±.01"
                           << "R||R12.70 ±0.25";
        QTest::newRow("a reference dimension") << "(1.23)"
                                               << "1.23"
                                               << "(|)|(31.24)";
        QTest::newRow("TYP after + and -") << "1.23 +.01 -.05 TYP"
                                           << "1.23 +.01 -.05"
                                           << "|TYP|31.2 +0.3 -1.3 TYP";
        QTest::newRow("inch marks, limits") << "1.225\" - 1.240\""
                                            << "1.225 - 1.240"
                                            << "||31.12 ~ 31.49";
        QTest::newRow("BSC, MAX") << "1.23MAX BSC"
                                  << "1.23 MAX"
                                  << "|BSC|31.24 MAX BSC";
        QTest::newRow("fraction with its limits: the first form") << "SR7/8±1/64"
                                                                  << "7/8 ±1/64"
                                                                  << "SR||SR22.23 ±0.40";
    }
    void drawing() {
        QFETCH(QString, line);
        QFETCH(QString, bare);
        QFETCH(QString, marks);
        const QStringList options{"--format",           "csv", "--general-decimal", ".xx=0.01",
                                  "--general-fraction", "1/64"};
        const Run marked = Convert(options + QStringList{line});
        const Run plain = Convert(options + QStringList{bare});
        QCOMPARE(marked.exitCode, 0);
        const QStringList fields = QString::fromUtf8(marked.out).split("\r\n").value(1).split(',');
        const QStringList bareFields =
            QString::fromUtf8(plain.out).split("\r\n").value(1).split(',');
        QCOMPARE(fields.size(), 26);
        QCOMPARE(fields.mid(22, 3).join('|'), marks);
        // Everything from the kind to the error is the bare form's.
        QCOMPARE(fields.mid(2, 20), bareFields.mid(2, 20));
    }

    // A usage error or an unreadable file: exit status 2, a message, and no row written.
    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("an unknown format") << QStringList{"--format", "xml"} << "--format";
        QTest::newRow("an unknown kind") << QStringList{"--kind", "metric"} << "--kind";
        QTest::newRow("an unknown option") << QStringList{"--nope"} << "unknown option";
        QTest::newRow("an option without its value")
            << QStringList{"--general-fraction"} << "needs a value";
        QTest::newRow("a bad general-tolerance table")
            << QStringList{"--general-decimal", ".y=1"} << ".y=1";
        QTest::newRow("a general tolerance the window refuses")
            << QStringList{"--general-decimal", ".x=0.1,.xx=abc", "1.23"}
            << "--general-decimal .x=0.1,.xx=abc: 「.xx=abc」";
        QTest::newRow("a decimal as the fraction tolerance")
            << QStringList{"--general-fraction", "0.015", "7/8"}
            << "--general-fraction 0.015: 「0.015」";
        QTest::newRow("a control character in a file name is escaped")
            << QStringList{"-i", "a\x1B[2J.txt"} << "「a\\x1B[2J.txt」を読めません (cannot read";
        QTest::newRow("a byte-order mark in text") << QStringList{"--bom", "1.23 MAX"} << "--bom";
        QTest::newRow("arguments and files")
            << QStringList{"-i", "bracket.txt", "1.23 MAX"} << "not both";
        QTest::newRow("a missing file") << QStringList{"-i", "missing.txt"} << "missing.txt";
        QTest::newRow("a folder") << QStringList{"-i", "."} << "Is a directory";
        QTest::newRow("an unknown encoding") << QStringList{"--encoding", "latin1"} << "--encoding";
        QTest::newRow("xlsx without a file") << QStringList{"--format", "xlsx", "1.23 MAX"} << "-o";
        QTest::newRow("an output file that cannot be made")
            << QStringList{"-o", "missing-folder/rows.csv", "1.23 MAX"} << "cannot write";
        QTest::newRow("an xlsx file that cannot be made")
            << QStringList{"--format", "xlsx", "-o", "missing-folder/rows.xlsx", "1.23 MAX"}
            << "cannot write";
        QTest::newRow("an input format without a column")
            << QStringList{"--input-format", "csv", "-i", "parts.csv"} << "--column";
        QTest::newRow("field number 0")
            << QStringList{"--column", "0", "-i", "parts.csv"} << "--column";
        QTest::newRow("a column that the header lacks")
            << QStringList{"--column", "径", "-i", "parts.csv"} << "no column '径'";
        QTest::newRow("a negative number named as typed, and --")
            << QStringList{"-1.23"} << "unknown option '-1.23'; every argument after -- is";
        QTest::newRow("a negative number after a dimension")
            << QStringList{"1.0", "-12"} << "unknown option '-12'";
        QTest::newRow("a key twice in --general-decimal")
            << QStringList{"--general-decimal", ".xx=.01,.xx=.02", "1.23"} << ".xx is given twice";
        QTest::newRow("a key again in a second --general-decimal")
            << QStringList{"--general-decimal", ".xx=.01", "--general-decimal", ".xx=.02", "1.23"}
            << ".xx is given twice";
        QTest::newRow("xlsx to standard output")
            << QStringList{"--format", "xlsx", "-o", "-", "1.23 MAX"} << "give -o FILE";
        QTest::newRow("a field number past the first record's")
            << QStringList{"--column", "9", "-i", "parts.csv"}
            << "no field 9 in the first record of parts.csv";
        QTest::newRow("a header read with the wrong separator says how it was read")
            << QStringList{"--column", "寸法", "--input-format", "tsv", "-i", "parts.csv"}
            << "read as TSV, UTF-8; try --input-format csv or --encoding cp932, utf-16";
        QTest::newRow("a readable file before a missing one writes nothing")
            << QStringList{"-i", "bracket.txt", "-i", "missing.txt"} << "missing.txt";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run run = Convert(args);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(message), run.err.constData());
        // Japanese first, then English, then where the help is; no control character.
        const QRegularExpression bothLanguages(
            QStringLiteral("^tolvane-convert: [^\n]*[\\x{3000}-\\x{9FFF}][^\n]* \\([^\n]+\\)\n"));
        QVERIFY2(bothLanguages.match(err).hasMatch(), run.err.constData());
        QVERIFY(!run.err.contains('\x1B'));
    }

    // An output file that is an input, by any name, is refused before it is opened for
    // writing: exit status 2, both names told, the file as it was.
    void outputThatIsAnInputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("input");
        const QStringList sheet{"--column", "寸法"};
        QTest::newRow("the same name")
            << QStringList{"-i", "parts.csv", "-o", "parts.csv"} << "parts.csv"
            << "parts.csv";
        QTest::newRow("xlsx, another path")
            << sheet + QStringList{"--format", "xlsx", "-i", "parts.csv", "-o", "./parts.csv"}
            << "./parts.csv"
            << "parts.csv";
        QTest::newRow("a second input, through a link")
            << QStringList{"--format", "csv",      "-i", "second.txt",
                           "-i",       "link.csv", "-o", "parts.csv"}
            << "parts.csv"
            << "link.csv";
        QTest::newRow("a hard link")
            << QStringList{"-o", "hard.csv", "-i", "parts.csv"} << "hard.csv"
            << "parts.csv";
        QTest::newRow("standard input") << QStringList{"-o", "parts.csv"} << "parts.csv"
                                        << "standard input";
        QTest::newRow("standard output, appending to the input")
            << QStringList{"-i", "parts.csv"} << "standard output"
            << "parts.csv";
    }
    void outputThatIsAnInputIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, output);
        QFETCH(QString, input);
        QTemporaryDir folder;
        const QByteArray parts = Contents("parts.csv");
        Write(folder.filePath("parts.csv"), parts);
        Write(folder.filePath("second.txt"), Contents("second.txt"));
        QVERIFY(QFile::link("parts.csv", folder.filePath("link.csv")));
        QVERIFY(::link(qPrintable(folder.filePath("parts.csv")),
                       qPrintable(folder.filePath("hard.csv"))) == 0);
        QProcess p;
        p.setWorkingDirectory(folder.path());
        p.setStandardInputFile(folder.filePath("parts.csv"));
        if (output == "standard output")
            p.setStandardOutputFile(folder.filePath("parts.csv"), QIODevice::Append);
        p.start(kProgram, args);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains("the output " + output + " is the input " + input), qPrintable(err));
        QFile file(folder.filePath("parts.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), parts);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // An output file is replaced only by a run that completes: one that fails after its first
    // rows, or is ended by a signal, leaves the old file and no other; one that completes keeps
    // the old file's permissions.
    void outputFileIsReplacedWhole() {
        QTemporaryDir folder;
        const QString target = folder.filePath("rows.csv");
        const QByteArray old("the rows of an earlier run\n");
        Write(target, old);
        QVERIFY(
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const auto unchanged = [&] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) && file.readAll() == old &&
                   QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() == 1;
        };
        for (const char* format : {"csv", "xlsx"}) {
            // Standard input, after a file, turns out to be an image.
            const Run failed =
                Convert({"--format", format, "-o", target, "-i", "bracket.txt", "-i", "-"},
                        QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
            QCOMPARE(failed.exitCode, 2);
            QVERIFY2(unchanged(), format);
        }
        for (const char* format : {"csv", "xlsx"}) {
            QProcess p;
            p.setWorkingDirectory(kData);
            p.start(kProgram, {"--format", format, "-o", target, "-i", "bracket.txt", "-i", "-"});
            QVERIFY(p.waitForStarted());
            p.write("1.23 MAX\n");
            QTest::qWait(300);
            p.terminate();
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            QVERIFY2(unchanged(), format);
        }
        const Run done = Convert({"--format", "csv", "-o", target, "-i", "bracket.txt"});
        QCOMPARE(done.exitCode, 0);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Contents("bracket.csv"));
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther),
                 QFile::ReadGroup);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // A device is written as it is.
        QCOMPARE(Convert({"-o", "/dev/null", "1.23 MAX"}).exitCode, 0);
    }

    // A control character of the input reaches no message raw, in any format.
    void controlsInMessagesAreEscaped() {
        for (const char* format : {"text", "csv", "jsonl"}) {
            const Run run = Convert({"--format", format, "1.23 \x1B[2J"});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.out.contains("「\\x1B[2J」") || run.out.contains("「\\\\x1B[2J」"),
                     run.out.constData());
            const qsizetype error = run.out.indexOf("「");
            QVERIFY(!run.out.mid(error).contains('\x1B'));
        }
    }

    // --help and --version that cannot be written end with status 2, not 0.
    void unwritableAnswersFail() {
        for (const char* option : {"--help", "--version"}) {
            QProcess p;
            p.setStandardOutputFile(QStringLiteral("/dev/full"));
            p.start(kProgram, {option});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 2);
            QVERIFY(p.readAllStandardError().contains("cannot write"));
        }
    }

    void helpShowsTheNotation() {
        const Run run = Convert({"--help"});
        QCOMPARE(run.exitCode, 0);
        const QString help = QString::fromUtf8(run.out);
        for (const char* form : {"1.23 ±0.02",
                                 "1.23 +0.01 -0.05",
                                 "1.005 +.004",
                                 "1.23 MAX",
                                 "1.225 - 1.240",
                                 "1-3/8",
                                 "@general-decimal",
                                 "@general-fraction",
                                 "--format",
                                 "--kind",
                                 "--bom",
                                 "使い方",
                                 "Usage",
                                 "--encoding",
                                 "cp932",
                                 "--column",
                                 "--input-format",
                                 "xlsx",
                                 "-o",
                                 "utf-16be",
                                 "windows-31j",
                                 "every argument after it is a dimension",
                                 "each adds its keys",
                                 "- is standard output"})
            QVERIFY2(help.contains(QString::fromUtf8(form)), form);
        QVERIFY(help.contains("--raw-fields"));
        QVERIFY(Convert({"--version"}).out.startsWith("tolvane-convert "));
    }

    void linksNoQt() {
        QProcess ldd;
        ldd.start("ldd", {kProgram});
        QVERIFY(ldd.waitForFinished());
        const QByteArray libraries = ldd.readAllStandardOutput();
        QVERIFY(libraries.contains("libc.so"));
        QVERIFY2(!libraries.contains("libQt"), libraries.constData());
    }
};

QTEST_GUILESS_MAIN(TestConvertProgram)
#include "test_convert_program.moc"
