// The pick-up order document of an order read from the database, previewed
// and read back from PDF, and the check-and-send step of a pick-up order.

#include "ImportFixture.h"

#include "PdfText.h"
#include "ServerFixtures.h"
#include "TestHilfen.h"

#include "base/DL_RPT.h"
#include "data/Globals.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/pickup/UAbholAuftrag.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QuickRep.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The message box shows a line break as LF.
QString OhneCr(QString Text) { return Text.remove(QLatin1Char('\r')); }


QStringList Barcodes(const QString &Pdf)
{
    QProcess R;
    R.start("pdftoppm", {"-r", "300", "-png", "-singlefile", Pdf, Pdf + "-bild"});
    R.waitForFinished(60000);
    QProcess Z;
    Z.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Scode128.enable", Pdf + "-bild.png"});
    Z.waitForFinished(60000);
    return QString::fromUtf8(Z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class AbholAuftragTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        AltKurierQov = KurierQov;
        KurierQov = 1;
        SettingTel = "030 1234";
        Exec("DELETE FROM Station");
        Zeile("Station", {{"StatNr", 7}, {"StatName", "Station Sieben"}, {"StatFax", "07 99"}, {"StatTelefon", "07 88"}});
        Zeile("Station", {{"StatNr", 200}, {"StatName", "Station?200"}, {"StatFax", "040 9999"},
                          {"StatTelefon", "040 8888"}});
        // an own-network pick-up of another station's customer, numbered in the own range
        Zeile("Vorgang", {{"AuftrNr", "000700000008"}, {"FaNr", 99200}, {"SendArtNr", 8 | 0x8000}, {"KurierId", 1},
                          {"AuftrStation", 7}, {"Anzahl", 1}, {"Gewicht", 1.0}, {"LiefName", "Ziel KG"},
                          {"LiefLand", "D"}, {"LiefPlz", "50667"}, {"LiefOrt", "Köln"}, {"LiefZeitBis", 8},
                          {"Art2", 0}, {"LiefDatAv", Tag(2025, 3, 9)}, {"WWPreis", 0.0},
                          {"Bemerkung", "Vorgang-Bemerkung"}, {"AuftrDat", Tag(2025, 3, 5)}});
        Zeile("AbholAdr", {{"VScheinNr", "000700000008"}, {"Name", "Abholer AG"}, {"Adresse", "Weg 1"}, {"Land", "D"},
                           {"PLZ", "20095"}, {"Ort", "Hamburg"}, {"QOVStation", 200}, {"ZeitVon", 8}, {"ZeitBis", 16},
                           {"AbholTel", "040 1"}, {"Ansprech", "Frau A"}, {"AbholKurier", 1},
                           {"Bemerkung", "Adress-Bemerkung"}, {"AbholAnweisung", "Rampe 3"},
                           {"DatumAv", Tag(2025, 3, 5)}});
        // the preview's pages are kept
        Antwort = [this](QDialog *D, DialogSeam::DialogRecord &) {
            if (auto *V = qobject_cast<TFormRptView *>(D))
                Seiten = V->QRPreview->QRPrinter();
            return 1;
        };
    }
    void TearDown() override
    {
        KurierQov = AltKurierQov;
        SettingTel.clear();
        ImportTest::TearDown();
    }
    static QStringList Arten()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << R.kind;
        return L;
    }
    QString AlsPdf()
    {
        const QString Datei = Dir.filePath("abholung.pdf");
        QString Fehler;
        EXPECT_TRUE(Seiten && Seiten->ExportToPdf(Datei, Fehler)) << Fehler.toStdString();
        return Datei;
    }
    int AltKurierQov = 0;
    std::shared_ptr<TQRPrinter> Seiten;
    QTemporaryDir Dir{TestTempRoot() + "/abholauftrag-XXXXXX"};
};

TEST_P(AbholAuftragTest, ThePreviewShowsTheOrderWithItsPickupAddress)
{
    ASSERT_TRUE(DruckeAbholAuftrag("000700000008", true));
    EXPECT_EQ(Arten(), QStringList{"TFormRptView"});
    ASSERT_TRUE(Seiten);
    EXPECT_EQ(Seiten->PageCount(), 1);
    const QString Pdf = AlsPdf();
    const QString S = PdfText(Pdf);
    for (const char *T : {"Weiterleitung", "Weiterleitungen bitte wiegen !", "Station 200", "040 9999", "040 8888",
                          "Dieses Fax besteht aus 1 Seite", "Station Sieben", "Abholung bei:", "Abholer AG",
                          "D-20095 Hamburg", "8:00", "16:00", "Frau A / 040 1", "Rampe 3", "Ziel KG", "99200"})
        EXPECT_TRUE(S.contains(QString::fromUtf8(T))) << T;
    // the deadline 8 and the Sunday delivery ticked, the one parcel of 1 kg left empty
    const auto Hat = [&S](const char *Muster) { return QRegularExpression(Muster).match(S).hasMatch(); };
    EXPECT_TRUE(Hat("x +8:00")) << S.toStdString();
    EXPECT_TRUE(Hat("X +Sonntag"));
    EXPECT_FALSE(Hat("[xX] +(9:00|10:00|11:00|12:00|Samstag|Feiertag|Ausland)"));
    EXPECT_FALSE(S.contains("1,00"));
    EXPECT_EQ(Barcodes(Pdf), QStringList{"000700000008"});
}

