/*
 * Checks how a workstation's local INI file is located, read and written, how older printer files
 * are taken over and how grid column widths are stored. The functions under test work largely on
 * globals such as LokaleIniDatei and LabelDruckerEinstellung, so a typical test writes INI text
 * with schreibe, calls a read or load function and compares the globals. Written values are
 * checked by opening the file again with TIniFile. LokaleIniDatei has to be set, by
 * InitLokalIniDatei or by hand, before settings are read or written.
 */
#include "SettingsFixture.h"

#include "data/LokaleIni.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTableView>

class LokaleIni : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        InitLokalIniDatei();
        // The printer settings are globals that outlive a test. Resetting them keeps values loaded
        // by one test from passing for results of the next.
        LabelDruckerEinstellung = TLabelDruckerEinstellung();
        VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
        StandardDruckerNr = 0;
    }
    QString station() const { return pfad("data/Wendrel/Trambel.ini"); }
    QString lokal() const { return pfad("config/Trambelware.INI"); }
};

TEST_F(LokaleIni, OrtImWindowsOrdnerOderIniDatei)
{
    EXPECT_EQ(LokaleIniDatei, lokal());
    schreibe(pfad("config/Trambelware.IniDatei"), {"[Konfiguration]", "Skalieren=1"});
    // LokaleIniDatei is a plain global, so the file written above takes effect only when this call
    // sets the path again.
    InitLokalIniDatei();
    EXPECT_EQ(LokaleIniDatei, pfad("config/Trambelware.IniDatei"));
    ReadKonfiguration();
    EXPECT_TRUE(OptSkalieren);
    EXPECT_TRUE(WriteStandardDrucker(3));
    EXPECT_FALSE(QFileInfo::exists(lokal())); // reads and writes go to the .IniDatei file
    EXPECT_EQ(ReadStandardDrucker(), 3);

    SetLokalIniEigeneDateien();
    EXPECT_EQ(LokaleIniDatei, pfad("config/Wendrel/Trambelware.INI"));
    EXPECT_TRUE(QFileInfo(pfad("config/Wendrel")).isDir());
}

TEST_F(LokaleIni, KonfigurationUndAutoImport)
{
    schreibe(lokal(), {"[Konfiguration]", "Menü animieren=0", "Manifest Highlight=keine Zahl",
                       "[AutoImport]", "Aktiv=0", "Intervall=30", "AutoScan1=1"});
    // Preset to 4, which appears nowhere in the file, so that a kept value can be told from a
    // parsed one or from a default of 0.
    ManifestHighlight = 4;
    ASSERT_TRUE(ReadKonfiguration());
    EXPECT_FALSE(OptMenueAnimieren);
    EXPECT_EQ(ManifestHighlight, 4); // not a number: kept
    EXPECT_EQ(AutoImportIntervall, 0); // inactive: interval 0 and flags off without reading
    EXPECT_FALSE(AutoImportScan1);

    schreibe(lokal(), {"[Konfiguration]", "Manifest Highlight=2", "[AutoImport]", "Aktiv=1", "AutoLabel=1"});
    ASSERT_TRUE(ReadKonfiguration());
    EXPECT_EQ(ManifestHighlight, 2);
    // The earlier pass left the interval at 0, so the 10 is a real default and not the old value
    // kept, unlike ManifestHighlight above.
    EXPECT_EQ(AutoImportIntervall, 10); // missing key
    EXPECT_TRUE(AutoImportLabel);

    // Changed in memory only: the values found in the file afterwards must have been taken from
    // the globals by WriteKonfiguration.
    AutoImportIntervall = 25;
    OptSkalieren = true;
    ASSERT_TRUE(WriteKonfiguration());
    TIniFile datei(lokal());
    EXPECT_EQ(datei.ReadString("AutoImport", "Intervall", ""), "25");
    EXPECT_EQ(datei.ReadString("Konfiguration", "Skalieren", ""), "1");
    EXPECT_TRUE(WriteStandardAendern(true));
    EXPECT_TRUE(OptStandardAendern);
    EXPECT_TRUE(ReadStandardAendern());
}

