// The database-script maintenance at the start of a run, on SQLite and MariaDB.

#include "TestDb.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/StartAbbruch.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

class ScriptWartungTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE Scripte (ScriptNr INTEGER NOT NULL, Datum DATETIME)");
        Dm->DefaultUser = Dm->LoginUser = Db->Params().User;
        Dm->DefaultPassword = Dm->LoginPassword = Db->Params().Password;
        Db->SetzeProgrammVerbindung();
        ErsteAnpassungFrage = false;
        ResetApplicationTerminated();
        IdListe.clear();
        AktMaStatus = 5;
        Fenster = std::make_unique<TFDatentransfer>();
    }
    void TearDown() override
    {
        Fenster.reset();
        IdListe.clear();
        DbTest::TearDown();
    }
    void Kreuze(int Nr)
    {
        Fenster->cbDatenbankUpdates->setChecked(true);
        Fenster->edScriptNr->setText(QString::number(Nr));
    }
    std::unique_ptr<TFDatentransfer> Fenster;
};

TEST_P(ScriptWartungTest, Script101LegtDieSpaltenAnWennOptionenFehlt)
{
    Exec("CREATE TABLE Produkte (KurierId INTEGER, ProduktId INTEGER)");
    Kreuze(101);
    Fenster->ScriptWartung();
    EXPECT_TRUE(Dm->SpalteExistiert("Produkte", "Optionen"));
    EXPECT_TRUE(Dm->SpalteExistiert("Produkte", "Zeitfenster"));
    EXPECT_FALSE(Fenster->cbDatenbankUpdates->isChecked());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Scripte WHERE ScriptNr = 101").toInt(), 1);
    EXPECT_FALSE(ExistsInIdListe(101));
}

TEST_P(ScriptWartungTest, Script101MitOptionenAendertNichtsUndMerktDieNummer)
{
    for (const QString &S : SchemaStatements({"Produkte"}))
        Exec(S);
    Kreuze(101);
    Fenster->ScriptWartung();
    EXPECT_TRUE(Fenster->cbDatenbankUpdates->isChecked());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Scripte").toInt(), 0);
    EXPECT_TRUE(ExistsInIdListe(101)); // the next update fetch loads the script again
}

TEST_P(ScriptWartungTest, NurMitBerechtigungsstufeFuenf)
{
    Exec("CREATE TABLE Produkte (KurierId INTEGER, ProduktId INTEGER)");
    AktMaStatus = 4;
    Kreuze(101);
    Fenster->ScriptWartung();
    EXPECT_FALSE(Dm->SpalteExistiert("Produkte", "Optionen"));
    EXPECT_FALSE(ExistsInIdListe(101));
}

TEST_P(ScriptWartungTest, Script103ErneuertDieDeKuTabelle)
{
    for (const QString &S : SchemaStatements({"DeKuRouting"}))
        Exec(S);
    Zeile("DeKuRouting", {{"Land", "D"}, {"PLZ", "01067"}});
    SQLUsername = "trambel";
    Kreuze(103);
    Fenster->ScriptWartung();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DeKuRouting").toInt(), 0);
    EXPECT_TRUE(ExistsInIdListe(103));
}

INSTANTIATE_DB_TEST_SUITE(ScriptWartungTest);
