/*
 * Lets the user edit bank details in two ways: EditBankverbindung fills TFKontoNeu from two
 * columns of a caller's row and writes them back after OK, while TFKonto loads and stores its own
 * row of Konten. In both windows an event filter starts a lookup in BLZ when the focus leaves the
 * bank code field; TFKonto brings up TFKtoAuswahl when several banks match. The lookups share
 * DM->TmpQuery, so they close it before a message or dialog opens. TFKonto needs Init before
 * ShowModal, which loads the row, runs the dialog and then removes an account that was made for a
 * cancelled showing.
 */
#include "masterdata/UKontoNeu.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Created at the first bank code with several banks and reused from then on; EditKtoBLZExit
// refills its list before showing it.
TFKtoAuswahl *FKtoAuswahl = nullptr;

namespace {

// Builds the bold, centred heading bar. The frame belongs to Eltern, and callers may keep the
// pointer to recolour it, as TFKonto::Init does.
QFrame *Titel(QWidget *Eltern, const QString &Text)
{
    auto *P = new QFrame(Eltern);
    P->setObjectName("PanelTitel");
    auto *L = new QLabel(Text, P);
    QFont F = L->font();
    F.setBold(true);
    L->setFont(F);
    auto *Lay = new QHBoxLayout(P);
    Lay->addWidget(L, 1, Qt::AlignCenter);
    return P;
}

// The object name is set apart from the caption, so findChild can still find the button when its
// text changes.
QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    return B;
}

// Common modal run of the three dialogs here. It goes through DialogSeam with a record of kind and
// caption instead of calling exec directly, so the caption must be set beforehand.
int Ausfuehren(QDialog *D, const char *Art)
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = Art;
    Rec.caption = D->windowTitle();
    return DialogSeam::Exec(D, Rec);
}

} // namespace

// ---------------------------------------------------------------- TFKontoNeu

TFKontoNeu::TFKontoNeu(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKontoNeu");
    setWindowTitle("Konto bearbeiten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelTitel = Titel(this, "Kontodaten");
    EditKonto = new QLineEdit(this);
    EditKonto->setObjectName("EditKonto");
    EditBLZ = new QLineEdit(this);
    EditBLZ->setObjectName("EditBLZ");
    ComboBank = new QComboBox(this);
    ComboBank->setObjectName("ComboBank");
    // A failed read is not reported: the window still opens, with the banks read so far. A bank
    // that is missing from the list cannot be confirmed with OK, because BtnOKClick demands a
    // selected entry.
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT Bank FROM BLZ ORDER BY Bank");
        for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
            ComboBank->addItem(DM->TmpQuery.Fields(0).AsString());
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
    }
    // A combo box selects its first entry as it is filled. Without this reset the first bank in
    // the alphabet would look chosen before any code was looked up.
    ComboBank->setCurrentIndex(-1);
    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "Löschen");
    auto *Form = new QFormLayout;
    Form->addRow("Konto-Nummer", EditKonto);
    Form->addRow("Bankleitzahl", EditBLZ);
    Form->addRow("Bank", ComboBank);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    Knoepfe->addWidget(BtnLoeschen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Form);
    Haupt->addLayout(Knoepfe);
    Controller = new TEntryController(this);
    EditBLZ->installEventFilter(this);
    // The activated signal comes from a choice by the user and not from setCurrentIndex.
    // EditBLZExit can therefore select a bank without the code being written back over what was
    // typed.
    connect(ComboBank, &QComboBox::activated, this, &TFKontoNeu::ComboBankChange);
    connect(BtnOK, &QPushButton::clicked, this, &TFKontoNeu::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFKontoNeu::BtnLoeschenClick);
}

// Watches for the focus leaving the code field and then hands the event on, so the field still
// does its own focus handling.
bool TFKontoNeu::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == EditBLZ && Ev->type() == QEvent::FocusOut)
        EditBLZExit();
    return QDialog::eventFilter(Obj, Ev);
}

// Text that is no whole number, an empty field included, leaves Ok false and clears the selection
// without a lookup: "12a" gives index -1, " 123 " is looked up as 123.
void TFKontoNeu::EditBLZExit()
{
    bool Ok = false;
    const int BLZ = EditBLZ->text().trimmed().toInt(&Ok);
    const QString Bank = Ok ? DM->BLZ2Bank(BLZ) : QString();
    // findText also returns -1 for a bank that DM knows but the combo lacks, so both misses end in
    // the same state, which BtnOKClick refuses.
    ComboBank->setCurrentIndex(Bank.isEmpty() ? -1 : ComboBank->findText(Bank));
}

