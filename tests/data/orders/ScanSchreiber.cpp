// Helper program of the scan-number test: writes scans as a workstation of its
// own, all at once with the others.
//   scan_schreiber sqlite <file> <consignment> <count>
//   scan_schreiber mariadb <host>:<port>/<database> <consignment> <count>
// The MariaDB user and password come from TRAMBEL_SCHREIBER_BENUTZER and
// TRAMBEL_SCHREIBER_PASSWORT. The question after repeated failures is answered
// "No" (the scan is given up). The exit code is the number of messages shown.

#include "data/Globals.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "SchreiberStart.h"

#include <QApplication>
#include <QDateTime>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QStringList A = App.arguments();
    if (A.size() != 5) {
        std::fprintf(stderr, "usage: scan_schreiber sqlite|mariadb <database> <consignment> <count>\n");
        return 100;
    }
    const TDbConnectParams P = SchreiberDatenbank(A[1], A[2]);
    int Meldungen = 0;
    DialogSeam::SetScript([&Meldungen](QDialog *, DialogSeam::DialogRecord &r) {
        ++Meldungen;
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        return 7; // No
    });
    EigeneStatNr = 7;
    TDM Dm;
    DM = &Dm;
    if (!SchreiberOeffnen(Dm, P))
        return 101;
    const int n = A[4].toInt();
    const QDateTime Jetzt = QDateTime::currentDateTime();
    for (int i = 1; i <= n; ++i)
        Dm.MakeNewScanDat(A[3], 1, i, 1, 7, 3, 3, Jetzt, Jetzt, 0, QString(), 0, 0, QString(), 0, QString(), 0, 0, 0,
                          false);
    Dm.CloseStationDatabase();
    return Meldungen;
}
