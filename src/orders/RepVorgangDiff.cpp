#include "orders/RepVorgangDiff.h"

#include "base/NVPrev.h"
#include "base/NV_Datum.h"

#include <QTableWidget>

namespace {

// left edge and width of the five columns on the portrait page
const double Links[5] = {0, 100, 180, 340, 530};
const double Breite[5] = {98, 78, 158, 188, 188};

} // namespace

TRVorgangDiff::TRVorgangDiff() : QuickRep1(QStringLiteral("QuickRep1"))
{
    TQuickRep &R = QuickRep1;
    R.ReportTitle = QStringLiteral("Auftragsabgleich");
    R.Font = Arial(9);
    R.Page.LeftMargin = R.Page.RightMargin = R.Page.TopMargin = R.Page.BottomMargin = TQRPrinter::Mm(10);

    KopfBand = R.CreateBand(rbPageHeader, QStringLiteral("KopfBand"), 62);
    auto *Titel = KopfBand->Add<TQRLabel>(QStringLiteral("laTitel"), 0, 4, 718, 24);
    Titel->Caption = QStringLiteral("Abgleich der Auftragsdaten nach Datenimport");
    Titel->Font = Arial(14, true);
    Titel->AutoSize = false;
    const QStringList Titelzeile{"Auftrag", "Datum", "Datenfeld", "vorher", "nachher"};
    for (int c = 0; c < 5; ++c) {
        auto *L = KopfBand->Add<TQRLabel>(QStringLiteral("laSpalte%1").arg(c), Links[c], 40, Breite[c], 18);
        L->Caption = Titelzeile[c];
        L->Font = Arial(9, true);
        L->AutoSize = false;
    }
    KopfBand->Frame.DrawBottom = true;

    DetailBand = R.CreateBand(rbDetail, QStringLiteral("DetailBand"), 18);
    TQRLabel **Felder[5] = {&laAuftrag, &laDatum, &laFeld, &laVorher, &laNachher};
    for (int c = 0; c < 5; ++c) {
        auto *L = DetailBand->Add<TQRLabel>(QStringLiteral("laFeld%1").arg(c), Links[c], 2, Breite[c], 15);
        L->Font = Arial(9);
        L->AutoSize = false;
        *Felder[c] = L;
    }

    FussBand = R.CreateBand(rbPageFooter, QStringLiteral("FussBand"), 24);
    FussBand->Frame.DrawTop = true;
    laErstellt = FussBand->Add<TQRLabel>(QStringLiteral("laErstellt"), 0, 4, 300, 16);
    laErstellt->AutoSize = false;
    auto *Seite = FussBand->Add<TQRSysData>(QStringLiteral("laSeite"), 600, 4, 118, 16);
    Seite->Data = qrsPageNumber;
    Seite->Text = QStringLiteral("Seite ");
    Seite->AutoSize = false;
    Seite->Alignment = taRightJustify;

    R.BeforePrint = [this](bool &) { FZeile = -1; };
    R.OnNeedData = [this](bool &Mehr) { Mehr = ++FZeile < FZeilen.size(); };
    DetailBand->BeforePrint = [this](bool &) {
        const QStringList &Z = FZeilen.at(FZeile);
        // an order's first line carries its number and date, under a rule
        const bool Erste = FZeile == 0 || FZeilen.at(FZeile - 1).at(0) != Z.at(0);
        DetailBand->Frame.DrawTop = Erste;
        laAuftrag->Caption = Erste ? Z.at(0) : QString();
        laDatum->Caption = Erste ? Z.at(1) : QString();
        laFeld->Caption = Z.at(2);
        laVorher->Caption = Z.at(3);
        laNachher->Caption = Z.at(4);
    };
}

void TRVorgangDiff::SetzeListe(const QTableWidget *Grid)
{
    FZeilen.clear();
    for (int r = 0; Grid && r < Grid->rowCount(); ++r) {
        QStringList Z;
        for (int c = 0; c < 5; ++c) {
            const QTableWidgetItem *I = Grid->item(r, c);
            Z << (I ? I->text() : QString());
        }
        FZeilen << Z;
    }
    laErstellt->Caption = QStringLiteral("Erstellt am ") + Heute().toString(QStringLiteral("dd.MM.yyyy"));
}

void DruckeVorgangDiff(const QTableWidget *Grid)
{
    TRVorgangDiff Rep;
    Rep.SetzeListe(Grid);
    ShowReportPreview(Rep.QuickRep1.Prepare(), QStringLiteral("Auftragsabgleich"), 0);
}
