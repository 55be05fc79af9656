/*
 * Edits the contact persons of one customer: a grid of names on the left, the fields of the
 * selected contact on the right. The query Liste and the grid hold the same rows in the same
 * order, and the position of Liste decides which contact is shown, compared and saved. After a
 * save, an insert or a delete, OeffneListe reads everything again and sets both to one row. Init
 * must run before ShowModal, which opens with FormShow and cleans up with FormClose.
 */
#include "masterdata/UKontakt.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UZeichenFilter.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace StammHilfen;

namespace {

// Pairs a line edit with its column in Kontakt, so that showing, comparing, saving and character
// filtering run over one table. MemoBemerkung is a different widget type and is therefore handled
// separately beside each of these loops. A further field needs a row in Felder and a place in the
// enable list of ZeigeZeile.
struct TFeldSpalte {
    QLineEdit *TFKontakt::*Feld;
    const char *Spalte;
};
const TFeldSpalte Felder[] = {{&TFKontakt::EditName, "KonName"}, {&TFKontakt::EditTel1, "KonTel1"},
                              {&TFKontakt::EditTel2, "KonTel2"}, {&TFKontakt::EditFax, "KonFax"},
                              {&TFKontakt::EditEMail, "EMail"}};

} // namespace

TFKontakt::TFKontakt(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKontakt");
    setWindowTitle("Kontaktpersonen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // BtnSpeichernClick writes through Liste itself with Edit and Post, for which the table and
    // its key column are named here.
    Liste.SetDatabaseName(DM->DatabaseTWName);
    Liste.SetUpdateTable("Kontakt");
    Liste.SetKeyFields({"KontPersNr"});

    Grid = new QTableWidget(0, 1, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Name"});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setMinimumWidth(200);

    EditName = Feld(this, "EditName", 30);
    EditTel1 = Feld(this, "EditTel1", 20);
    EditTel2 = Feld(this, "EditTel2", 20);
    EditFax = Feld(this, "EditFax", 20);
    EditEMail = Feld(this, "EditEMail", 50);
    BtnEMail = new QToolButton(this);
    BtnEMail->setObjectName("BtnEMail");
    BtnEMail->setText("@");
    BtnEMail->setToolTip("E-Mail schreiben");
    MemoBemerkung = new QPlainTextEdit(this);
    MemoBemerkung->setObjectName("MemoBemerkung");
    auto *Mail = new QHBoxLayout;
    Mail->addWidget(EditEMail, 1);
    Mail->addWidget(BtnEMail);
    auto *Daten = new QFormLayout;
    Daten->addRow("Name:", EditName);
    Daten->addRow("Telefon 1:", EditTel1);
    Daten->addRow("Telefon 2:", EditTel2);
    Daten->addRow("Fax:", EditFax);
    Daten->addRow("E-Mail:", Mail);
    Daten->addRow("Bemerkung:", MemoBemerkung);

    BtnNeu = Knopf(this, "BtnNeu", "&Neu");
    BtnSpeichern = Knopf(this, "BtnSpeichern", "&Speichern");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "&Löschen");
    BtnBeenden = Knopf(this, "BtnBeenden", "&Beenden");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnNeu, BtnSpeichern, BtnLoeschen})
        KnopfLayout->addWidget(B);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnBeenden);

    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(Grid);
    Mitte->addLayout(Daten, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Kontaktpersonen", this));
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(Knoepfe);
    resize(620, 360);

    Controller = new TEntryController(this);
    auto *Filter = new TZeichenFilter(TZeichenFilter::SqlZeichen(), this);
    for (const TFeldSpalte &F : Felder)
        Filter->Beobachte(this->*F.Feld);
    ScaleFormToScreen(this);

    // The signal also comes when code changes the current cell, not just from the user; FLaedt
    // holds it back while the list is loading.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int Zeile) { GridRowChange(Zeile); });
    connect(EditEMail, &QLineEdit::textChanged, this,
            [this](const QString &T) { BtnEMail->setEnabled(!T.trimmed().isEmpty()); });
    connect(BtnEMail, &QToolButton::clicked, this, [this] { SchreibeMail(EditEMail->text()); });
    connect(BtnNeu, &QPushButton::clicked, this, &TFKontakt::BtnNeuClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFKontakt::BtnSpeichernClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFKontakt::BtnLoeschenClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFKontakt::BtnBeendenClick);
}

