// Update packages on SQLite and MariaDB: the kinds by name, archives in the
// inbound folder, the window "Import von Updates" with scripts, station list,
// postcode and routing tables, and program updates that are never run.

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/StartAbbruch.h"
#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/UImportUpdates.h"
#include "exchange/hub/uDatentransfer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"
#include "platform/zip/Zip.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ClassifyUpdateFileTest, NamesGiveTheirKinds)
{
    struct Fall {
        const char *Name;
        int Art;
    };
    const Fall Faelle[] = {
        {"PLZSTAT_D.txt", 1},
        {"plzstatA_F.txt", 1},            // international, still kind 1
        {"D_PLZSTAT.txt", 2},
        {"d_plzstata.txt", 2},
        {"ProdPreisInfo.txt", 0x4000},
        {"PreisInfo      2026.txt", 0x8000},
        {"PreisInfo2026.txt", 0},         // without the six blanks
        {"Trambel.exe", 4},
        {"STATION.EXE", 4},               // the extension comes first
        {"twupdate.Exe", 4},
        {"FILLTABLE_1.sql", 32},          // before the script rule
        {"Stationen.txt", 8},
        {"105 #neu.sql", 16},
        {"106 #neu.SQLX", 16},
        {"News_012.rtf", 64},
        {"NEWS_000.RTF", 0},              // news number 0
        {"LieferKonditionen.txt", 0x10000},
        {"RoutingInfo.qrp", 0x100000},
        {"ROUTE.CSV", 0x20000},
        {"PreisWertS.txt", 0x40000},
        {"Depots.xml", 0},
        {"liesmich.txt", 0},
    };
    for (const Fall &F : Faelle)
        EXPECT_EQ(ClassifyUpdateFile(F.Name), F.Art) << F.Name;
    EXPECT_TRUE(IstProgrammDatei("a.eXe"));
    EXPECT_FALSE(IstProgrammDatei("exe.txt"));
}

class ImportUpdatesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Updates", "Scripte", "PLZStat", "PLZStatA", "PreisWertS", "LandKenn"}))
            Exec(S);
        FAltDaten = DatenVerzeichnis;
        FAltExe = ExeVerzeichnis;
        FAltFrom = FromServerDir;
        FromServerDir = Root.filePath("ein") + "/";
        DatenVerzeichnis = Root.filePath("daten") + "/";
        ExeVerzeichnis = Root.filePath("prog") + "/";
        Folders::SetDataFolder(DatenVerzeichnis);
        for (const char *D : {"ein/Update", "daten", "prog"})
            QDir().mkpath(Root.filePath(D));
        EigeneStatNr = 123;
        AktScriptNr = 104;
        IdListe.clear();
        PLZNatAutoExport = PLZIntAutoExport = DepotAutoExport = false;
        ResetApplicationTerminated();
        // the administrator connection that runs the scripts logs on as the test user
        FAltAnmeldung = AdminAnmeldung;
        AdminAnmeldung = [](QString &, QString &, const QString &) { return false; };
        Dm->DefaultUser = Dm->LoginUser = Db->Params().User;
        Dm->DefaultPassword = Dm->LoginPassword = Db->Params().Password;
        Db->SetzeProgrammVerbindung();
        DialogSeam::SetScript([this](QDialog *D, DialogSeam::DialogRecord &R) -> int {
            if (R.kind == "TFImportUpdates") {
                auto *F = static_cast<TFImportUpdates *>(D);
                F->ExportStammDaten = [this](int Listen) {
                    Exporte << Listen;
                    return true;
                };
                F->FormShow();
                if (!R.text.isEmpty()) {
                    F->tiEntpackenTimer();
                    return F->result();
                }
                Liste.clear();
                for (int i = 0; i < F->CheckListBox1->count(); ++i)
                    Liste << F->CheckListBox1->item(i)->text();
                AutoStart = F->AutoStart();
                // "&Importieren" only while an entry is ticked
                QTest::mouseClick(F->BtnNichts, Qt::LeftButton);
                ImportierenOhneHaken = F->BtnImportieren->isEnabled();
                QTest::mouseClick(F->BtnUmdrehen, Qt::LeftButton);
                if (F->tiAutoStart->isActive())
                    F->tiAutoStartTimer();
                else if (Klicken)
                    QTest::mouseClick(F->BtnImportieren, Qt::LeftButton);
                return F->result();
            }
            if (R.text.startsWith("Wie sollen Stationen"))
                return mrNo;
            if (R.dlgType == mtConfirmation)
                return mrYes;
            return mrOk;
        });
    }
    void TearDown() override
    {
        TransferDienste.NetzStationenImport = nullptr;
        AdminAnmeldung = FAltAnmeldung;
        DatenVerzeichnis = FAltDaten;
        ExeVerzeichnis = FAltExe;
        FromServerDir = FAltFrom;
        Folders::SetDataFolder(FAltDaten);
        IdListe.clear();
        PLZNatAutoExport = PLZIntAutoExport = DepotAutoExport = false;
        ResetApplicationTerminated();
        DbTest::TearDown();
    }
    QString Update(const QString &Name = QString()) const { return FromServerDir + "Update/" + Name; }
    void Datei(const QString &Pfad, const QByteArray &Inhalt)
    {
        QFile F(Pfad);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly)) << Pfad.toStdString();
        F.write(Inhalt);
    }
    QStringList Meldungen() const
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            if (R.kind != "TFImportUpdates")
                L << R.text;
        return L;
    }
    QTemporaryDir Root;
    QString FAltDaten, FAltExe, FAltFrom;
    decltype(AdminAnmeldung) FAltAnmeldung;
    QStringList Liste;
    QList<int> Exporte;
    bool AutoStart = false;
    bool Klicken = true;
    bool ImportierenOhneHaken = true;
};

