// The main window: caption, banner, tiles, closing question.

#include "ShellTestSupport.h"

#include "TestHilfen.h"
#include "base/Msgdlg.h"
#include "data/SettingsTabelle.h"
#include "exchange/asciiimport/UFormatASCII.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include "data/StartAbbruch.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <stdexcept>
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

TEST(MainWindow, TileClickCountsOnReleaseAndDoubleClicksOnlyWhereTheyMay)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    M.show();
    Answers({});
    QTest::mousePress(M.PanAuftrag, Qt::LeftButton, {}, QPoint(180, 10));
    EXPECT_EQ(M.Gruppenbits, 0) << "a press alone is no click";
    QTest::mouseRelease(M.PanAuftrag, Qt::LeftButton, {}, QPoint(180, 10));
    EXPECT_EQ(M.Gruppenbits, 1);
    // let go outside the tile: no click
    QTest::mousePress(M.PanKunden, Qt::LeftButton, {}, QPoint(180, 10));
    QTest::mouseRelease(M.PanKunden, Qt::LeftButton, {}, QPoint(180, -20));
    EXPECT_EQ(M.Gruppenbits, 1);

    // double clicks: orders anywhere; customers and finance only on picture or caption
    const QPoint Rand(190, 6);
    const QPoint Bild = M.PanKunden->Bild->geometry().center();
    const QPoint Text = M.PanKunden->Caption->geometry().topLeft()
                        + QPoint(8, M.PanKunden->Caption->height() / 2);
    struct Fall {
        TTile *Tile;
        QPoint Pos;
        bool Oeffnet;
    };
    const Fall Faelle[] = {{M.PanAuftrag, Rand, true},  {M.PanKunden, Rand, false}, {M.PanKunden, Bild, true},
                           {M.PanKunden, Text, true},   {M.PanFinanzen, Rand, false}, {M.PanFinanzen, Bild, true}};
    for (const Fall &f : Faelle) {
        Answers({Result(mrOk)});
        QTest::mouseDClick(f.Tile, Qt::LeftButton, {}, f.Pos);
        EXPECT_EQ(DialogSeam::Shown().size(), f.Oeffnet ? 1 : 0) << f.Tile->objectName().toStdString();
    }
    DialogSeam::SetScript(nullptr);
    M.hide();
}

TEST(MainWindow, AnimatedMenuShowsThePanelOnMouseMove)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    M.PanFinanzenMouseMove();
    EXPECT_EQ(M.Gruppenbits, 0);
    OptMenueAnimieren = true;
    M.PanFinanzenMouseMove();
    EXPECT_EQ(M.Gruppenbits, 4);
    M.PanEndeMouseMove();
    EXPECT_EQ(M.Gruppenbits, 4) << "the end tile does nothing";
    M.PanKundenMouseMove();
    EXPECT_EQ(M.Gruppenbits, 2);
    OptMenueAnimieren = false;
}

TEST(MainWindow, ActivationInsideTheFirstActivationDoesNotRunItAgain)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    SettingKuerzel.clear();
    ReplKennung = "X_KMOD";
    NorvDebug = true;
    Answers({[&M](QDialog *, DialogSeam::DialogRecord &) {
                 M.FormActivate(); // the window is activated again while the box is up
                 return int(mrOk);
             },
             Result(mrOk), Result(mrCancel)});
    M.FormActivate();
    ReplKennung.clear();
    NorvDebug = false;
    const QStringList Gezeigt = ShownKinds();
    ASSERT_EQ(Gezeigt.size(), 3) << Gezeigt.join(" | ").toStdString();
    EXPECT_EQ(Gezeigt[2], "TFAnmeld");
    EXPECT_EQ(M.Panel2->palette().color(QPalette::Window), QColor(Qt::yellow));
    DialogSeam::SetScript(nullptr);
}

