/*
 * Asks whether an order's changes are to be saved and whether the label is printed with them.
 * AskAuftragSpeichern builds the dialog on the stack, runs it through DialogSeam::Exec and turns
 * the modal result and the check box into its answer. The buttons end the dialog with the mr codes
 * instead of Qt's accepted and rejected, and reject() is overridden to match.
 */
#include "orders/UFrageAuftragspeichern.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFFrageAuftragspeichern::TFFrageAuftragspeichern(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FFrageAuftragspeichern");
    setWindowTitle("Bestätigen Sie bitte");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LabelFrage = new QLabel("Sollen die Änderungen gespeichert werden ?", this);
    CBSollDrucken = new QCheckBox("Das &Label wird gedruckt", this);
    CBSollDrucken->setObjectName("CBSollDrucken");
    CBSollDrucken->setChecked(true);
    BtnJa = new QPushButton("&Ja", this);
    BtnJa->setObjectName("BtnJa");
    BtnNein = new QPushButton("&Nein", this);
    BtnNein->setObjectName("BtnNein");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    // Enter presses the focused button, otherwise "&Ja"; Escape is "&Abbruch"
    BtnJa->setDefault(true);

    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnJa);
    KnopfLayout->addWidget(BtnNein);
    KnopfLayout->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Bestätigen Sie bitte", this));
    Haupt->addWidget(LabelFrage);
    Haupt->addWidget(CBSollDrucken);
    Haupt->addWidget(Knoepfe);

    // clicked reports user action and not setChecked, so presetting the box from code leaves the
    // focus alone.
    connect(CBSollDrucken, &QCheckBox::clicked, this, &TFFrageAuftragspeichern::CBSollDruckenClick);
    connect(BtnJa, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNein, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// After the box is changed, the next Space or Enter answers "&Ja" instead of switching the box
// again.
void TFFrageAuftragspeichern::CBSollDruckenClick() { BtnJa->setFocus(); }

// Qt calls this for Escape and for the window's close button; the base version would end with 0
// instead of mrCancel.
void TFFrageAuftragspeichern::reject() { done(mrCancel); }

int AskAuftragSpeichern(bool &Drucken)
{
    TFFrageAuftragspeichern F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFFrageAuftragspeichern";
    Rec.caption = F.windowTitle();
    Rec.text = F.LabelFrage->text();
    Rec.buttons = {"&Ja", "&Nein", "&Abbruch"};
    int Res = DialogSeam::Exec(&F, Rec);
    if (Res == 0)
        Res = mrCancel; // closed without an answer
    // Written on every path, so the caller's old value does not survive: "&Nein" with the box
    // still ticked gives false.
    Drucken = (Res == mrYes || Res == mrOk) && F.CBSollDrucken->isChecked();
    return Res;
}
