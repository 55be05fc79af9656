// The small actions of the main window: the drivers' boards and their checks,
// the scanning program, the order options with their coupling and beep, the
// VAT check of 2007, the KEP master data, the automatic-import button and the
// status messages.

#include "ShellTestSupport.h"

#include "TestDb.h"
#include "base/NV_Datum.h"
#include "data/exchange/ReplStempel.h"
#include "base/Msgdlg.h"
#include "base/NichtVerfuegbar.h"
#include "base/NV_Windows.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/TDM.h"
#include "exchange/hub/TransferServer.h"
#include "platform/ini/IniFile.h"
#include "records/Kuriere.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UManifest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QTest>

using namespace ShellTest;

namespace {

QString Lies(const QString &Datei)
{
    QFile F(Datei);
    return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
}

void Schreibe(const QString &Datei, const QByteArray &Inhalt)
{
    QDir().mkpath(QFileInfo(Datei).absolutePath());
    QFile F(Datei);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Inhalt);
}

QStringList Texte()
{
    QStringList L;
    for (const auto &R : DialogSeam::Shown())
        L << R.text;
    return L;
}

// The station settings file and the program folder in a temp folder of their own.
struct OrdnerFixture {
    QTemporaryDir Temp;
    QString AltIni = IniDateiName, AltExe = ExeVerzeichnis, AltDaten = DatenVerzeichnis;
    OrdnerFixture()
    {
        IniDateiName = Temp.path() + "/Trambel.ini";
        ExeVerzeichnis = Temp.path() + "/prog/";
        DatenVerzeichnis = Temp.path() + "/daten/";
        QDir().mkpath(ExeVerzeichnis);
        QDir().mkpath(DatenVerzeichnis);
    }
    ~OrdnerFixture()
    {
        IniDateiName = AltIni;
        ExeVerzeichnis = AltExe;
        DatenVerzeichnis = AltDaten;
    }
};

// The tables of the drivers' boards, the orders and the carrier settings; the
// program clock on Wednesday 5 March 2025, 10:00.
class MainAktionen : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    std::unique_ptr<OrdnerFixture> O;
    TFMaLiefern *AltLiefern = nullptr;
    TFManifest *AltManifest = nullptr;
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"Mitarbei", "Liefern", "Auslief", "Abholen", "ScanDat", "Deleted",
                                                  "Station", "PaketInfo", "Setting", "SubDB", "Firmen", "Vorgang",
                                                  "LandKenn", "MaStell", "SettingExt"}))
            Exec(S);
        SetzeUhr(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        Zeile("Setting", {{"Abhol", Tag(2025, 3, 5)}});
        W = std::make_unique<MainWindowFixture>();
        O = std::make_unique<OrdnerFixture>();
        AltLiefern = FMaLiefern;
        AltManifest = FManifest;
        FMaLiefern = nullptr;
        FManifest = nullptr;
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        delete FMaLiefern;
        delete FManifest;
        FMaLiefern = AltLiefern;
        FManifest = AltManifest;
        O.reset();
        W.reset();
        SetzeUhr(QDateTime());
        ResetReplStation();
        DbTest::TearDown();
    }
    TFMain &M() { return *W->Main; }
    static QDateTime Tag(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }
    void Fahrer(int MaNr, const QString &Name)
    {
        Zeile("Mitarbei", {{"MaNr", MaNr}, {"MaName", Name}, {"MaStellung", 2}, {"MAStatus", 1}});
    }
};

