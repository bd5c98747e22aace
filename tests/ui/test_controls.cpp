// The shared window glue as a user meets it: frames, option buttons, input boxes, message boxes,
// the program font and style.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <map>
#include <memory>

#include "tests/message_recorder.h"
#include "ui/controls.h"
#include "ui/program_font.h"
#include "ui/twips.h"

using namespace tolvane;
using namespace tolvane::ui;

// A small window: an outer frame holding a check box, an input box and an inner frame with two
// option buttons.
struct Fixture {
    // Members are initialised in the order they are declared, so the window must come first and
    // each frame before the controls made inside it. The pointers are plain: the parent widget
    // deletes its children.
    QWidget window;
    Frame* outer = MakeFrame(&window, "outer", QStringLiteral(" 外 "), 120, 120, 4000, 3000);
    QCheckBox* check = MakeCheck(outer, "check", QStringLiteral("利用する"), 240, 360, 1215);
    InputBox* box = MakeInputBox(outer, "box", 240, 720, 975);
    Frame* inner = MakeFrame(outer, "inner", QStringLiteral(" 内 "), 240, 1200, 2000, 1200);
    OptionButton* first = MakeOption(inner, "first", QStringLiteral("+側のみ"), 240, 360, 1095);
    OptionButton* second = MakeOption(inner, "second", QStringLiteral("-側のみ"), 240, 720, 1095);

