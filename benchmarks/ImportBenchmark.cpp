// Imports N generated hub delivery lines (".EX2") and N scan lines (".EX4")
// through the window "Import von der Zentrale", each file in its transaction,
// then inserts the same delivery and scan rows with one prepared statement
// each in one transaction, and prints the rows per second of both, on SQLite
// and on a MariaDB server of its own.
//   import_benchmark [N] [sqlite|mariadb|beide]    (default 2000, beide)

#include "BenchmarkHilfen.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "exchange/hub/UImportZentrale.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "records/VorgangRec.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

int Meldungen = 0;
QString ErsteMeldung;

QString Nummer(int i) { return Bench::AuftragNummer(i); }

// One generated ".EX2" line: parcel 1 of 1 of consignment i, line-haul scan.
QString Ex2(int i)
{
    QStringList f(70);
    f[0] = "2";
    f[1] = "04.03.2025 07:45:00";
    f[2] = "12";
    f[3] = "5";
    f[5] = Nummer(i);
    f[6] = "03.03.2025";
    f[7] = "12";
    f[8] = "7";
    f[15] = "05.03.2025";
    f[16] = "12";
    f[19] = "1";
    f[20] = "1";
    f[21] = QString::number(1 + i % 30) + ",5";
    f[23] = "12";
    f[24] = "Kunde";
    f[25] = QStringLiteral("Empfänger %1").arg(i);
    f[27] = "Hauptstraße 1";
    f[28] = "D";
    f[29] = QString::number(10000 + i % 1000);
    f[30] = "Köln";
    return f.join(';');
}

// One generated ".EX4" line: the delivery inbound scan of consignment i.
QString Ex4(int i)
{
    QStringList f(75);
    f[0] = "5";
    f[1] = "05.03.2025 06:30:00";
    f[2] = "03.03.2025";
    f[3] = Nummer(i);
    f[4] = "1";
    f[5] = "1";
    f[6] = "12";
    f[7] = "Kunde";
    f[8] = QStringLiteral("Empfänger %1").arg(i);
    f[10] = "Hauptstraße 1";
    f[11] = "D";
    f[12] = QString::number(10000 + i % 1000);
    f[13] = "Köln";
    f[15] = "05.03.2025";
    f[16] = "12";
    f[17] = "7";
    f[18] = QString::number(1 + i % 30) + ",5";
    f[19] = "1";
    f[20] = "12";
    return f.join(';');
}

bool Schreibe(const QString &Pfad, const QStringList &Zeilen)
{
    QFile F(Pfad);
    if (!F.open(QIODevice::WriteOnly))
        return false;
    for (const QString &Z : Zeilen)
        F.write(ToCp1252(Z) + "\r\n");
    return true;
}

