// Helper program of the station-number test: runs the change on a database
// and stops for good after a table, where the test kills it.
//   statnr_laeufer sqlite <file> <old> <new> <table>
//   statnr_laeufer mariadb <host>:<port>/<database> <old> <new> <table>
// Every memo line goes to stdout; after "Tabelle <table> erledigt." it prints
// HALT and waits. The MariaDB user and password come from
// TRAMBEL_SCHREIBER_BENUTZER and TRAMBEL_SCHREIBER_PASSWORT.

#include "data/Globals.h"
#include "data/StatNrUpdate.h"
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
        std::fprintf(stderr, "usage: statnr_laeufer sqlite|mariadb <database> <old> <new> <table>\n");
        return 100;
    }
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &r) {
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        return 6; // Yes
    });
    EigeneStatNr = 13;
    TDM Dm;
    DM = &Dm;
    if (!SchreiberOeffnen(Dm, SchreiberDatenbank(A[1], A[2])))
        return 101;
    const QString Halt = "Tabelle " + A[5] + " erledigt.";
    TStatNrRueckrufe R;
    R.Memo = [&](const QString &Zeile, bool) {
        std::printf("%s\n", Zeile.toUtf8().constData());
        if (Zeile == Halt) {
            std::printf("HALT\n");
            std::fflush(stdout);
            QThread::sleep(300);
        }
        std::fflush(stdout);
    };
    R.EinzelnUeberarbeiten = [] { return true; };
    StatNrUmstellen(Dm, A[3].toInt(), A[4].toInt(), R);
    Dm.CloseStationDatabase();
    return 0;
}
