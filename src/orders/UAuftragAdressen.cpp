// The order window: the pick-up and delivery addresses. Leaving a postcode or
// a country routes the side to its station and carrier; the own-area boxes,
// the station list, the customer's recipients, the key filter of the address
// texts, and the station check and the cleaning of the texts before saving.

#include "orders/UAuftrag.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/UStationsliste.h"
#include "orders/UEmpfListe.h"
#include "prices/UAuftragPreis.h"
#include "data/prices/PreisLauf.h"
#include "records/Adresse.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The characters the address texts never take (the exchange files and the old
// database quote with them): " ' * ; ` € and the spacing accent.
bool IstGesperrtesZeichen(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('*') || c == QLatin1Char(';') ||
           c == QLatin1Char('`') || c == QChar(0x20AC) || c == QChar(0x00B4);
}

bool IstPlzZeichen(const QString &Plz)
{
    for (const QChar c : Plz)
        if (!c.isDigit() && c != QLatin1Char('-'))
            return false;
    return true;
}

void SetzeStunde(QComboBox *Combo, const QString &Stunde)
{
    Combo->setCurrentIndex(Combo->findText(Stunde));
    Combo->setEditText(Stunde);
}

// Hands the key and focus events of the address fields to the window.
class TAdressFilter : public QObject {
public:
    explicit TAdressFilter(TFAuftrag *Fenster) : QObject(Fenster), F(Fenster) {}
    bool eventFilter(QObject *Objekt, QEvent *Ev) override
    {
        if (Ev->type() == QEvent::KeyPress) {
            auto *Taste = static_cast<QKeyEvent *>(Ev);
            if (Objekt == F->EditLiefName && F->EditLiefNameKeyDown(Taste))
                return true;
            if (Objekt == F->AbTel && F->AbTelKeyDown(Taste))
                return true;
            if (F->EditLiefNameKeyPress(Taste))
                return true;
        } else if (Ev->type() == QEvent::FocusOut && Objekt == F->AbName) {
            if (static_cast<QFocusEvent *>(Ev)->reason() != Qt::PopupFocusReason)
                F->EditLiefNameExit();
        }
        return QObject::eventFilter(Objekt, Ev);
    }

private:
    TFAuftrag *F;
};

} // namespace

void TFAuftrag::VerbindeAdressen()
{
    auto *Filter = new TAdressFilter(this);
    AdressFilter = Filter;
    for (QWidget *W : std::initializer_list<QWidget *>{
             AbName3, AbAnsprech, AbAdr, AbPLZ, Ab_Ort, AbTel, AbAnweisung, AbDatum, EditLiefName3, EditLiefAnsprech,
             EditLiefAdr, EditLiefPlz, EditLiefOrt, EdLiefTel, EditLiefAnweisung, LiefDatum, EditBemerkung,
             EditProjektNr, EdWertRefNr})
        W->installEventFilter(Filter);
    for (QComboBox *C : {AbName, EditLiefName, cbBemerkung, cbProjektNr}) {
        C->installEventFilter(Filter);
        if (C->lineEdit())
            C->lineEdit()->installEventFilter(Filter);
    }
    connect(EditLiefName, &QComboBox::activated, this, [this] { EditLiefNameClick(EditLiefName); });
    connect(AbName, &QComboBox::activated, this, [this] { EditLiefNameClick(AbName); });
}

// ---------------------------------------------------------------- leaving postcodes and countries

