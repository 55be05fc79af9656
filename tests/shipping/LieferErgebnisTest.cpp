// Delivery results chosen on the board, loss reports and their undoing, the
// loss report print, and the done-deliveries window.

#include "BoardFixture.h"
#include "PdfText.h"
#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "platform/report/QRPreview.h"
#include "shipping/RepMaLiefern2.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UMaLiefern2.h"
#include "shipping/VersandFenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the delivery board and the done-deliveries window against a seeded database and compares
// the rows they leave in Liefern, ScanDat and Auslief. A test seeds its parcels, scripts the
// dialog answers before the call that asks for them, calls the form's handlers directly and reads
// the tables back through Scans, ScanWert and Wert. The scan kind is what tells the outcomes
// apart: 5 carries the loss report, 6 a failed delivery attempt and 7 a handover. The forms also
// read global settings and hooks, which are saved and put back around a test so that a change does
// not leak into the next one.
class LieferErgebnisTest : public BoardTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the lines below already insert rows.
        BoardTest::SetUp();
        Fahrer(5, "Erwin");
        Zeile("Setting", {{"Liefern", Tag(2025, 3, 5)}, {"S_Name", "Station Sieben"}});
        // The old values are kept before they are overwritten, since TearDown has nothing else to
        // restore them from.
        AltSicherheit = SicherheitsFlags;
        SicherheitsFlags = 0;
        AltName = SettingName;
        SettingName = "Station Sieben";
    }
    void TearDown() override
    {
        // The globals go back before the base fixture is taken down. DatenTransfer is restored
        // here too because some tests replace it with a lambda that refers to a local counter,
        // which is gone once the test body ends.
        SicherheitsFlags = AltSicherheit;
        SettingName = AltName;
        DatenTransfer = AltTransfer;
        BoardTest::TearDown();
    }
    // Inserts one scan row from defaults, 7:00 on 5 March 2025 among them. Extra is applied last,
    // so a column named there replaces its default and a further column is added, as with EName in
    // the outbound scan test.
    void Scan(int Id, const QString &AuftrNr, int PaketNr, int Art, const QVariantMap &Extra = {})
    {
        QVariantMap W{{"ScanDatId", Id}, {"AuftrNr", AuftrNr}, {"Paket_Nr", PaketNr}, {"ScanArtNr", Art},
                      {"Paket_ZustandNr", 1}, {"ScanDatumZeit", Tag(2025, 3, 5).addSecs(7 * 3600)},
                      {"ScanReady", 0}, {"ScanFiliale", 7}, {"Scan_BeNr", 3}, {"Status", 0}, {"Status7", 0}};
        for (auto it = Extra.constBegin(); it != Extra.constEnd(); ++it)
            W.insert(it.key(), it.value());
        Zeile("ScanDat", W);
    }
    // Counts the scans of one kind for an order. A PaketNr of 0 switches the parcel condition off,
    // so the default counts across all parcels of the order.
    int Scans(const QString &AuftrNr, int Art, int PaketNr = 0)
    {
        return Anzahl("SELECT COUNT(*) FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = :K AND (:P = 0 OR Paket_Nr = :P)",
                      {{"A", AuftrNr}, {"K", Art}, {"P", PaketNr}});
    }
    // Reads one column of one parcel's scan. The column name is joined into the SQL text because a
    // placeholder can stand only for a value, not for a column.
    QVariant ScanWert(const QString &Spalte, const QString &AuftrNr, int Art, int PaketNr)
    {
        return Scalar("SELECT " + Spalte + " FROM ScanDat WHERE AuftrNr = :A AND ScanArtNr = :K AND Paket_Nr = :P",
                      {{"A", AuftrNr}, {"K", Art}, {"P", PaketNr}});
    }
    QVariant Wert(const QString &Spalte, int Nr)
    {
        return Scalar("SELECT " + Spalte + " FROM Liefern WHERE Nr = :Nr", {{"Nr", Nr}});
    }
    // Chooses a result for a row through the board's list of results.
    void Waehle(TFMaLiefern &F, int Nr, bool Warte, const QString &Text)
    {
        // The target row has to be set before the selection, as the handler receives only the list
        // index. The row is named by its Nr in Liefern, not by its position in the grid.
        F.Status7Zeile = Nr;
        F.Status7Warte = Warte;
        F.ComboStatus7Select(F.ComboStatus7->findText(Text));
    }
    int AltSicherheit = 0;
    QString AltName;
    // Initialised when the fixture object is built, so it holds the hook as it was before SetUp
    // and the test body run.
    decltype(DatenTransfer) AltTransfer = DatenTransfer;
};

