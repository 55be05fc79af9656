// The German Letter window: one or two products, the checks of deadline and
// name, weight charging, leaving with changes and the copy of the list-price
// settings into the customers' discount rows.

#include "FensterFixture.h"

#include "base/Farben.h"
#include "data/SqlRun.h"
#include "platform/controls/NumField.h"
#include "prices/UGLKonfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class GLKonfigTest : public PreisFensterTest {
protected:
    static GermanLetterSettingRec Zwei()
    {
        GermanLetterSettingRec R;
        R.GLNameZ1 = "Brief Zentrum";
        R.GLNameZX = "Brief Fläche";
        R.GLTerminZ1 = 12;
        R.GLTerminZX = 14;
        R.GLAnzahlZ1 = 3;
        R.GLAnzahlZX = 4;
        R.GLGewichtZ1 = 2;
        R.GLGewichtZX = 2.5;
        R.GLPreisZ1 = 4.5;
        R.GLPreisZX = 5.5;
        return R;
    }
    using F = TFGLKonfig;
};

TEST_P(GLKonfigTest, OneProductClearsTheSecondAndTheCopyWritesItToEveryCustomer)
{
    for (int FaNr : {0, 4711, 4712})
        Zeile("Rabatte", {{"FaNr", FaNr}, {"Land", "D"}, {"GLNameZX", "alt"}, {"GLAnzahlZX", 9}, {"GLPreisZX", 7.0}});
    GermanLetterSettingRec R = Zwei();
    Antworten({Fenster<F>([](F &W) {
                   EXPECT_TRUE(W.CBBeide->isChecked());
                   EXPECT_FALSE(W.EdNameX->isHidden());
                   EXPECT_EQ(W.width(), 640);
                   W.EdName1->setText("Brief \"Z1\" Süd");
                   W.EdName1->textEdited(W.EdName1->text());
                   W.CBBeide->click();
                   EXPECT_TRUE(W.EdNameX->isHidden());
                   EXPECT_EQ(W.laSpalte1->text(), "");
                   EXPECT_EQ(W.width(), 400);
                   W.BtnOK->click();
               }),
               Mit(mrYes), Mit(mrOk)});
    ASSERT_TRUE(EditGermanLetterSetting(R, Farben::Maroon, false));
    EXPECT_EQ(R.GLNameZ1, "Brief \"Z1\" Süd");
    EXPECT_EQ(R.GLNameZX, "");
    EXPECT_EQ(R.GLAnzahlZX, 0);
    ASSERT_EQ(Gezeigt().size(), 3);
    // the messages of an open window come before it
    EXPECT_EQ(Gezeigt()[0], "Sollen auch die Konditionen der Rabattkunden für die Rubrik Brief \"Z1\" Süd aktualisiert werden ?");
    EXPECT_EQ(Gezeigt()[1], "Die Rabatte wurden erfolgreich aktualisiert !\n\nDamit habe ich Ihnen eine Menge Arbeit erspart :-)");
    for (int FaNr : {4711, 4712}) {
        const QVariantMap P{{"FaNr", FaNr}};
        EXPECT_EQ(Scalar("SELECT GLNameZ1 FROM Rabatte WHERE FaNr = :FaNr", P).toString(), "Brief \"Z1\" Süd");
        EXPECT_EQ(Scalar("SELECT GLNameZX FROM Rabatte WHERE FaNr = :FaNr", P).toString(), "");
        EXPECT_EQ(Scalar("SELECT GLAnzahlZX FROM Rabatte WHERE FaNr = :FaNr", P).toInt(), 0);
        EXPECT_EQ(Scalar("SELECT GLTerminZ1 FROM Rabatte WHERE FaNr = :FaNr", P).toInt(), 12);
        EXPECT_DOUBLE_EQ(Scalar("SELECT GLPreisZ1 FROM Rabatte WHERE FaNr = :FaNr", P).toDouble(), 4.5);
    }
    EXPECT_EQ(Scalar("SELECT GLNameZX FROM Rabatte WHERE FaNr = 0").toString(), "alt");
}

TEST_P(GLKonfigTest, ConfirmingWithoutChangesNeitherAsksNorCopies)
{
    GermanLetterSettingRec R = Zwei();
    Antworten({Fenster<F>([](F &W) { W.BtnOK->click(); })});
    ASSERT_TRUE(EditGermanLetterSetting(R, Farben::Maroon, false));
    EXPECT_EQ(Gezeigt(), QStringList{"TFGLKonfig"});
    EXPECT_EQ(R.GLNameZX, "Brief Fläche");
    EXPECT_EQ(R.GLTerminZX, 14);
}

