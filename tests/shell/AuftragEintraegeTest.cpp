// The main window's entries of the order desk, after a log-on: the order
// search, the test print of a consignment note and the table of special
// services.

#include "ShellTestSupport.h"
#include "TestCups.h"
#include "TestDb.h"

#include "base/NORV_Printer.h"
#include "data/LokaleIni.h"
#include "orders/USendung.h"

#include <QAction>

using namespace ShellTest;

namespace {
class AuftragEintraege : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Mitarbei", "Station"}))
            Exec(S);
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) VALUES (1, \"Anna\", \"anna\", "
             "\"geheim\", 3)");
        W = std::make_unique<MainWindowFixture>();
        Answers({LogOn("anna", "geheim")});
        W->Main->Anmelden1Click();
    }
    void TearDown() override
    {
        W.reset();
        DialogSeam::SetScript(nullptr);
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
        Printer()->Refresh();
        DbTest::TearDown();
    }
};
} // namespace

TEST_P(AuftragEintraege, OrderSearchOpensModally)
{
    Answers({Result(1)});
    W->Main->Item("SuchenachAuftrag1")->trigger();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFSucheAuftrag");
    EXPECT_EQ(DialogSeam::Shown().first().caption, QString::fromUtf8("Suche nach Aufträgen"));
}

TEST_P(AuftragEintraege, SpecialServicesOpenTheTableWindow)
{
    for (const QString &S : SchemaStatements({"SonderLstg"}))
        Exec(S);
    Answers({Result(1)});
    W->Main->Item("meSonderleistungen1")->trigger();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFSonderLgTab");
    EXPECT_EQ(DialogSeam::Shown().first().caption, "Sonderleistungen");
}

TEST_P(AuftragEintraege, TestPrintGoesToTheConsignmentNotePrinter)
{
    TestCups Cups;
    ASSERT_TRUE(Cups.Start());
    ASSERT_TRUE(Cups.AddQueue("Buero"));
    ASSERT_TRUE(Cups.AddQueue("Versand"));
    Printer()->Refresh();
    VersandscheinDruckerEinstellung.Drucker = 1;
    Answers({});
    DialogSeam::ClearShownWindows();
    W->Main->Item("TestdruckVersandschein1")->trigger();
    EXPECT_EQ(Cups.WaitForJobs("Versand", 1).size(), 1);
    EXPECT_TRUE(Cups.Jobs("Buero").isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    ASSERT_FALSE(DialogSeam::ShownWindows().isEmpty());
    EXPECT_EQ(DialogSeam::ShownWindows().last().text, "Versandscheine\nVersandschein wird auf \"Versand\" gedruckt...");
}

TEST_P(AuftragEintraege, TrackingIsOneKeptWindow)
{
    for (const QString &S : SchemaStatements({"Vorgang", "ScanDat", "Retouren", "Liefern", "Auslief"}))
        Exec(S);
    Answers({Result(1), Result(1)});
    W->Main->BitBtnAufSend->click();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFSendung");
    TFSendung *Erster = FSendung;
    ASSERT_TRUE(Erster);
    W->Main->BitBtnAufSend->click();
    EXPECT_EQ(FSendung, Erster) << "the second opening finds the same window";
    EXPECT_TRUE(FSendung->VorgabeVsNr.isEmpty());
    delete FSendung;
    FSendung = nullptr;
}

TEST_P(AuftragEintraege, VehiclesDirectTripPricesAndDeliveryConfirmationsOpen)
{
    for (const QString &S : SchemaStatements({"KfzTab", "KfzPreise", "Vorgang", "ScanDat"}))
        Exec(S);
    struct Fall {
        QString Eintrag, Fenster, Titel, Text;
    };
    for (const Fall &C : {Fall{"Fahrzeuge1", "TFEditKfzTab", "Verwaltung Fahrzeuge", ""},
                          Fall{"DayDirekt1", "TFPreiseKfz", "Fahrzeuge und Kosten", QString::fromUtf8("Preise für Direktfahrten")},
                          Fall{"meManuelleEmpfangsbestaetigung", "TFEditScan7",
                               QString::fromUtf8("Empfangsbestätigung erfassen"), ""}}) {
        Answers({Result(1)});
        W->Main->Item(C.Eintrag)->trigger();
        ASSERT_EQ(DialogSeam::Shown().size(), 1) << C.Eintrag.toStdString();
        EXPECT_EQ(DialogSeam::Shown().first().kind, C.Fenster);
        EXPECT_EQ(DialogSeam::Shown().first().caption, C.Titel);
        if (!C.Text.isEmpty())
            EXPECT_EQ(DialogSeam::Shown().first().text, C.Text) << "the list prices for editing";
    }
}

INSTANTIATE_DB_TEST_SUITE(AuftragEintraege);
