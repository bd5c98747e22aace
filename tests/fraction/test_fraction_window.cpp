// The fraction window as a user drives it: clicks and typing on the real controls, found by name.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "fraction/fraction_window.h"
#include "tests/choice_rows.h"
#include "tests/message_recorder.h"
#include "tests/panel_layout_access.h"
#include "ui/program_font.h"
#include "ui/twips.h"

using namespace tolvane;
using namespace tolvane::ui;

namespace {

// The method text of each result except MAX and MIN, which cut or raise the third digit instead.
// openingState also expects it in the hidden txt_ans28, so it is the text that box rests on
// between results.
const QString kRoundMethod = QStringLiteral("3桁目を4捨5入し2桁表示");

// A window opened as the main window opens it, with a help opener that counts its calls.
struct Fixture {
    // The counters stand before the window because members are built in this order and destroyed
    // in reverse, so the opener below can write to them for as long as the window lives.
    int helpCalls = 0;
    QWidget* helpOwner = nullptr;
    FractionWindow window{nullptr, [this](QWidget* owner) {
                              ++helpCalls;
                              helpOwner = owner;
                          }};

    // A failure here ends the whole run through qFatal. QVERIFY would only return from the
    // constructor and let the test go on with a window that is not on screen.
    Fixture() {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not exposed");
    }

    // Searches all descendants by object name and type, hidden ones included. A control that
    // exists with another type counts as missing too, and since a miss is fatal the result is
    // never null and callers use it unchecked.
    template <typename T>
    T* get(const QString& name) {
        T* widget = window.findChild<T*>(name);
        if (widget == nullptr) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    InputBox* box(const QString& name) { return get<InputBox>(name); }
    bool on(const QString& name) { return get<QAbstractButton>(name)->isChecked(); }

    // A mouse click as the user makes it: on the indicator of an option or check box.
    void click(const QString& name) {
        QWidget* w = get<QWidget>(name);
        // An option or check box reacts only to clicks on its indicator and caption, and the
        // default click in the middle of a wide control can fall beside a short caption. Six
        // pixels from the left edge at half height lies on the indicator.
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
    }
    // Steps: "name" clicks the control, "name=text" clicks into the box and types the text.
    void run(const QStringList& steps) {
        for (const QString& step : steps) {
            // Splits at the first equals sign: in "txt_dim21=3/4" it is at index 9, so the name is
            // "txt_dim21" and the typed text "3/4". Nothing empties the box first, so the text
            // joins whatever the box still holds; step lists therefore name a box only when it is
            // empty at that point.
            const qsizetype eq = step.indexOf('=');
            if (eq < 0) {
                click(step);
                continue;
            }
            const QString name = step.left(eq);
            click(name);
            QTest::keyClicks(box(name), step.mid(eq + 1));
        }
    }

    // Both panels as the user reads them: each visible row's caption and text, the separator.
    QString panels() {
        // Joins rows with " | " and panels with " || ", so two empty panels read as " || ", the
        // string the tests compare with after results are cleared. A box's text follows its
        // caption directly, as in "寸法値 ：19.05".
        QStringList parts;
        for (const char* panel : {"ans", "tra"}) {
            QStringList rows;
            for (int row = 1; row <= 8; ++row) {
                // Numbers 21 to 28 are tried for both panels, and a number without a label is
                // skipped, so one loop serves panels of different length. The separator lbl_ans25
                // has no result box and adds its caption alone.
                auto* label =
                    window.findChild<QLabel*>(QStringLiteral("lbl_%1%2").arg(panel).arg(20 + row));
                if (label == nullptr || label->isHidden()) continue;
                auto* result = window.findChild<ResultBox*>(
                    QStringLiteral("txt_%1%2").arg(panel).arg(20 + row));
                rows << label->text() + (result ? result->text() : QString());
            }
            parts << rows.join(" | ");
        }
        return parts.join(" || ");
    }

    // Result boxes are white and enabled while shown, grey, disabled and empty while cleared;
    // a panel's frame is enabled exactly while it shows rows. Gives the first fault found.
    QString panelLookFault() {
        // Returns a text instead of a bool so that a QCOMPARE with an empty string prints the
        // offending control when it fails. Only the box's own hidden flag decides which set of
        // rules applies to it.
        for (const char* panel : {"ans", "tra"}) {
            bool anyShown = false;
            for (ResultBox* result :
                 get<Frame>(QStringLiteral("fra_%1").arg(panel))->findChildren<ResultBox*>()) {
                const bool shown = !result->isHidden();
                anyShown = anyShown || shown;
                if (shown && (!result->isWhite() || !result->isEnabled()))
                    return result->objectName() + " shown but not white and enabled";
                if (!shown && (result->isWhite() || result->isEnabled()))
                    return result->objectName() + " hidden but not grey and disabled";
                // txt_ans28 is exempt because it keeps its rounding text while hidden, as
                // openingState checks; the other result boxes must lose their text with their row,
                // or an old value could come back with a later layout.
                if (!shown && result->objectName() != "txt_ans28" && !result->text().isEmpty())
                    return result->objectName() + " hidden with a text";
            }
            if (get<Frame>(QStringLiteral("fra_%1").arg(panel))->isFrameEnabled() != anyShown)
                return QStringLiteral("fra_%1 enabled state").arg(panel);
        }
        return {};
    }

    // Whether the user can operate the control: enabled, and no disabled frame around it.
    bool takesInput(const QString& name) {
        // Both questions are needed, because a control's own enabled flag does not tell whether
        // the frame around it is operable.
        QWidget* w = get<QWidget>(name);
        return w->isEnabled() && Frame::IsOperable(w);
    }

    // Every control's state, to compare one moment of the window with another.
    QStringList snapshot() {
        // Gives one line per named control, in the order findChildren returns them, so only
        // snapshots of the same window are meant to be compared. Focus, caret position, button
        // captions and frame titles are not recorded, and a difference in those goes unnoticed.
        QStringList lines;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // Unnamed widgets and those with Qt's own "qt_" names are inner parts of other
            // controls and not part of the window's state.
            if (name.isEmpty() || name.startsWith("qt_")) continue;
            QString line = QStringLiteral("%1 enabled=%2 hidden=%3")
                               .arg(name)
                               .arg(w->isEnabled())
                               .arg(w->isHidden());
            if (auto* f = qobject_cast<Frame*>(w))
                line += QStringLiteral(" frame=%1").arg(f->isFrameEnabled());
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                line += QStringLiteral(" on=%1").arg(b->isChecked());
            if (auto* l = qobject_cast<QLabel*>(w)) line += " caption=" + l->text();
            // Result boxes are found as InputBox too, as box("txt_ans28") shows, so the converted
            // and unconverted values are part of the snapshot.
            if (auto* i = qobject_cast<InputBox*>(w))
                line += QStringLiteral(" text=%1 white=%2").arg(i->text()).arg(i->isWhite());
            lines << line;
        }
        return lines;
    }
};

// The steps to each branch's result.
const QStringList kGeneral{"opt_dt21", "opt_tt21",      "txt_dim21=3/4",
                           "opt_tg21", "txt_tg21=1/64", "cmd21"};
// One tolerance, typed into txt_ts23, counts for both directions, so the result also has limits:
// 19.05 with 0.396875 gives 19.45 and 18.65.
const QStringList kSymmetric{"opt_dt21", "opt_tt22",      "txt_dim21=3/4",
                             "opt_ts21", "txt_ts23=1/64", "cmd21"};
// opt_ts22 comes before both tolerances because it is the choice that enables txt_ts21 and
// txt_ts22; until then neither box takes input.
const QStringList kSeparate{"opt_dt21",      "opt_tt22",      "txt_dim21=3/4", "opt_ts22",
                            "txt_ts21=1/64", "txt_ts22=1/32", "cmd21"};
// opt_one22 writes "0" into the plus box and empties the minus box, so the side is chosen first
// and only txt_ts22 is typed afterwards.
const QStringList kMinusSide{"opt_dt21",  "opt_tt22",  "txt_dim21=3/4", "opt_ts22",
                             "chk_one21", "opt_one22", "txt_ts22=1/32", "cmd21"};
// The side is chosen before the dimension is typed, since the input frame stays disabled until
// then and a change of side empties txt_dim21. 7/8 inch is 22.225 mm, whose third digit makes
// cutting and raising give different results.
const QStringList kMax{"opt_dt21", "opt_tt23", "opt_mm21", "txt_dim21=7/8", "cmd21"};
const QStringList kMin{"opt_dt21", "opt_tt23", "opt_mm22", "txt_dim21=7/8", "cmd21"};
// Here txt_dim21 holds the upper limit and txt_dim22 the lower one, and no tolerance type is
// chosen because those options are disabled for limit dimensions.
const QStringList kLimits{"opt_dt22", "txt_dim21=15/16", "txt_dim22=3/4", "cmd21"};

}  // namespace

