// frm11 as a user meets it: clicks on the real controls, typing, the keyboard's Tab, and the
// messages the window shows.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "decimal/decimal_window.h"
#include "tests/choice_rows.h"
#include "tests/message_recorder.h"
#include "ui/program_font.h"

using namespace tolvane;
using namespace tolvane::ui;

namespace {

// Every named control's own state, one line each, in creation order.
QStringList Snapshot(const QWidget* root) {
    // The list comes from findChildren, which walks the whole tree below root but leaves root
    // itself out. Two snapshots are equal only if the same controls come in the same order with
    // the same state, so a plain comparison of lists serves as "nothing changed".
    QStringList lines;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // Names starting with qt_ belong to children that Qt makes inside its own widgets. They
        // and unnamed widgets are not the form's controls, so their state must not decide a
        // comparison.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // isHidden reads the flag set on the control itself, so a line does not depend on whether
        // the window is on screen.
        QString line = w->objectName() + (w->isHidden() ? " hidden" : " shown") +
                       (w->isEnabled() ? " enabled" : " disabled");
        // A frame's flag is written apart from isEnabled because the two can differ: a disabled
        // frame can hold controls whose own isEnabled is still true.
        if (const auto* frame = qobject_cast<const Frame*>(w))
            line += frame->isFrameEnabled() ? " frame-enabled" : " frame-disabled";
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            line += (button->isChecked() ? " on '" : " off '") + button->text() + "'";
        // Unlike a label's caption, a box's text is written even when the box is hidden. A value
        // left behind in a hidden box therefore makes two snapshots differ.
        if (const auto* box = qobject_cast<const InputBox*>(w))
            line += (box->isWhite() ? " white '" : " grey '") + box->text() + "'";
        // A hidden label's caption is not seen; the next layout sets it.
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->isHidden())
            line += " '" + label->text() + "'";
        lines << line;
    }
    return lines;
}

// A control the user can reach: visible, enabled, in no disabled frame, and able to take focus.
bool TakesInput(const QWidget* w) {
    // isEnabled alone is not enough, since a control in a disabled frame may keep its own enabled
    // state; Frame::IsOperable covers that case. isVisible also needs the window to be shown, so
    // this gives false for the controls of a window not yet on screen.
    return w->isVisible() && w->isEnabled() && Frame::IsOperable(w) &&
           w->focusPolicy() != Qt::NoFocus;
}

// The window as a user has it in front of them.
struct Window {
    // Declared before window on purpose: members are built in this order and destroyed in reverse,
    // so the list exists for as long as the window whose callback writes to it. The callback only
    // records which widget Help was asked to open over.
    std::vector<QWidget*> helpOpenedOver;
    DecimalWindow window{nullptr, [this](QWidget* over) { helpOpenedOver.push_back(over); }};

    Window() {
        // The tests read QApplication::focusWidget and send Tab keys, and Qt reports a focus
        // widget only while a window of the program is active. Hence the wait for activation
        // before a test does its first step.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    template <typename T = QWidget>
    T* get(const char* name) const {
        // The search goes through nested frames and matches type as well as name, so a control of
        // another type under the same name counts as absent. qFatal ends the whole run there,
        // which is why callers use the result without a null check.
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no control %s", name);
        return found;
    }
    InputBox* box(const char* name) const { return get<InputBox>(name); }
    QString text(const char* name) const { return box(name)->text(); }
    QString caption(const char* name) const { return get<QLabel>(name)->text(); }
    bool checked(const char* name) const { return get<QAbstractButton>(name)->isChecked(); }
    // Reads the control's own flag, not whether it can be seen on screen; TakesInput is the check
    // for what a user can reach.
    bool shown(const char* name) const { return !get(name)->isHidden(); }

    // Option buttons and check boxes are clicked on their indicator, boxes and buttons in the
    // middle.
    void click(const char* name) {
        QWidget* w = get(name);
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        } else {
            // With no position given, QTest clicks the middle of the widget.
            QTest::mouseClick(w, Qt::LeftButton);
        }
    }
    // A click into the box, then the keys.
    void type(const char* name, const QString& keys) {
        // Nothing here removes text already in the box, so the tests call this on empty boxes and
        // use retype to replace a value. The click is part of the step: in most boxes it clears a
        // shown result even before a key arrives.
        click(name);
        QTest::keyClicks(get(name), keys);
    }
    // Reaches the box with the Tab key alone (which selects its text) and types over it.
    bool tabTo(const char* name) {
        QWidget* target = get(name);
        // The limit of 80 presses ends the search when the target cannot take the focus; the
        // result is then false, which some tests expect. If the target has the focus already, no
        // key is sent and its selection stays as it was.
        for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i) {
            QWidget* focus = QApplication::focusWidget();
            // With no focus widget the key goes to the window itself, so that Tab can give the
            // focus to a first control.
            QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    void retype(const char* name, const QString& keys) {
        // A failed search returns here, before the keys are sent, so they cannot land in some
        // other control that happens to have the focus.
        QVERIFY2(tabTo(name), name);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }

    // Holds the controls inside both panels, the first panel's before the second's. The enabled
    // flags of the two frames themselves are not in it, because Snapshot leaves its root out;
    // panelsEmpty reads those.
    QStringList panels() const { return Snapshot(get("fra_out1")) + Snapshot(get("fra_out2")); }
    bool panelsEmpty() const {
        // A row counts as empty only if its box is both hidden and without text, so a stale value
        // in a hidden box fails too. The first panel has one row more than the second: row 15, the
        // conversion method.
        for (const char* name :
             {"txt_out1_11", "txt_out1_12", "txt_out1_13", "txt_out1_14", "txt_out1_15",
              "txt_out2_11", "txt_out2_12", "txt_out2_13", "txt_out2_14"})
            if (shown(name) || !text(name).isEmpty()) return false;
        return !get<Frame>("fra_out1")->isFrameEnabled() &&
               !get<Frame>("fra_out2")->isFrameEnabled();
    }

    // A converted result in the panels, by the general tolerance: 1.23 with ±0.02.
    void convertGeneral() {
        // The order matters: the dimension type enables the tolerance types, and the tolerance
        // type enables the boxes. Execute comes last because a later edit or choice of slot would
        // clear the result. The expected raw values are 1.23 × 25.4 = 31.242 and 0.02 × 25.4 =
        // 0.508.
        click("opt_dt11");
        click("opt_tt11");
        type("txt_dim11", "1.23");
        type("txt_tg12", "0.02");
        click("opt_tg12");
        click("cmd11");
    }
    void convertSymmetric() {
        // The ± box is disabled until its check box is on, so chk_syn11 has to be clicked before
        // the value is typed.
        click("opt_dt11");
        click("opt_tt12");
        type("txt_dim11", "1.23");
        click("chk_syn11");
        type("txt_syn11", "0.01");
        click("cmd11");
    }
    void convertPlusMinus() {
        // The tolerances are narrow so that the result is given as limits. The lower one is 1.23 −
        // 0.002 = 1.228 inches, or 31.1912 mm, and row 12 of the first panel shows it as 31.2.
        click("opt_dt11");
        click("opt_tt12");
        type("txt_dim11", "1.23");
        type("txt_ts11", "0.003");
        type("txt_ts12", "0.002");
        click("cmd11");
    }
};

}  // namespace

