// Form placement: the limit rule, and storing and restoring through the workstation file.

#include "ShellTestSupport.h"

#include "base/FormPlacement.h"
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FormPlacement, BoundsAreKeptWithinTheArea)
{
    const QSize Bereich(4 * 1280, 1024); // a main window: four screens wide
    const struct {
        QRect Ein, Aus;
        const char *Fall;
    } Faelle[] = {
        {{1500, 100, 800, 600}, {1500, 100, 800, 600}, "second monitor to the right keeps its place"},
        {{200, -40, 800, 600}, {200, 0, 800, 600}, "partly above the screen: top 0"},
        {{-30, 10, 800, 600}, {0, 10, 800, 600}, "left of the screen: left 0"},
        {{6000, 1200, 800, 600}, {4 * 1280 - 10, 1014, 800, 600}, "beyond the area: 10 pixels stay inside"},
        {{0, 0, 4, 2000}, {0, 0, 10, 1024}, "width at least 10, height at most the area"},
        {{0, 0, 9000, 5}, {0, 0, 4 * 1280, 10}, "width at most the area, height at least 10"},
    };
    for (const auto &F : Faelle)
        EXPECT_EQ(BegrenzePlacement(F.Ein, Bereich), F.Aus) << F.Fall;
}

TEST(FormPlacement, MainWindowAreaIsFourScreensWide)
{
    QWidget Haupt, Anderes;
    SetApplicationMainForm(&Haupt);
    const QSize Screen = PlacementBereich(&Anderes);
    EXPECT_EQ(PlacementBereich(&Haupt), QSize(4 * Screen.width(), Screen.height()));
    SetApplicationMainForm(nullptr);
}

TEST(FormPlacement, MdiChildIsKeptWithinTheClientArea)
{
    QTemporaryDir Temp;
    QMdiArea Bereich;
    Bereich.resize(600, 400);
    Bereich.show();
    auto *Kind = Bereich.addSubWindow(new QWidget);
    Kind->show();
    const QSize Innen = Bereich.viewport()->size();
    EXPECT_EQ(PlacementBereich(Kind), Innen);
    Kind->setGeometry(Innen.width() + 50, -20, 2000, 100);
    const QString Datei = Temp.filePath("Kind.INI");
    SaveFormPlacement(Kind, Datei, "Kind");
    TIniFile Ini(Datei);
    EXPECT_EQ(Ini.ReadInteger("Kind", "Left", -1), Innen.width() - 10);
    EXPECT_EQ(Ini.ReadInteger("Kind", "Top", -1), 0);
    EXPECT_EQ(Ini.ReadInteger("Kind", "Width", -1), Innen.width());
}

TEST(FormPlacement, StoreAndRestoreThroughTheIniFile)
{
    QTemporaryDir Temp;
    const QString Ini = Temp.path() + "/Trambelware.INI";
    QWidget Form;
    Form.setGeometry(40, 60, 500, 300);
    SaveFormPlacement(&Form, Ini, "Main");
    TIniFile Datei(Ini);
    EXPECT_EQ(Datei.ReadSection("Main"), (QStringList{"Left", "Top", "Height", "Width", "Status"}));
    EXPECT_EQ(Datei.ReadInteger("Main", "Status", -1), 0);

    QWidget Neu;
    Neu.setGeometry(0, 0, 100, 100);
    LoadFormPlacement(&Neu, Ini, "Main");
    EXPECT_EQ(Neu.geometry(), QRect(40, 60, 500, 300));

    // maximised: stored with Status 2 and comes back maximised
    Form.setWindowState(Qt::WindowMaximized);
    SaveFormPlacement(&Form, Ini, "Main");
    EXPECT_EQ(TIniFile(Ini).ReadInteger("Main", "Status", -1), 2);
    QWidget Max;
    LoadFormPlacement(&Max, Ini, "Main");
    EXPECT_TRUE(Max.windowState() & Qt::WindowMaximized);

    // any other stored state restores as normal; a missing section changes nothing
    TIniFile(Ini).WriteInteger("Main", "Status", 7);
    LoadFormPlacement(&Max, Ini, "Main");
    EXPECT_EQ(Max.windowState(), Qt::WindowNoState);
    QWidget Unberuehrt;
    Unberuehrt.setGeometry(5, 6, 70, 80);
    LoadFormPlacement(&Unberuehrt, Ini, "Gibtsnicht");
    EXPECT_EQ(Unberuehrt.geometry(), QRect(5, 6, 70, 80));
}

TEST(FormPlacement, MainWindowRestoresAndSavesSectionMain)
{
    ShellTest::MainWindowFixture W0; // sets the station globals and the workstation file
    {
        TIniFile Ini(LokaleIniDatei);
        Ini.WriteInteger("Main", "Left", 30);
        Ini.WriteInteger("Main", "Top", 20);
        Ini.WriteInteger("Main", "Width", 900);
        Ini.WriteInteger("Main", "Height", 720);
    }
    TFMain Main;
    EXPECT_EQ(Main.geometry().topLeft(), QPoint(30, 20));
    EXPECT_EQ(Main.width(), 900);
    Main.move(-50, -50);
    Main.FormClose();
    TIniFile Ini(LokaleIniDatei);
    EXPECT_EQ(Ini.ReadInteger("Main", "Left", -1), 0);
    EXPECT_EQ(Ini.ReadInteger("Main", "Top", -1), 0);
    EXPECT_EQ(Ini.ReadInteger("Main", "Width", -1), 900);
}
