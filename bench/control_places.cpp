// Writes where every named control of the main window and of both converters lies, so that the
// window measurements can click and type on the real layout: one line per control,
// "WINDOW CONTROL X Y WIDTH HEIGHT" in pixels from the window's top-left corner.
// Run with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QTextStream>
#include <QWidget>

#include "decimal/decimal_window.h"
#include "fraction/fraction_window.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "ui/program_font.h"

namespace {

void WritePlaces(QTextStream& out, QWidget* window) {
    window->show();  // lays out the menu bar above the client area
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty()) continue;
        const QPoint at = control->mapTo(window, QPoint(0, 0));
        out << window->objectName() << ' ' << control->objectName() << ' ' << at.x() << ' '
            << at.y() << ' ' << control->width() << ' ' << control->height() << '\n';
    }
    window->hide();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tolvane::ui::SetUpApplication();
    QTextStream out(stdout);
    tolvane::MainWindow main(tolvane::ProgramWindows());
    WritePlaces(out, &main);
    tolvane::DecimalWindow decimal(nullptr, {});
    WritePlaces(out, &decimal);
    tolvane::FractionWindow fraction(nullptr, {});
    WritePlaces(out, &fraction);
    return 0;
}
