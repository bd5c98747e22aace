// Exact numbers: reading a text as the decimal it writes, the three roundings at n decimals, the
// texts, and the bound past which an operation gives nothing rather than a rounded value.
#include <QtTest>
#include <random>

#include "rules/exact_number.h"
#include "tests/oracle/exact_oracle.h"

using namespace tolvane;

namespace {

// An empty optional reads as "beyond", whether the text was no number or the value did not fit, so
// the tables need one word for both. A number that exists but has no text gives "no text", which
// keeps it apart from a missing one.
QString Text(const std::optional<ExactNumber>& n) {
    if (!n) return QStringLiteral("beyond");
    return QString::fromStdString(n->unconvertedText().value_or("no text"));
}

// Passes the optional on unchecked. The tests below dereference it at once, so call it with
// literals that are known to read as numbers.
std::optional<ExactNumber> Read(const char* text) {
    return ExactNumber::FromText(text);
}

// A number text of random digits: mostly a few, as a drawing writes them, some near and past
// 64 bits, some past 128; a point anywhere, and now and then an exponent, at times near the
// bound of 1000.
std::string RandomText(std::mt19937& rng) {
    static constexpr int kDigits[] = {1, 2, 3, 4, 5, 6, 8, 12, 17, 18, 19, 20, 21, 30, 38, 40};
    const int count = kDigits[rng() % std::size(kDigits)];
    std::string text = rng() % 8 == 0 ? "-" : "";
    // The point can fall on any index from 0 to count. At 0 it comes first, as in ".5"; at count
    // the loop ends before reaching it, so the text is a whole number.
    const auto point = static_cast<int>(rng() % static_cast<unsigned>(count + 1));
    for (int i = 0; i < count; ++i) {
        if (i == point) text += '.';
        // Runs of zeros and of nines, where carries and factors 10 lie.
        const unsigned kind = rng() % 4;
        // Each digit is drawn on its own: a quarter are forced to zero, a quarter to nine, and the
        // rest are free.
        text += static_cast<char>(kind == 0 ? '0' : kind == 1 ? '9' : '0' + rng() % 10);
    }
    if (rng() % 6 == 0) {
        // One exponent in four lies between 960 and 1039, on both sides of the bound; the others
        // stay between 0 and 39.
        const int exponent =
            rng() % 4 == 0 ? 960 + static_cast<int>(rng() % 80) : static_cast<int>(rng() % 40);
        text += (rng() % 2 ? "e-" : "e+") + std::to_string(exponent);
    }
    return text;
}

// A random exact number: a decimal, or a rational of two.
ExactNumber RandomNumber(std::mt19937& rng) {
    // Tries again until a number comes out, since a random text or quotient can lie beyond what
    // fits. The retries draw from the same generator, so a seed still gives one fixed sequence.
    for (;;) {
        const auto a = ExactNumber::FromText(RandomText(rng));
        if (!a) continue;
        if (rng() % 3 != 0) return *a;
        // 64, 128 and 625 hold only the factors 2 and 5, so their quotients end as decimals, as
        // 1/64 = 0.015625 does. 3, 7 and 254 bring in other primes, so most of their quotients
        // have no finite decimal.
        static constexpr const char* kDenominators[] = {"3", "7", "64", "128", "625", "254"};
        const auto d = rng() % 2 ? ExactNumber::FromText(kDenominators[rng() % 6])
                                 : ExactNumber::FromText(RandomText(rng));
        // A random denominator may consist of zeros alone; such a draw is dropped together with
        // its numerator.
        if (!d || d->sign() == 0) continue;
        if (const auto q = Divide(*a, *d)) return *q;
    }
}

// The same parts, or nothing for both: what the 64-bit path and the 128-bit path give.
bool SameParts(const std::optional<ExactNumber>& a, const std::optional<ExactNumber>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->numerator() == b->numerator() && a->denominator() == b->denominator() &&
           a->exponent() == b->exponent();
}

// A part of every size to 2^127 - 1, either sign: a random width, then random bits, runs of
// ones or of zeros among them; or one of the edges of 64 and 128 bits.
Int128 RandomPart(std::mt19937& rng) {
    static constexpr Int128 kEdges[] = {
        (Int128{1} << 63) - 1, Int128{1} << 63,       (Int128{1} << 63) + 1, (Int128{1} << 64) - 1,
        Int128{1} << 64,       (Int128{1} << 64) + 1, ~(Int128{1} << 127)};
    Int128 magnitude = 0;
    if (rng() % 6 == 0) {
        magnitude = kEdges[rng() % std::size(kEdges)];
    } else {
        const unsigned width = rng() % 128;
        for (unsigned bit = 0; bit < width; ++bit) {
            const unsigned kind = rng() % 4;
            magnitude = magnitude << 1 | (kind == 0 ? 0 : kind == 1 ? 1 : rng() % 2);
        }
    }
    return rng() % 2 ? -magnitude : magnitude;
}

// A random exponent: mostly a few places, now and then near the bound.
int RandomExponent(std::mt19937& rng) {
    const int e =
        rng() % 8 == 0 ? 960 + static_cast<int>(rng() % 80) : static_cast<int>(rng() % 40);
    return rng() % 2 ? -e : e;
}

// A number text of an edge of 64 or 128 bits, either sign, with a point anywhere in it.
std::string RandomEdgeText(std::mt19937& rng) {
    static const std::vector<std::string> kEdges = oracle::EdgeTexts();
    std::string text = kEdges[rng() % kEdges.size()];
    if (rng() % 2) text.insert(rng() % (text.size() + 1), 1, '.');
    return rng() % 2 ? "-" + text : text;
}

// An operand for the oracle: a text read, random parts, an edge, or a quotient of two.
ExactNumber RandomOperand(std::mt19937& rng) {
    for (;;) {
        std::optional<ExactNumber> x;
        switch (rng() % 4) {
            case 0:
                x = ExactNumber::FromText(RandomText(rng));
                break;
            case 1:
                x = ExactNumber::Of(RandomPart(rng), RandomPart(rng), RandomExponent(rng));
                break;
            case 2:
                x = ExactNumber::FromText(RandomEdgeText(rng));
                break;
            default:
                x = RandomNumber(rng);
                break;
        }
        if (x) return *x;
    }
}

// Used for failure messages only. It words an absent number and a number without a text
// differently, so a failed step shows which of the two it met.
QString Describe(const std::optional<ExactNumber>& n) {
    if (!n) return QStringLiteral("nothing");
    const auto text = n->unconvertedText();
    return text ? QString::fromStdString(*text) : QStringLiteral("a value without a text");
}

}  // namespace

