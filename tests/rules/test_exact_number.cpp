// Exact numbers: reading a text as the decimal it writes, the three roundings at n decimals, the
// texts, and the bound past which an operation gives nothing rather than a rounded value.
#include <QtTest>

#include "rules/exact_number.h"

using namespace tolvane;

namespace {

QString Text(const std::optional<ExactNumber>& n) {
    if (!n) return QStringLiteral("beyond");
    return QString::fromStdString(n->unconvertedText().value_or("no text"));
}

std::optional<ExactNumber> Read(const char* text) {
    return ExactNumber::FromText(text);
}

}  // namespace

class TestExactNumber : public QObject {
    Q_OBJECT
private slots:
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "1.23"
                               << "1.23";
        QTest::newRow("blanks and sign") << " -0.5\t"
                                         << "-0.5";
        QTest::newRow("trailing zeros dropped") << "+120.0000"
                                                << "120";
        QTest::newRow("point first, point last") << ".5"
                                                 << "0.5";
        QTest::newRow("point last") << "5."
                                    << "5";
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
        QTest::newRow("39 significant digits below 2^127")
            << "123456789012345678901234567890123456789"
            << "123456789012345678901234567890123456789";
        QTest::newRow("39 significant digits beyond 2^127")
            << "999999999999999999999999999999999999999"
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
        if (value == "beyond" && !text.contains("99999") && !text.contains("E1001"))
            QVERIFY(!IsNumberText(bytes));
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
        QTest::newRow("just below a half") << "31.11499999999999999999" << 2 << "31.11"
                                           << "31.11"
                                           << "31.12";
        QTest::newRow("negative half") << "-0.0125" << 3 << "-0.013"
                                       << "-0.012"
                                       << "-0.012";
        QTest::newRow("few decimals kept as they are") << "29.972" << 3 << "29.972"
                                                       << "29.972"
                                                       << "29.972";
        QTest::newRow("carry into the whole part") << "12.995" << 2 << "13"
                                                   << "12.99"
                                                   << "13";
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
        QTEST(at(DecimalRounding::HalfAwayFromZero), "nearest");
        QTEST(at(DecimalRounding::TowardZero), "cut");
        QTEST(at(DecimalRounding::TowardPlusInfinity), "raised");
    }

    // A rational keeps its value through the operations; its text rounds at 10 decimals only
    // where the decimal does not terminate.
    void rationals() {
        const auto third = Divide(*Read("1"), *Read("3"));
        QCOMPARE(Text(third), QStringLiteral("0.3333333333"));
        QCOMPARE(Text(Multiply(*third, *Read("3"))), QStringLiteral("1"));
        QCOMPARE(Text(Divide(*Read("7"), *Read("8"))), QStringLiteral("0.875"));
        QCOMPARE(Text(Divide(*Read("2"), *Read("3"))), QStringLiteral("0.6666666667"));
        QCOMPARE(Text(Subtract(*Read("10.0987"), *Read("10.0977"))), QStringLiteral("0.001"));
        QCOMPARE(Compare(*Divide(*Read("1"), *Read("3")), *Read("0.3333333333")), 1);
        QCOMPARE(Compare(*Read("1.10"), *Read("1.1")), 0);
        QCOMPARE(Text(Divide(*Read("1"), ExactNumber())), QStringLiteral("beyond"));
    }

    // Past 128 bits an operation gives nothing: never a wrapped or rounded value.
    void beyondTheBound() {
        const auto big = Read("99999999999999999999999999999999999999");
        QVERIFY(big);
        QCOMPARE(Text(Multiply(*big, *big)), QStringLiteral("beyond"));
        QCOMPARE(Text(Add(*big, *Read("0.1"))), QStringLiteral("beyond"));
        // 30-digit numbers with their tolerance, times 25.4, fit.
        const auto dimension = Read("123456789012345.123456789012345");
        const auto sum = Add(*dimension, *Read("0.000000000000001"));
        QVERIFY(sum);
        QCOMPARE(Text(Multiply(*sum, *Read("25.4"))),
                 QStringLiteral("3135802440913566.1358024409135884"));
    }
};

QTEST_APPLESS_MAIN(TestExactNumber)
#include "test_exact_number.moc"
