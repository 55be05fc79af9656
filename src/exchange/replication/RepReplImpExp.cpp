#include "exchange/replication/RepReplImpExp.h"

#include "base/DL_RPT.h"
#include "data/ReportKopf.h"
#include "data/exchange/replication/ReplFehler.h"
#include "platform/report/QuickRep.h"

namespace {

double Mm(double X) { return TQRPrinter::Mm(X); }

// Column positions in millimetres: status, table, key, value.
constexpr double Spalte[] = {0, 30, 75, 135};
constexpr double Breite[] = {28, 43, 58, 140};

} // namespace

TFRepReplImpExp::TFRepReplImpExp() : QuickRep1(std::make_unique<TQuickRep>(QStringLiteral("QuickRep1")))
{
    QuickRep1->ReportTitle = QStringLiteral("Replikation - Import");
    QuickRep1->Page.Paper = QSizeF(TQRPrinter::A4Hoehe, TQRPrinter::A4Breite);
    QuickRep1->Page.LeftMargin = QuickRep1->Page.RightMargin = Mm(10);
    QuickRep1->Page.TopMargin = QuickRep1->Page.BottomMargin = Mm(10);
    QuickRep1->Font.Name = QStringLiteral("Arial");
    QuickRep1->Font.Size = 10;

    ColumnHeaderBand1 = QuickRep1->CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), Mm(7));
    ColumnHeaderBand1->Frame.DrawBottom = true;
    const QStringList Koepfe{QStringLiteral("Status"), QStringLiteral("Tabelle"), QStringLiteral("Schlüssel"),
                             QStringLiteral("Wert")};
    for (int i = 0; i < 4; ++i) {
        auto *L = ColumnHeaderBand1->Add<TQRLabel>(QStringLiteral("QRLabelKopf%1").arg(i + 1), Mm(Spalte[i]), Mm(1),
                                                   Mm(Breite[i]), Mm(5));
        L->Caption = Koepfe.at(i);
        L->Font = QuickRep1->Font;
        L->Font.Bold = true;
    }

    DetailBand1 = QuickRep1->CreateBand(rbDetail, QStringLiteral("DetailBand1"), Mm(5.5));
    TQRLabel **Felder[] = {&QRLabelStatus, &QRLabelTabelle, &QRLabelSchluessel, &QRLabelWert};
    const QStringList Namen{QStringLiteral("QRLabelStatus"), QStringLiteral("QRLabelTabelle"),
                            QStringLiteral("QRLabelSchluessel"), QStringLiteral("QRLabelWert")};
    for (int i = 0; i < 4; ++i) {
        *Felder[i] = DetailBand1->Add<TQRLabel>(Namen.at(i), Mm(Spalte[i]), Mm(0.5), Mm(Breite[i]), Mm(4.5));
        (*Felder[i])->Font = QuickRep1->Font;
        (*Felder[i])->AutoSize = false;
    }

    SetReportKopf(QuickRep1.get(), QStringLiteral("Replikation - Import"), QStringLiteral("Nicht importierte Daten"));
    QuickRep1->BeforePrint = [this](bool &P) { QuickRep1BeforePrint(P); };
    QuickRep1->OnNeedData = [this](bool &M) { QuickRep1NeedData(M); };
    SetzeRptView(*QuickRep1);
}

TFRepReplImpExp::~TFRepReplImpExp() = default;

void TFRepReplImpExp::QuickRep1BeforePrint(bool &)
{
    FZeile = 0;
}

void TFRepReplImpExp::QuickRep1NeedData(bool &MoreData)
{
    const ReplFehlerListeTyp &L = ReplFehlerListe();
    MoreData = FZeile < L.size();
    if (!MoreData)
        return;
    const ReplFehlerRec &R = L.at(FZeile++);
    QRLabelStatus->Caption = ReplFehlerStatusText(R.Art);
    QRLabelTabelle->Caption = R.Tabelle;
    QRLabelSchluessel->Caption = R.SchluesselBez;
    QRLabelWert->Caption = R.SchluesselWert;
}

void ZeigeNichtImportierteDaten()
{
    {
        TFRepReplImpExp Rep;
        Rep.QuickRep1->Preview();
    }
    ClearReplFehler();
}
