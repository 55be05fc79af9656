#pragma once
// Archiving and restoring business years in the station database. The
// archive of a year is one table per source table, Archiv<yyyy><Tabelle>,
// with the source's columns; a copy without deletion goes into
// Kopie<yyyy><Tabelle> instead and replaces the copies of the run before.
//
// The tables are created before a run (a table definition ends a transaction
// on MariaDB). Copying, the cash-book carry-over and the deletion of all ten
// tables then run in one transaction that holds the rows it reads (the write
// lock from its begin on SQLite, FOR UPDATE on the servers): a run that is
// cancelled, fails or is killed changes nothing. Rows of a year whose
// archive table exists join it. A restore moves the archive of one year back
// in one transaction and empties its archive tables; a row that exists in
// the database already stops it, names the table and restores nothing.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class TDM;

// One archived table, in the order of the run.
struct TArchivTabelle {
    QString Tabelle;
    QString Schluessel;    // the key column of the selection
    bool NachJahr = false; // rows go to the table of their own key date's year
    QString IdAuswahl;     // "Vorgang" or "ScanDat": selected by the ids of those rows
    QStringList Zeilenschluessel; // what makes a row the same row (empty: every column)
};
const QVector<TArchivTabelle> &ArchivTabellen();

// "Archiv" or "Kopie" + the year with four digits + the table.
QString ArchivTabellenName(bool Kopie, int Jahr, const QString &Tabelle);

// The current business year: the calendar year of Heute(), the year before in
// January to March; the year choice runs from it - 10 to it - 1.
int AktuellesGeschaeftsjahr(const QDate &Heute);

struct TArchivDaten {
    int Jahr = 0;          // everything up to and including this year
    bool NurKopie = true;  // "Nur Auslagern ohne Löschung"
    QString KontoNr;       // the account of the carry-over (KKonten.Nr)
};

enum class TArchivErgebnis {
    Fertig,      // committed; "Fertig !" was the last status
    Abgebrochen, // cancelled by the user; nothing changed
    Fehlschlag,  // a statement or the transaction failed; nothing changed
};

struct TArchivRueckrufe {
    std::function<void(const QString &)> Status;  // the status label
    std::function<void(const QString &)> Meldung; // a line of the message list
    std::function<void(int Pos, int Max)> Fortschritt;
    std::function<void()> Nachrichten;            // lets pending window messages run
    std::function<bool()> Abgebrochen;            // true once the user cancelled
    // A database error: the text and the database's message.
    std::function<void(const QString &, const QString &)> Fehler;
};

// The open items up to the end of the year (RDat, ReNr < 90000000, Soll > Ist).
// Throws EDatabaseError.
int ZaehleOffenePosten(TDM &Dm, int Jahr);
// The statement of the open-items list, with :Bis bound to ArchivBis(Jahr).
QString OffenePostenSql();
// The first moment after the year: rows before it belong to the archive.
QDateTime ArchivBis(int Jahr);

TArchivErgebnis DatenAuslagern(TDM &Dm, const TArchivDaten &D, const TArchivRueckrufe &R);

// The years that have an archive table holding rows, ascending.
QList<int> ArchivJahre(TDM &Dm);

TArchivErgebnis DatenWiederherstellen(TDM &Dm, int Jahr, const TArchivRueckrufe &R);
