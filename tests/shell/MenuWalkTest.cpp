// Every item of the main menu and every control of the board, walked from
// their tables on a station database with every table: what each shows first
// (a window's class or a message), which ones are not in this version, the
// kept windows, and the cases of the price tabs, the partner-carrier
// configuration and the logo.

#include "ShellTestSupport.h"
#include "TestDb.h"

#include "base/NV_Datum.h"
#include "base/NichtVerfuegbar.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "finance/USteuerkonten.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UMitarbeiter.h"
#include "orders/UAuftrag.h"
#include "orders/USendung.h"
#include "platform/sys/Folders.h"
#include "prices/UPreise.h"
#include "records/UProduktListe.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace ShellTest;

namespace {

// The tables of the shipped set-up script.
QStringList AlleTabellen()
{
    QFile F(QStringLiteral(TRAMBEL_RESOURCE_DIR) + "/Fuelle_DB.sql");
    if (!F.open(QIODevice::ReadOnly))
        return {};
    QStringList Namen;
    static const QRegularExpression Kopf(QStringLiteral("^CREATE TABLE (\\w+)"), QRegularExpression::MultilineOption |
                                                                                   QRegularExpression::CaseInsensitiveOption);
    for (auto It = Kopf.globalMatch(QString::fromUtf8(F.readAll())); It.hasNext();)
        Namen << It.next().captured(1);
    return Namen;
}

// What choosing an item or a button shows first: a window's class ("TF..."),
// the start of a message, or nothing (empty); the main window's own actions
// answer with their first message.
struct TErwartet {
    QString Name;
    QString Zuerst;
};

class MenuWalk : public DbTest {
protected:
    std::unique_ptr<MainWindowFixture> W;
    QString AltDaten;
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements(AlleTabellen()))
            Exec(S);
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) VALUES (1, \"Chefin\", \"chefin\", "
             "\"geheim\", 5)");
        Exec("INSERT INTO Mitarbei (MaNr, MaName, MAAnmeld, MAPasswort, MAStatus) VALUES (2, \"Assi\", \"assi\", "
             "\"geheim\", 4)");
        AltDaten = Folders::DataFolder();
        Folders::SetDataFolder(Db->TempPath() + "/");
        // before the evening's export question of the log-off
        SetzeUhr(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        W = std::make_unique<MainWindowFixture>();
    }
    void TearDown() override
    {
        W.reset();
        for (QDialog *D : std::initializer_list<QDialog *>{FAuftrag, FSendung, FKunden, FMitarbeiter, FSteuerkonten})
            delete D;
        FSteuerkonten = nullptr;
        FAuftrag = nullptr;
        FSendung = nullptr;
        FKunden = nullptr;
        FMitarbeiter = nullptr;
        HatSpaltePreiseTZ12 = false;
        SetzeUhr(QDateTime());
        Folders::SetDataFolder(AltDaten);
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    void AnmeldenAls(const QString &Name)
    {
        Answers({LogOn(Name, "geheim")});
        W->Main->Anmelden1Click();
        ASSERT_TRUE(W->Main->Angemeldet());
        DialogSeam::ClearShown();
    }
    // The station on which every item can be chosen: all carriers, the
    // replication and order comparison switched on, station 7.
    static void VolleStation()
    {
        KurierHsp = 2;
        KurierNCL = 8;
        KurierTrans = 32;
        KurierEL = 64;
        KurierILO = 128;
        KurierDeKu = 256;
        KurierMaske = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256 | 512;
        OptDataTransfer = true;
        OptVorgangDiff = true;
        NCLDirekt = true;
        EigeneStatNr = 7;
    }
    // Every dialog is cancelled; the first one is what the choice showed.
    static void AllesAbbrechen()
    {
        DialogSeam::ClearShown();
        DialogSeam::SetScript([](QDialog *, DialogSeam::DialogRecord &) { return 2; });
    }
    static QString Zuerst()
    {
        if (DialogSeam::Shown().isEmpty())
            return {};
        const auto &R = DialogSeam::Shown().first();
        return R.kind.startsWith("TF") ? R.kind : R.text;
    }
    // Soll: empty, nothing was shown; a class ("TF..."), that window appeared
    // (an opener may ask first); else the first dialog's text begins with it
    // or its title is it.
    static bool Zeigt(const QString &Soll)
    {
        const auto &S = DialogSeam::Shown();
        if (Soll.isEmpty())
            return S.isEmpty();
        if (Soll.startsWith("TF")) {
            for (const auto &R : S)
                if (R.kind == Soll)
                    return true;
            return false;
        }
        return !S.isEmpty() && (S.first().text.startsWith(Soll) || S.first().caption == Soll);
    }
    static std::string Gezeigt()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << R.kind + " | " + R.caption + " | " + R.text;
        return L.join("\n").toStdString();
    }
    static bool NichtVerfuegbar()
    {
        for (const auto &R : DialogSeam::Shown())
            if (R.text.endsWith(NichtVerfuegbarText))
                return true;
        return false;
    }
    // An item through the menu where its rights let it, else its effect itself.
    void Waehle(const TMenuEintrag &E)
    {
        // log-on, log-off and the end: through the menu alone
        if (E.Menu == "Programm1" || W->Main->DarfAusfuehren(E.Name))
            W->Main->Item(E.Name)->trigger();
        else if (E.Wirkung)
            E.Wirkung(*W->Main);
    }
    QPushButton *Knopf(const QString &Name) const { return W->Main->findChild<QPushButton *>(Name); }
};

