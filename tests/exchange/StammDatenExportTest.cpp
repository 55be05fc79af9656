// The master-data export: the three lists as golden files, the special form of
// station 7, the settings page and the window's run with its cancel.

#include "TestDb.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/hub/UExportStammDaten.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Codepage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString Golden = QStringLiteral(TRAMBEL_TEST_EXCHANGE_GOLDEN_DIR) + QStringLiteral("/stammdaten/");

QByteArray Lies(const QString &Pfad)
{
    QFile F(Pfad);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void Schreibe(const QString &Pfad, const QByteArray &Inhalt)
{
    QFile F(Pfad);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Inhalt);
}

// The globals of [StammDatenExport] and what else a test sets, restored afterwards.
struct TGesichert {
    bool NatAuto = PLZNatAutoExport, NatKopf = PLZNatHeader, IntAuto = PLZIntAutoExport, IntKopf = PLZIntHeader,
         DepAuto = DepotAutoExport, DepKopf = DepotHeader;
    int NatSpez = PLZNatSpezial, IntSpez = PLZIntSpezial, Stat = EigeneStatNr;
    QString NatDatei = PLZNatDatei, NatSpezDatei = PLZNatDateiSpezial, IntDatei = PLZIntDatei,
            IntSpezDatei = PLZIntDateiSpezial, DepDatei = DepotDatei, Ini = IniDateiName;
    ~TGesichert()
    {
        PLZNatAutoExport = NatAuto, PLZNatHeader = NatKopf, PLZIntAutoExport = IntAuto, PLZIntHeader = IntKopf;
        DepotAutoExport = DepAuto, DepotHeader = DepKopf, PLZNatSpezial = NatSpez, PLZIntSpezial = IntSpez;
        EigeneStatNr = Stat, PLZNatDatei = NatDatei, PLZNatDateiSpezial = NatSpezDatei, PLZIntDatei = IntDatei;
        PLZIntDateiSpezial = IntSpezDatei, DepotDatei = DepDatei, IniDateiName = Ini;
    }
};

} // namespace

class StammDatenExportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &b : SchemaStatements({"PLZStat", "PLZStatA", "Station"}))
            Exec(b);
        G = std::make_unique<TGesichert>();
        Ordner = Db->TempPath() + "/Export/";
        QDir().mkpath(Ordner);
        IniDateiName = Db->TempPath() + "/Trambel.ini";
        EigeneStatNr = 13;
        PLZNatDatei = Ordner + "PLZNat.txt";
        PLZIntDatei = Ordner + "PLZInt.txt";
        DepotDatei = Ordner + "Depots.txt";
        PLZNatDateiSpezial = Ordner + "PLZNatSpezial.txt";
        PLZIntDateiSpezial = Ordner + "PLZIntSpezial.txt";
        PLZNatHeader = PLZIntHeader = DepotHeader = false;
        PLZNatAutoExport = PLZIntAutoExport = DepotAutoExport = false;
        PLZNatSpezial = PLZIntSpezial = 0;
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrOk});
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        G.reset();
        DbTest::TearDown();
    }
    void Plz(const QString &Tabelle, const QVariant &PlzWert, const QString &Land, const QString &Ort, int Station,
             int Zone, const QVariantMap &Mehr = {})
    {
        QVariantMap W{{"PLZ", PlzWert}, {"Land", Land}, {"Ort", Ort}, {"Station", Station}, {"Laufzeit", 1},
                      {"LaufzeitMax", 2}, {"QOVZone", Zone}};
        for (auto i = Mehr.begin(); i != Mehr.end(); ++i)
            W[i.key()] = i.value();
        Zeile(Tabelle, W);
    }
    void Inland()
    {
        // inserted out of order: the list sorts by the postcode's value
        Plz("PLZStat", 10115, "D", "Berlin", 13, 2,
            {{"AbholZeitMin1", 800}, {"AbholZeitMax1", 1200}, {"AbholZeitMin2", 1300}, {"AbholZeitMax2", 1700}});
        Plz("PLZStat", 1067, "D", "Dresden", 7, 9);
        Plz("PLZStat", 8001, "D", QString::fromUtf8("Görlitz; Altstadt"), 7, 1, {{"LaufzeitMax", QVariant()}});
    }
    void Ausland()
    {
        Plz("PLZStatA", "75001", "F", "Paris", 500, 3);
        Plz("PLZStatA", "1010", "A", "Wien", 400, 0);
        Plz("PLZStatA", "W1A 1AA", "GB", "London", 600, 2);
    }
    void Depots()
    {
        auto S = [this](int Nr, int Status, const QString &Name, const QString &Bemerkung) {
            Zeile("Station", {{"StatNr", Nr}, {"StatName", Name}, {"StatKennung", "K" + QString::number(Nr)},
                              {"StatStatLeiter", "Frau Groß"}, {"StatStrasse", QString::fromUtf8("Hauptstraße 1")},
                              {"StatLand", "D"}, {"StatPLZ", "01067"}, {"StatOrt", "Dresden"},
                              {"StatTelefon", "0351 1"}, {"StatFax", "0351 2"}, {"StatNotTelefon1", "0171 1"},
                              {"StatNotTelefon2", QVariant()}, {"StatBemerkung", Bemerkung},
                              {"DepotStatus", Status}, {"eMail", "d@example.org"}});
        };
        S(42, 2, "Depot West", "Rampe 3;4\r\nab 8 Uhr");
        S(7, 1, QString::fromUtf8("Depot Süd"), "");
        S(9, 0, "geschlossen", "");
        S(11, 3, "gesperrt", "");
    }
    TStammExportErgebnis Liste(int L, const QString &Datei, bool Kopf, bool Spezial = false,
                               const TAbholZonen &Z = {})
    {
        TStammListenAuftrag A;
        A.Liste = L;
        A.Datei = Datei;
        A.Kopf = Kopf;
        A.Spezial = Spezial;
        A.Zonen = Z;
        return SchreibeStammListe(A, {});
    }
    // The window run for real under the seam (its start timer, its message
    // boxes answered by Antwort); gives the modal result.
    int Oeffne(int Listen, std::function<void(TFExportStammDaten *)> Vorher = {},
               std::function<int(DialogSeam::DialogRecord &)> Antwort = {})
    {
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFExportStammDaten") {
                auto *F = static_cast<TFExportStammDaten *>(D);
                if (Vorher)
                    Vorher(F);
                return F->exec();
            }
            return Antwort ? Antwort(R) : int(mrOk);
        });
        return ShowExportStammDaten(Listen) ? mrOk : mrCancel;
    }
    QStringList Meldungen() const
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            if (R.kind != "TFExportStammDaten")
                L << R.text;
        return L;
    }
    bool PruefeEinstellungsSeite(TFExportStammDaten &F);
    std::unique_ptr<TGesichert> G;
    QString Ordner;
};