// The opposite direction of EditBLZExit: choosing a bank by name overwrites the code field with
// that bank's code.
void TFKontoNeu::ComboBankChange(int Index)
{
    if (Index >= 0)
        EditBLZ->setText(QString::number(DM->Bank2BLZ(ComboBank->itemText(Index))));
}

// Two conditions must hold: the code parses as a number and a bank is selected. The parsed number
// itself is dropped here; EditBankverbindung parses the text again when it stores it.
void TFKontoNeu::BtnOKClick()
{
    bool Ok = false;
    EditBLZ->text().trimmed().toInt(&Ok);
    if (!Ok || ComboBank->currentIndex() < 0) {
        ShowMessageBox("Die Bankleitzahl ist ungültig !", mtError, mbOK);
        EditBLZ->setFocus();
        return;
    }
    done(mrOk);
}

// Clears the values, not the row: code "0" and an empty account leave through mrOk, so
// EditBankverbindung stores them like an edit. Calling done directly goes past the bank check in
// BtnOKClick, which would refuse when no bank is selected.
void TFKontoNeu::BtnLoeschenClick()
{
    if (ShowMessageBox("Möchten Sie die Kontoangaben jetzt löschen ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    EditBLZ->setText("0");
    EditKonto->clear();
    done(mrOk);
}

int TFKontoNeu::ShowModal() { return Ausfuehren(this, "TFKontoNeu"); }

// Daten must stand on the row to be edited. The dialog lives on the stack for this one call, and
// false means cancelled or not stored.
bool EditBankverbindung(TDataSet &Daten, const QString &BLZFeld, const QString &KontoFeld, const QColor &)
{
    TFKontoNeu F;
    F.EditKonto->setText(Daten.FieldByName(KontoFeld).AsString());
    F.EditBLZ->setText(QString::number(Daten.FieldByName(BLZFeld).AsInteger()));
    // Setting the text causes no focus event, so the lookup is called by hand to select the bank
    // that belongs to the stored code.
    F.EditBLZExit();
    if (F.ShowModal() != mrOk)
        return false;
    try {
        // All three columns go into one Post, so the account, the code and the new ReplId stamp
        // are stored together or not at all.
        Daten.Edit();
        Daten.FieldByName(KontoFeld).SetAsString(F.EditKonto->text());
        Daten.FieldByName(BLZFeld).SetAsInteger(F.EditBLZ->text().trimmed().toInt());
        Daten.FieldByName("ReplId").SetAsInteger(GetReplId(0));
        Daten.Post();
    } catch (const EDatabaseError &e) {
        // A failed Post can leave the row in edit; Cancel brings back its old values for the
        // caller. If Edit itself failed, there is nothing to cancel.
        if (Daten.State() == dsEdit)
            Daten.Cancel();
        ShowMessageBox("Fehler beim Speichern der Kontoangaben:\r\n" + e.Message(), mtError, mbOK);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- TFKtoAuswahl

TFKtoAuswahl::TFKtoAuswahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKtoAuswahl");
    setWindowTitle("Bank auswählen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ListeBank = new QListWidget(this);
    ListeBank->setObjectName("ListeBank");
    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnAbbruch = Knopf(this, "BtnAbbruch", "Abbruch");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(ListeBank, 1);
    Haupt->addLayout(Knoepfe);
    connect(BtnOK, &QPushButton::clicked, this, &TFKtoAuswahl::BtnOKClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// An empty list can offer no choice, so OK then counts as a cancel. Otherwise the window stays
// open until an entry is current, which means mrOk comes with a selected bank.
void TFKtoAuswahl::BtnOKClick()
{
    if (ListeBank->count() == 0) {
        done(mrCancel);
        return;
    }
    if (!ListeBank->currentItem()) {
        ShowMessageBox("Sie müssen erst eine Bank auswählen !", mtInformation, mbOK);
        return;
    }
    done(mrOk);
}

int TFKtoAuswahl::ShowModal() { return Ausfuehren(this, "TFKtoAuswahl"); }

// ---------------------------------------------------------------- TFKonto

TFKonto::TFKonto(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKonto");
    setWindowTitle("Konto bearbeiten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The update table and the key KtoNr tell the query which row an Edit and Post on its result
    // has to change.
    Konto.SetDatabaseName(DM->DatabaseTWName);
    Konto.SetUpdateTable("Konten");
    Konto.SetKeyFields({"KtoNr"});
    PanelTitel = Titel(this, "Kontodaten");
    EditKtoNummer = new QLineEdit(this);
    EditKtoNummer->setObjectName("EditKtoNummer");
    EditKtoNummer->setMaxLength(12);
    EditKtoBLZ = new QLineEdit(this);
    EditKtoBLZ->setObjectName("EditKtoBLZ");
    // Eight characters is also the length that EditKtoBLZExit waits for before it looks up a bank;
    // the two numbers belong together.
    EditKtoBLZ->setMaxLength(8);
    EditKtoBank = new QLineEdit(this);
    EditKtoBank->setObjectName("EditKtoBank");
    EditKtoBank->setMaxLength(35);
    for (QLineEdit *E : {EditKtoNummer, EditKtoBLZ, EditKtoBank})
        E->setAlignment(Qt::AlignLeft);
    PanelKnoepfe = new QFrame(this);
    BtnOK = Knopf(PanelKnoepfe, "BtnOK", "OK");
    BtnAbbrechen = Knopf(PanelKnoepfe, "BtnAbbrechen", "Abbrechen");
    BtnLoeschen = Knopf(PanelKnoepfe, "BtnLoeschen", "Löschen");
    auto *Knoepfe = new QHBoxLayout(PanelKnoepfe);
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    Knoepfe->addWidget(BtnLoeschen);
    auto *Form = new QFormLayout;
    Form->addRow("Konto-Nummer", EditKtoNummer);
    Form->addRow("Bankleitzahl", EditKtoBLZ);
    Form->addRow("Bank", EditKtoBank);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Form);
    Haupt->addWidget(PanelKnoepfe);
    Controller = new TEntryController(this);
    EditKtoBLZ->installEventFilter(this);
    connect(BtnOK, &QPushButton::clicked, this, &TFKonto::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFKonto::BtnAbbrechenClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFKonto::BtnLoeschenClick);
}

// Must run before ShowModal. Number 0 asks for a new account, which is not created here but in
// FormShow.
void TFKonto::Init(int Nummer, const QColor &Farbe)
{
    KtoNr = Nummer;
    SetzeHintergrund(PanelTitel, Farbe);
    SetzeHintergrund(PanelKnoepfe, Farbe);
}

// Inserts a row holding just its number, before the user has typed anything. With 5 as the highest
// number it tries 6; if another user takes 6 first, the next round reads again and tries 7.
void TFKonto::NeuesKonto()
{
    // the highest number plus one; a number taken meanwhile: the next
    for (int Versuch = 0;; ++Versuch) {
        SqlRun::Oeffne(DM->TmpQuery, "Select KtoNr From Konten Order By KtoNr Desc");
        KtoNr = (DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.Fields(0).AsInteger()) + 1;
        DM->TmpQuery.Close();
        try {
            SqlRun::Ausfuehren(DM->TmpQuery, "Insert Into Konten (KtoNr) Values (:KtoNr)", {{"KtoNr", KtoNr}});
            break;
        } catch (const EDatabaseError &e) {
            // A clash of numbers is retried up to Versuch 20, which makes 21 inserts at most.
            // Other errors go straight to the handler in FormShow.
            if (!e.IsUniqueViolation() || Versuch >= 20)
                throw;
        }
    }
    // Set after the insert has succeeded, because ShowModal deletes the account by this flag when
    // the window is cancelled.
    NeuAngelegt = true;
}

void TFKonto::FormShow()
{
    // The window can be shown more than once, so a flag left from the previous showing must not
    // lead to an existing account being deleted.
    NeuAngelegt = false;
    try {
        if (KtoNr == 0)
            NeuesKonto();
        SqlRun::Oeffne(Konto, "Select * From Konten\nWhere KtoNr = :KtoNr", {{"KtoNr", KtoNr}});
        // The wanted account no longer exists: a new one takes its place under another number.
        // KtoNr changes with it, so a caller has to read KtoNr again after the dialog.
        if (Konto.IsEmpty()) {
            NeuesKonto();
            SqlRun::Oeffne(Konto, "Select * From Konten\nWhere KtoNr = :KtoNr", {{"KtoNr", KtoNr}});
        }
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Lesen des Kontos:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    EditKtoNummer->setText(Konto.FieldByName("KtoNummer").AsString());
    EditKtoBLZ->setText(Konto.FieldByName("KtoBLZ").AsString());
    EditKtoBank->setText(Konto.FieldByName("KtoBank").AsString());
    EditKtoNummer->setFocus();
}

// Compares the text exactly, so an added blank counts as a change. A closed or empty query counts
// as unchanged, since there is no row to compare with.
bool TFKonto::Geaendert() const
{
    if (!Konto.Active() || Konto.IsEmpty())
        return false;
    return EditKtoNummer->text() != Konto.FieldByName("KtoNummer").AsString() ||
           EditKtoBLZ->text() != Konto.FieldByName("KtoBLZ").AsString() ||
           EditKtoBank->text() != Konto.FieldByName("KtoBank").AsString();
}

bool TFKonto::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == EditKtoBLZ && Ev->type() == QEvent::FocusOut)
        EditKtoBLZExit();
    return QDialog::eventFilter(Obj, Ev);
}

void TFKonto::EditKtoBLZExit()
{
    const QString Code = EditKtoBLZ->text();
    // Seven digits, or a window without changes, start no lookup, so moving through an untouched
    // account asks nothing. The test covers all three fields: a changed account number also leads
    // to a lookup when the focus leaves the code.
    if (Code.size() != 8 || !Geaendert())
        return;
    QStringList Banken;
    try {
        QString Sql = "Select * From BLZ";
        QVariantMap W;
        // Eight blanks pass the length test but are empty once trimmed. The condition is then left
        // out and the list offers the banks of the whole table.
        if (!Code.trimmed().isEmpty()) {
            Sql += "\nWhere BLZ = :BLZ";
            W.insert("BLZ", Code.trimmed().toLongLong());
        }
        SqlRun::Oeffne(DM->TmpQuery, Sql, W);
        for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
            Banken << DM->TmpQuery.FieldByName("Bank").AsString();
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        return;
    }
    if (Banken.isEmpty()) {
        const bool Ja = ShowMessageBox("Bankleitzahl nicht gefunden.\r\nSind Sie sicher, dass Sie diese BLZ verwenden "
                                       "möchten ?",
                                       mtConfirmation, mbYes | mbNo) == mrYes;
        // This runs while the focus is still moving, and that move would override a setFocus made
        // now. The zero timer sets it afterwards: to the bank name after Yes, so it can be typed
        // by hand, back to the code after No.
        QTimer::singleShot(0, this, [this, Ja] { (Ja ? EditKtoBank : EditKtoBLZ)->setFocus(); });
        return;
    }
    if (Banken.size() == 1) {
        EditKtoBank->setText(Banken.first());
    } else {
        if (!FKtoAuswahl)
            FKtoAuswahl = new TFKtoAuswahl(nullptr);
        FKtoAuswahl->ListeBank->clear();
        FKtoAuswahl->ListeBank->addItems(Banken);
        // With the first bank preselected, OK works at once. A cancelled choice below leaves the
        // bank name as it was.
        FKtoAuswahl->ListeBank->setCurrentRow(0);
        if (FKtoAuswahl->ShowModal() != mrOk || !FKtoAuswahl->ListeBank->currentItem())
            return;
        EditKtoBank->setText(FKtoAuswahl->ListeBank->currentItem()->text());
    }
    QTimer::singleShot(0, this, [this] { BtnOK->setFocus(); });
}

void TFKonto::BtnOKClick()
{
    // A new account is written even with untouched fields. A failed save keeps the window open
    // with the typed text, so the user can try again.
    if (Geaendert() || NeuAngelegt) {
        try {
            Konto.Edit();
            Konto.FieldByName("KtoNummer").SetAsString(EditKtoNummer->text());
            Konto.FieldByName("KtoBLZ").SetAsString(EditKtoBLZ->text());
            Konto.FieldByName("KtoBank").SetAsString(EditKtoBank->text());
            Konto.Post();
        } catch (const EDatabaseError &e) {
            if (Konto.State() == dsEdit)
                Konto.Cancel();
            ShowMessageBox("Fehler beim Speichern des Kontos:\r\n" + e.Message(), mtError, mbOK);
            return;
        }
    }
    done(mrOk);
}

void TFKonto::LoescheKonto()
{
    try {
        SqlRun::Ausfuehren(DM->TmpQuery, "Delete From Konten\nWhere KtoNr = :KtoNr", {{"KtoNr", KtoNr}});
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Löschen des Kontos:\r\n" + e.Message(), mtError, mbOK);
    }
}

void TFKonto::BtnAbbrechenClick() { done(mrCancel); }

// Deletes without asking. Leaving with mrOk keeps ShowModal from deleting a new account a second
// time, and KtoNr 0 tells the caller that no account is linked any more.
void TFKonto::BtnLoeschenClick()
{
    LoescheKonto();
    KtoNr = 0;
    done(mrOk);
}

// FormShow has to come first because it creates or loads the row that the dialog edits. The query
// is closed before the clean-up below deletes that row.
int TFKonto::ShowModal()
{
    FormShow();
    const int Res = Ausfuehren(this, "TFKonto");
    Konto.Close();
    // an account made for this showing goes again
    if (Res != mrOk && NeuAngelegt)
        LoescheKonto();
    return Res;
}