TEST_P(MainAktionen, DriverBoardsCheckLevelAndDrivers)
{
    struct Fall {
        int Board; // 1 delivery, 2 pick-up
        int Status;
        bool MitFahrer;
        const char *Erwartet; // the message, or the class of the window that opens
    };
    const Fall Faelle[] = {
        {1, 1, true, "Dieser Programmteil ist nur für Disponenten!"},
        {1, 3, false, "Es sind keine Fahrer vorhanden!"},
        {1, 2, true, "TFMaLiefern"}, // level 2 is enough, although the message speaks of dispatchers
        {2, 1, true, "Dieser Programmteil ist nur für Disponenten!"},
        {2, 2, false, "Es sind keine Fahrer vorhanden!"},
        {2, 2, true, "TFManifest"},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(::testing::Message() << F.Board << "/" << F.Status << "/" << F.MitFahrer);
        Exec("DELETE FROM Mitarbei");
        Zeile("Mitarbei", {{"MaNr", 1}, {"MaName", "Disponent"}, {"MaStellung", 1}, {"MAStatus", 3}});
        if (F.MitFahrer)
            Fahrer(5, "Erwin");
        AktMaStatus = F.Status;
        bool FahrerOffen = false;
        DialogSeam::ClearShown();
        DialogSeam::SetScript([&](QDialog *, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFManifest")
                FahrerOffen = DM->Mitarbeiter.Active();
            return int(mrCancel);
        });
        if (F.Board == 1)
            M().BitBtnAufMani1Click();
        else
            M().BitBtnaufMani2Click();
        const QString Erwartet = QString::fromUtf8(F.Erwartet);
        ASSERT_FALSE(DialogSeam::Shown().isEmpty());
        const auto &Letzter = DialogSeam::Shown().last();
        if (Erwartet.startsWith("TF")) {
            EXPECT_EQ(Letzter.kind, Erwartet);
        } else {
            EXPECT_EQ(Texte(), QStringList{Erwartet}) << "nothing opens";
            EXPECT_EQ(F.Board == 1 ? (void *)FMaLiefern : (void *)FManifest, nullptr);
            // the delivery board speaks through the error box, the pick-up board through an error message
            if (F.Board == 1) {
                EXPECT_EQ(Letzter.kind, "ErrorBox");
            } else {
                EXPECT_NE(Letzter.kind, "ErrorBox");
                EXPECT_EQ(Letzter.dlgType, int(mtError));
            }
        }
        if (F.Board == 2 && F.MitFahrer && F.Status == 2) {
            EXPECT_TRUE(FahrerOffen) << "the drivers stay loaded while the board is open";
        }
        EXPECT_FALSE(DM->Mitarbeiter.Active());
    }
}

TEST_P(MainAktionen, ScanningProgramClosesTheTablesOnlyWhenItStarts)
{
    DM->OpenTables();
    DM->TableStation.Open();
    ASSERT_TRUE(DM->ExecSQL("SELECT * FROM Station", "Station", &DM->TmpQuery, true));
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrCancel});
    M().BitBtnAufScanClick();
    EXPECT_EQ(Texte(), QStringList{"Diese Funktion ist nur mit dem externen Halvix verwendbar!"});
    EXPECT_TRUE(DM->TableStation.Active());
    EXPECT_TRUE(DM->TmpQuery.Active());

    // a stand-in of the scanning program leaves a mark in its working folder
    const QString Programm = ExeVerzeichnis + "HalvixDemo.EXE";
    Schreibe(Programm, "#!/bin/sh\ntouch gestartet\n");
    QFile::setPermissions(Programm, QFile::permissions(Programm) | QFile::ExeOwner);
    DialogSeam::ClearShown();
    M().BitBtnAufScanClick();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ExeVerzeichnis + "gestartet"), 5000);
    EXPECT_FALSE(DM->TableStation.Active()) << "bound again, closed until used";
    EXPECT_FALSE(DM->TmpQuery.Active());
    DM->TableStation.Open();
    EXPECT_TRUE(DM->TableStation.Active());
    DM->TableStation.Close();
}

