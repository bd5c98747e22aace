// Text in, text out: the numeric services as the converters use them.
#include <QtTest>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include "rules/exact_number.h"
#include "rules/numbers.h"

using namespace tolvane;

namespace {
// Checks reading, writing and rounding of numbers in two ways: tables of fixed cases, and seeded
// random loops compared with slower references. A test slot with a matching _data slot runs once
// per row, fetching the columns by name. The loops take their expected results from
// std::from_chars or from helpers here that work on decimal digit text, so the arithmetic under
// test is not its own judge. The slots share no state and can run alone or in any order. Q and S
// convert between the QString of the tables and messages and the std::string of the functions
// tested.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
// toStdString writes UTF-8, so the row with full-width digits reaches the parser as multi-byte
// sequences.
std::string S(const QString& s) {
    return s.toStdString();
}
}  // namespace

// Qt Test pairs a slot with its rows by name: renaming textToSingleAccepts without its _data slot
// would leave QFETCH without data. Q_OBJECT in a .cpp file is also why the .moc file is included
// at the end.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void textToSingleAccepts_data();
    void textToSingleAccepts();
    void textToSingleRejects_data();
    void textToSingleRejects();
    void textToSingleIsNearestSingle();
    void textToDouble();
    void shortDecimalsReadAsTheLibraryReadsThem();
    void toSinglePrecisionChecksRange();
    void singleToText_data();
    void singleToText();
    void textMatchesExactExpansion();
    void keepDecimalsFollowsTheShortestDecimal();
    void roundDigits_data();
    void roundDigits();
    void keptTextHasNoMoreDecimals_data();
    void keptTextHasNoMoreDecimals();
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
    // The text lies slightly above FLT_MAX (about 3.40282347e38) but still nearest to it, so it is
    // accepted. The reject table holds 3.4028236e38, which is past the halfway point to the next
    // step and overflows.
    QTest::newRow("largest single") << "3.4028235e38" << FLT_MAX;
    QTest::newRow("too small becomes subnormal") << "1e-40" << 1e-40F;
    // Underflow is a valid reading, unlike overflow. std::from_chars reports both as out of range,
    // so the two have to be told apart.
    QTest::newRow("too small becomes zero") << "1e-50" << 0.0F;
    QTest::newRow("tiny number with many zeros")
        << "0.00000000000000000000000000000000000000000000000001" << 0.0F;
}

void TestNumbers::textToSingleAccepts() {
    QFETCH(QString, text);
    QFETCH(float, value);
    // Comparing optionals uses their operator==, which is exact. QCOMPARE on two bare floats is
    // fuzzy and would let neighbouring singles pass as equal.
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
    // The exponent itself does not fit a signed 64-bit integer, so it must not wrap round to a
    // small one.
    QTest::newRow("huge exponent") << "1e99999999999999999999";
    // Accepting underflow as zero must not skip the check that the whole text was used.
    QTest::newRow("text after an underflowing number") << "1E-56x";
}

void TestNumbers::textToSingleRejects() {
    QFETCH(QString, text);
    QVERIFY(!TryTextToSingle(S(text)));
}

// Parsed straight to single: a text between two singles must not round twice through double.
void TestNumbers::textToSingleIsNearestSingle() {
    // 1 + 2^-24 + 2^-60: through double it becomes the tie 1 + 2^-24 and rounds down to 1;
    // the nearest single is 1 + 2^-23.
    QCOMPARE(TryTextToSingle("1.00000005960464477550"),
             std::optional<float>(std::nextafter(1.0F, 2.0F)));
    // An everyday value beside the constructed one above, which has to give the single next to 1.
    QCOMPARE(TryTextToSingle("1.23"), std::optional<float>(1.23F));
}

void TestNumbers::textToDouble() {
    QCOMPARE(TryTextToDouble(" 1.1234567 "), std::optional<double>(1.1234567));
    QCOMPARE(TryTextToDouble("1e300"), std::optional<double>(1e300));
    // Above the largest double, about 1.8e308, so overflow is refused here as it is for singles.
    QVERIFY(!TryTextToDouble("1e400"));
    QVERIFY(!TryTextToDouble("7/8"));
}

