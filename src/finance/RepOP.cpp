#include "finance/RepOP.h"

#include "base/DL_RPT.h"
#include "data/ReportKopf.h"
#include "platform/db/Dataset.h"

namespace {

struct TSpalte {
    const char *Feld, *Titel;
    double Links, Breite;
    const char *Maske;
};
const TSpalte Spalten[] = {
    {"FaNr", "Kd.-Nr.", 0, 60, ""},       {"FaName", "Kunde", 65, 210, ""},     {"ReNr", "Re.-Nr.", 280, 70, ""},
    {"ReDat", "Datum", 355, 75, ""},      {"Soll", "Soll", 435, 75, "#,##0.00"}, {"Ist", "Ist", 515, 75, "#,##0.00"},
    {"Mahnstufe", "Mahnst.", 595, 50, ""}, {"ZahlArt", "Zahlart", 650, 60, ""},
};

} // namespace

TReportOP::TReportOP() : QuickRep1(QStringLiteral("QuickRep1"))
{
    auto *Titel = QuickRep1.CreateBand(rbTitle, QStringLiteral("TitleBand1"), 50);
    QRLabelTitel = Titel->Add<TQRLabel>(QStringLiteral("QRLabelTitel"), 0, 2, 500, 22);
    QRLabelTitel->Font = Arial(14, true);
    QRLabelUntertitel = Titel->Add<TQRLabel>(QStringLiteral("QRLabelUntertitel"), 0, 26, 500, 18);
    QRLabelUntertitel->Font = Arial(10);
    auto *Kopf = QuickRep1.CreateBand(rbColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    auto *Detail = QuickRep1.CreateBand(rbDetail, QStringLiteral("DetailBand1"), 18);
    for (const TSpalte &S : Spalten) {
        auto *L = Kopf->Add<TQRLabel>(QStringLiteral("QRLabel") + QLatin1String(S.Feld), S.Links, 2, S.Breite, 16);
        L->Caption = QString::fromUtf8(S.Titel);
        L->Font = Arial(9, true);
        auto *T = Detail->Add<TQRDBText>(QStringLiteral("QRDBText") + QLatin1String(S.Feld), S.Links, 1, S.Breite, 16);
        T->DataField = QLatin1String(S.Feld);
        T->Mask = QLatin1String(S.Maske);
        T->Font = Arial(9);
        FFelder << T;
    }
    QuickRep1.OnPreview = [this] { ShowRptView(QuickRep1.QRPrinter()); };
}

void TReportOP::SetDaten(const QString &Titel, const QString &Untertitel, TDataSet *DataSet, bool Gruppe)
{
    QRLabelTitel->Caption = Titel;
    QRLabelUntertitel->Caption = Untertitel;
    QuickRep1.ReportTitle = Titel;
    SetReportKopf(&QuickRep1, Titel, Untertitel);
    QuickRep1.DataSet = DataSet;
    for (TQRDBText *T : FFelder)
        T->DataSet = DataSet;
    if (Gruppe && !QRGroupFa) {
        QRGroupFa = QuickRep1.CreateGroup(QStringLiteral("QRGroupFa"), 4);
        QRGroupFa->ExpressionField = QStringLiteral("FaNr");
    }
}

void TReportOP::Preview() { QuickRep1.Preview(); }

void ZeigeOffenePosten(TQuery &Q)
{
    TReportOP Rep;
    Rep.SetDaten(QStringLiteral("Offene Posten"), QString(), &Q, false);
    Rep.Preview();
}