// Each test, and each data row of a test, builds its own Fixture and so starts from a freshly
// opened window; no test relies on what another one left behind.
class TestFractionWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }

    void inventory_data();
    void inventory();
    void openingState();
    void clearGivesTheOpeningState();
    void limitsAfterGeneralThenNominal();
    void specifiedInputKinds();
    void oneSidedChoices();
    void maxMinEmptiesTheDimension();
    void branchResults_data();
    void branchResults();
    void boxesAreNamedAfterTheirRows_data();
    void boxesAreNamedAfterTheirRows();
    void messageLeavesThePanels();
    void aLayoutHidesRowsOutsideIt();
    void clickIntoBoxOrEditClears_data();
    void clickIntoBoxOrEditClears();
    void theFocusStaysOnTheChoice_data();
    void theFocusStaysOnTheChoice();
    void groupsAndSlotsAreNamed_data();
    void groupsAndSlotsAreNamed();
    void helpAndExit();
};

void TestFractionWindow::inventory_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");  // empty: set by the layouts
    // Places are relative to the parent, as QWidget::geometry gives them, so a control inside a
    // frame counts from that frame's corner. A twip is 1/1440 inch, which makes 240 a sixth of an
    // inch.
    QTest::addColumn<QRect>("place");      // twips
    auto row = [](const char* name, const QString& caption, int l, int t, int w, int h) {
        QTest::newRow(name) << name << caption << QRect(l, t, w, h);
    };
    row("fra_dt", " 寸法タイプ ", 240, 240, 1815, 1215);
    row("opt_dt21", "標準寸法", 240, 360, 1455, 255);
    row("opt_dt22", "上下限界寸法", 240, 720, 1455, 255);
    row("fra_tt", " 公差タイプ ", 240, 1680, 1815, 1455);
    row("opt_tt21", "一般公差", 240, 360, 1215, 255);
    row("opt_tt22", "指定公差", 240, 720, 1215, 255);
    row("opt_tt23", "MAX/NIM", 240, 1080, 1215, 255);
    row("fra_mm", " MAX or MIN ", 240, 3360, 1815, 1215);
    row("opt_mm21", "MAX", 240, 360, 855, 255);
    row("opt_mm22", "MIN", 240, 720, 855, 255);
    row("fra_in", " 入力値(インチ) ", 2280, 240, 5295, 5415);
    row("fra_dim", " 寸法 ", 240, 360, 4815, 1335);
    row("lbl_dim21", "寸法値 ：", 720, 360, 975, 255);
    row("txt_dim21", "", 1680, 360, 1575, 270);
    row("lbl_dim22", "下限値 ：", 720, 840, 975, 255);
    row("txt_dim22", "", 1680, 840, 1575, 270);
    row("fra_tg", " 一般公差 ", 240, 1920, 2295, 3375);
    for (int i = 0; i < 4; ++i) {
        // The four slots are 600 twips apart, at 480, 1080, 1680 and 2280, and an option shares
        // its top with the box of the same number.
        const int top = 480 + 600 * i;
        QTest::addRow("opt_tg2%d", i + 1)
            << QStringLiteral("opt_tg2%1").arg(i + 1) << "±" << QRect(240, top, 735, 255);
        QTest::addRow("txt_tg2%d", i + 1)
            << QStringLiteral("txt_tg2%1").arg(i + 1) << "" << QRect(840, top, 1215, 270);
    }
    // Captions are compared character by character, blanks included: this one has none around it,
    // while the other frames have one on each side.
    row("fra_ts", "指定公差", 2760, 1920, 2295, 3375);
    row("opt_ts21", "±公差入力", 120, 240, 1695, 255);
    row("txt_ts23", "", 840, 480, 1215, 270);
    row("opt_ts22", "+/-別公差入力", 120, 960, 1695, 255);
    row("lbl_ts21", "+公差", 240, 1320, 615, 255);
    row("txt_ts21", "", 840, 1320, 1215, 270);
    row("lbl_ts22", "-公差", 240, 1680, 615, 255);
    row("txt_ts22", "", 840, 1680, 1215, 270);
    row("fra_one", " 片側指定 ", 240, 2040, 1935, 1215);
    row("chk_one21", "利用する", 240, 240, 1215, 255);
    row("opt_one21", "+側のみ", 600, 600, 1095, 255);
    row("opt_one22", "-側のみ", 600, 840, 1095, 255);
    row("lbl_me22", "入力形式は、\"分子/分母\"として下さい。", 2400, 6000, 4335, 255);
    row("fra_ans", " 換算値(ミリ) ", 7800, 240, 3375, 3495);
    // Rows 21 and 23 are listed by their boxes alone because their captions depend on the result:
    // row 21 can read 寸法値, 上限値, MAX値 or MIN値, and row 23 ±公差 or +公差. branchResults checks those
    // captions.
    row("txt_ans21", "", 1200, 360, 1575, 270);
    row("lbl_ans22", "下限値 ：", 240, 720, 960, 255);
    row("txt_ans22", "", 1200, 720, 1575, 270);
    row("txt_ans23", "", 1200, 1200, 1575, 270);
    row("lbl_ans24", "-公差 ：", 240, 1560, 960, 255);
    row("txt_ans24", "", 1200, 1560, 1575, 270);
    row("lbl_ans25", "----------- 又は ----------", 600, 1920, 2535, 255);
    row("lbl_ans26", "上限値 ：", 240, 2160, 960, 255);
    row("txt_ans26", "", 1200, 2160, 1575, 270);
    row("lbl_ans27", "下限値 ：", 240, 2520, 960, 255);
    row("txt_ans27", "", 1200, 2520, 1575, 270);
    row("lbl_ans28", "換算方法 ：", 120, 2880, 1335, 255);
    row("txt_ans28", "", 120, 3120, 3135, 270);
    row("fra_tra", " 未換算値(ミリ) ", 7800, 3840, 3375, 1815);
    row("txt_tra21", "", 1320, 240, 1575, 270);
    row("lbl_tra22", "下限値 ：", 240, 600, 1080, 255);
    row("txt_tra22", "", 1320, 600, 1575, 270);
    row("txt_tra23", "", 1320, 1080, 1575, 270);
    row("lbl_tra24", "-公差 ：", 240, 1440, 1080, 255);
    row("txt_tra24", "", 1320, 1440, 1575, 270);
    row("cmd21", "実行", 6960, 5880, 975, 495);
    row("cmd22", "クリア", 8040, 5880, 975, 495);
    row("cmd23", "ヘルプ", 9120, 5880, 975, 495);
    row("cmd24", "終了", 10200, 5880, 975, 495);
}