void TFAuftrag::EditLiefPlzExit()
{
    if (Aktualisierung || !AuftragOffen())
        return;
    const QString Land = ComboBoxLand->currentText();
    QString Plz = EditLiefPlz->text();
    if (Land == VRec.LiefLand && Plz == VRec.LiefPlz) {
        PruefeAbholungOderWeiterleitung();
        return;
    }
    if (Land == QLatin1String("D")) {
        if (Plz.length() < 5) {
            Plz = Plz.rightJustified(5, QLatin1Char('0'));
            EditLiefPlz->setText(Plz);
        }
        if (Plz.length() != 5 || !IstPlzZeichen(Plz)) {
            ShowMessageBox("Die Postleitzahl ist ungültig !", mtError, mbOK);
            EditLiefPlz->setFocus();
            return;
        }
    }
    if (!PruefeLabelDestination(VRec.LiefLand, VRec.LiefPlz)) {
        EditLiefPlz->setText(VRec.LiefPlz);
        return;
    }
    CheckBoxEigenesGebiet->setChecked(false);
    VRec.EigenesGebiet = false;

    QString Ort = EditLiefOrt->text();
    int Station = VRec.LiefStation;
    if (PruefePlz(Ort, Plz, Station, Land, true)) {
        HoleAdressOrte(VRec);
        if (BestimmeKuriere(VRec.KurierId, VRec.AbholKurier, VRec.LiefLand, VRec.Land, VRec.LiefPlz, VRec.PLZ,
                            VRec.LiefOrt, VRec.Ort, true, false, false, true))
            ZeigeAdressOrte(VRec);
        if (EditLiefOrt->text() != Ort)
            EditLiefOrt->setText(Ort);
        if (EditLiefPlz->text() != Plz)
            EditLiefPlz->setText(Plz);
        if (ComboBoxLand->currentText() != Land)
            WaehleComboEintrag(ComboBoxLand, Land);
    } else {
        EditLiefPlz->setText(Plz);
        EditLiefPlz->setFocus();
    }

    VRec.LiefPlz = Plz;
    try {
        VRec.Art1 = DM->Get_Zone(ComboBoxLand->currentText(), EditLiefPlz->text());
    } catch (const EDatabaseError &e) {
        ShowMessageBox(e.Message(), mtError, mbCancel);
    }
    // a new destination is routed again, whatever the carrier
    VRec.LiefStation = 0;

    CheckLieferStation(true);
    EditLiefNameChange();
    PruefeRegionaltarif();
    FieldChange();

    if (!GermanLetterAktiv()) {
        PruefeGermanLetterProdukt();
    } else if (!PruefeProduktZiel(AktuellesProdukt())) {
        SelectProduktInComboBox(ComboBoxProdukt, 0);
        GetData(VRec);
        SetReadOnly(EditLiefAnweisung->isReadOnly());
    }
    PruefeAbholungOderWeiterleitung();
    MeldeKeinKurier();
}

void TFAuftrag::MeldeKeinKurier()
{
    if (!AuftragOffen() || AbholSeiteSichtbar() || VRec.Fixed || VRec.KurierId > 0 ||
        CheckBoxEigenesGebiet->isChecked() || IstDayProdukt(AktuellesProdukt()) || VRec.LiefPlz.trimmed().isEmpty())
        return;
    const QString Grund = KeinKurierGrund(VRec, DM->GetKuriereFuerPlz(VRec.LiefLand, VRec.LiefPlz));
    if (!Grund.isEmpty())
        ShowMessageBox(Grund, mtInformation, mbOK);
}

void TFAuftrag::AbPLZExit()
{
    if (Aktualisierung || !AuftragOffen())
        return;
    const QString Land = AbLand->currentText();
    QString Plz = AbPLZ->text();
    if (Land == VRec.Land && Plz == VRec.PLZ)
        return;
    QString Ort = Ab_Ort->text();
    int Station = VRec.QOVStation;
    if (PruefePlz(Ort, Plz, Station, Land, false)) {
        HoleAdressOrte(VRec);
        if (BestimmeKuriere(VRec.KurierId, VRec.AbholKurier, VRec.LiefLand, VRec.Land, VRec.LiefPlz, VRec.PLZ,
                            VRec.LiefOrt, VRec.Ort, false, false, false, true))
            ZeigeAdressOrte(VRec);
    } else {
        AbPLZ->setFocus();
    }
    if (AbLand->currentText() != Land || AbPLZ->text() != Plz || Ab_Ort->text() != Ort) {
        WaehleComboEintrag(AbLand, Land);
        AbPLZ->setText(Plz);
        Ab_Ort->setText(Ort);
    }
    VRec.PLZ = Plz;
    // a new pick-up place is routed again, whatever the carrier
    VRec.QOVStation = 0;
    CheckLieferStation(false);
    FieldChange();
}

