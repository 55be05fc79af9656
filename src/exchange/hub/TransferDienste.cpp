#include "exchange/hub/TransferDienste.h"

#include "base/NichtVerfuegbar.h"

TTransferDienste TransferDienste;

void RufeKurierImport()
{
    if (TransferDienste.KurierImport)
        TransferDienste.KurierImport();
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Fremdkuriere importieren"));
}

int RufePartnerImporte(bool NurSuchen, bool Zaehlen, const QString &Ordner)
{
    return TransferDienste.PartnerImporte ? TransferDienste.PartnerImporte(NurSuchen, Zaehlen, Ordner) : 0;
}

bool RufeNetzStationenImport(const QString &Datei, bool AutoStart, bool Automatisch)
{
    if (TransferDienste.NetzStationenImport)
        return TransferDienste.NetzStationenImport(Datei, AutoStart, Automatisch);
    ZeigeNichtVerfuegbar(QStringLiteral("Stationen importieren"));
    return false;
}

bool RufeDatenabgleich(bool MitMeldung)
{
    if (TransferDienste.Datenabgleich)
        return TransferDienste.Datenabgleich(MitMeldung);
    ZeigeNichtVerfuegbar(QStringLiteral("Datenabgleich"));
    return false;
}

void RufeProdukteImport(const QString &Datei)
{
    if (TransferDienste.ProdukteImport)
        TransferDienste.ProdukteImport(Datei);
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Produkte einspielen"));
}

void RufePreisTabImport(const QString &Datei)
{
    if (TransferDienste.PreisTabImport)
        TransferDienste.PreisTabImport(Datei);
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Preise einspielen"));
}

void RufeProduktListeLaden()
{
    if (TransferDienste.ProduktListeLaden)
        TransferDienste.ProduktListeLaden();
}

bool RufeTourZuweisen()
{
    if (TransferDienste.TourZuweisen)
        return TransferDienste.TourZuweisen();
    ZeigeNichtVerfuegbar(QStringLiteral("Touren zuweisen"));
    return false;
}

void RufeLiefFahrerDruck()
{
    if (TransferDienste.LiefFahrerDruck)
        TransferDienste.LiefFahrerDruck();
    else
        ZeigeNichtVerfuegbar(QStringLiteral("Ausliefermanifest"));
}
