// Books N generated hub delivery lines (".EX2") one by one as the hub import
// does (GetLieferRec1 and VerbucheLieferRec, in one transaction), then inserts
// the same delivery rows with one prepared statement, and prints the lines per
// second of both, on SQLite and on a MariaDB server of its own.
//   liefer_benchmark [N] [sqlite|mariadb|beide]    (default 2000, beide)

#include "BenchmarkHilfen.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

// One generated ".EX2" line: parcel 1 of 1 of consignment i, line-haul scan.
QString Zeile(int i)
{
    QStringList f(70);
    f[0] = "2";
    f[1] = "04.03.2025 07:45:00";
    f[2] = "12";
    f[3] = "5";
    f[5] = Bench::AuftragNummer(i);
    f[6] = "03.03.2025";
    f[7] = "12";
    f[8] = "7";
    f[9] = "2";
    f[15] = "05.03.2025";
    f[16] = "12";
    f[19] = "1";
    f[20] = "1";
    f[21] = QString::number(1 + i % 30) + ".5";
    f[22] = "1";
    f[23] = "12";
    f[24] = "Kunde";
    f[25] = QStringLiteral("Empfänger %1").arg(i);
    f[27] = "Hauptstraße 1";
    f[28] = "D";
    f[29] = QString::number(10000 + i % 1000);
    f[30] = "Köln";
    f[33] = "12";
    f[44] = "vom Hub";
    f[46] = "40";
    f[47] = "30";
    f[48] = "20";
    return f.join(';');
}

int Lauf(const QString &Name, const TDbConnectParams &P, int N)
{
    TDM Dm;
    DM = &Dm;
    try {
        Dm.OpenStationDatabase(P);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(Name), qPrintable(e.Message()));
        return 1;
    }
    QSqlDatabase Db = Dm.DatabaseTW();
    QSqlQuery Q(Db);
    for (const QString &s : Bench::SchemaStatements({"Vorgang", "Liefern", "Auslief", "ScanDat", "ScanBemerkung",
                                              "PaketInfo", "PLZStat", "PLZStatA", "Deleted"}))
        if (!Bench::Ausfuehren(Q, s))
            return 1;
    EigeneStatNr = 7;
    AktMaNr = 3;
    AktScriptNr = 120;
    Dm.NetzSpaltenAktiv = true;
    HatSpalteVorgangHubProduktID = true;
    OptScanExport = false;

    // the orders of the lines and 1000 postcodes
    Bench::FuellePlzUndAuftraege(Db, Q, N);

    QStringList Zeilen;
    for (int i = 0; i < N; ++i)
        Zeilen << Zeile(i);

    QVector<TLieferRec1> Saetze;
    Saetze.reserve(N);
    QElapsedTimer Uhr;
    Uhr.start();
    {
        TTransaction Tr(Dm.DatabaseTWName);
        for (const QString &z : Zeilen) {
            TLieferRec1 L;
            Dm.GetLieferRec1(z, L);
            Dm.VerbucheLieferRec(L, -1, -1);
            Saetze << L;
        }
        Tr.Commit();
    }
    const double Verbuchen = Uhr.nsecsElapsed() / 1e9;

    // The same rows once more, with one prepared statement in one transaction.
    Bench::Ausfuehren(Q, "DELETE FROM Liefern");
    Uhr.restart();
    Db.transaction();
    QSqlQuery Ins(Db);
    Ins.prepare("INSERT INTO Liefern (Nr, AuftrNr, Erledigt, PaketNr, PaketAnzahl, FahrerNr, FahrerReiheNr, Flag, "
                "SendArtNr, Art1, Art2, AuftrDat, AuftrStationVon, AuftrStationNach, AuftrLieferDat, AuftrLieferZeit, "
                "AuftrStatus1, AuftrStatus2, PaketGewicht, FaName, FaAdr, FaLand, FaPLZ, FaOrt, Tour, LaengeCM, "
                "BreiteCM, HoeheCM) VALUES (?, ?, 0, ?, ?, 0, -1, 0, ?, ?, ?, ?, ?, ?, ?, ?, -1, -1, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?)");
    int Nr = 0;
    for (const TLieferRec1 &L : Saetze) {
        const QVariantList Werte{++Nr, L.AuftrNr, L.PaketNr, L.PaketAnzahl, L.Art1, L.Art1, L.Art2,
                                 L.AuftrDat.toString("yyyy-MM-dd hh:mm:ss"), L.AuftrStationVon, L.AuftrStationNach,
                                 L.AuftrLieferDat.toString("yyyy-MM-dd hh:mm:ss"), L.AuftrLieferZeit, L.PaketGewicht,
                                 L.FaName, L.FaAdr, L.FaLand, L.FaPlz, L.FaOrt, L.Tour, L.PaketInfo.LaengeCM,
                                 L.PaketInfo.BreiteCM, L.PaketInfo.HoeheCM};
        for (int k = 0; k < Werte.size(); ++k)
            Ins.bindValue(k, Werte[k]);
        if (!Ins.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(Ins.lastError().text()));
            return 1;
        }
    }
    Db.commit();
    const double Masse = Uhr.nsecsElapsed() / 1e9;

    std::printf("%s: Verbuchen (GetLieferRec1, VerbucheLieferRec): %d Zeilen in %.3f s: %.0f Zeilen/s\n",
                qPrintable(Name), N, Verbuchen, Verbuchen > 0 ? N / Verbuchen : 0.0);
    std::printf("%s: Masseneinfuegen (eine vorbereitete Anweisung): %d Zeilen in %.3f s: %.0f Zeilen/s\n",
                qPrintable(Name), N, Masse, Masse > 0 ? N / Masse : 0.0);
    if (!DialogSeam::Shown().isEmpty())
        std::printf("%s: %lld Meldungen, die erste: %s\n", qPrintable(Name),
                    static_cast<long long>(DialogSeam::Shown().size()), qPrintable(DialogSeam::Shown()[0].text));
    Ins.finish();
    Q.finish();
    DM = nullptr;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const QString Art = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("beide");
    // No message waits for a person; the run reports how many there were.
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 2; });
    return Bench::AufBeidenDatenbanken(Art, "liefer_benchmark",
                                       [N](const QString &Name, const TDbConnectParams &P) { return Lauf(Name, P, N); });
}
