#include "orders/RepVersandNeu_ETL.h"

#include "base/DL_RPT.h"
#include "data/LokaleIni.h"
#include "platform/report/QuickRep.h"

namespace {

TQRFontSpec Schrift(double Punkte, bool Fett = false)
{
    TQRFontSpec F;
    F.Name = QStringLiteral("Arial");
    F.Size = Punkte;
    F.Bold = Fett;
    return F;
}

// A label at its place on the form; right-aligned ones end at Links + Breite.
TQRLabel *Label(TQRBand *B, const char *Name, double Links, double Oben, double Punkte = 9, bool Fett = false,
                double Breite = 0, TAlignment Ausrichtung = taLeftJustify)
{
    auto *L = B->Add<TQRLabel>(QString::fromLatin1(Name), Links, Oben, Breite, 15);
    L->Font = Schrift(Punkte, Fett);
    L->Alignment = Ausrichtung;
    return L;
}

void Linie(TQRBand *B, const QString &Name, double Links, double Oben, double Breite)
{
    auto *S = B->Add<TQRShape>(Name, Links, Oben, Breite, 1);
    S->Shape = qrsHorLine;
}

void Titel(TQRBand *B, const QString &Name, double Links, double Oben, const QString &Text)
{
    auto *L = B->Add<TQRLabel>(Name, Links, Oben, 0, 9);
    L->Font = Schrift(6);
    L->Font.Color = QColor(80, 80, 80);
    L->Caption = Text;
}

} // namespace

