#include "data/exchange/replication/ReplLeser.h"

#include "data/SqlAdapt.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplFelder.h"
#include "platform/db/Dataset.h"

QString TReplLeser::Token()
{
    return NextReplFeldTrim(FZeile);
}

QString TReplLeser::TokenRoh()
{
    QString Feld;
    NextReplFeld(FZeile, Feld);
    return Feld;
}

TReplZeilenZiel TReplLeser::Oeffne(const QString &Tabelle, const QList<QPair<QString, QVariant>> &Schluessel,
                                   bool Anlegen, const QString &SchluesselBez, const QString &SchluesselText)
{
    QStringList Bedingungen;
    for (const auto &S : Schluessel)
        Bedingungen << S.first + QStringLiteral(" = :") + S.first;
    QString Sql = QStringLiteral("SELECT * FROM ") + Tabelle;
    if (!Bedingungen.isEmpty())
        Sql += QStringLiteral(" WHERE ") + Bedingungen.join(QStringLiteral(" AND "));
    Bereite(FQ, {Sql}, false);
    for (const auto &S : Schluessel)
        FQ.ParamByName(S.first).SetValue(S.second);
    FQ.SetUpdateTable(Tabelle);
    FQ.Open();
    if (FQ.IsEmpty()) {
        if (!Anlegen) {
            FQ.Close();
            return TReplZeilenZiel::Fehlt;
        }
        FQ.Insert();
        return TReplZeilenZiel::Neu;
    }
    FQ.First();
    if (FQ.FieldByName(QStringLiteral("ReplId")).AsInteger() != 0) {
        AddReplFehler(1, Tabelle, SchluesselBez, SchluesselText);
        FQ.Close();
        return TReplZeilenZiel::Behalten;
    }
    FQ.Edit();
    return TReplZeilenZiel::Bearbeiten;
}

void TReplLeser::Text(const QString &Spalte)
{
    Setze(Spalte, Token());
}

void TReplLeser::TextRoh(const QString &Spalte)
{
    Setze(Spalte, TokenRoh());
}

void TReplLeser::Int(const QString &Spalte)
{
    Setze(Spalte, ReplStrToInt(Token()));
}

void TReplLeser::Float(const QString &Spalte)
{
    Setze(Spalte, ReplStrToFloat(Token()));
}

void TReplLeser::Bool(const QString &Spalte)
{
    FQ.FieldByName(Spalte).SetAsBoolean(ReplStrToBool(Token()));
}

void TReplLeser::DatumZeit(const QString &Spalte)
{
    Setze(Spalte, ReplStrToDateTime(Token()));
}

void TReplLeser::Weg()
{
    Token();
}

void TReplLeser::Setze(const QString &Spalte, const QVariant &Wert)
{
    FQ.FieldByName(Spalte).SetValue(Wert);
}

void TReplLeser::ReplIdNull()
{
    Weg();
    Setze(QStringLiteral("ReplId"), 0);
}

void TReplLeser::SubModId(int &Wert, const QString &Spalte)
{
    const int n = ReplStrToInt(Token());
    Setze(Spalte, n);
    Wert = n;
}

void TReplLeser::Speichere()
{
    FQ.Post();
    FQ.Close();
}
