/*
 * Builds printable forms as reports and offers them in a window with tabs. BtnDruckenClick takes
 * the tab index as the form number and calls DruckeFormular, which has BaueFormular assemble the
 * report and then opens its preview. BaueFormular creates one detail band through TFormBau, and
 * functions such as Einzug or Pendel place texts and lines on it by fixed coordinates. Three of
 * the forms read a customer from the database and print its data in place of the blanks; without a
 * customer number these fields come out empty.
 */
#include "masterdata/UFormulare.h"

#include "base/DL_RPT.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/ReportKopf.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UKundenWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace StammHilfen;

namespace {

const QString Blank = "____________________________";

// Lays out one form page: texts, ruled lines and captions with a line for
// handwriting, from the top of a detail band downward.
class TFormBau {
public:
    // Keeps a reference to the report and must not outlive it; BaueFormular therefore creates it
    // as a local after the report.
    TFormBau(TQuickRep &Rep, double Hoehe) : R(Rep), B(Rep.CreateBand(rbDetail, "DetailBand1", Hoehe)) {}

    TQRLabel *Text(double X, double Y, const QString &T, bool Fett = false, double Groesse = 0, double Breite = 0)
    {
        // N is shared by labels and shapes and goes up with each element, so a name such as
        // QRLabel7 occurs once per form.
        auto *L = B->Add<TQRLabel>(QString("QRLabel%1").arg(++N), X, Y, Breite, 16);
        L->Caption = T;
        // Takes the report font as it is at this moment, so BaueFormular has to set the font
        // before a page is laid out.
        L->Font = R.Font;
        L->Font.Bold = Fett;
        if (Groesse > 0)
            L->Font.Size = Groesse;
        // A width turns the label into a wrapping block 60 high; with 0 it keeps its default
        // sizing and stays a single caption.
        if (Breite > 0) {
            L->AutoSize = false;
            L->WordWrap = true;
            L->Height = 60;
        }
        return L;
    }
    void Linie(double X, double Y, double Breite)
    {
        auto *S = B->Add<TQRShape>(QString("QRShape%1").arg(++N), X, Y, Breite, 1);
        S->Shape = qrsHorLine;
    }
    void Rahmen(double X, double Y, double Breite, double Hoehe)
    {
        auto *S = B->Add<TQRShape>(QString("QRShape%1").arg(++N), X, Y, Breite, Hoehe);
        S->Shape = qrsRectangle;
    }
    // A caption with a line to fill in; the value (if any) stands on the line.
    TQRLabel *Feld(double X, double Y, const QString &Caption, double LinieAb, double LinieBis,
                   const QString &Wert = {})
    {
        // LinieAb and LinieBis are both positions from the left, while Linie wants a width:
        // Feld(8, 10, "Datum:", 480, 700) rules 220 units at y 26 and puts the value at x 484. An
        // empty Wert still adds a label, which is what the caller gets back.
        Text(X, Y, Caption);
        Linie(LinieAb, Y + 16, LinieBis - LinieAb);
        return Text(LinieAb + 4, Y, Wert);
    }

