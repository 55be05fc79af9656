// Settings row and start-up lists of the data module.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/StartAbbruch.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one scope.
class UmgebungsVariable {
public:
    // The old value is read in the initialiser list, before the body overwrites it. qgetenv gives
    // an empty array both for an unset and for an empty variable, so FHatte keeps the difference
    // for the destructor.
    UmgebungsVariable(const char *Name, const QByteArray &Wert) : FName(Name), FAlt(qgetenv(Name)), FHatte(qEnvironmentVariableIsSet(Name))
    {
        qputenv(Name, Wert);
    }
    ~UmgebungsVariable()
    {
        if (FHatte)
            qputenv(FName, FAlt);
        else
            qunsetenv(FName);
    }
private:
    // Just the pointer is kept, so the name must outlive the object; a string literal does.
    const char *FName;
    QByteArray FAlt;
    bool FHatte;
};

} // namespace

// The tables are created by the tests and not in SetUp, because a missing table or column is
// itself one of the cases. BankKonten builds on this fixture.
class SettingsTabelle : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Several tests expect no dialog or exactly one, so dialogs recorded earlier must not
        // count.
        DialogSeam::ClearShown();
    }
    // With MitDm2Eu false the two rate columns are left out, and LoadSettings has to manage
    // without them. The inserted text brings its own trailing comma, so the statement stays valid
    // either way.
    void LegeSettingAn(bool MitDm2Eu)
    {
        Exec(QString("CREATE TABLE Setting (MWST FLOAT, MSAnzahl INTEGER, MSInterval INTEGER, MS1DM FLOAT, "
                     "MSnDM FLOAT, MWSTKonto VARCHAR(10), %1 PortoKosten FLOAT, BenzinKosten FLOAT, "
                     "S_Name VARCHAR(40), S_Tel VARCHAR(30), S_Nr INTEGER, S_K VARCHAR(3), S_Adr VARCHAR(40), "
                     "S_PLZ VARCHAR(10), S_Ort VARCHAR(40), Art1 INTEGER, SteuerNr VARCHAR(20))")
                 .arg(MitDm2Eu ? "DM2EU FLOAT, EU2DM FLOAT," : ""));
    }
    // StatNr lands in S_Nr; the fixed values are the ones the tests compare with. The rate columns
    // are not named here, so they stay NULL where they exist.
    void SettingZeile(int StatNr, int Art1)
    {
        Exec("INSERT INTO Setting (MWST, MSAnzahl, MSInterval, MS1DM, MSnDM, MWSTKonto, PortoKosten, BenzinKosten, "
             "S_Name, S_Tel, S_Nr, S_K, S_Adr, S_PLZ, S_Ort, Art1, SteuerNr) VALUES (19, 3, 14, 2.5, 5, '1776', 4.9, "
             "12.5, 'Kurier Köln', '0221/1', :Nr, 'KK', 'Weg 1', '50667', 'Köln', :Art1, 'DE123')",
             {{"Nr", StatNr}, {"Art1", Art1}});
    }
    void LegeStationAn()
    {
        Exec("CREATE TABLE Station (StatNr INTEGER NOT NULL PRIMARY KEY, StatName VARCHAR(40), StatKennung VARCHAR(5), "
             "StatStrasse VARCHAR(40), StatLand VARCHAR(3), StatPLZ VARCHAR(10), StatOrt VARCHAR(40), "
             "StatTelefon VARCHAR(30), StatFax VARCHAR(30), DepotStatus INTEGER NULL)");
    }
};

