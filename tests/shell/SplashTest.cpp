// The splash window, its progress steps and the start-up failure message, in process.
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "platform/dialogs/DialogSeam.h"
#include "shell/Splash.h"
#include "shell/Startup.h"
#include "shell/WindowGlobals.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

TEST(Splash, StepsStationLinesAndPlace)
{
    OptSkalieren = false;
    FSplash = new TFSplash();
    EXPECT_EQ(FSplash->LabelStarte->text(), "Starte");
    // empty postcode and town: a single blank
    FSplash->SetStationInfo("Station Nord", "Hafenstraße 1", QString() + " " + QString());
    EXPECT_EQ(FSplash->LStName->text(), "Station Nord");
    EXPECT_EQ(FSplash->LStAdr->text(), "Hafenstraße 1");
    EXPECT_EQ(FSplash->LStPLZOrt->text(), " ");
    for (int i = 0; i < 4; ++i)
        SplashStep();
    EXPECT_EQ(FSplash->LabelStarte->text(), "Starte. . . . ");
    // centred on the screen, also without a window manager
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((FSplash->geometry().center() - bild.center()).manhattanLength(), 2);
    EXPECT_FALSE(FSplash->property("Scaled").toBool());
    delete FSplash;
    FSplash = nullptr;
    SplashStep(); // without a splash: nothing happens

    OptSkalieren = true; // [Konfiguration] Skalieren
    TFSplash skaliert;
    EXPECT_TRUE(skaliert.property("Scaled").toBool());
    OptSkalieren = false;
}

TEST(Startup, FailureMessageHasTwoLines)
{
    DialogSeam::ClearShown();
    qsizetype zeilen = -1;
    DialogSeam::SetScript([&zeilen](QDialog *d, DialogSeam::DialogRecord &) {
        if (auto *box = qobject_cast<TMessageBox *>(d))
            zeilen = box->Layout.lines.size();
        return int(mrCancel);
    });
    EXPECT_EQ(ZeigeStartFehler("Die Datenbank ist nicht erreichbar."), 1);
    DialogSeam::SetScript(nullptr);
    EXPECT_EQ(zeilen, 2);
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    const auto &rec = DialogSeam::Shown()[0];
    EXPECT_EQ(rec.text, Versionstext + " kann nicht geladen werden:\nDie Datenbank ist nicht erreichbar.");
    EXPECT_EQ(rec.dlgType, mtError);
    EXPECT_EQ(rec.buttons, QStringList({"Ab&bruch"}));
}
