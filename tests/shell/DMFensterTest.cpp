// The windows that the shell hands to the data module: the administrator
// prompt is its log-on window, both fields empty, the password never in what
// is shown; the place choice is the master data's window; the pick-up
// transfer is not in this version and says so.

#include "DiensteSicherung.h"
#include "ShellTestSupport.h"

#include "base/Msgdlg.h"
#include "base/NichtVerfuegbar.h"
#include "data/DMFenster.h"
#include "shell/StartObjekte.h"
#include "shipping/ULabelDruck.h"

#include <QColor>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ShellTest;

TEST(DMFenster, AdminPromptStartsEmptyAndNeverShowsThePassword)
{
    const DiensteSicherung Sicherung; // put back at the end
    VerbindeDMFenster();
    ASSERT_TRUE(AdminAnmeldung);
    QString NameBeimOeffnen = "x", KennwortBeimOeffnen = "x";
    Answers({[&](QDialog *Dlg, DialogSeam::DialogRecord &) {
        auto *F = qobject_cast<TFAnmeld *>(Dlg);
        if (!F)
            return 2;
        NameBeimOeffnen = F->EditBenutzer->text();
        KennwortBeimOeffnen = F->EditPasswort->text();
        EXPECT_EQ(F->EditPasswort->echoMode(), QLineEdit::Password);
        return LogOnAnswer(Dlg, "admin", "Neu5Kennwort");
    }});
    QString Benutzer = "sa", Passwort = "Vask6183Lino"; // the log-on in use
    EXPECT_TRUE(AdminAnmeldung(Benutzer, Passwort, "SQL-Admin"));
    EXPECT_TRUE(KennwortBeimOeffnen.isEmpty()) << "the password in use is not put into the field";
    EXPECT_TRUE(NameBeimOeffnen.isEmpty());
    EXPECT_EQ(Benutzer, "admin");
    EXPECT_EQ(Passwort, "Neu5Kennwort");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_EQ(DialogSeam::Shown().first().kind, "TFAnmeld");
    EXPECT_EQ(DialogSeam::Shown().first().text, "SQL-Admin:");
    EXPECT_FALSE(DialogSeam::Shown().first().text.contains("Vask6183Lino"));

    // cancelled: nothing changes
    Answers({Result(mrCancel)});
    EXPECT_FALSE(AdminAnmeldung(Benutzer, Passwort, "NCL"));
    EXPECT_EQ(Benutzer, "admin");
    EXPECT_EQ(Passwort, "Neu5Kennwort");

    DialogSeam::SetScript(nullptr);
}

TEST(DMFenster, PlaceChoiceIsTheWindowAndPickUpTransferIsConnected)
{
    const DiensteSicherung Sicherung; // put back at the end
    VerbindeDMFenster();
    ASSERT_TRUE(OrtWahlFenster && VorgangLabelsDruck && AbholAuftragTransfer);
    // answered without the window: the preselected place
    Answers({Result(mrOk), Result(mrOk)});
    int Gewaehlt = -1;
    EXPECT_TRUE(OrtWahlFenster({"Bad A", "Bad B"}, 1, QColor(Qt::red), Gewaehlt));
    EXPECT_EQ(Gewaehlt, 1);
    // no station database here: nothing sent, the document's failure reported
    EXPECT_FALSE(AbholAuftragTransfer("000100000001", true)) << "nothing counts as sent";
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFOrtWahl");
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Bad A\nBad B");
    EXPECT_TRUE(DialogSeam::Shown()[1].text.startsWith("Fehler beim Ausdruck der Abholung/WL:"))
        << DialogSeam::Shown()[1].text.toStdString();
    DialogSeam::SetScript(nullptr);
}
