#include "app/MainWindow.h"
#include "app/Options.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    if (command.exitStatus) return PrintAnswer(command);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    QApplication::setDesktopFileName(QStringLiteral(ORVANE_APP_ID));
    MainWindow window;
    window.show();
    return QApplication::exec();
}
