// The help and version windows as a user reaches them: from the main window's button and menu,
// and from the converters' Help buttons. Each shows its fixed content, blocks the window that
// opened it, and opens afresh.
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <functional>

#include "shell/app.h"
#include "shell/help_windows.h"
#include "shell/main_window.h"
#include "shell/program_icon.h"
#include "ui/program_font.h"
#include "ui/twips.h"

using namespace tolvane;

namespace {

// The help texts line by line, as the windows must show them.
const QStringList kBasisLines = {
    QStringLiteral("換算基準："),
    QStringLiteral("・規格"),
    QStringLiteral("本換算機能は、JIS Z 8401「数値の丸め方」1961年改訂版 を換"),
    QStringLiteral("算基準としています。"),
    QStringLiteral("JIS Z 8401「数値の丸め方」は 1999年に改訂され、"),
    QStringLiteral("ISO規格 31-0 1992 に準拠させようとした為なのか、詳細な部分"),
    QStringLiteral("の規定が削除されてしまいました。"),
    QStringLiteral("本換算機能を用いる前にJIS Z 8401を確認することを強くお勧め"),
    QStringLiteral("します。"),
    QStringLiteral("・数値"),
    QStringLiteral("本換算機能は入力された値に 25.4を乗算させています。"),
    QStringLiteral(""),
    QStringLiteral("免責："),
    QStringLiteral("本換算機能により求めた値を換算値として採用したことで発生し"),
    QStringLiteral("た問題に関して制作者は一切の責任を負いません。"),
};

// One string per line of text. Blank lines and trailing spaces count, because the test joins the
// list and compares it exactly with both the stored text and the text box. Two rows of the table
// below use this list, since frm03 opens from a button and from a menu item.
const QStringList kKindsLines = {
    QStringLiteral("換算種別選択:"),
    QStringLiteral("換算は大別して 少数、分数 に分けることが出来ます。"),
    QStringLiteral("図面の表示を良く見て何れの表示であるかを確認して下さい。"),
    QStringLiteral(""),
    QStringLiteral(""),
    QStringLiteral("  少数表示寸法"),
    QStringLiteral(""),
    QStringLiteral("    ex: 1.23  (一般公差適用)"),
    QStringLiteral("    "),
    QStringLiteral("        1.23 ±0.02"),
    QStringLiteral("    "),
    QStringLiteral("        1.23 +0.01"),
    QStringLiteral("             -0.05"),
    QStringLiteral("    "),
    QStringLiteral("        1.23 +0.02"),
    QStringLiteral("    "),
    QStringLiteral("        1.23 -0.01"),
    QStringLiteral("    "),
    QStringLiteral("        1.23 Max"),
    QStringLiteral("    "),
    QStringLiteral("        1.23 Min"),
    QStringLiteral("    "),
    QStringLiteral("        1.225 - 1.24  (限界寸法)"),
    QStringLiteral(""),
    QStringLiteral(""),
    QStringLiteral("  分数表示寸法"),
    QStringLiteral(""),
    QStringLiteral("    ex: 7/8  (一般公差適用)"),
    QStringLiteral("    "),
    QStringLiteral("        7/8 ±1/32"),
    QStringLiteral("    "),
    QStringLiteral("        7/8 +1/32"),
    QStringLiteral("            -1/16"),
    QStringLiteral("    "),
    QStringLiteral("        7/8 +1/32"),
    QStringLiteral("    "),
    QStringLiteral("        7/8 -1/32"),
    QStringLiteral("    "),
    QStringLiteral("        7/8 Max"),
    QStringLiteral("    "),
    QStringLiteral("        7/8 Min"),
    QStringLiteral("    "),
    QStringLiteral("        3/4 - 7/8  (限界寸法)"),
    QStringLiteral(""),
    QStringLiteral(""),
    QStringLiteral("希に少数表示の寸法と分数表示の公差などの混在した表示があり"),
    QStringLiteral("ます。その場合は、その部分に関係する部品の寸法を確認して何"),
    QStringLiteral("れの換算方法を採用するか決定して下さい。"),
    QStringLiteral("本機能は正当な寸法のみを変換対象としています。"),
};

// Adjacent literals inside one QStringLiteral join into a single line, so the ruler of dashes and
// the long sentences split for width are each one entry here. A comma in the wrong place would
// turn one line of text into two and fail the comparison.
const QStringList kDecimalLines = {
    QStringLiteral("         少数表示寸法の換算における各部位の説明です。"),
    QStringLiteral(""),
    QStringLiteral(""),
    QStringLiteral("-------------------------------------------------------------------------------"
                   "------------------------------"),
    QStringLiteral("寸法タイプ"),
    QStringLiteral("  少数表示寸法の換算における換算分岐オプションです。"),
    QStringLiteral("  "),
    QStringLiteral("  「標準寸法」または「上下限界寸法」を選択します。"),
    QStringLiteral("  1.23 - 1.22 等の限界寸法以外は、標準寸法となります。"),
    QStringLiteral("  "),
    QStringLiteral("公差タイプ"),
    QStringLiteral(
        "  寸法タイプで「標準寸法」を選択すると選択可能状態になる標準寸法オプションです。"),
    QStringLiteral("  "),
    QStringLiteral("  「一般公差」、「指定公差」または「MAX/MIN」を選択します。"),
    QStringLiteral(
        "  寸法値のみで公差は図面枠中に記載された公差を用いる場合は、「一般公差」を選択します。"),
    QStringLiteral("  寸法値に公差が付属している場合には、「指定公差」を選択します。"),
    QStringLiteral("  寸法値にMAXやMINが付属している場合には、「MAX/MIN」を選択します。"),
    QStringLiteral("  "),
    QStringLiteral("MAX/MIN"),
    QStringLiteral(
        "  公差タイプで「MAX/MIN」を選択すると選択可能状態になるMAX/MINオプションです。"),
    QStringLiteral("  "),
    QStringLiteral("  「MAX」または「MIN」を選択します。"),
    QStringLiteral("  寸法値にMAXが付属している場合に、「MAX」を選択します。"),
    QStringLiteral("  寸法値にMINが付属している場合に、「MIN」を選択します。"),
    QStringLiteral("  "),
    QStringLiteral("入力値(インチ)"),
    QStringLiteral("  入力値の制御を行います。"),
    QStringLiteral("  "),
    QStringLiteral("  「寸法」寸法タイプや公差タイプにより入力項目名が変化します。"),
    QStringLiteral("          入力は半角の 0-9のみを用いて下さい。"),
    QStringLiteral("  「一般公差」4タイプまで入力が可能です。"),
    QStringLiteral(
        "          "
        "手元の図面枠に記載されている公差を入力しておき、必要な公差を選択することが出来ます。"),
    QStringLiteral("          "
                   "但し、寸法タイプや公差タイプなどの選択を変更すると入力値がクリアされることに注"
                   "意して下さい。"),
    QStringLiteral(
        "  「指定公差」+側公差、-側公差が各々違う公差の場合にはそれぞれの値を入力して下さい。"),
    QStringLiteral(
        "          ±の指定公差の場合は下方のチェックボックスに印を入れると±公差が入力できます。"),
    QStringLiteral(
        "  「片側指定」片側の値がなかったり、0であった場合には「片側指定」を選択して下さい。"),
    QStringLiteral("  "),
    QStringLiteral("換算値(ミリ)"),
    QStringLiteral("  標準換算方法により換算した値を表示させるスペースです。"),
    QStringLiteral("  換算手法も表示します。"),
    QStringLiteral("  "),
    QStringLiteral("無換算値(ミリ)"),
    QStringLiteral("  換算させずに入力したインチの値を 25.4倍させて表示するスペースです。"),
    QStringLiteral("  "
                   "換算に誤りがあることを突き止めたり、用途場所により寸法の丸め方を再考するのに使"
                   "って下さい。"),
};

// Much of this matches the decimal text, but the lists stay separate because the wording differs
// in places: the example of limit dimensions, how ± tolerances are entered, and the extra note
// under the converted values.
const QStringList kFractionLines = {
    QStringLiteral("         分数表示寸法の換算における各部位の説明です。"),
    QStringLiteral(""),
    QStringLiteral(""),
    QStringLiteral("-------------------------------------------------------------------------------"
                   "------------------------------"),
    QStringLiteral("寸法タイプ"),
    QStringLiteral("  分数表示寸法の換算における換算分岐オプションです。"),
    QStringLiteral("  "),
    QStringLiteral("  「標準寸法」または「上下限界寸法」を選択します。"),
    QStringLiteral("  7/8 - 5/8 等の限界寸法以外は、標準寸法となります。"),
    QStringLiteral("  "),
    QStringLiteral("公差タイプ"),
    QStringLiteral(
        "  寸法タイプで「標準寸法」を選択すると選択可能状態になる標準寸法オプションです。"),
    QStringLiteral("  "),
    QStringLiteral("  「一般公差」、「指定公差」または「MAX/MIN」を選択します。"),
    QStringLiteral(
        "  寸法値のみで公差は図面枠中に記載された公差を用いる場合は、「一般公差」を選択します。"),
    QStringLiteral("  寸法値に公差が付属している場合には、「指定公差」を選択します。"),
    QStringLiteral("  寸法値にMAXやMINが付属している場合には、「MAX/MIN」を選択します。"),
    QStringLiteral("  "),
    QStringLiteral("MAX/MIN"),
    QStringLiteral(
        "  公差タイプで「MAX/MIN」を選択すると選択可能状態になるMAX/MINオプションです。"),
    QStringLiteral("  "),
    QStringLiteral("  「MAX」または「MIN」を選択します。"),
    QStringLiteral("  寸法値にMAXが付属している場合に、「MAX」を選択します。"),
    QStringLiteral("  寸法値にMINが付属している場合に、「MIN」を選択します。"),
    QStringLiteral("  "),
    QStringLiteral("入力値(インチ)"),
    QStringLiteral("  入力値の制御を行います。"),
    QStringLiteral("  "),
    QStringLiteral("  「寸法」寸法タイプや公差タイプにより入力項目名が変化します。"),
    QStringLiteral("          入力は半角の 0-9のみを用いて下さい。"),
    QStringLiteral("  「一般公差」4タイプまで入力が可能です。"),
    QStringLiteral(
        "          "
        "手元の図面枠に記載されている公差を入力しておき、必要な公差を選択することが出来ます。"),
    QStringLiteral("          "
                   "但し、寸法タイプや公差タイプなどの選択を変更すると入力値がクリアされることに注"
                   "意して下さい。"),
    QStringLiteral(
        "  「指定公差」+及び -の公差を別々に指定する場合には、+/-別公差入力を選択します。"),
    QStringLiteral("          ±の指定公差の場合±公差入力ラジオボタンを選択します。"),
    QStringLiteral(
        "  「片側指定」片側の値がなかったり、0であった場合には「片側指定」を選択して下さい。"),
    QStringLiteral("  "),
    QStringLiteral("換算値(ミリ)"),
    QStringLiteral("  標準換算方法により換算した値を表示させるスペースです。"),
    QStringLiteral("  換算手法も表示します。"),
    QStringLiteral("  "),
    QStringLiteral("  注意："),
    QStringLiteral("    特定の桁で4捨5入させている場合、ターゲットの桁値が \"5\"であった場合に"),
    QStringLiteral("    切上げ処理されない場合があります。今のところ原因は分かっていません。"),
    QStringLiteral("  "),
    QStringLiteral("無換算値(ミリ)"),
    QStringLiteral("  換算させずに入力したインチの値を 25.4倍させて表示するスペースです。"),
    QStringLiteral("  "
                   "換算に誤りがあることを突き止めたり、用途場所により寸法の丸め方を再考するのに使"
                   "って下さい。"),
};

using Inspect = std::function<void(QWidget* window, QWidget* opener)>;

// Searches all descendants of the window, not just its direct children, and gives null when no
// object has both that name and type T. Callers check the result where a missing control should
// fail the test.
template <typename T>
T* Get(QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

// Chooses a menu item from the window's menu bar, or clicks a control, as the mouse does.
void Choose(QWidget* window, const QString& name) {
    // Actions are looked up first, so a name that belongs to a menu item takes the menu route and
    // any other name falls through to the widget lookup below.
    if (auto* item = window->findChild<QAction*>(name)) {
        // The menu route needs a QMainWindow with the menu men02, so menu steps belong on the main
        // window only.
        auto* main = qobject_cast<QMainWindow*>(window);
        QMenuBar* bar = main->menuBar();
        auto* menu = Get<QMenu>(main, QStringLiteral("men02"));
        // A menu item has no widget of its own to click. The bar is clicked at the centre of the
        // menu's title, and the item is then clicked inside the popup at the rectangle the menu
        // gives it.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // The popup must be up before its item can be clicked. This retries until the menu shows
        // or the time limit passes; a failure returns from Choose only, so the caller goes on and
        // has to notice that nothing opened.
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return;
    }
    // Looked up as a plain QWidget, so radio buttons and push buttons are handled alike.
    QWidget* control = Get<QWidget>(window, name);
    QVERIFY2(control, qPrintable(name));
    QTest::mouseClick(control, Qt::LeftButton);
}

// Walks a user's path from window: each step clicks a control or chooses a menu item; a step
// written ">name" opens a modal window, where the rest of the path goes on. The last window
// opened is handed to inspect with the window that opened it; every window the walk opened is
// closed by the time the walk returns, whatever inspect found.
void Walk(QWidget* window, QStringList steps, const Inspect& inspect, bool& reached) {
    // For the path opt01, >cdm01, >cms13 the first step is a plain click in the main window. The
    // second opens the converter, and the nested call made there takes >cms13, leaving no steps,
    // so inspect gets the help window with the converter as its opener. A path whose last step has
    // no ">" ends the loop with reached still false.
    while (!steps.isEmpty()) {
        QString step = steps.takeFirst();
        if (!step.startsWith(QLatin1Char('>'))) {
            Choose(window, step);
            continue;
        }
        step.remove(0, 1);
        // Must be queued before the click below: opening a modal window holds up that click until
        // the window closes, so only a timer fired by the window's own event loop can go on with
        // the walk. The remaining steps are copied into the lambda, while inspect and reached are
        // references to the caller's objects.
        QTimer::singleShot(0, window, [window, steps, &inspect, &reached] {
            // A QPointer turns null if the window is destroyed during inspection, which makes the
            // check before the final close possible.
            QPointer<QWidget> opened = QApplication::activeModalWidget();
            // When the walk is already inside a modal window and its click opens nothing, the
            // active modal widget is still that same window, hence the second comparison.
            if (!opened || opened == window) return;  // nothing opened: the walk fails below
            if (steps.isEmpty()) {
                // Set before inspect runs, so that reached means only that the window opened;
                // whether its checks passed is tracked separately by the caller.
                reached = true;
                inspect(opened, window);
            } else {
                // The nested walk returns after the windows further in are closed, so the path
                // unwinds from the innermost window outwards.
                Walk(opened, steps, inspect, reached);
            }
            // A failed check leaves inspect early, before it closes the window. Without this close
            // the modal event loop would go on and the test would hang; a window that inspect has
            // closed or destroyed is left alone.
            if (opened && opened->isVisible()) opened->close();
        });
        // The walk in this window ends here, because the steps that are left belong to the window
        // being opened and are run by the timer.
        Choose(window, step);
        return;
    }
}

// Clicks the opener's control as the window system delivers a real click, and checks that the
// modal window took it away: the opener stays as it was and nothing else opens.
void ExpectBlocked(QWidget* opener, const QString& control, QWidget* modal) {
    // Checked first because the click position is computed from this widget's geometry; a misspelt
    // name fails here instead of passing as a blocked click.
    QWidget* target = Get<QWidget>(opener, control);
    QVERIFY(target);
    QTimer failSafe;
    failSafe.setSingleShot(true);
    bool openedAnother = false;
    // If the click did get through and opened a second modal window, its event loop would keep
    // mouseClick from returning. The timer fires inside that loop, records the fact and closes the
    // newcomer. While the expected window is the active one, it does nothing.
    QObject::connect(&failSafe, &QTimer::timeout, [modal, &openedAnother] {
        QWidget* now = QApplication::activeModalWidget();
        if (now && now != modal) {
            openedAnother = true;
            now->close();
        }
    });
    // Null for a control that is not a button, which skips the comparison of checked states at the
    // end. Radio buttons such as opt01 are where that comparison matters, as a click that gets
    // through would check them.
    auto* button = qobject_cast<QAbstractButton*>(target);
    const bool wasChecked = button && button->isChecked();
    failSafe.start(0);
    // The click goes to the native window handle and not to the widget. QTest's widget overload
    // hands the event straight to the widget, which would sidestep the modal blocking this
    // function is meant to test.
    QWindow* handle = opener->window()->windowHandle();
    // The handle takes positions relative to the top-level window, so the control's centre is
    // mapped from its own coordinates.
    QPoint at = target->mapTo(opener->window(), target->rect().center());
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    // The timer's lambda refers to locals of this function, and later event loops must not trigger
    // it.
    failSafe.stop();
    QVERIFY(!openedAnother);
    QCOMPARE(QApplication::activeModalWidget(), modal);
    if (button) QCOMPARE(button->isChecked(), wasChecked);
}

// The real program's windows under a real main window.
struct Program {
    // Built with the program's own window openers, so clicks open the real windows; the test of
    // all windows passes empty openers instead.
    MainWindow window{ProgramWindows()};

    // The clicks that follow need a window that is on screen, so a window that never appears ends
    // the whole run here with qFatal.
    Program() {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("main window not shown");
    }
    // Follows the path and returns whether its last window was reached and inspected.
    bool open(const QStringList& path, const Inspect& inspect) {
        // Stays false if any step on the path that should open a window opens none.
        bool reached = false;
        Walk(&window, path, inspect, reached);
        return reached;
    }
};

}  // namespace

// The window tests share one pattern: build a Program, walk a path, and run the checks in a
// callback while the modal window is open. A failing QCOMPARE or QVERIFY in the callback returns
// from the callback only, so each test keeps an inspected flag and checks it after the walk.
class TestHelpWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so every window here is created after the
    // application is set up.
    void initTestCase() { ui::SetUpApplication(); }

