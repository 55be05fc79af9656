#pragma once
// Shared functions of the data layer: folder checks and the customer-module sender list.

#include "records/KdModAbsender.h"

#include <QList>
#include <QString>

// ---- folders ----
// The folder exists or was created with all its parents; else an error message and false.
bool CheckPfad(const QString &Pfad);
// The same without the message: for callers that report the failure themselves.
bool PfadVorhanden(const QString &Pfad);
// With the call centre on: its export and import folders exist or were created.
bool CheckCallCenterPfade();

// ---- customer-module sender list ----
// Element 0 stays empty, 1 to n are the senders.
extern QList<TKdModAbsenderRec> KdModAbsenderFeld;
extern int KdModAbsenderAnzahl; // n
void ClearKdModAbsenderFeld();
void SetKdModAbsenderAnzahl(int n);

// ---- text, number, file and SQL functions (AllgFunktionen.h) ----
#include "data/AllgFunktionen.h"