// Plain decimals of up to 17 digits, with and without a point and leading zeros, on both sides
// of the digit counts that the short reading takes: each gives the library's nearest value.
void TestNumbers::shortDecimalsReadAsTheLibraryReadsThem() {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(20261225);
    for (int i = 0; i < 200'000; ++i) {
        const auto digits = static_cast<int>(random() % 17) + 1;
        std::string text;
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        // Runs from 0 to digits + 1. With the three digits 123, 0 gives ".123", 3 gives "123." and
        // 4 leaves the text without a point.
        const auto point = static_cast<int>(random() % static_cast<unsigned>(digits + 2));
        if (point <= digits) text.insert(static_cast<std::size_t>(point), ".");
        const char* last = text.data() + text.size();
        float single = 0;
        double wide = 0;
        // Makes sure the reference itself read the whole text, including forms such as ".5" and
        // "5.", before it is used to judge.
        QVERIFY(std::from_chars(text.data(), last, single).ptr == last);
        QVERIFY(std::from_chars(text.data(), last, wide).ptr == last);
        // An empty optional is unequal to any number, so a refused text fails here just like a
        // wrongly read one.
        if (TryTextToSingle(text) != single || TryTextToDouble(text) != wide)
            QFAIL(qPrintable(Q("read differently: " + text)));
    }
}

void TestNumbers::toSinglePrecisionChecksRange() {
    QCOMPARE(ToSinglePrecision(31.242), std::optional<float>(31.242F));
    QCOMPARE(ToSinglePrecision(static_cast<double>(FLT_MAX)), std::optional<float>(FLT_MAX));
    QCOMPARE(ToSinglePrecision(1e-50), std::optional<float>(0.0F));
    // 2.54e39 is a normal double but lies above FLT_MAX, so the range has to be checked before
    // narrowing.
    QVERIFY(!ToSinglePrecision(1e38 * 25.4));
    QVERIFY(!ToSinglePrecision(-1e39));
    QVERIFY(!ToSinglePrecision(HUGE_VAL));
    QVERIFY(!ToSinglePrecision(std::nan("")));
}

void TestNumbers::singleToText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.23 inch in mm") << *ToSinglePrecision(1.23F * MmPerInch) << "31.242";
    QTest::newRow("25.4") << 25.4F << "25.4";
    QTest::newRow("one half") << 0.5F << "0.5";
    QTest::newRow("nearest 0.05") << 0.05F << "0.05";
    QTest::newRow("whole number") << 127.0F << "127";
    QTest::newRow("negative") << -22.225F << "-22.225";
    // The sign of a negative zero is dropped, so no "-0" is shown.
    QTest::newRow("negative zero") << -0.0F << "0";
    QTest::newRow("zero") << 0.0F << "0";
    // The single nearest to 8.4666667 is about 8.4666662, and the text shows the digits of the
    // single: 8.466666, not 8.466667.
    QTest::newRow("seven digits kept: 1/3 inch")
        << *ToSinglePrecision(1.0 / 3.0 * MmPerInch) << "8.466666";
    QTest::newRow("exponent below -4") << 0.00001F << "1E-05";
    QTest::newRow("exponent -4 stays plain") << 0.0001F << "0.0001";
    QTest::newRow("mantissa with decimals") << 0.0000254F << "2.54E-05";
    QTest::newRow("fifteen million") << 15000000.0F << "1.5E+07";
    // The largest whole number of seven digits. From 10^7 on the text switches to exponent form.
    QTest::newRow("below ten million stays plain") << 9999999.0F << "9999999";
    QTest::newRow("rounding carries into the exponent") << 9999999.6F << "1E+07";
    // 2.9765625 is 381/128 and so exact in binary: a true tie at seven digits. Rounding half to
    // even would give 2.976562.
    QTest::newRow("exact tie rounds away from zero: 15/128 inch") << 2.9765625F << "2.976563";
    QTest::newRow("negative exact tie") << -2.9765625F << "-2.976563";
    QTest::newRow("whole-number exact tie rounds away from zero") << 12345665.0F << "1.234567E+07";
    // The nearest single is about 1007.99988. Its seven digits round up to 1008.000, and the
    // trailing zeros are dropped.
    QTest::newRow("1000 mm loses the fourth decimal") << 1007.9999F << "1008";
    QTest::newRow("large exponent") << FLT_MAX << "3.402823E+38";
    QTest::newRow("smallest subnormal") << std::nextafter(0.0F, 1.0F) << "1.401298E-45";
}

