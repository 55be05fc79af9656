// Books N hub delivery lines (".EX2") one by one as the hub import does
// (GetLieferRec1 and VerbucheLieferRec, in one transaction, the rows of each
// 200 lines read ahead) into a station
// made by station_generator, then inserts the same delivery rows with one
// prepared statement, and prints the lines per second of both and their
// ratio. The lines go to N orders the run adds; everything the run writes is
// rolled back at its end, so the station stays as it was.
//   liefer_benchmark STATION.db [N]          (default 20000 lines)
//   liefer_benchmark --mariadb ORDNER [N]

#include "BenchmarkHilfen.h"
#include "Station.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "data/orders/LieferVorschau.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Process.h"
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
    f[8] = "100";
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
    f[29] = Bench::PlzVon(i);
    f[30] = Bench::OrtVon(i);
    f[33] = "12";
    f[44] = i % 3 == 0 ? "vom Hub" : "";
    f[46] = "40";
    f[47] = "30";
    f[48] = "20";
    return f.join(';');
}

int Lauf(const QString &Name, const TDbConnectParams &P, int N)
{
    TDM Dm;
    if (!Bench::OeffneStation(Dm, P))
        return 1;
    QSqlDatabase Db = Dm.DatabaseTW();
    EigeneStatNr = 100;
    AktMaNr = 3;
    AktScriptNr = 120;
    Dm.NetzSpaltenAktiv = true;
    OptScanExport = false;
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(8, 0)));

    QStringList Zeilen;
    for (int i = 0; i < N; ++i)
        Zeilen << Zeile(i);

    QVector<TLieferRec1> Saetze;
    Saetze.reserve(N);
    QElapsedTimer Uhr;
    QString Nachher;
    double Verbuchen = 0;
    {
        // everything of the run goes again at the end
        TTransaction Lauf(Dm.DatabaseTWName);
        if (!Bench::LegeAuftraegeAn(Dm, N))
            return 1;
        Uhr.start();
        {
            TTransaction Tr(Dm.DatabaseTWName);
            for (int i = 0; i < Zeilen.size(); ++i) {
                const QString &z = Zeilen[i];
                // the rows of the next lines read ahead, as the hub import does
                if (i % 200 == 0) {
                    QStringList AuftrNr;
                    for (int k = i; k < std::min<qsizetype>(i + 200, Zeilen.size()); ++k)
                        AuftrNr << LieferVorschau::AuftrNrDerZeile(Zeilen[k]);
                    LieferVorschau::Lies(Dm, AuftrNr);
                }
                TLieferRec1 L;
                Dm.GetLieferRec1(z, L);
                Dm.VerbucheLieferRec(L, -1, -1);
                Saetze << L;
            }
            Tr.Commit();
        }
        Verbuchen = Uhr.nsecsElapsed() / 1e9;
        const QString Wo = QStringLiteral(" WHERE AuftrNr >= '0012' AND AuftrNr < '0013' ");
        Nachher = Bench::Pruefsumme(Dm, {"SELECT * FROM Liefern" + Wo + "ORDER BY AuftrNr, PaketNr",
                                         "SELECT * FROM ScanDat" + Wo + "ORDER BY ScanDatId",
                                         "SELECT * FROM PaketInfo" + Wo + "ORDER BY AuftrNr, PaketNr",
                                         "SELECT * FROM Vorgang" + Wo + "ORDER BY AuftrNr",
                                         "SELECT B.* FROM ScanBemerkung B JOIN ScanDat S ON S.ScanDatId = B.ScanDatId" +
                                             Wo + "ORDER BY B.ScanDatId"});
    }
    int Nr = 0;
    {
        QSqlQuery Q(Db);
        if (Bench::Ausfuehren(Q, "SELECT MAX(Nr) FROM Liefern") && Q.next())
            Nr = Q.value(0).toInt();
    }

    // The same rows once more, with one prepared statement in one transaction.
    QSqlQuery Ins(Db);
    Ins.prepare("INSERT INTO Liefern (Nr, AuftrNr, Erledigt, PaketNr, PaketAnzahl, FahrerNr, FahrerReiheNr, Flag, "
                "SendArtNr, Art1, Art2, AuftrDat, AuftrStationVon, AuftrStationNach, AuftrLieferDat, AuftrLieferZeit, "
                "AuftrStatus1, AuftrStatus2, PaketGewicht, FaName, FaAdr, FaLand, FaPLZ, FaOrt, Tour, LaengeCM, "
                "BreiteCM, HoeheCM) VALUES (?, ?, 0, ?, ?, 0, -1, 0, ?, ?, ?, ?, ?, ?, ?, ?, -1, -1, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?)");
    double Masse = 0;
    {
        TTransaction Tr(Dm.DatabaseTWName);
        Uhr.restart();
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
        Masse = Uhr.nsecsElapsed() / 1e9;
        Ins.finish();
    }
    const double MasseJeSekunde = Masse > 0 ? N / Masse : 0;

    std::printf("%s: Verbuchen (GetLieferRec1, VerbucheLieferRec): %d Zeilen in %.3f s, Verhaeltnis zum "
                "Masseneinfuegen %s\n",
                qPrintable(Name), N, Verbuchen, qPrintable(Bench::Verhaeltnis(Verbuchen > 0 ? N / Verbuchen : 0, MasseJeSekunde)));
    std::printf("%s: Masseneinfuegen (eine vorbereitete Anweisung): %d Zeilen in %.3f s: %.0f Zeilen/s\n",
                qPrintable(Name), N, Masse, MasseJeSekunde);
    std::printf("%s: nach dem Verbuchen: %s\n", qPrintable(Name), qPrintable(Nachher));
    if (!DialogSeam::Shown().isEmpty())
        std::printf("%s: %lld Meldungen, die erste: %s\n", qPrintable(Name),
                    static_cast<long long>(DialogSeam::Shown().size()), qPrintable(DialogSeam::Shown()[0].text));
    Dm.CloseStationDatabase();
    DM = nullptr;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SysProcess::PinLocalTimeZone();
    QApplication App(argc, argv);
    // No message waits for a person; the run reports how many there were.
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 2; });
    return Bench::AufStation(App.arguments().mid(1), "liefer_benchmark STATION.db|--mariadb ORDNER [ZEILEN]",
                             [](const QString &Name, const TDbConnectParams &P, int N) { return Lauf(Name, P, N); });
}
