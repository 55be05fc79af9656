// The master sheet "Kunden-Stammblatt" (labels and the PDF read back) and
// the check before the price conditions.

#include "KundenFixture.h"
#include "PdfText.h"

#include "base/DL_RPT.h"
#include "masterdata/StammDienste.h"
#include "masterdata/UKdStamm.h"
#include "platform/report/QRPreview.h"

#include <QTemporaryDir>

namespace {
// Checks the customer master sheet twice over, as label texts after TReportKdStamm::Fuelle and as
// text of the exported PDF, and then the decision PrintKundenPreise makes before printing
// conditions. The labels are addressed by name through Text, so a test reads one place on the
// sheet at a time. The class adds nothing to KundenTest and just gives the suite its own name.
class Stammblatt : public KundenTest {};
} // namespace

TEST_P(Stammblatt, SixContactsByNameThePickUpDaysAndEmptyPlaces)
{
    Kunde(100, "Meier", {{"FaName2", "Bau"}, {"FaAdrStrasse", "Weg 1"}, {"Rating", "A"}, {"SteuerKtoNr", 3}});
    // Stored in reverse alphabetical order, so the sheet has to sort. Only six fit: Anna, Bert,
    // Carl, Dora, Emil and Fritz are shown, Gerd and Hanna drop out.
    const QStringList Namen{"Hanna", "Gerd", "Fritz", "Emil", "Dora", "Carl", "Bert", "Anna"};
    for (int i = 0; i < Namen.size(); ++i)
        Zeile("Kontakt", {{"KontPersNr", i + 1}, {"FaNr", 100}, {"KonName", Namen[i]},
                          {"KonTel1", i == 7 ? QString() : QString("030 %1").arg(i)}});
    // Monday and Thursday are set, Tuesday is 0 and the other days are not given. Each day shown
    // brings its own blank, hence "Mo Do " with one at the end.
    Zeile("AbholZ", {{"FaNr", 100}, {"MoTag", 1}, {"DiTag", 0}, {"DoTag", 1}});
    TReportKdStamm Rep;
    Rep.Fuelle(100, "Handel");
    EXPECT_EQ(Rep.Text("QRKontakt1"), QString("Anna")) << "no number, no blanks";
    EXPECT_EQ(Rep.Text("QRKontakt2"), QString("Bert  030 6"));
    // Fritz is third in the list with index 2, so his telephone is "030 2"; name and number must
    // stay together when sorted.
    EXPECT_EQ(Rep.Text("QRKontakt6"), QString("Fritz  030 2"));
    EXPECT_EQ(Rep.Text("QRAnfahrt"), QString("Mo Do "));
    EXPECT_EQ(Rep.Text("QRPlzOrt"), QString("D 10115 Berlin"));
    EXPECT_EQ(Rep.Text("QRBranche"), QString("Handel"));
    // SteuerKtoNr is 3 but Rahmen has no such row: a missing partner record must leave its place
    // empty.
    for (const char *Leer : {"QRAkquisiteur", "QRDSKonto", "QRAdr0Name", "QRAdr1Tel", "QRAdr2Fax", "QRBank"})
        EXPECT_TRUE(Rep.Text(Leer).isEmpty()) << Leer;
    EXPECT_EQ(Rep.Text("QRZahlart"), QString("Netto Kasse"));
    EXPECT_EQ(Rep.Text("QRRechArt"), QString("Dekade"));

    // the PDF
    QTemporaryDir Dir(TestTempRoot() + "/stamm-XXXXXX");
    QString Text;
    // Called for the dialogs that open during PrintKdStamm. The report is exported from inside the
    // script because it is reached through the preview, which is open at that moment; the kind is
    // checked first since the cast does not check it.
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        if (R.kind == "TFormRptView") {
            QString Fehler;
            EXPECT_TRUE(static_cast<TFormRptView *>(Dlg)->QRPreview->QRPrinter()->ExportToPdf(Dir.filePath("s.pdf"), Fehler));
            Text = PdfText(Dir.filePath("s.pdf"));
        }
        return 0;
    });
    PrintKdStamm(100, "Handel");
    EXPECT_TRUE(Text.contains("Kunden-Stammblatt")) << Text.toStdString();
    for (const char *T : {"Kd-Nr.:", "Anna", "Fritz", "030 2", "Weitere Bemerkungen:", "Rechnungsadresse", "Mo Do"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(T))) << T;
    EXPECT_FALSE(Text.contains("Gerd"));
    EXPECT_FALSE(Text.contains("Hanna"));
}

