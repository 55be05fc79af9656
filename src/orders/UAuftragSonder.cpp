// The order window: the special services of the order. The special-services
// window is filled from the order, the services a country, a letter product
// or a printed invoice allow are set, and after OK the boxes and amounts go
// back into the order; the cash-on-delivery text of the delivery instruction
// follows the amount, and the order is stored.

#include "orders/UAuftrag.h"

#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Regionaltarif.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "orders/USonder.h"
#include "platform/controls/NumField.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

void SetzeKepBestWert(TVorgang &V, bool Bestschick, double Betrag)
{
    if (Bestschick && KurierKEP != 0 && V.KurierId == KurierKEP)
        V.KepFeld = FmtBestWert(Betrag);
    else if (IstBestWert(V.KepFeld))
        V.KepFeld.clear();
}

void TFAuftrag::ButtonSonderClick()
{
    if (!AuftragOffen() || !HatRecht(3))
        return;
    const double AltNN = VRec.NNPreis;
    const int AltSonderExt = VRec.SonderExt;
    const bool Gedruckt = VRec.Rech_Gedruckt;
    if (!FSonder)
        FSonder = new TFSonder(nullptr); // the application's, kept for the program's life
    TFSonder &S = *FSonder;
    S.SonderExt = VRec.SonderExt;
    S.RechGedruckt = Gedruckt;
    S.Vorgang = VRec;
    S.SetReadOnly(EditLiefAnweisung->isReadOnly() || !EditLiefAnweisung->isEnabled() || Gedruckt);
    S.CheckBox9->setText("frei belegbar");

    // KEP best price
    const bool Kep = KurierKEP != 0 && VRec.KurierId == KurierKEP && HatSpalteVorgangKepFeld;
    S.cbBestschick->setVisible(Kep);
    bool Best = false;
    double BestBetrag = 0;
    if (Kep)
        ParseBestWert(VRec.KepFeld, Best, BestBetrag);
    S.cbBestschick->setChecked(Kep && Best);
    S.EdBestschick->SetAsFloat(BestBetrag);

    S.NumFieldNN->SetAsFloat(VRec.NNPreis);
    S.EditHandel->SetAsFloat(VRec.WarenDM);

    // the country's price row
    const QString Land = VRec.LiefLand.trimmed().isEmpty() ? QStringLiteral("D") : VRec.LiefLand;
    bool PreisZeile = false;
    QString S10Bez;
    double S9 = 0;
    bool ZeileAlleSonderLstg = false;
    try {
        auto Q = SqlRun::EigeneQuery(*DM);
        SqlRun::Oeffne(*Q, "Select * From Preise Where Land = :Land", {{"Land", Land}});
        PreisZeile = !Q->Eof();
        if (PreisZeile) {
            S10Bez = Q->FieldByName("S10Bez").AsString();
            S9 = Q->FieldByName("S9").AsFloat();
            if (TField *F = Q->FindField("glAlleSonderLstg"))
                ZeileAlleSonderLstg = F->AsInteger() != 0;
        }
    } catch (const EDatabaseError &) {
        PreisZeile = false; // the dialog then works as without a price row
    }
    S.CBWarteZeit->setChecked(VRec.Sonderleistung & 0x4000);

    const auto ZeigeBits = [&S, this](std::initializer_list<int> Nur) {
        for (const TFSonder::TBox &B : S.Boxen()) {
            if (B.Bit == 0)
                continue;
            bool Zeigen = true;
            if (Nur.size() > 0)
                Zeigen = std::find(Nur.begin(), Nur.end(), B.Bit) != Nur.end();
            if (Zeigen)
                B.Box->setChecked(VRec.Sonderleistung & B.Bit);
        }
    };
    const auto Versicherung = [&S, this] {
        if (VRec.Sonderleistung & 0x400) {
            S.CheckBoxVSummeDM->setChecked(true);
        } else {
            VRec.VSummeDM = 0;
            VRec.WWPreis = 0;
            S.CheckBoxVSummeDM->setChecked(false);
        }
    };
    const auto Spaet = [&S, this](double Vorgabe) {
        S.CheckBoxSpaetDM->setChecked(VRec.Sonderleistung & 0x200);
        S.NumFieldSpaetDM->SetAsFloat(S.CheckBoxSpaetDM->isChecked() ? VRec.SpaetDM : Vorgabe);
    };

    // late pick-up preset: the customer's amount, else the price row's
    double SpaetVorgabe = 0;
    if (!DM->KundenSpaetDM(VRec.FaNr, Land, SpaetVorgabe) || SpaetVorgabe <= 0)
        SpaetVorgabe = S9;

    bool Dialog = true;
    bool NurDreiBits = false;
    const bool Letter = IsProduktLetter(VRec.SendArtNr & 0x7FFF);
    if (!PreisZeile) {
        if (Letter && !GlAlleSonderLstg) {
            ShowMessageBox("Für das Land \"" + VRec.LiefLand + "\" liegen keine Preisvorgaben vor!", mtError, mbOK, 0);
            Dialog = false;
        } else {
            for (const TFSonder::TBox &B : S.Boxen())
                B.Box->setChecked(false);
            S.CheckBox10->setChecked(VRec.MwSatz == 0);
            if (Gedruckt || !GlAlleSonderLstg)
                S.SetReadOnly(true);
            for (QWidget *W : std::initializer_list<QWidget *>{S.CheckBox10, S.CheckBoxSpaetDM, S.CheckBoxVSummeDM,
                                                               S.NumFieldSpaetDM, S.NumFieldVSummeDM,
                                                               S.NumFieldWarteDM})
                W->setEnabled(true);
            S.CBWarteZeit->setChecked(VRec.Sonderleistung & 0x4000);
            Spaet(SpaetVorgabe);
            Versicherung();
            S.NumFieldVSummeDM->SetAsFloat(VRec.WWPreis);
            S.NumFieldWarteDM->SetAsFloat(VRec.WarteDM);
            NurDreiBits = true;
        }
    } else {
        QString Name;
        if (DM->GetRabatteS10Bez(VRec.FaNr, Land, Name) && !Name.isEmpty())
            S10Bez = Name;
        if (!S10Bez.isEmpty())
            S.CheckBox9->setText(S10Bez);
        if (Letter && !ZeileAlleSonderLstg) {
            S.SetReadOnly(true);
            for (QCheckBox *B : {S.CheckBox2, S.CheckBox6, S.CheckBox8})
                B->setEnabled(!Gedruckt);
            for (QCheckBox *B : {S.CheckBox1, S.CheckBox3, S.CheckBox4, S.CheckBox5, S.CheckBox9, S.CheckBox10,
                                 S.CheckBox11, S.CheckBoxSpaetDM, S.CheckBoxVSummeDM})
                B->setChecked(false);
            S.CheckBoxSpaetDM->setEnabled(false);
            S.CheckBoxVSummeDM->setEnabled(false);
            S.NumFieldNN->SetAsFloat(0);
            S.NumFieldSpaetDM->SetAsFloat(0);
            S.NumFieldVSummeDM->SetAsFloat(0);
            S.NumFieldWarteDM->SetAsFloat(GlAlleSonderLstg ? VRec.WarteDM : 0);
            ZeigeBits({0x2, 0x20, 0x40, 0x80, 0x1000, 0x2000, 0x80000});
        } else {
            ZeigeBits({});
            S.CheckBox10->setChecked(VRec.MwSatz == 0);
            Spaet(SpaetVorgabe);
            Versicherung();
            S.NumFieldVSummeDM->SetAsFloat(VRec.WWPreis);
            S.NumFieldWarteDM->SetAsFloat(VRec.WarteDM);
        }
    }
    S.EdBestschick->setVisible(!S.cbBestschick->isHidden() && S.cbBestschick->isChecked());

    if (Dialog && S.ShowModal() == mrOk) {
        SetzeKepBestWert(VRec, !S.cbBestschick->isHidden() && S.cbBestschick->isChecked(), S.EdBestschick->AsFloat());
        QApplication::processEvents();
        if (!Gedruckt) {
            VRec.NNPreis = S.NumFieldNN->AsFloat();
            VRec.WarenDM = S.EditHandel->AsFloat();
            VRec.WarteDM = S.NumFieldWarteDM->AsFloat();
            VRec.SpaetDM = 0;
            VRec.VSummeDM = 0;
            VRec.Sonderleistung = 0;
            for (const TFSonder::TBox &B : S.Boxen())
                if (B.Bit != 0 && B.Box->isChecked())
                    VRec.Sonderleistung |= B.Bit;
            if (NurDreiBits)
                VRec.Sonderleistung &= 0x4000 | 0x200 | 0x400;
            if (VRec.Sonderleistung & 0x200)
                VRec.SpaetDM = S.NumFieldSpaetDM->AsFloat();
            if (VRec.Sonderleistung & 0x400) {
                VRec.WWPreis = S.NumFieldVSummeDM->AsFloat();
                VRec.VSummeDM = BerechneVersicherung(VRec.WWPreis);
            } else {
                VRec.WWPreis = 0;
            }
            if (S.CheckBox10->isChecked()) {
                VRec.MwSatz = 0;
            } else {
                const QDate Datum = QDate::fromString(PanelAuftrDat1->Caption(), "dd.MM.yyyy");
                VRec.MwSatz = Datum.isValid() ? DM->GetMwSt(QDateTime(Datum, QTime(0, 0))) : SettingMWST;
            }
        }
    }

    if (!Gedruckt) {
        VRec.SonderExt = S.SonderExt;
        if (VRec.SonderExt != AltSonderExt) {
            Geaendert = true;
            DM->LoescheExterneSonderleistungen(VRec.AuftrNr, VRec.SonderExt);
        }
        // no cash-on-delivery amount without its service
        if (!(VRec.Sonderleistung & 0x800))
            VRec.NNPreis = 0;
        QString Text = StripNNEuro(EditLiefAnweisung->text(), AltNN);
        if (VRec.Sonderleistung & 0x800)
            Text = FmtNNEuro(VRec.NNPreis) + Text;
        EditLiefAnweisung->setText(Text);
        CalcPreis();
    }
    const bool WarGeaendert = Geaendert;
    UpdateVRec(false);
    Geaendert = WarGeaendert;
}
