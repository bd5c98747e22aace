// Execute as a pure function: typed inputs in, the texts of each box (or the one message) out.
#include <QtTest>

#include "fraction/fraction_execute.h"
#include "rules/converter_inputs.h"
#include "tests/result_texts.h"

using namespace tolvane;
using namespace tolvane::testing;

// Lets Qt Test store a MessageId in a data column and hand it back through QFETCH. The macro
// specializes a Qt template, so it stands at global scope with the full type name.
Q_DECLARE_METATYPE(tolvane::MessageId)

namespace {

// Passes the length explicitly, so the view need not end in a null character. The bytes are read
// as UTF-8 because the message and method texts are Japanese.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Inputs as a user leaves them: the choice path, then the texts of the boxes that path reads.
// Paths: none, nominal, tg21..tg24 (general tolerance, that slot on), general (no slot on),
// specified (no input kind), symmetric, separate, one side (no side), plus side, minus side
// (the other side's box keeps the text given), maxmin (neither), max, min, limits.
ConverterInputs Inputs(const QString& path, const QString& dim, const QString& second,
                       const QString& third) {
    using namespace converter_inputs;
    // The QString cells of a row become UTF-8 std::string here, since the inputs are built from
    // standard strings.
    const std::string p = path.toStdString();
    const std::string d = dim.toStdString();
    const std::string two = second.toStdString();
    const std::string three = third.toStdString();
    if (p == "none") {
        // Texts everywhere, no choice at all.
        ConverterInputs in;
        // Each text box is filled, so a message from this path can come from the missing choice
        // and not from an empty box.
        in.dimension = d;
        in.lowerDimension = in.symmetricText = in.plusText = in.minusText = "1/64";
        in.generalTexts = {"1/64", "1/64", "1/64", "1/64"};
        return in;
    }
    if (p == "limits") return Limits(d, two);
    // The fourth character gives the slot number: "tg21" has p[3] == '1' and selects slot 1,
    // "tg24" selects slot 4. A path beginning with "tg" therefore needs a digit from 1 to 4 in
    // that place.
    if (p.starts_with("tg")) return General(d, p[3] - '0', two);
    if (p == "general") {
        // General tolerance is switched on, but no slot is chosen and the texts passed for the
        // slot are dropped. This gives the rows that expect the missing slot to be reported.
        ConverterInputs in = Standard(d);
        in.generalTolerance = true;
        return in;
    }
    if (p == "specified") return Specified(d);
    if (p == "symmetric") return Symmetric(d, two);
    if (p == "separate") return PlusMinus(d, two, three);
    if (p == "one side") {
        // Starts from separate input with both tolerance texts in place and then ticks the
        // one-sided choice. Neither side is selected, so the state stops between the check box and
        // the side.
        ConverterInputs in = PlusMinus(d, two, three);
        in.oneSided = true;
        return in;
    }
    if (p == "plus side") {
        ConverterInputs in = PlusOnly(d, two);
        // The builder takes the plus text alone. The other box is filled afterwards, so a row can
        // put a text there that would give a message if it were read.
        in.minusText = three;
        return in;
    }
    if (p == "minus side") {
        // Mirror image of the plus side: the third text is the one that counts, and the second
        // lands in the box that must be ignored.
        ConverterInputs in = MinusOnly(d, three);
        in.plusText = two;
        return in;
    }
    if (p == "maxmin") return MaxMin(d, false, false);
    if (p == "max") return Max(d);
    if (p == "min") return Min(d);
    // "nominal" has no test of its own and ends here, as does any path name not matched above. A
    // new path needs its own branch, otherwise its rows run as a plain standard dimension without
    // a tolerance type.
    return Standard(d);
}

}  // namespace

// Qt Test pairs each slot with the one of the same name plus "_data": the data slot fills the
// table first, then the test slot runs once per row. Renaming one of a pair without the other
// breaks the link.
class TestFractionExecute : public QObject {
    Q_OBJECT
private slots:
    void results_data();
    void results();
    void messages_data();
    void messages();
};

