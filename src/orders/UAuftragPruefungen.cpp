// The order window: printing from the order, and the further actions on the
// open order (delete, exchange pair, copy, tracking, notes, export exclusion,
// delivery confirmation, pick-up scan, purchase prices, the direct-trip page,
// the UPS popup and the upload of a pick-up order), and the difference mode.

#include "orders/UAuftrag.h"
#include "orders/AbholDruck.h"
#include "orders/AuftragsDienste.h"
#include "orders/RepVersandNeu_ETL.h"
#include "orders/UAuftragInfo.h"
#include "orders/UEditScan7.h"
#include "orders/USendung.h"
#include "orders/UVersandscheineNeu.h"
#include "orders/UVscheinDruck.h"
#include "orders/UZweiteVsNr.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LieferTage.h"
#include "data/LokaleIni.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/pickup/RepVersandNeu.h"
#include "platform/controls/NumField.h"
#include "prices/UAuftragPreis.h"
#include "prices/UPreiseKfz.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"
#include "shipping/UExport2UPS.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

QString Station4(int Nr) { return QString("%1").arg(Nr, 4, 10, QChar('0')); }
QString Nummer8(int Nr) { return QString("%1").arg(Nr, 8, 10, QChar('0')); }

bool Ja(const QString &Frage, TMsgDlgButtons Knoepfe = mbYes | mbNo)
{
    return ShowMessageBox(Frage, mtConfirmation, Knoepfe, 0) == mrYes;
}

// Keeps the busy cursor while it lives.
struct TSanduhr {
    TSanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSanduhr() { QApplication::restoreOverrideCursor(); }
};

} // namespace

bool TFAuftrag::HatRecht(int Stufe)
{
    if (AktMaStatus >= Stufe)
        return true;
    ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
    return false;
}

// ---- customer, order date and field checks: UAuftragKunde.cpp

// ---- printing from the order

void TFAuftrag::BitBtnVSDruckClick()
{
    if (!AuftragOffen())
        return;
    TVorgang R = VRec;
    GetData(R);
    const int SendeArt = GetPrSaId(ComboBoxSendeArt->currentText());
    const bool Wochenende = SendeArt == 1 || SendeArt == 2 || SendeArt == 3;
    const bool Produkt = ComboBoxProdukt->currentIndex() == 2;
    PrintVersandschein(VersandscheinDruckerEinstellung.Drucker, 1, QString::number(R.FaNr), SettingName, SettingTel,
                       KundenAdresse.Name, KundenAdresse.Name2, KundenAdresse.Strasse, KundenAdresse.LandPlzOrt,
                       QString(), QString(), R.LiefName, QString(), R.LiefAdr, R.LiefLand, R.LiefPlz, R.LiefOrt,
                       R.LiefAnsprech, QString(), R.LiefDatAv.toString("dd.MM.yyyy"), R.LiefZeitBis, R.ProjektNr,
                       R.Bemerkung, QString::number(R.Anzahl), QString::number(R.Gewicht, 'f', 2).replace('.', ','),
                       QString(), Wochenende, Produkt);
}

void TFAuftrag::BitBtnAbholDruckClick()
{
    if (!AuftragOffen())
        return;
    if (Geaendert && UpdateVRec(true) == mrCancel)
        return;
    TVorgang R = VRec;
    const bool Abholauftrag = AbholSeiteSichtbar();
    if (Abholauftrag && KurierQov != 0 && R.AbholKurier == KurierQov)
        SendePickupAuftrag(R, true);
    if (!Abholauftrag)
        SetzeKundeAlsAbsender(R, KundenAdresse);
    const int C = DruckKurier(R, Abholauftrag);
    if (C != 0 && (C == KurierETL || C == KurierILO)) {
        TReportVersandNeu_ETL Rep;
        {
            TSanduhr Uhr;
            FuelleVersandNeuETL(Rep, R, Abholauftrag, EdLiefTel->text());
        }
        Rep.Preview();
        return;
    }
    TReportVersandNeu Rep;
    {
        TSanduhr Uhr;
        FuelleVersandNeu(Rep, R, Abholauftrag, AbholEigenesGebiet->isChecked(), EdLiefTel->text());
    }
    Rep.Preview();
}

