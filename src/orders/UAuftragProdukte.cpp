// The order window: product and delivery-day type of the order, the switches
// between domestic and international, pick-up and forwarding, German Letter,
// and the choice of the pick-up and the delivering carrier.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/AuftragsTermine.h"
#include "data/Globals.h"
#include "data/LieferTage.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/UAuswahlKurier.h"
#include "masterdata/UPlzWahl.h"
#include "platform/controls/NumField.h"
#include "platform/db/Dataset.h"
#include "data/prices/PreisLauf.h"
#include "prices/UAuftragPreis.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString DatumFormat = QStringLiteral("dd.MM.yyyy");

// Weekdays as the order window counts them: Sunday 1, Monday 2 ... Saturday 7.
int Wochentag(const QDate &D) { return D.dayOfWeek() % 7 + 1; }
enum { Sonntag = 1, Montag = 2, Dienstag = 3, Samstag = 7 };

// A date moved on one day at a time until its weekday is Tag (kept when it is).
QDate BisWochentag(QDate D, int Tag)
{
    while (Wochentag(D) != Tag)
        D = D.addDays(1);
    return D;
}

bool IstWochenende(const QDate &D) { return D.dayOfWeek() >= 6; }

// Keeps Flag set while it lives and restores the former value.
struct TSetze {
    bool &Flag;
    bool Alt;
    explicit TSetze(bool &F) : Flag(F), Alt(F) { Flag = true; }
    ~TSetze() { Flag = Alt; }
};

} // namespace

// ---------------------------------------------------------------- product