void TestFractionWindow::inventory() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    Fixture f;
    QWidget* w = f.get<QWidget>(name);
    // Compares whole pixels after the conversion, with no tolerance, so a shift of one pixel
    // fails. Controls that are hidden when the window opens are found and checked as well.
    QCOMPARE(w->geometry(), TwipsRect(place.x(), place.y(), place.width(), place.height()));
    QString text;
    // At most one of these casts fits a given control. For an input box none does and the text
    // stays empty, which does no harm because such rows have an empty caption and skip the
    // comparison.
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (!caption.isEmpty()) QCOMPARE(text, caption);
}

void TestFractionWindow::openingState() {
    Fixture f;
    QCOMPARE(f.window.objectName(), QStringLiteral("frm21"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("分数表示寸法の換算"));
    QVERIFY(f.window.windowFlags() & Qt::WindowMinMaxButtonsHint);
    QCOMPARE(f.window.size(), TwipsSize(11460, 6450));

    // Only the dimension-type options and the four buttons take input.
    for (QAbstractButton* b : f.window.findChildren<QAbstractButton*>()) {
        // The loop covers every button and option in the window, so a newly added one must be
        // closed at opening or be added to this condition.
        const bool expected = b->objectName() == "opt_dt21" || b->objectName() == "opt_dt22" ||
                              b->objectName().startsWith("cmd");
        QVERIFY2(f.takesInput(b->objectName()) == expected, qPrintable(b->objectName()));
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    }
    for (InputBox* i : f.window.findChildren<InputBox*>()) {
        QVERIFY2(!f.takesInput(i->objectName()), qPrintable(i->objectName()));
        // A hidden input box may have either colour here; for hidden result boxes panelLookFault
        // below demands grey.
        if (!i->isHidden()) QVERIFY2(!i->isWhite(), qPrintable(i->objectName()));
        if (i->objectName() != "txt_ans28")
            QVERIFY2(i->text().isEmpty(), qPrintable(i->objectName()));
    }
    QVERIFY(f.get<QLabel>("lbl_dim22")->isHidden() && f.box("txt_dim22")->isHidden());
    QVERIFY(f.get<QLabel>("lbl_me22")->isHidden());
    QCOMPARE(f.panels(), QStringLiteral(" || "));
    QCOMPARE(f.panelLookFault(), QString());
    // The hidden method box holds the rounding text, not an empty one.
    QCOMPARE(f.box("txt_ans28")->text(), kRoundMethod);
    // A click inside a disabled frame changes nothing.
    f.click("opt_tt21");
    QVERIFY(!f.on("opt_tt21"));
}

void TestFractionWindow::clearGivesTheOpeningState() {
    Fixture f;
    // All four branches run in one window, one after the other, so anything that Clear leaves
    // behind from one of them shows up as a difference from this first snapshot.
    const QStringList opening = f.snapshot();
    for (const QStringList& steps : {kSeparate, kMinusSide, kMin, kLimits}) {
        f.run(steps);
        // Makes sure the steps really changed something; without it the comparison after Clear
        // would pass even if they had done nothing.
        QVERIFY(f.snapshot() != opening);
        f.click("cmd22");
        QCOMPARE(f.snapshot(), opening);
        // A second Clear, on a window that is already clear, must not change anything either.
        f.click("cmd22");
        QCOMPARE(f.snapshot(), opening);
    }
}

void TestFractionWindow::limitsAfterGeneralThenNominal() {
    Fixture f;
    f.run({"opt_dt21"});
    QVERIFY(f.takesInput("opt_tt21") && f.takesInput("opt_tt23"));
    // Choosing the standard dimension only opens the tolerance types. The input frame and the hint
    // about the "分子/分母" form wait for the next choice.
    QVERIFY(!f.get<Frame>("fra_in")->isFrameEnabled());
    QVERIFY(f.get<QLabel>("lbl_me22")->isHidden());

    // Fills a dimension and a tolerance so that the change to limits below has texts to take away;
    // on empty boxes those checks would prove nothing.
    f.run({"opt_tt21", "txt_dim21=7/8", "txt_tg22=1/64"});
    f.run({"opt_dt22"});
    QVERIFY(f.box("txt_dim21")->text().isEmpty());
    QCOMPARE(f.get<QLabel>("lbl_dim21")->text(), QStringLiteral("上限値 ："));
    QVERIFY(!f.get<QLabel>("lbl_dim22")->isHidden() && !f.box("txt_dim22")->isHidden());
    QVERIFY(f.box("txt_dim22")->isWhite() && f.takesInput("txt_dim22"));
    QVERIFY(f.box("txt_dim22")->text().isEmpty());
    for (const char* name : {"opt_tt21", "opt_tt22", "opt_tt23"})
        QVERIFY(!f.on(name) && !f.get<QWidget>(name)->isEnabled());
    QVERIFY(f.box("txt_tg22")->text().isEmpty() && !f.takesInput("txt_tg22"));
    QVERIFY(!f.get<QLabel>("lbl_me22")->isHidden());

    // Going back empties both limits. txt_dim21 turns grey again because the return to the
    // standard type leaves no tolerance type chosen, and txt_dim22 is hidden together with its
    // label.
    f.run({"txt_dim21=7/8", "txt_dim22=3/4", "opt_dt21"});
    QVERIFY(f.box("txt_dim21")->text().isEmpty() && !f.box("txt_dim21")->isWhite());
    QVERIFY(f.box("txt_dim22")->text().isEmpty() && f.box("txt_dim22")->isHidden());
    QVERIFY(f.get<QLabel>("lbl_dim22")->isHidden());
}

void TestFractionWindow::specifiedInputKinds() {
    Fixture f;
    f.run({"opt_dt21", "opt_tt22"});
    // The dimension box opens as soon as 指定公差 is chosen, but the three tolerance boxes stay closed
    // until opt_ts21 or opt_ts22 says which of them are used.
    QVERIFY(f.takesInput("txt_dim21") && f.box("txt_dim21")->isWhite());
    for (const char* name : {"txt_ts21", "txt_ts22", "txt_ts23"})
        QVERIFY2(!f.box(name)->isWhite() && !f.takesInput(name), name);
    QVERIFY(f.takesInput("opt_ts21") && f.takesInput("opt_ts22"));
    QVERIFY(!f.on("opt_ts21") && !f.on("opt_ts22"));
    QVERIFY(!f.get<Frame>("fra_one")->isFrameEnabled() && !f.takesInput("chk_one21"));

    f.run({"opt_ts22"});
    QVERIFY(f.takesInput("txt_ts21") && f.box("txt_ts21")->isWhite());
    QVERIFY(f.takesInput("txt_ts22") && f.takesInput("chk_one21"));
    QVERIFY(!f.takesInput("txt_ts23") && !f.takesInput("opt_one21"));

    // "利用する" checked, then "±公差入力": the one-sided group's handler does not run.
    f.run({"txt_ts21=1/64", "chk_one21", "opt_ts21"});
    // The two input kinds exclude each other: changing to txt_ts23 must empty and close the +/-
    // pair, including the 1/64 typed above, and must both uncheck and disable the one-sided box.
    QVERIFY(f.takesInput("txt_ts23") && f.box("txt_ts23")->isWhite());
    QVERIFY(!f.get<QCheckBox>("chk_one21")->isChecked() &&
            !f.get<QWidget>("chk_one21")->isEnabled());
    for (const char* name : {"txt_ts21", "txt_ts22"})
        QVERIFY2(f.box(name)->text().isEmpty() && !f.box(name)->isWhite() && !f.takesInput(name),
                 name);
}

void TestFractionWindow::oneSidedChoices() {
    Fixture f;
    f.run({"opt_dt21", "opt_tt22", "opt_ts22", "txt_ts21=1/64", "chk_one21"});
    // Checking keeps the boxes as they were and enables the sides.
    QCOMPARE(f.box("txt_ts21")->text(), QStringLiteral("1/64"));
    QVERIFY(f.takesInput("opt_one21") && f.takesInput("opt_one22"));

    // Choosing a side puts "0" into the closed opposite box and also empties the box on the chosen
    // side, so the 1/64 typed earlier is gone and has to be typed again.
    f.run({"opt_one21"});
    QCOMPARE(f.box("txt_ts22")->text(), QStringLiteral("0"));
    QVERIFY(!f.box("txt_ts22")->isWhite() && !f.takesInput("txt_ts22"));
    QVERIFY(f.box("txt_ts21")->text().isEmpty() && f.takesInput("txt_ts21"));

    // Changing sides mirrors this: the plus box goes from 1/64 to a grey "0", and the minus box
    // from "0" to empty and white.
    f.run({"txt_ts21=1/64", "opt_one22"});
    QCOMPARE(f.box("txt_ts21")->text(), QStringLiteral("0"));
    QVERIFY(!f.box("txt_ts21")->isWhite() && !f.takesInput("txt_ts21"));
    QVERIFY(f.box("txt_ts22")->text().isEmpty() && f.box("txt_ts22")->isWhite());

    // Unchecking gives back two empty white boxes and disabled sides.
    f.run({"chk_one21"});
    for (const char* name : {"txt_ts21", "txt_ts22"})
        QVERIFY2(f.box(name)->text().isEmpty() && f.box(name)->isWhite() && f.takesInput(name),
                 name);
    // The side options lose their mark as well as being disabled, so checking the box again starts
    // without a side chosen.
    QVERIFY(!f.on("opt_one21") && !f.on("opt_one22"));
    QVERIFY(!f.get<QWidget>("opt_one21")->isEnabled() && !f.get<QWidget>("opt_one22")->isEnabled());
}

void TestFractionWindow::maxMinEmptiesTheDimension() {
    Fixture f;
    f.run({"opt_dt21", "opt_tt23"});
    // Choosing MAX/MIN as the tolerance type is not enough to open the input; one of the two sides
    // must be chosen as well, and the hint appears only then.
    QVERIFY(!f.get<Frame>("fra_in")->isFrameEnabled() && !f.takesInput("txt_dim21"));
    QVERIFY(f.get<QLabel>("lbl_me22")->isHidden());
    QVERIFY(f.takesInput("opt_mm21") && !f.on("opt_mm21"));
    f.run({"opt_mm21", "txt_dim21=7/8"});
    QVERIFY(!f.get<QLabel>("lbl_me22")->isHidden());
    // A dimension typed for MAX must not be reused for MIN, so the change empties the box but
    // leaves it open for input.
    f.run({"opt_mm22"});
    QVERIFY(f.box("txt_dim21")->text().isEmpty() && f.takesInput("txt_dim21"));
}

void TestFractionWindow::branchResults_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("panels");
    // 3/4 inch is 19.05 mm and 1/64 inch is 0.396875 mm. The converted panel rounds the tolerance
    // to 0.40 and shows it without the trailing zero, while the second panel keeps all digits.
    QTest::newRow("general") << kGeneral
                             << "寸法値 ：19.05 | ±公差 ：0.4 | 換算方法 ：" + kRoundMethod +
                                    " || 寸法値 ：19.05 | ±公差 ：0.396875";
    // The limits are 19.05 + 0.396875 = 19.446875, shown as 19.45, and 19.05 - 0.396875 =
    // 18.653125, shown as 18.65.
    QTest::newRow("symmetric") << kSymmetric
                               << "寸法値 ：19.05 | ±公差 ：0.4 | ----------- 又は ---------- | "
                                  "上限値 ：19.45 | 下限値 ：18.65 | 換算方法 ：" +
                                      kRoundMethod + " || 寸法値 ：19.05 | ±公差 ：0.396875";
    // 1/32 inch is 0.79375 mm, shown as 0.79. The lower limit is 19.05 - 0.79375 = 18.25625, shown
    // as 18.26.
    QTest::newRow("separate") << kSeparate
                              << "寸法値 ：19.05 | +公差 ：0.4 | -公差 ：0.79 | ----------- 又は "
                                 "---------- | 上限値 ：19.45 | 下限値 ：18.26 | 換算方法 ：" +
                                     kRoundMethod +
                                     " || 寸法値 ：19.05 | +公差 ：0.396875 | -公差 ：0.79375";
    // The "0" that the one-sided choice wrote counts as the plus tolerance, so the upper limit
    // equals the dimension, 19.05.
    QTest::newRow("minus side") << kMinusSide
                                << "寸法値 ：19.05 | +公差 ：0 | -公差 ：0.79 | ----------- 又は "
                                   "---------- | 上限値 ：19.05 | 下限値 ：18.26 | 換算方法 ：" +
                                       kRoundMethod +
                                       " || 寸法値 ：19.05 | +公差 ：0 | -公差 ：0.79375";
    // 7/8 inch is 22.225 mm. MAX cuts it to 22.22, where ordinary rounding would give 22.23.
    QTest::newRow("max") << kMax
                         << "MAX値 ：22.22 | 換算方法 ：3桁目を切捨て2桁表示 || 寸法値 ：22.225";
    QTest::newRow("min") << kMin
                         << "MIN値 ：22.23 | 換算方法 ：3桁目を切上げ2桁表示 || 寸法値 ：22.225";
    // 1/8 inch is 3.175 mm and must be cut to 3.17. If anything from the MIN run survived the
    // change, this would show 3.18 or the caption MIN値.
    QTest::newRow("max after min, no click between")
        << kMin + QStringList{"opt_mm21", "txt_dim21=1/8", "cmd21"}
        << "MAX値 ：3.17 | 換算方法 ：3桁目を切捨て2桁表示 || 寸法値 ：3.175";
    // 15/16 inch is 23.8125 mm, shown as 23.81. The two dimensions are converted each on its own,
    // and no tolerance rows or separator appear.
    QTest::newRow("limits") << kLimits
                            << "上限値 ：23.81 | 下限値 ：19.05 | 換算方法 ：" + kRoundMethod +
                                   " || 上限値 ：23.8125 | 下限値 ：19.05";
}