// Runs the real window through simulated mouse and keyboard input. Each test builds its own
// Window, so no choice or text passes from one test to the next, and each data row starts again
// from the opening state. A slot ending in _data fills the table that Qt Test feeds, row by row,
// to the slot of the same name without the ending.
class TestDecimalWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so the application is set up before the
    // first window is built.
    void initTestCase() { SetUpApplication(); }

    void openingState() {
        Window w;
        QCOMPARE(w.window.objectName(), QStringLiteral("frm11"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("少数表示寸法の換算"));
        QVERIFY(w.window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(w.window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.window.size(), QSize(755, 389));

        // The list is sorted because findChildren follows creation order, which is no part of the
        // rule being tested. An unnamed control that took input would add an empty string and fail
        // the comparison as well.
        QStringList reachable;
        for (QWidget* child : w.window.findChildren<QWidget*>())
            if (TakesInput(child)) reachable << child->objectName();
        reachable.sort();
        QCOMPARE(reachable,
                 QStringList({"cmd11", "cmd12", "cmd14", "cms13", "opt_dt11", "opt_dt12"}));
        // Option buttons are only checked for being off, since the two dimension types must be
        // enabled at the start. The check boxes must be both off and disabled.
        for (OptionButton* option : w.window.findChildren<OptionButton*>())
            QVERIFY(!option->isChecked());
        for (QCheckBox* check : w.window.findChildren<QCheckBox*>())
            QVERIFY(!check->isChecked() && !check->isEnabled());
        // txt_dim12 is not in this list because it is hidden at the start rather than shown in
        // grey; its own check follows.
        for (const char* name : {"txt_dim11", "txt_tg11", "txt_tg12", "txt_tg13", "txt_tg14",
                                 "txt_ts11", "txt_ts12", "txt_syn11"}) {
            QVERIFY2(w.text(name).isEmpty() && !w.box(name)->isEnabled() && !w.box(name)->isWhite(),
                     name);
        }
        QVERIFY(!w.shown("txt_dim12") && !w.shown("lbl_dim12"));
        QVERIFY(w.panelsEmpty());
        QVERIFY(!w.shown("lbl_12"));
        // The Tab key only walks the controls that take input.
        for (int i = 0; i < 12; ++i) {
            // Twelve presses are twice the number of reachable controls, so the walk also covers
            // the step from the last control back to the first. The focus is read before each
            // press, so the opening focus is checked too.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr && reachable.contains(focus->objectName()));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    }

    void controlsLieInsideTheirFramesWithoutOverlapping() {
        Window w;
        // The window counts as a container beside its frames, so controls and frames placed
        // directly on it are compared as well.
        QList<QWidget*> containers{&w.window};
        for (Frame* frame : w.window.findChildren<Frame*>()) containers << frame;
        for (QWidget* container : containers) {
            // A child's geometry is given in its parent's coordinates, so only direct children of
            // one container can be compared with each other. Hidden controls are not skipped: a
            // row that appears later must already have its place free.
            const QList<QWidget*> children =
                container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* child : children) {
                if (child->objectName().startsWith(QLatin1String("qt_"))) continue;
                // rect() starts at 0,0 in the container's own coordinates, the same system as the
                // child's geometry, so no mapping is needed.
                QVERIFY2(container->rect().contains(child->geometry()),
                         qPrintable(child->objectName()));
                // Each pair is compared in both directions, which costs little and needs no index.
                // Controls that merely touch pass: one at x 0 with width 10 ends at pixel 9 and
                // does not intersect a neighbour that starts at 10.
                for (QWidget* other : children)
                    if (other != child && !other->objectName().startsWith(QLatin1String("qt_")))
                        QVERIFY2(!child->geometry().intersects(other->geometry()),
                                 qPrintable(child->objectName() + " / " + other->objectName()));
            }
        }
    }

    void limitDimensionsAfterGeneralTolerance() {
        Window w;
        // A dimension type alone opens only the choice of tolerance type. The input frame stays
        // disabled, and lbl_12 stays hidden, until the tolerance type is chosen too.
        w.click("opt_dt11");
        QVERIFY(w.get("opt_tt11")->isEnabled() && !w.get<Frame>("fra_in")->isFrameEnabled());
        QVERIFY(!w.shown("lbl_12"));
        w.click("opt_tt11");
        QVERIFY(w.box("txt_dim11")->isWhite() && w.box("txt_tg14")->isWhite());
        QVERIFY(!w.get<Frame>("fra_ts")->isFrameEnabled() && w.shown("lbl_12"));
        // Both boxes are filled first so that the emptiness checked after the switch to limits
        // shows a real clearing and not boxes that were never used.
        w.type("txt_dim11", "1.23");
        w.type("txt_tg12", "0.02");

        w.click("opt_dt12");
        QCOMPARE(w.caption("lbl_dim11"), QStringLiteral("上限値 ："));
        QVERIFY(w.text("txt_dim11").isEmpty() && w.text("txt_tg12").isEmpty());
        QVERIFY(w.shown("lbl_dim12") && w.shown("txt_dim12"));
        QVERIFY(w.text("txt_dim12").isEmpty() && w.box("txt_dim12")->isWhite() &&
                w.box("txt_dim12")->isEnabled());
        // Limits carry their own tolerance, so the tolerance types are switched off and disabled
        // rather than left with the earlier choice still marked.
        for (const char* name : {"opt_tt11", "opt_tt12", "opt_tt13"})
            QVERIFY(!w.checked(name) && !w.get(name)->isEnabled());
        QVERIFY(!w.box("txt_tg12")->isWhite() && w.shown("lbl_12"));

        // Values typed as limits must not come back as a dimension. After the return to the
        // standard type the box is empty, grey and disabled until a tolerance type is chosen
        // again.
        w.type("txt_dim11", "1.25");
        w.type("txt_dim12", "1.20");
        w.click("opt_dt11");
        QVERIFY(w.text("txt_dim11").isEmpty() && w.text("txt_dim12").isEmpty());
        QVERIFY(!w.shown("txt_dim12") && !w.shown("lbl_dim12"));
        QVERIFY(!w.box("txt_dim11")->isWhite() && !w.box("txt_dim11")->isEnabled());
        QCOMPARE(w.caption("lbl_dim11"), QStringLiteral("寸法値 ："));
    }

    void symmetricAndOneSidedChoices() {
        Window w;
        w.click("opt_dt11");
        w.click("opt_tt12");
        for (const char* name : {"txt_dim11", "txt_ts11", "txt_ts12"})
            QVERIFY2(w.box(name)->isWhite() && w.box(name)->isEnabled(), name);
        // Both check boxes are offered at first, but what depends on them, the sides and the ±
        // box, stays disabled until its own check box is on.
        QVERIFY(w.get("chk_one11")->isEnabled() && w.get("chk_syn11")->isEnabled());
        QVERIFY(!w.get("opt_one11")->isEnabled() && !w.box("txt_syn11")->isEnabled());

        // "±" leaves its box as the only tolerance input, and can itself be unchecked.
        w.type("txt_ts11", "0.01");
        // chk_syn11 and chk_one11 exclude each other: turning ± on disables 利用する and empties both
        // one-sided boxes, so 0.01 typed a moment ago is gone.
        w.click("chk_syn11");
        QVERIFY(w.checked("chk_syn11"));
        for (const char* name : {"txt_ts11", "txt_ts12"})
            QVERIFY2(w.text(name).isEmpty() && !w.box(name)->isWhite(), name);
        QVERIFY(!w.checked("chk_one11") && !w.get("chk_one11")->isEnabled());
        QVERIFY(w.box("txt_syn11")->isWhite() && w.box("txt_syn11")->isEnabled());
        w.type("txt_syn11", "0.01");
        w.click("chk_syn11");
        QVERIFY(!w.checked("chk_syn11"));
        // Unchecking discards the ± value and opens the two boxes again, empty. The value 0.01
        // typed before ± was checked is not restored.
        QVERIFY(w.text("txt_syn11").isEmpty() && !w.box("txt_syn11")->isWhite());
        QVERIFY(w.box("txt_ts11")->isWhite() && w.text("txt_ts11").isEmpty());
        QVERIFY(w.get("chk_one11")->isEnabled());

        // "利用する" enables the sides and leaves the boxes; a side fixes the other box at "0".
        w.type("txt_ts11", "0.03");
        w.click("chk_one11");
        QVERIFY(w.get("opt_one11")->isEnabled() && !w.checked("opt_one11"));
        QCOMPARE(w.text("txt_ts11"), QStringLiteral("0.03"));
        // Choosing the plus side also empties the box that stays open, so the 0.03 kept through
        // 利用する is lost only at this step.
        w.click("opt_one11");
        QCOMPARE(w.text("txt_ts12"), QStringLiteral("0"));
        QVERIFY(!w.box("txt_ts12")->isWhite() && !w.box("txt_ts12")->isEnabled());
        QVERIFY(w.text("txt_ts11").isEmpty() && w.box("txt_ts11")->isWhite());
        w.type("txt_ts11", "0.05");
        // Changing sides swaps the roles of the boxes: txt_ts11 goes from 0.05 to the fixed "0",
        // and txt_ts12 loses its fixed "0" and opens empty. Were that "0" left there, typed digits
        // would join it.
        w.click("opt_one12");
        QVERIFY(!w.checked("opt_one11"));
        QCOMPARE(w.text("txt_ts11"), QStringLiteral("0"));  // the typed value is lost
        QVERIFY(!w.box("txt_ts11")->isWhite() && w.box("txt_ts12")->isWhite());
        QVERIFY(w.text("txt_ts12").isEmpty());

        // "±" while "利用する" is checked.
        w.click("chk_syn11");
        QVERIFY(!w.checked("chk_one11") && !w.get("chk_one11")->isEnabled());
        QVERIFY(!w.checked("opt_one12") && !w.get("opt_one12")->isEnabled());
        for (const char* name : {"txt_ts11", "txt_ts12"})
            QVERIFY2(w.text(name).isEmpty() && !w.box(name)->isEnabled(), name);
    }

    void generalToleranceWhileOneSidedIsChecked() {
        Window w;
        w.click("opt_dt11");
        w.click("opt_tt12");
        w.click("chk_one11");
        // This leaves one typed box and one box fixed at "0". The switch to a general tolerance
        // has to empty both, and also disables their labels, not only the frame around them.
        w.click("opt_one11");
        w.type("txt_ts11", "0.01");
        w.click("opt_tt11");
        QVERIFY(!w.get<Frame>("fra_ts")->isFrameEnabled());
        QVERIFY(!w.get("lbl_ts11")->isEnabled() && !w.get("lbl_ts12")->isEnabled());
        for (const char* name : {"txt_ts11", "txt_ts12"})
            QVERIFY2(w.text(name).isEmpty() && !w.box(name)->isWhite() && !w.box(name)->isEnabled(),
                     name);
        QVERIFY(!w.checked("chk_one11"));
    }

    void maxMinKeepsTheDimensionBetweenMaxAndMin() {
        Window w;
        w.click("opt_dt11");
        w.click("opt_tt13");
        // The third tolerance type needs a second choice. Until MAX or MIN is picked, neither is
        // on and the dimension cannot be entered.
        QVERIFY(w.get("opt_mm11")->isEnabled() && !w.checked("opt_mm11") && !w.checked("opt_mm12"));
        QVERIFY(!w.get<Frame>("fra_in")->isFrameEnabled() && !w.shown("lbl_12"));
        w.click("opt_mm11");
        QVERIFY(w.get<Frame>("fra_in")->isFrameEnabled() && w.box("txt_dim11")->isWhite());
        QVERIFY(!w.get<Frame>("fra_tg")->isFrameEnabled() && w.shown("lbl_12"));
        // MAX and MIN read the same dimension, so going from one to the other keeps 1.25, unlike a
        // change of dimension type, which empties the box.
        w.type("txt_dim11", "1.25");
        w.click("opt_mm12");
        QCOMPARE(w.text("txt_dim11"), QStringLiteral("1.25"));
        QVERIFY(w.checked("opt_mm12") && !w.checked("opt_mm11"));
    }

    void eachCaseWritesItsPanels() {
        {
            Window w;
            // The second panel shows the plain products 31.242 and 0.508. The first rounds them at
            // the third decimal: the 2 is dropped for 31.24, and the 8 raises 0.50 to 0.51.
            w.convertGeneral();
            QCOMPARE(w.caption("lbl_out1_11"), QStringLiteral("寸法値 ："));
            QCOMPARE(w.caption("lbl_out1_13"), QStringLiteral("±公差値 ："));
            QCOMPARE(w.text("txt_out1_11"), QStringLiteral("31.24"));
            QCOMPARE(w.text("txt_out1_13"), QStringLiteral("0.51"));
            QCOMPARE(w.text("txt_out1_15"), QStringLiteral("3桁目を4捨5入し2桁表示"));
            QCOMPARE(w.text("txt_out2_11"), QStringLiteral("31.242"));
            QCOMPARE(w.text("txt_out2_13"), QStringLiteral("0.508"));
            QVERIFY(!w.shown("txt_out1_12") && !w.shown("txt_out1_14") && !w.shown("txt_out2_12"));
            QVERIFY(w.get<Frame>("fra_out1")->isFrameEnabled() && w.box("txt_out1_11")->isWhite());
            QVERIFY(w.box("txt_out1_11")->isReadOnly());
        }
        {
            Window w;
            w.click("opt_dt11");
            w.click("opt_tt12");
            w.type("txt_dim11", "1.23");
            // The minus box is never typed into: the plus side fixes it at "0", which is converted
            // along with the rest. 0.05 × 25.4 = 1.27 becomes 1.3, and the dimension 31.242
            // becomes 31.2, to one decimal like its tolerance.
            w.click("chk_one11");
            w.click("opt_one11");
            w.type("txt_ts11", "0.05");
            w.click("cmd11");
            QCOMPARE(w.caption("lbl_out1_14"), QStringLiteral("-公差値 ："));
            QCOMPARE(
                w.text("txt_out1_11") + " " + w.text("txt_out1_13") + " " + w.text("txt_out1_14"),
                QStringLiteral("31.2 1.3 0"));
            QCOMPARE(w.text("txt_out2_13") + " " + w.text("txt_out2_14"), QStringLiteral("1.27 0"));
        }
        {
            Window w;
            w.click("opt_dt11");
            w.click("opt_tt13");
            // 1.23 has two decimals, so the third decimal of 31.242 is the one rounded. As a
            // minimum it goes up to 31.25, since 31.24 would lie below the true value.
            w.click("opt_mm12");
            w.type("txt_dim11", "1.23");
            w.click("cmd11");
            QCOMPARE(w.caption("lbl_out1_11"), QStringLiteral("MIN値 ："));
            QCOMPARE(w.caption("lbl_out2_11"), QStringLiteral("MIN値 ："));
            QCOMPARE(w.text("txt_out1_11"), QStringLiteral("31.25"));
            QCOMPARE(w.text("txt_out1_15"), QStringLiteral("入力桁数+1桁位置切上げ"));
            QCOMPARE(w.text("txt_out2_11"), QStringLiteral("31.242"));
            // MAX again, with no click in between: the layout captions it MAX once more.
            w.click("opt_mm11");
            // The dimension is still in the box, so Execute needs no new input. As a maximum the
            // same 31.242 is cut to 31.24, which keeps it from exceeding the true value.
            w.click("cmd11");
            QCOMPARE(w.caption("lbl_out1_11"), QStringLiteral("MAX値 ："));
            QCOMPARE(w.caption("lbl_out2_11"), QStringLiteral("MAX値 ："));
            QCOMPARE(w.text("txt_out1_11"), QStringLiteral("31.24"));
        }
        {
            Window w;
            // The limits are rounded inwards: 1.235 × 25.4 = 31.369 is cut to 31.36, and 1.22 ×
            // 25.4 = 30.988 goes up to 30.99. The converted range therefore lies within the exact
            // one.
            w.click("opt_dt12");
            w.type("txt_dim11", "1.235");
            w.type("txt_dim12", "1.22");
            w.click("cmd11");
            QCOMPARE(w.caption("lbl_out1_11"), QStringLiteral("上限値 ："));
            QCOMPARE(w.caption("lbl_out1_12"), QStringLiteral("下限値 ："));
            QCOMPARE(w.text("txt_out1_11") + " " + w.text("txt_out1_12"),
                     QStringLiteral("31.36 30.99"));
            QCOMPARE(w.text("txt_out1_15"), QStringLiteral("3桁目の上限切捨/下限切上2桁表示"));
            QCOMPARE(w.text("txt_out2_11") + " " + w.text("txt_out2_12"),
                     QStringLiteral("31.369 30.988"));
        }
    }

    // A screen reader says which value a box holds: each box is named after its row, and a
    // result box after the caption its row has now.
    void boxesAreNamedAfterTheirRows_data() {
        // The steps run in the order listed, which has to respect what each choice enables. The
        // first "=" splits a step, so neither a control name nor a typed value may contain one.
        QTest::addColumn<QStringList>("steps");  // "name" clicks, "name=text" types into a box
        QTest::addColumn<QStringList>("names");  // "box=accessible name"
        QTest::newRow("dimension and slots")
            << QStringList{"opt_dt11", "opt_tt11"}
            << QStringList{"txt_dim11=寸法値", "txt_tg11=.x", "txt_tg12=.xx", "txt_tg14=.xxxx"};
        QTest::newRow("limit dimensions")
            << QStringList{"opt_dt12"} << QStringList{"txt_dim11=上限値", "txt_dim12=下限値"};
        QTest::newRow("dimension again after the limits")
            << QStringList{"opt_dt12", "opt_dt11"} << QStringList{"txt_dim11=寸法値"};
        QTest::newRow("specified tolerance")
            << QStringList{"opt_dt11", "opt_tt12"}
            << QStringList{"txt_ts11=+公差", "txt_ts12=-公差", "txt_syn11=±公差"};
        QTest::newRow("general result")
            << QStringList{"opt_dt11",      "opt_tt11", "txt_dim11=1.23",
                           "txt_tg12=0.02", "opt_tg12", "cmd11"}
            << QStringList{"txt_out1_11=寸法値", "txt_out1_13=±公差値", "txt_out1_15=変換方法",
                           "txt_out2_11=寸法値", "txt_out2_13=±公差値"};
        QTest::newRow("one-sided result")
            << QStringList{"opt_dt11",  "opt_tt12",      "txt_dim11=1.23", "chk_one11",
                           "opt_one11", "txt_ts11=0.05", "cmd11"}
            << QStringList{"txt_out1_13=+公差値", "txt_out1_14=-公差値", "txt_out2_14=-公差値"};
        QTest::newRow("MIN result")
            << QStringList{"opt_dt11", "opt_tt13", "opt_mm12", "txt_dim11=1.23", "cmd11"}
            << QStringList{"txt_out1_11=MIN値", "txt_out2_11=MIN値"};
        // The same two result boxes are filled twice. This fails if a box keeps the accessible
        // name MIN値 after its caption has changed to MAX値.
        QTest::newRow("MAX after MIN renames the box")
            << QStringList{"opt_dt11", "opt_tt13", "opt_mm12", "txt_dim11=1.23",
                           "cmd11",    "opt_mm11", "cmd11"}
            << QStringList{"txt_out1_11=MAX値", "txt_out2_11=MAX値"};
        QTest::newRow("limits result")
            << QStringList{"opt_dt12", "txt_dim11=1.235", "txt_dim12=1.22", "cmd11"}
            << QStringList{"txt_out1_11=上限値", "txt_out1_12=下限値", "txt_out2_12=下限値"};
    }
    void boxesAreNamedAfterTheirRows() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, names);
        Window w;
        // Created before the first step so that it records whatever message a step brings up. The
        // list must be empty afterwards: a message would mean that Execute gave no result whose
        // names could be read.
        MessageRecorder recorder;
        for (const QString& step : steps) {
            const QStringList parts = step.split('=');
            // Kept in a variable because constData points into the byte array, which has to live
            // until the click or the typing is done.
            const QByteArray name = parts[0].toLatin1();
            if (parts.size() == 1) {
                w.click(name.constData());
            } else {
                w.type(name.constData(), parts[1]);
            }
        }
        QVERIFY(recorder.shown.empty());
        for (const QString& expected : names) {
            const QStringList parts = expected.split('=');
            QAccessibleInterface* box =
                QAccessible::queryAccessibleInterface(w.box(parts[0].toLatin1().constData()));
            // Result boxes are read-only, yet they too must be announced as text fields.
            QCOMPARE(box->role(), QAccessible::EditableText);
            // The box name is put in front of the accessible name so that a failure says which box
            // was wrong.
            QCOMPARE(parts[0] + "=" + box->text(QAccessible::Name), expected);
        }
    }

    void messagesLeaveThePanelsAsTheyWere() {
        Window w;
        MessageRecorder recorder;
        // Execute is pressed with nothing chosen and then with only a dimension type. Each press
        // reports just the first choice that is absent.
        w.click("cmd11");
        w.click("opt_dt11");
        w.click("cmd11");
        QCOMPARE(recorder.shown, std::vector<MessageId>({MessageId::MsgDecSelectDimensionType,
                                                         MessageId::MsgDecSelectToleranceType}));

        w.convertGeneral();
        QCOMPARE(w.text("txt_out1_11"), QStringLiteral("31.24"));
        // Retyped from the keyboard alone: the edit takes the old result away, so no message
        // stands beside a result of other inputs; the messages leave the empty panels.
        w.retype("txt_dim11", "1.2a");
        QVERIFY(w.panelsEmpty());
        // Taken with the panels already empty, so the comparison at the end shows that three
        // refused conversions wrote nothing into them.
        const QStringList before = w.panels();
        w.click("cmd11");
        // Zero is a readable number but no valid dimension, so it gets a different message from
        // "1.2a". "1E+38" is refused as input text, with the same message as letters.
        w.retype("txt_dim11", "0");
        w.click("cmd11");
        w.retype("txt_dim11", "1E+38");
        w.click("cmd11");
        // Two messages came from the missing choices and three from the bad dimensions. The count
        // is compared first because QCOMPARE leaves the test on failure, which keeps the indexes
        // below within the list.
        QCOMPARE(recorder.shown.size(), std::size_t{5});
        QCOMPARE(recorder.shown[2], MessageId::MsgDecNotHalfWidthNumber);
        QCOMPARE(recorder.shown[3], MessageId::MsgDecBadDimension);
        QCOMPARE(recorder.shown[4], MessageId::MsgDecNotHalfWidthNumber);
        QCOMPARE(w.panels(), before);
    }

    // A result shows only its own rows: whatever an earlier layout showed outside them is
    // cleared and hidden, in both directions between the limits and the tolerance rows.
    void aLayoutHidesRowsOutsideIt() {
        Window w;
        w.convertPlusMinus();  // limits: rows 1 and 2
        QCOMPARE(w.text("txt_out1_12"), QStringLiteral("31.2"));
        // A wider tolerance typed over from the keyboard: the nearest method, rows 1, 3 and 4.
        w.retype("txt_ts11", "0.01");
        w.retype("txt_ts12", "0.02");
        w.click("cmd11");
        QCOMPARE(w.caption("lbl_out1_11"), QStringLiteral("寸法値 ："));
        // The products are 0.01 × 25.4 = 0.254 and 0.02 × 25.4 = 0.508, shown to two decimals.
        QCOMPARE(w.text("txt_out1_13") + " " + w.text("txt_out1_14"), QStringLiteral("0.25 0.51"));
        for (const char* name : {"txt_out1_12", "lbl_out1_12", "txt_out2_12", "lbl_out2_12"})
            QVERIFY2(!w.shown(name), name);
        // Being hidden is not enough: the text has to go too, or it could reappear when a later
        // layout shows the row again.
        QCOMPARE(w.text("txt_out1_12") + w.text("txt_out2_12"), QString());
        QVERIFY(!w.get("txt_out1_12")->isEnabled());
        // And back: narrower tolerances give the limits, without the old tolerance rows.
        w.retype("txt_ts11", "0.002");
        w.retype("txt_ts12", "0.001");
        w.click("cmd11");
        QCOMPARE(w.caption("lbl_out1_11"), QStringLiteral("上限値 ："));
        for (const char* name : {"txt_out1_13", "txt_out1_14", "txt_out2_13", "txt_out2_14"}) {
            QVERIFY2(!w.shown(name), name);
            QCOMPARE(w.text(name), QString());
        }
    }

    // Every edit of an input box's text clears both panels, however the box was reached; so do
    // the choices and a click into a box but the ± box. Reaching a box alone and Help do not.
    void whatClearsThePanels_data() {
        // The setup names one of the three convert helpers. The action is a verb and a control
        // name with one space between them, and cleared says whether the result must be gone
        // afterwards.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("a general-tolerance slot") << "general"
                                                  << "click opt_tg13" << true;
        QTest::newRow("a click into the dimension box") << "general"
                                                        << "click txt_dim11" << true;
        QTest::newRow("a click into a slot's box") << "general"
                                                   << "click txt_tg12" << true;
        // The button is on already, so the click changes no choice and the result still matches
        // the inputs.
        QTest::newRow("a click on the tolerance type already on") << "general"
                                                                  << "click opt_tt11" << false;
        QTest::newRow("Tab into the dimension box and typing") << "general"
                                                               << "retype txt_dim11" << true;
        QTest::newRow("Tab into the dimension box alone") << "general"
                                                          << "tab txt_dim11" << false;
        QTest::newRow("Backspace in the dimension box") << "general"
                                                        << "backspace txt_dim11" << true;
        QTest::newRow("pasting into a slot's box") << "general"
                                                   << "paste txt_tg13" << true;
        QTest::newRow("Help") << "general"
                              << "click cms13" << false;
        QTest::newRow("typing in the ± box, reached with Tab") << "symmetric"
                                                               << "retype txt_syn11" << true;
        // The ± box is the exception among the boxes: a click alone leaves the result, while
        // typing, as in the row before, takes it away.
        QTest::newRow("a click into the ± box") << "symmetric"
                                                << "click txt_syn11" << false;
        QTest::newRow("unchecking ±") << "symmetric"
                                      << "click chk_syn11" << true;
        QTest::newRow("a click into +公差") << "plusminus"
                                            << "click txt_ts11" << true;
        QTest::newRow("a click into -公差") << "plusminus"
                                            << "click txt_ts12" << true;
        QTest::newRow("Tab into -公差 and typing") << "plusminus"
                                                   << "retype txt_ts12" << true;
        QTest::newRow("checking 利用する") << "plusminus"
                                           << "click chk_one11" << true;
        QTest::newRow("a dimension type") << "plusminus"
                                          << "click opt_dt12" << true;
    }
    void whatClearsThePanels() {
        QFETCH(QString, setup);
        QFETCH(QString, action);
        QFETCH(bool, cleared);
        Window w;
        if (setup == "general") w.convertGeneral();
        if (setup == "symmetric") w.convertSymmetric();
        if (setup == "plusminus") w.convertPlusMinus();
        // Makes sure there is a result to lose. Without this, a conversion that failed would let
        // the rows that expect cleared panels pass for nothing.
        QVERIFY(!w.panelsEmpty());
        const QStringList before = w.panels();
        const QStringList words = action.split(' ');
        const QByteArray name = words[1].toLatin1();
        // Keys go to the box as Tab leaves it: its text selected.
        if (words[0] == "click") {
            w.click(name.constData());
        } else if (words[0] == "retype") {
            w.retype(name.constData(), "0.5");
        } else {
            QVERIFY(w.tabTo(name.constData()));
            if (words[0] == "backspace")
                QTest::keyClick(w.get(name.constData()), Qt::Key_Backspace);
            if (words[0] == "paste") {
                // The clipboard is set just before the paste, and the text is checked right after
                // it, so the row cannot pass on a paste that never reached the box.
                QApplication::clipboard()->setText(QStringLiteral("0.5"));
                QTest::keyClick(w.get(name.constData()), Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(w.text(name.constData()), QStringLiteral("0.5"));
            }
        }
        if (cleared) {
            QVERIFY(w.panelsEmpty());
        } else {
            // Where nothing may be cleared, the whole content is compared, so a changed value or
            // caption fails as well as a hidden row.
            QCOMPARE(w.panels(), before);
        }
    }

    // A choice made with the mouse or the Space key leaves the focus on its control, even where
    // the window disables and enables frames around it, so the next Tab goes on from there.
    void theFocusStaysOnTheChoice_data() {
        // Each row gives the clicks that make a control available and then the control itself. The
        // check boxes occur both off and on, since unchecking also rearranges the frames around
        // them.
        const QStringList standard{"opt_dt11"};
        const QStringList specified{"opt_dt11", "opt_tt12"};
        const QStringList oneSided{"opt_dt11", "opt_tt12", "chk_one11"};
        choices::AddRows({
            {{}, "opt_dt11"},
            {{}, "opt_dt12"},
            {standard, "opt_tt11"},
            {standard, "opt_tt12"},
            {standard, "opt_tt13"},
            {{"opt_dt11", "opt_tt13"}, "opt_mm11"},
            {{"opt_dt11", "opt_tt13"}, "opt_mm12"},
            {{"opt_dt11", "opt_tt11"}, "opt_tg11"},
            {{"opt_dt11", "opt_tt11"}, "opt_tg14"},
            {specified, "chk_syn11"},
            {{"opt_dt11", "opt_tt12", "chk_syn11"}, "chk_syn11"},
            {specified, "chk_one11"},
            {oneSided, "chk_one11"},
            {oneSided, "opt_one11"},
            {oneSided, "opt_one12"},
        });
    }
    void theFocusStaysOnTheChoice() {
        QFETCH(QStringList, steps);
        QFETCH(QString, control);
        QFETCH(bool, mouse);
        Window w;
        for (const QString& step : steps) w.click(step.toLatin1().constData());
        const QByteArray name = control.toLatin1();
        QWidget* target = w.get(name.constData());
        // The expected state is the opposite of this one, not simply "on": chk_syn11 clicked
        // during the steps is on here and must end off, while opt_dt11 starts off and must end on.
        const bool wasOn = w.checked(name.constData());
        choices::Choose(target, mouse);
        QVERIFY(w.checked(name.constData()) != wasOn);
        QCOMPARE(QApplication::focusWidget(), target);
        // The control must still be usable after its own choice, so that it can be the place from
        // which the next Tab goes on.
        QVERIFY(TakesInput(target));
    }

    // Ticking "±" from the keyboard: the next Tab reaches its box beside it.
    void tabGoesOnFromTheSymmetricCheck() {
        Window w;
        w.click("opt_dt11");
        w.click("opt_tt12");
        QWidget* check = w.get("chk_syn11");
        check->setFocus(Qt::TabFocusReason);
        QTest::keyClick(check, Qt::Key_Space);
        QVERIFY(w.checked("chk_syn11"));
        // Sent to whatever has the focus now, not to the check box by name, so the step also
        // depends on the focus having stayed in place after the Space key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.get("txt_syn11"));
    }

    // Assistive technology announces each group by its own caption, and the controls in it
    // (利用する, +側のみ, −側のみ in 片側指定) within that group.
    void groupsAreNamedByTheirOwnCaptions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("fra_dt") << "fra_dt"
                                << "寸法タイプ";
        QTest::newRow("fra_in") << "fra_in"
                                << "入力値 (インチ)";
        QTest::newRow("fra_dim") << "fra_dim"
                                 << "寸法";
        QTest::newRow("fra_tg") << "fra_tg"
                                << "一般公差";
        QTest::newRow("fra_ts") << "fra_ts"
                                << "指定公差";
        QTest::newRow("fra_one") << "fra_one"
                                 << "片側指定";
        QTest::newRow("fra_out2") << "fra_out2"
                                  << "無換算値 (ミリ)";
    }
    void groupsAreNamedByTheirOwnCaptions() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        Window w;
        auto* frame = w.get<Frame>(control.toLatin1().constData());
        QCOMPARE(QAccessible::queryAccessibleInterface(frame)->text(QAccessible::Name), name);
        // Only direct children are asked: a control inside a nested frame belongs to that inner
        // frame's group and would rightly give another name.
        for (QWidget* inside : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (inside->objectName().startsWith(QLatin1String("qt_"))) continue;
            QAccessibleInterface* group = QAccessible::queryAccessibleInterface(inside)->parent();
            // The control's name stands on both sides, so it cannot affect the result but shows in
            // the message when the group is wrong.
            QCOMPARE(inside->objectName() + " in " + group->text(QAccessible::Name),
                     inside->objectName() + " in " + name);
        }
    }

    void disabledFramesBlockInputWhileControlsKeepTheirState() {
        Window w;
        w.click("opt_dt11");
        w.click("opt_tt12");
        w.click("chk_syn11");
        w.type("txt_syn11", "0.01");
        w.click("opt_dt12");
        // The ± check box and its box keep their own state inside the disabled frame.
        QVERIFY(!w.get<Frame>("fra_ts")->isFrameEnabled());
        // Both controls report themselves enabled although their frame is not, which is why code
        // that asks whether input is possible has to ask the frame too.
        QVERIFY(w.checked("chk_syn11") && w.get("chk_syn11")->isEnabled());
        QVERIFY(w.box("txt_syn11")->isEnabled() && w.box("txt_syn11")->isWhite());
        QCOMPARE(w.text("txt_syn11"), QStringLiteral("0.01"));
        // ...but take neither the mouse, nor keys, nor the focus.
        w.click("chk_syn11");
        // QTest sends these events straight to the control, without the focus or the Tab order in
        // between. The control's own isEnabled is true, so it is the disabled frame that has to
        // stop them.
        QTest::keyClick(w.get("chk_syn11"), Qt::Key_Space);
        QVERIFY(w.checked("chk_syn11"));
        QTest::keyClicks(w.get("txt_syn11"), "9");
        QCOMPARE(w.text("txt_syn11"), QStringLiteral("0.01"));
        // Here the search is meant to fail: it uses up its 80 presses without the focus ever
        // reaching the box.
        QVERIFY(!w.tabTo("txt_syn11"));
        QVERIFY(!w.tabTo("opt_tt11"));  // disabled with its frame
        // Back to a specified tolerance: everything operable again, from a clean state.
        w.click("opt_dt11");
        w.click("opt_tt12");
        // The state kept inside the disabled frame is dropped on the way back. The old check mark
        // and its 0.01 do not return with the specified tolerance.
        QVERIFY(!w.checked("chk_syn11") && !w.box("txt_syn11")->isEnabled());
        w.click("chk_syn11");
        QVERIFY(w.checked("chk_syn11"));
        QVERIFY(w.tabTo("txt_syn11"));
    }

    void clearGivesTheOpeningState() {
        Window w;
        // Taken before the first click, this is the reference for both rounds below. It covers
        // captions, colours, check marks and texts of the whole window.
        const QStringList opening = Snapshot(&w.window);
        w.convertPlusMinus();
        // The steps pass through plus/minus, one-sided and ± in turn, so that Clear has to undo
        // what each of them changed, together with the converted result.
        w.click("chk_one11");
        w.click("opt_one12");
        w.type("txt_ts12", "0.01");
        w.click("chk_syn11");
        w.type("txt_syn11", "0.2");
        // Guards against an empty test: if the steps had changed nothing, the comparison after
        // Clear would prove nothing.
        QVERIFY(Snapshot(&w.window) != opening);
        w.click("cmd12");
        QCOMPARE(Snapshot(&w.window), opening);
        // A second Clear starts from the opening state and must leave it unchanged.
        w.click("cmd12");
        QCOMPARE(Snapshot(&w.window), opening);

        // The second round goes through MAX, which the first never touches, and clears while its
        // result is on display.
        w.click("opt_dt11");
        w.click("opt_tt13");
        w.click("opt_mm11");
        w.type("txt_dim11", "1.2");
        w.click("cmd11");
        w.click("cmd12");
        QCOMPARE(Snapshot(&w.window), opening);
    }

    void helpOpensOverTheWindowAndChangesNothing() {
        Window w;
        w.convertGeneral();
        const QStringList before = Snapshot(&w.window);
        w.click("cms13");
        // Comparing the whole list shows two things at once: Help was asked for exactly once, and
        // it was given this window to open over.
        QCOMPARE(w.helpOpenedOver, std::vector<QWidget*>{&w.window});
        QCOMPARE(Snapshot(&w.window), before);

        // The empty braces give an empty std::function. Calling one throws std::bad_function_call,
        // so a window opened without a Help handler has to get through the click without calling
        // it.
        DecimalWindow withoutHelp(nullptr, {});
        withoutHelp.show();
        QTest::mouseClick(withoutHelp.findChild<QWidget*>("cms13"), Qt::LeftButton);
        QVERIFY(withoutHelp.isVisible());
    }

    void exitClosesTheWindow() {
        Window w;
        w.convertGeneral();
        w.click("cmd14");
        QVERIFY(!w.window.isVisible());
        // As the close box does: both converters end their modal loop the same way.
        QCOMPARE(w.window.result(), int(QDialog::Rejected));

        // Opened modally, Exit hands control back to the opener.
        bool pressed = false;
        // Queued before the window opens because OpenModal does not return until the window is
        // closed. The timer fires inside the modal loop, where the click on Exit is the thing that
        // ends it.
        QTimer::singleShot(0, [&pressed] {
            QWidget* modal = QApplication::activeModalWidget();
            // Confirms that the modal window is this form before its Exit button is looked up and
            // clicked.
            QVERIFY(modal != nullptr && modal->objectName() == QStringLiteral("frm11"));
            QTest::mouseClick(modal->findChild<QWidget*>("cmd14"), Qt::LeftButton);
            pressed = true;
        });
        OpenModal<DecimalWindow>(nullptr, std::function<void(QWidget*)>());
        // Reached only after the modal loop has ended. The flag shows that the queued click took
        // place, and not that the window closed for some other reason; it is a local, still alive
        // because the lambda runs before this point.
        QVERIFY(pressed);
    }
};

// Builds a QApplication, which widgets need, and runs the slots of the class. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestDecimalWindow)
#include "test_decimal_window.moc"
