/*
 * Prints the delivery manifest, grouped by driver, with a parcel total for each driver and one for
 * all. The constructor only builds the bands and their handlers; Oeffne has to open the query
 * before the preview runs through the rows. The detail band adds to FSummeFahrer and FSumme, which
 * the group footer and the summary then print.
 */
#include "shipping/RLiefFahrer.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"

// The trailing blank is part of the result, as the callers append their text directly. Zero takes
// the plural.
QString TRepLiefFahrer::PaketText(int Anzahl)
{
    return Anzahl == 1 ? QStringLiteral("1 Paket ") : FormatFloat("#,##0", Anzahl) + " Pakete ";
}

TRepLiefFahrer::TRepLiefFahrer() : QuickRep1(QStringLiteral("RepLiefFahrer"))
{
    Query.SetDatabaseName(DM->DatabaseTWName);
    QuickRep1.ReportTitle = "Ausliefermanifest";
    QuickRep1.DataSet = &Query;
    // The height of A4 is given as the width, which makes the page landscape.
    QuickRep1.Page.Paper = QSizeF(TQRPrinter::A4Hoehe, TQRPrinter::A4Breite);
    QuickRep1.Font.Name = "Arial";
    QuickRep1.Font.Size = 9;
    SetReportKopf(&QuickRep1, "Ausliefermanifest", QString());

    struct TSpalte {
        const char *Titel, *Name;
        double Left, Width;
    };
    // Each entry makes a title and a detail label at the same left edge, with a gap of 5 between
    // columns: 105 plus 60 gives 165, and the next starts at 170. The detail handler finds the
    // labels by these names, so both places must change together.
    const TSpalte Spalten[] = {{"Auftrag", "QRAuftrNr", 0, 100},       {"Termin", "QRTermin", 105, 60},
                               {"Gewicht", "QRGewicht", 170, 80},      {"Anzahl", "QRAnzahl", 255, 50},
                               {"Empfänger", "QRFaName", 310, 250},    {"Adresse", "QRFaAdr", 565, 250},
                               {"Destination", "QRDestination", 820, 240}};
    auto *Kopf = QuickRep1.CreateBand(rbColumnHeader, "ColumnHeader", 20);
    Kopf->Frame.DrawBottom = true;
    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 18);
    for (const TSpalte &S : Spalten) {
        Kopf->Add<TQRLabel>(QString("Titel") + S.Name, S.Left, 2, S.Width, 16)->Caption = QString::fromUtf8(S.Titel);
        DetailBand1->Add<TQRLabel>(S.Name, S.Left, 1, S.Width, 16);
    }
    GroupFahrer = QuickRep1.CreateGroup("GroupFahrer", 22);
    GroupFahrer->ExpressionField = "MaNr";
    LabelFahrer = GroupFahrer->Add<TQRLabel>("LabelFahrer", 0, 3, 400, 16);
    LabelFahrer->Font.Bold = true;
    // Starts each driver at zero. The name is kept in a member so that the footer does not have to
    // read it from the query.
    GroupFahrer->BeforePrint = [this](bool &) {
        FName = Query.FieldByName("MaName").AsString();
        FSummeFahrer = 0;
        LabelFahrer->Caption = "Fahrer: " + FName;
    };
    DetailBand1->BeforePrint = [this](bool &) {
        auto S = [this](const char *F) { return Query.FieldByName(F).AsString(); };
        auto Setze = [this](const char *Name, const QString &T) { QuickRep1.Find<TQRLabel>(Name)->Caption = T; };
        const int Anzahl = Query.FieldByName("Anzahl").AsInteger();
        FSummeFahrer += Anzahl;
        FSumme += Anzahl;
        Setze("QRAuftrNr", S("AuftrNr"));
        Setze("QRTermin", S("LiefTermin") + " h");
        Setze("QRGewicht", FormatFloat("#,##0.0", Query.FieldByName("Gewicht").AsFloat()) + " kg");
        Setze("QRAnzahl", QString::number(Anzahl));
        Setze("QRFaName", S("FaName"));
        Setze("QRFaAdr", S("FaAdr"));
        Setze("QRDestination", S("FaLand") + "-" + S("FaPLZ") + " " + S("FaOrt"));
    };
    GroupFooter = QuickRep1.CreateBand(rbGroupFooter, "GroupFooter", 26);
    GroupFahrer->FooterBand = GroupFooter;
    GroupFooter->Frame.DrawTop = true;
    LabelFahrerSumme = GroupFooter->Add<TQRLabel>("LabelFahrerSumme", 0, 4, 500, 16);
    GroupFooter->BeforePrint = [this](bool &) {
        LabelFahrerSumme->Caption =
            PaketText(FSummeFahrer) + "für " + (FName.isEmpty() ? QStringLiteral("diesen Fahrer") : "Fahrer " + FName);
    };
    Summary = QuickRep1.CreateBand(rbSummary, "Summary", 26);
    LabelSumme = Summary->Add<TQRLabel>("LabelSumme", 0, 4, 500, 16);
    LabelSumme->Font.Bold = true;
    Summary->BeforePrint = [this](bool &) { LabelSumme->Caption = PaketText(FSumme) + "insgesamt"; };
    // Clears what an earlier pass left; otherwise a second pass over the rows would add to the old
    // totals.
    QuickRep1.BeforePrint = [this](bool &) {
        FName.clear();
        FSumme = FSummeFahrer = 0;
    };
}

bool TRepLiefFahrer::Oeffne()
{
    try {
        // Weights are summed over the rows of an order, but the parcel count is taken with MAX:
        // three rows that each say 3 give 3, not 9. The inner join drops deliveries without a
        // matching driver. MaNr must lead the sort order, as the report starts a new group
        // whenever it changes.
        SqlRun::Oeffne(Query,
                       "SELECT L.AuftrNr, MAX(L.AuftrLieferDat) AS LiefDat, MIN(L.AuftrLieferzeit) AS LiefTermin, "
                       "SUM(L.PaketGewicht) AS Gewicht, MAX(L.PaketAnzahl) AS Anzahl, MAX(L.FaName) AS FaName, "
                       "MAX(L.FaAdr) AS FaAdr, MAX(L.FaLand) AS FaLand, MAX(L.FaPLZ) AS FaPLZ, MAX(L.FaOrt) AS FaOrt, "
                       "MAX(M.MaName) AS MaName, M.MaNr FROM Liefern L INNER JOIN Mitarbei M ON M.MaNr = L.FahrerNr "
                       "GROUP BY M.MaNr, L.AuftrNr, L.FaPLZ ORDER BY M.MaNr, L.FaPLZ, L.AuftrNr");
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Erstellen des Reportes:\r\n" + e.Message(), mtError, mbOK);
        return false;
    }
    return true;
}

bool PrintLiefFahrer()
{
    TRepLiefFahrer Rep;
    Rep.QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
    // Oeffne has already shown the error when it fails, so only the preview is skipped; the result
    // is true either way.
    if (Rep.Oeffne()) {
        SetzeRptView(Rep.QuickRep1);
        Rep.QuickRep1.Preview();
    }
    return true;
}