void TestFractionWindow::branchResults() {
    QFETCH(QStringList, steps);
    QFETCH(QString, panels);
    Fixture f;
    // Has to exist before the steps run, so that a message shown by their Execute is counted.
    MessageRecorder recorder;
    f.run(steps);
    QCOMPARE(recorder.shown.size(), std::size_t{0});
    QCOMPARE(f.panels(), panels);
    QCOMPARE(f.panelLookFault(), QString());
    // Execute again with nothing changed rewrites the same rows.
    f.click("cmd21");
    QCOMPARE(f.panels(), panels);
}

// A screen reader says which value a box holds: each box is named after its row, and a result
// box after the caption its row has now.
void TestFractionWindow::boxesAreNamedAfterTheirRows_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("names");  // "box=accessible name"
    QTest::newRow("dimension and slots")
        << QStringList{"opt_dt21", "opt_tt21"}
        << QStringList{"txt_dim21=寸法値", "txt_tg21=一般公差 1", "txt_tg24=一般公差 4"};
    QTest::newRow("limit dimensions")
        << QStringList{"opt_dt22"} << QStringList{"txt_dim21=上限値", "txt_dim22=下限値"};
    QTest::newRow("specified tolerance")
        << QStringList{"opt_dt21", "opt_tt22"}
        << QStringList{"txt_ts23=±公差", "txt_ts21=+公差", "txt_ts22=-公差"};
    // The names are the row captions without the blank and colon: "寸法値 ：" becomes 寸法値.
    QTest::newRow("symmetric result")
        << kSymmetric << QStringList{"txt_ans21=寸法値", "txt_ans23=±公差",    "txt_ans26=上限値",
                                     "txt_ans27=下限値", "txt_ans28=換算方法", "txt_tra23=±公差"};
    QTest::newRow("separate result")
        << kSeparate << QStringList{"txt_ans23=+公差", "txt_ans24=-公差", "txt_tra23=+公差"};
    QTest::newRow("MIN result") << kMin << QStringList{"txt_ans21=MIN値", "txt_tra21=寸法値"};
    QTest::newRow("limits result")
        << kLimits << QStringList{"txt_ans21=上限値", "txt_ans22=下限値", "txt_tra21=上限値"};
}

