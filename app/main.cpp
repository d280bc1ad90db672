// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "app/Options.h"
#include "state/Translation.h"

#include <QApplication>
#include <QSettings>

#include <memory>

int main(int argc, char** argv)
{
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // The help and any refusal of the command line are in the language the
    // window will speak.
    const QStringList arguments = ArgumentsOf(argc, argv);
    Options wished;
    wished.language = LanguageArgument(arguments);
    QSettings settings;
    SetLanguage(StartLanguage(wished, settings));
    const CommandLine command = ParseCommandLine(arguments);
    if (command.exitStatus) return PrintAnswer(command);

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral(ORVANE_APP_ID));
    const std::unique_ptr<MainWindow> window = OpenMainWindow(command.options, settings);
    window->show();
    if (command.options.lab) window->OpenLab();
    return QApplication::exec();
}