void TFAuftrag::BitBtnVScheineClick()
{
    if (HatRecht(2))
        ShowVersandscheineNeu(VRec.FaNr);
}

// ---- addresses, postcodes and stations: UAuftragAdressen.cpp

// ---- products, delivery-day types and carriers: UAuftragProdukte.cpp

// ---- dates, times and time windows: UAuftragTermine.cpp

// ---- parcels, weights and volume: UAuftragPakete.cpp

// ---- special services: UAuftragSonder.cpp

// ---- deleting an order

void TFAuftrag::BitBtnDeleteClick()
{
    if (!AuftragOffen())
        return;
    LoescheAuftrag(VRec.AuftrNr, VRec.AustauschVsNr, VRec.KurierId, VRec.AuftrStation, VRec.FaNr, true);
}

bool TFAuftrag::LoescheAuftrag(const QString &AuftrNr, const QString &PartnerNr, int, int AuftrStation, int FaNr,
                               bool Fragen)
{
    // the window's exchange partner belongs to the open order only
    const int Partner = AuftrNr == VRec.AuftrNr ? AustauschNr : 0;
    const bool Paar = Partner > 0 || !PartnerNr.trimmed().isEmpty();
    if (Fragen && !Ja(QString("Wollen Sie ") +
                      (Partner > 0 ? "diese beiden Austauschaufträge" : "diesen Versandauftrag") + " wirklich löschen?"))
        return false;
    NeuAuftrNr.clear();
    QStringList Nummern{AuftrNr};
    if (Paar) {
        if (!PartnerNr.trimmed().isEmpty())
            Nummern << PartnerNr;
        const QString Zweiter = Station4(AuftrStation) + Nummer8(Partner);
        if (Partner > 0 && !Nummern.contains(Zweiter))
            Nummern << Zweiter;
    }
    // the stops of a pick-up for another station, of both numbers of a pair
    const bool Anfahrten = FaNr > 98999;
    if (Anfahrten) {
        bool Da = false;
        try {
            Da = DM->HatAbholAnfahrt(Nummern);
        } catch (const EDatabaseError &) {
            Da = false; // the deletion below reports a database that cannot be read
        }
        if (Da)
            ShowMessageBox("Lösche jetzt die Anfahrt für diesen Auftrag...", mtInformation, mbOK, 0);
    }
    const bool Geloescht = DM->LoescheAuftraege(Nummern, Anfahrten);
    ClearAuftrag(true);
    return Geloescht;
}

// ---- the exchange pair

bool TFAuftrag::PruefeAuftragVollstaendig()
{
    const QList<QPair<QWidget *, bool>> Felder = {
        {EditLiefName, !EditLiefName->currentText().trimmed().isEmpty()},
        {EditLiefAdr, !EditLiefAdr->text().trimmed().isEmpty()},
        {ComboBoxLand, !ComboBoxLand->currentText().trimmed().isEmpty()},
        {EditLiefPlz, !EditLiefPlz->text().trimmed().isEmpty()},
        {EditLiefOrt, !EditLiefOrt->text().trimmed().isEmpty()},
        {ComboBoxTerminVon, !ComboBoxTerminVon->currentText().trimmed().isEmpty()},
        {ComboBoxTerminBis, !ComboBoxTerminBis->currentText().trimmed().isEmpty()},
        {BitBtnLiefDatum, !LiefDatum->text().trimmed().isEmpty()},
        {NumFieldAnzahl, NumFieldAnzahl->AsInteger() > 0},
        {NumFieldGewicht, NumFieldGewicht->AsFloat() > 0},
    };
    for (const auto &[Feld, Ok] : Felder) {
        if (Ok)
            continue;
        if (Feld->isEnabled())
            Feld->setFocus();
        ShowMessageBox("Bitte vervollständigen Sie erst die Auftragsdaten !", mtError, mbCancel, 0);
        return false;
    }
    if (VRec.KurierId <= 0 || VRec.LiefStation <= 0) {
        ShowMessageBox("Bitte wählen Sie erst Kurierdienst und Lieferstation aus !", mtError, mbCancel, 0);
        return false;
    }
    return true;
}

