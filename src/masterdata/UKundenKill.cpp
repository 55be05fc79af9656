/*
 * Deletes one customer in a dialog of its own. DeleteKunde builds the window, loads the record
 * through Init and shows the window only when that worked. The confirmed click on "Löschen" hands
 * the loaded record and a set of callbacks to DM->LoescheKunde, which reports back into the memo
 * and the status label while it runs. Because the log output processes events, clicks can arrive
 * in the middle of the run, so FBeschaeftigt keeps the window open until it ends. FErgebnis then
 * decides which buttons remain and what DeleteKunde returns.
 */
#include "masterdata/UKundenKill.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "masterdata/StammHilfen.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace StammHilfen;

TFKundenKill::TFKundenKill(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKundenKill");
    setWindowTitle("Kunde wird gelöscht");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *Kopf = MakeButtonPanel(this);
    auto *KopfLayout = new QVBoxLayout(Kopf);
    auto Weiss = [Kopf](const QString &Text) {
        auto *L = new QLabel(Text, Kopf);
        SetzeSchriftFarbe(L, Farben::Weiss);
        L->setAlignment(Qt::AlignCenter);
        return L;
    };
    LabelKunde = Weiss(QString());
    LabelKunde->setObjectName("LabelKunde");
    QFont F = LabelKunde->font();
    F.setBold(true);
    LabelKunde->setFont(F);
    LabelStatus = Weiss(QString());
    LabelStatus->setObjectName("LabelStatus");
    KopfLayout->addWidget(Weiss("Der Kunde"));
    KopfLayout->addWidget(LabelKunde);
    KopfLayout->addWidget(Weiss("wird jetzt gelöscht."));
    KopfLayout->addWidget(LabelStatus);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setPlainText("Bitte beachten Sie:\n\nDie Löschung eines Kunden kann nicht rückgängig \ngemacht werden !");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "Löschen");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    BtnBeenden = Knopf(this, "BtnBeenden", "Beenden");
    // Stays hidden until a complete deletion, because its mrOk is one half of what DeleteKunde
    // takes as success.
    BtnBeenden->hide();
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addWidget(BtnLoeschen);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnAbbrechen);
    Knoepfe->addWidget(BtnBeenden);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Kopf);
    Haupt->addWidget(Memo, 1);
    Haupt->addLayout(Knoepfe);
    resize(520, 420);
    ScaleFormToScreen(this);

    connect(BtnLoeschen, &QPushButton::clicked, this, &TFKundenKill::BtnLoeschenClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] {
        if (!FBeschaeftigt)
            done(mrCancel);
    });
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// Fills FKunde, which BtnLoeschenClick later passes on unchanged, so it has to succeed before the
// window is shown.
bool TFKundenKill::Init(int FaNr)
{
    QString Fehler;
    if (!DM->LeseKundeZumLoeschen(FaNr, FKunde, Fehler)) {
        ShowMessageBox("Fehler beim Lesen des Kunden:\r\n" + Fehler, mtError, mbOK);
        return false;
    }
    LabelKunde->setText(FKunde.FaName + " (" + QString::number(FaNr) + ")");
    return true;
}

void TFKundenKill::LogZeile(const QString &Zeile)
{
    Memo->appendPlainText(Zeile);
    Memo->verticalScrollBar()->setValue(Memo->verticalScrollBar()->maximum());
    // LoescheKunde runs inside the click handler, so without this the new line would not be
    // painted until the run is over. It also delivers clicks and key presses between the steps.
    QCoreApplication::processEvents();
}

void TFKundenKill::SetStatus(const QString &Text)
{
    LabelStatus->setText(Text);
    // An empty text clears the label without leaving a blank line in the memo.
    if (!Text.isEmpty())
        LogZeile(Text);
}

void TFKundenKill::closeEvent(QCloseEvent *Ev)
{
    if (FBeschaeftigt)
        Ev->ignore();
    else
        QDialog::closeEvent(Ev);
}

// Escape comes here without passing closeEvent, so both need the check.
void TFKundenKill::reject()
{
    if (!FBeschaeftigt)
        QDialog::reject();
}

void TFKundenKill::BtnLoeschenClick()
{
    if (FBeschaeftigt)
        return;
    QApplication::beep();
    if (ShowMessageBox("Sind Sie sicher ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    Memo->clear();
    // Set before the run starts, since the first logged line already lets events in.
    FBeschaeftigt = true;
    BtnLoeschen->hide();
    TKundeLoeschenRueckrufe R;
    R.Status = [this](const QString &T) { SetStatus(T); };
    R.Log = [this](const QString &T) { LogZeile(T); };
    R.Fehler = [](const QString &Text, const QString &Meldung) {
        ShowMessageBox(Text + "\r\n" + Meldung, mtError, mbOK);
    };
    R.NachSchritt = NachSchritt;
    FErgebnis = DM->LoescheKunde(FKunde, R);
    FBeschaeftigt = false;
    // After Geloescht only "Beenden" is left. After an error neither branch applies: "Löschen"
    // stays hidden and "Abbrechen" is the way out.
    if (FErgebnis == TKundeLoeschenErgebnis::Geloescht) {
        BtnBeenden->show();
        BtnAbbrechen->hide();
    } else if (FErgebnis == TKundeLoeschenErgebnis::Abgelehnt) {
        BtnLoeschen->show(); // refused before any step: nothing ran
    }
}

bool DeleteKunde(int FaNr)
{
    TFKundenKill F(QApplication::activeWindow());
    if (!F.Init(FaNr))
        return false;
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKundenKill";
    Rec.caption = F.windowTitle();
    Rec.text = F.LabelKunde->text();
    Rec.buttons = {"Löschen", "Abbrechen"};
    // Both tests are needed: an mrOk given without a run leaves FErgebnis at its initial Fehler,
    // and the result is false.
    return DialogSeam::Exec(&F, Rec) == mrOk && F.Ergebnis() == TKundeLoeschenErgebnis::Geloescht;
}
