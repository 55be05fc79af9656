#pragma once
// The database side of a replication run: the table catalogue TabDB, the
// export of one table's stamped rows and the applying of one transfer file.
// Table names reach SQL only when the line dispatch knows them.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;
class QLabel;
class QListWidget;

struct TReplKatalogZeile {
    QString TabName, Route, CCRoute;
    int FilterExport = 0, FilterImport = 0, Prozedur = 0, CCFilter = 0, CCProzedur = 0;
};

// The catalogue in TabName order; database errors pass on.
QList<TReplKatalogZeile> LeseReplKatalog();
// The catalogue row of one table; false when there is none or it cannot be read.
bool LeseReplKatalogZeile(const QString &TabName, TReplKatalogZeile &Zeile);
// The number of catalogue rows; 0 when it cannot be read.
int ReplKatalogAnzahl();

struct TReplExportZaehler {
    int Gefunden = 0, Exportiert = 0, NichtAktualisiert = 0, Zurueckgenommen = 0;
};

enum class TReplExportErgebnis {
    Fertig,         // every row handled (or the run cancelled between rows)
    KeineSaetze,    // nothing stamped here, or the table cannot be read (its error box went out)
    OhneSchreiber,  // this version writes no line of the table: rows and stamps untouched
    Fehler,         // a database error: what was done stays, the message went out
};

struct TReplExportLauf {
    // Routes one row's line; true when it went to a target.
    std::function<bool(const QString &Zeile, const TDataSet &Satz)> Schreibe;
    // False ends the run (cancelled).
    std::function<bool()> Weiter;
    std::function<void(const QString &)> Meldung;
    // Called once the count is known, and after each row.
    std::function<void(int Anzahl)> Gezaehlt;
    std::function<void()> Zeile;
};

// Exports the rows of Tabelle stamped here, in one transaction that locks
// them: each row's line goes through Lauf.Schreibe, then its stamp is reset
// (Prozedur 999: the row is deleted). A withdrawn deletion ("DontKill") is
// counted and written nowhere.
TReplExportErgebnis ExportiereReplTabelle(const QString &Tabelle, int Prozedur, const TReplExportLauf &Lauf,
                                          TReplExportZaehler &Zaehler);

struct TReplImportLauf {
    QLabel *Label = nullptr;         // "Ziel: " and the head
    QListWidget *Meldungen = nullptr;
    // Per line after applying it (ok: applied), with its SubModId; false ends
    // the file with failure (a pass-on write failed).
    std::function<bool(const QString &Zeile, bool Ok, int SubModId)> Nachher;
    // Before each line with its length; false cancels.
    std::function<bool(int Laenge)> Weiter;
};

struct TReplImportZaehler {
    int Importiert = 0, Datenfehler = 0;
};

// Applies the lines of one transfer file in one transaction. True when the
// file was read to its end and committed; a cancel or a failure applies nothing.
bool ApplyReplDatei(const QStringList &Zeilen, const TReplImportLauf &Lauf, TReplImportZaehler &Zaehler);

// The delivering station of an order; -1 when it is missing or cannot be read.
int ReplLiefStation(const QString &AuftrNr);

// The pick-up recipients pass: the EmpId of each recipient of a pick-up
// customer (FaNr 99000 and up) whose EmpFa or Empfaenger row was changed here.
QList<int> ReplPickupEmpfaenger();
// Writes every row of Tabelle whose Schluessel is one of Ids through
// Lauf.Schreibe without resetting them one by one, then resets them all in
// one statement. Tables from the dispatch list only.
TReplExportErgebnis ExportiereReplSaetze(const QString &Tabelle, const QString &Schluessel, const QList<int> &Ids,
                                         const TReplExportLauf &Lauf, TReplExportZaehler &Zaehler);

// The own-area pass of a centre for one sub-database.
struct TReplGebietsLauf {
    // Writes one EigenesGebiet line to the sub; true when it went out.
    std::function<bool(const QString &Zeile)> Schreibe;
    // False ends the pass (cancelled).
    std::function<bool()> Weiter;
    // The number of orders, once known; then after each order.
    std::function<void(int Anzahl)> Gezaehlt;
    std::function<void()> Auftrag;
};
// The postcode index of a sub-database of this station; 0 when it has none
// or it cannot be read.
int ReplGebietsIndex(int SubId);
// The orders of other databases that the own network delivers in the
// sub's area after today: one EigenesGebiet line per scan of kinds 1 and 2.
// Gives the number of orders handled (fewer when cancelled); database errors
// pass on.
int ExportiereGebietsAuftraege(int SubId, int PlzIndex, const TReplGebietsLauf &Lauf);
