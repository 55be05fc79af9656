// Data-module services of the replication lines.
#include "data/SqlRun.h"
#include "data/TDM.h"

// Touches every ScanDat row of the order. True means the statement ran, even if no row matched.
bool TDM::SetScanDatSubModId(const QString &AuftrNr, int SubModId)
{
    try {
        SqlRun::Ausfuehren(TmpQuery, QStringLiteral("UPDATE ScanDat SET SubModId = :SubModId WHERE AuftrNr = :AuftrNr"),
                           {{QStringLiteral("SubModId"), SubModId}, {QStringLiteral("AuftrNr"), AuftrNr}});
        TmpQuery.Close();
        return true;
    } catch (const std::exception &) {
        TmpQuery.Close();
        return false;
    }
}

int TDM::GetNeueScanDatId()
{
    SqlRun::Oeffne(TmpQuery, QStringLiteral("SELECT MAX(ScanDatId) AS Res FROM ScanDat"));
    // With 41 as the highest id the result is 42.
    const int Wert = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName(QStringLiteral("Res")).AsInteger();
    TmpQuery.Close();
    return Wert + 1;
}

bool TDM::TZSpaltenVorhanden()
{
    // The answer is kept per database name; a change of DatabaseTWName, or an empty name, makes it
    // ask the table again.
    if (FTZVerbindung != DatabaseTWName || FTZVerbindung.isEmpty()) {
        FTZSpalten = SpalteExistiert(QStringLiteral("Preise"), QStringLiteral("TZ_12"));
        FTZVerbindung = DatabaseTWName;
    }
    return FTZSpalten;
}
