// A result in the drawing's notation, one form of each, as every writer gives it: the drawing
// column, the text format's converted and unconverted values, and the browser page's drawings.
#include <QtTest>

#include "lists/batch_rows.h"
#include "lists/row_formats.h"
#include "lists/text_converter.h"

using namespace tolvane;
using namespace tolvane::lists;

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Only the slot for two decimals and the fraction tolerance are filled, so a decimal line without
// a tolerance must have two decimals in these tests.
GeneralTolerances Table() {
    GeneralTolerances t;
    t.decimal[1] = "0.01";
    t.fraction = "1/64";
    return t;
}

}  // namespace

// One line is converted once into a Row, for the drawing column and the text format, and once more
// through TextConverter, for the page. The tables hold the values worked out by hand from 25.4 mm
// to the inch.
class TestDrawingText : public QObject {
    Q_OBJECT
private slots:
    void everyWriter_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("drawing");    // the drawing column
        QTest::addColumn<QString>("converted");  // the text format, the page
        QTest::addColumn<QString>("raw");
        // 1.23 × 25.4 = 31.242 and 0.01 × 25.4 = 0.254. The tolerance came from the table and not
        // from the line, so the drawing leaves it out.
        QTest::newRow("general: the dimension alone in the drawing") << "1.23"
                                                                     << "31.24"
                                                                     << "31.24 ±0.25"
                                                                     << "31.242 ±0.254";
        QTest::newRow("±") << "1.23 ±0.02"
                           << "31.24 ±0.51"
                           << "31.24 ±0.51"
                           << "31.242 ±0.508";
        // All three converted values share one decimal: 31.242, 0.254 and 1.27 become 31.2, 0.3
        // and 1.3.
        QTest::newRow("+ and -") << "1.23 +0.01 -0.05"
                                 << "31.2 +0.3 -1.3"
                                 << "31.2 +0.3 -1.3"
                                 << "31.242 +0.254 -1.27";
        // The upper limit is 1.009 × 25.4 = 25.6286, cut to 25.628 and not rounded to 25.629,
        // which would lie outside the tolerance. The lower, 25.527, is exact.
        QTest::newRow("a specified tolerance given as limits, lower first") << "1.005 +.004"
                                                                            << "25.527 ~ 25.628"
                                                                            << "25.527 ~ 25.628"
                                                                            << "25.527 ~ 25.6286";
        // A maximum is cut, 31.242 to 31.24, and the minimum below is raised to 31.25, so neither
        // result passes the limit written.
        QTest::newRow("MAX after its value") << "1.23 MAX"
                                             << "31.24 MAX"
                                             << "31.24 MAX"
                                             << "31.242 MAX";
        QTest::newRow("MIN after its value") << "1.23 min"
                                             << "31.25 MIN"
                                             << "31.25 MIN"
                                             << "31.242 MIN";
        // Both limits move inwards: 31.115 is raised to 31.12 and 31.496 cut to 31.49.
        QTest::newRow("limits") << "1.225 - 1.240"
                                << "31.12 ~ 31.49"
                                << "31.12 ~ 31.49"
                                << "31.115 ~ 31.496";
        QTest::newRow("fraction general") << "7/8"
                                          << "22.23"
                                          << "22.23 ±0.4"
                                          << "22.225 ±0.396875";
        // The limits come from the unrounded values: 22.225 - 0.396875 = 21.828125 gives 21.83,
        // and the sum 22.621875 gives 22.62. The drawing writes ±0.40 where the panel drops the
        // zero.
        QTest::newRow("fraction ±: its limits after 又は in the converted panel only")
            << "7/8 ±1/64"
            << "22.23 ±0.40"
            << "22.23 ±0.4 又は 21.83 ~ 22.62"
            << "22.225 ±0.396875";
        // 22.225 - 1.5875 = 20.6375 and 22.225 + 0.79375 = 23.01875, each rounded to the nearest
        // hundredth.
        QTest::newRow("fraction + and -") << "7/8 +1/32 -1/16"
                                          << "22.23 +0.79 -1.59"
                                          << "22.23 +0.79 -1.59 又は 20.64 ~ 23.02"
                                          << "22.225 +0.79375 -1.5875";
        QTest::newRow("fraction MAX") << "7/8 MAX"
                                      << "22.22 MAX"
                                      << "22.22 MAX"
                                      << "22.225 MAX";
        // The unconverted value is cut after six decimals; rounding would end it in 7.
        QTest::newRow("fraction MIN") << "1/3 MIN"
                                      << "8.47 MIN"
                                      << "8.47 MIN"
                                      << "8.466666 MIN";
        // Fraction limits go to the nearest hundredth, so the upper one, 22.225, becomes 22.23,
        // where the MAX of the same 7/8 is cut to 22.22.
        QTest::newRow("fraction limits") << "3/4 - 7/8"
                                         << "19.05 ~ 22.23"
                                         << "19.05 ~ 22.23"
                                         << "19.05 ~ 22.225";
        // The drawing keeps the method's decimals, which the windows' texts drop at the end.
        QTest::newRow("the drawing's zeros: limits at 3 decimals") << "1.000 - 1.002"
                                                                   << "25.400 ~ 25.450"
                                                                   << "25.4 ~ 25.45"
                                                                   << "25.4 ~ 25.4508";
        // 39.37 × 25.4 = 999.998, which two decimals round up to 1000.00.
        QTest::newRow("the drawing's zeros: ± at 2 decimals") << "39.37 ±.01"
                                                              << "1000.00 ±0.25"
                                                              << "1000 ±0.25"
                                                              << "999.998 ±0.254";
        // 1.500 has three decimals, and so has the drawing's 38.100, although the product is
        // exactly 38.1.
        QTest::newRow("the drawing's zeros: MAX keeps the decimals written") << "1.500 MAX"
                                                                             << "38.100 MAX"
                                                                             << "38.1 MAX"
                                                                             << "38.1 MAX";
        // The side missing from the line is written as -0, and the lower limit is then the
        // dimension itself, 22.23.
        QTest::newRow("a zero deviation stays 0") << "7/8 +1/32"
                                                  << "22.23 +0.79 -0"
                                                  << "22.23 +0.79 -0 又は 22.23 ~ 23.02"
                                                  << "22.225 +0.79375 -0";
        QTest::newRow("marks around the drawing only") << "Ø1.23 MAX TYP"
                                                       << "Ø31.24 MAX TYP"
                                                       << "31.24 MAX"
                                                       << "31.242 MAX";
        // The page still gets a line for this row, a tab alone, so the last comparison holds with
        // empty texts.
        QTest::newRow("an error row writes none") << "1.23 ±"
                                                  << ""
                                                  << ""
                                                  << "";
    }
    void everyWriter() {
        QFETCH(QString, line);
        QFETCH(QString, drawing);
        QFETCH(QString, converted);
        QFETCH(QString, raw);
        const std::string text = line.toStdString();

        Converter converter(KindChoice::Auto, Table());
        Row row;
        QVERIFY(converter.convert(text, false, 1, row));
        QCOMPARE(Q(row.drawing), drawing);

        std::string out;
        AppendRow(Format::Text, row, out);
        // An error row has no values to look for in the text line. In the others the blank after
        // the converted values keeps a longer number from passing: 31.24 does not match 31.241.
        if (row.error.empty()) {
            // The number, the input, then the converted values padded; after the method, the
            // unconverted ones.
            QVERIFY2(Q(out).mid(25).startsWith(converted + " "), out.c_str());
            // Anchored at the end, so nothing may stand between the method's ×25.4 and the
            // unconverted values, or after them.
            QVERIFY2(Q(out).endsWith("×25.4 " + raw + "\n"), out.c_str());
        }

        // The page's converted values carry the marks (pageMarks).
        if (!row.prefix.empty() || !row.suffix.empty()) return;
        // Built afresh for every line, so no table changed by an earlier one carries over.
        TextConverter page(KindChoice::Auto, Table(), Format::Csv);
        std::string rows;
        std::string drawings;
        page.convert(text, true, rows, &drawings);
        // Each row is one line, the converted and unconverted values parted by a tab.
        QCOMPARE(Q(drawings), converted + "\t" + raw + "\n");
    }

    // The page's converted values with the drawing's marks around them, blanks as written.
    void pageMarks_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("converted");
        // 0.201 ∓ 0.005 gives 0.196 and 0.206, which are 4.9784 and 5.2324 mm, written as 4.98 and
        // 5.23.
        QTest::newRow("a count and a diameter") << "4X Ø.201±.005"
                                                << "4X Ø4.98 ~ 5.23";
        QTest::newRow("a blank after the count") << "4X .201 ±.005"
                                                 << "4X 4.98 ~ 5.23";
        QTest::newRow("after MAX") << "Ø1.23 MAX TYP"
                                   << "Ø31.24 MAX TYP";
        // The tolerance from the table goes inside the parentheses, since the closing one belongs
        // to the marks after the value.
        QTest::newRow("a general tolerance in parentheses") << "(Ø1.23) REF"
                                                            << "(Ø31.24 ±0.25) REF";
        // TYP comes once, after the whole text with its limits, and not after the first value.
        QTest::newRow("after 又は") << "7/8 ±1/64 TYP"
                                    << "22.23 ±0.4 又は 21.83 ~ 22.62 TYP";
    }
    void pageMarks() {
        QFETCH(QString, line);
        QFETCH(QString, converted);
        TextConverter page(KindChoice::Auto, Table(), Format::Csv);
        std::string rows;
        std::string drawings;
        const QByteArray text = line.toUtf8();
        page.convert({text.constData(), static_cast<std::size_t>(text.size())}, true, rows,
                     &drawings);
        // Only the part before the tab is compared; everyWriter covers the unconverted part.
        QCOMPARE(Q(drawings).section('\t', 0, 0), converted);
    }
};

// Nothing here needs an application object or an event loop, so none is created.
QTEST_APPLESS_MAIN(TestDrawingText)
#include "test_drawing_text.moc"
