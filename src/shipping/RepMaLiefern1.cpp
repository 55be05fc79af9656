/*
 * Builds a driver's delivery manifest that prints one block per consignment out of one or more
 * query rows. OeffneManifestAuswahl opens the rows; the constructor lays out the bands and puts
 * the printing logic into their BeforePrint handlers, and Setze then supplies driver and date.
 * While the report runs, the group band clears the weight, the hidden detail band collects rows
 * into FBlock and FGewicht, and the group footer with its child bands prints the result. The
 * handlers capture this and read the caller's query, so both objects must stay in place until
 * printing ends.
 */
#include "shipping/RepMaLiefern1.h"

#include "data/AllgFunktionen.h"
#include "data/QovDivTexte.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"

#include <QLocale>

// FahrerReiheNr alone decides the row order, and with it the order in which consignments reach the
// report's grouping on AuftrNr.
void OeffneManifestAuswahl(TQuery &Q, int FahrerNr)
{
    SqlRun::Oeffne(Q, "SELECT Liefern.*  FROM Liefern  WHERE FahrerNr = :Fahrer AND Flag = 0 AND Liefern.Erledigt = "
                      "False  ORDER BY FahrerReiheNr",
                   {{"Fahrer", FahrerNr}});
}

// Swaps each blank for U+00A0 and each hyphen for U+2011, which look alike but allow no line
// break.
QString TRepMaLiefern1::OhneUmbruch(const QString &Text)
{
    QString T = Text;
    T.replace(QLatin1Char(' '), QChar(0x00A0));
    T.replace(QLatin1Char('-'), QChar(0x2011));
    return T;
}