void TFAuftrag::ComboBoxProduktChange()
{
    const bool WarKoffer = IsProduktKoffer(VRec.SendArtNr & 0x7FFF);
    int Produkt = AktuellesProdukt();
    ZeigeProduktFelder(Produkt);
    {
        ProduktListenRec Rec;
        GetProduktRec(Produkt, Rec);
        ComboBoxTerminVon->setEnabled(true);
        const QString T = QString::number(Rec.MinTermin);
        ComboBoxTerminVon->setCurrentIndex(ComboBoxTerminVon->findText(T));
        ComboBoxTerminVon->setEditText(T);
    }
    if (Aktualisierung)
        return;

    if (IsProduktKoffer(Produkt)) {
        VRec.Sonderleistung |= 0x1000;
    } else if (WarKoffer && (VRec.Sonderleistung & 0x1000)) {
        VRec.Sonderleistung &= ~0x1000;
        ShowMessageBox("Option 'Keine Alternative Zustellung' wurde entfernt !", mtInformation, mbOK, 0);
    }
    if (Ist2DaysProdukt(VRec.HubProduktID & 0x7FFF))
        VRec.HubProduktID = 0;

    if (!PruefeProduktZiel(Produkt)) {
        SelectProduktInComboBox(ComboBoxProdukt, 0);
        return;
    }
    PruefeRegionaltarif();
    Produkt = AktuellesProdukt();
    const bool AbholOderWeiter = Produkt == 1 || Produkt == 3 || Produkt == 7 || Produkt == 8;

    // a forwarding, or leaving a pick-up or forwarding product, starts with
    // empty addresses; showing the record reads the stored pick-up address
    // again, which then is emptied once more
    const bool Leeren = Produkt == 7 || Produkt == 8 || (!AbholOderWeiter && AbholSeiteSichtbar());
    const auto LeereAbholAdresse = [this] {
        for (QString *T : {&VRec.AbholName, &VRec.Adresse, &VRec.PLZ, &VRec.Ort})
            T->clear();
        VRec.Land = "D";
        VRec.AbholKurier = 0;
        TSetze Fuellen(Aktualisierung);
        AbName->setEditText(QString());
        AbAdr->clear();
        AbPLZ->clear();
        Ab_Ort->clear();
        WaehleComboEintrag(AbLand, VRec.Land);
    };
    if (Leeren) {
        GetData(VRec); // what was typed besides the addresses stays
        for (QString *T : {&VRec.LiefName, &VRec.LiefAnsprech, &VRec.LiefAdr, &VRec.LiefPlz, &VRec.LiefOrt,
                           &VRec.AbholName, &VRec.Adresse, &VRec.PLZ, &VRec.Ort})
            T->clear();
        VRec.LiefLand = "D";
        VRec.Land = "D";
        VRec.AbholKurier = 0;
        VRec.SendArtNr = Produkt;
        SetData(VRec);
        LeereAbholAdresse();
        VRec.KurierId = 0;
        VRec.LiefStation = 0;
        CheckLieferStation(true);
        CheckLieferStation(false);
    }

    if (AbholOderWeiter) {
        if (!AbholSeiteSichtbar())
            VRec.LiefStation = -1;
        if (CheckBoxRechEmpf->isChecked()) {
            ShowMessageBox("ACHTUNG, bei Produkt \"Abholung\" oder \"Weiterleitung\" entfällt \r\n"
                           "die Option \"Rechnung zahlt Empfänger\"!",
                           mtInformation, mbOK, 0);
            CheckBoxRechEmpf->setChecked(false);
        }
        VRec.RechEmpf = false;
    } else if (Produkt == 4) {
        CheckBoxEigenesGebiet->setChecked(false);
    }

    PageControl1->setTabVisible(PageControl1->indexOf(PageAbhol), IstFremdAuftrag(Produkt, VRec.FaNr));

    VRec.SendArtNr = Produkt;
    if (Austausch->isChecked()) {
        VRec.SendArtNr |= 0x8000;
        VRec.HubProduktID |= 0x8000;
    }
    if (IstDayProdukt(Produkt)) {
        VRec.KurierId = KurierQov;
        VRec.LiefStation = EigeneStatNr;
    }

    SetComboSendArt();
    ComboBoxSendeArt->setCurrentIndex(0);
    ComboBoxSendeArtChange();

    // the record takes the dates and the delivery-day type just set before it is shown again
    GetData(VRec);
    if (IsProduktLetter(Produkt)) {
        VRec.Sonderleistung &= 0xA6;
        VRec.SonderExt = 0;
        VRec.DirektPreis = 0;
        VRec.km = 0;
        CheckBoxRechEmpf->setVisible(GermanLetterAktiv() && GlAlleSonderLstg);
        QString Land = VRec.LiefLand;
        double MaxGewicht = 0;
        int Termin = 0, MaxAnzahl = 0;
        DM->GetGermanLetterGrenzen(VRec.FaNr, Produkt, Land, MaxGewicht, Termin, MaxAnzahl);
        const bool MitPlz = !EditLiefPlz->text().trimmed().isEmpty();
        if (VRec.Gewicht > MaxGewicht)
            VRec.Gewicht = MaxGewicht;
        if (VRec.Anzahl > MaxAnzahl) {
            VRec.Anzahl = MaxAnzahl;
            if (MitPlz)
                ShowMessageBox("Die Anzahl wurde auf " + QString::number(MaxAnzahl) + " geändert !", mtInformation,
                               mbOK, 0);
        }
        if (VRec.LiefZeitBis != Termin) {
            VRec.LiefZeitBis = Termin;
            if (MitPlz)
                ShowMessageBox("Der Termin wurde auf " + QString::number(Termin) + "h geändert !", mtInformation,
                               mbOK, 0);
        }
        VRec.RechEmpf = false;
        VRec.Sonderleistung &= 0xA6;
        DM->ResetSonder(VRec);
        const QDate Liefer = VRec.LiefDatAv.date();
        if (Wochentag(Liefer) == Sonntag)
            VRec.LiefDatAv = VRec.LiefDatAv.addDays(1);
        else if (Wochentag(Liefer) == Samstag)
            VRec.LiefDatAv = VRec.LiefDatAv.addDays(2);
    } else {
        CheckBoxRechEmpf->setVisible(true);
    }

    SetData(VRec);
    if (Leeren)
        LeereAbholAdresse();
    if (AuftragOffen())
        Geaendert = true;
    if (Produkt != 4) {
        VRec.kmPreis = 0;
        VRec.km = 0;
    }
    if (IstDayProdukt(Produkt)) {
        if (Produkt == 4 && VRec.km == 0)
            BtnDayDirektClick();
        if (AbholSeiteSichtbar())
            AbName->setFocus();
        else
            EditLiefName->setFocus();
    }
    CalcPreis();
}

