// The order window: saving the open order. Every action that leaves or
// changes the order first calls UpdateVRec; its checks run in a fixed order
// and SpeichereVorgang stores the order through the data module.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "records/Kuriere.h"
#include "data/LieferTage.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "orders/UFrageAuftragspeichern.h"
#include "platform/controls/NumField.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"
#include "prices/UProduktRegeln.h"
#include "data/prices/UWertSendungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

void TFAuftrag::FokusAufAdresse()
{
    if (PageControl1->currentWidget() == PageAbhol)
        AbName->setFocus();
    else
        EditLiefName->setFocus();
}

int TFAuftrag::UpdateVRec(bool Fragen)
{
    if (!AuftragOffen() || VRec.Rech_Gedruckt || DiffModus)
        return mrOk;

    // once per new order, however often it is saved or left unchanged
    const auto AnfahrtAnbieten = [this] {
        if (NeuerAuftrag && AnfahrtAngebotenFuer != VRec.AuftrNr) {
            AnfahrtAngebotenFuer = VRec.AuftrNr;
            DM->MakeAbholAnfahrt(VRec);
        }
    };

    if (Fragen && !Geaendert) {
        AnfahrtAnbieten();
        return mrOk;
    }
    LabelDruckWahl = 1;

    int Antwort = mrYes;
    if (Fragen) {
        bool MitLabel = false;
        try {
            MitLabel = OptAutoLabel && !DM->ThisScanExists(1, VRec.AuftrNr) && !DM->IstAbholungDurchFremdStation(VRec);
        } catch (const EDatabaseError &e) {
            ErrorBox(e.Message());
        }
        if (MitLabel) {
            bool Drucken = false;
            Antwort = AskAuftragSpeichern(Drucken);
            LabelDruckWahl = Drucken ? 1 : 0;
        } else {
            Antwort = ShowMessageBox("Sollen die Änderungen gespeichert werden ?", mtConfirmation,
                                     mbYes | mbNo | mbCancel, 0, mrYes);
        }
    }
    if (Antwort != mrYes) {
        if (Antwort == mrNo)
            Geaendert = false;
        AnfahrtAnbieten();
        return Antwort;
    }

    if (Fragen) {
        GetData(VRec);
        const int P = VRec.SendArtNr & 0x7FFF;
        bool Ok = true;
        if (P == 21)
            Ok = PruefeWertSendung(true);
        if (P == 27 || P == 28)
            Ok = PruefeProduktRegeln(true);
        if (Ok)
            Ok = PruefeGermanLetterWechsel();
        if (!Ok) {
            FokusAufAdresse();
            return mrCancel;
        }
        const bool AbholSeite = PageControl1->isTabVisible(PageControl1->indexOf(PageAbhol));
        if (!AbholSeite && DM->IsAbholungOffen(VRec) && !Austausch->isChecked()) {
            if (!BestimmeKuriere(VRec.KurierId, VRec.AbholKurier, VRec.LiefLand, VRec.Land, VRec.LiefPlz, VRec.PLZ,
                                 VRec.LiefOrt, VRec.Ort, true, true, true, true)) {
                EditLiefName->setFocus();
                return mrCancel;
            }
            PruefeSendeArt();
        }
        if ((VRec.SendArtNr & 0x7FFF) != 21 && VRec.GefahrDM > 0) {
            ShowMessageBox("Sie haben einen Wertbetrag erfasst, aber nicht\r\ndas passende Produkt dazu gewählt !\r\n"
                           "Der Betrag wird daher entfernt",
                           mtInformation, mbOK, 0);
            VRec.GefahrDM = 0;
        }
    } else if ((VRec.SendArtNr & 0x7FFF) == 21 && !PruefeWertSendung(false)) {
        return mrCancel;
    }

    if (!PruefeLieferintervall(VRec) || !DM->PruefeKurierLieferZeit(VRec))
        return mrCancel;
    for (auto [Combo, Stunde] : {std::pair{ComboBoxTerminVon, VRec.LiefZeitVon}, {ComboBoxTerminBis, VRec.LiefZeitBis}}) {
        Combo->setCurrentIndex(Combo->findText(QString::number(Stunde)));
        Combo->setEditText(QString::number(Stunde));
    }

    if (Fragen) {
        QString Meldung;
        if (KurierDeKu != 0 && VRec.KurierId == KurierDeKu)
            DM->PruefeDeKuLieferzeit(VRec.LiefLand, VRec.LiefPlz, Meldung, VRec.LiefZeitBis, VRec.LiefDatAv,
                                     VRec.AuftrDat, VRec.LiefOrt);
        else if (KurierQov != 0 && VRec.KurierId == KurierQov)
            DM->GetMaxAnfahrtZeit(VRec.SendArtNr, VRec.LiefLand, Meldung, VRec.LiefZeitBis, VRec.LiefDatAv,
                                  VRec.AuftrDat, VRec.LiefOrt, VRec.LiefPlz);
        LiefDatum->setText(VRec.LiefDatAv.toString("dd.MM.yyyy"));
    }

    // the texts as typed, then without ";" (a pasted one passes the key filter)
    GetData(VRec);
    BereinigeAdressen(VRec);
    PruefeStationen(Fragen);

    // a refused product change keeps the order open and unsaved
    if (OptProduktPruefung && !NeuerAuftrag && FrageProduktWechsel())
        return mrCancel;

    SpeichereVorgang(VRec, Fragen);
    Geaendert = false;

    if (NeuerAuftrag) {
        AnfahrtAnbieten();
    } else {
        try {
            DM->LoeschePaketInfoUeberAnzahl(VRec);
        } catch (const EDatabaseError &e) {
            ErrorBox(e.Message());
        }
    }

    const QDate HeuteDatum = Heute();
    if (((VRec.AuftragStatus & 1) && HeuteDatum <= VRec.AuftrDat.date()) ||
        ((VRec.AuftragStatus & 2) && HeuteDatum < VRec.DatumAv.date()))
        ShowMessageBox("Denken Sie daran, den Austauschauftrag zum Abholer zu senden !", mtInformation, mbOK, 0);
    NeuerAuftrag = false;
    return mrYes;
}

