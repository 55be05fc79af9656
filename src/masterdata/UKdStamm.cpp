/*
 * Builds and previews a customer's master sheet, and starts the price report for customers with
 * discounts. The TReportKdStamm constructor lays out a chain of bands with empty, named labels;
 * Fuelle and its helpers later find these labels by name and write the captions. The names
 * therefore tie layout and data together and must be changed on both sides. PrintKdStamm runs the
 * order: construct, fill, set the heading and printer, preview.
 */
#include "masterdata/UKdStamm.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/SettingsTabelle.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/NichtVerfuegbar.h"

namespace {

// Arial 13 pixels
constexpr double Schrift = 9.75;

// Addresses are joined as country, postcode and town; with no country, " 20095 Hamburg" becomes
// "20095 Hamburg".
QString OhneFuehrendesBlank(const QString &T) { return T.startsWith(' ') ? T.mid(1) : T; }

// The index is the block number that Fuelle passes to FuelleAdresse: 0 for the invoice address, 1
// and 2 for the pickup addresses. AdressX uses the same index.
const char *const AdressTitel[] = {"Rechnungsadresse", "Abholadresse 1", "Abholadresse 2"};
constexpr double AdressX[] = {8, 243, 481};

} // namespace

// Takes over the report font as it stands at the time of the call, so QuickRep1.Font has to be set
// before the first label. Bold is set after the copy, which would otherwise overwrite it.
TQRLabel *TReportKdStamm::Label(TQRBand *Band, const QString &Name, double X, double Y, const QString &Text, bool Fett)
{
    auto *L = Band->Add<TQRLabel>(Name, X, Y, 0, 16);
    L->Caption = Text;
    L->Font = QuickRep1.Font;
    L->Font.Bold = Fett;
    return L;
}