void TFAuftrag::PruefeProduktLand()
{
    const int Produkt = AktuellesProdukt();
    if (Produkt < 0)
        return;
    const QString AbholLand = AbholSeiteSichtbar() ? AbLand->currentText() : QString();
    const int Neu = TDM::CheckProduktInternational(Produkt, AbholLand, ComboBoxLand->currentText());
    TSetze Fuellen(Aktualisierung);
    SelectProduktInComboBox(ComboBoxProdukt, Neu);
}

// ---------------------------------------------------------------- delivery-day type

void TFAuftrag::ComboBoxSendeArtChange()
{
    if (Aktualisierung)
        return;
    const bool AbholSeite = AbholSeiteSichtbar();
    const QDate AuftrDat = VRec.AuftrDat.date();
    QDate Abhol = AbholSeite ? QDate::fromString(AbDatum->text().trimmed(), DatumFormat) : AuftrDat;
    QDate Liefer = QDate::fromString(LiefDatum->text().trimmed(), DatumFormat);
    if (!Abhol.isValid() || !Liefer.isValid())
        return;

    const int Produkt = AktuellesProdukt();
    if (IstDayProdukt(Produkt)) {
        Liefer = Abhol;
    } else if (Ist2DaysProduktEx(VRec.HubProduktID, Produkt)) {
        Liefer = AddArbeitstage(2, Abhol);
    } else {
        switch (GetPrSaId(ComboBoxSendeArt->currentText())) {
        case 0:
            Abhol = AuftrDat;
            Liefer = Abhol.addDays(1);
            if (IstWochenende(Abhol)) {
                Abhol = BisWochentag(Abhol, Montag);
                if (Liefer <= Abhol)
                    Liefer = Abhol.addDays(1);
                if (IstWochenende(Liefer))
                    Liefer = BisWochentag(Liefer, Dienstag);
            } else if (IstWochenende(Liefer)) {
                Liefer = BisWochentag(Liefer, Montag);
            }
            break;
        case 1:
            Abhol = AuftrDat;
            Liefer = BisWochentag(Abhol.addDays(1), Samstag);
            break;
        case 2:
            Abhol = AuftrDat;
            Liefer = BisWochentag(Abhol.addDays(1), Sonntag);
            break;
        case 6:
        case 7:
            Abhol = BisWochentag(AuftrDat, GetPrSaId(ComboBoxSendeArt->currentText()) == 6 ? Samstag : Sonntag);
            if (Liefer <= Abhol)
                Liefer = Abhol.addDays(1);
            Liefer = BisWochentag(Liefer, Montag);
            break;
        default: // "Feiertag Zustellung": the dates stay
            break;
        }
    }

    if (AbholSeite) {
        AbDatum->setText(Abhol.toString(DatumFormat));
    } else {
        VRec.AuftrDat = QDateTime(Abhol, QTime(0, 0));
        UpdateVRec(false);
        SetData(VRec);
    }
    LiefDatum->setText(Liefer.toString(DatumFormat));

    PruefeTermine(false);
    VRec.Art2 = GetPrSaId(ComboBoxSendeArt->currentText());
    if (AuftragOffen())
        Geaendert = true;
    CalcPreis();
}

// ---------------------------------------------------------------- automatic product switches

void TFAuftrag::PruefeAbholungOderWeiterleitung()
{
    const int Produkt = AktuellesProdukt();
    if (!AbholSeiteSichtbar() || (Produkt != 1 && Produkt != 3))
        return;
    const QString KundenLand = KundenAdresse.Land.trimmed().isEmpty() ? QString("D") : KundenAdresse.Land.trimmed();
    if (EditLiefName->currentText() == KundenAdresse.Name && EditLiefAdr->text() == KundenAdresse.Strasse &&
        ComboBoxLand->currentText() == KundenLand && EditLiefPlz->text() == KundenAdresse.Plz)
        return;
    {
        TSetze Fuellen(Aktualisierung);
        SelectProduktInComboBox(ComboBoxProdukt, Produkt == 1 ? 7 : 8);
    }
    VRecChange();
}