TEST_P(LieferErgebnisTest, ResultListHoldsTheHandoversThenTheOtherResults)
{
    TFMaLiefern F;
    QStringList Eintraege;
    for (int i = 0; i < F.ComboStatus7->count(); ++i)
        Eintraege << F.ComboStatus7->itemText(i);
    // Order and separators are part of the expectation because the selection handler works with
    // the list index. Index and stored code differ: "Übergabe erfolgt" stands at index 2 and is
    // stored as Status7 = 1, "Empfänger nicht angetroffen" at index 5 is stored as 3.
    EXPECT_EQ(Eintraege, QStringList({"Abbrechen", "-----------", QString::fromUtf8("Übergabe erfolgt"),
                                      QString::fromUtf8("Übergabe an Nachbarn"), "-----------",
                                      QString::fromUtf8("Empfänger nicht angetroffen"), QString::fromUtf8("Zahlungsunfähig"),
                                      "Annahme verweigert", QString::fromUtf8("Empfänger verzogen"), "Adresse unbekannt"}));
}

TEST_P(LieferErgebnisTest, HandoverOfOneOfThreeParcelsMarksAllDoneWithDeliveryScans)
{
    for (int p = 1; p <= 3; ++p) {
        // Only kind-5 scans are seeded, so the kind-6 and kind-7 scans found later must come from
        // the handover itself.
        Lieferung(p, "000800000001", p, {{"PaketAnzahl", 3}, {"FahrerNr", 5}, {"FahrerReiheNr", p}, {"AuftrStatus1", 2}});
        Scan(10 + p, "000800000001", p, 5);
    }
    TFMaLiefern F;
    F.FormShow();
    // the done question, then "all parcels"
    DialogSeam::AnswerWith({mrYes, mrYes});
    // The result is chosen on parcel 2 alone. Parcels 1 and 3 can change only through the second
    // Yes, which extends the result to the whole order.
    Waehle(F, 2, false, QString::fromUtf8("Übergabe erfolgt"));
    // Fatal on purpose, as the next two lines index into the list of shown dialogs.
    ASSERT_GE(DialogSeam::Shown().size(), 2);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("ACHTUNG !"));
    EXPECT_EQ(DialogSeam::Shown()[1].text, QString::fromUtf8("Möchten Sie alle Packstücke dieses Auftrages bearbeiten ?"));
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(Wert("Erledigt", p).toBool()) << p;
        EXPECT_EQ(Wert("EName", p).toString(), QString::fromUtf8("Übergabe erfolgt"));
        // This literal holds only while the clock the board reads stands at 10:00.
        EXPECT_EQ(Wert("EZeit", p).toString(), QString("10:00"));
        EXPECT_EQ(ScanWert("Status7", "000800000001", 7, p).toInt(), 1) << p;
        // the kind-6 scan was copied from kind 5 before
        EXPECT_EQ(Scans("000800000001", 6, p), 1) << p;
        // Scan_MaNr must carry the driver of the delivery, 5, although the seeded scan did not set
        // that column.
        EXPECT_EQ(ScanWert("Scan_MaNr", "000800000001", 6, p).toInt(), 5) << p;
    }
    // One kind-7 scan per parcel was read above, so a total of 3 also rules out duplicates.
    EXPECT_EQ(Scans("000800000001", 7), 3);
    F.FormClose();
}

