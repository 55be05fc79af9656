// Writes the ".EXS" scan files of N generated customer-module orders (two
// scans each: kinds 2 and 7, twenty customers) and the recipient list of the
// same orders (one line per delivery scan), and prints the lines per second of
// both beside a plain prepared bulk insert of as many rows measured in the
// same run, on SQLite and on a MariaDB server of its own.
//   empfaenger_benchmark [N] [sqlite|mariadb|beide]     (default 10000 orders)

#include "BenchmarkHilfen.h"
#include "Station.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/pickup/Empfaengerliste.h"
#include "data/exchange/pickup/KdModScanExport.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int Meldungen = 0;

// N rows into a table of its own: one prepared statement, one transaction.
double Masseneinfuegen(QSqlDatabase &Db, int N)
{
    QSqlQuery Q(Db);
    Q.exec("DROP TABLE IF EXISTS Vergleich");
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

bool FuelleAuftraege(QSqlDatabase &Db, int N)
{
    QSqlQuery Q(Db);
    Db.transaction();
    Q.exec("INSERT INTO Station (StatNr, StatName) VALUES (7, 'Köln')");
    Q.exec("INSERT INTO Station (StatNr, StatName) VALUES (12, 'Berlin')");
    QSqlQuery V(Db), S(Db);
    V.prepare("INSERT INTO Vorgang (AuftrNr, AuftrDat, FaNr, FaName, SonderZ2, SendArtNr, Anzahl, Gewicht, LiefName, "
              "LiefAnsprech, LiefAdr, LiefLand, LiefPlz, LiefOrt, LiefDatAv, LiefZeitVon, LiefZeitBis, AuftrStation, "
              "LiefStation, LiefAnweisung, ProjektNr) VALUES (?, ?, ?, 'Kunde', 1, 2, 1, ?, ?, 'Frau Weiß', "
              "'Hauptstraße 12', 'D', ?, 'Berlin', ?, 8, 17, 7, 12, 'Bitte klingeln', 'P1')");
    S.prepare("INSERT INTO ScanDat (ScanDatId, AuftrNr, Paket_Nr, ScanArtNr, Paket_ZustandNr, ScanFiliale, Scan_MaNr, "
              "Scan_BeNr, ScanDatumZeit, ScanDatum, ScanReady, EName) VALUES (?, ?, 1, ?, 1, 12, 3, 4, ?, ?, 1, ?)");
    const QString Tag = QStringLiteral("2025-03-04 00:00:00");
    int Id = 0;
    for (int i = 0; i < N; ++i) {
        const QString Nr = QStringLiteral("0007%1").arg(i, 8, 10, QChar('0'));
        V.addBindValue(Nr);
        V.addBindValue(Tag);
        V.addBindValue(100 + i % 20);
        V.addBindValue(2.0 + i % 20);
        V.addBindValue(QStringLiteral("Müller & Söhne %1").arg(i));
        V.addBindValue(QString::number(10000 + i % 9000));
        V.addBindValue(QStringLiteral("2025-03-05 00:00:00"));
        if (!V.exec()) {
            std::fprintf(stderr, "Vorgang: %s\n", qPrintable(V.lastError().text()));
            return false;
        }
        for (int Art : {2, 7}) {
            S.addBindValue(++Id);
            S.addBindValue(Nr);
            S.addBindValue(Art);
            S.addBindValue(Art == 2 ? QStringLiteral("2025-03-04 18:00:00") : QStringLiteral("2025-03-05 10:30:00"));
            S.addBindValue(Art == 2 ? Tag : QStringLiteral("2025-03-05 00:00:00"));
            S.addBindValue(Art == 7 ? QStringLiteral("Jürgen") : QString());
            if (!S.exec()) {
                std::fprintf(stderr, "ScanDat: %s\n", qPrintable(S.lastError().text()));
                return false;
            }
        }
    }
    Db.commit();
    V.finish();
    S.finish();
    return true;
}

void Zeige(const QString &Name, const char *Was, int Zeilen, double s, double Masse, int N)
{
    const double Rate = s > 0 ? Zeilen / s : 0.0;
    const double MasseRate = Masse > 0 ? N / Masse : 0.0;
    std::printf("%s: %s: %d Zeilen in %.3f s: %.0f Zeilen/s, Verhaeltnis zum Masseneinfuegen %s\n", qPrintable(Name),
                Was, Zeilen, s, Rate, qPrintable(Bench::Verhaeltnis(Rate, MasseRate)));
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
    for (const QString &s : Bench::SchemaStatements({"Vorgang", "AbholAdr", "PaketInfo", "ScanDat", "ScanBemerkung",
                                                     "Station", "PLZStat", "LandKenn"}))
        if (!Bench::Ausfuehren(Q, s))
            return 1;
    EigeneStatNr = 7;
    if (!FuelleAuftraege(Db, N))
        return 1;
    QTemporaryDir Ordner;
    ToServerDir = Ordner.path() + "/ToServer/";
    QDir().mkpath(ToServerDir);
    SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(18, 0)));

    QElapsedTimer Uhr;
    Uhr.start();
    const TKdModScanExport E = ExportiereKdModScans(Dm, QDate(2025, 3, 3), QDate(2025, 3, 5));
    const double Exs = Uhr.nsecsElapsed() / 1e9;
    const double MasseExs = Masseneinfuegen(Db, E.Zeilen);
    Zeige(Name, "EXS-Dateien", E.Zeilen, Exs, MasseExs, E.Zeilen);
    bool Ok = E.Ergebnis == TKdModScanExport::Geschrieben && E.Zeilen == 2 * N && E.Dateien.size() == std::min(N, 20);

    TEmpfaengerlisteWahl W;
    W.Von = QDate(2025, 3, 3);
    W.Bis = QDate(2025, 3, 5);
    W.Datei = Ordner.path() + "/Empfaengerliste.txt";
    W.MitKopf = true;
    Uhr.restart();
    const TEmpfaengerliste L = SchreibeEmpfaengerliste(Dm, W);
    const double Liste = Uhr.nsecsElapsed() / 1e9;
    const double MasseListe = Masseneinfuegen(Db, L.Zeilen);
    Zeige(Name, "Empfaengerliste", L.Zeilen, Liste, MasseListe, L.Zeilen);
    Ok = Ok && L.Ergebnis == TEmpfaengerliste::Geschrieben && L.Zeilen == N;
    if (!Ok)
        std::printf("%s: ein Lauf ist gescheitert (%s%s)\n", qPrintable(Name), qPrintable(E.Fehler),
                    qPrintable(L.Fehler));
    SetzeUhr(QDateTime());
    DM = nullptr;
    return Ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const QString Art = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("beide");
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.kind != "TMsgForm") {
            ++Meldungen;
            std::fprintf(stderr, "Meldung: %s\n", qPrintable(R.text));
        }
        return 1;
    });
    const int Ergebnis = Bench::AufBeidenDatenbanken(
        Art, QStringLiteral("empfaenger_bench"), [N](const QString &Name, const TDbConnectParams &P) { return Lauf(Name, P, N); });
    if (Meldungen > 0)
        std::printf("%d Meldungen\n", Meldungen);
    return Ergebnis;
}
