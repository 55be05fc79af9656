// Helper program of the archive test: archives or restores a year and stops
// for good after the given message line, where the test kills it.
//   datasave_laeufer sqlite|mariadb <database> auslagern|wiederherstellen <year> <line>
// Every message line goes to stdout; after line number <line> it prints HALT
// and waits (0: it never halts). The MariaDB user and password come from
// TRAMBEL_SCHREIBER_BENUTZER and TRAMBEL_SCHREIBER_PASSWORT.

#include "data/DataSave.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "orders/SchreiberStart.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QStringList>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QStringList A = App.arguments();
    if (A.size() != 6) {
        std::fprintf(stderr, "usage: datasave_laeufer sqlite|mariadb <database> auslagern|wiederherstellen <year> <line>\n");
        return 100;
    }
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &r) {
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        return 2;
    });
    EigeneStatNr = 13;
    TDM Dm;
    DM = &Dm;
    if (!SchreiberOeffnen(Dm, SchreiberDatenbank(A[1], A[2])))
        return 101;
    const int Halt = A[5].toInt();
    int Zeilen = 0;
    TArchivRueckrufe R;
    R.Meldung = [&](const QString &Zeile) {
        std::printf("%s\n", Zeile.toUtf8().constData());
        if (++Zeilen == Halt) {
            std::printf("HALT\n");
            std::fflush(stdout);
            QThread::sleep(300);
        }
        std::fflush(stdout);
    };
    const TArchivErgebnis E = A[3] == "auslagern" ? DatenAuslagern(Dm, {A[4].toInt(), false, "4"}, R)
                                                  : DatenWiederherstellen(Dm, A[4].toInt(), R);
    std::printf("ENDE %d\n", int(E));
    Dm.CloseStationDatabase();
    return 0;
}
