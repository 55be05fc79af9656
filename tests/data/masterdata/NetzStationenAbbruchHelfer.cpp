// A station list import that dies in mid-import: it reads the station list
// $IMPORT_LISTE into the database named by the environment and kills itself
// (SIGKILL, no clean-up) when the run asks to go on for the $IMPORT_STOP-th time.

#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/masterdata/NetzStationen.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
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
    const int Stop = qEnvironmentVariableIntValue("IMPORT_STOP");

    TDM Dm;
    DM = &Dm;
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &E) {
        std::fprintf(stderr, "%s\n", qPrintable(E.Message()));
        return 2;
    }
    EigeneStatNr = 7;
    OptPickup = true;
    HatSpalteStationAbholLinie = true;
    ResetReplStation();
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        std::fprintf(stderr, "%s\n", qPrintable(R.text));
        return 1;
    });
    NetzStationen::TLauf Lauf;
    Lauf.Pickup = true;
    int Schritt = 0;
    Lauf.Weiter = [&] {
        if (++Schritt == Stop) {
            std::fprintf(stderr, "Abbruch bei Schritt %d\n", Schritt);
            std::fflush(stderr);
            std::raise(SIGKILL);
        }
        return true;
    };
    NetzStationen::TZaehler Z;
    NetzStationen::Importiere(qEnvironmentVariable("IMPORT_LISTE"), Lauf, Z);
    std::fprintf(stderr, "zu Ende gelaufen\n");
    return 0;
}
