// The main window's price enquiry and the network's price list: the menu
// entries open the windows, the price list by the station's depot status.

#include "ShellTestSupport.h"
#include "TestDb.h"

#include "data/Globals.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "exchange/hub/TransferServer.h"

#include <QAction>

using namespace ShellTest;

namespace {
class PreisEintraege : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Mitarbei", "Station", "Firmen", "Rabatte"}))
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
        DbTest::TearDown();
    }
};
} // namespace

TEST_P(PreisEintraege, PriceInformationOpensTheEnquiry)
{
    Answers({Result(0)});
    W->Main->Item("Preisinformation")->trigger();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFPreisinfo");
    EXPECT_EQ(DialogSeam::Shown().first().caption, "Preisinformation");
}

TEST_P(PreisEintraege, ThePriceListFollowsTheDepotStatus)
{
    HubHost = "127.0.0.1:1";
    HubOrdner = "transfer.echt";
    struct Fall {
        const char *Name;
        int DepotStatus;
        const char *Datei;
    };
    for (const Fall &F : {Fall{"a coloader", 2, "coloader.rtf"}, Fall{"a depot", 1, "depot.rtf"},
                          Fall{"depot and coloader", 3, "coloader.rtf"}}) {
        SCOPED_TRACE(F.Name);
        Exec("DELETE FROM Station");
        Zeile("Station", {{"StatNr", EigeneStatNr}, {"StatName", "Eigene"}, {"DepotStatus", F.DepotStatus}});
        QString Url;
        // the fetch is cancelled: a message, no window
        Answers({[&Url](QDialog *D, DialogSeam::DialogRecord &) {
                     if (auto *H = qobject_cast<TFIndyHttpForm *>(D))
                         Url = H->Url();
                     return int(QDialog::Rejected);
                 },
                 Result(1)});
        W->Main->Item("mePreisliste")->trigger();
        EXPECT_EQ(Url, QString("http://127.0.0.1:1/transfer.echt/preislisten/") + F.Datei);
        ASSERT_EQ(ShownKinds().size(), 2);
        EXPECT_TRUE(ShownKinds().last().startsWith("Die Preisliste konnte nicht geladen werden:"));
    }
}

INSTANTIATE_DB_TEST_SUITE(PreisEintraege);
