#pragma once
// Which database the station uses and how the program logs on to it.
//
// Keys of [Datenbank] in Trambel.ini beside those of the settings reader:
//   Backend      SQLite (default), MariaDB or MSSQL (SQL Server through ODBC)
//   SQLiteDatei  the SQLite file; default: data folder + "Trambel.db"
//   Server, Port the MariaDB server (default 127.0.0.1, 3306)
//   Datenbank    the MariaDB database (default "trambel")
//   ODBC         the ODBC connection string of SQL Server (without the log-on)
//   Benutzer     the log-on name of the station database (default "sa");
//                its password is [Datenbank] Kennwort
//   StationsNr   the station number a new database gets in its settings row
//                (default: the "/STAT_NR=" parameter, else 0)

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

extern TDbBackend DBBackend;
extern QString DBSQLiteDatei;
extern QString DBServer;
extern int DBPort;
extern QString DBDatenbank;
extern QString DBODBC;
extern QString DBBenutzer;
extern int DBNeueStationsNr;

// Reads the keys above from IniDateiName (missing file or keys: the defaults).
// False with a German message in Fehler when Backend names no known kind.
bool LeseDBVerbindung(const QStringList &Parameter = {}, QString *Fehler = nullptr);

// The connection values of the station database with the given log-on.
TDbConnectParams DBVerbindungsParameter(const QString &Benutzer, const QString &Passwort);

// The session folders set by the data module's creation (DMCreate.cpp).
extern QString SessionPrivateDir;
extern QString SessionNetFileDir;
