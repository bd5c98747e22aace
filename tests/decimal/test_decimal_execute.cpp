// The decimal Execute as tables: the texts a user types in, the texts the boxes show (or the
// one message) out.
#include <QtTest>
#include <map>
#include <string>

#include "decimal/decimal_execute.h"
#include "rules/converter_inputs.h"
#include "tests/result_texts.h"

using namespace tolvane;
using namespace tolvane::testing;
using namespace tolvane::converter_inputs;

// QTest::addColumn and QFETCH store the inputs in a QVariant-like cell, which needs the type
// registered. The macro has to stand at global scope and before the first use of the type in a
// column.
Q_DECLARE_METATYPE(tolvane::ConverterInputs)

namespace {

// No general-tolerance slot chosen: the tolerance stays typed in ".xx".
ConverterInputs NoSlotChosen(std::string dimension, std::string tolerance) {
    // General both fills the slot and marks it as chosen. Clearing the marks afterwards leaves the
    // text in place, which is the state that the "no slot" rows need.
    ConverterInputs in = General(std::move(dimension), 2, std::move(tolerance));
    in.generalSlots = {};
    return in;
}

// ---- Outcomes as text ----

QString MessageName(MessageId id) {
    // The names are those the tables expect. An id that is not in the map becomes "another
    // message", which no row expects, so an unforeseen message fails its row instead of passing
    // unnoticed.
    static const std::map<MessageId, QString> kNames{
        {MessageId::MsgDecSelectDimensionType, "MsgDecSelectDimensionType"},
        {MessageId::MsgDecSelectToleranceType, "MsgDecSelectToleranceType"},
        {MessageId::MsgDecSelectMaxOrMin, "MsgDecSelectMaxOrMin"},
        {MessageId::MsgDecBadDimension, "MsgDecBadDimension"},
        {MessageId::MsgDecNotHalfWidthNumber, "MsgDecNotHalfWidthNumber"},
        {MessageId::MsgDecSelectGeneralTolerance, "MsgDecSelectGeneralTolerance"},
        {MessageId::MsgDecBadTolerance, "MsgDecBadTolerance"},
        {MessageId::MsgDecSpecifiedToleranceDefect, "MsgDecSpecifiedToleranceDefect"},
        {MessageId::MsgDecToleranceTooFine, "MsgDecToleranceTooFine"},
        {MessageId::MsgDecMinTooManyDigits, "MsgDecMinTooManyDigits"},
    };
    const auto found = kNames.find(id);
    return found == kNames.end() ? QStringLiteral("another message") : found->second;
}

// "converted meanings | method | unconverted meanings", or the message's name.
QString Describe(const ConversionOutcome& outcome) {
    // The outcome holds either a message or a result. Once get_if finds no message, the std::get
    // below cannot throw.
    if (const auto* id = std::get_if<MessageId>(&outcome)) return MessageName(*id);
    const auto& r = std::get<ConversionResult>(outcome);
    return Panel(r.converted) + " | " + QString::fromStdString(r.method) + " | " + Panel(r.raw);
}

}  // namespace

