#pragma once
// frm02, frm03, frm12 and frm22: the help windows. Each shows one fixed text in a read-only box
// with a vertical scroll bar, from its first line, and closes with its button or close box.

#include <QString>

#include "shell/shell_design.h"
#include "ui/controls.h"

class QPlainTextEdit;
class QPushButton;

namespace tolvane {

// The help windows as their tables give them.
extern const design::Window& kBasisHelp;     // frm02
extern const design::Window& kKindsHelp;     // frm03
extern const design::Window& kDecimalHelp;   // frm12
extern const design::Window& kFractionHelp;  // frm22

// The text of the window so named, as stored: every line ends with CR LF, the last one too.
QString HelpText(const char* windowName);

class HelpWindow : public ui::ModalWindow {
    Q_OBJECT
public:
    HelpWindow(QWidget* owner, const design::Window& design);

private:
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
};

// Each opens its help window modally over owner and returns when it has closed.
void OpenBasisHelp(QWidget* owner);     // frm02, from the main window's menu
void OpenKindsHelp(QWidget* owner);     // frm03, from the main window's button and menu
void OpenDecimalHelp(QWidget* owner);   // frm12, from the decimal converter's Help button
void OpenFractionHelp(QWidget* owner);  // frm22, from the fraction converter's Help button

}  // namespace tolvane
