/*
 * Prints a price list or a customer's delivery conditions from the rows of a bound query. The
 * constructor builds one fixed chain of bands, each hanging below the one before, and gives their
 * labels names; later code finds the labels by these names to set captions or switch them off. For
 * each record the customer band at the head of the chain fills the labels and the merged deadline
 * lines in FZeilen, and the bands below then read FZeilen to decide whether they print. The
 * discount texts are not part of this fill: they are set once, when the query is bound. Callers
 * must set the title before they bind the query, because both steps write OhneRabatt.
 */
#include "prices/RepPreise.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/prices/PreisLauf.h"
#include "platform/db/Dataset.h"
#include "prices/UPreise.h"
#include "records/UProdukt.h"

namespace {

// Distance from one text line to the next; labels are 14 high, which leaves 2 between them.
constexpr double Zeile = 16;

// No query or no such column counts as 0, so the same fill code serves rows that carry different
// sets of columns.
double Zahl(const TDataSet *Q, const QString &Spalte)
{
    TField *F = Q ? Q->FindField(Spalte) : nullptr;
    return F ? F->AsFloat() : 0;
}

QString Betrag(double Wert) { return FormatFloat("#0.00", Wert) + " EUR"; }

} // namespace

// ---------------------------------------------------------------- zone lines

void FasseZonenZusammen(TZonenZeile (&Z)[8])
{
    // Start is the index of the first zone of the current run. Each line must come in with Von =
    // Bis = its own zone number. If zones 1 to 3 are equal, 4 differs and 5 to 8 equal zone 1
    // again, the result is "1 - 3", "4" and "5 - 8": only neighbours merge.
    int Start = 0;
    for (int z = 0; z < 8; ++z) {
        bool Gleich = true;
        // The comparison is exact, not on the printed text: 1.001 and 1.004 stay two lines
        // although both print as 1.00.
        for (int s = 0; s < 5; ++s)
            Gleich = Gleich && Z[z].Wert[s] == Z[Start].Wert[s];
        if (Gleich) {
            // Zones count from 1, the index from 0. The first zone of a run also comes through
            // here, compared with itself; the test below keeps it from being cleared.
            Z[Start].Bis = z + 1;
            if (z != Start)
                Z[z].Von = Z[z].Bis = 0;
        } else {
            // The new run needs no Bis here, since the line still holds its own zone number in
            // both ends.
            Start = z;
        }
    }
}

QString ZonenText(const TZonenZeile &Z)
{
    if (Z.Von == 0 && Z.Bis == 0)
        return QString();
    return Z.Von == Z.Bis ? QString::number(Z.Von) : QString::number(Z.Von) + " - " + QString::number(Z.Bis);
}

// The test for 0 comes before rounding, so 0.004 prints as a rounded zero and not as dashes.
QString ZonenWert(double Wert) { return Wert == 0 ? QStringLiteral("-,--") : FormatFloat("#0.00", Wert); }

// ---------------------------------------------------------------- report

TFReportPreise::TFReportPreise() : QuickRep1("ReportPreise")
{
    QuickRep1.Font.Name = "Arial";
    QuickRep1.Font.Size = 9;
    // These calls must keep their order: each one hangs its first band below a band that the call
    // before it created.
    BaueKunde();
    BaueZonen();
    BaueTermine();
    BaueZuschlaege();
    BaueRabatt();
    // The handler keeps this pointer; it stays valid because the report cannot be copied.
    QuickRep1.OnPreview = [this] { ShowRptView(QuickRep1.QRPrinter()); };
}

// The name is the only link between building a label and filling it, so a renamed label must
// change in both places. This lookup serves where only Enabled is needed, Label where a caption is
// set.
TQRPrintable *TFReportPreise::Druckbar(const QString &Name) const
{
    auto *P = QuickRep1.Find<TQRPrintable>(Name);
    Q_ASSERT(P);
    return P;
}

TQRLabel *TFReportPreise::Label(const QString &Name) const
{
    auto *L = QuickRep1.Find<TQRLabel>(Name);
    Q_ASSERT(L);
    return L;
}

