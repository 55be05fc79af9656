#pragma once
// Running a statement with bound values: the one helper beside TDM::ExecSQL.
// Every value from a user, a file, a peer or the database goes in as a :Name
// parameter; the text itself holds only fixed SQL.

#include "platform/db/Dataset.h"
#include "platform/db/PositionalWrite.h"
#include "platform/db/SeitenModell.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class TDM;

namespace SqlRun {
// Close Q, set the text and the values (a null value binds NULL), adapt the
// text to the dialect and open (Oeffne) or execute (Ausfuehren) it.
// A text value bound to a column of an INSERT or UPDATE is cut to the width
// of that column (AufSpaltenbreite), so that every backend stores the same.
// Throws EDatabaseError.
void Oeffne(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
void Ausfuehren(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
// The same without the dialect rewrite (statements the house sends as built).
void AusfuehrenRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
void OeffneRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
// The values with every text that stands alone for a column of the INSERT or
// UPDATE statement Sql cut to that column's width, as the database's own schema
// gives it (read once per connection and table).
QVariantMap AufSpaltenbreite(const QString &Verbindung, const QString &Sql, const QVariantMap &Werte);
// The width of a text column (0: not known), from the same book; the width
// source of the datasets' Post (SetColumnWidthSource).
int Spaltenbreite(const QString &Verbindung, const QString &Tabelle, const QString &Spalte);
// Forgets the widths read for a connection (a new database behind it, a changed table).
void VergissSpaltenbreiten(const QString &Verbindung);
// A query of its own on the station database of Dm.
std::unique_ptr<TQuery> EigeneQuery(TDM &Dm);
// Text + CR LF + the database message as an error with the OK (Ok true) or the
// Cancel button alone.
void ZeigeFehler(const QString &Text, const QString &Meldung, bool Ok);

// ---- rows of an import ----
// An INSERT of fixed columns into one table, run for row after row: the text
// and the columns' widths settled once, the values given in the columns'
// order. A text is cut to its column's width as Ausfuehren cuts it. Throws
// EDatabaseError.
class TEinfuegung {
public:
    TEinfuegung(const QString &Tabelle, const QStringList &Spalten);
    void Ausfuehren(const QString &Verbindung, const QVector<QVariant> &Werte);
    void Ausfuehren(const QString &Verbindung, const TPositionalRow &Zeile);
    const QStringList &Spalten() const { return FSpalten; }

private:
    void Breiten(const QString &Verbindung);
    QString FTabelle;
    QStringList FSpalten;
    TPositionalWrite FSchreiber;
    QString FBreitenVon;      // the connection the widths are of
    quint64 FBreitenStand = 0; // the state of the widths' book they were read at
    QVector<int> FJeSpalte;   // width per column, 0: not cut
};

// ---- rows read as they are shown ----
// A grid model over the statement (adapted to the dialect, values bound) that
// reads its rows page by page; the first page is read here. Sql ends with its
// ORDER BY. Throws EDatabaseError.
std::unique_ptr<TSeitenModell> OeffneSeiten(TDM &Dm, const QString &Sql, const QVariantMap &Werte = {},
                                            int SeitenGroesse = 200);
// The same over a search given in its parts with a key unique among the hits
// (each part adapted on its own), whose pages follow by key.
std::unique_ptr<TSeitenModell> OeffneSeiten(TDM &Dm, TSeitenAbfrage Abfrage, const QVariantMap &Werte = {},
                                            int SeitenGroesse = 200);
} // namespace SqlRun
