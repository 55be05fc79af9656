// The order window: the open order shown in the controls (SetData) and
// collected back (GetData), clearing the window, the pick-up address, the
// product-dependent groups, the recipient lists and the change tracking.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "records/Kuriere.h"
#include "data/LieferTage.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/NumField.h"
#include "data/prices/PreisLauf.h"
#include "records/UProduktListe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

QDateTime NullDatum() { return QDateTime(GetNullDatum(), QTime(0, 0)); }

QString DatumText(const QDateTime &D) { return D.isValid() ? D.toString("dd.MM.yyyy") : QString(); }

QDateTime LeseDatum(const QString &Text)
{
    const QDate D = QDate::fromString(Text.trimmed(), "dd.MM.yyyy");
    return D.isValid() ? QDateTime(D, QTime(0, 0)) : QDateTime();
}

bool LeseStunde(const QString &Text, int &Stunde)
{
    bool Ok = false;
    const int n = Text.trimmed().toInt(&Ok);
    if (Ok)
        Stunde = n;
    return Ok;
}

// The hour combos: the item of the hour selected (none when missing), the text the hour.
void ZeigeStunde(QComboBox *Combo, int Stunde)
{
    const QString T = QString::number(Stunde);
    Combo->setCurrentIndex(Combo->findText(T));
    Combo->setEditText(T);
}

QString ComboText(const QComboBox *Combo) { return Combo->currentText(); }

// Keeps Flag set while it lives and restores the former value.
struct TSetze {
    bool &Flag;
    bool Alt;
    explicit TSetze(bool &F) : Flag(F), Alt(F) { Flag = true; }
    ~TSetze() { Flag = Alt; }
};

} // namespace

int TFAuftrag::AktuellesProdukt() const { return GetProduktFromComboBox(ComboBoxProdukt); }

// ---------------------------------------------------------------- record to controls

