// "Mitarbeiterverwaltung": the first employee, deleting by rights level and
// with a shared account, new positions, navigation and the password field.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/UMitarbeiter.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class MitarbeiterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base set-up has to come first, since these statements run on its database. A test
        // that touches a further table needs that table named here.
        for (const QString &S : SchemaStatements({"Mitarbei", "MaStell", "LandKenn", "Konten", "Firmen", "BLZ"}))
            Exec(S);
        // Positions 1 and 2 are taken from the start, so the next new position is expected to get
        // number 3.
        Zeile("MaStell", {{"MAStellung", 1}, {"MAStellungText", "Disponent"}});
        Zeile("MaStell", {{"MAStellung", 2}, {"MAStellungText", "Fahrer/Fahrerin"}});
        Zeile("LandKenn", {{"LandKuerz", "D"}});
        Zeile("LandKenn", {{"LandKuerz", "A"}});
        // AktMaStatus is a global; its value is kept here so that TearDown can put it back and no
        // test's level leaks into the next.
        AltStatus = AktMaStatus;
        ResetReplStation();
    }
    void TearDown() override
    {
        AktMaStatus = AltStatus;
        // The scripts are lambdas that capture locals of a test by reference, so none may stay
        // installed once the test body has ended.
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    // Adds one employee with position 1 and a fixed password. KtoNr 0 means no bank account; any
    // other number should have its Konten row added by the test.
    void Mitarbeiter(int Nr, const QString &Name, int Status, int KtoNr = 0)
    {
        Zeile("Mitarbei", {{"MaNr", Nr}, {"MaName", Name}, {"MAStatus", Status}, {"MAStellung", 1},
                           {"MAKtoNr", KtoNr}, {"MALand", "D"}, {"MAPasswort", "geheim"}});
    }
    int AltStatus = 0;
};

TEST_P(MitarbeiterTest, EmptyTableHintAndTheFirstEmployee)
{
    AktMaStatus = 5;
    TFMitarbeiter F;
    DialogSeam::AnswerWith({mrOk});
    F.FormShow();
    F.FormActivate();
    // ASSERT instead of EXPECT, because the next line reads entry 0 and must not run on an empty
    // list.
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.contains("* MUSS *"));
    // A window is activated again whenever it regains the focus, so the hint has to be remembered
    // as shown.
    F.FormActivate();
    EXPECT_EQ(DialogSeam::Shown().size(), 1) << "shown once";
    F.BtnNeuClick();
    // The new row is in the table before anything is saved. It starts with level 1 although the
    // logged-in level is 5, with country D and with position 0, which is none of the MaStell rows.
    EXPECT_EQ(Scalar("SELECT MAStatus FROM Mitarbei WHERE MaNr = 1").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT MALand FROM Mitarbei WHERE MaNr = 1").toString(), QString("D"));
    EXPECT_EQ(Scalar("SELECT MAStellung FROM Mitarbei WHERE MaNr = 1").toInt(), 0);
    // The counter reads current position over number of rows, so the first employee gives 1/1 and
    // the second, which becomes current at once, 2/2.
    EXPECT_EQ(F.LabelZaehler->text(), QString("1/1"));
    EXPECT_EQ(F.EditNummer->text(), QString("1"));
    // typed fields go into the row; the password field never shows the kept one
    F.EditName->setText("Anna");
    F.EditPasswort->setText("neu");
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT MaName FROM Mitarbei WHERE MaNr = 1").toString(), QString("Anna"));
    EXPECT_EQ(Scalar("SELECT MAPasswort FROM Mitarbei WHERE MaNr = 1").toString(), QString("neu"));
    // Saving empties the password field again, so a later save can tell a newly typed password
    // from an untouched field.
    EXPECT_TRUE(F.EditPasswort->text().isEmpty());
    F.BtnNeuClick();
    EXPECT_EQ(F.LabelZaehler->text(), QString("2/2"));
    F.FormClose();
}