    TQuickRep &R;
    TQRBand *B;
    int N = 0;
};

// Customer data as the forms print it. The fields stay empty when no customer is given or found,
// and the page functions leave room there for filling in by hand.
struct TKundenDaten {
    QString Name1, Name2, Strasse, LandPlzOrt, Telefon, Fax, Bank, Konto, BLZ;
};

TKundenDaten LeseKunde(int FaNr)
{
    TKundenDaten K;
    // -1 and 0 mean no customer: the form is printed blank without asking the database.
    if (FaNr <= 0)
        return K;
    // This uses the query of DM itself, unlike LeseKontoinhaber, so it is closed again on success
    // as well as on error.
    TQuery &Q = DM->Firmen;
    try {
        SqlRun::Oeffne(Q, "Select * From Firmen\nWhere FaNr = :FaNr", {{"FaNr", FaNr}});
        if (!Q.IsEmpty()) {
            auto S = [&](const char *F) { return Q.FieldByName(F).AsString(); };
            K.Name1 = S("FaName");
            K.Name2 = S("FaName2");
            K.Strasse = S("FaAdrStrasse");
            // The separator is added even when the address fields are empty; Kundenanfrage tests
            // for the lone dash that is left then.
            K.LandPlzOrt = S("FaAdrLand") + " - " + S("FaAdrPLZ") + " " + S("FaAdrOrt");
            K.Telefon = S("FaTelefon");
            K.Fax = S("FaFax");
        }
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen des Kunden:\r\n" + e.Message(), mtError, mbOK);
    }
    return K;
}

TKundenDaten LeseKontoinhaber(int FaNr)
{
    TKundenDaten K;
    if (FaNr <= 0)
        return K;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        // The outer join keeps a customer whose BLZ is missing in table BLZ; the bank name is then
        // an empty text and Einzug prints a blank for it.
        SqlRun::Oeffne(*Q, "SELECT F.FaName       ,F.FaName2       ,F.FaAdrStrasse, F.FaAdrLand, F.FaAdrPLZ, "
                           "F.FaAdrOrt       ,F.BankKonto, F.BLZ      ,COALESCE(B.Bank, \"\") AS BankName  FROM Firmen F "
                           "      LEFT OUTER JOIN BLZ B       ON (B.BLZ = F.BLZ)  WHERE F.FaNr = :FaNr",
                       {{"FaNr", FaNr}});
        if (!Q->IsEmpty()) {
            auto S = [&](const char *F) { return Q->FieldByName(F).AsString(); };
            K.Name1 = S("FaName");
            K.Name2 = S("FaName2");
            K.Strasse = S("FaAdrStrasse");
            K.LandPlzOrt = S("FaAdrLand") + " - " + S("FaAdrPLZ") + " " + S("FaAdrOrt");
            K.Bank = S("BankName");
            K.Konto = S("BankKonto");
            // A BLZ of 0 stands for none and becomes an empty text, so that Einzug leaves a blank
            // instead of printing 0.
            K.BLZ = Q->FieldByName("BLZ").AsInteger() != 0 ? S("BLZ") : QString();
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox("Fehler beim Lesen des Kunden:\r\n" + e.Message(), mtError, mbOK);
    }
    return K;
}

void Personalbogen(TFormBau &F)
{
    F.Feld(8, 10, "Datum:", 480, 700);
    double Y = 50;
    for (const char *T : {"Name:", "Vorname:", "Geb.-Datum / Ort:", "Familienstand:", "Straße:", "Land - PLZ - Ort:",
                          "Telefon 1 / 2:", "Führerschein-Klassen (seit):", "Beruf / Ausbildung:",
                          "Bewerbung als / für:"}) {
        F.Feld(8, Y, QString::fromUtf8(T), 220, 710);
        Y += 36;
    }
    // Ten fields at a distance of 36 bring Y from 50 to 410; the signature lines follow at 440 and
    // the last line for remarks at 722, inside the band of 900.
    Y += 30;
    F.Linie(8, Y, 280);
    F.Linie(420, Y, 290);
    F.Text(8, Y + 4, "Ort und Datum");
    F.Text(420, Y + 4, "Unterschrift Bewerber(in)");
    Y += 50;
    F.Text(8, Y, "Bemerkungen:", true);
    for (int i = 1; i <= 8; ++i)
        F.Linie(8, Y + 8 + 28 * i, 702);
}

void Abholmanifest(TFormBau &F)
{
    F.Feld(8, 10, "Courier:", 80, 300);
    F.Feld(330, 10, "Datum:", 390, 520);
    F.Feld(540, 10, "Telefon:", 610, 710);
    const double Oben = 50, Hoehe = 820;
    F.Rahmen(8, Oben, 702, Hoehe);
    const double Spalte[] = {8, 300, 420, 640, 710};
    const char *Titel[] = {"Auftraggeber / Anschrift", "Abholzeiten", "Bemerkung", "Stück"};
    for (int i = 0; i < 4; ++i)
        F.Text(Spalte[i] + 4, Oben + 4, QString::fromUtf8(Titel[i]), true);
    // The first line, at 74, closes the heading; the next follow every 40 down to 834, as 874
    // would lie below the frame, which ends at 870. That makes 20 rows, the last one 36 high.
    for (double Y = Oben + 24; Y < Oben + Hoehe; Y += 40)
        F.Linie(8, Y, 702);
    // Starts at 1 because the frame already draws the left edge. These shapes carry names of their
    // own, which cannot collide with the numbered QRShape names.
    for (int i = 1; i < 4; ++i) {
        auto *S = F.B->Add<TQRShape>(QString("Spalte%1").arg(i), Spalte[i], Oben, 1, Hoehe);
        S->Shape = qrsVertLine;
    }
}

void Kundenerfassung(TFormBau &F)
{
    F.Feld(8, 10, "Kd.-Nr.:", 80, 250);
    F.Feld(480, 10, "Datum:", 540, 710);
    double Y = 50;
    for (const char *T : {"Firma:", "Branche:", "Straße:", "Land - PLZ - Ort:", "Telefon:", "Fax:", "Kontaktpersonen:"}) {
        F.Feld(8, Y, QString::fromUtf8(T), 160, 710);
        Y += 36;
    }
    // Two more lines without captions for further contact persons. The loop moves Y along, from
    // 302 to 374, so the remarks start right below.
    for (int i = 0; i < 2; ++i, Y += 36)
        F.Linie(160, Y + 16, 550);
    F.Text(8, Y, "Bemerkungen:");
    for (int i = 0; i < 5; ++i, Y += 32)
        F.Linie(160, Y + 16, 550);
    Y += 20;
    F.Feld(8, Y, "Besucht am:", 160, 360);
    F.Feld(380, Y, "durch:", 440, 710);
    Y += 36;
    for (const char *T : {"Hat angefragt am:", "Besuch zugesagt für:", "Preisliste, etc. zugeschickt am:"}) {
        F.Feld(8, Y, QString::fromUtf8(T), 250, 500);
        Y += 36;
    }
}

void Kundenanfrage(TFormBau &F, const TKundenDaten &K)
{
    F.Feld(8, 10, "Bearbeiter:", 90, 300);
    F.Feld(330, 10, "Datum:", 390, 520);
    F.Feld(540, 10, "Uhrzeit:", 610, 710);
    // In the order of the captions Firma, Adresse, Name, Telefon, Telefax below, which pick their
    // value by i. A lone dash means there is no country, postcode or town, and the address is then
    // the street alone.
    const QString Werte[] = {K.Name1, K.Strasse + (K.LandPlzOrt.trimmed() == "-" ? QString() : ", " + K.LandPlzOrt),
                             K.Name2, K.Telefon, K.Fax};
    for (int Block = 0; Block < 2; ++Block) {
        const double X = Block == 0 ? 8 : 365;
        F.Text(X, 50, Block == 0 ? "Absender" : "Empfänger", true);
        double Y = 76;
        int i = 0;
        for (const char *T : {"Firma:", "Adresse:", "Name:", "Telefon:", "Telefax:"}) {
            // The left block is filled with the customer, the right one stays blank. Without a
            // name nothing is filled in: an empty TKundenDaten would otherwise print the comma
            // that joins street and town.
            F.Feld(X, Y, T, X + 70, X + 340, Block == 0 && K.Name1.size() ? Werte[i] : QString());
            Y += 28;
            ++i;
        }
    }
    double Y = 230;
    const char *Angaben[] = {"Frachtbrief-Nummer:", "Rechnungsnummer:", "Anzahl Packstücke:", "Versicherungswert:",
                             "Termin:", "Gewicht kg:"};
    // Two columns filled row by row: i = 3 is odd, so it goes to the right at x 365, and 3 / 2 = 1
    // puts it in the second row, at y 260.
    for (int i = 0; i < 6; ++i)
        F.Feld(i % 2 ? 365 : 8, Y + 30 * (i / 2), QString::fromUtf8(Angaben[i]), i % 2 ? 500 : 150, i % 2 ? 710 : 345);
    Y += 100;
    const char *Punkte[] = {"Ausliefernachweis",          "Rechnungsnummer",          "Laufzeitanfrage",
                            "Laufzeitverzögerung",        "Falsche Adresse (FA)",     "Annahme verweigert (AV)",
                            "Niemanden angetroffen (NA)", "Beschädigung",             "Verlust"};
    // Tick boxes in a grid of three by three: i = 5 gives column 2 and row 1, so the box stands at
    // x 488 and y 358.
    for (int i = 0; i < 9; ++i) {
        const double X = 8 + 240 * (i % 3), YY = Y + 26 * (i / 3);
        F.Rahmen(X, YY + 2, 12, 12);
        F.Text(X + 18, YY, QString::fromUtf8(Punkte[i]));
    }
    Y += 100;
    F.Text(8, Y, "Kommentar:", true);
    for (int i = 1; i <= 9; ++i)
        F.Linie(8, Y + 8 + 28 * i, 702);
    Y += 300;
    F.Feld(8, Y, "Datum:", 60, 170);
    F.Feld(180, Y, "Uhrzeit:", 240, 320);
    // First half of the word that ends with "Dauer:" on the line below.
    F.Text(330, Y - 14, "Bearbeitungs-");
    F.Feld(330, Y, "Dauer:", 420, 490);
    F.Feld(500, Y, "Unterschrift:", 590, 710);
}

void Einzug(TFormBau &F, const TKundenDaten &K)
{
    F.Text(8, 10, "Ermächtigung zum Einzug", true, 14);
    F.Text(8, 34, "von Forderungen mittels", true, 14);
    F.Text(8, 58, "Lastschrift", true, 14);
    F.Text(8, 110, "Name und Anschrift des Kontoinhabers:");
    // The address line is tied to the name, because LandPlzOrt holds its dash even when the
    // address fields are empty.
    const QString Zeilen[] = {K.Name1, K.Name2, K.Strasse, K.Name1.isEmpty() ? QString() : K.LandPlzOrt};
    for (int i = 0; i < 4; ++i) {
        F.Text(12, 136 + 30 * i, Zeilen[i]);
        F.Linie(8, 152 + 30 * i, 400);
    }
    // The width of 700 lets the sentence wrap when SettingName is long.
    F.Text(8, 290,
           "Hiermit ermächtige(n) ich / wir die  " + SettingName +
               " widerruflich, die von mir / uns zu entrichtenden Zahlungen für",
           false, 0, 700);
    F.Text(8, 334, "Kurierdienstleistungen");
    F.Text(8, 358, "bei Fälligkeit von meinem / unserem Konto");
    F.Text(8, 400, "bei der");
    F.Text(100, 400, K.Bank.isEmpty() ? Blank + Blank : K.Bank);
    F.Text(8, 440, "Kontonummer");
    F.Text(100, 440, K.Konto.isEmpty() ? Blank : K.Konto);
    F.Text(400, 440, "BLZ");
    F.Text(440, 440, K.BLZ.isEmpty() ? Blank : K.BLZ);
    F.Text(8, 480, "mittels Lastschrift einzuziehen.");
    F.Text(8, 520, "Wenn mein / unser Konto nicht die erforderliche Deckung aufweist, besteht seitens des Kreditinstituts",
           false, 0, 700);
    F.Text(8, 560, "keine Verpflichtung zur Einlösung.");
    F.Linie(8, 680, 280);
    F.Linie(420, 680, 290);
    F.Text(8, 684, "Ort und Datum");
    F.Text(420, 684, "Unterschrift des Kontoinhabers");
}

void RDeklaration(TFormBau &F, const TKundenDaten &K)
{
    F.Text(8, 4, "Rechnungsdeklaration", true, 14);
    F.Text(8, 26, "Invoice Declaration", true, 14);
    F.Text(8, 64, "Name und Adresse des Absenders:");
    F.Text(8, 80, "name and address of sender:");
    const QString Zeilen[] = {K.Name1, K.Name2, K.Strasse, K.Name1.isEmpty() ? QString() : K.LandPlzOrt};
    for (int i = 0; i < 4; ++i) {
        F.Text(12, 100 + 20 * i, Zeilen[i], i == 3);
        F.Linie(8, 116 + 20 * i, 330);
    }
    F.Text(8, 190, "Telefon /");
    F.Text(8, 206, "telephone:");
    F.Text(100, 198, K.Telefon);
    F.Linie(100, 214, 238);
    F.Text(380, 64, "Vollständiger Name / Anschrift incl. Land:");
    F.Text(380, 80, "full name and address / consignee including country:");
    for (int i = 0; i < 4; ++i)
        F.Linie(380, 116 + 20 * i, 330);
    F.Text(380, 190, "Telefon Empfänger /");
    F.Text(380, 206, "telephone consignee:");
    F.Linie(520, 214, 190);
    const char *Angaben[][2] = {{"Frachtbrief Nr:", "reference:"},
                                {"Anzahl der Stücke:", "number of pieces:"},
                                {"Ursprungsland der Waren:", "country of origin:"},
                                {"Empfangsland:", "country of destination:"}};
    // The same zigzag as in Kundenanfrage: i = 3 lands at x 380 and y 280, with its German caption
    // above the English one and the line to the right of both, from 540 to 710.
    for (int i = 0; i < 4; ++i) {
        const double X = i % 2 ? 380 : 8, Y = 240 + 40 * (i / 2);
        F.Text(X, Y, QString::fromUtf8(Angaben[i][0]));
        F.Text(X, Y + 16, Angaben[i][1]);
        F.Linie(X + 160, Y + 30, 170);
    }
    const double Oben = 330;
    F.Rahmen(8, Oben, 702, 320);
    const double Spalte[] = {8, 110, 470, 580};
    const char *Titel[][2] = {{"Tarif Nr.", "tarif No."},
                              {"Detaillierte Inhaltsangabe", "description of goods"},
                              {"Einheit", "No. of units"},
                              {"Gewicht", "weight"}};
    for (int i = 0; i < 4; ++i) {
        F.Text(Spalte[i] + 4, Oben + 4, Titel[i][0]);
        F.Text(Spalte[i] + 4, Oben + 20, Titel[i][1]);
    }
    // One line closes the headings at 370, the other sets off the TOTAL row at 610; the frame ends
    // at 650.
    F.Linie(8, Oben + 40, 702);
    F.Linie(8, Oben + 280, 702);
    F.Text(12, Oben + 286, "TOTAL", true);
    F.Text(470, Oben + 330, "Wert und Währung /", true);
    F.Text(470, Oben + 346, "value and currency", true);
    F.Linie(600, Oben + 362, 110);
    double Y = Oben + 380;
    for (const char *T :
         {"Der Ausführer der Waren, auf die sich dieses Handelspapier bezieht, erklärt, daß die Waren, soweit nicht "
          "anders angegeben, präferenzbegünstigte EU-Ursprungswaren sind.",
          "Hiermit erkläre ich nach bestem Wissen und Gewissen, daß die Angaben in vorstehender Rechnung korrekt und "
          "richtig sind, und daß es sich bei diesem Transport nicht um Gefahrengut handelt, laut "
          "Beförderungsbestimmungen.",
          "I the undersigned exporter of goods, certify that the particulars given in this invoice declaration are true "
          "and correct to the best of my knowledge and that item does not contain any dangerous or prohibited articles "
          "as stated in the Conditions of Carriage."}) {
        F.Text(8, Y, QString::fromUtf8(T), false, 0, 702);
        Y += 44;
    }
    // Three paragraphs bring Y to 842, so the signature lines stand at 882 and the last captions
    // at 902. That is below the usual 900, which is why BaueFormular raises the band to 1000 for
    // this form.
    Y += 40;
    F.Linie(8, Y, 280);
    F.Linie(420, Y, 290);
    F.Text(8, Y + 4, "Ort und Datum /");
    F.Text(8, Y + 20, "place and date");
    F.Text(420, Y + 4, "Unterschrift /");
    F.Text(420, Y + 20, "signature");
}

void Pendel(TFormBau &F)
{
    F.Text(8, 10, "Begleitschein für", true, 14);
    F.Text(8, 34, "Pendelfahrer", true, 14);
    F.Feld(480, 20, "Datum:", 540, 710);
    double Y = 90;
    F.Feld(8, Y, "Stückzahl Station", 300, 500);
    // Y is raised before the field, so the three rows follow the first at 130, 170 and 210, and
    // the total comes at 260.
    for (int i = 0; i < 3; ++i) {
        Y += 40;
        F.Feld(8, Y, "Stückzahl - Mitnahmen für Station", 300, 500);
    }
    Y += 50;
    F.Text(8, Y, "Gesamt", true);
    F.Linie(300, Y + 16, 200);
    Y += 60;
    F.Text(8, Y, "Ware / Stückzahlen vollständig übernommen.", true);
    Y += 80;
    F.Linie(8, Y, 280);
    F.Linie(420, Y, 290);
    F.Text(8, Y + 4, "Unterschrift für Übernahme in der Zentrale durch den Fahrer", false, 0, 300);
    F.Text(420, Y + 4, "Empfangsbestätigung Zentrale");
}

} // namespace

