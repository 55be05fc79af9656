#include "masterdata/NichtVerfuegbar.h"

#include "base/NichtVerfuegbar.h"
#include "masterdata/StammDienste.h"

// ---- the customer window's seams ----

void ShowKundenRabatte(int FaNr, const QString &Land)
{
    if (StammDienste.KundenRabatte)
        StammDienste.KundenRabatte(FaNr, Land);
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Rabatte"));
}

void PrintLieferkonditionen(TQuery &Rabatte, const QString &Land, const QString &Kunde)
{
    if (StammDienste.Lieferkonditionen)
        StammDienste.Lieferkonditionen(Rabatte, Land, Kunde);
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Lieferkonditionen"));
}

// ---- postcode administration ----

void RufePreise(int Seite)
{
    if (StammDienste.Preise)
        StammDienste.Preise(Seite);
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Preise"));
}