void TFAuftrag::ComboBoxLandExit()
{
    if (Aktualisierung || !AuftragOffen() || ComboBoxLand->currentText() == VRec.LiefLand)
        return;
    const QString Land = ComboBoxLand->currentText();
    if (!PruefeLabelDestination(VRec.LiefLand, VRec.LiefPlz)) {
        WaehleComboEintrag(ComboBoxLand, VRec.LiefLand);
        return;
    }
    LadeGermanLetterDaten(Land, VRec.FaNr);
    VRec.LiefStation = 0;
    if (CheckLieferStation(true))
        FieldChange();
    if (IstSeiteAktiv(2))
        Geaendert = true;
    SetzeStunde(ComboBoxTerminBis, Land == QLatin1String("D") ? QStringLiteral("12") : QStringLiteral("17"));
    PruefeProduktLand();
    if (!Aktualisierung) {
        if (!PruefeProduktZiel(AktuellesProdukt()))
            SelectProduktInComboBox(ComboBoxProdukt, 0);
        PruefeAbholungOderWeiterleitung();
    }
}

void TFAuftrag::AbLandExit()
{
    if (Aktualisierung || !AuftragOffen() || AbLand->currentText() == VRec.Land)
        return;
    VRec.QOVStation = 0;
    CheckLieferStation(false);
    FieldChange();
    SetzeStunde(AbZeitVon, QStringLiteral("9"));
    SetzeStunde(AbZeitBis, QStringLiteral("17"));
    PruefeProduktLand();
}

void TFAuftrag::LadeGermanLetterDaten(const QString &Land, int FaNr)
{
    TPreisInfo Info;
    bool IstKunde = false;
    bool Gefunden = false;
    try {
        Gefunden = DM->GetPreisInfo(Info, IstKunde, Land, FaNr);
    } catch (const EDatabaseError &) {
        Gefunden = false;
    }
    GlFreiKg = Gefunden ? Info.GermanLetter.glFreiKg : 0;
    GlKgPreis = Gefunden ? Info.GermanLetter.glKgPreis : 0;
    GlUnfrei = Gefunden && Info.GermanLetter.glUnfrei;
    GlAlleSonderLstg = Gefunden && Info.GermanLetter.glAlleSonderLstg;
}

// ---------------------------------------------------------------- stations

bool TFAuftrag::CheckLieferStation(bool Liefern)
{
    GetData(VRec);
    try {
        if (Liefern) {
            BestimmeStation(VRec.LiefStation, VRec.TxLiefStation, VRec.Tour, VRec.KurierId, VRec.LiefLand,
                            VRec.LiefPlz, LStatName, laLiefKurier, CheckBoxEigenesGebiet, true);
            FaerbeAuslieferung(VRec.KurierId);
            VRec.EigenesGebiet = DM->IstEigeneNetzStation(VRec.LiefStation, VRec.KurierId);
            return VRec.LiefStation >= 0;
        }
        int Tour = 0;
        BestimmeStation(VRec.QOVStation, VRec.TxAbholStation, Tour, VRec.AbholKurier, VRec.Land, VRec.PLZ,
                        AbStatName, laAbholKurier, AbholEigenesGebiet, true);
        const bool Ergebnis = VRec.QOVStation >= 0;
        PruefeLinienanbindung(VRec.AbholKurier, VRec.QOVStation);
        return Ergebnis;
    } catch (const EDatabaseError &e) {
        ShowMessageBox(e.Message(), mtError, mbCancel);
        return false;
    }
}

