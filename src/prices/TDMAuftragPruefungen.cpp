// The carrier, German Letter and DeKu checks that the order window runs before
// it saves an order. Not in this version: each lets the save go on and changes
// nothing.

#include "data/TDM.h"
#include "records/VorgangRec.h"

bool TDM::IsAbholungOffen(const TVorgang &) { return true; }

bool TDM::PruefeKurierLieferZeit(TVorgang &) { return true; }

bool TDM::PruefeGermanLetterWechsel(TVorgang &) { return true; }

bool TDM::PruefeDeKuLieferzeit(const QString &, const QString &, QString &Meldung, int, QDateTime &, const QDateTime &,
                               const QString &)
{
    Meldung.clear();
    return true;
}

bool TDM::GetMaxAnfahrtZeit(int, const QString &, QString &Meldung, int, const QDateTime &, const QDateTime &,
                            const QString &, const QString &)
{
    Meldung.clear();
    return true;
}