void TestFractionExecute::results_data() {
    // The << operators of a row fill the columns in this order, and results() fetches them by
    // these names, so order, names and types must change together. Unused text cells still need an
    // empty string.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dim");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<QString>("raw");
    // The method texts: every value rounded, a MAX value cut (a MIN value raised: minTail).
    const QString roundTail = QStringLiteral(" | 3桁目を4捨5入し2桁表示");
    // The tail begins with the same " | " that results() puts between the panel texts and the
    // method text, so the expected cell can be compared as one string.
    const QString cutTail = QStringLiteral(" | 3桁目を切捨て2桁表示");

    // General tolerance: dimension and slot rounded to 2 decimals.
    QTest::newRow("general 3/4 ±1/64, trailing zero of 0.40 not shown")
        << "tg21"
        << "3/4"
        << "1/64"
        << ""
        << "dimension=19.05 tolerance=0.4" + roundTail << "dimension=19.05 tolerance=0.396875";
    // 25.4 / 3 is 8.4666..., shown unrounded as 8.466666 and rounded to 8.47. The fourth slot must
    // give the same tolerance as the first does for the same text.
    QTest::newRow("general 1/3 ±1/64 in the fourth slot")
        << "tg24"
        << "1/3"
        << "1/64"
        << ""
        << "dimension=8.47 tolerance=0.4" + roundTail << "dimension=8.466666 tolerance=0.396875";
    // 25.4 / 8 is exactly 3.175, a tie at the third decimal, and must become 3.18. The MAX row for
    // 1/8 further down cuts the same value to 3.17.
    QTest::newRow("general exact half 1/8 rounds up")
        << "tg22"
        << "1/8"
        << "1/8"
        << ""
        << "dimension=3.18 tolerance=3.18" + roundTail << "dimension=3.175 tolerance=3.175";
    // -7/8 inch is -22.225 mm and must become -22.23. Rounding ties toward positive infinity would
    // give -22.22, so this row fixes the direction for negative values.
    QTest::newRow("general negative numerator, half away from zero")
        << "tg23"
        << "-7/8"
        << "1/64"
        << ""
        << "dimension=-22.23 tolerance=0.4" + roundTail << "dimension=-22.225 tolerance=0.396875";
    // "00" is not the exact text "0", so it passes the text test and counts as the number 0. The
    // slot text shows that blanks around the pieces and a third piece do no harm: 7/8 inch is
    // 22.225, rounded to 22.23.
    QTest::newRow("general 00/8 is zero")
        << "tg21"
        << "00/8"
        << "7 / 8/9"
        << ""
        << "dimension=0 tolerance=22.23" + roundTail << "dimension=0 tolerance=22.225";

    // Symmetric: limits from the unrounded values.
    QTest::newRow("symmetric 3/4 ±1/64")
        << "symmetric"
        << "3/4"
        << "1/64"
        << ""
        << "dimension=19.05 tolerance=0.4 upper=19.45 lower=18.65" + roundTail
        << "dimension=19.05 tolerance=0.396875";
    // 8.466666 + 0.396875 = 8.863541, which rounds to 8.86. Adding the displayed values would give
    // 8.87, so this row fails if rounding moves ahead of the addition.
    QTest::newRow("symmetric 1/3 ±1/64: upper 8.86, not 8.47+0.4")
        << "symmetric"
        << "1/3"
        << "1/64"
        << ""
        << "dimension=8.47 tolerance=0.4 upper=8.86 lower=8.07" + roundTail
        << "dimension=8.466666 tolerance=0.396875";

    // Separate plus and minus.
    QTest::newRow("separate 1/3 +1/64 -1/32: lower 7.67, not 8.47-0.79")
        << "separate"
        << "1/3"
        << "1/64"
        << "1/32"
        << "dimension=8.47 plus=0.4 minus=0.79 upper=8.86 lower=7.67" + roundTail
        << "dimension=8.466666 plus=0.396875 minus=0.79375";
    // The limits come from 19.05 + 0.396875 = 19.446875 and 19.05 - 0.79375 = 18.25625, each
    // rounded after the sum is formed.
    QTest::newRow("separate 3/4 +1/64 -1/32")
        << "separate"
        << "3/4"
        << "1/64"
        << "1/32"
        << "dimension=19.05 plus=0.4 minus=0.79 upper=19.45 lower=18.26" + roundTail
        << "dimension=19.05 plus=0.396875 minus=0.79375";
    // The minus value is subtracted with its own sign: 19.05 - (-0.396875) = 19.446875. Both
    // limits therefore show 19.45, and the typed sign is neither refused nor dropped.
    QTest::newRow("separate minus typed with a sign raises the lower limit")
        << "separate"
        << "3/4"
        << "1/64"
        << "-1/64"
        << "dimension=19.05 plus=0.4 minus=-0.4 upper=19.45 lower=19.45" + roundTail
        << "dimension=19.05 plus=0.396875 minus=-0.396875";

    // One side: the other side is 0 by the choice, its box not read.
    QTest::newRow("plus side 3/4 +1/64")
        << "plus side"
        << "3/4"
        << "1/64"
        << "not read"
        << "dimension=19.05 plus=0.4 minus=0 upper=19.45 lower=19.05" + roundTail
        << "dimension=19.05 plus=0.396875 minus=0";
    // "not read" has no solidus, so reading the plus box would end in a message instead of a
    // result. The upper limit equals the dimension because the plus value is 0.
    QTest::newRow("minus side 3/4 -1/32")
        << "minus side"
        << "3/4"
        << "not read"
        << "1/32"
        << "dimension=19.05 plus=0 minus=0.79 upper=19.05 lower=18.26" + roundTail
        << "dimension=19.05 plus=0 minus=0.79375";

    // MAX cut, MIN raised at 2 decimals, each with its method text.
    const QString minTail = QStringLiteral(" | 3桁目を切上げ2桁表示");
    // The rows from here pair MAX and MIN on the same fraction, so the two directions can be
    // compared. 22.225 is cut to 22.22 for MAX and raised to 22.23 for MIN.
    QTest::newRow("MAX 7/8") << "max"
                             << "7/8"
                             << ""
                             << ""
                             << "max=22.22" + cutTail << "max=22.225";
    QTest::newRow("MIN 7/8") << "min"
                             << "7/8"
                             << ""
                             << ""
                             << "min=22.23" + minTail << "min=22.225";
    QTest::newRow("MAX 1/8") << "max"
                             << "1/8"
                             << ""
                             << ""
                             << "max=3.17" + cutTail << "max=3.175";
    QTest::newRow("MIN 1/8") << "min"
                             << "1/8"
                             << ""
                             << ""
                             << "min=3.18" + minTail << "min=3.175";
    // 8.466666 would round to 8.47, so the expected 8.46 shows that MAX really cuts. The MIN row
    // on 1/3 cannot tell raising from rounding, since both give 8.47.
    QTest::newRow("MAX 1/3") << "max"
                             << "1/3"
                             << ""
                             << ""
                             << "max=8.46" + cutTail << "max=8.466666";
    QTest::newRow("MIN 1/3") << "min"
                             << "1/3"
                             << ""
                             << ""
                             << "min=8.47" + minTail << "min=8.466666";
    // Cutting 0.396875 leaves 0.39, where ordinary rounding would give 0.4.
    QTest::newRow("MAX 1/64") << "max"
                              << "1/64"
                              << ""
                              << ""
                              << "max=0.39" + cutTail << "max=0.396875";
    // Raising gives 0.40, and the trailing zero is not shown, as with the rounded values.
    QTest::newRow("MIN 1/64 shows 0.4") << "min"
                                        << "1/64"
                                        << ""
                                        << ""
                                        << "min=0.4" + minTail << "min=0.396875";
    // 3/4 inch is 19.05 with nothing left beyond the second decimal, so raising must leave it
    // alone. A raise that added a unit regardless would show 19.06.
    QTest::newRow("MIN 3/4, third decimal 0, not raised") << "min"
                                                          << "3/4"
                                                          << ""
                                                          << ""
                                                          << "min=19.05" + minTail << "min=19.05";
    // 5 inches are 127 mm: no decimal point, no padding with zeros, and nothing to cut. The method
    // text is given all the same.
    QTest::newRow("MAX 5/1 whole number") << "max"
                                          << "5/1"
                                          << ""
                                          << ""
                                          << "max=127" + cutTail << "max=127";
    QTest::newRow("MIN 5/1 whole number") << "min"
                                          << "5/1"
                                          << ""
                                          << ""
                                          << "min=127" + minTail << "min=127";
    // The value is 0.0000254, though its text reads 2.54E-05. Cutting the digits of that text
    // would leave 2.54, so the expected 0 proves that the plain notation is used.
    QTest::newRow("MAX in exponent form is cut on its plain notation")
        << "max"
        << "1/1000000"
        << ""
        << ""
        << "max=0" + cutTail << "max=2.54E-05";
    // The third decimal of 0.0000254 is itself 0, yet the result is 0.01. Any remainder beyond the
    // second decimal raises a MIN value, not just a nonzero third digit.
    QTest::newRow("MIN in exponent form is raised to one unit")
        << "min"
        << "1/1000000"
        << ""
        << ""
        << "min=0.01" + minTail << "min=2.54E-05";

    // Limits: both rounded to 2 decimals, order not tested.
    QTest::newRow("limits 15/16 and 3/4")
        << "limits"
        << "15/16"
        << "3/4"
        << ""
        << "upper=23.81 lower=19.05" + roundTail << "upper=23.8125 lower=19.05";
    // The first box stays the upper limit even when it holds the smaller value: 19.05 over 23.81
    // is reported as typed.
    QTest::newRow("limits swapped, no message")
        << "limits"
        << "3/4"
        << "15/16"
        << ""
        << "upper=19.05 lower=23.81" + roundTail << "upper=19.05 lower=23.8125";
}