TEST_P(LieferErgebnisTest, ResultsThatAreNoHandoverGoToTheOutboundScan)
{
    Lieferung(1, "000800000002", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 1}, {"AuftrStatus1", 2}});
    Lieferung(2, "000800000003", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 2}, {"AuftrStatus1", 2}});
    // Order ...03 starts with an outbound scan holding "alt", order ...02 with none. Both must end
    // with exactly one kind-6 scan, so the insert path and the update path are both covered.
    Scan(20, "000800000003", 1, 6, {{"EName", "alt"}});
    TFMaLiefern F;
    F.FormShow();
    DialogSeam::AnswerWith({mrYes});
    // a new kind-6 scan, and an existing one updated
    Waehle(F, 1, false, QString::fromUtf8("Empfänger nicht angetroffen"));
    Waehle(F, 2, false, QString::fromUtf8("Empfänger nicht angetroffen"));
    for (const char *AuftrNr : {"000800000002", "000800000003"}) {
        EXPECT_EQ(Scans(AuftrNr, 6), 1) << AuftrNr;
        EXPECT_EQ(ScanWert("Status7", AuftrNr, 6, 1).toInt(), 3) << AuftrNr;
        EXPECT_EQ(ScanWert("EName", AuftrNr, 6, 1).toString(), QString::fromUtf8("Empfänger nicht angetroffen"));
        // A failed attempt must leave no delivery scan, and the rows below must stay open.
        EXPECT_EQ(Scans(AuftrNr, 7), 0);
    }
    EXPECT_FALSE(Wert("Erledigt", 1).toBool());
    EXPECT_FALSE(Wert("Erledigt", 2).toBool());
    // the entry equal to the row's text, and the separators, do nothing
    DialogSeam::ClearShown();
    // Marks every scan with a text that no result uses, so a write by either of the next two
    // selections would show.
    Exec("UPDATE ScanDat SET EName = 'unberuehrt'");
    Waehle(F, 1, false, QString::fromUtf8("Empfänger nicht angetroffen"));
    F.Status7Zeile = 1;
    // Index 1 is the first separator. It is passed by number, with the row set by hand, because
    // the separator text occurs twice in the list.
    F.ComboStatus7Select(1);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(ScanWert("EName", "000800000002", 6, 1).toString(), QString("unberuehrt"));
    F.FormClose();
}