void TFAuftrag::AustauschClick()
{
    // one run at a time: the handler's own questions may let events in
    static bool Laeuft = false;
    if (Laeuft)
        return;
    Laeuft = true;
    struct TEnde {
        TFAuftrag *F;
        ~TEnde()
        {
            Laeuft = false;
            F->GetAustauschBtn->setVisible(F->Austausch->isChecked());
        }
    } Ende{this};

    const QString Zweiter = Station4(VRec.AuftrStation) + Nummer8(AustauschNr);
    const bool IstZweiter = (VRec.AuftragStatus & 2) != 0 || (AustauschNr > 0 && VRec.AuftrNr == Zweiter);
    if (!Austausch->isChecked() && IstZweiter) {
        Austausch->setChecked(true);
        ShowMessageBox("Bitte löschen Sie den Austausch im 1. Auftrag !", mtInformation, mbOK, 0);
        return;
    }
    // the marks of an exchange order taken off the open order
    const auto MarkenAb = [this] {
        AustauschNr = 0;
        VRec.AustauschVsNr.clear();
        VRec.SendArtNr &= ~0x8000;
        VRec.HubProduktID &= ~0x8000;
        VRec.AuftragStatus &= ~3;
    };
    if (!Aktualisierung) {
        FieldChange();
        if (!Austausch->isChecked() && AustauschNr > 0) {
            if (Ja("Möchten Sie den 2. Auftrag jetzt löschen ?")) {
                DM->LoescheVorgang(Zweiter, true);
                MarkenAb();
                UpdateVRec(false);
            } else {
                Austausch->setChecked(true);
            }
        } else if (Austausch->isChecked() && AustauschNr == 0) {
            const int Nr = PruefeAuftragVollstaendig() ? FrageAustauschNr(VRec.AuftrStation) : 0;
            const QString Neu = Station4(VRec.AuftrStation) + Nummer8(Nr);
            if (Nr > 0 && DM->ExistsVorgang(Neu)) {
                ShowMessageBox("Die Versandscheinnummer " + Neu + " ist schon vergeben !", mtInformation, mbOK, 0);
                Austausch->setChecked(false);
            } else if (Nr <= 0) {
                Austausch->setChecked(false);
            } else {
                // a regional tariff order becomes Standard before it is marked (the
                // product 0 would drop the exchange bit)
                if ((VRec.SendArtNr & 0x7FFF) == 6) {
                    SelectProduktInComboBox(ComboBoxProdukt, 0);
                    VRec.SendArtNr = 0;
                }
                AustauschNr = Nr;
                VRec.SendArtNr |= 0x8000;
                VRec.HubProduktID |= 0x8000;
                VRec.AuftragStatus |= 1;
                VRec.AustauschVsNr = VRec.AuftrNr.left(4) + Nummer8(Nr);
                // the partner is made only from a stored first order
                const bool Gespeichert = UpdateVRec(OptAutoScan1) == mrYes;
                if (!Gespeichert || !DM->MakeAustauschAuftrag(VRec, KundenAdresse, Nr)) {
                    if (Gespeichert)
                        ShowMessageBox("Der 2. Auftrag konnte nicht angelegt werden !", mtError, mbCancel, 0);
                    MarkenAb();
                    Austausch->setChecked(false);
                    if (Gespeichert)
                        UpdateVRec(false);
                }
            }
        }
        // a box left unchecked leaves the order unmarked (the price run read the box)
        if (!Austausch->isChecked() && AustauschNr == 0) {
            VRec.SendArtNr &= ~0x8000;
            VRec.HubProduktID &= ~0x8000;
        }
    }
    SetReadOnly(false);
}

