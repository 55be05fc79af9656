// The rights table over the levels 0 to 5: menu items and button panels.

#include "ShellTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace ShellTest;

namespace {

// Visible / enabled from which level on (-1: never, 0: also logged off, 9: unchanged by the level).
struct Erwartet {
    const char *Name;
    int SichtbarAb;
    int AktivAb;
};

const Erwartet Tabelle[] = {
    {"Einstellungen1", 1, 9},   {"Einstellungen2", 3, 9},       {"meGlobaleEinstellungen", 0, 9},
    {"Druckereinstellung1", 1, 9}, {"Versandscheindrucker1", 0, 0}, {"Auftragsoptionen1", -1, -1},
    {"meKundenNr", 0, 9},       {"Mitarbeiter1", 3, 9},         {"Touren1", 3, 9},
    {"PLZ1", 3, 9},             {"Steuerkonten1", 0, 3},        {"meSettingExt", 9, 5},
    {"meProduktverwaltung", 9, 5}, {"mePreisverwaltung", 9, 5}, {"mePreisinfosexportieren", -1, 9},
    {"meTarife", 0, 3},         {"meDatentransfer", 9, 2},      {"meRasTransfer", -1, 3},
    {"Datenimport2", 9, 0},     {"Depotlisten1", 0, 1},         {"Stationsliste1", 9, 1},
    {"meETL", 1, 9},            {"meUPS", 1, 9},                {"meHestrup", -1, 9},
    {"meKEPDatenbank", -1, 9},  {"meKommunikation", 0, -1},     {"ReplImport", -1, 9},
    {"ReplSetup", -1, 9},       {"Kundenmodul1", 0, 3},         {"meKundenmodul", 0, 0},
    {"Extras1", 3, 9},          {"meStammdatenexportieren", 0, 3}, {"meVersandscheinnummernbearbeiten", 0, -1},
    {"meChangeStatNr", -1, -1}, {"Altdatenauslagern1", 0, 5},   {"meDatev", 0, 3},
    {"N3", 1, 9},               {"N2", 2, 9},                   {"N10", -1, 9},
    // the rest of the table: fixed states and items of switches that are off here
    {"meWarnungen", -1, 9},     {"meKdModAbsender", -1, 9},     {"meProjektnummern", -1, 9},
    {"meBemerkungen", -1, 9},   {"TestdruckVersandschein1", 9, 0}, {"meAutoScan1", -1, 9},
    {"meAutoScan2", -1, 9},     {"ExportfrHandscanner1", -1, 9}, {"meSonderleistungen1", 0, 0},
    {"Fahrzeuge1", 0, 0},       {"Fremdkuriere2", 0, 0},        {"meInternet", 0, 9},
    {"meZonenAusDeKuRoutingseinspielen", -1, 9}, {"meAuftraegeabgleichen", -1, 9}, {"NCLDatenbank1", -1, 9},
    {"meImportExterneDaten", 0, 9}, {"meSchnittstelledefinieren", 0, 9}, {"Formatbeschreibung1", -1, 9},
    {"Grundkonfigurationsuchen1", -1, 9}, {"meKdModEmpfaengerdatenimport", -1, 9}, {"meNCL", -1, 9},
    {"meKEP", -1, 9},           {"meTransoflex", -1, 9},        {"meExpressLine", -1, 9},
    {"meILO", -1, 9},           {"meDerKurier", -1, 9},         {"ReplExport", -1, 9},
    {"ReplTransfer", -1, 9},    {"AltesKundenmodul1", 0, 9},    {"SuchenachAuftrag1", 9, 0},
    {"Preisinformation", 0, 0}, {"EmpfngernachLieferdatum1", 0, 0}, {"meExterneReferenznummer", 0, 0},
    {"ClearingInformationenansehen1", 0, 0}, {"mePreisliste", 0, 9}, {"meMWSTSatzpruefen", 0, 9},
    {"meManuelleEmpfangsbestaetigung", 0, 9}, {"meAuswertungDerKurier", -1, 9},
    {"WiederherstellenvonAltDaten1", 0, 5}, {"ODBCKonfiguration1", 9, 0}, {"BDEKonfiguration1", 9, 0},
    {"meHistorie", 0, 9},
};

bool Gilt(int Ab, int Stufe, bool Angemeldet)
{
    if (Ab < 0)
        return false;
    if (Ab == 0)
        return true;
    return Angemeldet && Stufe >= Ab;
}

TEST(Rights, EachLevelGetsExactlyItsItemsAndPanels)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    for (int Stufe = 0; Stufe <= 5; ++Stufe) {
        const bool L = Stufe > 0;
        AktMaStatus = Stufe;
        M.SetMenuRights(Stufe, L);
        for (const Erwartet &E : Tabelle) {
            QAction *A = M.Item(E.Name);
            ASSERT_NE(A, nullptr) << E.Name;
            if (E.SichtbarAb != 9) {
                EXPECT_EQ(A->isVisible(), Gilt(E.SichtbarAb, Stufe, L)) << E.Name << " level " << Stufe;
            }
            if (E.AktivAb != 9) {
                EXPECT_EQ(M.ItemEnabled(E.Name), Gilt(E.AktivAb, Stufe, L)) << E.Name << " level " << Stufe;
            }
        }
        EXPECT_EQ(M.PanelAuftrag->isEnabled(), L && Stufe >= 2) << Stufe;
        EXPECT_EQ(M.PanelKunden->isEnabled(), L) << Stufe;
        EXPECT_EQ(M.PanelFinanzen->isEnabled(), L && Stufe >= 4) << Stufe;
        EXPECT_EQ(M.laFinanzen->palette().color(QPalette::WindowText),
                  L && Stufe >= 4 ? QColor(Qt::white) : QColor(192, 192, 192))
            << Stufe;
        EXPECT_EQ(M.PanelAnmelden->text(), L ? "Angemeldet: " + AktMaName : QString("Bitte melden Sie sich an !"));
    }
}