void TFAuftrag::BestimmeStation(int &Station, QString &StatText, int &Tour, int Kurier, const QString &Land,
                                const QString &Plz, QLabel *StatLabel, QLabel *KurierLabel, QCheckBox *Box,
                                bool BoxSetzen)
{
    KurierLabel->setText(GetKurierName(Kurier, true));
    int Arbeit = 0;
    bool Eigen = false;
    QString Name;
    if (Kurier == 0) {
        if (Station == 335) {
            StatText = QStringLiteral("Wendrel International");
            Name = StatText;
            KurierLabel->setText(QStringLiteral("WNI"));
            Arbeit = 335;
        } else {
            Station = -1;
            Name = QStringLiteral("Fremdkurier");
            KurierLabel->setText(QStringLiteral("Fremdkurier"));
            Arbeit = -1;
        }
    } else if (Kurier == KurierQov) {
        Arbeit = Box->isChecked() ? EigeneStatNr : DM->GetLiefStation(Land, Plz, Tour);
        if (Station < 1)
            Station = Arbeit;
        else if (Arbeit < 0 && Station > 0)
            Arbeit = Station; // a station set by hand survives a failed lookup
        Eigen = DM->IstEigeneNetzStation(Arbeit, Kurier);
        DM->GetStatName(Arbeit, Name);
    } else {
        Arbeit = 99;
        if (Box == AbholEigenesGebiet && !AbholEigenesGebiet->isChecked())
            Station = 0;
        if (Station < 1) {
            int Ziel = 0;
            QString Routing;
            DM->GetZielKurierRouting(Ziel, Routing, Plz, Land, Kurier);
            Station = Ziel;
            StatText = Routing;
        }
        DM->GetKurierStatName(Kurier, Station, StatText, true, Name);
        if (Kurier == KurierTrans && Land != QLatin1String("D") && Name.contains(QLatin1Char('?')))
            Name = QStringLiteral("TOF International");
    }
    if (Station < 1)
        Station = Arbeit;

    QString Praefix;
    if (Kurier == KurierQov && Arbeit > 0) {
        Praefix = FmtZahl4(Arbeit);
        if (Praefix.startsWith(QLatin1Char('0')))
            Praefix.remove(0, 1);
        Praefix += QLatin1Char(' ');
    }
    StatLabel->setText(Arbeit < 0 ? QStringLiteral("???") : Praefix + Name);
    if (KurierLabel == laLiefKurier && Kurier == KurierQov && Arbeit >= 0) {
        QString Zone;
        DM->GetKurierZone(Kurier, Land, VRec.EKPreis, Plz, Zone);
        KurierLabel->setText(KurierLabel->text() + " Zone " + Zone);
    }
    StatText = Name;
    if (Box->isChecked()) {
        if (!Eigen && Kurier == KurierQov) {
            Station = EigeneStatNr;
            StatLabel->setText(Praefix + EigenerStatName);
        }
        SetzeSchriftFarbe(Box, Eigen && Kurier == KurierQov ? Farben::Rot : Farben::Schwarz);
    } else {
        SetzeSchriftFarbe(Box, Farben::Schwarz);
    }
    if (BoxSetzen || VRec.KurierId != KurierQov) {
        const bool Alt = Box->blockSignals(true);
        Box->setChecked(Eigen);
        Box->blockSignals(Alt);
    }
}

void TFAuftrag::FaerbeAuslieferung(int Kurier)
{
    const int i = Kurier > 0 ? GetKurierIndex(Kurier) : -1;
    QColor Hinten = Farben::ButtonFace, Schrift = Farben::Schwarz;
    if (i > 0) {
        const KurierRec &k = KurierListe.at(i);
        Hinten = QColor(int(k.Farbe & 0xFF), int((k.Farbe >> 8) & 0xFF), int((k.Farbe >> 16) & 0xFF));
        Schrift = k.SchriftWeiss ? Farben::Weiss : Farben::Schwarz;
    }
    SetzeHintergrund(GroupBoxAuslieferung, Hinten);
    for (QWidget *W : std::initializer_list<QWidget *>{GroupBoxAuslieferung, laLiefKurier, Label36, LStatName,
                                                        CheckBoxEigenesGebiet}) {
        // the own-area box keeps the red of a delivery by the own station
        if (W == CheckBoxEigenesGebiet && CheckBoxEigenesGebiet->isChecked() &&
            W->palette().color(QPalette::WindowText) == Farben::Rot)
            continue;
        SetzeSchriftFarbe(W, Schrift);
    }
}