// Only stores the values; the list is read in FormShow. FSubId is used later for new contact
// numbers, the inserted rows and the deletion records.
void TFKontakt::Init(int FaNr)
{
    FFaNr = FaNr;
    FSubId = DM->GetSubIdFuerKunde(FaNr, QString());
}

// The order of the tests matters: a closed query is ruled out before its rows are asked about.
bool TFKontakt::HatZeile() const { return Liste.Active() && !Liste.IsEmpty() && !Liste.Eof(); }

// 0 stands for no contact, which is why OeffneListe(0) can mean that no particular row is wanted.
int TFKontakt::AktuelleNr() const { return HatZeile() ? Liste.FieldByName("KontPersNr").AsInteger() : 0; }

// ---------------------------------------------------------------- list and row

void TFKontakt::OeffneListe(int Nr)
{
    // Emptying the grid and setting its current cell trigger GridRowChange, which would compare
    // and move Liste in the middle of loading. The flag suppresses that until both are in step.
    FLaedt = true;
    Grid->setRowCount(0);
    try {
        SqlRun::Oeffne(Liste, "Select * From Kontakt\nWhere FaNr = :FaNr\nOrder By KonName", {{"FaNr", FFaNr}});
    } catch (const EDatabaseError &e) {
        Liste.Close();
        ShowMessageBox("Fehler beim Lesen der Kontakte:\r\n" + e.Message(), mtError, mbOK);
    }
    // Gesucht starts at 0, so a number that is 0 or no longer in the list selects the first row.
    int Zeile = 0, Gesucht = 0;
    if (Liste.Active()) {
        for (Liste.First(); !Liste.Eof(); Liste.Next(), ++Zeile) {
            Grid->insertRow(Zeile);
            auto *Item = new QTableWidgetItem(Liste.FieldByName("KonName").AsString());
            // The contact number travels with the item because row numbers change whenever the
            // list is sorted anew.
            Item->setData(Qt::UserRole, Liste.FieldByName("KontPersNr").AsInteger());
            Grid->setItem(Zeile, 0, Item);
            if (Liste.FieldByName("KontPersNr").AsInteger() == Nr)
                Gesucht = Zeile;
        }
        // The loop has left Liste at its end, so it is moved back to the selected row: for Gesucht
        // = 2, First and two Next.
        Liste.First();
        for (int i = 0; i < Gesucht; ++i)
            Liste.Next();
    }
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(Gesucht, 0);
    // The row change was suppressed during loading, so the fields have to be filled by hand here.
    FLaedt = false;
    ZeigeZeile();
}

// Without a current row the fields are emptied and locked, so nothing can be typed that has no
// contact to go to.
void TFKontakt::ZeigeZeile()
{
    const bool Da = HatZeile();
    for (const TFeldSpalte &F : Felder)
        (this->*F.Feld)->setText(Da ? Liste.FieldByName(F.Spalte).AsString() : QString());
    MemoBemerkung->setPlainText(Da ? Liste.FieldByName("Bemerkung").AsString() : QString());
    BtnEMail->setEnabled(!EditEMail->text().trimmed().isEmpty());
    for (QWidget *W : std::initializer_list<QWidget *>{EditName, EditTel1, EditTel2, EditFax, EditEMail, MemoBemerkung})
        W->setEnabled(Da);
}

