/*
 * Lets the user tick six special services, kept as bits in an int, and enter an amount for them.
 * EditSonderIntern creates the window, hands the old values to Init, runs it modally and after OK
 * reads Ergebnis and Betrag back. Boxen pairs the check boxes with their bits, and the other
 * methods loop over it. AuftragBits, set by Init, marks the services that belong to the order:
 * BoxClick holds them fixed and Ergebnis leaves them out.
 */
#include "shipping/USonderIntern.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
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

TFSonderIntern::TFSonderIntern(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FSonderIntern");
    setWindowTitle("Sonderleistungen eingeben");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A box made through this lambda is also entered in Boxen and has its click connected, so it
    // is laid out, loaded and returned without further code.
    auto Box = [this](const char *Name, const QString &Text, int Bit) {
        auto *B = new QCheckBox(Text, this);
        B->setObjectName(Name);
        Boxen << TBox{B, Bit};
        connect(B, &QCheckBox::clicked, this, [this, B] { BoxClick(B); });
        return B;
    };
    CheckAnfahrt2 = Box("CheckAnfahrt2", "&2. Anfahrt", 0x80);
    CheckWartezeit = Box("CheckWartezeit", "&Wartezeit", 0x4000);
    CheckDayDirekt = Box("CheckDayDirekt", "&Day Direkt", 0x40000);
    CheckMesse = Box("CheckMesse", "&Messeservice", 0x1);
    CheckNachnahme = Box("CheckNachnahme", "&Nachnahme", 0x800);
    CheckPersoenlich = Box("CheckPersoenlich", "&Persönliche Übergabe", 0x8);
    LabelBetrag = new QLabel("&Betrag", this);
    EditBetrag = new TNumField("#####.##", this);
    EditBetrag->setObjectName("EditBetrag");
    LabelBetrag->setBuddy(EditBetrag);
    LabelHinweis = new QLabel("(Der Batrag addiert sich zum Grundtarif)", this);
    BitBtnOK = new QPushButton("OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnAbbrechen = new QPushButton("Abbrechen", this);
    BitBtnAbbrechen->setObjectName("BitBtnAbbrechen");

    auto *Gitter = new QGridLayout;
    for (int i = 0; i < Boxen.size(); ++i)
        Gitter->addWidget(Boxen[i].Box, i / 2, i % 2);
    auto *Betrag = new QHBoxLayout;
    Betrag->addWidget(LabelBetrag);
    Betrag->addWidget(EditBetrag);
    Betrag->addWidget(LabelHinweis);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BitBtnOK);
    Knoepfe->addWidget(BitBtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Sonderleistungen", this));
    Haupt->addLayout(Gitter);
    Haupt->addLayout(Betrag);
    Haupt->addLayout(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtnAbbrechen);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Has to run before the window shows, since later clicks are judged by AuftragBits. With Intern
// 0x81 and Auftrag 0x80, "2. Anfahrt" becomes partially checked in red, because the order wins
// over Intern, and "Messeservice" checked in black.
void TFSonderIntern::Init(int Intern, int Auftrag, double Betrag)
{
    AuftragBits = Auftrag;
    for (const TBox &B : Boxen) {
        const bool ImAuftrag = (Auftrag & B.Bit) != 0;
        B.Box->setTristate(ImAuftrag);
        B.Box->setCheckState(ImAuftrag ? Qt::PartiallyChecked
                                       : ((Intern & B.Bit) != 0 ? Qt::Checked : Qt::Unchecked));
        SetzeSchriftFarbe(B.Box, ImAuftrag ? Farben::Rot : Farben::Schwarz);
    }
    // Without internal services an amount passed in is dropped and the field starts at 0.
    EditBetrag->SetAsFloat(Intern != 0 ? Betrag : 0);
    ZeigeBetrag();
}

void TFSonderIntern::BoxClick(QCheckBox *Box)
{
    for (const TBox &B : Boxen)
        if (B.Box == Box && (AuftragBits & B.Bit) != 0) {
            ShowMessageBox("Diese Sonderleistung ist bereits im Auftrag festgelegt !", mtInformation, mbOK);
            // Qt has already moved the box from partially checked to checked when clicked arrives,
            // so it is put back here. setCheckState does not emit clicked, so this does not call
            // itself again.
            Box->setCheckState(Qt::PartiallyChecked);
            break;
        }
    ZeigeBetrag();
}

void TFSonderIntern::ZeigeBetrag()
{
    // The amount shows as soon as one service outside the order is checked; partially checked does
    // not count.
    bool Sichtbar = false;
    for (const TBox &B : Boxen)
        if (B.Box->checkState() == Qt::Checked && (AuftragBits & B.Bit) == 0)
            Sichtbar = true;
    for (QWidget *W : {static_cast<QWidget *>(LabelBetrag), static_cast<QWidget *>(EditBetrag),
                       static_cast<QWidget *>(LabelHinweis)})
        W->setVisible(Sichtbar);
}

int TFSonderIntern::Ergebnis() const
{
    // Only bits that have a box can come back: Intern 0x3 with no order bits gives 0x1 when
    // nothing is clicked.
    int Bits = 0;
    for (const TBox &B : Boxen)
        if (B.Box->checkState() == Qt::Checked)
            Bits |= B.Bit;
    return Bits & ~AuftragBits;
}

double TFSonderIntern::Betrag() const { return EditBetrag->AsFloat(); }

int TFSonderIntern::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFSonderIntern";
    Rec.caption = windowTitle();
    Rec.buttons = {"OK", "Abbrechen"};
    return DialogSeam::Exec(this, Rec);
}

bool EditSonderIntern(int &Intern, int Auftrag, double &Betrag, int, const QString &)
{
    TFSonderIntern F(QApplication::activeWindow());
    F.Init(Intern, Auftrag, Betrag);
    // On cancel Intern and Betrag keep the caller's values.
    if (F.ShowModal() != mrOk)
        return false;
    Intern = F.Ergebnis();
    Betrag = F.Betrag();
    return true;
}
