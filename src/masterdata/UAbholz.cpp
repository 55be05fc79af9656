/*
 * Edits a customer's weekly pick-up times in one modal window that is kept between uses. ShowModal
 * lets FormShow load the row into Zeiten and the controls, runs the dialog, and tidies up
 * afterwards. Loading may create the row, noted in NeuAngelegt, so each way out other than OK has
 * to delete such a row again. OK either writes Zeiten back or, with no day ticked, deletes the
 * row. FBeendet tells ShowModal whether one of the buttons has already dealt with that.
 */
#include "masterdata/UAbholz.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UKundenWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

// Created by the first ShowAbholzeiten and reused, so FormShow has to reset whatever an earlier
// showing left behind.
TFAbholz *FAbholz = nullptr;

namespace {
const char *const Tagesnamen[TFAbholz::Wochentage] = {"Montag", "Dienstag", "Mittwoch",
                                                       "Donnerstag", "Freitag", "Samstag"};
} // namespace

TFAbholz::TFAbholz(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FAbholz");
    setWindowTitle("Abholzeiten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelTitel = new TPanel("Kundenverwaltung - Abholzeiten", this);
    PanelTitel->setObjectName("PanelTitel");
    PanelTitel->SetFarbe(Farben::Navy);
    PanelTitel->SetSchriftFarbe(Farben::Weiss);
    PanelTitel->setMinimumHeight(30);

    auto *Tage = new QGridLayout;
    Tage->addWidget(new QLabel("Zeit von:", this), 0, 1);
    Tage->addWidget(new QLabel("Zeit bis:", this), 0, 2);
    Tage->addWidget(new QLabel("Adresse", this), 0, 3);
    for (int t = 0; t < Wochentage; ++t) {
        CheckTag[t] = new QCheckBox(Tagesnamen[t], this);
        CheckTag[t]->setObjectName(QString("Check") + TAbholZeiten::Praefix(t));
        ComboVon[t] = new QComboBox(this);
        ComboBis[t] = new QComboBox(this);
        ComboVon[t]->setObjectName(QString("Combo") + TAbholZeiten::Praefix(t) + "Von");
        ComboBis[t]->setObjectName(QString("Combo") + TAbholZeiten::Praefix(t) + "Bis");
        for (QComboBox *C : {ComboVon[t], ComboBis[t]})
            C->setMaxVisibleItems(20);
        EditAdresse[t] = new QLineEdit(this);
        EditAdresse[t]->setObjectName(QString("Edit") + TAbholZeiten::Praefix(t) + "A");
        EditAdresse[t]->setMaxLength(1);
        EditAdresse[t]->setMaximumWidth(40);
        // Lets through one digit or nothing; the range 1 to 3 is checked by EditAdresseExit.
        EditAdresse[t]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]?"), EditAdresse[t]));
        EditAdresse[t]->installEventFilter(this);
        Tage->addWidget(CheckTag[t], t + 1, 0);
        Tage->addWidget(ComboVon[t], t + 1, 1);
        Tage->addWidget(ComboBis[t], t + 1, 2);
        Tage->addWidget(EditAdresse[t], t + 1, 3);
        // clicked comes only from the user, not from setChecked, which is why FormShow calls
        // CheckTagClick itself.
        connect(CheckTag[t], &QCheckBox::clicked, this, [this, t] { CheckTagClick(t); });
    }
    auto *Legende = new QVBoxLayout;
    for (const char *T : {"1 = Hauptadresse", "2 = Abholadresse 1", "3 = Abholadresse 2"})
        Legende->addWidget(new QLabel(T, this));
    Legende->addStretch();
    auto *Mitte = new QHBoxLayout;
    Mitte->addLayout(Tage);
    Mitte->addSpacing(16);
    Mitte->addLayout(Legende);

    BtnOK = StammHilfen::Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = StammHilfen::Knopf(this, "BtnAbbrechen", "Abbrechen");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte);
    Haupt->addLayout(Knoepfe);
    Controller = new TEntryController(this);
    ScaleFormToScreen(this);
    connect(BtnOK, &QPushButton::clicked, this, &TFAbholz::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFAbholz::BtnAbbrechenClick);
}

// Checks an address number when its field loses the focus. FPruefend keeps the message box, which
// takes the focus itself, from starting a second check, and isVisible skips the focus loss of a
// closing window.
bool TFAbholz::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::FocusOut)
        for (int t = 0; t < Wochentage; ++t)
            if (Obj == EditAdresse[t] && !FPruefend && isVisible() && !EditAdresseExit(t)) {
                // The focus is still moving during FocusOut, so setting it back waits until the
                // event loop runs again.
                QTimer::singleShot(0, EditAdresse[t], [E = EditAdresse[t]] { E->setFocus(); });
                break;
            }
    return QDialog::eventFilter(Obj, Ev);
}