    Fixture() {
        // 4500 by 3500 twips is 300 by 233 pixels, enough to hold the outer frame, which ends at
        // 4120 by 3120.
        window.resize(TwipsSize(4500, 3500));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// A frame of three options with a check box between the second and the third.
struct OptionFrame {
    // The order of declaration is again the order of making, which puts the check box between "b"
    // and "c" among the frame's children as well as on the screen.
    QWidget window;
    Frame* frame = MakeFrame(&window, "frame", QStringLiteral(" 枠 "), 120, 120, 3000, 2400);
    OptionButton* a = MakeOption(frame, "a", QStringLiteral("標準寸法"), 240, 360, 1455);
    OptionButton* b = MakeOption(frame, "b", QStringLiteral("上下限界寸法"), 240, 720, 1455);
    QCheckBox* check = MakeCheck(frame, "check", QStringLiteral("利用する"), 240, 1080, 1215);
    OptionButton* c = MakeOption(frame, "c", QStringLiteral("MAX/MIN"), 240, 1440, 1455);

    OptionFrame() {
        window.resize(TwipsSize(3500, 3000));
        window.show();
        // Being exposed is not enough here: the tests read QApplication::focusWidget(), which
        // needs the window to be the active one.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Looks the option up by its object name, so that a data row can name it as text; an unknown
    // name gives a null pointer.
    OptionButton* option(const QString& name) { return frame->findChild<OptionButton*>(name); }
};

// Qt Test runs each private slot as a test, and one whose name has a twin ending in _data once for
// each row of that twin. Each test builds its own widgets, so none depends on the state another
// left behind.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so that the font and the style are in place before any
    // widget is made.
    void initTestCase() { SetUpApplication(); }

    void twipsAreFifteenToAPixel() {
        // 4680 / 15 = 312. In the rectangle below, 3480, 120, 975 and 375 give 232, 8, 65 and 25.
        QCOMPARE(Twips(4680), 312);
        QCOMPARE(TwipsRect(3480, 120, 975, 375), QRect(232, 8, 65, 25));
    }

    void controlsCarryTheirNames() {
        Fixture f;
        QCOMPARE(f.window.findChild<OptionButton*>("second"), f.second);
        // MakeOption is given no height, so the 255 twips (17 pixels) expected here are its own.
        // The position counts from the inner frame, the option's parent, not from the window.
        QCOMPARE(f.second->geometry(), TwipsRect(240, 720, 1095, 255));
    }

    // One fixture is carried through all the steps, and the spies add up their counts: firstOn
    // must stay at 1 after the first click, whatever the program does later.
    void optionButtonsAreExclusiveAndCanAllBeOff() {
        Fixture f;
        QSignalSpy firstOn(f.first, &OptionButton::turnedOn);
        QTest::mouseClick(f.first, Qt::LeftButton);
        QVERIFY(f.first->isChecked());
        QCOMPARE(firstOn.count(), 1);
        QTest::mouseClick(f.second, Qt::LeftButton);
        QVERIFY(f.second->isChecked());
        QVERIFY(!f.first->isChecked());
        // A click on the option that is already on changes nothing and runs nothing.
        QSignalSpy secondOn(f.second, &OptionButton::turnedOn);
        QTest::mouseClick(f.second, Qt::LeftButton);
        QVERIFY(f.second->isChecked());
        QCOMPARE(secondOn.count(), 0);
        // The program turns them all off, and no handler runs for it.
        f.second->setChecked(false);
        // With Qt's own exclusive buttons, setChecked(false) on the one that is on has no effect;
        // here it must leave both off.
        QVERIFY(!f.first->isChecked() && !f.second->isChecked());
        // setOn() is the program's way to turn an option on: the count below is still the 1 of the
        // earlier click, so no signal came from it.
        f.first->setOn();
        QCOMPARE(firstOn.count(), 1);
        // The space key turns an option on like a click.
        f.second->setFocus();
        QTest::keyClick(f.second, Qt::Key_Space);
        QVERIFY(f.second->isChecked() && !f.first->isChecked());
        // This spy was made after the second option had been clicked on, so it counted 0 until the
        // space key.
        QCOMPARE(secondOn.count(), 1);
    }

    void optionButtonsAreRadioButtonsToAssistiveTechnology() {
        Fixture f;
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(f.first);
        QVERIFY(option != nullptr);
        QCOMPARE(option->role(), QAccessible::RadioButton);
        QCOMPARE(option->text(QAccessible::Name), QStringLiteral("+側のみ"));
        QVERIFY(option->state().checkable && !option->state().checked);
        // Its action is the user's own: the option turns on and says so, as a click does.
        QSignalSpy firstOn(f.first, &OptionButton::turnedOn);
        QVERIFY(option->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        // The results are read straight after the call, so the action has to take effect within it
        // and not through a later event.
        option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(f.first->isChecked() && option->state().checked);
        QCOMPARE(firstOn.count(), 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(f.check)->role(), QAccessible::CheckBox);
    }

    // The columns are fetched by name and type, so they must match the QFETCH lines of the test.
    // The key travels as an int and is cast back there; an empty "disabled" means that no option
    // is disabled.
    void arrowKeysChooseTheNextOptionOfTheFrame_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Down chooses the next") << "a" << int(Qt::Key_Down) << ""
                                               << "b";
        QTest::newRow("Right as Down") << "a" << int(Qt::Key_Right) << ""
                                       << "b";
        QTest::newRow("Up chooses the previous") << "b" << int(Qt::Key_Up) << ""
                                                 << "a";
        // Going back from "c" also has to step over the check box, this time from the other side.
        QTest::newRow("Left as Up") << "c" << int(Qt::Key_Left) << ""
                                    << "b";
        QTest::newRow("the check box between is passed over") << "b" << int(Qt::Key_Down) << ""
                                                              << "c";
        QTest::newRow("Down from the last goes round to the first")
            << "c" << int(Qt::Key_Down) << ""
            << "a";
        QTest::newRow("Up from the first goes round to the last") << "a" << int(Qt::Key_Up) << ""
                                                                  << "c";
        // From "a", Down meets the disabled "b" and then the check box, and must pass over both to
        // reach "c".
        QTest::newRow("a disabled option is passed over") << "a" << int(Qt::Key_Down) << "b"
                                                          << "c";
    }
    void arrowKeysChooseTheNextOptionOfTheFrame() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, disabled);
        QFETCH(QString, chosen);
        OptionFrame f;
        if (!disabled.isEmpty()) f.option(disabled)->setEnabled(false);
        // A QSignalSpy can be neither copied nor moved, so the map holds pointers to them. The
        // spies must exist before the key is sent, or the signal would be missed.
        std::map<QString, std::unique_ptr<QSignalSpy>> turnedOn;
        for (const char* name : {"a", "b", "c"})
            turnedOn[name] = std::make_unique<QSignalSpy>(f.option(name), &OptionButton::turnedOn);
        // All three off: the key still moves and chooses.
        f.option(from)->setFocus();
        QTest::keyClick(f.option(from), static_cast<Qt::Key>(key));
        // Focus and choice move together: the option reached has the focus, is the one that is on,
        // and has sent its signal exactly once, while the others have sent none.
        QCOMPARE(QApplication::focusWidget(), f.option(chosen));
        for (const char* name : {"a", "b", "c"}) {
            QCOMPARE(f.option(name)->isChecked(), chosen == name);
            QCOMPARE(turnedOn[name]->count(), chosen == name ? 1 : 0);
        }
        QVERIFY(!f.check->isChecked());
    }