std::unique_ptr<TQuickRep> BaueFormular(TFormular Formular, int FaNr)
{
    // Read by the value of Formular, so the order has to follow the enumeration; the table
    // Formulare in the constructor of the window depends on the same order.
    static const char *const Namen[] = {"ReportPers",    "ReportAbhol",   "ReportKErfass", "ReportEinzug",
                                        "ReportRDeklaration", "ReportKAnfrage", "ReportPendel",  "ReportCityLetter"};
    auto Rep = std::make_unique<TQuickRep>(Namen[Formular]);
    Rep->Font.Name = "Arial";
    Rep->Font.Size = 10;
    TFormBau F(*Rep, 900);
    switch (Formular) {
    case fmPersonalbogen:
        Personalbogen(F);
        SetReportKopf(Rep.get(), "Personalbogen", QString());
        break;
    case fmAbholmanifest:
        Abholmanifest(F);
        SetReportKopf(Rep.get(), "Abholmanifest", QString());
        break;
    case fmKundenerfassung:
        Kundenerfassung(F);
        SetReportKopf(Rep.get(), "Kundenerfassung", QString());
        break;
    case fmEinzug:
        Einzug(F, LeseKontoinhaber(FaNr));
        SetReportKopf(Rep.get(), "Einzugsermächtigung", QString());
        break;
    case fmRDeklaration:
        // the form prints its own heading
        F.B->Height = 1000;
        RDeklaration(F, LeseKunde(FaNr));
        break;
    case fmKAnfrage:
        Kundenanfrage(F, LeseKunde(FaNr));
        SetReportKopf(Rep.get(), "Kundenanfrage", QString());
        break;
    case fmPendel:
        Pendel(F);
        SetReportKopf(Rep.get(), "Pendelverkehr", "von / nach Zentrale");
        break;
    default:
        F.Text(8, 10, "City Letter Sendungsprotokoll", true, 14);
        break;
    }
    Rep->PrinterSettings.PrinterIndex = StandardDruckerNr;
    return Rep;
}

