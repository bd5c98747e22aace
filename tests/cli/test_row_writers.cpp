// The row writers without the program: a workbook whose rows fill more than a sheet.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

#include "cli/row_writers.h"

using namespace tolvane::cli;
using tolvane::lists::Row;

namespace {

QByteArray Part(const QString& book, const QString& name) {
    QProcess unzip;
    unzip.start("unzip", {"-p", book, name});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

// The texts of a sheet's first column, row by row (inline strings and numbers alike).
QStringList FirstColumn(const QByteArray& sheet) {
    QStringList texts;
    static const QRegularExpression cell(
        R"(<c r="A\d+"[^>]*>(?:<is><t>([^<]*)</t></is>|<v>([^<]*)</v>))");
    for (auto it = cell.globalMatch(QString::fromUtf8(sheet)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        texts << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return texts;
}

}  // namespace

class TestRowWriters : public QObject {
    Q_OBJECT
private slots:
    // Rows past a sheet's last go on in the next sheet, after the header again; none is lost.
    void workbookGoesOnInTheNextSheet() {
        if (!WritesXlsx()) QSKIP("this build writes no xlsx");
        QTemporaryDir folder;
        const QString book = folder.filePath("rows.xlsx");
        std::string error;
        std::unique_ptr<RowWriter> rows =
            WorkbookRows(book.toStdString(), tolvane::Arithmetic::Single, error, 3);
        QVERIFY2(rows != nullptr, error.c_str());
        rows->header({"part"}, 1);
        for (int i = 1; i <= 7; ++i) {
            Row row;
            row.fields = {"P-" + std::to_string(i)};
            row.line = static_cast<std::size_t>(i);
            row.input = "1.23 MAX";
            rows->row(row);
        }
        QVERIFY2(rows->close(error), error.c_str());
        const QList<QStringList> expected{{"part", "P-1", "P-2"},
                                          {"part", "P-3", "P-4"},
                                          {"part", "P-5", "P-6"},
                                          {"part", "P-7"}};
        for (int s = 0; s < expected.size(); ++s) {
            const QByteArray sheet =
                Part(book, QStringLiteral("xl/worksheets/sheet%1.xml").arg(s + 1));
            QCOMPARE(FirstColumn(sheet), expected[s]);
            // Each sheet's header stays in view.
            QVERIFY(sheet.contains("state=\"frozen\""));
        }
        QVERIFY(Part(book, "xl/worksheets/sheet5.xml").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRowWriters)
#include "test_row_writers.moc"
