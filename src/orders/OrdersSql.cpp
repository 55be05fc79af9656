#include "orders/OrdersSql.h"

#include "base/Msgdlg.h"
#include "data/SqlAdapt.h"
#include "data/SqlTools.h"
#include "data/TDM.h"

#include <QStringList>

namespace OrdersSql {

static void Setze(TQuery &Q, const QString &Sql, const QVariantMap &Werte, bool Anpassen)
{
    Q.Close();
    Q.SQL().SetText(Sql);
    for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it) {
        if (it.value().isNull())
            Q.ParamByName(it.key()).Clear();
        else
            Q.ParamByName(it.key()).SetValue(it.value());
    }
    if (Anpassen)
        AdaptQuerySql(Q);
}

void Oeffne(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, true);
    Q.Open();
}

void Ausfuehren(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, true);
    Q.ExecSQL();
}

void AusfuehrenRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, false);
    Q.ExecSQL();
}

void OeffneRoh(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Setze(Q, Sql, Werte, false);
    Q.Open();
}

std::unique_ptr<TQuery> EigeneQuery(TDM &Dm)
{
    auto Q = std::make_unique<TQuery>("EigeneQuery");
    Q->SetDatabaseName(Dm.DatabaseTWName);
    return Q;
}

void ZeigeFehler(const QString &Text, const QString &Meldung, bool Ok)
{
    ShowMessageBox(Text + "\r\n" + Meldung, mtError, Ok ? mbOK : mbCancel);
}

double Betrag(double Wert) { return FloatToSqlStr(Wert).toDouble(); }

QString Literal(const QString &Text)
{
    // The deletion log stores quotes as pipes and peers turn pipes back into
    // quotes: a pipe of the value goes as its Char term, so that it cannot end
    // the literal on replay.
    if (!Text.contains(u'|'))
        return QuoteSqlStr(Text);
    QStringList Teile;
    for (const QString &Teil : Text.split(u'|'))
        Teile << QuoteSqlStr(Teil);
    return Teile.join(QStringLiteral(" + Char(124) + "));
}

} // namespace OrdersSql