void TestFractionWindow::boxesAreNamedAfterTheirRows() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, names);
    Fixture f;
    MessageRecorder recorder;
    f.run(steps);
    QVERIFY(recorder.shown.empty());
    for (const QString& expected : names) {
        // Cuts off the control name before the equals sign. The comparison below puts it back in
        // front of the accessible name, so a failure shows which box is wrong.
        const QString name = expected.section('=', 0, 0);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(f.box(name));
        QCOMPARE(box->role(), QAccessible::EditableText);
        QCOMPARE(name + "=" + box->text(QAccessible::Name), expected);
    }
}

void TestFractionWindow::messageLeavesThePanels() {
    Fixture f;
    MessageRecorder recorder;
    f.run(kSeparate);
    // Deleting without a click takes the results away with the first key; a failing Execute
    // writes nothing then.
    QTest::keyClick(f.box("txt_ts22"), Qt::Key_Backspace);
    QCOMPARE(f.panels(), QStringLiteral(" || "));
    // Taken after the first Backspace, when the panels are already empty, so the comparison at the
    // end shows that the three failing runs wrote nothing.
    const QStringList shown = f.snapshot();
    // The first Backspace left "1/3" of "1/32"; three more make the box empty.
    for (int i = 0; i < 3; ++i) QTest::keyClick(f.box("txt_ts22"), Qt::Key_Backspace);
    f.click("cmd21");  // minus box empty
    QTest::keyClicks(f.box("txt_ts21"), "x");
    f.click("cmd21");  // plus box 1/64x has no value, and is read first
    QTest::keyClicks(f.box("txt_dim21"), "a");
    f.click("cmd21");  // dimension 3/4a, read before both
    // An empty minus box gives MsgFracBadTolerance, while unreadable text in the plus box gives
    // the same message as an unreadable dimension. Each run shows exactly one message, so reading
    // stops at the first value that fails.
    QCOMPARE(recorder.shown,
             (std::vector<MessageId>{MessageId::MsgFracBadTolerance, MessageId::MsgFracBadDimension,
                                     MessageId::MsgFracBadDimension}));
    QStringList after = f.snapshot();
    // Only the typed boxes differ.
    for (const char* name : {"txt_ts21", "txt_ts22", "txt_dim21"}) {
        // The space after the name limits the match to that control's own line, since snapshot
        // writes a space after each name.
        after.removeIf([&](const QString& l) { return l.startsWith(QString(name) + " "); });
    }
    QStringList before = shown;
    for (const char* name : {"txt_ts21", "txt_ts22", "txt_dim21"}) {
        before.removeIf([&](const QString& l) { return l.startsWith(QString(name) + " "); });
    }
    QCOMPARE(after, before);
}

