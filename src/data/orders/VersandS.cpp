// The consignment-number ranges of the customers (table VersandS): the
// customer a consignment number was handed out to.

#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/Globals.h"
#include "data/TDM.h"

bool TDM::VSKundeZugewiesen(const QString &AuftrNr, int &FaNr)
{
    FaNr = -1;
    int Station = GetStationAusAuftrNr(AuftrNr);
    if (Station < 0)
        Station = EigeneStatNr;
    QString Nr = AuftrNr;
    // the ranges of the own station and its sub-stations hold the running part only
    if (AuftrNr.size() == 12 && IstEigeneOderSubStation(Station))
        Nr = AuftrNr.right(8);
    Nr = DelFirstZero(Nr);
    bool Zahl = false;
    const qint64 Wert = Nr.toLongLong(&Zahl);
    if (!Zahl)
        return false;
    SqlRun::Oeffne(Versandscheine, "SELECT FaNr FROM VersandS  WHERE AuftrNr_Von <= :Nr AND   AuftrNr_Bis >= :Nr",
                   {{"Nr", Wert}});
    const bool Gefunden = !Versandscheine.Eof();
    if (Gefunden)
        FaNr = Versandscheine.FieldByName("FaNr").AsInteger();
    Versandscheine.Close();
    return Gefunden;
}