TEST_P(AbholAuftragTest, AnOrderWithoutPickupAddressPrintsNothingAndSucceeds)
{
    Exec("DELETE FROM AbholAdr");
    EXPECT_TRUE(DruckeAbholAuftrag("000700000008", true));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_TRUE(DruckeAbholAuftrag("'; DROP TABLE Vorgang; --", false));
    EXPECT_EQ(Zahl("SELECT COUNT(*) FROM Vorgang"), 1);
}

TEST_P(AbholAuftragTest, AFailingStatementIsReportedOnce)
{
    Exec("DROP TABLE AbholAdr");
    EXPECT_FALSE(DruckeAbholAuftrag("000700000008", true));
    const QStringList M = Meldungen();
    ASSERT_EQ(M.size(), 1);
    EXPECT_TRUE(OhneCr(M[0]).startsWith("Fehler beim Ausdruck der Abholung/WL:\n")) << M[0].toStdString();
}

TEST_P(AbholAuftragTest, TheCheckDecidesWhetherAnOrderGoes)
{
    const QString Undef = QString::fromUtf8("Die Abholstation ist nicht definiert !\r\nBitte geben Sie ein gültige "
                                            "Postleitzahl ein.");
    struct Fall {
        const char *Was;
        QString AuftrNr;
        int FaNr;
        int AbholKurier;
        int QOVStation;
        bool Ergebnis;
        QString Meldung; // the start of the one message, or empty for none
        QString Fenster; // the one window opened, or empty
    };
    for (const Fall &C : {
             Fall{"an own customer's order", "000700000008", 4711, 1, 200, true, {}, {}},
             Fall{"a partner carrier collects", "000700000008", 99200, 4, 200, true, {}, {}},
             Fall{"another station's range", "020000000008", 99200, 1, 200, false, {}, {}},
             Fall{"no pick-up station", "000700000008", 99200, 1, -1, false, Undef, {}},
             Fall{"it goes", "000700000008", 99200, 1, 200, true, {}, "TFPickupTransfer"},
         }) {
        SCOPED_TRACE(C.Was);
        DialogSeam::ClearShown();
        TVorgang V;
        Dm->ClearTVorgang(V);
        V.AuftrNr = C.AuftrNr;
        V.FaNr = C.FaNr;
        V.SendArtNr = 2;
        V.AbholKurier = C.AbholKurier;
        V.QOVStation = C.QOVStation;
        EXPECT_EQ(PruefeUndSendeAbholAuftrag(V, true), C.Ergebnis);
        const QStringList M = Meldungen();
        if (!C.Fenster.isEmpty()) {
            EXPECT_EQ(Arten(), QStringList{C.Fenster});
        } else if (C.Meldung.isEmpty()) {
            EXPECT_TRUE(M.isEmpty()) << M.join('|').toStdString();
        } else {
            ASSERT_EQ(M.size(), 1);
            EXPECT_TRUE(OhneCr(M[0]).startsWith(OhneCr(C.Meldung))) << M[0].toStdString();
        }
    }
}

TEST_P(AbholAuftragTest, WithoutTheXmlFlagTheOrderGoesAsAPickupFile)
{
    THubStandIn Hub(Dir.path(), "stat0007", "geheim", "0007");
    ASSERT_TRUE(Hub.Laeuft()) << Hub.Fehler().toStdString();
    Hub.SetzeKonfiguration({{"abholer_antwort", "Pickup Erfolgreich verarbeitet"}});
    const QString AltHost = HubHost, AltOrdner = HubOrdner;
    HubHost = Hub.Host();
    HubOrdner = "transfer.echt";
    TVorgang V;
    ASSERT_TRUE(Dm->LoadTVorgang("000700000008", V));
    const bool Ok = PruefeUndSendeAbholAuftrag(V, false);
    HubHost = AltHost;
    HubOrdner = AltOrdner;
    EXPECT_TRUE(Ok) << Meldungen().join("|").toStdString();
    // the file's upload window, never the XML transfer window
    const QStringList A = Arten();
    ASSERT_EQ(A.size(), 1) << A.join("|").toStdString();
    EXPECT_NE(A[0], "TFPickupTransfer");
    bool Geroutet = false;
    for (const QJsonObject &R : Hub.Anfragen())
        Geroutet = Geroutet || R["path"].toString().endsWith("/abholer.php");
    EXPECT_TRUE(Geroutet);
}

TEST_P(AbholAuftragTest, TheTransferSendsAndPrintsWhateverTheSendGave)
{
    // the transfer window (closed with OK here), then the document
    EXPECT_TRUE(TransferAbholAuftrag("000700000008", true));
    EXPECT_EQ(Arten(), (QStringList{"TFPickupTransfer", "TFormRptView"}));
    EXPECT_TRUE(Seiten);
    // the window cancelled: not sent, the document still shown
    DialogSeam::ClearShown();
    Antwort = [](QDialog *, DialogSeam::DialogRecord &R) { return R.kind == "TFPickupTransfer" ? 0 : 1; };
    EXPECT_FALSE(TransferAbholAuftrag("000700000008", true));
    EXPECT_EQ(Arten(), (QStringList{"TFPickupTransfer", "TFormRptView"}));
    // an order that is not there: nothing sent, nothing shown
    DialogSeam::ClearShown();
    EXPECT_FALSE(TransferAbholAuftrag("000700000099", true));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(AbholAuftragTest);
