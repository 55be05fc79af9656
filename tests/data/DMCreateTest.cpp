// Creation of the data module on a temp data folder: the set-up of a new
// station, the second start, the switches and the fatal start-up errors; the
// set-up window's batch runner; the station table import; the info window.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/DBImport.h"
#include "data/DBVerbindung.h"
#include "data/DMInfo.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/Schema.h"
#include "data/StartAbbruch.h"
#include "data/StationsImport.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "StartHilfen.h"


namespace {

QString Vorgabe() { return AddBackslash(VorgabeName); }
QString FrServer() { return AddBackslash(FromServerDir); }


} // namespace

// A station's data folder with its Trambel.ini pointing at a fresh test database.
class DMCreateTest : public ::testing::TestWithParam<TDbBackend> {
protected:
    void SetUp() override
    {
        Db = std::make_unique<TestDatabase>(GetParam());
        Ordner = Db->TempPath() + QStringLiteral("/station/");
        QString Ini = QStringLiteral("[Datenbank]\r\nStationsNr=42\r\n");
        const TDbConnectParams &p = Db->Params();
        if (GetParam() == TDbBackend::MariaDB)
            Ini += QStringLiteral("Backend=MariaDB\r\nServer=%1\r\nPort=%2\r\nDatenbank=%3\r\nBenutzer=%4\r\nKennwort=%5\r\n")
                       .arg(p.Host).arg(p.Port).arg(p.DatabaseName, p.User, p.Password);
        SchreibeDatei(Ordner + QStringLiteral("Trambel.ini"), Ini);
        DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return int(mrOk); });
        LeseIni();
        ResetApplicationTerminated();
        ErsteAnpassungFrage = true;
        DialogSeam::ClearShown();
    }
    void TearDown() override
    {
        Dm.reset();
        DialogSeam::SetScript(nullptr);
        DialogSeam::ClearShown();
        ResetApplicationTerminated();
        qunsetenv("TRAMBEL_RESOURCE_DIR");
        Db.reset();
    }
    void LeseIni()
    {
        InitDirectories(Ordner);
        ReadIniSettings();
    }
    // A new data module, created as the program does.
    bool Erzeuge(const QStringList &Parameter = {})
    {
        Dm.reset();
        Dm = std::make_unique<TDM>();
        DM = Dm.get();
        return Dm->DMCreate(Parameter);
    }
    QVariant Scalar(const QString &Sql)
    {
        TQuery q;
        q.SetDatabaseName(Dm->DatabaseTWName);
        q.SQL().Add(Sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    // The database gets a table before the start.
    void LegeTabelleAn(const QString &Sql)
    {
        try {
            ExecEinmal(GetParam() == TDbBackend::SQLite ? SQLiteParameter() : Db->Params(), Sql);
        } catch (const EDatabaseError &E) {
            ADD_FAILURE() << Sql.toStdString() << "\n" << E.Message().toStdString();
        }
    }
    TDbConnectParams SQLiteParameter() const
    {
        TDbConnectParams p;
        p.FilePath = Ordner + QStringLiteral("Trambel.db");
        return p;
    }

    std::unique_ptr<TestDatabase> Db;
    std::unique_ptr<TDM> Dm;
    QString Ordner;
};

TEST_P(DMCreateTest, FirstStartSetsUpTheStationAndTheSecondOpensIt)
{
    ASSERT_TRUE(Erzeuge());
    EXPECT_TRUE(Dm->NeueStationAngelegt);
    EXPECT_TRUE(Fehlermeldungen().isEmpty()) << Fehlermeldungen().join("\n").toStdString();
    EXPECT_EQ(EigeneStatNr, 42);
    EXPECT_EQ(EigenerStatName, QStringLiteral("International"));
    EXPECT_TRUE(Dm->TabelleExistiert("Vorgang"));
    EXPECT_GE(KurierListe.size(), 1);
    EXPECT_FALSE(Dm->SubDBListe.isEmpty());
    EXPECT_TRUE(Dm->NetzSpaltenAktiv);
    EXPECT_TRUE(QFileInfo::exists(Vorgabe() + "RDruck1.DB"));
    EXPECT_TRUE(QFileInfo::exists(Vorgabe() + "Buchung.DB"));
    EXPECT_TRUE(QFileInfo::exists(GetTempPfad() + "RDruck1.DB"));
    EXPECT_EQ(Scalar("SELECT VersionsNr FROM Versionen").toString(), "8.0.18");
    Dm->DMDestroy();
    EXPECT_FALSE(QFileInfo::exists(GetTempPfad() + "RDruck1.DB"));

    // the second start: the same database, no set-up; reports of other stations go
    SchreibeDatei(AddBackslash(DatenVerzeichnis) + "Clearing/0042_Bericht.QRP", "x");
    SchreibeDatei(AddBackslash(DatenVerzeichnis) + "Clearing/0043_Bericht.qrp", "x");
    SchreibeDatei(FrServer() + "Update/0007.QRP", "x");
    SchreibeDatei(FrServer() + "Update/085 #VersandS LiefAnw.SQL", "x");
    QDir().mkpath(FrServer() + "DATEN/leer");       // an empty tree goes,
    SchreibeDatei(FrServer() + "Clearing/alt.txt", "x"); // one that holds a file stays
    DialogSeam::ClearShown();
    ASSERT_TRUE(Erzeuge());
    EXPECT_FALSE(Dm->NeueStationAngelegt);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << DialogSeam::Shown().first().text.toStdString();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Setting").toInt(), 1);
    EXPECT_EQ(EigeneStatNr, 42);
    EXPECT_TRUE(QFileInfo::exists(AddBackslash(DatenVerzeichnis) + "Clearing/0042_Bericht.QRP"));
    EXPECT_FALSE(QFileInfo::exists(AddBackslash(DatenVerzeichnis) + "Clearing/0043_Bericht.qrp"));
    EXPECT_FALSE(QFileInfo::exists(FrServer() + "Update/0007.QRP"));
    EXPECT_FALSE(QFileInfo::exists(FrServer() + "Update/085 #VersandS LiefAnw.SQL"));
    EXPECT_FALSE(QDir(FrServer() + "DATEN").exists());
    EXPECT_TRUE(QFileInfo::exists(FrServer() + "Clearing/alt.txt"));
}

TEST_P(DMCreateTest, CommandLineSwitchesMatchExactly)
{
    ASSERT_TRUE(Erzeuge({"/-47", "/NCL"}));
    EXPECT_FALSE(Dm->NetzSpaltenAktiv);
    EXPECT_TRUE(Dm->NCLAktiv);
    EXPECT_GE(GetKurierIndex(8), 0);
    EXPECT_EQ(KurierAnzahl, KurierListe.size());

    ASSERT_TRUE(Erzeuge({"/-47 ", "/ncl"})); // not exactly the switches
    EXPECT_TRUE(Dm->NetzSpaltenAktiv);
    EXPECT_FALSE(Dm->NCLAktiv);
}

TEST_P(DMCreateTest, SessionFolderAndTableNamePrefix)
{
    // no PrivateDir: the session uses the temp work folder; no DBUser: bare table names
    ASSERT_TRUE(Erzeuge());
    EXPECT_EQ(SessionPrivateDir, GetTempPfad());
    EXPECT_EQ(Dm->TableRahmen.TableName(), "Rahmen");
    const QString AlterPrefix = DBUser;
    DBUser = "dbo.";
    Dm->OpenTables();
    DBUser = AlterPrefix;
    EXPECT_EQ(Dm->TableRahmen.TableName(), "DBO.Rahmen");
    EXPECT_EQ(Dm->TableMitarbeiter.TableName(), "DBO.Mitarbei");

    // a private folder of its own: the temp work folder is made all the same
    Dm->DMDestroy();
    ASSERT_TRUE(QDir(GetTempPfad()).removeRecursively());
    PrivateDir = Ordner + "privat";
    const bool Ok = Erzeuge();
    PrivateDir.clear();
    ASSERT_TRUE(Ok) << Fehlermeldungen().join("\n").toStdString();
    EXPECT_EQ(SessionPrivateDir, Ordner + "privat");
    EXPECT_TRUE(QDir(Ordner + "privat").exists());
    EXPECT_TRUE(QFileInfo::exists(GetTempPfad() + "RDruck1.DB"));
}

TEST_P(DMCreateTest, StartLoadsTheProductListAndTheDeKuDepot)
{
    ASSERT_TRUE(Erzeuge());
    const QString AlterName22 = GetProduktTabName(22), AlterName19 = GetProduktTabName(19);
    for (const char *Sql : {
             "INSERT INTO Produkte (KurierId, ProduktId, Zonen, ProduktName, TerminVorgabe, Optionen, ZeitFenster) "
             "VALUES (1, 22, \"12\", \"Abholung Spezial\", 10, 1, 3)",
             "INSERT INTO Produkte (KurierId, ProduktId, Zonen, ProduktName, Optionen) VALUES (1, 19, \"1\", \"Zwei\", 0)",
             "INSERT INTO Produkte (KurierId, ProduktId, Zonen, ProduktName, Optionen) VALUES (2, 23, \"1\", \"Fremd\", 1)",
             // zone 2: 1,50 + 2 + 0.5; zone 1: a part that is no number makes the price 0
             "INSERT INTO PreisTab (KurierId, Land, Produkt, Zone, VonKg, BisKg, Linie, Clearing, Ausliefern) "
             "VALUES (1, \"D\", 22, \"2\", 0, 10, \" 1,50\", \"2\", \"0.5\")",
             "INSERT INTO PreisTab (KurierId, Land, Produkt, Zone, VonKg, BisKg, Linie, Clearing, Ausliefern) "
             "VALUES (1, \"D\", 22, \"1\", 0, 10, \"x\", \"1\", \"1\")",
             "INSERT INTO PreisTab (KurierId, Land, Produkt, Zone, VonKg, BisKg, Linie, Clearing, Ausliefern) "
             "VALUES (1, \"D\", 19, \"1\", 0, 10, \"1\", \"1\", \"1\")",
             "INSERT INTO PreisTab (KurierId, Land, Produkt, Zone, VonKg, BisKg, Linie, Clearing, Ausliefern) "
             "VALUES (1, \"A\", 22, \"3\", 0, 10, \"1\", \"1\", \"1\")",
             "INSERT INTO PreisTab (KurierId, Land, Produkt, Zone, VonKg, BisKg, Linie, Clearing, Ausliefern) "
             "VALUES (2, \"D\", 23, \"1\", 0, 10, \"1\", \"1\", \"1\")",
             "INSERT INTO Kuriere (KuNr, Kuerzel, Name) VALUES (256, \"DEKU\", \"Der Kurier\")",
             "INSERT INTO SettingExt (KurierID, AnzahlFelder, FeldName01, FeldWert01) VALUES (256, 1, \"DepotNr\", \" 0815\")"})
        ASSERT_TRUE(Dm->ExecSQL(QString::fromUtf8(Sql), "Testdaten"));
    Dm->DMDestroy();
    DeKuDepotNr = 0;
    ASSERT_TRUE(Erzeuge());
    EXPECT_TRUE(Fehlermeldungen().isEmpty()) << Fehlermeldungen().join("\n").toStdString();
    EXPECT_EQ(DeKuDepotNr, 815);

    // own network, country "D" only; sorted by two-day flag, zone and price
    ASSERT_EQ(ProduktRecListe.size(), 3);
    EXPECT_EQ(ProduktRecListe[0].ProduktID, 22);
    EXPECT_EQ(ProduktRecListe[0].Zone, 1);
    EXPECT_DOUBLE_EQ(ProduktRecListe[0].Preis, 0);
    EXPECT_EQ(ProduktRecListe[1].Zone, 2);
    EXPECT_DOUBLE_EQ(ProduktRecListe[1].Preis, 4.0);
    EXPECT_EQ(ProduktRecListe[1].TerminVorgabe, 10);
    EXPECT_EQ(ProduktRecListe[2].ProduktID, 19);
    EXPECT_DOUBLE_EQ(Dm->GetProduktPreis(22, 2), 4.0);
    EXPECT_DOUBLE_EQ(Dm->GetProduktPreis(22, 3), 0);
    EXPECT_TRUE(IsProduktAbholung(22));
    EXPECT_FALSE(IsProduktAbholung(23));
    EXPECT_EQ(GetProduktZeitFenster(22), 3);
    EXPECT_EQ(GetProduktTabName(22), "Abholung Spezial");

    Dm->DMDestroy();
    EXPECT_TRUE(ProduktRecListe.isEmpty());
    SetProduktName(22, AlterName22);
    SetProduktName(19, AlterName19);
    DeKuDepotNr = 0;
}

TEST_P(DMCreateTest, TemplateFolderWithoutRDruck1EndsTheProgram)
{
    QDir().mkpath(Vorgabe());
    try {
        Erzeuge();
        FAIL() << "no fatal error";
    } catch (const EStartAbbruch &e) {
        EXPECT_EQ(e.ExitCode(), 1);
        EXPECT_EQ(e.Grund(), "Die Datei \"" + Vorgabe() + "RDruck1.DB\" ist nicht vorhanden!");
        ASSERT_EQ(Fehlermeldungen().size(), 1);
        EXPECT_EQ(Fehlermeldungen().first(), e.Grund());
    }
}

TEST_P(DMCreateTest, SetUpStationThatCannotBeReadIsNotSetUpAgain)
{
    // set up to the end (the settings row), but the probe table is gone
    LegeTabelleAn("CREATE TABLE Setting (S_Nr INTEGER)");
    LegeTabelleAn("INSERT INTO Setting (S_Nr) VALUES (42)");
    EXPECT_THROW(Erzeuge(), EStartAbbruch);
    ASSERT_EQ(Fehlermeldungen().size(), 1);
    EXPECT_TRUE(Fehlermeldungen().first().startsWith("Die Datenbank kann nicht gelesen werden:"));
    Dm->OpenStationDatabase(DBVerbindungsParameter(DBBenutzer, DBKennwort));
    EXPECT_FALSE(Dm->TabelleExistiert("Vorgang"));
    EXPECT_TRUE(Dm->TabelleExistiert("Setting"));
}

TEST_P(DMCreateTest, TablesOfASetUpThatDidNotCompleteAreOfferedForANewSetUp)
{
    // what a cut-off set-up leaves: tables, and no settings row
    LegeTabelleAn("CREATE TABLE AbholZ (x INTEGER)");
    LegeTabelleAn("CREATE TABLE Setting (S_Nr INTEGER)");

    // refused: nothing changes and the start ends
    DialogSeam::AnswerWith({mrNo});
    EXPECT_FALSE(Erzeuge());
    EXPECT_TRUE(ApplicationTerminated());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    const DialogSeam::DialogRecord Frage = DialogSeam::Shown().first();
    EXPECT_EQ(Frage.dlgType, mtConfirmation);
    EXPECT_TRUE(Frage.text.contains("AbholZ, Setting", Qt::CaseInsensitive)) << Frage.text.toStdString();
    EXPECT_TRUE(Frage.text.contains("Sollen diese Tabellen gelöscht und die Datenbank neu eingerichtet werden?"));
    Dm->OpenStationDatabase(DBVerbindungsParameter(DBBenutzer, DBKennwort));
    EXPECT_FALSE(Dm->TabelleExistiert("Vorgang"));
    Dm.reset();

    // accepted: the station is set up anew
    ResetApplicationTerminated();
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes, mrOk});
    ASSERT_TRUE(Erzeuge()) << Fehlermeldungen().join("\n").toStdString();
    EXPECT_TRUE(Dm->NeueStationAngelegt);
    EXPECT_TRUE(Dm->TabelleExistiert("Vorgang"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Setting").toInt(), 1);
    EXPECT_EQ(EigeneStatNr, 42);
}

TEST_P(DMCreateTest, SetUpThatIsStoppedTerminatesTheStart)
{
    const QString Res = Db->TempPath() + "/res/";
    SchreibeDatei(Res + "Fuelle_DB.sql", "CREATE TABLE AbholZ (x INTEGER);\nKEIN SQL;\nCREATE TABLE Setting (S_Nr INTEGER);\n"
                                         "INSERT INTO Setting (S_Nr) VALUES (0);\n");
    qputenv("TRAMBEL_RESOURCE_DIR", Res.toUtf8());
    DialogSeam::AnswerWith({mrOk, mrYes}); // the error, then "stop"
    EXPECT_FALSE(Erzeuge());
    EXPECT_TRUE(ApplicationTerminated());
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown().at(1).text, "Wollen Sie den Vorgang beenden, da ein Fehler aufgetreten ist?");
    // SQLite: the station file is not there at all; a server database has no settings row
    if (GetParam() == TDbBackend::SQLite)
        EXPECT_FALSE(QFileInfo::exists(Ordner + "Trambel.db"));

    // told to go on: not complete either, the next start offers the set-up again
    const bool Server = GetParam() != TDbBackend::SQLite;
    Dm.reset();
    ResetApplicationTerminated();
    DialogSeam::ClearShown();
    if (Server)
        DialogSeam::AnswerWith({mrYes, mrOk, mrNo}); // set up again, the error, go on
    else
        DialogSeam::AnswerWith({mrOk, mrNo});
    EXPECT_FALSE(Erzeuge());
    EXPECT_TRUE(ApplicationTerminated());
    ASSERT_EQ(DialogSeam::Shown().size(), Server ? 3 : 2);
    Dm.reset();
    ResetApplicationTerminated();
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrNo});
    EXPECT_FALSE(Erzeuge());
    if (GetParam() == TDbBackend::SQLite) {
        // no station file: the set-up simply runs again
        ASSERT_EQ(DialogSeam::Shown().size(), 2);
        EXPECT_EQ(DialogSeam::Shown().at(1).text, "Wollen Sie den Vorgang beenden, da ein Fehler aufgetreten ist?");
        EXPECT_FALSE(QFileInfo::exists(Ordner + "Trambel.db"));
    } else {
        ASSERT_FALSE(DialogSeam::Shown().isEmpty());
        EXPECT_TRUE(DialogSeam::Shown().first().text.contains("Die Einrichtung der Datenbank wurde nicht abgeschlossen."))
            << DialogSeam::Shown().first().text.toStdString();
    }
}

