// "Suche externe Auftragsnummer" against the hub stand-in (GetA_Nr.php and
// the DeKu status script), offscreen on SQLite and MariaDB: requests of ten
// numbers, the search started by twelve digits, refused log-ons and errors
// of the hub, the DeKu status, dial-up and printing at a CUPS of the test's own.

#include "PartnerFensterFixture.h"

#include "ServerFixtures.h"
#include "TestCups.h"
#include "data/LokaleIni.h"
#include "platform/ini/IniFile.h"
#include "platform/print/Spooler.h"
#include "platform/ras/Ras.h"
#include "platform/report/QRPrinter.h"
#include "shipping/UGetAuftragsNr.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

// The ampersand and the blank are there on purpose: sent as they are, the ampersand would end the
// value within the query string.
const char *Passwort = "ge&heim 1";

class GetAuftragsNrTest : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        ASSERT_TRUE(Root.isValid());
        QDir().mkpath(Root.path() + "/transfer.echt");
        Hub = std::make_unique<THubStandIn>(Root.path(), "stat0007", Passwort, "0007");
        ASSERT_TRUE(Hub->Laeuft()) << Hub->Fehler().toStdString();
        AltHub = AuftragsNrHub;
        const QString Adresse = "http://" + Hub->Host() + "/transfer.echt";
        // The lambda holds a copy of the address, because it is called long after the local
        // variable is gone.
        AuftragsNrHub.SkriptAdresse = [Adresse] { return Adresse; };
        AuftragsNrHub.HttpOptionen = {};
        AltIni = IniDateiName;
        IniDateiName = Db->TempPath() + "/Trambel.ini";
        SchreibeTestDatei(IniDateiName, "[Sendungsverfolgung]\r\nDeKu=" + Hub->Host().toLatin1() + "\r\n");
    }
    void TearDown() override
    {
        AuftragsNrHub = AltHub;
        IniDateiName = AltIni;
        Hub.reset();
        PartnerTest::TearDown();
    }
    void Auftrag(const QString &Nr, const QDate &Tag)
    {
        // The time of 9:30 makes sure that a search by day also finds orders that are not stamped
        // with midnight.
        Zeile("Vorgang", {{"AuftrNr", Nr}, {"FaNr", 1}, {"AuftrDat", QDateTime(Tag, QTime(9, 30))}});
    }
    // Only requests to the number script are returned; those for the DeKu status have a path of
    // their own and are counted separately.
    QList<QJsonObject> Anfragen() const { return Hub->Anfragen("/transfer.echt/GetA_Nr.php"); }
    // Gives the decoded list as the hub receives it, with a hyphen before and after each number.
    static QString Nummern(const QJsonObject &A) { return A["query"].toObject()["Nr"].toString(); }
    QTemporaryDir Root;
    std::unique_ptr<THubStandIn> Hub;
    TAuftragsNrHub AltHub;
    QString AltIni;
};

} // namespace

TEST(HubAntwort, RecordsEndWithBrAndHoldFiveFields)
{
    // Four pieces, two records: "kaputt" ends with the tag but has one field only, and the last
    // piece has no tag at all. The second record counts although two of its fields are empty.
    const QList<THubNummer> S = LiesHubAntwort("P1;A1;RP1;RA1;4<br>P2;A2;;;256<br>kaputt<br>Rest ohne br");
    ASSERT_EQ(S.size(), 2);
    EXPECT_EQ(S[0].Paket, "P1");
    EXPECT_EQ(S[0].RefAuftrag, "RA1");
    // Empty fields keep their place, so the courier is still read from the fifth one.
    EXPECT_EQ(S[1].Kurier, "256");
    QStringList Nr;
    for (int i = 1; i <= 12; ++i)
        Nr << QString::number(i);
    // Twelve numbers give one list of ten and one of two. With its own pair of hyphens, "-1-"
    // cannot be mistaken for a part of "-11-".
    EXPECT_EQ(HubNummernListen(Nr), QStringList({"-1-,-2-,-3-,-4-,-5-,-6-,-7-,-8-,-9-,-10-", "-11-,-12-"}));
}

