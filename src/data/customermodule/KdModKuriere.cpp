// The carriers of an order built from imported data: the first carrier of the
// destination's postcode entry on each side, with its station.

#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"

// Carrier, station and station text of one address side. A postcode without a
// carrier entry leaves the side as it is.
static void WaehleKurier(TDM &Dm, const QString &Land, const QString &Plz, int &Kurier, int &Station,
                         QString &StationText)
{
    const int Maske = Dm.GetKuriereFuerPlz(Land, Plz);
    if (Maske == 0)
        return;
    Kurier = GetErstenKurier(Maske);
    if (Kurier == KurierQov) {
        int Tour = -1;
        const int St = Dm.GetLiefStation(Land, Plz, Tour);
        if (St >= 0) {
            Station = St;
            Dm.GetStatName(St, StationText);
        }
    } else {
        // A partner carrier's side without a routed station.
        Station = 99;
        StationText.clear();
    }
}

void TDM::BestimmeKuriereFuerImport(TVorgang &V)
{
    WaehleKurier(*this, V.LiefLand, V.LiefPlz, V.KurierId, V.LiefStation, V.TxLiefStation);
    if (IstFremdAuftrag(V.SendArtNr, V.FaNr))
        WaehleKurier(*this, V.Land, V.PLZ, V.AbholKurier, V.QOVStation, V.TxAbholStation);
    else
        V.AbholKurier = 0;
}