    // Each row must stream its values in the order of the columns below, and the test function
    // fetches them by these same names.
    void helpWindowShowsItsTextFromTheFirstLineOnEveryOpening_data() {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("blockedControl");  // a control of the opener, clicked while open
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("textBox");
        QTest::addColumn<QRect>("boxPlace");
        QTest::addColumn<QString>("closeButton");
        QTest::addColumn<QRect>("buttonPlace");
        QTest::addColumn<QStringList>("lines");

        // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel, and this size comes
        // to 418 by 232 pixels. The two smaller help windows share these three measures.
        const QSize small = ui::TwipsSize(6270, 3480);
        const QRect smallBox = ui::TwipsRect(120, 120, 6015, 2775);
        const QRect smallButton = ui::TwipsRect(2640, 3000, 975, 375);
        QTest::newRow("frm02 from the menu item 換算基準と免責")
            << QStringList{">men021"} << "opt01"
            << "frm02"
            << "ヘルプ -基準と免責" << small << "Text1" << smallBox << "cdmh01" << smallButton
            << kBasisLines;
        // The blocked control is the very button that opened the window, so a click that got
        // through would open a second help window, the case ExpectBlocked's timer is there for.
        QTest::newRow("frm03 from the main window's Help button")
            << QStringList{">cmd03"} << "cmd03"
            << "frm03"
            << "ヘルプ -換算種別" << small << "Text1" << smallBox << "cmdh02" << smallButton
            << kKindsLines;
        QTest::newRow("frm03 from the menu item 換算種別")
            << QStringList{">men022"} << "opt02"
            << "frm03"
            << "ヘルプ -換算種別" << small << "Text1" << smallBox << "cmdh02" << smallButton
            << kKindsLines;
        // The opener here is the converter and not the main window, so the blocked click lands on
        // the converter's own Help button while the main window waits two levels down.
        QTest::newRow("frm12 from the decimal converter's Help button")
            << QStringList{"opt01", ">cdm01", ">cms13"} << "cms13"
            << "frm12"
            << "ヘルプ -少数表示寸法換算" << ui::TwipsSize(11325, 5835) << "txth11"
            << ui::TwipsRect(120, 120, 11055, 5175) << "cmdh12"
            << ui::TwipsRect(5160, 5400, 975, 375) << kDecimalLines;
        QTest::newRow("frm22 from the fraction converter's Help button")
            << QStringList{"opt02", ">cdm01", ">cmd23"} << "cmd23"
            << "frm22"
            << "ヘルプ -分数表示寸法の換算" << ui::TwipsSize(11460, 6450) << "Text1"
            << ui::TwipsRect(120, 120, 11175, 5775) << "cmdh22"
            << ui::TwipsRect(5280, 6000, 975, 375) << kFractionLines;
    }

