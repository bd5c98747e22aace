// Exact arithmetic on seeded random decimal lines of every form and size: each converted value
// is its exact unconverted value rounded to the nearest, cut or raised at the method's decimals;
// the unconverted values are the exact products; and where single precision is exact enough
// (below 100 mm, at most 3 decimals) the windows' arithmetic gives the same values. A fixed seed,
// so a failure can be replayed.
#include <QtTest>
#include <random>

#include "lists/batch_rows.h"
#include "rules/exact_number.h"

using namespace tolvane;
using namespace tolvane::lists;

namespace {

constexpr std::uint32_t kSeed = 20261225;
constexpr int kLines = 20000;

struct Line {
    std::string text;
    std::string dimension;  // the first value written
    int writtenDecimals = 0;
    ExactNumber band;  // inches; zero for MAX and MIN
};

// A positive decimal of the given whole digits and decimals, its digits at random.
std::string RandomDecimal(std::mt19937& rng, int wholeDigits, int decimals) {
    std::string text(static_cast<std::size_t>(std::max(wholeDigits, 1) + 1 + decimals), '0');
    std::size_t at = 0;
    for (int i = 0; i < wholeDigits; ++i, ++at)
        text[at] = static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
    if (wholeDigits == 0) ++at;
    text[at++] = '.';
    for (int i = 0; i < decimals; ++i, ++at) text[at] = static_cast<char>('0' + rng() % 10);
    if (text.find_first_not_of("0.") == std::string::npos) text.back() = '1';
    return text;
}

ExactNumber Exact(const std::string& text) {
    const auto n = ExactNumber::FromText(text);
    if (!n) qFatal("no exact value for '%s'", text.c_str());
    return *n;
}

Line RandomLine(std::mt19937& rng) {
    Line line;
    const int wholeDigits = static_cast<int>(rng() % 6);  // 0.x to 99999.x inches
    line.writtenDecimals = 1 + static_cast<int>(rng() % 4);
    line.dimension = RandomDecimal(rng, wholeDigits, line.writtenDecimals);
    const auto tolerance = [&] { return RandomDecimal(rng, 0, 2 + static_cast<int>(rng() % 3)); };
    const std::string t = tolerance();
    const std::string u = tolerance();
    switch (rng() % 6) {
        case 0:
            line.text.append(line.dimension).append(" ±").append(t);
            line.band = *Add(Exact(t), Exact(t));
            break;
        case 1:
            line.text.append(line.dimension).append(" +").append(t).append(" -").append(u);
            line.band = *Add(Exact(t), Exact(u));
            break;
        case 2:
            line.text.append(line.dimension).append(rng() % 2 ? " +" : " -").append(t);
            line.band = Exact(t);
            break;
        case 3:
            line.text.append(line.dimension).append(rng() % 2 ? " MAX" : " MIN");
            break;
        default: {
            // A lower limit below the first by a span that chooses any of the methods.
            const auto lower = Subtract(Exact(line.dimension), Exact(t));
            if (!lower || lower->sign() <= 0) return RandomLine(rng);
            const std::string lowerText = *lower->plainText();
            line.text.append(line.dimension).append(" - ").append(lowerText);
            line.band = Exact(t);
            break;
        }
    }
    return line;
}

const std::string& Value(const Row& row, Field field) {
    return row.result.converted[static_cast<std::size_t>(field)];
}
const std::string& Raw(const Row& row, Field field) {
    return row.result.raw[static_cast<std::size_t>(field)];
}

// The decimals a method label keeps: the digit before 桁表示.
int LabelDecimals(const std::string& label) {
    const std::size_t at = label.find("桁表示");
    return at == std::string::npos || at == 0 ? -1 : label[at - 1] - '0';
}

// What the method promises of one converted value and its exact unconverted value; empty when
// it holds.
QString BrokenPromise(const std::string& convertedText, const std::string& rawText, int n,
                      DecimalRounding rounding) {
    const ExactNumber converted = Exact(convertedText);
    const ExactNumber raw = Exact(rawText);
    if (converted.keep(n, DecimalRounding::TowardZero) != converted)
        return QString("more than %1 decimals").arg(n);
    const ExactNumber unit = *ExactNumber::Of(1, 1, -n);
    const ExactNumber half = *ExactNumber::Of(5, 1, -n - 1);
    const ExactNumber off = *Subtract(converted, raw);
    switch (rounding) {
        case DecimalRounding::HalfAwayFromZero:
            if (*Compare(off, half) > 0 || *Compare(off, *Subtract(ExactNumber(), half)) < 0)
                return "not within half a unit";
            break;
        case DecimalRounding::TowardZero:
            if (off.sign() > 0 || *Compare(*Subtract(ExactNumber(), off), unit) >= 0)
                return "a cut upper value above its limit, or a unit below it";
            break;
        case DecimalRounding::TowardPlusInfinity:
            if (off.sign() < 0 || *Compare(off, unit) >= 0)
                return "a raised lower value below its limit, or a unit above it";
            break;
    }
    return {};
}

bool AtAThreshold(const ExactNumber& band) {
    for (const char* threshold : {"0.04", "0.02", "0.004", "0.0004", "0.00004"})
        if (band == Exact(threshold)) return true;
    return false;
}

}  // namespace

