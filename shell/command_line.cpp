#include "shell/command_line.h"

#include <QCommandLineParser>

namespace tolvane {

namespace {

// The options that QApplication and QGuiApplication take on Linux, with whether each takes a
// value. They are known here so that they pass the check, and hidden from the help text.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"reverse", false},
    {"qmljsdebugger", true},
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
};

}  // namespace

QString ProgramVersion() {
    return QStringLiteral(TOLVANE_VERSION);
}

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are single-dash words (-style), as are ours in their long form.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Converts inch dimensions with their tolerances to millimetres by fixed rounding\n"
        "rules, in a Japanese desktop window. Qt's standard options, such as -style and\n"
        "-platform, are accepted too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QStringLiteral("tolvane");
    const QString tryHelp = QStringLiteral(" Try '%1 --help'.").arg(program);
    if (!parser.parse(QStringList{program} + arguments)) {
        // One line even where the parser names several problems.
        const QString error = parser.errorText().section(QLatin1Char('\n'), 0, 0);
        return {CommandLine::Action::Reject, program + QStringLiteral(": ") + error + tryHelp};
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot name the program itself.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), program);
        return {CommandLine::Action::Print, text};
    }
    if (parser.isSet(version))
        return {CommandLine::Action::Print,
                QStringLiteral("Tolvane %1\nCopyright (c) 2026 the Tolvane developers\n"
                               "MIT licence\n")
                    .arg(ProgramVersion())};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::Reject,
                QStringLiteral("%1: Unexpected argument '%2'.%3")
                    .arg(program, parser.positionalArguments().constFirst(), tryHelp)};
    return {};
}

}  // namespace tolvane