TEST_P(StammDatenExportTest, TheThreeListsAsGoldenFiles)
{
    Inland();
    Ausland();
    Depots();
    struct Fall {
        const char *Name;
        int Liste;
        bool Kopf;
        const char *GoldenDatei;
    };
    for (const Fall &F : {Fall{"domestic sorted as numbers, five digits", slPlzNational, false, "PLZNat.txt"},
                          Fall{"domestic with column names", slPlzNational, true, "PLZNatKopf.txt"},
                          Fall{"international as stored", slPlzInternational, false, "PLZInt.txt"},
                          Fall{"international with column names", slPlzInternational, true, "PLZIntKopf.txt"},
                          Fall{"active depots only", slDepots, false, "Depots.txt"},
                          Fall{"depots with column names", slDepots, true, "DepotsKopf.txt"}}) {
        SCOPED_TRACE(F.Name);
        const QString Datei = Ordner + "Liste.txt";
        EXPECT_EQ(Liste(F.Liste, Datei, F.Kopf), TStammExportErgebnis::Geschrieben);
        EXPECT_EQ(Lies(Datei), Lies(Golden + F.GoldenDatei));
        EXPECT_EQ(QDir(Ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"Liste.txt"})
            << "no temporary file stays behind";
    }
    EXPECT_TRUE(Meldungen().isEmpty());
}

TEST_P(StammDatenExportTest, TheSpecialFormCarriesTheZoneValues)
{
    Inland();
    TIniFile Ini(IniDateiName);
    Ini.WriteInteger("XZone1", "MinAbhol", 15);
    Ini.WriteInteger("XZone1", "MaxAbhol", 90);
    Ini.WriteInteger("XZone1", "AbholIntervall", 30);
    Ini.WriteInteger("XZone1", "AvisFenster", 60);
    Ini.WriteInteger("XZone2", "MaxAbhol", 45); // the other keys of the section default to 0
    const TAbholZonen Z = LadeAbholZonen();
    EXPECT_EQ(Z[1].MaxAbhol, 45);
    EXPECT_EQ(Z[7].AvisFenster, 0) << "a missing section leaves zeros";

    // station 7 with bits 1 and 2: the normal list and a second file in the special form
    EigeneStatNr = 7;
    PLZNatSpezial = 1 | 2;
    EXPECT_EQ(Oeffne(slPlzNational), mrOk);
    EXPECT_EQ(Lies(PLZNatDatei), Lies(Golden + "PLZNat.txt"));
    EXPECT_EQ(Lies(PLZNatDateiSpezial), Lies(Golden + "PLZNatSpezial.txt"));
    EXPECT_TRUE(Lies(PLZNatDateiSpezial).contains("D;01067;Dresden;1;2;9;0;0;0;0\r\n")) << "zone 9 is not in the table";

    // elsewhere no special file, whatever the setting says
    QFile::remove(PLZNatDateiSpezial);
    EigeneStatNr = 13;
    EXPECT_EQ(Oeffne(slPlzNational), mrOk);
    EXPECT_FALSE(QFile::exists(PLZNatDateiSpezial));
}

