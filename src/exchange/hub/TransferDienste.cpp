#include "exchange/hub/TransferDienste.h"

#include "base/NichtVerfuegbar.h"
#include "data/TDM.h"

#include <QFile>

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

bool RufeProdukteImport(const QString &Datei)
{
    if (TransferDienste.ProdukteImport)
        return TransferDienste.ProdukteImport(Datei);
    QFile F(Datei);
    if (!DM || !F.open(QIODevice::ReadOnly))
        return false;
    return DM->ImportProdukte(F);
}

bool RufePreisTabImport(const QString &Datei)
{
    if (TransferDienste.PreisTabImport)
        return TransferDienste.PreisTabImport(Datei);
    return DM && DM->ImportPreisTab(Datei);
}

void RufeProduktListeLaden()
{
    if (TransferDienste.ProduktListeLaden)
        TransferDienste.ProduktListeLaden();
    else if (DM)
        DM->LadeProduktListe();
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
