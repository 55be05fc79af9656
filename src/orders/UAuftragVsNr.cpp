// The order window: the consignment number typed into EditVS loads its order
// or stores a new one at once; the next free number, the order selection of a
// day and the pick-up scan display.

#include "orders/UAuftrag.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "base/UKalend.h"
#include "data/AllgFunktionen.h"
#include "data/AuftragsTermine.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/NichtVerfuegbar.h"
#include "masterdata/UKundenWahl.h"
#include "orders/UAuftragWahl.h"
#include "orders/UZweiteVsNr.h"
#include "platform/controls/NumField.h"
#include "records/Kuriere.h"
#include "shipping/URetourenBearbeitung.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

QString Station4(int Nr) { return QString("%1").arg(Nr, 4, 10, QChar('0')); }

} // namespace

void TFAuftrag::SetzeVsText(const QString &Text)
{
    const bool Alt = VsBeschaeftigt;
    VsBeschaeftigt = true;
    EditVS->setText(Text);
    VsBeschaeftigt = Alt;
}

void TFAuftrag::SchrittMarke(const QString &Marke)
{
    if (EigeneStatNr != 480)
        return;
    laBug->setText(Marke);
    AppProcessMessages();
}

// ---------------------------------------------------------------- focus on the number field

void TFAuftrag::EditVSEnter() { TimerEditVS->start(); }

void TFAuftrag::TimerEditVSTimer()
{
    TimerEditVS->stop();
    if (UpdateVRec(true) == mrCancel)
        return;
    EditVS->setFocus();
    Geaendert = false;
    const QString T = EditVS->text();
    if (T.size() > 3 && T.startsWith(Station4(EigeneStatNr)))
        EditVS->setSelection(4, int(T.size()) - 4);
    else
        EditVS->selectAll();
}

// ---------------------------------------------------------------- the number typed

void TFAuftrag::EditVSChange()
{
    if (VsBeschaeftigt)
        return;
    SchrittMarke("1");
    NeuerAuftrag = false;
    try {
        NummerAuswerten();
    } catch (const EDatabaseError &e) {
        // the number is left without an order; nothing half-made stays open
        QueryVorgang.Close();
        ErrorBox("Fehler beim Bearbeiten der Auftragsnummer:\r\n" + e.Message());
        ClearAuftrag(true);
    }
}

