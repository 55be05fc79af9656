/*
 * Lets the user pick one text out of a list handed in by the caller. Init fills the list and the
 * header, ShowModal runs the dialog and returns how it was closed, and Eintrag then reads the
 * selection straight from the list widget. Because Eintrag looks at the selection and not at the
 * button pressed, a caller has to test the result of ShowModal for mrOk first.
 */
#include "masterdata/UFahrerWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFFahrerWahl::TFFahrerWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FFahrerWahl");
    setWindowTitle("Fahrer wählen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    LabelHeader = new QLabel(this);
    LabelHeader->setObjectName("LabelHeader");
    ListBox = new QListWidget(this);
    ListBox->setObjectName("ListBox");
    BitBtnOK = new QPushButton("&OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnAbbrechen = new QPushButton("&Abbrechen", this);
    BitBtnAbbrechen->setObjectName("BitBtnAbbrechen");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BitBtnOK);
    Knoepfe->addWidget(BitBtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(LabelHeader);
    Haupt->addWidget(ListBox);
    Haupt->addLayout(Knoepfe);
    resize(260, 320);
    ScaleFormToScreen(this);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtnAbbrechen);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFFahrerWahl::Init(const QStringList &Eintraege, const QString &Vorgabe, const QString &Header)
{
    ListBox->clear();
    ListBox->addItems(Eintraege);
    // indexOf gives the first match, or -1 when Vorgabe is not listed: with A, B, C the preset C
    // selects row 2 and an unknown one row 0. An empty list stays without a selection.
    const int Zeile = Eintraege.indexOf(Vorgabe);
    if (!Eintraege.isEmpty())
        ListBox->setCurrentRow(Zeile >= 0 ? Zeile : 0);
    LabelHeader->setText(Header);
    ListBox->setFocus();
}

QString TFFahrerWahl::Eintrag() const
{
    const QListWidgetItem *I = ListBox->currentItem();
    // Without a current item, as after Init with an empty list, the result is an empty string.
    return I ? I->text() : QString();
}

int TFFahrerWahl::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFFahrerWahl";
    Rec.caption = windowTitle();
    Rec.text = LabelHeader->text();
    Rec.buttons = {"&OK", "&Abbrechen"};
    return DialogSeam::Exec(this, Rec);
}
