/*
 * Edits one row of the table Adressen that belongs to a customer, in a modal window kept between
 * uses. EditKundenAdresse hands over the address number and the customer through Init, then
 * ShowModal loads the row, or creates and prefills one, and the buttons end the dialog. The caller
 * gets the number back only on OK: unchanged, newly assigned, or 0 when no separate address
 * remains. The row exists in the database from the moment it is created, so cancelling has to
 * delete it again. The dataset Adresse stays open while the window shows and is the yardstick for
 * what was changed.
 */
#include "masterdata/UAdress.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/DMInfo.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UZeichenFilter.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace StammHilfen;

// Created by the first EditKundenAdresse; its state flags survive a showing and are reset in
// FormShow.
TFAdress *FAdress = nullptr;

namespace {

// Customer numbers from here on are station accounts, whose invoice address takes the customer
// number itself.
constexpr int StationsKonten = 99000;

// Pairs an edit field, as a pointer to member, with its column, so that loading, comparing and
// saving run through the same loop.
struct TFeldSpalte {
    QLineEdit *TFAdress::*Feld;
    const char *Spalte;
};
// The country is missing here because it sits in a combo box and is handled beside each loop.
// FuelleAusKunde and WieKunde name the customer's columns themselves, so a new field has to be
// added there as well.
const TFeldSpalte Felder[] = {{&TFAdress::EditName, "Name"},     {&TFAdress::EditKontakt, "Kontakt"},
                              {&TFAdress::EditStrasse, "AdrStrasse"}, {&TFAdress::EditPLZ, "PLZ"},
                              {&TFAdress::EditOrt, "Ort"},       {&TFAdress::EditTel, "Tel"},
                              {&TFAdress::EditFax, "Fax"}};

} // namespace

TFAdress::TFAdress(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FAdress");
    setWindowTitle("Adresse");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Edit and Post in BtnOKClick write to the table and by the key set here.
    Adresse.SetDatabaseName(DM->DatabaseTWName);
    Adresse.SetUpdateTable("Adressen");
    Adresse.SetKeyFields({"AdrNr"});

    PanelTitel = new TPanel("Adresse", this);
    PanelTitel->setObjectName("PanelTitel");
    PanelTitel->SetFarbe(Farben::Navy);
    PanelTitel->SetSchriftFarbe(Farben::Weiss);
    PanelTitel->setMinimumHeight(30);
    EditName = Feld(this, "EditName", 60);
    EditKontakt = Feld(this, "EditKontakt", 60);
    EditStrasse = Feld(this, "EditStrasse", 30);
    ComboLand = new QComboBox(this);
    ComboLand->setObjectName("ComboLand");
    EditPLZ = Feld(this, "EditPLZ", 10);
    EditOrt = Feld(this, "EditOrt", 50);
    EditTel = Feld(this, "EditTel", 20);
    EditFax = Feld(this, "EditFax", 20);
    auto *Ort = new QHBoxLayout;
    Ort->addWidget(ComboLand);
    Ort->addWidget(EditPLZ);
    Ort->addWidget(EditOrt, 1);
    auto *Daten = new QFormLayout;
    Daten->addRow("Name:", EditName);
    Daten->addRow("Kontakt:", EditKontakt);
    Daten->addRow("Straße:", EditStrasse);
    Daten->addRow("PLZ - Ort:", Ort);
    Daten->addRow("Telefon:", EditTel);
    Daten->addRow("Fax:", EditFax);

    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "Löschen");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addWidget(BtnLoeschen);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Daten);
    Haupt->addWidget(Knoepfe);
    resize(520, 280);

    Controller = new TEntryController(this);
    auto *Filter = new TZeichenFilter("\";", this);
    for (const TFeldSpalte &F : Felder)
        Filter->Beobachte(this->*F.Feld);
    ScaleFormToScreen(this);
    EditPLZ->installEventFilter(this);
    PanelTitel->installEventFilter(this);
    // textEdited comes only from typing, not from setText, so loading a row does not set off the
    // postcode lookup.
    connect(EditPLZ, &QLineEdit::textEdited, this, [this] {
        if (FPlzBetreten)
            FPlzGeaendert = true;
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFAdress::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFAdress::BtnAbbrechenClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFAdress::BtnLoeschenClick);
}