TEST_P(StammDatenExportTest, AnEmptyTableWritesNoFileAndEndsTheRun)
{
    Ausland();
    Depots();
    Schreibe(PLZNatDatei, "alt\r\n");
    EXPECT_EQ(Liste(slPlzNational, PLZNatDatei, true), TStammExportErgebnis::KeineZeilen);
    EXPECT_EQ(Lies(PLZNatDatei), "alt\r\n");
    QFile::remove(PLZNatDatei);

    TFExportStammDaten *Fenster = nullptr;
    EXPECT_EQ(Oeffne(slPlzNational | slPlzInternational | slDepots, [&](TFExportStammDaten *F) {
                  Fenster = F;
                  // the failed run leaves only "&Abbruch": close the window once it stopped
                  QTimer::singleShot(400, F, [F] { F->BtnAbbruch->click(); });
              }),
              mrCancel);
    EXPECT_FALSE(QFile::exists(PLZNatDatei));
    EXPECT_FALSE(QFile::exists(PLZIntDatei)) << "the run ended before the international list";
    EXPECT_FALSE(QFile::exists(DepotDatei));
    ASSERT_NE(Fenster, nullptr);
}

TEST_P(StammDatenExportTest, OpenedForTwoListsItWritesExactlyThoseAndClosesWithOk)
{
    Inland();
    Ausland();
    Depots();
    QCheckBox *Nat = nullptr;
    bool NurExportSeite = false;
    EXPECT_EQ(Oeffne(slPlzInternational | slDepots,
                     [&](TFExportStammDaten *F) {
                         Nat = F->CBExportNat;
                         NurExportSeite = F->PageControl->currentWidget() == F->TabExport
                                          && !F->CBExportNat->isChecked() && F->CBExportInt->isChecked()
                                          && F->CBExportDepot->isChecked();
                         EXPECT_FALSE(F->PBNatSpezial->isVisibleTo(F)) << "only station 7 has special bars";
                     }),
              mrOk);
    EXPECT_TRUE(NurExportSeite);
    EXPECT_FALSE(QFile::exists(PLZNatDatei));
    EXPECT_EQ(Lies(PLZIntDatei), Lies(Golden + "PLZInt.txt"));
    EXPECT_EQ(Lies(DepotDatei), Lies(Golden + "Depots.txt"));
}

TEST_P(StammDatenExportTest, CancellingDuringTheDomesticListLeavesEveryFileAsItWas)
{
    for (int i = 0; i < 30; ++i)
        Plz("PLZStat", 20000 + i, "D", "Hamburg", 13, 1);
    Ausland();
    Depots();
    Schreibe(PLZNatDatei, "alte Liste\r\n");
    int Gefragt = 0;
    const int Ergebnis = Oeffne(
        slPlzNational | slPlzInternational | slDepots,
        [](TFExportStammDaten *F) {
            // the click reaches the window while the domestic rows are written
            QObject::connect(F->PBNat, &QProgressBar::valueChanged, F, [F](int v) {
                if (v == 5)
                    F->BtnAbbruch->click();
            });
        },
        [&](DialogSeam::DialogRecord &R) {
            ++Gefragt;
            EXPECT_EQ(R.text, QString::fromUtf8("Möchten Sie den Export tatsächlich abbrechen ?"));
            return int(mrYes);
        });
    EXPECT_EQ(Ergebnis, mrCancel);
    EXPECT_EQ(Gefragt, 1);
    EXPECT_EQ(Lies(PLZNatDatei), "alte Liste\r\n");
    EXPECT_FALSE(QFile::exists(PLZIntDatei));
    EXPECT_FALSE(QFile::exists(DepotDatei));
    EXPECT_EQ(QDir(Ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"PLZNat.txt"});
}

TEST_P(StammDatenExportTest, AnyOtherAnswerLetsTheExportGoOn)
{
    for (int i = 0; i < 10; ++i)
        Plz("PLZStat", 20000 + i, "D", "Hamburg", 13, 1);
    const int Ergebnis = Oeffne(
        slPlzNational,
        [](TFExportStammDaten *F) {
            QObject::connect(F->PBNat, &QProgressBar::valueChanged, F, [F](int v) {
                if (v == 3)
                    F->BtnAbbruch->click();
            });
        },
        [](DialogSeam::DialogRecord &) { return int(mrNo); });
    EXPECT_EQ(Ergebnis, mrOk);
    EXPECT_EQ(Lies(PLZNatDatei).count("\r\n"), 10);
}

