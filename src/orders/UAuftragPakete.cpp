// The order window: parcel count, weight and volume weight of the order. Count
// and weight go into the order when their fields are left; the weight is
// stored at once; the volume panel opens the volume entry of the parcels and
// shows by its colour whether the volume weight exceeds the weight.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "orders/UVolumenDiff.h"
#include "platform/controls/NumField.h"
#include "prices/UVolumengewicht.h"
#include "records/Kuriere.h"
#include "shipping/UPaketeKep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void TFAuftrag::NumFieldAnzahlChange()
{
    if (Aktualisierung)
        return;
    if (NumFieldAnzahl->AsInteger() != VRec.Anzahl) {
        AnzahlGeaendert = true;
        if (IstSeiteAktiv(2))
            Geaendert = true;
    }
}

void TFAuftrag::NumFieldAnzahlExit()
{
    if (Aktualisierung || !AuftragOffen())
        return;
    if (NumFieldAnzahl->AsInteger() < 1)
        NumFieldAnzahl->SetAsInteger(1);
    if (!AnzahlGeaendert)
        return;
    if (NumFieldAnzahl->AsInteger() != VRec.Anzahl && DM->ThisScanExists(1, VRec.AuftrNr)) {
        QApplication::beep();
        const bool Loeschen =
            ShowMessageBox("Wenn Sie die Anzahl ändern, müssen die Scans und Volumeninfos gelöscht werden !\r\n\r\n"
                           "Wählen Sie 'OK', um die Scans jetzt zu löschen oder\r\n"
                           "wählen Sie 'Abruch', um die ursprüngliche Anzahl beizubehalten",
                           mtConfirmation, mbOK | mbCancel, 0) == mrOk;
        // the count changes only once the scans are gone
        if (!Loeschen || !DM->LoescheTalons(VRec.AuftrNr, true)) {
            NumFieldAnzahl->SetAsInteger(VRec.Anzahl);
            return;
        }
    }
    AnzahlGeaendert = false;
    GetData(VRec);
    VRec.Anzahl = NumFieldAnzahl->AsInteger();
    PruefeGermanLetterProdukt();
    FieldChange();
}

void TFAuftrag::NumFieldGewichtExit()
{
    if (Aktualisierung || !AuftragOffen() || !(GewichtGeaendert || NeuerAuftrag))
        return;
    if (!NeuerAuftrag)
        UpdateVRec(false);
    GewichtGeaendert = false;

    if (KurierKEP != 0 && VRec.KurierId == KurierKEP && ExistsKepPakete(VRec.AuftrNr)) {
        double Gewicht = NumFieldGewicht->AsFloat();
        if (EditKepPakete(VRec.AuftrNr, VRec.LiefLand, VRec.LiefPlz, VRec.Anzahl, Gewicht, VRec.LiefDatAv,
                          VRec.LiefZeitBis, VRec.SendArtNr, VRec.LaengeCM, VRec.BreiteCM, VRec.HoeheCM)) {
            NumFieldGewicht->SetAsFloat(Gewicht);
            UpdateVRec(false);
        } else {
            NumFieldGewicht->SetAsFloat(VRec.Gewicht);
        }
    }

    VRec.Gewicht = NumFieldGewicht->AsFloat();
    VRec.VolGew = DM->GetVolumenGewichtSumme(EditVS->text(), VRec.LiefLand, VRec.Anzahl);
    GetData(VRec);
    PruefeGermanLetterProdukt();
    ZeigeVolumenStatus(VRec);
    FieldChange();
    if (!NeuerAuftrag) {
        UpdateVRec(false);
        Geaendert = false;
    }
}

void TFAuftrag::laVolGewClick() { ErfasseVolumen(); }

void TFAuftrag::ZeigeVolumenStatus(const TVorgang &V)
{
    if (V.VolGew > 0) {
        VolGewPanel->SetFarbe(V.VolGew > V.Gewicht ? Farben::Rot : Farben::Gelb);
        VolGewPanel->setFrameShadow(QFrame::Sunken);
    } else {
        VolGewPanel->SetFarbe(Farben::ButtonFace);
        VolGewPanel->setFrameShadow(QFrame::Raised);
    }
}

bool TFAuftrag::ErfasseVolumen()
{
    bool Ergebnis = false;
    if (DiffModus) {
        Ergebnis = ShowVolumenDiff(VRec.AuftrNr, VRec.Anzahl);
    } else {
        const bool AustauschAuftrag = Austausch->isChecked() || (VRec.SendArtNr & 0x8000) != 0;
        // an invoiced order only shows its parcels
        const bool NurLesen = VRec.Rech_Gedruckt ||
                              !(AustauschAuftrag ? EditLiefAnweisung->isEnabled() : EditLiefName->isEnabled());
        VRec.LiefLand = ComboBoxLand->currentText();
        if (EditVorgangVolumen(VRec, false, NurLesen)) {
            if (EditLiefName->isEnabled() && !NurLesen) {
                NumFieldGewicht->SetAsFloat(VRec.Gewicht);
                CalcPreis();
                Geaendert = true;
            }
            EditLiefAnweisung->setFocus();
            Ergebnis = true;
        }
    }
    ZeigeVolumenStatus(VRec);
    return Ergebnis;
}
