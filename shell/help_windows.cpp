/*
 * Builds a read-only text window from a design and opens it in four variants. The design supplies
 * the placement of both controls and, through its name, the key of the text, so the openers differ
 * just in the design they pass.
 */
#include "shell/help_windows.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <string>

namespace tolvane {

// These references are bound during static initialization, so a global initialized in another
// source file cannot count on them being bound yet.
const design::Window& kBasisHelp = design::BasisHelpDesign();
const design::Window& kKindsHelp = design::KindsHelpDesign();
const design::Window& kDecimalHelp = design::DecimalHelpDesign();
const design::Window& kFractionHelp = design::FractionHelpDesign();

QString HelpText(const char* windowName) {
    return ui::Caption(design::HelpTextOf(windowName));
}

// The window's text box first, then its close button.
HelpWindow::HelpWindow(QWidget* owner, const design::Window& design)
    : ModalWindow(owner, design, false) {
    m_text = new QPlainTextEdit(this);
    ui::Place(m_text, design.controls[0]);
    m_text->setReadOnly(true);
    // setReadOnly puts its own interaction flags in place, so these must be set after it to last.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setPlainText(HelpText(std::string(design.name).c_str()));
    m_text->moveCursor(QTextCursor::Start);
    m_text->verticalScrollBar()->setValue(0);

    m_close = ui::MakeButton(this, design.controls[1]);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    ui::MoveTo(this, design::kDialogLeft, design::kDialogTop);
}

void OpenBasisHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kBasisHelp);
}
void OpenKindsHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kKindsHelp);
}
void OpenDecimalHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kDecimalHelp);
}
void OpenFractionHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kFractionHelp);
}

}  // namespace tolvane