TEST_P(LieferErgebnisTest, LossReportAndItsUndo)
{
    // Parcel 2 of 3 in state -1 is the one that can be reported lost. AuftrStationVon = 8 links it
    // to the station below, whose name, telephone and fax appear in the printed letter.
    Lieferung(1, "000800000004", 2, {{"PaketAnzahl", 3}, {"AuftrStatus1", -1}, {"AuftrStationVon", 8}});
    Lieferung(2, "000800000005", 1, {{"AuftrStatus1", 1}});
    Lieferung(3, "000800000006", 1, {{"AuftrStatus1", 1}, {"Erledigt", 1}});
    Zeile("Station", {{"StatNr", 8}, {"StatName", "Station Acht"}, {"StatTelefon", "0800 1"}, {"StatFax", "0800 2"}});
    TFMaLiefern F;
    F.FormShow();
    std::shared_ptr<TQRPrinter> Seiten;
    // Answers Yes to whatever opens and, when the dialog is the report preview, keeps its printer.
    // The shared pointer holds the pages beyond the life of the dialog, so they can be exported
    // after the click has returned.
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *V = qobject_cast<TFormRptView *>(D))
            Seiten = V->QRPreview->QRPrinter();
        return int(mrYes);
    });
    // The button acts on the current row of the waiting list. The row is looked up by Nr before a
    // click, so the test does not depend on its position there.
    F.SetzeWarteZeile(F.WarteModell->ZeileVonNr(1));
    F.BitBtnDruck2Click();
    // State 100 marks the reported loss. The same click also writes a kind-5 scan with parcel
    // condition 4, although none was seeded.
    EXPECT_EQ(Wert("AuftrStatus1", 1).toInt(), 100);
    EXPECT_EQ(Scans("000800000004", 5), 1);
    EXPECT_EQ(ScanWert("EName", "000800000004", 5, 2).toString(), QString("Verlustsendung!!!"));
    EXPECT_EQ(ScanWert("Paket_ZustandNr", "000800000004", 5, 2).toInt(), 4);
    ASSERT_TRUE(Seiten);
    QTemporaryDir Dir;
    const QString Pdf = Dir.filePath("verlust.pdf");
    QString Fehler;
    // The pages are exported to PDF because their text can be searched there. The checks look for
    // fragments, so the layout may change without breaking them.
    ASSERT_TRUE(Seiten->ExportToPdf(Pdf, Fehler)) << Fehler.toStdString();
    const QString Text = PdfText(Pdf);
    for (const char *Soll : {"Verlustmeldung", "An Station: Station Acht", "Tel.: 0800 1", "Fax: 0800 2",
                             "Packstück: 02/03, zur Versandscheinnummer 000800000004", "mit dem Empfängerdaten:",
                             "liegt bei Station Sieben, am 05.03.2025 um 10:00 Uhr", "nicht vor!",
                             "Mit freundlichen Grüßen"})
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Soll))) << Soll << "\n" << Text.toStdString();

    // undo, first answered No, then Yes
    F.SetzeWarteZeile(F.WarteModell->ZeileVonNr(1));
    // On a row in state 100 the same button asks about undoing the report. No must leave the state
    // as it is.
    DialogSeam::AnswerWith({mrNo});
    F.BitBtnDruck2Click();
    EXPECT_EQ(Wert("AuftrStatus1", 1).toInt(), 100);
    DialogSeam::AnswerWith({mrYes});
    F.SetzeWarteZeile(F.WarteModell->ZeileVonNr(1));
    F.BitBtnDruck2Click();
    // The undo returns the row to -1, the state it had before the report. The scan is kept and
    // rewritten: its text becomes "V-Storno" and the parcel condition goes from 4 back to 1.
    EXPECT_EQ(Wert("AuftrStatus1", 1).toInt(), -1);
    EXPECT_EQ(ScanWert("EName", "000800000004", 5, 2).toString(), QString("V-Storno"));
    EXPECT_EQ(ScanWert("Paket_ZustandNr", "000800000004", 5, 2).toInt(), 1);

    // a parcel scanned in is no loss; a done one is told so
    DialogSeam::ClearShown();
    F.SetzeWarteZeile(F.WarteModell->ZeileVonNr(2));
    F.BitBtnDruck2Click();
    EXPECT_EQ(Wert("AuftrStatus1", 2).toInt(), 1);
    EXPECT_EQ(Scans("000800000005", 5), 0);
    // The click on row 2 ends without a dialog, so the single message counted after the next click
    // belongs to row 3.
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    F.SetzeWarteZeile(F.WarteModell->ZeileVonNr(3));
    F.BitBtnDruck2Click();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8("Dieses Paket wurde bereits erfolgreich übergeben !"));
    F.FormClose();
}

