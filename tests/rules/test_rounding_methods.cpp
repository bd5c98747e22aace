// Band scales and the truncating and raising primitives, text in, text out.
#include <QtTest>
#include <cstdint>
#include <cstdlib>

#include "rules/numbers.h"
#include "rules/rounding_methods.h"

using namespace tolvane;

// Lets QTest::addColumn and QFETCH carry the enumerations. The macro belongs outside any
// namespace, with full names, and ahead of the first use.
Q_DECLARE_METATYPE(tolvane::Scale)
Q_DECLARE_METATYPE(tolvane::MethodKind)

namespace {
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
// A band formed as the converters form it: a sum of two stored singles, stored to single.
float Sum(float a, float b) {
    // The sum is formed in double and rounded once. The rows rely on this: 0.015F and 0.005F must
    // land exactly on the 0.02 limit, while 0.0003F and 0.0001F end just above 0.0004.
    return *ToSinglePrecision(static_cast<double>(a) + static_cast<double>(b));
}
}  // namespace

class TestRoundingMethods : public QObject {
    Q_OBJECT
private slots:
    void chooseRoundingMethod_data();
    void chooseRoundingMethod();
    void limitPrimitives_data();
    void limitPrimitives();
    void methodsKeepTheirPromises();
};

// Most limits belong to the finer side: a band of exactly 0.04 keeps 2 decimals, and on the
// specified scale 0.004 uses 3, 0.0004 uses 4 and 0.00004 is too fine. The 0.02 limit goes the
// other way, since a band exactly on it is still rounded to nearest. The rows sit on these limits
// because a wrong comparison shows only there.
void TestRoundingMethods::chooseRoundingMethod_data() {
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<float>("band");
    QTest::addColumn<MethodKind>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("label");
    const auto S = Scale::SpecifiedToleranceScale;
    const auto L = Scale::LimitDimensionScale;
    const auto G = Scale::GeneralToleranceScale;
    const auto N = MethodKind::Nearest;
    const auto X = MethodKind::Limits;
    const auto F = MethodKind::TooFine;
    QTest::newRow("specified: band above 0.04 keeps 1 decimal")
        << S << Sum(0.03F, 0.03F) << N << 1 << "2桁目を4捨5入し1桁表示";
    QTest::newRow("specified: band exactly 0.04 keeps 2 decimals")
        << S << Sum(0.02F, 0.02F) << N << 2 << "3桁目を4捨5入し2桁表示";
    QTest::newRow("specified: band exactly 0.02 from ±0.01 is nearest")
        << S << Sum(0.01F, 0.01F) << N << 2 << "3桁目を4捨5入し2桁表示";
    QTest::newRow("specified: +0.015/-0.005 is exactly 0.02")
        << S << Sum(0.015F, 0.005F) << N << 2 << "3桁目を4捨5入し2桁表示";
    QTest::newRow("specified: band 0.01 uses limits at 2")
        << S << Sum(0.005F, 0.005F) << X << 2 << "3桁目の上限切捨/下限切上2桁表示";
    QTest::newRow("specified: band exactly 0.004 uses limits at 3")
        << S << Sum(0.002F, 0.002F) << X << 3 << "4桁目の上限切捨/下限切上3桁表示";
    QTest::newRow("specified: band exactly 0.0004 uses limits at 4")
        << S << Sum(0.0002F, 0.0002F) << X << 4 << "5桁目の上限切捨/下限切上4桁表示";
    QTest::newRow("specified: +0.0003/-0.0001 lies just above 0.0004")
        << S << Sum(0.0003F, 0.0001F) << X << 3 << "4桁目の上限切捨/下限切上3桁表示";
    QTest::newRow("specified: band exactly 0.00004 is too fine")
        << S << Sum(0.00002F, 0.00002F) << F << 0 << "";
    // A band that is too fine comes with 0 decimals and an empty label, so the kind has to be
    // looked at before the other two.
    QTest::newRow("specified: zero band is too fine") << S << 0.0F << F << 0 << "";
    // This scale words its nearest labels differently; the limit rows share the text of the
    // specified scale.
    QTest::newRow("limits: nearest rows say して (1)")
        << L << 0.05F << N << 1 << "2桁目を4捨5入して1桁表示";
    QTest::newRow("limits: nearest rows say して (2)")
        << L << 0.04F << N << 2 << "3桁目を4捨5入して2桁表示";
    QTest::newRow("limits: limit rows as specified")
        << L << 0.015F << X << 2 << "3桁目の上限切捨/下限切上2桁表示";
    // The span is negative when the lower limit lies above the upper one; it ends as too fine.
    QTest::newRow("limits: negative span is too fine") << L << -0.01F << F << 0 << "";
    QTest::newRow("general: band above 0.04 keeps 1")
        << G << Sum(0.021F, 0.021F) << N << 1 << "2桁目を4捨5入し1桁表示";
    QTest::newRow("general: band exactly 0.04 keeps 2")
        << G << Sum(0.02F, 0.02F) << N << 2 << "3桁目を4捨5入し2桁表示";
    QTest::newRow("general: band exactly 0.004 keeps 3")
        << G << Sum(0.002F, 0.002F) << N << 3 << "4桁目を4捨5入し3桁表示";
    QTest::newRow("general: band just above 0.004 keeps 2")
        << G << Sum(0.0021F, 0.0021F) << N << 2 << "3桁目を4捨5入し2桁表示";
    // A band of 0.0002 still keeps 3 decimals by nearest, where the specified scale already
    // switches to limits at 4 for 0.0004.
    QTest::newRow("general: no lower end")
        << G << Sum(0.0001F, 0.0001F) << N << 3 << "4桁目を4捨5入し3桁表示";
}

