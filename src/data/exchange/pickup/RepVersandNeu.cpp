#include "data/exchange/pickup/RepVersandNeu.h"

#include "base/DL_RPT.h"
#include "base/NV_Div.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/report/QuickRep.h"
#include "records/Kuriere.h"

namespace {

TQRFontSpec Schrift(double Punkte, bool Fett = false)
{
    TQRFontSpec F;
    F.Name = QStringLiteral("Arial");
    F.Size = Punkte;
    F.Bold = Fett;
    return F;
}

TQRLabel *Text(TQRBand *Band, const QString &Name, double Links, double Oben, const QString &Caption = QString(),
               double Punkte = 10, bool Fett = false)
{
    auto *L = Band->Add<TQRLabel>(Name, Links, Oben, 0, 17);
    L->Font = Schrift(Punkte, Fett);
    L->Caption = Caption;
    return L;
}

// A field: bold text, empty until filled.
TQRLabel *Feld(TQRBand *Band, const QString &Name, double Links, double Oben, double Punkte = 10)
{
    return Text(Band, Name, Links, Oben, QString(), Punkte, true);
}

void Rahmen(TQRBand *Band, const QString &Name, double Links, double Oben, double Breite, double Hoehe)
{
    auto *R = Band->Add<TQRShape>(Name, Links, Oben, Breite, Hoehe);
    R->Shape = qrsRectangle;
}

// A box of the form with its small caption in the top left corner.
void Kasten(TQRBand *Band, const QString &Name, double Links, double Oben, double Breite, double Hoehe,
            const QString &Caption)
{
    Rahmen(Band, Name, Links, Oben, Breite, Hoehe);
    Text(Band, Name + QStringLiteral("Titel"), Links + 4, Oben + 2, Caption, 7);
}

// A tick box (a small square holding the field) with its caption to the right.
TQRLabel *Kreuz(TQRBand *Band, const QString &Name, double Links, double Oben, const QString &Caption)
{
    Rahmen(Band, Name + QStringLiteral("Rahmen"), Links, Oben, 14, 14);
    Text(Band, Name + QStringLiteral("Titel"), Links + 18, Oben, Caption, 9);
    auto *L = Feld(Band, Name, Links + 3, Oben - 1, 10);
    return L;
}

QString Datum(const TField *F)
{
    if (!F || F->IsNull())
        return QString();
    const QDateTime D = F->AsDateTime();
    return D.isValid() ? D.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

TReportVersandNeu::TReportVersandNeu() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("ReportVersandNeu")))
{
    QuickRep1->ReportTitle = QStringLiteral("Abholauftrag");
    QuickRep1->Font = Schrift(10);
    QuickRep1->Page.LeftMargin = QuickRep1->Page.RightMargin = TQRPrinter::Mm(10);
    QuickRep1->Page.TopMargin = QuickRep1->Page.BottomMargin = TQRPrinter::Mm(10);
    QuickRep1->PrinterSettings.PrinterIndex = StandardDruckerNr;
    if (DM)
        Query1.SetDatabaseName(DM->DatabaseTWName);

    BaueKopf();
    BaueFax();
    BaueAbholung();
    LeeresBand = QuickRep1->CreateChildBand(QRBand1, QStringLiteral("LeeresBand"), 150);
    LeeresBand->BeforePrint = [this](bool &Drucken) { Drucken = FAvis; };
    BaueVersandschein();

    QuickRep1->BeforePrint = [this](bool &) {
        QuickRep1->DataSet = Query1.Active() ? &Query1 : nullptr;
        InstalliereKopf();
    };
    QuickRep1->OnPreview = [this] { ShowRptView(QuickRep1->QRPrinter()); };
}

TReportVersandNeu::~TReportVersandNeu() = default;

// ---------------------------------------------------------------- bands