void TFAbholz::ZeigeZeit(QComboBox *Box, const QTime &Zeit)
{
    if (!Zeit.isValid()) {
        // A day without a stored time shows the first entry, 06:00:00, and OK then saves that
        // time.
        Box->setCurrentIndex(0);
        return;
    }
    const QString Text = Zeit.toString("hh:mm:ss");
    int i = Box->findText(Text);
    if (i < 0) {
        // kept as stored, in its place among the others
        for (i = 0; i < Box->count() && Box->itemText(i) < Text; ++i) {
        }
        Box->insertItem(i, Text);
    }
    Box->setCurrentIndex(i);
}

bool TFAbholz::FormShow()
{
    FBeendet = false;
    // the lists anew: a time off the list that an earlier showing added goes
    for (int t = 0; t < Wochentage; ++t)
        for (QComboBox *C : {ComboVon[t], ComboBis[t]}) {
            C->clear();
            // Quarter hours from 06:00 to 22:00, counted in minutes: 360 to 1320, which makes 65
            // entries. The lists must be filled before ZeigeZeit looks for the stored times.
            for (int m = 6 * 60; m <= 22 * 60; m += 15)
                C->addItem(QTime(m / 60, m % 60).toString("hh:mm:ss"));
        }
    if (!DM->LeseAbholZeiten(AktKundenNr, Zeiten, NeuAngelegt))
        return false;
    for (int t = 0; t < Wochentage; ++t) {
        const TAbholZeiten::TTag &T = Zeiten.Tag[t];
        CheckTag[t]->setChecked(T.Abholung);
        ZeigeZeit(ComboVon[t], T.Von);
        ZeigeZeit(ComboBis[t], T.Bis);
        EditAdresse[t]->setText(QString::number(T.Adresse));
        // Enables or greys the time boxes to match the tick just set.
        CheckTagClick(t);
    }
    CheckTag[0]->setFocus();
    return true;
}

// The times of an unticked day are greyed but keep their values, and OK stores them too.
void TFAbholz::CheckTagClick(int Tag)
{
    ComboVon[Tag]->setEnabled(CheckTag[Tag]->isChecked());
    ComboBis[Tag]->setEnabled(CheckTag[Tag]->isChecked());
}

bool TFAbholz::EditAdresseExit(int Tag)
{
    // An empty field reads as 0 and so fails like any other number outside 1 to 3.
    const int Nr = EditAdresse[Tag]->text().toInt();
    if (Nr >= 1 && Nr <= 3)
        return true;
    FPruefend = true;
    ShowMessageBox("Sie müssen eine Adress-Nr. von 1 bis 3 eingeben!", mtError, mbOK);
    FPruefend = false;
    return false;
}

// Saves in three steps: no day ticked deletes the row, then all addresses are checked, and only
// then is Zeiten filled and written. A bad address therefore leaves Zeiten as loaded.
void TFAbholz::BtnOKClick()
{
    bool Irgendeiner = false;
    for (int t = 0; t < Wochentage; ++t)
        Irgendeiner = Irgendeiner || CheckTag[t]->isChecked();
    // a customer without pick-up days keeps no row
    if (!Irgendeiner) {
        DM->LoescheAbholZeiten(Zeiten.FaNr);
        FBeendet = true;
        done(mrOk);
        return;
    }
    // Unticked days are checked too, since their address number is stored as well. The first bad
    // one gets the focus and stops the saving.
    for (int t = 0; t < Wochentage; ++t)
        if (!EditAdresseExit(t)) {
            EditAdresse[t]->setFocus();
            return;
        }
    for (int t = 0; t < Wochentage; ++t) {
        TAbholZeiten::TTag &T = Zeiten.Tag[t];
        T.Abholung = CheckTag[t]->isChecked();
        T.Von = QTime::fromString(ComboVon[t]->currentText(), "hh:mm:ss");
        T.Bis = QTime::fromString(ComboBis[t]->currentText(), "hh:mm:ss");
        T.Adresse = EditAdresse[t]->text().toInt();
    }
    // When writing fails the window stays open with the entries, and FBeendet stays false so that
    // a later close still removes a new row.
    if (DM->SchreibeAbholZeiten(Zeiten)) {
        FBeendet = true;
        done(mrOk);
    }
}

void TFAbholz::BtnAbbrechenClick()
{
    // Only a row created on this showing goes; one that existed before is left unchanged.
    if (NeuAngelegt)
        DM->LoescheAbholZeiten(Zeiten.FaNr);
    FBeendet = true;
    done(mrCancel);
}

int TFAbholz::ShowModal()
{
    if (!FormShow())
        return mrCancel;
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAbholz";
    Rec.caption = windowTitle();
    Rec.text = QString::number(AktKundenNr);
    // Blocks until the window is closed. Rec describes the dialog by its kind, its title and the
    // customer number.
    const int Res = DialogSeam::Exec(this, Rec);
    // closed otherwise than by its buttons: as "Abbrechen"
    if (!FBeendet && NeuAngelegt)
        DM->LoescheAbholZeiten(Zeiten.FaNr);
    return Res;
}

void ShowAbholzeiten()
{
    if (!FAbholz)
        FAbholz = new TFAbholz(nullptr);
    FAbholz->ShowModal();
}
