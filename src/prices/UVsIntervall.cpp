/*
 * Lets the user edit the insurance tariff held in global variables and writes it to the settings
 * file. Loading copies the globals into the fields, and saving copies them back before the file is
 * written. In between, an event filter turns focus changes into checks that keep the five
 * intervals free of gaps and show a row only once the row above it has a value. Change signals set
 * Geaendert, which decides whether closing asks first; FLaden mutes them during loading.
 */
#include "prices/UVsIntervall.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Regionaltarif.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Uses German notation whatever the system locale, so 1234.5 becomes "1.234,50".
QString Fmt2(double Wert) { return QLocale(QLocale::German, QLocale::Germany).toString(Wert, 'f', 2); }
} // namespace

TFVsIntervall::TFVsIntervall(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FVsIntervall");
    setWindowTitle("Versicherung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(460, 300);

    QFrame *Titel = MakeTitelPanel("Tarife für Versicherung", this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    auto *G = new QGridLayout(Panel1);
    NumFieldFreiBis = new TNumField("###,###.##", Panel1);
    NumFieldFreiBis->setObjectName("NumFieldFreiBis");
    Edit1 = new QLineEdit("Kostenfrei", Panel1);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->installEventFilter(this);
    G->addWidget(new QLabel("Warenwert", Panel1), 0, 0);
    G->addWidget(new QLabel("bis", Panel1), 0, 1);
    G->addWidget(NumFieldFreiBis, 0, 2);
    G->addWidget(new QLabel("EUR", Panel1), 0, 3);
    G->addWidget(Edit1, 0, 4, 1, 2);
    // Grid row 0 holds the free limit, so interval n sits in row n + 1 and its object names also
    // count from 1.
    for (int n = 0; n < 5; ++n) {
        VsIntVall[n] = new TNumField("###,###.##", Panel1);
        VsIntVall[n]->setObjectName(QString("VsIntVall%1").arg(n + 1));
        VsIntVall[n]->installEventFilter(this);
        VSBetrag[n] = new TNumField("####.##", Panel1);
        VSBetrag[n]->setObjectName(QString("VSBetrag%1").arg(n + 1));
        VSArt[n] = new QComboBox(Panel1);
        VSArt[n]->setObjectName(QString("VSArt%1").arg(n + 1));
        VSArt[n]->addItems({"Festbetrag", "Prozent", "Promill"});
        // Adding items to an empty combo box selects the first one; -1 restores "nothing chosen",
        // which VSArtEnter and saving test for.
        VSArt[n]->setCurrentIndex(-1);
        VSArt[n]->installEventFilter(this);
        laAb[n] = new QLabel("ab", Panel1);
        laEUR[n] = new QLabel("EUR", Panel1);
        G->addWidget(laAb[n], n + 1, 1);
        G->addWidget(VsIntVall[n], n + 1, 2);
        G->addWidget(laEUR[n], n + 1, 3);
        G->addWidget(VSBetrag[n], n + 1, 4);
        G->addWidget(VSArt[n], n + 1, 5);
        connect(VsIntVall[n], &TNumField::Change, this, [this] { if (!FLaden) Geaendert = true; });
        connect(VSBetrag[n], &TNumField::Change, this, [this] { if (!FLaden) Geaendert = true; });
        connect(VSArt[n], &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) Geaendert = true; });
    }
    connect(NumFieldFreiBis, &TNumField::Change, this, [this] { if (!FLaden) Geaendert = true; });
    // The empty row below the last interval takes the spare height, so the visible rows stay
    // together at the top.
    G->setRowStretch(6, 1);

    BitBtn8 = new QPushButton("Beenden", this);
    BitBtn8->setObjectName("BitBtn8");
    BitBtn7 = new QPushButton("Abbrechen", this);
    BitBtn7->setObjectName("BitBtn7");
    QFrame *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addStretch(1);
    for (QPushButton *B : {BitBtn8, BitBtn7}) {
        // Otherwise Enter in a number field could press one of these buttons.
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Titel);
    Haupt->addWidget(Panel1, 1);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtn7);
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });

    // FormCreate: a branch looks at the tariff but does not change it
    ScaleFormToScreen(this);
    // Only the panel is disabled; both buttons lie outside it, so the window can still be closed.
    Panel1->setEnabled(StatTyp != QChar('Z'));
}

