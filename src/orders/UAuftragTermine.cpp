// The order window: the order date, the pick-up date and hours, the delivery
// date and hours. The date buttons open the date picker; the delivery date
// and the delivery-day type follow the pick-up date, the product and the
// calendar; the delivery and pick-up intervals are corrected when left.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Feiertage.h"
#include "base/UKalend.h"
#include "data/AuftragsTermine.h"
#include "data/Globals.h"
#include "data/LieferTage.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/controls/NumField.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString DatumFormat = QStringLiteral("dd.MM.yyyy");

QDate LeseDatum(const QLineEdit *Feld) { return QDate::fromString(Feld->text().trimmed(), DatumFormat); }

// Weekdays as the order window counts them: Sunday 1, Monday 2 ... Saturday 7.
int Wochentag(const QDate &D) { return D.dayOfWeek() % 7 + 1; }

bool IstWochenende(const QDate &D) { return D.dayOfWeek() >= 6; }

// An hour of the record: whole hours below 24, hhmm values above.
int Stunde(int Wert) { return Wert >= 24 ? Wert / 100 : Wert; }

// The hour in its box: the item selected when the list holds it, else none; the text the hour.
void ZeigeStunde(QComboBox *Box, int Wert)
{
    const QString T = QString::number(Wert);
    Box->setCurrentIndex(Box->findText(T));
    Box->setEditText(T);
}

} // namespace

bool TFAuftrag::AbholSeiteSichtbar() const { return PageControl1->isTabVisible(PageControl1->indexOf(PageAbhol)); }

bool TFAuftrag::WaehleKalenderDatum(const QDate &Vorgabe, QDate &Datum)
{
    if (!FKalend)
        FKalend = new TFKalend(nullptr); // kept for the run, as the start makes it
    FKalend->SetCalendarDate(Vorgabe);
    if (FKalend->ShowModal() != mrOk || !FKalend->Datum.isValid())
        return false;
    Datum = FKalend->Datum.date();
    return true;
}

// ---------------------------------------------------------------- delivery date

void TFAuftrag::BerechneLieferdatum()
{
    const QDate AuftrDat = VRec.AuftrDat.date();
    QDate Abhol = AuftrDat;
    if (AbholSeiteSichtbar()) {
        Abhol = LeseDatum(AbDatum);
        if (!Abhol.isValid() || Abhol < AuftrDat)
            Abhol = AuftrDat;
    }
    QDate Liefer = LeseDatum(LiefDatum);
    if (!Liefer.isValid())
        Liefer = Abhol;

    const int Produkt = AktuellesProdukt();
    QDate Neu;
    if (Ist2DaysProduktEx(VRec.HubProduktID, Produkt))
        Neu = AddArbeitstage(2, Abhol);
    else
        Neu = DM->GetNextTWDay(GetPrSaIdFromItemIndex(ComboBoxSendeArt->currentIndex()),
                               QDateTime(Abhol, QTime(0, 0)))
                  .date();
    if (Neu == Liefer)
        return;
    LiefDatum->setText(Neu.toString(DatumFormat));
    ShowMessageBox("Das Lieferdatum wurde auf den " + Neu.toString(DatumFormat) + " geändert !", mtInformation,
                   mbOK, 0);
    Geaendert = true;
}