// Only watches: the events go on to the base class. Leaving the postcode starts the lookup, and a
// double click on the title shows database details when DBInfo is set.
bool TFAdress::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == EditPLZ) {
        if (Ev->type() == QEvent::FocusIn)
            FPlzBetreten = true;
        else if (Ev->type() == QEvent::FocusOut)
            EditPLZExit();
    }
    if (Obj == PanelTitel && Ev->type() == QEvent::MouseButtonDblClick && DBInfo)
        ShowDBInfo();
    return QDialog::eventFilter(Obj, Ev);
}

// Must run before ShowModal. Kunde is kept as a bare pointer and read until the dialog closes, so
// the dataset has to stay alive and on the customer's row. FSubId serves both the number search
// and the record of a deletion.
void TFAdress::Init(int Nr, const QString &Caption, bool RechAdresse, int FaNr, TDataSet *Kunde,
                    bool KontaktAusKontakten)
{
    AdrNr = Nr;
    setWindowTitle(Caption);
    PanelTitel->SetCaption(Caption);
    FRech = RechAdresse;
    FFaNr = FaNr;
    FKunde = Kunde;
    FKontaktAusKontakten = KontaktAusKontakten;
    FSubId = DM->GetSubIdFuerKunde(FaNr, QString());
}

// ---------------------------------------------------------------- the row

bool TFAdress::LegeAn()
{
    // the invoice address of a station account shares the account's number
    if (FRech && FFaNr >= StationsKonten) {
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT AdrNr FROM Adressen WHERE AdrNr = :Nr", {{"Nr", FFaNr}});
            // If the number is already taken there is no other to fall back on, so creation fails
            // without a message and the window opens locked.
            const bool Belegt = !DM->TmpQuery.IsEmpty();
            DM->TmpQuery.Close();
            if (Belegt)
                return false;
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "INSERT INTO Adressen (AdrNr, ReplId, SubModId, KdModId) VALUES (:Nr, :ReplId, "
                               ":SubModId, :KdModId)",
                               {{"Nr", FFaNr}, {"ReplId", GetReplId(1)}, {"SubModId", FSubId},
                                {"KdModId", GetKdModId()}});
            // Set only after the insert has succeeded, so a failed attempt leaves the old number
            // standing.
            AdrNr = FFaNr;
            return true;
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            ShowMessageBox("Fehler beim Anlegen der Adresse:\r\n" + e.Message(), mtError, mbOK);
            return false;
        }
    }
    // Another workstation can take the number between the search and the insert. A unique
    // violation then leads to a new search, up to 20 times; any other error is reported and ends
    // the attempt.
    for (int Versuch = 0; Versuch < 20; ++Versuch) {
        const int Nr = DM->GetNextFreeNr("Adressen", "AdrNr", FSubId, true, 0);
        if (Nr == 0) {
            // Makes FormShow give up, so no window appears at all.
            FBereichVoll = true;
            return false;
        }
        try {
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "INSERT INTO Adressen (AdrNr, ReplId, SubModId, KdModId) VALUES (:Nr, :ReplId, "
                               ":SubModId, :KdModId)",
                               {{"Nr", Nr}, {"ReplId", GetReplId(1)}, {"SubModId", FSubId}, {"KdModId", GetKdModId()}});
            AdrNr = Nr;
            return true;
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            if (e.IsUniqueViolation())
                continue; // taken meanwhile by another workstation
            ShowMessageBox("Fehler beim Anlegen der Adresse:\r\n" + e.Message(), mtError, mbOK);
            return false;
        }
    }
    // Twenty collisions in a row end without a message, and the window opens locked.
    return false;
}

