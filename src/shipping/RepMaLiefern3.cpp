/*
 * Produces a one-page letter telling the sending station that a consignment could not be delivered
 * and goes on under a new number. Texte composes the lines from the notice data alone, without
 * touching a report, and Fuelle copies them into the labels made by the constructor.
 * PrintRetourenHinweis fills a local report, sets up its view and previews it.
 */
#include "shipping/RepMaLiefern3.h"

#include "base/DL_RPT.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"

namespace {
// Equals the number of lines Texte returns; both have to change together.
constexpr int AnzahlZeilen = 20;

QString Zwei(int n) { return QString("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

TRepMaLiefern3::TRepMaLiefern3() : QuickRep1(QStringLiteral("RepMaLiefern3"))
{
    QuickRep1.ReportTitle = "Retoure";
    QuickRep1.Font.Name = "Arial";
    QuickRep1.Font.Size = 12;
    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 24 * AnzahlZeilen + 40);
    for (int i = 0; i < AnzahlZeilen; ++i) {
        auto *L = DetailBand1->Add<TQRLabel>(QString("QRLabel%1").arg(i + 1), 40, 20 + i * 24, 640, 20);
        L->Font = QuickRep1.Font;
        Zeilen << L;
    }
    SetReportKopf(&QuickRep1, "Retoure", QString());
}

// Several parcels give "Packstücke: 01, 03 von 03" with the consignment number on the next line.
// Otherwise PaketNr is used, as in "Packstück: 02/03, zur Versandscheinnummer ...", even if
// AllePakete is set but Pakete holds fewer than two numbers. Paket2 then stays empty but still
// takes its line, so the lines below keep their positions.
QStringList TRepMaLiefern3::Texte(const TRetourenHinweis &H)
{
    QString Paket, Paket2;
    if (H.AllePakete && H.Pakete.size() >= 2) {
        QStringList Nummern;
        for (const int n : H.Pakete)
            Nummern << Zwei(n);
        Paket = QString(H.Pakete.size() >= 2 ? "Packstücke: " : "Packstück: ") + Nummern.join(", ") + " von " +
                Zwei(H.PaketAnzahl);
        Paket2 = "zur Versandscheinnummer " + H.AltNr;
    } else {
        Paket = "Packstück: " + Zwei(H.PaketNr) + "/" + Zwei(H.PaketAnzahl) + ", zur Versandscheinnummer " + H.AltNr;
    }
    return {"An Station " + H.StationName,
            "Tel.: " + H.StationTel,
            "Fax: " + H.StationFax,
            Paket,
            Paket2,
            "mit dem Empfängerdaten:",
            H.FaName,
            H.FaAnsprech,
            H.FaAdr,
            H.FaLand + " - " + H.FaPlz + " " + H.FaOrt,
            "konnte von " + SettingName + ", am " + FmtDatum(Heute()),
            "nicht ausgeliefert werden!",
            "Die Sendung wird mit der VS.-Nr " + H.NeuNr + " weitergeleitet nach:",
            H.Name,
            H.Strasse,
            H.Land + "-" + H.Plz + " " + H.Ort,
            "Tel.: " + H.Tel,
            "Fax: " + H.Fax,
            "Mit freundlichen Grüßen",
            SettingName};
}

void TRepMaLiefern3::Fuelle(const TRetourenHinweis &H)
{
    const QStringList T = Texte(H);
    for (int i = 0; i < Zeilen.size(); ++i)
        Zeilen[i]->Caption = T.value(i);
    QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
}

void PrintRetourenHinweis(const TRetourenHinweis &H)
{
    TRepMaLiefern3 Rep;
    Rep.Fuelle(H);
    SetzeRptView(Rep.QuickRep1);
    Rep.QuickRep1.Preview();
}
