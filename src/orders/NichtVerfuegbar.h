#pragma once
// What the order window needs of the rest of the order desk that this version
// does not have: the day's order selection and the number input pass the
// dialog seam and, without a script, say so and count as cancelled.

#include <QDate>
#include <QString>

struct TVorgang;

// The orders of the day Datum; the chosen number (12 characters), empty without a choice.
QString SelectTagesAuftrag(const QDate &Datum);
// Modus 1: the second number of an exchange order, 2: the number of an order
// copy; the entered number, empty on cancel.
QString InputVsNr(int Modus, const QString &Vorgabe);

// ---- the ranges window ----
// The consignment-note ranges window TFVersandscheineNeu: not in this version, says so.
void ShowVersandscheineNeu();

// ---- order store operations and windows used while completing an order ----
// Not in this version: they change nothing, say so and give false.
// Deletes the talon and scan rows of the order (with MitPaketen also its
// parcel and DeKu rows).
bool LoescheTalons(const QString &AuftrNr, int Kurier, bool MitPaketen);
// Moves the order's rows to the sub-database SubModId.
bool SetAuftragSubModId(const QString &AuftrNr, int SubModId);
// The old and new parcel dimensions of an order in the data comparison.
bool ShowVolumenDiff(const QString &AuftrNr, int Anzahl);

// ---- the data comparison ----
// The comparison of orders with imported values (ShowDatenabgleich, MitMeldung:
// report when there is nothing): false at once below rights level 3, else
// not in this version, says so; false.
bool ShowDatenabgleich(bool MitMeldung);