void TFAuftrag::GetAustauschBtnClick()
{
    if (VRec.AustauschVsNr.trimmed().isEmpty()) {
        ShowMessageBox("Keine Information zu einem Austausch-Auftrag vorhanden !", mtInformation, mbOK, 0);
        return;
    }
    if (UpdateVRec(true) == mrCancel)
        return;
    AuftrNrText = VRec.AustauschVsNr;
    EditVS->setText(AuftrNrText);
}

// ---- copy

void TFAuftrag::BtnKopieClick()
{
    if (!HatRecht(3) || !AuftragOffen())
        return;
    if (UpdateVRec(true) == mrCancel)
        return;
    const QString Nr = InputVsNr(2, QString());
    if (Nr.isEmpty() || !PruefeVsNr(Nr))
        return;
    if (DM->ExistsVorgang(Nr)) {
        ShowMessageBox("Die Versandscheinnummer " + Nr + " ist schon vergeben !", mtInformation, mbOK, 0);
        return;
    }
    int Gewichte = mrNo;
    if (DM->AuftragHatPaketInfo(VRec.AuftrNr)) {
        Gewichte = ShowMessageBox("Sollen Gewichte / Volumen auch kopiert werden ?", mtConfirmation,
                                  mbYes | mbNo | mbCancel, 0, mrYes);
        if (Gewichte == mrCancel)
            return;
    }
    const TVorgang Alt = VRec;
    TVorgang Kopie = VRec;
    Kopie.AuftrNr = Nr;
    Kopie.RechNr.clear();
    Kopie.RechDat = QDateTime(GetNullDatum(), QTime(0, 0));
    Kopie.Rech_Gedruckt = false;
    Kopie.Zusatz1 = 0;
    Kopie.Zusatz3 = 0;
    Kopie.MwSatz = DM->GetMwSt(QDateTime(Heute(), QTime(0, 0)));
    // a copy is an order of its own, no leg of the copied order's exchange
    Kopie.SendArtNr &= ~0x8000;
    Kopie.HubProduktID &= ~0x8000;
    Kopie.AustauschVsNr.clear();
    Kopie.AuftragStatus &= ~3;
    if (!DM->MakeNewVorgang(Kopie, true))
        return;
    if (Gewichte == mrYes && !DM->KopierePaketInfos(Alt, Kopie))
        ShowMessageBox("Leider gabe es ein Problem beim Kopieren !\r\nBitte prüfen Sie die Angaben im neuen Auftrag.",
                       mtInformation, mbOK, 0);
    AuftrNrText = Nr;
    EditVS->setText(Nr);
    NeuerAuftrag = true;
    Geaendert = true;
}

// ---- tracking, notes, export exclusion, delivery confirmation

void TFAuftrag::BtnVerfolgungClick()
{
    if (UpdateVRec(true) == mrCancel)
        return;
    ShowSendung(VRec.AuftrNr);
}

bool TFAuftrag::IstGesperrt() const { return VRec.Rech_Gedruckt || sbtnLock->isChecked() || DiffModus; }

void TFAuftrag::btnInfoClick()
{
    if (!HatTabelleVorgangInfo) {
        ShowMessageBox("Das Datenbank-Update hat offensichtlich nicht richtig funktioniert.\r\n"
                       "Bitte wenden Sie sich an den Hersteller des Programms.",
                       mtInformation, mbOK, 0);
        return;
    }
    if (!AuftragOffen())
        return;
    if (ShowAuftragInfo(VRec.AuftrNr, IstGesperrt()))
        ZeigeInfoStatus(VRec.AuftrNr);
}

void TFAuftrag::ZeigeInfoStatus(const QString &AuftrNr)
{
    const bool Notizen = AuftrNr.size() > 8 && HatTabelleVorgangInfo && DM->ExistsVorgangInfo(AuftrNr);
    SetzeSchriftFarbe(btnInfo, Notizen ? Farben::Rot : Farben::Navy);
    QFont F = btnInfo->font();
    F.setUnderline(Notizen);
    btnInfo->setFont(F);
}

