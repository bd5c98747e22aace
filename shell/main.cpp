#include <QApplication>

#include "rules/work_values.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "ui/program_font.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tolvane"));
    app.setApplicationVersion(QStringLiteral("0.0.3"));
    app.setDesktopFileName(QStringLiteral("tolvane"));  // matches the installed menu entry
    tolvane::ui::SetUpApplication();

    tolvane::WorkValues values;  // shared by both converters for the whole run
    tolvane::MainWindow window(tolvane::ProgramWindows(values));
    window.show();
    return app.exec();
}
