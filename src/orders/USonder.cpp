/*
 * Lets the user tick the special services of an order and shows an amount field beside the ticked
 * boxes that carry money. The constructor pairs each amount box with its field and its EUR label
 * in FBetraege and FEuro, and the later methods work through these pairs. Boxes and amounts are
 * filled before ShowModal, which first matches the visible fields to the ticks and then runs the
 * dialog. The result stays in the widgets and in SonderExt.
 */
#include "orders/USonder.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "orders/UWeitereSL.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFSonder *FSonder = nullptr;

TFSonder::TFSonder(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FSonder");
    setWindowTitle("Sonderleistungen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *G = new QGridLayout;
    int Zeile = 0;
    // Connects clicked, not toggled: a tick set by code does not reach BoxClick, so filling the
    // window neither moves the focus nor shows a field. FormShow catches up on the visibility.
    const auto Box = [&](const char *Name, const QString &Titel) {
        auto *B = new QCheckBox(Titel, this);
        B->setObjectName(Name);
        G->addWidget(B, Zeile++, 0);
        connect(B, &QCheckBox::clicked, this, [this, B] { BoxClick(B); });
        return B;
    };
    // Has to follow the Box call of its own box directly, because Zeile already points to the next
    // row by then. CheckBox11 lies in row 9 and leaves Zeile at 10, so its field and label go to
    // row 9.
    const auto Feld = [&](QCheckBox *B, const char *Name) {
        auto *F = new TNumField("###,###.##", this);
        F->setObjectName(Name);
        F->SetBereich(0, 100000);
        auto *L = new QLabel("EUR", this);
        G->addWidget(F, Zeile - 1, 1);
        G->addWidget(L, Zeile - 1, 2);
        FBetraege << std::make_pair(B, F);
        FEuro << std::make_pair(F, L);
        return F;
    };
    CheckBox1 = Box("CheckBox1", "Messeservice");
    CheckBox2 = Box("CheckBox2", "Adressenservice");
    CheckBox3 = Box("CheckBox3", "Verpackungsservice");
    CheckBox4 = Box("CheckBox4", "Persönliche Übergabe");
    CheckBox5 = Box("CheckBox5", "Neuer Rg.-Empfänger");
    CheckBox6 = Box("CheckBox6", "Rechnungsbearbeitung");
    CheckBox8 = Box("CheckBox8", "Fehlanfahrt");
    CheckBox9 = Box("CheckBox9", "frei belegbar");
    CheckBox10 = Box("CheckBox10", "Mehrwertsteuerfrei");
    CheckBox11 = Box("CheckBox11", "Nachnahme");
    NumFieldNN = Feld(CheckBox11, "NumFieldNN");
    CheckBoxSpaetDM = Box("CheckBoxSpaetDM", "Spätabholung");
    NumFieldSpaetDM = Feld(CheckBoxSpaetDM, "NumFieldSpaetDM");
    CheckBoxVSummeDM = Box("CheckBoxVSummeDM", "Versicherungssumme");
    NumFieldVSummeDM = Feld(CheckBoxVSummeDM, "NumFieldVSummeDM");
    CBWarteZeit = Box("CBWarteZeit", "Wartezeit");
    NumFieldWarteDM = Feld(CBWarteZeit, "NumFieldWarteDM");
    CheckBoxTier = Box("CheckBoxTier", "Tiertransport");
    CheckBoxHandel = Box("CheckBoxHandel", "Warenhandel");
    EditHandel = Feld(CheckBoxHandel, "EditHandel");
    cbBestschick = Box("cbBestschick", "KEP Bestschick");
    EdBestschick = Feld(cbBestschick, "EdBestschick");
    cbKeineAZustellung = Box("cbKeineAZustellung", "Keine Alternativzustellg.");
    cbBriefkastenOK = Box("cbBriefkastenOK", "Briefkasten erlaubt");

    BtnMehr = new QPushButton("&Mehr...", this);
    BtnMehr->setObjectName("BtnMehr");
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addWidget(BtnMehr);
    KL->addStretch();
    for (QPushButton *B : {BtnMehr, BtnOK, BtnAbbrechen}) {
        B->setAutoDefault(false);
        if (B != BtnMehr)
            KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Sonderleistungen", this));
    auto *Mitte = new QHBoxLayout;
    Mitte->setContentsMargins(8, 4, 8, 4);
    Mitte->addLayout(G);
    Haupt->addLayout(Mitte);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    Controller->EnterDrueckt = false;
    connect(BtnMehr, &QPushButton::clicked, this, &TFSonder::BtnMehrClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFSonder::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ScaleFormToScreen(this);
}

// The bits are distinct powers of two, so ticks can be joined with OR: CheckBox1 and CheckBox4
// give 0x1 | 0x8 = 0x9. A bit test on the two boxes with 0 is never true; their state has to be
// read from the box itself.
QList<TFSonder::TBox> TFSonder::Boxen() const
{
    return {{CheckBox1, 0x1},           {CheckBox2, 0x2},           {CheckBox3, 0x4},
            {CheckBox4, 0x8},           {CheckBox5, 0x10},          {CheckBox6, 0x20},
            {CheckBoxTier, 0x40},       {CheckBox8, 0x80},          {CheckBox9, 0x100},
            {CheckBoxSpaetDM, 0x200},   {CheckBoxVSummeDM, 0x400},  {CheckBox11, 0x800},
            {cbKeineAZustellung, 0x1000}, {cbBriefkastenOK, 0x2000}, {CBWarteZeit, 0x4000},
            {CheckBoxHandel, 0x80000},  {CheckBox10, 0},            {cbBestschick, 0}};
}

TNumField *TFSonder::Betrag(QCheckBox *Box) const
{
    for (const auto &[B, F] : FBetraege)
        if (B == Box)
            return F;
    return nullptr;
}

QLabel *TFSonder::Euro(TNumField *Feld) const
{
    for (const auto &[F, L] : FEuro)
        if (F == Feld)
            return L;
    return nullptr;
}

void TFSonder::SetReadOnly(bool ReadOnly)
{
    NurLesen = ReadOnly;
    for (const TBox &B : Boxen())
        B.Box->setEnabled(!ReadOnly);
    for (TNumField *F : {NumFieldSpaetDM, NumFieldVSummeDM, NumFieldWarteDM, EditHandel})
        F->setEnabled(!ReadOnly);
}

void TFSonder::FormShow()
{
    // The tick of the waiting time is derived from its amount. This comes before the loop, which
    // reads the tick to decide whether the field shows.
    CBWarteZeit->setChecked(NumFieldWarteDM->AsFloat() != 0);
    for (const auto &[B, F] : FBetraege) {
        // isHidden() tells whether the box itself was hidden; isVisible() would be false for all
        // boxes here, since the dialog is not yet on screen.
        const bool Zeigen = B->isChecked() && !B->isHidden();
        F->setVisible(Zeigen);
        Euro(F)->setVisible(Zeigen);
    }
    BtnOK->setFocus();
}

void TFSonder::BoxClick(QCheckBox *Box)
{
    TNumField *F = Betrag(Box);
    if (!F)
        return;
    F->setVisible(Box->isChecked());
    Euro(F)->setVisible(Box->isChecked());
    if (Box->isChecked()) {
        F->setFocus();
        F->selectAll();
    }
}

void TFSonder::BtnMehrClick()
{
    // The further services work on a copy that receives the current SonderExt, as this window
    // keeps that value apart from Vorgang. The changed value comes back when the call returns true
    // and the window is not read-only.
    TVorgang Kopie = Vorgang;
    Kopie.SonderExt = SonderExt;
    if (WeitereSonderleistungen(Kopie, NurLesen) && !NurLesen)
        SonderExt = Kopie.SonderExt;
}

void TFSonder::BtnOKClick()
{
    // A field hidden by unticking keeps its number, so it is zeroed here; otherwise an amount
    // could be read back for a service that is not ordered. Cancel leaves the numbers alone.
    for (const auto &[B, F] : FBetraege)
        if (!B->isChecked())
            F->SetAsFloat(0);
    done(mrOk);
}

int TFSonder::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord R;
    R.kind = "TFSonder";
    R.caption = windowTitle();
    R.buttons = {"&Mehr...", "OK", "Abbrechen"};
    return DialogSeam::Exec(this, R);
}