// The "_data" slots build ConverterInputs with the helpers from the included headers and pair them
// with one expected text; their partners all run check(). That function calls ExecuteDecimal in
// three ways and wants the same answer from each, so one row covers the returned outcome, the
// reused result and the converted-only result. Where a row breaks two rules at once, the expected
// message fixes which rule is tested first.
class TestDecimalExecute : public QObject {
    Q_OBJECT
private:
    void addColumns() {
        QTest::addColumn<ConverterInputs>("inputs");
        QTest::addColumn<QString>("expected");
    }
    // QFETCH reads the current row of the running slot's table, so this works for any slot whose
    // "_data" partner called addColumns().
    void check() {
        QFETCH(ConverterInputs, inputs);
        QFETCH(QString, expected);
        QCOMPARE(Describe(ExecuteDecimal(inputs)), expected);
        // Written into a result that held another line's texts: the same, nothing left over.
        ConversionResult reused = Used();
        // This form returns the message, if there is one, and writes the texts into its last
        // argument. After a message the texts are not compared with the row, yet the two checks on
        // the form below still run: the form must agree with the texts held and must not be
        // General.
        const std::optional<MessageId> message = ExecuteDecimal(inputs, Arithmetic::Single, reused);
        QCOMPARE(Describe(message ? ConversionOutcome(*message) : ConversionOutcome(reused)),
                 expected);
        // The form the core gives holds the meanings written; only a general tolerance is one.
        QCOMPARE(Held(reused.converted), MeaningsOf(reused.form));
        QCOMPARE(reused.form == ResultForm::General,
                 !message && inputs.standardDimension && inputs.generalTolerance);
        // The converted texts alone: the same message, or the same values and method and no
        // unconverted text.
        ConversionResult converted = Used();
        // The result starts from Used() again, so an unconverted text left over from before would
        // show up in the comparison below.
        QCOMPARE(ExecuteDecimal(inputs, Arithmetic::Single, converted, ResultTexts::ConvertedOnly),
                 message);
        // After a message the two results are not compared. Otherwise the unconverted texts are
        // cleared from the full result, so one comparison covers the converted texts, the method
        // and the form and also demands that the short way left raw empty.
        if (!message) {
            reused.raw = {};
            QCOMPARE(converted, reused);
        }
    }

private slots:
    void dispatch_data() {
        addColumns();
        // The dimension and tolerance are good on their own, so nothing but the missing dimension
        // type can cause the message.
        ConverterInputs noType = General("1.23", 2, "0.02");
        noType.standardDimension = false;
        QTest::newRow("no dimension type, whatever the boxes hold")
            << noType << "MsgDecSelectDimensionType";
        // Two things are wrong here, and the message shows that the tolerance type is asked for
        // before the dimension is looked at.
        QTest::newRow("no tolerance type comes before the empty dimension")
            << Standard("") << "MsgDecSelectToleranceType";
        // The marks that would lead to a general tolerance or to MAX/MIN are set on purpose. The
        // result must still be that of the two limits: 1.25 x 25.4 = 31.75 gives 31.8, and 1.20 x
        // 25.4 = 30.48 gives 30.5.
        ConverterInputs limitsWithOthers = Limits("1.25", "1.20");
        limitsWithOthers.generalTolerance = limitsWithOthers.maxMin = limitsWithOthers.min = true;
        limitsWithOthers.generalSlots[0] = true;
        QTest::newRow("limit dimensions ignore the tolerance type and MAX/MIN options")
            << limitsWithOthers
            << "upper=31.8 lower=30.5 | 2桁目を4捨5入して1桁表示 | upper=31.75 lower=30.48";
    }
    // Qt finds dispatch_data by this slot's name plus "_data", so the two must be renamed
    // together. The same holds for the pairs below.
    void dispatch() { check(); }

    void validation_data() {
        addColumns();
        QTest::newRow("empty dimension") << General("", 2, "0.02") << "MsgDecBadDimension";
        QTest::newRow("dimension 0") << General("0", 2, "0.02") << "MsgDecBadDimension";
        QTest::newRow("dimension -1.5") << General("-1.5", 2, "0.02") << "MsgDecBadDimension";
        QTest::newRow("dimension 1.2a") << General("1.2a", 2, "0.02") << "MsgDecNotHalfWidthNumber";
        // Empty and zero are a bad dimension, while a text that cannot be read as a number gets
        // the other message. A blank belongs to the second kind.
        QTest::newRow("a blank is not empty but no number")
            << General(" ", 2, "0.02") << "MsgDecNotHalfWidthNumber";
        QTest::newRow("full-width digits")
            << General("１.２３", 2, "0.02") << "MsgDecNotHalfWidthNumber";
        // 1E+38 fits in single precision, whose largest value is about 3.4E+38, but 25.4 times as
        // much does not. The overflow is reported with the same message as an unreadable text.
        QTest::newRow("1E+38 passes but overflows in millimetres")
            << General("1E+38", 2, "0.02") << "MsgDecNotHalfWidthNumber";
        QTest::newRow("tolerance beyond single precision")
            << General("1.23", 2, "1E+39") << "MsgDecNotHalfWidthNumber";
    }
    void validation() { check(); }