bool TFAuftrag::PruefeLinienanbindung(int Kurier, int Station)
{
    if (Kurier != KurierQov || (DM->GetStatDepotStatus(Station) & 0x20) == 0)
        return true;
    QApplication::beep();
    ShowMessageBox("Achtung !\r\n" +
                       (Station == EigeneStatNr ? QStringLiteral("Dieses Depot")
                                                : QStringLiteral("Das Depot ") + QString::number(Station)) +
                       " hat zur Zeit keine Linienanbindung\r\nund kann die Abholung/Weiterleitung daher nicht "
                       "durchführen !",
                   mtInformation, mbOK);
    return false;
}

// ---------------------------------------------------------------- own-area boxes

void TFAuftrag::CheckBoxEigenesGebietClick()
{
    if (Aktualisierung || !AuftragOffen())
        return;
    if (CheckBoxEigenesGebiet->isChecked())
        VRec.KurierId = KurierQov;
    GetData(VRec);
    VRec.LiefStation = -1;
    BestimmeStation(VRec.LiefStation, VRec.TxLiefStation, VRec.Tour, VRec.KurierId, VRec.LiefLand, VRec.LiefPlz,
                    LStatName, laLiefKurier, CheckBoxEigenesGebiet, false);
    FaerbeAuslieferung(VRec.KurierId);
    VRec.EigenesGebiet = DM->IstEigeneNetzStation(VRec.LiefStation, VRec.KurierId);
    Geaendert = true;
}

void TFAuftrag::AbholEigenesGebietClick()
{
    if (Aktualisierung || !AuftragOffen())
        return;
    GetData(VRec);
    int Tour = 0;
    BestimmeStation(VRec.QOVStation, VRec.TxAbholStation, Tour, VRec.AbholKurier, VRec.Land, VRec.PLZ, AbStatName,
                    laAbholKurier, AbholEigenesGebiet, false);
    Geaendert = true;
}

// ---------------------------------------------------------------- station from the list

void TFAuftrag::BtnKuStatLiefernClick()
{
    if (!VRec.Fixed)
        WaehleStation(VRec.KurierId, VRec.LiefStation, VRec.TxLiefStation, LStatName);
}

void TFAuftrag::BtnKuStatAbholClick() { WaehleStation(VRec.AbholKurier, VRec.QOVStation, VRec.TxAbholStation, AbStatName); }

void TFAuftrag::WaehleStation(int Kurier, int &Station, QString &StatText, QLabel *StatLabel)
{
    QString Code = QString::number(Station);
    QString Name = StatText;
    if (!SelectStation(Code, Name, Kurier, true))
        return;
    Geaendert = true;
    const bool HatZiffern = !FilterZiffern(Code, false).isEmpty();
    if (Kurier == KurierETL || Kurier == KurierILO) {
        StatText = Code;
        if (HatZiffern)
            Station = ZiffernToInt(Code);
    } else {
        if (!HatZiffern) {
            ShowMessageBox("Die gewählte Station (" + Code + ") ist ungültig !", mtError, mbOK);
            return;
        }
        StatText.clear();
        Station = ZiffernToInt(Code);
    }
    StatLabel->setText(Code + " " + Name);
    if (Kurier == KurierNCL) {
        QString Kennung;
        DM->GetNCLStatKennung(Code, Kennung);
        if (!FilterZiffern(Kennung, false).isEmpty())
            Station = ZiffernToInt(Kennung);
    }
}

// ---------------------------------------------------------------- recipients of the customer