TEST_P(MainAktionen, VatCheckCountsOnlyUnbilledOrdersOf2007AndChangesExactlyThose)
{
    const QLocale AltLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto Auftrag = [&](const QString &Nr, double Satz, const QDate &Datum, int Gedruckt) {
        Zeile("Vorgang", {{"AuftrNr", Nr},
                          {"MwSatz", Satz},
                          {"AuftrDat", QDateTime(Datum, QTime(9, 30))},
                          {"Rech_Gedruckt", Gedruckt}});
    };
    // the rows that are never counted
    Auftrag("ALT2006", 16, QDate(2006, 12, 31), 0);
    Auftrag("GEDRUCKT", 16, QDate(2007, 2, 1), 1);
    Auftrag("NEU19", 19, QDate(2007, 2, 1), 0);
    Auftrag("ERMAESSIGT", 7, QDate(2007, 2, 1), 0);

    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrOk});
    M().meMWSTSatzpruefenClick();
    EXPECT_EQ(Texte(), QStringList{"Glückwunsch !\nAlle Aufträge wurden perfekt erfasst !\n"
                                   "Möge der Rest des Jahres 2007 ebenso perfekt verlaufen :-)"});

    Auftrag("EINER", 16, QDate(2007, 1, 1), 0);
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrNo});
    M().meMWSTSatzpruefenClick();
    EXPECT_EQ(Texte(), QStringList{"Für 2007 wurde ein Auftrag mit dem alten Steuersatz gefunden !\n"
                                   "Soll ich den MwSt-Satz nun auf 19 % ändern ?"});
    EXPECT_EQ(DialogSeam::Shown()[0].dlgType, int(mtConfirmation));
    EXPECT_EQ(DialogSeam::Shown()[0].buttons, (QStringList{"&Ja", "&Nein", "Ab&bruch"}));
    EXPECT_EQ(Scalar("SELECT MwSatz FROM Vorgang WHERE AuftrNr = 'EINER'").toDouble(), 16.0) << "No changes nothing";

    // 1233 more in one statement
    QStringList Werte;
    for (int i = 1; i <= 1233; ++i)
        Werte << QString("('V%1', 16, '2007-06-0%2 10:00:00', 0)").arg(i, 5, 10, QChar('0')).arg(1 + i % 9);
    Exec("INSERT INTO Vorgang (AuftrNr, MwSatz, AuftrDat, Rech_Gedruckt) VALUES " + Werte.join(", "));
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes, mrOk});
    M().meMWSTSatzpruefenClick();
    EXPECT_EQ(Texte(), (QStringList{"Für 2007 wurden 1.234 Aufträge mit dem alten Steuersatz gefunden !\n"
                                    "Soll ich den MwSt-Satz nun auf 19 % ändern ?",
                                    "MwSt-Satz erfolgreich geändert !"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Vorgang WHERE MwSatz = 19").toInt(), 1234 + 1);
    for (const char *Nr : {"ALT2006", "GEDRUCKT"})
        EXPECT_EQ(Scalar("SELECT MwSatz FROM Vorgang WHERE AuftrNr = :Nr", {{"Nr", Nr}}).toDouble(), 16.0) << Nr;
    EXPECT_EQ(Scalar("SELECT MwSatz FROM Vorgang WHERE AuftrNr = 'ERMAESSIGT'").toDouble(), 7.0);
    QLocale::setDefault(AltLocale);
}

TEST_P(MainAktionen, KepMasterDataKeepAWaitingFileAndImportOnlyWhatWasCopied)
{
    // quotes and umlauts of the folder's name come through the settings table unchanged
    const QString Kep = Db->TempPath() + "/KEP \"Süd\" 'Ö'/";
    FromServerDir = Db->TempPath() + "/eingang/";
    QDir().mkpath(FromServerDir);
    // the setting names the folder without its trailing separator
    Zeile("SettingExt", {{"KurierID", 16}, {"AnzahlFelder", 4}, {"FeldWert04", Kep.chopped(1)}});
    Schreibe(Kep + "route.dbf", "neue Routen");
    Schreibe(Kep + "station.dbf", "Stationen");

    // without a KEP carrier nothing is read, whatever another carrier's settings hold
    KurierKEP = 0;
    DialogSeam::ClearShown();
    M().meKEPStammdateneinspielenClick();
    KurierKEP = 16;
    EXPECT_TRUE(QDir(FromServerDir).isEmpty());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    QFile::remove(Kep + "station.dbf");

    Schreibe(FromServerDir + "ROUTE.DBF", "wartende Routen");
    struct Fall {
        bool StationImKep;
        bool Fenster; // the partner import window opens
    };
    for (const Fall &F : {Fall{false, false}, Fall{true, true}}) {
        SCOPED_TRACE(F.StationImKep);
        if (F.StationImKep)
            Schreibe(Kep + "station.dbf", "Stationen");
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrCancel});
        M().meKEPStammdateneinspielenClick();
        EXPECT_EQ(Lies(FromServerDir + "ROUTE.DBF"), "wartende Routen") << "a waiting file is not replaced";
        EXPECT_FALSE(QFile::exists(FromServerDir + "route.dbf"));
        EXPECT_EQ(QFile::exists(FromServerDir + "station.dbf"), F.StationImKep);
        EXPECT_EQ(DialogSeam::Shown().size(), F.Fenster ? 1 : 0);
        if (F.Fenster) {
            EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFKurierImport");
        }
    }
    EXPECT_TRUE(QFile::exists(Kep + "station.dbf")) << "copied, not moved";
    FromServerDir.clear();
}