class TestExactNumber : public QObject {
    Q_OBJECT
private slots:
    // The value column holds the text expected after reading, "beyond" where there is no number.
    // The row names matter as well: reading() takes a name that starts with "not a" as a text that
    // is no number at all.
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "1.23"
                               << "1.23";
        QTest::newRow("blanks and sign") << " -0.5\t"
                                         << "-0.5";
        // A text that starts with a digit may still end with blanks, and the other way round.
        QTest::newRow("blanks after a digit") << "2.5 \t"
                                              << "2.5";
        QTest::newRow("blanks before a digit") << "\t 2.5"
                                               << "2.5";
        QTest::newRow("trailing zeros dropped") << "+120.0000"
                                                << "120";
        QTest::newRow("point first, point last") << ".5"
                                                 << "0.5";
        QTest::newRow("point last") << "5."
                                    << "5";
        // 10^50 is past 2^127, so this value could not be held as a plain fraction of two 128-bit
        // integers; the power of ten has to be kept apart from them.
        QTest::newRow("tiny exponent exact")
            << "1E-50"
            << "0.00000000000000000000000000000000000000000000000001";
        QTest::newRow("large exponent exact") << "2.5e+3"
                                              << "2500";
        QTest::newRow("38 significant digits") << "12345678901234567890.123456789012345678"
                                               << "12345678901234567890.123456789012345678";
        QTest::newRow("leading zeros are no digits") << "000000000000000000000000000000000000000001"
                                                     << "1";
        QTest::newRow("zeros after the last digit are no significant digits")
            << "2540000000000000000000000000000000000000.000"
            << "2540000000000000000000000000000000000000";
        // This row and the next have the same count of digits but differ in outcome: about 1.23e38
        // lies below 2^127, about 1.70e38, and 9.99e38 lies above it. The value sets the bound,
        // not the number of digits.
        QTest::newRow("39 significant digits below 2^127")
            << "123456789012345678901234567890123456789"
            << "123456789012345678901234567890123456789";
        QTest::newRow("39 significant digits beyond 2^127")
            << "999999999999999999999999999999999999999"
            << "beyond";
        QTest::newRow("2^127 - 1, the last that fits") << "170141183460469231731687303715884105727"
                                                       << "170141183460469231731687303715884105727";
        QTest::newRow("2^127") << "170141183460469231731687303715884105728"
                               << "beyond";
        QTest::newRow("exponent beyond 1000") << "1E1001"
                                              << "beyond";
        QTest::newRow("not a number: letters") << "abc"
                                               << "beyond";
        QTest::newRow("not a number: exponent without digits") << "1E"
                                                               << "beyond";
        QTest::newRow("not a number: two points") << "1..2"
                                                  << "beyond";
        QTest::newRow("not a number: inner blank") << "1 2"
                                                   << "beyond";
        QTest::newRow("not a number: sign alone") << "-"
                                                  << "beyond";
    }
    void reading() {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::string bytes = text.toStdString();
        QCOMPARE(Text(ExactNumber::FromText(bytes)), value);
        // Exactly the texts that the single-precision reading takes as numbers.
        QCOMPARE(IsNumberText(bytes), !QByteArray(QTest::currentDataTag()).startsWith("not a"));
    }

    void keeping_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("nearest");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QString>("raised");
        QTest::newRow("256.48158 at 3") << "256.48158" << 3 << "256.482"
                                        << "256.481"
                                        << "256.482";
        QTest::newRow("256.50698 at 3") << "256.50698" << 3 << "256.507"
                                        << "256.506"
                                        << "256.507";
        QTest::newRow("an exact half goes away from zero") << "31.115" << 2 << "31.12"
                                                           << "31.11"
                                                           << "31.12";
        // The value is 1e-20 below 31.115, far less than the spacing of doubles near 31, so a
        // detour through double would see an exact half and give 31.12.
        QTest::newRow("just below a half") << "31.11499999999999999999" << 2 << "31.11"
                                           << "31.11"
                                           << "31.12";
        // Raising goes toward plus infinity, not away from zero. For -0.0125 the neighbours are
        // -0.013 and -0.012: the half goes to -0.013, while cutting and raising both give -0.012.
        QTest::newRow("negative half") << "-0.0125" << 3 << "-0.013"
                                       << "-0.012"
                                       << "-0.012";
        QTest::newRow("few decimals kept as they are") << "29.972" << 3 << "29.972"
                                                       << "29.972"
                                                       << "29.972";
        QTest::newRow("carry into the whole part") << "12.995" << 2 << "13"
                                                   << "12.99"
                                                   << "13";
        // However small, a positive remainder lifts the raised value by a whole unit of the last
        // decimal, here from 0 to 0.01.
        QTest::newRow("tiny value") << "1E-50" << 2 << "0"
                                    << "0"
                                    << "0.01";
        QTest::newRow("large value keeps every digit") << "2539999.746" << 2 << "2539999.75"
                                                       << "2539999.74"
                                                       << "2539999.75";
        QTest::newRow("to a whole number") << "0.5" << 0 << "1"
                                           << "0"
                                           << "1";
    }
    void keeping() {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        const auto x = ExactNumber::FromText(value.toStdString());
        QVERIFY(x);
        const auto at = [&](DecimalRounding r) { return Text(x->keep(decimals, r)); };
        // QTEST compares with the column of the given name in the current row, so these names must
        // match those in keeping_data().
        QTEST(at(DecimalRounding::HalfAwayFromZero), "nearest");
        QTEST(at(DecimalRounding::TowardZero), "cut");
        QTEST(at(DecimalRounding::TowardPlusInfinity), "raised");
    }

    // A rational keeps its value through the operations; its text rounds at 10 decimals only
    // where the decimal does not terminate.
    void rationals() {
        const auto third = Divide(*Read("1"), *Read("3"));
        QCOMPARE(Text(third), QStringLiteral("0.3333333333"));
        // This gives 1 only because the third is held as a fraction; its ten-decimal text times 3
        // would give 0.9999999999.
        QCOMPARE(Text(Multiply(*third, *Read("3"))), QStringLiteral("1"));
        QCOMPARE(Text(Divide(*Read("7"), *Read("8"))), QStringLiteral("0.875"));
        QCOMPARE(Text(Divide(*Read("2"), *Read("3"))), QStringLiteral("0.6666666667"));
        QCOMPARE(Text(Subtract(*Read("10.0987"), *Read("10.0977"))), QStringLiteral("0.001"));
        // The third is larger than its own rounded text, by a third of 1e-10, so the comparison
        // must work on the values and not on the texts.
        QCOMPARE(Compare(*Divide(*Read("1"), *Read("3")), *Read("0.3333333333")), 1);
        QCOMPARE(Compare(*Read("1.10"), *Read("1.1")), 0);
        // Division by zero shows up as an empty result, the same way as a value that does not fit.
        QCOMPARE(Text(Divide(*Read("1"), ExactNumber())), QStringLiteral("beyond"));
    }

    // Equality is of values, whichever forms hold them: a fraction's value over a power of two
    // and the decimal it writes are equal. A side "n/d" is the quotient of the two.
    void equality_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("equal");
        QTest::newRow("a half") << "1/2"
                                << "0.5" << true;
        QTest::newRow("an eighth") << "1/8"
                                   << "0.125" << true;
        QTest::newRow("fifths") << "3/5"
                                << "0.6" << true;
        QTest::newRow("2^-40") << "1/1099511627776"
                               << "0.0000000000009094947017729282379150390625" << true;
        QTest::newRow("a fraction over 10") << "3/40"
                                            << "0.075" << true;
        QTest::newRow("trailing zeros") << "1.10"
                                        << "1.1" << true;
        QTest::newRow("zeros") << "0"
                               << "-0.000" << true;
        QTest::newRow("the bound of the exponent") << "1/1E1000"
                                                   << "1E-1000" << true;
        QTest::newRow("a sign") << "-1/2"
                                << "0.5" << false;
        QTest::newRow("a third and its decimals") << "1/3"
                                                  << "0.3333333333" << false;
        QTest::newRow("one place apart") << "1/2"
                                         << "0.05" << false;
        QTest::newRow("the same rest, other powers") << "3/4"
                                                     << "0.3" << false;
        QTest::newRow("exponents far apart") << "7E-1000"
                                             << "7E+1000" << false;
    }
    void equality() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(bool, equal);
        const auto value = [](const QString& text) {
            const QStringList pieces = text.split('/');
            const auto n = Read(qPrintable(pieces[0]));
            return pieces.size() == 1 ? n : Divide(*n, *Read(qPrintable(pieces[1])));
        };
        const auto a = value(left);
        const auto b = value(right);
        QVERIFY(a && b);
        QCOMPARE(*a == *b, equal);
        QCOMPARE(*b == *a, equal);
        QCOMPARE(*a != *b, !equal);
        if (const auto order = Compare(*a, *b)) QCOMPARE(*order == 0, equal);
    }

    // A divisor of 19 digits or more, negative ones above all: its inverse's parts lie at or
    // past 2^63, so the quotient takes the 128-bit path whatever its sign. The quotient is
    // shown at n decimals cut, and times the divisor gives the dividend back.
    void longDivisors_data() {
        QTest::addColumn<QString>("dividend");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("quotient");
        QTest::newRow("-2^64 / 10^19") << "1"
                                       << "-1.8446744073709551616" << 18 << "-0.542101086242752217";
        QTest::newRow("-(2^64 + 1) / 10^19")
            << "1"
            << "-1.8446744073709551617" << 18 << "-0.542101086242752216";
        QTest::newRow("a negative divisor of 20 digits")
            << "10000000000000000000"
            << "-99829682679721621741" << 18 << "-0.10017060789507345";
        QTest::newRow("-2^64") << "1"
                               << "-18446744073709551616" << 30
                               << "-0.000000000000000000054210108624";
        QTest::newRow("-2^63") << "1"
                               << "-9223372036854775808" << 30
                               << "-0.000000000000000000108420217248";
        QTest::newRow("-(2^63 + 1) into a negative")
            << "-7"
            << "-9223372036854775809" << 30 << "0.000000000000000000758941520739";
        QTest::newRow("2^64") << "3"
                              << "18446744073709551616" << 30 << "0.000000000000000000162630325872";
        QTest::newRow("-(2^64 + 1) into a negative")
            << "-1"
            << "-18446744073709551617" << 30 << "0.000000000000000000054210108624";
    }
    void longDivisors() {
        QFETCH(QString, dividend);
        QFETCH(QString, divisor);
        QFETCH(int, decimals);
        const auto a = Read(qPrintable(dividend));
        const auto b = Read(qPrintable(divisor));
        QVERIFY(a && b);
        const auto q = Divide(*a, *b);
        QVERIFY(q);
        QTEST(QString::fromStdString(
                  q->keptText(decimals, DecimalRounding::TowardZero).value_or("-")),
              "quotient");
        const auto back = Multiply(*q, *b);
        QVERIFY(back);
        QCOMPARE(Compare(*back, *a), 0);
        // The same quotient times 25.4 in one step, and from the two texts.
        const auto mm = Multiply(*q, *Read("25.4"));
        QVERIFY(mm);
        QCOMPARE(Compare(*MultiplyDivide(*a, *Read("25.4"), *b), *mm), 0);
        const auto ratio =
            ExactNumber::RatioOfTexts(dividend.toStdString(), divisor.toStdString(), *Read("25.4"));
        QVERIFY(ratio);
        QCOMPARE(Compare(*ratio, *mm), 0);
    }

    // The 64-bit path gives what the 128-bit path gives, value for value and nothing for
    // nothing, over seeded random numbers of every size (a failure names its seed and step).
    void widePathAgrees() {
        constexpr std::uint32_t kSeed = 20261226;
        std::mt19937 rng(kSeed);
        using Wide = ExactNumber::Wide;
        constexpr DecimalRounding kRoundings[] = {DecimalRounding::HalfAwayFromZero,
                                                  DecimalRounding::TowardZero,
                                                  DecimalRounding::TowardPlusInfinity};
        // The texts written in place go over whatever the last step left, longer or shorter.
        std::string inPlace(40, 'x');
        const auto writes = [&inPlace](bool written, const std::optional<std::string>& text) {
            return written == text.has_value() && (!text || inPlace == *text);
        };
        for (int step = 0; step < 100000; ++step) {
            const std::string text = RandomText(rng);
            const auto where = [&](const char* what) {
                return QStringLiteral("seed %1 step %2: %3 of '%4'")
                    .arg(kSeed)
                    .arg(step)
                    .arg(QString::fromLatin1(what), QString::fromStdString(text))
                    .toUtf8();
            };
            QVERIFY2(SameParts(ExactNumber::FromText(text), Wide::FromText(text)),
                     where("reading").constData());
            // Now and then two numbers close together: the text with one digit changed.
            std::string neighbour = RandomText(rng);
            if (rng() % 4 == 0) {
                neighbour = text;
                const std::size_t at = neighbour.find_first_of("0123456789", rng() % text.size());
                if (at != std::string::npos) neighbour[at] = static_cast<char>('0' + rng() % 10);
            }
            const auto x = ExactNumber::FromText(text);
            const auto y = ExactNumber::FromText(neighbour);
            const bool close = x && y && rng() % 2 == 0;
            const ExactNumber a = close ? *x : RandomNumber(rng);
            const ExactNumber b = close ? *y : RandomNumber(rng);
            const auto pair = [&](const char* what) {
                return QStringLiteral("seed %1 step %2: %3 of %4 and %5")
                    .arg(kSeed)
                    .arg(step)
                    .arg(QString::fromLatin1(what), Describe(a), Describe(b))
                    .toUtf8();
            };
            QVERIFY2(SameParts(Add(a, b), Wide::Add(a, b)), pair("sum").constData());
            QVERIFY2(SameParts(Multiply(a, b), Wide::Multiply(a, b)), pair("product").constData());
            QVERIFY2(Compare(a, b) == Wide::Compare(a, b), pair("order").constData());
            const ExactNumber c = RandomNumber(rng);
            const auto quotient = Divide(a, c);
            QVERIFY2(SameParts(MultiplyDivide(a, b, c),
                               quotient ? Multiply(*quotient, b) : std::optional<ExactNumber>()),
                     pair("product over a third").constData());
            QVERIFY2(a.plainText() == Wide::PlainText(a), pair("text").constData());
            QVERIFY2(writes(a.writePlainText(inPlace), a.plainText()),
                     pair("text in place").constData());
            QVERIFY2(writes(a.writeUnconvertedText(inPlace), a.unconvertedText()),
                     pair("unconverted text in place").constData());
            const int n = static_cast<int>(rng() % 12);
            for (const DecimalRounding rounding : kRoundings) {
                const auto kept = Wide::Keep(a, n, rounding);
                QVERIFY2(SameParts(a.keep(n, rounding), kept), pair("kept").constData());
                QVERIFY2(a.keptText(n, rounding) ==
                             (kept ? Wide::PlainText(*kept) : std::optional<std::string>()),
                         pair("kept text").constData());
                QVERIFY2(writes(a.writeKeptText(n, rounding, inPlace), a.keptText(n, rounding)),
                         pair("kept text in place").constData());
            }
            const Int128 parts[] = {Int128{1} << (rng() % 127), static_cast<Int128>(rng()) * 640,
                                    static_cast<Int128>(rng() % 1000) - 500};
            const Int128 numerator = parts[rng() % 3];
            const Int128 denominator = parts[rng() % 3];
            const int exponent = static_cast<int>(rng() % 2040) - 1020;
            QVERIFY2(SameParts(ExactNumber::Of(numerator, denominator, exponent),
                               Wide::Of(numerator, denominator, exponent)),
                     pair("parts").constData());
        }
    }

    // Every operation against GMP's rationals, over seeded random operands of every sign and
    // size to the bound, the edges of 64 and 128 bits among them: texts read, parts, sums,
    // differences, products, quotients, orders and equality, texts written and roundings.
    void heldToTheOracle() {
        constexpr std::uint32_t kSeed = 20270104;
        std::mt19937 rng(kSeed);
        for (int step = 0; step < 40000; ++step) {
            // Drawn one by one, in an order that every compiler keeps.
            const std::string text = rng() % 3 == 0 ? RandomEdgeText(rng) : RandomText(rng);
            const Int128 numerator = RandomPart(rng);
            const Int128 denominator = RandomPart(rng);
            const int exponent = RandomExponent(rng);
            const ExactNumber a = RandomOperand(rng);
            const ExactNumber b = rng() % 8 == 0 ? ExactNumber() : RandomOperand(rng);
            const ExactNumber c = rng() % 8 == 0 ? ExactNumber() : RandomOperand(rng);
            const int n = static_cast<int>(rng() % 12);
            const std::string top = RandomText(rng);
            const std::string bottom = rng() % 2 ? RandomEdgeText(rng) : RandomText(rng);
            const ExactNumber factor = rng() % 2 ? *Read("25.4") : b;
            const std::string broken[] = {oracle::CheckText(text),
                                          oracle::CheckParts(numerator, denominator, exponent),
                                          oracle::CheckOperations(a, b, c, n),
                                          oracle::CheckRatioOfTexts(top, bottom, factor)};
            for (const std::string& property : broken)
                QVERIFY2(property.empty(), QStringLiteral("seed %1 step %2: %3")
                                               .arg(kSeed)
                                               .arg(step)
                                               .arg(QString::fromStdString(property))
                                               .toUtf8()
                                               .constData());
        }
    }

    // A ratio of two texts is the quotient of the numbers they write times the factor, as
    // MultiplyDivide gives it, over seeded random pieces: short whole numbers (leading and
    // trailing zeros, zero itself) and any other number text, by random factors.
    void ratioOfTexts() {
        constexpr std::uint32_t kSeed = 20261225;
        std::mt19937 rng(kSeed);
        const auto piece = [&rng]() {
            if (rng() % 4 == 0) return RandomText(rng);
            static constexpr int kLengths[] = {1, 1, 2, 2, 3, 5, 9, 17, 18, 19};
            std::string text(static_cast<std::size_t>(kLengths[rng() % std::size(kLengths)]), '0');
            for (char& c : text) {
                const unsigned kind = rng() % 4;
                c = static_cast<char>(kind == 0 ? '0' : kind == 1 ? '9' : '0' + rng() % 10);
            }
            return text;
        };
        for (int step = 0; step < 100000; ++step) {
            const std::string numerator = piece();
            const std::string denominator = piece();
            const ExactNumber factor = rng() % 2 ? *Read("25.4") : RandomNumber(rng);
            const auto n = ExactNumber::FromText(numerator);
            const auto d = ExactNumber::FromText(denominator);
            const auto expected =
                n && d ? MultiplyDivide(*n, factor, *d) : std::optional<ExactNumber>();
            QVERIFY2(SameParts(ExactNumber::RatioOfTexts(numerator, denominator, factor), expected),
                     QStringLiteral("seed %1 step %2: %3/%4 times %5")
                         .arg(kSeed)
                         .arg(step)
                         .arg(QString::fromStdString(numerator),
                              QString::fromStdString(denominator), Describe(factor))
                         .toUtf8()
                         .constData());
        }
    }

    // Past 128 bits an operation gives nothing: never a wrapped or rounded value.
    void beyondTheBound() {
        const auto big = Read("99999999999999999999999999999999999999");
        QVERIFY(big);
        QCOMPARE(Text(Multiply(*big, *big)), QStringLiteral("beyond"));
        // The sum is close to 1e38, but with its tenth it needs 39 digits, about 9.99e38 as an
        // integer over 10, which is past 2^127. Dropping the tenth would fit but would be a
        // rounded value.
        QCOMPARE(Text(Add(*big, *Read("0.1"))), QStringLiteral("beyond"));
        // 30-digit numbers with their tolerance, times 25.4, fit.
        const auto dimension = Read("123456789012345.123456789012345");
        const auto sum = Add(*dimension, *Read("0.000000000000001"));
        QVERIFY(sum);
        // Over powers of ten this is a 30-digit integer times 254, which gives 32 digits, 16 of
        // them decimals, well within 128 bits.
        QCOMPARE(Text(Multiply(*sum, *Read("25.4"))),
                 QStringLiteral("3135802440913566.1358024409135884"));
    }
};

// Runs the tests without an application object, as they need no event loop. The class is declared
// in this source file, so the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestExactNumber)
#include "test_exact_number.moc"