void TFAuftrag::PruefeTermine(bool Feiertag)
{
    bool Geaendert2 = false;
    const QDate AuftrDat = VRec.AuftrDat.date();

    // the pick-up date, never before the order date
    QDate Abhol = AuftrDat;
    bool WochenendAbholung = false;
    if (AbholSeiteSichtbar()) {
        Abhol = LeseDatum(AbDatum);
        if (!Abhol.isValid())
            Abhol = AuftrDat;
        if (Abhol < AuftrDat) {
            Abhol = AuftrDat;
            AbDatum->setText(Abhol.toString(DatumFormat));
            ShowMessageBox("Das Abholdatum wurde auf den " + Abhol.toString(DatumFormat) + " geändert !",
                           mtInformation, mbOK, 0);
            Geaendert = true;
            Geaendert2 = true;
        }
        WochenendAbholung = IstWochenende(Abhol);
    }

    // the delivery date after it; a Day product may be delivered on the day of its pick-up
    QDate Liefer = LeseDatum(LiefDatum);
    if (!Liefer.isValid())
        Liefer = QDate(1899, 12, 30);
    const QDate Vorher = Liefer;
    const int Produkt = AktuellesProdukt();
    const QDate Basis = IstDayProdukt(Produkt) ? Abhol.addDays(-1) : Abhol;
    if (Ist2DaysProduktEx(VRec.HubProduktID, Produkt)) {
        const QDate Frueh = AddArbeitstage(2, Basis);
        if (Liefer < Frueh)
            Liefer = Frueh;
    } else if (Liefer <= Basis) {
        Liefer = Basis.addDays(1);
    }
    if (WochenendAbholung)
        while (IstWochenende(Liefer))
            Liefer = Liefer.addDays(1);
    if (Liefer != Vorher) {
        LiefDatum->setText(Liefer.toString(DatumFormat));
        ShowMessageBox("Das Lieferdatum wurde auf den " + Liefer.toString(DatumFormat) + " geändert !",
                       mtInformation, mbOK, 0);
        Geaendert = true;
        Geaendert2 = true;
    }

    // the delivery-day type of the delivery day
    const int Gewaehlt = GetPrSaId(ComboBoxSendeArt->currentText());
    if (Produkt != 4 && Gewaehlt != 3) {
        int Typ = Gewaehlt;
        if (!IsFeiertag(Liefer)) {
            switch (Wochentag(Liefer)) {
            case 1:
                Typ = 2;
                break;
            case 7:
                Typ = 1;
                break;
            case 2:
                Typ = Wochentag(Abhol) == 7 ? 6 : Wochentag(Abhol) == 1 ? 7 : 0;
                break;
            default:
                Typ = 0;
            }
        } else if (Feiertag) {
            Typ = 3;
        }
        QString Text;
        GetPrSaText(Typ, Text);
        const int Pos = ComboBoxSendeArt->findText(Text);
        if (Pos != ComboBoxSendeArt->currentIndex()) {
            ShowMessageBox("Die Sendeart wurde korrigiert !", mtInformation, mbOK, 0);
            const bool Alt = ComboBoxSendeArt->blockSignals(true);
            ComboBoxSendeArt->setCurrentIndex(Pos);
            ComboBoxSendeArt->blockSignals(Alt);
            Geaendert = true;
            Geaendert2 = true;
        }
    }

    if (Geaendert2)
        CalcPreis();
}

// ---------------------------------------------------------------- delivery interval

bool TFAuftrag::PruefeLieferintervall(TVorgang &V)
{
    if (V.LiefZeitVon <= 0)
        return true;
    int Von = Stunde(V.LiefZeitVon), Bis = Stunde(V.LiefZeitBis);
    QString Meldung;
    // a corrected hour stays a whole hour of the day
    const auto Korrigiere = [&](int Abstand) {
        if (Bis > 12) {
            Von = Bis - Abstand;
        } else {
            Bis = Von + Abstand;
            if (Bis > 23) {
                Bis = 23;
                Von = Bis - Abstand;
            }
        }
        Von = qBound(0, Von, 23);
    };
    if (Von > Bis) {
        Korrigiere(1);
        Meldung = "Ungültige Zustellzeit!\r\nDas Lieferintervall wird korrigiert !";
    }
    if (KurierQov != 0 && V.KurierId == KurierQov && !CheckProduktZeitFenster(V.SendArtNr, Von, Bis)) {
        Korrigiere(GetProduktZeitFenster(V.SendArtNr));
        Meldung = "Ungültiges Zeitfenster!\r\nDas Lieferintervall wird korrigiert !";
    }
    if (Meldung.isEmpty())
        return true;
    V.LiefZeitVon = Von;
    V.LiefZeitBis = Bis;
    ShowMessageBox(Meldung, mtInformation, mbOK, 0);
    const bool Alt = Aktualisierung;
    Aktualisierung = true;
    ZeigeStunde(ComboBoxTerminBis, V.LiefZeitBis);
    ZeigeStunde(ComboBoxTerminVon, V.LiefZeitVon);
    Aktualisierung = Alt;
    return false;
}

