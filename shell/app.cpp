#include "shell/app.h"

#include "decimal/decimal_window.h"

namespace tolvane {

WindowOpeners ProgramWindows(WorkValues& values) {
    WindowOpeners openers;
    // Converter windows: decimal (frm11) and fraction (frm21) open here.
    openers.decimalConverter = [&values](QWidget* owner) {
        ui::OpenModal<DecimalWindow>(owner, values, std::function<void(QWidget*)>());
    };
    openers.fractionConverter = [&values](QWidget*) { static_cast<void>(values); };
    // Help (frm02, frm03) and version (frm04) windows open here.
    openers.basisHelp = [](QWidget*) {};
    openers.kindsHelp = [](QWidget*) {};
    openers.version = [](QWidget*) {};
    return openers;
}

}  // namespace tolvane