    void helpWindowShowsItsTextFromTheFirstLineOnEveryOpening() {
        QFETCH(QStringList, path);
        QFETCH(QString, blockedControl);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(QString, textBox);
        QFETCH(QRect, boxPlace);
        QFETCH(QString, closeButton);
        QFETCH(QRect, buttonPlace);
        QFETCH(QStringList, lines);

        // Stored as data with CR LF after every line, the last one too.
        QCOMPARE(HelpText(name.toUtf8().constData()), lines.join(QStringLiteral("\r\n")) + "\r\n");

        Program program;
        QPointer<QWidget> first;
        // Two openings in the same program: the first is closed by its button and scrolled to the
        // end beforehand, the second shows that none of that state came along and is closed the
        // other way.
        for (int opening = 1; opening <= 2; ++opening) {
            bool inspected = false;
            const bool reached = program.open(path, [&](QWidget* window, QWidget* opener) {
                QCOMPARE(window->objectName(), name);
                QCOMPARE(window->windowTitle(), caption);
                QCOMPARE(window->size(), client);
                QCOMPARE(window->minimumSize(), window->maximumSize());  // fixed border
                QCOMPARE(window->pos(), QPoint(ui::Twips(750), ui::Twips(1335)));
                // The parent must be the window the user came from, which for the converters' help
                // is the converter and not the main window.
                QCOMPARE(window->parentWidget(), opener);
                QVERIFY(!window->windowIcon().isNull());
                if (opening == 2) QVERIFY(window != first);  // made afresh
                first = window;

                auto* box = Get<QPlainTextEdit>(window, textBox);
                QVERIFY(box);
                QVERIFY(box->isReadOnly());
                QCOMPARE(box->geometry(), boxPlace);
                QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
                // The widget reports line ends as a bare LF whatever the stored text uses, so the
                // expected text is joined differently from the HelpText comparison above. The
                // final line end stays, as an empty last line.
                QCOMPARE(box->toPlainText(), lines.join(QLatin1Char('\n')) + "\n");
                // From the first line: nothing scrolled, the caret before the first character.
                QCOMPARE(box->verticalScrollBar()->value(), 0);
                QCOMPARE(box->textCursor().position(), 0);
                // The scroll bar and caret could be right while the view is not, so this asks
                // which line is actually drawn at the top left corner.
                QCOMPARE(box->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);

                auto* button = Get<QPushButton>(window, closeButton);
                QVERIFY(button);
                QCOMPARE(button->text(), QStringLiteral("閉じる"));
                QCOMPARE(button->geometry(), buttonPlace);

                ExpectBlocked(opener, blockedControl, window);

                // Read to the end; the next opening must start at the top again.
                box->setFocus();
                // Ctrl+End moves the caret to the end and scrolls the view after it. The check
                // that follows also needs the text to be longer than the box, or the starting
                // value of 0 would prove nothing.
                QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
                QVERIFY(box->verticalScrollBar()->value() > 0);
                inspected = true;
                if (opening == 1) {
                    QTest::mouseClick(button, Qt::LeftButton);
                } else {
                    window->close();  // the close box
                }
                QVERIFY(!window->isVisible());
            });
            // Three checks in turn: the window opened, the callback got as far as closing it, and
            // it was destroyed afterwards. The last test in the loop body catches a failure after
            // inspected was set and stops before a second opening.
            QVERIFY2(reached, "the help window did not open modally");
            QVERIFY(inspected);
            QVERIFY(first.isNull());  // closing unloaded it
            if (QTest::currentTestFailed()) return;
        }
    }

