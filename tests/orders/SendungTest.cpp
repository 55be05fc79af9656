// The shipment tracking window on a small station: numbers typed digit by
// digit, returns, delivery-list consignments, prices, scan lines, the
// tracking report and the UPS parcel list.

#include "../data/orders/OrdersFixture.h"
#include "PdfText.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/SqlAdapt.h"
#include "orders/RSendung3.h"
#include "orders/UOnlineSV.h"
#include "orders/USendNotiz.h"
#include "orders/USendung.h"
#include "platform/report/QRPreview.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Drives the tracking window as a user would: a number is typed or set, then the labels and the
// scan list are read. The fixture writes orders and scans into the database beforehand. Dialogs
// are answered by a script, which can also look into a window while it is open. Web pages do not
// reach a browser, because UrlFaenger is registered for https addresses and collects them.
// Globals, clock and handler outlive a window, so the tests that change them put them back.
class UrlFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    // Called by its name, which is passed as text to setUrlHandler, so it has to remain a slot
    // called Oeffne.
    void Oeffne(const QUrl &U) { Urls << U; }
};

// Sets up a small station: own station 7, partner 13 in Köln, one driver and one order of three
// parcels. Tests add further rows before they load a number.
class SendungTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        for (const QString &S : SchemaStatements({"Retouren", "Auslief", "PaketUPS"}))
            Exec(S);
        InitProduktTabelle();
        InitKurierGlobals();
        // Set after InitKurierGlobals(), so that call cannot overwrite them. The value 1 matches
        // the KurierId that Auftrag() writes, which makes those orders ones of the own network.
        KurierQov = 1;
        KurierUPS = 512;
        SettingName = "Kurierdienst Wendrel";
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Eigene"}});
        Zeile("Station", {{"StatNr", 13}, {"StatName", QString::fromUtf8("Köln")}});
        Zeile("Mitarbei", {{"MaNr", 3}, {"MaName", "Fahrer Franz"}});
        Auftrag("000700000001", 3);
        // Answers every dialog with 1 until a test sets a script of its own; the texts can still
        // be read through Meldungen().
        DialogSeam::SetScript([this](QDialog *, DialogSeam::DialogRecord &) { return 1; });
    }
    void TearDown() override
    {
        // Drops the fixed time that a test may have set, so the next one does not start with it.
        SetzeUhr(QDateTime());
        OrdersTest::TearDown();
    }
    // Prices are fixed at 10 less 1 with 19 % VAT. HandPreis -1 stands for no manual price, since
    // 0 is a valid one.
    void Auftrag(const QString &Nr, int Anzahl, int Produkt = 1)
    {
        Zeile("Vorgang", {{"AuftrNr", Nr},
                          {"FaNr", 100},
                          {"FaName", QString::fromUtf8("Müller GmbH")},
                          {"SendArtNr", Produkt},
                          {"Anzahl", Anzahl},
                          {"Gewicht", 4.5},
                          {"LiefName", "Schulz"},
                          {"LiefLand", "D"},
                          {"LiefPlz", "50667"},
                          {"LiefOrt", QString::fromUtf8("Köln")},
                          {"LiefStation", 13},
                          {"KurierId", 1},
                          {"GrundDM", 10.0},
                          {"RabattDM", 1.0},
                          {"MwSatz", 19.0},
                          {"HandPreis", -1.0},
                          {"AuftrDat", QDateTime(QDate(2025, 3, 4), QTime(0, 0))}});
    }
    // Works for ScanDat and Retouren alike. The parcel number is also the minute of the scan, so
    // parcel 2 is scanned at 08:02 and lines can be recognised by their time.
    void Scan(const QString &Tabelle, const QString &Nr, int Art, int Paket, int Zustand, const QString &EName = {})
    {
        // Static, so ids go on counting over all tests in the run; only ScanDat rows get one.
        static int Id = 1;
        QVariantMap W{{"AuftrNr", Nr},
                      {"ScanArtNr", Art},
                      {"Paket_Nr", Paket},
                      {"Paket_ZustandNr", Zustand},
                      {"ScanFiliale", 7},
                      {"Scan_MaNr", 3},
                      {"Scan_BeNr", 3},
                      {"EName", EName},
                      {"ScanDatumZeit", QDateTime(QDate(2025, 3, 5), QTime(8, Paket))}};
        if (Tabelle == "ScanDat")
            W.insert("ScanDatId", Id++);
        Zeile(Tabelle, W);
    }
    QStringList Meldungen() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.text;
        return T;
    }
    // Sends one key press per character, so the window reacts to each unfinished number on the
    // way. Setting the text would give it only the finished one.
    static void Tippe(TFSendung &F, const QString &Text)
    {
        for (QChar C : Text)
            QTest::keyClick(F.EditVsNr, C.toLatin1());
    }
    QStringList Liste(const TFSendung &F) const
    {
        QStringList L;
        for (int i = 0; i < F.lb->count(); ++i)
            L << F.lb->item(i)->text();
        return L;
    }
    QTemporaryDir Dir{TestTempRoot() + "/sendung-XXXXXX"};
};

} // namespace

