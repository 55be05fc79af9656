/*
 * Dialog for creating, changing and deleting vehicles, with the data module DM doing the reading
 * and writing. The combo picks a vehicle by name and CBFahrzeugeChange loads it into the fields.
 * KfzID holds the number of the vehicle shown, or 0 for none; Neu and Geaendert tell whether there
 * is something to save. New, close and cancel first go through FrageSpeichern, which may save or
 * stop the action. After creating or deleting, DM's list is reloaded before the combo is refilled
 * from it.
 */
#include "prices/UEditKfzTab.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFEditKfzTab::TFEditKfzTab(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FEditKfzTab");
    setWindowTitle("Verwaltung Fahrzeuge");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CBFahrzeuge = new QComboBox(this);
    CBFahrzeuge->setObjectName("CBFahrzeuge");
    CBFahrzeuge->setMinimumWidth(260);
    laID = new QLabel(this);
    laID->setObjectName("laID");
    EdKurztext = new QLineEdit(this);
    EdKurztext->setObjectName("EdKurztext");
    EdKurztext->setMaxLength(5);
    EdBezeichnung = new QLineEdit(this);
    EdBezeichnung->setObjectName("EdBezeichnung");
    EdBezeichnung->setMaxLength(30);
    auto *Felder = new QGridLayout;
    Felder->setContentsMargins(9, 9, 9, 9);
    Felder->addWidget(new QLabel("Fahrzeug", this), 0, 0);
    Felder->addWidget(CBFahrzeuge, 0, 1, 1, 2);
    Felder->addWidget(new QLabel("Nummer", this), 1, 0);
    Felder->addWidget(laID, 1, 1);
    Felder->addWidget(new QLabel("Kurztext", this), 2, 0);
    Felder->addWidget(EdKurztext, 2, 1);
    Felder->addWidget(new QLabel("Bezeichnung", this), 3, 0);
    Felder->addWidget(EdBezeichnung, 3, 1, 1, 2);
    Felder->setColumnStretch(2, 1);

    BtnSave = new QPushButton("&Speichern", this);
    BtnSave->setObjectName("BtnSave");
    BtnKill = new QPushButton("Löschen", this);
    BtnKill->setObjectName("BtnKill");
    BtnNeu = new QPushButton("&Neu", this);
    BtnNeu->setObjectName("BtnNeu");
    BitBtnBeenden = new QPushButton("&Beenden", this);
    BitBtnBeenden->setObjectName("BitBtnBeenden");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnSave, BtnKill, BtnNeu, BitBtnBeenden}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Grundeinstellungen Fahrzeuge", this));
    Haupt->addLayout(Felder);
    Haupt->addStretch();
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;

    // activated comes from the user's choice and not from setCurrentIndex(), so code that changes
    // the index has to call CBFahrzeugeChange itself if the fields are to follow.
    connect(CBFahrzeuge, &QComboBox::activated, this, [this] {
        if (!FLaden)
            CBFahrzeugeChange();
    });
    for (QLineEdit *E : {EdKurztext, EdBezeichnung})
        connect(E, &QLineEdit::textEdited, this, [this] { Geaendert = true; });
    connect(BtnSave, &QPushButton::clicked, this, &TFEditKfzTab::BtnSaveClick);
    connect(BtnKill, &QPushButton::clicked, this, &TFEditKfzTab::BtnKillClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFEditKfzTab::BtnNeuClick);
    connect(BitBtnBeenden, &QPushButton::clicked, this, &TFEditKfzTab::BitBtnBeendenClick);

    // creating: the combo with the data module's vehicles, the first one shown
    FuelleCombo();
    CBFahrzeuge->setCurrentIndex(CBFahrzeuge->count() > 0 ? 0 : -1);
    CBFahrzeugeChange();
}

// Leaves the choice of the row to the caller. Without a data module the combo stays empty.
void TFEditKfzTab::FuelleCombo()
{
    FLaden = true;
    CBFahrzeuge->clear();
    if (DM)
        CBFahrzeuge->addItems(DM->KfzListe);
    FLaden = false;
}

void TFEditKfzTab::LeereFelder()
{
    laID->clear();
    EdKurztext->clear();
    EdBezeichnung->clear();
}