void TFAuftrag::SetData(TVorgang &Rec)
{
    Aktualisierung = true;
    AnzahlGeaendert = false;
    GewichtGeaendert = false;
    struct TEnde {
        TFAuftrag *F;
        ~TEnde()
        {
            F->Aktualisierung = false;
            F->Geaendert = false;
        }
    } Ende{this};

    GetKundenDaten();
    LadeAbholAdresse(Rec);
    SetzeSchutz(Rec.Fixed);
    ZeigeInfoStatus(Rec.AuftrNr);
    btnKeinExport->setChecked(HatSpalteVorgangStatus && (Rec.Status & 1) != 0);

    NeuAuftrDat = Rec.AuftrDat;
    laAuftrDat->setText(DatumText(Rec.AuftrDat));
    PanelAuftrDat1->SetCaption(DatumText(Rec.AuftrDat));
    LabelReNr->setText(Rec.RechNr);

    SetzeTitel(OptDataTransfer && Rec.SubModId != GetSubModId(), Rec.FaNr);
    SetzeAuftrStation(Rec.FaNr);

    // delivery side, parcels and texts
    EditLiefName->setEditText(Rec.LiefName);
    EditLiefName3->setText(Rec.LiefName3);
    EditLiefAnsprech->setText(Rec.LiefAnsprech);
    EditLiefAdr->setText(Rec.LiefAdr);
    WaehleComboEintrag(ComboBoxLand, Rec.LiefLand);
    EditLiefPlz->setText(Rec.LiefPlz);
    EditLiefOrt->setText(Rec.LiefOrt);
    ZeigeStunde(ComboBoxTerminVon, Rec.LiefZeitVon);
    ZeigeStunde(ComboBoxTerminBis, Rec.LiefZeitBis);
    NumFieldGewicht->SetAsFloat(Rec.Gewicht);
    NumFieldAnzahl->SetAsInteger(Rec.Anzahl);
    EditLiefAnweisung->setText(Rec.LiefAnweisung);
    EdLiefTel->setText(Rec.LiefTel);
    EditBemerkung->setText(Rec.Bemerkung);
    cbBemerkung->setEditText(Rec.Bemerkung);
    EditProjektNr->setText(Rec.ProjektNr);
    cbProjektNr->setEditText(Rec.ProjektNr);
    CheckBoxRechEmpf->setChecked(Rec.RechEmpf);
    // pick-up side
    if (Rec.DatumAv <= NullDatum())
        Rec.DatumAv = Rec.AuftrDat;
    AbName->setEditText(Rec.AbholName);
    AbName3->setText(Rec.AbholName3);
    AbAnsprech->setText(Rec.Ansprech);
    AbAdr->setText(Rec.Adresse);
    WaehleComboEintrag(AbLand, Rec.Land);
    AbPLZ->setText(Rec.PLZ);
    Ab_Ort->setText(Rec.Ort);
    AbDatum->setText(DatumText(Rec.DatumAv.isValid() && Rec.DatumAv > NullDatum() ? Rec.DatumAv : Rec.AuftrDat));
    WaehleComboEintrag(AbZeitVon, QString::number(Rec.ZeitVon));
    WaehleComboEintrag(AbZeitBis, QString::number(Rec.ZeitBis));
    AbTel->setText(Rec.AbholTel);
    AbAnweisung->setText(Rec.AbholAnweisung);

    // product; an invoiced order and the comparison windows keep their stored product
    const int Produkt = Rec.SendArtNr & 0x7FFF;
    SelectProduktInComboBox(ComboBoxProdukt, Produkt);
    if (ComboBoxProdukt->currentIndex() < 0 && ComboBoxProdukt->count() > 0) {
        ComboBoxProdukt->setCurrentIndex(0);
        if (!Rec.Rech_Gedruckt && !DiffModus)
            Rec.SendArtNr = (Rec.SendArtNr & 0x8000) | GetProduktFromComboBox(ComboBoxProdukt);
    }
    EdWertSumme->SetAsFloat((Rec.SendArtNr & 0x7FFF) == 21 ? Rec.GefahrDM : 0);
    edRefAuftrag->setText(Rec.RefAuftragNr);

    AustauschNr = AustauschNrAus(Rec.AustauschVsNr);
    ZeigeDayPanel(Rec.SendArtNr & 0x7FFF);
    SetzeDayFelder(Rec.SendArtNr & 0x7FFF, Rec, false);
    const bool IstAustausch = (Rec.SendArtNr & 0x8000) != 0;
    Austausch->setChecked(IstAustausch);
    GetAustauschBtn->setVisible(IstAustausch);
    if (!IstAustausch)
        AustauschNr = 0;

    ZeigeProduktFelder(Rec.SendArtNr & 0x7FFF);
    SetComboSendArt();
    PruefeProduktLand();
    {
        QString Text;
        GetPrSaText(Rec.Art2, Text);
        WaehleComboEintrag(ComboBoxSendeArt, Text);
    }
    LiefDatum->setText(Rec.LiefDatAv.isValid() ? DatumText(Rec.LiefDatAv)
                                               : Heute().addDays(1).toString("dd.MM.yyyy"));

    // an order of another station picked up here is delivered to its customer
    const int P = Rec.SendArtNr & 0x7FFF;
    if (IstFremdAuftrag(Rec.SendArtNr, Rec.FaNr) && (P == 1 || P == 3) && Rec.LiefName.isEmpty()) {
        Rec.LiefName = KundenAdresse.Name.left(VorgangBreiten::LiefName);
        Rec.LiefAnsprech = KundenAdresse.Name2.left(VorgangBreiten::LiefAnsprech);
        Rec.LiefAdr = KundenAdresse.Strasse.left(VorgangBreiten::LiefAdr);
        Rec.LiefPlz = KundenAdresse.Plz;
        Rec.LiefOrt = KundenAdresse.Ort;
        EditLiefName->setEditText(Rec.LiefName);
        EditLiefAnsprech->setText(Rec.LiefAnsprech);
        EditLiefAdr->setText(Rec.LiefAdr);
        EditLiefPlz->setText(Rec.LiefPlz);
        EditLiefOrt->setText(Rec.LiefOrt);
    }

    CheckBoxEigenesGebiet->setChecked(Rec.EigenesGebiet);
    if (Rec.KurierId < 0)
        BestimmeKuriere(Rec.KurierId, Rec.AbholKurier, Rec.LiefLand, Rec.Land, Rec.LiefPlz, Rec.PLZ, Rec.LiefOrt,
                        Rec.Ort, true, false, false, false);
    const bool GebietVorher = CheckBoxEigenesGebiet->isChecked();
    BestimmeStation(Rec.LiefStation, Rec.TxLiefStation, Rec.Tour, Rec.KurierId, Rec.LiefLand, Rec.LiefPlz, LStatName,
                    laLiefKurier, CheckBoxEigenesGebiet, true);
    FaerbeAuslieferung(Rec.KurierId);
    if (CheckBoxEigenesGebiet->isChecked() != GebietVorher && !Rec.Rech_Gedruckt && !DiffModus) {
        Rec.EigenesGebiet = CheckBoxEigenesGebiet->isChecked();
        SpeichereVorgang(Rec, false);
    }
    {
        int TourVerworfen = 0;
        BestimmeStation(Rec.QOVStation, Rec.TxAbholStation, TourVerworfen, Rec.AbholKurier, Rec.Land, Rec.PLZ,
                        AbStatName, laAbholKurier, AbholEigenesGebiet, true);
    }

    ZeigeSeiten(true);
    ShowPreis();
    GetScandaten();

    if (IsProduktLetter(P) || P == 1 || P == 3) {
        const bool Sichtbar = GermanLetterAktiv() && GlAlleSonderLstg;
        CheckBoxRechEmpf->setVisible(Sichtbar);
        if (!Sichtbar)
            CheckBoxRechEmpf->setChecked(false);
    } else {
        CheckBoxRechEmpf->setVisible(true);
    }

    const int Abhol = PageControl1->indexOf(PageAbhol);
    if (IstFremdAuftrag(Rec.SendArtNr, Rec.FaNr)) {
        PageControl1->setTabVisible(Abhol, true);
        PageControl1->setCurrentIndex(Abhol);
        BitBtnVSDruck->hide();
        BitBtnAbholDruck->show();
        BitBtnAbholDruck->setText("Ab&holung");
    } else {
        PageControl1->setCurrentWidget(PageLiefern);
        PageControl1->setTabVisible(Abhol, false);
        BitBtnVSDruck->show();
        BitBtnAbholDruck->show();
        BitBtnAbholDruck->setText("AVIS");
    }

    SetReadOnly(Rec.Rech_Gedruckt || DiffModus);
}

