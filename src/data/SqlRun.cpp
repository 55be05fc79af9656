#include "data/SqlRun.h"

#include "base/Msgdlg.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"

namespace SqlRun {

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

std::unique_ptr<TSeitenModell> OeffneSeiten(TDM &Dm, const QString &Sql, const QVariantMap &Werte, int SeitenGroesse)
{
    auto M = std::make_unique<TSeitenModell>(Dm.DatabaseTWName, AdaptSql(Sql, Dm.Backend()), Werte, SeitenGroesse);
    M->Oeffne();
    return M;
}

} // namespace SqlRun
