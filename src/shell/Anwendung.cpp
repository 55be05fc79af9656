#include "shell/Anwendung.h"

#include "base/Msgdlg.h"
#include "data/StartAbbruch.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *Receiver, QEvent *Event)
{
    return Bewache([&] { return QApplication::notify(Receiver, Event); });
}

bool TApplication::Bewache(const std::function<bool()> &Handler)
{
    try {
        return Handler();
    } catch (const EStartAbbruch &E) {
        // nothing may unwind through the message loop
        std::fflush(nullptr);
        std::exit(E.ExitCode());
    } catch (const std::exception &E) {
        ShowMessageBox(QString::fromUtf8(E.what()), mtError, mbOK, 0);
    } catch (...) {
        ShowMessageBox(QStringLiteral("Unbekannter Fehler"), mtError, mbOK, 0);
    }
    return false;
}