// ---------------------------------------------------------------- controls to record

void TFAuftrag::GetData(TVorgang &Rec)
{
    Rec.LiefName = ComboText(EditLiefName).left(VorgangBreiten::LiefName);
    Rec.LiefName3 = EditLiefName3->text();
    Rec.LiefAnsprech = EditLiefAnsprech->text().left(VorgangBreiten::LiefAnsprech);
    Rec.LiefAdr = EditLiefAdr->text().left(VorgangBreiten::LiefAdr);
    Rec.LiefLand = ComboText(ComboBoxLand);
    Rec.LiefPlz = EditLiefPlz->text();
    Rec.LiefOrt = EditLiefOrt->text();
    if (!LeseStunde(ComboBoxTerminVon->currentText(), Rec.LiefZeitVon))
        Rec.LiefZeitVon = 8;
    if (!LeseStunde(ComboBoxTerminBis->currentText(), Rec.LiefZeitBis))
        Rec.LiefZeitBis = 12;
    Rec.Gewicht = NumFieldGewicht->AsFloat();
    Rec.Anzahl = NumFieldAnzahl->AsInteger();
    Rec.LiefAnweisung = EditLiefAnweisung->text().left(VorgangBreiten::LiefAnweisung);
    Rec.LiefTel = EdLiefTel->text().left(VorgangBreiten::LiefTel);
    Rec.Bemerkung = (IstStation403() ? cbBemerkung->currentText() : EditBemerkung->text()).left(VorgangBreiten::Bemerkung);
    Rec.ProjektNr =
        (IstStation403() ? cbProjektNr->currentText() : EditProjektNr->text()).left(VorgangBreiten::ProjektNr);
    Rec.RechEmpf = CheckBoxRechEmpf->isChecked();
    Rec.EigenesGebiet = CheckBoxEigenesGebiet->isChecked();
    const int Produkt = AktuellesProdukt();
    if (Produkt >= 0)
        Rec.SendArtNr = Produkt;
    Rec.RefAuftragNr = edRefAuftrag->text();
    Rec.Art2 = GetPrSaId(ComboBoxSendeArt->currentText());
    {
        const QDateTime D = LeseDatum(LiefDatum->text());
        if (D.isValid())
            Rec.LiefDatAv = D;
        else
            ErrorBox("Ungültiges Lieferdatum !");
    }
    Rec.AbholName = ComboText(AbName).left(VorgangBreiten::AbholName);
    Rec.AbholName3 = AbName3->text();
    Rec.Ansprech = AbAnsprech->text().left(VorgangBreiten::Ansprech);
    Rec.Adresse = AbAdr->text().left(VorgangBreiten::Adresse);
    Rec.Land = ComboText(AbLand);
    Rec.PLZ = AbPLZ->text();
    Rec.Ort = Ab_Ort->text();

    // cash on delivery leads the delivery instruction, once
    if (Rec.Sonderleistung & 2048) {
        const QString NN = FmtNNEuro(Rec.NNPreis);
        if (!(Rec.LiefAnweisung + " ").startsWith(NN))
            Rec.LiefAnweisung = NN + Rec.LiefAnweisung;
        Rec.LiefAnweisung = Rec.LiefAnweisung.left(VorgangBreiten::LiefAnweisung);
    }

    const int P = Rec.SendArtNr & 0x7FFF;
    if (P == 10 || P == 11)
        Rec.DirektPreis = EdDayPreis->AsFloat();
    if (P == 21) {
        Rec.GefahrDM = EdWertSumme->AsFloat();
        Rec.HubProduktID = 21;
    }
    if (Austausch->isChecked()) {
        Rec.SendArtNr |= 0x8000;
        Rec.HubProduktID |= 0x8000;
    }

    // pick-up date, hours and station: the first value that is none ends the step
    [&] {
        const QDateTime D = LeseDatum(AbDatum->text());
        if (!D.isValid())
            return;
        Rec.DatumAv = D;
        if (!LeseStunde(AbZeitVon->currentText(), Rec.ZeitVon))
            return;
        if (!LeseStunde(AbZeitBis->currentText(), Rec.ZeitBis))
            return;
        if (AbholEigenesGebiet->isChecked()) {
            Rec.QOVStation = EigeneStatNr;
        } else if (KurierQov != 0 && Rec.AbholKurier == KurierQov) {
            try {
                int Tour = 0;
                Rec.QOVStation = DM->GetLiefStation(Rec.Land, Rec.PLZ, Tour);
            } catch (const EDatabaseError &e) {
                ErrorBox(e.Message());
            }
        }
    }();

    Rec.AbholTel = AbTel->text().left(VorgangBreiten::AbholTel);
    Rec.AbholAnweisung = AbAnweisung->text().left(VorgangBreiten::AbholAnweisung);
    CutTVorgangTexte(Rec);
}

