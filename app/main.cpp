// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "app/Options.h"

#include <QApplication>
#include <QSettings>

#include <memory>

int main(int argc, char** argv)
{
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    if (command.exitStatus) return PrintAnswer(command);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setDesktopFileName(QStringLiteral(ORVANE_APP_ID));

    QSettings settings;
    const std::unique_ptr<MainWindow> window = OpenMainWindow(command.options, settings);
    window->show();
    if (command.options.lab) window->OpenLab();
    return QApplication::exec();
}