TEST_P(MitarbeiterTest, DeletingFollowsTheRightsLevelAndKeepsSharedAccounts)
{
    Mitarbeiter(1, "Chefin", 5);
    Mitarbeiter(2, "Fahrer", 1, 7);
    Zeile("Konten", {{"KtoNr", 7}, {"KtoNummer", "111"}});
    // Account 7 now has two users, employee 2 through MAKtoNr and customer 10 through KontoNr.
    // Deleting the employee therefore must not take the Konten row along.
    Zeile("Firmen", {{"FaNr", 10}, {"FaName", "Kunde"}, {"KontoNr", 7}});
    struct {
        int Angemeldet, MaNr;
        bool Geloescht;
        const char *Meldung;
    } Faelle[] = {{4, 1, false, "Diesen Mitarbeiter dürfen Sie nicht löschen !"},
                  {5, 2, true, "Wollen Sie den Mitarbeiter wirklich löschen ?"},
                  {5, 1, true, "Wollen Sie den Mitarbeiter wirklich löschen ?"}};
    // The cases build on each other and must keep their order: the first is refused and leaves
    // both employees, the second removes number 2, the third removes number 1. Each case opens a
    // new window, so the level is read afresh.
    for (const auto &Fall : Faelle) {
        AktMaStatus = Fall.Angemeldet;
        TFMitarbeiter F;
        F.FormShow();
        EXPECT_EQ(F.GroupRechte->isEnabled(), Fall.Angemeldet > 4);
        // Steps from the first row to the wanted number. At the last row the button no longer
        // moves, so a number that is not in the table would make this loop endless.
        while (F.EditNummer->text().toInt() != Fall.MaNr)
            F.BtnNaechsterClick();
        // Cleared after the navigation, so that entry 0 below is the first message of the delete
        // itself.
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrYes});
        F.BtnLoeschenClick();
        ASSERT_FALSE(DialogSeam::Shown().isEmpty());
        EXPECT_EQ(DialogSeam::Shown()[0].text, QString::fromUtf8(Fall.Meldung));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Mitarbei WHERE MaNr = :n", {{"n", Fall.MaNr}}).toInt(),
                  Fall.Geloescht ? 0 : 1);
        // The position after a delete is 1 in every case: 1/2 after the refusal, 1/1 once employee
        // 2 is gone. Only the part before the total is compared, as the total differs.
        EXPECT_EQ(F.LabelZaehler->text().left(2), QString("1/"));
        // Only employee 2 has an account, so only this case brings a second message after the
        // question.
        if (Fall.MaNr == 2) {
            ASSERT_EQ(DialogSeam::Shown().size(), 2);
            EXPECT_TRUE(DialogSeam::Shown()[1].text.startsWith("Die Bankverbindung wird an anderer Stelle benutzt"));
        }
        F.FormClose();
    }
    // the account is shared with a customer: kept, and said so
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Konten").toInt(), 1);
}

TEST_P(MitarbeiterTest, NewPositionsRefuseTheDriver)
{
    AktMaStatus = 5;
    Mitarbeiter(1, "Anna", 1);
    struct {
        const char *Text;
        // The refused texts differ from the fixed position in spaces, case and the feminine form,
        // so the comparison has to ignore all three. "Beifahrer" contains "fahrer" and is still
        // accepted, so a plain substring search would be wrong.
        bool Angelegt;
    } Faelle[] = {{" fahrerin ", false}, {"FAHRER", false}, {"Beifahrer", true}};
    TFMitarbeiter F;
    F.FormShow();
    for (const auto &Fall : Faelle) {
        // Fills the input dialog and confirms it; any other dialog is answered with Cancel.
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
            if (auto *N = qobject_cast<TFNeu *>(D)) {
                N->EditText->setText(QString::fromUtf8(Fall.Text));
                return int(mrOk);
            }
            return int(mrCancel);
        });
        DialogSeam::ClearShown();
        F.BtnPositionNeuClick();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM MaStell WHERE MAStellungText = :t", {{"t", QString(Fall.Text)}}).toInt(),
                  Fall.Angelegt ? 1 : 0)
            << Fall.Text;
        if (!Fall.Angelegt) {
            // The message is read with last(), since the input dialog of the same click may be
            // recorded as well.
            EXPECT_EQ(DialogSeam::Shown().last().text, QString("Die Position Fahrer/Fahrerin ist bereits definiert !"));
        }
    }
    // One above the highest number, 2. The two refused attempts have used up no number.
    EXPECT_EQ(Scalar("SELECT MAStellung FROM MaStell WHERE MAStellungText = 'Beifahrer'").toInt(), 3);
    EXPECT_EQ(F.ComboPosition->currentText(), QString("Beifahrer"));
    // the fixed positions keep their text
    DialogSeam::ClearShown();
    F.BtnPositionAendernClick();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    F.FormClose();
}