// ---------------------------------------------------------------- customer panel

void TFAuftrag::GetKundenDaten()
{
    bool Gefunden = false;
    try {
        Gefunden = DM->GetAdresse(VRec.FaNr, KundenAdresse);
        if (Gefunden && KundenAdresse.Letzter < VRec.AuftrDat && !DiffModus)
            DM->SetLetzterAuftrag(VRec.FaNr, VRec.AuftrDat.date());
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
    }
    if (!NeuAuftrNr.isEmpty() && EditVS->text() == NeuAuftrNr && IstFremdAuftrag(VRec.SendArtNr, VRec.FaNr)) {
        TSetze Fuellen(Aktualisierung);
        EditLiefName->setEditText(KundenAdresse.Name);
        EditLiefName3->clear();
        EditLiefAnsprech->setText(KundenAdresse.Name2);
        EditLiefAdr->setText(KundenAdresse.Strasse);
        WaehleComboEintrag(ComboBoxLand, KundenAdresse.Land);
        EditLiefPlz->setText(KundenAdresse.Plz);
        EditLiefOrt->setText(KundenAdresse.Ort);
    }
    ShowARec(KundenAdresse);
}

void TFAuftrag::ShowARec(TAdresse &Adr)
{
    LabelFaNr->setText(Adr.Nr);
    LabelName1->setText(Adr.Name);
    LabelName2->setText(Adr.Name2);
    LabelStrasse->setText(Adr.Strasse);
    LabelLandPlzOrt->setText(Adr.LandPlzOrt);
    LabelTelefon->setText(Adr.Telefon);
    LabelFax->setText(Adr.Fax);
    laKundenBemerkung->setText(Adr.Bemerkung);
}

