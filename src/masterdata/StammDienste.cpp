/*
 * Holds the service table of the master data windows and the calls that fall back to a message
 * when a service is unset.
 */
#include "masterdata/StammDienste.h"

#include "base/NichtVerfuegbar.h"
#include "platform/sys/Process.h"

// The values go by member order: QrpDateiDruck unset, WebseiteOeffnen set, the others empty.
TStammDienste StammDienste{nullptr, [](const QString &Url) { return SysProcess::OpenDocument(Url); }};

bool RufeDatevKonten(int &SammelKonto, int &DebitorKonto, const QString &Caption)
{
    if (StammDienste.DatevKonten)
        return StammDienste.DatevKonten(SammelKonto, DebitorKonto, Caption);
    ZeigeNichtVerfuegbar("DATEV-Konten");
    return false;
}

bool RufeSammelkonto(int &Konto)
{
    if (StammDienste.Sammelkonto)
        return StammDienste.Sammelkonto(Konto);
    ZeigeNichtVerfuegbar("Debitorensammelkonten");
    return false;
}