const QList<TErwartet> &MenuErwartet()
{
    static const QList<TErwartet> L = {
        {"Anmelden1", ""}, // disabled while somebody is logged on
        {"Abmelden1", "Wollen Sie sich wirklich abmelden?"},
        {"Beenden1", ""},
        {"meGlobaleEinstellungen", "TFGrundEinstellungen"},
        {"meArbeitsplatz", "TFVoreinstellungen"},
        {"meKdModAbsender", ""},
        {"meBemerkungen", ""},
        {"meProjektnummern", ""},
        {"meWarnungen", ""},
        {"meStandarddrucker1", "TFDrucker"},
        {"mePDFDrucker", "TFDrucker"},
        {"Einstellungen3", "TFCfgLabelDrucker"},
        {"TestdruckLabel1", "Für das gewünschte Ziel wurde kein Kurier hinterlegt !"},
        {"meVersandscheindrucker1", "TFCfgLabelDrucker"},
        {"TestdruckVersandschein1", "Druckerindex außerhalb des zulässigen Bereichs"},
        {"TestdruckRechnung1", ""},
        {"meDruckerStatusanzeigen", "Der direkte Zugriff auf die Drucker ist"},
        {"meDirektenZugrifferlauben", "Möchten Sie den direkten Zugriff auf die Drucker jetzt "},
        {"meAutoLabel", "Auftragsoptionen:"},
        {"meAutoScan1", "Auftragsoptionen:"},
        {"meAutoScan2", "Auftragsoptionen:"},
        {"meKundenNr", "Auftragsoptionen:"},
        {"Mitarbeiter1", "TFMitarbeiter"},
        {"Touren1", "TFTouren"},
        {"Lnder1", "TFLandKenn"},
        {"PLZ1", "TFPLZVerwaltung"},
        {"Steuerkonten1", "TFSteuerkonten"},
        {"meSonderleistungen1", "TFSonderLgTab"},
        {"meProduktverwaltung", "TFProduktVerwaltung"},
        {"mePreisverwaltung", "TFPreisverwaltung"},
        {"meSettingExt", "TFSettingExt"},
        {"mePreisinfosexportieren", "Export Preisinfos"},
        {"Fahrzeuge1", "TFEditKfzTab"},
        {"ExportfrHandscanner1", "TFHandScannerKfg"},
        {"Zonen1", "TFPreise"},
        {"Gewichte1", "TFPreise"},
        {"Termine1", "TFPreise"},
        {"Sonderleistungen1", "TFPreise"},
        {"Sendearten1", "TFPreise"},
        {"Produkte1", "TFPreise"},
        {"Rechnungszuschlaege1", "TFPreise"},
        {"DayDirekt1", "TFPreiseKfz"},
        {"meInternet", "TFDatentransfer"},
        {"meZonenAusDeKuRoutingseinspielen", "TFDeKuZonen"},
        {"Datenabholen1", "TFRasMan"},
        {"Datensenden1", "TFRasMan"},
        {"meRechnungMailen", "\"Rechnungen mailen\":"},
        {"meImportUebersicht", "TFDatentransfer"},
        {"meAuftraegeabgleichen", "Keine Differenzen zwischen Aufträgen und Datenimporten gefunden !"},
        {"Formatbeschreibung1", ""},
        {"meSchnittstelledefinieren", "TFFormatASCII"},
        {"Import1", "Text-Dateien"},
        {"Importebearbeiten1", "\"Importe bearbeiten\":"},
        {"LabelfrImporteausKundenmodul1", "TFLabelKdImport"},
        {"Stammdatenaktualisieren1", "Fehler beim Verbinden mit NCL-Datenbank :"},
        {"Auftrgeexportieren1", "Fehler beim Verbinden mit NCL-Datenbank :"},
        {"meKEPStammdateneinspielen", ""},
        {"UPSTrackingnr1", "Die Konfiguration für UPS ist unvollständig !"},
        {"meKdModEmpfaengerdatenimport", ""},
        {"Stationsliste1", "TFStationsliste"},
        {"meHestrup", "TFStationsliste"},
        {"meETL", "TFStationsliste"},
        {"meNCL", "TFStationsliste"},
        {"meKEP", "TFStationsliste"},
        {"meTransoflex", "TFStationsliste"},
        {"meExpressLine", "TFStationsliste"},
        {"meILO", "TFStationsliste"},
        {"meDerKurier", "TFStationsliste"},
        {"meUPS", "TFStationsliste"},
        {"ReplImport", "TFReplImpExp"},
        {"ReplExport", "TFReplImpExp"},
        {"ReplTransfer", "TFReplImpExp"},
        {"ReplSetup", "TFEditSubDB"},
        {"meKundenmodul", "\"Kundenmodul\":"},
        {"meImportebearbeiten2", "\"Importe bearbeiten\":"},
        {"meLabeldrucken2", "TFLabelKdImport"},
        {"meScansExportieren", "TFExportEmpfDaten"},
        {"KdDiskettenimport1", "\"Diskettenimport\":"},
        {"KdDatenimport1", "\"Datenimport\":"},
        {"meKdImportebearbeiten", "\"Importe bearbeiten\":"},
        {"meLabelKdImport", "TFLabelKdImport"},
        {"SuchenachAuftrag1", "TFSucheAuftrag"},
        {"Gefahrgut1", "TFormGefahrGut1"},
        {"Preisinformation", "TFPreisinfo"},
        {"mePreisliste", "TFIndyHttpForm"}, // the fetch from the hub,
        {"EmpfngernachLieferdatum1", "TFExpNachLDat"},
        {"meExterneReferenznummer", "TFGetAuftragsNr"},
        {"meStammdatenexportieren", "TFExportStammDaten"},
        {"meVersandscheinnummernbearbeiten", ""},
        {"meChangeStatNr", "TFStatNr_Update"},
        {"ClearingInformationenansehen1", "TFClearingAnzeiger"},
        {"Neuigkeitenansehen1", "TFNewsAnzeiger"},
        {"meMWSTSatzpruefen", "Glückwunsch !"},
        {"meManuelleEmpfangsbestaetigung", "TFEditScan7"},
        {"meAuswertungDerKurier", "DerKurier Rechnungsinformationen"},
        {"Altdatenauslagern1", "TFDataSave"},
        {"WiederherstellenvonAltDaten1", "TFDataSave"},
        {"Grundkonfigurationsuchen1", "Konfigurationsarchive"},
        {"meExportDatev", "\"Export im Format Datev\":"},
        {"meExportKanzleiReWe", "\"Export im Format Kanzlei ReWe\":"},
        {"ODBCKonfiguration1", "Die ODBC-Konfiguration konnte nicht gestartet werden!"},
        {"BDEKonfiguration1", "Die BDE-Konfiguration konnte nicht gestartet werden!"},
        {"DBInfo1", "TFormDBInfo1"},
        {"Info1", "TFInfo1"},
        {"meFTPStatus", "Aktueller FTP-Status: "},
        {"meVersionen", "TFZeigeScriptsUpdates"},
        {"meHistorie", "Lese Historie"}, // the fetch from the hub comes first,
        {"WindowsVersion", "TFWinVersion"},
    };
    return L;
}

