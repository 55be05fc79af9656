// The German Letter check: not in this version. The consignment keeps its
// product; it counts as a letter exactly when its product is one.

#include "data/TDM.h"
#include "records/UProdukt.h"

bool TDM::PruefeGermanLetter(const QString &, const QString &, const QString &, double, int, int, int &Produkt, int,
                             int, int)
{
    return IsProduktLetter(Produkt);
}
