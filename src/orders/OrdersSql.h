#pragma once
// Small running helpers of the order store: a statement with bound values on
// one of the module's queries or on a query of its own, and the error boxes.

#include "platform/db/Dataset.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class TDM;
struct TVorgang;

namespace OrdersSql {
// Close Q, set the text and the values, adapt to the dialect and open (Oeffne)
// or execute (Ausfuehren). Throws EDatabaseError.
void Oeffne(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
void Ausfuehren(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
// The same without the dialect rewrite (statements the house sends as built).
void AusfuehrenRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
void OeffneRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte = {});
// A query of its own on the station database of DM.
std::unique_ptr<TQuery> EigeneQuery(TDM &Dm);
// Text + CR LF + the database message as an error with the OK (Ok true) or the
// Cancel button alone.
void ZeigeFehler(const QString &Text, const QString &Meldung, bool Ok);
// An amount as the order store writes it: two decimals (FloatToSqlStr).
double Betrag(double Wert);
// A text for SQL conditions kept as text (deletion log): QuoteSqlStr, with
// pipes as Char terms (the log turns pipes back into quotes).
QString Literal(const QString &Text);
// The columns of a Vorgang row that insert and update write, each with its
// value, in the order of the row (without AuftrNr and the replication stamp);
// the columns of the optional groups only where the table has them.
void VorgangSpalten(const TVorgang &V, const std::function<void(const QString &, const QVariant &)> &Wert);
} // namespace OrdersSql
