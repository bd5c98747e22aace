// The records of CSV and TSV sheets: where a record ends over its lines, its fields, and the
// dimension column chosen as --column chooses it.
#include <QtTest>

#include "lists/sheet_input.h"
#include "lists/sheet_records.h"

using namespace tolvane::lists;

namespace {

// Converts from UTF-8 to Qt strings, so that QCOMPARE can compare whole lists and print the entry
// that differs.
QStringList Fields(const std::vector<std::string>& fields) {
    QStringList list;
    for (const std::string& f : fields) list << QString::fromStdString(f);
    return list;
}

// What a sheet reader hands on: the header, then each record as "number:text".
struct Recorded final : SheetRecords {
    void header(const std::vector<std::string>& names, std::size_t dimensionField) override {
        fields = Fields(names);
        dimension = static_cast<int>(dimensionField);
    }
    // The text comes as one unsplit record, quotes and line breaks included, so the expected rows
    // show those too. A string_view need not end in a zero byte, hence the explicit size.
    void record(std::string_view text, bool, std::size_t number, RecordFlags) override {
        records << QString::number(number) + ":" +
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    QStringList fields;
    // Stays -1 when ReadSheet refuses the column before it calls header(); the failure rows of
    // sheetColumns_data expect exactly that.
    int dimension = -1;
    QStringList records;
};

}  // namespace

// Tests the layers from the bottom up: RecordScanner with SplitRecord on lines already cut,
// RecordReader over a LineReader on raw bytes, then ReadSheet handing its result to a Recorded.
// QtTest runs a slot once for each row of the slot with the same name and _data.
class TestSheetRecords : public QObject {
    Q_OBJECT
private slots:
    // Lines joined into records as the reader joins them (by LF), then split; with the forms
    // the split finds, a letter a field: p written as it is, q in quotes around it as it is, .
    // not known.
    void records_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QStringList>("forms");
        using R = QList<QStringList>;
        // A separator at the end still opens a field, so three commas make four fields. Empty
        // fields count as written as they are.
        QTest::newRow("plain fields, an empty one, an empty last")
            << QStringList{"a,,c,"} << ',' << R{{"a", "", "c", ""}} << QStringList{"pppp"};
        QTest::newRow("an empty line is one empty field")
            << QStringList{""} << ',' << R{{""}} << QStringList{"p"};
        // The second field is not 'q' because undoing the doubled quotes makes it differ from the
        // text between its outer quotes.
        QTest::newRow("quoted: separators, doubled quotes")
            << QStringList{"\"1,5\",\"say \"\"MAX\"\"\",x"} << ',' << R{{"1,5", "say \"MAX\"", "x"}}
            << QStringList{"q.p"};
        // The first three lines make one record. Its middle field has form '.' although it holds
        // no doubled quote: running over several lines is enough.
        QTest::newRow("a quoted field over three lines, then the next record")
            << QStringList{"a,\"one", "two", "three\",b", "c"} << ','
            << R{{"a", "one\ntwo\nthree", "b"}, {"c"}} << QStringList{"p.p", "p"};
        // Only a quote at the start of a field opens quoting. The field equals its raw text here,
        // yet the expected form is '.', not 'p'.
        QTest::newRow("a quote inside an unquoted field is a quote")
            << QStringList{"1.23\",b"} << ',' << R{{"1.23\"", "b"}} << QStringList{".p"};
        // Once a quoted part has closed, the rest of the field is taken literally: "a"b gives ab,
        // and the last quote in "u,v"w" stays as part of the text.
        QTest::newRow("text after the closing quote is kept")
            << QStringList{"\"a\"b,\"x,y\"z,\"u,v\"w\""} << ',' << R{{"ab", "x,yz", "u,vw\""}}
            << QStringList{".q."};
        QTest::newRow("tabs separate, commas do not")
            << QStringList{"a,b\t\"c\td\"\te"} << '\t' << R{{"a,b", "c\td", "e"}}
            << QStringList{"pqp"};
        // The two quotes ending the first line are one escaped quote, not a closing one. A scanner
        // that took the last quote as closing would end the record a line early.
        QTest::newRow("a doubled quote at a line's end keeps the field open")
            << QStringList{"\"a\"\"", "b\""} << ',' << R{{"a\"\nb"}} << QStringList{"."};
    }
    void records() {
        QFETCH(QStringList, lines);
        QFETCH(char, separator);
        QFETCH(QList<QStringList>, records);
        QFETCH(QStringList, forms);
        // One scanner serves all the lines of a row. It sees one line at a time, so it has to
        // remember an open quote between calls and start afresh after a record ends.
        RecordScanner scanner(separator);
        QList<QStringList> got;
        QStringList gotForms;
        std::string record;
        bool open = false;  // a record goes on from the line before
        for (const QString& line : lines) {
            const std::string text = line.toStdString();
            if (open) record += "\n";
            record += text;
            // ends() gets the new line alone, not the joined record; passing the joined text would
            // count the earlier quotes again.
            open = !scanner.ends(text);
            if (open) continue;
            std::vector<std::string> fields;
            const FieldForms found = SplitRecord(record, separator, fields);
            QCOMPARE(found.separator, separator);
            got << Fields(fields);
            QString form;
            // Bit i of each mask belongs to field i. The plain mask is asked first, so a field set
            // in both would show as 'p'.
            for (std::size_t i = 0; i < fields.size(); ++i)
                form += ((found.plain >> i) & 1) != 0    ? 'p'
                        : ((found.quoted >> i) & 1) != 0 ? 'q'
                                                         : '.';
            gotForms << form;
            record.clear();
        }
        // A record is added to the results only when it ends, so without this check one left open
        // would show up merely as a missing entry.
        QVERIFY2(!open, "every record ended");
        QCOMPARE(got, records);
        QCOMPARE(gotForms, forms);
    }