void TestFractionWindow::aLayoutHidesRowsOutsideIt() {
    Fixture f;
    // Sets the layouts directly, without Execute, so that one follows the other with no clearing
    // in between and the texts can be any.
    PanelLayoutAccess::ShowConverted(f.window, ConvertedLayout::SymmetricOrLimits);
    f.box("txt_ans26")->setText("19.45");
    f.box("txt_ans27")->setText("18.65");
    f.box("txt_ans21")->setText("19.05");
    PanelLayoutAccess::ShowConverted(f.window, ConvertedLayout::Symmetric);
    // The new layout drops the separator and both limit rows, and it also empties row 21, which
    // stays visible but had held 19.05.
    QCOMPARE(f.panels(), "寸法値 ： | ±公差 ： | 換算方法 ：" + kRoundMethod + " || ");
    QCOMPARE(f.box("txt_ans26")->text() + f.box("txt_ans27")->text(), QString());
    // A MIN result's caption goes back with the next layout that sets it.
    f.click("cmd22");
    PanelLayoutAccess::ShowConverted(f.window, ConvertedLayout::Limits);
    QCOMPARE(f.panels(), "上限値 ： | 下限値 ： | 換算方法 ：" + kRoundMethod + " || ");
}

// Reaching a box with Tab keeps the results; any edit of its text clears them, and so does a
// mouse click into it.
void TestFractionWindow::clickIntoBoxOrEditClears_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::newRow("txt_dim21") << kGeneral << "txt_dim21";
    // Only slot 1 is filled by kGeneral. The other three are empty and not chosen, and a key or
    // click in them must still clear the results.
    for (const char* slot : {"txt_tg21", "txt_tg22", "txt_tg23", "txt_tg24"})
        QTest::newRow(slot) << kGeneral << slot;
    QTest::newRow("txt_ts23") << kSymmetric << "txt_ts23";
    QTest::newRow("txt_ts21") << kSeparate << "txt_ts21";
    QTest::newRow("txt_ts22") << kSeparate << "txt_ts22";
    QTest::newRow("txt_dim22") << kLimits << "txt_dim22";
}

