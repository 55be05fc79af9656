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

// Whether a rule of the menu table holds at that level: the level as the
// table states it, the condition as the station's switches stand.
bool RegelGilt(const TRecht &R, int Stufe, bool Angemeldet)
{
    if (R.Ab == TRecht::Nie)
        return false;
    const bool Ebene =
        R.Ab == 0 || (R.Ab == 1 ? Angemeldet : (Angemeldet || R.OhneAnmeldung) && Stufe >= R.Ab);
    return Ebene && (!R.Bedingung || R.Bedingung());
}

TEST(Rights, EachLevelGetsExactlyItsItemsAndPanels)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    for (int Stufe = 0; Stufe <= 5; ++Stufe) {
        const bool L = Stufe > 0;
        AktMaStatus = Stufe;
        M.SetMenuRights(Stufe, L);
        for (const TMenuEintrag &E : MenuTabelle()) {
            const std::string Name = E.Name.toStdString();
            QAction *A = M.Item(E.Name);
            ASSERT_NE(A, nullptr) << Name;
            // an item without a rule keeps its design state (a hidden item
            // counts as disabled)
            if (E.Sichtbar.Leer())
                EXPECT_EQ(A->isVisible(), E.EntwurfSichtbar) << Name << " level " << Stufe;
            else
                EXPECT_EQ(A->isVisible(), RegelGilt(E.Sichtbar, Stufe, L)) << Name << " level " << Stufe;
            if (E.Aktiv.Leer()) {
                if (A->isVisible()) {
                    EXPECT_EQ(M.ItemEnabled(E.Name), E.EntwurfAktiv) << Name << " level " << Stufe;
                }
            } else
                EXPECT_EQ(M.ItemEnabled(E.Name), RegelGilt(E.Aktiv, Stufe, L)) << Name << " level " << Stufe;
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

// The levels that matter most, once more by hand: an edit of the table that
// moves them fails here.
TEST(Rights, KeyItemsKeepTheirLevels)
{
    constexpr int E = TRecht::Entwurf;
    struct Fall {
        const char *Name;
        int Sichtbar, Aktiv;
    };
    const Fall Faelle[] = {
        {"Einstellungen2", 3, E},  {"Mitarbeiter1", 3, E},      {"meProduktverwaltung", E, 5},
        {"meTarife", 0, 3},        {"meDatentransfer", E, 2},   {"Extras1", 3, E},
        {"Altdatenauslagern1", 0, 5}, {"meDatev", 0, 3},        {"meVersandscheinnummernbearbeiten", 0, TRecht::Nie},
    };
    for (const Fall &f : Faelle) {
        const TMenuEintrag *Eintrag = MenuEintrag(f.Name);
        ASSERT_NE(Eintrag, nullptr) << f.Name;
        EXPECT_EQ(Eintrag->Sichtbar.Ab, f.Sichtbar) << f.Name;
        EXPECT_EQ(Eintrag->Aktiv.Ab, f.Aktiv) << f.Name;
    }
    // every item stands once in the table
    QStringList Namen;
    for (const TMenuEintrag &Eintrag : MenuTabelle()) {
        EXPECT_FALSE(Namen.contains(Eintrag.Name)) << Eintrag.Name.toStdString();
        Namen << Eintrag.Name;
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