TEST_P(GetAuftragsNrTest, ADayOf25OrdersAsksTheHubForTenTenAndFive)
{
    const QDate Tag(2025, 3, 5);
    for (int i = 1; i <= 25; ++i)
        Auftrag(QString("7000000000%1").arg(i, 2, 10, QChar('0')), Tag);
    // One order on the day after and one on the day before; neither number may appear in a
    // request.
    Auftrag("700000000099", Tag.addDays(1));
    Auftrag("700000000098", Tag.addDays(-1));
    // The hub knows only the first of the 25 numbers. Its record runs parcel, order, reference
    // parcel, reference order, courier.
    Hub->SetzeKonfiguration({{"getanr", QJsonObject{{"700000000001", QJsonArray{"P1;700000000001;4711;R-1;4"}}}}});
    TFGetAuftragsNr F("stat0007", Passwort, 7);
    F.SetzeDatum(Tag);
    F.BtnSuchenClick();
    const auto A = Anfragen();
    // 25 orders are split into 10, 10 and 5.
    ASSERT_EQ(A.size(), 3);
    // Ten numbers with two hyphens each make 20.
    EXPECT_EQ(Nummern(A[0]).count('-'), 20);
    EXPECT_EQ(Nummern(A[1]).count('-'), 20);
    EXPECT_EQ(Nummern(A[2]), "-700000000021-,-700000000022-,-700000000023-,-700000000024-,-700000000025-");
    // The raw request is checked because the decoded query would look the same for some wrongly
    // encoded values.
    EXPECT_TRUE(A[0]["raw"].toString().contains("ken=ge%26heim%201")) << "values percent-encoded";
    // The station number 7 is sent with leading zeros, four digits wide.
    EXPECT_EQ(A[0]["query"].toObject()["unr"].toString(), "0007");
    EXPECT_EQ(F.LabelStatus->text(), "Fertig !");
    const QString Text = F.RichEdit1->toPlainText();
    EXPECT_TRUE(Text.contains("Kurier\tAuftrag\tPaket\tReferenzauftrag\tReferenzpaket"));
    // The output has another order than the reply: the courier comes first, as a name in place of
    // its number 4, and the reference order stands before the reference parcel.
    EXPECT_TRUE(Text.contains("ETL Express\t700000000001\tP1\tR-1\t4711")) << Text.toStdString();
    EXPECT_TRUE(F.BtnSuchen->isEnabled());
    F.show();
    Foto(&F);
}

TEST_P(GetAuftragsNrTest, TwelveDigitsStartTheSearch)
{
    // Two requests hang together here: the number script answers with courier 256 and reference
    // parcel DK77, and under that parcel number the status script then finds the delivery.
    Hub->SetzeKonfiguration(
        {{"getanr", QJsonObject{{"123456789012", QJsonArray{"P9;123456789012;DK77;DA77;256"}}}},
         {"deku_status", QJsonObject{{"DK77", QJsonArray{QJsonObject{{"ps_dat", "05.03.2025"}, {"ps_zeit", "10:15"},
                                                                     {"ps_memo", "Nachbar Müller"},
                                                                     {"stat_txt", "zugestellt"}, {"stat_nr", "5"}}}}}}});
    TFGetAuftragsNr F("stat0007", Passwort, 7);
    F.PageControl1->setCurrentWidget(F.PageAuftragsNr);
    QTest::keyClicks(F.EditAuftragsNr, "12345678901");
    // Eleven digits must not start anything yet.
    EXPECT_TRUE(Anfragen().isEmpty());
    // The "2" completes the number and starts the search. The "x" is typed after it to show that a
    // refused letter neither changes the field nor starts a second search.
    QTest::keyClicks(F.EditAuftragsNr, "2x");
    ASSERT_EQ(Anfragen().size(), 1) << "the twelfth digit starts it; letters are refused";
    EXPECT_EQ(Nummern(Anfragen().first()), "-123456789012-");
    EXPECT_EQ(F.EditAuftragsNr->text(), "123456789012");
    const QString Text = F.RichEdit1->toPlainText();
    EXPECT_TRUE(Text.contains("Der Kurier\t123456789012\tP9\tDA77\tDK77")) << Text.toStdString();
    // Date and time arrive as two fields and are joined with a blank; in the status line the text
    // is followed by its number in brackets.
    EXPECT_TRUE(Text.contains("\tStatusdatum: \t05.03.2025 10:15")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("\tBemerkung: \tNachbar Müller"));
    EXPECT_TRUE(Text.contains("\tStatus: \tzugestellt - (5)"));
    EXPECT_TRUE(Text.contains(QString(165, '-')));
    // One parcel leads to one status request.
    EXPECT_EQ(Hub->Anfragen("/online/paketstatus_xml.php").size(), 1);
}

