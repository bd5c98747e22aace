// Text in, text out: the numeric services as the converters use them.
#include <QtTest>
#include <cfloat>
#include <cmath>

#include "rules/numbers.h"

using namespace tolvane;

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}
}  // namespace

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void textToSingleAccepts_data();
    void textToSingleAccepts();
    void textToSingleRejects_data();
    void textToSingleRejects();
    void textToSingleIsNearestSingle();
    void textToDoubleAndLong();
    void toSinglePrecisionChecksRange();
    void singleToText_data();
    void singleToText();
    void doubleToText_data();
    void doubleToText();
    void roundDigits_data();
    void roundDigits();
    void plainDecimalText_data();
    void plainDecimalText();
    void splitText();
    void characterServices();
};

void TestNumbers::textToSingleAccepts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("plain decimal") << "1.23" << 1.23F;
    QTest::newRow("blanks around") << "  1.5\t" << 1.5F;
    QTest::newRow("plus sign") << "+2" << 2.0F;
    QTest::newRow("minus sign") << "-1.5" << -1.5F;
    QTest::newRow("leading point") << ".5" << 0.5F;
    QTest::newRow("trailing point") << "5." << 5.0F;
    QTest::newRow("exponent") << "1E-3" << 0.001F;
    QTest::newRow("lower-case exponent with sign") << "2.5e+2" << 250.0F;
    QTest::newRow("largest single") << "3.4028235e38" << FLT_MAX;
    QTest::newRow("too small becomes subnormal") << "1e-40" << 1e-40F;
    QTest::newRow("too small becomes zero") << "1e-50" << 0.0F;
    QTest::newRow("tiny number with many zeros")
        << "0.00000000000000000000000000000000000000000000000001" << 0.0F;
}

void TestNumbers::textToSingleAccepts() {
    QFETCH(QString, text);
    QFETCH(float, value);
    QCOMPARE(TextToSingle(S(text)), value);
    QCOMPARE(TryTextToSingle(S(text)), std::optional<float>(value));
}

void TestNumbers::textToSingleRejects_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blank only") << " ";
    QTest::newRow("letter after number") << "1.2a";
    QTest::newRow("letters") << "abc";
    QTest::newRow("full-width digits") << QString::fromUtf8("１.２");
    QTest::newRow("thousands separator") << "1,234";
    QTest::newRow("comma as point") << "1,5";
    QTest::newRow("inf") << "inf";
    QTest::newRow("nan") << "nan";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("point alone") << ".";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("exponent without digits") << "1E";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("blank inside") << "1 2";
    QTest::newRow("too large for single") << "1e39";
    QTest::newRow("just above largest single") << "3.4028236e38";
    QTest::newRow("huge exponent") << "1e99999999999999999999";
}

void TestNumbers::textToSingleRejects() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ConversionError, TextToSingle(S(text)));
    QVERIFY(!TryTextToSingle(S(text)));
}

// Parsed straight to single: a text between two singles must not round twice through double.
void TestNumbers::textToSingleIsNearestSingle() {
    // 1 + 2^-24 + 2^-60: through double it becomes the tie 1 + 2^-24 and rounds down to 1;
    // the nearest single is 1 + 2^-23.
    QCOMPARE(TextToSingle("1.00000005960464477550"), std::nextafter(1.0F, 2.0F));
    QCOMPARE(TextToSingle("1.23"), 1.23F);
}

void TestNumbers::textToDoubleAndLong() {
    QCOMPARE(TextToDouble(" 1.1234567 "), 1.1234567);
    QCOMPARE(TextToDouble("1e300"), 1e300);
    QVERIFY_THROWS_EXCEPTION(ConversionError, TextToDouble("1e400"));
    QVERIFY_THROWS_EXCEPTION(ConversionError, TextToDouble("7/8"));
    QCOMPARE(TextToLong("7"), 7);
    QCOMPARE(TextToLong("2.5"), 2);  // halves go to the even integer
    QCOMPARE(TextToLong("3.5"), 4);
    QCOMPARE(TextToLong("-2.5"), -2);
    QCOMPARE(TextToLong("2147483647"), 2147483647);
    QVERIFY_THROWS_EXCEPTION(ConversionError, TextToLong("2147483648"));
    QVERIFY_THROWS_EXCEPTION(ConversionError, TextToLong("x"));
    // The same answers without raising.
    QCOMPARE(TryTextToDouble("1e300"), std::optional<double>(1e300));
    QVERIFY(!TryTextToDouble("1e400"));
    QVERIFY(!TryTextToDouble("7/8"));
    QCOMPARE(TryTextToLong("-2.5"), std::optional<std::int32_t>(-2));
    QVERIFY(!TryTextToLong("2147483648"));
    QVERIFY(!TryTextToLong("x"));
}

void TestNumbers::toSinglePrecisionChecksRange() {
    QCOMPARE(ToSinglePrecision(31.242), 31.242F);
    QCOMPARE(ToSinglePrecision(static_cast<double>(FLT_MAX)), FLT_MAX);
    QCOMPARE(ToSinglePrecision(1e-50), 0.0F);
    QVERIFY_THROWS_EXCEPTION(ConversionError, ToSinglePrecision(1e38 * 25.4));
    QVERIFY_THROWS_EXCEPTION(ConversionError, ToSinglePrecision(-1e39));
    QVERIFY_THROWS_EXCEPTION(ConversionError, ToSinglePrecision(HUGE_VAL));
    QVERIFY_THROWS_EXCEPTION(ConversionError, ToSinglePrecision(std::nan("")));
}