void TFAuftrag::PruefeGermanLetterProdukt()
{
    int Produkt = VRec.SendArtNr;
    bool Zahl = false;
    int Bis = ComboBoxTerminBis->currentText().trimmed().toInt(&Zahl);
    if (!Zahl)
        Bis = VRec.LiefZeitBis;
    bool Passt = false;
    try {
        Passt = DM->PruefeGermanLetter(ComboBoxLand->currentText(), EditLiefPlz->text(), VRec.AuftrNr,
                                       NumFieldGewicht->AsFloat(), NumFieldAnzahl->AsInteger(), Bis, Produkt,
                                       GetPrSaIdFromItemIndex(ComboBoxSendeArt->currentIndex()), VRec.Sonderleistung,
                                       VRec.FaNr);
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return;
    }
    if (Passt && Produkt != VRec.SendArtNr) {
        GetData(VRec);
        VRec.SendArtNr = Produkt;
        VRec.Art2 = 0;
        VRec.RechEmpf = VRec.RechEmpf && GermanLetterAktiv() && GlAlleSonderLstg;
        VRec.Sonderleistung &= 0xA6;
        SetData(VRec);
        QApplication::processEvents();
    } else if (!Passt && IsProduktLetter(VRec.SendArtNr & 0x7FFF)) {
        GetData(VRec);
        VRec.SendArtNr = 0;
        VRec.Art2 = 0;
        SetData(VRec);
    }
}

// ---------------------------------------------------------------- carriers

bool TFAuftrag::PruefeKurierRouting(int Kurier, const QString &Land, QString &Plz, QString &Ort, bool LieferSeite)
{
    if (Kurier < 1)
        return true;
    const bool Ausland = TDM::IstAusland(Land);
    int Station = 0;
    QString Routing;
    try {
        DM->GetZielKurierRouting(Station, Routing, Plz, Land, Kurier);
    } catch (const EDatabaseError &) {
        Station = 0; // an unreadable routing counts as none
        Routing.clear();
    }
    if (Station > 0)
        return true;
    if (Ausland && (Kurier == KurierETL || Kurier == KurierILO) && !Routing.isEmpty())
        return true;
    QApplication::beep();
    const QString Text = "Der Kurier " + GetKurierName(Kurier, true) +
                         "\r\nhat keine Routing-Informationen für die Destination:\r\n" + Land + "-" + Plz + " " + Ort +
                         " !\r\n\r\nWählen Sie 'Ignorieren', um trotzdem mit diesem Kurier zu arbeiten oder\r\n";
    if (Ausland)
        return ShowMessageBox(Text + "brechen Sie die Auswahl ab.", mtConfirmation, mbCancel | mbIgnore, 0) ==
               mrIgnore;
    const int Antwort = ShowMessageBox(Text + "wählen Sie 'OK', um eine andere Postleitzahl zu suchen !",
                                       mtConfirmation, mbOK | mbCancel | mbIgnore, 0);
    if (Antwort == mrIgnore)
        return true;
    if (Antwort != mrOk)
        return false;
    QString NeuPlz, NeuOrt, Zusatz;
    if (!SelectPlzOrtKurier(Kurier, PanelTop->Farbe(), Land, Plz, NeuPlz, NeuOrt, Zusatz))
        return false;
    Plz = NeuPlz;
    Ort = NeuOrt;
    // the side's fields take them too, or the stations determined next would read the old ones
    const bool Alt = Aktualisierung;
    Aktualisierung = true;
    (LieferSeite ? EditLiefPlz : AbPLZ)->setText(Plz);
    (LieferSeite ? EditLiefOrt : Ab_Ort)->setText(Ort);
    Aktualisierung = Alt;
    return true;
}