TEST_P(SendungTest, NumbersLoadOnlyWhenComplete)
{
    TFSendung F;
    F.FormShow();
    F.show();
    // Forgets messages from opening the window, so the checks see only those caused by typing.
    DialogSeam::ClearShown();
    // Eleven of twelve digits.
    Tippe(F, "00070000000");
    EXPECT_TRUE(F.LabelFaName->text().isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "nothing loads before the number is complete";
    Tippe(F, "1");
    EXPECT_EQ(F.LabelFaName->text(), QString::fromUtf8("Müller GmbH"));
    EXPECT_TRUE(F.IstVorgang);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(F.LabelLandPlzOrt->text(), QString::fromUtf8("D-50667 Köln"));
    EXPECT_EQ(F.LabelGewicht->text(), "4,50 kg");
    // price: basic 10 less discount 1, 19 % VAT
    EXPECT_EQ(F.LNetto->text(), "9,00");
    // 9.00 * 1.19 = 10.71.
    EXPECT_EQ(F.LBrutto->text(), "10,71");

    // an unknown number says so once, when it is complete
    F.EditVsNr->clear();
    DialogSeam::ClearShown();
    Tippe(F, "000700000099");
    // Exactly one message: the eleven unfinished steps before the last digit must have stayed
    // silent.
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Für diese Versandscheinnummer ist kein Auftrag vorhanden!")});

    // a 4000 number needs its check code
    QString Gueltig;
    // Tries the endings 00 to 99 until the check function accepts one, so the test does not depend
    // on how the code is worked out. The result has 14 digits.
    for (int i = 0; i < 100 && Gueltig.isEmpty(); ++i) {
        const QString N = QString("400012345678%1").arg(i, 2, 10, QChar('0'));
        if (CheckAuftrNrPruefziffer(N))
            Gueltig = N;
    }
    ASSERT_FALSE(Gueltig.isEmpty());
    F.EditVsNr->clear();
    DialogSeam::ClearShown();
    Tippe(F, Gueltig.left(12));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "12 digits of a 4000 number are not yet complete";
    QString Falsch = Gueltig;
    // Changes only the last digit, so nothing but the check code is wrong.
    Falsch[13] = Falsch[13] == '0' ? '1' : '0';
    // The field already holds the first twelve digits, so only the last two are typed.
    Tippe(F, Falsch.mid(12));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "a wrong check code loads nothing";
    F.EditVsNr->setText(Gueltig);
    // No order has this number, so the one message proves that the lookup took place.
    EXPECT_EQ(DialogSeam::Shown().size(), 1) << "the right one is looked up";
}

TEST_P(SendungTest, ReturnNumberFindsTheOrderAndReadsTheReturns)
{
    Scan("ScanDat", "000700000001", 6, 1, 1, "Meier");
    Scan("Retouren", "R00700000001", 5, 1, 5);
    TFSendung F;
    F.FormShow();
    F.EditVsNr->setText("r00700000001");
    // A small r is turned into a capital one in the field itself.
    EXPECT_EQ(F.EditVsNr->text(), "R00700000001");
    EXPECT_EQ(F.LabelFaName->text(), QString::fromUtf8("Müller GmbH"));
    const QStringList L = Liste(F);
    // The order also has a scan in ScanDat. Only one line appears, so under the R number just the
    // returns are listed.
    ASSERT_EQ(L.size(), 1) << L.join("|").toStdString();
    // Names are cut to nine characters, "Fahrer Fr". The same one stands there twice because
    // Scan() writes driver 3 into both staff fields.
    EXPECT_TRUE(L.first().startsWith(" 5  05.03.2025 08:01  7   Fahrer Fr Fahrer Fr 1   Retoure!!!")) << L.first().toStdString();
    // a return known only from the returns table
    Scan("Retouren", "R01300000009", 5, 1, 1);
    // No order belongs to this number. With 0 for the R it starts with 0013, which fits the
    // station named in the label.
    F.EditVsNr->setText("R01300000009");
    EXPECT_TRUE(F.Gefunden);
    EXPECT_EQ(F.LabelFaName->text(), QString::fromUtf8("Retoure für Köln"));
}

TEST_P(SendungTest, DeliveryListConsignmentsAndOldOnesKeepTheirSecrets)
{
    // the station's clock: 184 days back is hidden, 183 days are not yet
    const QDate Heute_(2025, 9, 30);
    // Fixed before any date is worked out, so the limit does not depend on the day the test runs.
    SetzeUhr(QDateTime(Heute_, QTime(9, 0)));
    Zeile("Liefern", {{"Nr", 1},
                      {"AuftrNr", "001300000005"},
                      {"FaName", "Empfänger Alt"},
                      {"FaAdr", "Hauptstr. 1"},
                      {"FaOrt", "Bonn"},
                      {"FaLand", "D"},
                      {"FaPLZ", "53111"},
                      {"AuftrStationVon", 13},
                      {"PaketAnzahl", 1},
                      {"PaketGewicht", 2.0},
                      {"AuftrLieferDat", QDateTime(Heute_.addDays(-184), QTime(0, 0))}});
    // Differs from the first row in its delivery date by one day, which puts the two on either
    // side of the limit.
    Zeile("Liefern", {{"Nr", 2},
                      {"AuftrNr", "001300000006"},
                      {"FaName", "Empfänger Neu"},
                      {"FaAdr", "Hauptstr. 2"},
                      {"FaOrt", "Bonn"},
                      {"FaLand", "D"},
                      {"FaPLZ", "53111"},
                      {"AuftrStationVon", 13},
                      {"PaketAnzahl", 1},
                      {"PaketGewicht", 2.0},
                      {"AuftrLieferDat", QDateTime(Heute_.addDays(-183), QTime(0, 0))}});
    TFSendung F;
    F.FormShow();
    F.EditVsNr->setText("001300000006");
    EXPECT_TRUE(F.Gefunden);
    // The number is found in the delivery list, not among the orders. Gefunden is therefore true
    // while IstVorgang stays false.
    EXPECT_FALSE(F.IstVorgang);
    EXPECT_EQ(F.LabelFaName->text(), QString::fromUtf8("Auslieferung für Köln"));
    EXPECT_EQ(F.LabelLiefAdr->text(), "Hauptstr. 2");
    F.EditVsNr->setText("001300000005");
    EXPECT_EQ(F.LabelLiefAdr->text(), "** DATENSCHUTZ **");
    EXPECT_EQ(F.LabelLandPlzOrt->text(), "** DATENSCHUTZ **");
    EXPECT_EQ(F.LRabatt->text(), "0,00");
}

TEST_P(SendungTest, ManualPriceDayProductAndScanLines)
{
    // Replaces the -1 of Auftrag(). The calculated 9,00 must then give way to 0,00, and the
    // discount of 1 is no longer shown.
    Exec("UPDATE Vorgang SET HandPreis = 0");
    Scan("ScanDat", "000700000001", 6, 1, 1, "Meier");
    Scan("ScanDat", "000700000001", 7, 1, 1, "Meier");
    Scan("ScanDat", "000700000001", 7, 2, 4, "Lehmann");
    TFSendung F;
    F.FormShow();
    F.EditVsNr->setText("000700000001");
    EXPECT_EQ(F.LNetto->text(), "0,00");
    EXPECT_TRUE(F.LNetto->styleSheet().contains("red")) << "a manual price of 0 counts";
    EXPECT_EQ(F.LRabatt->text(), "0,00");
    const QStringList L = Liste(F);
    // Three scans give five lines. The first two are each followed by a line with the name; the
    // lost parcel gets none, although its scan has the name Lehmann.
    EXPECT_EQ(L.size(), 5) << L.join("\n").toStdString();
    EXPECT_EQ(L.at(1), " Meier");
    EXPECT_EQ(L.at(3), QString::fromUtf8(" Übergeben an: Meier"));
    EXPECT_TRUE(L.at(4).endsWith("Verlust!!!")) << "a lost parcel was handed to nobody";
    // a Day product shows its name instead of the scans
    Auftrag("000700000004", 1, 4);
    F.EditVsNr->setText("000700000004");
    EXPECT_TRUE(F.GroupScaninfo->isHidden());
    EXPECT_EQ(F.laDirekt->text(), GetSendArtName(4) + " ");
}

TEST_P(SendungTest, ReportListsMissingScansOnAPageOfTheirOwn)
{
    // Kind 1 has only parcel 1 of three, yet no line reports parcels 2 and 3 as missing for it.
    // Kind 6 has 1 and 3, so parcel 2 is expected as missing.
    Scan("ScanDat", "000700000001", 1, 1, 1);
    Scan("ScanDat", "000700000001", 6, 1, 1);
    Scan("ScanDat", "000700000001", 6, 3, 1);
    TFSendung F;
    F.FormShow();
    // nothing loaded: nothing to print
    DialogSeam::ClearShown();
    F.BitBtnPrintClick();
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Die Versandscheinnummer ist ungültig!")});
    F.EditVsNr->setText("000700000001");
    // Shares ownership of the pages, so they can still be examined after the preview window has
    // gone.
    std::shared_ptr<TQRPrinter> Seiten;
    QVector<RecTyp> Liste;
    // One click opens two windows in turn: first the note, which is filled in and accepted, then
    // the preview.
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *N = qobject_cast<TFSendNotiz *>(D)) {
            N->Memo1->setPlainText(QString::fromUtf8("Kunde informiert\nRückruf erbeten"));
            return int(QDialog::Accepted);
        }
        if (auto *V = qobject_cast<TFormRptView *>(D)) {
            Seiten = V->QRPreview->QRPrinter();
            // Copied while the preview is open, because the list is emptied afterwards.
            Liste = ScanListe;
        }
        return 0;
    });
    F.BitBtnPrintClick();
    ASSERT_TRUE(Seiten);
    ASSERT_EQ(Liste.size(), 3);
    EXPECT_EQ(Liste.at(0).ScanArt, 1);
    // In a normal line Paket is the number of merged scans, here 2. In the error line below it is
    // the number of the parcel itself.
    EXPECT_EQ(Liste.at(1).Paket, 2) << "parcels 1 and 3 of kind 6";
    EXPECT_EQ(Liste.at(2).Fehler, 1);
    EXPECT_EQ(Liste.at(2).Paket, 2);
    EXPECT_EQ(Liste.at(2).Zustand, 0);
    EXPECT_TRUE(ScanListe.isEmpty()) << "cleared after the preview";
    const QString Pdf = Dir.filePath("sendung.pdf");
    QString Fehler;
    ASSERT_TRUE(Seiten->ExportToPdf(Pdf, Fehler));
    const QStringList S = PdfSeiten(Pdf);
    // The missing parcel causes the second page, which also carries the note typed into the
    // dialog.
    ASSERT_EQ(S.size(), 2);
    EXPECT_TRUE(S.at(0).contains("Sendungsverfolgung"));
    EXPECT_TRUE(S.at(0).contains(QRegularExpression("Stand: \\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\dh"))) << S.at(0).toStdString();
    EXPECT_TRUE(S.at(0).contains("Seite: 1"));
    EXPECT_TRUE(S.at(0).contains("Kurierdienst Wendrel"));
    EXPECT_TRUE(S.at(0).contains("Auftraggeber:"));
    EXPECT_FALSE(S.at(0).contains("Fehlende Scans"));
    EXPECT_TRUE(S.at(1).contains(QString::fromUtf8("Fehlende Scans / Beschädigungen")));
    EXPECT_TRUE(S.at(1).contains("Fehlt"));
    EXPECT_TRUE(S.at(1).contains("Paket-Nr."));
    EXPECT_FALSE(S.at(1).contains("Auftraggeber:")) << "the blocks of the order stay on the first page";
    EXPECT_TRUE(S.at(1).contains("PaketInfo:"));
    EXPECT_TRUE(S.at(1).contains(QString::fromUtf8("Rückruf erbeten")));
    // the report file brings back the same pages
    TQRPrinter Geladen;
    ASSERT_TRUE(Seiten->Save(Dir.filePath("sendung.QRP"), Fehler));
    ASSERT_TRUE(Geladen.Load(Dir.filePath("sendung.QRP"), Fehler));
    EXPECT_EQ(Geladen.Pages, Seiten->Pages);
}

