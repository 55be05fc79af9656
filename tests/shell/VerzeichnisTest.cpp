// The folder picker "Verzeichnispfad".

#include "DiensteSicherung.h"
#include "platform/dialogs/DialogSeam.h"
#include "shell/StartObjekte.h"
#include "shell/UVerzeichnis.h"
#include "exchange/replication/ReplDienste.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Verzeichnis, StartsInTheFolderAndGivesTheChoice)
{
    QTemporaryDir T;
    QDir(T.path()).mkpath("Export/RAS");
    const QString Start = T.filePath("Export");
    QString Gesehen, Titel;
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        auto *F = qobject_cast<TFVerzeichnis *>(Dlg);
        Gesehen = F ? F->GewaehlterPfad() : QString();
        Titel = F ? F->laTitel->text() : QString();
        auto *Frage = Dlg->findChild<QLabel *>("laFrage");
        EXPECT_EQ(Frage ? Frage->text() : QString(), QString::fromUtf8("Wählen Sie den Verzeichnispfad für:"));
        Rec.reply = T.filePath("Export/RAS");
        return int(QDialog::Accepted);
    });
    QString Pfad = Start;
    EXPECT_TRUE(SelectVerzeichnis(Pfad, "Export-Verzeichnis"));
    EXPECT_EQ(Gesehen, QDir(Start).absolutePath());
    EXPECT_EQ(Titel, "Export-Verzeichnis");
    EXPECT_EQ(Pfad, T.filePath("Export/RAS"));

    // a folder that does not exist: the default folder, and Cancel keeps the path
    DialogSeam::SetScript([&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        Gesehen = qobject_cast<TFVerzeichnis *>(Dlg)->GewaehlterPfad();
        return int(QDialog::Rejected);
    });
    Pfad = T.filePath("gibtsnicht");
    EXPECT_FALSE(SelectVerzeichnis(Pfad, "Import-Verzeichnis"));
    EXPECT_EQ(Pfad, T.filePath("gibtsnicht"));
    EXPECT_EQ(Gesehen, QDir::homePath());
    DialogSeam::SetScript(nullptr);

    // the shell hands it to the replication windows
    const ShellTest::DiensteSicherung Sicherung; // put back at the end
    VerbindeReplDienste();
    EXPECT_TRUE(bool(ReplDienste.Verzeichniswahl));
    EXPECT_TRUE(bool(ReplDienste.PlzOrtWahl));
}
