#include "shell/ErsterMitarbeiter.h"

#include "base/Msgdlg.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "shell/UMain.h"
#include "shell/WindowGlobals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFErsterMitarbeiter::TFErsterMitarbeiter(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FErsterMitarbeiter");
    setWindowTitle("Erster Mitarbeiter");
    auto *Hinweis = new QLabel("In dieser Station ist noch kein Mitarbeiter angelegt.\n"
                               "Bitte legen Sie den ersten Mitarbeiter (Stationsleitung) an.",
                               this);
    EditAnmeld = new QLineEdit(this);
    EditAnmeld->setMaxLength(8);
    EditName = new QLineEdit(this);
    EditName->setMaxLength(40);
    EditPasswort = new QLineEdit(this);
    EditPasswort2 = new QLineEdit(this);
    for (QLineEdit *E : {EditPasswort, EditPasswort2}) {
        E->setMaxLength(10);
        E->setEchoMode(QLineEdit::Password);
        E->setStyleSheet("lineedit-password-character: 42");
    }
    BitBtnOK = new QPushButton("OK", this);
    BitBtnCancel = new QPushButton("Abbrechen", this);

    auto *Form = new QFormLayout;
    Form->addRow("Benutzer", EditAnmeld);
    Form->addRow("Name", EditName);
    Form->addRow("Passwort", EditPasswort);
    Form->addRow("Passwort (Wiederholung)", EditPasswort2);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BitBtnOK);
    Knoepfe->addWidget(BitBtnCancel);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Hinweis);
    Haupt->addLayout(Form);
    Haupt->addLayout(Knoepfe);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFErsterMitarbeiter::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TFErsterMitarbeiter::EingabePruefen()
{
    QString Meldung;
    QLineEdit *Feld = nullptr;
    if (EditAnmeld->text().length() < 2) {
        Meldung = "Ihr Benutzername muß mindestens 2 Zeichen lang sein!";
        Feld = EditAnmeld;
    } else if (EditName->text().trimmed().isEmpty()) {
        Meldung = "Bitte geben Sie den Namen des Mitarbeiters ein.";
        Feld = EditName;
    } else if (EditPasswort->text().isEmpty()) {
        Meldung = "Bitte geben Sie ein Passwort ein.";
        Feld = EditPasswort;
    } else if (EditPasswort->text() != EditPasswort2->text()) {
        Meldung = "Die beiden Passwörter stimmen nicht überein.";
        Feld = EditPasswort2;
    }
    if (Meldung.isEmpty())
        return true;
    ShowMessageBox(Meldung, mtInformation, mbOK, 0);
    Feld->setFocus();
    return false;
}

void TFErsterMitarbeiter::BitBtnOKClick()
{
    if (EingabePruefen())
        done(mrOk);
}

bool ErsterMitarbeiterGefragt = false;

bool PruefeErstenMitarbeiter()
{
    if (ErsterMitarbeiterGefragt || !DM->MitarbeiterTabelleLeer())
        return false;
    ErsterMitarbeiterGefragt = true;
    TFErsterMitarbeiter Form;
    // centred on the main window, as the log-on window that follows
    if (FMain) {
        Form.adjustSize();
        Form.move(FMain->frameGeometry().center() - QPoint(Form.width() / 2, Form.height() / 2));
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFErsterMitarbeiter";
    Rec.caption = Form.windowTitle();
    Rec.buttons = {"OK", "Abbrechen"};
    if (DialogSeam::Exec(&Form, Rec) != mrOk)
        return false;
    return DM->LegeMitarbeiterAn(Form.EditAnmeld->text(), Form.EditName->text().trimmed(), Form.EditPasswort->text(), 5);
}
