// The window program's command line, tested on the built program with no display: --help and
// --version answer on standard output, a wrong command line is one line on standard error with
// status 2, and Qt's own options still reach Qt.
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "shell/version_window.h"

namespace {

struct Run {
    QProcess::ExitStatus how;
    int status;
    QString out;
    QString err;
};

// Runs the program as from a terminal without a display: no X or Wayland server, and the X
// platform that Qt would try first.
Run RunProgram(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TOLVANE_PROGRAM), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {QProcess::CrashExit, -1, {}, QStringLiteral("did not end")};
    }
    return {process.exitStatus(), process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // patterns the whole stream must match
        QTest::addColumn<QString>("err");

        const QString usage = QStringLiteral(
            "^使い方 / Usage: tolvane \\[options\\]\n(.+\n)+\nオプション / Options:\n"
            "  -h, --help +この説明を表示して終了 / Displays .+\n"
            "  -v, --version +版を表示して終了 / Displays .+\n$");
        const QString version = QStringLiteral("^Tolvane \\d+\\.\\d+\\.\\d+\n(.+\n)*$");
        const QString none = QStringLiteral("^$");
        const QString tryHelp =
            QStringLiteral(" 'tolvane --help' で使い方を表示 \\(Try 'tolvane --help'\\.\\)\n$");

        QTest::newRow("--help prints the usage and options")
            << QStringList{"--help"} << 0 << usage << none;
        QTest::newRow("-h is --help") << QStringList{"-h"} << 0 << usage << none;
        QTest::newRow("--version prints name and version")
            << QStringList{"--version"} << 0 << version << none;
        QTest::newRow("-v is --version") << QStringList{"-v"} << 0 << version << none;
        QTest::newRow("Qt options with their values before --help are passed over")
            << QStringList{"-style", "fusion", "-platform", "xcb", "--help"} << 0 << usage << none;
        QTest::newRow("Qt option with = and Qt flag before --version are passed over")
            << QStringList{"-style=fusion", "-reverse", "--version"} << 0 << version << none;

        QTest::newRow("unknown long option is a usage error")
            << QStringList{"--frobnicate"} << 2 << none
            << "^tolvane: 不明なオプションです \\(Unknown option 'frobnicate'\\.\\)" + tryHelp;
        QTest::newRow("unknown single-dash word is a usage error")
            << QStringList{"-frobnicate"} << 2 << none
            << "^tolvane: 不明なオプションです \\(Unknown option 'frobnicate'\\.\\)" + tryHelp;
        QTest::newRow("several unknown options give one line")
            << QStringList{"--foo", "--bar"} << 2 << none
            << "^tolvane: 不明なオプションです \\([^\n]*foo[^\n]*bar[^\n]*\\.\\)" + tryHelp;
        QTest::newRow("unknown option wins over --help")
            << QStringList{"--help", "--frobnicate"} << 2 << none
            << "^tolvane: 不明なオプションです \\(Unknown option 'frobnicate'\\.\\)" + tryHelp;
        QTest::newRow("an argument is a usage error: the program reads no file")
            << QStringList{"drawing.txt"} << 2 << none
            << "^tolvane: 引数は取りません \\(Unexpected argument 'drawing\\.txt'\\.\\)" + tryHelp;
        QTest::newRow("a control character in an argument is escaped")
            << QStringList{"a\x1B[2J"} << 2 << none
            << "^tolvane: 引数は取りません \\(Unexpected argument 'a\\\\x1B\\[2J'\\.\\)" + tryHelp;
        QTest::newRow("Qt option without its value is a usage error")
            << QStringList{"-style"} << 2 << none
            << "^tolvane: オプションに値がありません \\(Missing value after '-style'\\.\\)" +
                   tryHelp;
        // Qt's help on its own options needs an application object, so it is not offered.
        QTest::newRow("--help-all is unknown")
            << QStringList{"--help-all"} << 2 << none
            << "^tolvane: 不明なオプションです \\(Unknown option 'help-all'\\.\\)" + tryHelp;
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = RunProgram(arguments);
        QCOMPARE(run.how, QProcess::NormalExit);
        QCOMPARE(run.status, status);
        QVERIFY2(QRegularExpression(out).match(run.out).hasMatch(), qPrintable(run.out));
        QVERIFY2(QRegularExpression(err).match(run.err).hasMatch(), qPrintable(run.err));
    }

    // --help and --version that cannot be written end with status 2, not 0.
    void unwritableAnswersFail() {
        for (const char* option : {"--help", "--version"}) {
            QProcess process;
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
            process.start(QStringLiteral(TOLVANE_PROGRAM), {option});
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitCode(), 2);
            QVERIFY(process.readAllStandardError().contains("cannot write"));
        }
    }

    // The version on the command line is the one the version window shows.
    void versionIsTheVersionWindows() {
        tolvane::VersionWindow window(nullptr);
        auto* label = window.findChild<QLabel*>(QStringLiteral("Label4"));
        QVERIFY(label);
        const QString shown = label->text().section(QStringLiteral("Version "), 1);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(RunProgram({"--version"}).out.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Tolvane ") + shown);
    }

    // With no option of its own the program goes on to QApplication, which takes -platform:
    // a platform that does not exist stops Qt itself, not the command line.
    void qtOptionsReachQt() {
        const Run run = RunProgram({"-platform", "nosuchplatform", "-style", "fusion"});
        QCOMPARE(run.how, QProcess::CrashExit);
        QVERIFY2(run.err.contains(QStringLiteral("\"nosuchplatform\"")), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("tolvane:")), qPrintable(run.err));
    }
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