// ---------------------------------------------------------------- clearing

void TFAuftrag::ClearAuftrag(bool MitNummer)
{
    Geaendert = false;
    NeuAuftrNr.clear();
    if (MitNummer) {
        EditVS->setFocus();
        EditVS->setText(QString("%1").arg(EigeneStatNr, 4, 10, QChar('0')));
        AuftrNrText.clear();
        AustauschNr = 0;
    }

    SetzeTitel(false, 0);
    SetzeAuftrStation(0);
    LabelReNr->setText("???");
    LUhrzeit->setText("???");
    LFahrer->setText("???");
    ClearTAdresse(KundenAdresse);
    ShowARec(KundenAdresse);
    SetPreise0();
    SelectProduktInComboBox(ComboBoxProdukt, 0);
    SetComboSendArt();
    LStatName->setText("???");
    AbStatName->setText("???");
    laAbholKurier->clear();
    laLiefKurier->clear();
    AbholEigenesGebiet->setChecked(false);
    PanelAuftrDat1->SetCaption(DatumText(NeuAuftrDat));

    ZeigeSeiten(false);
    SetReadOnly(true);
    DM->ClearTVorgang(VRec);
    ZeigeVolumenStatus(VRec);
    BtnKuStatLiefern->hide();
    BtnKuStatAbhol->hide();
    PageControlDay->hide();
    FaerbeAuslieferung(-1);
    SetzeSchutz(false);
    ZeigeProduktFelder(-1);
    edRefAuftrag->clear();
    btnKeinExport->setChecked(false);
    Geaendert = false;
}

// ---------------------------------------------------------------- pick-up address and places

void TFAuftrag::LadeAbholAdresse(TVorgang &Rec)
{
    bool Gefunden = false;
    try {
        SqlRun::Oeffne(QueryAbhol, "Select * From AbholAdr\nWhere VScheinNr = :Nr", {{"Nr", Rec.AuftrNr}});
        if (!QueryAbhol.Eof()) {
            Gefunden = true;
            Rec.AbholName = QueryAbhol.FieldByName("Name").AsString().left(VorgangBreiten::AbholName);
            Rec.AbholName3 = QueryAbhol.FieldByName("Name3").AsString();
            Rec.Ansprech = QueryAbhol.FieldByName("Ansprech").AsString().left(VorgangBreiten::Ansprech);
            Rec.Adresse = QueryAbhol.FieldByName("Adresse").AsString().left(VorgangBreiten::Adresse);
            Rec.Land = QueryAbhol.FieldByName("Land").AsString();
            Rec.PLZ = QueryAbhol.FieldByName("PLZ").AsString();
            Rec.Ort = QueryAbhol.FieldByName("Ort").AsString();
            const TField &D = QueryAbhol.FieldByName("DatumAv");
            Rec.DatumAv = D.IsNull() ? NullDatum() : D.AsDateTime();
            Rec.ZeitVon = QueryAbhol.FieldByName("ZeitVon").AsInteger();
            Rec.ZeitBis = QueryAbhol.FieldByName("ZeitBis").AsInteger();
            Rec.QOVStation = QueryAbhol.FieldByName("QOVStation").AsInteger();
            Rec.AbholKurier = QueryAbhol.FieldByName("AbholKurier").AsInteger();
        }
        QueryAbhol.Close();
    } catch (const EDatabaseError &) {
        QueryAbhol.Close(); // a missing row is no error; neither is an unreadable one here
    }
    if (Gefunden)
        return;
    const int P = Rec.SendArtNr & 0x7FFF;
    if (!IstFremdAuftrag(Rec.SendArtNr, Rec.FaNr) || (P != 1 && P != 3)) {
        Rec.AbholName.clear();
        Rec.Ansprech.clear();
        Rec.Adresse.clear();
        Rec.Land = "D";
        Rec.PLZ.clear();
        Rec.Ort.clear();
        Rec.DatumAv = Rec.AuftrDat;
        Rec.ZeitVon = 9;
        Rec.ZeitBis = 17;
        Rec.QOVStation = -1;
        Rec.AbholKurier = 0;
        return;
    }
    // the stored address is the pick-up place, the customer receives the parcels
    Rec.AbholName = Rec.LiefName.left(VorgangBreiten::AbholName);
    Rec.Ansprech = Rec.LiefAnsprech.left(VorgangBreiten::Ansprech);
    Rec.Adresse = Rec.LiefAdr.left(VorgangBreiten::Adresse);
    Rec.Land = Rec.LiefLand;
    Rec.PLZ = Rec.LiefPlz;
    Rec.Ort = Rec.LiefOrt;
    Rec.DatumAv = Rec.AuftrDat;
    Rec.ZeitVon = 9;
    Rec.ZeitBis = 17;
    Rec.QOVStation = Rec.LiefStation;
    if (!NeuAuftrNr.isEmpty() && EditVS->text() == NeuAuftrNr && Rec.LiefPlz == SettingPlz)
        Rec.PLZ.clear();
    Rec.LiefName = KundenAdresse.Name.left(VorgangBreiten::LiefName);
    Rec.LiefAnsprech.clear();
    Rec.LiefAdr = KundenAdresse.Strasse.left(VorgangBreiten::LiefAdr);
    Rec.LiefLand = KundenAdresse.Land.trimmed().isEmpty() ? QString("D") : KundenAdresse.Land.trimmed();
    Rec.LiefPlz = KundenAdresse.Plz;
    Rec.LiefOrt = KundenAdresse.Ort;
    AbPLZ->setText(Rec.PLZ);
    WaehleComboEintrag(AbLand, Rec.Land);
    EditLiefPlz->setText(Rec.LiefPlz);
    WaehleComboEintrag(ComboBoxLand, Rec.LiefLand);
    Rec.KurierId = -1;
}