TEST_P(MitarbeiterTest, WithoutTheDriverPositionFahrerMakesIt)
{
    // a database set up without the fixed positions
    Exec("DELETE FROM MaStell");
    AktMaStatus = 5;
    TFMitarbeiter F;
    F.FormShow();
    struct {
        const char *Text;
        // Position 2 belongs to the driver even in an empty table, where plain counting would give
        // 1. "Fahrerin" is then refused because 2 exists, and "Lager" follows with 3.
        int Stellung; // 0: refused
    } Faelle[] = {{"Fahrer", 2}, {"Fahrerin", 0}, {"Lager", 3}};
    for (const auto &Fall : Faelle) {
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
            if (auto *N = qobject_cast<TFNeu *>(D)) {
                N->EditText->setText(QString::fromUtf8(Fall.Text));
                return int(mrOk);
            }
            return int(mrCancel);
        });
        DialogSeam::ClearShown();
        F.BtnPositionNeuClick();
        // Kept as a QVariant, because a missing row gives an invalid value, while toInt would turn
        // it into a plain 0.
        const QVariant Nr = Scalar("SELECT MAStellung FROM MaStell WHERE MAStellungText = :t", {{"t", QString(Fall.Text)}});
        if (Fall.Stellung == 0) {
            EXPECT_FALSE(Nr.isValid()) << Fall.Text;
            EXPECT_EQ(DialogSeam::Shown().last().text, QString("Die Position Fahrer/Fahrerin ist bereits definiert !"));
        } else {
            EXPECT_EQ(Nr.toInt(), Fall.Stellung) << Fall.Text;
            EXPECT_EQ(F.ComboPosition->currentText(), QString(Fall.Text));
        }
    }
    F.FormClose();
}

TEST_P(MitarbeiterTest, NavigationAsksForUnsavedChanges)
{
    AktMaStatus = 5;
    for (int i = 1; i <= 3; ++i)
        Mitarbeiter(i, "M" + QString::number(i), 1);
    TFMitarbeiter F;
    F.FormShow();
    EXPECT_EQ(F.LabelZaehler->text(), QString("1/3"));
    // At either end of the list the buttons stay where they are; the same is checked at 3/3 below.
    F.BtnVorigerClick();
    EXPECT_EQ(F.LabelZaehler->text(), QString("1/3"));
    F.EditName->setText("Geaendert");
    // No drops the typed name but does not stop the move: row 1 keeps M1 and the window goes on to
    // 2/3.
    DialogSeam::AnswerWith({mrNo});
    F.BtnNaechsterClick();
    EXPECT_EQ(DialogSeam::Shown().last().text, QString::fromUtf8("Wollen Sie die Änderungen speichern ?"));
    EXPECT_EQ(Scalar("SELECT MaName FROM Mitarbei WHERE MaNr = 1").toString(), QString("M1"));
    EXPECT_EQ(F.LabelZaehler->text(), QString("2/3"));
    F.EditTel1->setText("0301234");
    // Yes writes the row being left, number 2, before the window moves to the last one.
    DialogSeam::AnswerWith({mrYes});
    F.BtnLetzterClick();
    EXPECT_EQ(Scalar("SELECT MATel1 FROM Mitarbei WHERE MaNr = 2").toString(), QString("0301234"));
    EXPECT_EQ(F.LabelZaehler->text(), QString("3/3"));
    F.BtnNaechsterClick();
    EXPECT_EQ(F.LabelZaehler->text(), QString("3/3"));
    EXPECT_EQ(F.EditNummer->text(), QString("3"));
    // a name longer than the field, written elsewhere, is no change and stays whole
    const QString Lang = "Marie-Luise Schneider-Hoffmann";
    Exec("UPDATE Mitarbei SET MaName = :Name WHERE MaNr = 3", {{"Name", Lang}});
    // The update went past the window, so the rows are loaded again before the name is looked at.
    F.FormShow();
    F.BtnLetzterClick();
    EXPECT_EQ(F.EditName->text(), Lang.left(20));
    DialogSeam::ClearShown();
    // Leaving the row must not ask: comparing the cut text with the stored name would report a
    // change nobody made.
    F.BtnErsterClick();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    F.BtnLetzterClick();
    F.EditTel2->setText("0309876");
    // Saving another field must not write the cut name back, which would lose the last ten
    // characters.
    F.BtnSpeichernClick();
    EXPECT_EQ(Scalar("SELECT MATel2 FROM Mitarbei WHERE MaNr = 3").toString(), QString("0309876"));
    EXPECT_EQ(Scalar("SELECT MaName FROM Mitarbei WHERE MaNr = 3").toString(), Lang);
    F.FormClose();
}

// The TEST_P bodies run only through this line, which gives them their databases; without it none
// of the cases above would be executed.
INSTANTIATE_DB_TEST_SUITE(MitarbeiterTest);

} // namespace
