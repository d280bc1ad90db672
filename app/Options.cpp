// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Options.h"

#include "ui/Zoom.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSettings>

#include <cstdio>

#ifndef ORVANE_VERSION
#error "ORVANE_VERSION comes from the project's version in CMake"
#endif
#ifndef ORVANE_COPYRIGHT
#error "ORVANE_COPYRIGHT comes from the project's CMakeLists.txt"
#endif

namespace {

constexpr const char* kProgram = "orvane";
constexpr int kUsageError = 2;
constexpr const char* kZoomKey = "window/zoom";

// Options of Qt's own that QApplication takes out of the command line after
// this parser has read it (see the QGuiApplication and QApplication
// documentation). They are accepted here, left out of the help, and passed on.
constexpr const char* kToolkitOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title",             "qwindowicon",   "icon",   "display",         "name",
    "style",       "stylesheet",         "session",       "qmljsdebugger",
};
constexpr const char* kToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb"};

QString HelpText(const QCommandLineParser& parser)
{
    // The parser's own usage line names the executable only once an
    // application object exists, and none does yet.
    QString text = parser.helpText();
    text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: %1 [options]\n").arg(QLatin1String(kProgram)) + text +
           QStringLiteral("\nQt's own options, such as -platform and -style, are accepted as well.\n"
                          "See orvane(1) for the mouse and the commands typed into the window.\n");
}

// The GNU way: the program and its version on the first line, then who holds
// the copyright, the licence, and that there is no warranty.
QString VersionText()
{
    return QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QStringLiteral(ORVANE_VERSION)) +
           QStringLiteral("Copyright " ORVANE_COPYRIGHT "\n"
                          "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
}

QString Refusal(const QString& what)
{
    return QStringLiteral("%1: %2 Try '%1 --help'.").arg(QLatin1String(kProgram), what);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // -platform and the other toolkit options are single-dash words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Orvane, a teaching simulator of an NMR spectrometer: shim the magnet, set the lock,\n"
        "run a one-pulse experiment and find an unknown sample's PW90, T1 and T2."));

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and the licence, and exit."));
    parser.addOption(help);
    parser.addOption(version);
    // Options that shape the window go here, each with its field in Options.
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QStringLiteral("Open the window at this zoom, for a projector: a percentage\n"
                                                 "from 50 to 400 such as 150, or a factor such as 1.5, for\n"
                                                 "this run only. A plain start opens at the zoom last chosen\n"
                                                 "in the window."),
                                  QStringLiteral("percent"));
    parser.addOption(zoom);
    const QCommandLineOption lab(QStringLiteral("lab"),
                                 QStringLiteral("Open the Lab beside the main window: signal averaging, the\n"
                                                "receiver gain, the 90 degree pulse, T1, T2 and the spectrum.\n"
                                                "F2 opens it too."));
    parser.addOption(lab);

    auto passOn = [&parser](const char* name, bool takesValue) {
        QCommandLineOption option{QString::fromLatin1(name)};
        if (takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : kToolkitOptionsWithValue) passOn(name, true);
    for (const char* name : kToolkitSwitches) passOn(name, false);

    CommandLine command;
    if (!parser.parse(arguments)) {
        command.exitStatus = kUsageError;
        command.error = Refusal(parser.errorText());
        return command;
    }
    if (parser.isSet(help)) {
        command.exitStatus = 0;
        command.output = HelpText(parser);
        return command;
    }
    if (parser.isSet(version)) {
        command.exitStatus = 0;
        command.output = VersionText();
        return command;
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        command.exitStatus = kUsageError;
        command.error = Refusal(QStringLiteral("'%1' is not an option; Orvane opens no files.").arg(extra.first()));
        return command;
    }
    // The values of the options that shape the window are read into
    // command.options here; a value that does not fit is refused like an
    // unknown option.
    if (parser.isSet(zoom)) {
        std::string why;
        command.options.zoom = ui::ParseZoom(parser.value(zoom).toStdString(), why);
        if (!command.options.zoom) {
            command.exitStatus = kUsageError;
            command.error = Refusal(QString::fromStdString(why));
            return command;
        }
    }
    command.options.lab = parser.isSet(lab);
    return command;
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int k = 0; k < argc; ++k) arguments << QString::fromLocal8Bit(argv[k]);
    return arguments;
}

int PrintAnswer(const CommandLine& command)
{
    if (!command.output.isEmpty()) std::fputs(command.output.toLocal8Bit().constData(), stdout);
    if (!command.error.isEmpty()) std::fprintf(stderr, "%s\n", command.error.toLocal8Bit().constData());
    return command.exitStatus.value_or(0);
}

double StartZoom(const Options& options, const QSettings& settings)
{
    if (options.zoom) return *options.zoom;
    // A hand-edited or damaged file gives no unusable size.
    const double zoom = settings.value(QLatin1String(kZoomKey), 1.0).toDouble();
    return zoom >= ui::kSmallestZoom && zoom <= ui::kLargestZoom ? zoom : 1.0;
}

void RememberZoom(QSettings& settings, double zoom)
{
    settings.setValue(QLatin1String(kZoomKey), zoom);
}
