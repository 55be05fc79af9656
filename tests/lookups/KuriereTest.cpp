// Carrier list, carrier loader and delivery-status table.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/StartAbbruch.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

void SetzeListe(std::initializer_list<KurierRec> Liste)
{
    InitKurierGlobals();
    KurierListe = QVector<KurierRec>(Liste);
    KurierAnzahl = KurierListe.size();
}

} // namespace

TEST(Kuriere, NamenIndexUndAnzahl)
{
    SetzeListe({{1, "Wendrel Nachtexpress", "WXN", 42, 0, false}, {2, "Hestrup", "HSP", 815, 0, false},
                {4, "Euro Trans Log", "ETL", 7, 0, true}});
    EXPECT_EQ(GetKurierName(2, true), "Hestrup");
    EXPECT_EQ(GetKurierName(2, false), "HSP");
    EXPECT_EQ(GetKurierName(8, true), "???");
    EXPECT_EQ(GetKurierNamen(1 | 4 | 64, false), "WXN, ETL");
    EXPECT_EQ(GetKurierNamen(64, false), "");
    QStringList l{"alt"};
    LadeKurierListe(l, false);
    EXPECT_EQ(l, QStringList({"WXN", "HSP", "ETL"}));
    EXPECT_EQ(GetKurierID("hsp", false), 2);
    EXPECT_EQ(GetKurierID("hestrup", false), 0);
    EXPECT_EQ(GetKurierID("hestrup", true), 2);
    EXPECT_EQ(GetKurierIndex(4), 2);
    EXPECT_EQ(GetKurierIndex(8), -1);
    EXPECT_EQ(GetKurierAnzahl(7), 3);
    EXPECT_EQ(GetKurierEigeneNr(2), 815);
    EXPECT_EQ(GetKurierEigeneNr(16), 0);
    // the first of several carriers; a single or unknown one comes back unchanged
    EXPECT_EQ(GetErstenKurier(2 | 4), 2);
    EXPECT_EQ(GetErstenKurier(4), 4);
    EXPECT_EQ(GetErstenKurier(64 | 4), 64 | 4);
    EXPECT_EQ(GetErstenKurier(64), 64);
    EXPECT_TRUE(IstGleicherKurier(4, 4));
    EXPECT_FALSE(IstGleicherKurier(0, 0));
    EXPECT_FALSE(IstGleicherKurier(2, 4));
    EXPECT_EQ(FmtStatNr(7, 1), "0007");
    EXPECT_EQ(FmtStatNr(7, 4), "007");
}

TEST(Kuriere, KurierFilter)
{
    SetzeListe({{1, "A", "A", 0, 0, false}, {2, "B", "B", 0, 0, false}, {4, "C", "C", 0, 0, false}});
    EXPECT_EQ(MakeKurierFilter("Kuriere", 1), "(Kuriere = 1 OR Kuriere = 3 OR Kuriere = 5 OR Kuriere = 7)");
    EXPECT_EQ(MakeKurierFilter("K", 6), "(K = 2 OR K = 3 OR K = 4 OR K = 5 OR K = 6 OR K = 7)");
    EXPECT_EQ(MakeKurierFilter("Kuriere", 8), "()");
}

TEST(Kuriere, Status7Tabelle)
{
    EXPECT_EQ(Status7Tabelle.size(), 11);
    EXPECT_EQ(GetStatus7Nr("retoure"), 99);
    EXPECT_EQ(GetStatus7Nr("übergabe an nachbarn"), 4);
    EXPECT_EQ(GetStatus7Nr("gibt es nicht"), -1);
    EXPECT_EQ(GetStatus7Name(3), "Empfänger nicht angetroffen");
    EXPECT_EQ(GetStatus7Name(10), "");
    EXPECT_EQ(GetStatus7Gruppe(9), 1);
    EXPECT_EQ(GetStatus7Gruppe(10), 0);
    EXPECT_EQ(MakeStatus7Filter(1, false), " (Status7 IN (1, 4, 9)) ");
    EXPECT_EQ(MakeStatus7Filter(1, true), " (Status7 IN (0, 1, 4, 9)) ");
    EXPECT_EQ(MakeStatus7Filter(0, false), " (Status7 IN (2, 3, 5, 6, 7, 8, 99)) ");
    EXPECT_EQ(MakeStatus7Filter(5, true), " (Status7 IN ()) ");
}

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
    EXPECT_TRUE(DialogSeam::Shown().last().text.startsWith("Fehler beim Einlesen der Kuriere:"));
}

INSTANTIATE_DB_TEST_SUITE(KurierLader);