void DruckeFormular(TFormular Formular, int FaNr)
{
    // The pointer frees the report when this function returns, after Preview has come back.
    const std::unique_ptr<TQuickRep> Rep = BaueFormular(Formular, FaNr);
    SetzeRptView(*Rep);
    Rep->Preview();
}

// ---------------------------------------------------------------- the window

TFFormulare::TFFormulare(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FFormulare");
    setWindowTitle("Formulare");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // -1 means no customer chosen for that form; LeseKunde and LeseKontoinhaber turn it into blank
    // fields.
    for (int &K : Kunde)
        K = -1;
    Seiten = new QTabWidget(this);
    Seiten->setObjectName("Seiten");
    Seiten->setUsesScrollButtons(false); // every page's tab stays readable
    const struct {
        const char *Titel, *Beschreibung;
        bool MitKunde;
    } Formulare[fmAnzahl] = {
        {"Personalbogen", "Ein Fragebogen für Bewerberinnen und Bewerber.", false},
        {"Abholmanifest", "Ein leeres Abholmanifest für die Fahrer.", false},
        {"Kundenerfassung", "Ein Bogen für die Erfassung neuer Kunden.", false},
        {"Einzugsermächtigung", "Die Ermächtigung zum Einzug von Forderungen mittels Lastschrift, auf Wunsch mit den "
                                "Daten und der Bankverbindung eines Kunden.",
         true},
        {"Rechnungsdeklaration", "Die zweisprachige Rechnungsdeklaration für Sendungen ins Ausland, auf Wunsch mit dem "
                                 "Kunden als Absender.",
         true},
        {"Kundenanfrage", "Ein Bogen für Anfragen und Reklamationen, auf Wunsch mit dem Kunden als Absender.", true},
        {"Pendelverkehr - Begleitschein", "Der Begleitschein der Pendelfahrer von und nach der Zentrale.", false},
        {"City Letter Sendungsprotokoll", "Das Sendungsprotokoll der City Letter Sendungen.", false}};
    for (int i = 0; i < fmAnzahl; ++i) {
        auto *Seite = new QWidget(Seiten);
        auto *L = new QVBoxLayout(Seite);
        auto *Memo = new QPlainTextEdit(QString::fromUtf8(Formulare[i].Beschreibung), Seite);
        Memo->setReadOnly(true);
        Memo->setMaximumHeight(80);
        L->addWidget(Memo);
        if (Formulare[i].MitKunde) {
            auto *Zeile = new QHBoxLayout;
            Zeile->addWidget(new QLabel("Kundenauswahl", Seite));
            // Feld is the free function here, not the member of TFormBau. Several pages get such a
            // field, so the common name is replaced by one with the page number.
            EditKunde[i] = Feld(Seite, "EditKunde", 50);
            EditKunde[i]->setObjectName(QString("EditKunde%1").arg(i));
            EditKunde[i]->setReadOnly(true);
            BtnKunde[i] = Knopf(Seite, "BtnKunde", "...");
            BtnKunde[i]->setObjectName(QString("BtnKunde%1").arg(i));
            Zeile->addWidget(EditKunde[i], 1);
            Zeile->addWidget(BtnKunde[i]);
            L->addLayout(Zeile);
            connect(BtnKunde[i], &QPushButton::clicked, this, [this, i] { BtnKundeClick(TFormular(i)); });
        }
        L->addStretch();
        Seiten->addTab(Seite, QString::fromUtf8(Formulare[i].Titel));
    }
    // Hidden and not removed: the tab index serves as the form number in BtnDruckenClick.
    Seiten->setTabVisible(fmCityLetter, false);
    BtnDrucken = Knopf(this, "BtnDrucken", "Drucken");
    BtnBeenden = Knopf(this, "BtnBeenden", "Beenden");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addStretch();
    KL->addWidget(BtnDrucken);
    KL->addWidget(BtnBeenden);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Formulare", this));
    Haupt->addWidget(Seiten, 1);
    Haupt->addWidget(Knoepfe);
    resize(720, 300);
    new TEntryController(this);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    connect(BtnDrucken, &QPushButton::clicked, this, &TFFormulare::BtnDruckenClick);
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TFFormulare::FormShow()
{
    for (int i = 0; i < fmAnzahl; ++i) {
        // Number and name are cleared together, so that a form is not printed with a customer the
        // page no longer shows; pages without a customer have no field to clear.
        Kunde[i] = -1;
        if (EditKunde[i])
            EditKunde[i]->clear();
    }
    Seiten->setCurrentIndex(fmPersonalbogen);
}

void TFFormulare::BtnKundeClick(TFormular Formular)
{
    // SelectKunde is handed the customer already chosen for this form, or 0 when there is none, as
    // max(0, -1) is 0. A result of 0 or less changes nothing, so an earlier choice stays.
    const int Nr = SelectKunde(std::max(0, Kunde[Formular]), Farben::Navy);
    if (Nr <= 0)
        return;
    AktKundenNr = Nr;
    Kunde[Formular] = Nr;
    QString Name;
    DM->GetFaName(Nr, Name);
    EditKunde[Formular]->setText(Name);
}

void TFFormulare::BtnDruckenClick()
{
    // The index is -1 when no tab is current; the check keeps Kunde from being read outside its
    // range.
    const int Seite = Seiten->currentIndex();
    if (Seite < 0 || Seite >= fmAnzahl)
        return;
    DruckeFormular(TFormular(Seite), Kunde[Seite]);
}

int TFFormulare::ShowModal()
{
    // Each call starts afresh, on the first page and without the customers chosen last time.
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFFormulare";
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

void ShowFormulare()
{
    TFFormulare F(QApplication::activeWindow());
    F.ShowModal();
}
