// The administrator prompt of the system scripts: its own small log-on window.

#include "data/AdminAnmeldung.h"

#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The log-on window of the administrator prompt: name and password, both
// empty at the start.
bool AdminAnmeldFenster(QString &Benutzer, QString &Passwort, const QString &Modul)
{
    QDialog Dlg;
    Dlg.setObjectName(QStringLiteral("TFAnmeld"));
    Dlg.setWindowTitle(QStringLiteral("Anmeldung ") + Modul);
    auto *Layout = new QFormLayout(&Dlg);
    auto *Titel = new QLabel(Modul, &Dlg);
    Titel->setStyleSheet(QStringLiteral("background-color: red; color: white; font-weight: bold; padding: 4px;"));
    Layout->addRow(Titel);
    auto *EditName = new QLineEdit(&Dlg);
    EditName->setObjectName(QStringLiteral("EditName"));
    auto *EditPasswort = new QLineEdit(&Dlg);
    EditPasswort->setObjectName(QStringLiteral("EditPasswort"));
    EditPasswort->setEchoMode(QLineEdit::Password);
    Layout->addRow(QStringLiteral("Name:"), EditName);
    Layout->addRow(QStringLiteral("Kennwort:"), EditPasswort);
    auto *Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dlg);
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbruch"));
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dlg, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dlg, &QDialog::reject);
    Layout->addRow(Buttons);

    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFAnmeld");
    Rec.caption = Dlg.windowTitle();
    Rec.text = Modul;
    Rec.buttons = {QStringLiteral("OK"), QStringLiteral("Abbruch")};
    const int r = DialogSeam::Exec(&Dlg, Rec);
    if (r != QDialog::Accepted && r != mrOk)
        return false;
    Benutzer = EditName->text();
    Passwort = EditPasswort->text();
    return true;
}

} // namespace

TAdminAnmeldung AdminAnmeldung = AdminAnmeldFenster;