void Zeige(const QString &Name, const char *Was, int N, double s)
{
    std::printf("%s: %s: %d Zeilen in %.3f s: %.0f Zeilen/s\n", qPrintable(Name), Was, N, s, s > 0 ? N / s : 0.0);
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
    for (const QString &s : Bench::SchemaStatements({"Vorgang", "AbholAdr", "Liefern", "Auslief", "ScanDat", "ScanBemerkung",
                                              "PaketInfo", "PLZStat", "PLZStatA", "Deleted", "VorgDiff", "Firmen",
                                              "Station", "Abholen"}))
        if (!Bench::Ausfuehren(Q, s))
            return 1;
    EigeneStatNr = 7;
    AktMaNr = 3;
    AktScriptNr = 120;
    Dm.NetzSpaltenAktiv = true;
    HatSpalteVorgangHubProduktID = true;
    OptScanExport = false;
    OptVorgangDiff = false;
    OptImportArchiv = false;

    // the orders of the lines and 1000 postcodes
    Bench::FuellePlzUndAuftraege(Db, Q, N);

    QTemporaryDir Ordner;
    FromServerDir = Ordner.path() + "/";
    QStringList Z2, Z4;
    for (int i = 0; i < N; ++i) {
        Z2 << Ex2(i);
        Z4 << Ex4(i);
    }
    if (!Schreibe(FromServerDir + "bench.EX2", Z2) || !Schreibe(FromServerDir + "bench.EX4", Z4)) {
        std::fprintf(stderr, "%s: die Dateien konnten nicht geschrieben werden\n", qPrintable(Name));
        return 1;
    }

    QElapsedTimer Uhr;
    Uhr.start();
    ShowImportZentrale(idaLieferungen, "Sendungen aus der Zentrale", false);
    const double ImportEx2 = Uhr.nsecsElapsed() / 1e9;
    Uhr.restart();
    ShowImportZentrale(idaScans, "Scan-Daten aus der Zentrale", false);
    const double ImportEx4 = Uhr.nsecsElapsed() / 1e9;
    Bench::Ausfuehren(Q, "SELECT COUNT(*) FROM Liefern");
    const int Liefern = Q.next() ? Q.value(0).toInt() : -1;
    Bench::Ausfuehren(Q, "SELECT COUNT(*) FROM ScanDat");
    const int Scans = Q.next() ? Q.value(0).toInt() : -1;
    Q.finish();

    // The same rows once more, with one prepared statement each in one transaction.
    QVector<TLieferRec1> S2, S4;
    for (int i = 0; i < N; ++i) {
        TLieferRec1 L;
        Dm.GetLieferRec1(Z2[i], L);
        S2 << L;
        Dm.EX4ToLieferRec1(Z4[i], false, L);
        S4 << L;
    }
    Bench::Ausfuehren(Q, "DELETE FROM Liefern");
    Bench::Ausfuehren(Q, "DELETE FROM ScanDat");
    Uhr.restart();
    Db.transaction();
    QSqlQuery Ins(Db);
    Ins.prepare("INSERT INTO Liefern (Nr, AuftrNr, Erledigt, PaketNr, PaketAnzahl, FahrerNr, FahrerReiheNr, Flag, "
                "SendArtNr, Art1, Art2, AuftrDat, AuftrStationVon, AuftrStationNach, AuftrLieferDat, AuftrLieferZeit, "
                "AuftrStatus1, AuftrStatus2, PaketGewicht, FaName, FaAdr, FaLand, FaPLZ, FaOrt, Tour) VALUES (?, ?, 0, "
                "?, ?, 0, -1, 0, ?, ?, ?, ?, ?, ?, ?, ?, -1, -1, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery Scan(Db);
    Scan.prepare("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr, Paket_ZustandNr, ScanFiliale, "
                 "Scan_MaNr, Scan_BeNr, ScanDatumZeit, ScanDatum, ScanReady, EName, StationsNr) VALUES (?, ?, ?, ?, ?, "
                 "?, 0, ?, ?, ?, 0, '', ?)");
    int Nr = 0;
    const auto Binde = [](QSqlQuery &A, const QVariantList &Werte) {
        for (int k = 0; k < Werte.size(); ++k)
            A.bindValue(k, Werte[k]);
        if (A.exec())
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(A.lastError().text()));
        return false;
    };
    for (const TLieferRec1 &L : S2) {
        ++Nr;
        if (!Binde(Ins, {Nr, L.AuftrNr, L.PaketNr, L.PaketAnzahl, L.Art1, L.Art1, L.Art2,
                         L.AuftrDat.toString("yyyy-MM-dd hh:mm:ss"), L.AuftrStationVon, L.AuftrStationNach,
                         L.AuftrLieferDat.toString("yyyy-MM-dd hh:mm:ss"), L.AuftrLieferZeit, L.PaketGewicht,
                         L.FaName, L.FaAdr, L.FaLand, L.FaPlz, L.FaOrt, L.Tour})
            || !Binde(Scan, {2 * Nr - 1, L.AuftrNr, L.PaketNr, L.ScanArtNr, L.Paket_ZustandNr, L.ScanFiliale,
                             L.Scan_BeNr, L.ScanDatumZeit.toString("yyyy-MM-dd hh:mm:ss"),
                             L.ScanDatumZeit.date().toString("yyyy-MM-dd"), EigeneStatNr}))
            return 1;
    }
    Nr = 0;
    for (const TLieferRec1 &L : S4) {
        ++Nr;
        if (!Binde(Scan, {2 * Nr, L.AuftrNr, L.PaketNr, L.ScanArtNr, L.Paket_ZustandNr, L.ScanFiliale, L.Scan_BeNr,
                          L.ScanDatumZeit.toString("yyyy-MM-dd hh:mm:ss"),
                          L.ScanDatumZeit.date().toString("yyyy-MM-dd"), EigeneStatNr}))
            return 1;
    }
    Db.commit();
    const double Masse = Uhr.nsecsElapsed() / 1e9;

    Zeige(Name, "Import .EX2 (Fenster, eine Transaktion je Datei)", N, ImportEx2);
    Zeige(Name, "Import .EX4 (Fenster, eine Transaktion je Datei)", N, ImportEx4);
    Zeige(Name, "Masseneinfuegen (vorbereitete Anweisungen, eine Transaktion)", 2 * N, Masse);
    std::printf("%s: nach dem Import %d Lieferzeilen und %d Scans\n", qPrintable(Name), Liefern, Scans);
    if (Meldungen > 0)
        std::printf("%s: %d Meldungen, die erste: %s\n", qPrintable(Name), Meldungen, qPrintable(ErsteMeldung));
    Meldungen = 0;
    ErsteMeldung.clear();
    Ins.finish();
    Scan.finish();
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
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        if (R.kind == "TFImportZentrale") {
            auto *F = static_cast<TFImportZentrale *>(D);
            F->FormShow();
            if (F->StartTimer->isActive())
                F->BtnStartClick();
            return 0;
        }
        ++Meldungen;
        if (ErsteMeldung.isEmpty())
            ErsteMeldung = R.text;
        return R.dlgType == mtConfirmation ? int(mrNo) : int(mrOk);
    });
    return Bench::AufBeidenDatenbanken(Art, "import_benchmark",
                                       [N](const QString &Name, const TDbConnectParams &P) { return Lauf(Name, P, N); });
}