void TFAuftrag::EditLiefNameClick(QComboBox *Combo)
{
    if (Aktualisierung)
        return;
    const int i = Combo->currentIndex();
    if (i < 0 || i >= EmpfaengerIds.size())
        return;
    const int Nr = EmpfaengerIds.at(i).toInt();
    TEmpfaenger E;
    if (Nr <= 0 || !DM->GetEmpfaenger(Nr, E))
        return;
    const QString Land = E.Land.trimmed().isEmpty() ? QStringLiteral("D") : E.Land.trimmed();
    if (IstSeiteAktiv(2)) {
        if (E.PLZ != EditLiefPlz->text() && !PruefeLabelDestination(ComboBoxLand->currentText(), EditLiefPlz->text()))
            return;
        EditLiefAnsprech->setText(E.Ansprech);
        EditLiefName3->setText(E.Name2);
        EditLiefAdr->setText(E.Adresse);
        WaehleComboEintrag(ComboBoxLand, Land);
        EditLiefPlz->setText(E.PLZ);
        EditLiefOrt->setText(E.Ort);
        EdLiefTel->setText(E.Tel);
        const QString Stunde = ComboBoxTerminBis->currentText();
        if (Land != QLatin1String("D") && Stunde != QLatin1String("17") &&
            ShowMessageBox("Die Lieferzeit steht momentan auf " + Stunde +
                               " Uhr.\r\nMöchten Sie die Zeit auf 17 Uhr ändern ?",
                           mtConfirmation, mbYes | mbNo) == mrYes)
            SetzeStunde(ComboBoxTerminBis, QStringLiteral("17"));
    } else {
        AbAnsprech->setText(E.Ansprech);
        AbName3->setText(E.Name2);
        AbAdr->setText(E.Adresse);
        WaehleComboEintrag(AbLand, Land);
        AbPLZ->setText(E.PLZ);
        Ab_Ort->setText(E.Ort);
        AbTel->setText(E.Tel);
    }
}

void TFAuftrag::sbtnLieferEmpfaengerClick() { WaehleKundenEmpfaenger(EditLiefName); }

void TFAuftrag::sbtnAbholEmpfaengerClick() { WaehleKundenEmpfaenger(AbName); }

void TFAuftrag::WaehleKundenEmpfaenger(QComboBox *Combo)
{
    int Nr = 0;
    if (!SelectKundenEmpfaenger(VRec.FaNr, Nr))
        return;
    const int i = EmpfaengerIds.indexOf(QString::number(Nr));
    if (i < 0)
        return;
    Combo->setCurrentIndex(i);
    EditLiefNameClick(Combo);
}