void TestNumbers::singleToText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.23 inch in mm") << ToSinglePrecision(1.23F * MmPerInch) << "31.242";
    QTest::newRow("25.4") << 25.4F << "25.4";
    QTest::newRow("one half") << 0.5F << "0.5";
    QTest::newRow("nearest 0.05") << 0.05F << "0.05";
    QTest::newRow("whole number") << 127.0F << "127";
    QTest::newRow("negative") << -22.225F << "-22.225";
    QTest::newRow("negative zero") << -0.0F << "0";
    QTest::newRow("zero") << 0.0F << "0";
    QTest::newRow("seven digits kept: 1/3 inch")
        << ToSinglePrecision(1.0 / 3.0 * MmPerInch) << "8.466666";
    QTest::newRow("exponent below -4") << 0.00001F << "1E-05";
    QTest::newRow("exponent -4 stays plain") << 0.0001F << "0.0001";
    QTest::newRow("mantissa with decimals") << 0.0000254F << "2.54E-05";
    QTest::newRow("fifteen million") << 15000000.0F << "1.5E+07";
    QTest::newRow("below ten million stays plain") << 9999999.0F << "9999999";
    QTest::newRow("rounding carries into the exponent") << 9999999.6F << "1E+07";
    QTest::newRow("exact tie rounds away from zero: 15/128 inch") << 2.9765625F << "2.976563";
    QTest::newRow("negative exact tie") << -2.9765625F << "-2.976563";
    QTest::newRow("1000 mm loses the fourth decimal") << 1007.9999F << "1008";
    QTest::newRow("large exponent") << FLT_MAX << "3.402823E+38";
    QTest::newRow("smallest subnormal") << std::nextafter(0.0F, 1.0F) << "1.401298E-45";
}

void TestNumbers::singleToText() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(Q(SingleToText(value)), text);
}

void TestNumbers::doubleToText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("fifteen digits") << 31.2409992370605 + 0.009 << "31.2499992370605";
    QTest::newRow("sum that rounds to a whole number") << 12.991 + 0.009 << "13";
    QTest::newRow("exponent below -4") << 0.00001 << "1E-05";
    QTest::newRow("plain below 1e15") << 123456789012345.0 << "123456789012345";
    QTest::newRow("exponent from 1e15") << 1e15 << "1E+15";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("exact tie rounds away from zero") << 123456789012344.5 << "123456789012345";
}

void TestNumbers::doubleToText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Q(DoubleToText(value)), text);
}

void TestNumbers::roundDigits_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("31.242 at 2") << ToSinglePrecision(1.23F * MmPerInch) << 2 << "31.24";
    QTest::newRow("0.508 at 2") << 0.508F << 2 << "0.51";
    QTest::newRow("0.5334 at 1") << 0.5334F << 1 << "0.5";
    QTest::newRow("0.00254 at 3") << 0.00254F << 3 << "0.003";
    QTest::newRow("kept trailing zero is not shown") << 0.396875F << 2 << "0.4";
    QTest::newRow("exact text half 3.175 goes up") << 3.175F << 2 << "3.18";
    QTest::newRow("exact text half 31.115 goes up") << 31.115F << 2 << "31.12";
    QTest::newRow("binary half 0.125 goes up") << 0.125F << 2 << "0.13";
    QTest::newRow("negative half goes away from zero") << -3.175F << 2 << "-3.18";
    QTest::newRow("tiny half in exponent form") << 0.00005F << 4 << "0.0001";
    QTest::newRow("just below a half goes down") << 3.1749F << 2 << "3.17";
    QTest::newRow("negative rounds to nearest") << -22.225F << 2 << "-22.23";
    QTest::newRow("whole number unchanged") << 127.0F << 2 << "127";
    QTest::newRow("huge value stays in range") << FLT_MAX << 1 << "3.402823E+38";
}

void TestNumbers::roundDigits() {
    QFETCH(float, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(Q(SingleToText(RoundDigits(value, digits))), text);
}

void TestNumbers::plainDecimalText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("already plain") << "31.242"
                                   << "31.242";
    QTest::newRow("small") << "2.54E-05"
                           << "0.0000254";
    QTest::newRow("small negative") << "-1E-05"
                                    << "-0.00001";
    QTest::newRow("large") << "1.5E+07"
                           << "15000000";
    QTest::newRow("large with decimals left") << "1.234567E+03"
                                              << "1234.567";
}

void TestNumbers::plainDecimalText() {
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(Q(PlainDecimalText(S(text))), plain);
}

void TestNumbers::splitText() {
    using Pieces = std::vector<std::string>;
    QCOMPARE(SplitText("7/8", "/"), (Pieces{"7", "8"}));
    QCOMPARE(SplitText("7", "/"), (Pieces{"7"}));
    QCOMPARE(SplitText("", "/"), Pieces{});
    QCOMPARE(SplitText("7/", "/"), (Pieces{"7", ""}));
    QCOMPARE(SplitText("/8/", "/"), (Pieces{"", "8", ""}));
    QCOMPARE(SplitText("7／8", "/"), (Pieces{"7／8"}));  // full-width solidus is no separator
}

void TestNumbers::characterServices() {
    QCOMPARE(TextLength("1.23"), std::size_t{4});
    QCOMPARE(TextLength("寸法"), std::size_t{2});
    QCOMPARE(FindText("1.2.3", "."), std::size_t{2});
    QCOMPARE(FindText("123", "."), std::size_t{0});
    QCOMPARE(FindText("寸.", "."), std::size_t{2});
    QCOMPARE(LeftText("1234", 2), std::string("12"));
    QCOMPARE(LeftText("12", 5), std::string("12"));
    QCOMPARE(LeftText("寸法値", 2), std::string("寸法"));
    QCOMPARE(LongToText(-42), std::string("-42"));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
