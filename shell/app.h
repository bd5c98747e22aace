#pragma once
// How the main window reaches the other windows. Each opener creates its window afresh, shows it
// modally over the given owner and returns when it has closed.

#include <QWidget>
#include <functional>

namespace tolvane {

struct WindowOpeners {
    std::function<void(QWidget*)> decimalConverter;   // frm11
    std::function<void(QWidget*)> fractionConverter;  // frm21
    std::function<void(QWidget*)> basisHelp;          // frm02
    std::function<void(QWidget*)> kindsHelp;          // frm03
    std::function<void(QWidget*)> version;            // frm04
};

// The program's own windows.
WindowOpeners ProgramWindows();

}  // namespace tolvane