    void enterPressesTheFocusedButtonAndNoOther_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad's Enter carries KeypadModifier, so a plain Enter can't be recognised by an
        // empty set of modifiers alone; the Ctrl case at the end of the test must still be
        // refused.
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterPressesTheFocusedButtonAndNoOther() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ModalWindow window(nullptr, "window", QStringLiteral("窓"), 3000, 1500, false);
        InputBox* box = MakeInputBox(&window, "box", 120, 120, 975);
        QPushButton* execute =
            MakeButton(&window, "execute", QStringLiteral("実行"), 120, 600, 975, 375);
        QPushButton* clear =
            MakeButton(&window, "clear", QStringLiteral("クリア"), 1200, 600, 975, 375);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy executeClicks(execute, &QPushButton::clicked);
        QSignalSpy clearClicks(clear, &QPushButton::clicked);
        // Gives the focus first and then sends the key to the same widget, as a user's key would
        // arrive.
        const auto press = [&](QWidget* target) {
            target->setFocus();
            QTest::keyClick(target, static_cast<Qt::Key>(key),
                            static_cast<Qt::KeyboardModifiers>(modifiers));
        };
        press(box);  // no button is the default
        // Counts can't be negative, so a sum of 0 shows that neither button was pressed.
        QCOMPARE(executeClicks.count() + clearClicks.count(), 0);
        // The second button is used because it tells the focused button from the first one made:
        // if Enter went to a default button, "execute" would count instead.
        press(clear);
        QCOMPARE(clearClicks.count(), 1);
        QCOMPARE(executeClicks.count(), 0);
        QTest::keyClick(clear, Qt::Key_Return, Qt::ControlModifier);  // not a plain Enter
        QCOMPARE(clearClicks.count(), 1);
    }

    // A control can be used only while every frame around it is enabled, and the frames keep their
    // own state independently. The steps build on one another, so their order matters.
    void disabledFrameIsInoperableButKeepsTheLookOfItsControls() {
        Fixture f;
        f.inner->setFrameEnabled(false);
        QVERIFY(f.first->isEnabled());  // keeps and shows its own state
        // The option itself still says it is enabled, so it must be the frame that stops this
        // click.
        QTest::mouseClick(f.first, Qt::LeftButton);
        QVERIFY(!f.first->isChecked());
        QCOMPARE(f.first->focusPolicy(), Qt::NoFocus);  // out of the Tab chain

        // Nested: the outer frame disabled blocks typing and checking too.
        f.outer->setFrameEnabled(false);
        f.box->setFocus();
        // The keys are delivered to the box directly, whatever its focus policy, so the empty text
        // shows that typing itself is blocked and not just the way in by Tab.
        QTest::keyClicks(f.box, "1.5");
        QCOMPARE(f.box->text(), QString());
        QTest::mouseClick(f.check, Qt::LeftButton);
        QVERIFY(!f.check->isChecked());

        // Enabling the outer frame gives back its own controls but not the inner frame's.
        f.outer->setFrameEnabled(true);
        QVERIFY(f.box->focusPolicy() != Qt::NoFocus);
        // The inner frame was disabled on its own account earlier, so its options stay out of the
        // Tab chain until it is enabled again.
        QCOMPARE(f.first->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(f.check, Qt::LeftButton);
        QVERIFY(f.check->isChecked());
        f.inner->setFrameEnabled(true);
        QTest::mouseClick(f.first, Qt::LeftButton);
        QVERIFY(f.first->isChecked());

        // The other order: the outer frame takes the option's policy, the inner one gives it back.
        const Qt::FocusPolicy own = f.second->focusPolicy();
        f.outer->setFrameEnabled(false);
        // The option's policy is already NoFocus when the inner frame is disabled. If the frame
        // took that for the option's own policy, enabling it later would give back NoFocus and the
        // option would be lost to the keyboard.
        f.inner->setFrameEnabled(false);
        f.outer->setFrameEnabled(true);
        QCOMPARE(f.second->focusPolicy(), Qt::NoFocus);
        f.inner->setFrameEnabled(true);
        QCOMPARE(f.second->focusPolicy(), own);
        // Without this the comparison above would also hold if the policy had been NoFocus from
        // the start.
        QVERIFY(own != Qt::NoFocus);
    }

    void inputBoxReportsMouseClicksNotKeyboardFocus() {
        Fixture f;
        QSignalSpy clicked(f.box, &InputBox::mouseClicked);
        // The check box was made just before the input box, so Tab from it leads to the box and
        // gives it the focus without the mouse.
        f.check->setFocus();
        QTest::keyClick(&f.window, Qt::Key_Tab);
        QTest::keyClicks(f.box, "7");
        QCOMPARE(f.box->text(), QStringLiteral("7"));
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(f.box, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        f.box->setTakesInput(false);  // a disabled box takes no click
        QTest::mouseClick(f.box, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!f.box->isWhite());
        // A box that takes no input is painted in the button face colour, which is what isWhite()
        // being false stands for on the screen.
        QCOMPARE(f.box->palette().color(QPalette::Base), ButtonFaceColour());
        f.box->setTakesInput(true);
        QVERIFY(f.box->isWhite() && f.box->isEnabled());
    }

    void panelRowsShowAndHide() {
        // The panel is not shown, so isVisible() would be false for its children in any case;
        // isHidden() tells whether the row itself was hidden.
        QWidget panel;
        PanelRow row{MakeLabel(&panel, "lbl", QString(), 240, 480, 855),
                     MakeResultBox(&panel, "txt", 1200, 480, 1815)};
        row.box->setText(QStringLiteral("old"));
        // Called with true, it also has to leave the box empty, disabled and not white, so that
        // the "old" text can't come back with the next showing.
        HidePanelRow(row, true);
        QVERIFY(row.label->isHidden() && row.box->isHidden());
        QVERIFY(row.box->text().isEmpty() && !row.box->isEnabled() && !row.box->isWhite());
        ShowPanelRow(row, QStringLiteral("寸法値 ："));
        QCOMPARE(row.label->text(), QStringLiteral("寸法値 ："));
        QVERIFY(!row.label->isHidden() && !row.box->isHidden());
        // A shown result box is enabled and white like an input box, but read-only: the user can't
        // change the result.
        QVERIFY(row.box->isEnabled() && row.box->isWhite() && row.box->isReadOnly());
    }

    // Rows shown while their panels are held back appear with them; a panel that holds the focus
    // is not hidden (the focus stays), and one hidden before stays hidden.
    void showTogetherLeavesPanelsAsTheyWere() {
        Fixture f;
        QWidget* hiddenPanel = MakeFrame(&f.window, "hidden", QString(), 120, 3200, 2000, 300);
        hiddenPanel->hide();
        PanelRow row{MakeLabel(f.inner, "lbl", QString(), 240, 960, 855),
                     MakeResultBox(f.inner, "txt", 1200, 960, 600)};
        HidePanelRow(row, false);
        // The focus must be placed before the guard below is made, because it decides that the
        // outer frame is left showing.
        f.box->setFocus();
        {
            // The guard hides the inner frame at once and brings it back when the block ends, so
            // the row is shown while its parent is hidden. The block is what fixes that moment.
            const ShowTogether together({f.outer, f.inner, hiddenPanel});
            QVERIFY(f.inner->isHidden() && !f.outer->isHidden());
            ShowPanelRow(row, QStringLiteral("寸法値 ："));
        }
        // isVisible() is true only if all the parents are shown too, so this checks both the row's
        // own state and the return of its panel.
        QVERIFY(f.inner->isVisible() && row.label->isVisible() && row.box->isVisible());
        QVERIFY(f.outer->isVisible() && f.box->hasFocus());
        QVERIFY(hiddenPanel->isHidden());
    }

    void messageRecorderReplacesTheBox() {
        // The recorder must exist before the message is shown, for a real box would wait for a
        // click. It ends with this test, and the next one relies on getting the real box again.
        MessageRecorder recorder;
        ShowMessage(MessageId::MsgFracSelectSide, nullptr);
        QCOMPARE(recorder.shown, std::vector<MessageId>{MessageId::MsgFracSelectSide});
    }

    void realMessageBoxShowsTitleIconAndLines() {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        Qt::WindowFlags flags;
        bool fixedSize = false;
        QString family;
        // ShowMessage doesn't return until the box is closed, so the check is queued beforehand
        // and runs in the box's own event loop. It copies what it sees into the locals above, to
        // be compared after the box has gone.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            flags = box->windowFlags();
            fixedSize = box->minimumSize() == box->maximumSize();
            family = box->font().family();
            // This must come last: the click closes the box and lets ShowMessage return.
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        ShowMessage(MessageId::MsgDecSpecifiedToleranceDefect, nullptr);
        QCOMPARE(title, QStringLiteral("注意："));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, 1);
        // A fixed-size dialog: its title bar asks for no minimise or maximise button.
        QVERIFY(fixedSize);
        // Qt leaves out its default title bar buttons only when this hint is set, so it is checked
        // together with the absence of the other two.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testAnyFlags(Qt::WindowMinMaxButtonsHint));
        QCOMPARE(family, ProgramFontFamily());
        QCOMPARE(text, QStringLiteral("指定公差の公差内容において不備が発見されました。\n"
                                      "指定公差の内容を確認して下さい。"));
    }

    // VL Gothic when installed, in the cells the layouts were made for: 6 px half width, 12 px
    // full width, and no taller than the 13 px line of IPAGothic.
    void programFontIsVlGothicInItsCells() {
        // QFontInfo names the font really in use, while QFont::family() would repeat the name
        // asked for even if another font had taken its place.
        QCOMPARE(QFontInfo(ProgramFont()).family(), QStringLiteral("VL Gothic"));
        for (const QFont& font : {ProgramFont(), BoldProgramFont()}) {
            const QFontMetrics metrics(font);
            // Five half-width characters of 6 pixels make 30, and the seven full-width ones below
            // make 7 x 12 = 84. The bold font must keep the same widths.
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("31.24")), 30);
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("上下限界寸法：")), 84);
            QVERIFY(metrics.height() <= 13);
        }
    }

    void styleIsFusionUnlessTheUserNamesOne_data() {
        QTest::addColumn<QString>("override");  // QT_STYLE_OVERRIDE; empty: not set
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("style");
        QTest::newRow("nothing named: Fusion") << "" << QStringList() << "fusion";
        QTest::newRow("QT_STYLE_OVERRIDE") << "windows" << QStringList() << "windows";
        QTest::newRow("-style NAME") << "" << QStringList{"-style", "windows"} << "windows";
        // The two sources disagree on purpose: with "windows" in the environment and "fusion" on
        // the command line, only the command line winning gives "fusion".
        QTest::newRow("-style=NAME over QT_STYLE_OVERRIDE")
            << "windows" << QStringList{"-style=fusion"} << "fusion";
    }
    // A program that sets up the application as the window program does and prints its style.
    void styleIsFusionUnlessTheUserNamesOne() {
        QFETCH(QString, override);
        QFETCH(QStringList, arguments);
        QFETCH(QString, style);
        // Qt reads the variable and the -style argument when the application object is made, and
        // this process already has its own, so each row needs a fresh process.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_STYLE_OVERRIDE"));  // this test's own start set it
        if (!override.isEmpty()) environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), override);
        // Lets the probe run without a display, whatever platform this test itself was started on.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        // The macro must be a string literal, as QStringLiteral takes nothing else; it names the
        // probe program to start.
        probe.start(QStringLiteral(TOLVANE_STYLE_PROBE), arguments);
        // False also when the program could not be started, so a wrong path fails here and not at
        // the comparison of the style.
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), style);
    }
};

// Makes the QApplication and runs the test slots. The .moc file included after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