void TReportVersandNeu::BaueKopf()
{
    QRBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("QRBand1"), 56);
    QRBand1->Frame.DrawBottom = true;
    // each row of the query is a document of its own
    QRBand1->ForceNewPage = true;
    Text(QRBand1, QStringLiteral("QRLabelEmpf"), 0, 8, QString::fromUtf8("Empfänger:"), 11, true);
    Empf_Station = Feld(QRBand1, QStringLiteral("Empf_Station"), 100, 5, 14);
    Empf_Station->OnPrint = [](QString &Wert) { Wert.replace(QLatin1Char('?'), QLatin1Char(' ')); };
    Text(QRBand1, QStringLiteral("QRLabelFax"), 0, 33, QStringLiteral("Fax-Nr.:"));
    Empf_Fax = Feld(QRBand1, QStringLiteral("Empf_Fax"), 100, 32, 12);
    Text(QRBand1, QStringLiteral("QRLabelTel"), 270, 33, QStringLiteral("Tel-Nr.:"));
    Empf_Tel = Feld(QRBand1, QStringLiteral("Empf_Tel"), 335, 32, 12);
    laWLWiegen = Text(QRBand1, QStringLiteral("laWLWiegen"), 490, 33, QStringLiteral("Weiterleitungen bitte wiegen !"),
                      10, true);
    QRBand1->BeforePrint = [this](bool &) {
        if (Query1.Active())
            FuelleAusQuery();
    };
}

void TReportVersandNeu::BaueFax()
{
    ChildBand1 = QuickRep1->CreateChildBand(QRBand1, QStringLiteral("ChildBand1"), 46);
    ChildBand1->Frame.DrawBottom = true;
    ChildBand1->BeforePrint = [this](bool &Drucken) { Drucken = !FAvis; };
    Text(ChildBand1, QStringLiteral("QRLabelSeiten"), 0, 5, QStringLiteral("Dieses Fax besteht aus 1 Seite"));
    Text(ChildBand1, QStringLiteral("QRLabelRueckruf"), 0, 23, QString::fromUtf8("mit der Bitte um Rückruf / Bestätigung"));
    Text(ChildBand1, QStringLiteral("QRLabelAuftraggeber"), 360, 5, QStringLiteral("Auftraggeber:"));
    QrQOVStation = Feld(ChildBand1, QStringLiteral("QrQOVStation"), 470, 5);
    Text(ChildBand1, QStringLiteral("QRLabelAuftragsdatum"), 360, 23, QStringLiteral("Auftragsdatum:"));
    qrAuftrDat = Feld(ChildBand1, QStringLiteral("qrAuftrDat"), 470, 23);
}

void TReportVersandNeu::BaueAbholung()
{
    ChildBand2 = QuickRep1->CreateChildBand(QRBand1, QStringLiteral("ChildBand2"), 176);
    ChildBand2->BeforePrint = [this](bool &Drucken) { Drucken = !FAvis; };
    TQRBand *B = ChildBand2;
    Text(B, QStringLiteral("QRLabelAbholungBei"), 0, 8, QStringLiteral("Abholung bei:"), 11, true);
    QNA_1 = Feld(B, QStringLiteral("QNA_1"), 130, 8, 11);
    QNA2_1 = Feld(B, QStringLiteral("QNA2_1"), 130, 26);
    QAdr_1 = Feld(B, QStringLiteral("QAdr_1"), 130, 44);
    Text(B, QStringLiteral("QRLabelIn"), 0, 62, QStringLiteral("in:"));
    QPLZOrt_1 = Feld(B, QStringLiteral("QPLZOrt_1"), 130, 62);
    Text(B, QStringLiteral("QRLabelAm"), 0, 84, QStringLiteral("am:"));
    QDat_1 = Feld(B, QStringLiteral("QDat_1"), 130, 84);
    Text(B, QStringLiteral("QRLabelVon"), 240, 84, QStringLiteral("von:"));
    ZV = Feld(B, QStringLiteral("ZV"), 275, 84);
    Text(B, QStringLiteral("QRLabelBis"), 335, 84, QStringLiteral("bis:"));
    ZB = Feld(B, QStringLiteral("ZB"), 365, 84);
    Text(B, QStringLiteral("QRLabelUhr"), 420, 84, QStringLiteral("Uhr"));
    Text(B, QStringLiteral("QRLabelAnsprech"), 0, 106, QStringLiteral("Ansprechpartner:"));
    QAns_1 = Feld(B, QStringLiteral("QAns_1"), 130, 106);
    Text(B, QStringLiteral("QRLabelTelefon"), 420, 106, QStringLiteral("Telefon:"));
    QTel_1 = Feld(B, QStringLiteral("QTel_1"), 480, 106);
    Text(B, QStringLiteral("QRLabelAnweisung"), 0, 126, QStringLiteral("Anweisung:"));
    QAbAnw = Feld(B, QStringLiteral("QAbAnw"), 130, 126);
    // the cut line
    auto *Schere = B->Add<TQRLabel>(QStringLiteral("QRLabelSchere"), 0, 146, 0, 17);
    Schere->Font = Schrift(12);
    Schere->Font.Name = QStringLiteral("DejaVu Sans");
    Schere->Caption = QString(QChar(0x2702));
    for (int i = 0; i < 58; ++i) {
        auto *Strich = B->Add<TQRShape>(QStringLiteral("QRStrich%1").arg(i), 22 + i * 12.0, 155, 7, 1);
        Strich->Shape = qrsHorLine;
    }
    auto *Hinweis = Text(B, QStringLiteral("QRLabelAbschneiden"), 0, 160,
                         QString::fromUtf8("Versandschein abschneiden, fotokopieren und beide Belege der Sendung "
                                           "beifügen"),
                         8);
    Hinweis->Alignment = taCenter;
    Hinweis->AlignToBand = true;
}

