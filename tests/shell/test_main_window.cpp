// The main window as a user uses it: choosing a kind, Execute, Clear, the menu and Exit.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "shell/main_window.h"
#include "tests/message_recorder.h"
#include "ui/program_font.h"
#include "ui/twips.h"

using namespace tolvane;

// Main window whose openers only record which window would open.
struct Fixture {
    // Declared before the window because members are built in order and destroyed in reverse: the
    // list the openers append to outlives the window holding them.
    QStringList opened;
    MainWindow window{WindowOpeners{
        [this](QWidget*) { opened << "frm11"; }, [this](QWidget*) { opened << "frm21"; },
        [this](QWidget*) { opened << "frm02"; }, [this](QWidget*) { opened << "frm03"; },
        [this](QWidget*) { opened << "frm04"; }}};

    // A failing QVERIFY returns only from the function it stands in, so here it marks the test
    // failed but the test body still runs.
    Fixture() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Searches the window's whole object tree by type and object name, menus and actions included.
    // A missing control ends the run through qFatal, so callers use the result without a null
    // check.
    template <typename T>
    T* get(const char* name) {
        T* w = window.findChild<T*>(QString::fromUtf8(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    void click(const char* name) { QTest::mouseClick(get<QWidget>(name), Qt::LeftButton); }
    // Opens the menu from the menu bar and clicks its item, as the mouse does.
    void chooseMenu(const char* menuName, const char* itemName) {
        QMenuBar* bar = window.menuBar();
        auto* menu = get<QMenu>(menuName);
        // Menu titles are not widgets of their own, so the click is aimed at the centre of the
        // title's rectangle within the bar.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // Keeps the event loop running until the popup shows; the item's click needs a visible
        // menu.
        QTRY_VERIFY(menu->isVisible());
        QAction* item = window.findChild<QAction*>(QString::fromUtf8(itemName));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
};

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::SetUpApplication(); }

    void startsWithNoKindChosen() {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Tolvane"));
        QCOMPARE(f.window.centralWidget()->size(), ui::TwipsSize(4680, 2385));
        QVERIFY(!f.get<QRadioButton>("opt01")->isChecked());
        QVERIFY(!f.get<QRadioButton>("opt02")->isChecked());
        QCOMPARE(f.get<QPushButton>("cdm01")->text(), QStringLiteral("実行"));
        // Position and size are in twips, 1/1440 inch: the right edge is 3480 + 975 = 4455, inside
        // the window's 4680.
        QCOMPARE(f.get<QPushButton>("cdm01")->geometry(), ui::TwipsRect(3480, 120, 975, 375));
        QCOMPARE(f.get<QPushButton>("cmd04")->geometry(), ui::TwipsRect(3480, 1920, 975, 375));
        QCOMPARE(f.get<QRadioButton>("opt02")->text(), QStringLiteral("分数表示寸法の変換"));
        QVERIFY(f.get<QGroupBox>("fra01")->font().bold());
        QVERIFY(!f.get<QRadioButton>("opt01")->font().bold());
        QCOMPARE(f.get<QAction>("men01")->text(), QStringLiteral("終了(&X)"));
        QCOMPARE(f.get<QMenu>("men02")->title(), QStringLiteral("ヘルプ(&H)"));
        QVERIFY(f.get<QAction>("men028")->isSeparator());
        QCOMPARE(f.get<QAction>("man029")->text(), QStringLiteral("バージョン情報(&V)"));
    }

    void executeWithoutChoiceShowsTheMessageAndOpensNothing() {
        Fixture f;
        ui::MessageRecorder messages;
        f.click("cdm01");
        QCOMPARE(messages.shown, std::vector<MessageId>{MessageId::MsgChooseConversionKind});
        QVERIFY(f.opened.isEmpty());
    }

    void executeOpensTheChosenConverter() {
        Fixture f;
        ui::MessageRecorder messages;
        f.click("opt01");
        f.click("cdm01");
        f.click("opt02");
        f.click("cdm01");
        // The list holds names in opening order, so this also proves that each Execute opened
        // exactly one window.
        QCOMPARE(f.opened, (QStringList{"frm11", "frm21"}));
        QVERIFY(messages.shown.empty());
        QVERIFY(f.get<QRadioButton>("opt02")->isChecked());  // the choice stays
        QVERIFY(!f.get<QRadioButton>("opt01")->isChecked());
    }

    void clearThenExecuteShowsTheMessageAgain() {
        Fixture f;
        ui::MessageRecorder messages;
        f.click("opt02");
        f.click("cmd02");
        QVERIFY(!f.get<QRadioButton>("opt02")->isChecked());
        f.click("cdm01");
        QCOMPARE(messages.shown, std::vector<MessageId>{MessageId::MsgChooseConversionKind});
        QVERIFY(f.opened.isEmpty());
    }

    void helpButtonAndMenuItemsOpenTheirWindows() {
        Fixture f;
        f.click("cmd03");
        f.chooseMenu("men02", "men021");
        f.chooseMenu("men02", "men022");
        f.chooseMenu("men02", "man029");
        // The button and men022 share an opener: cmd03 gives frm03, men021 frm02, men022 frm03
        // again, and man029 frm04.
        QCOMPARE(f.opened, (QStringList{"frm03", "frm02", "frm03", "frm04"}));
    }

    // The real converter opens afresh on every Execute: what the user left in it is gone.
    void aClosedConverterOpensAgainInItsStartUpState() {
        MainWindow window(ProgramWindows());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.findChild<QWidget*>("opt01"), Qt::LeftButton);
        QStringList seen;
        // Runs while the converter is modal, so it finds it as the active modal widget. It must
        // end by clicking cmd14, which closes the converter and lets the blocked Execute click
        // return.
        auto inspectAndExit = [&seen](bool chooseFirst) {
            QWidget* converter = QApplication::activeModalWidget();
            QVERIFY(converter);
            seen << converter->objectName();
            auto* limits = converter->findChild<QRadioButton*>("opt_dt12");
            QVERIFY(limits);
            seen << (limits->isChecked() ? "chosen" : "not chosen");
            if (chooseFirst) {
                // A radio button reacts only over its indicator and text, so the click goes near
                // the left edge; the centre of a wide control could miss.
                QTest::mouseClick(limits, Qt::LeftButton, {}, QPoint(6, 8));
                seen << (limits->isChecked() ? "then chosen" : "then not chosen");
            }
            QTest::mouseClick(converter->findChild<QWidget*>("cmd14"), Qt::LeftButton);
        };
        // Queued before the click because the click does not return until the converter closes;
        // the timer fires inside the converter's own event loop.
        QTimer::singleShot(0, [&] { inspectAndExit(true); });
        QTest::mouseClick(window.findChild<QWidget*>("cdm01"), Qt::LeftButton);
        QTimer::singleShot(0, [&] { inspectAndExit(false); });
        QTest::mouseClick(window.findChild<QWidget*>("cdm01"), Qt::LeftButton);
        // The first opening adds three entries, the second two. The last "not chosen" shows that
        // the choice made in the first converter did not carry over.
        QCOMPARE(seen, (QStringList{"frm11", "not chosen", "then chosen", "frm11", "not chosen"}));
        QVERIFY(window.findChild<QRadioButton*>("opt01")->isChecked());  // the choice stays
        QVERIFY(window.findChildren<QDialog*>().isEmpty());              // destroyed on closing
    }

    void exitButtonAndMenuEndTheProgram() {
        {
            Fixture f;
            f.click("cmd04");
            QVERIFY(!f.window.isVisible());
        }
        {
            Fixture f;
            QMenuBar* bar = f.window.menuBar();
            // This action sits directly on the menu bar with no popup, so one click triggers it
            // and chooseMenu does not apply.
            QAction* exitItem = f.get<QAction>("men01");
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(exitItem).center());
            QVERIFY(!f.window.isVisible());
            QVERIFY(f.opened.isEmpty());
        }
    }
};

// Supplies a main that creates the QApplication and runs the private slots, initTestCase first.
// The moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