void TestFractionExecute::results() {
    QFETCH(QString, path);
    QFETCH(QString, dim);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(QString, converted);
    QFETCH(QString, raw);

    // This overload returns either the result or a single message. The other overload, used below,
    // writes into a result owned by the caller.
    const ConversionOutcome outcome = ExecuteFraction(Inputs(path, dim, second, third));
    // A message here means the row failed. QFAIL prints its text and leaves the function, so the
    // std::get that follows is reached with a result in hand.
    if (const auto* message = std::get_if<MessageId>(&outcome))
        QFAIL(qPrintable(Q(MessageFor(*message).text)));
    const ConversionResult& r = std::get<ConversionResult>(outcome);
    // Dimension texts and method text are compared as one string, so a missing, extra or reordered
    // entry in the panel fails as well as a wrong number.
    QCOMPARE(Panel(r.converted) + " | " + Q(r.method), converted);
    QCOMPARE(Panel(r.raw), raw);
    // The form the core gives holds the meanings written; only a general tolerance is one.
    QCOMPARE(Held(r.converted), MeaningsOf(r.form));
    // Checked in both directions: "tg" rows must give the General form and the others must not.
    // The path "general" without a slot ends in a message and so does not belong in this table.
    QCOMPARE(r.form == ResultForm::General, path.startsWith("tg"));
    // Written into a result that held another line's texts: the same, nothing left over.
    ConversionResult reused = Used();
    // This overload reports through an optional: empty means success and the result is in the last
    // argument.
    QVERIFY(!ExecuteFraction(Inputs(path, dim, second, third), Arithmetic::Single, reused));
    // Whole results are compared, so a text from the earlier contents that was not overwritten
    // shows up as a difference.
    QCOMPARE(reused, r);
    // The converted texts alone: the same values and method, no unconverted text.
    ConversionResult convertedOnly = Used();
    // Starts from a used result again, so raw texts that were merely skipped, and not emptied,
    // would be found below.
    QVERIFY(!ExecuteFraction(Inputs(path, dim, second, third), Arithmetic::Single, convertedOnly,
                             ResultTexts::ConvertedOnly));
    // reused equals r at this point. With its raw texts emptied it is the exact expectation for
    // the converted-only call: the rest unchanged and raw in its default state.
    reused.raw = {};
    QCOMPARE(convertedOnly, reused);
}