void TFAuftrag::NummerAuswerten()
{
    SchrittMarke("2");
    if (AuftragOffen() && UpdateVRec(true) == mrCancel) {
        // the order that was not left stays, with its number
        SetzeVsText(VRec.AuftrNr);
        return;
    }

    SchrittMarke("3");
    AuftrNrText = EditVS->text();
    if (!PruefeVsNr(AuftrNrText)) {
        if (AuftragOffen()) {
            ClearAuftrag(false);
            BtnVerfolgung->hide();
        }
        return;
    }

    SchrittMarke("4");
    if (AuftrNrText.startsWith('R')) {
        ShowRetourenBearbeitung(AuftrNrText);
        VsBeschaeftigt = true;
        ClearAuftrag(true);
        EditVS->end(false);
        VsBeschaeftigt = false;
        return;
    }

    SchrittMarke("5");
    if (AuftrNrText.startsWith("0000")) {
        AuftrNrText = AuftrNrText.right(8);
        SetzeVsText(AuftrNrText);
    }

    SchrittMarke("6");
    VorgabeAuftrNr.clear();
    EmpfVorbelegt = false;
    BtnVerfolgung->show();
    FuelleProduktListe(0);
    bool Vorhanden = false;
    try {
        SqlRun::Oeffne(QueryVorgang, "Select * From Vorgang\nWhere AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNrText}});
        Vorhanden = !QueryVorgang.Eof();
    } catch (const EDatabaseError &e) {
        SqlRun::ZeigeFehler("Fehler beim Lesen des Auftrages:", e.Message(), false);
        QueryVorgang.Close();
        ClearAuftrag(true);
        return;
    }

    if (Vorhanden) {
        SchrittMarke("7");
        if (DiffModus && DiffNeu)
            DM->GetTVorgangMitDiff(QueryVorgang, VRec);
        else
            DM->GetTVorgang(QueryVorgang, VRec);
        QueryVorgang.Close();
        VRec.VolGew = DM->GetVolumenGewichtSumme(VRec.AuftrNr, VRec.LiefLand, VRec.Anzahl);
        FuelleProduktListe(VRec.FaNr);
        SetData(VRec);
    } else {
        QueryVorgang.Close();
        SchrittMarke("8");
        if (DM->GetScanDatCount(AuftrNrText) >= 1) {
            bool Weiter = false;
            if (ConfirmQuestionBox("Diese VS-Nr. wurde schon von einer anderen Station verwendet!",
                                   "Möchten Sie diese VS-Nr. trotzdem verwenden, so müssen Sie das Auftragsdatum "
                                   "zurücksetzen!")) {
                if (!FKalend)
                    FKalend = new TFKalend(nullptr); // kept for the run, as the start makes it
                FKalend->SetCalendarDate(Heute().addDays(-1));
                if (FKalend->ShowModal() == mrOk && FKalend->Datum.isValid() &&
                    FKalend->Datum.date() < Heute()) {
                    NeuAuftrDat = QDateTime(FKalend->Datum.date(), QTime(0, 0));
                    Weiter = true;
                }
            }
            if (!Weiter) {
                ClearAuftrag(true);
                return;
            }
        } else {
            NeuAuftrDat = QDateTime(Heute(), QTime(0, 0));
            NeuerAuftrag = true;
        }

        SchrittMarke("9");
        DM->ClearTVorgang(VRec);
        if (ScanLoeschErlaubt)
            VRec.SendArtNr = 1;
        UebernehmeEmpfVorgabe(AuftrNrText);
        VRec.AuftrNr = AuftrNrText.left(VorgangBreiten::AuftrNr);
        VRec.AuftrDat = NeuAuftrDat;
        VRec.LiefDatAv = DM->GetNextTWDay(0, NeuAuftrDat);

        SchrittMarke("10");
        int Kunde = -1;
        if (DM->VSKundeZugewiesen(AuftrNrText, Kunde)) {
            VRec.FaNr = Kunde;
            QString Name;
            VRec.FaName = DM->GetFaName(Kunde, Name).left(VorgangBreiten::FaName);
            SpeichereVorgang(VRec, false);
            SetData(VRec);
        } else {
            SchrittMarke("A");
            const int d = StationOfOrderNumber(AuftrNrText);
            if (d == EigeneStatNr || d <= 0 || d == 99 || d == 999 || d == 9999 || DM->IstSubStation(d))
                Kunde = SelectKunde(d, Farben::Maroon);
            else
                Kunde = 99000 + d;
            if (Kunde <= 0) {
                ClearAuftrag(true);
                return;
            }
            AktFaNr = Kunde;
            VRec.FaNr = Kunde;
            QString Name;
            VRec.FaName = DM->GetFaName(Kunde, Name).left(VorgangBreiten::FaName);
            if (Kunde > 98999) {
                FuelleProduktListe(Kunde);
                VRec.SendArtNr = 1;
                DM->SchreibeLiefAdrOderAbholAdrAusFirmen(VRec, false);
            }
            SpeichereVorgang(VRec, false);
            SetData(VRec);
        }
    }

    SchrittMarke("B");
    QWidget *Ziel = nullptr;
    if (OptPellwig && OptPellwigEnter)
        Ziel = PageControl1;
    else if (VRec.Rech_Gedruckt)
        Ziel = EditVS;
    else if (IstSeiteAktiv(1))
        Ziel = AbName->isEnabled() ? static_cast<QWidget *>(AbName) : AbAnweisung;
    else if (IstSeiteAktiv(2) && EditLiefName->isEnabled())
        Ziel = EditLiefName;
    else
        Ziel = NumFieldGewicht;
    if (Ziel->isEnabled() && Ziel->isVisibleTo(this))
        Ziel->setFocus();
    else
        focusNextChild();

    SchrittMarke("C");
    PruefeTermine(false);
    LadeEmpfaengerListen();
    LadeGermanLetterDaten(VRec.LiefLand, VRec.FaNr);

    SchrittMarke("D");
    if (EmpfVorbelegt) {
        PruefeRegionaltarif();
        CalcPreis();
        SpeichereVorgang(VRec, false);
        Geaendert = true;
    }
    SchrittMarke("E");
    if (ScanLoeschErlaubt && NeuerAuftrag) {
        VRec.SendArtNr = 1;
        ComboBoxProduktChange();
        Geaendert = true;
    }
    SchrittMarke("F");
    ZeigeVolumenStatus(VRec);
}

bool TFAuftrag::PruefeVsNr(const QString &Nr)
{
    if (!IstAuftrNrOderRetoure(Nr))
        return false;
    if (Nr.startsWith('R'))
        return true;
    try {
        const int s = StationOfOrderNumber(Nr);
        QString GefundenNr;
        QDateTime AuftrDat;
        const auto Suche = [&](const QString &Nummer) {
            try {
                auto Q = SqlRun::EigeneQuery(*DM);
                SqlRun::Oeffne(*Q, "SELECT AuftrNr, AuftrStation, AuftrDat FROM Vorgang WHERE AuftrNr = :Nr",
                               {{"Nr", Nummer}});
                if (!Q->Eof()) {
                    GefundenNr = Q->FieldByName("AuftrNr").AsString();
                    AuftrDat = Q->FieldByName("AuftrDat").AsDateTime();
                }
                Q->Close();
            } catch (const EDatabaseError &) {
                // an unreadable row counts as not found
            }
        };
        Suche(Nr);
        if (GefundenNr.isEmpty() && Nr.size() == 12)
            Suche(Nr.right(8));
        const bool Gefunden = !GefundenNr.isEmpty();

        QString Kennung;
        DM->GetStatKennung(s, Kennung);
        if (Kennung.startsWith('?')) {
            if (Gefunden && AuftrDat.isValid() && AuftrDat.date().daysTo(Heute()) > 365) {
                ShowMessageBox("Alter Auftrag: Nichts ändern !!", mtInformation, mbOK, 0);
                return true;
            }
            if (Gefunden &&
                ShowMessageBox(QString::number(s) + " ist keine gültige Station,\r\n" +
                                   "daher kann der Auftrag nicht bearbeitet werden.\r\n" +
                                   "Soll der Auftrag jetzt gelöscht werden ?",
                               mtConfirmation, mbYes | mbNo | mbCancel, 0) == mrYes) {
                LoescheAuftrag(GefundenNr, QString(), KurierQov, EigeneStatNr, 0, false);
                return false;
            }
            ShowMessageBox("Diese Auftragsnummer kann nicht bearbeitet werden !\r\n" + QString::number(s) +
                               " ist keine gültige Station !",
                           mtInformation, mbOK, 0);
            return false;
        }
        if (s != EigeneStatNr && !Gefunden && !DM->IstSubStation(s)) {
            if (ShowMessageBox("Sie möchten jetzt einen PickUp-Auftrag anlegen ?", mtConfirmation, mbYes | mbNo, 0) !=
                mrYes)
                return false;
        }
        return true;
    } catch (const std::exception &e) {
        ShowMessageBox("Diese Auftragsnummer kann nicht bearbeitet werden !\r\n" + QString::fromUtf8(e.what()),
                       mtInformation, mbOK, 0);
        return false;
    }
}

void TFAuftrag::UebernehmeEmpfVorgabe(const QString &Nummer)
{
    if (!IstZiffernString(Nummer))
        return;
    bool Zahl = false;
    int Station = Nummer.left(4).toInt(&Zahl);
    if (!Zahl)
        Station = 0;
    if (!DM->IstEigeneOderSubStation(Station))
        return;

    const qint64 Nr = Nummer.right(8).toLongLong();
    try {
        SqlRun::Oeffne(DM->Versandscheine,
                       "SELECT * FROM VersandS WHERE AuftrNr_Von <= :Nr AND AuftrNr_Bis >= :Nr", {{"Nr", Nr}});
    } catch (const EDatabaseError &e) {
        SqlRun::ZeigeFehler("Fehler beim Lesen der Versandscheine:", e.Message(), false);
        return;
    }
    TQuery &Q = DM->Versandscheine;
    if (!Q.Eof() && !Q.FieldByName("LiefName").AsString().isEmpty()) {
        EmpfVorbelegt = true;
        VRec.LiefName = Q.FieldByName("LiefName").AsString().left(VorgangBreiten::LiefName);
        VRec.LiefName3 = Q.FieldByName("LiefName2").AsString();
        VRec.LiefAnsprech = Q.FieldByName("LiefAnsprech").AsString().left(VorgangBreiten::LiefAnsprech);
        VRec.LiefAdr = Q.FieldByName("LiefAdr").AsString().left(VorgangBreiten::LiefAdr);
        VRec.LiefLand = Q.FieldByName("LiefLand").AsString();
        VRec.LiefPlz = Q.FieldByName("LiefPLZ").AsString();
        VRec.LiefOrt = Q.FieldByName("LiefOrt").AsString();
        VRec.ProjektNr = Q.FieldByName("ProjektNr").AsString().left(VorgangBreiten::ProjektNr);
        VRec.Bemerkung = Q.FieldByName("Bemerkung").AsString().left(VorgangBreiten::Bemerkung);
        VRec.LiefAnweisung = Q.FieldByName("LiefAnweisung").AsString().left(VorgangBreiten::LiefAnweisung);
        VRec.LiefTel = Q.FieldByName("LiefTel").AsString().left(VorgangBreiten::LiefTel);
        Q.Close();
        VRec.Art1 = DM->Get_Zone(VRec.LiefLand, VRec.LiefPlz);
        VRec.LiefZeitBis = VRec.LiefLand == "D" ? 12 : 17;
        VRec.LiefDatAv = QDateTime(GetNaechsterLiefertag(false, false, Heute()), QTime(0, 0));
        VRec.AuftrDat = QDateTime(Heute(), QTime(0, 0));
        LiefDatum->setText(VRec.LiefDatAv.toString("dd.MM.yyyy"));
        SetData(VRec);

        BestimmeKuriere(VRec.KurierId, VRec.AbholKurier, VRec.LiefLand, VRec.Land, VRec.LiefPlz, VRec.PLZ,
                        VRec.LiefOrt, VRec.Ort, true, false, false, false);
        VRec.KurierId = GetErstenKurier(DM->GetKuriereFuerPlz(VRec.LiefLand, VRec.LiefPlz));
        if (IstFremdAuftrag(VRec.SendArtNr, VRec.FaNr))
            VRec.AbholKurier = VRec.KurierId;
        ZeigeAdressOrte(VRec);
        CheckLieferStation(true);
        if (IstFremdAuftrag(VRec.SendArtNr, VRec.FaNr))
            CheckLieferStation(false);
    }
    Q.Close();
}

void TFAuftrag::SetzeAuftrStation(int FaNr)
{
    if (FaNr <= 0 || EditVS->text().startsWith(Station4(EigeneStatNr))) {
        VRec.AuftrStation = EigeneStatNr;
        return;
    }
    bool Zahl = false;
    const int n = EditVS->text().left(4).toInt(&Zahl);
    VRec.AuftrStation = Zahl ? n : 0;
}

int TFAuftrag::FrageAustauschNr(int Station)
{
    const QString Antwort = InputVsNr(1, QString());
    if (Antwort.isEmpty())
        return 0;
    if (!Antwort.startsWith(Station4(Station))) {
        ShowMessageBox("Die Versandscheinnummer muss mit " + Station4(Station) + " beginnen !", mtError, mbCancel, 0);
        return 0;
    }
    bool Zahl = false;
    const int n = GetAuftrNrLaufNr(Antwort).toInt(&Zahl);
    return Zahl ? n : 0;
}

// ---------------------------------------------------------------- next free number

bool TFAuftrag::HoleMaxNr(const QString &Sql, const QVariantMap &Werte, bool Kurz, qint64 &Max)
{
    try {
        SqlRun::Oeffne(DM->TmpQuery, Sql, Werte);
    } catch (const EDatabaseError &e) {
        SqlRun::ZeigeFehler("Suche nächste freie VSNr", e.Message(), false);
        DM->TmpQuery.Close();
        return false;
    }
    if (!DM->TmpQuery.Eof()) {
        QString Res = DM->TmpQuery.FieldByName("Res").AsString();
        if (Kurz)
            Res = Res.right(8);
        bool Zahl = false;
        qint64 n = Res.toLongLong(&Zahl);
        if (!Zahl)
            n = 0;
        if (n > Max)
            Max = n;
    }
    DM->TmpQuery.Close();
    return true;
}

void TFAuftrag::SucheFreieVsNr()
{
    if (UpdateVRec(true) == mrCancel)
        return;
    qint64 Max = 10000000;
    qint64 K = 0;
    const QString SSSS = Station4(EigeneStatNr);
    if (EigeneStatNr == 400) {
        HoleMaxNr("SELECT MAX(AuftrNr) AS Res FROM Vorgang WHERE AuftrNr >= :Von AND AuftrNr < :Bis",
                  {{"Von", AutoVsVon}, {"Bis", AutoVsBis}}, true, Max);
    } else {
        HoleMaxNr("SELECT MAX(AuftrNr_Bis) AS Res FROM VersandS", {}, false, Max);
        HoleMaxNr("SELECT MAX(Nr_Bis) AS Res FROM VersandB", {}, false, Max);
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT AuftragVon FROM VersandKdMod  WHERE FaNr = 0");
            if (!DM->TmpQuery.Eof())
                K = DM->TmpQuery.FieldByName("AuftragVon").AsLargeInt();
            DM->TmpQuery.Close();
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            SqlRun::ZeigeFehler("Prüfe VS im Kundenmodul", e.Message(), false);
        }
        const QString U = IstStation7Oder13(EigeneStatNr) ? SSSS + "95" : Station4(EigeneStatNr + 1);
        QString Sql = "SELECT MAX(AuftrNr) AS Res FROM Vorgang WHERE AuftrNr >= :Von AND AuftrNr < :Bis";
        QVariantMap Werte{{"Von", SSSS}, {"Bis", U}};
        if (K > 0) {
            Sql += " AND AuftrNr < :KdMod";
            Werte["KdMod"] = SSSS + QString("%1").arg(K, 8, 10, QChar('0'));
        }
        HoleMaxNr(Sql, Werte, true, Max);
    }
    if (EigeneStatNr == 400 && Max == 10000000) {
        bool Zahl = false;
        const qint64 n = AutoVsVon.mid(4, 8).toLongLong(&Zahl);
        Max = (Zahl ? n : 0) - 1;
        if (Max < 1) {
            ShowMessageBox("Kann keine freie VS-Nummer ermitteln !", mtInformation, mbCancel, 0);
            return;
        }
    }
    // the next number must stay below the customer module's first number
    if (Max == 10000000 || (K > 0 && K <= Max + 1))
        return;
    const QString Nr = SSSS + QString("%1").arg(Max + 1, 8, 10, QChar('0'));
    if (LegeVsNrAn(Nr) && EigeneStatNr == 400) {
        AktFaNr = 0;
        BitBtnKundeChangeClick();
    }
}

