// "Tägliche Abholung" of the pick-up board over N regular pick-ups of a
// Wednesday and a reload of both lists over the trips made; trips per second
// and reloads per second beside the yardstick of N rows.
//   build-rel/benchmarks/abhol_benchmark [N]    (default 2000)

#include "Station.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/db/Database.h"
#include "shipping/UManifest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QDateTime Uhr(int h, int m = 0) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }

int Anzahl(TDM &Dm, const QString &Sql)
{
    SqlRun::Oeffne(Dm.TmpQuery, Sql);
    const int n = Dm.TmpQuery.Fields(0).AsInteger();
    Dm.TmpQuery.Close();
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    if (N < 1) {
        std::fprintf(stderr, "Aufruf: abhol_benchmark [Anzahl der regelmäßigen Abholungen]\n");
        return 2;
    }
    Bench::DialogeBeantworten();
    QTemporaryDir Ordner;
    const QString Datei = Ordner.filePath("station.db");
    Bench::TStationGroesse G;
    G.Auftraege = 100;
    G.Kunden = N;
    G.Postleitzahlen = 100;
    if (!Bench::ErzeugeStation(Datei, G, false))
        return 1;
    TDM Dm;
    if (!Bench::OeffneStation(Dm, Datei))
        return 1;
    // a Wednesday: every customer is picked up, a third of them at an odd time
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(7, 30)));
    try {
        TTransaction Tr(Dm.DatabaseTWName);
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM Abholen");
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM AbholZ");
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM Mitarbei WHERE MaNr = 5");
        SqlRun::Ausfuehren(Dm.TmpQuery,
                           "INSERT INTO Mitarbei (MaNr, MaName, MAStellung, MAStatus) VALUES (5, 'Erwin', 2, 1)");
        SqlRun::Ausfuehren(Dm.TmpQuery, "UPDATE Setting SET Abhol = :Gestern",
                           {{"Gestern", QDateTime(QDate(2025, 3, 4), QTime(0, 0))}});
        for (int i = 1; i <= N; ++i)
            SqlRun::Ausfuehren(Dm.TmpQuery,
                               "INSERT INTO AbholZ (FaNr, MiTag, MiA, MiVon, MiBis) VALUES (:FaNr, 1, 1, :Von, :Bis)",
                               {{"FaNr", i}, {"Von", i % 3 == 0 ? Uhr(7, 10) : Uhr(8 + i % 4)}, {"Bis", Uhr(17)}});
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }

    TFManifest F;
    F.FormShow();
    F.Timer->stop();
    QElapsedTimer Uhr_;
    Uhr_.start();
    F.BitBtnTglAbholClick();
    const double Erstellen = Uhr_.nsecsElapsed() / 1e9;
    int Fahrten = 0;
    try {
        Fahrten = Anzahl(Dm, "SELECT COUNT(*) FROM Abholen");
        // a quarter goes to the driver, so that both lists have rows
        SqlRun::Ausfuehren(Dm.TmpQuery, "UPDATE Abholen SET FahrerNr = 5, FahrerReiheNr = Nr WHERE Nr % 4 = 0");
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    if (Fahrten != N)
        std::fprintf(stderr, "%d Fahrten statt %d erstellt\n", Fahrten, N);
    std::printf("Tägliche Abholung: %d Fahrten in %s s: %s Fahrten/s %s\n", Fahrten, qPrintable(Bench::Zahl(Erstellen, 3)),
                qPrintable(Bench::Zahl(Erstellen > 0 ? Fahrten / Erstellen : 0, 1)),
                qPrintable(Bench::MassstabText(Ordner.path(), N)));

    F.LadeAbholungen(true);
    F.LadeAbholungen(false);
    const int Runden = 20;
    Uhr_.restart();
    for (int r = 0; r < Runden; ++r) {
        F.LadeAbholungen(true);
        F.LadeAbholungen(false);
    }
    const double Laden = Uhr_.nsecsElapsed() / 1e9;
    std::printf("Fahrermanifest - Abholen: %lld beim Fahrer, %lld in der Warteschlange, %d Neuladungen in %s s: "
                "%s Neuladungen/s\n",
                static_cast<long long>(F.FahrerModell->Abholungen.size()),
                static_cast<long long>(F.WarteModell->Abholungen.size()), Runden, qPrintable(Bench::Zahl(Laden, 3)),
                qPrintable(Bench::Zahl(Laden > 0 ? Runden / Laden : 0, 1)));
    F.FormClose();
    return 0;
}