// Leaves the dataset open on success, because showing, comparing and saving all read from it.
// False means either no such row or a read error; the error has then been shown.
bool TFAdress::LeseZeile()
{
    try {
        SqlRun::Oeffne(Adresse, "Select * From Adressen\nWhere AdrNr = :Nr", {{"Nr", AdrNr}});
        return !Adresse.IsEmpty();
    } catch (const EDatabaseError &e) {
        Adresse.Close();
        ShowMessageBox("Fehler beim Lesen der Adresse:\r\n" + e.Message(), mtError, mbOK);
        return false;
    }
}

// Without a row the fields are emptied and the country is "D".
void TFAdress::ZeigeZeile()
{
    const bool Da = Adresse.Active() && !Adresse.IsEmpty();
    for (const TFeldSpalte &F : Felder)
        (this->*F.Feld)->setText(Da ? Adresse.FieldByName(F.Spalte).AsString() : QString());
    const QString Land = Da ? Adresse.FieldByName("Land").AsString() : QString("D");
    // A stored country that is not in the list is added, or the box could not show it and the row
    // would count as changed. An empty country selects nothing, which reads back as empty text and
    // so counts as unchanged.
    if (!Land.isEmpty() && ComboLand->findText(Land) < 0)
        ComboLand->addItem(Land);
    ComboLand->setCurrentIndex(ComboLand->findText(Land));
    FPlzBetreten = FPlzGeaendert = false;
}

QString TFAdress::KundenKontakt() const
{
    // The contact comes from the name FormShow fetched into FKonName or from the customer's second
    // name line, and is empty when there is no customer.
    return FKontaktAusKontakten ? FKonName : (FKunde ? FKunde->FieldByName("FaName2").AsString() : QString());
}

// Prefills a new address from the customer, cut to the field lengths. WieKunde compares with the
// same cuts, so a new address confirmed untouched counts as equal to the customer and is deleted
// again by OK.
void TFAdress::FuelleAusKunde()
{
    if (!FKunde)
        return;
    auto K = [this](const char *Spalte) { return FKunde->FieldByName(Spalte).AsString(); };
    EditName->setText(K("FaName").left(EditName->maxLength()));
    EditKontakt->setText(KundenKontakt().left(EditKontakt->maxLength()));
    EditStrasse->setText(K("FaAdrStrasse").left(EditStrasse->maxLength()));
    const QString Land = K("FaAdrLand");
    if (!Land.isEmpty() && ComboLand->findText(Land) < 0)
        ComboLand->addItem(Land);
    ComboLand->setCurrentIndex(ComboLand->findText(Land));
    EditPLZ->setText(K("FaAdrPLZ").left(EditPLZ->maxLength()));
    EditOrt->setText(K("FaAdrOrt").left(EditOrt->maxLength()));
    EditTel->setText(K("FaTelefon").left(EditTel->maxLength()));
    EditFax->setText(K("FaFax").left(EditFax->maxLength()));
}

bool TFAdress::Geaendert() const
{
    // Without an open row there is nothing to compare, so nothing counts as changed.
    if (!Adresse.Active() || Adresse.IsEmpty())
        return false;
    for (const TFeldSpalte &F : Felder)
        if (FeldGeaendert(this->*F.Feld, Adresse.FieldByName(F.Spalte).AsString()))
            return true;
    return ComboLand->currentText() != Adresse.FieldByName("Land").AsString();
}

