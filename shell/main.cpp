#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "ui/program_font.h"

int main(int argc, char* argv[]) {
    // The arguments are read before QApplication, which needs a display: --help and --version
    // answer without one. QApplication then takes Qt's own options.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const tolvane::CommandLine commandLine = tolvane::ReadCommandLine(arguments);
    if (commandLine.action == tolvane::CommandLine::Action::Print) {
        // A help or version text that cannot be written (a full disk, a closed pipe) fails.
        if (std::fputs(commandLine.text.toLocal8Bit().constData(), stdout) < 0 ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "tolvane: 出力を書けません (cannot write: %s)\n",
                         std::strerror(errno));
            return tolvane::kUsageExitStatus;
        }
        return 0;
    }
    if (commandLine.action == tolvane::CommandLine::Action::Reject) {
        std::fprintf(stderr, "%s\n", commandLine.text.toLocal8Bit().constData());
        return tolvane::kUsageExitStatus;
    }

    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tolvane"));
    app.setApplicationVersion(tolvane::ProgramVersion());
    app.setDesktopFileName(QStringLiteral(TOLVANE_APP_ID));  // the installed menu entry
    tolvane::ui::SetUpApplication();

    tolvane::MainWindow window(tolvane::ProgramWindows());
    window.show();
    return app.exec();
}