TEST_P(SettingsTabelle, LiestDieZeileInDieGlobals)
{
    LegeSettingAn(false);
    LegeStationAn();
    SettingZeile(42, 0);
    // The globals start with values that tell the outcomes apart: 5 must survive the 0 in the row,
    // while both rates must move away from 1.
    SettingArt1 = 5;
    SettingDM2EU = 1;
    SettingEU2DM = 1;
    DM->LoadSettings();
    EXPECT_EQ(EigeneStatNr, 42);
    EXPECT_DOUBLE_EQ(SettingMWST, 19);
    EXPECT_EQ(SettingMWSTKonto, "1776");
    EXPECT_EQ(SettingKuerzel, "KK");
    EXPECT_EQ(SettingName, "Kurier Köln");
    EXPECT_EQ(SettingPlz, "50667");
    EXPECT_EQ(SettingMSAnzahl, 3);
    // One more than MSAnzahl: 3 in the row gives 4.
    EXPECT_EQ(SettingMSAnzahl1, 4);
    EXPECT_DOUBLE_EQ(SettingBenzinKosten, 12.5);
    EXPECT_EQ(SettingArt1, 5);       // 0 is not taken over
    EXPECT_DOUBLE_EQ(SettingDM2EU, 0.5); // columns missing: defaults
    EXPECT_DOUBLE_EQ(SettingEU2DM, 2.0);
    EXPECT_TRUE(HatSpalteSteuerNr);
    EXPECT_EQ(SettingSteuerNr, "DE123");
    // The missing rate columns are replaced silently, without a dialog.
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(SettingsTabelle, Station687UndTeststation)
{
    LegeSettingAn(true);
    LegeStationAn();
    // The same Art1 of 0 as in the test before, where the 5 stayed; here the station number
    // decides.
    SettingZeile(687, 0);
    SettingArt1 = 5;
    DM->LoadSettings();
    EXPECT_EQ(SettingArt1, 0); // station 687 always takes it

    Exec("UPDATE Setting SET S_Nr = 6789");
    DM->LoadSettings();
    EXPECT_EQ(Scalar("SELECT StatName FROM Station WHERE StatNr = 6789").toString(), "Test-Depot");
    EXPECT_EQ(Scalar("SELECT DepotStatus FROM Station WHERE StatNr = 6789").toInt(), 1);
    DM->LoadSettings(); // exists already: no second row
    // Station began empty, so a count of 1 also shows that loading as station 687 added no row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Station").toInt(), 1);
}

TEST_P(SettingsTabelle, TeststationIgnoriertFehler)
{
    // no Station table: nothing is created and nothing is reported
    DM->LegeTestStationAn();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(SettingsTabelle, ZweiZeilenBeendenDasProgramm)
{
    LegeSettingAn(true);
    SettingZeile(42, 5);
    SettingZeile(43, 5);
    // The message is shown first and the exception then ends the start, so both are checked. The
    // Station table is not needed, as loading does not get that far.
    EXPECT_THROW(DM->LoadSettings(), EStartAbbruch);
    // Stops the test here if no dialog was recorded, since the next lines index into the list.
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text,
              "Fehler : Ungültige Settings!\n" + Versionstext + " kann nicht initialisiert werden!");
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, mtError);
}

TEST_P(SettingsTabelle, SonderLstgIdsWerdenErgaenzt)
{
    Exec("CREATE TABLE SonderLstg (SonderId INTEGER NOT NULL PRIMARY KEY, Aktiv INTEGER, Bezeichnung VARCHAR(40))");
    // The ids are powers of two. These three exist and are active; the seven from 8 to 512 are
    // missing.
    for (int id : {1, 2, 4})
        Exec("INSERT INTO SonderLstg (SonderId, Aktiv) VALUES (:i, 1)", {{"i", id}});
    DM->PruefeSonderLstgIds();
    QStringList Ids;
    TQuery Q;
    Q.SetDatabaseName(DM->DatabaseTWName);
    Q.SQL().Add("SELECT SonderId, Aktiv FROM SonderLstg ORDER BY SonderId");
    Q.Open();
    for (; !Q.Eof(); Q.Next())
        Ids << Q.FieldByName("SonderId").AsString() + "/" + Q.FieldByName("Aktiv").AsString();
    // Each entry reads id/Aktiv: the added rows are inactive, and the existing ones keep their 1.
    EXPECT_EQ(Ids.join(" "), "1/1 2/1 4/1 8/0 16/0 32/0 64/0 128/0 256/0 512/0");
    DM->PruefeSonderLstgIds(); // full: nothing more
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SonderLstg").toInt(), 10);
}