TEST_P(MainAktionen, OrderComparisonOffersToPrepareWaitingRecipientDataFirst)
{
    for (const QString &S : SchemaStatements({"VorgDiff"}))
        Exec(S);
    FromServerDir = Db->TempPath() + "/eingang/";
    const bool AltDiff = OptVorgangDiff;
    AktMaStatus = 3;
    const QString Frage = "Es sind noch Empfängerdaten vorhanden.\n"
                          "Sollen diese Daten jetzt für den Abgleich vorbereitet werden`?";
    const QString Keine = "Keine Differenzen zwischen Aufträgen und Datenimporten gefunden !";
    auto Lauf = [&](int Antwort) {
        QStringList Gezeigt;
        DialogSeam::ClearShown();
        DialogSeam::SetScript([&](QDialog *, DialogSeam::DialogRecord &R) {
            Gezeigt << (R.kind == "TFImportZentrale" ? R.kind + ": " + R.text : R.text);
            if (R.text == Frage) {
                EXPECT_EQ(R.buttons, (QStringList{"&Ja", "&Nein", "Ab&bruch"}));
                return Antwort;
            }
            return int(R.kind == "TFImportZentrale" ? mrCancel : mrOk);
        });
        M().meAuftraegeabgleichenClick();
        return Gezeigt;
    };
    struct Fall {
        bool VorgangDiff;
        bool Wartet; // recipient data wait in the comparison folder
        int Antwort;
        QStringList Erwartet;
    };
    const QList<Fall> Faelle = {
        {false, true, mrYes, {}},
        {true, false, mrYes, {Keine}},
        {true, true, mrNo, {Frage, Keine}},
        {true, true, mrCancel, {Frage, Keine}},
        {true, true, mrYes, {Frage, "TFImportZentrale: Empfängerdaten zum Abgleich", Keine}},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Erwartet.join("|").toStdString());
        OptVorgangDiff = F.VorgangDiff;
        QDir(FromServerDir).removeRecursively();
        QDir().mkpath(FromServerDir + "Save_Exx");
        if (F.Wartet)
            Schreibe(FromServerDir + "Save_Exx/0815.EX4", "1;2\r\n");
        EXPECT_EQ(Lauf(F.Antwort), F.Erwartet);
    }
    OptVorgangDiff = AltDiff;
    FromServerDir.clear();
}

TEST_P(MainAktionen, PriceExportAsksForTheFileAndReportsAFailure)
{
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrCancel});
    M().mePreisinfosexportierenClick();
    ASSERT_EQ(DialogSeam::Shown().size(), 1) << "cancelled: nothing more";
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "Export Preisinfos");

    // no price table: the runner reports, then the handler
    const QString Datei = DatenVerzeichnis + "Preise.txt";
    QString Vorschlag;
    DialogSeam::ClearShown();
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (auto *F = qobject_cast<QFileDialog *>(D)) {
            Vorschlag = F->selectedFiles().value(0);
            R.reply = Datei;
            return 1;
        }
        return int(mrOk);
    });
    M().mePreisinfosexportierenClick();
    EXPECT_TRUE(Vorschlag.endsWith("/PreisInfo      .txt")) << Vorschlag.toStdString();
    ASSERT_EQ(DialogSeam::Shown().size(), 3);
    EXPECT_TRUE(DialogSeam::Shown()[1].text.startsWith("Lese PreisTab"));
    EXPECT_EQ(DialogSeam::Shown()[2].text, "Der Export schlug leider fehl :-(");
    EXPECT_FALSE(QFile::exists(Datei));
}

