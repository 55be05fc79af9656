/*
 * Turns the [Datenbank] section of the ini file and the start parameters into process-wide
 * variables, and packs these into the record that opens a connection. LeseDBVerbindung has to run
 * first, as DMCreate does; until then the initial values below apply. DBVerbindungsParameter reads
 * the variables anew at each call, so a change to DBSQLiteDatei redirects the connections opened
 * afterwards. DMCreate relies on this during a set-up.
 */
#include "data/DBVerbindung.h"

#include "data/Globals.h"
#include "platform/ini/IniFile.h"
#include "platform/sys/Folders.h"

TDbBackend DBBackend = TDbBackend::SQLite;
// Empty until LeseDBVerbindung runs, because the default path depends on DatenVerzeichnis.
QString DBSQLiteDatei;
QString DBServer = QStringLiteral("127.0.0.1");
int DBPort = 3306;
QString DBDatenbank = QStringLiteral("trambel");
QString DBODBC;
QString DBBenutzer = QStringLiteral("sa");
int DBNeueStationsNr = 0;

bool LeseDBVerbindung(const QStringList &Parameter, QString *Fehler)
{
    const TIniFile Ini(IniDateiName);
    const QString S = QStringLiteral("Datenbank");
    const QString Backend = Ini.ReadString(S, QStringLiteral("Backend"), QStringLiteral("SQLite")).trimmed();
    bool Bekannt = true;
    // Case and outer spaces do not matter, so " mysql " selects MariaDB. An unknown name leaves
    // DBBackend as it was; the other keys are still read, and the caller has to act on the false
    // result.
    if (Backend.compare(QLatin1String("MariaDB"), Qt::CaseInsensitive) == 0
        || Backend.compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0)
        DBBackend = TDbBackend::MariaDB;
    else if (Backend.compare(QLatin1String("MSSQL"), Qt::CaseInsensitive) == 0
             || Backend.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0)
        DBBackend = TDbBackend::MSSQL;
    else if (Backend.isEmpty() || Backend.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        DBBackend = TDbBackend::SQLite;
    else
        Bekannt = false; // a typo must not open a new local database
    if (!Bekannt && Fehler)
        *Fehler = QStringLiteral("Die Datenbankart \"") + Backend + QStringLiteral("\" ([Datenbank] Backend in ")
            + IniDateiName + QStringLiteral(") ist unbekannt.\r\nMöglich sind SQLite, MariaDB und MSSQL.");

    const QString Datei = Ini.ReadString(S, QStringLiteral("SQLiteDatei"), QString());
    // An empty entry counts as a missing one.
    DBSQLiteDatei = Datei.isEmpty() ? DatenVerzeichnis + QStringLiteral("Trambel.db") : Folders::NativePath(Datei);
    DBServer = Ini.ReadString(S, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    DBPort = Ini.ReadInteger(S, QStringLiteral("Port"), 3306);
    DBDatenbank = Ini.ReadString(S, QStringLiteral("Datenbank"), QStringLiteral("trambel"));
    DBODBC = Ini.ReadString(S, QStringLiteral("ODBC"), QString());
    DBBenutzer = Ini.ReadString(S, QStringLiteral("Benutzer"), QStringLiteral("sa"));

    int StatNr = 0;
    // "/stat_nr= 12" gives 12, text that is no number gives 0, and the last matching parameter
    // wins. The number is only the default for the ini key, which takes precedence.
    for (const QString &p : Parameter)
        if (p.startsWith(QLatin1String("/STAT_NR"), Qt::CaseInsensitive) && p.contains(QLatin1Char('=')))
            StatNr = p.mid(p.indexOf(QLatin1Char('=')) + 1).trimmed().toInt();
    DBNeueStationsNr = Ini.ReadInteger(S, QStringLiteral("StationsNr"), StatNr);
    return Bekannt;
}

// Fills the fields for every backend, whichever one is selected. The log-on comes from the caller,
// so the same target can be opened under another user.
TDbConnectParams DBVerbindungsParameter(const QString &Benutzer, const QString &Passwort)
{
    TDbConnectParams P;
    P.Backend = DBBackend;
    P.FilePath = DBSQLiteDatei;
    P.Host = DBServer;
    P.Port = DBPort;
    P.DatabaseName = DBDatenbank;
    P.User = Benutzer;
    P.Password = Passwort;
    P.OdbcConnectString = DBODBC;
    return P;
}