void TFAuftrag::btnKeinExportClick()
{
    const bool Gesetzt = (VRec.Status & 1) != 0;
    struct TZeige {
        TFAuftrag *F;
        ~TZeige() { F->btnKeinExport->setChecked((F->VRec.Status & 1) != 0); }
    } Zeige{this};
    if (!AuftragOffen())
        return;
    if (AktMaStatus < 4) {
        if (Gesetzt) {
            QApplication::beep();
            ShowMessageBox("Bitte bechten Sie:\r\nDieser Auftrag wird abends nicht exportiert !", mtInformation, mbOK,
                           0);
        } else {
            ShowMessageBox("Dieser Auftrag wird ganz normal exportiert", mtInformation, mbOK, 0);
        }
        return;
    }
    if (Gesetzt) {
        if (Ja("Möchten Sie diesen Auftrag wieder für den Export freigeben?")) {
            VRec.Status &= ~1;
            Geaendert = true;
        }
        return;
    }
    if (!Ja("Möchten Sie diesen Auftrag aus dem täglichen Export herausnehmen?") ||
        !Ja("Dieses Paket bleibt u.U. im Depot!\r\nTrotzdem weitermachen ?\r\n\r\n"
            "Wenn Sie auf 'JA' klicken, müssen Sie einen Grund\r\n"
            "für dese Aktion in der Auftrags-Information eintragen"))
        return;
    // the reason is a note added in the notes window now
    const int Vorher = DM->ZaehleVorgangInfo(VRec.AuftrNr);
    if (!ShowAuftragInfo(VRec.AuftrNr, IstGesperrt()))
        return;
    ZeigeInfoStatus(VRec.AuftrNr);
    if (DM->ZaehleVorgangInfo(VRec.AuftrNr) > Vorher) {
        VRec.Status |= 1;
        Geaendert = true;
    }
}

void TFAuftrag::sbtnEScanClick()
{
    if (UpdateVRec(true) == mrCancel)
        return;
    EditEmpfangsbestaetigung(EditVS->text());
}

// ---- the pick-up scan with labels

void TFAuftrag::bbtnScan1Click()
{
    if (!AuftragOffen() || UpdateVRec(true) == mrCancel)
        return;
    // both switches get their values back, also after an error
    struct TSchalter {
        bool Scan1 = OptAutoScan1, Label = OptAutoLabel;
        ~TSchalter()
        {
            OptAutoScan1 = Scan1;
            OptAutoLabel = Label;
        }
    } Schalter;
    const bool Ups = KurierUPS != 0 && VRec.KurierId == KurierUPS;
    OptAutoScan1 = true;
    OptAutoLabel = !Ups;
    DM->MakeAbholScansAndLabels(VRec, true);
    if (Ups)
        RunUpsExportForOrder(VRec);
}

void TFAuftrag::edRefAuftragExit()
{
    if (EigeneStatNr != 400 || !AuftragOffen())
        return;
    if (AustrittGrund != Qt::TabFocusReason && AustrittGrund != Qt::BacktabFocusReason)
        return; // a click elsewhere keeps its target
    QWidget *Ziel = IstSeiteAktiv(2) ? static_cast<QWidget *>(EditLiefName) : AbName;
    if (Ziel->isEnabled() && Ziel->isVisibleTo(this))
        Ziel->setFocus();
}

// ---- purchase prices

void TFAuftrag::BtnPreisListeClick()
{
    if (!HatRecht(3) || !AuftragOffen())
        return;
    if (VRec.LiefLand.trimmed().isEmpty() || VRec.LiefPlz.trimmed().isEmpty())
        return;
    TVorgang Kopie = VRec;
    GetData(Kopie);
    const bool Vorher = Geaendert;
    const bool Gewaehlt = ChooseKurierPreis(Kopie, DM->GetKuriereFuerPlz(Kopie.LiefLand, Kopie.LiefPlz), true, false);
    if (!Gewaehlt || VRec.Rech_Gedruckt) {
        Geaendert = Vorher;
        return;
    }
    if (VRec.Fixed) {
        ShowMessageBox("Sie müssen den Aufrag erst entsperren !", mtInformation, mbOK, 0);
        Geaendert = Vorher;
        return;
    }
    const bool PlzNeu = Kopie.LiefPlz != VRec.LiefPlz;
    VRec = Kopie;
    if (PlzNeu) {
        Aktualisierung = true;
        EditLiefPlz->setText(VRec.LiefPlz);
        EditLiefOrt->setText(VRec.LiefOrt);
        Aktualisierung = false;
    }
    PruefeTermine(true);
    Geaendert = true;
}