void TestFractionExecute::messages_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dim");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    // The expected message is held as an id rather than as text, so messages() can check the id
    // and the wording separately.
    QTest::addColumn<MessageId>("message");

    using M = MessageId;
    // Dispatch.
    QTest::newRow("no dimension type, whatever the texts") << "none"
                                                           << "3/4"
                                                           << ""
                                                           << "" << M::MsgFracSelectDimensionType;
    // The dimension is valid here, so the one thing lacking is the tolerance type.
    QTest::newRow("nominal, no tolerance type") << "nominal"
                                                << "3/4"
                                                << ""
                                                << "" << M::MsgFracSelectToleranceType;
    // General tolerance: dimension first, then the slot, then its text.
    QTest::newRow("general: empty dimension before missing slot") << "general"
                                                                  << ""
                                                                  << ""
                                                                  << "" << M::MsgFracBadDimension;
    // A missing slot gives the same message as a bad tolerance text. There is no separate message
    // asking for a slot.
    QTest::newRow("general: no slot") << "general"
                                      << "3/4"
                                      << ""
                                      << "" << M::MsgFracBadTolerance;
    QTest::newRow("general: slot without slash") << "tg21"
                                                 << "3/4"
                                                 << "0.01"
                                                 << "" << M::MsgFracBadTolerance;
    // The text has a solidus, so the fault lies in a piece, and a bad piece is reported as a bad
    // dimension even in a tolerance box.
    QTest::newRow("general: slot denominator 0") << "tg22"
                                                 << "3/4"
                                                 << "1/0"
                                                 << "" << M::MsgFracBadDimension;
    // "00" passes the text tests, unlike "0", and fails later because division by zero gives no
    // value. The message is the same in both cases.
    QTest::newRow("general: slot 1/00 has no value") << "tg23"
                                                     << "3/4"
                                                     << "1/00"
                                                     << "" << M::MsgFracBadDimension;
    // Specified: dimension, input kind, side, then the tolerance boxes.
    QTest::newRow("specified: valid dimension, no input kind")
        << "specified"
        << "3/4"
        << ""
        << "" << M::MsgFracSelectSpecifiedInputType;
    QTest::newRow("specified: empty dimension before input kind") << "specified"
                                                                  << ""
                                                                  << ""
                                                                  << "" << M::MsgFracBadDimension;
    // "a/8" passes the text tests and has no millimetre value. Getting the dimension message, not
    // the one about the input kind, shows that the value is formed first.
    QTest::newRow("specified: a/8 is converted before the input kind is looked at")
        << "specified"
        << "a/8"
        << ""
        << "" << M::MsgFracBadDimension;
    QTest::newRow("symmetric: ± without slash") << "symmetric"
                                                << "3/4"
                                                << "0.01"
                                                << "" << M::MsgFracBadTolerance;
    // The numerator "0" is refused as a piece, so a symmetric tolerance of zero cannot be entered
    // this way.
    QTest::newRow("symmetric: ± numerator 0") << "symmetric"
                                              << "3/4"
                                              << "0/64"
                                              << "" << M::MsgFracBadDimension;
    // The whole text "0" gives the tolerance message, while the next row, which lacks a solidus,
    // gives the dimension message. The plus and minus boxes differ here from the ± box, where a
    // missing solidus is a tolerance fault.
    QTest::newRow("separate: minus 0") << "separate"
                                       << "3/4"
                                       << "1/64"
                                       << "0" << M::MsgFracBadTolerance;
    QTest::newRow("separate: minus 0.01 without slash") << "separate"
                                                        << "3/4"
                                                        << "1/64"
                                                        << "0.01" << M::MsgFracBadDimension;
    // The two faults have different messages: an empty plus box is a bad tolerance, "7" in the
    // minus box a bad dimension. The expected message therefore tells which box was read first.
    QTest::newRow("separate: both bad, the plus box speaks first") << "separate"
                                                                   << "3/4"
                                                                   << ""
                                                                   << "7" << M::MsgFracBadTolerance;
    // The empty minus box would give the tolerance message. The dimension message shows that the
    // plus text is fully converted, not just tested, before the minus box is looked at.
    QTest::newRow("separate: plus 1 3/4 has no value before the minus is read")
        << "separate"
        << "3/4"
        << "1 3/4"
        << "" << M::MsgFracBadDimension;
    // The dimension and the plus text are both usable, so the missing side is what stops the run.
    QTest::newRow("one side: no side chosen") << "one side"
                                              << "3/4"
                                              << "1/64"
                                              << "" << M::MsgFracSelectSide;
    QTest::newRow("one side: empty dimension before side") << "one side"
                                                           << ""
                                                           << ""
                                                           << "" << M::MsgFracBadDimension;
    // The valid text in the minus box must not stand in for the empty plus box.
    QTest::newRow("plus side: empty plus box") << "plus side"
                                               << "3/4"
                                               << ""
                                               << "1/64" << M::MsgFracBadTolerance;
    QTest::newRow("minus side: minus box 7/0.0") << "minus side"
                                                 << "3/4"
                                                 << "1/64"
                                                 << "7/0.0" << M::MsgFracBadDimension;
    // MAX/MIN: the choice before the dimension.
    QTest::newRow("maxmin: neither, empty dimension") << "maxmin"
                                                      << ""
                                                      << ""
                                                      << "" << M::MsgFracSelectMaxOrMin;
    // With the choice made, the same empty dimension gives a different message from the row above.
    // Together they fix the order: choice first, then text.
    QTest::newRow("max: empty dimension") << "max"
                                          << ""
                                          << ""
                                          << "" << M::MsgFracBadDimension;
    QTest::newRow("min: 7/00") << "min"
                               << "7/00"
                               << ""
                               << "" << M::MsgFracBadDimension;
    // Limits.
    QTest::newRow("limits: empty second box") << "limits"
                                              << "3/4"
                                              << ""
                                              << "" << M::MsgFracBadDimension;
    // The second box is valid, so the message comes from the first. "1 3" before the solidus is
    // not a number.
    QTest::newRow("limits: first box 1 3/4") << "limits"
                                             << "1 3/4"
                                             << "3/4"
                                             << "" << M::MsgFracBadDimension;
    // Beyond the single range: a value, or a limit formed from two values that fit.
    QTest::newRow("dimension beyond single range") << "tg21"
                                                   << "1E38/1"
                                                   << "1/64"
                                                   << "" << M::MsgFracBadDimension;
    // Both pieces pass the text tests, and 0 / 0 has no value. The zero numerator must not turn
    // this into a result of 0.
    QTest::newRow("zero over zero") << "max"
                                    << "00/00"
                                    << ""
                                    << "" << M::MsgFracBadDimension;
    // 1E37 inches are 2.54E38 mm and fit a single, whose largest value is about 3.4E38. The sum
    // 5.08E38 does not, so the limit needs a range check of its own.
    QTest::newRow("symmetric upper limit beyond single range") << "symmetric"
                                                               << "1E37/1"
                                                               << "1E37/1"
                                                               << "" << M::MsgFracBadDimension;
    // The upper limit still fits here; the lower one, -2.54E38 - 2.54E38, does not. One limit out
    // of range is enough to refuse the whole result.
    QTest::newRow("separate lower limit beyond single range") << "separate"
                                                              << "-1E37/1"
                                                              << "1/64"
                                                              << "1E37/1" << M::MsgFracBadDimension;
}

