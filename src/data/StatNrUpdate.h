#pragma once
// The change of the station number in the station database: every
// consignment number issued under the old number gets the new one in front of
// its running part, and every station-number column holding the old number
// the new one. The run is one transaction, each table a savepoint of it: a
// table that fails is reported and left as it was while the run goes on; a
// cancelled run, or one that ends before the commit, leaves the database as
// it was.

#include <QString>
#include <QVector>
#include <functional>

class TDM;

// One column to rewrite.
struct StatNrTabRec {
    QString Tabelle, Spalte;
};

// The consignment-number columns (rewritten first) and the station-number columns.
const QVector<StatNrTabRec> &StatNrVersandscheinSpalten();
const QVector<StatNrTabRec> &StatNrStationsSpalten();

enum class TStatNrErgebnis {
    Fertig,      // committed; "Fertig :-)" was the last memo line
    Abgebrochen, // cancelled by the user; nothing changed
    Fehlschlag,  // the transaction could not begin or commit; nothing changed
};

struct TStatNrRueckrufe {
    // A memo line; Rollen: scroll to it.
    std::function<void(const QString &Zeile, bool Rollen)> Memo;
    // Lets pending window messages run (after each line and table).
    std::function<void()> Nachrichten;
    // True once the user cancelled; asked after each table.
    std::function<bool()> Abgebrochen;
    // "Sollen die Aufträge einzeln überarbeitet werden ?" after the orders
    // failed as a whole: true for Yes.
    std::function<bool()> EinzelnUeberarbeiten;
};

// Rewrites AltNr to NeuNr (both above 0). Every value is bound.
TStatNrErgebnis StatNrUmstellen(TDM &Dm, int AltNr, int NeuNr, const TStatNrRueckrufe &R);
