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

// A text of the command line as a message quotes it: control characters written as \x1B, so that
// no message moves the terminal's cursor.
QString Escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) {
            out += QStringLiteral("\\x") +
                   QString::number(u, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

// The Japanese for the parser's English error, by its first words.
QString InJapanese(const QString& error) {
    if (error.startsWith(QStringLiteral("Unknown option")))
        return QStringLiteral("不明なオプションです");
    if (error.startsWith(QStringLiteral("Missing value")))
        return QStringLiteral("オプションに値がありません");
    if (error.startsWith(QStringLiteral("Unexpected value")))
        return QStringLiteral("このオプションは値を取りません");
    return QStringLiteral("コマンドラインに誤りがあります");
}

}  // namespace

QString ProgramVersion() {
    return QStringLiteral(TOLVANE_VERSION);
}

CommandLine ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are single-dash words (-style), as are ours in their long form.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Japanese first, then English, as every text the programs write themselves.
    parser.setApplicationDescription(QStringLiteral(
        "公差つきのインチ寸法を、決まった丸めの規則でミリに換算するウィンドウを開きます。\n"
        "-style、-platform など Qt の標準のオプションも使えます。\n"
        "Converts inch dimensions with their tolerances to millimetres by fixed rounding\n"
        "rules, in a Japanese desktop window. Qt's standard options, such as -style and\n"
        "-platform, are accepted too."));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("この説明を表示して終了 / Displays this help and exits."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("版を表示して終了 / Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QStringLiteral("tolvane");
    const QString tryHelp =
        QStringLiteral(" '%1 --help' で使い方を表示 (Try '%1 --help'.)").arg(program);
    if (!parser.parse(QStringList{program} + arguments)) {
        // One line even where the parser names several problems.
        const QString error = Escaped(parser.errorText().section(QLatin1Char('\n'), 0, 0));
        return {CommandLine::Action::Reject,
                QStringLiteral("%1: %2 (%3)%4").arg(program, InJapanese(error), error, tryHelp)};
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot name the program itself; its two
        // headings get their Japanese.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), program);
        text.replace(QStringLiteral("Usage: "), QStringLiteral("使い方 / Usage: "));
        text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nオプション / Options:\n"));
        return {CommandLine::Action::Print, text};
    }
    if (parser.isSet(version))
        return {CommandLine::Action::Print,
                QStringLiteral("Tolvane %1\nCopyright (c) 2026 the Tolvane developers\n"
                               "MIT licence\n")
                    .arg(ProgramVersion())};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::Reject,
                QStringLiteral("%1: 引数は取りません (Unexpected argument '%2'.)%3")
                    .arg(program, Escaped(parser.positionalArguments().constFirst()), tryHelp)};
    return {};
}

}  // namespace tolvane
