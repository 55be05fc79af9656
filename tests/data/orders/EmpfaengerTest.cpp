// Recipients of the customers: reading one, storing a typed address as a new
// recipient or linking the recipient of that address.
#include "TestDb.h"

#include "base/NV_Datum.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Adresse.h"

namespace {

class Empfaenger : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &s : SchemaStatements({"Empfaenger", "EmpFa"}))
            Exec(s);
        Zeile("Empfaenger", {{"EmpfId", 5}, {"Name1", "Alt"}, {"Land", "D"}, {"PLZ", "1"}});
        Zeile("EmpFa", {{"EmpId", 9}, {"FaNr", 1}});
    }
    static TEmpfaenger Adresse()
    {
        TEmpfaenger E;
        E.Name1 = "Müller GmbH";
        E.Name2 = "Lager";
        E.Ansprech = "Frau Groß";
        E.Adresse = "Hauptstr. 1";
        E.Land = "D";
        E.PLZ = "01234";
        E.Ort = "Dresden";
        E.Tel = "0351 1";
        return E;
    }
    int Anzahl(const QString &Tabelle) { return Scalar("SELECT COUNT(*) FROM " + Tabelle).toInt(); }
};

TEST_P(Empfaenger, StoreLinkAndRead)
{
    bool Schon = true;
    // the number lies above both tables; created on the program's today
    SetzeUhr(QDateTime(QDate(2031, 5, 6), QTime(8, 0)));
    EXPECT_EQ(DM->SpeichereEmpfaenger(Adresse(), 4711, Schon), 10);
    SetzeUhr(QDateTime());
    EXPECT_FALSE(Schon);
    EXPECT_EQ(Anzahl("Empfaenger"), 2);
    EXPECT_EQ(Scalar("SELECT FaNr FROM EmpFa WHERE EmpId = 10").toInt(), 4711);
    EXPECT_EQ(Scalar("SELECT LastLief FROM Empfaenger WHERE EmpfId = 10").toDateTime().date(), QDate(1900, 1, 1));
    EXPECT_EQ(Scalar("SELECT Erstellt FROM Empfaenger WHERE EmpfId = 10").toDateTime().date(), QDate(2031, 5, 6));
    TEmpfaenger E;
    ASSERT_TRUE(DM->GetEmpfaenger(10, E));
    EXPECT_EQ(E.Name1, "Müller GmbH");
    EXPECT_EQ(E.Ansprech, "Frau Groß");
    EXPECT_EQ(E.Tel, "0351 1");
    EXPECT_FALSE(DM->GetEmpfaenger(77, E));
    // the same address again for the same customer: nothing new
    EXPECT_EQ(DM->SpeichereEmpfaenger(Adresse(), 4711, Schon), 10);
    EXPECT_TRUE(Schon);
    // a shorter typed name finds the stored one too; another customer only gets the link
    TEmpfaenger Kurz = Adresse();
    Kurz.Name1 = "Müller";
    EXPECT_EQ(DM->SpeichereEmpfaenger(Kurz, 4712, Schon), 10);
    EXPECT_FALSE(Schon);
    EXPECT_EQ(Anzahl("Empfaenger"), 2);
    EXPECT_EQ(Anzahl("EmpFa"), 3);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(Empfaenger, AFailedLinkStoresNoRecipient)
{
    Exec("DROP TABLE EmpFa");
    Exec("CREATE TABLE EmpFa (EmpId INTEGER NOT NULL, FaNr INTEGER NOT NULL, SubModId INTEGER, KdModId INTEGER, "
         "ReplId INTEGER, Pflicht INTEGER NOT NULL)");
    bool Schon = false;
    EXPECT_EQ(DM->SpeichereEmpfaenger(Adresse(), 4711, Schon), -1);
    EXPECT_EQ(Anzahl("Empfaenger"), 1);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Anlegen eines Empfängers:\n"));
}

INSTANTIATE_DB_TEST_SUITE(Empfaenger);

} // namespace