void TFAuftrag::BtnEmpfaengerClick()
{
    if (!HatRecht(3))
        return;
    TEmpfaenger E;
    E.Name1 = EditLiefName->currentText().trimmed();
    E.Name2 = EditLiefName3->text().trimmed();
    E.Ansprech = EditLiefAnsprech->text().trimmed();
    E.Adresse = EditLiefAdr->text().trimmed();
    E.Land = ComboBoxLand->currentText().trimmed();
    E.PLZ = EditLiefPlz->text().trimmed();
    E.Ort = EditLiefOrt->text().trimmed();
    E.Tel = EdLiefTel->text().trimmed();
    if (!IstSeiteAktiv(2) || E.Name1.isEmpty() || E.Land.isEmpty() || E.PLZ.isEmpty() || E.Ort.isEmpty()) {
        ShowMessageBox("Sie müssen vorher bei den Auslieferdaten eine komplette Adresse eingeben !", mtInformation,
                       mbOK);
        return;
    }
    if (ShowMessageBox("Möchten Sie diesen Empfänger jetzt speichern ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    bool Schon = false;
    const int Nr = DM->SpeichereEmpfaenger(E, VRec.FaNr, Schon);
    if (Nr < 0) {
        BtnEmpfaenger->hide();
        return;
    }
    if (Schon) {
        ShowMessageBox("Dieser Empfänger wurde schon gespeichert !", mtInformation, mbOK);
        return;
    }
    LadeEmpfaengerListen();
}

// ---------------------------------------------------------------- keys

bool TFAuftrag::EditLiefNameKeyPress(QKeyEvent *Taste)
{
    const QString Text = Taste->text();
    for (const QChar c : Text)
        if (IstGesperrtesZeichen(c)) {
            QApplication::beep();
            return true;
        }
    return false;
}

bool TFAuftrag::EditLiefNameKeyDown(QKeyEvent *Taste)
{
    return EigeneStatNr == 330 && (Taste->key() == Qt::Key_Up || Taste->key() == Qt::Key_Down) &&
           (Taste->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 &&
           !EditLiefName->view()->isVisible();
}

bool TFAuftrag::AbTelKeyDown(QKeyEvent *Taste)
{
    if (Taste->key() != Qt::Key_Return && Taste->key() != Qt::Key_Enter && Taste->key() != Qt::Key_Tab)
        return false;
    const int i = PageControl1->indexOf(PageLiefern);
    if (PageControl1->isTabVisible(i))
        PageControl1->setCurrentIndex(i);
    PageControl1->setFocus();
    return true;
}

void TFAuftrag::LieferBlindBtnClick()
{
    if (sender() == AbholBlindBtn)
        AbAnsprech->setFocus();
    else
        EditLiefAnsprech->setFocus();
}

// ---------------------------------------------------------------- change handlers

void TFAuftrag::EditLiefNameChange()
{
    if (Aktualisierung)
        return;
    if (EditLiefName->currentText() != VRec.LiefName) {
        PruefeAbholungOderWeiterleitung();
        VRecChange();
    }
}

void TFAuftrag::EditLiefAdrChange()
{
    if (Aktualisierung)
        return;
    if (EditLiefAdr->text() != VRec.LiefAdr) {
        PruefeAbholungOderWeiterleitung();
        VRecChange();
    }
}

void TFAuftrag::EditLiefNameExit()
{
    if (Aktualisierung)
        return;
    if (IstSeiteAktiv(2))
        EditLiefPlzExit();
    else
        AbPLZExit();
    PruefeAbholungOderWeiterleitung();
}

void TFAuftrag::CheckBoxRechEmpfClick()
{
    if (Aktualisierung)
        return;
    SetzeSchriftFarbe(CheckBoxRechEmpf, CheckBoxRechEmpf->isChecked() ? Farben::Rot : Farben::Schwarz);
    if (IstSeiteAktiv(2)) {
        Geaendert = true;
        CalcPreis();
    }
}

// ---------------------------------------------------------------- before saving

bool TFAuftrag::PruefeStationen(bool OhneName)
{
    const bool AbholSichtbar = PageControl1->isTabVisible(PageControl1->indexOf(PageAbhol));
    if (VRec.LiefLand != QLatin1String("D"))
        return true;
    if (VRec.LiefName.trimmed().isEmpty() && !OhneName)
        return true;
    if (AbholSichtbar && VRec.Land != QLatin1String("D"))
        return true;
    QString Fehlt;
    if (AbholSichtbar && AbStatName->text() == QLatin1String("???"))
        Fehlt += QStringLiteral("Abholstation ist nicht definiert.");
    if (LStatName->text() == QLatin1String("???") && !IsProduktWert(VRec.SendArtNr))
        Fehlt += QStringLiteral("\r\nLieferstation ist nicht definiert.");
    if (Fehlt.isEmpty())
        return true;
    QApplication::beep();
    ShowMessageBox("Folgende Angaben fehlen oder sind unvollständig:\r\n" + Fehlt, mtInformation, mbOK);
    return false;
}

void TFAuftrag::BereinigeAdressen(TVorgang &Rec)
{
    for (QString *Text : {&Rec.LiefName, &Rec.LiefAnsprech, &Rec.LiefAdr, &Rec.LiefPlz, &Rec.LiefOrt, &Rec.Bemerkung,
                          &Rec.LiefAnweisung, &Rec.AbholName, &Rec.Ansprech, &Rec.Adresse, &Rec.Land, &Rec.PLZ,
                          &Rec.Ort})
        Text->replace(QLatin1Char(';'), QLatin1Char('/'));
}