void TestNumbers::singleToText() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(Q(SingleToText(value)), text);
}

namespace {

// The reference: the value's exact decimal expansion (every float and double has a finite one,
// at most 767 significant digits) rounded half away from zero by hand, in scientific form.
std::string ExactRounded(double value, int significant) {
    // A precision of 800 gives 801 significant digits, more than the 767 a double can need, so
    // to_chars does no rounding of its own. The buffer leaves room for the point and the exponent.
    std::array<char, 1100> buffer{};
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                             std::chars_format::scientific, 800)
                   .ptr;
    std::string exact(buffer.data(), end);
    const std::size_t ePos = exact.find('e');
    std::string digits;
    for (char c : exact.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = std::stoi(exact.substr(ePos + 1));
    const auto keep = static_cast<std::size_t>(significant);
    // The first dropped digit decides alone: 5 or more means at least half, and a half goes away
    // from zero.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            // All kept digits were nines: 9999999 has become 0000000. Putting 1 in front and
            // dropping the last zero keeps the digit count, and the exponent takes up the carry.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return (value < 0 ? "-" : "") + digits + "e" + std::to_string(exponent);
}

// A shown text in the reference's form, from its plain decimal notation.
std::string Normalised(const std::string& text) {
    // Plain notation removes the difference between exponent and ordinary form, so 2.54E-05 is
    // handled like 0.0000254.
    const std::string plain = ExactNumber::FromText(text).value().plainText().value();
    std::string digits;
    int exponent = 0;
    bool seenPoint = false;
    int intDigits = 0;
    for (char c : plain) {
        if (c == '-') continue;
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        // Zeros before the first significant digit carry no digits. Those after the point still
        // lower the exponent.
        if (digits.empty() && c == '0') {
            if (seenPoint) --exponent;
            continue;
        }
        digits += c;
        if (!seenPoint) ++intDigits;
    }
    // ExactRounded would write "0e0" for zero, so the two forms agree for nonzero values and the
    // caller leaves zero out.
    if (digits.empty()) return "0";
    // The point is implied after the first digit, as in ExactRounded. 127 has three integer digits
    // and gives "127e2"; 0.0000254 has four zeros after the point, so -4 becomes -5 and gives
    // "254e-5".
    exponent = intDigits > 0 ? intDigits - 1 : exponent - 1;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return (plain[0] == '-' ? "-" : "") + digits + "e" + std::to_string(exponent);
}

}  // namespace

// Random bit patterns and binary fractions m/2^k, among which the exact ties lie: the fast
// formatting gives the digits of the exact expansion, rounded half away from zero.
void TestNumbers::textMatchesExactExpansion() {
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 200000; ++i) {
        float single = 0;
        if (i % 2 == 0) {
            // Any 32-bit pattern may come up, including subnormals, negative values, infinities
            // and NaN. The last two are filtered out below.
            const auto bits = static_cast<std::uint32_t>(random());
            std::memcpy(&single, &bits, sizeof single);
        } else {
            const int k = static_cast<int>(random() % 40);
            // A numerator below 2^24 fits a single exactly and the scaling stays in the normal
            // range, so the value is exactly m/2^k and can be a true tie.
            single = std::ldexp(static_cast<float>(random() % (1U << 24)), -k);
        }
        if (std::isfinite(single) && single != 0.0F) {
            QCOMPARE(Q(Normalised(SingleToText(single))), Q(ExactRounded(single, 7)));
        }
    }
}