// The items and buttons that this version does not have.
const QSet<QString> &NichtInDiesemBuild()
{
    static const QSet<QString> S = {"meRechnungMailen", "Importebearbeiten1", "meKundenmodul", "meImportebearbeiten2",
                                    "KdDiskettenimport1", "KdDatenimport1", "meKdImportebearbeiten", "meExportDatev",
                                    "meExportKanzleiReWe", "BitBtnKFinStat", "BitBtnFinRDruck", "BitBtnFinRBearb",
                                    "BitBtnFinZahl", "BitBtnFinMahn", "BitBtnFinStat", "BitBtnFinRWesen"};
    return S;
}

} // namespace

TEST_P(MenuWalk, EveryItemShowsItsWindowOrItsFirstMessage)
{
    VolleStation();
    EigeneStatNr = 100;
    AnmeldenAls("chefin");
    VolleStation();
    QHash<QString, QString> Erwartet;
    for (const TErwartet &E : MenuErwartet())
        Erwartet.insert(E.Name, E.Zuerst);
    QSet<QString> Gesehen;
    for (const TMenuEintrag &E : MenuTabelle()) {
        if (E.Art == TMenuArt::Menu || E.Art == TMenuArt::Trenner)
            continue;
        SCOPED_TRACE(E.Name.toStdString());
        ASSERT_TRUE(Erwartet.contains(E.Name)) << "no expectation for " << E.Name.toStdString();
        Gesehen << E.Name;
        // openers may read the station's settings again
        VolleStation();
        W->Main->SetMenuRights(AktMaStatus, true);
        AllesAbbrechen();
        Waehle(E);
        EXPECT_TRUE(Zeigt(Erwartet.value(E.Name))) << Gezeigt();
        EXPECT_EQ(NichtVerfuegbar(), NichtInDiesemBuild().contains(E.Name));
    }
    EXPECT_EQ(Gesehen.size(), MenuErwartet().size()) << "every expectation names an item of the menu";
}

