// Fraction texts box by box: the four tests with each box's messages, and the millimetre values.
#include <QtTest>

#include "fraction/fraction_text.h"
#include "rules/numbers.h"

using namespace tolvane;

// FractionBox travels through a data column in everyBox_data(), which needs the type known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(tolvane::FractionBox)

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The expected wording is spelled out here instead of being fetched by message id, so a changed
// message text fails these tests.
const QString kBadDimension = QStringLiteral("寸法の値が正しくありません。");
const QString kBadTolerance = QStringLiteral("公差の値が正しくありません。");
// A marker of this test, not a message to the user: it stands for a text that passed the tests but
// gave an empty optional.
const QString kNoValue = QStringLiteral("no millimetre value");

// The message of each box for: empty or "0"; no "/"; a piece empty or "0".
struct BoxMessages {
    const char* name;
    FractionBox box;
    QString wholeText;
    QString noSlash;
    QString badPiece;
};
// The boxes fall into three groups. The dimension boxes give one message throughout; the tg boxes
// and ts23 give the tolerance message until a piece is bad; ts21 and ts22 switch to the dimension
// message as soon as the solidus is missing.
const BoxMessages kBoxes[] = {
    {"txt_dim21", FractionBox::Dim21, kBadDimension, kBadDimension, kBadDimension},
    {"txt_dim22", FractionBox::Dim22, kBadDimension, kBadDimension, kBadDimension},
    {"txt_tg21", FractionBox::Tg21, kBadTolerance, kBadTolerance, kBadDimension},
    {"txt_tg22", FractionBox::Tg22, kBadTolerance, kBadTolerance, kBadDimension},
    {"txt_tg23", FractionBox::Tg23, kBadTolerance, kBadTolerance, kBadDimension},
    {"txt_tg24", FractionBox::Tg24, kBadTolerance, kBadTolerance, kBadDimension},
    {"txt_ts23", FractionBox::Ts23, kBadTolerance, kBadTolerance, kBadDimension},
    {"txt_ts21", FractionBox::Ts21, kBadTolerance, kBadDimension, kBadDimension},
    {"txt_ts22", FractionBox::Ts22, kBadTolerance, kBadDimension, kBadDimension},
};

// What the user gets from one text in one box: the message, or the millimetre value as shown.
QString Shown(const QString& text, FractionBox box) {
    // The string is named so that it lives until the end of the function, while the pieces read
    // from it are still in use.
    const std::string bytes = text.toStdString();
    const auto read = ReadFractionText(bytes, box);
    if (const auto* message = std::get_if<MessageId>(&read)) return Q(MessageFor(*message).text);
    const FractionPieces& pieces = std::get<FractionPieces>(read);
    // A second stage that can fail by itself: the pieces have passed the text tests, but may not
    // be numbers or may give no value in range.
    const std::optional<float> mm =
        SingleArithmetic::FractionMm(pieces.numerator, pieces.denominator);
    return mm ? Q(SingleToText(*mm)) : kNoValue;
}

}  // namespace

class TestFractionText : public QObject {
    Q_OBJECT
private slots:
    void everyBox_data();
    void everyBox();
    void pieces();
};