TEST_P(SendungTest, UpsParcelOpensItsTrackingPage)
{
    Auftrag("000700000002", 2);
    Exec("UPDATE Vorgang SET KurierId = 512 WHERE AuftrNr = \"000700000002\"");
    Zeile("PaketUPS", {{"AuftrNr", "000700000002"}, {"PaketID", 1}, {"UPSTracking", "1Z999AA10123456784"}});
    // Contains a blank and an &, which have to be encoded in the address.
    Zeile("PaketUPS", {{"AuftrNr", "000700000002"}, {"PaketID", 2}, {"UPSTracking", "1Z 999&2"}});
    UrlFaenger Faenger;
    QDesktopServices::setUrlHandler("https", &Faenger, "Oeffne");
    TFSendung F;
    F.FormShow();
    F.EditVsNr->setText("000700000001");
    EXPECT_TRUE(F.bbtnInternet->isHidden()) << "an order of the own network has no web tracking";
    F.EditVsNr->setText("000700000002");
    EXPECT_FALSE(F.bbtnInternet->isHidden());
    QStringList Zeilen;
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
        auto *O = qobject_cast<TFOnlineSV *>(D);
        if (!O)
            return 1;
        // Read inside the script, because the window exists only while the click handler runs.
        // Each entry is the parcel id in two digits and then the tracking number.
        for (int i = 0; i < O->PaketListe->count(); ++i)
            Zeilen << O->PaketListe->item(i)->text();
        for (int i = 0; i < O->PaketListe->count(); ++i) {
            // The click handler works on the current row, so the row is selected first.
            O->PaketListe->setCurrentRow(i);
            O->PaketListeClick();
        }
        return 1;
    });
    F.bbtnInternetClick();
    // Done before the checks: a failing ASSERT leaves the test at once, and the handler would then
    // point to an object that no longer exists.
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(Zeilen, (QStringList{"01 1Z999AA10123456784", "02 1Z 999&2"}));
    ASSERT_EQ(Faenger.Urls.size(), 2);
    EXPECT_EQ(Faenger.Urls.at(0).toString(QUrl::FullyEncoded),
              "https://wwwapps.ups.com/WebTracking/track?loc=de_DE&track.x=Track&trackNums=1Z999AA10123456784");
    // The blank becomes %20 and the & becomes %26. Left as it is, the & would start a new
    // parameter and cut the number short.
    EXPECT_TRUE(Faenger.Urls.at(1).toString(QUrl::FullyEncoded).endsWith("trackNums=1Z%20999%262"));
    // without parcels there is nothing to look for
    TVorgang Ohne;
    // Only the number is filled in, and PaketUPS has no row for it.
    Ohne.AuftrNr = "000700000001";
    TFOnlineSV O(Ohne);
    O.FormShow();
    ASSERT_EQ(O.PaketListe->count(), 1);
    // The hint is itself an entry in the list and can be clicked, so the click has to answer with
    // a message and not open a page.
    EXPECT_EQ(O.PaketListe->item(0)->text(), "Kein Paket gefunden");
    O.PaketListe->setCurrentRow(0);
    DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 1; });
    DialogSeam::ClearShown();
    O.PaketListeClick();
    EXPECT_EQ(Meldungen(), QStringList{"Nach diesem Eintrag kann ich nicht suchen."});
}