TEST_P(LieferErgebnisTest, DoneDeliveriesWindowBooksTheDeliveryScans)
{
    Lieferung(1, "000800000007", 1, {{"PaketAnzahl", 2}, {"FahrerNr", 5}, {"FahrerReiheNr", 1}, {"AuftrStatus1", 2}});
    Lieferung(2, "000800000007", 2, {{"PaketAnzahl", 2}, {"FahrerNr", 5}, {"FahrerReiheNr", 2}, {"AuftrStatus1", 2}});
    // Rows 3 and 4 belong to the same driver but must not be listed: one is still in state -1, the
    // other is already done. That leaves the two parcels of order ...07.
    Lieferung(3, "000800000008", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 3}, {"AuftrStatus1", -1}});
    Lieferung(4, "000800000009", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 4}, {"AuftrStatus1", 1}, {"Erledigt", 1}});
    int Transfers = 0;
    // Replaces the transfer by a counter, so the test can see how often it is offered.
    DatenTransfer = [&Transfers] { ++Transfers; };
    TFMaLiefern2 F(5);
    // The rows are loaded before FormShow, which the checks on label and grid below rely on.
    F.OpenQuery();
    F.FormShow();
    // The label counts parcels, not orders: both rows belong to one order.
    EXPECT_EQ(F.LabelAnzahl->text(), QString("insgesamt 2 Sendungen"));
    ASSERT_EQ(F.Grid->rowCount(), 2);
    EXPECT_EQ(F.Grid->item(0, 0)->text(), QString("000800000007 01 / 02"));
    EXPECT_TRUE(F.GroupEmpfang->isEnabled());

    // a semicolon never reaches the name
    F.EditEName->clear();
    // Real key presses are needed here, since setText would bypass the filtering of typed keys.
    QTest::keyClicks(F.EditEName, "Mei;er");
    EXPECT_EQ(F.EditEName->text(), QString("Meier"));
    // The exit handler is called by hand. Leaving the field with a name in it ticks the done box,
    // and BtnOKClick later stores that state.
    F.EditENameExit();
    EXPECT_TRUE(F.CheckErledigt->isChecked());
    // "9" and "3" in the empty time field, and leaving it
    F.EditZeit->clear();
    // The field adds the colon after the second digit, so "93" becomes "93:". Hour 93 is invalid,
    // so leaving the field returns false, shows the message and puts 12:00 in its place. This
    // 12:00 is the time expected in the database further down.
    QTest::keyClicks(F.EditZeit, "93");
    EXPECT_EQ(F.EditZeit->text(), QString("93:"));
    DialogSeam::AnswerWith({mrOk});
    EXPECT_FALSE(F.EditZeitExit());
    EXPECT_EQ(DialogSeam::Shown().last().text, QString::fromUtf8("Die Auslieferzeit ist ungültig!"));
    EXPECT_EQ(F.EditZeit->text(), QString("12:00"));
    F.EditDatum->clear();
    // Entering the empty date field fills in the day, while leaving it expands a short entry:
    // 4.3.25 becomes 04.03.2025.
    F.EditDatumEnter();
    EXPECT_EQ(F.EditDatum->text(), QString("05.03.2025"));
    F.EditDatum->setText("4.3.25");
    F.EditDatumExit();
    EXPECT_EQ(F.EditDatum->text(), QString("04.03.2025"));

    // posting asks for the other parcel, then OK books the scans and offers the transfer
    DialogSeam::AnswerWith({mrYes});
    F.BtnOKClick();
    EXPECT_EQ(F.result(), int(mrOk));
    // Name, time and done mark were entered once, for the current row. Finding them on both rows
    // shows that the Yes carried them to the other parcel.
    for (int Nr : {1, 2}) {
        EXPECT_EQ(Wert("EName", Nr).toString(), QString("Meier")) << Nr;
        EXPECT_EQ(Wert("EZeit", Nr).toString(), QString("12:00")) << Nr;
        EXPECT_TRUE(Wert("Erledigt", Nr).toBool()) << Nr;
    }
    // Row 3 is another order of the same driver and must stay untouched. A null and an empty EName
    // both pass, as toString gives an empty string for either.
    EXPECT_EQ(Wert("EName", 3).toString(), QString());
    EXPECT_EQ(Scans("000800000007", 7), 2);
    // One transfer for the whole posting, not one per parcel.
    EXPECT_EQ(Transfers, 1);
}