// True only when all eight values match the customer's, ignoring upper and lower case. Each stored
// value is cut to its field's length first, otherwise a long name could not match.
bool TFAdress::WieKunde() const
{
    if (!FKunde)
        return false;
    auto Gleich = [](const QString &A, const QString &B) { return A.compare(B, Qt::CaseInsensitive) == 0; };
    auto K = [this](const char *Spalte) { return FKunde->FieldByName(Spalte).AsString(); };
    return Gleich(EditName->text(), K("FaName").left(EditName->maxLength())) &&
           Gleich(EditStrasse->text(), K("FaAdrStrasse").left(EditStrasse->maxLength())) &&
           Gleich(EditKontakt->text(), KundenKontakt().left(EditKontakt->maxLength())) &&
           Gleich(ComboLand->currentText(), K("FaAdrLand")) &&
           Gleich(EditPLZ->text(), K("FaAdrPLZ").left(EditPLZ->maxLength())) &&
           Gleich(EditOrt->text(), K("FaAdrOrt").left(EditOrt->maxLength())) &&
           Gleich(EditTel->text(), K("FaTelefon").left(EditTel->maxLength())) &&
           Gleich(EditFax->text(), K("FaFax").left(EditFax->maxLength()));
}

void TFAdress::LoescheZeile()
{
    // The delete and the record of it belong to one transaction, and Commit is reached only when
    // both have gone through. Database errors pass to the caller, which reports them.
    TTransaction T(DM->DatabaseTWName);
    SqlRun::Ausfuehren(DM->TmpQuery, "Delete From Adressen\nWhere AdrNr = :Nr", {{"Nr", AdrNr}});
    SchreibeDeletedSubModId(DM->QueryDeleted, "Adressen", "WHERE AdrNr = " + QString::number(AdrNr), FSubId);
    T.Commit();
}

// ---------------------------------------------------------------- showing

bool TFAdress::FormShow()
{
    // The window is reused, so flags from the last showing would otherwise decide about this row.
    FNeu = FOhneNummer = FBereichVoll = false;
    ComboLand->clear();
    try {
        SqlRun::Oeffne(DM->LandKenn, "Select * From LandKenn Order By LandKuerz");
        for (DM->LandKenn.First(); !DM->LandKenn.Eof(); DM->LandKenn.Next())
            ComboLand->addItem(DM->LandKenn.FieldByName("LandKuerz").AsString());
    } catch (const EDatabaseError &e) {
        // Not fatal: the window opens all the same, and ZeigeZeile adds the row's own country to
        // the list.
        ShowMessageBox("Fehler beim Lesen der Länder:\r\n" + e.Message(), mtError, mbOK);
    }
    DM->LandKenn.Close();
    if (FKontaktAusKontakten)
        DM->GetKonName(FFaNr, FKonName);
    // Number 0 means the customer has no address yet. That case, and a number whose row cannot be
    // read, lead to a new row, which is then read back like a stored one.
    bool Da = AdrNr != 0 && LeseZeile();
    if (!Da) {
        Adresse.Close();
        FNeu = LegeAn();
        Da = FNeu && LeseZeile();
    }
    // The window still opens without a row, but OK, Löschen and the fields are out of use and only
    // Abbrechen remains.
    FOhneNummer = !Da;
    if (FBereichVoll)
        return false;
    BtnOK->setVisible(Da);
    BtnLoeschen->setVisible(Da);
    for (const TFeldSpalte &F : Felder)
        (this->*F.Feld)->setEnabled(Da);
    ComboLand->setEnabled(Da);
    ZeigeZeile();
    // Has to follow ZeigeZeile, which would otherwise overwrite the customer's data with the empty
    // columns of the new row.
    if (FNeu)
        FuelleAusKunde();
    EditName->setFocus();
    return true;
}

void TFAdress::FormClose()
{
    Adresse.Close();
    DM->LandKenn.Close();
}

