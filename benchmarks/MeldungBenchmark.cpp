// Writes the hub file ".EXP" for N generated orders of two parcels each (both
// scan kinds per parcel) on a fresh SQLite station database and prints the
// orders per second and how often the postcode zones were read.
// Usage: meldung_benchmark [N] (default 10000).

#include "BenchmarkHilfen.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"
#include "shipping/MeldungExport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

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
    for (const QString &s : Bench::SchemaStatements({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "ScanBemerkung",
                                              "PaketUPS", "Station", "PLZStat", "PLZStatA", "LandKenn"}))
        if (!Q.exec(s)) {
            std::fprintf(stderr, "Schema: %s\n", qPrintable(s.left(60)));
            return 1;
        }
    EigeneStatNr = 7;
    InitKurierGlobals();
    KurierListe = {KurierRec{1, "Wendrel", "WND", 7, 0, false}};
    KurierAnzahl = 1;
    KurierMaske = 1;
    HatSpalteVorgangHubProduktID = HatSpalteVorgangStatus = HatSpalteVorgangKepFeld = HatSpalteVorgangFixed =
        HatSpalteVersicherungsKosten = true;
    HatTabellePaketUPS = true;
    HatSpalteStationLinie = HatSpalteStationAbholLinie = true;
    ClearProduktRecListe(ProduktRecListe);
    ToServerDir = Ordner.path() + "/ToServer/";
    QDir().mkpath(ToServerDir);
    const QDate Tag(2015, 3, 5);
    SetzeUhr(QDateTime(Tag, QTime(20, 0)));

    // 200 postcodes, two stations, N orders of two parcels with both scan kinds each
    Db.transaction();
    Q.exec("INSERT INTO Station (StatNr, StatName, Linie, AbholLinie) VALUES (7, 'Sieben', 17, 27)");
    Q.exec("INSERT INTO Station (StatNr, StatName, Linie, AbholLinie) VALUES (12, 'Zwoelf', 112, 212)");
    for (int p = 0; p < 200; ++p)
        Q.exec(QStringLiteral("INSERT INTO PLZStat (PLZ, Land, Ort, QOVZone, Zone) VALUES (%1, 'D', 'Ort', %2, 1)")
                   .arg(10000 + p)
                   .arg(p % 4 + 1));
    QSqlQuery V(Db), P(Db), S(Db);
    V.prepare("INSERT INTO Vorgang (AuftrNr, AuftrDat, FaNr, FaName, LiefName, LiefAdr, LiefLand, LiefPlz, LiefOrt,"
              " LiefDatAv, LiefZeitBis, LiefStation, SendArtNr, HubProduktID, KurierId, Anzahl, Gewicht,"
              " EigenesGebiet, Status, Art1, Art2, Waehrung, AuftrStation, Tour) VALUES (?, ?, ?, 'Kunde', 'Empf',"
              " 'Weg 1', 'D', ?, 'Ort', ?, 12, 12, 5, -1, 1, 2, ?, 0, 0, 1, 0, 978, 7, 1)");
    P.prepare("INSERT INTO PaketInfo (AuftrNr, PaketNr, Gewicht, LaengeCM, BreiteCM, HoeheCM) VALUES (?, 1, ?, 40,"
              " 30, 20)");
    S.prepare("INSERT INTO ScanDat (ScanDatId, AuftrNr, ScanArtNr, Paket_Nr, ScanDatumZeit, ScanDatum,"
              " Paket_ZustandNr, ScanFiliale, Scan_MaNr, Scan_BeNr, Status, Status7, ScanReady)"
              " VALUES (?, ?, ?, ?, ?, ?, 0, 7, 3, 4, 0, 0, 0)");
    const QString Datum = Tag.toString("yyyy-MM-dd") + " 00:00:00";
    int ScanId = 0;
    for (int i = 0; i < N; ++i) {
        const QString Nr = QStringLiteral("0007%1").arg(i, 8, 10, QChar('0'));
        V.addBindValue(Nr);
        V.addBindValue(Datum);
        V.addBindValue(i % 150 + 1);
        V.addBindValue(QString::number(10000 + i % 200));
        V.addBindValue(Tag.addDays(1).toString("yyyy-MM-dd") + " 00:00:00");
        V.addBindValue(2.0 + i % 20);
        V.exec();
        P.addBindValue(Nr);
        P.addBindValue(1.0 + i % 5);
        P.exec();
        for (int Paket : {1, 2})
            for (int Art : {1, 2}) {
                S.addBindValue(++ScanId);
                S.addBindValue(Nr);
                S.addBindValue(Art);
                S.addBindValue(Paket);
                S.addBindValue(Tag.toString("yyyy-MM-dd") + (Art == 1 ? " 09:00:00" : " 17:00:00"));
                S.addBindValue(Datum);
                S.exec();
            }
    }
    Db.commit();
    V.finish();
    P.finish();
    S.finish();
    Q.finish();

    QElapsedTimer Uhr;
    Uhr.start();
    TQuery Bereich;
    Bereich.SetDatabaseName(Dm.DatabaseTWName);
    Dm.SetzeMeldungBereichSql(Bereich, KurierQov, Tag, Tag);
    Bereich.Open();
    const double Lesen = Uhr.nsecsElapsed() / 1e9;
    TMeldungExport Export;
    Export.BisDatum = Tag;
    bool Da = false;
    const bool Ok = Export.ErstelleExpDatei(0, Bereich, Da);
    const double Sekunden = Uhr.nsecsElapsed() / 1e9;
    const QString Datei = Dm.GetExpFileNameAusStation(7, ".EXP", Tag);
    std::printf("Hub-Export: %d Auftraege (%d Pakete) in %.3f s (Kategorie gelesen in %.3f s): %.0f Auftraege/s\n",
                Export.ExportierteSendungen, Export.ExportiertePakete, Sekunden, Lesen,
                Sekunden > 0 ? Export.ExportierteSendungen / Sekunden : 0.0);
    std::printf("Zonen gelesen: %d, Datei %s: %lld Bytes%s\n", Export.ZonenAbfragen(),
                qPrintable(QFileInfo(Datei).fileName()), static_cast<long long>(QFileInfo(Datei).size()),
                Ok && Da ? "" : " (Export fehlgeschlagen)");
    SetzeUhr(QDateTime());
    DM = nullptr;
    return Ok && Da ? 0 : 1;
}
