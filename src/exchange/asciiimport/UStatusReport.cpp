#include "exchange/asciiimport/UStatusReport.h"

#include "base/DL_RPT.h"
#include "data/ReportKopf.h"
#include "platform/report/QuickRep.h"

namespace {

TQRLabel *Spalte(TQRBand *Band, const QString &Name, double Links, double Breite, bool Fett,
                 const QString &Text = QString())
{
    auto *L = Band->Add<TQRLabel>(Name, Links, 2, Breite, 16);
    L->Font.Name = QStringLiteral("Arial");
    L->Font.Size = 10;
    L->Font.Bold = Fett;
    L->AutoSize = false;
    L->Caption = Text;
    return L;
}

} // namespace

TFStatusReport::TFStatusReport() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("StatusReport")))
{
    QuickRep1->ReportTitle = QStringLiteral("Datenimport");
    QuickRep1->Font.Name = QStringLiteral("Arial");
    QuickRep1->Font.Size = 10;
    SetReportKopf(QuickRep1.get(), QStringLiteral("Datenimport"), QStringLiteral("Abweichungen"));
    // the time of printing in the footer beside the page number
    if (auto *Fuss = QuickRep1->Find<TQRBand>(QStringLiteral("AutoMaticInstalledFooterBand"))) {
        auto *Zeit = Fuss->Add<TQRSysData>(QStringLiteral("QRSysDataZeit"), 300, 3, 160, 17);
        Zeit->Data = qrsDateTime;
        Zeit->Text = QStringLiteral("Gedruckt: ");
        Zeit->Font.Name = QStringLiteral("Arial");
        Zeit->Font.Size = 10;
    }

    TQRBand *Kopf = QuickRep1->CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), 22);
    Kopf->Frame.DrawBottom = true;
    Spalte(Kopf, QStringLiteral("QRLabel1"), 0, 110, true, QStringLiteral("Auftragsnummer"));
    Spalte(Kopf, QStringLiteral("QRLabel2"), 115, 95, true, QStringLiteral("Auftragsdatum"));
    Spalte(Kopf, QStringLiteral("QRLabel3"), 215, 120, true, QStringLiteral("Bezeichnung"));
    Spalte(Kopf, QStringLiteral("QRLabel4"), 340, 185, true, QStringLiteral("alter Wert"));
    Spalte(Kopf, QStringLiteral("QRLabel5"), 530, 188, true, QStringLiteral("neuer Wert"));

    DetailBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), 20);
    QRLAuftrNr = Spalte(DetailBand1, QStringLiteral("QRLAuftrNr"), 0, 110, false);
    QRLDatum = Spalte(DetailBand1, QStringLiteral("QRLDatum"), 115, 95, false);
    QRLFeld = Spalte(DetailBand1, QStringLiteral("QRLFeld"), 215, 120, false);
    QRLAlt = Spalte(DetailBand1, QStringLiteral("QRLAlt"), 340, 185, false);
    QRLNeu = Spalte(DetailBand1, QStringLiteral("QRLNeu"), 530, 188, false);

    TrennBand = QuickRep1->CreateChildBand(DetailBand1, QStringLiteral("ChildBand1"), 6);
    auto *Linie = TrennBand->Add<TQRShape>(QStringLiteral("QRShape1"), 0, 2, QuickRep1->ContentWidth(), 2);
    Linie->Shape = qrsHorLine;
    TrennBand->BeforePrint = [this](bool &Drucken) {
        Drucken = FIndex + 1 < FListe.size() && FListe.at(FIndex + 1).AuftrNr != FListe.at(FIndex).AuftrNr;
    };

    QuickRep1->BeforePrint = [this](bool &) {
        FLetzteAuftrNr.clear();
        FIndex = -1;
    };
    QuickRep1->OnNeedData = [this](bool &Mehr) {
        Mehr = FIndex + 1 < FListe.size();
        if (!Mehr)
            return;
        const MyStatusReportRec &R = FListe.at(++FIndex);
        // order number and date only on the first line of an order
        if (R.AuftrNr != FLetzteAuftrNr) {
            QRLAuftrNr->Caption = R.AuftrNr;
            QRLDatum->Caption = R.Datum.date().toString(QStringLiteral("dd.MM.yyyy"));
            FLetzteAuftrNr = R.AuftrNr;
        } else {
            QRLAuftrNr->Caption.clear();
            QRLDatum->Caption.clear();
        }
        QRLFeld->Caption = R.Feld;
        QRLAlt->Caption = R.Alt;
        QRLNeu->Caption = R.Neu;
    };
    SetzeRptView(*QuickRep1);
}

TFStatusReport::~TFStatusReport() = default;

void TFStatusReport::SetStatusDaten(const MyStatusArray &Liste)
{
    FListe = Liste;
}

void TFStatusReport::Preview()
{
    QuickRep1->Preview();
}

void ZeigeStatusReport(const MyStatusArray &Liste)
{
    if (Liste.isEmpty())
        return;
    TFStatusReport Rep;
    Rep.SetStatusDaten(Liste);
    Rep.Preview();
}