namespace {
TQRLabel *L(TQRBand *B, const QString &Name, const QString &Text, double X, double Y, double W = 0,
            TAlignment A = taLeftJustify, bool Fett = false)
{
    // Width 0 lets the label grow with its caption, and 120 is just its starting width.
    // Right-aligned labels pass a width, so that their numbers line up on a fixed edge.
    auto *P = B->Add<TQRLabel>(Name, X, Y, W > 0 ? W : 120, 14);
    P->Caption = Text;
    P->AutoSize = W <= 0;
    P->Alignment = A;
    P->Font.Name = "Arial";
    P->Font.Size = 9;
    P->Font.Bold = Fett;
    return P;
}
// Numbers the fixed texts that are not looked up again. The counter runs on across reports, so do
// not rely on a certain laText name.
int Nr = 0;
QString N() { return QString("laText%1").arg(++Nr); }
} // namespace

void TFReportPreise::BaueKunde()
{
    BandKunde = QuickRep1.CreateBand(rbDetail, "BandKunde", 22);
    L(BandKunde, "laKundeTitel", "Kunde:", 0, 4, 0, taLeftJustify, true);
    L(BandKunde, "laKunde", QString(), 50, 4, 450);
    // Ends at 500 + 218 = 718, the right edge that the other full-width texts use too.
    L(BandKunde, "laLAndPrint", QString(), 500, 4, 218, taRightJustify);
}

void TFReportPreise::BaueZonen()
{
    QRBand2 = QuickRep1.CreateChildBand(BandKunde, "QRBand2", 150);
    TQRBand *B = QRBand2;
    L(B, N(), "Zonen", 0, 4, 0, taLeftJustify, true);
    for (int z = 1; z <= 8; ++z) {
        L(B, N(), QString::number(z), 100 + (z - 1) * 76, 4, 70, taRightJustify, true);
        L(B, QString("qrZ%1").arg(z), QString(), 100 + (z - 1) * 76, 4 + Zeile, 70, taRightJustify);
    }
    L(B, N(), "EUR", 0, 4 + Zeile);
    L(B, N(), "Gewichtszuschläge", 0, 14 + 2 * Zeile, 0, taLeftJustify, true);
    for (int Block = 0; Block < 2; ++Block) {
        // A block takes two lines: block 0 starts at 62, block 1 at 94. Below, n runs on across
        // the blocks, so the first column of block 1 is weight class 9.
        const double Y = 14 + (3 + 2 * Block) * Zeile;
        L(B, N(), "ab kg", 0, Y);
        L(B, N(), "EUR / kg", 0, Y + Zeile);
        for (int i = 1; i <= 8; ++i) {
            const int n = Block * 8 + i;
            L(B, QString("qrG%1kg").arg(n), QString(), 100 + (i - 1) * 76, Y, 70, taRightJustify);
            L(B, QString("qrG%1").arg(n), QString(), 100 + (i - 1) * 76, Y + Zeile, 70, taRightJustify);
        }
    }
}

void TFReportPreise::BaueTermine()
{
    BandTerminKopf = QuickRep1.CreateChildBand(QRBand2, "BandTerminKopf", 40);
    TQRBand *B = BandTerminKopf;
    L(B, N(), "Terminzuschläge", 0, 4, 0, taLeftJustify, true);
    L(B, N(), "Zone", 0, 4 + Zeile);
    L(B, N(), "bis", 60, 4 + Zeile);
    // Column s stands for 8 + s o'clock and belongs to surcharge number s + 1: the third column is
    // 10 o'clock and shows T3 or the TZ_3 columns.
    for (int s = 0; s < 5; ++s)
        L(B, N(), QString("%1 Uhr").arg(8 + s), 100 + s * 76, 4 + Zeile, 70, taRightJustify);
    TQRBand *Vorher = B;
    for (int z = 0; z < 8; ++z) {
        // Each zone band is the child of the one before, which keeps the zones in order;
        // BaueZuschlaege continues the chain at cbZone[7].
        cbZone[z] = QuickRep1.CreateChildBand(Vorher, QString("cbZone%1").arg(z + 1), Zeile);
        L(cbZone[z], QString("qrZone%1").arg(z + 1), QString(), 0, 1, 50);
        L(cbZone[z], N(), "EUR", 60, 1);
        for (int s = 0; s < 5; ++s)
            L(cbZone[z], QString("qrTZ%1%2").arg(s + 1).arg(z + 1), QString(), 100 + s * 76, 1, 70, taRightJustify);
        // Captured by value, because the handler runs long after this loop has ended.
        const int Idx = z;
        cbZone[z]->BeforePrint = [this, Idx](bool &Drucken) {
            const TZonenZeile &Zz = FZeilen[Idx];
            // A line merged into an earlier one has 0 in both ends and is left out.
            Drucken = Zz.Von != 0 || Zz.Bis != 0;
            Label(QString("qrZone%1").arg(Idx + 1))->Caption = ZonenText(Zz);
            for (int s = 0; s < 5; ++s)
                Label(QString("qrTZ%1%2").arg(s + 1).arg(Idx + 1))->Caption = ZonenWert(Zz.Wert[s]);
        };
        Vorher = cbZone[z];
    }
    // Relies on FuelleSatz having run for the record, which the customer band does first. While
    // FZeilen still holds its initial zeros, the heading stays off.
    BandTerminKopf->BeforePrint = [this](bool &Drucken) {
        Drucken = false;
        for (const TZonenZeile &Zz : FZeilen)
            Drucken = Drucken || (Zz.Von > 0 && Zz.Bis > 0);
    };
}

