#include "shell/app.h"

#include "decimal/decimal_window.h"
#include "fraction/fraction_window.h"
#include "shell/help_windows.h"
#include "shell/version_window.h"

namespace tolvane {

WindowOpeners ProgramWindows() {
    WindowOpeners openers;
    // Converter windows: decimal (frm11) and fraction (frm21) open here.
    openers.decimalConverter = [](QWidget* owner) {
        ui::OpenModal<DecimalWindow>(owner, OpenDecimalHelp);
    };
    openers.fractionConverter = [](QWidget* owner) {
        ui::OpenModal<FractionWindow>(owner, OpenFractionHelp);
    };
    // Help (frm02, frm03) and version (frm04) windows open here.
    openers.basisHelp = OpenBasisHelp;
    openers.kindsHelp = OpenKindsHelp;
    openers.version = OpenVersionWindow;
    return openers;
}

}  // namespace tolvane