// ---- the direct-trip page of the Day products

void TFAuftrag::BtnDayDirektClick()
{
    if (!AuftragOffen() || !PageControlDay->isEnabled())
        return;
    int Kfz = VRec.DirektKfz, Km = VRec.km;
    double KmPreis = VRec.kmPreis, Preis = VRec.DirektPreis;
    if (ChooseKfzPreis(Kfz, Km, KmPreis, Preis, VRec.LiefLand, VRec.FaNr)) {
        VRec.DirektKfz = Kfz;
        VRec.km = Km;
        VRec.kmPreis = KmPreis;
        VRec.DirektPreis = Preis;
        SetzeDayFelder(VRec.SendArtNr & 0x7FFF, VRec, false);
        Geaendert = true;
        CalcPreis();
    }
    if (IstSeiteAktiv(2) && EditLiefName->isEnabled())
        EditLiefName->setFocus();
}

void TFAuftrag::EdDayPreisExit()
{
    if (!AuftragOffen() || Aktualisierung)
        return;
    if (!VRec.Rech_Gedruckt)
        CalcPreis();
    if ((AustrittGrund == Qt::TabFocusReason || AustrittGrund == Qt::BacktabFocusReason) && IstSeiteAktiv(2) &&
        EditLiefName->isEnabled())
        EditLiefName->setFocus();
}

void TFAuftrag::PageControlDayExit()
{
    if ((AustrittGrund == Qt::TabFocusReason || AustrittGrund == Qt::BacktabFocusReason) && IstSeiteAktiv(2) &&
        EditLiefName->isEnabled())
        EditLiefName->setFocus();
}

void TFAuftrag::SheetDayShow()
{
    if (EdDayPreis->isEnabled() && EdDayPreis->isVisibleTo(this))
        EdDayPreis->setFocus();
}

// ---- the UPS popup

void TFAuftrag::GroupBoxAuslieferungContextPopup(const QPoint &Pos)
{
    if (KurierUPS != 0 && VRec.KurierId == KurierUPS)
        PopupMenuUPS->popup(GroupBoxAuslieferung->mapToGlobal(Pos));
}

void TFAuftrag::acUPSTrackingInfoUpdate() { acUPSTrackingInfo->setEnabled(KurierUPS != 0 && VRec.KurierId == KurierUPS); }

void TFAuftrag::acUPSExportUpdate()
{
    acUPSExport->setEnabled((EigeneStatNr == 330 || EigeneStatNr == 400) && EditVS->text().size() == 12);
}

QString TFAuftrag::UpsTrackingText(const QString &AuftrNr, int Anzahl)
{
    QStringList Zeilen;
    bool Exportiert = false;
    for (int p = 1; p <= Anzahl; ++p) {
        QString Nr;
        DM->GetUPSTrackingNr(AuftrNr, p, Nr);
        Exportiert = Exportiert || !Nr.isEmpty();
        const QString Paket = Anzahl > 9 ? QString("%1").arg(p, 2, 10, QChar('0')) : QString::number(p);
        Zeilen << "Paket " + Paket + " " + (Nr.isEmpty() ? QString("---") : Nr);
    }
    return Exportiert ? Zeilen.join("\r\n") : QString("Dieser Auftrag wurde noch nicht nach UPS exportiert.");
}

void TFAuftrag::acUPSTrackingInfoExecute()
{
    acUPSTrackingInfoUpdate();
    if (!acUPSTrackingInfo->isEnabled())
        return;
    ShowMessageBox(UpsTrackingText(EditVS->text(), VRec.Anzahl), mtInformation, mbOK, 0);
}