INSTANTIATE_DB_TEST_SUITE(DMCreateTest);

class DBImportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Db->SetzeProgrammVerbindung();
        Dm->DefaultUser = Db->Params().User;
        Dm->DefaultPassword = Db->Params().Password;
    }
    void TearDown() override
    {
        ResetReplStation();
        DbTest::TearDown();
    }
};

TEST_P(DBImportTest, WholeSetUpScriptRunsOnTheBackend)
{
    TFDBImport Dlg(nullptr);
    ASSERT_TRUE(Dlg.RunScript()) << (DialogSeam::Shown().isEmpty() ? "" : DialogSeam::Shown().first().text.toStdString());

    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_GT(Dlg.AusgefuehrteBatches(), 50);
    EXPECT_EQ(Dlg.pbStatus->value(), Dlg.pbStatus->maximum());
    for (const char *t : {"AbholZ", "Vorgang", "Station", "Setting", "Scripte", "Versionen", "Deleted", "VersandKdMod"})
        EXPECT_TRUE(Dm->TabelleExistiert(t)) << t;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Setting").toInt(), 1);

    // the start after the set-up finds every search index made once, and records it
    for (const TIndexDef &I : SuchIndizes())
        EXPECT_TRUE(Dm->IndexExistiert(I.Tabelle, I.Name)) << I.Name.toStdString();
    const QString Zaehlen = Backend() == TDbBackend::SQLite
        ? "SELECT COUNT(*) FROM sqlite_master WHERE type = \"index\""
        : "SELECT COUNT(DISTINCT TABLE_NAME, INDEX_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE()";
    const int Indizes = Scalar(Zaehlen).toInt();
    Dm->PruefeSchema();
    Dm->PruefeSchema();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(Scalar(Zaehlen).toInt(), Indizes);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Updates WHERE Dateiname = :N", {{"N", SuchIndizesPatch}}).toInt(), 1);
}

