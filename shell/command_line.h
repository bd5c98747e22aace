#pragma once
// What the program's arguments ask for, decided before any window or display exists: the window
// (as without arguments), a text on standard output, or a usage error.

#include <QString>
#include <QStringList>

namespace tolvane {

struct CommandLine {
    enum class Action { OpenWindow, Print, Reject };
    Action action = Action::OpenWindow;
    QString text;  // Print: the help or version text; Reject: the one-line error
};

// Exit status of a rejected command line, as for any misused command.
inline constexpr int kUsageExitStatus = 2;

// The program's version, as the build names it.
QString ProgramVersion();

// Reads the arguments after the program name. Qt's own options (-style, -platform, ...) are
// known and left for QApplication, which takes them later.
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace tolvane
