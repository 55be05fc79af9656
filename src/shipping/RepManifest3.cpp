/*
 * Lays out one driver's pick-up list, with taller rows than the other two manifests to hold phone
 * number and vehicle. The constructor places the controls through the shared ManifestDruck
 * helpers, and the detail handler fills them per row, asking DM for the vehicle name. The caller
 * sets FahrerName, then calls Vorbereiten, then prints; the dataset must outlive the report.
 */
#include "shipping/RepManifest3.h"
#include "shipping/RepManifest.h"

#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"

using namespace ManifestDruck;

TReportManifest3::TReportManifest3(TDataSet &Daten) : QuickRep1(QStringLiteral("RepManifest3")), FDaten(Daten)
{
    QuickRep1.ReportTitle = "Fahrermanifest-Abholen";
    QuickRep1.DataSet = &FDaten;
    ColumnHeader = QuickRep1.CreateBand(rbColumnHeader, "ColumnHeader", 40);
    ColumnHeader->Frame.DrawBottom = true;
    Kopf(ColumnHeader, "laKunde", 0, 1, "Kunde");
    Kopf(ColumnHeader, "laKontakt", 0, 21, "Kontakt");
    Kopf(ColumnHeader, "laAdresse", 232, 1, "Adresse");
    Kopf(ColumnHeader, "laZeit", 568, 1, "Zeit von - bis");
    Kopf(ColumnHeader, "laFahrzeug", 568, 21, "Fahrzeug");
    Kopf(ColumnHeader, "laErl", 690, 3, "Erl.");

    // Three text lines start at 8, 28 and 48; the last ends at 66, just inside the height of 68.
    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 68);
    DetailBand1->Frame.DrawBottom = true;
    Feld(DetailBand1, "QRFaName", 0, 8, 227, true);
    Feld(DetailBand1, "QRAnsprech", 0, 28, 227);
    Feld(DetailBand1, "QRFaTel", 0, 48, 227);
    Feld(DetailBand1, "QRFaAdr", 231, 8, 332, true);
    Feld(DetailBand1, "QRPLZOrt", 231, 28, 332);
    Feld(DetailBand1, "QRBemerkungText", 231, 48, 76)->Caption = "Bemerkung:";
    Feld(DetailBand1, "QRBemerkung", 308, 48, 255);
    Feld(DetailBand1, "QRZeitVon", 567, 8, 40, true);
    Feld(DetailBand1, "QRStrich", 607, 8, 8, true)->Caption = "-";
    Feld(DetailBand1, "QRZeitBis", 615, 8, 42, true);
    Feld(DetailBand1, "QRCityLetter", 567, 28, 120);
    Feld(DetailBand1, "QRFahrzeug", 568, 48, 120);
    // The circle has no label over it, unlike in TReportManifest, so the handler never reads a
    // done state.
    auto *K = DetailBand1->Add<TQRImage>("QRKreis", 690, 8, 24, 24);
    K->Picture = Kreis();
    K->Stretch = true;
    DetailBand1->BeforePrint = [this](bool &Drucken) {
        const auto S = [this](const char *F) { return FDaten.FieldByName(F).AsString(); };
        const auto Setze = [this](const char *Name, const QString &T) { QuickRep1.Find<TQRLabel>(Name)->Caption = T; };
        Setze("QRFaName", S("FaName"));
        Setze("QRAnsprech", S("Ansprech"));
        Setze("QRFaTel", S("FaTel"));
        Setze("QRFaAdr", S("FaAdr"));
        Setze("QRPLZOrt", S("PLZOrt"));
        Setze("QRBemerkung", S("Bemerkung"));
        Setze("QRZeitVon", Zeit(FDaten.FieldByName("ZeitVon")));
        Setze("QRZeitBis", Zeit(FDaten.FieldByName("ZeitBis")));
        Setze("QRCityLetter", FDaten.FieldByName("Flag").AsInteger() == 100 ? QStringLiteral("City Letter") : QString());
        // the vehicle kind's name, "PKW" without one; nothing for a value that is no number
        const TField &Art = FDaten.FieldByName("ZuArtId");
        // toInt returns 0 on failure, so Zahl is needed to tell a real 0 from unreadable text: " 7
        // " gives 7 and true, "abc" gives 0 and false.
        bool Zahl = false;
        const int Id = Art.AsString().trimmed().toInt(&Zahl);
        QString Fahrzeug;
        if (!Art.IsNull() && Zahl) {
            DM->GetKfzBezeichnung(Id, Fahrzeug);
            if (Fahrzeug.isEmpty())
                Fahrzeug = "PKW";
        }
        // Written for each row, even when empty, so that the vehicle of the row before does not
        // stay.
        Setze("QRFahrzeug", Fahrzeug);
        Drucken = true;
    };
}

// FahrerName is read here and not at print time, so a later change of it does not reach the head.
void TReportManifest3::Vorbereiten()
{
    SetReportKopf(&QuickRep1, "Fahrermanifest-Abholen für", FahrerName);
    QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
}
