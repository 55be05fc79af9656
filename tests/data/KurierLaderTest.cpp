// The carrier loader: the list, the globals and the outbound folders from table Kuriere.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/StartAbbruch.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QDir>
#include <gtest/gtest.h>

class KurierLader : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        InitKurierGlobals();
        EigeneStatNr = 42;
        NCLDirekt = true;
        Basis = Db->TempPath() + "/out/";
        ToServerHestrup = Basis + "HSP/";
        ToServerETL = Basis + "ETL/";
        ToServerNCL = Basis + "NCL/";
        ToServerKEP = Basis + "KEP/";
        ToServerTrans = Basis + "TRANS/";
        ToServerNameEL = Basis + "EL/";
        ToServerILO = Basis + "ILO/";
        ToServerDeKu = Basis + "DEKU/";
        Exec("CREATE TABLE Kuriere (KuNr INTEGER NOT NULL PRIMARY KEY, Kuerzel VARCHAR(10), Name VARCHAR(40), "
             "ReplId INTEGER, SubModId INTEGER)");
        Exec("CREATE TABLE SettingExt (KurierID INTEGER NOT NULL PRIMARY KEY, AnzahlFelder INTEGER, "
             "FeldName01 VARCHAR(20), FeldWert01 VARCHAR(100), FeldWert02 VARCHAR(100), FeldWert03 VARCHAR(200), "
             "FeldWert04 VARCHAR(200), FeldName07 VARCHAR(20), ReplId INTEGER, SubModId INTEGER)");
    }
    void Kurier(int Nr, const QString &Kuerzel, const QString &Name)
    {
        Exec("INSERT INTO Kuriere (KuNr, Kuerzel, Name) VALUES (:n, :k, :m)", {{"n", Nr}, {"k", Kuerzel}, {"m", Name}});
    }
    void Setting(int Nr, const QString &Wert1, const QString &Wert3 = {})
    {
        Exec("INSERT INTO SettingExt (KurierID, FeldWert01, FeldWert03) VALUES (:n, :w1, :w3)",
             {{"n", Nr}, {"w1", Wert1}, {"w3", Wert3}});
    }
    QString Basis;
};

TEST_P(KurierLader, LaedtListeGlobalsUndFarben)
{
    Kurier(1, "QOV", "Alter Name");
    Kurier(2, "hsp", "Hestrup");
    Kurier(4, "ETL", "ETL");
    Kurier(512, "ups", "UPS");
    Setting(2, "K-0815");
    const QString EtlOrdner = Db->TempPath() + "/etl eigen";
    Setting(4, "1234567", EtlOrdner);

    DM->LadeKuriere();

    EXPECT_TRUE(DM->KurierGeladen);
    ASSERT_EQ(KurierListe.size(), 4);
    EXPECT_EQ(KurierAnzahl, 4);
    EXPECT_EQ(KurierMaske, 1 | 2 | 4 | 512);
    EXPECT_EQ(KurierQov, 1);
    EXPECT_EQ(KurierHsp, 2);
    EXPECT_EQ(KurierETL, 4);
    EXPECT_EQ(KurierUPS, 512);
    // carriers without a row are absent; NCL switches the direct mode off
    EXPECT_EQ(KurierNCL, 0);
    EXPECT_FALSE(NCLDirekt);
    EXPECT_EQ(KurierEL, 0);
    EXPECT_EQ(KurierILO, 0);
    EXPECT_EQ(KurierDeKu, 0);
    EXPECT_EQ(KurierKEP, 0);
    EXPECT_EQ(KurierTrans, 0);

    EXPECT_EQ(KurierListe[0].Kuerzel, "WXN");
    EXPECT_EQ(KurierListe[0].Name, "Wendrel Nachtexpress");
    EXPECT_EQ(Scalar("SELECT Name FROM Kuriere WHERE KuNr = 1").toString(), "Wendrel Nachtexpress");
    EXPECT_EQ(Scalar("SELECT Kuerzel FROM Kuriere WHERE KuNr = 1").toString(), "WXN");

    EXPECT_EQ(KurierListe[0].EigeneNr, 42);
    EXPECT_EQ(KurierListe[0].Farbe, 0xC080FFu);
    EXPECT_EQ(KurierListe[1].EigeneNr, 815);
    EXPECT_FALSE(KurierListe[1].SchriftWeiss);
    EXPECT_EQ(KurierListe[2].EigeneNr, 123); // first three characters only
    EXPECT_EQ(KurierListe[2].Farbe, 0xFF0000u);
    EXPECT_TRUE(KurierListe[2].SchriftWeiss);
    EXPECT_EQ(KurierListe[3].EigeneNr, 0); // UPS without settings row
    EXPECT_EQ(KurierListe[3].Farbe, 0x000080u);

    EXPECT_EQ(EtlBelegPraefix, "567");
    EXPECT_EQ(IloBelegPraefix, "???");
    // ETL's own outbound folder replaces the setting and is created, as is Hestrup's; UPS has none
    EXPECT_EQ(ToServerETL, EtlOrdner + "/");
    EXPECT_TRUE(QDir(EtlOrdner).exists());
    EXPECT_TRUE(QDir(ToServerHestrup).exists());
    EXPECT_FALSE(QDir(Basis + "ETL").exists());
}

TEST_P(KurierLader, OhneEigenesNetz)
{
    Kurier(4, "ETL", "ETL");
    Kurier(8, "NCL", "NCL");
    DM->LadeKuriere();
    EXPECT_EQ(KurierQov, 0);
    EXPECT_EQ(KurierNCL, 8);
    EXPECT_TRUE(NCLDirekt);
    EXPECT_EQ(KurierListe[0].EigeneNr, 0); // no settings row: no digits
    EXPECT_EQ(EtlBelegPraefix, "");

    // bit 1 under an unknown code keeps the start value of the own network
    InitKurierGlobals();
    Exec("DELETE FROM Kuriere");
    Kurier(1, "XYZ", "Unbekannt");
    DM->LadeKuriere();
    EXPECT_EQ(KurierQov, 1);
    EXPECT_EQ(KurierListe[0].Kuerzel, "XYZ");
}

TEST_P(KurierLader, FehlerBeendetDasProgramm)
{
    Exec("DROP TABLE Kuriere");
    DialogSeam::ClearShown();
    EXPECT_THROW(DM->LadeKuriere(), EStartAbbruch);
    ASSERT_FALSE(DialogSeam::Shown().isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().last().text.startsWith("Fehler beim Einlesen der Kuriere:"));
    EXPECT_EQ(DialogSeam::Shown().last().dlgType, mtError);
    EXPECT_EQ(DialogSeam::Shown().last().buttons, QStringList{"Ab&bruch"});
}

TEST_P(KurierLader, AusgangsordnerNichtAnlegbar)
{
    // a file where the folder should be
    QFile f(Db->TempPath() + "/blockiert");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ToServerILO = Db->TempPath() + "/blockiert/ILO/";
    Kurier(128, "ILO", "ILO");
    DialogSeam::ClearShown();
    EXPECT_THROW(DM->LadeKuriere(), EStartAbbruch);
    // one message, that of the loader, naming the folder
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown().last().text.startsWith("Fehler beim Einlesen der Kuriere:"));
    EXPECT_TRUE(DialogSeam::Shown().last().text.contains(ToServerILO)) << DialogSeam::Shown().last().text.toStdString();
}

INSTANTIATE_DB_TEST_SUITE(KurierLader);