namespace {

// The definition written plainly: the shortest decimal as std::to_chars writes it, brought to
// n decimals on its digit text, read back with std::from_chars.
float KeptByDefinition(float x, int n, DecimalRounding rounding) {
    // Without a precision, to_chars writes the shortest digits that read back as the same single.
    // Even the smallest subnormal, 1e-45, takes 47 characters in fixed form and fits.
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                   std::chars_format::fixed)
                         .ptr;
    std::string text(buffer.data(), end);
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    // Padding ensures that n decimals and a digit after them exist even for a whole number; the
    // caller uses n up to 8.
    text += std::string(20, '0');
    // The kept digits are joined without the point, which scales them by 10^n. The "e-n" appended
    // below undoes this.
    std::string kept = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(n));
    const std::string rest = text.substr(point + 1 + static_cast<std::size_t>(n));
    const bool restZero = rest.find_first_not_of('0') == std::string::npos;
    // Must come before the rounding: with TowardPlusInfinity a value already on a step, such as
    // 2.5 at one decimal, would otherwise be raised to 2.6.
    if (restZero) return x;
    bool up = false;
    if (rounding == DecimalRounding::HalfAwayFromZero) up = rest[0] >= '5';
    // The digits are those of the absolute value, so raising them moves a negative number the
    // wrong way. -1.25 at one decimal therefore becomes -1.2. TowardZero leaves up false.
    if (rounding == DecimalRounding::TowardPlusInfinity) up = x > 0;
    if (up) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            // 9.99 at one decimal keeps "99", which turns into "00" and then "100", read as 100e-1
            // = 10. No digit is dropped here because the length is not fixed.
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    // 31.115 at two decimals, half away from zero, is written as "3112e-2". Reading that text is
    // the one binary rounding in the result.
    const std::string written = (x < 0 ? "-" : "") + kept + "e-" + std::to_string(n);
    float value = 0;
    std::from_chars(written.data(), written.data() + written.size(), value);
    // -0.001 cut at two decimals reads back as negative zero; this returns plain zero instead.
    return value == 0.0F ? 0.0F : value;
}

}  // namespace

// Random singles, and the singles next to n-decimal steps and half steps, where the shortest
// decimal and the exact value part: the fast arithmetic gives what the definition gives.
void TestNumbers::keepDecimalsFollowsTheShortestDecimal() {
    std::mt19937_64 random(20261222);
    // Drawing the logarithm evenly gives each power of ten from 1e-7 to 1e8 the same share of the
    // samples.
    std::uniform_real_distribution<double> logMagnitude(-7.0, 8.0);
    constexpr std::array<DecimalRounding, 3> kRoundings{DecimalRounding::HalfAwayFromZero,
                                                        DecimalRounding::TowardZero,
                                                        DecimalRounding::TowardPlusInfinity};
    for (int i = 0; i < 300000; ++i) {
        const int n = static_cast<int>(random() % 9);
        float x = *ToSinglePrecision(std::pow(10.0, logMagnitude(random)));
        if (i % 3 != 0) {
            // Next to a step (or a half step) of n decimals.
            const double step = std::pow(10.0, -n) * (i % 3 == 1 ? 1.0 : 0.5);
            // A small x at a coarse step gives zero steps. The nudge below can then turn that zero
            // into the smallest subnormal of either sign.
            const double steps = std::nearbyint(static_cast<double>(x) / step);
            x = *ToSinglePrecision(steps * step);
            const int nudge = static_cast<int>(random() % 3) - 1;
            // Moves to the neighbouring single on either side, where an error of one unit in the
            // last place would change the result.
            if (nudge != 0) x = std::nextafter(x, nudge > 0 ? FLT_MAX : -FLT_MAX);
        }
        if (random() % 2 == 0) x = -x;
        for (const DecimalRounding rounding : kRoundings) {
            const float got = KeepDecimals(x, n, rounding);
            const float want = KeptByDefinition(x, n, rounding);
            if (got != want)
                QFAIL(qPrintable(QString("%1 at %2 (%3): %4, by definition %5")
                                     .arg(Q(SingleToText(x)))
                                     .arg(n)
                                     .arg(static_cast<int>(rounding))
                                     .arg(static_cast<double>(got), 0, 'g', 9)
                                     .arg(static_cast<double>(want), 0, 'g', 9)));
        }
    }
}

