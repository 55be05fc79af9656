/*
 * Lays out the manifest of trips that have no driver yet, which is why it has neither a driver
 * column nor a done circle. The constructor places the controls with the shared ManifestDruck
 * helpers, and the detail handler refills them from the caller's dataset for each row. Vorbereiten
 * completes head and printer and must be called before printing.
 */
#include "shipping/RepManifest2.h"
#include "shipping/RepManifest.h"

#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "platform/db/Dataset.h"

using namespace ManifestDruck;

TReportManifest2::TReportManifest2(TDataSet &Daten) : QuickRep1(QStringLiteral("RepManifest2")), FDaten(Daten)
{
    QuickRep1.ReportTitle = "Fahrermanifest";
    QuickRep1.DataSet = &FDaten;
    ColumnHeader = QuickRep1.CreateBand(rbColumnHeader, "ColumnHeader", 40);
    ColumnHeader->Frame.DrawBottom = true;
    Kopf(ColumnHeader, "laKunde", 0, 1, "Kunde");
    Kopf(ColumnHeader, "laKontakt", 0, 21, "Kontakt");
    Kopf(ColumnHeader, "laAdresse", 208, 1, "Adresse");
    Kopf(ColumnHeader, "laBemerkung", 454, 1, "Bemerkung");
    Kopf(ColumnHeader, "laZeit", 636, 1, "Zeit von - bis");

    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 46);
    DetailBand1->Frame.DrawBottom = true;
    Feld(DetailBand1, "QRFaName", 0, 8, 204);
    Feld(DetailBand1, "QRAnsprech", 0, 26, 204);
    Feld(DetailBand1, "QRFaAdr", 208, 8, 242);
    Feld(DetailBand1, "QRPLZOrt", 208, 26, 242);
    Feld(DetailBand1, "QRBemerkung", 454, 8, 174);
    // Start, dash and end adjoin at 632, 672 and 680 and end at 720, the same right edge as the
    // label below them (632 + 88).
    Feld(DetailBand1, "QRZeitVon", 632, 8, 40);
    Feld(DetailBand1, "QRStrich", 672, 8, 8)->Caption = "-";
    Feld(DetailBand1, "QRZeitBis", 680, 8, 40);
    Feld(DetailBand1, "QRCityLetter", 632, 26, 88);
    DetailBand1->BeforePrint = [this](bool &Drucken) {
        const auto S = [this](const char *F) { return FDaten.FieldByName(F).AsString(); };
        // Find's result is used directly, so a renamed label must be renamed here as well.
        const auto Setze = [this](const char *Name, const QString &T) { QuickRep1.Find<TQRLabel>(Name)->Caption = T; };
        Setze("QRFaName", S("FaName"));
        Setze("QRAnsprech", S("Ansprech"));
        Setze("QRFaAdr", S("FaAdr"));
        Setze("QRPLZOrt", S("PLZOrt"));
        Setze("QRBemerkung", S("Bemerkung"));
        Setze("QRZeitVon", Zeit(FDaten.FieldByName("ZeitVon")));
        Setze("QRZeitBis", Zeit(FDaten.FieldByName("ZeitBis")));
        // Only the flag value 100 earns the mark; other rows write an empty text over what the
        // previous row left.
        Setze("QRCityLetter", FDaten.FieldByName("Flag").AsInteger() == 100 ? QStringLiteral("City Letter") : QString());
        Drucken = true;
    };
}

void TReportManifest2::Vorbereiten()
{
    SetReportKopf(&QuickRep1, "Fahrermanifest", "(nicht zugewiesen)");
    QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
}