void TFAuftrag::acUPSExportExecute()
{
    acUPSExportUpdate();
    if (!acUPSExport->isEnabled() || !PruefeVsNr(EditVS->text()))
        return;
    GetData(VRec);
    RunUpsExportForOrder(VRec);
}

// ---- the upload of a pick-up order

bool TFAuftrag::SendePickupAuftrag(const TVorgang &R, bool Xml)
{
    if (!IstFremdAuftrag(R.SendArtNr, R.FaNr) || KurierQov == 0 || R.AbholKurier != KurierQov)
        return true;
    if (R.AuftrNr.left(4) != Station4(EigeneStatNr))
        return false;
    if (ShowMessageBox("Möchten Sie diese Abholung/Weiterleitung jetzt zum Server hochladen ?", mtConfirmation,
                       mbYes | mbNo | mbCancel, 0, mrYes) != mrYes)
        return false;
    if (R.QOVStation < 0) {
        ShowMessageBox("Die Abholstation ist nicht definiert !\r\nBitte geben Sie ein gültige Postleitzahl ein.",
                       mtInformation, mbOK, 0);
        return false;
    }
    if (R.QOVStation == R.LiefStation &&
        ShowMessageBox("Die Bestimmung der Lieferstation scheint gescheitert !\r\nDer Auftrag soll von Depot " +
                           QString::number(R.QOVStation) + " nach Depot " + QString::number(R.LiefStation) +
                           " geroutet werden.\r\n\r\nMöchten Sie den Auftrag mit diesen Daten speichern ? ",
                       mtConfirmation, mbYes | mbNo | mbCancel, 0) != mrYes)
        return false;
    return Xml ? PickupAuftragXmlSenden(R) : PickupAuftragSenden(R);
}

// ---- difference mode
void TFAuftrag::SetDiffModus(bool Modus, bool Neu)
{
    DiffModus = Modus;
    DiffNeu = Neu;
    PanelLeft->setVisible(!Modus);
    PanelDiff->setGeometry(0, PanelLeft->y(), PanelLeft->width(), PanelLeft->height());
    PanelDiff->setVisible(Modus);
    if (Modus)
        PanelDiff->raise();
    // "Alt" takes the place of "Neu": the panel's layout closes the gap
    BtnDiffNeu->setVisible(!Neu);
    BtnDiffAlt->setVisible(Neu);
    laDiffStatus->setText(Neu ? "Neu" : "Alt");
    // the order is given by the comparison, not typed
    EditVS->setEnabled(!Modus);
}

void TFAuftrag::EnterDiffModus(int Rolle) { SetDiffModus(true, Rolle == 1); }

void TFAuftrag::MarkDiffFeld(const QString &FeldName)
{
    const QString F = FeldName.toUpper();
    if (F == "SONDERLEISTUNG" || F == "WARTEZEIT" || F == "NNZAHLART") {
        SetzeSchriftFarbe(ButtonSonder, Farben::Rot);
        return;
    }
    QLabel *Ziel = nullptr;
    if (F == "GEWICHT")
        Ziel = Label45;
    else if (F == "AUFTRDAT")
        Ziel = laAuftrDat;
    else if (F == "SENDARTNR")
        Ziel = Label30;
    else if (F == "ART2")
        Ziel = laSendeArt;
    else if (F.contains("LAENGE") || F.contains("BREITE") || F.contains("HOEHE") || F == "VOLGEW")
        Ziel = laVolGew;
    else if (F == "LIEFDATAV" || F == "LIEFZEITBIS")
        Ziel = Label44;
    else if (F == "LIEFNAME")
        Ziel = Label28;
    else if (F == "LIEFADR")
        Ziel = Label47;
    else if (F == "LIEFPLZ" || F == "LIEFLAND" || F == "LIEFORT")
        Ziel = Label43;
    if (Ziel)
        SetzeHintergrund(Ziel, Farben::Rot);
}
