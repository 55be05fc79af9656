#pragma once
// Small helpers of the benchmark programs that build their own tables.

#include "platform/db/Database.h"

#include <QStringList>

#include <functional>

class QSqlDatabase;
class QSqlQuery;

namespace Bench {

// The CREATE TABLE and CREATE INDEX statements of the named tables from the
// set-up script, each without its closing semicolon.
QStringList SchemaStatements(const QStringList &Tabellen);

// Runs Sql on Q; false with the statement's start and the error on stderr.
bool Ausfuehren(QSqlQuery &Q, const QString &Sql);

// One figure: "<Name>: <Was>: N Zeilen in s: rate Zeilen/s (ratio des Masseneinfuegens)",
// Masse the bulk insert's rows per second of the same run.
void ZeigeRate(const QString &Name, const char *Was, int N, double s, double Masse);

// The consignment number of generated order i of customer 12.
QString AuftragNummer(int i);

// 1000 postcodes of station 7 and N orders of customer 12, numbered by
// AuftragNummer, with a price of their own (a weight change does not reprice
// them), in one transaction.
void FuellePlzUndAuftraege(QSqlDatabase &Db, QSqlQuery &Q, int N);

// A MariaDB server of the benchmark's own (the tests' server script) in the
// folder Ordner, on a free port of 127.0.0.1, with the empty database
// Datenbank; its connection in P. False with a message on stderr.
bool StarteMariaDb(const QString &Ordner, const QString &Datenbank, TDbConnectParams &P);
// The server of a former StarteMariaDb in Ordner again, on its data.
bool StarteMariaDbWieder(const QString &Ordner, const QString &Datenbank, TDbConnectParams &P);
void StoppeMariaDb(const QString &Ordner);
// Runs Lauf on a fresh SQLite station and on a MariaDB server of its own, or
// on one of them when Art is "sqlite" or "mariadb"; the results or-ed.
int AufBeidenDatenbanken(const QString &Art, const QString &Datenbank,
                         const std::function<int(const QString &Name, const TDbConnectParams &P)> &Lauf);

} // namespace Bench