void TFReportPreise::BaueZuschlaege()
{
    BandZuschlaege = QuickRep1.CreateChildBand(cbZone[7], "BandZuschlaege", 20 + 17 * Zeile);
    TQRBand *B = BandZuschlaege;
    const double LX = 0, LW = 110, LV = 180, RX = 380, RV = 570;
    double Y = 10;
    L(B, N(), "Sonderzuschläge", LX, Y, 0, taLeftJustify, true);
    L(B, N(), "Lieferzuschläge", RX, Y, 0, taLeftJustify, true);
    // The column name also makes the label name, "qr" plus Spalte, under which FuelleSatz looks it
    // up. A new row here therefore needs its column in the list there as well. S10 has no fixed
    // text: its name comes from the row.
    const struct {
        const char *Text, *Spalte;
    } Links[] = {{"Messeservice", "S1"},        {"Adressenservice", "S2"}, {"Verpackungsservice", "S3"},
                 {"Persönliche Übergabe", "S4"}, {"Neuer Rechnungsempfänger", "S5"},
                 {"Rechnungsbearbeitung", "S6"}, {"Nachnahme", "S11"},     {"Fehlanfahrt", "S8"},
                 {"Spätabholung", "S9"},        {"", "S10"}};
    for (int i = 0; i < 10; ++i) {
        const double Yi = Y + (i + 1) * Zeile;
        L(B, Links[i].Spalte == QString("S10") ? QString("qrS10Bez") : N(), Links[i].Text, LX, Yi);
        L(B, QString("qr") + Links[i].Spalte, QString(), LV, Yi, LW, taRightJustify);
    }
    const struct {
        const char *Text, *Name;
        bool Titel;
    } Rechts[] = {{"Samstag Zustellung", "qrS12", false}, {"Sonntag Zustellung", "qrS13", false},
                  {"Feiertag", "qrS16", false},           {"Sa auf Mo (SaM)", "qrS14", false},
                  {"So auf Mo (SoM)", "qrS15", false},    {"Produkte", "", true},
                  {"Abholung", "qrPr3", false},           {"Weiterleitung", "qrPr4", false},
                  {"Austausch", "qrPr5", false},          {"Regionaltarif", "QRDBText38", false}};
    for (int i = 0; i < 10; ++i) {
        const double Yi = Y + (i + 1) * Zeile;
        const bool RT = QString(Rechts[i].Name) == "QRDBText38";
        L(B, RT ? QString("QRLabel24") : N(), Rechts[i].Text, RX, Yi, 0, taLeftJustify, Rechts[i].Titel);
        // An empty name marks a heading, which gets no price label beside it.
        if (*Rechts[i].Name)
            L(B, Rechts[i].Name, QString(), RV, Yi, LW, taRightJustify);
    }
    // German Letter, two lines
    Y += 11 * Zeile;
    L(B, "laGermanLetter", "German Letter", RX, Y);
    L(B, "QrDBGL", QString(), RV, Y, LW, taRightJustify);
    L(B, "laGermanLetter2", QString(), RX, Y + Zeile);
    L(B, "QrDBGL2", QString(), RV, Y + Zeile, LW, taRightJustify);
    L(B, "QRLabel50", "PLZ-Bereich Regionaltarif", RX, Y + 2 * Zeile);
    L(B, "QRLabel51", "PLZ-Bereiche", RX, Y + 3 * Zeile);
    // Takes the width left up to the edge at 718, here 258, and wraps longer text.
    auto *Plz = L(B, "QRLabel52", QString(), RX + 80, Y + 3 * Zeile, 718 - RX - 80);
    Plz->WordWrap = true;
    // insurance
    L(B, N(), "Versicherung", LX, Y, 0, taLeftJustify, true);
    L(B, N(), "bis", LX, Y + Zeile);
    L(B, "QRLabel54", QString(), LX + 30, Y + Zeile, 100, taRightJustify);
    L(B, N(), "kostenfrei", LX + 140, Y + Zeile);
    // Each row names the "ab" label, the text at the far right and the amount between them; the
    // last two are not in their order on the page.
    const char *Zeilen[5][3] = {{"QRLabel32", "QRLabel38", "QRLabel56"},
                                {"QRLabel33", "QRLabel41", "QRLabel58"},
                                {"QRLabel34", "QRLabel43", "QRLabel60"},
                                {"QRLabel35", "QRLabel45", "QRLabel62"},
                                {"QRLabel36", "QRLabel48", "QRLabel63"}};
    for (int n = 0; n < 5; ++n) {
        const double Yn = Y + (n + 2) * Zeile;
        L(B, Zeilen[n][0], "ab", LX, Yn);
        L(B, Zeilen[n][2], QString(), LX + 30, Yn, 100, taRightJustify);
        L(B, Zeilen[n][1], QString(), LX + 140, Yn, 200);
    }
    L(B, "QrVSRabatt", QString(), LX, Y + 7 * Zeile, 340);
    // Replaces the height given at creation. Y is 186 here, so the band becomes 330 high and the
    // discount line at 298 still fits.
    B->Height = Y + 9 * Zeile;
}

