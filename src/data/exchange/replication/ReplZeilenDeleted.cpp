// Replication lines of deletions (the log Deleted). The condition that a peer
// sends is never run as it stands: it must follow the grammar of
// ReplLoeschBedingung, name a table that travels and only its columns, and is
// rebuilt with bound values.
#include "data/exchange/ReplStempel.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplFelder.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplLeser.h"
#include "data/exchange/replication/ReplLoeschBedingung.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

namespace {

// The condition rebuilt for the local table; false when the table does not
// travel, the text leaves the grammar or names a column the table lacks.
bool PruefeBedingung(TQuery &Q, const QString &Tabelle, const QString &Text, TReplLoeschBedingung &B)
{
    const TReplKopf *K = FindeReplKopf(Tabelle);
    if (!K || !K->Leser || Tabelle.compare(QLatin1String("Deleted"), Qt::CaseInsensitive) == 0
        || !IstReplSqlName(Tabelle))
        return false;
    if (!ParseReplLoeschBedingung(Text, B))
        return false;
    Q.Close();
    Q.SQL().Clear();
    Q.SQL().Add(QStringLiteral("SELECT * FROM ") + Tabelle + QStringLiteral(" WHERE 1 = 0"));
    Q.ClearParams();
    Q.Open();
    const QStringList Vorhanden = Q.FieldNames();
    Q.Close();
    for (const QString &S : B.Spalten)
        if (!Vorhanden.contains(S, Qt::CaseInsensitive))
            return false;
    return true;
}

void Setze(TQuery &Q, const QString &Sql, const TReplLoeschBedingung &B)
{
    Q.Close();
    Q.SQL().Clear();
    Q.SQL().Add(Sql);
    Q.ClearParams();
    for (auto i = B.Werte.cbegin(); i != B.Werte.cend(); ++i)
        Q.ParamByName(i.key()).SetValue(i.value());
}

} // namespace

void WriteDeleted(const TDataSet &Q, QString &Zeile)
{
    const QString Tabelle = Q.FieldByName(QStringLiteral("TabName")).AsString();
    const QString W = PipeToQuote(Q.FieldByName(QStringLiteral("SQLText")).AsString());
    // the deleted row exists again here: the deletion is withdrawn
    try {
        TQuery P;
        P.SetDatabaseName(Q.DatabaseName());
        TReplLoeschBedingung B;
        if (PruefeBedingung(P, Tabelle, W, B)) {
            Setze(P, QStringLiteral("SELECT ReplId FROM ") + Tabelle + QLatin1Char(' ') + B.Sql, B);
            P.Open();
            const bool Wieder = !P.IsEmpty();
            P.Close();
            if (Wieder) {
                Zeile = QStringLiteral("DontKill");
                return;
            }
        }
    } catch (const std::exception &) {
        // a check that fails leaves the line to be written
    }
    TReplZeilenBau Bau(QStringLiteral("Deleted"));
    Bau.Feld(Q, "TabName").Feld(Q, "SQLText").Feld(Q, "ReplId").Feld(Q, "SubModId").Feld(Q, "KdModId");
    Zeile = Bau.Zeile();
}

bool ReadDeleted(int &SubModId, TQuery &Q, QString &Zeile)
{
    TReplLeser L(Q, Zeile);
    const QString Tabelle = L.Token();
    const QString W = PipeToQuote(L.Token());
    L.Weg();
    SubModId = ReplStrToInt(L.Token());
    const QString Bez = QStringLiteral("Löschen in ") + Tabelle;

    TReplLoeschBedingung B;
    bool Gueltig = false;
    try {
        Gueltig = PruefeBedingung(Q, Tabelle, W, B);
    } catch (const std::exception &) {
        Gueltig = false;
    }
    if (!Gueltig) {
        Q.Close();
        AddReplFehler(2, QStringLiteral("Deleted"), Bez, W);
        return true;
    }

    // every matching row must be unchanged here
    bool Erlaubt = true;
    try {
        Setze(Q, QStringLiteral("SELECT ReplId FROM ") + Tabelle + QLatin1Char(' ') + B.Sql, B);
        Q.Open();
        for (Q.First(); !Q.Eof(); Q.Next())
            if (Q.FieldByName(QStringLiteral("ReplId")).AsInteger() != 0)
                Erlaubt = false;
        Q.Close();
    } catch (const std::exception &) {
        Q.Close();
    }
    if (!Erlaubt) {
        if (Tabelle.compare(QLatin1String("Abholen"), Qt::CaseInsensitive) != 0)
            AddReplFehler(2, QStringLiteral("Deleted"), Bez, W);
        return true;
    }
    Setze(Q, QStringLiteral("DELETE FROM ") + Tabelle + QLatin1Char(' ') + B.Sql, B);
    Q.ExecSQL();
    Q.Close();
    return true;
}