TEST_P(GLKonfigTest, TheDeadlineIsAWholeNumberAndTheNameIsNeeded)
{
    struct Fall {
        QString Termin, Name;
        bool Ok;
        QString Meldung;
    };
    const QList<Fall> Faelle = {{"11", "Brief", true, ""},
                                {"11 Uhr", "Brief", false, "11 Uhr ist kein gültiger Termin !"},
                                {"12", "", false, "Der Produktname darf nicht leer sein !"}};
    for (const Fall &C : Faelle) {
        GermanLetterSettingRec R = Zwei();
        Antworten({Fenster<F>([&](F &W) {
            W.CBTermin1->setEditText(C.Termin);
            W.EdName1->setText(C.Name);
            W.BtnOK->click();
        })});
        EXPECT_EQ(EditGermanLetterSetting(R, Farben::Maroon, true), C.Ok) << C.Termin.toStdString();
        if (C.Ok) {
            EXPECT_EQ(R.GLTerminZ1, 11);
            EXPECT_EQ(Gezeigt().size(), 1);
        } else {
            ASSERT_EQ(Gezeigt().size(), 2);
            EXPECT_EQ(Gezeigt()[0], C.Meldung);
            EXPECT_EQ(R.GLNameZ1, "Brief Zentrum");
        }
    }
}

TEST_P(GLKonfigTest, WeightChargingNeedsBothValues)
{
    GermanLetterSettingRec R = Zwei();
    R.glFreiKg = 2;
    Antworten({Fenster<F>([](F &W) {
        EXPECT_FALSE(W.CBGewicht->isChecked());
        EXPECT_TRUE(W.EdGlFrei->isHidden());
        W.CBUnfrei->click();
        W.BtnOK->click();
    })});
    ASSERT_TRUE(EditGermanLetterSetting(R, Farben::Maroon, true));
    EXPECT_EQ(R.glFreiKg, 0);
    EXPECT_EQ(R.glKgPreis, 0);
    EXPECT_TRUE(R.glUnfrei);
}

TEST_P(GLKonfigTest, LeavingWithChangesAsksFirst)
{
    GermanLetterSettingRec R = Zwei();
    Antworten({Fenster<F>([](F &W) {
                   W.CBAlleExtras->click();
                   W.BitBtn7->click(); // answered No: the window stays
                   EXPECT_EQ(W.result(), 0);
                   W.BitBtn7->click();
               }),
               Mit(mrNo), Mit(mrYes)});
    EXPECT_FALSE(EditGermanLetterSetting(R, Farben::Maroon, false));
    EXPECT_EQ(Gezeigt().size(), 3);
    EXPECT_EQ(Gezeigt()[0], "Möchten Sie die Änderungen tatsächlich verwerfen ?");
    EXPECT_FALSE(R.glAlleSonderLstg);
}

TEST_P(GLKonfigTest, TheCustomerUpdateWaitsForAFreeScratchQuery)
{
    Zeile("Rabatte", {{"FaNr", 4711}, {"Land", "D"}, {"GLPreisZ1", 1.0}});
    SqlRun::Oeffne(Dm->TmpQuery, "SELECT COUNT(*) AS N FROM Rabatte");
    Antworten({});
    EXPECT_FALSE(AktualisiereRabatte("UPDATE Rabatte SET GLPreisZ1 = :P WHERE FaNr > 0", {{"P", 3.0}}));
    EXPECT_EQ(Gezeigt(), QStringList{"Keine freie Verbindung zum Server vorhanden !"});
    Dm->TmpQuery.Close();
    EXPECT_DOUBLE_EQ(Scalar("SELECT GLPreisZ1 FROM Rabatte").toDouble(), 1.0);
    // a failing statement is reported and gives false
    Antworten({});
    EXPECT_FALSE(AktualisiereRabatte("UPDATE Rabatte SET KeineSpalte = 1 WHERE FaNr > 0"));
    ASSERT_EQ(Gezeigt().size(), 1);
    EXPECT_TRUE(Gezeigt()[0].startsWith("Fehler bei Update der Rabatte:\n"));
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(GLKonfigTest);