TEST_P(Stammblatt, AgentAccountAndAddressesFillTheirPlaces)
{
    // The sheet shows names and texts where Firmen holds keys: agent 4, account 3, address 501 and
    // the bank code are each resolved by one of the rows below.
    Kunde(100, "Meier", {{"Aquisiteur", 4}, {"Prov_Proz", 5.0}, {"SteuerKtoNr", 3}, {"FaAbhol2", 501},
                         {"RechArtNr", 4}, {"ZahlArt", 1}, {"Waehrung", 0}, {"BLZ", 10010010}, {"BankKonto", "4711"}});
    Zeile("Mitarbei", {{"MaNr", 4}, {"MaName", "Berta"}});
    Zeile("Rahmen", {{"SteuerKtoNr", 3}, {"KtoNummer", "12000"}});
    // The empty country would leave " 10115 Berlin"; the sheet has to drop that blank.
    Zeile("Adressen", {{"AdrNr", 501}, {"Name", "Lager"}, {"Land", ""}, {"PLZ", "10115"}, {"Ort", "Berlin"},
                       {"Tel", "030 5"}});
    Zeile("BLZ", {{"BLZ", 10010010}, {"Bank", "Postbank"}});
    TReportKdStamm Rep;
    Rep.Fuelle(100, QString());
    // Numbers appear in German style: 5.0 becomes "5,00", and account "12000" becomes "12.000".
    EXPECT_EQ(Rep.Text("QRAkquisiteur"), QString("Berta  / 5,00 %"));
    EXPECT_EQ(Rep.Text("QRDSKonto"), QString("12.000"));
    EXPECT_EQ(Rep.Text("QRAdr2Name"), QString("Lager"));
    EXPECT_EQ(Rep.Text("QRAdr2Ort"), QString("10115 Berlin")) << "one leading blank removed";
    EXPECT_EQ(Rep.Text("QRAdr2Tel"), QString("Tel: 030 5"));
    EXPECT_EQ(Rep.Text("QRAdr2Fax"), QString());
    EXPECT_EQ(Rep.Text("QRRechArt"), QString("14-tägig"));
    EXPECT_EQ(Rep.Text("QRZahlart"), QString("Bankeinzug"));
    EXPECT_EQ(Rep.Text("QRWaehrung"), QString("Euro (Summe auch DM)"));
    EXPECT_EQ(Rep.Text("QRBank"), QString("Postbank"));
    EXPECT_EQ(Rep.Text("QRKonto"), QString("4711"));
}

TEST_P(Stammblatt, WithoutDiscountsTheCustomerPaysListPrices)
{
    Kunde(100, "Meier");
    QStringList Gedruckt;
    // Stands in for the printing of the conditions and notes what it is given. It refers to the
    // local list Gedruckt, so it must not stay registered after the test; the nullptr further down
    // takes care of that.
    StammDienste.Lieferkonditionen = [&](TQuery &Rabatte, const QString &Land, const QString &Kunde) {
        Gedruckt << Kunde + " " + Land + " " + Rabatte.FieldByName("Land").AsString();
    };
    Antworten({Mit(mrOk)});
    PrintKundenPreise(100, "Meier", "D");
    EXPECT_EQ(Texte, QStringList{"Dieser Kunde wird nach den Listenpreisen abgerechnet!"});
    EXPECT_TRUE(Gedruckt.isEmpty());
    // Country A differs on purpose from the customer's D, so the result "D A" shows which value
    // came from the argument and which from the discount row.
    Zeile("Rabatte", {{"FaNr", 100}, {"Land", "A"}});
    PrintKundenPreise(100, "Meier", "D");
    EXPECT_EQ(Gedruckt, QStringList{"Meier (Kd-Nr.: 100) D A"});
    // not handed over: said so
    StammDienste.Lieferkonditionen = nullptr;
    // A discount exists now, so the single message comes from the absent printing function and not
    // from the list price check.
    Antworten({Mit(mrOk)});
    PrintKundenPreise(100, "Meier", "D");
    EXPECT_EQ(Texte.size(), 1);
    EXPECT_TRUE(Texte[0].contains("Lieferkonditionen"));
}

INSTANTIATE_DB_TEST_SUITE(Stammblatt);