TEST_P(MainAktionen, BasicConfigurationArchiveGoesToTheInboundFolderOthersToUpdate)
{
    FromServerDir = Db->TempPath() + "/eingang/";
    QDir().mkpath(FromServerDir + "Update");
    // the transfer that follows shows a waiting archive in its update window and
    // files away any other update file
    struct Fall {
        const char *Datei;
        bool Archiv;
    };
    for (const Fall &F : {Fall{"Konfig.ZIP", true}, Fall{"Konfig2.zip", true}, Fall{"TWUpdate.exe", false}}) {
        SCOPED_TRACE(F.Datei);
        const QString Quelle = DatenVerzeichnis + F.Datei;
        Schreibe(Quelle, "PK");
        QString Startordner;
        DialogSeam::ClearShown();
        DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
            if (auto *Dlg = qobject_cast<QFileDialog *>(D)) {
                Startordner = Dlg->directory().absolutePath() + "/";
                R.reply = Quelle;
                return 1;
            }
            return int(mrCancel);
        });
        M().Grundkonfigurationsuchen1Click();
        EXPECT_EQ(Startordner, DatenVerzeichnis);
        EXPECT_FALSE(QFile::exists(Quelle)) << "moved";
        QStringList Gezeigt;
        for (const auto &R : DialogSeam::Shown())
            Gezeigt << R.kind + ": " + R.text;
        if (F.Archiv) {
            EXPECT_TRUE(Gezeigt.contains("TFImportUpdates: " + QString(F.Datei))) << Gezeigt.join("|").toStdString();
            EXPECT_FALSE(QFile::exists(FromServerDir + "Update/" + F.Datei));
            EXPECT_FALSE(QFile::exists(FromServerDir + "Update/Abgelegt/" + F.Datei));
        } else {
            EXPECT_TRUE(QFile::exists(FromServerDir + "Update/" + F.Datei)
                        || QFile::exists(FromServerDir + "Update/Abgelegt/" + F.Datei));
        }
    }
    FromServerDir.clear();
}

INSTANTIATE_DB_TEST_SUITE(MainAktionen);

// ---------------------------------------------------------------- without a database

class MainAktionenOhneDb : public ::testing::Test {
protected:
    MainWindowFixture W;
    OrdnerFixture O;
    TFMain &M() { return *W.Main; }
    void TearDown() override { DialogSeam::SetScript(nullptr); }
    static bool IniWert(const QString &Key)
    {
        TIniFile Ini(IniDateiName, true);
        return Ini.ReadBool("Auftrag", Key, false);
    }
};

TEST_F(MainAktionenOhneDb, LabelAndScanOneGoTogetherAndScanTwoFollowsWithABeep)
{
    struct Fall {
        bool Label, Scan1, Scan2;
        void (TFMain::*Klick)();
        bool NLabel, NScan1, NScan2;
        int Beeps;
        const char *Text;
    };
    const Fall Faelle[] = {
        {true, true, true, &TFMain::meAutoLabelClick, false, false, false, 1,
         "Auftragsoptionen:\nLabel wird nicht gedruckt,\nScan 1 wird nicht erstellt."},
        {true, true, true, &TFMain::meAutoScan1Click, false, false, false, 1,
         "Auftragsoptionen:\nLabel wird nicht gedruckt,\nScan 1 wird nicht erstellt."},
        {true, true, false, &TFMain::meAutoLabelClick, false, false, false, 0,
         "Auftragsoptionen:\nLabel wird nicht gedruckt,\nScan 1 wird nicht erstellt."},
        {false, false, false, &TFMain::meAutoScan1Click, true, true, false, 0,
         "Auftragsoptionen:\nLabel wird  gedruckt,\nScan 1 wird  erstellt."},
        {true, true, false, &TFMain::meAutoScan2Click, true, true, true, 0,
         "Auftragsoptionen:\nLabel wird  gedruckt,\nScan 1 wird  erstellt\nScan 2 wird erstellt."},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Text);
        OptAutoLabel = F.Label;
        OptAutoScan1 = F.Scan1;
        OptAutoScan2 = F.Scan2;
        const int Beeps = AnzahlAusrufBeeps();
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrOk});
        (M().*F.Klick)();
        EXPECT_EQ(Texte(), QStringList{QString::fromUtf8(F.Text)});
        EXPECT_EQ(DialogSeam::Shown()[0].dlgType, int(mtInformation));
        EXPECT_EQ(AnzahlAusrufBeeps() - Beeps, F.Beeps);
        EXPECT_EQ(std::make_tuple(OptAutoLabel, OptAutoScan1, OptAutoScan2),
                  std::make_tuple(F.NLabel, F.NScan1, F.NScan2));
        EXPECT_EQ(M().Item("meAutoLabel")->isChecked(), F.NLabel);
        EXPECT_EQ(M().Item("meAutoScan1")->isChecked(), F.NScan1);
        EXPECT_EQ(M().Item("meAutoScan2")->isChecked(), F.NScan2);
        // what changed was written
        if (F.Label != F.NLabel) {
            EXPECT_EQ(IniWert("AutoLabel"), F.NLabel);
        }
        if (F.Scan1 != F.NScan1) {
            EXPECT_EQ(IniWert("AutoScan1"), F.NScan1);
        }
        if (F.Scan2 != F.NScan2) {
            EXPECT_EQ(IniWert("AutoScan2"), F.NScan2);
        }
    }

    OptKundennummer = false;
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrOk});
    M().meKundenNrClick();
    M().meKundenNrClick();
    EXPECT_EQ(Texte(), (QStringList{"Auftragsoptionen:\nKundennummer wird  erfragt.",
                                    "Auftragsoptionen:\nKundennummer wird nicht erfragt."}));
    EXPECT_FALSE(M().Item("meKundenNr")->isChecked());
}