    void versionWindowShowsTheProgramAndItsVersion() {
        Program program;
        for (int opening = 1; opening <= 2; ++opening) {
            bool inspected = false;
            const bool reached = program.open({">man029"}, [&](QWidget* window, QWidget* opener) {
                QCOMPARE(window->objectName(), QStringLiteral("frm04"));
                QCOMPARE(window->windowTitle(), QStringLiteral("バージョン情報"));
                QCOMPARE(window->size(), ui::TwipsSize(5280, 2385));
                QCOMPARE(window->minimumSize(), window->maximumSize());
                QCOMPARE(window->pos(), QPoint(ui::Twips(750), ui::Twips(1335)));
                QCOMPARE(window->parentWidget(), opener);

                // The captions are written out in full, so a new version number has to be entered
                // here too. The command line test reads the version from Label4, taking what
                // follows "Version ".
                const struct {
                    const char* name;
                    QString caption;
                    QRect place;
                } labels[] = {
                    {"Label1", QStringLiteral("ソフトウェア名"),
                     ui::TwipsRect(1080, 240, 1335, 255)},
                    {"Label2", QStringLiteral("： Tolvane"), ui::TwipsRect(2400, 240, 2175, 255)},
                    {"Label3", QStringLiteral("バージョン"), ui::TwipsRect(1080, 600, 1335, 255)},
                    {"Label4", QStringLiteral("： Version 0.0.3"),
                     ui::TwipsRect(2400, 600, 2175, 255)},
                };
                // Painted once and sampled several times below. Widget coordinates serve directly
                // as image coordinates, which holds when the screen has a device pixel ratio of 1.
                const QImage shot = window->grab().toImage();
                // A spot left of the OK button and below the icon, where only the window's own
                // background shows.
                QCOMPARE(shot.pixelColor(ui::Twips(120), ui::Twips(1800)), QColor(Qt::white));
                for (const auto& expected : labels) {
                    auto* label = Get<QLabel>(window, QString::fromUtf8(expected.name));
                    QVERIFY(label);
                    QCOMPARE(label->text(), expected.caption);
                    QCOMPARE(label->geometry(), expected.place);
                    // White behind the caption, right to the label's last pixel.
                    const QPoint corner = expected.place.bottomRight() - QPoint(1, 1);
                    // QRect's bottomRight is the last pixel inside the rectangle, and corner lies
                    // one further in each way. At 15 twips a pixel Label1 covers 89 by 17 pixels
                    // from (72, 16), so bottomRight is (160, 32) and the sample is taken at (159,
                    // 31), clear of the text.
                    QCOMPARE(shot.pixelColor(corner), QColor(Qt::white));
                }

                // Image1 shows the program icon, as the 32-pixel render draws it.
                auto* image = Get<QWidget>(window, QStringLiteral("Image1"));
                QVERIFY(image);
                QCOMPARE(image->geometry(), ui::TwipsRect(240, 360, 480, 480));
                const QImage icon = ProgramIcon().pixmap(32).toImage();
                const QPoint middle(16, 16);
                // At 15 twips a pixel the 480 twips of Image1 are 32 pixels, so (16, 16) is the
                // same middle point in the control and in the icon's render.
                QCOMPARE(shot.pixelColor(image->geometry().topLeft() + middle),
                         icon.pixelColor(middle));

                auto* ok = Get<QPushButton>(window, QStringLiteral("cmdv01"));
                QVERIFY(ok);
                QCOMPARE(ok->text(), QStringLiteral("OK"));
                QCOMPARE(ok->geometry(), ui::TwipsRect(4200, 1920, 975, 375));

                // opt01 is a radio button of the main window, so ExpectBlocked also compares its
                // checked state before and after the click.
                ExpectBlocked(opener, QStringLiteral("opt01"), window);
                inspected = true;
                if (opening == 1) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else {
                    window->close();
                }
                QVERIFY(!window->isVisible());
            });
            QVERIFY2(reached, "the version window did not open modally");
            QVERIFY(inspected);
            if (QTest::currentTestFailed()) return;
        }
        // Looked at once more after both windows are gone, when a click that was merely held back
        // would have taken effect.
        QVERIFY(!Get<QRadioButton>(&program.window, QStringLiteral("opt01"))->isChecked());
    }