void TFReportPreise::BaueRabatt()
{
    BandRabatt = QuickRep1.CreateChildBand(BandZuschlaege, "BandRabatt", 4 * Zeile + 10);
    TQRBand *B = BandRabatt;
    L(B, "laRabattierung", "Rabattierung:", 0, 4, 0, taLeftJustify, true);
    L(B, "laRabattTitel", QString(), 100, 4, 400, taLeftJustify, true);
    L(B, "laAb", "ab", 0, 4 + Zeile);
    L(B, "laEinheit", QString(), 100 + 5 * 90, 4 + Zeile, 120);
    for (int i = 1; i <= 5; ++i) {
        L(B, QString("laSchwelle%1").arg(i), QString(), 100 + (i - 1) * 90, 4 + Zeile, 84, taRightJustify);
        L(B, QString("laProzent%1").arg(i), QString(), 100 + (i - 1) * 90, 4 + 2 * Zeile, 84, taRightJustify);
    }
    L(B, "laProzentRabatt", "% Rabatt", 100 + 5 * 90, 4 + 2 * Zeile);
    L(B, "laHinweis", QString(), 0, 4 + 3 * Zeile, 718);
    // The flags are read when the band prints, so SetTitel and BereiteRabattVor may set them after
    // the bands are built.
    BandRabatt->BeforePrint = [this](bool &Drucken) { Drucken = !OhneKunde && !OhneRabatt; };
    BandRabatt->AfterPrint = [this](bool) {
        // a page per record
        if (FQuery && FQuery->RecNo() < FQuery->RecordCount())
            QuickRep1.NewPage();
    };
    // This band comes first for a record, so the labels and FZeilen are filled here before the
    // bands below use them. Without a customer it still prints, but with height 0 and its labels
    // off, so that it takes no room.
    BandKunde->BeforePrint = [this](bool &Drucken) {
        FuelleSatz();
        Drucken = true;
        BandKunde->Height = OhneKunde ? 0 : 22;
        for (const char *Nm : {"laKundeTitel", "laKunde", "laLAndPrint"})
            Druckbar(Nm)->Enabled = !OhneKunde;
    };
}

