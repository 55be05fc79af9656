#pragma once
// Round trips of replication lines: a row with every column set is written as
// a line, the table emptied, the line read, and the row compared column by
// column with what was stored.

#include "TestDb.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplZeile.h"

#include "platform/dialogs/DialogSeam.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

struct TReplSchemaSpalte {
    QString Name;
    QString Typ;   // INTEGER, SMALLINT, DOUBLE, DATETIME, VARCHAR, TEXT, DECIMAL
    int Breite = 0;
};

inline QList<TReplSchemaSpalte> ReplSchemaSpalten(const QString &Tabelle)
{
    QList<TReplSchemaSpalte> Ergebnis;
    for (const QString &s : SchemaStatements({Tabelle})) {
        if (!s.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            continue;
        static const QRegularExpression Spalte(QStringLiteral("^\\s*(\\w+)\\s+(INTEGER|SMALLINT|DOUBLE|DATETIME|VARCHAR|TEXT|DECIMAL)(\\((\\d+))?"),
                                               QRegularExpression::MultilineOption);
        for (auto it = Spalte.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            Ergebnis.append({m.captured(1), m.captured(2), m.captured(4).toInt()});
        }
    }
    return Ergebnis;
}

// A value for every column, distinct per column: negative whole numbers,
// negative decimals, umlauts, dates with and without time, booleans as 1.
inline QVariantMap ReplVolleZeile(const QString &Tabelle, const QVariantMap &Ueber = {})
{
    QVariantMap Werte;
    int i = 0;
    for (const TReplSchemaSpalte &S : ReplSchemaSpalten(Tabelle)) {
        ++i;
        QVariant v;
        if (S.Typ == QLatin1String("INTEGER"))
            v = -(i + 2);
        else if (S.Typ == QLatin1String("SMALLINT"))
            v = 1;
        else if (S.Typ == QLatin1String("DOUBLE") || S.Typ == QLatin1String("DECIMAL"))
            v = -(i + 0.25);
        else if (S.Typ == QLatin1String("DATETIME"))
            v = i % 2 ? QDateTime(QDate(2004, 12, 24), QTime(13, 5, 7)) : QDateTime(QDate(2004, 12, 1), QTime(0, 0));
        else if (S.Name.compare(QLatin1String("UserTime"), Qt::CaseInsensitive) == 0)
            v = QStringLiteral("24.12.2004 13:05:07");
        else
            v = (QStringLiteral("Äö-") + QString::number(i)).left(S.Breite > 0 ? S.Breite : 40);
        Werte.insert(S.Name, v);
    }
    for (auto it = Ueber.cbegin(); it != Ueber.cend(); ++it)
        Werte.insert(it.key(), it.value());
    return Werte;
}

// A full row stamped here (ReplId 1) whose station number, where it has one,
// is another station's.
inline QVariantMap ReplVolleGestempelteZeile(const QString &Tabelle, const QVariantMap &Ueber = {})
{
    QVariantMap Werte = ReplVolleZeile(Tabelle, Ueber);
    Werte.insert(QStringLiteral("ReplId"), 1);
    if (Werte.contains(QStringLiteral("StationsNr")))
        Werte.insert(QStringLiteral("StationsNr"), 27);
    return Werte;
}

// Compares the row of Sql with Erwartet, column by column, as the column's type.
inline void ReplVergleicheZeile(const QString &Verbindung, const QString &Tabelle, const QString &Sql,
                                const QVariantMap &Erwartet)
{
    TQuery Q;
    Q.SetDatabaseName(Verbindung);
    Q.SQL().Add(Sql);
    Q.Open();
    ASSERT_EQ(Q.RecordCount(), 1) << Sql.toStdString();
    for (const TReplSchemaSpalte &S : ReplSchemaSpalten(Tabelle)) {
        if (!Erwartet.contains(S.Name))
            continue;
        const TField &F = Q.FieldByName(S.Name);
        const QVariant e = Erwartet.value(S.Name);
        const std::string Was = (Tabelle + "." + S.Name).toStdString();
        if (S.Typ == QLatin1String("DATETIME"))
            EXPECT_EQ(F.AsDateTime(), e.toDateTime()) << Was;
        else if (S.Typ == QLatin1String("DOUBLE") || S.Typ == QLatin1String("DECIMAL"))
            EXPECT_DOUBLE_EQ(F.AsFloat(), e.toDouble()) << Was;
        else if (S.Typ == QLatin1String("INTEGER") || S.Typ == QLatin1String("SMALLINT"))
            EXPECT_EQ(F.AsInteger(), e.toInt()) << Was;
        else
            EXPECT_EQ(F.AsString(), e.toString()) << Was;
    }
}

// A DbTest with the line functions at hand.
class ReplZeilenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ClearReplFehler();
    }
    void TearDown() override
    {
        ClearReplFehler();
        DbTest::TearDown();
    }
    void Tabellen(const QStringList &Namen)
    {
        for (const QString &s : SchemaStatements(Namen))
            Exec(s);
    }
    QString Schreibe(const QString &Tabelle, const QString &Sql)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        Q.SQL().Add(Sql);
        Q.Open();
        EXPECT_FALSE(Q.IsEmpty()) << Sql.toStdString();
        return WriteReplZeile(Tabelle, Q);
    }
    bool Lies(const QString &Zeile)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        FSubModId = 0;
        return ReadReplZeile(FSubModId, Q, nullptr, nullptr, Zeile);
    }
    // Row in, line out, table emptied, line in: the row arrives as it was with
    // ReplId 0 (Erwartet overrides what arrives differently). Gives the line.
    // Bleiben: the columns that do not travel (they arrive empty).
    QString Rundreise(const QString &Tabelle, const QVariantMap &Zeilenwerte, const QVariantMap &Erwartet = {},
                      const QStringList &Bleiben = {})
    {
        Exec("DELETE FROM " + Tabelle);
        Zeile(Tabelle, Zeilenwerte);
        const QString L = Schreibe(Tabelle, "SELECT * FROM " + Tabelle);
        Exec("DELETE FROM " + Tabelle);
        ClearReplFehler();
        DialogSeam::ClearShown();
        EXPECT_TRUE(Lies(L)) << L.toStdString() << " "
                             << (DialogSeam::Shown().isEmpty() ? std::string() : DialogSeam::Shown().last().text.toStdString());
        EXPECT_EQ(ReplFehlerListe().size(), 0);
        QVariantMap e = Zeilenwerte;
        e.insert("ReplId", 0);
        for (const QString &b : Bleiben)
            e.insert(b, QVariant());
        for (auto it = Erwartet.cbegin(); it != Erwartet.cend(); ++it)
            e.insert(it.key(), it.value());
        ReplVergleicheZeile(Dm->DatabaseTWName, Tabelle, "SELECT * FROM " + Tabelle, e);
        return L;
    }
    int FSubModId = 0;
};