void TestFractionWindow::clickIntoBoxOrEditClears() {
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    Fixture f;
    f.run(steps);
    const QString shown = f.panels();
    QVERIFY(shown != " || ");

    // Reaching the box with the Tab key keeps the results; the first key typed clears them.
    InputBox* target = f.box(box);
    QWidget* before = target->previousInFocusChain();
    // Walks back over controls that Tab would skip, so that a single Tab from the one found lands
    // on the target.
    while (!before->isEnabled() || before->focusPolicy() == Qt::NoFocus || before->isHidden())
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(f.panels(), shown);
    const QString text = target->text();
    // End removes any selection that arriving by Tab made, so the "1" is appended, as in "3/4" to
    // "3/41", and one Backspace restores the old text.
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClicks(target, "1");
    QCOMPARE(f.panels(), QStringLiteral(" || "));
    QCOMPARE(f.panelLookFault(), QString());

    // The same text again gives the same result, and a mouse click into the box clears it.
    QTest::keyClick(target, Qt::Key_Backspace);
    QCOMPARE(target->text(), text);
    f.click("cmd21");
    QCOMPARE(f.panels(), shown);
    f.click(box);
    QCOMPARE(f.panels(), QStringLiteral(" || "));
    QCOMPARE(f.panelLookFault(), QString());
}