TEST_P(MenuWalk, EveryBoardControlShowsItsWindowOrItsFirstMessage)
{
    AnmeldenAls("chefin");
    struct Fall {
        QString Name, Zuerst;
    };
    const QList<Fall> Faelle = {
        {"BitBtnAufErfass", "TFAuftrag"},
        {"BitBtnAufMani1", "Es sind keine Fahrer vorhanden!"},
        {"BitBtnaufMani2", "Es sind keine Fahrer vorhanden!"},
        {"BitBtnAufMeld", "TFMeldung"},
        {"BitBtnAufSend", "TFSendung"},
        {"BitBtnAufScan", "Diese Funktion ist nur mit dem externen Halvix verwendbar!"},
        {"BitBtnKunErfass", "TFKunden"},
        {"BitBtnKunListe", "TFKundenliste"},
        {"BitBtnKFinStat", "\"Kundenstatistik\":"},
        {"BitBtnKunVers", "TFVersandscheineNeu"},
        {"BitBtnkunForm", "TFFormulare"},
        {"BitBtnFinRDruck", "\"Rechnungsdruck\":"},
        {"BitBtnFinRBearb", "\"Rechnungsbearbeitung\":"},
        {"BitBtnFinZahl", "\"Zahlungseingänge\":"},
        {"BitBtnFinMahn", "\"Mahnungen\":"},
        {"BitBtnFinStat", "\"Finanzstatistik\":"},
        {"BitBtnFinRWesen", "\"Rechnungswesen\":"},
        {"sbtnAutoImport", "Sie müssen erst den automatischen Import konfigurieren"},
        {"ImageLogo", ""}, // without the routing picture
    };
    QSet<QString> Gesehen;
    for (const Fall &F : Faelle) {
        SCOPED_TRACE(F.Name.toStdString());
        ASSERT_TRUE(BoardEintrag(F.Name));
        Gesehen << F.Name;
        AllesAbbrechen();
        if (QPushButton *B = Knopf(F.Name))
            B->click();
        else if (F.Name == "sbtnAutoImport")
            W->Main->sbtnAutoImport->click();
        else
            QTest::mouseClick(W->Main->ImageLogo, Qt::LeftButton);
        EXPECT_TRUE(Zeigt(F.Zuerst)) << Gezeigt();
        EXPECT_EQ(NichtVerfuegbar(), NichtInDiesemBuild().contains(F.Name));
    }
    // the end button closes the main window
    int Geschlossen = 0;
    struct Zaehler : QObject {
        int &N;
        explicit Zaehler(int &Anzahl) : N(Anzahl) {}
        bool eventFilter(QObject *, QEvent *Ev) override
        {
            if (Ev->type() == QEvent::Close)
                ++N;
            return false;
        }
    } Filter(Geschlossen);
    W->Main->installEventFilter(&Filter);
    AllesAbbrechen();
    Knopf("BtnClose")->click();
    W->Main->removeEventFilter(&Filter);
    EXPECT_EQ(Geschlossen, 1);
    Gesehen << "BtnClose";
    for (const TBoardEintrag &E : BoardTabelle())
        EXPECT_TRUE(Gesehen.contains(E.Name)) << E.Name.toStdString();
}

