// The driver's manifest and its warnings, the hand-scanner file against a
// golden file, and the list of all drivers.

#include "BoardFixture.h"
#include "PdfText.h"
#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "platform/report/QRPreview.h"
#include "shipping/RLiefFahrer.h"
#include "shipping/UMaLiefern.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// Checks what the board and the report of all drivers put out: the manifest pages, the warnings
// shown before them and the file for the hand scanner. Printed output is tested through Vorschau,
// which runs an action, catches the preview it opens and returns the pages as text. The scanner
// file is written to a temporary directory and compared byte for byte. The board tests set the
// driver and call LadeFahrerListe before DruckeManifest, as the manifest is made from that loaded
// list.
class ManifestDruckTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        Fahrer(7, "Erwin");
        Fahrer(9, "Zora");
        Zeile("Setting", {{"Liefern", Tag(2025, 3, 5)}, {"S_Name", "Station Sieben"}});
        AltAktiv = HandscannerAktiv;
        AltOrdner = HandscannerVerzeichnis;
        // Points the scanner output at the temporary directory, so a run leaves nothing in the
        // configured folder.
        HandscannerVerzeichnis = Dir.path();
    }
    void TearDown() override
    {
        HandscannerAktiv = AltAktiv;
        HandscannerVerzeichnis = AltOrdner;
        // A script may refer to locals of a finished test, so none may stay installed.
        DialogSeam::SetScript(nullptr);
        BoardTest::TearDown();
    }
    // The pages of the next report preview, as text.
    QString Vorschau(const std::function<void()> &Aktion, QStringList *Meldungen = nullptr)
    {
        std::shared_ptr<TQRPrinter> Seiten;
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
            if (auto *V = qobject_cast<TFormRptView *>(D))
                Seiten = V->QRPreview->QRPrinter();
            else if (Meldungen)
                *Meldungen << R.text;
            return int(mrOk);
        });
        Aktion();
        // Removed at once, because the script refers to the locals of this call.
        DialogSeam::SetScript(nullptr);
        if (!Seiten)
            return QString();
        const QString Pdf = Dir.filePath("bericht.pdf");
        QString Fehler;
        if (!Seiten->ExportToPdf(Pdf, Fehler))
            return QString();
        QString T = PdfText(Pdf);
        // Non-breaking spaces and hyphens become plain ones, so that expectations such as "5,5 kg"
        // and "Anna Berg-Thal" can be written with ordinary characters.
        return T.replace(QChar(0x00A0), ' ').replace(QChar(0x2011), '-');
    }
    QTemporaryDir Dir;
    bool AltAktiv = false;
    QString AltOrdner;
};

TEST_P(ManifestDruckTest, HandScannerFileMatchesTheGoldenFile)
{
    // Carries the awkward values: semicolons in name and remark, a line break in the contact,
    // fractional amounts and a time of 14:30.
    Lieferung(1, "000800000001", 1,
              {{"FahrerNr", 7}, {"FahrerReiheNr", 1}, {"FaName", QString::fromUtf8("Müller; Söhne")},
               {"FaAnsprech", "Herr\r\nX"}, {"AuftrDat", Tag(2025, 3, 4)}, {"EDatum", Tag(2025, 3, 5).addSecs(14 * 3600 + 1800)},
               {"AuftrNNPreis", 12.5}, {"QOVEndpreis", 3.0}, {"PaketGewicht", 2.25}, {"AuftrBemerkung", "bitte; klingeln"}});
    Lieferung(2, "000800000002", 1, {{"FahrerNr", 7}, {"FahrerReiheNr", 2}, {"Flag", 100}});
    Lieferung(3, "000800000003", 1, {{"FahrerNr", 7}, {"FahrerReiheNr", 4}, {"Erledigt", 1}});
    // Row 4 has place 3 in the driver's order and row 3 has place 4, so the order by Nr and the
    // order by FahrerReiheNr differ.
    Lieferung(4, "000800000004", 1, {{"FahrerNr", 7}, {"FahrerReiheNr", 3}});
    HandscannerAktiv = true;
    TFMaLiefern F;
    F.FormShow();
    F.FahrerNr = 7;
    F.LadeFahrerListe();
    // The driver number is padded to three digits, 7 giving 007. A longer one such as 1234,
    // checked below, is not cut.
    EXPECT_EQ(F.HandscannerDatei(), Dir.filePath("ExpHS_007.TXT"));
    DialogSeam::AnswerWith({mrOk});
    F.DruckeManifest(false);
    QFile Ist(Dir.filePath("ExpHS_007.TXT")), Soll(QStringLiteral(TRAMBEL_SHIPPING_GOLDEN) + "/ExpHS_007.TXT");
    ASSERT_TRUE(Ist.open(QIODevice::ReadOnly));
    ASSERT_TRUE(Soll.open(QIODevice::ReadOnly));
    // Both files are opened without text mode, so line endings count as well.
    EXPECT_EQ(Ist.readAll(), Soll.readAll());
    // no temporary file is left beside it
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"ExpHS_007.TXT"});
    F.FahrerNr = 1234;
    EXPECT_EQ(F.HandscannerDatei(), Dir.filePath("ExpHS_1234.TXT"));
    F.FormClose();
}

