// A daily close that may die at any moment: the returns export (ABBRUCH_ART
// "retouren") or the booking of a driver's delivered rows ("zustellung") of
// station 7 on 5 March 2015, on the database named by the environment, into
// the outbound folder $ABBRUCH_ORDNER. With $ABBRUCH_STELLE the returns export
// kills itself (SIGKILL, no clean-up) at that step of writing the file; the
// tests kill it from outside at other moments.

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "shipping/MeldungExport.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    TDbConnectParams P;
    P.Backend = qEnvironmentVariable("ABBRUCH_BACKEND") == "MariaDB" ? TDbBackend::MariaDB : TDbBackend::SQLite;
    P.FilePath = qEnvironmentVariable("ABBRUCH_DATEI");
    P.Host = qEnvironmentVariable("ABBRUCH_HOST");
    P.Port = qEnvironmentVariableIntValue("ABBRUCH_PORT");
    P.DatabaseName = qEnvironmentVariable("ABBRUCH_DATENBANK");
    P.User = qEnvironmentVariable("ABBRUCH_BENUTZER");
    P.Password = qEnvironmentVariable("ABBRUCH_KENNWORT");
    ToServerDir = qEnvironmentVariable("ABBRUCH_ORDNER");
    const QByteArray Stelle = qgetenv("ABBRUCH_STELLE");

    TDM Dm;
    DM = &Dm;
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &E) {
        std::fprintf(stderr, "%s\n", qPrintable(E.Message()));
        return 2;
    }
    // the station of the daily export tests
    SetzeUhr(QDateTime(QDate(2015, 3, 5), QTime(20, 0)));
    EigeneStatNr = 7;
    AktMaNr = 3;
    Dm.NetzSpaltenAktiv = true;
    Dm.SubStationListe.clear();
    HatSpalteVorgangFixed = HatSpalteVorgangHubProduktID = HatSpalteVorgangKepFeld = HatSpalteVorgangStatus =
        HatSpalteVersicherungsKosten = true;
    HatTabellePaketUPS = HatTabelleRetourenLauf = HatTabelleZustellExport = true;
    HatSpalteStationLinie = HatSpalteStationAbholLinie = true;
    OptScanExport = true;
    ResetReplStation();
    InitKurierGlobals();

    // every message is printed and answered; none is expected
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) -> int {
        std::fprintf(stderr, "%s\n", qPrintable(R.text));
        return R.dlgType == mtConfirmation ? int(mrYes) : int(mrOk);
    });

    if (qEnvironmentVariable("ABBRUCH_ART") == "zustellung") {
        Dm.MakeZustellScansErledigt(5);
        return 0;
    }
    TQuery Q;
    Q.SetDatabaseName(Dm.DatabaseTWName);
    Dm.SetzeMeldungRetourenSql(Q, QDate(2015, 3, 4), QDate(2015, 3, 5), false);
    Q.Open();
    TMeldungExport E;
    E.BisDatum = QDate(2015, 3, 5);
    E.Stelle = [&Stelle](const char *s) {
        if (Stelle == s)
            std::raise(SIGKILL);
    };
    return E.ExportRetouren(0, Q) ? 0 : 1;
}