// Compares the fields with the row Liste stands on. It has to be asked before Liste is moved or
// read again, otherwise the typed text is measured against another contact.
bool TFKontakt::Geaendert() const
{
    if (!HatZeile())
        return false;
    for (const TFeldSpalte &F : Felder)
        if (FeldGeaendert(this->*F.Feld, Liste.FieldByName(F.Spalte).AsString()))
            return true;
    return MemoBemerkung->toPlainText() != Liste.FieldByName("Bemerkung").AsString();
}

// When this runs, the grid is already on the new row while Liste is still on the old one; the
// question about changes depends on that gap.
void TFKontakt::GridRowChange(int Zeile)
{
    if (FLaedt || !Liste.Active() || Zeile < 0)
        return;
    if (Geaendert() &&
        ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) == mrYes) {
        // the list still stands on the edited contact: store it, then show the chosen one
        const int Ziel = Grid->item(Zeile, 0)->data(Qt::UserRole).toInt();
        // Saving reads the list again in name order, so the clicked row number may no longer fit.
        // If row 0 is renamed from "Adam" to "Zorn" while row 2 is clicked, the target moves to
        // row 1; its contact number still finds it.
        BtnSpeichernClick();
        OeffneListe(Ziel);
        return;
    }
    // Grid row n is the n-th record of Liste, so First and n times Next reach it. Showing that row
    // replaces any edits the user chose not to save.
    Liste.First();
    for (int i = 0; i < Zeile && !Liste.Eof(); ++i)
        Liste.Next();
    ZeigeZeile();
}

// ---------------------------------------------------------------- showing and closing

void TFKontakt::FormShow()
{
    FNeuAngelegt.clear();
    OeffneListe(0);
    // A customer without contacts gets a new one at once, ready for typing; if it stays blank,
    // FormClose looks for it through FNeuAngelegt.
    if (!HatZeile())
        BtnNeuClick();
    else
        Grid->setFocus();
}

void TFKontakt::FormClose()
{
    // a new contact nobody filled in does not stay behind
    for (int Nr : std::as_const(FNeuAngelegt)) {
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT KonName, KonTel1, KonTel2, KonFax, EMail, Bemerkung FROM Kontakt "
                                         "WHERE KontPersNr = :Nr",
                           {{"Nr", Nr}});
            // Blank means that the name is still the "?" from BtnNeuClick and the other five
            // columns hold nothing but spaces. A contact named "?" with a phone number stays, and
            // one already deleted is not found and is passed over.
            bool Leer = !DM->TmpQuery.IsEmpty() && DM->TmpQuery.FieldByName("KonName").AsString() == "?";
            for (const char *F : {"KonTel1", "KonTel2", "KonFax", "EMail", "Bemerkung"})
                Leer = Leer && DM->TmpQuery.FieldByName(F).AsString().trimmed().isEmpty();
            // LoescheKontakt runs its DELETE through the same TmpQuery, so the result is read and
            // closed first.
            DM->TmpQuery.Close();
            if (Leer)
                LoescheKontakt(Nr);
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            ShowMessageBox("Fehler beim Löschen eines leeren Kontaktes:\r\n" + e.Message(), mtError, mbOK);
        }
    }
    FNeuAngelegt.clear();
    Liste.Close();
}

// FormClose runs after the dialog has ended, whatever the result, so the clean-up does not depend
// on which button closed it.
int TFKontakt::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKontakt";
    Rec.caption = windowTitle();
    Rec.text = QString::number(FFaNr);
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}

void ShowKontakte(int FaNr)
{
    TFKontakt F(QApplication::activeWindow());
    F.Init(FaNr);
    F.ShowModal();
}

// ---------------------------------------------------------------- buttons

