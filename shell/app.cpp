#include "shell/app.h"

namespace tolvane {

WindowOpeners ProgramWindows(WorkValues& values) {
    WindowOpeners openers;
    // Converter windows: decimal (frm11) and fraction (frm21) open here.
    openers.decimalConverter = [&values](QWidget*) { static_cast<void>(values); };
    openers.fractionConverter = [&values](QWidget*) { static_cast<void>(values); };
    // Help (frm02, frm03) and version (frm04) windows open here.
    openers.basisHelp = [](QWidget*) {};
    openers.kindsHelp = [](QWidget*) {};
    openers.version = [](QWidget*) {};
    return openers;
}

}  // namespace tolvane