void TFReportPreise::SetTitel(const QString &T, bool MitKunde)
{
    Titel = T;
    QuickRep1.ReportTitle = T;
    // Gives OhneRabatt its starting value, which BereiteRabattVor may change. Called after
    // SetPreisQuery, this would overwrite the result found from the row.
    OhneKunde = OhneRabatt = !MitKunde;
    SetReportKopf(&QuickRep1, T, QString());
}

void TFReportPreise::SetKunde(const QString &Text) { Label("laKunde")->Caption = Text; }

void TFReportPreise::SetPreisQuery(TDataSet &Query)
{
    // Only the address is kept, so the query must outlive the printing. It must also be open and
    // on the row whose discount is wanted, because BereiteRabattVor reads it at once.
    FQuery = &Query;
    QuickRep1.DataSet = &Query;
    BereiteRabattVor();
}

void TFReportPreise::BereiteRabattVor()
{
    TField *Art = FQuery ? FQuery->FindField("RabattArt") : nullptr;
    // Rows without a discount scheme leave OhneRabatt as SetTitel set it.
    if (!Art || FQuery->IsEmpty())
        return;
    const int k = Art->AsInteger();
    if (k < 0 || k > 2) {
        OhneRabatt = true;
        return;
    }
    // One pair per step: threshold, then percentage. Step 3 comes from W31 and W32. For kind 0
    // there are no steps, and the single percentage stands in the threshold place of step 5, W51.
    double W[5][2];
    bool AlleNull = true;
    for (int i = 0; i < 5; ++i) {
        W[i][0] = Zahl(FQuery, "W" + QString::number(i + 1) + "1");
        W[i][1] = Zahl(FQuery, "W" + QString::number(i + 1) + "2");
        AlleNull = AlleNull && W[i][1] == 0;
    }
    // A stepped discount is dropped only when all five percentages are 0, whatever the thresholds
    // say; a general one when W51 is 0.
    if ((k >= 1 && AlleNull) || (k == 0 && W[4][0] == 0)) {
        OhneRabatt = true;
        return;
    }
    OhneRabatt = false;
    const bool Stufen = k >= 1;
    QStringList Namen{"laAb", "laEinheit", "laProzentRabatt", "laHinweis"};
    for (int i = 1; i <= 5; ++i)
        Namen << QString("laSchwelle%1").arg(i) << QString("laProzent%1").arg(i);
    // Set in both directions, so a second call with another kind shows or hides the step labels
    // correctly.
    for (const QString &Nm : Namen)
        Druckbar(Nm)->Enabled = Stufen;
    if (k == 0) {
        Label("laRabattTitel")->Caption = "Genereller Rabatt: " + FormatFloat("0.00", W[4][0]) + " %";
        return;
    }
    const QString T = k == 1 ? "Umsatzrabatt" : "Mengenrabatt";
    Label("laRabattTitel")->Caption = T;
    Label("laEinheit")->Caption = k == 1 ? "EUR Umsatz" : "Sendungen";
    for (int i = 0; i < 5; ++i) {
        Label(QString("laSchwelle%1").arg(i + 1))->Caption = FormatFloat(k == 1 ? "###,##0.00" : "###,##0", W[i][0]);
        Label(QString("laProzent%1").arg(i + 1))->Caption = FormatFloat("#0.00", W[i][1]);
    }
    // The appended "e" forms the plural: "Umsatzrabatt" becomes "Umsatzrabatte".
    Label("laHinweis")->Caption = T + "e werden nur in Verbindung " + "mit Monatsrechnung berechnet und ausgegeben!";
}

