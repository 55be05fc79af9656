// Exports N generated orders (two parcels each) of a fresh SQLite station to
// the partners' files: ETL's dBase table "toptrans", the KEP module's
// IMPORT.ASC and PACKIMP.ASC (parcels numbered already, each exported parcel
// scanned) and trans-o-flex's TOF.DFU (not sent), and prints the orders per
// second of each beside a plain prepared bulk insert of N rows measured in
// the same run.
// Usage: partner_benchmark [N] (default 10000).

#include "BenchmarkHilfen.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "platform/dbf/Dbf.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"
#include "shipping/PartnerExport.h"
#include "shipping/UEtlIloExport.h"
#include "shipping/UKepExport.h"
#include "shipping/UTofExport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// N rows into a table of its own: one prepared statement, one transaction.
double Masseneinfuegen(QSqlDatabase &Db, int N)
{
    QSqlQuery Q(Db);
    Q.exec("CREATE TABLE Vergleich (AuftrNr VARCHAR(20), PaketNr INTEGER, Text VARCHAR(50), Gewicht DOUBLE PRECISION)");
    QElapsedTimer Uhr;
    Uhr.start();
    Db.transaction();
    Q.prepare("INSERT INTO Vergleich (AuftrNr, PaketNr, Text, Gewicht) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < N; ++i) {
        Q.addBindValue(QStringLiteral("0007%1").arg(i, 8, 10, QChar('0')));
        Q.addBindValue(1);
        Q.addBindValue(QStringLiteral("Empfänger %1").arg(i));
        Q.addBindValue(2.5);
        Q.exec();
    }
    Db.commit();
    Q.finish();
    return Uhr.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir Ordner;
    TDM Dm;
    DM = &Dm;
    Dm.OpenStationDatabaseSQLite(Ordner.filePath("station.db"));
    QSqlDatabase Db = Dm.DatabaseTW();
    QSqlQuery Q(Db);
    for (const QString &s : Bench::SchemaStatements({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "PaketUPS",
                                                     "Station", "PLZStat", "LandKenn", "SettingExt", "KepTalon",
                                                     "KepPLZ", "EtlPLZ", "TransTalon", "Deleted"}))
        if (!Q.exec(s)) {
            std::fprintf(stderr, "Schema: %s\n", qPrintable(s.left(60)));
            return 1;
        }
    EigeneStatNr = 7;
    InitKurierGlobals();
    KurierListe = {KurierRec{1, "Wendrel", "WND", 7, 0, false}, KurierRec{4, "ETL", "ETL", 0, 0, false},
                   KurierRec{16, "KEP", "KEP", 0, 0, false}, KurierRec{32, "trans-o-flex", "TOF", 0, 0, false}};
    KurierAnzahl = KurierListe.size();
    KurierMaske = 1 + 4 + 16 + 32;
    KurierKEP = 16;
    KurierTrans = 32;
    EtlBelegPraefix = "ETL";
    HatSpalteVorgangHubProduktID = HatSpalteVorgangStatus = HatSpalteVorgangKepFeld = HatSpalteVorgangFixed =
        HatSpalteVersicherungsKosten = true;
    HatTabellePaketUPS = true;
    ClearProduktRecListe(ProduktRecListe);
    SettingName = "Station Sieben";
    SettingStrasse = "Hauptweg 7";
    SettingPlz = "10115";
    SettingOrt = "Berlin";
    const QString Aus = Ordner.path() + "/aus/";
    for (const char *o : {"ETL", "KEP", "TOF"})
        QDir().mkpath(Aus + o);
    ToServerETL = Aus + "ETL/";
    ToServerTrans = Aus + "TOF/";
    const QDate Tag(2015, 3, 5);
    SetzeUhr(QDateTime(Tag, QTime(20, 0)));

    // N orders of two parcels, numbered for KEP; the settings of the three partners
    Db.transaction();
    Q.exec("INSERT INTO LandKenn (LandKuerz, ISO2, EU) VALUES ('D', 'DE', 1)");
    Q.exec("INSERT INTO KepPLZ (Land, PLZVon, PLZBis, Linie, Preis, Normal) VALUES ('D', '10000', '19999', 'B1', 1, '18')");
    Q.exec("INSERT INTO EtlPLZ (Land, PLZVon, PLZBis, Preis) VALUES ('D', '10000', '19999', 1)");
    Q.exec("INSERT INTO SettingExt (KurierID, FeldWert01) VALUES (4, 'ETX')");
    Q.exec("INSERT INTO SettingExt (KurierID, FeldWert01, FeldWert02, FeldWert03) VALUES (16, 'KPX', 'x', '" + Aus +
           "KEP')");
    Q.exec("INSERT INTO SettingExt (KurierID, FeldWert01, FeldWert10) VALUES (32, '315', '4711')");
    QSqlQuery V(Db), K(Db);
    V.prepare("INSERT INTO Vorgang (AuftrNr, AuftrDat, FaNr, FaName, LiefName, LiefAnsprech, LiefAdr, LiefLand, "
              "LiefPlz, LiefOrt, LiefDatAv, LiefZeitBis, LiefStation, SendArtNr, HubProduktID, KurierId, Anzahl, "
              "Gewicht, EigenesGebiet, Status, Art1, Art2, Waehrung, AuftrStation, Tour, LiefAnweisung) VALUES (?, ?, "
              "12, 'Kunde', ?, 'Frau Weiß', 'Hauptstraße 12', 'D', ?, 'Frankfurt am Main', ?, 12, 12, 5, -1, 4, 2, ?, "
              "0, 0, 1, 0, 978, 7, 1, 'Bitte klingeln')");
    K.prepare("INSERT INTO KepTalon (AuftrNr, PaketNr, Packstueck, Gewicht, ReplId, SubModId) VALUES (?, ?, ?, ?, 0, 0)");
    const QString Datum = Tag.toString("yyyy-MM-dd") + " 00:00:00";
    for (int i = 0; i < N; ++i) {
        const QString Nr = QStringLiteral("0007%1").arg(i, 8, 10, QChar('0'));
        V.addBindValue(Nr);
        V.addBindValue(Datum);
        V.addBindValue(QStringLiteral("Müller & Söhne %1").arg(i));
        V.addBindValue(QString::number(10000 + i % 9000));
        V.addBindValue(Tag.addDays(1).toString("yyyy-MM-dd") + " 00:00:00");
        V.addBindValue(2.0 + i % 20);
        V.exec();
        for (int p : {1, 2}) {
            K.addBindValue(Nr);
            K.addBindValue(p);
            K.addBindValue(QStringLiteral("KEP%1%2").arg(i, 11, 10, QChar('0')).arg(p, 2, 10, QChar('0')));
            K.addBindValue(1.0 + i % 10);
            K.exec();
        }
    }
    Db.commit();
    V.finish();
    K.finish();

    // the partner's empty "toptrans"
    {
        TDbfTabelle T;
        const auto C = [](const char *n, int b) { return TDbfFeld{n, 'C', b, 0}; };
        const auto Nf = [](const char *n, int b, int d = 0) { return TDbfFeld{n, 'N', b, d}; };
        T.Erstelle(ToServerETL + "toptrans.dbf",
                   {Nf("K_RefNr", 10), Nf("K_TransSt", 5), Nf("V_Abhol", 3), C("V_Kuerzel", 10), Nf("V_Preis", 10, 2),
                    C("V_Name", 30), C("V_Zusatz", 30), C("V_Strasse", 30), C("V_HausNr", 10), C("V_Land", 3),
                    C("V_PLZ", 8), C("V_Ort", 30), C("V_Telefon", 20), {"V_Datum", 'D', 8, 0}, C("V_Von", 5),
                    C("V_Bis", 5), Nf("N_Liefer", 3), C("N_Kuerzel", 10), Nf("N_Preis", 10, 2), C("N_Name", 30),
                    C("N_Zusatz", 30), C("N_Strasse", 30), C("N_HausNr", 10), C("N_Land", 3), C("N_PLZ", 8),
                    C("N_Ort", 30), C("N_Telefon", 20), {"N_Datum", 'D', 8, 0}, Nf("K_SendTyp", 5), C("N_Von", 5),
                    C("N_Bis", 5), C("BelegLand", 3), C("BelegStat", 3), C("BelegNr", 12), Nf("Gewicht", 10, 2),
                    Nf("Collies", 5), Nf("Laenge", 5), Nf("Breite", 5), Nf("Hoehe", 5), Nf("Austausch", 3),
                    C("Memo", 60), C("JobNr", 10), Nf("Dokumente", 3), Nf("NN_Betrag", 10, 2), Nf("V_Wert", 10, 2)});
    }

    const double Masse = Masseneinfuegen(Db, N);
    std::printf("Masseneinfuegen von %d Zeilen (eine vorbereitete Anweisung, eine Transaktion): %.3f s, %.0f Zeilen/s\n",
                N, Masse, Masse > 0 ? N / Masse : 0.0);
    int Fehler = 0;
    for (const auto &[Kurier, Name] : {std::pair{4, "ETL toptrans"}, std::pair{16, "KEP IMPORT.ASC/PACKIMP.ASC"},
                                       std::pair{32, "trans-o-flex TOF.DFU"}}) {
        Q.exec(QStringLiteral("UPDATE Vorgang SET KurierId = %1").arg(Kurier));
        Q.finish();
        QElapsedTimer Uhr;
        Uhr.start();
        TQuery Bereich;
        Bereich.SetDatabaseName(Dm.DatabaseTWName);
        Dm.SetzeMeldungBereichSql(Bereich, Kurier, Tag, Tag);
        Bereich.Open();
        TPartnerLauf L;
        L.BisDatum = Tag;
        bool Ok = true;
        if (Kurier == 4)
            Ok = ExportEtlIlo(L, Bereich, 4);
        else if (Kurier == 16)
            ExportKep(L, Bereich);
        else
            Ok = ExportTof(L, Bereich, false);
        Bereich.Close();
        const double s = Uhr.nsecsElapsed() / 1e9;
        std::printf("%s: %d Auftraege (%d Pakete) in %.3f s: %.0f Auftraege/s, Export / Masseneinfuegen %.1f%s\n", Name,
                    L.Sendungen, L.Pakete, s, s > 0 ? L.Sendungen / s : 0.0, Masse > 0 ? s / Masse : 0.0,
                    Ok && L.Sendungen == N ? "" : " (fehlgeschlagen)");
        if (!Ok || L.Sendungen != N)
            Fehler = 1;
    }
    SetzeUhr(QDateTime());
    DM = nullptr;
    return Fehler;
}