TEST(Rights, LevelTwoSeesOrdersCustomersOnlyAfterTheirTileIsClicked)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    AktMaStatus = 2;
    M.ShowGroupPanel(2);
    M.SetMenuRights(2, true);
    EXPECT_FALSE(M.PanelKunden->isVisibleTo(&M)) << "hidden right after log-on";
    M.PanKundenClick();
    EXPECT_TRUE(M.PanelKunden->isVisibleTo(&M));
    EXPECT_TRUE(M.PanelKunden->isEnabled());
    M.PanFinanzenClick();
    EXPECT_TRUE(M.PanelFinanzen->isVisibleTo(&M));
    EXPECT_FALSE(M.PanelFinanzen->isEnabled());
}

TEST(Rights, EachStationSwitchShowsItsOwnItems)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    struct Fall {
        const char *Was;
        std::function<void()> Setze;
        QStringList Sichtbar;
    };
    const QList<Fall> Faelle = {
        {"station 403", [] { EigeneStatNr = 403; }, {"meProjektnummern", "meBemerkungen"}},
        {"station 751", [] { EigeneStatNr = 751; }, {"meZonenAusDeKuRoutingseinspielen"}},
        {"VorgangDiff", [] { OptVorgangDiff = true; }, {"meAuftraegeabgleichen"}},
        {"NCLDirekt", [] { NCLDirekt = true; }, {"NCLDatenbank1"}},
        {"KEP carrier", [] { KurierMaske |= KurierKEP; }, {"meKEPDatenbank", "meKEP"}},
        {"NCL, EL, ILO, DeKu, Hestrup",
         [] { KurierMaske |= KurierNCL | KurierEL | KurierILO | KurierDeKu | KurierHsp; },
         {"meNCL", "meExpressLine", "meILO", "meDerKurier", "meHestrup"}},
        {"call centre", [] { CallCenterAktiv = true; }, {"ReplImport", "ReplExport", "ReplTransfer", "ReplSetup"}},
    };
    const QStringList Alle = {"meProjektnummern", "meBemerkungen", "meZonenAusDeKuRoutingseinspielen",
                              "meAuftraegeabgleichen", "NCLDatenbank1", "meKEPDatenbank", "meKEP", "meNCL",
                              "meExpressLine", "meILO", "meDerKurier", "meHestrup", "ReplImport", "ReplExport",
                              "ReplTransfer", "ReplSetup", "meAuswertungDerKurier", "meChangeStatNr"};
    for (const Fall &f : Faelle) {
        PlainStation(W.Temp.path());
        f.Setze();
        AktMaStatus = 5;
        M.SetMenuRights(5, true);
        for (const QString &Name : Alle)
            EXPECT_EQ(M.Item(Name)->isVisible(), f.Sichtbar.contains(Name)) << f.Was << ": " << Name.toStdString();
    }
    PlainStation(W.Temp.path());
}

TEST(Rights, PanelsShowOnlyFromTheirLevelAfterLogOn)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    for (int Stufe = 0; Stufe <= 5; ++Stufe) {
        const bool L = Stufe > 0;
        AktMaStatus = Stufe;
        M.ShowGroupPanel(15); // every tile chosen
        M.SetMenuRights(Stufe, L);
        EXPECT_EQ(M.PanelAuftrag->isVisibleTo(&M), L && Stufe >= 2) << Stufe;
        EXPECT_EQ(M.PanelKunden->isVisibleTo(&M), L && Stufe >= 3) << Stufe;
        EXPECT_EQ(M.PanelFinanzen->isVisibleTo(&M), L && Stufe >= 4) << Stufe;
        EXPECT_EQ(M.PanelEnde->isVisibleTo(&M), L) << Stufe;
        EXPECT_TRUE(M.BitBtnAufScan->isVisibleTo(M.PanelAuftrag));
        for (QPushButton *B : {M.BitBtnKunErfass, M.BitBtnKunListe, M.BitBtnKFinStat, M.BitBtnKunVers, M.BitBtnkunForm})
            EXPECT_TRUE(B->isEnabledTo(M.PanelKunden)) << B->objectName().toStdString();
        EXPECT_EQ(M.laAuftrag->palette().color(QPalette::WindowText),
                  L && Stufe >= 2 ? QColor(Qt::white) : QColor(192, 192, 192)) << Stufe;
        EXPECT_EQ(M.laKunden->palette().color(QPalette::WindowText),
                  L ? QColor(Qt::white) : QColor(192, 192, 192)) << Stufe;
    }
}

