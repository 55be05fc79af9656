// Imports N hub delivery lines (".EX2") and N scan lines (".EX4") through the
// window "Import von der Zentrale" into a station made by station_generator,
// each file in its transaction, the delivery lines also once with tour
// planning; then inserts the same delivery and scan rows with one prepared
// statement each in one transaction, and prints the lines per second of each
// import beside the rows per second of that bulk insert. The lines go to N
// orders the run adds; everything the run writes is rolled back at its end,
// so the station stays as it was.
//   import_benchmark STATION.db [N]          (default 20000 lines)
//   import_benchmark --mariadb ORDNER [N]

#include "BenchmarkHilfen.h"
#include "Station.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "exchange/hub/UImportZentrale.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Process.h"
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
bool Tourenplanung = false; // the answer to the import's tour question

QString Nummer(int i) { return Bench::AuftragNummer(i); }

// One ".EX2" line: parcel 1 of 1 of consignment i, line-haul scan, to a
// postcode of the station.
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
    f[8] = "100";
    f[9] = "2";
    f[15] = "05.03.2025";
    f[16] = "12";
    f[19] = "1";
    f[20] = "1";
    f[21] = QString::number(1 + i % 30) + ",5";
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

// One ".EX4" line: the delivery inbound scan of consignment i.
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
    f[12] = Bench::PlzVon(i);
    f[13] = Bench::OrtVon(i);
    f[15] = "05.03.2025";
    f[16] = "12";
    f[17] = "100";
    f[18] = QString::number(1 + i % 30) + ",5";
    f[19] = "1";
    f[20] = "12";
    f[44] = "41";
    f[45] = "31";
    f[46] = "21";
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

// What the import wrote for the run's consignments.
QString Ergebnis(TDM &Dm)
{
    const QString Wo = QStringLiteral(" WHERE AuftrNr >= '0012' AND AuftrNr < '0013' ");
    return Bench::Pruefsumme(
        Dm, {"SELECT * FROM Liefern" + Wo + "ORDER BY AuftrNr, PaketNr",
             "SELECT * FROM ScanDat" + Wo + "ORDER BY ScanDatId",
             "SELECT * FROM PaketInfo" + Wo + "ORDER BY AuftrNr, PaketNr",
             "SELECT AuftrNr, Gewicht, Anzahl, LiefPlz, LiefStation, Tour, GrundDM, GewichtDM FROM Vorgang" + Wo +
                 "ORDER BY AuftrNr",
             "SELECT B.* FROM ScanBemerkung B JOIN ScanDat S ON S.ScanDatId = B.ScanDatId" + Wo +
                 "ORDER BY B.ScanDatId"});
}

// Runs one import of the window on the files waiting; the seconds.
double Importiere(int Art, const QString &Text)
{
    QElapsedTimer Uhr;
    Uhr.start();
    ShowImportZentrale(Art, Text, false);
    return Uhr.nsecsElapsed() / 1e9;
}