void TReportVersandNeu::BaueVersandschein()
{
    ChildBand4 = QuickRep1->CreateChildBand(QRBand1, QStringLiteral("ChildBand4"), 516);
    TQRBand *B = ChildBand4;
    Text(B, QStringLiteral("QRLabelVersandschein"), 0, 0, QStringLiteral("Versandschein"), 11, true);
    const double O = 20; // the form below its title
    // first row: station, customer, delivery date, reference
    Kasten(B, QStringLiteral("KastenStation"), 0, O, 300, 56, QStringLiteral("Absender-Station"));
    QStationNr = Feld(B, QStringLiteral("QStationNr"), 6, O + 16, 11);
    Text(B, QStringLiteral("QRLabelTel2"), 6, O + 35, QStringLiteral("Tel.:"), 9);
    QRT = Text(B, QStringLiteral("QRT"), 36, O + 35, QString(), 9);
    Kasten(B, QStringLiteral("KastenKunde"), 300, O, 130, 56, QStringLiteral("Kunden-Nr."));
    QRKNr = Feld(B, QStringLiteral("QRKNr"), 306, O + 22, 12);
    Kasten(B, QStringLiteral("KastenDatum"), 430, O, 140, 56, QStringLiteral("Zustelldatum"));
    QDat = Feld(B, QStringLiteral("QDat"), 436, O + 22, 12);
    Kasten(B, QStringLiteral("KastenReferenz"), 570, O, 148, 56, QStringLiteral("Referenzauftrag"));
    qrRefAuftrag = Feld(B, QStringLiteral("qrRefAuftrag"), 576, O + 22);
    // sender and recipient
    const double A = O + 56;
    Kasten(B, QStringLiteral("KastenAbsender"), 0, A, 359, 160, QStringLiteral("Absender"));
    QNa1 = Feld(B, QStringLiteral("QNa1"), 6, A + 18, 11);
    QNa2 = Feld(B, QStringLiteral("QNa2"), 6, A + 38);
    QAns = Feld(B, QStringLiteral("QAns"), 6, A + 58);
    QAdr = Feld(B, QStringLiteral("QAdr"), 6, A + 78);
    QPlzOrt = Feld(B, QStringLiteral("QPlzOrt"), 6, A + 102, 11);
    Kasten(B, QStringLiteral("KastenEmpfaenger"), 359, A, 359, 160, QString::fromUtf8("Empfänger"));
    QANa1 = Feld(B, QStringLiteral("QANa1"), 365, A + 18, 11);
    QANa2 = Feld(B, QStringLiteral("QANa2"), 365, A + 38);
    QAA = Feld(B, QStringLiteral("QAA"), 365, A + 58);
    QAAdr = Feld(B, QStringLiteral("QAAdr"), 365, A + 78);
    QALand = Feld(B, QStringLiteral("QALand"), 365, A + 102, 12);
    QAPLZ = Feld(B, QStringLiteral("QAPLZ"), 400, A + 102, 12);
    QAOrt = Feld(B, QStringLiteral("QAOrt"), 475, A + 102, 12);
    // deadline, weekend and holiday, abroad
    const double T = A + 160;
    Kasten(B, QStringLiteral("KastenTermin"), 0, T, 359, 60, QStringLiteral("Zustellung bis"));
    QT2 = Kreuz(B, QStringLiteral("QT2"), 8, T + 28, QStringLiteral("8:00"));
    QT3 = Kreuz(B, QStringLiteral("QT3"), 76, T + 28, QStringLiteral("9:00"));
    QT4 = Kreuz(B, QStringLiteral("QT4"), 144, T + 28, QStringLiteral("10:00"));
    QT5 = Kreuz(B, QStringLiteral("QT5"), 216, T + 28, QStringLiteral("11:00"));
    QT1 = Kreuz(B, QStringLiteral("QT1"), 288, T + 28, QStringLiteral("12:00"));
    Kasten(B, QStringLiteral("KastenTage"), 359, T, 359, 60, QStringLiteral("Sonderzustellung"));
    QSamstag = Kreuz(B, QStringLiteral("QSamstag"), 367, T + 28, QStringLiteral("Samstag"));
    QSonntag = Kreuz(B, QStringLiteral("QSonntag"), 452, T + 28, QStringLiteral("Sonntag"));
    QFeiertag = Kreuz(B, QStringLiteral("QFeiertag"), 535, T + 28, QStringLiteral("Feiertag"));
    QI = Kreuz(B, QStringLiteral("QI"), 620, T + 28, QStringLiteral("Ausland"));
    // count, weight, value, project
    const double M = T + 60;
    Kasten(B, QStringLiteral("KastenAnzahl"), 0, M, 120, 56, QStringLiteral("Anzahl"));
    QAnz = Feld(B, QStringLiteral("QAnz"), 8, M + 22, 12);
    Kasten(B, QStringLiteral("KastenGewicht"), 120, M, 140, 56, QStringLiteral("Gewicht kg"));
    QG = Feld(B, QStringLiteral("QG"), 128, M + 22, 12);
    Kasten(B, QStringLiteral("KastenWert"), 260, M, 150, 56, QStringLiteral("Warenwert EUR"));
    QWW = Feld(B, QStringLiteral("QWW"), 268, M + 22, 12);
    Kasten(B, QStringLiteral("KastenProjekt"), 410, M, 308, 56, QStringLiteral("Projekt-Nr."));
    QRS = Feld(B, QStringLiteral("QRS"), 418, M + 22);
    // the delivery instruction and the barcode
    const double W = M + 56;
    Kasten(B, QStringLiteral("KastenAnweisung"), 0, W, 718, 56, QStringLiteral("Anweisung"));
    QBE = Feld(B, QStringLiteral("QBE"), 8, W + 22, 11);
    const double C = W + 56;
    Kasten(B, QStringLiteral("KastenBarcode"), 0, C, 718, 100, QStringLiteral("Versandschein-Nr."));
    QRBarcodeVsNr = B->Add<TQRBarcode>(QStringLiteral("QRBarcodeVsNr"), 250, C + 14, 0, 80);
    QRBarcodeVsNr->BarHeightPercent = 75;
    QRBarcodeVsNr->Font = Schrift(11, true);
}

