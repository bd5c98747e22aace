// The cells of an .xlsx sheet as the spreadsheet shows them: numbers through their formats, the
// workbook's parts as different writers lay them out, and damaged workbooks refused.
#include <zip.h>

#include <QtTest>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "lists/xlsx_reader.h"

using namespace tolvane::lists;

// Lets the cell type travel through QVariant, which addColumn and QFETCH use for the test data.
Q_DECLARE_METATYPE(XlsxCell::Type)

namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// A workbook of the given parts, zipped by minizip into a temporary file and read back.
std::string Zip(const Parts& parts) {
    // The process id keeps test runs going on at the same time apart. Calls within one run share
    // the path, so each call writes, reads and removes the file before it returns.
    const QString path = QDir::temp().filePath(
        QStringLiteral("tolvane-test-xlsx-%1.xlsx").arg(QCoreApplication::applicationPid()));
    const QByteArray name = path.toLocal8Bit();
    // Creates the archive anew, so a file left over at this path adds nothing to it.
    zipFile zip = zipOpen(name.constData(), APPEND_STATUS_CREATE);
    for (const auto& [file, text] : parts) {
        // minizip writes one entry at a time: open, write and close must finish for one part
        // before the next is opened.
        zipOpenNewFileInZip(zip, file.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the ZIP's central directory, without which the archive cannot be read, so it
    // has to come before the file is opened for reading.
    zipClose(zip, nullptr);
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
    std::ifstream in(name.constData(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(name.constData());
    return bytes;
}

const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The parts every workbook has, around the sheets' XML and the shared strings given.
Parts Workbook(const std::vector<std::pair<std::string, std::string>>& sheets,
               const std::string& strings = "", const std::string& styles = "") {
    std::string list;
    std::string relations;
    Parts parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // One number ties a sheet together: "rId1" in the workbook's list matches the relationship
        // of that id, whose target is the part worksheets/sheet1.xml. Changing one of the three
        // alone would leave the sheet unreachable.
        const std::string n = std::to_string(i + 1);
        list +=
            "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/worksheet\" Target=\"worksheets/sheet" +
                     n + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml", sheets[i].second);
    }
    // Both relationships are written even when no strings or styles are given, and the parts they
    // point to are then absent. Rows without them thus also check that the reader accepts a
    // missing target.
    relations +=
        "<Relationship Id=\"rS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rT\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/styles\" Target=\"styles.xml\"/>";
    // The package's entry point: a reader finds the workbook through this relationship. It comes
    // after the sheets in the archive, so parts have to be looked up by name, not taken in order.
    parts.emplace_back(
        "_rels/.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    parts.emplace_back("xl/workbook.xml",
                       std::string("<workbook xmlns=\"") + kMain +
                           "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships\"><sheets>" +
                           list + "</sheets></workbook>");
    parts.emplace_back(
        "xl/_rels/workbook.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
            relations + "</Relationships>");
    // `strings` holds only the <si> items, and a cell refers to them by position from 0. `styles`
    // is wrapped in its root element in the same way.
    if (!strings.empty())
        parts.emplace_back("xl/sharedStrings.xml",
                           std::string("<sst xmlns=\"") + kMain + "\">" + strings + "</sst>");
    if (!styles.empty())
        parts.emplace_back("xl/styles.xml", std::string("<styleSheet xmlns=\"") + kMain + "\">" +
                                                styles + "</styleSheet>");
    return parts;
}

// Takes ready <row> elements and puts them in the worksheet's default namespace; the row with
// prefixed elements builds its XML by hand instead.
std::string Sheet(const std::string& rows) {
    return std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

// Every row of the sheet as "number: cell|cell|…", dates marked "date:".
QStringList Rows(const std::string& bytes, std::string_view sheet = {}) {
    std::string error;
    // A failed Open gives no sheet and fills `error`. It becomes a single "error:" row, so the
    // tests compare refusals the same way as contents.
    const auto book = XlsxSheet::Open(bytes, sheet, error);
    if (!book) return {QStringLiteral("error: ") + QString::fromStdString(error)};
    QStringList rows;
    // One row object is reused for all calls of next(), which is what lets the test of a shorter
    // row after a longer one catch cells left over.
    XlsxRow row;
    while (book->next(row)) {
        QStringList cells;
        for (const XlsxCell& c : row.cells)
            cells << (c.type == XlsxCell::Type::Date ? QStringLiteral("date:") : QString()) +
                         QString::fromStdString(c.text);
        rows << QString::number(row.number) + ": " + cells.join('|');
    }
    // next() returns false at the end of the sheet and on damage alike; only error() tells them
    // apart. Rows read before the damage stay in the list.
    if (!book->error().empty())
        rows << QStringLiteral("error: ") + QString::fromStdString(book->error());
    return rows;
}

}  // namespace

// Checks number formatting directly through XlsxNumberText, then whole workbooks, which Workbook()
// and Zip() build and Rows() reads back as plain strings.
class TestXlsxReader : public QObject {
    Q_OBJECT
private slots:
    // The digits a number format shows decide the tolerance: they must be the spreadsheet's.
    void numberFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<XlsxCell::Type>("type");
        const auto N = XlsxCell::Type::Number;
        QTest::newRow("0.000 keeps the zero that chose .xxx") << 1.23 << "0.000"
                                                              << "1.230" << N;
        // At 15 digits the value is exactly 1.23450000000000, a true half, so it goes up. Rounding
        // the double itself would depend on which side of the half it is stored.
        QTest::newRow("half up on the 15 digits kept, not on the binary value") << 1.2345 << "0.000"
                                                                                << "1.235" << N;
        // Rounding at the third decimal turns 0.9996 into 1.000; the carry runs through three
        // nines into the whole part, which must then be shown.
        QTest::newRow("a carry into the whole number") << 0.9996 << "0.000"
                                                       << "1.000" << N;
        QTest::newRow("#.000 writes no zero before the point") << 0.5 << "#.000"
                                                               << ".500" << N;
        // One decimal is required and two are optional, so 1.2 gets no trailing zeros.
        QTest::newRow("# makes decimals optional") << 1.2 << "0.0##"
                                                   << "1.2" << N;
        QTest::newRow("thousands") << 1234.5 << "#,##0.00"
                                   << "1,234.50" << N;
        // The sum is stored as about 0.30000000000000004; at 15 significant digits the tail
        // vanishes, and so do the trailing zeros.
        QTest::newRow("General: 15 significant digits, no binary tail") << 0.1 + 0.2 << "General"
                                                                        << "0.3" << N;
        QTest::newRow("General keeps the digits written") << 1.2345 << "General"
                                                          << "1.2345" << N;
        QTest::newRow("an empty code is General") << 25.4 << ""
                                                  << "25.4" << N;
        // The section after the semicolon takes negative numbers and is given the value without
        // its sign. The parentheses stand for the minus, so it must not appear as well.
        QTest::newRow("a negative number's own section") << -1.23 << "0.00;(0.00)"
                                                         << "(1.23)" << N;
        QTest::newRow("a minus without one") << -1.23 << "0.00"
                                             << "-1.23" << N;
        // Text in double quotes is copied as it stands, including the blank before "in", and none
        // of its letters are read as format codes.
        QTest::newRow("literal text around the number") << 0.201 << "\"Ø\"0.000\" in\""
                                                        << "Ø0.201 in" << N;
        QTest::newRow("percent") << 0.125 << "0.0%"
                                 << "12.5%" << N;
        // 12345 is 1.2345 times ten to the fourth; two decimals give 1.23, and the 00 in the code
        // pads the exponent to two digits.
        QTest::newRow("scientific") << 12345.0 << "0.00E+00"
                                    << "1.23E+04" << N;
        QTest::newRow("a fraction up to two-digit denominators") << 0.875 << "# ?\?/?\?"
                                                                 << "7/8" << N;
        QTest::newRow("a whole number and a fraction") << 1.375 << "# ?/?"
                                                       << "1 3/8" << N;
        // The denominator stays as given: 0.40625 × 32 = 13.
        QTest::newRow("a fixed denominator") << 0.40625 << "# ?\?/32"
                                             << "13/32" << N;
        // With no place for a whole number, all of the value goes into the fraction: 1.375 × 8 =
        // 11.
        QTest::newRow("a fraction without a whole part") << 1.375 << "?/?"
                                                         << "11/8" << N;
        // Nothing is left over for the fraction, so it is dropped together with the blank before
        // it instead of showing 0/1.
        QTest::newRow("a fraction of a whole number") << 2.0 << "# ?/?"
                                                      << "2" << N;
        // One ? allows denominators up to 9. 1/3 misses 0.333 by about 0.0003, closer than any
        // other fraction in that range.
        QTest::newRow("the nearest fraction the denominator allows") << 0.333 << "# ?/?"
                                                                     << "1/3" << N;
        // A date comes out as year-month-day whatever its format code says, and the type tells the
        // caller that the number is a date. Someone who typed 7/8 as a size gets serial 45481, not
        // 0.875.
        QTest::newRow("a date format: 7/8 typed, the 8th of July")
            << 45481.0 << "m/d"
            << "2024-07-08" << XlsxCell::Type::Date;
        QTest::newRow("a Japanese date format with its locale")
            << 45481.0 << "[$-411]ge.m.d"
            << "2024-07-08" << XlsxCell::Type::Date;
        // Serial 1 is 1 January 1900, so 59 is 28 February. The spreadsheet gives 60 to a 29
        // February that did not exist, so serials on either side of it need a different offset.
        QTest::newRow("a date before the 29 February 1900 that never was")
            << 59.0 << "yyyy/m/d"
            << "1900-02-28" << XlsxCell::Type::Date;
        // Hours in brackets still make a time format. The whole part 1 gives the first day and the
        // half gives 12:00, so the text is a date with a time, not 36:00.
        QTest::newRow("elapsed hours") << 1.5 << "[h]:mm"
                                       << "1900-01-01 12:00:00" << XlsxCell::Type::Date;
        // The d in [Red] would be a day code outside brackets, so bracketed parts must be left out
        // when looking for date letters.
        QTest::newRow("a colour is no date") << 1.23 << "[Red]0.000"
                                             << "1.230" << N;
        QTest::newRow("text format shows the number as General") << 1.23 << "@"
                                                                 << "1.23" << N;
    }
    void numberFormats() {
        QFETCH(double, value);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QFETCH(XlsxCell::Type, type);
        const XlsxCell cell = XlsxNumberText(value, code.toStdString());
        QCOMPARE(QString::fromStdString(cell.text), shown);
        QCOMPARE(cell.type, type);
    }

    // Workbooks as different writers lay them out.
    void sheets_data() {
        QTest::addColumn<QByteArray>("book");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("rows");
        const std::string styles =
            "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
            "<numFmt numFmtId=\"165\" formatCode=\"# ?/??\"/></numFmts>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
            "<xf numFmtId=\"165\"/><xf numFmtId=\"14\"/></cellXfs>";
        // The last string checks _xHHHH_ escapes: _x000D_ becomes a CR and _x0030_ a 0. _x005F_ is
        // an escaped underscore, so the text after it stays as _x0041_ and must not be decoded a
        // second time to A.
        const std::string strings =
            "<si><t>品番</t></si><si><t>寸法</t></si>"
            "<si><r><t>1.23 </t></r><r><rPr><b/></rPr><t>±0.02</t></r></si>"
            "<si><t>穴</t><rPh sb=\"0\" eb=\"1\"><t>アナ</t></rPh></si>"
            "<si><t>面取り_x000D_\n_x005F_x0041_ C_x0030_</t></si>";
        // A ZIP contains zero bytes, so the array is made with an explicit size.
        const auto book = [](const Parts& parts) {
            const std::string b = Zip(parts);
            return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
        };
        // The second row refers to strings 3 and 2, not in table order. The two runs of string 2
        // are joined to 1.23 ±0.02, and the reading アナ of string 3 is left out.
        QTest::newRow("shared strings, rich text, phonetic runs left out")
            << book(Workbook({{"部品", Sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                             "<c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                                             "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c>"
                                             "<c r=\"B2\" t=\"s\"><v>2</v></c></row>"
                                             "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>4</v></c>"
                                             "</row>")}},
                             strings))
            << QString()
            << QStringList{"1: 品番|寸法", "2: 穴|1.23 ±0.02", "3: 面取り\r\n_x0041_ C0"};
        // The second row uses the same styles in another order with other values, so a format
        // carried over from the cell before would show. Row numbers come from the r attribute and
        // start at 3 here.
        QTest::newRow("number cells through their styles, each again; a date")
            << book(Workbook({{"S", Sheet("<row r=\"3\"><c r=\"A3\" s=\"1\"><v>1.23</v></c>"
                                          "<c r=\"B3\" s=\"2\"><v>0.875</v></c>"
                                          "<c r=\"C3\" s=\"3\"><v>45481</v></c>"
                                          "<c r=\"D3\"><v>2.5</v></c></row>"
                                          "<row r=\"4\"><c r=\"A4\" s=\"2\"><v>-0.5</v></c>"
                                          "<c r=\"B4\" s=\"1\"><v>0</v></c>"
                                          "<c r=\"C4\" s=\"3\"><v>1.5</v></c></row>")}},
                             "", styles))
            << QString()
            << QStringList{"3: 1.230|7/8|date:2024-07-08|2.5",
                           "4: -1/2|0.000|date:1900-01-01 12:00:00"};
        // Columns that a row skips come back as empty cells, so A, B and D appear between the
        // bars. The empty row 2 is not reported at all, and the formula's cell gives its stored
        // result, not its text.
        QTest::newRow("gaps, inline strings, formulas' results, booleans, errors")
            << book(Workbook({{"S", Sheet("<row r=\"1\"><c r=\"C1\" t=\"inlineStr\"><is><t>"
                                          "7/8 MAX</t></is></c><c r=\"E1\" t=\"str\"><f>A1</f>"
                                          "<v>x</v></c></row><row r=\"2\"/>"
                                          "<row r=\"4\"><c r=\"A4\" t=\"b\"><v>1</v></c>"
                                          "<c r=\"B4\" t=\"e\"><v>#N/A</v></c></row>")}}))
            << QString() << QStringList{"1: ||7/8 MAX||x", "4: TRUE|#N/A"};
        // The gap at A2 stands where the row before had a date. It must come back empty in both
        // text and type, or Rows() would mark it "date:".
        QTest::newRow("a shorter row after a longer one keeps nothing of it")
            << book(Workbook({{"S", Sheet("<row r=\"1\"><c r=\"A1\" s=\"3\"><v>45481</v></c>"
                                          "<c r=\"B1\"><v>1</v></c><c r=\"C1\"><v>2</v></c>"
                                          "</row><row r=\"2\"><c r=\"B2\"><v>3</v></c></row>"
                                          "<row r=\"3\"><c r=\"A3\"><v>4</v></c></row>")}},
                             "", styles))
            << QString() << QStringList{"1: date:2024-07-08|1|2", "2: |3", "3: 4"};
        // Without r attributes, rows and cells are numbered in the order they stand. Elements must
        // be recognised by namespace or local name, since the x: prefix is the writer's choice.
        QTest::newRow("prefixed elements, cells and rows without references")
            << book(Workbook({{"S", std::string("<x:worksheet xmlns:x=\"") + kMain +
                                        "\"><x:sheetData><x:row><x:c t=\"inlineStr\"><x:is>"
                                        "<x:t>a</x:t></x:is></x:c><x:c><x:v>1.5</x:v></x:c>"
                                        "</x:row><x:row><x:c><x:v>2</x:v></x:c></x:row>"
                                        "</x:sheetData></x:worksheet>"}}))
            << QString() << QStringList{"1: a|1.5", "2: 2"};
        const QByteArray two = book(Workbook({{"一", Sheet("<row r=\"1\"><c t=\"inlineStr\"><is>"
                                                           "<t>first</t></is></c></row>")},
                                              {"二", Sheet("<row r=\"1\"><c t=\"inlineStr\"><is>"
                                                           "<t>second</t></is></c></row>")}}));
        QTest::newRow("the first sheet unless one is named")
            << two << QString() << QStringList{"1: first"};
        QTest::newRow("a sheet by name") << two << QStringLiteral("二") << QStringList{"1: second"};
        // No sheet is named 2, so the text is taken as a position counted from 1.
        QTest::newRow("a sheet by number")
            << two << QStringLiteral("2") << QStringList{"1: second"};
        QTest::newRow("no such sheet: the message lists them")
            << two << QStringLiteral("三")
            << QStringList{"error: シート 三 がありません (no sheet 三; the workbook has: 一, 二)"};
        // The finished first row is still handed on; the <row> that is never closed yields no row,
        // only the error.
        QTest::newRow("a sheet whose XML breaks off after a row")
            << book(Workbook({{"S", std::string("<worksheet xmlns=\"") + kMain +
                                        "\"><sheetData><row r=\"1\"><c><v>1</v></c></row><row>"}}))
            << QString()
            << QStringList{"1: 1",
                           "error: シートの XML が壊れています (the sheet's XML is damaged: "
                           "no element found)"};
        // The archive itself is valid, so the refusal comes from looking for the workbook's sheets
        // and gives a different reason from the row below.
        QTest::newRow("a ZIP that is no workbook")
            << book({{"hello.txt", "hello"}}) << QString()
            << QStringList{
                   "error: Excel のブック (.xlsx) として読めません (not an Excel workbook "
                   "(.xlsx): シートの一覧がない / no list of sheets)"};
        // Starts with the four bytes of a ZIP entry and has nothing of an archive after them, so a
        // check of the signature alone would let it through.
        QTest::newRow("no ZIP at all") << QByteArray("PK\x03\x04 not really", 15) << QString()
                                       << QStringList{
                                              "error: Excel のブック (.xlsx) として読めません "
                                              "(not an Excel workbook (.xlsx): ZIP として"
                                              "読めない / no ZIP archive)"};
    }
    void sheets() {
        QFETCH(QByteArray, book);
        QFETCH(QString, sheet);
        QFETCH(QStringList, rows);
        // Kept in a local because Rows() takes a view of it. An empty name gives an empty view,
        // which selects the first sheet.
        const QByteArray name = sheet.toUtf8();
        QCOMPARE(Rows(std::string(book.constData(), static_cast<std::size_t>(book.size())),
                      std::string_view(name.constData(), static_cast<std::size_t>(name.size()))),
                 rows);
    }
};

// A QCoreApplication is enough here, as the tests touch files and strings only.
QTEST_GUILESS_MAIN(TestXlsxReader)
#include "test_xlsx_reader.moc"
