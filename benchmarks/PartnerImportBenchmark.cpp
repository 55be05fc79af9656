// Imports a generated ETL routing file and an NCL "stplz.DAT" of N lines and
// transfers N DeKu zones into PLZStat (in the window's steps of 200 rows, each
// in its transaction), then inserts N rows with one prepared statement in one
// transaction, and prints the lines per second of each and their ratio to
// that plain insert, on SQLite and on a MariaDB server of its own.
//   partner_import_benchmark [N] [sqlite|mariadb|beide]    (default 20000, beide)

#include "BenchmarkHilfen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/shipping/DeKuZonen.h"
#include "data/shipping/KurierImport.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int Meldungen = 0;

bool Schreibe(const QString &Datei, const QByteArray &Inhalt)
{
    QFile F(Datei);
    return F.open(QIODevice::WriteOnly) && F.write(Inhalt) == Inhalt.size();
}

QString Plz(int i) { return QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0')); }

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
    for (const QString &s : Bench::SchemaStatements({"EtlPLZ", "NCLPLZ", "SettingExt", "DeKuRouting", "PLZStat"}))
        if (!Bench::Ausfuehren(Q, s))
            return 1;
    if (!Bench::Ausfuehren(Q, "CREATE TABLE MassenPLZ (Routing VARCHAR(255), Land VARCHAR(255), PLZVon VARCHAR(255), "
                              "PLZBis VARCHAR(255), Preis DOUBLE PRECISION, LiefZeitBis1 DATETIME)"))
        return 1;
    EigeneStatNr = 7;
    InitKurierGlobals();

    QTemporaryDir Ordner;
    const QString Eingang = Ordner.path() + "/";
    QByteArray Etl = "Routing;Land;Von;Bis;Preis;BisKg;ProKg;PreisKg;Zeit1;Preis1;Zeit2;Preis2;WE;Aktiv\r\n";
    QByteArray Ncl;
    for (int i = 0; i < N; ++i) {
        Etl += ToCp1252(QStringLiteral("R%1;DE;%2;%3;%4,5;10;0,25;1;10:00;5;12:00;3;0;ON\r\n")
                            .arg(i % 500)
                            .arg(Plz(i))
                            .arg(Plz(i))
                            .arg(i % 7));
        Ncl += QStringLiteral("D  %1%2\r\n").arg(i, 5, 10, QLatin1Char('0')).arg(1 + i % 900, 3, 10, QLatin1Char('0')).toLatin1();
    }
    if (!Schreibe(Eingang + "Routing.ETL", Etl) || !Schreibe(Eingang + "NVstplz.DAT", Ncl)
        || !Schreibe(Eingang + "NVzuste.DAT", "      081 Schweiz\r\n") || !Schreibe(Eingang + "NVgebie.DAT", "D  00000A    \r\n")
        || !Bench::Ausfuehren(Q, "INSERT INTO SettingExt (KurierID, AnzahlFelder, FeldWert03) VALUES (8, 3, 'NV')"))
        return 1;

    // the postcodes and their DeKu zones
    Db.transaction();
    Q.prepare("INSERT INTO PLZStat (PLZ, Land, Ort, Zone, QOVZone) VALUES (?, 'D', 'Ort', 0, 0)");
    QSqlQuery R(Db);
    R.prepare("INSERT INTO DeKuRouting (Land, PLZ, Zone) VALUES ('D', ?, ?)");
    for (int i = 0; i < N; ++i) {
        Q.addBindValue(i + 1);
        Q.exec();
        R.addBindValue(QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        R.addBindValue(QString(QChar("ABC"[i % 3])));
        R.exec();
    }
    Q.finish();
    R.finish();
    Db.commit();

    QString Datei;
    QElapsedTimer Uhr;
    Uhr.start();
    const bool EtlOk = KurierImport::EtlRouting(Eingang, true, Datei);
    const double EtlZeit = Uhr.nsecsElapsed() / 1e9;
    Uhr.restart();
    const bool NclOk = KurierImport::NclRouting(Eingang, true, Datei);
    const double NclZeit = Uhr.nsecsElapsed() / 1e9;
    Uhr.restart();
    QVector<DeKuZonen::TRouting> Zeilen;
    bool ZonenOk = DeKuZonen::LiesRoutings(Zeilen);
    QString Anweisung, Meldung;
    int Fertig = 0;
    for (int Von = 0; ZonenOk && Von < Zeilen.size(); Von += 200)
        ZonenOk = DeKuZonen::SchreibeZonen(Zeilen, Von, Von + 200, Fertig, Anweisung, Meldung);
    const double ZonenZeit = Uhr.nsecsElapsed() / 1e9;

    // the yardstick: as many rows with one prepared statement in one transaction
    Uhr.restart();
    Db.transaction();
    QSqlQuery M(Db);
    M.prepare("INSERT INTO MassenPLZ (Routing, Land, PLZVon, PLZBis, Preis, LiefZeitBis1) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < N; ++i) {
        M.addBindValue(QStringLiteral("R%1").arg(i % 500));
        M.addBindValue(QStringLiteral("D"));
        M.addBindValue(Plz(i));
        M.addBindValue(Plz(i));
        M.addBindValue(i % 7 + 0.5);
        M.addBindValue(QDateTime(QDate(2000, 1, 1), QTime(10, 0)));
        if (!M.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(M.lastError().text()));
            return 1;
        }
    }
    M.finish();
    Db.commit();
    const double Masse = Uhr.nsecsElapsed() / 1e9;
    const double MasseRate = Masse > 0 ? N / Masse : 0;

    Bench::Ausfuehren(Q, "SELECT COUNT(*) FROM EtlPLZ");
    const int EtlZeilen = Q.next() ? Q.value(0).toInt() : -1;
    Bench::Ausfuehren(Q, "SELECT COUNT(*) FROM NCLPLZ");
    const int NclZeilen = Q.next() ? Q.value(0).toInt() : -1;
    Bench::Ausfuehren(Q, "SELECT COUNT(*) FROM PLZStat WHERE Zone > 0");
    const int Zonen = Q.next() ? Q.value(0).toInt() : -1;
    Q.finish();

    Bench::ZeigeRate(Name, "ETL-Routing importiert", N, EtlZeit, MasseRate);
    Bench::ZeigeRate(Name, "NCL stplz.DAT importiert", N, NclZeit, MasseRate);
    Bench::ZeigeRate(Name, "DeKu-Zonen uebertragen (200 je Schritt)", N, ZonenZeit, MasseRate);
    std::printf("%s: Masseneinfuegen (vorbereitete Anweisung, eine Transaktion): %d Zeilen in %.3f s: %.0f Zeilen/s\n",
                qPrintable(Name), N, Masse, MasseRate);
    std::printf("%s: EtlPLZ %d, NCLPLZ %d, PLZStat mit Zone %d%s\n", qPrintable(Name), EtlZeilen, NclZeilen, Zonen,
                EtlOk && NclOk && ZonenOk ? "" : " (ein Lauf ist gescheitert)");
    if (Meldungen > 0)
        std::printf("%s: %d Meldungen\n", qPrintable(Name), Meldungen);
    Meldungen = 0;
    DM = nullptr;
    return EtlOk && NclOk && ZonenOk ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const QString Art = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("beide");
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.kind != "TMsgForm") {
            ++Meldungen;
            std::fprintf(stderr, "Meldung: %s\n", qPrintable(R.text));
        }
        return 1;
    });
    return Bench::AufBeidenDatenbanken(Art, QStringLiteral("partner_bench"),
                                       [N](const QString &Name, const TDbConnectParams &P) { return Lauf(Name, P, N); });
}
