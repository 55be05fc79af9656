// "DATEV-Konten" and "Debitorensammelkonten": the two numbers of a customer,
// the accounts of the frame by rights level, and the chosen row.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/exchange/ReplStempel.h"
#include "finance/UDatevKonten.h"
#include "finance/USteuerkonten.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
class Konten : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Rahmen", "Firmen", "Empfaenger", "Deleted"}))
            Exec(S);
        Zeile("Rahmen", {{"SteuerKtoNr", 1}, {"KtoBezeichnung", "Inland"}, {"KtoNummer", "10000"}});
        Zeile("Rahmen", {{"SteuerKtoNr", 3}, {"KtoBezeichnung", "Ausland"}, {"KtoNummer", "12000"}});
        AltStatus = AktMaStatus;
        AltDataTransfer = OptDataTransfer;
        OptDataTransfer = true;
        ResetReplStation();
    }
    void TearDown() override
    {
        AktMaStatus = AltStatus;
        OptDataTransfer = AltDataTransfer;
        delete FSteuerkonten;
        FSteuerkonten = nullptr;
        DbTest::TearDown();
    }
    int AltStatus = 0;
    bool AltDataTransfer = false;
};
} // namespace

TEST_P(Konten, DatevAccountsComeBackAsEdited)
{
    int Sammel = 1, Debitor = 10100;
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) {
        auto *F = qobject_cast<TFDatevKonten *>(D);
        EXPECT_EQ(R.text, QString("Meier"));
        EXPECT_EQ(F->Sammelkonto(), 1);
        EXPECT_EQ(F->ComboSammelkonto->count(), 2);
        F->ComboSammelkonto->setCurrentIndex(F->ComboSammelkonto->findData(3));
        F->EditDebitorenkonto->SetAsInteger(10200);
        return int(mrOk);
    });
    EXPECT_TRUE(EditDatevKonten(Sammel, Debitor, "Meier"));
    EXPECT_EQ(Sammel, 3);
    EXPECT_EQ(Debitor, 10200);
    // an account the frame does not know stays as it is; cancelling changes nothing
    Sammel = 9;
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        EXPECT_EQ(qobject_cast<TFDatevKonten *>(D)->Sammelkonto(), 9);
        return int(mrCancel);
    });
    EXPECT_FALSE(EditDatevKonten(Sammel, Debitor, "Meier"));
    EXPECT_EQ(Sammel, 9);
}

TEST_P(Konten, CollectiveAccountsByRightsLevel)
{
    AktMaStatus = 3;
    AktSteuerKtoNr = 3;
    FSteuerkonten = new TFSteuerkonten(nullptr);
    FSteuerkonten->FormShow();
    EXPECT_EQ(FSteuerkonten->windowTitle(), QString("Debitorensammelkonten"));
    EXPECT_EQ(FSteuerkonten->GewaehltesKonto(), 3) << "opens on the current account";
    EXPECT_FALSE(FSteuerkonten->BtnNeu->isEnabled());
    FSteuerkonten->BtnNeuClick();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rahmen").toInt(), 2);
    AktMaStatus = 4;
    FSteuerkonten->FormShow();
    FSteuerkonten->BtnNeuClick();
    EXPECT_EQ(FSteuerkonten->GewaehltesKonto(), 4);
    FSteuerkonten->EditBezeichnung->setText("Sonder");
    FSteuerkonten->EditKtoNummer->setText("13000");
    FSteuerkonten->BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT KtoNummer FROM Rahmen WHERE SteuerKtoNr = 4").toString(), QString("13000"));
    // an account customers use stays; an unused one goes with its record
    Zeile("Firmen", {{"FaNr", 100}, {"FaName", "Meier"}, {"SteuerKtoNr", 4}});
    DialogSeam::AnswerWith({mrYes});
    FSteuerkonten->LadeKonten(4);
    FSteuerkonten->BtnLoeschenClick();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rahmen WHERE SteuerKtoNr = 4").toInt(), 1);
    Exec("DELETE FROM Firmen");
    // so does one a recipient uses
    Zeile("Empfaenger", {{"EmpfId", 1}, {"Name1", "Empfänger"}, {"DebKonto", 4}});
    FSteuerkonten->LadeKonten(4);
    FSteuerkonten->BtnLoeschenClick();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rahmen WHERE SteuerKtoNr = 4").toInt(), 1);
    Exec("DELETE FROM Empfaenger");
    FSteuerkonten->LadeKonten(4);
    FSteuerkonten->BtnLoeschenClick();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rahmen WHERE SteuerKtoNr = 4").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Deleted WHERE SQLText = 'WHERE SteuerKtoNr = 4'").toInt(), 1);
}

TEST_P(Konten, OkTakesTheChosenRowAndTheCurrentAccountComesBack)
{
    AktSteuerKtoNr = 7;
    int Konto = 1;
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFSteuerkonten *>(D);
        F->Grid->setCurrentCell(1, 0);
        F->BtnOKClick();
        return F->result();
    });
    EXPECT_TRUE(WaehleSteuerkonto(Konto));
    EXPECT_EQ(Konto, 3);
    EXPECT_EQ(AktSteuerKtoNr, 7);
}

INSTANTIATE_DB_TEST_SUITE(Konten);