    // Records read from bytes: a quote left open gives its record up to the line where it
    // opened, and the lines after that are read again; `most` bounds a record and a line.
    void readerRecovers_data() {
        // In the expected records, " @n" gives the line where the unclosed quote opened and " cut"
        // marks a line shortened to the limit; readerRecovers() appends both.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("most");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("open at the end: its line alone, then the lines after it")
            << QByteArray("a,\"b\nc\nd\n") << 100 << QStringList{"a,\"b @1", "c", "d"};
        // Joining the first two lines takes 4 + 1 + 5 = 10 bytes, over the limit of 8, so the
        // reader gives up on the quote there. The last line's quotes close within the limit, so it
        // carries no mark.
        QTest::newRow("open past the limit")
            << QByteArray("a,\"b\nccccc\nddddd\ne,\"f\"\n") << 8
            << QStringList{"a,\"b @1", "ccccc", "ddddd", "e,\"f\""};
        QTest::newRow("opened again on the record's second line")
            << QByteArray("h\n\"x\ny\",z,\"w\nv\n") << 100
            << QStringList{"h", "\"x\ny\",z,\"w @3", "v"};
        // The ten-byte line is cut to its first 8 bytes and flagged. The record before it is given
        // up to its own first line, as with any quote left open.
        QTest::newRow("a line too long inside the quotes is a record of its own")
            << QByteArray("a,\"b\n0123456789\nc\n") << 8
            << QStringList{"a,\"b @1", "01234567 cut", "c"};
        // A lone CR ends a line just as CR LF does, and inside quotes the original line ends are
        // kept rather than turned into LF.
        QTest::newRow("CR alone and CR LF inside a field as they were")
            << QByteArray("\"a\rb\r\nc\"\rd\r") << 100 << QStringList{"\"a\rb\r\nc\"", "d"};
    }
    void readerRecovers() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, most);
        QFETCH(QStringList, records);
        const auto size = static_cast<std::size_t>(most);
        // The reader works on a view, so `bytes` has to outlive it.
        LineReader lines(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), size);
        RecordReader reader(lines, ',', size);
        QStringList got;
        std::string_view record;
        bool cut = false;
        // The text is copied into a QString before next() is called again, so the test does not
        // rely on the view staying valid.
        while (reader.next(record, cut)) {
            QString text = QString::fromUtf8(record.data(), static_cast<qsizetype>(record.size()));
            // Line numbers start at 1, which leaves 0 to mean that no quote was left open.
            if (reader.openQuoteLine() != 0) text += " @" + QString::number(reader.openQuoteLine());
            if (cut) text += " cut";
            got << text;
        }
        QCOMPARE(got, records);
    }

    // The separator of a sheet without one by its name, and a header cell found with blanks
    // around it.
    void separatorAndHeader() {
        QCOMPARE(SeparatorOf("a\tb,c\td"), '\t');
        QCOMPARE(SeparatorOf("a,b"), ',');
        // Outside the quotes stand one tab and one comma, and the answer is a comma. Counting the
        // quoted tab too would give two tabs to one comma, as in the first check, which answers
        // tab.
        QCOMPARE(SeparatorOf("\"x\ty\"\tz,w"), ',');  // a tab inside quotes is no separator
        QCOMPARE(SeparatorOf(""), ',');
        // The result is a zero-based index. Blanks are ignored around the header cells here and
        // around the wanted name in the next check.
        QCOMPARE(FindField("寸法", {" 品番 ", "\t寸法 "}), std::optional<std::size_t>(1));
        QCOMPARE(FindField(" 寸法", {"寸法"}), std::optional<std::size_t>(0));
        QCOMPARE(FindField("径", {"寸法"}), std::nullopt);
    }

    // The dimension column chosen as --column chooses it: by a header's name (trimmed), by a
    // column's letters where no header has them, by number; or the message naming the fields.
    void sheetColumns_data() {
        // An empty name and a number of 0 mean "not given". `number` counts from 1 while the
        // expected `dimension` counts from 0, so field 3 gives 2.
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("dimension");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("failure");
        const QString sheet = " 品番 , 寸法 \nA,1.23\nB,\"7/8\n±1/64\"\n";
        // Blanks are ignored for the match only: the header is handed on with them. The last
        // record spans two lines and must arrive whole.
        QTest::newRow("by its header") << sheet << "寸法" << 0 << QStringList{" 品番 ", " 寸法 "}
                                       << 1 << QStringList{"2:A,1.23", "3:B,\"7/8\n±1/64\""} << "";
        // No header is called B, so it is read as the second column's letter. With no header
        // recognised, the names are made up and the first record is handed on as data.
        QTest::newRow("by letters: the first record is a row")
            << sheet << "B" << 0 << QStringList{"field1", "field2"} << 1
            << QStringList{"1: 品番 , 寸法 ", "2:A,1.23", "3:B,\"7/8\n±1/64\""} << "";
        // Nothing in the call names the separator; three fields come out only if the tabs were
        // recognised from the text.
        QTest::newRow("by number") << "a\tb\tc\n"
                                   << "" << 3 << QStringList{"field1", "field2", "field3"} << 2
                                   << QStringList{"1:a\tb\tc"} << "";
        // The message joins the names with a comma and a blank and keeps the blanks of the cells,
        // hence the two spaces before 寸法.
        QTest::newRow("no such header")
            << sheet << "径" << 0 << QStringList{} << -1 << QStringList{}
            << "no column '径' in the header of s.csv:  品番 ,  寸法 ";
        QTest::newRow("no such field") << sheet << "" << 3 << QStringList{} << -1 << QStringList{}
                                       << "no field 3 in the first record of s.csv";
    }
    void sheetColumns() {
        QFETCH(QString, sheet);
        QFETCH(QString, name);
        QFETCH(int, number);
        const QByteArray bytes = sheet.toUtf8();
        LineReader reader(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            kMaxRecordBytes);
        reader.begin(0, Encoding::Utf8);
        Source source{"s.csv", "UTF-8", SheetShape{0, 0, 0}};
        std::size_t width = 0;
        Recorded out;
        // ReadSheet returns a message on failure and nothing on success, so value_or("") turns
        // success into an empty string.
        const auto said =
            ReadSheet(reader, source, true,
                      {name.toStdString(), static_cast<std::size_t>(number), false}, width, out);
        QFETCH(QString, failure);
        const QString message = QString::fromStdString(said.value_or(""));
        // A row that expects success demands an empty message; one that expects failure demands
        // only that the message contain the given part.
        QVERIFY2(failure.isEmpty() ? message.isEmpty() : message.contains(failure),
                 qPrintable(message));
        QTEST(out.fields, "fields");
        QTEST(out.dimension, "dimension");
        QTEST(out.records, "records");
    }

    // A field written back and read again is the same field.
    void fieldsWrittenReadBack_data() {
        // Each field is tried with both separators, so the comma and the tab are each ordinary
        // text in one pass and need protection in the other.
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "1.23 ±0.02";
        QTest::newRow("a comma") << "穴, 2個";
        QTest::newRow("quotes") << "\"1.23\" MAX";
        QTest::newRow("CR LF") << "面取り\r\nC0.5";
        QTest::newRow("a tab") << "a\tb";
        QTest::newRow("empty") << "";
    }
    void fieldsWrittenReadBack() {
        QFETCH(QString, field);
        for (const char separator : {',', '\t'}) {
            std::string record;
            AppendField(field.toStdString(), separator, record);
            // AppendField leaves the separator to its caller. The "x" after it shows that the
            // field ends where it should: 穴, 2個 written bare with a comma separator would come
            // back as two fields before the x.
            record.push_back(separator);
            AppendField("x", separator, record);
            std::vector<std::string> fields;
            SplitRecord(record, separator, fields);
            QCOMPARE(Fields(fields), (QStringList{field, "x"}));
        }
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSheetRecords)
#include "test_sheet_records.moc"
