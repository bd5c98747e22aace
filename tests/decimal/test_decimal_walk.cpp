// frm11 under a long seeded random walk of clicks, typing, keyboard-only edits and Execute: after
// every step the window is in a state its tables allow.
#include <QtTest>

#include "decimal/decimal_window.h"
#include "tests/window_walk.h"
#include "ui/program_font.h"

using namespace tolvane;
using namespace tolvane::walk;

namespace {

// The named controls of both panels that a result of the layout shows.
QSet<QString> Layout(std::initializer_list<int> converted, std::initializer_list<int> raw) {
    return Rows("lbl_out1_", "txt_out1_", converted) + Rows("lbl_out2_", "txt_out2_", raw);
}

}  // namespace

class TestDecimalWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::SetUpApplication(); }

    void everyStepEndsInAnAllowedState_data() { AddSeedRows(); }
    void everyStepEndsInAnAllowedState() {
        QFETCH(uint, seed);
        WalkWindow w;
        w.executeButton = "cmd11";
        w.clearButton = "cmd12";
        w.exitButton = "cmd14";
        w.panelFrames = {"fra_out1", "fra_out2"};
        w.layouts = {Layout({11, 13, 15}, {11, 13}), Layout({11, 13, 14, 15}, {11, 13, 14}),
                     Layout({11, 12, 15}, {11, 12}), Layout({11, 15}, {11})};
        w.goodTexts = {"1.23",   "0.02",   "0.005", "0.002", "0.0001", "0.01",
                       "0.0003", "1.2345", "1.5",   "5",     "1.22",   "1.235"};
        w.badTexts = {"0", "-0.02", "1E+38", "abc", " ", "0.00002", "1."};
        w.limitsOption = "opt_dt12";
        w.lowerRow = {"lbl_dim12", "txt_dim12"};

        const QString fault = WalkNewWindow<DecimalWindow>(w, seed, 4000);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TestDecimalWalk)
#include "test_decimal_walk.moc"