void TReportVersandNeu::InstalliereKopf()
{
    const QString Titel = FAvis ? QStringLiteral("AVIS") : QStringLiteral("Abholauftrag");
    const QString Sub = FAvis ? QStringLiteral("von Station ") + SettingName : QString();
    InstallAutoHeaderBand(QuickRep1.get(), Titel, Sub, SettingName, KopfAlsSeitenkopf || Query1.Active(),
                          KopfSchriftgroesse);
    if (auto *L = QuickRep1->Find<TQRLabel>(QStringLiteral("AutoMaticInstalledTitelLabel")))
        L->OnPrint = [this](QString &Wert) { Titelregel(Wert); };
}

void TReportVersandNeu::Titelregel(QString &Titel)
{
    if (FAvis) {
        laWLWiegen->Enabled = false;
        LeeresBand->Height = 150;
        Titel = QStringLiteral("AVIS");
        return;
    }
    if (Query1.Active() && !Query1.Eof())
        if (const TField *F = Query1.FindField(QStringLiteral("SendArtNr")))
            Produkt = F->AsInteger();
    if (Produkt > 0) {
        const int P = Produkt & 0x7FFF;
        const bool Weiterleitung = P == 7 || P == 8;
        Titel = Weiterleitung ? QStringLiteral("Weiterleitung") : QStringLiteral("Abholauftrag");
        laWLWiegen->Enabled = Weiterleitung;
    }
    Produkt = -1;
}