TEST_P(SettingsTabelle, FahrzeugListe)
{
    // Declared outside the inner block, so the directory still exists when the variable that
    // points to it is put back.
    QTemporaryDir Leer;
    {
        // LadeKfzTab falls back in steps: without a KfzTab table it reads TRANSART.TXT from this
        // directory, and without that file it uses four fixed names.
        UmgebungsVariable r("TRAMBEL_RESOURCE_DIR", Leer.path().toUtf8());
        DM->LadeKfzTab(); // no table, no file
        EXPECT_EQ(DM->KfzListe, QStringList({"PKW", "Biker", "Caddy", "Transporter"}));
        QFile f(Leer.filePath("TRANSART.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The ü is written as the single byte FC, which is not valid UTF-8, so the expected
        // "Kühlwagen" shows that the file is read in a one-byte encoding. The last line break must
        // not add an empty entry, and the comma in "7,5t" does not separate.
        f.write("Fahrrad\r\nLKW 7,5t\r\nK\xfchlwagen\r\n");
        // Closing writes out the buffered bytes; LadeKfzTab opens the file by itself and could
        // otherwise find it empty.
        f.close();
        DM->LadeKfzTab();
        EXPECT_EQ(DM->KfzListe, QStringList({"Fahrrad", "LKW 7,5t", "Kühlwagen"}));
    }
    Exec("CREATE TABLE KfzTab (KfzID INTEGER NOT NULL PRIMARY KEY, Bezeichnung VARCHAR(30))");
    // Number 2 goes in before number 1, so the expected list shows the order by KfzID and not by
    // insertion.
    Exec("INSERT INTO KfzTab (KfzID, Bezeichnung) VALUES (2, 'Caddy')");
    Exec("INSERT INTO KfzTab (KfzID, Bezeichnung) VALUES (1, 'O''Neil-Van')");
    DM->LadeKfzTab();
    EXPECT_EQ(DM->KfzListe, QStringList({"O'Neil-Van", "Caddy"}));
    // The result is the KfzID, not the position: the name stands at index 0 but gives 1. The
    // apostrophe must not break the lookup.
    EXPECT_EQ(DM->GetKfzID("O'Neil-Van"), 1);
    EXPECT_EQ(DM->GetKfzID("Bus"), -1);
    // An unknown number leaves the caller's text untouched, so a caller has to preset it.
    QString b = "vorher";
    DM->GetKfzBezeichnung(9, b);
    EXPECT_EQ(b, "vorher");
    DM->GetKfzBezeichnung(2, b);
    EXPECT_EQ(b, "Caddy");
}

// Employees and companies point to a row of Konten by number, and PruefeBankKonten moves the
// account data into their own rows. Anna points to account 5, and Bert's 0 stands for no account.
// Firmen starts empty, so each test adds the company it needs.
class BankKonten : public SettingsTabelle {
protected:
    void SetUp() override
    {
        SettingsTabelle::SetUp();
        Exec("CREATE TABLE Mitarbei (MaNr INTEGER NOT NULL PRIMARY KEY, MaName VARCHAR(20), MAKtoNr INTEGER, "
             "BLZ INTEGER NULL, BankKonto VARCHAR(20), ReplId INTEGER)");
        Exec("CREATE TABLE Firmen (FaNr INTEGER NOT NULL PRIMARY KEY, KontoNr INTEGER, BLZ INTEGER NULL, "
             "BankKonto VARCHAR(20), ReplId INTEGER)");
        Exec("CREATE TABLE Konten (KtoNr INTEGER NOT NULL PRIMARY KEY, KtoNummer VARCHAR(12), KtoBLZ VARCHAR(8))");
        Exec("INSERT INTO Konten (KtoNr, KtoNummer, KtoBLZ) VALUES (5, '4711', '37050198')");
        Exec("INSERT INTO Konten (KtoNr, KtoNummer, KtoBLZ) VALUES (6, '0815', '10020030')");
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAKtoNr) VALUES (1, 'Anna', 5)");
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAKtoNr) VALUES (2, 'Bert', 0)");
    }
};