TEST_P(LieferErgebnisTest, DoneColumnIsACheckBoxAndTypedTimesKeepOneColon)
{
    Lieferung(1, "000800000012", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 1}, {"AuftrStatus1", 2}});
    TFMaLiefern2 F(5);
    F.OpenQuery();
    F.FormShow();
    ASSERT_EQ(F.Grid->rowCount(), 1);
    const QTableWidgetItem *Erledigt = F.Grid->item(0, TFMaLiefern2::SpErledigt);
    ASSERT_NE(Erledigt, nullptr);
    EXPECT_EQ(F.Grid->horizontalHeaderItem(TFMaLiefern2::SpErledigt)->text(), QString("Erledigt"));
    // The state is shown by the check box alone, so the cell carries no text.
    EXPECT_EQ(Erledigt->text(), QString());
    EXPECT_EQ(Erledigt->checkState(), Qt::Unchecked);
    EXPECT_FALSE(Erledigt->flags() & Qt::ItemIsUserCheckable); // changed in the group below
    // Pairs of typed keys and resulting field text. With "1030" the colon is added after "10";
    // with "10:30" the typed colon must not double the added one; with "9:15" the typed colon is
    // the only one, since it comes after a single digit.
    struct {
        const char *Getippt, *Feld;
    } Faelle[] = {{"10:30", "10:30"}, {"1030", "10:30"}, {"9:15", "9:15"}, {"07:05", "07:05"}};
    for (const auto &Fall : Faelle) {
        F.EditZeit->clear();
        QTest::keyClicks(F.EditZeit, Fall.Getippt);
        EXPECT_EQ(F.EditZeit->text(), QString(Fall.Feld)) << Fall.Getippt;
        DialogSeam::ClearShown();
        EXPECT_TRUE(F.EditZeitExit()) << Fall.Getippt;
        EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << Fall.Getippt;
    }
    // the state shows after posting
    F.CheckErledigt->setChecked(true);
    F.PosteZeile();
    // The item is fetched again instead of using the earlier pointer, which may not survive a
    // refill of the grid.
    EXPECT_EQ(F.Grid->item(0, TFMaLiefern2::SpErledigt)->checkState(), Qt::Checked);
}

TEST_P(LieferErgebnisTest, ArrowClickOffersTheResultsOfOpenRowsOnly)
{
    Lieferung(1, "000800000010", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 1}, {"AuftrStatus1", 2},
                                     {"EName", "Adresse unbekannt"}});
    Lieferung(2, "000800000011", 1, {{"FahrerNr", 5}, {"FahrerReiheNr", 2}, {"AuftrStatus1", 2}, {"Erledigt", 1}});
    TFMaLiefern F;
    F.resize(1000, 700);
    F.show();
    // The window has to be really on screen: isVisible is false for a child of a hidden window,
    // and the cell rectangles need a finished layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    F.FormShow();
    DialogSeam::AnswerWith({mrOk});
    const QRect Erste = F.FahrerGrid->visualRect(F.FahrerModell->index(0, 0));
    // The arrow area is computed by the delegate from the cell rectangle, so the test clicks where
    // the delegate places the arrow.
    const QRect Pfeil = TLiefernDelegate::PfeilBereich(Erste);
    // beside the arrow nothing opens, and the right button never
    F.GridMausKlick(F.FahrerGrid, Erste.topLeft() + QPoint(50, 5), Qt::LeftButton);
    EXPECT_FALSE(F.ComboStatus7->isVisible());
    F.GridMausKlick(F.FahrerGrid, Pfeil.center(), Qt::RightButton);
    EXPECT_FALSE(F.ComboStatus7->isVisible());
    F.GridMausKlick(F.FahrerGrid, Pfeil.center(), Qt::LeftButton);
    EXPECT_TRUE(F.ComboStatus7->isVisible());
    // The list opens on the result already stored in the row's EName.
    EXPECT_EQ(F.ComboStatus7->currentText(), QString("Adresse unbekannt"));
    // Holds the Nr of the delivery, 1, not the grid row, which is 0.
    EXPECT_EQ(F.Status7Zeile, 1);
    // Hidden by hand, otherwise the last check would still see the list opened by this click.
    F.ComboStatus7->hide();
    // a done row has no arrow
    const QRect Zweite = F.FahrerGrid->visualRect(F.FahrerModell->index(1, 0));
    F.GridMausKlick(F.FahrerGrid, TLiefernDelegate::PfeilBereich(Zweite).center(), Qt::LeftButton);
    EXPECT_FALSE(F.ComboStatus7->isVisible());
    F.FormClose();
}

