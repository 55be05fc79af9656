#pragma once
// The condition of a deletion that arrives by replication ("WHERE FaNr = 5 AND
// Land = "D""), read against a fixed grammar and rebuilt with bound values, so
// that a peer's text is never run as it stands:
//
//   condition := "WHERE" or-term
//   or-term   := and-term { "OR" and-term }
//   and-term  := factor { "AND" factor }
//   factor    := "(" or-term ")" | column "=" literal
//   literal   := number | piece { "+" piece }
//   piece     := "text" | Char(n)
//
// Numbers are whole or with a decimal point and an optional "-". Anything else
// (a second statement, a comment, a subquery, a column on the right) is refused.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

struct TReplLoeschBedingung {
    QString Sql;          // "WHERE (FaNr = :w0 AND Land = :w1)"
    QVariantMap Werte;    // w0 -> 5, w1 -> "D"
    QStringList Spalten;  // the columns named, as written
    QStringList Texte;    // each value as written, a number as its digits ("5", "D")
};

// True when Text follows the grammar; Fehler (when given) names the fault.
bool ParseReplLoeschBedingung(const QString &Text, TReplLoeschBedingung &Bedingung, QString *Fehler = nullptr);

// The condition's SQL with each comparison "Spalte = :wN" (N its position)
// written as Vergleich gives it.
QString ReplLoeschSql(const TReplLoeschBedingung &Bedingung,
                      const std::function<QString(int N, const QString &Spalte)> &Vergleich);

// True for a plain SQL name (letter or "_", then letters, digits, "_").
bool IstReplSqlName(const QString &Name);