TEST_P(BankKonten, VerschiebtAlteKonten)
{
    Exec("INSERT INTO Firmen (FaNr, KontoNr) VALUES (100, 6)");
    // For Anna, 5 leads to account '4711' and bank code '37050198', which is stored as an integer.
    // Her reference then becomes 0, and Konten is emptied once everything is moved.
    DM->PruefeBankKonten();
    EXPECT_EQ(Scalar("SELECT BankKonto FROM Mitarbei WHERE MaNr = 1").toString(), "4711");
    EXPECT_EQ(Scalar("SELECT BLZ FROM Mitarbei WHERE MaNr = 1").toInt(), 37050198);
    EXPECT_EQ(Scalar("SELECT MAKtoNr FROM Mitarbei WHERE MaNr = 1").toInt(), 0);
    // The account number stays a text, so its leading zero survives.
    EXPECT_EQ(Scalar("SELECT BankKonto FROM Firmen WHERE FaNr = 100").toString(), "0815");
    EXPECT_EQ(Scalar("SELECT KontoNr FROM Firmen WHERE FaNr = 100").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Konten").toInt(), 0);
    EXPECT_FALSE(KontenAltAktiv);
}

TEST_P(BankKonten, FehlendesKontoBrichtAb)
{
    Exec("INSERT INTO Firmen (FaNr, KontoNr) VALUES (100, 9)"); // no such account
    // Anna's account 5 could be moved, but the company's 9 leads nowhere. A single broken
    // reference is enough to keep Konten, since its rows would be lost otherwise.
    DM->PruefeBankKonten();
    EXPECT_TRUE(KontenAltAktiv);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Konten").toInt(), 2); // kept
    // Other dialogs may be shown as well, so the message is searched for by its beginning instead
    // of at a fixed position.
    bool Gemeldet = false;
    for (const auto &r : DialogSeam::Shown())
        Gemeldet |= r.text.startsWith("Fehler beim Kontozugriff:\n");
    EXPECT_TRUE(Gemeldet);
}

TEST_P(BankKonten, SchonVerschobenAendertNichts)
{
    // One filled BLZ is taken as the sign that the move is done, even though Anna still points to
    // account 5.
    Exec("UPDATE Mitarbei SET BLZ = 12345678 WHERE MaNr = 2");
    // Preset to true, so that the false below must come from the call.
    KontenAltAktiv = true;
    DM->PruefeBankKonten();
    EXPECT_FALSE(KontenAltAktiv);
    EXPECT_EQ(Scalar("SELECT MAKtoNr FROM Mitarbei WHERE MaNr = 1").toInt(), 5);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Konten").toInt(), 2);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(SettingsTabelle, GermanLetterNamen)
{
    // Product names and GermanLetterModus are process-wide, so the test starts from the built-in
    // names.
    InitProduktTabelle();
    GermanLetterModus = 1;
    Exec("CREATE TABLE Preise (Land VARCHAR(3), GLNameZ1 VARCHAR(30), GLNameZX VARCHAR(30), GLTerminZ1 INTEGER, "
         "GLTerminZX INTEGER, GLAnzahlZ1 INTEGER, GLAnzahlZX INTEGER, GLGewichtZ1 FLOAT, GLGewichtZX FLOAT, "
         "GLPreisZ1 FLOAT, GLPreisZX FLOAT)");
    // Stands before the German row on purpose: reading the first row instead of the one with Land
    // 'D' would bring up "Falsch".
    Exec("INSERT INTO Preise VALUES ('A', 'Falsch', 'Falsch', 1, 1, 1, 1, 1, 1, 1, 1)");
    // Without a column list the values follow the order of CREATE TABLE: 10 is GLTerminZ1, and the
    // last 4 is GLPreisZX.
    Exec("INSERT INTO Preise VALUES ('D', 'Brief Zentrum', '', 10, 17, 2, 3, 0.5, 1, 3.5, 4)");
    DM->LadeGermanLetterSettings();
    EXPECT_EQ(GetSendArtName(5), "Brief Zentrum");
    EXPECT_EQ(GetSendArtName(9), "Wendrel Letter FL"); // empty GLNameZX keeps the name
    EXPECT_EQ(GermanLetterListenpreis.GLTerminZ1, 10);
    EXPECT_DOUBLE_EQ(GermanLetterListenpreis.GLPreisZX, 4);
    EXPECT_EQ(GermanLetterModus, 1);
    // the columns of script 74 are missing: information only
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Bitte besorgen Sie sich Script 74 für Ihre Datenbank !");

    // A table that cannot be read switches the mode off, whereas missing columns above left it at
    // 1.
    Exec("DROP TABLE Preise");
    DialogSeam::ClearShown();
    DM->LadeGermanLetterSettings();
    EXPECT_EQ(GermanLetterModus, 0);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Fehler beim Einlesen der German Letter Konfiguration:"));
    // Later tests share these globals, so the mode and the changed product name are put back.
    GermanLetterModus = 1;
    InitProduktTabelle();
}

TEST_P(SettingsTabelle, DeKuEinstellungen)
{
    Exec("CREATE TABLE Kuriere (KuNr INTEGER NOT NULL PRIMARY KEY, Kuerzel VARCHAR(10), Name VARCHAR(40), "
         "ReplId INTEGER, SubModId INTEGER)");
    Exec("CREATE TABLE SettingExt (KurierID INTEGER NOT NULL PRIMARY KEY, AnzahlFelder INTEGER, "
         "FeldName01 VARCHAR(20), FeldName02 VARCHAR(20), FeldName03 VARCHAR(20), FeldName04 VARCHAR(20), "
         "FeldName05 VARCHAR(20), FeldName06 VARCHAR(20), FeldName07 VARCHAR(20), FeldWert01 VARCHAR(100), "
         "FeldWert02 VARCHAR(100), FeldWert03 VARCHAR(100), FeldWert04 VARCHAR(200), ReplId INTEGER, "
         "SubModId INTEGER, KdModId INTEGER)");
    InitKurierGlobals();
    // Even with no DeKu courier chosen, the first call creates the rows with number 256 in both
    // tables.
    KurierDeKu = 0;
    DM->LoadDeKuSettings();
    EXPECT_EQ(Scalar("SELECT Name FROM Kuriere WHERE KuNr = 256").toString(), "Der Kurier");
    EXPECT_EQ(Scalar("SELECT FeldName02 FROM SettingExt WHERE KurierID = 256").toString(), "Kürzel");
    EXPECT_EQ(Scalar("SELECT AnzahlFelder FROM SettingExt WHERE KurierID = 256").toInt(), 6);
    const QVariant KdMod = Scalar("SELECT KdModId FROM SettingExt WHERE KurierID = 256"); // stamped
    EXPECT_FALSE(KdMod.isNull());
    EXPECT_EQ(KdMod.toInt(), GetKdModId());

    KurierDeKu = 256;
    // Neither folder level is created here, so the later exists() check shows that loading makes
    // the whole path.
    const QString Ordner = Db->TempPath() + "/deku/up";
    // The four values are depot number, short code, depot name and upload folder. 'x12' is no
    // number, so the depot number becomes 0 with a message, while the other three are still taken
    // over.
    Exec("UPDATE SettingExt SET FeldWert01 = 'x12', FeldWert02 = 'DK', FeldWert03 = 'Depot Süd', FeldWert04 = :o "
         "WHERE KurierID = 256",
         {{"o", Ordner}});
    DialogSeam::ClearShown();
    // A value other than 0, so that the 0 below proves the reset.
    DeKuDepotNr = 99;
    DM->LoadDeKuSettings();
    EXPECT_EQ(DeKuDepotNr, 0);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Problem bei der Konfiguration für DeKu: Depotnummer ungültig !\n"
                                           "Bitte starten Sie das Programm neu.");
    EXPECT_EQ(DeKuKuerzel, "DK");
    EXPECT_EQ(DeKuDepotName, "Depot Süd");
    // The missing slash at the end is added, so file names can be appended directly.
    EXPECT_EQ(DeKuUploadOrdner, Ordner + "/");
    EXPECT_TRUE(QDir(Ordner).exists());
    // The row was created with six fields; this call adds the seventh and raises the count.
    EXPECT_EQ(Scalar("SELECT AnzahlFelder FROM SettingExt WHERE KurierID = 256").toInt(), 7);
    EXPECT_EQ(Scalar("SELECT FeldName07 FROM SettingExt WHERE KurierID = 256").toString(), "Transferprogramm");

    Exec("UPDATE SettingExt SET FeldWert01 = '123' WHERE KurierID = 256");
    DM->LoadDeKuSettings();
    EXPECT_EQ(DeKuDepotNr, 123);
    // The courier globals would otherwise carry 256 into later tests.
    InitKurierGlobals();
}

INSTANTIATE_DB_TEST_SUITE(SettingsTabelle);
// A derived fixture is a suite of its own and needs its own line, or its tests would not run. The
// inherited fixture's tests are not repeated for it.
INSTANTIATE_DB_TEST_SUITE(BankKonten);