int TFAuftrag::WaehleEinenKurier(int Aktuell, int Maske, const QString &Land, const QString &Zweck, bool Erzwingen,
                                 bool NeuPruefen)
{
    if (TDM::IstAusland(Land)) {
        bool International = Aktuell <= 0;
        return SelectKuriere(true, Aktuell, Maske, true, false, Zweck, International);
    }
    const int Anzahl = GetKurierAnzahl(Maske);
    if (Anzahl > 1)
        return SelectKurier(Aktuell, Maske, true, false, Zweck);
    const bool Melden = Erzwingen && NeuPruefen;
    if (Anzahl == 1) {
        const int Kurier = GetErstenKurier(Maske);
        if (Melden)
            ShowMessageBox("Nur Kurier " + GetKurierName(Kurier, true) + " verfügbar !", mtInformation, mbOK, 0);
        return Kurier;
    }
    if (Melden)
        ShowMessageBox("Kein anderer Kurier verfügbar !", mtInformation, mbOK, 0);
    return Aktuell;
}

bool TFAuftrag::BestimmeKuriere(int &LiefKurier, int &AbholKurier, QString &LiefLand, QString &AbholLand,
                                QString &LiefPlz, QString &AbholPlz, QString &LiefOrt, QString &AbholOrt,
                                bool LieferSeite, bool Erzwingen, bool AutoWahl, bool NeuPruefen)
{
    if (VRec.Fixed) {
        if (LiefKurier <= 0)
            LiefKurier = KurierQov;
        return true;
    }
    const int Produkt = AktuellesProdukt() >= 0 ? AktuellesProdukt() : VRec.SendArtNr & 0x7FFF;
    if (IstDayProdukt(Produkt)) {
        LiefKurier = KurierQov;
        AbholKurier = KurierQov;
        return true;
    }
    const bool AbholSeite = AbholSeiteSichtbar();
    if (!Erzwingen && !AbholSeite)
        return false; // a plain delivery order gets its carrier when saved or from the station label

    bool Ergebnis = true;
    Geaendert = true;
    const bool AbholZaehlt = AbholSeite && !AbholLand.isEmpty() && !AbholPlz.isEmpty();
    const bool LiefZaehlt = !LiefLand.isEmpty() && !LiefPlz.isEmpty();
    const bool International =
        (AbholZaehlt && TDM::IstAusland(AbholLand)) || (LiefZaehlt && TDM::IstAusland(LiefLand));
    if (!AbholZaehlt && !LiefZaehlt)
        return true;

    const int AltLief = LiefKurier, AltAbhol = AbholKurier;
    const QString AltArt = ComboBoxSendeArt->currentText();
    const QString Zweck = LieferSeite ? "für Lieferung nach " + LiefLand + "-" + LiefPlz
                                      : "für Abholung in " + AbholLand + "-" + AbholPlz;
    const auto MaskeFuer = [](bool Zaehlt, const QString &Land, const QString &Plz) {
        if (!Zaehlt)
            return int(KurierMaske);
        try {
            return DM->GetKuriereFuerPlz(Land, Plz);
        } catch (const EDatabaseError &) {
            return -1;
        }
    };
    const int AbholMaske = MaskeFuer(AbholZaehlt, AbholLand, AbholPlz);
    const int LiefMaske = MaskeFuer(LiefZaehlt, LiefLand, LiefPlz);
    // an international side whose carrier is the pseudo carrier 99 has none
    const auto Zuweisung = [&](int Kurier) {
        if (International && Kurier == 99) {
            LiefKurier = 0;
            AbholKurier = 0;
            if (NeuPruefen)
                ShowMessageBox("Internationale Sendung ohne Kurierzuweisung !", mtInformation, mbOK, 0);
        }
    };

    bool Ok = true;
    if (AbholZaehlt && LiefZaehlt) {
        Ok = SelectAbholLieferKurier(AbholKurier, AbholMaske, AbholKurier, LiefKurier, LiefMaske, LiefKurier, false, 0,
                                     International, VRec,
                                     "für die Sendung von " + AbholLand + "-" + AbholPlz + " nach " + LiefLand + "-" +
                                         LiefPlz);
        if (Ok && VRec.FaNr > 98999 && (AbholKurier != KurierQov || LiefKurier != KurierQov)) {
            // a pick-up for another station: the carriers stay as they were
            QApplication::beep();
            ShowMessageBox("Pickup-Aufträge können nur mit eigenen Stationen durchgeführt werden ! \r\n"
                           "Erfassen Sie den Auftrag mit dem Programm eines anderen Kurieres.",
                           mtInformation, mbOK, 0);
            LiefKurier = AltLief;
            AbholKurier = AltAbhol;
            return false;
        }
        if (Ok)
            Ok = PruefeKurierRouting(AbholKurier, AbholLand, AbholPlz, AbholOrt, false) &&
                 PruefeKurierRouting(LiefKurier, LiefLand, LiefPlz, LiefOrt, true);
    } else if (LieferSeite) {
        if (AbholSeite)
            return Ergebnis;
        if (CheckBoxEigenesGebiet->isChecked()) {
            LiefKurier = KurierQov;
        } else if (ChooseKurierPreis(VRec, LiefMaske, false, AutoWahl)) {
            SetComboSendArt();
            if (VRec.LiefPlz != LiefPlz && !VRec.LiefPlz.isEmpty()) {
                EditLiefPlz->setText(VRec.LiefPlz);
                EditLiefOrt->setText(VRec.LiefOrt);
                LiefPlz = VRec.LiefPlz;
                LiefOrt = VRec.LiefOrt;
            }
            LiefKurier = VRec.KurierId;
        } else {
            VRec.KurierId = LiefKurier;
            Ergebnis = false;
            Ok = false;
        }
        if (Ok) {
            SetComboSendArt();
            if (LiefLand != QLatin1String("D") && LiefKurier <= 0 && VRec.LiefStation == 335)
                Zuweisung(LiefKurier);
            else if ((Ok = PruefeKurierRouting(LiefKurier, LiefLand, LiefPlz, LiefOrt, true)))
                Zuweisung(LiefKurier);
        }
    } else {
        AbholKurier = WaehleEinenKurier(AbholKurier, AbholMaske | qMax(0, LiefKurier), AbholLand, Zweck, Erzwingen,
                                        NeuPruefen);
        if ((Ok = PruefeKurierRouting(AbholKurier, AbholLand, AbholPlz, AbholOrt, false)))
            Zuweisung(AbholKurier);
    }

    if (!Ok) {
        LiefKurier = AltLief;
        AbholKurier = AltAbhol;
    }
    if (LiefKurier != AltLief) {
        VRec.LiefStation = 0;
        VRec.TxLiefStation.clear();
        SetComboSendArt();
        const int Pos = ComboBoxSendeArt->findText(AltArt);
        if (Pos >= 0)
            ComboBoxSendeArt->setCurrentIndex(Pos);
        PruefeTermine(true);
    }
    if (AbholKurier != AltAbhol) {
        VRec.QOVStation = 0;
        VRec.TxAbholStation.clear();
    }
    if (NeuPruefen) {
        CheckLieferStation(true);
        CheckLieferStation(false);
    }
    return Ergebnis;
}

