// Prints the name of the style that the window program's set-up leaves in place.
#include <QApplication>
#include <QStyle>
#include <cstdio>

#include "ui/program_font.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tolvane::ui::SetUpApplication();
    std::puts(QApplication::style()->name().toUtf8().constData());
    return 0;
}
