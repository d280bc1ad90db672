// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Options.h"

#include "shims/ChallengeCode.h"
#include "state/Translation.h"
#include "ui/Zoom.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
constexpr const char* kLanguageKey = "window/language";

// Options of Qt's own that QApplication takes out of the command line after
// this parser has read it (see the QGuiApplication and QApplication
// documentation). They are accepted here, left out of the help, and passed on.
constexpr const char* kToolkitOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title",             "qwindowicon",   "icon",   "display",         "name",
    "style",       "stylesheet",         "session",       "qmljsdebugger",
};
constexpr const char* kToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb"};

QString QtText(const std::string& text)
{
    return QString::fromStdString(text);
}

QString HelpText(const QCommandLineParser& parser)
{
    // The parser's own usage line names the executable only once an
    // application object exists, and none does yet.
    QString text = parser.helpText();
    text = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    return QtText(Format(Tr("Usage: %1 [options]"), kProgram)) + QLatin1Char('\n') + text + QLatin1Char('\n') +
           QtText(Tr("Qt's own options, such as -platform and -style, are accepted as well.")) + QLatin1Char('\n') +
           QtText(Tr("See orvane(1) for the mouse and the commands typed into the window.")) + QLatin1Char('\n');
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
    return QtText(Format(Tr("%1: %2 Try '%1 --help'."), kProgram, what.toStdString()));
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // -platform and the other toolkit options are single-dash words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // One catalogue entry per line of the help: the lines break where the
    // help's columns need them.
    parser.setApplicationDescription(
        QtText(Tr("Orvane, a teaching simulator of an NMR spectrometer: shim the magnet, set the lock,")) +
        QLatin1Char('\n') + QtText(Tr("run a one-pulse experiment and find an unknown sample's PW90, T1 and T2.")));

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QtText(Tr("Show this help and exit.")));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QtText(Tr("Show the version and the licence, and exit.")));
    parser.addOption(help);
    parser.addOption(version);
    // Options that shape the window go here, each with its field in Options.
    auto lines = [](std::initializer_list<const char*> each) {
        QStringList all;
        for (const char* line : each) all << QtText(Tr(line));
        return all.join(QLatin1Char('\n'));
    };
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  lines({N_("Open the window at this zoom, for a projector: a percentage"),
                                         N_("from 50 to 400 such as 150, or a factor such as 1.5, for"),
                                         N_("this run only. A plain start opens at the zoom last chosen"),
                                         N_("in the window.")}),
                                  QtText(Tr("percent")));
    parser.addOption(zoom);
    const QCommandLineOption lab(QStringLiteral("lab"),
                                 lines({N_("Open the Lab beside the main window: signal averaging, the"),
                                        N_("receiver gain, the 90 degree pulse, T1, T2 and the spectrum."),
                                        N_("F2 opens it too.")}));
    parser.addOption(lab);
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  lines({N_("Show Orvane in this language, for this run only:"),
                                         N_("en, de, es, fr, pt_BR, zh_CN, ja or ar. A plain start uses"),
                                         N_("the language last chosen in the window (right-click its"),
                                         N_("background), or the system's.")}),
                                  QtText(Tr("code")));
    parser.addOption(lang);
    const QCommandLineOption challenge(QStringLiteral("challenge"),
                                       lines({N_("The class's challenge, from the teacher's page: the next"),
                                              N_("scramble of its level is the same for every student. The"),
                                              N_("title shows the result code to hand in.")}),
                                       QtText(Tr("code")));
    parser.addOption(challenge);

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
        command.error = Refusal(QtText(Format(Tr("'%1' is not an option; Orvane opens no files."), extra.first().toStdString())));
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
    if (parser.isSet(challenge)) {
        std::string why;
        const auto code = ReadChallengeCode(parser.value(challenge).toStdString(), why);
        if (!code) {
            command.exitStatus = kUsageError;
            command.error = Refusal(QtText(why));
            return command;
        }
        command.options.challenge = ChallengeCodeText(*code);
    }
    if (parser.isSet(lang)) {
        const std::string wish = parser.value(lang).toStdString();
        command.options.language = LanguageCode(wish);
        if (!command.options.language) {
            command.exitStatus = kUsageError;
            command.error = Refusal(QtText(Format(Tr("'%1' is not a language of Orvane: choose en, de, es, fr, pt_BR, zh_CN, ja or ar."), wish)));
            return command;
        }
    }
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

std::string StartLanguage(const Options& options, const QSettings& settings)
{
    if (options.language) return *options.language;
    const std::string remembered = settings.value(QLatin1String(kLanguageKey)).toString().toStdString();
    if (auto code = LanguageCode(remembered); code && !remembered.empty()) return *code;
    // gettext's order: LC_ALL, then LC_MESSAGES, then LANG name the locale;
    // LANGUAGE lists the wishes before it, unless the locale is C.
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    std::string locale = variable("LC_ALL");
    if (locale.empty()) locale = variable("LC_MESSAGES");
    if (locale.empty()) locale = variable("LANG");
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    return MatchLanguage(LanguageWishes(variable("LANGUAGE"), {locale}));
}

void RememberLanguage(QSettings& settings, const std::string& code)
{
    settings.setValue(QLatin1String(kLanguageKey), QString::fromStdString(code));
}

std::optional<std::string> LanguageArgument(const QStringList& arguments)
{
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const QString& a = arguments[k];
        if ((a == QLatin1String("--lang") || a == QLatin1String("-lang")) && k + 1 < arguments.size())
            return LanguageCode(arguments[k + 1].toStdString());
        for (const char* prefix : {"--lang=", "-lang="}) {
            if (a.startsWith(QLatin1String(prefix))) return LanguageCode(a.mid(qsizetype(std::strlen(prefix))).toStdString());
        }
    }
    return std::nullopt;
}
