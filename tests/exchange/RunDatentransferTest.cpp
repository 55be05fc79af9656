// Opening the transfer window for a run, on SQLite and MariaDB: the hub
// log-on of RasDB, no window without hub access or without waiting imports.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/dialogs/DialogSeam.h"

#include <gtest/gtest.h>

class RunDatentransferTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SetHubOrdnerEcht();
        HubHost = "hub.example";
        EigeneStatNr = 123;
    }
    void RasDB()
    {
        for (const QString &S : SchemaStatements({"RasDB"}))
            Exec(S);
    }
};

TEST_P(RunDatentransferTest, OeffnetDasFensterMitDemHubZugang)
{
    RasDB();
    Zeile("RasDB", {{"Richtung", 1}, {"Prozedur", 0}, {"FtpBenutzername", "stat0123"}, {"FtpPasswort", "ge'heim"}});
    THostInfo Gesehen;
    int Plan = -1;
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (auto *F = qobject_cast<TFDatentransfer *>(D)) {
            Gesehen = F->Host;
            Plan = F->JobPlan;
        }
        return R.kind == "TFDatentransfer" ? int(QDialog::Accepted) : 0;
    });
    EXPECT_TRUE(RunDatentransfer(false, true, false));
    EXPECT_EQ(Gesehen.Usr, "stat0123");
    EXPECT_EQ(Gesehen.Ken, "ge'heim");
    EXPECT_EQ(Gesehen.Unr, "0123");
    EXPECT_EQ(Gesehen.Basis, "hub.example/transfer.echt");
    EXPECT_EQ(Plan, 4); // updates only
    DialogSeam::AnswerWith({QDialog::Rejected});
    EXPECT_FALSE(RunDatentransfer(false, false, false));
}

TEST_P(RunDatentransferTest, OhneHubZugangOderOhneWartendeImporteKeinFenster)
{
    // nothing waits: no window, RasDB is not even read (there is none)
    EXPECT_TRUE(RunDatentransfer(true, false, false));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    DialogSeam::AnswerWith({mrCancel});
    EXPECT_FALSE(RunDatentransfer(false, false, false));
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Aufruf der RASDB:\n"));

    RasDB();
    Zeile("RasDB", {{"Richtung", 1}, {"Prozedur", 0}, {"FtpBenutzername", "XXXXXXXXXXXXX"}});
    DialogSeam::ClearShown();
    EXPECT_FALSE(RunDatentransfer(false, false, false));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

INSTANTIATE_DB_TEST_SUITE(RunDatentransferTest);
