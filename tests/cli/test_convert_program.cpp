// The built tolvane-convert run as a user runs it: on the sample files in each format, on
// arguments and standard input, and with the mistakes that end it before any row.
#include <QProcess>
#include <QtTest>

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

Run Convert(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.setWorkingDirectory(kData);
    p.start(kProgram, args);
    if (!p.waitForStarted()) qFatal("cannot start %s", qPrintable(kProgram));
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) qFatal("tolvane-convert did not end");
    if (p.exitStatus() != QProcess::NormalExit) return {{}, p.readAllStandardError(), -1};
    return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

const QByteArray kSecondFile =
    R"({"line":1,"input":"1.23","kind":"decimal","case":"general","converted":{"dimension":"31.24","tolerance":"0.51"},"raw":{"dimension":"31.242","tolerance":"0.508"},"method":"3桁目を4捨5入し2桁表示","error":null,"prefix":"","suffix":"","drawing":"31.24"}
{"line":2,"input":"7/8","kind":"fraction","case":"general","converted":{"dimension":"22.23","tolerance":"0.79"},"raw":{"dimension":"22.225","tolerance":"0.79375"},"method":"3桁目を4捨5入し2桁表示","error":null,"prefix":"","suffix":"","drawing":"22.23"}
)";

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
        QTest::newRow("problems get their rows and exit status 1, jsonl")
            << QStringList{"--format", "jsonl", "-i", "mixed.txt"} << QByteArray()
            << Contents("mixed.jsonl") << 1;
        QTest::newRow("problems in csv: quoted, line breaks as blanks")
            << QStringList{"--format", "csv", "-i", "mixed.txt"} << QByteArray()
            << Contents("mixed.csv") << 1;
        QTest::newRow("standard input, when no file and no argument")
            << QStringList{"--format", "csv"} << Contents("bracket.txt") << Contents("bracket.csv")
            << 0;
        QTest::newRow("- is standard input")
            << QStringList{"--format=csv", "-i", "-"} << Contents("bracket.txt")
            << Contents("bracket.csv") << 0;
        QTest::newRow("a byte-order mark before the header")
            << QStringList{"--format", "csv", "--bom", "-i", "bracket.txt"} << QByteArray()
            << "\xEF\xBB\xBF" + Contents("bracket.csv") << 0;
        const QStringList secondOptions{
            "--format", "jsonl", "--general-decimal", ".xx=0.02", "--general-fraction", "1/32"};
        QTest::newRow("each file numbers from 1 with the options' tolerances")
            << secondOptions + QStringList{"-i", "bracket.txt", "-i", "second.txt"} << QByteArray()
            << Contents("bracket.jsonl") + kSecondFile << 0;
        QTest::newRow("arguments are numbered as lines")
            << secondOptions + QStringList{"1.23", "", "7/8"} << QByteArray()
            << QByteArray(kSecondFile).replace("\"line\":2", "\"line\":3") << 0;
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
            QVERIFY(
                table[0].endsWith(QString(separator) + "drawing" + separator + "window_differs"));
            QVERIFY(table[1].endsWith(QString(separator) + "true"));
            QVERIFY(table[2].endsWith(QString(separator) + "false"));
        }
        const QStringList text = rows("text");
        QVERIFY(text[0].endsWith(QString::fromUtf8("  ≠窓")));
        QVERIFY(!text[1].contains(QString::fromUtf8("≠窓")) &&
                !text[2].contains(QString::fromUtf8("≠窓")));
        // Without --exact, no row has the column.
        QVERIFY(!Convert(QStringList{"--format", "jsonl"} + lines).out.contains("window_differs"));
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
                           << "R||R12.7 ±0.25";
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
                                                                  << "SR||SR22.23 ±0.4";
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
        QCOMPARE(fields.size(), 25);
        QCOMPARE(fields.mid(22).join('|'), marks);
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
        for (const char* form : {"1.23 ±0.02", "1.23 +0.01 -0.05", "1.005 +.004", "1.23 MAX",
                                 "1.225 - 1.240", "1-3/8", "@general-decimal", "@general-fraction",
                                 "--format", "--kind", "--bom", "使い方", "Usage"})
            QVERIFY2(help.contains(QString::fromUtf8(form)), form);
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
