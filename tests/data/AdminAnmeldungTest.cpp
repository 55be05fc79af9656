// The administrator log-on window of the system scripts.
#include "base/Msgdlg.h"
#include "data/AdminAnmeldung.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(AdminAnmeldung, WindowStartsEmptyAndNeverShowsThePassword)
{
    QString NameBeimOeffnen = "x", KennwortBeimOeffnen = "x";
    DialogSeam::ClearShown();
    DialogSeam::SetScript([&](QDialog *d, DialogSeam::DialogRecord &) {
        auto *Name = d->findChild<QLineEdit *>("EditName");
        auto *Kennwort = d->findChild<QLineEdit *>("EditPasswort");
        if (!Name || !Kennwort)
            return int(QDialog::Rejected);
        NameBeimOeffnen = Name->text();
        KennwortBeimOeffnen = Kennwort->text();
        EXPECT_EQ(Kennwort->echoMode(), QLineEdit::Password);
        Name->setText("admin");
        Kennwort->setText("Neu5Kennwort");
        return int(QDialog::Accepted);
    });
    QString Benutzer = "sa", Passwort = "Vask6183Lino"; // the current log-on
    EXPECT_TRUE(AdminAnmeldung(Benutzer, Passwort, "SQL-Admin"));
    DialogSeam::SetScript(nullptr);
    EXPECT_TRUE(KennwortBeimOeffnen.isEmpty()) << "the current password is not put into the field";
    EXPECT_TRUE(NameBeimOeffnen.isEmpty());
    EXPECT_EQ(Benutzer, "admin");
    EXPECT_EQ(Passwort, "Neu5Kennwort");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_FALSE(DialogSeam::Shown().first().text.contains("Vask6183Lino"));
    EXPECT_FALSE(DialogSeam::Shown().first().text.contains("Neu5Kennwort"));

    // cancelled: nothing changes
    DialogSeam::AnswerWith({QDialog::Rejected});
    EXPECT_FALSE(AdminAnmeldung(Benutzer, Passwort, "SQL-Admin"));
    DialogSeam::SetScript(nullptr);
    EXPECT_EQ(Passwort, "Neu5Kennwort");
}