TEST(Rights, StationSwitchesOpenTheirItems)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    OptDataTransfer = true; // replication configured: "R"
    EigeneStatNr = 7;
    AktMaStatus = 5;
    M.SetMenuRights(5, true);
    for (const char *Name : {"meKommunikation", "ReplImport", "ReplSetup", "meChangeStatNr", "mePreisinfosexportieren",
                             "meAuswertungDerKurier"}) {
        EXPECT_TRUE(M.Item(Name)->isVisible()) << Name;
        EXPECT_TRUE(M.ItemEnabled(Name)) << Name;
    }
    // the RG station has no data transfer
    SetReplStation(0, 'R', 7, 0);
    M.SetMenuRights(5, true);
    EXPECT_FALSE(M.ItemEnabled("meDatentransfer"));
    ResetReplStation();
    OptDataTransfer = false;
    EigeneStatNr = 100;
}

TEST(Rights, ActionsCheckTheLevelAgainWhenTheyRun)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    // a stale menu state after the level dropped: the item still runs only for level 5
    AktMaStatus = 5;
    M.SetMenuRights(5, true);
    ASSERT_TRUE(M.ItemEnabled("meProduktverwaltung"));
    M.LogOff();
    M.SetItemEnabled("meProduktverwaltung", true);
    M.Menu("Einstellungen1")->menuAction()->setVisible(true);
    Answers({Result(1)});
    M.Item("meProduktverwaltung")->trigger();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Sie haben nicht die erforderliche Berechtigung !");
    // a disabled panel's button does nothing but say so
    M.ShowGroupPanel(4);
    Answers({Result(1)});
    M.BitBtnFinZahl->setEnabled(true);
    M.PanelFinanzen->setEnabled(true);
    M.BitBtnFinZahl->click();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Sie haben nicht die erforderliche Berechtigung !");
    DialogSeam::SetScript(nullptr);
}

TEST(Rights, SelfUpdatingActionsFollowLevelCarrierAndStation)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    struct Fall {
        int Stufe;
        int32_t Maske;
        int Station;
        bool Laender, Ups, DeKu;
    };
    const Fall Faelle[] = {
        {3, 1 | 4 | 512, 100, false, true, false},
        {4, 1 | 4, 100, true, false, false},
        {5, 1 | 4 | 512, 751, true, true, true},
        {0, 512, 751, false, true, true}, // logged off: the level is 0
    };
    for (const Fall &f : Faelle) {
        AktMaStatus = f.Stufe;
        KurierMaske = f.Maske;
        EigeneStatNr = f.Station;
        M.SetMenuRights(f.Stufe, f.Stufe > 0);
        EXPECT_EQ(M.ItemEnabled("Lnder1"), f.Laender) << f.Stufe;
        EXPECT_EQ(M.ItemEnabled("UPSTrackingnr1"), f.Ups) << f.Stufe;
        EXPECT_EQ(M.ItemEnabled("meZonenAusDeKuRoutingseinspielen"), f.DeKu) << f.Stufe;
    }
    EXPECT_EQ(M.Item("Lnder1"), M.acLaender);
    EXPECT_EQ(M.ActionList1.size(), 3);

    // they ask again when their menu opens, without a new SetMenuRights
    AktMaStatus = 5;
    KurierMaske = 1 | 4 | 512;
    EigeneStatNr = 100;
    M.SetMenuRights(5, true);
    ASSERT_TRUE(M.ItemEnabled("UPSTrackingnr1"));
    KurierMaske = 1 | 4;
    AktMaStatus = 3;
    emit M.Menu("Datenimport2")->aboutToShow();
    EXPECT_FALSE(M.ItemEnabled("UPSTrackingnr1"));
    emit M.Menu("Einstellungen1")->aboutToShow();
    EXPECT_FALSE(M.ItemEnabled("Lnder1"));

    // and where they run: a level-3 employee gets no country list from a stale state
    M.SetItemEnabled("Lnder1", true);
    EXPECT_FALSE(M.DarfAusfuehren("Lnder1"));
    Answers({Result(1)});
    M.acLaender->trigger();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Sie haben nicht die erforderliche Berechtigung !");
    DialogSeam::SetScript(nullptr);
}

TEST(Rights, LevelOneHasNoOrdersButTheCustomersOnceTheirTileIsClicked)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    AktMaStatus = 1;
    M.SetMenuRights(1, true);
    M.PanAuftragClick();
    EXPECT_TRUE(M.PanelAuftrag->isVisibleTo(&M));
    EXPECT_FALSE(M.PanelAuftrag->isEnabled());
    M.PanKundenClick();
    EXPECT_TRUE(M.PanelKunden->isVisibleTo(&M));
    EXPECT_TRUE(M.PanelKunden->isEnabled());
}

} // namespace