TEST_P(StammDatenExportTest, AFailedFileOrQueryFailsTheListAndKeepsTheOlderFile)
{
    Inland();
    const QString Verzeichnis = Ordner + "Ordner.txt";
    QDir().mkpath(Verzeichnis);
    EXPECT_EQ(Liste(slPlzNational, Verzeichnis, false), TStammExportErgebnis::Fehler);
    EXPECT_EQ(Meldungen(), QStringList{"Die Datei " + Verzeichnis + " kann nicht erstellt werden !"});

    // a query that fails: its error texts, and the older file stays as it was
    DialogSeam::ClearShown();
    Schreibe(PLZIntDatei, "alt\r\n");
    Exec("DROP TABLE PLZStatA");
    EXPECT_EQ(Liste(slPlzInternational, PLZIntDatei, false), TStammExportErgebnis::Fehler);
    EXPECT_EQ(Lies(PLZIntDatei), "alt\r\n");
    const QStringList M = Meldungen();
    ASSERT_EQ(M.size(), 2);
    EXPECT_TRUE(M[0].startsWith(QString::fromUtf8("Zähle Datensätze"))) << M[0].toStdString();
    EXPECT_TRUE(M[1].startsWith("Lese PLZ")) << M[1].toStdString();
}

TEST_P(StammDatenExportTest, TheSettingsPageChecksAndSavesTheNineKeys)
{
    // station 7 shows its special exports on the page
    EigeneStatNr = 7;
    PLZNatSpezial = 1 | 2 | 4;
    bool Geprueft = false;
    const int Ergebnis = Oeffne(0, [&](TFExportStammDaten *F) { Geprueft = PruefeEinstellungsSeite(*F); });
    EXPECT_TRUE(Geprueft);
    EXPECT_EQ(Ergebnis, mrCancel) << "nothing was exported";
}

INSTANTIATE_DB_TEST_SUITE(StammDatenExportTest);

// The checks of the settings page on the window F opened with bits 0; closes it.
bool StammDatenExportTest::PruefeEinstellungsSeite(TFExportStammDaten &F)
{
    QTimer::singleShot(0, &F, [&F] { F.BtnAbbruch->click(); });
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabKonfiguration);
    EXPECT_TRUE(F.CBExportNat->isChecked() && F.CBExportInt->isChecked() && F.CBExportDepot->isChecked());
    EXPECT_EQ(F.EdDateiInt->text(), PLZIntDatei);
    EXPECT_EQ(F.LblSpezialNat->text(), "Spezieller Export aktiv  mit Header  automatisch  Datei=" + PLZNatDateiSpezial);
    EXPECT_EQ(F.LblSpezialInt->text(), "Spezieller Export nicht aktiv");

    // automatic without a file name fails for the list's name; nothing is saved
    F.CBAutoNat->click();
    F.EdDateiNat->clear();
    F.BtnOKClick();
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Der Dateiname für PLZ national ist ungültig !")});
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabKonfiguration);
    EXPECT_FALSE(QFile::exists(IniDateiName));
    EXPECT_FALSE(PLZNatAutoExport);

    // a list without the automatic export and without a name passes; a new folder is made
    DialogSeam::ClearShown();
    F.CBAutoNat->click();
    F.EdDateiInt->setText(Ordner + "neu/int.csv");
    F.CBHeaderDepot->click();
    F.CBAutoDepot->click();
    F.BtnOKClick();
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join("|").toStdString();
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabExport);
    EXPECT_TRUE(QDir(Ordner + "neu").exists());
    EXPECT_EQ(PLZNatDatei, "");
    EXPECT_EQ(PLZIntDatei, Ordner + "neu/int.csv");
    EXPECT_TRUE(DepotHeader && DepotAutoExport);
    const TIniFile Ini(IniDateiName);
    EXPECT_EQ(Ini.ReadSection("StammDatenExport"),
              (QStringList{"PLZNatAutoExport", "PLZNatDatei", "PLZNatHeader", "PLZIntAutoExport", "PLZIntDatei",
                           "PLZIntHeader", "DepotAutoExport", "DepotDatei", "DepotHeader"}));
    EXPECT_EQ(Ini.ReadString("StammDatenExport", "PLZIntDatei", ""), Ordner + "neu/int.csv");
    EXPECT_TRUE(Ini.ReadBool("StammDatenExport", "DepotHeader", false));

    // an invalid name for the third list stops there
    DialogSeam::ClearShown();
    F.PageControl->setCurrentWidget(F.TabKonfiguration);
    F.EdDateiDepot->setText(Ordner + "neu/");
    F.BtnOKClick();
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Der Dateiname für Depots ist ungültig !")});
    return true;
}