class TestBatchExact : public QObject {
    Q_OBJECT
private slots:
    void exactRowsKeepTheirPromises() {
        std::mt19937 rng(kSeed);
        Converter exact(KindChoice::Decimal, {}, Arithmetic::Exact);
        Converter window(KindChoice::Decimal, {});
        Row row;
        Row windowRow;
        int compared = 0;
        for (int i = 0; i < kLines; ++i) {
            const Line line = RandomLine(rng);
            const auto where = [&](const QString& what) {
                return qPrintable(QString::fromStdString(line.text) + ": " + what);
            };
            QVERIFY(exact.convert(line.text, false, 1, row));
            QVERIFY(window.convert(line.text, false, 1, windowRow));
            QVERIFY(row.windowDiffers.has_value());
            if (!row.error.empty()) continue;

            const bool maxMin = row.caseOf == Case::MaxMin;
            const int n = maxMin ? line.writtenDecimals : LabelDecimals(row.result.method);
            QVERIFY2(n >= 0, where("a method label names its decimals"));
            const bool nearest = row.result.method.find("4捨5入") != std::string::npos;
            const auto rounding = [&](Field f) {
                if (f == Field::Max) return DecimalRounding::TowardZero;
                if (f == Field::Min) return DecimalRounding::TowardPlusInfinity;
                if (nearest) return DecimalRounding::HalfAwayFromZero;
                return f == Field::Upper ? DecimalRounding::TowardZero
                                         : DecimalRounding::TowardPlusInfinity;
            };
            for (std::size_t f = 0; f < kFieldCount; ++f) {
                const auto field = static_cast<Field>(f);
                if (row.result.converted[f].empty()) continue;
                const QString broken =
                    BrokenPromise(row.result.converted[f], row.result.raw[f], n, rounding(field));
                QVERIFY2(broken.isEmpty(), where(QString(kFieldNames[f].data()) + " " + broken));
            }
            // The unconverted dimension is the exact product of what was written.
            const Field first =
                row.caseOf == Case::Limits
                    ? Field::Upper
                    : (maxMin ? (Value(row, Field::Max).empty() ? Field::Min : Field::Max)
                              : (Value(row, Field::Dimension).empty() ? Field::Upper
                                                                      : Field::Dimension));
            if (first != Field::Upper || row.caseOf == Case::Limits) {
                QCOMPARE(Exact(Raw(row, first)), *Multiply(Exact(line.dimension), Exact("25.4")));
            }

            // Where single precision is exact enough, the windows give the same values; a limit
            // that the specified tolerance forms may lie one unit off, where the exact limit is
            // on the step's grid.
            bool small = n <= 3 && !AtAThreshold(line.band);
            for (const std::string& text : row.result.raw)
                if (!text.empty() && *Compare(Exact(text), Exact("100")) >= 0) small = false;
            if (!small) continue;
            ++compared;
            QVERIFY2(windowRow.error.empty() && windowRow.result.method == row.result.method,
                     where("the windows choose the same method"));
            const bool formedLimits = row.caseOf == Case::Specified;
            for (std::size_t f = 0; f < kFieldCount; ++f) {
                const auto field = static_cast<Field>(f);
                if (row.result.converted[f] == windowRow.result.converted[f]) continue;
                const bool limit = field == Field::Upper || field == Field::Lower;
                QVERIFY2(formedLimits && limit, where(QString("the windows give ") +
                                                      windowRow.result.converted[f].c_str() +
                                                      " for " + kFieldNames[f].data()));
                const ExactNumber apart =
                    *Subtract(Exact(row.result.converted[f]), Exact(windowRow.result.converted[f]));
                const ExactNumber unit = *ExactNumber::Of(1, 1, -n);
                QVERIFY2(apart == unit || apart == *Subtract(ExactNumber(), unit),
                         where("a formed limit lies one unit off at most"));
            }
        }
        QVERIFY(compared > kLines / 10);
    }