TEST(MainWindow, ScaledWindowOpensMaximisedAndTopIsForcedToZero)
{
    QTemporaryDir Temp;
    PlainStation(Temp.path());
    OptSkalieren = true;
    TFMain M;
    FMain = &M;
    FAnmeld = new TFAnmeld(&M);
    EXPECT_TRUE(M.windowState() & Qt::WindowMaximized);
    M.move(M.x(), 40);
    SettingKuerzel = "K";
    Answers({Result(mrCancel)});
    M.FormActivate();
    EXPECT_EQ(M.y(), 0);
    OptSkalieren = false;
    DialogSeam::SetScript(nullptr);
    FAnmeld = nullptr;
    FMain = nullptr;
}

TEST(MainWindow, CallCentreTimerReportsOnceAndThenStaysOff)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    const QString Ordner = W.Temp.path() + "/CC";
    QDir().mkpath(Ordner + "/Unterordner");
    CallCenterImportPfad = Ordner;
    Answers({});
    M.CCTimer->start(100000);
    M.CCTimerTimer();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty()) << "folders do not count";
    EXPECT_TRUE(M.CCTimer->isActive());
    for (const char *Name : {"a.txt", "b.imp"}) {
        QFile F(Ordner + "/" + Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    }
    Answers({Result(mrOk)});
    M.CCTimerTimer();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "2 Datei(en) aus Call Center eingetroffen !");
    EXPECT_FALSE(M.CCTimer->isActive());
    CallCenterImportPfad = W.Temp.path() + "/fehlt";
    Answers({});
    M.CCTimerTimer();
    EXPECT_TRUE(M.CCTimer->isActive()) << "a missing folder finds nothing";
    M.CCTimer->stop();
    CallCenterImportPfad.clear();
    DialogSeam::SetScript(nullptr);
}

TEST(MainWindow, AutoImportTimerFollowsItsSettingsAndWaitsForARunningImport)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    struct Fall {
        bool Aktiv;
        int Intervall;
        bool Laeuft;
    };
    for (const Fall &f : {Fall{false, 10, false}, Fall{true, 10, true}, Fall{true, 0, false}}) {
        AutoImportAktiv = f.Aktiv;
        AutoImportIntervall = f.Intervall;
        M.StartAutoImportTimer();
        EXPECT_EQ(M.TimerAutoImport->isActive(), f.Laeuft) << f.Aktiv << " " << f.Intervall;
        EXPECT_EQ(M.TimerAutoImport->interval(), f.Intervall * 60000);
    }
    // a running import is waited for, letting messages run
    M.SetAutoImportTimer(false);
    AutoImportLaeuft = true;
    QTimer::singleShot(0, [] { AutoImportLaeuft = false; });
    AutoImportIntervall = 10;
    M.StartAutoImportTimer();
    EXPECT_FALSE(AutoImportLaeuft);
    EXPECT_TRUE(M.TimerAutoImport->isActive());

    // one tick: the import runs with the timer off, then the timer is on again
    // the file the layout in the station settings names
    const QString AltIni = IniDateiName;
    IniDateiName = W.Temp.path() + "/Trambel.ini";
    QFile Ini(IniDateiName);
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write(QFile::encodeName("[Ascii-Import]\r\nDateiName=" + W.Temp.path() + "/Kunde/auftraege.csv\r\n"));
    Ini.close();
    QDir().mkpath(W.Temp.path() + "/Kunde");
    QFile Datei(W.Temp.path() + "/Kunde/auftraege.csv");
    ASSERT_TRUE(Datei.open(QIODevice::WriteOnly));
    Datei.close();
    bool WaehrendDesImports = false;
    Answers({[&](QDialog *, DialogSeam::DialogRecord &) {
        WaehrendDesImports = AutoImportLaeuft && !M.TimerAutoImport->isActive();
        return int(mrOk);
    }});
    M.TimerAutoImportTimer();
    EXPECT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(WaehrendDesImports);
    EXPECT_FALSE(AutoImportLaeuft);
    EXPECT_TRUE(M.TimerAutoImport->isActive());
    IniDateiName = AltIni;
    AutoImportAktiv = false;
    M.SetAutoImportTimer(false);
    DialogSeam::SetScript(nullptr);
}

