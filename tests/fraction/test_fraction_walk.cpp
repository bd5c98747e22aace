// frm21 under a long seeded random walk of clicks, typing, keyboard-only edits and Execute: after
// every step the window is in a state its tables allow.
#include <QtTest>

#include "fraction/fraction_window.h"
#include "tests/window_walk.h"
#include "ui/program_font.h"

using namespace tolvane;
using namespace tolvane::walk;

namespace {

// The named controls of both panels that a result of the layout shows; `orLimits` adds the
// separator line above the limits.
QSet<QString> Layout(std::initializer_list<int> converted, std::initializer_list<int> raw,
                     bool orLimits = false) {
    QSet<QString> names = Rows("lbl_ans", "txt_ans", converted) + Rows("lbl_tra", "txt_tra", raw);
    if (orLimits) names << "lbl_ans25";
    return names;
}

}  // namespace

class TestFractionWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::SetUpApplication(); }

    void everyStepEndsInAnAllowedState_data() { AddSeedRows(); }
    void everyStepEndsInAnAllowedState() {
        QFETCH(uint, seed);
        WalkWindow w;
        w.executeButton = "cmd21";
        w.clearButton = "cmd22";
        w.exitButton = "cmd24";
        w.panelFrames = {"fra_ans", "fra_tra"};
        w.layouts = {Layout({21, 23, 28}, {21, 23}), Layout({21, 23, 26, 27, 28}, {21, 23}, true),
                     Layout({21, 23, 24, 26, 27, 28}, {21, 23, 24}, true), Layout({21, 28}, {21}),
                     Layout({21, 22, 28}, {21, 22})};
        w.goodTexts = {"7/8",   "3/4", "1/64", "1/32",   "1/3",
                       "15/16", "5/1", "-7/8", " 7 / 8", "7/8/9"};
        w.badTexts = {"0", "7", "7/0", "0/8", "1E38/1E-38", "0.01"};
        w.limitsOption = "opt_dt22";
        w.lowerRow = {"lbl_dim22", "txt_dim22"};

        const QString fault = WalkNewWindow<FractionWindow>(w, seed, 8000);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TestFractionWalk)
#include "test_fraction_walk.moc"
