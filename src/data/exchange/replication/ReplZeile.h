#pragma once
// The dispatch of replication lines: by table name it chooses the writer of a
// row's line (export) or the reader that applies a line (import). Its list
// holds every table that can travel; the writers and readers themselves stand
// in the files of ReplKoepfe.h, one file per group of tables.

#include <QString>
#include <QStringList>
#include <exception>

class TDataSet;
class TQuery;
class QLabel;
class QListWidget;

// A writer assigns Zeile the complete line of the current row of Q.
using TReplSchreiber = void (*)(const TDataSet &Q, QString &Zeile);
// A reader applies Zeile (without its head) through Q and hands back the
// row's SubModId; true when applied or kept back because the row changed here.
using TReplLeserFn = bool (*)(int &SubModId, TQuery &Q, QString &Zeile);

// Raised by a writer or reader that this version does not have yet: the
// export skips such a table and keeps its stamps, the import counts such a
// line as a data error.
class EReplOhneZeile : public std::exception {
public:
    const char *what() const noexcept override { return "Replikationszeile nicht vorhanden"; }
};

struct TReplKopf {
    const char *Name;          // upper case, as compared
    TReplSchreiber Schreiber;  // nullptr: written elsewhere (the own-area pass)
    TReplLeserFn Leser;
};

// The list, in the order in which names are compared.
const QList<TReplKopf> &ReplKoepfe();
// The entry of Name (any case); nullptr outside the list.
const TReplKopf *FindeReplKopf(const QString &Name);

// The line of the current row of Q for table Tabelle (any case). A name
// outside the list gives the empty text; so does a table whose writer this
// version lacks, which sets *OhneSchreiber (when given) to true.
QString WriteReplZeile(const QString &Tabelle, const TDataSet &Q, bool *OhneSchreiber = nullptr);

// Cuts the head off Zeile and hands the rest to its reader. Label (when
// given) shows "Ziel: " and the head. Errors of the readers of "LIEFERN" and
// "AUSLIEF" go to Meldungen as "Fehler bei Auslief: ..." and give false;
// errors of the others show the error box with the head. An unknown head or
// one without a reader gives false without a message.
bool ReadReplZeile(int &SubModId, TQuery &Q, QLabel *Label, QListWidget *Meldungen, const QString &Zeile);
