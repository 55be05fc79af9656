#include "data/orders/KdImport.h"

#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/finance/FinanzEinstellungen.h"
#include "records/VorgangRec.h"

bool KdImportIstInternational(const TVorgang &V)
{
    const bool Fremd = IstFremdAuftrag(V.SendArtNr, V.FaNr);
    bool International = false;
    if (V.LiefLand != QLatin1String("D"))
        International = (V.SendArtNr & 0x8000) != 0 || Fremd;
    if (Fremd && V.Land != QLatin1String("D"))
        International = true;
    return International;
}

QString TDM::MakeDatevFaNr(const QString &KundenNr) const { return DatevKontoFuerKunde(KundenNr); }

QString DatevKontoFuerKunde(const QString &KundenNr)
{
    bool IstZahl = false;
    const qint64 n = KundenNr.trimmed().toLongLong(&IstZahl);
    if (DatevPickUpNr > 0 && IstZahl && n >= 99000)
        return QString::number(n - 99000 + DatevPickUpNr);
    if (!DatevVerwendeFaNr)
        return KundenNr;
    if (IstZahl && n >= 99000)
        return QString::number(n);
    const QString FaNr = DatevFaNr.left(1);
    if (KundenNr.size() >= 5)
        return FaNr + KundenNr.mid(1);
    return FaNr + KundenNr.rightJustified(4, QLatin1Char('0'));
}
