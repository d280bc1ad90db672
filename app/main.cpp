#include "app/MainWindow.h"
#include "app/Options.h"
#include "ui/Zoom.h"

#include <QApplication>
#include <QSettings>

namespace {

const QString kZoomKey = QStringLiteral("window/zoom");

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    if (command.exitStatus) return PrintAnswer(command);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setDesktopFileName(QStringLiteral(ORVANE_APP_ID));

    // The zoom: the one asked for on the command line, else the one chosen
    // last time, kept in the user's settings (~/.config/Orvane/Orvane.conf).
    QSettings settings;
    double zoom = settings.value(kZoomKey, 1.0).toDouble();
    if (!(zoom >= ui::kSmallestZoom && zoom <= ui::kLargestZoom)) zoom = 1.0;
    if (command.options.zoom) {
        zoom = *command.options.zoom;
        settings.setValue(kZoomKey, zoom);
    }
    MainWindow window(MainWindow::StartUp::Run, zoom);
    window.onZoomChosen = [](double chosen) { QSettings().setValue(kZoomKey, chosen); };
    window.show();
    if (command.options.lab) window.OpenLab();
    return QApplication::exec();
}
