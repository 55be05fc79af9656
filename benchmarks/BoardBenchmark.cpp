// Reloads the delivery board (driver list and queue) over N delivery rows and
// prints reloads per second beside the yardstick. A reload reads the station
// codes and the parcel rows once for both lists.
//   build-rel/benchmarks/board_benchmark [N]    (default 1000)

#include "Station.h"

#include "data/Globals.h"
#include "platform/db/Database.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "shipping/UMaLiefern.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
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
    try {
        TTransaction Tr(Dm.DatabaseTWName);
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM Liefern");
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM Mitarbei WHERE MaNr = 5");
        SqlRun::Ausfuehren(Dm.TmpQuery, "INSERT INTO Mitarbei (MaNr, MaName, MAStellung, MAStatus) VALUES (5, 'Erwin', 2, 1)");
        for (int i = 1; i <= N; ++i) {
            const bool Fahrer = i % 4 == 0;
            SqlRun::Ausfuehren(Dm.TmpQuery,
                               "INSERT INTO Liefern (Nr, AuftrNr, PaketNr, PaketAnzahl, FahrerNr, FahrerReiheNr, "
                               "Erledigt, AuftrStatus1, Flag, FaName, FaAdr, FaLand, FaPLZ, FaOrt, PaketGewicht, "
                               "AuftrStationVon, SendArtNr) VALUES (:Nr, :AuftrNr, 1, 1, :Fahrer, :Reihe, 0, 1, 0, "
                               ":Name, 'Hauptstraße 1', 'D', :Plz, 'Köln', 1.5, 12, 2)",
                               {{"Nr", i}, {"AuftrNr", QStringLiteral("0012%1").arg(i, 8, 10, QLatin1Char('0'))},
                                {"Fahrer", Fahrer ? 5 : 0}, {"Reihe", Fahrer ? i : 0},
                                {"Name", QStringLiteral("Empfänger %1").arg(i)}, {"Plz", QString::number(10000 + i % 100)}});
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    TFMaLiefern F;
    F.FormShow();
    F.Timer->stop();
    const int Runden = 20;
    QElapsedTimer Uhr;
    Uhr.start();
    for (int r = 0; r < Runden; ++r)
        F.LadeListen();
    const double Sekunden = Uhr.nsecsElapsed() / 1e9;
    std::printf("Fahrermanifest - Liefern: %d Zeilen (%lld beim Fahrer, %lld in der Warteschlange), %d Neuladungen in "
                "%.3f s: %s Neuladungen/s %s\n",
                N, static_cast<long long>(F.FahrerModell->Zeilen.size()),
                static_cast<long long>(F.WarteModell->Zeilen.size()), Runden, Sekunden,
                qPrintable(Bench::Zahl(Sekunden > 0 ? Runden / Sekunden : 0, 1)),
                qPrintable(Bench::MassstabText(Ordner.path(), N)));
    F.FormClose();
    return 0;
}
