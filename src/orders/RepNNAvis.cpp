#include "orders/RepNNAvis.h"

#include "base/DL_RPT.h"
#include "data/Globals.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/report/QuickRep.h"
#include "records/Kuriere.h"

namespace {

TQRLabel *Label(TQRBand *B, const QString &Name, const QString &Text, double X, double Y, double W, double Groesse,
                bool Fett = false)
{
    auto *L = B->Add<TQRLabel>(Name, X, Y, W, Groesse * 1.9);
    L->Caption = Text;
    L->Font = Arial(Groesse, Fett);
    L->AutoSize = false;
    return L;
}

void Kasten(TQRBand *B, const QString &Name, double X, double Y, double W, double H)
{
    auto *S = B->Add<TQRShape>(Name, X, Y, W, H);
    S->Shape = qrsRectangle;
}

} // namespace

TRNNAvis::TRNNAvis() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("QuickRep1")))
{
    if (DM)
        Query1.SetDatabaseName(DM->DatabaseTWName);
    TQuickRep &R = *QuickRep1;
    R.Font = Arial(10);
    R.Page.LeftMargin = R.Page.RightMargin = R.Page.TopMargin = R.Page.BottomMargin = TQRPrinter::Mm(10);
    R.DataSet = &Query1;

    DetailBand = R.CreateBand(rbDetail, QStringLiteral("DetailBand"), 500);
    TQRBand *B = DetailBand;
    Label(B, "laEmpf", "Empfänger:", 0, 10, 90, 11, true);
    laEmpfStation = Label(B, "laEmpfStation", QString(), 95, 10, 300, 11, true);
    Label(B, "laFax", "Fax-Nr.:", 0, 32, 90, 11, true);
    laEmpfFax = Label(B, "laEmpfFax", QString(), 95, 32, 300, 11, true);
    Label(B, "laVonT", "Von:", 440, 10, 40, 11, true);
    laVon = Label(B, "laVon", QString(), 482, 10, 230, 11, true);

    // the advice in large print within a frame
    Kasten(B, "Rahmen", 0, 62, 718, 250);
    Label(B, "laAvisT", "Nachnahme-AVIS zum Versandauftrag:", 10, 72, 420, 14, true);
    laAuftrNr = Label(B, "laAuftrNr", QString(), 440, 72, 270, 14, true);
    Label(B, "laAnzuliefern", "Anzuliefern bei:", 10, 110, 200, 13);
    laName = Label(B, "laName", QString(), 220, 110, 490, 13, true);
    laAnsprech = Label(B, "laAnsprech", QString(), 220, 136, 490, 13);
    laAdr = Label(B, "laAdr", QString(), 220, 162, 490, 13);
    laLandOrt = Label(B, "laLandOrt", QString(), 220, 188, 490, 13);
    Label(B, "laNurGegen", "Nur gegen Nachnahme von:", 10, 240, 300, 14, true);
    laNNPreis = Label(B, "laNNPreis", QString(), 320, 240, 180, 14, true);
    const char *Zahlarten[3] = {"bar", "V-Scheck", "Karte"};
    for (int i = 0; i < 3; ++i) {
        const double Y = 222 + i * 26;
        Kasten(B, QStringLiteral("Box%1").arg(i), 520, Y, 16, 16);
        Label(B, QStringLiteral("laZahl%1").arg(i), QString::fromLatin1(Zahlarten[i]), 545, Y, 120, 11);
        if (i < 2)
            Label(B, QStringLiteral("laKreuz%1").arg(i), "X", 523, Y - 2, 14, 11, true);
    }

    // the reply
    Label(B, "laNicht", "Nachnahme nicht erhalten, weil", 0, 330, 400, 11, true);
    const char *Gruende[3] = {"Empfänger nicht angetroffen / verzogen", "Empfänger nicht zahlungsfähig", "sonstiges:"};
    for (int i = 0; i < 3; ++i) {
        const double Y = 360 + i * 28;
        Kasten(B, QStringLiteral("Grund%1").arg(i), 0, Y, 16, 16);
        Label(B, QStringLiteral("laGrund%1").arg(i), QString::fromUtf8(Gruende[i]), 26, Y, 360, 11);
    }
    auto *Linie = B->Add<TQRShape>(QStringLiteral("Schreiblinie"), 110, 432, 600, 2);
    Linie->Shape = qrsHorLine;

    DetailBand->BeforePrint = [this](bool &) { FuelleAusQuery(); };
    R.BeforePrint = [this](bool &) {
        QuickRep1->ReportTitle = QStringLiteral("Nachnahme-AVIS");
        const bool Vorher = KopfAlsSeitenkopf;
        KopfAlsSeitenkopf = true;
        SetReportKopf(QuickRep1.get(), QStringLiteral("Nachnahme-AVIS"), QString());
        KopfAlsSeitenkopf = Vorher;
    };
    SetzeRptView(R);
}

TRNNAvis::~TRNNAvis() = default;

void TRNNAvis::FuelleAusQuery()
{
    if (!Query1.Active() || Query1.Eof())
        return;
    const auto S = [this](const char *Name) {
        const TField *F = Query1.FindField(QString::fromLatin1(Name));
        return F && !F->IsNull() ? F->AsString() : QString();
    };
    const int Kurier = S("KurierID").toInt();
    const int Station = S("LiefStation").toInt();
    const QString Tx = S("TxLiefStation");
    QString Name, Fax;
    if (DM) {
        try {
            if (Kurier > KurierQov) {
                DM->GetKurierStatName(Kurier, Station, Tx, true, Name);
                DM->GetKurierStatFax(Kurier, Station, Tx, Fax);
            } else {
                DM->GetStatName(Station, Name);
                DM->GetStatFax(Station, Fax);
            }
            laEmpfStation->Caption = Name;
            laEmpfFax->Caption = Fax;
        } catch (const EDatabaseError &E) {
            SqlRun::ZeigeFehler(QStringLiteral("Fehler beim Auslesen der Abfragefelder:"), E.Message(), false);
        }
    }
    laVon->Caption = EigenerStatName;
    laAuftrNr->Caption = S("AuftrNr");
    laName->Caption = S("LiefName");
    const QString Ansprech = S("LiefAnsprech").trimmed();
    const QString LandOrt = S("LiefLand").trimmed() + "-" + S("LiefPLZ").trimmed() + " " + S("LiefOrt").trimmed();
    // without a contact the street stands directly below the name
    if (Ansprech.isEmpty()) {
        laAnsprech->Caption = S("LiefAdr");
        laAdr->Caption = LandOrt;
        laLandOrt->Caption.clear();
    } else {
        laAnsprech->Caption = Ansprech;
        laAdr->Caption = S("LiefAdr");
        laLandOrt->Caption = LandOrt;
    }
    const TField *P = Query1.FindField(QStringLiteral("NNPreis"));
    laNNPreis->Caption = FormatFloat(QStringLiteral("#,##0.00"), P ? P->AsFloat() : 0.0) + QStringLiteral(" EUR");
}

void TRNNAvis::Preview() { QuickRep1->Preview(); }

bool TRNNAvis::ExportToPdf(const QString &Datei, QString &Fehler) { return QuickRep1->ExportToPdf(Datei, Fehler); }