void TestFractionText::everyBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<FractionBox>("box");
    QTest::addColumn<QString>("outcome");

    for (const BoxMessages& b : kBoxes) {
        // Captures the current box by reference, which works because the lambda is used up within
        // the same pass of the loop. The box name in front keeps the row names distinct across
        // boxes.
        auto row = [&](const char* what, const QString& text, const QString& outcome) {
            QTest::addRow("%s: %s", b.name, what) << text << b.box << outcome;
        };
        // Test 1: the whole text.
        row("empty", "", b.wholeText);
        row("exactly 0", "0", b.wholeText);
        // Test 2: a half-width solidus.
        row("whole number 7", "7", b.noSlash);
        row("decimal 0.875", "0.875", b.noSlash);
        // The full-width character is not the separator, so the text counts as having no solidus.
        row("full-width solidus", QStringLiteral("7／8"), b.noSlash);
        // Test 4: the numerator and the denominator.
        row("empty denominator 7/", "7/", b.badPiece);
        row("empty numerator /8", "/8", b.badPiece);
        row("numerator 0", "0/8", b.badPiece);
        row("denominator 0", "7/0", b.badPiece);
        // Passing every test.
        row("7/8", "7/8", "22.225");
        // The piece tests compare with the exact text "0", so "00" passes and is evaluated as
        // zero.
        row("texts that are not exactly 0 pass: 00/8", "00/8", "0");
        // Passing every test without a millimetre value.
        row("numerator not a number a/8", "a/8", kNoValue);
    }

    // The remaining rows concern the value, and FractionMm is not told the box, so a single box is
    // enough.
    auto row = [](const char* what, const QString& text, const QString& outcome) {
        QTest::addRow("txt_dim21: %s", what) << text << FractionBox::Dim21 << outcome;
    };
    row("3/4", "3/4", "19.05");
    row("1/64", "1/64", "0.396875");
    row("1/3 divided in double precision", "1/3", "8.466666");
    row("1/8", "1/8", "3.175");
    row("further pieces ignored 7/8/9", "7/8/9", "22.225");
    row("trailing slash ignored 7/8/", "7/8/", "22.225");
    row("negative numerator", "-7/8", "-22.225");
    row("blanks around each number", "7 / 8", "22.225");
    row("decimal numerator", "0.5/1", "12.7");
    row("exponent numerator", "1E1/16", "15.875");
    // A single blank is neither empty nor "0", so it gets past the piece test and fails when read
    // as a number.
    row("blank alone as numerator passes the piece test", " /8", kNoValue);
    // The split is at the solidus, giving "1 3" and "4". The blank inside the numerator is not
    // skipped as blanks at its ends are.
    row("mixed number", "1 3/4", kNoValue);
    row("zero denominator 7/00", "7/00", kNoValue);
    row("zero denominator 7/0.0", "7/0.0", kNoValue);
    row("zero over zero", "00/00", kNoValue);
    // 1E-400 is below the smallest double and becomes 0, which ends like a written zero
    // denominator.
    row("denominator underflowing to zero", "1/1E-400", kNoValue);
    row("millimetres beyond single range", "1E38/1", kNoValue);
    row("numerator beyond double range", "1E400/1", kNoValue);
    // Both numbers fit a double, but their quotient 1E600 does not, so checking the pieces alone
    // would miss this case.
    row("quotient beyond double range", "1E300/1E-300", kNoValue);
    // 2.54E+38 lies just under the single limit of about 3.4E+38, while the 1E38 row above gives
    // 2.54E+39 and is refused.
    row("largest that fits", "1E37/1", "2.54E+38");
    row("tiny value in exponent form", "1/1000000", "2.54E-05");
}

void TestFractionText::everyBox() {
    QFETCH(QString, text);
    QFETCH(FractionBox, box);
    QFETCH(QString, outcome);
    QCOMPARE(Shown(text, box), outcome);
}

// A text that passes gives the first two pieces between its solidi, whatever follows them.
void TestFractionText::pieces() {
    using Read = std::variant<MessageId, FractionPieces>;
    QCOMPARE(ReadFractionText("7/8/9", FractionBox::Dim21), Read(FractionPieces{"7", "8"}));
    // The blanks stay in the pieces, so the split does no trimming; that "7 / 8" still has a value
    // is due to the conversion that follows.
    QCOMPARE(ReadFractionText(" 1 / 64/", FractionBox::Ts21), Read(FractionPieces{" 1 ", " 64"}));
    QCOMPARE(ReadFractionText("/64", FractionBox::Ts22), Read(MessageId::MsgFracBadDimension));
}

QTEST_APPLESS_MAIN(TestFractionText)
#include "test_fraction_text.moc"
