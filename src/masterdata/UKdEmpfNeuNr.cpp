/*
 * Settles which sub-database or customer number range a new row belongs to, and returns the next
 * free number for it. GetNeueKdEmpfNr and SelectSubStation first check whether there is anything
 * to choose and show the dialog only then. The constructor fills the box with the stations, an
 * Init method sets texts and mode, and BtnOKClick puts the answer into SubId or Ab. The callers
 * read those fields only after Zeige has returned mrOk.
 */
#include "masterdata/UKdEmpfNeuNr.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TFKdEmpfNeuNr::TFKdEmpfNeuNr(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKdEmpfNeuNr");
    setWindowTitle(QString::fromUtf8("Neuer Kunde/Empfänger"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelTitel = new TPanel(QString(), this);
    PanelTitel->SetFarbe(Farben::Navy);
    PanelTitel->setMinimumHeight(48);
    LabelText = new QLabel(PanelTitel);
    LabelText->setObjectName("LabelText");
    LabelText->setAlignment(Qt::AlignCenter);
    LabelText->setWordWrap(true);
    SetzeSchriftFarbe(LabelText, Farben::Weiss);
    auto *TL = new QVBoxLayout(PanelTitel);
    TL->addWidget(LabelText);
    CBox = new QComboBox(this);
    CBox->setObjectName("CBox");
    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbruch);
    auto *L = new QVBoxLayout(this);
    L->addWidget(PanelTitel);
    L->addWidget(CBox);
    L->addLayout(Knoepfe);
    resize(380, 150);
    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    connect(BtnOK, &QPushButton::clicked, this, &TFKdEmpfNeuNr::BtnOKClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFKdEmpfNeuNr::BtnAbbruchClick);

    // the sub-database list, its first entry chosen
    CBox->addItems(DM ? DM->SubDBListe : QStringList());
    if (CBox->count() > 0)
        CBox->setCurrentIndex(0);
}

// Changes only the mode flag and the texts and relies on the station list from the constructor, so
// it belongs on a freshly built dialog.
void TFKdEmpfNeuNr::InitStationsModus(const QString &Art)
{
    FNummernkreis = false;
    setWindowTitle("Neuen " + Art + " anlegen");
    LabelText->setText(QString::fromUtf8("Wählen Sie die Station aus, für die Sie den neuen ") + Art +
                       QString::fromUtf8(" anlegen möchten:"));
}

// Replaces the stations with two fixed entries. Their order matters: BtnOKClick tells the ranges
// apart by index alone.
void TFKdEmpfNeuNr::InitNummernkreisModus()
{
    FNummernkreis = true;
    CBox->clear();
    // The German locale groups the digits, so a range start of 50000 would read "50.000".
    CBox->addItems({"Standard", "Nummernkreis ab " + QLocale(QLocale::German, QLocale::Germany).toString(NummernkreisKunde)});
    CBox->setCurrentIndex(0);
    LabelText->setText(QString::fromUtf8("Wählen Sie die Nummernkreis aus"));
}

// Only the field of the current mode is written; the other keeps its 0. In station mode the
// position in the box is translated into an id, so the entries must stay in the order of
// DM->SubDBListe.
void TFKdEmpfNeuNr::BtnOKClick()
{
    if (FNummernkreis)
        Ab = CBox->currentIndex() == 1 ? NummernkreisKunde : 0;
    else
        SubId = DM->GetSubIdFromItemIndex(CBox->currentIndex());
    done(mrOk);
}

// Answering No leaves the dialog open with the selection unchanged.
void TFKdEmpfNeuNr::BtnAbbruchClick()
{
    if (ShowMessageBox(QString::fromUtf8("Wenn Sie jetzt abbrechen,\r\nkönnen Sie auch keinen neuen Satz anlegen !"
                                         "\r\n\r\nMöchten Sie trotzdem abbrechen ?"),
                       mtConfirmation, mbYes | mbNo) == mrYes)
        done(mrCancel);
}

namespace {

// Caption and text are copied from the widgets at this point, so they must be set before the call.
int Zeige(TFKdEmpfNeuNr &F)
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKdEmpfNeuNr";
    Rec.caption = F.windowTitle();
    Rec.text = F.LabelText->text();
    Rec.buttons = {"&OK", "&Abbruch"};
    return DialogSeam::Exec(&F, Rec);
}

} // namespace

int GetNeueKdEmpfNr(bool Kunde, int &SubId)
{
    const QString Tabelle = Kunde ? QStringLiteral("Firmen") : QStringLiteral("Empfaenger");
    const QString Feld = Kunde ? QStringLiteral("FaNr") : QStringLiteral("EmpfId");
    int Ab = 0;
    // The range question goes first and is for customers only; SubId then stays as the caller
    // passed it. A recipient skips it even when a second range is configured.
    if (NummernkreisKunde > 0 && Kunde) {
        TFKdEmpfNeuNr F(QApplication::activeWindow());
        F.InitNummernkreisModus();
        if (Zeige(F) != mrOk)
            return 0;
        Ab = F.Ab;
    } else if (DM->SubDBListe.size() < 2) {
        // With fewer than two entries there is no choice, so the own sub-database replaces the
        // caller's value without a dialog.
        SubId = GetSubModId();
    } else {
        TFKdEmpfNeuNr F(QApplication::activeWindow());
        F.InitStationsModus(Kunde ? QStringLiteral("Kunden") : QString::fromUtf8("Empfänger"));
        if (Zeige(F) != mrOk)
            return 0;
        SubId = F.SubId;
    }
    // Ab is nonzero only if the second range was picked; stations and "Standard" both search with
    // 0.
    return DM->GetNextFreeNr(Tabelle, Feld, SubId, Kunde, Ab);
}

int SelectSubStation(const QString &Titel, const QString &Text)
{
    if (!DM->HatSubDBs || DM->SubDBListe.size() <= 1)
        return GetSubModId();
    TFKdEmpfNeuNr F(QApplication::activeWindow());
    // No Init method is called: a new dialog already holds the stations and is in station mode, so
    // only the caller's texts are set.
    F.setWindowTitle(Titel);
    F.LabelText->setText(Text);
    if (Zeige(F) != mrOk)
        return -1;
    return F.SubId;
}
