#include "exchange/pickup/UAbholAuftrag.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/pickup/RepVersandNeu.h"
#include "exchange/pickup/UPickupTransfer.h"
#include "exchange/pickup/UPickupDatei.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"

#include <exception>

bool DruckeAbholAuftrag(const QString &AuftrNr, bool Vorschau)
{
    TReportVersandNeu Rep;
    QString Fehler;
    bool Ok = true;
    try {
        Rep.OeffneAuftrag(AuftrNr);
        if (!Rep.Query1.IsEmpty()) {
            if (Vorschau)
                Rep.Preview();
            else
                Ok = Rep.Print(Fehler);
        }
    } catch (const std::exception &E) {
        Ok = false;
        Fehler = QString::fromUtf8(E.what());
    }
    Rep.Query1.Close();
    if (!Ok)
        ShowMessageBox(QStringLiteral("Fehler beim Ausdruck der Abholung/WL:\r\n") + Fehler, mtError, mbOK, 0);
    return Ok;
}

bool PruefeUndSendeAbholAuftrag(const TVorgang &V, bool Xml)
{
    if (!IstFremdAuftrag(V.SendArtNr, V.FaNr))
        return true;
    if (KurierQov == 0 || V.AbholKurier != KurierQov)
        return true;
    if (StationOfOrderNumber(V.AuftrNr) != EigeneStatNr)
        return false;
    if (V.QOVStation < 0) {
        ShowMessageBox(QString::fromUtf8("Die Abholstation ist nicht definiert !\r\nBitte geben Sie ein gültige "
                                         "Postleitzahl ein."),
                       mtInformation, mbOK, 0);
        return false;
    }
    return Xml ? SendPickupAuftragXml(V) : SendPickupAuftrag(V);
}

bool TransferAbholAuftrag(const QString &AuftrNr, bool Vorschau)
{
    TVorgang V;
    bool Ergebnis = false;
    if (DM && DM->LoadTVorgang(AuftrNr, V))
        Ergebnis = PruefeUndSendeAbholAuftrag(V, true);
    DruckeAbholAuftrag(AuftrNr, Vorschau);
    return Ergebnis;
}
