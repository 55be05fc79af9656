#include "data/IniSettings.h"
#include "platform/dialogs/DialogLog.h"
#include "platform/sys/Process.h"
#include "shell/Startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    SysProcess::PinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trambel");
    DialogSeam::InstallDialogLogFromEnvironment();

    // The station settings are read before any window exists; without them the program cannot run.
    QString fehler;
    if (!LeseEinstellungen(fehler)) {
        std::fprintf(stderr, "Trambel: %s\n", fehler.toLocal8Bit().constData());
        return 1;
    }
    return RunTrambel(app);
}
