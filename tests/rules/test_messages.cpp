// The catalogue: every identifier has its entry, lines joined by one carriage return.
#include <QtTest>
#include <set>

#include "rules/messages.h"

using namespace tolvane;

namespace {
// The view carries its own length and need not end in a null, so the length is passed on.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    // Walks the identifiers as integers from 0, so they must stay contiguous and
    // MsgExactBeyondRange must stay the last. Inserting one before it moves the count off 19 and
    // fails the final check until that number is raised.
    void everyIdentifierOnce() {
        std::set<std::string_view> texts;
        for (int i = 0; i <= static_cast<int>(MessageId::MsgExactBeyondRange); ++i) {
            const auto id = static_cast<MessageId>(i);
            const Message& m = MessageFor(id);
            QCOMPARE(m.id, id);
            // insert gives false in second when an equal text is already in the set, so two
            // identifiers sharing one text fail here.
            QVERIFY(texts.insert(m.text).second);
            QVERIFY(!m.text.empty());
            QVERIFY(m.text.find('\n') == std::string_view::npos);  // no line feed anywhere
        }
        QCOMPARE(texts.size(), std::size_t{19});
    }
    void multiLineTextsUseOneCarriageReturn() {
        QCOMPARE(
            Q(MessageFor(MessageId::MsgDecBadDimension).text),
            QString::fromUtf8("寸法値の入力が正しくありません。\r正しい数値を入力して下さい。"));
        // Three separators, hence four lines.
        QCOMPARE(Q(MessageFor(MessageId::MsgDecToleranceTooFine).text).count(QLatin1Char('\r')), 3);
    }
    void titlesAndIcons() {
        QCOMPARE(Q(MessageFor(MessageId::MsgChooseConversionKind).title),
                 QString::fromUtf8("選択："));
        QCOMPARE(Q(MessageFor(MessageId::MsgDecBadTolerance).title), QString::fromUtf8("入力："));
        // The space before the full-width colon belongs to the expected title; the entry checked
        // just above has none.
        QCOMPARE(Q(MessageFor(MessageId::MsgFracBadTolerance).title), QString::fromUtf8("入力 ："));
        QCOMPARE(Q(MessageFor(MessageId::MsgFracSelectSide).title), QString::fromUtf8("選択 ："));
        QCOMPARE(MessageFor(MessageId::MsgDecMinTooManyDigits).icon, MessageIcon::Warning);
        QCOMPARE(Q(MessageFor(MessageId::MsgDecSpecifiedToleranceDefect).title),
                 QString::fromUtf8("注意："));
        QCOMPARE(MessageFor(MessageId::MsgDecNotHalfWidthNumber).icon, MessageIcon::Information);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
