// The master-data export over N generated rows of each list: the domestic and
// the international postcode list and the depot list written as text files,
// then N rows inserted with one prepared statement in one transaction; prints
// the lines per second of each list and its ratio to that plain insert, on
// SQLite and on a MariaDB server of its own.
//   stammdaten_benchmark [N] [sqlite|mariadb|beide]    (default 100000, beide)

#include "BenchmarkHilfen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "exchange/hub/UExportStammDaten.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int Meldungen = 0;

bool Fuelle(QSqlDatabase &Db, int N)
{
    Db.transaction();
    QSqlQuery P(Db), A(Db), S(Db);
    P.prepare("INSERT INTO PLZStat (PLZ, Land, Ort, Station, Zone, Laufzeit, LaufzeitMax, QOVZone, AbholZeitMin1,"
              " AbholZeitMax1, AbholZeitMin2, AbholZeitMax2) VALUES (?, 'D', ?, ?, 1, 1, 2, ?, 800, 1200, 1300, 1700)");
    A.prepare("INSERT INTO PLZStatA (PLZ, Land, Ort, Station, Zone, Laufzeit, LaufzeitMax, QOVZone) VALUES"
              " (?, ?, ?, ?, 1, 2, 3, ?)");
    S.prepare("INSERT INTO Station (StatNr, StatName, StatKennung, StatStatLeiter, StatStrasse, StatLand, StatPLZ,"
              " StatOrt, StatTelefon, StatFax, StatBemerkung, DepotStatus, eMail) VALUES (?, ?, 'K', 'Leitung',"
              " 'Hauptstraße 1', 'D', '01067', 'Dresden', '0351 1', '0351 2', 'Rampe 3', 1, 'depot@example.org')");
    for (int i = 0; i < N; ++i) {
        P.addBindValue(i + 1);
        P.addBindValue(QStringLiteral("Ort %1").arg(i % 997));
        P.addBindValue(i % 400 + 1);
        P.addBindValue(i % 9 + 1);
        A.addBindValue(QString::number(100000 + i));
        A.addBindValue(QStringList{"A", "F", "NL", "PL"}[i % 4]);
        A.addBindValue(QStringLiteral("Ville %1").arg(i % 991));
        A.addBindValue(i % 50 + 500);
        A.addBindValue(i % 9 + 1);
        S.addBindValue(i + 1);
        S.addBindValue(QStringLiteral("Depot %1").arg(i));
        if (!P.exec() || !A.exec() || !S.exec()) {
            std::fprintf(stderr, "Fuellen: %s %s %s\n", qPrintable(P.lastError().text()),
                         qPrintable(A.lastError().text()), qPrintable(S.lastError().text()));
            Db.rollback();
            return false;
        }
    }
    P.finish();
    A.finish();
    S.finish();
    return Db.commit();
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
    for (const QString &s : Bench::SchemaStatements({"PLZStat", "PLZStatA", "Station"}))
        if (!Bench::Ausfuehren(Q, s))
            return 1;
    if (!Bench::Ausfuehren(Q, "CREATE TABLE MassenPLZ (PLZ INTEGER, Land VARCHAR(3), Ort VARCHAR(50), Station "
                              "INTEGER, Laufzeit INTEGER, LaufzeitMax INTEGER, QOVZone INTEGER)"))
        return 1;
    Q.finish();
    if (!Fuelle(Db, N))
        return 1;

    QTemporaryDir Ordner;
    struct Liste {
        const char *Was;
        int Bit;
        const char *Datei;
        bool Spezial;
    };
    TAbholZonen Zonen{};
    Zonen[0] = {15, 90, 30, 60};
    QList<double> Zeiten;
    QList<qint64> Groessen;
    bool Ok = true;
    const QList<Liste> Listen{{"PLZ national exportiert", slPlzNational, "PLZNat.txt", false},
                              {"PLZ national, spezielle Form", slPlzNational, "PLZNatSpezial.txt", true},
                              {"PLZ international exportiert", slPlzInternational, "PLZInt.txt", false},
                              {"Depots exportiert", slDepots, "Depots.txt", false}};
    QElapsedTimer Uhr;
    for (const Liste &L : Listen) {
        TStammListenAuftrag A;
        A.Liste = L.Bit;
        A.Datei = Ordner.filePath(QString::fromLatin1(L.Datei));
        A.Kopf = true;
        A.Spezial = L.Spezial;
        A.Zonen = Zonen;
        Uhr.restart();
        Ok = SchreibeStammListe(A, {}) == TStammExportErgebnis::Geschrieben && Ok;
        Zeiten << Uhr.nsecsElapsed() / 1e9;
        Groessen << QFileInfo(A.Datei).size();
    }

    // the yardstick: as many rows with one prepared statement in one transaction
    Uhr.restart();
    Db.transaction();
    QSqlQuery M(Db);
    M.prepare("INSERT INTO MassenPLZ (PLZ, Land, Ort, Station, Laufzeit, LaufzeitMax, QOVZone) VALUES (?, ?, ?, ?, ?,"
              " ?, ?)");
    for (int i = 0; i < N; ++i) {
        M.addBindValue(i + 1);
        M.addBindValue(QStringLiteral("D"));
        M.addBindValue(QStringLiteral("Ort %1").arg(i % 997));
        M.addBindValue(i % 400 + 1);
        M.addBindValue(1);
        M.addBindValue(2);
        M.addBindValue(i % 9 + 1);
        if (!M.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(M.lastError().text()));
            return 1;
        }
    }
    M.finish();
    Db.commit();
    const double Masse = Uhr.nsecsElapsed() / 1e9;
    const double MasseRate = Masse > 0 ? N / Masse : 0;

    for (int i = 0; i < Listen.size(); ++i)
        Bench::ZeigeRate(Name, Listen[i].Was, N, Zeiten[i], MasseRate);
    std::printf("%s: Masseneinfuegen (vorbereitete Anweisung, eine Transaktion): %d Zeilen in %.3f s: %.0f Zeilen/s\n",
                qPrintable(Name), N, Masse, MasseRate);
    std::printf("%s: Dateien %lld, %lld, %lld, %lld Bytes%s\n", qPrintable(Name), static_cast<long long>(Groessen[0]),
                static_cast<long long>(Groessen[1]), static_cast<long long>(Groessen[2]),
                static_cast<long long>(Groessen[3]), Ok ? "" : " (ein Export ist gescheitert)");
    if (Meldungen > 0)
        std::printf("%s: %d Meldungen\n", qPrintable(Name), Meldungen);
    Meldungen = 0;
    DM = nullptr;
    return Ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString Art = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("beide");
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        ++Meldungen;
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(R.text));
        return 1;
    });
    return Bench::AufBeidenDatenbanken(Art, QStringLiteral("stammdaten_bench"),
                                       [N](const QString &Name, const TDbConnectParams &P) { return Lauf(Name, P, N); });
}