void TestNumbers::roundDigits_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("31.242 at 2") << *ToSinglePrecision(1.23F * MmPerInch) << 2 << "31.24";
    QTest::newRow("0.508 at 2") << 0.508F << 2 << "0.51";
    QTest::newRow("0.5334 at 1") << 0.5334F << 1 << "0.5";
    QTest::newRow("0.00254 at 3") << 0.00254F << 3 << "0.003";
    QTest::newRow("kept trailing zero is not shown") << 0.396875F << 2 << "0.4";
    QTest::newRow("exact text half 3.175 goes up") << 3.175F << 2 << "3.18";
    // The single is about 31.1149998, below the half, yet it goes up because rounding follows the
    // shortest decimal, 31.115.
    QTest::newRow("exact text half 31.115 goes up") << 31.115F << 2 << "31.12";
    QTest::newRow("binary half 0.125 goes up") << 0.125F << 2 << "0.13";
    QTest::newRow("negative half goes away from zero") << -3.175F << 2 << "-3.18";
    QTest::newRow("tiny half in exponent form") << 0.00005F << 4 << "0.0001";
    QTest::newRow("just below a half goes down") << 3.1749F << 2 << "3.17";
    // Seven digits of this value are 100.6450, and rounding that text again would give 100.65.
    // Rounding has to start from the unrounded value.
    QTest::newRow("rounds once: 100.64496 is not 100.65") << 100.64496F << 2 << "100.64";
    QTest::newRow("shortest-decimal half 75.565 goes up") << 75.565F << 2 << "75.57";
    QTest::newRow("negative rounds to nearest") << -22.225F << 2 << "-22.23";
    QTest::newRow("whole number unchanged") << 127.0F << 2 << "127";
    // FLT_MAX has no decimals to drop, and scaling it by ten as a single would overflow to
    // infinity.
    QTest::newRow("huge value stays in range") << FLT_MAX << 1 << "3.402823E+38";
}

void TestNumbers::roundDigits() {
    QFETCH(float, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(Q(SingleToText(RoundDigits(value, digits))), text);
}

void TestNumbers::keptTextHasNoMoreDecimals_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QString>("text");
    // The rounding mode travels through the table as int, a type Qt Test can store as it is, and
    // the test casts it back.
    constexpr int kCut = static_cast<int>(DecimalRounding::TowardZero);
    constexpr int kRaise = static_cast<int>(DecimalRounding::TowardPlusInfinity);
    constexpr int kNearest = static_cast<int>(DecimalRounding::HalfAwayFromZero);
    // .0000388 in: seven digits of the single nearest 0.0009855 are 0.0009855001.
    const float tiny = *ToSinglePrecision(0.0000388 * MmPerInch);
    QTest::newRow("cut at 7: not 0.0009855001") << tiny << 7 << kCut << "0.0009855";
    QTest::newRow("raised at 7: not 0.0009856001") << tiny << 7 << kRaise << "0.0009856";
    QTest::newRow("seven digits within the decimals stay")
        << *ToSinglePrecision(1.23 * MmPerInch) << 2 << kNearest << "31.24";
    QTest::newRow("negative") << -tiny << 7 << kCut << "-0.0009855";
    // 2.54E-05 raised to five decimals is 0.00003, and the decimal limit does not force it out of
    // exponent form.
    QTest::newRow("exponent form stays") << 0.0000254F << 5 << kRaise << "3E-05";
    // One decimal would need eight digits here, so the seven-digit limit decides instead.
    QTest::newRow("above 10^6 seven digits stay") << 1234567.8F << 1 << kNearest << "1234568";
}

void TestNumbers::keptTextHasNoMoreDecimals() {
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(int, rounding);
    QFETCH(QString, text);
    // The same count goes to both calls: KeptToText relies on the value having been brought to
    // that many decimals already.
    const float kept = KeepDecimals(value, decimals, static_cast<DecimalRounding>(rounding));
    QCOMPARE(Q(KeptToText(kept, decimals)), text);
}

void TestNumbers::characterServices() {
    QCOMPARE(TextLength("1.23"), std::size_t{4});
    // These two characters take six bytes in UTF-8, so the length counts characters and not bytes.
    QCOMPARE(TextLength("寸法"), std::size_t{2});
}

// Creates a QCoreApplication without a GUI, so these tests run with no display.
QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
