// The order window: the customer and the order date of the order ("&Kunde
// ändern", "K&undenstamm", "&Datum ändern", "Au&ftragsdatum") and the checks
// that the address and product handlers call: the postcode of a side, the
// destination of an order with a label, the regional tariff and the letter
// products' destinations.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/Regionaltarif.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UPlzWahl.h"
#include "data/prices/PreisLauf.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

// ---------------------------------------------------------------- customer

void TFAuftrag::BitBtnKundeChangeClick()
{
    if (!HatRecht(3) || !AuftragOffen())
        return;
    const bool GeradeAngelegt = !NeuAuftrNr.isEmpty() && EditVS->text() == NeuAuftrNr;
    if (!(GeradeAngelegt && AktFaNr == 0) &&
        ShowMessageBox("Wollen Sie den Auftrag wirklich einem anderen Kunden zuordnen ?", mtConfirmation, mbYes | mbNo,
                       0) != mrYes)
        return;
    // the customer the order belonged to until now
    const int Vorher = VRec.FaNr;
    const int Kunde = SelectKunde(VRec.FaNr, Farben::Maroon);
    if (Kunde <= 0)
        return;

    AktFaNr = Kunde;
    const int Produkt = AktuellesProdukt();
    FuelleProduktListe(Kunde);
    SelectProduktInComboBox(ComboBoxProdukt, Produkt);
    if (AktuellesProdukt() != Produkt)
        ComboBoxProdukt->setCurrentIndex(-1);
    Geaendert = true;
    VRec.FaNr = Kunde;
    QString Name;
    VRec.FaName = DM->GetFaName(Kunde, Name).left(VorgangBreiten::FaName);
    LadeEmpfaengerListen();

    const int SubId = DM->GetSubIdFuerKunde(Kunde, VRec.AuftrNr);
    if (SubId != VRec.SubModId) {
        VRec.SubModId = SubId;
        DM->SetAuftragSubModId(VRec.AuftrNr, SubId);
    }

    PruefeGermanLetterProdukt();
    CalcPreis();
    SetzeTitel(OptDataTransfer && VRec.SubModId != GetSubModId(), Kunde);
    SetzeAuftrStation(Kunde);
    PageControl1->setTabVisible(PageControl1->indexOf(PageAbhol), IstFremdAuftrag(VRec.SendArtNr, Kunde));
    GetKundenDaten();
    LadeGermanLetterDaten(ComboBoxLand->currentText(), Kunde);

    if ((Kunde > 98999) == (Vorher > 98999)) {
        if (!GeradeAngelegt) {
            const int Jetzt = AktuellesProdukt();
            if (Jetzt == 1)
                ProduktGewechselt(true, 7);
            else if (Jetzt == 3)
                ProduktGewechselt(true, 8);
        }
    } else {
        QStringList Namen;
        for (int i = 0; i < ComboBoxProdukt->count(); ++i)
            Namen << ComboBoxProdukt->itemText(i);
        ProduktGewechselt(false, Namen.isEmpty() ? 0 : GetProduktNrByName(Namen.first()));
    }

    UpdateVRec(false);
    EditVS->setFocus();
}

void TFAuftrag::ProduktGewechselt(bool Gewechselt, int Produkt)
{
    SelectProduktInComboBox(ComboBoxProdukt, Produkt);
    const bool Fremd = IstFremdAuftrag(Produkt, VRec.FaNr);
    ShowMessageBox(QString(Gewechselt ? "Das Produkt wurde geändert !\r\n" : "") + " Bitte prüfen Sie " +
                       (Fremd ? " Abhol- und Lieferadresse." : " die Lieferadresse."),
                   mtInformation, mbOK, 0);
    PageControl1->setTabVisible(PageControl1->indexOf(PageAbhol), Fremd);
}

void TFAuftrag::BitBtnKundenStammClick()
{
    if (!HatRecht(3))
        return;
    AktFaNr = VRec.FaNr;
    ShowKundenStamm();
    GetKundenDaten();
    LadeEmpfaengerListen();
}

// ---------------------------------------------------------------- order dates

void TFAuftrag::BitBtnAuftrDat1Click()
{
    QDate Vorgabe = QDate::fromString(PanelAuftrDat1->Caption().trimmed(), "dd.MM.yyyy");
    if (!Vorgabe.isValid())
        Vorgabe = NeuAuftrDat.date();
    QDate Datum;
    if (!WaehleKalenderDatum(Vorgabe, Datum) || Datum == Vorgabe)
        return;
    if (UpdateVRec(true) == mrCancel)
        return;
    NeuAuftrDat = QDateTime(Datum, QTime(0, 0));
    ClearAuftrag(true);
}

