/*
 * Lets the user pick an employee, an end date and a percentage, and stores them in the customer
 * row that FKunde points to. ShowAkquisiteur hands over the dataset and calls ShowModal, which
 * loads the row through FormActivate before the dialog opens. Nothing reaches the row until
 * BtnOKClick has checked the input; cancelling therefore has nothing to undo. The dataset belongs
 * to the customer window, so the edit and the post take place on the same cursor that window
 * shows.
 */
#include "masterdata/UAkquisiteur.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/UKalend.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UKunden.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace StammHilfen;

TFAkquisiteur *FAkquisiteur = nullptr;

namespace {
const QString KeinAkquisiteur = "  Kein Akquisiteur";
}

TFAkquisiteur::TFAkquisiteur(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FAkquisiteur");
    setWindowTitle("Akquisiteur");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // FKunde points into FKunden, so that window has to exist first. ShowAkquisiteur relies on
    // this too: it dereferences FKunden right after creating this dialog.
    if (!FKunden)
        FKunden = new TFKunden(nullptr);
    FKunde = &FKunden->Tabelle;

    ComboMitarbeiter = new QComboBox(this);
    ComboMitarbeiter->setObjectName("ComboMitarbeiter");
    ComboMitarbeiter->setMinimumWidth(220);
    EditBis = Feld(this, "EditBis", 10);
    EditBis->setFixedWidth(90);
    BtnKalender = new QToolButton(this);
    BtnKalender->setObjectName("BtnKalender");
    BtnKalender->setText("...");
    EditProzent = new TNumField("##.##", this);
    EditProzent->setObjectName("EditProzent");
    EditProzent->setFixedWidth(60);
    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    auto *Bis = new QHBoxLayout;
    Bis->addWidget(EditBis);
    Bis->addWidget(BtnKalender);
    Bis->addStretch();
    auto *Proz = new QHBoxLayout;
    Proz->addWidget(EditProzent);
    Proz->addWidget(new QLabel("%", this));
    Proz->addStretch();
    auto *Felder = new QFormLayout;
    Felder->addRow("Mitarbeitername:", ComboMitarbeiter);
    Felder->addRow("Provisionanspruch bis:", Bis);
    Felder->addRow("Provision:", Proz);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Akquisiteur", this));
    Haupt->addLayout(Felder);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    ScaleFormToScreen(this);

    connect(BtnKalender, &QToolButton::clicked, this, &TFAkquisiteur::BtnKalenderClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFAkquisiteur::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Rebuilds the whole list on each call, so employees added or renamed since the last opening
// appear. A read error is reported but does not stop the method: the entries read so far stay.
void TFAkquisiteur::FormActivate()
{
    ComboMitarbeiter->clear();
    // Stays at index 0 and carries the number 0, the same value the column holds for no agent. The
    // fallbacks to index 0 below depend on it being added first.
    ComboMitarbeiter->addItem(KeinAkquisiteur, 0);
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "Select * From Mitarbei Order By MaName");
        for (Q->First(); !Q->Eof(); Q->Next())
            ComboMitarbeiter->addItem(Q->FieldByName("MAName").AsString(), Q->FieldByName("MANr").AsInteger());
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox("Fehler beim Lesen der Mitarbeiter:\r\n" + e.Message(), mtError, mbOK);
    }
    // A missing or closed dataset counts as no agent. The early return for 0 also protects the
    // field reads further down, which need an open dataset.
    const int MaNr = FKunde && FKunde->Active() ? FKunde->FieldByName("Aquisiteur").AsInteger() : 0;
    if (MaNr == 0) {
        ComboMitarbeiter->setCurrentIndex(0);
        EditBis->clear();
        EditProzent->SetAsFloat(0);
        return;
    }
    const int Index = ComboMitarbeiter->findData(MaNr);
    // findData gives -1 for a number that is not in the list, for example an employee deleted
    // meanwhile; entry 0 is shown then.
    ComboMitarbeiter->setCurrentIndex(Index >= 0 ? Index : 0);
    const QDateTime Bis = FKunde->FieldByName("Prov_Bis").AsDateTime();
    // BtnKalenderClick and BtnOKClick parse this text with the same pattern, so the format has to
    // change in all places together.
    EditBis->setText(Bis.isValid() ? Bis.toString("dd.MM.yyyy") : QString());
    EditProzent->SetAsFloat(FKunde->FieldByName("Prov_Proz").AsFloat());
}