TEST_P(SendungTest, IloConsignmentOpensThePartnersTrackingPage)
{
    // Must equal the KurierId given to the order below, as this is how the window recognises the
    // partner.
    KurierILO = 128;
    // Supplies two parts of the expected address: 276 as belegland and 123 as belegstation.
    IloBelegPraefix = "276123";
    Auftrag("000700000003", 1);
    Exec("UPDATE Vorgang SET KurierId = 128 WHERE AuftrNr = \"000700000003\"");
    // The path is a global, so the old one is kept and put back before the first ASSERT that
    // follows the click.
    const QString Vorher = IniDateiName;
    IniDateiName = Dir.filePath("Trambel.ini");
    {
        // The inner block closes the file at its end, so the text is on disk before the window
        // needs it.
        QFile Ini(IniDateiName);
        ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
        Ini.write("[Sendungsverfolgung]\r\nILO=https://tracking.ilo.example/\r\n");
    }
    UrlFaenger Faenger;
    QDesktopServices::setUrlHandler("https", &Faenger, "Oeffne");
    TFSendung F;
    F.FormShow();
    F.EditVsNr->setText("000700000003");
    EXPECT_FALSE(F.bbtnInternet->isHidden());
    F.bbtnInternetClick();
    QDesktopServices::unsetUrlHandler("https");
    IniDateiName = Vorher;
    KurierILO = 0;
    IloBelegPraefix.clear();
    // One click opens exactly one page.
    ASSERT_EQ(Faenger.Urls.size(), 1);
    // The page name is appended to the address from the ini file. The order number 000700000003
    // loses its station 0007, and the remaining 00000003 is written with nine digits.
    EXPECT_EQ(Faenger.Urls.first().toString(),
              "https://tracking.ilo.example/tracking.php?belegland=276&belegstation=123&belegnr=000000003");
}

INSTANTIATE_DB_TEST_SUITE(SendungTest);

#include "SendungTest.moc"
