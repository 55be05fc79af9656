// Opening the transfer window for a run, on SQLite and MariaDB: the hub
// log-on of RasDB, no window without hub access or without waiting imports.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/dialogs/DialogSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

TEST_P(RunDatentransferTest, OhneZugangSagtDasFensterWarumUndSeineEinstellungenLegenIhnAn)
{
    // a fresh station: the table without a row
    RasDB();
    QString Bestaetigung = "ge'heim";
    bool OhneKnopf = false, GrundGezeigt = false, KnopfDanach = false, GrundDanach = true;
    QStringList Meldungen;
    THostInfo Danach;
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (R.kind == "InputBox") {
            R.reply = Bestaetigung;
            return int(QDialog::Accepted);
        }
        auto *F = qobject_cast<TFDatentransfer *>(D);
        if (!F) {
            Meldungen << R.text;
            return int(mrOk);
        }
        OhneKnopf = !F->btntransfer->isVisibleTo(F);
        GrundGezeigt = F->laKeinZugang->isVisibleTo(F);
        // a user alone is not enough; a confirmation that differs stores nothing
        F->edHubBenutzer->setText(" stat0123 ");
        F->btnHubZugang->click();
        Bestaetigung = "anders";
        F->edHubKennwort->setText("ge'heim");
        F->btnHubZugang->click();
        Bestaetigung = "ge'heim";
        F->edHubKennwort->setText("ge'heim");
        F->btnHubZugang->click();
        KnopfDanach = F->btntransfer->isVisibleTo(F);
        GrundDanach = F->laKeinZugang->isVisibleTo(F);
        Danach = F->Host;
        EXPECT_TRUE(F->edHubKennwort->text().isEmpty()); // never shown again
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(RunDatentransfer(false, false, false));
    EXPECT_TRUE(OhneKnopf);
    EXPECT_TRUE(GrundGezeigt);
    EXPECT_EQ(Meldungen, QStringList({"Bitte geben Sie das Kennwort für den HUB ein !",
                                      "Die Eingaben weichen voneinander ab.\nBitte geben Sie das Kennwort erneut ein !",
                                      "Der Zugang zum HUB wurde gespeichert."}));
    EXPECT_TRUE(KnopfDanach);
    EXPECT_FALSE(GrundDanach);
    EXPECT_EQ(Danach.Usr, "stat0123");
    EXPECT_EQ(Danach.Ken, "ge'heim");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM RasDB").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT FtpBenutzername FROM RasDB WHERE Richtung = 1 AND Prozedur = 0").toString(), "stat0123");
    EXPECT_EQ(Scalar("SELECT FtpPasswort FROM RasDB WHERE Richtung = 1 AND Prozedur = 0").toString(), "ge'heim");

    // the next window finds the log-on; a new user with an empty password field keeps the password
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *F = qobject_cast<TFDatentransfer *>(D)) {
            EXPECT_TRUE(F->btntransfer->isVisibleTo(F));
            EXPECT_EQ(F->edHubBenutzer->text(), "stat0123");
            F->edHubBenutzer->setText("stat0124");
            F->btnHubZugang->click();
            return int(QDialog::Accepted);
        }
        return int(mrOk);
    });
    EXPECT_TRUE(RunDatentransfer(false, false, false));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM RasDB").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT FtpBenutzername FROM RasDB").toString(), "stat0124");
    EXPECT_EQ(Scalar("SELECT FtpPasswort FROM RasDB").toString(), "ge'heim");
}

INSTANTIATE_DB_TEST_SUITE(RunDatentransferTest);
