// Bank connections on a row: the bank list follows the code and the code the
// bank, OK needs both, "Löschen" stores code 0; the old account window makes,
// fills and drops rows of Konten.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/UKontoNeu.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Holds one customer row open in Q, the query that EditBankverbindung gets as its row to edit. The
// window tests on TFKontoNeu and TFKonto work without Q and need just the tables and the banks.
class KontoTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Firmen", "BLZ", "Konten", "Mitarbei", "Deleted"}))
            Exec(S);
        Zeile("BLZ", {{"BLZ", 10010010}, {"Bank", "Postbank"}});
        // Two codes share this bank name, so choosing the name alone leaves open which code is
        // meant.
        Zeile("BLZ", {{"BLZ", 20020020}, {"Bank", "Sparkasse"}});
        Zeile("BLZ", {{"BLZ", 30030030}, {"Bank", "Sparkasse"}});
        Zeile("Firmen", {{"FaNr", 1}, {"FaName", "Kunde"}, {"BLZ", 0}, {"BankKonto", "4711"}, {"ReplId", 0}});
        ResetReplStation();
        Q.SetDatabaseName(DM->DatabaseTWName);
        // Table and key have to be known to the query so that an edited row finds its way back to
        // FaNr 1 in Firmen.
        Q.SetUpdateTable("Firmen");
        Q.SetKeyFields({"FaNr"});
        SqlRun::Oeffne(Q, "SELECT * FROM Firmen WHERE FaNr = 1");
    }
    TQuery Q{"KontoTestFirmen"};
};

TEST_P(KontoTest, CodeAndBankFollowEachOtherAndOkNeedsBoth)
{
    TFKontoNeu F;
    F.EditBLZ->setText("0");
    // Setting the text from code moves no focus, so the exit handler is called by hand. No bank
    // has code 0, which leaves the list without a selection, and OK is then refused.
    F.EditBLZExit();
    EXPECT_EQ(F.ComboBank->currentIndex(), -1);
    DialogSeam::AnswerWith({mrOk});
    F.BtnOKClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, QString::fromUtf8("Die Bankleitzahl ist ungültig !"));
    // The result is still the 0 a dialog starts with: the refused OK has not accepted it.
    EXPECT_EQ(F.result(), 0);
    // two banks of one name: the code of the first row
    F.ComboBankChange(F.ComboBank->findText("Sparkasse"));
    EXPECT_EQ(F.EditBLZ->text(), QString("20020020"));
    F.EditBLZ->setText("10010010");
    F.EditBLZExit();
    EXPECT_EQ(F.ComboBank->currentText(), QString("Postbank"));
    // Text that is no number takes the Postbank selection away again instead of keeping the last
    // match.
    F.EditBLZ->setText("12x");
    F.EditBLZExit();
    EXPECT_EQ(F.ComboBank->currentIndex(), -1);
}