void TFAuftrag::LStatNameClick()
{
    if (VRec.Fixed || !AuftragOffen())
        return;
    HoleAdressOrte(VRec);
    if (VRec.LiefLand != QLatin1String("D"))
        VRec.KurierId = 0;
    QString Land = ComboBoxLand->currentText(), Plz = EditLiefPlz->text(), Ort = EditLiefOrt->text();
    if (BestimmeKuriere(VRec.KurierId, VRec.AbholKurier, Land, VRec.Land, Plz, VRec.PLZ, Ort, VRec.Ort, true, true,
                        false, true))
        ZeigeAdressOrte(VRec);
    WaehleComboEintrag(ComboBoxLand, Land);
    EditLiefPlz->setText(Plz);
    EditLiefOrt->setText(Ort);
}

void TFAuftrag::laAbholKurierClick()
{
    if (VRec.Fixed || !AuftragOffen())
        return;
    HoleAdressOrte(VRec);
    QString Land = AbLand->currentText(), Plz = AbPLZ->text(), Ort = Ab_Ort->text();
    if (BestimmeKuriere(VRec.KurierId, VRec.AbholKurier, VRec.LiefLand, Land, VRec.LiefPlz, Plz, VRec.LiefOrt, Ort,
                        false, true, false, true))
        ZeigeAdressOrte(VRec);
    WaehleComboEintrag(AbLand, Land);
    AbPLZ->setText(Plz);
    Ab_Ort->setText(Ort);
}