bool TFAuftrag::LegeVsNrAn(const QString &Nr)
{
    TVorgang V;
    DM->ClearTVorgang(V);
    V.AuftrNr = Nr;
    V.AuftrDat = QDateTime(Heute(), QTime(0, 0));
    V.LiefDatAv = QDateTime(AddArbeitstage(1, Heute()), QTime(0, 0));
    V.LiefZeitBis = 12;
    V.SendArtNr = 0;
    V.Art2 = 0;
    V.Anzahl = 1;
    V.Gewicht = 1.0;
    V.LiefLand = "D";
    V.LiefPlz = SettingPlz;
    if (!DM->AuftragAngelegt(V, true, false)) {
        ShowMessageBox("Die gefundene Versandscheinnummer ist bereits vergeben.\r\nBitte versuchen Sie es erneut",
                       mtInformation, mbCancel, 0);
        return false;
    }
    NeuAuftrNr = Nr;
    EditVS->setText(Nr);
    return true;
}

// ---------------------------------------------------------------- orders of a day

void TFAuftrag::BitBtnAuftragClick()
{
    if (UpdateVRec(true) == mrCancel)
        return;
    // the emptied number field leaves the open order
    EditVS->clear();
    AuftrNrText.clear();
    const QDate Datum = QDate::fromString(PanelAuftrDat1->Caption(), "dd.MM.yyyy");
    const QString Nr = SelectTagesAuftrag(Datum.isValid() ? Datum : Heute());
    if (!Nr.isEmpty()) {
        AuftrNrText = Nr;
        EditVS->setText(Nr);
        return;
    }
    if (EditVS->text().size() != 4)
        SetzeVsText(Station4(EigeneStatNr));
    EditVS->setFocus();
}

// ---------------------------------------------------------------- pick-up scan

void TFAuftrag::GetScandaten()
{
    bool Gefunden = false;
    try {
        SqlRun::Oeffne(DM->Scandaten,
                       "SELECT ScanDatumZeit, Scan_MaNr FROM ScanDat WHERE AuftrNr = :AuftrNr AND ScanArtNr = 1",
                       {{"AuftrNr", VRec.AuftrNr}});
        if (!DM->Scandaten.Eof()) {
            Gefunden = true;
            LUhrzeit->setText(DM->Scandaten.FieldByName("ScanDatumZeit").AsDateTime().toString("hh:mm dd.MM.yyyy"));
            QString Name;
            const int MaNr = DM->Scandaten.FieldByName("Scan_MaNr").AsInteger();
            DM->Scandaten.Close();
            DM->GetMaName(MaNr, Name);
            LFahrer->setText(Name);
        }
        DM->Scandaten.Close();
    } catch (const EDatabaseError &e) {
        DM->Scandaten.Close();
        ErrorBox(e.Message());
    }
    if (!Gefunden) {
        LUhrzeit->setText("???");
        LFahrer->setText("???");
    }
    AbholScanVorhanden = Gefunden;
}