TEST_P(GetAuftragsNrTest, RefusedLogOnAndErrorsOfTheHub)
{
    TFGetAuftragsNr Falsch("stat0007", "falsch", 7);
    Falsch.PageControl1->setCurrentWidget(Falsch.PageAuftragsNr);
    // On this page a shorter number can be searched too, but only with the button, since typing
    // starts the search at twelve digits.
    Falsch.EditAuftragsNr->setText("1");
    Falsch.BtnSuchenClick();
    EXPECT_EQ(Falsch.LabelStatus->text(), "Login ist fehlgeschlagen!");
    // A refused log-on is told in the status line only, and no table heading is written.
    EXPECT_TRUE(Falsch.RichEdit1->toPlainText().isEmpty());

    // The reply contains a tag, but not the one that ends a record, which leads to the second
    // request counted below. The message shows the text after "FEHLER:" without its tags.
    Hub->SetzeKonfiguration({{"getanr_antwort", "FEHLER: Die Nummer <b>1</b> ist unbekannt"}});
    // The request of the refused log-on is dropped first, so the count of 2 belongs to this window
    // alone.
    Hub->LeereAnfragen();
    TFGetAuftragsNr F("stat0007", Passwort, 7);
    F.PageControl1->setCurrentWidget(F.PageAuftragsNr);
    F.EditAuftragsNr->setText("1");
    F.BtnSuchenClick();
    EXPECT_EQ(F.LabelStatus->text(), "Das war keine gültige Eingabe!");
    EXPECT_EQ(Meldungen(), QStringList({"Fehler beim Abfragen der Daten:\n Die Nummer 1 ist unbekannt"}));
    EXPECT_EQ(Anfragen().size(), 2) << "a reply whose first tag is no <br> is asked for once more";

    DialogSeam::ClearShown();
    // With the hub stopped the request itself fails. That gives another message than an error text
    // sent by the hub, and the button has to be usable again afterwards.
    Hub->Stoppe();
    F.BtnSuchenClick();
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen().first().startsWith("Fehler beim Abfragen und Analysieren der Daten:\n"));
    EXPECT_TRUE(F.BtnSuchen->isEnabled());
    // The piece "heim" occurs in the password both as typed and percent-encoded, so one check
    // covers both spellings in the address.
    EXPECT_FALSE(Meldungen().first().contains("heim")) << "the log-on is never shown";
}

TEST_P(GetAuftragsNrTest, WithoutAConfiguredUserTheWindowDoesNotOpen)
{
    Zeile("RasDB", {{"Richtung", 1}, {"Prozedur", 0}, {"FtpBenutzername", "XXXXXXXXXXXXX"}, {"FtpPasswort", "x"}});
    // With this user name in the table the call returns false, and the loop makes sure that no
    // window was opened on the way.
    EXPECT_FALSE(ShowGetAuftragsNr());
    for (const auto &R : DialogSeam::Shown())
        EXPECT_NE(R.kind, "TFGetAuftragsNr");

    // Only the user name changes, so it alone decides that the window now opens.
    Exec("UPDATE RasDB SET FtpBenutzername = :U", {{"U", "stat0007"}});
    bool Gezeigt = false;
    // The handler is set up before the call because the dialog runs inside ShowGetAuftragsNr.
    // Gezeigt proves that it ran; otherwise the checks within it could be skipped unnoticed.
    Fenster<TFGetAuftragsNr>([&](TFGetAuftragsNr *F) {
        Gezeigt = true;
        EXPECT_EQ(F->windowTitle(), "Suche externe Auftragsnummer");
        EXPECT_EQ(F->PageControl1->currentWidget(), F->PageDatum);
        EXPECT_EQ(F->Datum(), Heute());
        F->BtnEnde->click();
        return F->result();
    });
    EXPECT_TRUE(ShowGetAuftragsNr());
    EXPECT_TRUE(Gezeigt);
}

