// Columns a text takes in a terminal, which the text format pads by.
#include <QtTest>

#include "lists/display_width.h"

using namespace tolvane::lists;

class TestDisplayWidth : public QObject {
    Q_OBJECT
private slots:
    void widths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        // Ten characters but eleven bytes, as ± takes two in UTF-8: a count of bytes would fail
        // here.
        QTest::newRow("ASCII, a column each") << "1.23 ±0.02" << 10;
        // Six wide characters and one blank: 6 × 2 + 1 = 13.
        QTest::newRow("kanji and kana, two each") << "寸法 スンポウ" << 13;
        // The half-width ﾟ is a character of its own and takes a column, unlike the combining
        // accent further down.
        QTest::newRow("half-width katakana, one each") << "ｽﾝﾎﾟｳ" << 5;
        QTest::newRow("full-width letters and digits") << "１．２３ＭＡＸ" << 14;
        QTest::newRow("ambiguous marks count narrow") << "±×Ø°" << 4;
        QTest::newRow("a combining mark takes none") << "e\u0301" << 1;
        QTest::newRow("a zero-width space takes none") << "1\u200B2" << 2;
        QTest::newRow("an emoji takes two") << "\U0001F527" << 2;
        QTest::newRow("controls take none") << "a\tb" << 2;
    }
    void widths() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        const QByteArray utf8 = text.toUtf8();
        // QCOMPARE wants the same type on both sides, hence the cast of the expected int.
        QCOMPARE(DisplayWidth({utf8.constData(), static_cast<std::size_t>(utf8.size())}),
                 static_cast<std::size_t>(columns));
    }
};

QTEST_GUILESS_MAIN(TestDisplayWidth)
#include "test_display_width.moc"