void TFReportPreise::FuelleSatz()
{
    const TDataSet *Q = FQuery;
    for (int z = 1; z <= 8; ++z)
        Label(QString("qrZ%1").arg(z))->Caption = FormatFloat("#0.00", Zahl(Q, QString("Z%1").arg(z)));
    for (int n = 1; n <= 16; ++n) {
        Label(QString("qrG%1kg").arg(n))->Caption = FormatFloat("#0.0", Zahl(Q, QString("G%1kg").arg(n)));
        Label(QString("qrG%1").arg(n))->Caption = FormatFloat("#0.00", Zahl(Q, QString("G%1").arg(n)));
    }
    // deadline lines; a row without the columns by zone takes T1..T5 in every zone
    const bool JeZone = Q && Q->FindField("TZ_11");
    for (int z = 0; z < 8; ++z) {
        // Must be reset for each record, because merging the previous one left zeros and widened
        // ranges here.
        FZeilen[z].Von = FZeilen[z].Bis = z + 1;
        // For the third deadline in zone 1 this reads TZ_31, or T3 without columns by zone. In the
        // second case all eight lines are equal and merge into "1 - 8".
        for (int s = 0; s < 5; ++s)
            FZeilen[z].Wert[s] =
                Zahl(Q, JeZone ? QString("TZ_%1%2").arg(s + 1).arg(z + 1) : QString("T%1").arg(s + 1));
    }
    FasseZonenZusammen(FZeilen);
    // Only columns whose label is "qr" plus the column name belong here. Pr1 and Pr2 have labels
    // with other names and are set separately below.
    for (const char *Sp : {"S1", "S2", "S3", "S4", "S5", "S6", "S8", "S9", "S10", "S11", "S12", "S13", "S14", "S15",
                           "S16", "Pr3", "Pr4", "Pr5"})
        Label(QString("qr") + Sp)->Caption = Betrag(Zahl(Q, Sp));
    TField *Bez = Q ? Q->FindField("S10Bez") : nullptr;
    Label("qrS10Bez")->Caption = Bez ? Bez->AsString() : QString();
    Label("QRDBText38")->Caption = Betrag(Zahl(Q, "Pr2"));
    // German Letter
    if (!GermanLetterAktiv()) {
        Label("laGermanLetter")->Caption = "German Letter";
        Label("QrDBGL")->Caption = Betrag(Zahl(Q, "Pr1"));
        Label("laGermanLetter2")->Enabled = Label("QrDBGL2")->Enabled = false;
    } else {
        // The names come from the shared list price and the amounts from the row. Without a second
        // name the second line is switched off, price included.
        Label("laGermanLetter")->Caption = GermanLetterListenpreis.GLNameZ1;
        Label("QrDBGL")->Caption = Betrag(Zahl(Q, "GLPreisZ1"));
        Label("laGermanLetter2")->Caption = GermanLetterListenpreis.GLNameZX;
        Label("QrDBGL2")->Caption = Betrag(Zahl(Q, "GLPreisZX"));
        if (GermanLetterListenpreis.GLNameZX.isEmpty())
            Label("laGermanLetter2")->Enabled = Label("QrDBGL2")->Enabled = false;
    }
    // the country's name at the right of the customer line
    QString Name;
    TField *Land = Q ? Q->FindField("Land") : nullptr;
    const QString Code = Land ? Land->AsString().trimmed() : QString();
    // For "D" or an empty code no country name is printed and no query runs.
    if (!Code.isEmpty() && Code != "D") {
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT Land FROM LandKenn WHERE LandKuerz = :Land", {{"Land", Code}});
            // A code missing from LandKenn is printed as it is.
            Name = DM->TmpQuery.IsEmpty() ? Code : DM->TmpQuery.FieldByName("Land").AsString();
        } catch (const EDatabaseError &) {
            Name.clear(); // the label stays empty
        }
        // Stands after the catch, so the shared query is closed after a database error too.
        DM->TmpQuery.Close();
    }
    Label("laLAndPrint")->Caption = Name;
}

void TFReportPreise::ReportPreisePreview()
{
    QuickRep1.Page.Paper = QSizeF(TQRPrinter::A4Breite, TQRPrinter::A4Hoehe);
    QuickRep1.Preview();
}

void DruckeLieferkonditionen(TQuery &Rabatte, const QString &Land, const QString &Kunde)
{
    TFReportPreise Report;
    Report.SetTitel("Lieferkonditionen", true);
    // S17 is taken from the row Rabatte stands on, and is 0 if the query lacks that column.
    PrepareReportPreise(Report, Land, Zahl(&Rabatte, "S17"));
    Report.SetKunde(Kunde);
    Report.SetPreisQuery(Rabatte);
    Report.SetDrucker(StandardDruckerNr);
    Report.ReportPreisePreview();
}