    // Each render of the icon has exactly the pixels of its PNG file; the window system gets
    // the renders up to 128 pixels.
    void programIconHasEveryRenderPixelForPixel() {
        const QList<QSize> sizes = ProgramIcon().availableSizes();
        QCOMPARE(sizes.size(), 8);
        // The comparison depends on order: the window icon must list the first six of the eight
        // sizes, in the same sequence.
        QCOMPARE(WindowIcon().availableSizes(), sizes.mid(0, 6));
        for (const QSize& size : sizes) {
            // The files are found by width alone, so a render of 32 pixels is compared with
            // tolvane-32.png. Both sides are converted to the same format because a pixmap may
            // hold its pixels in another one than the file.
            const QImage drawn =
                QImage(QStringLiteral(TOLVANE_ICON_DIR "/tolvane-%1.png").arg(size.width()))
                    .convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!drawn.isNull(), qPrintable(QString::number(size.width())));
            QCOMPARE(ProgramIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     drawn);
        }
        // A high-DPI screen gets a render of its own, not an enlarged one.
        QCOMPARE(ProgramIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
    }

    // The main window carries the icon and every window it opens takes it from its owner.
    void everyWindowHasTheProgramIcon() {
        Program program;
        // Copies of a QIcon share one cache key, so equal keys show that it is the same icon and
        // not just one that looks alike.
        QCOMPARE(program.window.windowIcon().cacheKey(), WindowIcon().cacheKey());
        bool inspected = false;
        QVERIFY(program.open({">cmd03"}, [&](QWidget* window, QWidget*) {
            QCOMPARE(window->windowIcon().cacheKey(), WindowIcon().cacheKey());
            inspected = true;
            // Closing here lets the modal loop end; Walk then finds the window gone or hidden and
            // skips its own close.
            window->close();
        }));
        QVERIFY(inspected);
    }
};

// Supplies a main that creates the QApplication and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHelpWindows)
#include "test_help_windows.moc"