TEST_P(GetAuftragsNrTest, TheDialUpConnectionIsAskedToClose)
{
    // The name is needed only while the window is built and fills its list; it is cleared at once
    // so that no later test finds it.
    RASName = "Hub";
    TFGetAuftragsNr F("stat0007", Passwort, 7);
    RASName.clear();
    F.PageControl1->setCurrentWidget(F.PageAuftragsNr);
    F.CheckRas->setChecked(true);
    ASSERT_EQ(F.ListRas->count(), 1);
    F.ListRas->setCurrentRow(0);
    F.EditAuftragsNr->setText("1");
    // With "no" the connection stays open after the search, which the closing of the window below
    // relies on.
    DialogSeam::AnswerWith({mrNo});
    F.BtnSuchenClick();
    EXPECT_EQ(Meldungen(), QStringList({"Ras-Verbindung schließen?"}));
    EXPECT_TRUE(F.Ras()->Verbunden());
    DialogSeam::ClearShown();
    // Two answers are laid ready for closing the window, after which the connection has to be
    // down.
    DialogSeam::AnswerWith({mrYes, mrYes});
    F.BtnEnde->click();
    EXPECT_FALSE(F.Ras()->Verbunden());
    // The choice is saved on closing. The defaults differ from the expected values, so the checks
    // pass only when both entries were really written, and the differing case of the section name
    // makes no difference.
    TIniFile Ini(IniDateiName);
    EXPECT_TRUE(Ini.ReadBool("RAS", "RasAktiv", false));
    EXPECT_EQ(Ini.ReadString("Ras", "RasName", ""), "Hub");
}

TEST_P(GetAuftragsNrTest, PrintingGivesOneJobSendungsverfolgung)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    ASSERT_TRUE(Cups.AddQueue("Buero"));
    const int AltDrucker = StandardDruckerNr;
    // indexOf gives -1 for a queue that is not in the list, hence the check that follows. The
    // number is set before the window is made and restored at the end.
    StandardDruckerNr = int(TQRPrinter::PrinterNames().indexOf("Buero"));
    ASSERT_GE(StandardDruckerNr, 0);
    Hub->SetzeKonfiguration({{"getanr", QJsonObject{{"1", QJsonArray{"P1;1;R1;RA1;8"}}}}});
    TFGetAuftragsNr F("stat0007", Passwort, 7);
    F.PageControl1->setCurrentWidget(F.PageAuftragsNr);
    F.EditAuftragsNr->setText("1");
    F.BtnSuchenClick();
    F.BtnDrucken->click();
    const QStringList Jobs = Cups.WaitForJobs("Buero", 1);
    ASSERT_EQ(Jobs.size(), 1);
    QProcess Info;
    // The job arrives as a PDF file, and pdfinfo reads the title that the print job gave it.
    Info.start("pdfinfo", {Jobs.first()});
    ASSERT_TRUE(Info.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(Info.readAllStandardOutput()).contains(QRegularExpression("Title:\\s+Sendungsverfolgung")));
    // Waits half a second for a second job, which must not come.
    EXPECT_EQ(Cups.WaitForJobs("Buero", 2, 500).size(), 1);
    StandardDruckerNr = AltDrucker;
}

// Tests written with TEST_P run only through such an instantiation, which supplies the databases.
INSTANTIATE_DB_TEST_SUITE(GetAuftragsNrTest);
