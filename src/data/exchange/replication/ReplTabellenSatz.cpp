#include "data/exchange/replication/ReplTabellenSatz.h"

#include "base/Msgdlg.h"
#include "data/SqlAdapt.h"
#include "platform/db/Dataset.h"

namespace {

bool IstBool(const TField &F)
{
    return F.DataType().id() == QMetaType::Bool;
}

void Kopiere(TDataSet &Source, TQuery &Target, const QStringList &SqlZeilen, const QString &UserName,
             const QDateTime &UserTime, const QStringList &FeldNamen, const QVector<int> &FeldWerte,
             const QVariantMap &Werte)
{
    Bereite(Target, SqlZeilen);
    for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it)
        Target.ParamByName(it.key()).SetValue(it.value());
    Target.Open();
    if (Target.IsEmpty())
        Target.Insert();
    else
        Target.Edit();
    for (int i = 0; i < Target.FieldCount(); ++i) {
        TField &Ziel = Target.Fields(i);
        const TField *Quelle = Source.FindField(Ziel.FieldName());
        if (!Quelle)
            continue;
        try {
            if (IstBool(Ziel) && IstBool(*Quelle))
                Ziel.SetAsBoolean(!Quelle->IsNull() && Quelle->AsBoolean());
            else
                Ziel.SetValue(Quelle->Value());
        } catch (const EDatabaseError &e) {
            ShowMessageBox(QStringLiteral("Fehler beim Schreiben in Felder:\r\n") + e.Message(), mtError, mbCancel);
        }
    }
    for (int i = 0; i < FeldNamen.size() && i < FeldWerte.size(); ++i) {
        if (FeldNamen.at(i).isEmpty())
            continue;
        if (TField *F = Target.FindField(FeldNamen.at(i)))
            F->SetAsInteger(FeldWerte.at(i));
    }
    if (!UserName.isEmpty())
        if (TField *F = Target.FindField(QStringLiteral("UserName")))
            F->SetAsString(UserName);
    if (UserTime.isValid())
        if (TField *F = Target.FindField(QStringLiteral("UserTime"))) {
            // a text column keeps the time as text
            if (F->DataType().id() == QMetaType::QString)
                F->SetAsString(UserTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
            else
                F->SetAsDateTime(UserTime);
        }
    Target.Post();
}

} // namespace

bool ImportTabellenSatz(TDataSet &Source, TQuery &Target, const QStringList &SqlZeilen, bool Abfangen,
                        const QString &UserName, const QDateTime &UserTime, const QStringList &FeldNamen,
                        const QVector<int> &FeldWerte, const QVariantMap &Werte)
{
    if (!Abfangen) {
        Kopiere(Source, Target, SqlZeilen, UserName, UserTime, FeldNamen, FeldWerte, Werte);
        return true;
    }
    try {
        Kopiere(Source, Target, SqlZeilen, UserName, UserTime, FeldNamen, FeldWerte, Werte);
        return true;
    } catch (const EDatabaseError &) {
        if (Target.State() == dsEdit || Target.State() == dsInsert)
            Target.Cancel();
        return false;
    }
}