TEST_F(MainAktionenOhneDb, PrinterAccessAsksAndWritesTheWorkstationSwitch)
{
    OptStandardAendern = false;
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrOk, mrNo, mrOk, mrYes, mrOk});
    M().meDruckerStatusanzeigenClick();
    M().meDirektenZugrifferlaubenClick();
    EXPECT_FALSE(OptStandardAendern) << "No keeps the switch";
    M().meDruckerStatusanzeigenClick();
    M().meDirektenZugrifferlaubenClick();
    M().meDruckerStatusanzeigenClick();
    EXPECT_EQ(Texte(), (QStringList{"Der direkte Zugriff auf die Drucker ist\nnicht aktiv",
                                    "Möchten Sie den direkten Zugriff auf die Drucker jetzt aktivieren ?",
                                    "Der direkte Zugriff auf die Drucker ist\nnicht aktiv",
                                    "Möchten Sie den direkten Zugriff auf die Drucker jetzt aktivieren ?",
                                    "Der direkte Zugriff auf die Drucker ist\naktiv"}));
    EXPECT_TRUE(OptStandardAendern);
    EXPECT_TRUE(M().Item("meDirektenZugrifferlauben")->isChecked());
    OptStandardAendern = false;
    EXPECT_TRUE(ReadStandardAendern()) << "written to the workstation file";
    EXPECT_TRUE(OptStandardAendern);
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({mrYes});
    M().meDirektenZugrifferlaubenClick();
    EXPECT_EQ(Texte(), QStringList{"Möchten Sie den direkten Zugriff auf die Drucker jetzt deaktivieren ?"});
    EXPECT_FALSE(OptStandardAendern);
}

TEST_F(MainAktionenOhneDb, AutomaticImportButtonExplainsWhatIsMissing)
{
    QString Host, Ip;
    GetLocalHostIP(Host, Ip);
    const QString Hinweis = "\nDies konnen Sie im Modul Datentransfer (Menü Datentransfer | Internet)\n"
                            "auf der Seite 'Automatischer Import' ändern.";
    struct Fall {
        QString PC;
        int Intervall, Flags;
        QString Text;
        int Typ;
    };
    const QList<Fall> Faelle = {
        {"", 5, 1, "Sie müssen erst den automatischen Import konfigurieren" + Hinweis, mtInformation},
        {"ANDERER-PC", 5, 1, "Dieser PC ist nicht für den automtischen Import eingetragen !" + Hinweis,
         mtInformation},
        {Host.toUpper(), 0, 1, "Sie müssen erst den automatischen Import konfigurieren" + Hinweis, mtInformation},
        {Host.toUpper(), 5, 0, "Sie müssen erst den automatischen Import konfigurieren" + Hinweis, mtInformation},
        {Host.toUpper(), 5, 1,
         "Fehler beim Start des automatischen Importmoduls:\nImportmodul TWAutoImportDemo nicht gefunden!", mtError},
    };
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Text.toStdString());
        {
            TIniFile Ini(IniDateiName);
            Ini.WriteString("AutoImport", "PC", F.PC);
            Ini.WriteInteger("AutoImport", "Intervall", F.Intervall);
            Ini.WriteInteger("AutoImport", "Flags", F.Flags);
        }
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrOk});
        M().sbtnAutoImportClick();
        EXPECT_EQ(Texte(), QStringList{F.Text});
        EXPECT_EQ(DialogSeam::Shown()[0].dlgType, F.Typ);
        if (F.Typ == mtError) {
            EXPECT_EQ(DialogSeam::Shown()[0].buttons, QStringList{"Ab&bruch"});
        }
    }

    // the configured computer with the program: it starts in the program folder, silently
    const QString Programm = ExeVerzeichnis + "TWAutoImportDemo.exe";
    Schreibe(Programm, "#!/bin/sh\ntouch gestartet\n");
    QFile::setPermissions(Programm, QFile::permissions(Programm) | QFile::ExeOwner);
    DialogSeam::ClearShown();
    M().sbtnAutoImportClick();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ExeVerzeichnis + "gestartet"), 5000);
}