void TFAuftrag::ZeigeAdressOrte(TVorgang &Rec)
{
    WaehleComboEintrag(ComboBoxLand, Rec.LiefLand);
    EditLiefPlz->setText(Rec.LiefPlz);
    EditLiefOrt->setText(Rec.LiefOrt);
    WaehleComboEintrag(AbLand, Rec.Land);
    AbPLZ->setText(Rec.PLZ);
    Ab_Ort->setText(Rec.Ort);
}

void TFAuftrag::HoleAdressOrte(TVorgang &Rec)
{
    Rec.LiefLand = ComboText(ComboBoxLand);
    Rec.LiefPlz = EditLiefPlz->text();
    Rec.LiefOrt = EditLiefOrt->text();
    Rec.Land = ComboText(AbLand);
    Rec.PLZ = AbPLZ->text();
    Rec.Ort = Ab_Ort->text();
}

// ---------------------------------------------------------------- product-dependent groups

void TFAuftrag::ZeigeDayPanel(int Produkt)
{
    const bool Day = IstDayProdukt(Produkt);
    PageControlDay->setVisible(Day);
    GroupBoxAuslieferung->setVisible(!Day);
    laSendeArt->setVisible(!Day);
    ComboBoxSendeArt->setVisible(!Day);
    if (!Day)
        return;
    const int Direkt = PageControlDay->indexOf(SheetDayDirekt);
    const int Fest = PageControlDay->indexOf(SheetDay);
    PageControlDay->setTabVisible(Direkt, Produkt == 4);
    PageControlDay->setTabVisible(Fest, Produkt != 4);
    PageControlDay->setCurrentIndex(Produkt == 4 ? Direkt : Fest);
}

void TFAuftrag::SetzeDayFelder(int Produkt, TVorgang &Rec, bool Leeren)
{
    if (!IstDayProdukt(Produkt))
        return;
    EdEKPreis->SetAsFloat(Leeren ? 0 : Rec.EKPreis);
    if (Produkt == 4) {
        if (Leeren) {
            laDDKfz->clear();
            laDDKm->clear();
        } else {
            QString Kfz;
            DM->GetKfzBezeichnung(Rec.DirektKfz, Kfz);
            laDDKfz->setText(Kfz);
            laDDKm->setText(QLocale(QLocale::German, QLocale::Germany).toString(Rec.km) + " km");
        }
    } else if (PageControlDay->isVisibleTo(this)) {
        PageControlDay->setTabText(PageControlDay->indexOf(SheetDay), GetSendArtName(Produkt));
        EdDayPreis->SetAsFloat(Leeren ? 0 : Rec.DirektPreis);
    }
}