bool TFAuftrag::FrageProduktWechsel()
{
    int Gespeichert = -1;
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT SendArtNr FROM Vorgang WHERE AuftrNr = :AuftrNr",
                       {{"AuftrNr", VRec.AuftrNr}});
        if (!DM->TmpQuery.Eof())
            Gespeichert = DM->TmpQuery.FieldByName("SendArtNr").AsInteger();
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        SqlRun::ZeigeFehler("Prüfe Produkt", e.Message(), false);
        return false; // an unreadable product counts as unchanged
    }
    if (Gespeichert < 0)
        return false;
    const int Alt = Gespeichert & 0x7FFF;
    const int Neu = VRec.SendArtNr & 0x7FFF;
    if (IsProduktAbholung(Alt) == IsProduktAbholung(Neu))
        return false;
    if (ShowMessageBox("Möchten Sie tatsächlich das Produkt von \r\n" + GetSendArtName(Alt) + "\r\nin\r\n" +
                           GetSendArtName(Neu) + "\r\nändern?",
                       mtConfirmation, mbYes | mbNo | mbCancel, 0, mrNo) == mrYes)
        return false;
    ShowMessageBox("Der Auftrag wird nicht gespeichert !", mtInformation, mbOK, 0);
    return true;
}

bool TFAuftrag::PruefeWertSendung(bool Melden)
{
    if ((VRec.SendArtNr & 0x7FFF) != 21)
        return true;
    QString Text;
    double Gebuehr = 0;
    const bool Ok = CheckWertSendung(VRec.GefahrDM, VRec.LiefLand, VRec.Anzahl, Text, Gebuehr);
    if (Melden && !Text.isEmpty())
        ShowMessageBox("Dieser Auftrag kann keine Wertsendung sein !\r\n\r\n" + Text, mtInformation, mbOK, 0);
    return Ok;
}

bool TFAuftrag::PruefeProduktRegeln(bool Melden)
{
    const int P = VRec.SendArtNr & 0x7FFF;
    if (P != 27 && P != 28)
        return false;
    QString Text;
    const bool Ok = CheckProduktRegeln(P, VRec.LiefZeitVon, VRec.LiefZeitBis, VRec.Anzahl, VRec.Gewicht, Text);
    if (Melden && !Text.isEmpty())
        ShowMessageBox("Dieses Produkt ist ungültig !\r\n\r\n" + Text, mtInformation, mbOK, 0);
    return Ok;
}

bool TFAuftrag::PruefeGermanLetterWechsel()
{
    if (!OptPellwig)
        return true;
    const int Vorher = VRec.SendArtNr;
    const bool Res = DM->PruefeGermanLetterWechsel(VRec);
    if (VRec.SendArtNr != Vorher) {
        SetData(VRec);
        CalcPreis();
    }
    return Res;
}

void TFAuftrag::PruefeSendeArt()
{
    if (VRec.Rech_Gedruckt)
        return;
    const int Id = Ist2DaysProduktEx(0, VRec.SendArtNr & 0x7FFF) ? 0 : GetPrSaIdFromItemIndex(ComboBoxSendeArt->currentIndex());
    QString Text;
    GetPrSaText(Id, Text);
    const int Pos = ComboBoxSendeArt->findText(Text);
    if (Pos == ComboBoxSendeArt->currentIndex()) {
        PruefeTermine(false);
        return;
    }
    InfoBox("Die Sendeart wurde korrigiert !");
    ComboBoxSendeArt->setCurrentIndex(Pos);
}

void TFAuftrag::SpeichereVorgang(TVorgang &Rec, bool Drucken)
{
    if (DiffModus)
        return; // the data comparison's windows only show
    TVorgang Kopie = Rec;
    if (PageControlDay->isVisibleTo(this))
        Kopie.EKPreis = EdEKPreis->AsFloat();
    if (IstFremdAuftrag(Kopie.SendArtNr, Kopie.FaNr))
        PruefeLinienanbindung(Kopie.AbholKurier, Kopie.QOVStation);
    if (EigeneStatNr == 7 && Kopie.MwSatz < 0.01)
        ShowMessageBox("Auftrag ohne Mehrwertsteuer !   Bitte prüfen !!", mtInformation, mbOK, 0);
    DM->SaveVorgang(Kopie, Drucken, LabelDruckWahl != 0);
}
