/*
 * Asks for a customer number in two small dialogs, each wrapped in a function that builds it,
 * fills in a suggestion and runs it through DialogSeam. The OK handlers check the entry and store
 * it in Nummer before they close the window, so a rejected entry keeps it open. InputPartnerKdNr
 * returns the number or 0, while InputKundenNummer also demands that no customer has it yet and
 * reports through its reference. DialogSeam can answer without the window, so both compare
 * F.result() with the returned code to see whether the window itself was confirmed.
 */
#include "masterdata/UKundenNummer.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "masterdata/StammHilfen.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace StammHilfen;

TFPartnerKdNr::TFPartnerKdNr(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPartnerKdNr");
    setWindowTitle("Kundennummer eingeben");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    EditKdNr = Feld(this, "EditKdNr", 9);
    BtnOK = Knopf(this, "BtnOK", "&OK");
    BtnAbbruch = Knopf(this, "BtnAbbruch", "&Abbruch");
    auto *Felder = new QFormLayout;
    Felder->addRow("Kundennr.:", EditKdNr);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Kundennummer eingeben", this));
    Haupt->addLayout(Felder);
    Haupt->addLayout(Knoepfe);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);
    connect(EditKdNr, &QLineEdit::textChanged, this, &TFPartnerKdNr::EditKdNrChange);
    connect(BtnOK, &QPushButton::clicked, this, &TFPartnerKdNr::BtnOKClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] {
        Nummer = 0;
        done(mrCancel);
    });
}

// Runs on each change of the text: "12a" does not convert, brings the message and empties the
// field. The clear() triggers this handler again, and the test for an empty text ends that second
// call.
void TFPartnerKdNr::EditKdNrChange()
{
    const QString T = EditKdNr->text();
    bool Zahl = false;
    T.toInt(&Zahl);
    if (T.isEmpty() || Zahl)
        return;
    ShowMessageBox("Sie dürfen nur Ziffern eingeben !", mtWarning, mbOK);
    EditKdNr->clear();
}

void TFPartnerKdNr::BtnOKClick()
{
    if (EditKdNr->text().trimmed().isEmpty()) {
        ShowMessageBox("Sorry, aber eine Nummer müssen Sie schon eingeben oder abbrechen !", mtInformation, mbOK);
        return;
    }
    Nummer = EditKdNr->text().trimmed().toInt();
    done(mrOk);
}

int InputPartnerKdNr(int Vorschlag)
{
    TFPartnerKdNr F(QApplication::activeWindow());
    {
        // Keeps EditKdNrChange from running on the preset. The block ends before the dialog
        // starts, so typed text is checked.
        const QSignalBlocker Sperre(F.EditKdNr);
        F.EditKdNr->setText(QString::number(Vorschlag));
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFPartnerKdNr";
    Rec.caption = F.windowTitle();
    Rec.text = F.EditKdNr->text();
    Rec.buttons = {"&OK", "&Abbruch"};
    // Starts as the suggestion, so a reply that leaves it unchanged yields the suggested number.
    QString Antwort = F.EditKdNr->text();
    const int Res = DialogSeam::ExecWithReply(&F, Rec, Antwort);
    if (Res != mrOk)
        return 0;
    // Nummer is valid only if BtnOKClick ran. The reply used otherwise becomes 0 for text such as
    // "abc" or a negative number, the same value as for a cancel.
    if (F.result() == mrOk)
        return F.Nummer;
    // a script that answers without the window names the number
    return std::max(0, Antwort.trimmed().toInt());
}

TFKundenNummer::TFKundenNummer(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKundenNummer");
    setWindowTitle("Neue Kundennummer");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    LabelText = new QLabel("Geben Sie eine eindeutige Nummer ein:", this);
    EditNummer = Feld(this, "EditNummer", 5);
    // At most five digits, so 99999 is the highest number. Empty text and zeros get past the
    // validator and are caught in BtnOKClick.
    EditNummer->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), EditNummer));
    BtnOK = Knopf(this, "BtnOK", "&OK");
    BtnOK->setDefault(true);
    BtnAbbruch = Knopf(this, "BtnAbbruch", "&Abbruch");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(LabelText);
    Haupt->addWidget(EditNummer);
    Haupt->addLayout(Knoepfe);
    connect(BtnOK, &QPushButton::clicked, this, &TFKundenNummer::BtnOKClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFKundenNummer::BtnOKClick()
{
    // Empty text converts to 0, so this one test covers both nothing typed and "0". Leading zeros
    // are dropped: "00042" becomes 42.
    const int Nr = EditNummer->text().trimmed().toInt();
    if (Nr < 1) {
        ShowMessageBox("Sie müssen eine gültige Nummer eingeben!", mtInformation, mbOK);
        return;
    }
    QString Name;
    // Name starts empty, and a name still empty after the lookup means the number is free.
    DM->GetFaName(Nr, Name);
    if (!Name.isEmpty()) {
        ShowMessageBox("Diese Nummer ist bereits an Kunde " + Name + " vergeben!", mtInformation, mbOK);
        return;
    }
    Nummer = Nr;
    done(mrOk);
}

bool InputKundenNummer(int &Nummer)
{
    TFKundenNummer F(QApplication::activeWindow());
    // No signal blocker is needed here, because nothing is connected to this field's textChanged.
    F.EditNummer->setText(QString::number(Nummer));
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKundenNummer";
    Rec.caption = F.windowTitle();
    Rec.text = F.EditNummer->text();
    Rec.buttons = {"&OK", "&Abbruch"};
    // An mrOk that did not come from the window counts as a cancel, since the number would not
    // have been through BtnOKClick. The caller's Nummer then keeps its value.
    if (DialogSeam::Exec(&F, Rec) != mrOk || F.result() != mrOk)
        return false;
    Nummer = F.Nummer;
    return true;
}