TEST(MainWindow, TheLayoutWindowThenStartsTheAutoImportTimer)
{
    MainWindowFixture W;
    TFMain &M = *W.Main;
    const QString AltIni = IniDateiName;
    IniDateiName = W.Temp.path() + "/Trambel.ini";
    AktMaStatus = 5;
    M.SetMenuRights(5, true);
    AutoImportAktiv = false;
    M.SetAutoImportTimer(false);
    Answers({[](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFFormatASCII *>(Dlg);
        if (!F)
            return int(mrCancel);
        F->BtnAlleLinksClick();
        F->CBoxAutoImport->setChecked(true);
        F->EditIntervall->setText("3");
        F->BtnSpeichern->click();
        F->BtnEnde->click();
        return F->result();
    }});
    M.Item("meSchnittstelledefinieren")->trigger();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFFormatASCII");
    EXPECT_EQ(DialogSeam::Shown()[0].caption, "Definition der Schnittstelle");
    EXPECT_TRUE(M.TimerAutoImport->isActive());
    EXPECT_EQ(M.TimerAutoImport->interval(), 3 * 60000);
    AutoImportAktiv = false;
    M.SetAutoImportTimer(false);
    IniDateiName = AltIni;
    DialogSeam::SetScript(nullptr);
}

TEST(MainWindow, FoldersOfTheStartAreCreatedWithTheArchive)
{
    QTemporaryDir Temp;
    PlainStation(Temp.path());
    FromServerDir = Temp.path() + "/Von/";
    ToServerDir = Temp.path() + "/Nach/";
    const QString AltDaten = DatenVerzeichnis;
    DatenVerzeichnis = Temp.path() + "/Daten/";
    OptImportArchiv = true;
    {
        TFMain M;
    }
    for (const char *Unter : {"Von", "Von/Update", "Von/Save_Exx", "Von/Replik", "Von/Archive", "Nach",
                              "Daten/Clearing", "Daten/Neuigkeiten"})
        EXPECT_TRUE(QFileInfo(Temp.path() + "/" + Unter).isDir()) << Unter;
    OptImportArchiv = false;
    FromServerDir.clear();
    ToServerDir.clear();
    DatenVerzeichnis = AltDaten;
}

TEST(MainWindow, OnlyForeignProgramFilesAreDeleted)
{
    MainWindowFixture W;
    const QString Ordner = W.Temp.path() + "/Update";
    QDir().mkpath(Ordner);
    const QStringList Dateien = {"TWAutoImport.EXE", "twautoimport2.exe", "Trambel.exe", "TWUpdate.EXE",
                                 "Fremd.exe", "TWAutoImport.txt"};
    for (const QString &Name : Dateien) {
        QFile F(Ordner + "/" + Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    }
    W.Main->DeleteUnusedProgramFiles(Ordner);
    QStringList Uebrig = QDir(Ordner).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(Uebrig, (QStringList{"Fremd.exe", "TWAutoImport.txt", "TWUpdate.EXE", "Trambel.exe"}));
}

// Handlers that the message loop calls: what they throw goes no further.
TEST(MainWindow, HandlerExceptionsEndOrReportInsideTheMessageLoop)
{
    // without a running loop they are passed on
    EXPECT_THROW(TFMain::ImLauf([] { throw EStartAbbruch("Abbruch", 3); }), EStartAbbruch);
    EXPECT_THROW(TFMain::ImLauf([] { throw std::runtime_error("kaputt"); }), std::runtime_error);

    // in the loop: another exception is shown as an error
    Answers({Result(mrOk)});
    QEventLoop Schleife;
    QTimer::singleShot(0, [&] {
        TFMain::ImLauf([] { throw std::runtime_error("Datei fehlt"); });
        Schleife.quit();
    });
    Schleife.exec();
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Datei fehlt");
    DialogSeam::SetScript(nullptr);

    // a start abort ends the process with its exit code
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] {
                TFMain::ImLauf([] { throw EStartAbbruch("Fehler R-Nr: weg", 3); });
                std::exit(9);
            });
            QEventLoop Innen;
            Innen.exec();
            std::exit(8);
        },
        ::testing::ExitedWithCode(3), "");
}