TReportVersandNeu_ETL::TReportVersandNeu_ETL()
    : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("ReportVersandNeu_ETL")))
{
    QuickRep1->ReportTitle = QStringLiteral("Abholauftrag");
    QuickRep1->Font = Schrift(9);
    QuickRep1->Page.LeftMargin = QuickRep1->Page.RightMargin = TQRPrinter::Mm(10);
    QuickRep1->Page.TopMargin = QuickRep1->Page.BottomMargin = TQRPrinter::Mm(10);
    QuickRep1->PrinterSettings.PrinterIndex = StandardDruckerNr;
    QuickRep1->OnPreview = [this] { ShowRptView(QuickRep1->QRPrinter()); };

    TQRBand *B = DetailBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), 1040);
    // the partner's form: its frame, the section lines and the captions
    auto *Rahmen = B->Add<TQRShape>(QStringLiteral("QRImage1"), 4, 4, 713, 1021);
    Rahmen->Shape = qrsRectangle;
    Linie(B, QStringLiteral("LinieKopf"), 4, 122, 713);
    Linie(B, QStringLiteral("LinieTermine"), 4, 172, 713);
    Linie(B, QStringLiteral("LinieAdressen"), 4, 310, 713);
    Linie(B, QStringLiteral("LinieStation"), 4, 420, 713);
    Linie(B, QStringLiteral("LinieAnweisung"), 4, 522, 713);
    Titel(B, QStringLiteral("TitelVon"), 130, 126, QStringLiteral("Absender-Station:"));
    Titel(B, QStringLiteral("TitelNach"), 352, 126, QStringLiteral("Empfangs-Station:"));
    Titel(B, QStringLiteral("TitelKunde"), 50, 138, QStringLiteral("Kd.-Nr."));
    Titel(B, QStringLiteral("TitelAbholung"), 96, 138, QStringLiteral("Abholung am / von / bis"));
    Titel(B, QStringLiteral("TitelZustellung"), 271, 138, QStringLiteral("Zustellung am / bis"));
    Titel(B, QStringLiteral("TitelAuftrag"), 496, 138, QStringLiteral("Auftrags-Nr."));
    Titel(B, QStringLiteral("TitelAbsender"), 49, 180, QStringLiteral("Absender"));
    Titel(B, QStringLiteral("TitelEmpfaenger"), 272, 180, QString::fromUtf8("Empfänger"));
    Titel(B, QStringLiteral("TitelAnzahl"), 505, 180, QStringLiteral("Anzahl"));
    Titel(B, QStringLiteral("TitelGewicht"), 553, 180, QStringLiteral("Gewicht kg"));
    Titel(B, QStringLiteral("TitelNachnahme"), 494, 228, QStringLiteral("Nachnahme"));
    Titel(B, QStringLiteral("TitelWert"), 587, 276, QStringLiteral("Wert  DM  EUR"));
    Titel(B, QStringLiteral("TitelVersichert"), 488, 278, QStringLiteral("Vers."));
    Titel(B, QStringLiteral("TitelInternational"), 496, 349, QStringLiteral("International"));
    Titel(B, QStringLiteral("TitelAnweisung"), 44, 428, QStringLiteral("Anweisung"));

    QRBarcodeVsNr = B->Add<TQRBarcode>(QStringLiteral("QRBarcodeVsNr"), 43, 27, 0, 50);
    QRBarcodeVsNr->ShowText = false;
    QRBarcodeVsNr->BarHeightPercent = 100;
    QBCText = Label(B, "QBCText", 80, 80, 10, true);
    QOPCStation = Label(B, "QOPCStation", 272, 44, 10, true);
    QRT = Label(B, "QRT", 300, 63);
    QStatFax = Label(B, "QStatFax", 300, 76);
    laKurier = Label(B, "laKurier", 272, 93);
    QRLabel1 = Label(B, "QRLabel1", 484, 60, 10, true);
    QRLabel1->Caption = QStringLiteral("AVIS an:");
    laFremdFax = Label(B, "laFremdFax", 484, 76, 10, true);
    QStationNr = Label(B, "QStationNr", 198, 128, 10, true, 70, taRightJustify);
    QEmpfStation = Label(B, "QEmpfStation", 422, 128, 10, true, 70, taRightJustify);
    QStationsNrBIG = Label(B, "QStationsNrBIG", 548, 438, 50, true);
    QStationsNrBIG->Height = 77;
    QRKNr = Label(B, "QRKNr", 50, 147);
    QRKNr->Caption = QStringLiteral("1");
    QDat_1 = Label(B, "QDat_1", 96, 147);
    ZV = Label(B, "ZV", 179, 147);
    ZB = Label(B, "ZB", 219, 147);
    QDat = Label(B, "QDat", 271, 148);
    qLieferZeit = Label(B, "qLieferZeit", 416, 148, 9, false, 40, taRightJustify);
    qLieferZeit->Color = Qt::white;
    QAuftragsNrBarCode = Label(B, "QAuftragsNrBarCode", 496, 148);
    QNa1 = Label(B, "QNa1", 49, 191);
    QNa2 = Label(B, "QNa2", 49, 210);
    QAdr = Label(B, "QAdr", 49, 239);
    QPlzOrt = Label(B, "QPlzOrt", 49, 265);
    QTel_1 = Label(B, "QTel_1", 48, 288);
    QANa1 = Label(B, "QANa1", 272, 191);
    QANa2 = Label(B, "QANa2", 272, 210);
    QAAdr = Label(B, "QAAdr", 272, 239);
    QALand = Label(B, "QALand", 272, 265);
    QAPLZ = Label(B, "QAPLZ", 307, 265);
    QAOrt = Label(B, "QAOrt", 359, 265);
    qLiefTel = Label(B, "qLiefTel", 272, 288);
    QAnz = Label(B, "QAnz", 505, 190);
    QG = Label(B, "QG", 553, 190);
    QNachNahme = Label(B, "QNachNahme", 494, 239);
    QNachnahmeBetrag = Label(B, "QNachnahmeBetrag", 556, 240);
    Qww = Label(B, "Qww", 587, 287);
    QVersicherungDM = Label(B, "QVersicherungDM", 626, 287);
    QVersicherungEU = Label(B, "QVersicherungEU", 666, 287);
    QVersichOK = Label(B, "QVersichOK", 488, 291);
    QVersicherungsBeschreib = Label(B, "QVersicherungsBeschreib", 516, 311);
    QInternatWert = Label(B, "QInternatWert", 604, 361);
    QInternatInhalt = Label(B, "QInternatInhalt", 520, 385);
    QI = Label(B, "QI", 496, 360);
    QBE = Label(B, "QBE", 92, 426);
    Qon = Label(B, "Qon", 44, 444, 10, true);
    Qon->Caption = QStringLiteral("ON");
    QAuftragsbezeichnung = Label(B, "QAuftragsbezeichnung", 0, 940, 50, true);
    QAuftragsbezeichnung->Height = 77;
    QAuftragsbezeichnung->Alignment = taCenter;
    QAuftragsbezeichnung->AlignToBand = true;
}

TReportVersandNeu_ETL::~TReportVersandNeu_ETL() = default;

void TReportVersandNeu_ETL::Preview() { QuickRep1->Preview(); }