int TFAdress::ShowModal()
{
    // FormClose runs on this way out too, so the datasets do not stay open.
    if (!FormShow()) {
        FormClose();
        return mrCancel;
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAdress";
    Rec.caption = windowTitle();
    Rec.text = QString::number(AdrNr);
    Rec.buttons = {"OK", "Abbrechen", "Löschen"};
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}

// AdrNr is written only on OK. A caller that gets true with 0 has to treat the customer as having
// no separate address.
bool EditKundenAdresse(int &AdrNr, const QString &Caption, bool RechAdresse, int FaNr, TDataSet &Kunde,
                       bool KontaktAusKontakten)
{
    if (!FAdress)
        FAdress = new TFAdress(nullptr);
    FAdress->Init(AdrNr, Caption, RechAdresse, FaNr, &Kunde, KontaktAusKontakten);
    if (FAdress->ShowModal() != mrOk)
        return false;
    AdrNr = FAdress->AdrNr;
    return true;
}

// ---------------------------------------------------------------- postcode and buttons

void TFAdress::EditPLZExit()
{
    // Runs the lookup only after typing, so passing through the field with Tab leaves the town
    // alone.
    if (!FPlzGeaendert)
        return;
    // Cleared before the lookup so that one edit leads to one lookup; the next FocusIn arms the
    // field again.
    FPlzBetreten = FPlzGeaendert = false;
    int Station = 0;
    // The lookup starts from the present town and may replace it. An empty town afterwards sends
    // the user back to the postcode, delayed because the focus is still moving.
    QString Ort = EditOrt->text();
    DM->GetPlzInfo(ComboLand->currentText(), EditPLZ->text().trimmed(), EditOrt->text(), Farben::Navy, Station, Ort);
    if (!Ort.isEmpty())
        EditOrt->setText(Ort.left(EditOrt->maxLength()));
    else
        QTimer::singleShot(0, EditPLZ, [this] { EditPLZ->setFocus(); });
}

// Ends in one of three ways: the row is deleted because it equals the customer, the changed
// columns are written, or nothing is written because nothing changed. The first test has to come
// first, since a new prefilled row also counts as changed.
void TFAdress::BtnOKClick()
{
    if (FOhneNummer)
        return;
    try {
        if (WieKunde()) {
            // an address equal to the customer's own adds nothing
            LoescheZeile();
            // Tells the caller that the customer's own address applies.
            AdrNr = 0;
        } else if (Geaendert()) {
            Adresse.Edit();
            // Only changed columns are set. A stored street of 40 characters shows its first 30
            // and keeps its full length unless it is retyped.
            for (const TFeldSpalte &F : Felder)
                if (FeldGeaendert(this->*F.Feld, Adresse.FieldByName(F.Spalte).AsString()))
                    Adresse.FieldByName(F.Spalte).SetAsString((this->*F.Feld)->text());
            if (ComboLand->currentText() != Adresse.FieldByName("Land").AsString())
                Adresse.FieldByName("Land").SetAsString(ComboLand->currentText());
            Adresse.FieldByName("ReplId").SetAsInteger(GetReplId(0));
            Adresse.Post();
        }
    } catch (const EDatabaseError &e) {
        // Drops the pending edit so that the window stays open and OK can be tried again.
        Adresse.Cancel();
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Speichern der Adresse:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    done(mrOk);
}

void TFAdress::BtnAbbrechenClick()
{
    // Only a row created on this showing is removed. If that fails, the message appears and the
    // window closes all the same.
    if (FNeu) {
        try {
            LoescheZeile();
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            ShowMessageBox("Fehler beim Löschen der Adresse:\r\n" + e.Message(), mtError, mbOK);
        }
    }
    done(mrCancel);
}

// Escape and the close box end up here in a QDialog, so they also remove a newly created row.
void TFAdress::reject() { BtnAbbrechenClick(); }

// Deletes after a confirmation. An error keeps the window open with the number unchanged.
void TFAdress::BtnLoeschenClick()
{
    if (FOhneNummer)
        return;
    if (ShowMessageBox("Möchten Sie diese Adresse tatsächlich löschen ?", mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    try {
        LoescheZeile();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Löschen der Adresse:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    AdrNr = 0;
    // Closes as OK, because EditKundenAdresse passes the 0 on to the caller only then.
    done(mrOk);
}
