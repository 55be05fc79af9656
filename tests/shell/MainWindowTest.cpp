// The main window: caption, banner, tiles, closing question.

#include "ShellTestSupport.h"

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/SettingsTabelle.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ShellTest;

TEST(MainWindow, CreatedWithCaptionTilesAndNobodyLoggedOn)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    EXPECT_EQ(M.windowTitle(), Versionstext);
    EXPECT_EQ(M.Item("Stationsliste1")->text(), "&Wendrel");
    EXPECT_EQ(M.PanelAnmelden->text(), "Bitte melden Sie sich an !");
    EXPECT_EQ(M.Gruppenbits, 0);
    EXPECT_TRUE(M.ErsteAktivierung);
    for (QFrame *P : {M.PanelAuftrag, M.PanelKunden, M.PanelFinanzen, M.PanelEnde})
        EXPECT_FALSE(P->isVisibleTo(&M)) << P->objectName().toStdString();
    // tiles stacked below the banner, one pixel apart; panels beside them
    EXPECT_EQ(M.PanAuftrag->y(), M.Panel2->y() + M.Panel2->height() + 1);
    EXPECT_EQ(M.PanKunden->y(), M.PanAuftrag->y() + M.PanAuftrag->height() + 1);
    EXPECT_EQ(M.PanelEnde->x(), M.PanEnde->x() + M.PanEnde->width() + 1);
    EXPECT_EQ(M.PanelAuftrag->height(), M.PanEnde->y() + M.PanEnde->height() - M.PanAuftrag->y());
    // button column: tops 12, 12 + pitch, ...
    const int Abstand = M.BitBtnAufMani1->y() - M.BitBtnAufErfass->y();
    EXPECT_EQ(M.BitBtnAufErfass->y(), 12);
    EXPECT_EQ(M.BitBtnAufScan->y(), 12 + 5 * Abstand);
    EXPECT_EQ(M.BitBtnkunForm->y(), 12 + 4 * Abstand);
}

TEST(MainWindow, FinanceTileBeforeLogOnShowsItsPanelDisabledAndEndWorks)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    M.PanFinanzenClick();
    EXPECT_TRUE(M.PanelFinanzen->isVisibleTo(&M));
    EXPECT_FALSE(M.PanelFinanzen->isEnabled());
    M.PanEndeClick();
    EXPECT_TRUE(M.PanelEnde->isVisibleTo(&M));
    EXPECT_FALSE(M.PanelFinanzen->isVisibleTo(&M));
    EXPECT_TRUE(M.BtnClose->isEnabled());
}

TEST(MainWindow, ClosingAsksOnlyWhenExportFilesWait)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    const QString Ausgang = W.Temp.path() + "/ToServer/";
    QDir().mkpath(Ausgang);
    ToServerDir = Ausgang;
    Answers({});
    EXPECT_TRUE(M.FormCloseQuery());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());

    QFile Datei(Ausgang + "0100_0001.ex3");
    ASSERT_TRUE(Datei.open(QIODevice::WriteOnly));
    Datei.close();
    const QString Frage = "Es sind noch Daten vorhanden, die zum HUB geschickt werden sollten.\n"
                          "Möchten Sie die Daten vor dem Programmende noch versenden?";
    Answers({Result(mrCancel)});
    EXPECT_FALSE(M.FormCloseQuery());
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(QString(DialogSeam::Shown()[0].text).replace("\r\n", "\n"), Frage);
    Answers({Result(mrNo)});
    EXPECT_TRUE(M.FormCloseQuery());
    // Yes: the transfer runs and the window stays open
    Answers({Result(mrYes), Result(mrOk)});
    EXPECT_FALSE(M.FormCloseQuery());
    EXPECT_EQ(DialogSeam::Shown().size(), 2);
    DialogSeam::SetScript(nullptr);
    ToServerDir.clear();
}

TEST(MainWindow, FirstActivationWarnsAndLogsOnWithoutDatabase)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    SettingKuerzel.clear();
    ReplKennung = "abc_kmod";
    Answers({Result(mrOk), Result(mrOk), Result(mrCancel)});
    M.FormActivate();
    ReplKennung.clear();
    const QStringList Gezeigt = ShownKinds();
    ASSERT_EQ(Gezeigt.size(), 3);
    EXPECT_TRUE(Gezeigt[0].startsWith("Die Kennung Ihrer Exportdateien ist ungültig !"));
    EXPECT_TRUE(Gezeigt[1].startsWith("Bevor Sie mit dem Programm arbeiten können,"));
    EXPECT_EQ(Gezeigt[2], "TFAnmeld");
    EXPECT_EQ(M.LabelHinweis->text(), "Bitte Stammdaten aus HUB holen !");
    EXPECT_FALSE(M.ErsteAktivierung);
    EXPECT_TRUE(M.Terminiert()) << "cancelling the log-on ends the program";
    DialogSeam::SetScript(nullptr);
}

TEST(MainWindow, TextsFitTheirControls)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    AktMaName = "Chefin Groß";
    AktMaStatus = 5;
    M.SetMenuRights(5, true);
    M.PanAuftragClick();
    M.show();
    for (QPushButton *B : M.findChildren<QPushButton *>())
        EXPECT_LE(B->sizeHint().width(), B->width()) << B->text().toStdString();
    for (QLabel *L : {M.laAuftrag, M.laKunden, M.laFinanzen, M.laEnde, M.PanelAnmelden})
        EXPECT_LE(L->sizeHint().width(), L->width()) << L->text().toStdString();
    // a picture of the window for a person to look at
    M.grab().save(QDir(TestTempRoot()).filePath("TFMain.png"));
    M.hide();
}
