// The whole start of a new station as the program runs it (settings, start-up,
// message loop), in a child process of its own, on a fresh SQLite file and on
// a fresh MariaDB database: the first employee is created,
// the log-on succeeds, and the main window shows with its caption, banner, tiles
// and status line at its stored placement; closing it stores the placement
// within the limits and asks nothing when no export files wait.

#include "ShellTestSupport.h"

#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/IniSettings.h"
#include "platform/ini/IniFile.h"
#include "shell/ErsterMitarbeiter.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace ShellTest;

namespace {

// A 1 x 1 GIF: the station's own banner.
const char BannerGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x00\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;";

void Pruefe(QStringList &Fehler, bool Ok, const QString &Was)
{
    if (!Ok)
        Fehler << Was;
}

// The station's settings file: on MariaDB it names the test database, on
// SQLite the default file in the data folder is used.
bool SchreibeStationsIni(const QString &Datei, const TDbConnectParams &p)
{
    if (p.Backend != TDbBackend::MariaDB)
        return true;
    QFile Ini(Datei);
    if (!Ini.open(QIODevice::WriteOnly))
        return false;
    Ini.write(QStringLiteral("[Datenbank]\r\nBackend=MariaDB\r\nServer=%1\r\nPort=%2\r\nDatenbank=%3\r\n"
                             "Benutzer=%4\r\nKennwort=%5\r\n")
                  .arg(p.Host).arg(p.Port).arg(p.DatabaseName, p.User, p.Password)
                  .toUtf8());
    return true;
}

// Runs in the child; returns the failures found.
QStringList StarteNeueStation(const QString &Ordner, const TDbConnectParams &Datenbank)
{
    QStringList Fehler;
    for (const char *Unter : {"daten/Wendrel", "config", "lock", "home"})
        QDir().mkpath(Ordner + "/" + Unter);
    qputenv("XDG_DATA_HOME", (Ordner + "/daten").toUtf8());
    qputenv("XDG_CONFIG_HOME", (Ordner + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (Ordner + "/lock").toUtf8());
    qputenv("HOME", (Ordner + "/home").toUtf8());
    {
        QFile Gif(Ordner + "/daten/Wendrel/TrambelBanner.GIF");
        if (!Gif.open(QIODevice::WriteOnly))
            return {"no banner file"};
        Gif.write(BannerGif, sizeof(BannerGif) - 1);
    }
    if (!SchreibeStationsIni(Ordner + "/daten/Wendrel/Trambel.ini", Datenbank))
        return {"no settings file"};

    QString Meldung;
    if (!LeseEinstellungen(Meldung))
        return {"settings: " + Meldung};
    {
        TIniFile Ini(LokaleIniDatei);
        Ini.WriteInteger("Main", "Left", 30);
        Ini.WriteInteger("Main", "Top", 20);
        Ini.WriteInteger("Main", "Width", 900);
        Ini.WriteInteger("Main", "Height", 720);
        Ini.WriteInteger("Main", "Status", 0);
    }

    ErsterMitarbeiterGefragt = false;
    QStringList Gezeigt;
    int BeimSchliessen = -1;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) -> int {
        Gezeigt << (Rec.kind == "MessageBox" || Rec.kind.endsWith("Box") ? Rec.text.section('\n', 0, 0) : Rec.kind);
        if (auto *F = qobject_cast<TFErsterMitarbeiter *>(Dlg)) {
            Pruefe(Fehler, (F->frameGeometry().center() - FMain->frameGeometry().center()).manhattanLength() <= 4,
                   "first-employee window not centred on the main window");
            F->EditAnmeld->setText("chef");
            F->EditName->setText("Chefin Groß");
            F->EditPasswort->setText("Ärger1");
            F->EditPasswort2->setText("Ärger1");
            F->setResult(0);
            F->BitBtnOK->click();
            return F->result();
        }
        if (qobject_cast<TFAnmeld *>(Dlg)) {
            // after the log-on has run: look at the window, then close it
            QTimer::singleShot(0, [&] {
                TFMain &M = *FMain;
                Pruefe(Fehler, M.isVisible(), "main window not visible");
                Pruefe(Fehler, M.windowTitle() == Versionstext && Versionstext.startsWith("Trambel V"),
                       "caption " + M.windowTitle());
                Pruefe(Fehler, M.geometry() == QRect(30, 20, 900, 720),
                       QString("placement %1,%2 %3x%4")
                           .arg(M.x()).arg(M.y()).arg(M.width()).arg(M.height()));
                Pruefe(Fehler, M.ImageTWare->pixmap().size() == QSize(1, 1), "banner not the station's GIF");
                for (QWidget *T : {(QWidget *)M.PanAuftrag, (QWidget *)M.PanKunden, (QWidget *)M.PanFinanzen,
                                   (QWidget *)M.PanEnde, (QWidget *)M.Panel2, (QWidget *)M.PanelAnmelden})
                    Pruefe(Fehler, T->isVisible(), T->objectName() + " not visible");
                Pruefe(Fehler, M.PanelAnmelden->text() == "Angemeldet: Chefin Groß",
                       "status line " + M.PanelAnmelden->text());
                Pruefe(Fehler, AktMaStatus == 5, "level " + QString::number(AktMaStatus));
                M.move(-50, -60);
                BeimSchliessen = Gezeigt.size();
                M.close();
            });
            return LogOnAnswer(Dlg, "chef", "Ärger1");
        }
        return mrOk;
    });

