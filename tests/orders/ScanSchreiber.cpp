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
    TDbConnectParams P;
    if (A[1] == "sqlite") {
        P.Backend = TDbBackend::SQLite;
        P.FilePath = A[2];
    } else {
        P.Backend = TDbBackend::MariaDB;
        const QString HostPort = A[2].section('/', 0, 0);
        P.Host = HostPort.section(':', 0, 0);
        P.Port = HostPort.section(':', 1, 1).toInt();
        P.DatabaseName = A[2].section('/', 1, 1);
        P.User = qEnvironmentVariable("TRAMBEL_SCHREIBER_BENUTZER");
        P.Password = qEnvironmentVariable("TRAMBEL_SCHREIBER_PASSWORT");
    }
    int Meldungen = 0;
    DialogSeam::SetScript([&Meldungen](QDialog *, DialogSeam::DialogRecord &r) {
        ++Meldungen;
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        return 7; // No
    });
    EigeneStatNr = 7;
    TDM Dm;
    DM = &Dm;
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
        return 101;
    }
    const int n = A[4].toInt();
    const QDateTime Jetzt = QDateTime::currentDateTime();
    for (int i = 1; i <= n; ++i)
        Dm.MakeNewScanDat(A[3], 1, i, 1, 7, 3, 3, Jetzt, Jetzt, 0, QString(), 0, 0, QString(), 0, QString(), 0, 0, 0,
                          false);
    Dm.CloseStationDatabase();
    return Meldungen;
}