// Watches focus without consuming it: every event still goes on to the base class and the field.
bool TFVsIntervall::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::FocusIn) {
        // The read-only field passes the focus on. The call is queued so that it runs after the
        // current focus change is finished.
        if (Obj == Edit1)
            QMetaObject::invokeMethod(this, [this] { focusNextChild(); }, Qt::QueuedConnection);
        for (int n = 0; n < 5; ++n) {
            if (Obj == VsIntVall[n])
                VsIntVallEnter(n);
            if (Obj == VSArt[n])
                VSArtEnter(n);
        }
    } else if (Ev->type() == QEvent::FocusOut) {
        // The check is queued as well, because it may open a message box or move the focus itself.
        for (int n = 0; n < 5; ++n)
            if (Obj == VsIntVall[n])
                QMetaObject::invokeMethod(this, [this, n] { VsIntVallExit(n); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(Obj, Ev);
}

// Must run before the window is shown, as the constructor leaves the fields unfilled.
void TFVsIntervall::FormShow()
{
    Geaendert = false;
    LadeIntervalle();
}

void TFVsIntervall::LadeIntervalle()
{
    // the fields signal their changes; filling them is no change of the user
    FLaden = true;
    NumFieldFreiBis->SetAsFloat(VersicherungFreiBisEuro);
    for (int n = 0; n < 5; ++n) {
        const VersicherungIntervallRec &I = VersicherungIntervalle[n];
        VsIntVall[n]->SetAsFloat(I.Intervall);
        VSBetrag[n]->SetAsFloat(I.Betrag);
        // Stored kinds 1 to 3 map to list entries 0 to 2, so kind 2 selects "Prozent"; any other
        // number leaves the box without a choice.
        VSArt[n]->setCurrentIndex(I.Art >= 1 && I.Art <= 3 ? I.Art - 1 : -1);
    }
    FLaden = false;
    NumFieldFreiBis->setFocus();
    ZeigeZeilen();
}

void TFVsIntervall::ZeigeVsZeile(int n)
{
    const bool An = VsIntVall[n]->AsFloat() > 0;
    VSBetrag[n]->setVisible(An);
    VSArt[n]->setVisible(An);
}

void TFVsIntervall::ZeigeZeilen()
{
    // Runs from top to bottom so that a gap cascades: if row 2 is empty, row 3 is zeroed and
    // hidden, which in the next pass does the same to row 4, and then to row 5.
    for (int n = 0; n < 5; ++n) {
        ZeigeVsZeile(n);
        if (n < 4) {
            // isHidden rather than isVisible, because this also runs before the window is shown,
            // when isVisible is still false for every field.
            const bool Naechste = VsIntVall[n]->AsFloat() > 0 && !VsIntVall[n]->isHidden();
            if (!Naechste)
                VsIntVall[n + 1]->SetAsFloat(0);
            for (QWidget *W : {static_cast<QWidget *>(VsIntVall[n + 1]), laAb[n + 1], laEUR[n + 1]})
                W->setVisible(Naechste);
        }
    }
}

// Remembers whether the interval was empty on entry, so that leaving can tell a new value from an
// edited one.
void TFVsIntervall::VsIntVallEnter(int n) { FWarLeer = !(VsIntVall[n]->AsFloat() > 0); }

void TFVsIntervall::VsIntVallExit(int n)
{
    // The first interval is measured against the free limit, later ones against the row above.
    const double Vorher = n == 0 ? NumFieldFreiBis->AsFloat() : VsIntVall[n - 1]->AsFloat();
    PruefeIntervall(VsIntVall[n], Vorher, VsIntVall[n]->AsFloat());
    // After a first entry the focus goes straight to the amount, which ZeigeZeilen has just made
    // visible.
    if (FWarLeer && VsIntVall[n]->AsFloat() > 0 && VSBetrag[n]->isVisible())
        VSBetrag[n]->setFocus();
}

// Vorher and Wert are passed as numbers read beforehand, since ZeigeZeilen may zero fields.
void TFVsIntervall::PruefeIntervall(TNumField *Feld, double Vorher, double Wert)
{
    ZeigeZeilen();
    // An empty interval is allowed; it simply ends the list.
    if (!(Wert > 0))
        return;
    if (Vorher == 0) {
        ShowMessageBox("Die Intervalle müssen lückenlos sein !", mtError, mbCancel);
        Feld->SetAsFloat(0);
        ZeigeZeilen();
        Feld->setFocus();
        FWarLeer = false;
        return;
    }
    // With a free limit of 500, a first interval of 400 is refused. The value stays in the field
    // for correction.
    if (Wert < Vorher) {
        ShowMessageBox("Sie müssen einen Wert eingeben, der größer als " + Fmt2(Vorher) + " ist !", mtError, mbCancel);
        Feld->setFocus();
        // Since the value is still positive, VsIntVallExit would otherwise move the focus on to
        // the amount.
        FWarLeer = false;
    }
}

// Entering a box without a choice picks "Festbetrag"; this counts as a change.
void TFVsIntervall::VSArtEnter(int n)
{
    if (VSArt[n]->currentIndex() < 0)
        VSArt[n]->setCurrentIndex(0);
}

// Gives false, after an error message, when the settings file cannot be written.
bool TFVsIntervall::SpeichereIntervalle()
{
    VersicherungFreiBisEuro = NumFieldFreiBis->AsFloat();
    for (int n = 0; n < 5; ++n) {
        VersicherungIntervallRec &I = VersicherungIntervalle[n];
        I.Intervall = VsIntVall[n]->AsFloat();
        I.Betrag = VSBetrag[n]->AsFloat();
        // a kind never chosen is a fixed amount, as the file reads it back
        I.Art = uint8_t(VSArt[n]->currentIndex() < 0 ? 1 : VSArt[n]->currentIndex() + 1);
    }
    TIniFile Ini(IniDateiName);
    if (!WriteVersicherung(Ini)) {
        ErrorBox("Die Einstellungsdatei " + IniDateiName + " kann nicht geschrieben werden.\n" + Ini.LetzterFehler());
        return false;
    }
    return true;
}

void TFVsIntervall::BitBtn8Click()
{
    if (!Geaendert) {
        done(mrCancel);
        return;
    }
    // Cancel matches neither branch below, so the window stays open with its entries.
    const int A = ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo | mbCancel);
    if (A == mrYes) {
        SpeichereIntervalle();
        done(mrOk);
    } else if (A == mrNo) {
        done(mrCancel);
    }
}

// Escape and the window's close box also arrive here, through reject().
void TFVsIntervall::BitBtn7Click()
{
    if (!Geaendert) {
        // Calls done directly, because reject() would lead back into this method.
        done(mrCancel);
        return;
    }
    if (ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo | mbCancel) == mrNo)
        done(mrCancel);
}

// The result is mrOk only after the user answered Yes in BitBtn8Click.
bool ShowVsIntervall()
{
    TFVsIntervall F;
    F.FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFVsIntervall";
    Rec.caption = F.windowTitle();
    Rec.text = "Tarife für Versicherung";
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
