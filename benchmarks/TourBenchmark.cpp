// The tour assignment of a hub import: fills the record table with N delivery
// records (sorted by postcode, consignment and parcel as they arrive), builds
// the assignment window's rows from the tours, takes its drivers as the
// tour-driver table and gives every record its driver. Prints records per
// second beside the yardstick of N rows.
//   build-rel/benchmarks/tour_benchmark [N]    (default 20000)

#include "Station.h"

#include "base/NV_Datum.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/masterdata/TourTabellen.h"
#include "masterdata/UTourZuweisen.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;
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
    constexpr int Touren = 60, Fahrer = 40;
    try {
        TTransaction Tr(Dm.DatabaseTWName);
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM Touren");
        SqlRun::Ausfuehren(Dm.TmpQuery, "DELETE FROM Mitarbei");
        for (int i = 1; i <= Fahrer; ++i)
            SqlRun::Ausfuehren(Dm.TmpQuery, "INSERT INTO Mitarbei (MaNr, MaName, MAStellung, MAStatus) VALUES (:Nr, :Name, 2, 1)",
                               {{"Nr", i}, {"Name", QStringLiteral("Fahrer %1").arg(i, 2, 10, QLatin1Char('0'))}});
        for (int t = 2; t < 2 + Touren; ++t) {
            QVariantMap W{{"TourNr", t}, {"TourName", QStringLiteral("Tour %1").arg(t)}};
            for (int d = 1; d <= 7; ++d)
                W.insert(QStringLiteral("F%1").arg(d), d == 7 ? 0 : 1 + (t * 7 + d) % Fahrer);
            SqlRun::Ausfuehren(Dm.TmpQuery,
                               "INSERT INTO Touren (TourNr, TourName, Fahrer_1, Fahrer_2, Fahrer_3, Fahrer_4, Fahrer_5, "
                               "Fahrer_6, Fahrer_7, ReplId, SubModId, KdModId) VALUES (:TourNr, :TourName, :F1, :F2, :F3, "
                               ":F4, :F5, :F6, :F7, 0, 0, 0)",
                               W);
        }
        Tr.Commit();
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    // the records of a hub file, in the order the file holds them
    QVector<TLieferRec1> Saetze(N);
    for (int i = 0; i < N; ++i) {
        TLieferRec1 &R = Saetze[i];
        const quint32 s = quint32(i) * 2654435761u;
        R.FaPlz = QString::number(10000 + s % 89999);
        R.AuftrNr = QStringLiteral("0012%1").arg(s % 100000000, 8, 10, QLatin1Char('0'));
        R.PaketNr = 1 + i % 3;
        R.Tour = (s >> 8) % (Touren + 4); // a few of the queue and of tours not kept
        R.AuftrLieferDat = QDateTime(Heute().addDays(i % 9), QTime(0, 0));
    }
    QElapsedTimer Uhr;
    Uhr.start();
    ClearTourenFeld();
    for (const TLieferRec1 &R : Saetze)
        if (!InsertTourenFeld(R))
            return 1;
    const double Einfuegen = Uhr.nsecsElapsed() / 1e9;
    int Zeilen = 0;
    {
        TFTourZuweisen F;
        F.FormShow();
        Zeilen = F.Grid->rowCount();
        F.BtnOKClick();
    }
    int Zugewiesen = 0;
    for (const TLieferRec1 &R : std::as_const(TourenFeld))
        if (R.Tour > 1 && GetTourFahrer(R.Tour, true, R.AuftrLieferDat) > 0)
            ++Zugewiesen;
    const double Sekunden = Uhr.nsecsElapsed() / 1e9;
    std::printf("Touren zuweisen: %d Saetze, %d Tourzeilen, %d Fahrer zugewiesen; einsortiert in %.3f s, "
                "zusammen %.3f s: %s Saetze/s %s\n",
                N, Zeilen, Zugewiesen, Einfuegen, Sekunden, qPrintable(Bench::Zahl(Sekunden > 0 ? N / Sekunden : 0, 0)),
                qPrintable(Bench::MassstabText(Ordner.path(), N)));
    ClearTourenFeld();
    ClearTourFahrer();
    return 0;
}
