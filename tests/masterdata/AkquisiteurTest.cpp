// "Akquisiteur": showing, choosing and clearing the sales agent of the
// customer window's row, an employee gone meanwhile and a bad date.

#include "KundenFixture.h"

#include "masterdata/UAkquisiteur.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "platform/controls/NumField.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Runs the sales agent window against the customer window's current row and checks the three
// columns Aquisiteur, Prov_Proz and Prov_Bis in Firmen. Fenster brings both windows to the wanted
// customer, the test then sets the fields and calls BtnOKClick, and Spalte reads the stored value
// straight from the database. Both windows are globals that live through a whole test and are
// removed in TearDown.
class Akquisiteur : public KundenTest {
protected:
    // Berta gets the lower number and is stored first, so a list sorted by number or by insertion
    // would differ from the expected name order.
    void SetUp() override
    {
        KundenTest::SetUp();
        Zeile("Mitarbei", {{"MaNr", 4}, {"MaName", "Berta"}});
        Zeile("Mitarbei", {{"MaNr", 5}, {"MaName", "Anton"}});
    }
    // The windows go before the base class takes down what they work on, and the pointers are
    // reset so that Fenster builds new ones in the next test.
    void TearDown() override
    {
        delete FAkquisiteur;
        FAkquisiteur = nullptr;
        delete FKunden;
        FKunden = nullptr;
        KundenTest::TearDown();
    }
    // The order matters: creating TFAkquisiteur also provides FKunden, whose FormShow has to load
    // the row for AktKundenNr before SetKunde passes that table on. A second call reuses the
    // windows, so references returned earlier stay valid.
    TFAkquisiteur &Fenster(int FaNr)
    {
        AktKundenNr = FaNr;
        if (!FAkquisiteur)
            FAkquisiteur = new TFAkquisiteur(nullptr);
        FKunden->FormShow();
        FAkquisiteur->SetKunde(&FKunden->Tabelle);
        FAkquisiteur->FormActivate();
        return *FAkquisiteur;
    }
    QVariant Spalte(const char *S) { return Scalar(QString("SELECT %1 FROM Firmen WHERE FaNr = 100").arg(S)); }
};
} // namespace

TEST_P(Akquisiteur, ChoosingAndClearingTheAgent)
{
    Kunde(100, "Meier");
    TFAkquisiteur &F = Fenster(100);
    ASSERT_TRUE(FKunden) << "the window makes the customer window";
    EXPECT_EQ(F.ComboMitarbeiter->currentText(), QString("  Kein Akquisiteur"));
    EXPECT_EQ(F.ComboMitarbeiter->itemText(1), QString("Anton")) << "in name order";
    EXPECT_TRUE(F.EditBis->text().isEmpty());
    EXPECT_EQ(F.EditProzent->AsFloat(), 0.0);
    F.ComboMitarbeiter->setCurrentIndex(F.ComboMitarbeiter->findText("Berta"));
    F.EditBis->setText("31.12.2025");
    F.EditProzent->SetAsFloat(5);
    F.BtnOKClick();
    EXPECT_EQ(Spalte("Aquisiteur").toInt(), 4);
    EXPECT_EQ(Spalte("Prov_Proz").toDouble(), 5.0);
    EXPECT_EQ(Spalte("Prov_Bis").toDateTime().date(), QDate(2025, 12, 31));
    // shown again
    Fenster(100);
    EXPECT_EQ(F.ComboMitarbeiter->currentText(), QString("Berta"));
    EXPECT_EQ(F.EditBis->text(), QString("31.12.2025"));
    // none clears all three
    F.ComboMitarbeiter->setCurrentIndex(0);
    // Percentage and date are still filled in from before; choosing the first entry alone must
    // make OK store 0, 0 and null.
    F.BtnOKClick();
    EXPECT_EQ(Spalte("Aquisiteur").toInt(), 0);
    EXPECT_EQ(Spalte("Prov_Proz").toDouble(), 0.0);
    EXPECT_TRUE(Spalte("Prov_Bis").isNull());
}

TEST_P(Akquisiteur, AGoneEmployeeOrABadDateStoresNothing)
{
    Kunde(100, "Meier");
    struct {
        const char *Fall, *Datum, *Meldung;
        bool Entfernen;
    } Faelle[] = {{"bad date", "31.13.2025", "Bitte geben Sie ein gültiges Datum ein !", false},
                  {"gone", "31.12.2025", "Der Mitarbeiter ist nicht mehr vorhanden !", true}};
    // "gone" has to stay last, because it deletes Anton for good and the other case needs him in
    // the list.
    for (const auto &Fall : Faelle) {
        SCOPED_TRACE(Fall.Fall);
        TFAkquisiteur &F = Fenster(100);
        F.ComboMitarbeiter->setCurrentIndex(F.ComboMitarbeiter->findText("Anton"));
        F.EditBis->setText(Fall.Datum);
        // Deleted after the list was filled, so the window still offers Anton and must notice on
        // OK that his row is missing.
        if (Fall.Entfernen)
            Exec("DELETE FROM Mitarbei WHERE MaNr = 5");
        Antworten({Mit(mrOk)});
        F.BtnOKClick();
        EXPECT_EQ(Texte, QStringList{QString::fromUtf8(Fall.Meldung)});
        EXPECT_EQ(Spalte("Aquisiteur").toInt(), 0);
        FKunden->FormClose();
    }
}

INSTANTIATE_DB_TEST_SUITE(Akquisiteur);
