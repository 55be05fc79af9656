#pragma once
// The records that a replication import kept back: a line whose local row was
// changed here and not yet exported (kind 1, "Änderung"), or a deletion kept
// back (kind 2, "Löschen"). One list per program, sorted by kind, table and
// key value (as texts); equal keys keep the order in which they arrived.
// Printed after the import as "Nicht importierte Daten".

#include <QString>
#include <QVector>

struct ReplFehlerRec {
    int Art = 0;                 // 1 change kept back, 2 deletion kept back
    QString Tabelle;             // as the reader names it ("Abholen", "Deleted")
    QString SchluesselBez;       // the key columns ("Dat/FaNr")
    QString SchluesselWert;      // the key values as the reader joins them
};

using ReplFehlerListeTyp = QVector<ReplFehlerRec>;

// The program's list; its count is ReplFehlerListe().size().
const ReplFehlerListeTyp &ReplFehlerListe();
void ClearReplFehler();
void AddReplFehler(int Art, const QString &Tabelle, const QString &SchluesselBez, const QString &SchluesselWert);
// The status column of the report: "Änderung", "Löschen" or empty.
QString ReplFehlerStatusText(int Art);