int Lauf(const QString &Name, const TDbConnectParams &P, int N)
{
    TDM Dm;
    if (!Bench::OeffneStation(Dm, P))
        return 1;
    EigeneStatNr = 100;
    AktMaNr = 3;
    AktScriptNr = 120;
    Dm.NetzSpaltenAktiv = true;
    OptScanExport = false;
    OptVorgangDiff = false;
    OptImportArchiv = false;
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(8, 0)));
    QSqlDatabase Db = Dm.DatabaseTW();

    QTemporaryDir Ordner;
    FromServerDir = Ordner.path() + "/";
    QStringList Z2, Z4;
    for (int i = 0; i < N; ++i) {
        Z2 << Ex2(i);
        Z4 << Ex4(i);
    }
    const auto Dateien = [&](bool MitEx4) {
        return Schreibe(FromServerDir + "bench.EX2", Z2) && (!MitEx4 || Schreibe(FromServerDir + "bench.EX4", Z4));
    };
    if (!Dateien(true)) {
        std::fprintf(stderr, "%s: die Dateien konnten nicht geschrieben werden\n", qPrintable(Name));
        return 1;
    }

    double ImportEx2 = 0, ImportEx4 = 0, MitTouren = 0;
    QString Nachher, NachherTouren;
    {
        // everything of the run goes again at the end
        TTransaction Lauf(Dm.DatabaseTWName);
        if (!Bench::LegeAuftraegeAn(Dm, N))
            return 1;
        ImportEx2 = Importiere(idaLieferungen, "Sendungen aus der Zentrale");
        ImportEx4 = Importiere(idaScans, "Scan-Daten aus der Zentrale");
        Nachher = Ergebnis(Dm);
    }
    {
        TTransaction Lauf(Dm.DatabaseTWName);
        if (!Bench::LegeAuftraegeAn(Dm, N) || !Dateien(false))
            return 1;
        Tourenplanung = true;
        MitTouren = Importiere(idaLieferungen, "Sendungen aus der Zentrale");
        Tourenplanung = false;
        NachherTouren = Ergebnis(Dm);
    }

    // The same rows once more, with one prepared statement each in one transaction.
    QVector<TLieferRec1> S2, S4;
    for (int i = 0; i < N; ++i) {
        TLieferRec1 L;
        Dm.GetLieferRec1(Z2[i], L);
        S2 << L;
        Dm.EX4ToLieferRec1(Z4[i], false, L);
        S4 << L;
    }
    QSqlQuery Q(Db);
    int Nr = 0, ScanNr = 0;
    if (Bench::Ausfuehren(Q, "SELECT MAX(Nr) FROM Liefern") && Q.next())
        Nr = Q.value(0).toInt();
    if (Bench::Ausfuehren(Q, "SELECT MAX(ScanDatId) FROM ScanDat") && Q.next())
        ScanNr = Q.value(0).toInt();
    Q.finish();
    QSqlQuery Ins(Db);
    Ins.prepare("INSERT INTO Liefern (Nr, AuftrNr, Erledigt, PaketNr, PaketAnzahl, FahrerNr, FahrerReiheNr, Flag, "
                "SendArtNr, Art1, Art2, AuftrDat, AuftrStationVon, AuftrStationNach, AuftrLieferDat, AuftrLieferZeit, "
                "AuftrStatus1, AuftrStatus2, PaketGewicht, FaName, FaAdr, FaLand, FaPLZ, FaOrt, Tour) VALUES (?, ?, 0, "
                "?, ?, 0, -1, 0, ?, ?, ?, ?, ?, ?, ?, ?, -1, -1, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery Scan(Db);
    Scan.prepare("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr, Paket_ZustandNr, ScanFiliale, "
                 "Scan_MaNr, Scan_BeNr, ScanDatumZeit, ScanDatum, ScanReady, EName, StationsNr) VALUES (?, ?, ?, ?, ?, "
                 "?, 0, ?, ?, ?, 0, '', ?)");
    const auto Binde = [](QSqlQuery &A, const QVariantList &Werte) {
        for (int k = 0; k < Werte.size(); ++k)
            A.bindValue(k, Werte[k]);
        if (A.exec())
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(A.lastError().text()));
        return false;
    };
    QElapsedTimer Uhr;
    int Zeilen = 0;
    {
        TTransaction Masse(Dm.DatabaseTWName);
        Uhr.start();
        for (const TLieferRec1 &L : S2) {
            if (!Binde(Ins, {++Nr, L.AuftrNr, L.PaketNr, L.PaketAnzahl, L.Art1, L.Art1, L.Art2,
                             L.AuftrDat.toString("yyyy-MM-dd hh:mm:ss"), L.AuftrStationVon, L.AuftrStationNach,
                             L.AuftrLieferDat.toString("yyyy-MM-dd hh:mm:ss"), L.AuftrLieferZeit, L.PaketGewicht,
                             L.FaName, L.FaAdr, L.FaLand, L.FaPlz, L.FaOrt, L.Tour})
                || !Binde(Scan, {++ScanNr, L.AuftrNr, L.PaketNr, L.ScanArtNr, L.Paket_ZustandNr, L.ScanFiliale,
                                 L.Scan_BeNr, L.ScanDatumZeit.toString("yyyy-MM-dd hh:mm:ss"),
                                 L.ScanDatumZeit.date().toString("yyyy-MM-dd"), EigeneStatNr}))
                return 1;
            Zeilen += 2;
        }
        for (const TLieferRec1 &L : S4) {
            if (!Binde(Scan, {++ScanNr, L.AuftrNr, L.PaketNr, L.ScanArtNr, L.Paket_ZustandNr, L.ScanFiliale,
                              L.Scan_BeNr, L.ScanDatumZeit.toString("yyyy-MM-dd hh:mm:ss"),
                              L.ScanDatumZeit.date().toString("yyyy-MM-dd"), EigeneStatNr}))
                return 1;
            ++Zeilen;
        }
        Ins.finish();
        Scan.finish();
    }
    const double Masse = Uhr.nsecsElapsed() / 1e9;
    const double MasseJeSekunde = Masse > 0 ? Zeilen / Masse : 0;

    const auto Zeige = [&](const char *Was, double s) {
        std::printf("%s: %s: %d Zeilen in %.3f s, Verhaeltnis zum Masseneinfuegen %s\n", qPrintable(Name), Was, N, s,
                    qPrintable(Bench::Verhaeltnis(s > 0 ? N / s : 0, MasseJeSekunde)));
    };
    Zeige("Import .EX2 (Fenster, eine Transaktion je Datei)", ImportEx2);
    Zeige("Import .EX4 (Fenster, eine Transaktion je Datei)", ImportEx4);
    Zeige("Import .EX2 mit Tourenplanung", MitTouren);
    std::printf("%s: Masseneinfuegen (vorbereitete Anweisungen, eine Transaktion): %d Zeilen in %.3f s: %.0f Zeilen/s\n",
                qPrintable(Name), Zeilen, Masse, MasseJeSekunde);
    std::printf("%s: nach .EX2 und .EX4: %s\n", qPrintable(Name), qPrintable(Nachher));
    std::printf("%s: nach .EX2 mit Tourenplanung: %s\n", qPrintable(Name), qPrintable(NachherTouren));
    if (Meldungen > 0)
        std::printf("%s: %d Meldungen, die erste: %s\n", qPrintable(Name), Meldungen,
                    qPrintable(QString(ErsteMeldung).replace('\n', ' ')));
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
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        if (R.kind == "TFImportZentrale") {
            auto *F = static_cast<TFImportZentrale *>(D);
            F->FormShow();
            if (F->StartTimer->isActive())
                F->BtnStartClick();
            return 0;
        }
        if (R.text.startsWith(QStringLiteral("Möchten Sie die Tourenplanung")))
            return Tourenplanung ? int(mrYes) : int(mrNo);
        if (R.text.startsWith(QStringLiteral("Eingelesene Sätze")) || R.text.startsWith(QStringLiteral("Möchten Sie eine Übersicht")))
            return R.dlgType == mtConfirmation ? int(mrNo) : int(mrOk);
        ++Meldungen;
        if (ErsteMeldung.isEmpty())
            ErsteMeldung = R.text;
        return R.dlgType == mtConfirmation ? int(mrNo) : int(mrOk);
    });
    return Bench::AufStation(App.arguments().mid(1), "import_benchmark STATION.db|--mariadb ORDNER [ZEILEN]",
                             [](const QString &Name, const TDbConnectParams &P, int N) { return Lauf(Name, P, N); });
}