TEST_F(LokaleIni, FrischerArbeitsplatzOhneAlteDateien)
{
    ASSERT_TRUE(LadeLokaleDruckerEinstellungen(station()));
    const auto &L = LabelDruckerEinstellung;
    const auto &V = VersandscheinDruckerEinstellung;
    EXPECT_EQ(L.Drucker, "");
    EXPECT_EQ(StandardDruckerNr, 0);
    EXPECT_EQ((std::vector<int>{V.Drucker, V.Breite, V.Laenge, V.Rand, V.RandRechts, V.RandOben, V.Rahmen}),
              (std::vector<int>{0, 2100, 1500, 100, 50, 50, 1}));
    TIniFile datei(lokal());
    EXPECT_TRUE(datei.ValueExists("Label-Drucker", "Drucker"));
    // The fallback "x" would come back for a missing key, so the empty result shows that the key
    // was written with an empty value.
    EXPECT_EQ(datei.ReadString("Label-Drucker", "Drucker", "x"), "");
    EXPECT_EQ(datei.ReadSection("Label-Drucker"),
              QStringList({"Drucker", "Breite", "Länge", "Rand rechts", "Rand oben", "Rand Barcode rechts",
                           "Rand Barcode oben", "Querformat", "StandardLabel", "ZPL"}));
    EXPECT_EQ(datei.ReadSection("Versandschein"),
              QStringList({"Drucker", "Breite", "Länge", "Rand", "Rand rechts", "Rand oben", "Rahmen"}));
}

TEST_F(LokaleIni, AlteDruckerDateienWerdenNurEinmalUebernommen)
{
    // The source values differ from one another so that a mix-up shows. Hoehe ends up in Laenge,
    // the offsets of [Labeldruck] in RandRechts and RandOben (3, 4), and those of [Barcode] in the
    // two barcode margins (7, 8).
    schreibe(station(), {"[Labeldruck]", "Drucker=Zebra S4M", "Breite=1000", "Hoehe=1500", "XOffset=3", "YOffset=4",
                         "Querformat=0", "[Barcode]", "XOffset=7", "YOffset=8"});
    schreibe(pfad("data/Wendrel/TRAMBEL.PRT"), {"[Drucker]", "Standard=2", "Versand=1"});
    schreibe(pfad("data/Wendrel/VERSNeu.PRT"), {"[VersandNeu]", "PapierBreite=2000", "Rahmen=0"});
    ASSERT_TRUE(LadeLokaleDruckerEinstellungen(station()));
    const auto &L = LabelDruckerEinstellung;
    EXPECT_EQ(L.Drucker, "Zebra S4M");
    EXPECT_EQ((std::vector<int>{L.Breite, L.Laenge, L.RandRechts, L.RandOben, L.RandBarcodeRechts,
                                L.RandBarcodeOben, L.Querformat}),
              (std::vector<int>{1000, 1500, 3, 4, 7, 8, 0}));
    EXPECT_EQ(StandardDruckerNr, 2);
    EXPECT_EQ(VersandscheinDruckerEinstellung.Drucker, 1);
    EXPECT_EQ(VersandscheinDruckerEinstellung.Breite, 2000);
    EXPECT_FALSE(VersandscheinDruckerEinstellung.Rahmen);

    // the workstation changes its consignment-note printer and clears the label printer name
    TVersandscheinDruckerEinstellung v = VersandscheinDruckerEinstellung;
    // VERSNeu.PRT still says 2000, so a repeated import would show as 2000 instead of 2222.
    v.Breite = 2222;
    ASSERT_TRUE(WriteVersandscheinDrucker(v));
    TIniFile(lokal()).WriteString("Label-Drucker", "Drucker", "");
    // Emptied so that the 2222 expected below can come only from the local file, not from memory.
    VersandscheinDruckerEinstellung = TVersandscheinDruckerEinstellung();
    ASSERT_TRUE(LadeLokaleDruckerEinstellungen(station()));
    EXPECT_EQ(VersandscheinDruckerEinstellung.Breite, 2222); // not overwritten by a second import
    EXPECT_EQ(LabelDruckerEinstellung.Drucker, "");
}

