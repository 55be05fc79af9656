// The order window: the price panel, the manual price and the fixed price.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "orders/UFestPreis.h"
#include "orders/UHandpreis.h"
#include "platform/controls/NumField.h"
#include "data/prices/PreisLauf.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

namespace {

double Cent(double Wert) { return std::floor(Wert * 100.0 + 0.5 + 1e-9) / 100.0; }

void SetzeSchrift(QLabel *L, const QColor &Farbe)
{
    QPalette P = L->palette();
    P.setColor(QPalette::WindowText, Farbe);
    L->setPalette(P);
}

} // namespace

QString TFAuftrag::FmtBetrag(double Wert)
{
    // seven significant digits, two decimals, thousands separated
    const double Gerundet = QString::number(Wert, 'g', 7).toDouble();
    return QLocale(QLocale::German, QLocale::Germany).toString(Gerundet, 'f', 2);
}

void TFAuftrag::CalcPreis()
{
    GetData(VRec);
    DM->BerechneVorgangPreis(VRec, 0, false, true, true);
    if (IstDayProdukt(VRec.SendArtNr & 0x7FFF))
        VRec.GrundDM = VRec.DirektPreis;
    ShowPreis();
}

void TFAuftrag::ShowPreis()
{
    SetBenzinVisible();
    ZeigeFestpreisModus();
    double Summe, Basis, Sonder;
    if (FestPreisAktiv() && VRec.FestPreis >= 0) {
        Summe = VRec.FestPreis;
        Basis = VRec.FestPreis;
        Sonder = 0;
        LGrund->setText(FmtBetrag(VRec.FestPreis));
        if (VRec.VersicherungsKosten > 0) {
            LTermin->setText(FmtBetrag(VRec.VersicherungsKosten));
            Summe += VRec.VersicherungsKosten;
        } else {
            LTermin->setText("0,00");
        }
        LGewicht->setText("0,00");
    } else {
        Basis = VRec.GrundDM + VRec.GewichtDM;
        LGewicht->setText(FmtBetrag(VRec.GewichtDM));
        LTermin->setText(FmtBetrag(VRec.TerminDM));
        LGrund->setText(FmtBetrag(VRec.GrundDM));
        Sonder = VRec.SonderDM + VRec.WarteDM;
        Summe = VRec.GrundDM + VRec.TerminDM + VRec.GewichtDM + VRec.SonderDM + VRec.WarteDM;
        if (VRec.Sonderleistung & 512) {
            Sonder += VRec.SpaetDM;
            Summe += VRec.SpaetDM;
        }
        if (VRec.Sonderleistung & 1024) {
            Sonder += VRec.VSummeDM;
            Summe += VRec.VSummeDM;
        }
    }
    LSonder->setText(FmtBetrag(Sonder));

    const bool Hand = VRec.HandPreis >= 0;
    if (Hand) {
        ButtonHandPreis->setText("Handpreis!!!");
        Summe = VRec.HandPreis;
        Basis = VRec.HandPreis;
    } else {
        ButtonHandPreis->setText("Ersetzen durch Handpreis");
    }
    SetzeSchrift(LNetto, Hand ? Farben::Rot : Farben::Schwarz);
    LSumme->setText(FmtBetrag(Summe));
    // the discount as shown, in cents
    const double Rabatt = Hand ? 0.0 : Cent(VRec.RabattDM);
    LRabatt->setText(FmtBetrag(Rabatt));
    const double Netto = Summe - Rabatt;
    LNetto->setText(FmtBetrag(Netto));
    Summe = Netto;

    if (LBenzin->isVisibleTo(this)) {
        double Zuschlag = 0;
        try {
            Zuschlag = DM->BerechneBenzinZuschlag(VRec.FaNr, VRec.RechNr,
                                                  EigeneStatNr == 123 || EigeneStatNr == 142 ? Basis : Netto);
        } catch (const EDatabaseError &e) {
            ErrorBox(e.Message());
        }
        LBenzin->setText(FmtBetrag(Zuschlag));
        Summe += Zuschlag;
    }
    const double MwSt = Summe * VRec.MwSatz / 100.0;
    LMWSt->setText(FmtBetrag(MwSt));
    LBrutto->setText(FmtBetrag(Summe + MwSt));
}

void TFAuftrag::SetPreise0()
{
    SetBenzinVisible();
    for (QLabel *L : {LGrund, LTermin, LGewicht, LSonder, LSumme, LRabatt, LNetto, LBenzin, LMWSt, LBrutto})
        L->setText("0,00");
    ZeigeFestpreisModus();
}

void TFAuftrag::SetBenzinVisible()
{
    bool Sichtbar = false;
    if (OptBenzin) {
        try {
            Sichtbar = DM->UseBenzinKosten(VRec.FaNr);
        } catch (const EDatabaseError &e) {
            ErrorBox(e.Message());
        }
    }
    for (QLabel *L : {BenzinLabel, BenzinEuro, LBenzin})
        L->setVisible(Sichtbar);
}

void TFAuftrag::ZeigeFestpreisModus()
{
    const bool Fest = FestPreisAktiv() && VRec.FestPreis >= 0;
    PanelPreise->SetFarbe(Fest ? Farben::HellGelb : Farben::ScrollBar);
    laGrundpreis->setText(Fest ? "Festpreis !" : "Grundpreis");
    laTerminVersicherung->setText(Fest ? "Vers.-Kosten" : "Termin");
    for (QLabel *L : {laGewicht, LGewicht, Label25})
        L->setVisible(!Fest);
}

void TFAuftrag::ButtonHandPreisClick()
{
    // the manual price is open wherever the price panel is shown
    if (AktMaStatus < 3 || !ButtonHandPreis->isEnabled()) {
        ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
        return;
    }
    if (!FHandpreis)
        FHandpreis = new TFHandpreis(nullptr);
    FHandpreis->NumFieldPreis->SetAsFloat(VRec.HandPreis >= 0 ? VRec.HandPreis : 0);
    if (FHandpreis->ShowModal() == mrOk) {
        Geaendert = true;
        const double Wert = FHandpreis->NumFieldPreis->AsFloat();
        if (Wert == 0 && !ConfirmBox("Wollen Sie wirklich einen Handpreis von 0.00 EUR übernehmen?"))
            return;
        VRec.HandPreis = Wert;
        CalcPreis();
    }
    FokusAufAdresse();
}

void TFAuftrag::laGrundpreisClick()
{
    if (!FestPreisAktiv() || laGrundpreis->Tag != 1)
        return;
    if (AktMaStatus < 3) {
        ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
        return;
    }
    const QPoint Pos = PanelPreise->mapToGlobal(QPoint(0, 0));
    bool Fest = VRec.FestPreis >= 0;
    double FestPreis = VRec.FestPreis, Kosten = VRec.VersicherungsKosten;
    if (EditFestpreis(Fest, FestPreis, Kosten, Pos.x(), Pos.y())) {
        Geaendert = true;
        if (Fest) {
            VRec.FestPreis = FestPreis;
            VRec.VersicherungsKosten = Kosten;
        } else {
            VRec.FestPreis = -1.0;
            VRec.VersicherungsKosten = -1.0;
        }
    }
    ShowPreis();
}