// ---------------------------------------------------------------- switches and fillers

void TReportVersandNeu::SetAvis(bool Avis) { FAvis = Avis; }

QString TReportVersandNeu::FmtSlashText(const QString &Text)
{
    return Text.isEmpty() ? QString() : QStringLiteral(" / ") + Text;
}

void TReportVersandNeu::SetWochenendKreuz(int Art2, const QDate &Datum)
{
    for (TQRLabel *L : {QSamstag, QSonntag, QFeiertag})
        L->Caption.clear();
    if (Art2 == 3)
        QFeiertag->Caption = QStringLiteral("X");
    else if (Datum.dayOfWeek() == Qt::Sunday)
        QSonntag->Caption = QStringLiteral("X");
    else if (Datum.dayOfWeek() == Qt::Saturday)
        QSamstag->Caption = QStringLiteral("X");
}

void TReportVersandNeu::SetTerminKreuz(int Stunde)
{
    for (TQRLabel *L : {QT1, QT2, QT3, QT4, QT5})
        L->Caption.clear();
    switch (Stunde) {
    case 12: QT1->Caption = QStringLiteral("x"); break;
    case 8: QT2->Caption = QStringLiteral("x"); break;
    case 9: QT3->Caption = QStringLiteral("x"); break;
    case 10: QT4->Caption = QStringLiteral("x"); break;
    case 11: QT5->Caption = QStringLiteral("x"); break;
    default: break;
    }
}

