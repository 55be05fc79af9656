#pragma once
// Schema flags, version marks and start-up flags of the data module's
// creation; the probes and patches are methods of TDM (data/Schema.cpp).

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// Version this program records in table Versionen.
inline constexpr const char *ProgrammVersionsNr = "8.0.18";

extern int AktScriptNr;               // highest recorded script number
extern bool NeuereVersionRegistriert; // a newer program version is recorded in Versionen
extern bool ErsteAnpassungFrage;      // the first column patch of this run still asks
extern QString VersionsZusatz;        // version field of the hub export
extern bool Station760Labels;

extern bool HatTabelleVorgDiff;
extern bool HatTabellePaketUPS;
extern bool HatTabelleVorgangInfo; // the notes of the orders
extern bool HatTabelleDexRouting;
extern bool HatTabellePreisWertS;
// The journals that bring each return and each booked delivery scan to the hub once.
extern bool HatTabelleRetourenLauf;
extern bool HatTabelleZustellExport;
extern bool HatSpalteStationLinie;
extern bool HatSpalteStationAbholLinie;
extern bool HatSpalteStationEMail;
extern bool HatSpalteVorgangKepFeld;
extern bool HatSpalteVorgangStatus;
extern bool HatSpalteVorgangFixed;
extern bool HatSpalteVorgangHubProduktID;
extern bool HatSpalteStationExtEMail;
extern bool HatSpalteVersicherungsKosten;
extern bool HatSpaltePreiseTZ12;

// The file name of the running program as Versionen keys it.
QString ProgrammDateiName();

// A T-SQL statement for the station's backend: on SQLite and MariaDB the schema
// prefix "dbo.", CLUSTERED/NONCLUSTERED and the brackets of [names] are left
// out (never inside literals); SQL Server gets the text unchanged.
QString SqlFuerBackend(const QString &Sql, TDbBackend Backend);
// A GRANT statement: the network user's rights of SQL Server. SQLite and MariaDB
// keep their rights outside the station database, so there it counts as done.
bool IstGrantOhneWirkung(const QString &Sql, TDbBackend Backend);

// A CREATE, ALTER or DROP statement: it goes to the backend without the dialect
// adapter, whose function rewrites (Char(n) and the like) would change column types.
bool IstDdl(const QString &Sql);

// The statements a database update may hold: CREATE TABLE/INDEX, ALTER TABLE
// ... ADD, DROP TABLE/INDEX, INSERT, UPDATE, DELETE and GRANT.
bool IstErlaubteScriptAnweisung(const QString &Anweisung);

// The indexes of the program's searches on large tables. The set-up script
// creates them; the patch SuchIndizesPatch adds the missing ones to an older
// station database and is recorded in table Updates once all are there.
struct TIndexDef {
    QString Name, Tabelle;
    QStringList Spalten;
};
const QList<TIndexDef> &SuchIndizes();
extern const QString SuchIndizesPatch;
