// Helper program of the application guard test: runs the message loop of
// Trambel's application object and lets a handler fail as named on the command
// line. Dialogs go to the dialog log of TRAMBEL_DIALOG_LOG.
#include "base/Msgdlg.h"
#include "data/StartAbbruch.h"
#include "platform/dialogs/DialogLog.h"
#include "shell/Anwendung.h"

#include <QDialog>
#include <QTimer>
#include <stdexcept>

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Trambel");
    DialogSeam::InstallDialogLogFromEnvironment();
    const QString Fall = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    QTimer::singleShot(0, &app, [Fall] {
        if (Fall == "abbruch") {
            // a start-up routine called from a window: its message, then the end
            ShowMessageBox("Fehler : Ungültige Settings!", mtError, mbCancel);
            ProgrammBeenden("Fehler : Ungültige Settings!", 3);
        } else if (Fall == "modal") {
            // inside a modal window's own loop
            QDialog d;
            QTimer::singleShot(0, &d, [] { ProgrammBeenden("im Fenster", 4); });
            d.exec();
            std::exit(20); // never reached
        } else if (Fall == "fehler") {
            // any other failure is shown and the loop goes on
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(5); });
            throw std::runtime_error("Etwas ging schief");
        }
    });
    return app.exec();
}