TEST_P(LieferErgebnisTest, SearchFindsTheArchiveAndRefusesCostsAfterAWeek)
{
    // The order exists only in the archive table and is dated 20 February, 13 days before 5 March
    // and so beyond the one-week limit for costs.
    Zeile("Auslief", {{"Nr", 50}, {"AuftrNr", "000800000020"}, {"PaketNr", 1}, {"PaketAnzahl", 1}, {"FahrerNr", 5},
                      {"Erledigt", 1}, {"AuftrStatus1", 2}, {"AuftrDat", Tag(2025, 2, 20)}, {"FaName", "Alt"}});
    int Transfers = 0;
    DatenTransfer = [&Transfers] { ++Transfers; };
    // TearDown does not cover this hook, so the test keeps the old one and puts it back at its
    // end. The replacement refers to the local list of numbers and must not outlive it.
    const auto AltEingabe = VsNrEingabe;
    // Handed out one per search: the first number is in neither table, the second is the archived
    // order.
    QStringList Nummern{"000800000099", "000800000020"};
    VsNrEingabe = [&Nummern](int Modus, const QString &) {
        EXPECT_EQ(Modus, 4);
        return Nummern.takeFirst();
    };
    TFMaLiefern2 F(5);
    F.OpenQuery();
    F.FormShow();
    EXPECT_EQ(F.LabelAnzahl->text(), QString("insgesamt 0 Sendungen"));
    // Without a row there is nothing to edit, so the group is disabled. With two rows, in the test
    // above, it is enabled.
    EXPECT_FALSE(F.GroupEmpfang->isEnabled());
    DialogSeam::AnswerWith({mrOk});
    F.BtnSuchenClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, QString("Diesen Auftrag kann ich nicht finden !"));
    EXPECT_FALSE(F.SuchModus);
    F.BtnSuchenClick();
    ASSERT_TRUE(F.SuchModus);
    EXPECT_EQ(F.Tabelle, QString("Auslief"));
    // isVisibleTo asks whether the button would be visible if the window were. The window is not
    // put on screen here, so isVisible would not do.
    EXPECT_TRUE(F.BtnAbbruch->isVisibleTo(&F));
    EXPECT_EQ(F.Grid->rowCount(), 1);
    DialogSeam::ClearShown();
    F.BtnKostenClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Diese Sendung wurde bereits vor über einer Woche erledigt"));
    // the searched row is changed in the archive, then the list comes back
    F.EditEName->setText("Nachbar Kurz");
    DialogSeam::AnswerWith({mrYes});
    F.BtnOKClick();
    // While the search is active the window works on Tabelle, so the posting goes to Auslief.
    // Afterwards search mode ends and the cancel button disappears.
    EXPECT_EQ(Scalar("SELECT EName FROM Auslief WHERE Nr = 50").toString(), QString("Nachbar Kurz"));
    EXPECT_EQ(Transfers, 1);
    EXPECT_FALSE(F.SuchModus);
    EXPECT_FALSE(F.BtnAbbruch->isVisibleTo(&F));
    VsNrEingabe = AltEingabe;
}

// The cases above are parameterised and run only because the suite is instantiated here.
INSTANTIATE_DB_TEST_SUITE(LieferErgebnisTest);

} // namespace