void TReportVersandNeu::FuelleAusQuery()
{
    const auto F = [this](const char *Name) { return Query1.FindField(QString::fromLatin1(Name)); };
    const auto S = [&](const char *Name) {
        const TField *Feld = F(Name);
        return Feld && !Feld->IsNull() ? Feld->AsString() : QString();
    };
    const auto I = [&](const char *Name) {
        const TField *Feld = F(Name);
        return Feld && !Feld->IsNull() ? Feld->AsInteger() : 0;
    };
    const auto D = [&](const char *Name) {
        const TField *Feld = F(Name);
        return Feld && !Feld->IsNull() ? Feld->AsFloat() : 0.0;
    };

    // the recipient station: the pick-up station of the own network, else the partner's
    const int Kurier = I("KurierId"), Abholstation = I("QOVStation");
    Empf_Tel->Caption.clear();
    if (KurierQov != 0 && Kurier == KurierQov) {
        DM->GetStatName(Abholstation, Empf_Station->Caption);
        DM->GetStatFax(Abholstation, Empf_Fax->Caption);
        DM->GetStatTelefon(Abholstation, Empf_Tel->Caption);
    } else {
        DM->GetKurierStatName(Kurier, Abholstation, S("TxAbholStation"), true, Empf_Station->Caption);
        DM->GetKurierStatFax(Kurier, Abholstation, S("TxAbholStation"), Empf_Fax->Caption);
    }
    // the fax lines
    QString Auftraggeber;
    DM->GetStatName(I("AuftrStation"), Auftraggeber);
    QrQOVStation->Caption = Auftraggeber.isEmpty() ? EigenerStatName : Auftraggeber;
    qrAuftrDat->Caption = Datum(F("DatumAv"));
    // the pick-up
    const QString PlzOrt = S("Land") + QStringLiteral("-") + S("PLZ") + QStringLiteral(" ") + S("Ort");
    QNA_1->Caption = S("Name");
    QNA2_1->Caption.clear();
    QAdr_1->Caption = S("Adresse");
    QPLZOrt_1->Caption = PlzOrt;
    QDat_1->Caption = Datum(F("DatumAv"));
    ZV->Caption = QString::number(I("ZeitVon")) + QStringLiteral(":00");
    ZB->Caption = QString::number(I("ZeitBis")) + QStringLiteral(":00");
    QAns_1->Caption = S("Ansprech");
    QTel_1->Caption.clear();
    QAbAnw->Caption = S("AbholAnweisung");
    // the consignment note
    QStationNr->Caption = SettingName;
    QRT->Caption = SettingTel;
    QDat->Caption = Datum(F("LiefDatAv"));
    SetTerminKreuz(I("LiefZeitBis"));
    const TField *Lieferdatum = F("LiefDatAv");
    SetWochenendKreuz(I("Art2"), Lieferdatum && !Lieferdatum->IsNull() ? Lieferdatum->AsDateTime().date() : QDate());
    QI->Caption = TDM::IstAusland(S("LiefLand")) ? QStringLiteral("x") : QString();
    QAnz->Caption = I("Anzahl") == 1 ? QString() : QString::number(I("Anzahl"));
    QG->Caption = D("Gewicht") == 1.0 ? QString() : FormatFloat(QStringLiteral("#,##0.00"), D("Gewicht"));
    QBE->Caption = S("LiefAnweisung");
    QRKNr->Caption = QString::number(I("FaNr"));
    QNa1->Caption = S("Name");
    QNa2->Caption.clear();
    QAns->Caption = S("Ansprech") + FmtSlashText(S("AbholTel"));
    QAdr->Caption = S("Adresse");
    QPlzOrt->Caption = PlzOrt;
    QRS->Caption = S("ProjektNr");
    QWW->Caption = D("WWPreis") == 0 ? QString() : FormatFloat(QStringLiteral("#,##0.00"), D("WWPreis"));
    QANa1->Caption = S("LiefName");
    QANa2->Caption = S("LiefName3");
    QAA->Caption = JoinNonEmpty({S("LiefAnsprech"), S("LiefTel")}, QStringLiteral(" / "));
    QAAdr->Caption = S("LiefAdr");
    QALand->Caption = S("LiefLand");
    QAPLZ->Caption = S("LiefPLZ");
    QAOrt->Caption = S("LiefOrt");
    QRBarcodeVsNr->Text = S("AuftrNr");
    qrRefAuftrag->Caption = S("RefAuftragNr");
}

void TReportVersandNeu::OeffneAuftrag(const QString &AuftrNr)
{
    // Vorgang and AbholAdr share Bemerkung, ReplId and the user columns: the
    // pick-up address gives only its own ones.
    Query1.Close();
    if (DM)
        Query1.SetDatabaseName(DM->DatabaseTWName);
    SqlRun::Oeffne(Query1,
                   QStringLiteral("SELECT V.*, A.Name, A.Ansprech, A.Adresse, A.Land, A.PLZ, A.Ort, A.DatumAv, "
                                  "A.ZeitVon, A.ZeitBis, A.QOVStation, A.TxAbholStation, A.AbholAnweisung, "
                                  "A.AbholTel, A.AbholKurier FROM Vorgang V, AbholAdr A "
                                  "WHERE V.AuftrNr = A.VScheinNr AND V.AuftrNr = :AuftrNr"),
                   {{QStringLiteral("AuftrNr"), AuftrNr}});
}

// ---------------------------------------------------------------- output

void TReportVersandNeu::Preview() { QuickRep1->Preview(); }

bool TReportVersandNeu::Print(QString &Fehler) { return QuickRep1->Print(Fehler); }

bool TReportVersandNeu::ExportToPdf(const QString &Datei, QString &Fehler) { return QuickRep1->ExportToPdf(Datei, Fehler); }