TEST_P(MenuWalk, TheTilesDoubleClicksActAsTheirFirstButton)
{
    AnmeldenAls("chefin");
    EXPECT_EQ(TileDoppelklick("PanAuftrag"), "BitBtnAufErfass");
    EXPECT_EQ(TileDoppelklick("PanKunden"), "BitBtnKunErfass");
    EXPECT_EQ(TileDoppelklick("PanFinanzen"), "BitBtnFinRDruck");
    EXPECT_EQ(TileDoppelklick("PanEnde"), "BtnClose");
    struct Fall {
        TTile *Tile;
        QString Zuerst;
    };
    for (const Fall &F : {Fall{W->Main->PanAuftrag, "TFAuftrag"}, Fall{W->Main->PanKunden, "TFKunden"}}) {
        AllesAbbrechen();
        QTest::mouseDClick(F.Tile, Qt::LeftButton, {}, F.Tile->Bild->geometry().center());
        EXPECT_TRUE(Zeigt(F.Zuerst)) << Gezeigt();
    }
    AllesAbbrechen();
    QTest::mouseDClick(W->Main->PanFinanzen, Qt::LeftButton, {}, W->Main->PanFinanzen->Bild->geometry().center());
    EXPECT_TRUE(Zuerst().startsWith("\"Rechnungsdruck\":"));
}

