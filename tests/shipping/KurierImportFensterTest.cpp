// The partner import window and run, offscreen on SQLite and MariaDB: the
// kinds found, the ETL folder, checking and importing, the count for the
// transfer and its waiting mark 0x200.

#include "PartnerFensterFixture.h"

#include "exchange/hub/TransferDienste.h"
#include "exchange/hub/uDatentransfer.h"
#include "shipping/UKurierImport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QStringList Eintraege(const QListWidget *L)
{
    QStringList T;
    for (int i = 0; i < L->count(); ++i)
        T << L->item(i)->text();
    return T;
}

} // namespace

TEST_P(PartnerTest, AnEmptyFolderShowsThatNothingWaits)
{
    bool Gesehen = false;
    Fenster<TFKurierImport>([&](TFKurierImport *F) {
        Gesehen = true;
        EXPECT_EQ(F->windowTitle(), "FKurierImport");
        EXPECT_EQ(F->laMeldung->text(), "Keine Import-Dateien vorhanden !");
        EXPECT_TRUE(F->laMeldung->isVisible());
        EXPECT_FALSE(F->CheckListBox1->isVisible());
        EXPECT_FALSE(F->BtnImportieren->isEnabled());
        F->BtnAbbruch->click();
        return F->result();
    });
    ShowKurierImport();
    EXPECT_TRUE(Gesehen);
}

TEST_P(PartnerTest, TheWindowImportsOnlyTheCheckedKinds)
{
    Zeile("SettingExt", {{"KurierID", 8}, {"AnzahlFelder", 3}, {"FeldWert03", "NV"}});
    for (const char *Name : {"NVstplz.DAT", "NVzuste.DAT", "NVgebie.DAT", "NVdepot.DAT", "Routing.ETL", "Partner.TXT",
                             "Depots.xml"})
        Lege(Name);
    Fenster<TFKurierImport>([&](TFKurierImport *F) {
        EXPECT_FALSE(F->laMeldung->isVisible());
        EXPECT_EQ(Eintraege(F->CheckListBox1), QStringList({"DeKu Stationen", "ETL Routing", "ETL Stationen",
                                                            "NCL Routing", "NCL Stationen"}))
            << "sorted, each kind once";
        EXPECT_FALSE(F->BtnImportieren->isEnabled()) << "entries start unchecked";
        F->sbtnAlle->click();
        EXPECT_TRUE(F->BtnImportieren->isEnabled());
        F->sbtnUmdrehen->click();
        EXPECT_FALSE(F->BtnImportieren->isEnabled());
        // a click on the check of "NCL Routing"
        QListWidgetItem *Ncl = F->CheckListBox1->findItems("NCL Routing", Qt::MatchExactly).first();
        Ncl->setCheckState(Qt::Checked);
        EXPECT_TRUE(F->BtnImportieren->isEnabled());
        F->BtnImportieren->click();
        return F->result();
    });
    ShowKurierImport();
    EXPECT_GT(Anzahl("SELECT COUNT(*) FROM NCLPLZ"), 0);
    EXPECT_FALSE(QFile::exists(Ordner + "NVstplz.DAT"));
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM EtlPLZ"), 0) << "other partner files stay untouched";
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM StationExt"), 0);
    for (const char *Name : {"NVdepot.DAT", "Routing.ETL", "Partner.TXT", "Depots.xml"})
        EXPECT_TRUE(QFile::exists(Ordner + Name)) << Name;
}

TEST_P(PartnerTest, EtlKindsLookInTheEtlFolder)
{
    Lege("Routing.ETL", "Routing.TXT");
    QListWidget Liste;
    RunPartnerImports(true, &Liste, false, Ordner);
    EXPECT_EQ(Eintraege(&Liste), QStringList({"ETL Routing"})) << "no ETL folder set: the import folder";

    const QString Etl = Db->TempPath() + "/ETL/";
    QDir().mkpath(Etl);
    Zeile("SettingExt", {{"KurierID", 4}, {"AnzahlFelder", 2}, {"FeldWert02", " " + Etl + " "}});
    Liste.clear();
    RunPartnerImports(true, &Liste, false, Ordner);
    EXPECT_TRUE(Eintraege(&Liste).isEmpty()) << "another ETL folder";

    Exec("UPDATE SettingExt SET FeldWert02 = :O WHERE KurierID = 4", {{"O", Ordner}});
    Liste.clear();
    RunPartnerImports(true, &Liste, false, Ordner);
    EXPECT_EQ(Eintraege(&Liste), QStringList({"ETL Routing"})) << "the ETL folder is the import folder";
}

TEST_P(PartnerTest, TheCountForTheTransferCountsEachKindOnce)
{
    EXPECT_EQ(RunPartnerImports(true, nullptr, true, Ordner), 0);
    Lege("Routing.ETL");
    Lege("Routing.ETL", "Routing.TXT");
    Lege("Routing.ILO", "ILORouting.TXT");
    EXPECT_EQ(RunPartnerImports(true, nullptr, true, Ordner), 2);
    EXPECT_TRUE(QFile::exists(Ordner + "Routing.ETL")) << "counting imports nothing";
    EXPECT_EQ(RunPartnerImports(false, nullptr, false, Ordner), 0);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM EtlPLZ"), 3);
    EXPECT_EQ(Anzahl("SELECT COUNT(*) FROM IloPLZ"), 2);
    EXPECT_TRUE(QFile::exists(Ordner + "Routing.TXT")) << "one file per kind is imported";
}

TEST_P(PartnerTest, TheTransferMarksWaitingPartnerFiles)
{
    const auto AltDienste = TransferDienste.PartnerImporte;
    TransferDienste.PartnerImporte = [](bool NurSuchen, bool Zaehlen, const QString &O) {
        return RunPartnerImports(NurSuchen, nullptr, Zaehlen, O);
    };
    EXPECT_EQ(GetWartendeImporte() & 0x200, 0);
    Lege("TOF.LE");
    EXPECT_EQ(GetWartendeImporte() & 0x200, 0x200);
    TransferDienste.PartnerImporte = AltDienste;
}

TEST_P(PartnerTest, KepMasterDataComeFromTheKepFolder)
{
    const QString Kep = Db->TempPath() + "/KEP/";
    Lege("route.dbf", {}, Kep);
    Zeile("SettingExt", {{"KurierID", 16}, {"AnzahlFelder", 4}, {"FeldWert04", Kep}});
    KurierKEP = 16; // the station works with the KEP carrier
    bool Gezeigt = false;
    Fenster<TFKurierImport>([&](TFKurierImport *F) {
        Gezeigt = true;
        EXPECT_EQ(Eintraege(F->CheckListBox1), QStringList({"KEP Routing"}));
        F->BtnAbbruch->click();
        return F->result();
    });
    KepStammdatenEinspielen();
    EXPECT_TRUE(Gezeigt);
    EXPECT_TRUE(QFile::exists(Ordner + "route.dbf"));
    EXPECT_TRUE(QFile::exists(Kep + "route.dbf")) << "copied, not moved";
}

INSTANTIATE_DB_TEST_SUITE(PartnerTest);