TEST_P(KontoTest, EditStoresTheRowOrLeavesItAlone)
{
    // One case for each way out of the dialog. 100 is no dialog result but this test's own mark
    // for pressing "Löschen"; the script below turns it into a click.
    struct {
        const char *Fall;
        int Antwort;          // of the dialog
        int BLZ;
        QString Konto;
        bool Ergebnis;
    } Faelle[] = {{"OK", mrOk, 10010010, "999", true}, {"Abbrechen", mrCancel, 0, "4711", false},
                  {"Löschen", 100, 0, "", true}};
    for (const auto &Fall : Faelle) {
        // Puts the row back for each case and reopens Q, which would otherwise still hold the
        // values of the case before.
        Exec("UPDATE Firmen SET BLZ = 0, BankKonto = '4711', ReplId = 0");
        SqlRun::Oeffne(Q, "SELECT * FROM Firmen WHERE FaNr = 1");
        // Serves two kinds of dialog. For "Löschen", BtnLoeschenClick raises its question while
        // this function is still running, so the script is entered a second time; the cast then
        // gives null and the lower part answers Yes.
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
            if (auto *K = qobject_cast<TFKontoNeu *>(D)) {
                EXPECT_EQ(K->EditBLZ->text(), QString("0"));
                EXPECT_EQ(K->EditKonto->text(), QString("4711"));
                if (Fall.Antwort == 100) {
                    K->BtnLoeschenClick();
                    return K->result();
                }
                if (Fall.Antwort == mrOk) {
                    K->EditKonto->setText("999");
                    K->ComboBankChange(K->ComboBank->findText("Postbank"));
                }
                return Fall.Antwort;
            }
            EXPECT_EQ(R.text, QString::fromUtf8("Möchten Sie die Kontoangaben jetzt löschen ?"));
            return int(mrYes);
        });
        EXPECT_EQ(EditBankverbindung(Q, "BLZ", "BankKonto", Qt::gray), Fall.Ergebnis) << Fall.Fall;
        // The script refers to Fall, which ends with this pass of the loop.
        DialogSeam::SetScript(nullptr);
        EXPECT_EQ(Scalar("SELECT BLZ FROM Firmen").toInt(), Fall.BLZ) << Fall.Fall;
        EXPECT_EQ(Scalar("SELECT BankKonto FROM Firmen").toString(), Fall.Konto) << Fall.Fall;
        // The stamp must change exactly when the edit was stored. If GetReplId(0) is itself 0, a
        // stamped row looks like an unstamped one, so no change is expected then.
        EXPECT_EQ(Scalar("SELECT ReplId FROM Firmen").toInt() != 0, Fall.Ergebnis && GetReplId(0) != 0) << Fall.Fall;
    }
}

TEST_P(KontoTest, OldAccountWindowMakesFillsAndDropsRows)
{
    Zeile("Konten", {{"KtoNr", 4}, {"KtoNummer", "1"}});
    // a new account gets the highest number plus one; cancel drops it again
    DialogSeam::AnswerWith({mrCancel});
    {
        TFKonto F;
        // 0 asks for a new account, whereas a number such as 4 below opens that row. With 4 as the
        // highest KtoNr the new one becomes 5.
        F.Init(0, Qt::gray);
        EXPECT_EQ(F.ShowModal(), int(mrCancel));
        EXPECT_EQ(F.KtoNr, 5);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Konten").toInt(), 1);
    // several banks of one code: the choice
    Zeile("BLZ", {{"BLZ", 40040040}, {"Bank", "Volksbank Nord"}});
    Zeile("BLZ", {{"BLZ", 40040040}, {"Bank", "Volksbank Süd"}});
    // Leaving the code field finds two banks for 40040040 and opens the choice window, so this
    // script is entered again from within EditKtoBLZExit. Row 1 counts from zero and is "Volksbank
    // Süd", the name expected in KtoBank afterwards.
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *A = qobject_cast<TFKtoAuswahl *>(D)) {
            A->ListeBank->setCurrentRow(1);
            return int(mrOk);
        }
        if (auto *K = qobject_cast<TFKonto *>(D)) {
            K->EditKtoNummer->setText("12345");
            K->EditKtoBLZ->setText("40040040");
            K->EditKtoBLZExit();
            K->BtnOKClick();
            return K->result();
        }
        return int(mrYes);
    });
    {
        TFKonto F;
        F.Init(4, Qt::gray);
        EXPECT_EQ(F.ShowModal(), int(mrOk));
    }
    DialogSeam::SetScript(nullptr);
    EXPECT_EQ(Scalar("SELECT KtoBank FROM Konten WHERE KtoNr = 4").toString(), QString::fromUtf8("Volksbank Süd"));
    EXPECT_EQ(Scalar("SELECT KtoNummer FROM Konten WHERE KtoNr = 4").toString(), QString("12345"));
    // "Löschen" drops the row and gives 0
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        auto *K = qobject_cast<TFKonto *>(D);
        K->BtnLoeschenClick();
        return K->result();
    });
    TFKonto F;
    F.Init(4, Qt::gray);
    EXPECT_EQ(F.ShowModal(), int(mrOk));
    DialogSeam::SetScript(nullptr);
    // The window outlives ShowModal, so its KtoNr can still be read; 0 tells the caller that the
    // row no longer has an account.
    EXPECT_EQ(F.KtoNr, 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Konten").toInt(), 0);
}

INSTANTIATE_DB_TEST_SUITE(KontoTest);

} // namespace
