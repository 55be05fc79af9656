#pragma once
// Shared steps of the order store (TDM methods in this folder): the columns of
// a Vorgang row, amounts as the store writes them and the conditions of the
// deletion log.

#include <QString>
#include <QVariant>
#include <functional>

struct TVorgang;

namespace VorgangStore {
// An amount as the order store writes it: two decimals (FloatToSqlStr).
double Betrag(double Wert);
// A text for SQL conditions kept as text (deletion log): QuoteSqlStr, with
// pipes as Char terms (the log turns pipes back into quotes).
QString Literal(const QString &Text);
// The columns of a Vorgang row that insert and update write, each with its
// value, in the order of the row (without AuftrNr and the replication stamp);
// the columns of the optional groups only where the table has them.
void VorgangSpalten(const TVorgang &V, const std::function<void(const QString &, const QVariant &)> &Wert);
} // namespace VorgangStore