void TFAuftrag::BitBtnAuftrDat2Click()
{
    if (!HatRecht(3) || !AuftragOffen())
        return;
    if (!ConfirmBox("Wollen Sie das Auftragsdatum wirklich ändern?"))
        return;
    QDate Datum;
    if (!WaehleKalenderDatum(VRec.AuftrDat.date(), Datum) || Datum == VRec.AuftrDat.date())
        return;
    VRec.AuftrDat = QDateTime(Datum, QTime(0, 0));
    BerechneLieferdatum();
    PruefeTermine(true);
    UpdateVRec(false);
    SetData(VRec);
}

// ---------------------------------------------------------------- field checks

bool TFAuftrag::PruefePlz(QString &Ort, QString &Plz, int &Station, const QString &Land, bool ZeigeLaufzeit)
{
    int Laufzeit = 0;
    const QString Hinweis = Ort; // the place typed so far preselects among several
    try {
        DM->LadePlzInfo(Land, Plz, Hinweis, PanelTop->Farbe(), Station, Laufzeit, Ort);
    } catch (const EDatabaseError &e) {
        ShowMessageBox(e.Message(), mtError, mbCancel, 0);
        Ort.clear();
    }
    bool Ergebnis = true;
    if (Ort.isEmpty()) {
        if (ConfirmBox("Die PLZ \"" + Land + "-" + Plz + "\" existiert nicht.\r\nWollen sie eine andere PLZ wählen?")) {
            QString NeuPlz, NeuOrt, Dritt;
            if (SelectPlzOrtEx(PanelTop->Farbe(), Land, Plz, NeuPlz, NeuOrt, Dritt)) {
                Plz = NeuPlz;
                Ort = NeuOrt;
            } else {
                Plz.clear();
                Ort.clear();
                Ergebnis = false;
            }
        } else if (Land == QLatin1String("D")) {
            Plz.clear();
        }
    }
    if (ZeigeLaufzeit && Ergebnis)
        DM->ZeigeLaufzeitHinweis(Laufzeit);
    return Ergebnis;
}

bool TFAuftrag::PruefeLabelDestination(const QString &Land, const QString &Plz)
{
    if (!AbholScanVorhanden || VRec.AuftrDat.date() < Heute())
        return true;
    const QString Kopf = "Es existiert bereits ein Label mit der Destination\r\n" + Land + "-" + Plz + ".\r\n\r\n";
    if (!ScanLoeschErlaubt) {
        ShowMessageBox(Kopf + "Aktuelle Aufträge können daher nicht verändert werden !", mtInformation, mbOK, 0);
        return false;
    }
    if (ShowMessageBox(Kopf + "Wenn Sie fortfahren, müsssen die Eingangsscans gelöscht werden !\r\n"
                              "Möchten Sie die Scans nun löschen ?",
                       mtConfirmation, mbYes | mbNo | mbCancel, 0) != mrYes)
        return false;
    // the label's destination may change only once its scans are gone
    if (!DM->LoescheTalons(VRec.AuftrNr, false))
        return false;
    GetScandaten();
    return true;
}

void TFAuftrag::PruefeRegionaltarif()
{
    bool Zahl = false;
    const int Plz = EditLiefPlz->text().trimmed().toInt(&Zahl);
    if (!Zahl || Plz == 0 || Austausch->isChecked())
        return;
    // the product list alone switches; the texts "Das Produkt ist ein
    // Regionaltarif !" and "Die PLZ liegt nicht im Regionalgebiet !" stay unshown
    const int Produkt = AktuellesProdukt();
    if (Produkt == 0 && IstRegionalPlz(Plz))
        SelectProduktInComboBox(ComboBoxProdukt, 6);
    else if (Produkt == 6 && !IstRegionalPlz(Plz))
        SelectProduktInComboBox(ComboBoxProdukt, 0);
}

bool TFAuftrag::PruefeProduktZiel(int Produkt)
{
    if (!IsProduktLetter(Produkt))
        return true;
    const QString Land = ComboBoxLand->currentText();
    const QString Plz = EditLiefPlz->text().trimmed();
    QString Meldung;
    if (Land != QLatin1String("D")) {
        Meldung = "Produkt nur im Inland erlaubt !";
    } else if (!Plz.isEmpty() && GermanLetterAktiv() && DM->GetGermanLetterProdukte() != 0) {
        int Zone = 0;
        try {
            Zone = DM->Get_Zone("D", Plz);
        } catch (const EDatabaseError &) {
            Zone = 0; // an unreadable zone allows the product
        }
        if (Zone == 1 && Produkt == 9)
            Meldung = "Im Zentrum (Zone 1) ist nur das Produkt " + GetSendArtName(5) + " erlaubt !";
        else if (Zone == 2 && Produkt == 5)
            Meldung = "In der Fläche (Zone 2) ist nur das Produkt " + GetSendArtName(9) + " erlaubt !";
    }
    if (Meldung.isEmpty())
        return true;
    ShowMessageBox(Meldung, mtInformation, mbOK, 0);
    return false;
}