    void generalTolerance_data() {
        addColumns();
        // The band is twice the tolerance, 2 x 0.02 = 0.04, and it alone sets the number of
        // decimals. A band equal to a bound stays on the finer side: 31.242 gives 31.24, and 0.508
        // gives 0.51. The next row's band of 0.042 is just over and keeps one decimal.
        QTest::newRow("0.02: band equal to 0.04 keeps 2 decimals")
            << General("1.23", 2, "0.02")
            << "dimension=31.24 tolerance=0.51 | 3桁目を4捨5入し2桁表示 | dimension=31.242 "
               "tolerance=0.508";
        QTest::newRow("0.021: 1 decimal")
            << General("1.23", 2, "0.021")
            << "dimension=31.2 tolerance=0.5 | 2桁目を4捨5入し1桁表示 | dimension=31.242 "
               "tolerance=0.5334";
        QTest::newRow("0.002: band equal to 0.004 keeps 3 decimals")
            << General("1.23", 3, "0.002")
            << "dimension=31.242 tolerance=0.051 | 4桁目を4捨5入し3桁表示 | dimension=31.242 "
               "tolerance=0.0508";
        QTest::newRow("0.0021: 2 decimals")
            << General("1.23", 3, "0.0021")
            << "dimension=31.24 tolerance=0.05 | 3桁目を4捨5入し2桁表示 | dimension=31.242 "
               "tolerance=0.05334";
        // Three decimals is as fine as a general tolerance gets. A band of 0.0002 gives four
        // decimals for a specified tolerance, but here 0.00254 is shown as 0.003.
        QTest::newRow("0.0001: no lower end, 3 decimals")
            << General("1.23", 4, "0.0001")
            << "dimension=31.242 tolerance=0.003 | 4桁目を4捨5入し3桁表示 | dimension=31.242 "
               "tolerance=0.00254";
        QTest::newRow("2.5 with 0.1 in the .x slot")
            << General("2.5", 1, "0.1")
            << "dimension=63.5 tolerance=2.5 | 2桁目を4捨5入し1桁表示 | dimension=63.5 "
               "tolerance=2.54";
        // 3.9624 x 25.4 = 100.64496, which is 100.64 to two decimals. Rounding the shown 100.645
        // again would give 100.65, so the converted text must come from the value and not from the
        // unconverted text.
        QTest::newRow("3.9624 rounds once: 100.64496 is not 100.65")
            << General("3.9624", 2, "0.01")
            << "dimension=100.64 tolerance=0.25 | 3桁目を4捨5入し2桁表示 | dimension=100.645 "
               "tolerance=0.254";
        // The result is the same as with 0.02 in the second slot: the slot that holds the
        // tolerance has no say in the decimals.
        QTest::newRow("any slot with any dimension")
            << General("1.23", 4, "0.02")
            << "dimension=31.24 tolerance=0.51 | 3桁目を4捨5入し2桁表示 | dimension=31.242 "
               "tolerance=0.508";

        // The text of an unchosen slot must not stand in for the empty chosen one.
        ConverterInputs emptyChosen = General("1.23", 3, "");
        emptyChosen.generalTexts[0] = "0.02";
        QTest::newRow("chosen slot empty, another filled") << emptyChosen << "MsgDecBadTolerance";
        ConverterInputs filledNoneChosen = NoSlotChosen("1.23", "0.02");
        filledNoneChosen.generalTexts = {"0.1", "0.02", "0.002", "0.0002"};
        QTest::newRow("filled slots, none chosen")
            << filledNoneChosen << "MsgDecSelectGeneralTolerance";
        // There are four slots, so asking General for a fifth marks none of them, and the outcome
        // is that of no choice.
        QTest::newRow("a slot the window lacks: none chosen")
            << General("1.23", 5, "0.02") << "MsgDecSelectGeneralTolerance";
        QTest::newRow("empty dimension, no slot: the dimension first")
            << NoSlotChosen("", "") << "MsgDecBadDimension";
        QTest::newRow("tolerance 0") << General("1.23", 2, "0") << "MsgDecBadTolerance";
        QTest::newRow("tolerance abc") << General("1.23", 2, "abc") << "MsgDecNotHalfWidthNumber";
    }
    void generalTolerance() { check(); }