TReportKdStamm::TReportKdStamm()
{
    QuickRep1.ReportTitle = "Kunden-Stammblatt";
    QuickRep1.Font.Name = "Arial";
    // At 96 dpi, 13 pixels are 13 * 72 / 96 = 9.75 points.
    QuickRep1.Font.Size = Schrift;
    QuickRep1.Page.LeftMargin = QuickRep1.Page.RightMargin = 38;
    QuickRep1.Page.TopMargin = QuickRep1.Page.BottomMargin = 38;

    DetailBand1 = QuickRep1.CreateBand(rbDetail, "DetailBand1", 223);
    // Each row gives a title, its position and the name of the value label beside it. Fuelle and
    // FuelleKontakte look up the last column, so a misspelt name there finds no label.
    const struct {
        const char *Titel;
        double X, Y;
        const char *Wert;
    } Kopf[] = {{"Kd-Nr.:", 8, 16, "QRFaNr"},          {"Firma:", 8, 36, "QRFaName"},
                {"Branche:", 8, 76, "QRBranche"},      {"Straße:", 8, 116, "QRStrasse"},
                {"PLZ / Ort:", 8, 136, "QRPlzOrt"},    {"Telefon:", 8, 176, "QRTelefon"},
                {"Telefax:", 8, 196, "QRFax"},         {"Kontakte:", 398, 16, "QRKontakt1"},
                {"Akquisiteur:", 398, 136, "QRAkquisiteur"}, {"DS Konto:", 398, 156, "QRDSKonto"},
                {"Tägl. Anfahrt:", 398, 176, "QRAnfahrt"},   {"Rating:", 398, 196, "QRRating"}};
    for (const auto &K : Kopf) {
        Label(DetailBand1, QString("Titel") + K.Wert, K.X, K.Y, QString::fromUtf8(K.Titel), true);
        // The value column follows from the title column: titles at 8 have their values at 72,
        // titles at 398 have theirs at 489.
        Label(DetailBand1, K.Wert, K.X < 300 ? 72 : 489, K.Y);
    }
    Label(DetailBand1, "QRFaName2", 72, 56);
    // Contact 1 comes from the table above. The others follow 20 apart, from 36 for i = 2 to 116
    // for i = 6, which ends just above "Akquisiteur" at 136.
    for (int i = 2; i <= 6; ++i)
        Label(DetailBand1, QString("QRKontakt%1").arg(i), 489, 16 + 20 * (i - 1));
    auto *Linie = DetailBand1->Add<TQRShape>("LinieDetail", 384, 0, 1, 223);
    Linie->Shape = qrsVertLine;

    ChildAdressen = QuickRep1.CreateChildBand(DetailBand1, "ChildAdressen", 181);
    for (int b = 0; b < 3; ++b) {
        const double X = AdressX[b];
        Label(ChildAdressen, QString("TitelAdresse%1").arg(b), X, 16, AdressTitel[b], true);
        // The names combine block and line, such as "QRAdr1Tel"; FuelleAdresse composes them the
        // same way.
        for (const auto &[Zeile, Y] : {std::pair{"Name", 36}, {"Kontakt", 56}, {"Strasse", 76}, {"Ort", 106},
                                       {"Tel", 136}, {"Fax", 156}})
            Label(ChildAdressen, QString("QRAdr%1%2").arg(b).arg(Zeile), X, Y);
    }
    for (double X : {220.0, 460.0}) {
        auto *L = ChildAdressen->Add<TQRShape>(QString("LinieAdresse%1").arg(X), X, 0, 1, 181);
        L->Shape = qrsVertLine;
    }

    ChildBank = QuickRep1.CreateChildBand(ChildAdressen, "ChildBank", 61);
    const struct {
        const char *Titel;
        double X;
        const char *Wert;
    } Bank[] = {{"Konto:", 8, "QRKonto"},           {"BLZ:", 88, "QRBLZ"},         {"Bank:", 167, "QRBank"},
                {"Rechnungsart:", 397, "QRRechArt"}, {"Zahlart:", 490, "QRZahlart"}, {"Währung:", 574, "QRWaehrung"}};
    for (const auto &B : Bank) {
        Label(ChildBank, QString("Titel") + B.Wert, B.X, 16, QString::fromUtf8(B.Titel), true);
        Label(ChildBank, B.Wert, B.X, 36);
    }

    ChildBemerkung = QuickRep1.CreateChildBand(ChildBank, "ChildBemerkung", 68);
    Label(ChildBemerkung, "TitelBemerkung", 8, 16, "Bemerkung", true);
    auto *Memo = ChildBemerkung->Add<TQRMemo>("QRBemerkung", 8, 36, 700, 30);
    Memo->Font = QuickRep1.Font;
    // The memo keeps its width of 700 and wraps within it; AutoStretch lets a long remark grow
    // beyond the height of 30.
    Memo->AutoSize = false;
    Memo->WordWrap = true;
    Memo->AutoStretch = true;

    ChildLinien = QuickRep1.CreateChildBand(ChildBemerkung, "ChildLinien", 316);
    Label(ChildLinien, "TitelWeitere", 8, 16, "Weitere Bemerkungen:", true);
    // Thirteen ruled rows from Y = 56 to 56 + 20 * 12 = 296, which fits the band height of 316.
    // Each row has a short line from 8 to 97 and a long one from 112 to 718.
    for (int i = 0; i < 13; ++i) {
        const double Y = 56 + 20 * i;
        for (const auto &[X, B] : {std::pair{8.0, 89.0}, {112.0, 606.0}}) {
            auto *L = ChildLinien->Add<TQRShape>(QString("Linie%1_%2").arg(i).arg(X), X, Y, B, 1);
            L->Shape = qrsHorLine;
            L->PenColor = Qt::gray;
        }
    }
}

// Searches the labels first, then the memos. An unknown name gives the same empty string as a
// label that was not filled.
QString TReportKdStamm::Text(const QString &Name) const
{
    if (auto *L = QuickRep1.Find<TQRLabel>(Name))
        return L->Caption;
    if (auto *M = QuickRep1.Find<TQRMemo>(Name))
        return M->Lines.join('\n');
    return QString();
}

// Uses a query of its own because Fuelle still has the customer row open in DM->Firmen while this
// runs.
void TReportKdStamm::FuelleKontakte(int FaNr)
{
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "Select KonName, KonTel1 From Kontakt\nWhere FaNr = :FaNr\nOrder By KonName", {{"FaNr", FaNr}});
        Q->First();
        // The sheet has six places, so contacts after the sixth in name order are not printed;
        // with fewer, the remaining labels stay empty.
        for (int i = 1; i <= 6 && !Q->Eof(); ++i, Q->Next()) {
            const QString Tel = Q->FieldByName("KonTel1").AsString();
            QuickRep1.Find<TQRLabel>(QString("QRKontakt%1").arg(i))->Caption =
                Q->FieldByName("KonName").AsString() + (Tel.isEmpty() ? QString() : "  " + Tel);
        }
        Q->Close();
    } catch (const EDatabaseError &) {
        Q->Close(); // the contacts stay empty
    }
}