TRepMaLiefern1::TRepMaLiefern1(TQuery &Auswahl) : QuickRep1(QStringLiteral("RepMaLiefern1")), FQ(Auswahl)
{
    QuickRep1.ReportTitle = "Ausliefermanifest";
    QuickRep1.DataSet = &FQ;
    QuickRep1.Font.Name = "Arial";
    QuickRep1.Font.Size = 10;
    const double B = QuickRep1.ContentWidth();

    ColumnHeader = QuickRep1.CreateBand(rbColumnHeader, "ColumnHeader", 24);
    LabelManifest = ColumnHeader->Add<TQRLabel>("LabelManifest", 0, 4, 400, 18);
    auto *Seite = ColumnHeader->Add<TQRSysData>("SysSeite", B - 100, 4, 100, 18);
    Seite->Data = qrsPageNumber;
    Seite->Text = "Seite: ";
    Seite->Alignment = taRightJustify;
    Seite->AutoSize = false;
    ColumnHeader->Frame.DrawBottom = true;

    // The weight must return to zero before a consignment's first row, or the previous block's
    // kilograms would be carried on. The band itself prints nothing.
    GroupAuftrag = QuickRep1.CreateGroup("GroupAuftrag", 1);
    GroupAuftrag->ExpressionField = "AuftrNr";
    GroupAuftrag->BeforePrint = [this](bool &Drucken) {
        FGewicht = 0;
        Drucken = false;
    };
    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 1);
    // Collects without printing. The weight adds up over the rows, while the texts are
    // overwritten, so the footer shows those of the consignment's last row: weights of 2.5 and 4.0
    // end as 6.5 kg.
    DetailBand1->BeforePrint = [this](bool &Drucken) {
        FGewicht += FQ.FieldByName("PaketGewicht").AsFloat();
        auto S = [this](const char *F) { return FQ.FieldByName(F).AsString(); };
        FBlock.FaName = S("FaName");
        FBlock.FaAnsprech = S("FaAnsprech");
        FBlock.FaAdr = S("FaAdr");
        FBlock.PLZOrt = S("FaPLZ") + "  " + S("FaOrt");
        FBlock.LieferName3 = S("LieferName3");
        FBlock.AuftrNr = S("AuftrNr");
        FBlock.Zeitfenster = FmtZeitfensterStr(S("LieferZeitVon"), S("AuftrLieferZeit"), false);
        const int SendArt = FQ.FieldByName("SendArtNr").AsInteger();
        // Values below 0x8000 (32768) clear the text, so a mark from an earlier row does not
        // linger.
        FBlock.Austausch = SendArt >= 0x8000 ? QStringLiteral("Austausch") : QString();
        const QString Tel = S("FaTel");
        // Without a phone number the prefix is dropped too and the line holds just the remark.
        FBlock.Telefon = (Tel.isEmpty() ? QString() : "Tel.: " + Tel + " ") + S("AuftrBemerkung");
        FBlock.SonderLstg = FQ.FieldByName("AuftrSonderLstg").AsInteger();
        Drucken = false;
    };

    GroupFooter = QuickRep1.CreateBand(rbGroupFooter, "GroupFooter", 64);
    GroupAuftrag->FooterBand = GroupFooter;
    GroupFooter->Frame.DrawTop = true;
    struct TFeld {
        const char *Name;
        double Left, Top, Width;
        TAlignment Ausrichtung;
    };
    const TFeld Felder[] = {{"QRFaName", 0, 2, 330, taLeftJustify},       {"QRFaAnsprech", 0, 18, 330, taLeftJustify},
                            {"QRFaAdr", 0, 34, 330, taLeftJustify},       {"QRPLZOrt", 0, 50, 330, taLeftJustify},
                            {"QRLieferName3", 340, 50, 200, taLeftJustify}, {"QRAuftrNr", B - 130, 2, 130, taRightJustify},
                            {"QRZeitfenster", 340, 2, 120, taLeftJustify}, {"QRAnzahl", 470, 2, 60, taLeftJustify},
                            {"QRAustausch", 540, 18, 80, taLeftJustify},  {"QRGewicht", B - 130, 18, 130, taRightJustify},
                            {"QRTelefon", 340, 34, B - 340, taLeftJustify}};
    for (const TFeld &F : Felder) {
        auto *L = GroupFooter->Add<TQRLabel>(F.Name, F.Left, F.Top, F.Width, 16);
        L->Alignment = F.Ausrichtung;
        // Right-aligned labels keep their fixed width so that their text ends at the content edge:
        // B - 130 plus 130 is B.
        L->AutoSize = F.Ausrichtung == taLeftJustify;
    }
    // The local Setze hides the member function of that name. The parcel count is asked from DM by
    // consignment and driver instead of counting rows, so FahrerNr must be set before printing
    // starts.
    GroupFooter->BeforePrint = [this](bool &Drucken) {
        auto Setze = [this](const char *Name, const QString &T) {
            if (auto *L = QuickRep1.Find<TQRLabel>(Name))
                L->Caption = T;
        };
        Setze("QRFaName", OhneUmbruch(FBlock.FaName));
        Setze("QRFaAnsprech", OhneUmbruch(FBlock.FaAnsprech));
        Setze("QRFaAdr", OhneUmbruch(FBlock.FaAdr));
        Setze("QRPLZOrt", OhneUmbruch(FBlock.PLZOrt));
        Setze("QRLieferName3", OhneUmbruch(FBlock.LieferName3));
        Setze("QRAuftrNr", OhneUmbruch(FBlock.AuftrNr));
        Setze("QRZeitfenster", FBlock.Zeitfenster);
        Setze("QRAnzahl", QString::number(DM->GetAuslieferPaketAnzahl(FBlock.AuftrNr, FahrerNr)) + " St.");
        Setze("QRAustausch", FBlock.Austausch);
        Setze("QRGewicht", FormatFloat("#,##0.0", FGewicht) + " kg");
        Setze("QRTelefon", OhneUmbruch(FBlock.Telefon));
        Drucken = true;
    };

    ChildService = QuickRep1.CreateChildBand(GroupFooter, "ChildService", 18);
    LabelService = ChildService->Add<TQRLabel>("LabelService", 0, 1, B, 16);
    LabelService->AutoSize = false;
    LabelService->WordWrap = true;
    ChildService->BeforePrint = [this](bool &Drucken) {
        QStringList Namen;
        // Tests bits 0 to 30; a mask of 5 looks up the names of 1 and 4. The 64-bit counter can
        // step past 0x40000000 and end the loop, where a 32-bit int would overflow.
        for (int64_t Bit = 1; Bit <= 0x40000000; Bit <<= 1)
            if (FBlock.SonderLstg & Bit)
                Namen << GetSonderLstgNameFR(Bit);
        // Bits without a name are removed so that they leave no stray commas. If nothing remains,
        // the band is suppressed.
        Namen.removeAll(QString());
        LabelService->Caption = Namen.join(", ");
        Drucken = !LabelService->Caption.isEmpty();
    };
    ChildUnterschrift = QuickRep1.CreateChildBand(ChildService, "ChildUnterschrift", 46);
    ChildUnterschrift->Add<TQRLabel>("QRDatum", 0, 6, 120, 16)->Caption = "Datum __.__.__";
    ChildUnterschrift->Add<TQRLabel>("QRUhrzeit", 150, 6, 120, 16)->Caption = "Uhrzeit ___:___";
    ChildUnterschrift->Add<TQRLabel>("QRUnterschrift", 300, 6, 260, 16)->Caption =
        "Unterschrift ______________________";
    ChildUnterschrift->Add<TQRLabel>("QRBlockschrift", 300, 26, 300, 16)->Caption =
        "Blockschrift __,__,__,__,__,__,__,__,__,__,__";
    ChildZustand = QuickRep1.CreateChildBand(ChildUnterschrift, "ChildZustand", 20);
    ChildZustand->Add<TQRLabel>("QRZustand", 0, 2, 300, 16)->Caption = "Sendung in einwandfreiem Zustand erhalten";
}

// Call this before printing. The German locale is fixed, so a Monday reads "Montag" whatever
// language the workstation uses.
void TRepMaLiefern1::Setze(const QString &Name, const QString &Nr, const QDate &ManifestDatum)
{
    FahrerName = Name;
    FahrerNr = Nr;
    Datum = ManifestDatum;
    SetReportKopf(&QuickRep1, "Ausliefermanifest für", FahrerName);
    LabelManifest->Caption =
        "Manifest: " + QLocale(QLocale::German).dayName(Datum.dayOfWeek(), QLocale::LongFormat) + ", den " +
        FmtDatum(Datum);
}
