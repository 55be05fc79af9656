#include "data/exchange/asciiimport/URepErrScanImp.h"

#include "base/DL_RPT.h"
#include "data/ReportKopf.h"
#include "platform/report/QuickRep.h"

QVector<RepESITyp> ErrScanImpListe;
int ErrScanImpAnzahl = 0;

void ClearErrScanImp()
{
    ErrScanImpListe.clear();
    ErrScanImpAnzahl = -1;
}

void AddErrScanImp(const QString &VSNr, int PaketNr, const QDateTime &Zeitpunkt)
{
    if (ErrScanImpAnzahl <= 0) {
        ErrScanImpListe.clear();
        ErrScanImpAnzahl = 1;
    } else {
        ++ErrScanImpAnzahl;
    }
    ErrScanImpListe.append({VSNr, PaketNr, Zeitpunkt});
}

void PrintErrScanImp()
{
    if (ErrScanImpAnzahl <= 0)
        return;
    {
        TRRepErrScanImp Rep;
        Rep.Preview();
    }
    ClearErrScanImp();
}

namespace {

TQRFontSpec Fett(int Groesse)
{
    TQRFontSpec F;
    F.Name = QStringLiteral("Arial");
    F.Size = Groesse;
    F.Bold = true;
    return F;
}

TQRLabel *Spalte(TQRBand *Band, const QString &Name, double Links, double Breite, const QString &Text = QString())
{
    auto *L = Band->Add<TQRLabel>(Name, Links, 2, Breite, 16);
    L->Font = Fett(10);
    L->AutoSize = false;
    L->Caption = Text;
    return L;
}

} // namespace

TRRepErrScanImp::TRRepErrScanImp() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("RepErrScanImp")))
{
    QuickRep1->ReportTitle = QStringLiteral("Nicht zugeordnete Empfangsbestätigungen");
    QuickRep1->Font.Name = QStringLiteral("Arial");
    QuickRep1->Font.Size = 10;
    // the head's title in 12 points for this report only
    const int Vorher = KopfSchriftgroesse;
    KopfSchriftgroesse = 12;
    SetReportKopf(QuickRep1.get(), QStringLiteral("Folgende Pakete mit der Scanart"),
                  QStringLiteral("\"Empfangsbestätigung\" sind nicht zugeordnet!"));
    KopfSchriftgroesse = Vorher;

    TQRBand *Kopf = QuickRep1->CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), 22);
    Kopf->Frame.DrawBottom = true;
    Spalte(Kopf, QStringLiteral("QRLabel1"), 0, 150, QStringLiteral("V.-Nr."));
    Spalte(Kopf, QStringLiteral("QRLabel2"), 160, 90, QStringLiteral("Paket Nr."));
    Spalte(Kopf, QStringLiteral("QRLabel3"), 260, 100, QStringLiteral("Datum"));
    Spalte(Kopf, QStringLiteral("QRLabel4"), 370, 80, QStringLiteral("Uhrzeit"));

    TQRBand *Detail = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), 20);
    QRLVSNr = Spalte(Detail, QStringLiteral("QRLVSNr"), 0, 150);
    QRLPaketNr = Spalte(Detail, QStringLiteral("QRLPaketNr"), 160, 90);
    QRLDatum = Spalte(Detail, QStringLiteral("QRLDatum"), 260, 100);
    QRLUhrzeit = Spalte(Detail, QStringLiteral("QRLUhrzeit"), 370, 80);

    QuickRep1->BeforePrint = [this](bool &) { FIndex = 0; };
    QuickRep1->OnNeedData = [this](bool &Mehr) {
        Mehr = FIndex < ErrScanImpListe.size();
        if (!Mehr)
            return;
        const RepESITyp &E = ErrScanImpListe.at(FIndex++);
        QRLVSNr->Caption = E.VSNr;
        QRLPaketNr->Caption = QString::number(E.PaketNr);
        QRLDatum->Caption = E.Zeitpunkt.date().toString(QStringLiteral("dd.MM.yyyy"));
        QRLUhrzeit->Caption = E.Zeitpunkt.time().toString(QStringLiteral("hh:mm:ss"));
    };
    SetzeRptView(*QuickRep1);
}

TRRepErrScanImp::~TRRepErrScanImp() = default;

void TRRepErrScanImp::Preview()
{
    QuickRep1->Preview();
}
