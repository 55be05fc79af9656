#pragma once
// Replication identity of the running database, the stamp functions that every
// writer of a replicated table calls, and the deletion log (table Deleted).

#include "data/Globals.h"

#include <QString>

class TQuery;

// ---- replication identity ----
// [System] DataTransfer: replication with partner databases is configured.
inline bool &ReplDataTransfer = OptDataTransfer;
// Replication is active when [System] DataTransfer or [Call Center] Call Center is set.
bool ReplAktiv();
extern int ReplSubId;              // -1 RG-Station, SubId of a branch or sub-franchisee, else 0
extern QChar ReplStatTyp;          // 'R', 'Z', 'C', 'F', 'S' or blank
extern int ReplStationsId;
extern int ReplAuftragStation;     // ordering station of new orders
inline int &ReplGebietsStation = ReplAuftragStation; // the area station: the same value
extern QString ReplImportPfad;
extern QString ReplExportPfad;

// The own station type: the letter of the first SubDB row ("R" marks the RG station).
inline QChar &StatTyp = ReplStatTyp;

bool IsReplAussenstelle();
bool IsReplFranchiseCenter();
bool IsReplRGStation();
void SetReplStation(int SubId, QChar StatTyp, int StationsId, int PLZIndex);
// Back to the empty identity of a program start (ReplAuftragStation := EigeneStatNr).
void ResetReplStation();

// ---- stamps ----
int GetSubModId();
QString GetSubModIdStr();
// Kind 1 new row, 0 changed row (same value); kind 2 adds 240 (bitwise or).
int GetReplId(int Kind);
QString GetReplIdStr(int Kind);
int GetKdModId();
QString GetKdModIdStr();

// ---- texts of the deletion log ----
QString ReplaceZeichen(const QString &Text, QChar Suche, QChar Ersatz);
QString QuoteToPipe(const QString &Text);
QString PipeToQuote(const QString &Text);

// ---- deletion log ----
// Records the deletion of the rows of TabName selected by SQLText (the condition
// beginning with "WHERE") once; nothing while replication is off. Runs on the
// given query, which is left closed.
void InsertDeletedSubModId(TQuery *Query, const QString &TabName, const QString &SQLText, int SubId);
void InsertDeleted(TQuery *Query, const QString &TabName, const QString &SQLText);
// The same for a caller's transaction: every error (also of the check) throws
// EDatabaseError, so that the deletion and its record stand or fall together.
void SchreibeDeletedSubModId(TQuery &Query, const QString &TabName, const QString &SQLText, int SubId);