void TFAuftrag::SetComboSendArt()
{
    const int P = AktuellesProdukt();
    const bool NurStandard =
        (P == 5 || P == 9 || P == 15 || P == 16 || P == 19 || P == 20) && KurierQov != 0 && VRec.KurierId == KurierQov;
    const QString Vorher = ComboBoxSendeArt->currentText();
    const bool Alt = ComboBoxSendeArt->blockSignals(true);
    ComboBoxSendeArt->clear();
    if (NurStandard) {
        ComboBoxSendeArt->addItem("Standard");
    } else {
        for (int Id : {0, 1, 2, 3, 6, 7}) {
            QString T;
            GetPrSaText(Id, T);
            ComboBoxSendeArt->addItem(T);
        }
    }
    const int i = ComboBoxSendeArt->findText(Vorher);
    ComboBoxSendeArt->setCurrentIndex(i >= 0 ? i : 0);
    ComboBoxSendeArt->blockSignals(Alt);
}

void TFAuftrag::ZeigeProduktFelder(int Produkt)
{
    Austausch->setVisible(Produkt == 0 || Produkt == 2 || Produkt == 6 || AustauschNr > 0);
    const bool Wert = Produkt == 21;
    gbWertSendung->setVisible(Wert);
    GroupBoxScandaten->setVisible(!Wert);
    if (Wert)
        VRec.KurierId = KurierQov; // value shipments travel in the own network
}

// ---------------------------------------------------------------- recipients

void TFAuftrag::LadeEmpfaengerListen()
{
    try {
        DM->GetEmpfaengerListe(EmpfaengerNamen, EmpfaengerIds, VRec.FaNr);
    } catch (const EDatabaseError &e) {
        EmpfaengerNamen.clear();
        EmpfaengerIds.clear();
        ErrorBox(e.Message());
    }
    FuelleEmpfaengerCombo(AbName, EmpfaengerNamen, AbholBlindBtn);
    FuelleEmpfaengerCombo(EditLiefName, EmpfaengerNamen, LieferBlindBtn);
}

void TFAuftrag::FuelleEmpfaengerCombo(QComboBox *Combo, const QStringList &Namen, QWidget *Button)
{
    TSetze Fuellen(Aktualisierung);
    const QString Text = Combo->currentText();
    Combo->clear();
    Combo->addItems(Namen);
    Combo->setCurrentIndex(-1);
    Combo->setEditText(Text);
    Button->setVisible(Namen.isEmpty());
}

void TFAuftrag::WaehleComboEintrag(QComboBox *Combo, const QString &Text)
{
    int i = Combo->findText(Text);
    if (i < 0) {
        Combo->addItem(Text);
        i = Combo->count() - 1;
    }
    Combo->setCurrentIndex(i);
}

int TFAuftrag::AustauschNrAus(const QString &Text)
{
    if (Text.isEmpty())
        return 0;
    bool Ok = false;
    const int n = Text.mid(4, 8).toInt(&Ok);
    return Ok ? n : 0;
}

// ---------------------------------------------------------------- change tracking

void TFAuftrag::VRecChange()
{
    if (Aktualisierung)
        return;
    if (AuftragOffen())
        Geaendert = true;
}

void TFAuftrag::FieldChange()
{
    if (Aktualisierung)
        return;
    if (!VRec.Rech_Gedruckt)
        CalcPreis();
    if (AuftragOffen())
        Geaendert = true;
}

void TFAuftrag::NumFieldGewichtChange()
{
    if (Aktualisierung)
        return;
    if (NumFieldGewicht->AsFloat() != VRec.Gewicht) {
        GewichtGeaendert = true;
        if (IstSeiteAktiv(2))
            Geaendert = true;
    }
}

void TFAuftrag::NumFieldGewichtEnter()
{
    if (Aktualisierung)
        return;
    if (NumFieldAnzahl->AsInteger() > 1)
        ErfasseVolumen();
}

void TFAuftrag::ComboBoxProduktExit()
{
    if (AktuellesProdukt() == 21)
        EdWertSumme->setFocus();
}