TEST_F(LokaleIni, ZebraOhneZplSchluesselDrucktZpl)
{
    // The printer name holds "zebra" in mixed case and there is no ZPL key, so the name decides.
    // The Breite=970 of the other section must not leak into the label width of 800.
    schreibe(lokal(), {"[Versandschein]", "Breite=970", "[Label-Drucker]", "Drucker=Mein zEbRa GK420", "Breite=800"});
    TLabelDruckerEinstellung e;
    ASSERT_TRUE(ReadLabelDrucker(e, station()));
    EXPECT_TRUE(e.ZPL);
    EXPECT_EQ(e.Breite, 800);
    EXPECT_EQ(e.Laenge, 1490);

    // An explicit ZPL=0 outranks the name; e still holds ZPL = true from the read before, so the
    // value must really be overwritten.
    schreibe(lokal(), {"[Label-Drucker]", "Drucker=Zebra", "ZPL=0"});
    ASSERT_TRUE(ReadLabelDrucker(e, station()));
    EXPECT_FALSE(e.ZPL);
    schreibe(lokal(), {"[Label-Drucker]", "Drucker=Laserdrucker"});
    ASSERT_TRUE(ReadLabelDrucker(e, station()));
    EXPECT_FALSE(e.ZPL);
}

TEST_F(LokaleIni, DruckerSchreibenMeldetFehler)
{
    // "blockiert" is an ordinary file, so no folder of that name can exist and writing below it
    // has to fail.
    schreibe(pfad("blockiert"), {"x"});
    LokaleIniDatei = pfad("blockiert/Trambelware.INI");
    EXPECT_FALSE(WriteLabelDrucker(TLabelDruckerEinstellung()));
    EXPECT_FALSE(WriteVersandscheinDrucker(TVersandscheinDruckerEinstellung()));
    EXPECT_FALSE(WriteStandardDrucker(1));
    // Three failed writes give two messages: WriteStandardDrucker reports its failure through the
    // return value alone.
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, 1); // error

    // the import tries all three writes, also after the first one failed
    DialogSeam::ClearShown();
    EXPECT_FALSE(ImportAlteDruckerDateien(station()));
    EXPECT_EQ(DialogSeam::Shown().size(), 2); // label and consignment note both reported
}

TEST_F(LokaleIni, UnlesbarerVersandscheinWirdGemeldetUndGiltAlsGelesen)
{
    QDir().mkpath(pfad("ordner/Trambelware.INI")); // a folder cannot be read as a file
    LokaleIniDatei = pfad("ordner/Trambelware.INI");
    TVersandscheinDruckerEinstellung e;
    e.Breite = 1234;
    // The result is true despite the failure, so a caller learns of it only through the dialog.
    EXPECT_TRUE(ReadVersandscheinDrucker(e));
    EXPECT_EQ(e.Breite, 1234); // the current values stay
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, 1);
    EXPECT_EQ(DialogSeam::Shown()[0].buttons, QStringList({"Ab&bruch"}));
}

TEST_F(LokaleIni, GridSpalten)
{
    // Declared before the view and so destroyed after it; setModel does not take ownership.
    QStandardItemModel model(1, 3);
    QTableView grid;
    grid.setModel(&model);
    // Five stored widths meet a grid of three columns: the surplus ones are ignored on loading and
    // gone after saving. Keys count from 1 and columns from 0, so column 1 is Spalte2.
    schreibe(lokal(), {"[Liste]", "Anzahl=5", "Spalte1=51", "Spalte2=62", "Spalte3=73", "Spalte4=84", "Spalte5=95"});
    LoadGridSpalten(&grid, "Liste");
    EXPECT_EQ(grid.columnWidth(0), 51);
    EXPECT_EQ(grid.columnWidth(2), 73);

    grid.setColumnWidth(1, 77);
    ASSERT_TRUE(SaveGridSpalten(&grid, "Liste"));
    TIniFile datei(lokal());
    EXPECT_EQ(datei.ReadSection("Liste"), QStringList({"Anzahl", "Spalte1", "Spalte2", "Spalte3"}));
    EXPECT_EQ(datei.ReadInteger("Liste", "Spalte2", 0), 77);
}