// Starts from the "no vehicle" state and fills it only after a successful read. An unknown name or
// a database error therefore leaves empty fields, KfzID 0 and no delete button.
void TFEditKfzTab::CBFahrzeugeChange()
{
    LeereFelder();
    Neu = false;
    Geaendert = false;
    KfzID = 0;
    BtnKill->hide();
    if (CBFahrzeuge->currentIndex() >= 0) {
        const int Nr = DM->GetKfzID(CBFahrzeuge->currentText());
        try {
            QString Kurz, Bez;
            if (Nr > 0 && DM->GetKfzTab(Nr, Kurz, Bez)) {
                KfzID = Nr;
                laID->setText(QString::number(Nr));
                EdKurztext->setText(Kurz);
                EdBezeichnung->setText(Bez);
                BtnKill->show();
            }
        } catch (const EDatabaseError &e) {
            SqlRun::ZeigeFehler("Fehler beim Lesen der Fahrzeuge:", e.Message(), false);
        }
    }
    Neu = false;
    Geaendert = false;
}

// True means the caller may go on: nothing was open, the user said no, or saving worked. Cancel
// and a failed save both give false, so the input stays on screen.
bool TFEditKfzTab::FrageSpeichern()
{
    if (!Neu && !Geaendert)
        return true;
    const int Antwort =
        ShowMessageBox("Möchten Sie die Änderungen jetzt speichern ?", mtConfirmation, mbYes | mbNo | mbCancel, 0);
    if (Antwort == mrCancel)
        return false;
    if (Antwort == mrYes)
        return BtnSaveClick();
    return true;
}

void TFEditKfzTab::BtnNeuClick()
{
    if (!FrageSpeichern())
        return;
    FLaden = true;
    // No vehicle is selected while a new one is being entered.
    CBFahrzeuge->setCurrentIndex(-1);
    FLaden = false;
    LeereFelder();
    KfzID = 0;
    // Makes BtnSaveClick pass number 0 and store a new record even if nothing was typed.
    Neu = true;
    Geaendert = false;
    BtnKill->hide();
    laID->setText("neu");
    EdKurztext->setFocus();
}

// Also called by FrageSpeichern, which uses the result; having nothing to store counts as success.
bool TFEditKfzTab::BtnSaveClick()
{
    if (!Neu && !Geaendert)
        return true;
    if (!Neu && KfzID <= 0)
        return true; // no vehicle shown: nothing to store
    const QString Bezeichnung = EdBezeichnung->text();
    const int Nr = DM->SpeichereKfzTab(Neu ? 0 : KfzID, EdKurztext->text(), Bezeichnung);
    // Neu and Geaendert stay set after a failure, so the user can try again and is still asked on
    // closing.
    if (Nr <= 0)
        return false;
    if (Neu) {
        // The reload must come first, because FuelleCombo copies DM's list and the new name would
        // be missing from it. If the name is not found, the index becomes -1.
        DM->LadeKfzTab();
        FuelleCombo();
        FLaden = true;
        CBFahrzeuge->setCurrentIndex(CBFahrzeuge->findText(Bezeichnung));
        FLaden = false;
        BtnKill->show();
    }
    KfzID = Nr;
    laID->setText(QString::number(Nr));
    Neu = false;
    Geaendert = false;
    return true;
}

// A vehicle used in orders is refused before the user is asked to confirm. An unsaved new one has
// KfzID 0 and is ignored.
void TFEditKfzTab::BtnKillClick()
{
    if (KfzID <= 0)
        return;
    const QString Name = EdBezeichnung->text();
    const int Anzahl = DM->ZaehleKfzAuftraege(KfzID);
    if (Anzahl > 0) {
        ShowMessageBox("Das Fahrzeug " + Name + "\r\nist bereits " + QString::number(Anzahl) +
                           " mal in Aufträgen hinterlegt\r\nund kann daher nicht mehr gelöscht werden !",
                       mtInformation, mbOK, 0);
        return;
    }
    if (ShowMessageBox("Möchten Sie das Fahrzeug " + Name + "\r\njetzt wirklich löschen ?", mtConfirmation,
                       mbYes | mbNo, 0) != mrYes)
        return;
    DM->LoescheKfzTab(KfzID);
    DM->LadeKfzTab();
    FuelleCombo();
    // Shows the first remaining vehicle; with an empty list the index is -1 and the call below
    // just clears the fields.
    CBFahrzeuge->setCurrentIndex(CBFahrzeuge->count() > 0 ? 0 : -1);
    CBFahrzeugeChange();
}

void TFEditKfzTab::BitBtnBeendenClick()
{
    if (FrageSpeichern())
        done(mrOk);
}

// Escape and the window's close button end up here in Qt, so they ask about unsaved input too.
// done() closes directly, without coming back to reject().
void TFEditKfzTab::reject()
{
    if (FrageSpeichern())
        done(mrCancel);
}

// True when the dialog was left through "Beenden", whether or not anything was saved; changes
// stored before a cancel stay stored.
bool ShowEditKfzTab()
{
    TFEditKfzTab F;
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFEditKfzTab";
    Rec.caption = F.windowTitle();
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