    void specifiedTolerance_data() {
        addColumns();
        // Here the band is the sum of both sides. From 0.02 upwards the dimension and tolerances
        // are rounded to the nearest; below that the result turns into an upper and a lower limit.
        // 0.01 + 0.01 is exactly on the bound and still gives a tolerance.
        QTest::newRow("±0.01: band equal to 0.02, nearest")
            << Symmetric("1.23", "0.01")
            << "dimension=31.24 tolerance=0.25 | 3桁目を4捨5入し2桁表示 | dimension=31.242 "
               "tolerance=0.254";
        QTest::newRow("+0.01 -0.02: band 0.03")
            << PlusMinus("1.23", "0.01", "0.02")
            << "dimension=31.24 plus=0.25 minus=0.51 | 3桁目を4捨5入し2桁表示 | dimension=31.242 "
               "plus=0.254 minus=0.508";
        // The missing side counts as 0, so the band is 0.05 and one decimal is kept: 1.27 gives
        // 1.3.
        QTest::newRow("+0.05 plus side only: minus shows 0")
            << PlusOnly("1.23", "0.05")
            << "dimension=31.2 plus=1.3 minus=0 | 2桁目を4捨5入し1桁表示 | dimension=31.242 "
               "plus=1.27 minus=0";
        QTest::newRow("-0.05 minus side only: plus shows 0")
            << MinusOnly("1.23", "0.05")
            << "dimension=31.2 plus=0 minus=1.3 | 2桁目を4捨5入し1桁表示 | dimension=31.242 plus=0 "
               "minus=1.27";
        QTest::newRow("2.5 ±0.03: band 0.06")
            << Symmetric("2.5", "0.03")
            << "dimension=63.5 tolerance=0.8 | 2桁目を4捨5入し1桁表示 | dimension=63.5 "
               "tolerance=0.762";
        // The band of 0.01 is below 0.02, so limits are given: 1.235 x 25.4 = 31.369 is cut to
        // 31.36 and 1.225 x 25.4 = 31.115 is raised to 31.12. Cutting above and raising below
        // keeps the shown range inside the exact one.
        QTest::newRow("±0.005: limits, 2 decimals")
            << Symmetric("1.23", "0.005")
            << "upper=31.36 lower=31.12 | 3桁目の上限切捨/下限切上2桁表示 | upper=31.369 "
               "lower=31.115";
        // 1.228 x 25.4 = 31.1912 is raised to 31.20, and the closing zero is not shown.
        QTest::newRow("+0.003 -0.002: lower raised into the first decimal")
            << PlusMinus("1.23", "0.003", "0.002")
            << "upper=31.31 lower=31.2 | 3桁目の上限切捨/下限切上2桁表示 | upper=31.3182 "
               "lower=31.1912";
        QTest::newRow("+0.01 plus only: the nominal is the lower limit")
            << PlusOnly("1.23", "0.01")
            << "upper=31.49 lower=31.25 | 3桁目の上限切捨/下限切上2桁表示 | upper=31.496 "
               "lower=31.242";
        QTest::newRow("-0.01 minus only: the nominal is the upper limit")
            << MinusOnly("1.23", "0.01")
            << "upper=31.24 lower=30.99 | 3桁目の上限切捨/下限切上2桁表示 | upper=31.242 "
               "lower=30.988";
        // Raising must leave a value alone when nothing follows the last kept decimal: 5 x 25.4 =
        // 127 stays 127 and does not become 127.01.
        QTest::newRow("5 +0.01 plus only: a whole lower limit stays whole")
            << PlusOnly("5", "0.01")
            << "upper=127.25 lower=127 | 3桁目の上限切捨/下限切上2桁表示 | upper=127.254 lower=127";
        QTest::newRow("±0.002: band equal to 0.004, limits with 3 decimals")
            << Symmetric("1.23", "0.002")
            << "upper=31.292 lower=31.192 | 4桁目の上限切捨/下限切上3桁表示 | upper=31.2928 "
               "lower=31.1912";
        QTest::newRow("1.2345 ±0.0015: 3 decimals")
            << Symmetric("1.2345", "0.0015")
            << "upper=31.394 lower=31.319 | 4桁目の上限切捨/下限切上3桁表示 | upper=31.3944 "
               "lower=31.3182";
        QTest::newRow("1.2345 ±0.0001: 4 decimals")
            << Symmetric("1.2345", "0.0001")
            << "upper=31.3588 lower=31.3538 | 5桁目の上限切捨/下限切上4桁表示 | upper=31.35884 "
               "lower=31.35376";
        // In exact decimals the sum is 0.0004, which would keep four decimals. The sum in single
        // precision lies just above that, so three are kept; adding in double precision could
        // change this row.
        QTest::newRow("+0.0003 -0.0001: single sum just above 0.0004, 3 decimals")
            << PlusMinus("1.5", "0.0003", "0.0001")
            << "upper=38.107 lower=38.098 | 4桁目の上限切捨/下限切上3桁表示 | upper=38.10762 "
               "lower=38.09746";

        QTest::newRow("±0.00002: band equal to 0.00004 is too fine")
            << Symmetric("1.23", "0.00002") << "MsgDecToleranceTooFine";
        // The helper fills both boxes but marks neither side, so turning on oneSided afterwards
        // leaves a one-sided tolerance with no side chosen.
        ConverterInputs noSide = PlusMinus("1.23", "0.01", "0.02");
        noSide.oneSided = true;
        QTest::newRow("one-sided without a side") << noSide << "MsgDecSpecifiedToleranceDefect";
        // With both boxes in use, each must be above zero. A side that is really 0 is given
        // through the one-sided choice.
        QTest::newRow("plus 0 with separate boxes")
            << PlusMinus("1.23", "0", "0.02") << "MsgDecBadTolerance";
        QTest::newRow("minus empty with separate boxes")
            << PlusMinus("1.23", "0.01", "") << "MsgDecBadTolerance";
        QTest::newRow("± checked, its box empty") << Symmetric("1.23", "") << "MsgDecBadTolerance";
        // The box holds a size without a sign, since the minus side already means downwards.
        QTest::newRow("minus typed with its sign")
            << PlusMinus("1.23", "0.01", "-0.02") << "MsgDecBadTolerance";
        QTest::newRow("dimension 0 before an empty tolerance")
            << Symmetric("0", "") << "MsgDecBadDimension";
        QTest::newRow("the other side's box is converted too")
            << PlusMinus("1.23", "0.01", "x") << "MsgDecNotHalfWidthNumber";
        // The minus box is not in use with the plus side alone, and its 0 is not refused, but its
        // text is still read as a number. An "o" typed for a zero therefore stops the conversion.
        ConverterInputs badZeroBox = PlusOnly("1.23", "0.01");
        badZeroBox.minusText = "o";
        QTest::newRow("one side: the fixed box is converted without a test")
            << badZeroBox << "MsgDecNotHalfWidthNumber";
    }
    void specifiedTolerance() { check(); }

