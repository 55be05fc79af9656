#include "BenchmarkHilfen.h"

#include "platform/db/Dataset.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace Bench {

QStringList SchemaStatements(const QStringList &Tabellen)
{
    QFile f(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/Fuelle_DB.sql");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList Ergebnis, Aktuell;
    bool Sammeln = false;
    static const QRegularExpression Kopf(QStringLiteral("^CREATE (UNIQUE )?(TABLE|INDEX) (\\w+)( ON (\\w+))?"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString &z : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString t = z.trimmed();
        if (!Sammeln) {
            const auto m = Kopf.match(t);
            if (!m.hasMatch())
                continue;
            const QString Tabelle = m.captured(2).compare("TABLE", Qt::CaseInsensitive) == 0 ? m.captured(3)
                                                                                               : m.captured(5);
            if (!Tabellen.contains(Tabelle, Qt::CaseInsensitive))
                continue;
            Sammeln = true;
        }
        Aktuell << z;
        if (t.endsWith(';')) {
            Ergebnis << Aktuell.join('\n').chopped(1);
            Aktuell.clear();
            Sammeln = false;
        }
    }
    return Ergebnis;
}

void ZeigeRate(const QString &Name, const char *Was, int N, double s, double Masse)
{
    const double Rate = s > 0 ? N / s : 0.0;
    std::printf("%s: %s: %d Zeilen in %.3f s: %.0f Zeilen/s (%.3f des Masseneinfuegens)\n", qPrintable(Name), Was, N,
                s, Rate, Masse > 0 ? Rate / Masse : 0.0);
}

QString AuftragNummer(int i) { return QStringLiteral("0012%1").arg(i, 8, 10, QLatin1Char('0')); }

void FuellePlzUndAuftraege(QSqlDatabase &Db, QSqlQuery &Q, int N)
{
    Db.transaction();
    for (int p = 0; p < 1000; ++p)
        Ausfuehren(Q, QStringLiteral("INSERT INTO PLZStat (PLZ, Land, Ort, Zone, Station, Tour) VALUES (%1, 'D', "
                                     "'Ort', 2, 7, %2)")
                          .arg(10000 + p)
                          .arg(p % 20));
    for (int i = 0; i < N; ++i)
        Ausfuehren(Q, QStringLiteral("INSERT INTO Vorgang (AuftrNr, FaNr, Anzahl, Gewicht, HandPreis, SendArtNr) "
                                     "VALUES ('%1', 12, 1, 1, 0, 2)")
                          .arg(AuftragNummer(i)));
    Db.commit();
}

bool Ausfuehren(QSqlQuery &Q, const QString &Sql)
{
    if (Q.exec(Sql))
        return true;
    std::fprintf(stderr, "%s\n%s\n", qPrintable(Sql.left(80)), qPrintable(Q.lastError().text()));
    return false;
}

namespace {

QString ServerSkript() { return QStringLiteral(TRAMBEL_SOURCE_DIR) + "/tests/fixtures/mariadb.sh"; }

} // namespace

namespace {

// Runs the server script with Befehl ("start" or "resume") on Ordner/mariadb
// and fills P; with Anlegen the database Datenbank is created.
bool Server(const QString &Befehl, const QString &Ordner, const QString &Datenbank, bool Anlegen, TDbConnectParams &P)
{
    const QString Server = Ordner + "/mariadb";
    if (QProcess::execute("bash", {ServerSkript(), Befehl, Server}) != 0) {
        std::fprintf(stderr, "MariaDB: der Server konnte nicht gestartet werden\n");
        return false;
    }
    QFile PortDatei(Server + "/port");
    PortDatei.open(QIODevice::ReadOnly);
    P = TDbConnectParams();
    P.Backend = TDbBackend::MariaDB;
    P.Host = "127.0.0.1";
    P.Port = QString::fromLatin1(PortDatei.readAll()).trimmed().toInt();
    P.User = "trambel";
    P.Password = "trambel";
    if (Anlegen) {
        const QString Verbindung = UniqueConnectionName("benchadmin");
        try {
            QSqlQuery Q(OpenDatabase(Verbindung, P));
            Q.exec("CREATE DATABASE " + Datenbank);
        } catch (const EDatabaseError &e) {
            std::fprintf(stderr, "MariaDB: %s\n", qPrintable(e.Message()));
        }
        CloseDatabase(Verbindung);
    }
    P.DatabaseName = Datenbank;
    return true;
}

} // namespace

bool StarteMariaDb(const QString &Ordner, const QString &Datenbank, TDbConnectParams &P)
{
    return Server("start", Ordner, Datenbank, true, P);
}

bool StarteMariaDbWieder(const QString &Ordner, const QString &Datenbank, TDbConnectParams &P)
{
    return Server("resume", Ordner, Datenbank, false, P);
}

void StoppeMariaDb(const QString &Ordner)
{
    QProcess::execute("bash", {ServerSkript(), "stop", Ordner + "/mariadb"});
}

int AufBeidenDatenbanken(const QString &Art, const QString &Datenbank,
                         const std::function<int(const QString &Name, const TDbConnectParams &P)> &Lauf)
{
    int Ergebnis = 0;
    if (Art != QLatin1String("mariadb")) {
        QTemporaryDir Ordner;
        TDbConnectParams P;
        P.Backend = TDbBackend::SQLite;
        P.FilePath = Ordner.filePath("station.db");
        Ergebnis |= Lauf(QStringLiteral("SQLite"), P);
    }
    if (Art != QLatin1String("sqlite")) {
        // a server of its own, on a free port, stopped at the end
        QTemporaryDir Ordner;
        TDbConnectParams P;
        if (!StarteMariaDb(Ordner.path(), Datenbank, P))
            return 1;
        Ergebnis |= Lauf(QStringLiteral("MariaDB"), P);
        StoppeMariaDb(Ordner.path());
    }
    return Ergebnis;
}

} // namespace Bench