void TestRoundingMethods::chooseRoundingMethod() {
    QFETCH(Scale, scale);
    QFETCH(float, band);
    QFETCH(MethodKind, kind);
    QFETCH(int, decimals);
    QFETCH(QString, label);
    const RoundingMethod method = ChooseRoundingMethod(scale, band);
    QCOMPARE(method.kind, kind);
    QCOMPARE(method.decimals, decimals);
    QCOMPARE(Q(method.label), label);
}

void TestRoundingMethods::limitPrimitives_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    // The stored single is about 31.2399998. Cutting the binary value would give 31.23, so the cut
    // has to work on the shortest decimal.
    QTest::newRow("truncate keeps a single lying just below its decimal")
        << "truncate" << 31.24F << 2 << "31.24";
    QTest::newRow("truncate 31.369") << "truncate" << 31.369F << 2 << "31.36";
    // Rounding to nearest would give 123.4568, above the stored value, which an upper limit must
    // not exceed.
    QTest::newRow("truncate 123.45678 at 4 never carries up")
        << "truncate" << 123.45678F << 4 << "123.4567";
    QTest::newRow("truncate 24.596598 at 4 stays below the limit")
        << "truncate" << 24.596598F << 4 << "24.5965";
    QTest::newRow("truncate negative goes toward zero") << "truncate" << -1.239F << 2 << "-1.23";
    QTest::newRow("truncate 31.35884 at 4") << "truncate" << 31.35884F << 4 << "31.3588";
    // In text this value is 1E-06; cutting that form as if it were plain would leave the 1.
    QTest::newRow("truncate tiny value never reads as whole mm")
        << "truncate" << 0.000001F << 2 << "0";
    QTest::newRow("raise 31.115") << "raise" << 31.115F << 2 << "31.12";
    QTest::newRow("raise 31.24 stays") << "raise" << 31.24F << 2 << "31.24";
    // The third decimal is 0, and only the fourth shows that the value lies above 31.24.
    QTest::newRow("raise looks at every decimal") << "raise" << 31.2401F << 2 << "31.25";
    QTest::newRow("raise 52.644802 at 4") << "raise" << 52.644802F << 4 << "52.6449";
    // Upward means a smaller magnitude for a negative value, so here raising drops digits just as
    // truncating does.
    QTest::newRow("raise negative goes toward +infinity") << "raise" << -0.0127F << 3 << "-0.012";
    QTest::newRow("raise carries into the whole part") << "raise" << 12.991F << 2 << "13";
    QTest::newRow("raise 99.9975 at 4 stays") << "raise" << 99.9975F << 4 << "99.9975";
    QTest::newRow("raise 253.9975 at 4 needs no raising")
        << "raise" << 253.9975F << 4 << "253.9975";
    QTest::newRow("raise 31.1912 at 2") << "raise" << 31.1912F << 2 << "31.2";
    QTest::newRow("raise whole number unchanged") << "raise" << 127.0F << 2 << "127";
    QTest::newRow("raise 25.5 stays") << "raise" << 25.5F << 2 << "25.5";
    QTest::newRow("raise 31.241") << "raise" << 31.241F << 2 << "31.25";
    QTest::newRow("raise 3.1705") << "raise" << 3.1705F << 2 << "3.18";
    QTest::newRow("raise tiny value to one unit") << "raise" << 0.0000254F << 2 << "0.01";
    QTest::newRow("raise 1/64 inch") << "raise" << 0.396875F << 2 << "0.4";
    // The nearest single is about 28.5358009, which has more than seven decimals. Raised from the
    // binary value it would gain units; its shortest decimal already fits.
    QTest::newRow("raise at 7 decimals") << "raise" << 28.535800F << 7 << "28.5358";
    // The product is 28.53580018, but it is stored as the same single as in the row above, so the
    // excess is gone before raising.
    QTest::newRow("raise 1.1234567 inch at 7")
        << "raise" << *ToSinglePrecision(1.1234567 * MmPerInch) << 7 << "28.5358";
}

