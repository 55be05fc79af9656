// The customers of a station of N customers (a fifth with an invoice
// address): the customer list loaded, the mail-merge file of all of them,
// the customer window opened on the last customer, and a customer with
// 10,000 billed orders deleted; each beside the yardstick of as many rows.
//   build-rel/benchmarks/kunden_benchmark [N]    (default 20000)

#include "Station.h"

#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/masterdata/KundeLoeschen.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UKundenliste.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int Auftraege = 10000;

bool Fuelle(TDM &Dm, int N, int Geloescht)
{
    try {
        TTransaction Tr(Dm.DatabaseTWName);
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM Firmen");
        for (int i = 1; i <= N; ++i) {
            const bool Rech = i % 5 == 0;
            SqlRun::Ausfuehren(Dm.TmpQuery,
                               "INSERT INTO Firmen (FaNr, FaName, FaName2, FaAdrStrasse, FaAdrLand, FaAdrPLZ, FaAdrOrt, "
                               "FaTelefon, FaAdrRech, FaAbhol1, FaAbhol2, KontoNr, SteuerKtoNr, ZahlArt, RechArtNr, "
                               "ErfasstDat, Rating) VALUES (:Nr, :Name, 'Niederlassung', 'Hauptstraße 1', 'D', :Plz, "
                               "'Köln', '0221 1234', :Rech, 0, 0, 0, 1, 2, 1, :Dat, 'A')",
                               {{"Nr", i}, {"Name", QStringLiteral("Kunde %1; GmbH").arg(i)},
                                {"Plz", QString::number(10000 + i % 89999)}, {"Rech", Rech ? 100000 + i : 0},
                                {"Dat", QDateTime(QDate(2020, 1, 1).addDays(i % 1500), QTime(0, 0))}});
            if (Rech)
                SqlRun::Ausfuehren(Dm.TmpQuery,
                                   "INSERT INTO Adressen (AdrNr, Name, Kontakt, AdrStrasse, Land, PLZ, Ort) VALUES (:Nr, "
                                   ":Name, 'Buchhaltung', 'Postfach 9', 'D', '50667', 'Köln')",
                                   {{"Nr", 100000 + i}, {"Name", QStringLiteral("Rechnung %1").arg(i)}});
        }
        for (int i = 1; i <= Auftraege; ++i)
            SqlRun::Ausfuehren(Dm.TmpQuery,
                               "INSERT INTO Vorgang (AuftrNr, FaNr, AuftrDat, Rech_Gedruckt, ReplId) VALUES (:Nr, :FaNr, "
                               ":Dat, 1, 0)",
                               {{"Nr", QStringLiteral("0099%1").arg(i, 8, 10, QLatin1Char('0'))}, {"FaNr", Geloescht},
                                {"Dat", QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(0, 0))}});
        Tr.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return false;
    }
}

void Zeile(const char *Was, int Zeilen, double Sekunden, const QString &Ordner)
{
    std::printf("%s: %s Zeilen in %.3f s, %s Zeilen/s %s\n", Was, qPrintable(Bench::Zahl(Zeilen)), Sekunden,
                qPrintable(Bench::Zahl(Sekunden > 0 ? Zeilen / Sekunden : 0)),
                qPrintable(Bench::MassstabText(Ordner, Zeilen)));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    if (N < 2) {
        std::fprintf(stderr, "Mindestens 2 Kunden\n");
        return 1;
    }
    Bench::DialogeBeantworten();
    QTemporaryDir Ordner;
    const QString Datei = Ordner.filePath("station.db");
    Bench::TStationGroesse G;
    G.Auftraege = 100;
    G.Kunden = 5;
    G.Postleitzahlen = 100;
    if (!Bench::ErzeugeStation(Datei, G, false))
        return 1;
    TDM Dm;
    if (!Bench::OeffneStation(Dm, Datei))
        return 1;
    const int Geloescht = N / 2;
    if (!Fuelle(Dm, N, Geloescht))
        return 1;
    AktMaStatus = 5;

    QElapsedTimer Uhr;
    // the list in number order
    TFKundenliste Liste;
    Uhr.start();
    Liste.LadeListe("SELECT * FROM Firmen ORDER BY FaNr");
    Zeile("Kundenliste laden", Liste.Modell->rowCount(), Uhr.nsecsElapsed() / 1e9, Ordner.path());
    // the mail-merge file of every customer shown
    QString Fehler;
    Uhr.restart();
    const int Geschrieben = SchreibeSerienbrief(Dm.Firmen, Ordner.filePath("TRAMBEL.TXT"), Fehler);
    Zeile("Serienbriefdatei", Geschrieben, Uhr.nsecsElapsed() / 1e9, Ordner.path());
    std::printf("  (%s Bytes)\n", qPrintable(Bench::Zahl(QFileInfo(Ordner.filePath("TRAMBEL.TXT")).size())));
    Liste.FormClose();
    // the customer window on the last customer
    AktKundenNr = N;
    TFKunden Fenster;
    Uhr.restart();
    Fenster.FormShow();
    const double Oeffnen = Uhr.nsecsElapsed() / 1e9;
    std::printf("Kundenverwaltung auf Kunde %d: Position %d von %d in %.1f ms\n", N, Fenster.Position(), N,
                Oeffnen * 1000);
    Uhr.restart();
    Fenster.Bewege(-1);
    Fenster.Bewege(-2);
    std::printf("  zurück und zum ersten: %.1f ms\n", Uhr.nsecsElapsed() / 1e6);
    Fenster.FormClose();
    // a customer with its billed orders
    TKundeLoeschenDaten K;
    Dm.LeseKundeZumLoeschen(Geloescht, K, Fehler);
    Uhr.restart();
    const TKundeLoeschenErgebnis E = Dm.LoescheKunde(K, TKundeLoeschenRueckrufe());
    const double Loeschen = Uhr.nsecsElapsed() / 1e9;
    if (E != TKundeLoeschenErgebnis::Geloescht) {
        std::fprintf(stderr, "Der Kunde wurde nicht gelöscht.\n");
        return 1;
    }
    Zeile("Kunde mit Aufträgen löschen (Aufträge)", Auftraege, Loeschen, Ordner.path());
    return 0;
}
