#pragma once
// One INSERT or UPDATE statement from a list of columns, and text made fit for
// XML character data. Pure functions: no database, no message.
//
// A statement is built only from sound parts: table and column names are
// plain identifiers, an integer (kind 3) or a decimal (kind 6) is a plain
// number, every other value goes through QuoteSqlStr, and an update has a
// where text. Otherwise the result is empty, which the caller reports.

#include <QString>
#include <QVector>

struct SqlFeldRec {
    QString FeldName; // column name
    QString Wert;     // the value rendered as text; "NULL" and "0000-00-00 00:00:00" leave the column out
    quint8 FeldTyp = 1; // 3 integer, 6 decimal (bare); 1 text, 11 date-time and any other (quoted)
};
using SqlFeldArray = QVector<SqlFeldRec>;

void MakeSqlFeld(const QString &FeldName, const QString &Wert, quint8 FeldTyp, SqlFeldRec &Feld);
// Insert (Insert true) or update of Tabelle; WhereText ("WHERE ...", whole) only
// for the update.
void MakeSqlInsertUpdate(const SqlFeldArray &Felder, const QString &Tabelle, bool Insert, const QString &WhereText,
                         QString &Sql);

// " & ' < > as entities; control characters that XML 1.0 does not allow are
// left out; characters beyond Latin-1 are written as character references.
QString XmlEscape(const QString &Text);
