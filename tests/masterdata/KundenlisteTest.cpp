// "Kundenliste": the discount-customer selections, the count, the print
// titles, and the mail-merge file byte for byte against a golden file; a
// failed write keeps the former file.

#include "KundenFixture.h"
#include "PdfText.h"

#include "base/DL_RPT.h"
#include "masterdata/UKundenliste.h"
#include "platform/report/QRPreview.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

// Tests the customer list window: which customers a selection loads, what the count and print
// titles say, and what is written to the mail-merge file. Customers and discount rows are inserted
// first; then a list is loaded by SQL or by a button and read back from the model, from the text
// of an exported PDF or from the written file. FormShow comes before the use of the window and
// FormClose after it, and scripts that answer dialogs must be set before the click.
class Kundenliste : public KundenTest {
protected:
    QStringList Nummern(const TFKundenliste &F)
    {
        QStringList L;
        for (int i = 0; i < F.Modell->rowCount(); ++i)
            L << F.Modell->index(i, 0).data().toString();
        return L;
    }
    void Rabatt(int FaNr, const QVariantMap &Werte)
    {
        QVariantMap W{{"FaNr", FaNr}, {"Land", "D"}};
        W.insert(Werte);
        Zeile("Rabatte", W);
    }
};

} // namespace

TEST_P(Kundenliste, DiscountCustomersByKind)
{
    for (int Nr : {10, 11, 12, 13, 14})
        Kunde(Nr, QString("Kunde %1").arg(Nr));
    // Customer 10 gets no discount row and 13 has S7 alone, so both stand for the edge cases of
    // the selections below.
    Rabatt(11, {{"Z1", 5.0}, {"PR1", 2.0}});
    Rabatt(12, {{"Z3", 5.0}});
    Rabatt(13, {{"S7", 3.0}});
    Rabatt(14, {{"S8", 1.0}, {"TZ_35", 1.0}});
    TFKundenliste F;
    F.FormShow();
    EXPECT_EQ(F.LabelAnzahl->text(), QString("5"));
    // Bits combine with "and": 1 | 128 asks for zones as well as products, which 11 alone has,
    // while 1 by itself also finds 12 through Z3. The values 0 and -1 are special: no discount
    // row, and any discount.
    struct {
        const char *Fall;
        int Bits;
        QStringList Kunden;
    } Faelle[] = {{"nothing checked: without a discount row", 0, {"10"}},
                  {"any discount", -1, {"11", "12", "13", "14"}},
                  {"zones and products", 1 | 128, {"11"}},
                  {"zones", 1, {"11", "12"}},
                  {"special surcharges: S7 alone does not count", 8, {"14"}},
                  {"time-slot surcharges", 4, {"14"}}};
    for (const auto &Fall : Faelle) {
        ASSERT_TRUE(F.LadeListe(RabattKundenSql(Fall.Bits))) << Fall.Fall;
        EXPECT_EQ(Nummern(F), Fall.Kunden) << Fall.Fall;
    }
    // an empty selection
    F.LadeListe("SELECT * FROM Firmen WHERE FaAdrPLZ >= :Von AND FaAdrPLZ <= :Bis ORDER BY FaAdrPLZ",
                {{"Von", "20000"}, {"Bis", "29999"}});
    EXPECT_EQ(F.LabelAnzahl->text(), QString("keiner"));
    F.FormClose();
}

TEST_P(Kundenliste, TheDiscountPageReturnsItsBits)
{
    TFKdListParam P;
    P.ZeigeSeite(1);
    EXPECT_TRUE(P.CheckBeliebig->isChecked());
    EXPECT_FALSE(P.CheckArt[0]->isEnabled());
    EXPECT_EQ(P.RabattBits(), -1);
    P.CheckBeliebig->setChecked(false);
    // setChecked emits no clicked signal, so the handler is called here.
    P.CheckBeliebigClick();
    EXPECT_EQ(P.RabattBits(), 0);
    P.BtnAlle->click();
    EXPECT_EQ(P.RabattBits(), 255);
    P.CheckArt[0]->setChecked(false);
    // All eight bits make 255; without the first it is 254, and turning them leaves 1.
    P.BtnInvers->click();
    EXPECT_EQ(P.RabattBits(), 1);
}