TEST_P(MenuWalk, KeptWindowsStayOneInstanceTheCustomerListIsFreshEachTime)
{
    AnmeldenAls("chefin");
    // each window seen is marked; a kept one comes back with the mark
    QStringList Markiert;
    DialogSeam::SetScript([&Markiert](QDialog *D, DialogSeam::DialogRecord &R) {
        if (D) {
            if (D->property("Gesehen").toBool())
                Markiert << R.kind;
            D->setProperty("Gesehen", true);
        }
        return 2;
    });
    for (int Mal = 0; Mal < 2; ++Mal) {
        W->Main->BitBtnAufErfass->click();
        W->Main->BitBtnAufSend->click();
        W->Main->BitBtnKunErfass->click();
        W->Main->BitBtnKunListe->click();
        W->Main->Item("Mitarbeiter1")->trigger();
        W->Main->Item("Steuerkonten1")->trigger();
    }
    EXPECT_EQ(Markiert, (QStringList{"TFAuftrag", "TFSendung", "TFKunden", "TFMitarbeiter", "TFSteuerkonten"}));
    EXPECT_EQ(AktKundenNr, 0) << "the customer window opens on no customer and leaves none behind";
}

TEST_P(MenuWalk, TheDeadlineTabFollowsTheTimeZoneColumn)
{
    AnmeldenAls("chefin");
    for (const bool MitTZ12 : {true, false}) {
        HatSpaltePreiseTZ12 = MitTZ12;
        int Seite = -1;
        DialogSeam::ClearShown();
        DialogSeam::SetScript([&Seite](QDialog *D, DialogSeam::DialogRecord &) {
            if (auto *P = qobject_cast<TFPreise *>(D))
                Seite = P->PageControl1->currentIndex();
            return 2;
        });
        W->Main->Item("Termine1")->trigger();
        EXPECT_EQ(Seite, MitTZ12 ? 3 : 2);
    }
}

TEST_P(MenuWalk, ThePartnerConfigurationNeedsTheHighestLevel)
{
    AnmeldenAls("assi");
    const TMenuEintrag *E = MenuEintrag("meSettingExt");
    ASSERT_TRUE(E && E->Wirkung);
    EXPECT_FALSE(W->Main->DarfAusfuehren("meSettingExt")) << "disabled for level 4";
    AllesAbbrechen();
    W->Main->Item("meSettingExt")->trigger();
    E->Wirkung(*W->Main);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "level 4: nothing happens";
    AktMaStatus = 5;
    E->Wirkung(*W->Main);
    EXPECT_EQ(Zuerst(), "TFSettingExt");
}

TEST_P(MenuWalk, TheStepsAfterAWindowRunWhenItHasClosed)
{
    AnmeldenAls("chefin");
    // the price administration: the network's product list is read again
    Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 3}, {"Zonen", "1"}, {"ProduktName", "Express"}});
    Zeile("PreisTab", {{"KurierId", 1}, {"Land", "D"}, {"Produkt", 3}, {"Zone", "1"}, {"VonKg", 0}, {"BisKg", 10}});
    ClearProduktRecListe(ProduktRecListe);
    AllesAbbrechen();
    W->Main->Item("mePreisverwaltung")->trigger();
    EXPECT_TRUE(Zeigt("TFPreisverwaltung")) << Gezeigt();
    EXPECT_EQ(ProduktRecListe.size(), 1);
    ClearProduktRecListe(ProduktRecListe);
    // the import description: the automatic import's timer starts on its
    // interval (as the window left the settings)
    AutoImportAktiv = true;
    AllesAbbrechen();
    W->Main->Item("meSchnittstelledefinieren")->trigger();
    EXPECT_TRUE(Zeigt("TFFormatASCII")) << Gezeigt();
    EXPECT_TRUE(W->Main->TimerAutoImport->isActive());
    EXPECT_GT(AutoImportIntervall, 0);
    EXPECT_EQ(W->Main->TimerAutoImport->interval(), AutoImportIntervall * 60000);
    W->Main->TimerAutoImport->stop();
    AutoImportAktiv = false;
}

INSTANTIATE_DB_TEST_SUITE(MenuWalk);