TEST_P(ImportUpdatesTest, ArchivesAreUnpackedIntoUpdateAndDeleted)
{
    Datei(Root.filePath("01230815.QRP"), "bericht");
    Datei(Root.filePath("PLZStat.txt"), "D;10115;Berlin;1;12;1;30\r\n");
    Datei(Root.filePath("105 #neu.sql"), "CREATE TABLE T105 (x INT)\r\n");
    QString Fehler;
    ASSERT_TRUE(Zip::ErstelleArchiv(FromServerDir + "Paket.ZIP",
                                    {{Root.filePath("01230815.QRP"), "01230815.QRP"},
                                     {Root.filePath("PLZStat.txt"), "PLZStat.txt"},
                                     {Root.filePath("105 #neu.sql"), "105 #neu.sql"}},
                                    ZipPasswort, Fehler))
        << Fehler.toStdString();
    // an archive without entries: the end record alone
    Datei(FromServerDir + "leer.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));

    int Gefunden = 0;
    bool AutoImport = true;
    QStringList Namen;
    EXPECT_TRUE(SucheUpdates(Gefunden, AutoImport, 0x1 | 0x2 | 0x10 | 0x20, &Namen));
    EXPECT_EQ(Gefunden, 0x11);
    EXPECT_FALSE(AutoImport);
    EXPECT_EQ(Namen, QStringList({"105 #neu.sql", "PLZStat.txt"}));
    EXPECT_TRUE(QFile::exists(DatenVerzeichnis + "Clearing/01230815.QRP")) << "the own station report goes to Clearing";
    EXPECT_FALSE(QFile::exists(Update("01230815.QRP")));
    EXPECT_FALSE(QFile::exists(FromServerDir + "Paket.ZIP"));
    EXPECT_FALSE(QFile::exists(FromServerDir + "leer.zip")) << "deleted also when nothing was unpacked";
    EXPECT_TRUE(Meldungen().contains("Entpacken der Updates abgebrochen ...")) << Meldungen().join(" | ").toStdString();

    // a station report lying in Update goes to Clearing, the map into the data folder
    Datei(Update("01239999.QRP"), "b");
    Datei(Update("plz_west_hub.JPG"), "bild");
    Datei(Update("News_003.RTF"), "n");
    EXPECT_TRUE(SucheUpdates(Gefunden, AutoImport, 0x40));
    EXPECT_EQ(Gefunden, 0x40);
    EXPECT_TRUE(QFile::exists(DatenVerzeichnis + "Clearing/01239999.QRP"));
    EXPECT_TRUE(QFile::exists(DatenVerzeichnis + "PLZ_West_Hub.jpg"));
    EXPECT_FALSE(QFile::exists(Update("plz_west_hub.JPG")));

    // the transfer window lights the rows of the kinds found
    TFDatentransfer Fenster;
    Fenster.SetWartendeImporte(GetWartendeImporte());
    EXPECT_TRUE(Fenster.btnRoutings->isEnabled());
    EXPECT_TRUE(Fenster.btnDatenbankUpdates->isEnabled());
    EXPECT_TRUE(Fenster.btnNachrichten->isEnabled());
    EXPECT_FALSE(Fenster.btnProgrammUpdates->isEnabled());
    EXPECT_FALSE(Fenster.btnProdukte->isEnabled());
}

TEST_P(ImportUpdatesTest, AnAppliedScriptIsDeletedUnrunAndTheNextWaits)
{
    AktScriptNr = 105;
    Datei(Update("105 #alt.sql"), "CREATE TABLE T105 (x INT)\r\nGO\r\n");
    Datei(Update("106 #neu.sql"), "CREATE TABLE T106 (x INT)\r\nGO\r\n");
    EXPECT_TRUE(ShowImportUpdates(0x30));
    EXPECT_FALSE(AutoStart) << "scripts wait for the user";
    EXPECT_FALSE(ImportierenOhneHaken);
    EXPECT_EQ(Liste, QStringList({"105 #alt.sql", "106 #neu.sql"}));
    EXPECT_FALSE(QFile::exists(Update("105 #alt.sql")));
    EXPECT_FALSE(Dm->TabelleExistiert("T105"));
    EXPECT_TRUE(QFile::exists(Update("106 #neu.sql"))) << "the pass ended";
    EXPECT_FALSE(Dm->TabelleExistiert("T106"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Scripte").toInt(), 0);

    // marked for applying again, 105 runs
    Datei(Update("105 #alt.sql"), "CREATE TABLE T105 (x INT)\r\nGO\r\n");
    AddToIdListe(105);
    EXPECT_TRUE(ShowImportUpdates(0x30));
    EXPECT_TRUE(Dm->TabelleExistiert("T105"));
    EXPECT_TRUE(Dm->TabelleExistiert("T106"));
    EXPECT_FALSE(ExistsInIdListe(105));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Scripte WHERE ScriptNr IN (105, 106)").toInt(), 2);
    EXPECT_EQ(AktScriptNr, 106);
}

TEST_P(ImportUpdatesTest, AScriptRunsAndRecordsItsNumberARefusedOneRunsNothing)
{
    Datei(Update("106 #neu.sql"), "/* neue Tabelle */\r\nCREATE TABLE dbo.T106 (Nr INT NOT NULL, Text VARCHAR(20) NULL)\r\nGO\r\n"
                                   "GRANT SELECT ON T106 TO QOVUser\r\nGO\r\n"
                                   "INSERT INTO T106 (Nr, Text) VALUES (1, 'eins');\r\nINSERT INTO T106 (Nr, Text) VALUES (2, 'a;b')\r\nGO\r\n");
    Datei(Update("107 #exec.sql"), "CREATE TABLE T107 (x INT)\r\nGO\r\nEXEC sp_who\r\nGO\r\n");
    EXPECT_TRUE(ShowImportUpdates(0x30));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T106").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Text FROM T106 WHERE Nr = 2").toString(), "a;b");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Scripte WHERE ScriptNr = 106").toInt(), 1);
    EXPECT_FALSE(QFile::exists(Update("106 #neu.sql")));

    EXPECT_FALSE(Dm->TabelleExistiert("T107")) << "checked before the first statement runs";
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Scripte WHERE ScriptNr = 107").toInt(), 0);
    EXPECT_TRUE(QFile::exists(Update("107 #exec.sql")));
    const QStringList M = Meldungen();
    ASSERT_FALSE(M.isEmpty());
    EXPECT_TRUE(M.last().startsWith("Das Datenbank-Update 107 #exec.sql kann auf dieser Datenbank nicht ausgeführt werden:"))
        << M.last().toStdString();
    EXPECT_TRUE(M.last().contains("EXEC sp_who"));

    // a statement that fails: on SQLite the script is one transaction
    Datei(Update("109 #halb.sql"), "CREATE TABLE T109 (x INT)\r\nGO\r\nINSERT INTO Fehlt (x) VALUES (1)\r\nGO\r\n");
    EXPECT_TRUE(ShowImportUpdates(0x10));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Scripte WHERE ScriptNr = 109").toInt(), 0);
    EXPECT_TRUE(QFile::exists(Update("109 #halb.sql")));
    if (Backend() == TDbBackend::SQLite)
        EXPECT_FALSE(Dm->TabelleExistiert("T109"));
    QFile::remove(Update("109 #halb.sql"));

    // a statement hidden behind ";" is found too
    QFile::remove(Update("107 #exec.sql"));
    Datei(Update("108 #versteckt.sql"), "INSERT INTO T106 (Nr) VALUES (3); DROP DATABASE x\r\n");
    EXPECT_TRUE(ShowImportUpdates(0x10));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM T106").toInt(), 2);
    EXPECT_TRUE(Meldungen().last().contains("DROP DATABASE x"));
}

TEST_P(ImportUpdatesTest, ProgramFilesAreNeverRunOrCopied)
{
    // a program that would leave a mark if it ran
    const QString Marke = Root.filePath("gelaufen");
    for (const char *N : {"Trambel.exe", "TWUpdate.exe", "TWAutoImportDemo.EXE"}) {
        Datei(Update(N), "#!/bin/sh\ntouch '" + Marke.toUtf8() + "'\n");
        QFile::setPermissions(Update(N), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    int Gefunden = 0;
    bool AutoImport = false;
    EXPECT_TRUE(SucheUpdates(Gefunden, AutoImport, 4));
    EXPECT_TRUE(AutoImport);
    EXPECT_TRUE(InstalliereProgrammUpdate());
    EXPECT_FALSE(ApplicationTerminated()) << "the program goes on";
    const QStringList M = Meldungen();
    ASSERT_FALSE(M.isEmpty());
    EXPECT_TRUE(M.last().startsWith("Programm-Updates für Windows können unter Linux nicht installiert werden:"));
    EXPECT_TRUE(M.last().contains("Trambel.exe"));
    for (const char *N : {"Trambel.exe", "TWUpdate.exe", "TWAutoImportDemo.EXE"}) {
        EXPECT_TRUE(QFile::exists(Update("Abgelegt/") + N)) << N;
        EXPECT_FALSE(QFile::exists(Update(N))) << N;
        EXPECT_FALSE(QFile::exists(ExeVerzeichnis + N)) << N;
        EXPECT_FALSE(QFile::exists(DatenVerzeichnis + N)) << N;
    }
    EXPECT_FALSE(QFile::exists(Marke));
    EXPECT_TRUE(InstalliereProgrammUpdate()) << "nothing left";
}

TEST_P(ImportUpdatesTest, RoutingsStartByThemselvesAndRequestTheExports)
{
    PLZNatAutoExport = true;
    PLZIntAutoExport = true;
    DepotAutoExport = true;
    Klicken = false;
    Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 30159}, {"Ort", "Hannover"}, {"Station", 9}, {"Kuriere", 2 | KurierQov}});
    Datei(Update("PLZStat.txt"), "D;10115;Berlin;2;12;1;30\r\n");
    Datei(Update("PLZStatA.txt"), "A;1010;Wien;2;40;1;30\r\n");
    Datei(Update("RoutingInfo.qrp"), "bericht");
    Datei(Update("PreisWertS.txt"), "D;1;1;1;1;1;1;1\r\n");
    EXPECT_TRUE(ShowImportUpdates(0x130003));
    EXPECT_TRUE(AutoStart);
    EXPECT_EQ(Liste, QStringList({"PLZStat.txt", "PLZStatA.txt", "RoutingInfo.qrp"}));
    EXPECT_EQ(Exporte, QList<int>({1, 2}));
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStat WHERE PLZ = 30159").toInt(), -99);
    EXPECT_EQ(Scalar("SELECT Kuriere FROM PLZStat WHERE PLZ = 30159").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStatA WHERE Land = \"A\"").toInt(), 1);
    EXPECT_TRUE(QFile::exists(DatenVerzeichnis + "RoutingInfo.qrp")) << "the program folder's files go to the data folder";
    for (const char *N : {"PLZStat.txt", "PLZStatA.txt", "RoutingInfo.qrp"})
        EXPECT_FALSE(QFile::exists(Update(N))) << N;
    EXPECT_TRUE(QFile::exists(Update("PreisWertS.txt"))) << "not requested";

    // the value-shipment prices; without their table they still count as imported
    Exec("DROP TABLE PreisWertS");
    EXPECT_TRUE(ShowImportUpdates(0x40000));
    EXPECT_FALSE(QFile::exists(Update("PreisWertS.txt")));

    // the station list asks for the depot list
    Exporte.clear();
    QString Importiert;
    TransferDienste.NetzStationenImport = [&Importiert](const QString &Datei, bool, bool) {
        Importiert = Datei;
        // closing while the import runs is refused
        for (QWidget *W : QApplication::topLevelWidgets())
            if (auto *F = qobject_cast<TFImportUpdates *>(W); F && F->Laeuft())
                F->reject();
        return true;
    };
    Datei(Update("Stationen.txt"), "x");
    EXPECT_TRUE(ShowImportUpdates(8));
    EXPECT_EQ(Importiert, Update("Stationen.txt"));
    EXPECT_EQ(Exporte, QList<int>({4}));
    EXPECT_TRUE(Meldungen().contains("Der laufende Import darf nicht gestoppt werden,\ndamit die Datenkonsistenz nicht gefährdet wird !"))
        << Meldungen().join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(Update("Stationen.txt")));
}

