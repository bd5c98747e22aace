/*
 * Lays out the start-up window from its design and turns clicks on its buttons and menu items into
 * actions. The constructor makes the controls, then connects those named in the design's action
 * table to one dispatcher, act, so a button and a menu item with the same row behave alike.
 * Execute reads the two options and ends in either a message or a converter window. The other
 * windows are reached through the openers handed in, which return once their window has closed.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <map>
#include <string_view>

#include "shell/program_icon.h"
#include "shell/shell_design.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "ui/program_font.h"
#include "ui/twips.h"

namespace tolvane {

using namespace ui;

// CustomizeWindowHint drops the default title bar hints, so the window gets just those listed: a
// title, a system menu and a close button, with none to minimize or maximize.
MainWindow::MainWindow(WindowOpeners openers, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_openers(std::move(openers)) {
    const design::Window& design = design::MainWindowDesign();
    const auto find = [&design](std::string_view name) -> const design::Control& {
        return design::Find(design, name);
    };
    setObjectName(Caption(design.name));
    setWindowTitle(Caption(design.caption));
    // The window's own icon rather than the application's, which Qt would send to the window
    // system twice for every window; the other windows take it from their owner, once each.
    setWindowIcon(WindowIcon());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frm01_client"));
    client->setFixedSize(TwipsSize(design.clientWidth, design.clientHeight));
    setCentralWidget(client);

    const design::Control& lineDesign = find("Line1");
    auto* line = new QFrame(client);
    line->setObjectName(Caption(lineDesign.name));
    line->setGeometry(0, 0, Twips(lineDesign.width), Twips(lineDesign.height));
    line->setFrameShape(QFrame::NoFrame);
    // With no frame shape the widget draws nothing itself; the line is seen because its background
    // is filled with the palette's Window colour.
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, QColor(191, 205, 219));  // inactive title bar
    line->setPalette(linePalette);

    auto* executeButton = MakeButton(client, find("cdm01"));
    auto* clearButton = MakeButton(client, find("cmd02"));
    auto* helpButton = MakeButton(client, find("cmd03"));
    auto* exitButton = MakeButton(client, find("cmd04"));

    // Child widgets inherit their parent's font, so the bold set on the frame would reach both
    // options if they were not given the normal font again.
    auto* kind = MakeFrame(client, find("fra01"));
    kind->setFont(BoldProgramFont());
    m_decimal = MakeOption(kind, find("opt01"));
    m_fraction = MakeOption(kind, find("opt02"));
    m_decimal->setFont(ProgramFont());  // only the caption is bold
    m_fraction->setFont(ProgramFont());

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    const auto named = [](QAction* action, const design::Control& c) {
        action->setObjectName(Caption(c.name));
        return action;
    };
    // This action sits directly on the menu bar, so a click triggers it at once, without a
    // drop-down.
    QAction* exitItem = named(bar->addAction(Caption(find("men01").caption)), find("men01"));
    QMenu* helpMenu = bar->addMenu(Caption(find("men02").caption));
    helpMenu->setObjectName(QStringLiteral("men02"));
    helpMenu->menuAction()->setObjectName(QStringLiteral("men02_action"));
    QAction* basisItem =
        named(helpMenu->addAction(Caption(find("men021").caption)), find("men021"));
    QAction* kindsItem =
        named(helpMenu->addAction(Caption(find("men022").caption)), find("men022"));
    helpMenu->addSeparator()->setObjectName(QStringLiteral("men028"));
    QAction* versionItem =
        named(helpMenu->addAction(Caption(find("man029").caption)), find("man029"));

    // What each button and menu item does, as the window's table of actions says.
    const std::map<std::string_view, QObject*> made{
        {"cdm01", executeButton}, {"cmd02", clearButton}, {"cmd03", helpButton},
        {"cmd04", exitButton},    {"men01", exitItem},    {"men021", basisItem},
        {"men022", kindsItem},    {"man029", versionItem}};
    for (const design::Action& action : design::ActionsOf(design.name)) {
        // The action is captured by value, because the handler runs long after the loop variable
        // is gone.
        const std::function<void()> run = [this, action] { act(action); };
        // at() throws for a name the map lacks, so a control added to the action table must be
        // entered in the map too.
        QObject* control = made.at(action.control);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            connect(button, &QPushButton::clicked, this, run);
        } else {
            // The static_cast is unchecked: whatever in the map is not a QPushButton must be a
            // QAction.
            connect(static_cast<QAction*>(control), &QAction::triggered, this, run);
        }
    }

    // The client area is fixed; the window is as tall as the menu bar and the client together.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    MoveTo(this, 750, 1620);
    formLoad();
}

void MainWindow::formLoad() {
    clearChoice();
}

// The outcome holds either a message to show or the name of a window. "frm11" opens the decimal
// converter and any other name the fraction converter.
void MainWindow::execute() {
    const auto outcome = design::MainExecute(m_decimal->isChecked(), m_fraction->isChecked());
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        ShowMessage(*message, this);
    } else if (std::get<std::string_view>(outcome) == "frm11") {
        m_openers.decimalConverter(this);
    } else {
        m_openers.fractionConverter(this);
    }
}

// The action word is tested before the window name, and the last branch takes whatever is left. A
// new kind of row therefore needs its own branch, or it would open the version window.
void MainWindow::act(const design::Action& action) {
    if (action.action == "execute") {
        execute();
    } else if (action.action == "clear") {
        clearChoice();
    } else if (action.action == "exit") {
        exitProgram();
    } else if (action.window == "frm02") {
        m_openers.basisHelp(this);
    } else if (action.window == "frm03") {
        m_openers.kindsHelp(this);
    } else {
        m_openers.version(this);
    }
}

// Applies the design's writes in their order: one named "opt01" sets the decimal option, any other
// name the fraction option.
void MainWindow::clearChoice() {
    for (const design::Write& write : design::MainClearWrites())
        (write.name == "opt01" ? m_decimal : m_fraction)->setChecked(write.on);
}

// The result of closing the windows is not read, so quit is called even when one of them refuses
// to close.
void MainWindow::exitProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace tolvane