// ---------------------------------------------------------------- date buttons

void TFAuftrag::AbBitBtnDatumClick()
{
    const QDate AuftrDat = VRec.AuftrDat.date();
    QDate Vorgabe = LeseDatum(AbDatum);
    if (!Vorgabe.isValid())
        Vorgabe = AuftrDat;
    QDate Datum;
    if (WaehleKalenderDatum(Vorgabe, Datum)) {
        if (Datum >= AuftrDat) {
            const QString Text = Datum.toString(DatumFormat);
            if (Text != AbDatum->text()) {
                AbDatum->setText(Text);
                BerechneLieferdatum();
            }
            PruefeTermine(true);
        } else {
            ShowMessageBox("Ungültiges Datum !", mtError, mbOK, 0);
        }
    }
    FieldChange();
}

void TFAuftrag::BitBtnLiefDatumClick()
{
    QDate Vorgabe = LeseDatum(LiefDatum);
    if (!Vorgabe.isValid())
        Vorgabe = VRec.AuftrDat.date();
    QDate Datum;
    if (WaehleKalenderDatum(Vorgabe, Datum)) {
        LiefDatum->setText(Datum.toString(DatumFormat));
        PruefeTermine(true);
        if (NumFieldGewicht->isEnabled())
            NumFieldGewicht->setFocus();
        else
            EditLiefAnweisung->setFocus();
    }
    FieldChange();
}

// ---------------------------------------------------------------- delivery hours

void TFAuftrag::ComboBoxTerminVonExit()
{
    if (Aktualisierung || !AuftragOffen())
        return;
    if (!CheckStandardZeit(ComboBoxTerminVon, QString::number(VRec.LiefZeitVon), true))
        return;
    bool Zahl = false;
    const int Wert = ComboBoxTerminVon->currentText().trimmed().toInt(&Zahl);
    if (Zahl && Wert != VRec.LiefZeitVon) {
        GetData(VRec);
        VRec.LiefZeitVon = Wert;
        PruefeLieferintervall(VRec);
    }
    FieldChange();
}

void TFAuftrag::ComboBoxTerminBisExit()
{
    if (Aktualisierung || !AuftragOffen())
        return;
    if (!CheckStandardZeit(ComboBoxTerminBis, QString::number(VRec.LiefZeitBis), true))
        return;
    bool Zahl = false;
    const int Wert = ComboBoxTerminBis->currentText().trimmed().toInt(&Zahl);
    if (Zahl && Wert != VRec.LiefZeitBis) {
        GetData(VRec);
        VRec.LiefZeitBis = Wert;
        PruefeLieferintervall(VRec);
    }
    PruefeGermanLetterProdukt();
    FieldChange();
}

void TFAuftrag::ComboBoxTerminBisChange() {}

// ---------------------------------------------------------------- pick-up hours

void TFAuftrag::AbZeitVonChange() { VRecChange(); }

void TFAuftrag::AbZeitVonExit(QObject *Sender)
{
    if (Aktualisierung || !AuftragOffen())
        return;
    auto *Box = qobject_cast<QComboBox *>(Sender);
    if (!Box || !CheckStandardZeit(Box, QString(), false))
        return;
    bool ZahlVon = false, ZahlBis = false;
    const int Von = AbZeitVon->currentText().trimmed().toInt(&ZahlVon);
    const int Bis = AbZeitBis->currentText().trimmed().toInt(&ZahlBis);
    if (!ZahlVon || !ZahlBis || Bis >= Von)
        return;
    const int PosVon = AbZeitVon->findText(AbZeitVon->currentText().trimmed());
    if (Box == AbZeitBis) {
        ShowMessageBox("Die eingegebene Zeitspanne ist ungültig !", mtError, mbOK, 0);
        if (PosVon >= 0)
            AbZeitBis->setCurrentIndex(PosVon);
        AbZeitBis->setFocus();
    } else if (PosVon >= 0) {
        AbZeitBis->setCurrentIndex(qMin(PosVon + 2, AbZeitBis->count() - 1));
    }
}
