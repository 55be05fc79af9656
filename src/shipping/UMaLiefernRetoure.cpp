// "Retoure" of the delivery board: a parcel of the queue (or all parcels of
// its consignment) goes on as a return under a new consignment number, with
// its return scan, the notice to the sending station and, where the own
// network serves the address, the return order; a return is undone the same way.

#include "shipping/UMaLiefern.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "shipping/RepMaLiefern3.h"
#include "shipping/URetoure1.h"

#include <QTimer>

namespace {

// The return order of the new number as the data model fills it.
TVorgang RetourenAuftrag(const TRetoureDaten &D, const TLieferRec1 &L, const QString &AltNr, bool AllePakete)
{
    TVorgang V;
    DM->ClearTVorgang(V);
    V.AuftrNr = D.VsNr;
    if (AllePakete)
        V.Anzahl = L.PaketAnzahl;
    V.FaNr = 99000 + D.AuftrStation;
    V.FaName = D.StationName;
    V.AuftrStation = D.AuftrStation;
    V.AuftrDat = QDateTime(Heute(), QTime(0, 0));
    V.Rech_Gedruckt = true;
    V.LiefName = D.Name;
    V.LiefAdr = D.Adresse;
    V.LiefLand = D.Land;
    V.LiefPlz = D.Plz;
    V.LiefOrt = D.Ort;
    V.LiefDatAv = DM->GetNextTWDay(0, QDateTime(Heute(), QTime(0, 0)));
    V.LiefZeitBis = D.Termin;
    V.SendArtNr = 7;
    V.HandPreis = 0;
    V.Gewicht = L.PaketGewicht;
    V.LiefAnweisung = D.Anweisung.left(40);
    V.Bemerkung = (TDM::RetourenAuftragBemerkung(AltNr) + TDM::GetPaketAnzahl(L.PaketNr, L.PaketAnzahl)).left(30);
    V.Sonderleistung |= 0x8000;
    int Tour = 0;
    V.LiefStation = DM->GetLiefStation(D.Land, D.Plz, Tour);
    V.Tour = Tour;
    V.Art1 = DM->Get_Zone(D.Land, D.Plz);
    V.Art2 = 0;
    V.AbholName = SettingName;
    V.Adresse = SettingStrasse;
    V.Land = "D";
    V.PLZ = SettingPlz;
    V.Ort = SettingOrt;
    V.AbholTel = SettingTel;
    V.Ansprech.clear();
    V.DatumAv = QDateTime(Heute(), QTime(0, 0));
    V.ZeitVon = 9;
    V.ZeitBis = 17;
    V.QOVStation = EigeneStatNr;
    V.KurierId = V.AbholKurier = KurierQov;
    return V;
}

} // namespace

void TFMaLiefern::BitBtnRetourClick()
{
    const TLiefernZeile *Z = WarteAktuell();
    if (!Z || !Z->HatStatus())
        return;
    TTimerPause Pause(Timer);
    const TLiefernZeile Zeile = *Z;
    const QString AltNr = Zeile.AuftrNr;
    bool Alle = false;
    if (Zeile.PaketAnzahl > 1) {
        const int Antwort = ShowMessageBox("Retoure gleich für alle Pakete dieses Auftrages bearbeiten ?",
                                           mtConfirmation, mbYes | mbNo | mbCancel);
        if (Antwort != mrYes && Antwort != mrNo)
            return;
        Alle = Antwort == mrYes;
    }
    TLieferRec1 L;
    DM->GetLiefern(AltNr, Zeile.PaketNr, L, false);

    if (Zeile.Status1() == 101) {
        const QString NeuNr = L.AuftrBemerkung.left(12);
        if (!IstAuftrNr(NeuNr))
            ShowMessageBox("Die VS-Nr. \"" + NeuNr + "\" ist ungültig!", mtError, mbOK);
        else if (ShowMessageBox("Soll die Retoure rückgängig gemacht werden?", mtConfirmation, mbYes | mbNo) == mrYes)
            DM->StorniereRetoure(AltNr, NeuNr, Alle, Zeile.Nr);
        LadeWarteListe(Zeile.Nr);
        return;
    }

    const QVector<TDM::TRetourePaket> Pakete =
        Alle ? DM->OffeneRetourenPakete(AltNr) : QVector<TDM::TRetourePaket>{{Zeile.Nr, Zeile.PaketNr, Zeile.Flag}};
    if (Pakete.isEmpty())
        return;
    TRetourenHinweis H;
    QString Strasse, Land, Plz, Ort;
    DM->GetStatDaten(L.AuftrStationVon, H.StationName, Strasse, Land, Plz, Ort, H.StationTel, H.StationFax);
    TRetoureDaten D;
    if (!EditRetoure(D))
        return;
    const int Kuriere = DM->GetKuriereFuerPlz(D.Land, D.Plz);
    const bool EigenesNetz = (Kuriere & KurierQov) != 0;
    if (!IstAuftrNr(D.VsNr)) {
        ShowMessageBox("Die VS.-Nr ist ungültig!", mtError, mbOK);
        return;
    }
    // an order of the number stays as it is, and no return order is made
    const bool AuftragDa = DM->ExistsVorgang(D.VsNr);
    QString Schon;
    if (AuftragDa)
        Schon = "Zu dieser VS.-Nr. existiert schon ein Auftrag !";
    else if (DM->AnyScanExists(D.VsNr))
        Schon = "Zu dieser VS.-Nr. existierten schon Scandaten !";
    if (!Schon.isEmpty() &&
        ShowMessageBox(Schon + "\r\nMöchten Sie trotzdem fortfahren ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;

    if (EigenesNetz) {
        H.AltNr = AltNr;
        H.NeuNr = D.VsNr;
        H.PaketNr = Zeile.PaketNr;
        H.PaketAnzahl = L.PaketAnzahl;
        H.AllePakete = Alle;
        for (const TDM::TRetourePaket &P : Pakete)
            H.Pakete << P.PaketNr;
        H.FaName = L.FaName;
        H.FaAnsprech = L.FaAnsprech;
        H.FaAdr = L.FaAdr;
        H.FaLand = L.FaLand;
        H.FaPlz = L.FaPlz;
        H.FaOrt = L.FaOrt;
        H.Name = D.Name;
        H.Strasse = D.Adresse;
        H.Land = D.Land;
        H.Plz = D.Plz;
        H.Ort = D.Ort;
        H.Tel = D.Tel;
        H.Fax = D.Fax;
        PrintRetourenHinweis(H);
        if (ShowMessageBox("Wurde die Retoure erfolgreich gedruckt?", mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    const TVorgang Auftrag = RetourenAuftrag(D, L, AltNr, Alle);
    if (!DM->BucheRetoure(AltNr, D.VsNr, Pakete, EigenesNetz && !AuftragDa ? &Auftrag : nullptr)) {
        LadeWarteListe(Zeile.Nr);
        return;
    }
    if (!EigenesNetz) {
        QString Text = "Bitte geben Sie den Retourenauftrag direkt\r\nin die Software des gewünschten Kurierdienstes "
                       "ein.\r\nDie Destination wird beliefert durch:\r\n";
        for (const KurierRec &K : KurierListe)
            if (K.KuNr != KurierQov && (K.KuNr & Kuriere) != 0)
                Text += GetKurierName(K.KuNr, true) + "\r\n";
        ShowMessageBox(Text, mtInformation, mbOK);
    }
    LadeWarteListe(Zeile.Nr);
}
