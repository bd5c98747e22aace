/*
 * Builds a window with two options, four buttons and a menu bar, then turns each click into a call
 * on the callbacks in m_openers. The constructor makes and connects the widgets. After that,
 * execute() reads the two options to decide which converter callback to call, passing this window
 * as its argument. The buttons and the menu share their targets: both exit entries reach
 * exitProgram(), and the help button calls the same callback as the conversion kinds item. The two
 * option pointers must be set before clearChoice() or execute() runs.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

#include "shell/program_icon.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/program_font.h"
#include "ui/twips.h"

namespace tolvane {

using namespace ui;

// With CustomizeWindowHint, Qt gives the title bar just the parts listed here, so the window has a
// close button but none to minimise or maximise it.
MainWindow::MainWindow(WindowOpeners openers, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_openers(std::move(openers)) {
    setObjectName(QStringLiteral("frm01"));
    setWindowTitle(QStringLiteral("Tolvane"));
    // The window's own icon rather than the application's, which Qt would send to the window
    // system twice for every window; the other windows take it from their owner, once each.
    setWindowIcon(WindowIcon());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frm01_client"));
    // Sizes are in twips, 1440 to the inch, so 4680 is 3.25 inches wide.
    client->setFixedSize(TwipsSize(4680, 2385));
    setCentralWidget(client);

    auto* line = new QFrame(client);
    line->setObjectName(QStringLiteral("Line1"));
    // The width follows the client's twips, but the height is one pixel whatever the scale.
    line->setGeometry(0, 0, Twips(4680), 1);
    line->setFrameShape(QFrame::NoFrame);
    // Without a frame shape the QFrame draws nothing itself, so the line is visible through its
    // filled background in the palette's Window colour.
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, QColor(191, 205, 219));  // inactive title bar
    line->setPalette(linePalette);

    auto* executeButton = MakeButton(client, "cdm01", QStringLiteral("実行"), 3480, 120, 975, 375);
    auto* clearButton = MakeButton(client, "cmd02", QStringLiteral("クリア"), 3480, 720, 975, 375);
    auto* helpButton = MakeButton(client, "cmd03", QStringLiteral("ヘルプ"), 3480, 1320, 975, 375);
    auto* exitButton = MakeButton(client, "cmd04", QStringLiteral("終了"), 3480, 1920, 975, 375);

    auto* kind = MakeFrame(client, "fra01", QStringLiteral(" 換算種別選択 "), 240, 480, 2775, 1455);
    // Qt passes a widget's font on to its children, which is why both options get their own font
    // below.
    kind->setFont(BoldProgramFont());
    m_decimal = MakeOption(kind, "opt01", QStringLiteral("少数表示寸法の変換"), 360, 480, 2055);
    m_fraction = MakeOption(kind, "opt02", QStringLiteral("分数表示寸法の変換"), 360, 960, 2055);
    m_decimal->setFont(ProgramFont());  // only the caption is bold
    m_fraction->setFont(ProgramFont());

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QAction* exitItem = bar->addAction(QStringLiteral("終了(&X)"));
    exitItem->setObjectName(QStringLiteral("men01"));
    QMenu* helpMenu = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    helpMenu->setObjectName(QStringLiteral("men02"));
    // The menu and the action that shows it in the bar are separate objects, so each needs a name.
    helpMenu->menuAction()->setObjectName(QStringLiteral("men02_action"));
    QAction* basisItem = helpMenu->addAction(QStringLiteral("換算基準と免責"));
    basisItem->setObjectName(QStringLiteral("men021"));
    QAction* kindsItem = helpMenu->addAction(QStringLiteral("換算種別"));
    kindsItem->setObjectName(QStringLiteral("men022"));
    helpMenu->addSeparator()->setObjectName(QStringLiteral("men028"));
    QAction* versionItem = helpMenu->addAction(QStringLiteral("バージョン情報(&V)"));
    versionItem->setObjectName(QStringLiteral("man029"));

    connect(executeButton, &QPushButton::clicked, this, &MainWindow::execute);
    connect(clearButton, &QPushButton::clicked, this, &MainWindow::clearChoice);
    connect(helpButton, &QPushButton::clicked, this, [this] { m_openers.kindsHelp(this); });
    connect(exitButton, &QPushButton::clicked, this, &MainWindow::exitProgram);
    connect(exitItem, &QAction::triggered, this, &MainWindow::exitProgram);
    connect(basisItem, &QAction::triggered, this, [this] { m_openers.basisHelp(this); });
    connect(kindsItem, &QAction::triggered, this, [this] { m_openers.kindsHelp(this); });
    connect(versionItem, &QAction::triggered, this, [this] { m_openers.version(this); });

    // The client area is fixed; the window is as tall as the menu bar and the client together.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    MoveTo(this, 750, 1620);
    // This comes last because it clears the options through pointers that are null until
    // MakeOption() has run.
    formLoad();
}

void MainWindow::formLoad() {
    clearChoice();
}

void MainWindow::execute() {
    if (m_decimal->isChecked()) {
        m_openers.decimalConverter(this);
    } else if (m_fraction->isChecked()) {
        m_openers.fractionConverter(this);
    } else {
        ShowMessage(MessageId::MsgChooseConversionKind, this);
    }
}

// Start-up and the clear button both come here, so they leave the options in the same state.
void MainWindow::clearChoice() {
    m_decimal->setChecked(false);
    m_fraction->setChecked(false);
}

// The result of closeAllWindows() is not read, so quit() is called even when a window refuses to
// close.
void MainWindow::exitProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace tolvane
