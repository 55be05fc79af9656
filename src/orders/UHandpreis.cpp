/*
 * Lets the user type a manual price and reports only whether the input was confirmed. ShowModal
 * runs the window through DialogSeam::Exec and returns mrOk or mrCancel from the buttons. The
 * price itself stays in NumFieldPreis, which this code neither presets nor clears, so the caller
 * fills it before the call and reads it afterwards.
 */
#include "orders/UHandpreis.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFHandpreis *FHandpreis = nullptr;

TFHandpreis::TFHandpreis(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FHandpreis");
    setWindowTitle("Handpreiseingabe");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    NumFieldPreis = new TNumField("#######.##", this);
    NumFieldPreis->setObjectName("NumFieldPreis");
    NumFieldPreis->SetBereich(0, 1000000);
    LabelHinweis = new QLabel(QString("Bitte beachten Sie, daß bei Handpreis \n") + "\"nur der\" generelle Rabatt \"nicht\"\n" +
                                  "berücksichtigt werden kann!",
                              this);
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    // Qt makes push buttons in a dialog auto-default; switched off, Enter in the price field does
    // not press one of them through that mechanism.
    for (QPushButton *B : {BtnOK, BtnAbbrechen})
        B->setAutoDefault(false);

    auto *Felder = new QGridLayout;
    Felder->addWidget(new QLabel("Handpreis:", this), 0, 0);
    Felder->addWidget(NumFieldPreis, 0, 1);
    Felder->addWidget(new QLabel("EUR", this), 0, 2);
    Felder->addWidget(LabelHinweis, 1, 0, 1, 3);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Handpreiseingabe", this));
    Haupt->addLayout(Felder);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ScaleFormToScreen(this);
}

void TFHandpreis::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // The zero timer sets the focus once the event loop runs again, after the show handling has
    // finished. The field is the timer's context object, so the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, NumFieldPreis, [this] { NumFieldPreis->setFocus(); });
}

int TFHandpreis::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFHandpreis";
    Rec.caption = windowTitle();
    Rec.text = LabelHinweis->text();
    Rec.buttons = {"OK", "Abbrechen"};
    return DialogSeam::Exec(this, Rec);
}
