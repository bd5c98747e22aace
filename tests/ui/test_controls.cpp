// The shared window glue as a user meets it: frames, option buttons, input boxes, message boxes.
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/program_font.h"
#include "ui/twips.h"

using namespace tolvane;
using namespace tolvane::ui;

// A small window: an outer frame holding a check box, an input box and an inner frame with two
// option buttons.
struct Fixture {
    QWidget window;
    Frame* outer = MakeFrame(&window, "outer", QStringLiteral(" 外 "), 120, 120, 4000, 3000);
    QCheckBox* check = MakeCheck(outer, "check", QStringLiteral("利用する"), 240, 360, 1215);
    InputBox* box = MakeInputBox(outer, "box", 240, 720, 975);
    Frame* inner = MakeFrame(outer, "inner", QStringLiteral(" 内 "), 240, 1200, 2000, 1200);
    OptionButton* first = MakeOption(inner, "first", QStringLiteral("+側のみ"), 240, 360, 1095);
    OptionButton* second = MakeOption(inner, "second", QStringLiteral("-側のみ"), 240, 720, 1095);

    Fixture() {
        window.resize(TwipsSize(4500, 3500));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetUpApplication(); }

    void twipsAreFifteenToAPixel() {
        QCOMPARE(Twips(4680), 312);
        QCOMPARE(TwipsRect(3480, 120, 975, 375), QRect(232, 8, 65, 25));
    }

    void controlsCarryTheirNames() {
        Fixture f;
        QCOMPARE(f.window.findChild<OptionButton*>("second"), f.second);
        QCOMPARE(f.second->geometry(), TwipsRect(240, 720, 1095, 255));
    }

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
        QVERIFY(!f.first->isChecked() && !f.second->isChecked());
        f.first->setOn();
        QCOMPARE(firstOn.count(), 1);
        // The space key turns an option on like a click.
        f.second->setFocus();
        QTest::keyClick(f.second, Qt::Key_Space);
        QVERIFY(f.second->isChecked() && !f.first->isChecked());
        QCOMPARE(secondOn.count(), 1);
    }

    void disabledFrameIsInoperableButKeepsTheLookOfItsControls() {
        Fixture f;
        f.inner->setFrameEnabled(false);
        QVERIFY(f.first->isEnabled());  // keeps and shows its own state
        QTest::mouseClick(f.first, Qt::LeftButton);
        QVERIFY(!f.first->isChecked());
        QCOMPARE(f.first->focusPolicy(), Qt::NoFocus);  // out of the Tab chain

        // Nested: the outer frame disabled blocks typing and checking too.
        f.outer->setFrameEnabled(false);
        f.box->setFocus();
        QTest::keyClicks(f.box, "1.5");
        QCOMPARE(f.box->text(), QString());
        QTest::mouseClick(f.check, Qt::LeftButton);
        QVERIFY(!f.check->isChecked());

        // Enabling the outer frame gives back its own controls but not the inner frame's.
        f.outer->setFrameEnabled(true);
        QVERIFY(f.box->focusPolicy() != Qt::NoFocus);
        QCOMPARE(f.first->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(f.check, Qt::LeftButton);
        QVERIFY(f.check->isChecked());
        f.inner->setFrameEnabled(true);
        QTest::mouseClick(f.first, Qt::LeftButton);
        QVERIFY(f.first->isChecked());

        // The other order: the outer frame takes the option's policy, the inner one gives it back.
        const Qt::FocusPolicy own = f.second->focusPolicy();
        f.outer->setFrameEnabled(false);
        f.inner->setFrameEnabled(false);
        f.outer->setFrameEnabled(true);
        QCOMPARE(f.second->focusPolicy(), Qt::NoFocus);
        f.inner->setFrameEnabled(true);
        QCOMPARE(f.second->focusPolicy(), own);
        QVERIFY(own != Qt::NoFocus);
    }

    void inputBoxReportsMouseClicksNotKeyboardFocus() {
        Fixture f;
        QSignalSpy clicked(f.box, &InputBox::mouseClicked);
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
        QCOMPARE(f.box->palette().color(QPalette::Base), ButtonFaceColour());
        f.box->setTakesInput(true);
        QVERIFY(f.box->isWhite() && f.box->isEnabled());
    }

    void panelRowsShowAndHide() {
        QWidget panel;
        PanelRow row{MakeLabel(&panel, "lbl", QString(), 240, 480, 855),
                     MakeResultBox(&panel, "txt", 1200, 480, 1815)};
        row.box->setText(QStringLiteral("old"));
        HidePanelRow(row, true);
        QVERIFY(row.label->isHidden() && row.box->isHidden());
        QVERIFY(row.box->text().isEmpty() && !row.box->isEnabled() && !row.box->isWhite());
        ShowPanelRow(row, QStringLiteral("寸法値 ："));
        QCOMPARE(row.label->text(), QStringLiteral("寸法値 ："));
        QVERIFY(!row.label->isHidden() && !row.box->isHidden());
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
        f.box->setFocus();
        {
            const ShowTogether together({f.outer, f.inner, hiddenPanel});
            QVERIFY(f.inner->isHidden() && !f.outer->isHidden());
            ShowPanelRow(row, QStringLiteral("寸法値 ："));
        }
        QVERIFY(f.inner->isVisible() && row.label->isVisible() && row.box->isVisible());
        QVERIFY(f.outer->isVisible() && f.box->hasFocus());
        QVERIFY(hiddenPanel->isHidden());
    }

    void messageRecorderReplacesTheBox() {
        MessageRecorder recorder;
        ShowMessage(MessageId::MsgFracSelectSide, nullptr);
        QCOMPARE(recorder.shown, std::vector<MessageId>{MessageId::MsgFracSelectSide});
    }

    void realMessageBoxShowsTitleIconAndLines() {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        ShowMessage(MessageId::MsgDecSpecifiedToleranceDefect, nullptr);
        QCOMPARE(title, QStringLiteral("注意："));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, 1);
        QCOMPARE(text, QStringLiteral("指定公差の公差内容において不備が発見されました。\n"
                                      "指定公差の内容を確認して下さい。"));
    }
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