    void maxMin_data() {
        addColumns();
        // MAX cuts the millimetres and MIN raises them, so rounding never loosens the limit. The
        // number of decimals typed in inches is the number kept: 1.23 gives 31.242, then 31.24 for
        // MAX and 31.25 for MIN.
        const QString cut = " | 入力桁数+1桁位置切捨て | ";
        const QString up = " | 入力桁数+1桁位置切上げ | ";
        QTest::newRow("1.23 MAX") << Max("1.23") << "max=31.24" + cut + "max=31.242";
        QTest::newRow("1.23 MIN") << Min("1.23") << "min=31.25" + up + "min=31.242";
        QTest::newRow("1.2 MAX") << Max("1.2") << "max=30.4" + cut + "max=30.48";
        QTest::newRow("1.2 MIN") << Min("1.2") << "min=30.5" + up + "min=30.48";
        // 1.5 x 25.4 is 38.1, which fits in the one decimal typed. MIN must not add a step and
        // show 38.2.
        QTest::newRow("1.5 MIN: nothing to raise") << Min("1.5") << "min=38.1" + up + "min=38.1";
        QTest::newRow("1.250 MAX") << Max("1.250") << "max=31.75" + cut + "max=31.75";
        QTest::newRow("1.250 MIN") << Min("1.250") << "min=31.75" + up + "min=31.75";
        // No decimal is typed, so none is kept: 25.4 is cut to 25 for MAX and raised to 26 for
        // MIN.
        QTest::newRow("1 MAX") << Max("1") << "max=25" + cut + "max=25.4";
        QTest::newRow("1 MIN") << Min("1") << "min=26" + up + "min=25.4";
        QTest::newRow("5 MAX") << Max("5") << "max=127" + cut + "max=127";
        QTest::newRow("5 MIN: a whole millimetre value is kept")
            << Min("5") << "min=127" + up + "min=127";
        QTest::newRow("5.0 MIN kept") << Min("5.0") << "min=127" + up + "min=127";
        QTest::newRow("5.0000 MIN kept") << Min("5.0000") << "min=127" + up + "min=127";
        QTest::newRow("0.001 MAX") << Max("0.001") << "max=0.025" + cut + "max=0.0254";
        QTest::newRow("0.001 MIN") << Min("0.001") << "min=0.026" + up + "min=0.0254";
        QTest::newRow("1. MAX: no decimal kept") << Max("1.") << "max=25" + cut + "max=25.4";
        QTest::newRow("1. MIN: a text ending in its point is a whole number")
            << Min("1.") << "min=26" + up + "min=25.4";
        // Seven decimals is the most that MIN takes. The next row, with eight, gets a message of
        // its own, while MAX accepts the same text.
        QTest::newRow("1.1234567 MIN: 7 decimals")
            << Min("1.1234567") << "min=28.5358" + up + "min=28.5358";
        QTest::newRow("1.12345678 MIN: 8 decimals")
            << Min("1.12345678") << "MsgDecMinTooManyDigits";
        QTest::newRow("1.12345678 MAX") << Max("1.12345678") << "max=28.5358" + cut + "max=28.5358";
        QTest::newRow("a trailing blank is no decimal")
            << Max("1.2 ") << "max=30.4" + cut + "max=30.48";
        QTest::newRow("MIN: only the digits after the point count")
            << Min("1.2 ") << "min=30.5" + up + "min=30.48";
        // 6.1811 x 25.4 = 156.99994. Raising the fourth decimal turns 156.9999 into 157.0000, so
        // the carry has to run through all the nines into the whole number.
        QTest::newRow("6.1811 MIN: the nines carry into the whole part")
            << Min("6.1811") << "min=157" + up + "min=156.9999";
        QTest::newRow("6.1811 MAX") << Max("6.1811") << "max=156.9999" + cut + "max=156.9999";
        // 39.685 x 25.4 is 1007.999 exactly, which needs no more than the three decimals typed.
        // Adding a step would give 1008.
        QTest::newRow("39.685 MIN: above 1000 mm the exact value stays")
            << Min("39.685") << "min=1007.999" + up + "min=1007.999";
        QTest::newRow("4.0000 MIN: no stray last decimal")
            << Min("4.0000") << "min=101.6" + up + "min=101.6";
        // Seven decimals are typed, so 0.00098552 is cut after the seventh to 0.0009855. The row
        // below raises that same place to 0.0009856.
        QTest::newRow(".0000388 MAX: no digit beyond the decimals written")
            << Max(".0000388") << "max=0.0009855" + cut + "max=0.00098552";
        QTest::newRow(".0000388 MIN: no digit beyond the decimals written")
            << Min(".0000388") << "min=0.0009856" + up + "min=0.00098552";
        // The text has no point and so counts as having no decimals, and the cut leaves 0. The
        // unconverted value, 2.54E-05, is still shown in full.
        QTest::newRow("1E-6 MAX: a tiny value is no whole millimetre")
            << Max("1E-6") << "max=0" + cut + "max=2.54E-05";
        QTest::newRow("empty dimension before the missing choice")
            << MaxMin("", false, false) << "MsgDecBadDimension";
        QTest::newRow("neither MAX nor MIN")
            << MaxMin("1.23", false, false) << "MsgDecSelectMaxOrMin";
        QTest::newRow("MIN overflowing in millimetres")
            << Min("1.5E+38") << "MsgDecNotHalfWidthNumber";
    }
    void maxMin() { check(); }