TEST_P(ManifestDruckTest, ManifestWarnsAndPrintsOneBlockPerConsignment)
{
    // the rows of a consignment carry one address
    const QVariantMap Adresse{{"PaketAnzahl", 3}, {"FahrerNr", 7}, {"AuftrStatus1", -1}, {"FaName", "Anna Berg-Thal"},
                              {"FaTel", "030 1"}, {"AuftrBemerkung", "Hof"}, {"AuftrSonderLstg", 0x800}};
    QVariantMap Erstes = Adresse, Zweites = Adresse;
    Erstes.insert({{"FahrerReiheNr", 1}, {"PaketGewicht", 2.0}});
    Zweites.insert({{"FahrerReiheNr", 2}, {"PaketGewicht", 3.5}});
    Lieferung(1, "000800000001", 1, Erstes);
    Lieferung(2, "000800000001", 2, Zweites);
    // The third parcel of the consignment is with driver 9. The manifest for driver 7 must
    // therefore say "2 St." and 2.0 + 3.5 = "5,5 kg", although PaketAnzahl is 3.
    Lieferung(3, "000800000001", 3, {{"PaketAnzahl", 3}, {"FahrerNr", 9}, {"FahrerReiheNr", 1}});
    Lieferung(4, "000800000002", 1, {{"FahrerNr", 7}, {"FahrerReiheNr", 3}, {"Flag", 100}, {"AuftrStatus1", -1},
                                     {"FaName", "City Kunde"}});
    TFMaLiefern F;
    F.FormShow();
    F.FahrerNr = 7;
    F.FahrerName = "Erwin";
    F.LadeFahrerListe();
    QStringList Meldungen;
    const QString Text = Vorschau([&] { F.DruckeManifest(true); }, &Meldungen);
    // every parcel still announced (the City Letter counts on the list), and none scanned out
    EXPECT_EQ(Meldungen, QStringList({"Es wurden noch nicht alle zugewiesenen Sendungen eingescannt!",
                                      "Es wurde noch keine Sendung durch den Fahrer ausgescannt!"}));
    for (const char *Soll : {"Ausliefermanifest für", "Erwin", "Manifest: Mittwoch, den 05.03.2025", "Seite: 1",
                             "Anna Berg-Thal", "10115", "000800000001", "2 St.", "5,5 kg", "Tel.: 030 1 Hof",
                             "Datum __.__.__", "Blockschrift", "Sendung in einwandfreiem Zustand erhalten"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Soll))) << Soll << "\n" << Text.toStdString();
    // The expected name comes from the same function and the same flag value as the seeded rows,
    // so it follows a change of wording.
    EXPECT_TRUE(Text.contains(GetSonderLstgNameFR(0x800))) << Text.toStdString();
    EXPECT_FALSE(Text.contains("City Kunde"));
    // all in state -1: the first warning and the third
    Exec("DELETE FROM Liefern WHERE Nr = 4");
    // The list has to be reloaded after the direct delete, as the warnings depend on the loaded
    // rows. Without row 4 the first message changes, while the second stays.
    F.LadeFahrerListe();
    Meldungen.clear();
    Vorschau([&] { F.DruckeManifest(true); }, &Meldungen);
    EXPECT_EQ(Meldungen, QStringList({"Die Sendungen wurden noch nicht in Ihrer Station eingescannt!",
                                      "Es wurde noch keine Sendung durch den Fahrer ausgescannt!"}));
    F.FormClose();
}

TEST_P(ManifestDruckTest, AllDriversListCountsPerDriverAndInAll)
{
    // The trailing space belongs to the result, since the report continues with words such as "für
    // Fahrer Erwin". From 1000 on the number has a German thousands point.
    EXPECT_EQ(TRepLiefFahrer::PaketText(1), QString("1 Paket "));
    EXPECT_EQ(TRepLiefFahrer::PaketText(1200), QString("1.200 Pakete "));
    Lieferung(1, "000800000001", 1, {{"PaketAnzahl", 2}, {"FahrerNr", 7}, {"FaName", "Anna"}, {"AuftrLieferZeit", 12}});
    Lieferung(2, "000800000001", 2, {{"PaketAnzahl", 2}, {"FahrerNr", 7}, {"FaName", "Anna"}, {"AuftrLieferZeit", 12}});
    Lieferung(3, "000800000002", 1, {{"FahrerNr", 9}, {"FaName", "Bert"}});
    // A parcel with driver number 0 is assigned to nobody. It must be missing from the list and
    // from the total, which is 2 + 1 = 3.
    Lieferung(4, "000800000003", 1, {{"FahrerNr", 0}, {"FaName", "Queue"}});
    const QString Text = Vorschau([] { PrintLiefFahrer(); });
    for (const char *Soll : {"Ausliefermanifest", "Auftrag", "Destination", "Fahrer: Erwin", "Fahrer: Zora",
                             "000800000001", "12 h", "3,0 kg", "D-10115 Berlin", "2 Pakete für Fahrer Erwin",
                             "1 Paket für Fahrer Zora", "3 Pakete insgesamt"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Soll))) << Soll << "\n" << Text.toStdString();
    EXPECT_FALSE(Text.contains("Queue"));
}

INSTANTIATE_DB_TEST_SUITE(ManifestDruckTest);

} // namespace