TEST_P(ImportUpdatesTest, AFailedPostcodeFileStaysAndEndsThePass)
{
    PLZNatAutoExport = true;
    Zeile("PLZStat", {{"Land", "D"}, {"PLZ", 30159}, {"Ort", "Hannover"}, {"Station", 9}, {"Kuriere", 3}});
    Datei(Update("PLZStat.txt"), "D;10115;Berlin;2;12;1;30\r\nD;1x;Kaputt;2;12;1;30\r\n");
    Datei(Update("PLZStatB.txt"), "D;20095;Hamburg;2;12;1;30\r\n");
    EXPECT_TRUE(ShowImportUpdates(0x130003));
    EXPECT_TRUE(QFile::exists(Update("PLZStat.txt")));
    EXPECT_TRUE(QFile::exists(Update("PLZStatB.txt"))) << "the pass ended at the first failing file";
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PLZStat").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Station FROM PLZStat WHERE PLZ = 30159").toInt(), 9);
    EXPECT_EQ(Scalar("SELECT Kuriere FROM PLZStat WHERE PLZ = 30159").toInt(), 3);
    EXPECT_TRUE(Exporte.isEmpty());
}

TEST_P(ImportUpdatesTest, ANewsDocumentIsPreviewedAndDeletedWhenTheUserSaysSo)
{
    Datei(Update("News_003.RTF"), "Neue Preise ab Montag\r\n");
    EXPECT_TRUE(ShowImportUpdates(64));
    EXPECT_TRUE(AutoStart);
    bool Vorschau = false;
    for (const auto &R : DialogSeam::Shown())
        Vorschau = Vorschau || R.kind == "TFormRptView";
    EXPECT_TRUE(Vorschau) << "the text's preview";
    EXPECT_TRUE(Meldungen().contains("Soll die Nachricht jetzt gelöscht werden?"));
    EXPECT_FALSE(QFile::exists(Update("News_003.RTF")));
}

INSTANTIATE_DB_TEST_SUITE(ImportUpdatesTest);