void TestRoundingMethods::limitPrimitives() {
    QFETCH(QString, op);
    QFETCH(float, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    float result = 0;
    // Any other op text runs RaiseDigits, so the rows must spell this one exactly.
    if (op == "truncate") {
        result = TruncateDigits(value, digits);
    } else {
        result = RaiseDigits(value, digits);
    }
    QCOMPARE(QString::fromStdString(SingleToText(result)), text);
}

namespace {

// A shortest decimal as an integer count of 10^exponent units (the values here are positive
// and have at most 9 digits, so 10^-12 units still fit).
std::int64_t Units(float value, int exponent) {
    // The value is digits times 10^exponent. With 31242 and -3, asking for 10^-12 units multiplies
    // by 10^9. At most one of the two loops runs, depending on which exponent is larger.
    const ShortestDecimal d = ToShortestDecimal(value);
    std::int64_t units = static_cast<std::int64_t>(d.digits);
    for (int e = d.exponent; e > exponent; --e) units *= 10;
    for (int e = d.exponent; e < exponent; ++e) {
        // A non-zero digit would be lost: 31.245 in units of 10^-2 gives -1. The flag is
        // unambiguous only because the values here are positive.
        if (units % 10 != 0) return -1;  // finer than asked: flags the value
        units /= 10;
    }
    return d.negative ? -units : units;
}

// What each method promises, checked with integer arithmetic on the shortest decimals: the
// rounded value is within half a unit of its last decimal (an exact half went up), the cut
// value is not above and the raised value not below the stored value, each within one unit.
QString BrokenPromise(float mm) {
    constexpr int kFine = -12;
    const std::int64_t d = Units(mm, kFine);
    for (int n = 1; n <= 4; ++n) {
        // One unit of the nth decimal counted in 10^-12 units: 10^10 for n = 2.
        std::int64_t unit = 1;
        for (int e = kFine; e < -n; ++e) unit *= 10;
        const std::int64_t rounded = Units(RoundDigits(mm, n), -n);
        const std::int64_t cut = Units(TruncateDigits(mm, n), -n);
        const std::int64_t raised = Units(RaiseDigits(mm, n), -n);
        const QString at = QString(" at %1 decimals").arg(n);
        // Has to come before the comparisons, which would otherwise calculate with the -1 flag.
        if (rounded < 0 || cut < 0 || raised < 0) return "more decimals than kept" + at;
        const std::int64_t off = rounded * unit - d;
        // Doubling avoids a division. For 3.175 at 2, 318 gives 2 * off = unit and passes, while
        // 317 gives -unit and fails, so an exact half must go up.
        if (2 * off > unit || 2 * off <= -unit) return "not rounded to the nearest" + at;
        // Equality is allowed, as a value that already fits n decimals must stay; a whole unit off
        // means the cut went too far.
        if (cut * unit > d || d - cut * unit >= unit) return "not cut" + at;
        if (raised * unit < d || raised * unit - d >= unit) return "not raised" + at;
    }
    return {};
}

}  // namespace

// Every 4-decimal inch value up to 40 and every n/2^k inch up to 40 (k <= 7), in millimetres as
// the converters store them. `make test` samples every 7th value; TOLVANE_FULL_SWEEP=1 runs all.
void TestRoundingMethods::methodsKeepTheirPromises() {
    // Only the presence of the variable counts, so setting it to 0 also runs the full sweep.
    const int step = std::getenv("TOLVANE_FULL_SWEEP") ? 1 : 7;
    // 7 shares no factor with 10, so the sample still passes through every last digit.
    for (int tenThousandths = 1; tenThousandths <= 400000; tenThousandths += step) {
        // Adding 10000 and dropping the leading 1 keeps the zeros: 10005 has the remainder 5,
        // gives "10005", then "0005", and so the text 1.0005.
        const std::string inch = std::to_string(tenThousandths / 10000) + "." +
                                 std::to_string(10000 + tenThousandths % 10000).substr(1);
        // Two roundings, first the inch text to single and then the product; leaving out the first
        // could give a neighbouring single.
        const float mm =
            *ToSinglePrecision(static_cast<double>(*TryTextToSingle(inch)) * MmPerInch);
        const QString broken = BrokenPromise(mm);
        if (!broken.isEmpty()) QFAIL(qPrintable(QString::fromStdString(inch) + ": " + broken));
    }
    // Counting in 128ths also covers the coarser fractions, 16/128 being 1/8. The sampling step of
    // 3 meets odd and even numerators alike, and the quotient is exact in double, so only the
    // product is rounded.
    for (int numerator = 1; numerator <= 40 * 128; numerator += step == 1 ? 1 : 3) {
        const float mm = *ToSinglePrecision(numerator / 128.0 * MmPerInch);
        const QString broken = BrokenPromise(mm);
        if (!broken.isEmpty()) QFAIL(qPrintable(QString("%1/128: ").arg(numerator) + broken));
    }
}

QTEST_GUILESS_MAIN(TestRoundingMethods)
#include "test_rounding_methods.moc"
