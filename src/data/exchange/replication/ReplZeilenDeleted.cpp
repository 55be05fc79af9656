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
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace {

enum class TSpaltenArt { Text, Zahl, Datum, Andere };

TSpaltenArt ArtAusTyp(const QString &Typ)
{
    const QString t = Typ.toLower();
    for (const char *w : {"char", "text", "clob", "enum"})
        if (t.contains(QLatin1String(w)))
            return TSpaltenArt::Text;
    for (const char *w : {"date", "time"})
        if (t.contains(QLatin1String(w)))
            return TSpaltenArt::Datum;
    for (const char *w : {"int", "dec", "num", "real", "float", "double", "bit", "bool", "money"})
        if (t.contains(QLatin1String(w)))
            return TSpaltenArt::Zahl;
    return TSpaltenArt::Andere;
}

// The columns of the table (lower case) with the kind of their declared type.
QHash<QString, TSpaltenArt> SpaltenArten(TQuery &Q, const QString &Tabelle)
{
    Q.Close();
    Q.SQL().Clear();
    Q.ClearParams();
    const TDbBackend B = BackendOf(Q.DatabaseName());
    // the table name is a checked plain name
    if (B == TDbBackend::SQLite)
        Q.SQL().Add(QStringLiteral("SELECT name AS Spalte, type AS Typ FROM pragma_table_info('%1')").arg(Tabelle));
    else if (B == TDbBackend::MariaDB)
        Q.SQL().Add(QStringLiteral("SHOW COLUMNS FROM `%1`").arg(Tabelle));
    else
        Q.SQL().Add(QStringLiteral("SELECT COLUMN_NAME AS Spalte, DATA_TYPE AS Typ FROM INFORMATION_SCHEMA.COLUMNS "
                                   "WHERE TABLE_NAME = '%1'")
                        .arg(Tabelle));
    Q.Open();
    QHash<QString, TSpaltenArt> Arten;
    const bool Show = B == TDbBackend::MariaDB;
    for (Q.First(); !Q.Eof(); Q.Next())
        Arten.insert(Q.FieldByName(Show ? QStringLiteral("Field") : QStringLiteral("Spalte")).AsString().toLower(),
                     ArtAusTyp(Q.FieldByName(Show ? QStringLiteral("Type") : QStringLiteral("Typ")).AsString()));
    Q.Close();
    return Arten;
}

// The value of a condition in the type of its column: a number given for a
// text column as its text, a text for a number or date column only when it
// reads as one. False when it does not.
bool WertFuerSpalte(TSpaltenArt Art, const QVariant &Wert, const QString &Text, QVariant &Gebunden)
{
    const bool IstZahl = Wert.typeId() != QMetaType::QString;
    switch (Art) {
    case TSpaltenArt::Text:
        Gebunden = Text;
        return true;
    case TSpaltenArt::Zahl: {
        if (IstZahl) {
            Gebunden = Wert;
            return true;
        }
        bool Ok = false;
        const qlonglong Ganz = Text.toLongLong(&Ok);
        if (Ok) {
            Gebunden = Ganz;
            return true;
        }
        const double Dezimal = Text.toDouble(&Ok);
        if (Ok && std::isfinite(Dezimal) && !Text.contains(u'e', Qt::CaseInsensitive)) {
            Gebunden = Dezimal;
            return true;
        }
        return false;
    }
    case TSpaltenArt::Datum:
        if (IstZahl)
            return false;
        for (const char *Format : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
                                   "yyyy-MM-ddThh:mm:ss.zzz", "dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm"}) {
            const QDateTime D = QDateTime::fromString(Text, QString::fromLatin1(Format));
            if (D.isValid()) {
                Gebunden = D;
                return true;
            }
        }
        for (const char *Format : {"yyyy-MM-dd", "dd.MM.yyyy"}) {
            const QDate D = QDate::fromString(Text, QString::fromLatin1(Format));
            if (D.isValid()) {
                Gebunden = QDateTime(D, QTime(0, 0));
                return true;
            }
        }
        return false;
    case TSpaltenArt::Andere:
        break;
    }
    return false;
}

// The condition rebuilt for the local table; false when the table does not
// travel, the text leaves the grammar, names a column the table lacks or gives
// a value that its column's type cannot take. Each value is bound in the type
// of its column and texts compare exactly (case and trailing blanks count),
// so every backend deletes the same rows.
bool PruefeBedingung(TQuery &Q, const QString &Tabelle, const QString &Text, TReplLoeschBedingung &B)
{
    const TReplKopf *K = FindeReplKopf(Tabelle);
    if (!K || !K->Leser || Tabelle.compare(QLatin1String("Deleted"), Qt::CaseInsensitive) == 0
        || !IstReplSqlName(Tabelle))
        return false;
    if (!ParseReplLoeschBedingung(Text, B))
        return false;
    const QHash<QString, TSpaltenArt> Arten = SpaltenArten(Q, Tabelle);
    QList<TSpaltenArt> Art;
    for (int i = 0; i < B.Spalten.size(); ++i) {
        const auto a = Arten.constFind(B.Spalten[i].toLower());
        const QString Param = QStringLiteral("w%1").arg(i);
        QVariant Gebunden;
        if (a == Arten.constEnd() || !WertFuerSpalte(*a, B.Werte.value(Param), B.Texte.value(i), Gebunden))
            return false;
        B.Werte[Param] = Gebunden;
        Art << *a;
    }
    if (BackendOf(Q.DatabaseName()) == TDbBackend::MariaDB)
        B.Sql = ReplLoeschSql(B, [&Art](int N, const QString &Spalte) {
            const QString Vergleich = Spalte + QStringLiteral(" = :w%1").arg(N);
            return Art.value(N) == TSpaltenArt::Text ? QStringLiteral("BINARY ") + Vergleich : Vergleich;
        });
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