TEST_P(Kundenliste, PrintTitlesFollowTheList)
{
    Kunde(10, "Meier", {{"ErfasstDat", QDateTime(QDate(2024, 6, 1), QTime(0, 0))}});
    Rabatt(10, {{"Z1", 1.0}});
    QTemporaryDir Dir(TestTempRoot() + "/liste-XXXXXX");
    TFKundenliste F;
    F.FormShow();
    // print each list once and read its title back
    struct {
        QPushButton *Knopf;
        const char *Titel, *Spalte;
    } Faelle[] = {{F.BtnName, "Kundenliste (Name)", "Rating"},
                  {F.BtnErfasst, "Kundenliste (Erfasst am..)", "Erfasst am"},
                  {F.BtnRabatt, "Rabattkunden", "Rating"}};
    for (const auto &Fall : Faelle) {
        QString Pdf;
        DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFormRptView") {
                QString Fehler;
                // The preview dialog exists while the script runs, so the PDF is exported and its
                // text kept in Pdf before the answer ends the dialog.
                static_cast<TFormRptView *>(Dlg)->QRPreview->QRPrinter()->ExportToPdf(Dir.filePath("l.pdf"), Fehler);
                Pdf = PdfText(Dir.filePath("l.pdf"));
            }
            return int(mrOk);
        });
        Fall.Knopf->click();
        EXPECT_EQ(F.DruckTitel(), QString(Fall.Titel));
        F.BtnDruckenClick();
        EXPECT_TRUE(Pdf.contains(Fall.Titel)) << Pdf.toStdString();
        EXPECT_TRUE(Pdf.contains(Fall.Spalte)) << Fall.Titel;
        EXPECT_TRUE(Pdf.contains("Meier"));
    }
    F.FormClose();
}

TEST_P(Kundenliste, TheMailMergeFileMatchesTheGoldenFile)
{
    // The names carry characters that are hard for a separated text file: a semicolon, umlauts, a
    // line break. Customer 101 refers to address 500 through FaAdrRech.
    Kunde(100, QString::fromUtf8("Müller; Söhne"), {{"FaName2", QString::fromUtf8("Inh. Ä")}, {"FaAdrStrasse", "Hauptstr. 1"}});
    Kunde(101, "Rechnung AG", {{"FaAdrRech", 500}});
    Zeile("Adressen", {{"AdrNr", 500}, {"Name", "Buchhaltung"}, {"Kontakt", QString::fromUtf8("Frau Ölz")},
                       {"AdrStrasse", "Postfach 9"}, {"Land", "A"}, {"PLZ", "1010"}, {"Ort", "Wien"}});
    Kunde(102, "Zeile\nUmbruch", {{"FaAdrStrasse", "Ulica 5"}, {"FaAdrLand", "PL"}, {"FaAdrPLZ", "90001"},
                                   {"FaAdrOrt", QString::fromUtf8("Łódź")}});
    QTemporaryDir Dir(TestTempRoot() + "/serien-XXXXXX");
    const QString Datei = Dir.filePath("brief.txt");
    // LetzteSerienbriefDatei is static and may hold a path from an earlier run; once cleared, the
    // proposal is TRAMBEL.TXT in DatenVerzeichnis.
    TFKundenliste::LetzteSerienbriefDatei.clear();
    const QString AltesVerzeichnis = DatenVerzeichnis;
    DatenVerzeichnis = Dir.path();
    TFKundenliste F;
    F.FormShow();
    QString Vorschlag;
    // The answers are used in this order: file dialog, question, closing message. The proposed
    // name is read before reply sets the chosen one.
    Antworten({[&](QDialog *D, DialogSeam::DialogRecord &R) {
                   Vorschlag = qobject_cast<QFileDialog *>(D)->selectedFiles().value(0);
                   R.reply = Datei;
                   return 1;
               },
               Mit(mrYes), Mit(mrOk)});
    F.BtnSerienbriefClick();
    EXPECT_EQ(Vorschlag, Dir.filePath("TRAMBEL.TXT"));
    ASSERT_EQ(Texte.size(), 3);
    EXPECT_EQ(Texte[1], "Die angezeigten Kunden werden nun in der Serienbriefdatei gespeichert.\n\n(" + Datei + ")");
    EXPECT_EQ(Texte[2], QString("Es wurden 3 Kundenadressen\nin die Serienbriefdatei exportiert!"));
    EXPECT_EQ(LiesTestDatei(Datei), LiesTestDatei(QString(TRAMBEL_MASTERDATA_GOLDEN) + "/Serienbrief.txt"));
    EXPECT_EQ(TFKundenliste::LetzteSerienbriefDatei, Datei);

    // a write that fails keeps the former file
    SchreibeTestDatei(Datei, "alt\r\n");
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error that the function can report.
    const auto AltesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Alt{}, Eng{};
    getrlimit(RLIMIT_FSIZE, &Alt);
    Eng = Alt;
    // 60 bytes are too few for the three addresses. The hard limit stays as it was, so the soft
    // one can be raised again without privileges.
    Eng.rlim_cur = 60;
    setrlimit(RLIMIT_FSIZE, &Eng);
    QString Fehler;
    const int n = SchreibeSerienbrief(Dm->Firmen, Datei, Fehler);
    // Put back before the checks, because the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &Alt);
    std::signal(SIGXFSZ, AltesSignal);
    EXPECT_EQ(n, -1);
    EXPECT_FALSE(Fehler.isEmpty());
    EXPECT_EQ(LiesTestDatei(Datei), QByteArray("alt\r\n"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"brief.txt"}) << "no temporary file stays";
    F.FormClose();
    DatenVerzeichnis = AltesVerzeichnis;
}

INSTANTIATE_DB_TEST_SUITE(Kundenliste);