TEST_F(MainAktionenOhneDb, ImportByHandStartsInTheImportFilesFolderAndAsksFirst)
{
    const QString Ordner = O.Temp.path() + "/Import Übergabe";
    Schreibe(Ordner + "/Auftraege.txt", "1;2;3\r\n");
    {
        TIniFile Ini(IniDateiName);
        Ini.WriteString("Ascii-Import", "DateiName", Ordner + "/Auftraege.txt");
    }
    QString Startordner;
    DialogSeam::ClearShown();
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &R) {
        if (auto *F = qobject_cast<QFileDialog *>(D)) {
            Startordner = F->directory().absolutePath();
            R.reply = Ordner + "/Auftraege.txt";
            return 1;
        }
        return R.text.startsWith("Die Datei") ? int(mrYes) : int(mrOk);
    });
    M().Import1Click();
    EXPECT_EQ(Startordner, Ordner);
    ASSERT_EQ(DialogSeam::Shown().size(), 3);
    EXPECT_EQ(DialogSeam::Shown()[1].text, "Die Datei " + Ordner + "/Auftraege.txt\n"
                                               "wird nun importiert und anschließend gelöscht.\n\n"
                                               "Möchten Sie den Import nun starten ?");
    EXPECT_EQ(DialogSeam::Shown()[2].text, "\"Import von Aufträgen\":\n" + NichtVerfuegbarText);
    EXPECT_TRUE(QFile::exists(Ordner + "/Auftraege.txt")) << "nothing imported, nothing deleted";

    // No: nothing more
    DialogSeam::ClearShown();
    DialogSeam::AnswerWith({1, mrNo});
    M().Import1Click();
    EXPECT_EQ(DialogSeam::Shown().size(), 2);
}

TEST_F(MainAktionenOhneDb, StatusAndConfigurationMessages)
{
    const int AltModus = HubModus;
    const QString AltOrdner = HubOrdner;
    HubOrdner = "transfer.test";
    struct Fall {
        std::function<void()> Aktion;
        QString Text;
        int Typ;
    };
    const QList<Fall> Faelle = {
        {[&] { HubModus = 1; M().meFTPStatusClick(); }, "Aktueller FTP-Status: Offline (transfer.test)",
         mtInformation},
        {[&] { HubModus = 2; M().meFTPStatusClick(); }, "Aktueller FTP-Status: Debug-Modus (transfer.test)",
         mtInformation},
        {[&] { HubModus = 0; M().meFTPStatusClick(); }, "Aktueller FTP-Status: Online", mtInformation},
        {[&] { M().ODBCKonfiguration1Click(); }, "Die ODBC-Konfiguration konnte nicht gestartet werden!", mtError},
        {[&] { M().BDEKonfiguration1Click(); }, "Die BDE-Konfiguration konnte nicht gestartet werden!", mtError},
    };
    for (const Fall &F : Faelle) {
        DialogSeam::ClearShown();
        DialogSeam::AnswerWith({mrOk});
        F.Aktion();
        EXPECT_EQ(Texte(), QStringList{F.Text});
        EXPECT_EQ(DialogSeam::Shown()[0].dlgType, F.Typ);
    }
    HubModus = AltModus;
    HubOrdner = AltOrdner;
}

} // namespace
