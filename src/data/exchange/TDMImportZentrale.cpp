// The import of hub files' own statements, every value bound.

#include "data/TDM.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

bool TDM::MarkiereKundenmodulVorgang(const QString &AuftrNr)
{
    return ExecSQL(QStringLiteral("UPDATE Vorgang  SET SonderZ2 = 1 WHERE AuftrNr = :AuftrNr"), QString(), &TmpQuery,
                   false, {{QStringLiteral("AuftrNr"), AuftrNr}});
}

bool TDM::SetzeImportGewicht(const QString &AuftrNr, double Gewicht)
{
    return ExecSQL(QStringLiteral("UPDATE Vorgang  SET Gewicht = :Gewicht WHERE AuftrNr = :AuftrNr"),
                   QStringLiteral("Aktualisiere Auftraggewicht"), &TmpQuery, false,
                   {{QStringLiteral("Gewicht"), Gewicht}, {QStringLiteral("AuftrNr"), AuftrNr}});
}

bool TDM::LoescheGewichtsDiff(const QString &AuftrNr, double Gewicht)
{
    return ExecSQL(QStringLiteral("DELETE FROM VorgDiff  WHERE AuftrNr = :AuftrNr  AND   FeldName = \"Gewicht\" "
                                  " AND   CONVERT(DECIMAL(12,2), FeldWert) < :Gewicht"),
                   QStringLiteral("Aktualisiere Vorgang-Diff"), &TmpQuery, false,
                   {{QStringLiteral("AuftrNr"), AuftrNr}, {QStringLiteral("Gewicht"), Gewicht}});
}

int TDM::SucheAbholungImManifest(int FaNr, const QDate &Datum)
{
    if (!ExecSQL(QStringLiteral("SELECT Nr  FROM Abholen  WHERE FaNr = :FaNr  AND Dat = :Dat "
                                " AND DATEPART(HOUR, ZeitVon) = 0 "),
                 QStringLiteral("Suche Eintrag im Manifest"), &TmpQuery, true,
                 {{QStringLiteral("FaNr"), FaNr}, {QStringLiteral("Dat"), QDateTime(Datum, QTime(0, 0))}}))
        return -1;
    const int Nr = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName(QStringLiteral("Nr")).AsInteger();
    TmpQuery.Close();
    return Nr;
}