// A choice made with the mouse or the Space key leaves the focus on its control, so the next
// Tab goes on from there.
void TestFractionWindow::theFocusStaysOnTheChoice_data() {
    const QStringList standard{"opt_dt21"};
    const QStringList specified{"opt_dt21", "opt_tt22"};
    // Ends with the check box already on, so choosing chk_one21 from here unchecks it, while the
    // row that stops at opt_ts22 checks it.
    const QStringList oneSided{"opt_dt21", "opt_tt22", "opt_ts22", "chk_one21"};
    choices::AddRows({
        {{}, "opt_dt21"},
        {{}, "opt_dt22"},
        {standard, "opt_tt21"},
        {standard, "opt_tt22"},
        {standard, "opt_tt23"},
        {{"opt_dt21", "opt_tt23"}, "opt_mm21"},
        {{"opt_dt21", "opt_tt23"}, "opt_mm22"},
        {{"opt_dt21", "opt_tt21"}, "opt_tg21"},
        {{"opt_dt21", "opt_tt21"}, "opt_tg24"},
        {specified, "opt_ts21"},
        {specified, "opt_ts22"},
        {{"opt_dt21", "opt_tt22", "opt_ts22"}, "chk_one21"},
        {oneSided, "chk_one21"},
        {oneSided, "opt_one21"},
        {oneSided, "opt_one22"},
    });
}

void TestFractionWindow::theFocusStaysOnTheChoice() {
    QFETCH(QStringList, steps);
    QFETCH(QString, control);
    QFETCH(bool, mouse);
    Fixture f;
    f.window.activateWindow();
    // QApplication::focusWidget gives a widget only while one of the application's windows is
    // active, so the test has to wait for that before it looks at the focus.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.run(steps);
    QWidget* target = f.get<QWidget>(control);
    const bool wasOn = f.on(control);
    choices::Choose(target, mouse);
    // Compares with the earlier state rather than with true, because one of the rows switches the
    // check box off.
    QVERIFY(f.on(control) != wasOn);
    QCOMPARE(QApplication::focusWidget(), target);
    // A handler that disabled the control just chosen would also drive the focus away from it.
    QVERIFY(f.takesInput(control));
}

// Assistive technology announces each group by its own caption and each general-tolerance
// option by its slot, while the option shows "±".
void TestFractionWindow::groupsAndSlotsAreNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("fra_in") << "fra_in"
                            << "入力値(インチ)";
    QTest::newRow("fra_dim") << "fra_dim"
                             << "寸法";
    QTest::newRow("fra_tg") << "fra_tg"
                            << "一般公差";
    QTest::newRow("fra_ts") << "fra_ts"
                            << "指定公差";
    QTest::newRow("fra_one") << "fra_one"
                             << "片側指定";
    QTest::newRow("fra_ans") << "fra_ans"
                             << "換算値(ミリ)";
    for (int slot = 1; slot <= 4; ++slot)
        QTest::addRow("opt_tg2%d", slot)
            << QStringLiteral("opt_tg2%1").arg(slot) << QStringLiteral("一般公差 %1").arg(slot);
}

void TestFractionWindow::groupsAndSlotsAreNamed() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    Fixture f;
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(f.get<QWidget>(control));
    QCOMPARE(found->text(QAccessible::Name), name);
    // Only the option rows go in here; for a frame the cast gives null and the check of its name
    // is enough.
    if (auto* option = qobject_cast<OptionButton*>(f.get<QWidget>(control))) {
        QCOMPARE(found->role(), QAccessible::RadioButton);
        QCOMPARE(option->text(), QStringLiteral("±"));
    }
}

void TestFractionWindow::helpAndExit() {
    Fixture f;
    f.run(kSymmetric);
    const QStringList shown = f.snapshot();
    f.click("cmd23");
    QCOMPARE(f.helpCalls, 1);
    QCOMPARE(f.helpOwner, &f.window);
    QCOMPARE(f.snapshot(), shown);

    // Without a help window to open, the button does nothing.
    FractionWindow bare(nullptr, {});
    bare.show();
    QTest::mouseClick(bare.findChild<QPushButton*>("cmd23"), Qt::LeftButton);

    // Exit ends the modal loop that opened the window.
    int result = -1;
    FractionWindow modal(nullptr, {});
    // Must be set up before exec, which blocks until the dialog closes; the zero timer then fires
    // inside its event loop and clicks 終了 there.
    QTimer::singleShot(0, &modal, [&modal] {
        QTest::mouseClick(modal.findChild<QPushButton*>("cmd24"), Qt::LeftButton);
    });
    result = modal.exec();
    QCOMPARE(result, int{QDialog::Rejected});
    QVERIFY(!modal.isVisible());
}

QTEST_MAIN(TestFractionWindow)
#include "test_fraction_window.moc"
