// The order checks that need the product catalogue.
#include "data/SqlAdapt.h"

#include "records/UProduktListe.h"

bool IstAbholOderWeiterleitung(int ProduktNr)
{
    return IsProduktAbholung(ProduktNr);
}

bool IstFremdAuftrag(int ProduktNr, int KundenNr)
{
    return (KundenNr > 98999 && ProduktNr != 4) || IstAbholOderWeiterleitung(ProduktNr);
}
