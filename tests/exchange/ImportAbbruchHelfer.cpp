// A hub import that dies in mid-file: it reads the pick-up files waiting in
// $IMPORT_ORDNER into the database named by the environment and kills itself
// (SIGKILL, no clean-up) at the first message that names an order already
// there, that is while the second line of a file is read.

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/hub/UImportZentrale.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    TDbConnectParams P;
    P.Backend = qEnvironmentVariable("IMPORT_BACKEND") == "MariaDB" ? TDbBackend::MariaDB : TDbBackend::SQLite;
    P.FilePath = qEnvironmentVariable("IMPORT_DATEI");
    P.Host = qEnvironmentVariable("IMPORT_HOST");
    P.Port = qEnvironmentVariableIntValue("IMPORT_PORT");
    P.DatabaseName = qEnvironmentVariable("IMPORT_DATENBANK");
    P.User = qEnvironmentVariable("IMPORT_BENUTZER");
    P.Password = qEnvironmentVariable("IMPORT_KENNWORT");
    FromServerDir = qEnvironmentVariable("IMPORT_ORDNER");

    TDM Dm;
    DM = &Dm;
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &E) {
        std::fprintf(stderr, "%s\n", qPrintable(E.Message()));
        return 2;
    }
    // the station of the import tests
    EigeneStatNr = 7;
    AktMaNr = 3;
    OptDataTransfer = true;
    HatSpalteVorgangFixed = HatSpalteVorgangHubProduktID = HatSpalteVorgangKepFeld = HatSpalteVorgangStatus =
        HatSpalteVersicherungsKosten = true;
    HatTabelleVorgDiff = true;
    Dm.NetzSpaltenAktiv = true;
    SettingMWST = 19;
    ResetReplStation();

    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        if (R.kind == "TFImportZentrale") {
            auto *F = static_cast<TFImportZentrale *>(D);
            F->FormShow();
            if (F->StartTimer->isActive())
                F->BtnStartClick();
            return 0;
        }
        std::fprintf(stderr, "%s\n", qPrintable(R.text));
        if (R.text.contains("ist bereits vorhanden"))
            std::raise(SIGKILL);
        return R.dlgType == mtConfirmation ? int(mrYes) : int(mrOk);
    });
    ShowImportZentrale(8, QStringLiteral("Pickup-Aufträge"), false);
    return 0;
}