// Fills one of the three address columns; Block must be 0 to 2 to match the labels made in the
// constructor. Number 0 means no address, and an unknown number leaves the column empty as well.
void TReportKdStamm::FuelleAdresse(int Block, int AdrNr)
{
    if (AdrNr == 0)
        return;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "Select * From Adressen\nWHERE AdrNr = :Nr", {{"Nr", AdrNr}});
        if (!Q->IsEmpty()) {
            auto S = [&](const char *F) { return Q->FieldByName(F).AsString(); };
            auto Setze = [&](const char *Zeile, const QString &T) {
                QuickRep1.Find<TQRLabel>(QString("QRAdr%1%2").arg(Block).arg(Zeile))->Caption = T;
            };
            Setze("Name", S("Name"));
            Setze("Kontakt", S("Kontakt"));
            Setze("Strasse", S("AdrStrasse"));
            Setze("Ort", OhneFuehrendesBlank(S("Land") + " " + S("PLZ") + " " + S("Ort")));
            // The prefix is tied to the value, so a missing number leaves no lone "Tel: " on the
            // sheet.
            Setze("Tel", S("Tel").isEmpty() ? QString() : "Tel: " + S("Tel"));
            Setze("Fax", S("Fax").isEmpty() ? QString() : "Fax: " + S("Fax"));
        }
        Q->Close();
    } catch (const EDatabaseError &) {
        Q->Close(); // the block stays empty
    }
}

// The customer row stays open in DM->Firmen until the end, because the later lookups take their
// keys from it. An error on that row stops the filling at that point, and labels already set keep
// their text.
void TReportKdStamm::Fuelle(int FaNr, const QString &Branche)
{
    auto Setze = [&](const char *Name, const QString &T) { QuickRep1.Find<TQRLabel>(Name)->Caption = T; };
    TQuery &K = DM->Firmen;
    try {
        SqlRun::Oeffne(K, "Select * From Firmen\nWHERE FaNr = :FaNr", {{"FaNr", FaNr}});
        // An unknown customer number leaves every label empty and shows no message; PrintKdStamm
        // still opens the preview.
        if (K.IsEmpty()) {
            K.Close();
            return;
        }
        auto S = [&](const char *F) { return K.FieldByName(F).AsString(); };
        auto I = [&](const char *F) { return K.FieldByName(F).AsInteger(); };
        Setze("QRFaNr", S("FaNr"));
        Setze("QRFaName", S("FaName"));
        Setze("QRFaName2", S("FaName2"));
        Setze("QRBranche", Branche);
        Setze("QRStrasse", S("FaAdrStrasse"));
        Setze("QRPlzOrt", OhneFuehrendesBlank(S("FaAdrLand") + " " + S("FaAdrPLZ") + " " + S("FaAdrOrt")));
        Setze("QRTelefon", S("FaTelefon"));
        Setze("QRFax", S("FaFax"));
        Setze("QRRating", S("Rating"));
        QuickRep1.Find<TQRMemo>("QRBemerkung")->Lines = S("Bemerkung").split('\n');
        FuelleKontakte(FaNr);

        // One query serves all the Lies calls in turn. Lies opens it, runs Mit only if a row was
        // found and closes it again, so Mit has to read its columns from Q inside the call.
        const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
        // each lookup on its own: a failure leaves only its places empty
        auto Lies = [&](const QString &Sql, const QVariantMap &W, const std::function<void()> &Mit) {
            try {
                SqlRun::Oeffne(*Q, Sql, W);
                if (!Q->IsEmpty())
                    Mit();
                Q->Close();
            } catch (const EDatabaseError &) {
                Q->Close();
            }
        };
        // The commission rate belongs to the customer row, not to the employee looked up next. It
        // is printed only together with the name, so a missing employee leaves the whole place
        // empty.
        const double Prozent = K.FieldByName("Prov_Proz").AsFloat();
        Lies("Select * From Mitarbei\nWhere MaNr = :Nr", {{"Nr", I("Aquisiteur")}}, [&] {
            Setze("QRAkquisiteur",
                  Q->FieldByName("MAName").AsString() + "  / " + FormatFloat("##0.00", Prozent) + " %");
        });
        Lies("Select * From Rahmen\nWhere SteuerKtoNr = :Nr", {{"Nr", I("SteuerKtoNr")}}, [&] {
            bool Zahl = false;
            // An account number that parses as a number is printed with digit grouping; anything
            // else appears as stored.
            const double Nr = Q->FieldByName("KtoNummer").AsString().toDouble(&Zahl);
            Setze("QRDSKonto", Zahl ? FormatFloat("#,##0", Nr) : Q->FieldByName("KtoNummer").AsString());
        });
        Lies("Select * From AbholZ\nWhere FaNr = :FaNr", {{"FaNr", FaNr}}, [&] {
            // Each nonzero day column adds its abbreviation in weekday order: MoTag and MiTag set
            // give "Mo Mi ".
            QString Tage;
            for (const auto &[Spalte, Kurz] : {std::pair{"MoTag", "Mo "}, {"DiTag", "Di "}, {"MiTag", "Mi "},
                                               {"DoTag", "Do "}, {"FrTag", "Fr "}, {"SaTag", "Sa "}, {"SoTag", "So "}})
                if (Q->FieldByName(Spalte).AsInteger() != 0)
                    Tage += Kurz;
            Setze("QRAnfahrt", Tage);
        });
        FuelleAdresse(0, I("FaAdrRech"));
        FuelleAdresse(1, I("FaAbhol1"));
        FuelleAdresse(2, I("FaAbhol2"));

        const int RechArt = I("RechArtNr"), ZahlArt = I("ZahlArt"), Waehrung = I("Waehrung");
        const QStringList RechArten{"Dekade", "Monat", "Einzel", "14-tägig", "Täglich"};
        // Invoice types count from 1, so 4 picks RechArten[3], "14-tägig". Values outside 1 to 5
        // leave the place empty instead of indexing past the list.
        Setze("QRRechArt", RechArt >= 1 && RechArt <= 5 ? RechArten[RechArt - 1] : QString());
        Setze("QRZahlart", ZahlArt == 1 ? "Bankeinzug" : ZahlArt == 2 ? "Netto Kasse" : QString());
        const QStringList Waehrungen{"Euro (Summe auch DM)", "nur Euro", "nur DM"};
        // Unlike the invoice types, currencies count from 0, so 0 is a real entry, "Euro (Summe
        // auch DM)".
        Setze("QRWaehrung", Waehrung >= 0 && Waehrung <= 2 ? Waehrungen[Waehrung] : QString());
        QString Konto, BLZ, Bank;
        // Bank data has its own handler so that a failure here costs only these three places. They
        // are cleared together, so no half-read account is printed.
        try {
            if (KontenAltAktiv) {
                DM->GetKonto(I("KontoNr"), Konto, BLZ, Bank);
            } else {
                Konto = S("BankKonto");
                // A bank code of 0 counts as not entered: code and bank name stay empty, while the
                // account number is still shown.
                BLZ = I("BLZ") != 0 ? S("BLZ") : QString();
                Bank = I("BLZ") != 0 ? DM->BLZ2Bank(I("BLZ")) : QString();
            }
        } catch (const EDatabaseError &) {
            DM->TmpQuery.Close();
            Konto.clear();
            BLZ.clear();
            Bank.clear();
        }
        Setze("QRKonto", Konto);
        Setze("QRBLZ", BLZ);
        Setze("QRBank", Bank);
        K.Close();
    } catch (const EDatabaseError &e) {
        K.Close();
        ShowMessageBox(e.Message(), mtInformation, mbOK);
    }
}