    const int Rc = RunTrambel(*qApp);
    Pruefe(Fehler, Rc == 0, "exit code " + QString::number(Rc));
    Pruefe(Fehler, Gezeigt.size() >= 3 && Gezeigt[0].startsWith("Bevor Sie mit dem Programm arbeiten können,") &&
                       Gezeigt[1] == "TFErsterMitarbeiter" && Gezeigt[2] == "TFAnmeld",
           "dialogs: " + Gezeigt.join(" | "));
    Pruefe(Fehler, BeimSchliessen == Gezeigt.size(), "closing asked: " + Gezeigt.mid(BeimSchliessen).join(" | "));
    TIniFile Ini(LokaleIniDatei);
    Pruefe(Fehler,
           Ini.ReadInteger("Main", "Left", -1) == 0 && Ini.ReadInteger("Main", "Top", -1) == 0 &&
               Ini.ReadInteger("Main", "Width", -1) == 900 && Ini.ReadInteger("Main", "Height", -1) == 720,
           "stored placement " + Ini.ReadString("Main", "Left", "") + "," + Ini.ReadString("Main", "Top", ""));
    return Fehler;
}

} // namespace

class FullStart : public ::testing::TestWithParam<TDbBackend> {};

TEST_P(FullStart, NewStationLogsOnAndShowsTheMainWindowAtItsPlacement)
{
    const TestDatabase Db(GetParam());
    QTemporaryDir Temp(QDir(TestTempRoot()).filePath("start-XXXXXX"));
    ASSERT_TRUE(Temp.isValid());
    const QString Ordner = Temp.path();
    EXPECT_EXIT(
        {
            const QStringList Fehler = StarteNeueStation(Ordner, Db.Params());
            for (const QString &F : Fehler)
                std::fprintf(stderr, "%s\n", F.toUtf8().constData());
            std::fflush(nullptr);
            std::_Exit(Fehler.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    // the station and its first employee are in the database the settings name
    TDbConnectParams Station = Db.Params();
    if (GetParam() == TDbBackend::SQLite)
        Station.FilePath = Ordner + "/daten/Wendrel/Trambel.db";
    TestVerbindung V(Station);
    EXPECT_EQ(V.Wert("SELECT COUNT(*) FROM Setting").toInt(), 1);
    EXPECT_EQ(V.Wert("SELECT MaName FROM Mitarbei WHERE MAAnmeld = 'chef'").toString(), "Chefin Groß");
}

INSTANTIATE_DB_TEST_SUITE(FullStart);
