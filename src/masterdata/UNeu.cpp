/*
 * Runs a modal prompt for one line of text. The constructor fixes caption, default text and the
 * two buttons, which end the dialog through done() with mrOk or mrCancel. The caller takes the
 * result code from ShowModal and then reads the entry from EditText, which stays filled after
 * either button.
 */
#include "masterdata/UNeu.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "masterdata/StammHilfen.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFNeu::TFNeu(const QString &Titel, const QString &Vorgabe, QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FNeu");
    setWindowTitle(Titel);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LabelTitel = new QLabel(Titel, this);
    LabelTitel->setObjectName("LabelTitel");
    LabelTitel->setAlignment(Qt::AlignCenter);
    LabelTitel->setMinimumHeight(26);
    EditText = new QLineEdit(Vorgabe, this);
    EditText->setObjectName("EditText");
    EditText->setMinimumWidth(300);
    BtnOK = StammHilfen::Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = StammHilfen::Knopf(this, "BtnAbbrechen", "Abbrechen");
    PanelKnoepfe = new QFrame(this);
    PanelKnoepfe->setAutoFillBackground(true);
    auto *Knoepfe = new QHBoxLayout(PanelKnoepfe);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(LabelTitel);
    Haupt->addWidget(EditText);
    Haupt->addWidget(PanelKnoepfe);
    SetFarbe(Farben::Silber);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    ScaleFormToScreen(this);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFNeu::SetFarbe(const QColor &Farbe)
{
    SetzeHintergrund(LabelTitel, Farbe);
    SetzeHintergrund(PanelKnoepfe, Farbe);
    // QColor::lightness runs from 0 to 255, so a grey of 192 gets black letters, while a dark red
    // of 128,0,0 with lightness 64 gets white.
    SetzeSchriftFarbe(LabelTitel, Farbe.lightness() < 128 ? Farben::Weiss : Farben::Schwarz);
}

void TFNeu::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // Queued so that the focus is set once the show event is finished. With EditText as context
    // the call is dropped if the field dies first.
    QTimer::singleShot(0, EditText, [this] { EditText->setFocus(); });
}

int TFNeu::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFNeu";
    Rec.caption = windowTitle();
    Rec.text = EditText->text();
    return DialogSeam::Exec(this, Rec);
}