    void limitDimensions_data() {
        addColumns();
        const QString cut2 = " | 3桁目の上限切捨/下限切上2桁表示 | ";
        // The span between the limits plays the part of the band: 0.05 is above 0.04, so both
        // limits are rounded to the nearest with one decimal. This can widen the range, as 31.75
        // becomes 31.8.
        QTest::newRow("span 0.05: nearest, 1 decimal")
            << Limits("1.25", "1.20")
            << "upper=31.8 lower=30.5 | 2桁目を4捨5入して1桁表示 | upper=31.75 lower=30.48";
        QTest::newRow("span equal to 0.04: 2 decimals")
            << Limits("1.26", "1.22")
            << "upper=32 lower=30.99 | 3桁目を4捨5入して2桁表示 | upper=32.004 lower=30.988";
        QTest::newRow("span equal to 0.02: 2 decimals")
            << Limits("1.24", "1.22")
            << "upper=31.5 lower=30.99 | 3桁目を4捨5入して2桁表示 | upper=31.496 lower=30.988";
        // Below a span of 0.02 the nearest value is no longer used: 31.369 is cut to 31.36, where
        // rounding would give 31.37.
        QTest::newRow("span 0.015: limits, 2 decimals")
            << Limits("1.235", "1.22")
            << "upper=31.36 lower=30.99" + cut2 + "upper=31.369 lower=30.988";
        QTest::newRow("span equal to 0.004: 3 decimals")
            << Limits("1.230", "1.226")
            << "upper=31.242 lower=31.141 | 4桁目の上限切捨/下限切上3桁表示 | upper=31.242 "
               "lower=31.1404";
        QTest::newRow("span equal to 0.0004: 4 decimals")
            << Limits("1.2304", "1.23")
            << "upper=31.2521 lower=31.242 | 5桁目の上限切捨/下限切上4桁表示 | upper=31.25216 "
               "lower=31.242";
        // This span is just above the 0.00004 that is refused further down, so it still converts,
        // with four decimals, the most that limits get.
        QTest::newRow("span 0.00005: 4 decimals")
            << Limits("1.23005", "1.23")
            << "upper=31.2432 lower=31.242 | 5桁目の上限切捨/下限切上4桁表示 | upper=31.24327 "
               "lower=31.242";
        // 0.96837 x 25.4 = 24.596598, shown unconverted as 24.5966. The cut must start from the
        // value and not from that rounded text, or the upper limit would come out as 24.5966,
        // above the exact one.
        QTest::newRow("0.96837 - 0.96798: the upper limit is cut, never carried up")
            << Limits("0.96837", "0.96798")
            << "upper=24.5965 lower=24.5867 | 5桁目の上限切捨/下限切上4桁表示 | upper=24.5966 "
               "lower=24.58669";
        // 2.07263 x 25.4 = 52.644802, which the unconverted text shows as 52.6448. The digits past
        // the shown ones still count, so the lower limit is raised to 52.6449.
        QTest::newRow("2.07268 - 2.07263: the lower limit is raised on every decimal")
            << Limits("2.07268", "2.07263")
            << "upper=52.646 lower=52.6449 | 5桁目の上限切捨/下限切上4桁表示 | upper=52.64607 "
               "lower=52.6448";
        QTest::newRow("span equal to 0.00004: too fine")
            << Limits("1.23004", "1.23") << "MsgDecToleranceTooFine";
        // A span of zero or below falls under the same bound as one that is too small, so equal or
        // swapped limits need no message of their own.
        QTest::newRow("equal limits: too fine")
            << Limits("1.23", "1.23") << "MsgDecToleranceTooFine";
        QTest::newRow("lower above upper: too fine")
            << Limits("1.22", "1.23") << "MsgDecToleranceTooFine";
        QTest::newRow("empty lower limit") << Limits("1.23", "") << "MsgDecBadDimension";
        QTest::newRow("lower limit 0") << Limits("1.23", "0") << "MsgDecBadDimension";
        // Both boxes are wrong in different ways, and the message is the one for the empty upper
        // limit, not for the unreadable lower one.
        QTest::newRow("the upper limit first") << Limits("", "x") << "MsgDecBadDimension";
        QTest::newRow("lower limit not a number")
            << Limits("1.23", "x") << "MsgDecNotHalfWidthNumber";
        QTest::newRow("limits overflowing in millimetres")
            << Limits("3E+38", "2.9E+38") << "MsgDecNotHalfWidthNumber";
    }
    void limitDimensions() { check(); }
};

QTEST_GUILESS_MAIN(TestDecimalExecute)
#include "test_decimal_execute.moc"
