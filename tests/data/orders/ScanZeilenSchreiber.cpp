// Helper program of the scan-line tests: appends scan lines to the day's scan
// export file as a workstation of its own.
//   scanzeilen_schreiber sqlite <file> <folder> <consignment> <count>
//   scanzeilen_schreiber mariadb <host>:<port>/<database> <folder> <consignment> <count>
// The MariaDB user and password come from TRAMBEL_SCHREIBER_BENUTZER and
// TRAMBEL_SCHREIBER_PASSWORT. The clock stands on 5 March 2025. The exit code
// is the number of messages the writing showed (0: all lines written).

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "SchreiberStart.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QStringList A = App.arguments();
    if (A.size() != 6) {
        std::fprintf(stderr, "usage: scanzeilen_schreiber sqlite|mariadb <database> <folder> <consignment> <count>\n");
        return 100;
    }
    const TDbConnectParams P = SchreiberDatenbank(A[1], A[2]);
    int Meldungen = 0;
    DialogSeam::SetScript([&Meldungen](QDialog *, DialogSeam::DialogRecord &r) {
        ++Meldungen;
        std::fprintf(stderr, "%s\n", r.text.toUtf8().constData());
        return 2;
    });
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    EigeneStatNr = 7;
    OptScanExport = true;
    ToServerDir = A[3];
    TDM Dm;
    DM = &Dm;
    if (!SchreiberOeffnen(Dm, P))
        return 101;
    const int n = A[5].toInt();
    for (int i = 1; i <= n; ++i)
        Dm.WriteTxtScanDat(0, A[4], 5, i, 1, 7, 3, 3, Jetzt(), Jetzt(), 0, "Zeile " + QString::number(i), 0, "", 0,
                           0, 0, 0, true, true);
    Dm.CloseStationDatabase();
    return Meldungen;
}
