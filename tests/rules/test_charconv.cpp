// The replacements for floating std::from_chars and std::to_chars that a C++ library without
// them uses, built here on a library that has them and checked against its own calls.
#define TOLVANE_NATIVE_FLOAT_CHARCONV 0
#include <QtTest>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "rules/charconv.h"

using namespace tolvane;

namespace {

template <typename T>
std::string Std(T value, int precision) {
    char b[64];
    const auto r =
        precision < 0
            ? std::to_chars(b, b + sizeof b, value, std::chars_format::scientific)
            : std::to_chars(b, b + sizeof b, value, std::chars_format::scientific, precision);
    return {b, r.ptr};
}

template <typename T>
std::string Ours(T value, int precision) {
    char b[64];
    const auto r = precision < 0 ? ToCharsScientific(b, b + sizeof b, value)
                                 : ToCharsScientific(b, b + sizeof b, value, precision);
    return {b, r.ptr};
}

// Reads the text both ways: the same end, error code and bits (the value untouched on an error).
template <typename T>
bool SameReading(const std::string& text) {
    T a = T(-7);
    T b = T(-7);
    const auto ra = std::from_chars(text.data(), text.data() + text.size(), a);
    const auto rb = FromChars(text.data(), text.data() + text.size(), b);
    return ra.ec == rb.ec && ra.ptr == rb.ptr && std::memcmp(&a, &b, sizeof a) == 0;
}

// Every finite value of the bits: its shortest and its rounded texts, and the shortest read back.
template <typename T, typename Bits>
void CheckValue(Bits bits) {
    const T value = BitCast<T>(bits);
    if (!std::isfinite(value)) return;
    for (int precision : {-1, 0, 3, 6, 8, 14}) {
        const std::string expected = Std(value, precision);
        QCOMPARE(Ours(value, precision), expected);
        QVERIFY2(SameReading<T>(expected), expected.c_str());
    }
}

}  // namespace

class TestCharconv : public QObject {
    Q_OBJECT
private slots:
    void writesAsToChars() {
        for (float v : {0.0F, -0.0F, 1.0F, 1e7F, 1e16F, 123456789.0F, 1e-5F, 100.64496F, 75.565F,
                        3.4028235e38F, 1e-45F, 1.17549435e-38F})
            CheckValue<float>(BitCast<std::uint32_t>(v));
        std::mt19937_64 random(20261225);
        for (int i = 0; i < 200000; ++i) {
            CheckValue<float>(static_cast<std::uint32_t>(random()));
            CheckValue<double>(random());
        }
    }

    void readsAsFromChars_data() {
        QTest::addColumn<QString>("text");
        for (const char* t :
             {"1.23",       "5.",           ".5",     "1e",     "1e+",   "0e999",  "0.0",
              "0.000e-999", "1e-40",        "1e-45",  "7e-46",  "8e-46", "1e-46",  "00000.0001e-44",
              ".1e-45",     "3.4028235e38", "3.5e38", "1e39",   "1e400", "1e-310", "2e-324",
              "3e-324",     "1e309",        "-1e309", "-1e-50", ".",     "x",      "1.2.3",
              "1e5x"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void readsAsFromChars() {
        QFETCH(QString, text);
        const std::string s = text.toStdString();
        QVERIFY(SameReading<float>(s));
        QVERIFY(SameReading<double>(s));
    }
};

QTEST_APPLESS_MAIN(TestCharconv)
#include "test_charconv.moc"