void TFKontakt::BtnNeuClick()
{
    // the list is read again: changes of the shown contact first
    if (Geaendert() &&
        ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) == mrYes)
        BtnSpeichernClick();
    // Painting is held back while the row is inserted and the list rebuilt, and switched on again
    // below on success and failure alike.
    setUpdatesEnabled(false);
    int Nr = 0;
    // Fetching a number and inserting the row are separate steps, so another workstation can take
    // the number in between. Up to 20 numbers are tried: a duplicate in rounds 0 to 18 fetches the
    // next one, while in round 19 it is reported like any other error.
    for (int Versuch = 0; Versuch < 20; ++Versuch) {
        Nr = DM->GetNextFreeNr("Kontakt", "KontPersNr", FSubId, true, 0);
        // No free number: the loop ends without an insert, and the Nr > 0 test below skips the
        // reload.
        if (Nr == 0)
            break;
        try {
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "INSERT INTO Kontakt (KontPersNr, FaNr, KonName, ReplId, SubModId, KdModId) "
                               "VALUES (:Nr, :FaNr, \"?\", :ReplId, :SubModId, :KdModId)",
                               {{"Nr", Nr}, {"FaNr", FFaNr}, {"ReplId", GetReplId(1)}, {"SubModId", FSubId},
                                {"KdModId", GetKdModId()}});
            break;
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            // a number another workstation took meanwhile: the next one
            if (e.IsUniqueViolation() && Versuch < 19)
                continue;
            ShowMessageBox("Fehler beim Anlegen eines neuen Kontaktes:\r\n" + e.Message(), mtError, mbOK);
            Nr = 0;
            break;
        }
    }
    if (Nr > 0) {
        // Remembered so that FormClose can check whether the contact was ever filled in.
        FNeuAngelegt << Nr;
        OeffneListe(Nr);
    }
    setUpdatesEnabled(true);
    EditName->setFocus();
    EditName->selectAll();
}

// Writes only the columns that differ, plus a new ReplId; without changes the row is not touched
// at all.
void TFKontakt::BtnSpeichernClick()
{
    if (!Geaendert())
        return;
    // Fetched before saving, because the list is read again afterwards and a changed name can put
    // the contact in a different row.
    const int Nr = AktuelleNr();
    try {
        Liste.Edit();
        for (const TFeldSpalte &F : Felder)
            if (FeldGeaendert(this->*F.Feld, Liste.FieldByName(F.Spalte).AsString()))
                Liste.FieldByName(F.Spalte).SetAsString((this->*F.Feld)->text());
        if (MemoBemerkung->toPlainText() != Liste.FieldByName("Bemerkung").AsString())
            Liste.FieldByName("Bemerkung").SetAsString(MemoBemerkung->toPlainText());
        Liste.FieldByName("ReplId").SetAsInteger(GetReplId(0));
        Liste.Post();
    } catch (const EDatabaseError &e) {
        // Takes Liste out of edit mode after a failed write, before the list is opened again.
        Liste.Cancel();
        ShowMessageBox("Fehler beim Speichern des Kontaktes:\r\n" + e.Message(), mtError, mbOK);
    }
    OeffneListe(Nr);
}

// The deletion record and the DELETE share one transaction, so neither is committed without the
// other. Database errors are passed on; both callers catch and report them.
void TFKontakt::LoescheKontakt(int Nr)
{
    TTransaction T(DM->DatabaseTWName);
    SchreibeDeletedSubModId(DM->QueryDeleted, "Kontakt", "WHERE KontPersNr = " + QString::number(Nr), FSubId);
    SqlRun::Ausfuehren(DM->TmpQuery, "DELETE FROM Kontakt WHERE KontPersNr = :Nr", {{"Nr", Nr}});
    T.Commit();
    FNeuAngelegt.removeAll(Nr);
}

void TFKontakt::BtnLoeschenClick()
{
    const int Nr = AktuelleNr();
    if (Nr == 0)
        return;
    try {
        LoescheKontakt(Nr);
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Löschen des Kontaktes:\r\n" + e.Message(), mtError, mbOK);
    }
    // The deleted contact cannot be selected again, so the first remaining one is shown, or empty
    // locked fields if none is left.
    OeffneListe(0);
}

// Closes with mrOk whether the changes were saved or declined.
void TFKontakt::BtnBeendenClick()
{
    if (Geaendert() &&
        ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) == mrYes)
        BtnSpeichernClick();
    done(mrOk);
}