// The report lives on the stack, so it exists only until Preview returns.
void PrintKdStamm(int FaNr, const QString &Branche)
{
    TReportKdStamm Rep;
    Rep.Fuelle(FaNr, Branche);
    SetReportKopf(&Rep.QuickRep1, "Kunden-Stammblatt", QString());
    Rep.QuickRep1.PrinterSettings.PrinterIndex = StandardDruckerNr;
    SetzeRptView(Rep.QuickRep1);
    Rep.QuickRep1.Preview();
}

// The query that tests for discounts is also the data source of the report, so it must stay open
// until PrintLieferkonditionen returns.
void PrintKundenPreise(int FaNr, const QString &FaName, const QString &Land)
{
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    bool Rabatt = false;
    try {
        SqlRun::Oeffne(*Q, "Select * From Rabatte\nWhere FaNr = :FaNr", {{"FaNr", FaNr}});
        Rabatt = !Q->IsEmpty();
    } catch (const EDatabaseError &) {
        Q->Close(); // unreadable discounts count as none
    }
    if (!Rabatt) {
        Q->Close();
        ShowMessageBox("Dieser Kunde wird nach den Listenpreisen abgerechnet!", mtInformation, mbOK);
        return;
    }
    // Puts the query on the first discount row before handing it over.
    Q->First();
    PrintLieferkonditionen(*Q, Land, FaName + " (Kd-Nr.: " + QString::number(FaNr) + ")");
    Q->Close();
}