    // Two limits written smaller first come out larger first, whether their texts alone order
    // them (one shape of decimal, short fractions) or their exact values must.
    void limitsWrittenSmallerFirst_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("decimals of one shape") << "10.0001 - 10.0002"
                                               << "254.00508"
                                               << "254.00254";
        QTest::newRow("decimals of two shapes") << ".5 - 1.5"
                                                << "38.1"
                                                << "12.7";
        QTest::newRow("short fractions") << "63/64 - 127/128"
                                         << "25.2015625"
                                         << "25.003125";
        QTest::newRow("fractions of long numbers")
            << "3333333333/10000000000 - 3333333334/10000000000"
            << "8.46666666836"
            << "8.46666666582";
    }
    void limitsWrittenSmallerFirst() {
        QFETCH(QString, line);
        Converter exact(KindChoice::Auto, {}, Arithmetic::Exact);
        Row row;
        QVERIFY(exact.convert(line.toStdString(), false, 1, row));
        QCOMPARE(QString::fromStdString(row.error), QString());
        QTEST(QString::fromStdString(Raw(row, Field::Upper)), "upper");
        QTEST(QString::fromStdString(Raw(row, Field::Lower)), "lower");
    }

    // A fraction over a negative number of 19 digits or more: MAX is the exact quotient cut,
    // as single precision gives it.
    void longNegativeDenominators_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("unconverted");
        QTest::newRow("-2^64 / 10^19") << "1/-1.8446744073709551616 MAX"
                                       << "-13.76"
                                       << "-13.7693675906";
        QTest::newRow("-(2^64 + 1) / 10^19") << "1/-1.8446744073709551617 MAX"
                                             << "-13.76"
                                             << "-13.7693675906";
        QTest::newRow("20 digits over 20 digits")
            << "10000000000000000000/-99829682679721621741 MAX"
            << "-2.54"
            << "-2.5443334405";
    }
    void longNegativeDenominators() {
        QFETCH(QString, line);
        Converter exact(KindChoice::Fraction, {}, Arithmetic::Exact);
        Row row;
        QVERIFY(exact.convert(line.toStdString(), false, 1, row));
        QCOMPARE(QString::fromStdString(row.error), QString());
        QTEST(QString::fromStdString(Value(row, Field::Max)), "max");
        QTEST(QString::fromStdString(Raw(row, Field::Max)), "unconverted");
        QCOMPARE(row.windowDiffers, std::optional<bool>(false));
    }
};

QTEST_GUILESS_MAIN(TestBatchExact)
#include "test_batch_exact.moc"