TEST_P(DBImportTest, FailedStatementAnsweredNoGoesOnButFails)
{
    const QString Datei = Db->TempPath() + "/skript.sql";
    {
        QFile f(Datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CREATE TABLE T1 (x INTEGER)\nGO\n\nKEIN SQL;\n\n/* Ende */\nCREATE TABLE T2 (x INTEGER);\nINSERT INTO T2 VALUES (1);\n\n");
    }
    DialogSeam::AnswerWith({mrOk, mrNo});
    TFDBImport Dlg(nullptr, Datei);
    EXPECT_FALSE(Dlg.RunScript());
    EXPECT_TRUE(Dm->TabelleExistiert("T1"));
    // the last statement marks a complete set-up: after a failure it is not written
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T2").toInt(), 0);
    EXPECT_EQ(Dlg.AusgefuehrteBatches(), 2);
    EXPECT_EQ(Dlg.pbStatus->value(), 9); // every line steps the bar, blank ones too

    DialogSeam::ClearShown();
    TFDBImport Fehlt(nullptr, Db->TempPath() + "/fehlt.sql");
    EXPECT_FALSE(Fehlt.RunScript());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().at(0).text, "Die Datei \"Fuelle_DB.sql\" wurde nicht gefunden!");
}

TEST_P(DBImportTest, StationTableImportReplacesRowsAndStampsThem)
{
    Exec("CREATE TABLE NETZSTATION (StatNr INTEGER, PLZVon VARCHAR(10), ReplId INTEGER, SubModId INTEGER)");
    Exec("INSERT INTO NETZSTATION (StatNr) VALUES (99)");
    OptDataTransfer = true;
    SetReplStation(3, 'S', 20, 0);
    TImportTabelle t;
    t.Felder = {"StatNr", "PLZ-Von", "Unbekannt", "ReplId"};
    t.Zeilen = {{1, "10000", "x", 7}, {2, "20000", "y", 7}};
    QString Fehler;
    ASSERT_TRUE(ImportStationsTabelle(*Dm, "NETZSTATION", t, Fehler)) << Fehler.toStdString();
    OptDataTransfer = false;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NETZSTATION").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT PLZVon FROM NETZSTATION WHERE StatNr = 2").toString(), "20000");
    EXPECT_EQ(Scalar("SELECT SUM(ReplId) FROM NETZSTATION").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT MIN(SubModId) FROM NETZSTATION").toInt(), 3);

    // a failing row leaves the table as it was
    t.Zeilen = {{5, "1", "x", 0}, {"keine Zahl", QString(200, 'x'), "y", 0}};
    if (Backend() == TDbBackend::MariaDB) { // SQLite stores any value in any column
        EXPECT_FALSE(ImportStationsTabelle(*Dm, "NETZSTATION", t, Fehler));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NETZSTATION").toInt(), 2);
    }
    EXPECT_FALSE(ImportStationsTabelle(*Dm, "KUNDEN", t, Fehler));
    EXPECT_FALSE(ImportStationsTabelle(*Dm, "STATION; DROP TABLE X", t, Fehler));
    // a file that is no station table is left alone; a missing station file changes nothing
    EXPECT_TRUE(Dm->ImportPdxTabelle(Db->TempPath() + "/", "KUNDEN.DB"));
    EXPECT_FALSE(Dm->ImportPdxTabelle(Db->TempPath() + "/", "NETZSTATION.DB"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NETZSTATION").toInt(), 2);
}

TEST_P(DBImportTest, PruefeVersandKdModRepairsChainedRanges)
{
    Exec("CREATE TABLE VersandKdMod (AuftragVon INTEGER, AuftragBis INTEGER, AktAuftrag INTEGER, AuftragStation INTEGER, FaNr INTEGER)");
    Exec("INSERT INTO VersandKdMod VALUES (100, 200, 150, 1, 1)");
    Exec("INSERT INTO VersandKdMod VALUES (200, 300, 200, 1, 2)"); // unused, starts at the end of the first
    Exec("INSERT INTO VersandKdMod VALUES (400, 500, 400, 1, 3)"); // unused, not chained
    Dm->PruefeVersandKdMod();
    EXPECT_EQ(Scalar("SELECT AuftragVon FROM VersandKdMod WHERE FaNr = 2").toInt(), 201);
    EXPECT_EQ(Scalar("SELECT AktAuftrag FROM VersandKdMod WHERE FaNr = 2").toInt(), 201);
    EXPECT_EQ(Scalar("SELECT AuftragVon FROM VersandKdMod WHERE FaNr = 3").toInt(), 400);
    EXPECT_EQ(Scalar("SELECT AuftragVon FROM VersandKdMod WHERE FaNr = 1").toInt(), 100);
}

TEST_P(DBImportTest, InfoWindowListsDatasetsAndClosesThem)
{
    Exec("CREATE TABLE Station (StatNr INTEGER)");
    Dm->Station.SQL().Add("SELECT * FROM Station");
    Dm->Station.Open();
    TFormDBInfo1 Form;
    Form.MakeDBList();
    ASSERT_GT(Form.ListBoxTable->count(), 40);
    EXPECT_TRUE(Form.ListBoxTable->item(0)->text().startsWith("Close -> DM -> ")); // sorted: "Close" before "Open"
    EXPECT_EQ(Form.ListBoxTable->item(Form.ListBoxTable->count() - 1)->text(), "Open -> DM -> Station");
    Form.ButtonCloseClick();
    for (int i = 0; i < Form.ListBoxTable->count(); ++i)
        EXPECT_TRUE(Form.ListBoxTable->item(i)->text().startsWith("Close -> "));
    EXPECT_FALSE(Dm->Station.Active());
}

INSTANTIATE_DB_TEST_SUITE(DBImportTest);
