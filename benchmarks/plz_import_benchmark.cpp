// Imports a generated postcode update file of N lines into PLZStat, once in
// each routing mode (1: through the own network, 2: carrier by hand), with
// half of the places already there; then inserts N rows with one prepared
// statement in one transaction, and prints the lines per second of each and
// their ratio to that plain insert, on SQLite and on a MariaDB server of its own.
//   plz_import_benchmark [N] [sqlite|mariadb|beide]    (default 20000, beide)

#include "BenchmarkHilfen.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/UpdateTabellen.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogSeam.h"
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
int RoutingAntwort = mrYes;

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
    for (const QString &s : Bench::SchemaStatements({"PLZStat", "LandKenn"}))
        if (!Bench::Ausfuehren(Q, s))
            return 1;
    if (!Bench::Ausfuehren(Q, "CREATE TABLE MassenPLZ (PLZ INTEGER, Land VARCHAR(3), Ort VARCHAR(50), Station INTEGER, "
                              "QOVZone INTEGER, Laufzeit INTEGER, MaxAnfahrtZeit INTEGER, Kuriere INTEGER, Zone INTEGER)"))
        return 1;
    InitKurierGlobals();
    PLZNatAutoExport = false;

    // half of the places are there already, with another carrier's bit
    Db.transaction();
    Q.prepare("INSERT INTO PLZStat (PLZ, Land, Ort, Station, Kuriere) VALUES (?, 'D', ?, 5, 2)");
    for (int i = 0; i < N; i += 2) {
        Q.addBindValue(10000 + i);
        Q.addBindValue(QStringLiteral("Ort %1").arg(i));
        Q.exec();
    }
    Q.finish();
    Db.commit();

    QTemporaryDir Ordner;
    const QString Eingang = Ordner.path() + "/";
    QByteArray Text;
    for (int i = 0; i < N; ++i)
        Text += QStringLiteral("D;%1;Ort %2;%3;%4;1;30\r\n").arg(10000 + i).arg(i).arg(1 + i % 4).arg(i % 10 == 0 ? 99 : 1 + i % 50).toLatin1();
    {
        QFile F(Eingang + "PLZStat.txt");
        if (!F.open(QIODevice::WriteOnly) || F.write(Text) != Text.size())
            return 1;
    }

    bool Ok = true;
    double Zeit[2] = {0, 0};
    for (int Modus = 0; Modus < 2; ++Modus) {
        RoutingAntwort = Modus == 0 ? mrYes : mrNo;
        TUpdateTabellen T(Dm);
        int Listen = 0;
        QElapsedTimer Uhr;
        Uhr.start();
        Ok = Ok && T.Vorbereiten(uaPlzZeilen, "PLZStat.txt") && T.LiesDatei(uaPlzZeilen, Eingang, "PLZStat.txt")
             && T.Abschliessen(uaPlzZeilen, "PLZStat.txt", Listen);
        Zeit[Modus] = Uhr.nsecsElapsed() / 1e9;
    }

    // the yardstick: as many rows with one prepared statement in one transaction
    QElapsedTimer Uhr;
    Uhr.start();
    Db.transaction();
    QSqlQuery M(Db);
    M.prepare("INSERT INTO MassenPLZ (PLZ, Land, Ort, Station, QOVZone, Laufzeit, MaxAnfahrtZeit, Kuriere, Zone) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)");
    for (int i = 0; i < N; ++i) {
        M.addBindValue(10000 + i);
        M.addBindValue(QStringLiteral("D"));
        M.addBindValue(QStringLiteral("Ort %1").arg(i));
        M.addBindValue(1 + i % 50);
        M.addBindValue(1 + i % 4);
        M.addBindValue(1);
        M.addBindValue(30);
        M.addBindValue(1);
        if (!M.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(M.lastError().text()));
            return 1;
        }
    }
    M.finish();
    Db.commit();
    const double Masse = Uhr.nsecsElapsed() / 1e9;
    const double MasseRate = Masse > 0 ? N / Masse : 0;

    Bench::Ausfuehren(Q, "SELECT COUNT(*) FROM PLZStat WHERE Station > 0");
    const int Zeilen = Q.next() ? Q.value(0).toInt() : -1;
    Q.finish();

    Bench::ZeigeRate(Name, "PLZ-Datei, Modus 1 (komplett ueber das eigene Netz)", N, Zeit[0], MasseRate);
    Bench::ZeigeRate(Name, "PLZ-Datei, Modus 2 (Kurier manuell)", N, Zeit[1], MasseRate);
    std::printf("%s: Masseneinfuegen (vorbereitete Anweisung, eine Transaktion): %d Zeilen in %.3f s: %.0f Zeilen/s\n",
                qPrintable(Name), N, Masse, MasseRate);
    std::printf("%s: PLZStat mit Station %d%s\n", qPrintable(Name), Zeilen, Ok ? "" : " (ein Lauf ist gescheitert)");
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
    const int N = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const QString Art = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("beide");
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &R) {
        if (R.text.startsWith(QLatin1String("Wie sollen Stationen")))
            return RoutingAntwort;
        ++Meldungen;
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(R.text));
        return int(mrOk);
    });
    return Bench::AufBeidenDatenbanken(Art, QStringLiteral("plz_bench"),
                                       [N](const QString &Name, const TDbConnectParams &P) { return Lauf(Name, P, N); });
}
