/*
 * Produces a one-page letter telling the sending station that a parcel is not at hand. The
 * constructor creates a fixed column of empty labels, Fuelle writes the text from the query's
 * current row into them, and Texte reads the same captions back. PrintVerlustmeldung fills a local
 * report, sets up its view and previews it.
 */
#include "shipping/RepMaLiefern2.h"

#include "base/DL_RPT.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"

namespace {
// Must match the number of entries in Fuelle's list, blank lines included; a further entry would
// find no label and be lost.
constexpr int AnzahlZeilen = 16;
}

TRepMaLiefern2::TRepMaLiefern2() : QuickRep1(QStringLiteral("RepMaLiefern2"))
{
    QuickRep1.ReportTitle = "Verlustmeldung";
    QuickRep1.Font.Name = "Arial";
    QuickRep1.Font.Size = 12;
    // The last label runs from 20 + 15 * 24 = 380 to 400, inside the band height of 444.
    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 24 * AnzahlZeilen + 60);
    for (int i = 0; i < AnzahlZeilen; ++i) {
        auto *L = DetailBand1->Add<TQRLabel>(QString("QRLabel%1").arg(i + 1), 40, 20 + i * 24, 600, 20);
        L->Font = QuickRep1.Font;
        Zeilen << L;
    }
    SetReportKopf(&QuickRep1, "Verlustmeldung", QString());
}

void TRepMaLiefern2::Fuelle(TQuery &Q)
{
    auto S = [&Q](const char *F) { return Q.FieldByName(F).AsString(); };
    QString Name, Strasse, Land, Plz, Ort, Telefon, Fax;
    DM->GetStatDaten(Q.FieldByName("AuftrStationVon").AsInteger(), Name, Strasse, Land, Plz, Ort, Telefon, Fax);
    // Pads to two digits: parcel 3 of 12 prints as "03/12".
    const auto Zwei = [](int n) { return QString("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QStringList T = {
        "An Station: " + Name,
        "Tel.: " + Telefon,
        "Fax: " + Fax,
        QString(),
        "Packstück: " + Zwei(Q.FieldByName("PaketNr").AsInteger()) + "/" +
            Zwei(Q.FieldByName("PaketAnzahl").AsInteger()) + ", zur Versandscheinnummer " + S("AuftrNr"),
        "mit dem Empfängerdaten:",
        S("FaName"),
        S("FaAnsprech"),
        S("FaAdr"),
        S("FaLand") + " - " + S("FaPLZ") + " " + S("FaOrt"),
        "liegt bei " + SettingName + ", am " + FmtDatum(Heute()) + " um " + Jetzt().time().toString("HH:mm") + " Uhr",
        "nicht vor!",
        "Wir bitten um Überprüfung. Rufen Sie uns ggf. zurück.",
        QString(),
        "Mit freundlichen Grüßen",
        SettingName,
    };
    // value() yields an empty string past the end of the list, so a surplus label would stay
    // blank.
    for (int i = 0; i < Zeilen.size(); ++i)
        Zeilen[i]->Caption = T.value(i);
    QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
}

QStringList TRepMaLiefern2::Texte() const
{
    QStringList R;
    for (const TQRLabel *L : Zeilen)
        R << L->Caption;
    return R;
}

void PrintVerlustmeldung(TQuery &Q)
{
    TRepMaLiefern2 Rep;
    Rep.Fuelle(Q);
    SetzeRptView(Rep.QuickRep1);
    Rep.QuickRep1.Preview();
}