void TFAkquisiteur::BtnKalenderClick()
{
    // Empty or unreadable text gives an invalid date, and the calendar then opens on today.
    // Cancelling the calendar leaves the typed text as it was.
    QDate Vorgabe = QDate::fromString(EditBis->text().trimmed(), "dd.MM.yyyy");
    if (!Vorgabe.isValid())
        Vorgabe = Heute();
    if (!FKalend)
        FKalend = new TFKalend(nullptr); // kept for the run, as the start makes it
    FKalend->SetCalendarDate(Vorgabe);
    if (FKalend->ShowModal() == mrOk && FKalend->Datum.isValid())
        EditBis->setText(FKalend->Datum.date().toString("dd.MM.yyyy"));
    EditProzent->setFocus();
}

// All checks come before Edit, so rejected input leaves the row untouched and the dialog open.
// Without an open dataset the click does nothing.
void TFAkquisiteur::BtnOKClick()
{
    if (!FKunde || !FKunde->Active())
        return;
    const int MaNr = ComboMitarbeiter->currentData().toInt();
    QDate Bis;
    // With no agent chosen the date text is not looked at, so unreadable text there cannot block
    // removing an agent.
    if (MaNr != 0) {
        Bis = QDate::fromString(EditBis->text().trimmed(), "dd.MM.yyyy");
        // An empty field is allowed and means no end date. Text such as 31.02.2024 is not a real
        // day, so it is refused.
        if (!EditBis->text().trimmed().isEmpty() && !Bis.isValid()) {
            ShowMessageBox("Bitte geben Sie ein gültiges Datum ein !", mtError, mbOK);
            EditBis->setFocus();
            return;
        }
        // the list was built on activation: the employee may be gone since
        bool Da = false;
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT MANr FROM Mitarbei WHERE MANr = :Nr", {{"Nr", MaNr}});
            Da = !DM->TmpQuery.IsEmpty();
            DM->TmpQuery.Close();
        } catch (const EDatabaseError &) {
            DM->TmpQuery.Close(); // an unreadable table counts as gone
        }
        if (!Da) {
            ShowMessageBox("Der Mitarbeiter ist nicht mehr vorhanden !", mtError, mbOK);
            return;
        }
    }
    try {
        FKunde->Edit();
        // The columns change together in one Post. Choosing number 0 also clears the date and sets
        // the percentage to 0, so no commission data outlives its agent.
        FKunde->FieldByName("Aquisiteur").SetAsInteger(MaNr);
        if (MaNr != 0 && Bis.isValid())
            FKunde->FieldByName("Prov_Bis").SetAsDate(Bis);
        else
            FKunde->FieldByName("Prov_Bis").Clear();
        FKunde->FieldByName("Prov_Proz").SetAsFloat(MaNr != 0 ? EditProzent->AsFloat() : 0.0);
        FKunde->FieldByName("ReplId").SetAsInteger(GetReplId(0));
        FKunde->Post();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Speichern des Akquisiteurs:\r\n" + e.Message(), mtError, mbOK);
        return; // the row stays in edit in the customer window
    }
    done(mrOk);
}

int TFAkquisiteur::ShowModal()
{
    // The window is kept between calls; without this reload it would still show the input made for
    // the previous customer.
    FormActivate();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAkquisiteur";
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

void ShowAkquisiteur()
{
    if (!FAkquisiteur)
        FAkquisiteur = new TFAkquisiteur(nullptr);
    // Set on every call, not just at creation, since SetKunde may have pointed the kept window at
    // another dataset.
    FAkquisiteur->SetKunde(&FKunden->Tabelle);
    FAkquisiteur->ShowModal();
}