void TestFractionExecute::messages() {
    QFETCH(QString, path);
    QFETCH(QString, dim);
    QFETCH(QString, second);
    QFETCH(QString, third);
    QFETCH(MessageId, message);

    const ConversionOutcome outcome = ExecuteFraction(Inputs(path, dim, second, third));
    // Checked before the std::get below, which would throw if a result had come back instead of a
    // message.
    QVERIFY(std::holds_alternative<MessageId>(outcome));
    // Comparing the texts makes a failure print both messages in readable form. The id itself is
    // compared by the next check.
    QCOMPARE(Q(MessageFor(std::get<MessageId>(outcome)).text), Q(MessageFor(message).text));
    ConversionResult reused = Used();
    QCOMPARE(ExecuteFraction(Inputs(path, dim, second, third), Arithmetic::Single, reused),
             std::optional<MessageId>(message));
    // The result held earlier texts before the call, so after a message its form must have been
    // reset and must not still describe them.
    QVERIFY(reused.form == ResultForm::Empty);
    // Leaving out the raw texts must not change which message comes first, so the same id is
    // expected here.
    QCOMPARE(ExecuteFraction(Inputs(path, dim, second, third), Arithmetic::Single, reused,
                             ResultTexts::ConvertedOnly),
             std::optional<MessageId>(message));
}

// Generates a main without an application object, as these tests use neither widgets nor an event
// loop.
QTEST_APPLESS_MAIN(TestFractionExecute)
#include "test_fraction_execute.moc"
