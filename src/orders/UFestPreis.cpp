/*
 * Edits the fixed price and the insurance costs of one order in a small modal window. The check
 * box governs everything: it enables both amounts and decides whether the price must be above 0
 * before saving is possible. EditFestpreis fills the controls, runs the check box handler once to
 * bring them into line, and copies the values back only after a valid save.
 */
#include "orders/UFestPreis.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFFestpreis::TFFestpreis(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FFestpreis");
    setWindowTitle("Festpreis");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CBoxFestpreis = new QCheckBox("Festpreis verwenden", this);
    CBoxFestpreis->setObjectName("CBoxFestpreis");
    EdFestPreis = new TNumField("#######.##", this);
    EdFestPreis->setObjectName("EdFestPreis");
    EdVersicherung = new TNumField("#######.##", this);
    EdVersicherung->setObjectName("EdVersicherung");
    // The range admits 0 and negative amounts; the demand for a positive price comes from
    // PruefeSpeichern alone, and the insurance costs have no such test.
    for (TNumField *F : {EdFestPreis, EdVersicherung})
        F->SetBereich(-9999999.0, 9999999.99);
    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    for (QPushButton *B : {BtnSpeichern, BtnAbbruch})
        B->setAutoDefault(false);

    auto *Felder = new QGridLayout;
    Felder->addWidget(CBoxFestpreis, 0, 0, 1, 2);
    Felder->addWidget(new QLabel("Festpreis", this), 1, 0);
    Felder->addWidget(EdFestPreis, 1, 1);
    Felder->addWidget(new QLabel("Versicherungskosten", this), 2, 0);
    Felder->addWidget(EdVersicherung, 2, 1);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnSpeichern);
    KnopfLayout->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Festpreis", this));
    Haupt->addLayout(Felder);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);

    // clicked fires for the user's clicks but not for setChecked, so code that sets the box must
    // call the handler itself, as EditFestpreis does.
    connect(CBoxFestpreis, &QCheckBox::clicked, this, &TFFestpreis::CBoxFestpreisClick);
    connect(EdFestPreis, &TNumField::textChanged, this, &TFFestpreis::PruefeSpeichern);
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFFestpreis::CBoxFestpreisClick()
{
    EdFestPreis->setEnabled(CBoxFestpreis->isChecked());
    EdVersicherung->setEnabled(CBoxFestpreis->isChecked());
    PruefeSpeichern();
}

// Without a fixed price saving is always possible, since the amount is then ignored. With the box
// ticked, 0 blocks the button and 0.01 releases it.
void TFFestpreis::PruefeSpeichern()
{
    BtnSpeichern->setEnabled(!CBoxFestpreis->isChecked() || EdFestPreis->AsFloat() > 0);
}

// Without a fixed price the fields start at 0 whatever the caller passes, so the -1 stored for
// that case never shows up in them. When the result is false, all three references keep their
// values.
bool EditFestpreis(bool &Fixed, double &FestPreis, double &VersicherungsKosten, int Left, int Top)
{
    TFFestpreis F(QApplication::activeWindow());
    F.CBoxFestpreis->setChecked(Fixed);
    F.EdFestPreis->SetAsFloat(Fixed ? FestPreis : 0);
    F.EdVersicherung->SetAsFloat(Fixed ? VersicherungsKosten : 0);
    F.CBoxFestpreisClick();
    F.adjustSize();
    F.move(Left, Top);

    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFFestpreis";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&Speichern", "&Abbruch"};
    // a fixed price of 0 cannot be saved, however the window was closed
    if (DialogSeam::Exec(&F, Rec) != mrOk || !F.BtnSpeichern->isEnabled())
        return false;
    Fixed = F.CBoxFestpreis->isChecked();
    if (Fixed) {
        FestPreis = F.EdFestPreis->AsFloat();
        VersicherungsKosten = F.EdVersicherung->AsFloat();
    } else {
        // Amounts still standing in the disabled fields are dropped; -1 cannot be mistaken for a
        // saved fixed price, which is above 0.
        FestPreis = -1.0;
        VersicherungsKosten = -1.0;
    }
    return true;
}
