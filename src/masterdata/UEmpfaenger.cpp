/*
 * Maintains recipients in a dialog: browsing, creating, changing, searching, linking to a customer
 * and deleting. LadeListe reads the records into Liste, and ZeigeZeile copies the current row into
 * the fields. Geaendert compares the fields with that row, so the cursor must stay on the
 * displayed record during editing. Moving on or leaving passes through PruefeAenderungen, which
 * may call Speichere; this ends in LegeAn or Aktualisiere and a fresh LadeListe. FNeu marks a
 * record not yet in the database, FPosition follows the cursor by hand, and FFaNr of 1 or more
 * limits the work to one customer.
 */
#include "masterdata/UEmpfaenger.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/StammDienste.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UEmpfWahl.h"
#include "masterdata/UKdEmpfNeuNr.h"
#include "masterdata/UPlzWahl.h"
#include "masterdata/UZeichenFilter.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace StammHilfen;

namespace {

// Pairs an input field with its column. The member pointer is applied to a dialog with this->*, so
// one static table serves display, comparison, saving and the character filter.
struct TFeldSpalte {
    QLineEdit *TFEmpfaenger::*Feld;
    const char *Spalte;
};
// The column text is also the placeholder name filled by Werte, so an entry here needs its
// counterpart in the INSERT of LegeAn and the UPDATE of Aktualisiere. BLZ is left out because it
// is saved as a number whose 0 has to look empty.
const TFeldSpalte Felder[] = {
    {&TFEmpfaenger::EditName1, "Name1"},   {&TFEmpfaenger::EditName2, "Name2"}, {&TFEmpfaenger::EditAnsprech, "Ansprech"},
    {&TFEmpfaenger::EditAdresse, "Adresse"}, {&TFEmpfaenger::EditPLZ, "PLZ"},   {&TFEmpfaenger::EditOrt, "Ort"},
    {&TFEmpfaenger::EditTel, "Tel"},         {&TFEmpfaenger::EditFax, "Fax"},   {&TFEmpfaenger::EditEMail, "EMail"},
    {&TFEmpfaenger::EditKontoNr, "KontoNr"}};

// Werte saves an empty bank code as 0, so a stored 0 turns back into an empty field here.
QString BLZText(const QString &Gespeichert) { return Gespeichert == "0" ? QString() : Gespeichert; }

// The bank of a code; empty when unknown or unreadable.
QString Bank(const QString &BLZ)
{
    // Zahl becomes true only if the whole text is a number; "12a" ends here without a database
    // access.
    bool Zahl = false;
    const int Nr = BLZ.trimmed().toInt(&Zahl);
    if (!Zahl)
        return QString();
    try {
        return DM->BLZ2Bank(Nr);
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        return QString(); // an unreadable bank table counts as an unknown code
    }
}

} // namespace

TFEmpfaenger::TFEmpfaenger(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FEmpfaenger");
    setWindowTitle("Empfängerverwaltung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Set before LadeListe opens the list; the transactions further down use the same database
    // name.
    Liste.SetDatabaseName(DM->DatabaseTWName);

    PanelTitel = new TPanel("Empfängerverwaltung", this);
    PanelTitel->setObjectName("PanelTitel");
    PanelTitel->SetFarbe(Farben::Navy);
    PanelTitel->SetSchriftFarbe(Farben::Weiss);
    QFont TF = PanelTitel->CaptionLabel->font();
    TF.setBold(true);
    TF.setPointSize(12);
    PanelTitel->CaptionLabel->setFont(TF);
    PanelTitel->setFixedHeight(36);

    LabelNummer = new QLabel(this);
    LabelNummer->setObjectName("LabelNummer");
    LabelErstellt = new QLabel(this);
    LabelErstellt->setObjectName("LabelErstellt");
    EditName1 = Feld(this, "EditName1", 50);
    EditName2 = Feld(this, "EditName2", 50);
    EditAnsprech = Feld(this, "EditAnsprech", 50);
    EditAdresse = Feld(this, "EditAdresse", 50);
    ComboLand = new QComboBox(this);
    ComboLand->setObjectName("ComboLand");
    EditPLZ = Feld(this, "EditPLZ", 10);
    EditOrt = Feld(this, "EditOrt", 50);
    EditTel = Feld(this, "EditTel", 30);
    EditFax = Feld(this, "EditFax", 30);
    EditEMail = Feld(this, "EditEMail", 50);
    ComboBranche = new QComboBox(this);
    ComboBranche->setObjectName("ComboBranche");
    EditKontoNr = Feld(this, "EditKontoNr", 20);
    EditBLZ = Feld(this, "EditBLZ", 8);
    LabelBank = new QLabel(this);
    LabelBank->setObjectName("LabelBank");
    LabelDebKonto = new QLabel(this);
    LabelDebKonto->setObjectName("LabelDebKonto");

    auto *Daten = new QGridLayout;
    int r = 0;
    // Adds a labelled row and advances r, so rows appear in the order of the calls. The widget
    // spans the three columns to the right of the label unless told otherwise.
    auto Zeile = [&](const QString &Text, QWidget *W, int Spalten = 3) {
        Daten->addWidget(new QLabel(Text, this), r, 0);
        Daten->addWidget(W, r++, 1, 1, Spalten);
    };
    auto *Kopf = new QHBoxLayout;
    Kopf->addWidget(LabelNummer);
    Kopf->addStretch();
    Kopf->addWidget(new QLabel("Erfaßt:", this));
    Kopf->addWidget(LabelErstellt);
    // Rows holding several widgets bypass Zeile and have to advance r themselves, or the next row
    // would land on top of them.
    Daten->addWidget(new QLabel("Empfänger-Nr.:", this), r, 0);
    Daten->addLayout(Kopf, r++, 1, 1, 3);
    Zeile("Empfänger:", EditName1);
    Zeile(QString(), EditName2);
    Zeile("Ansprechpartner:", EditAnsprech);
    Zeile("Strasse:", EditAdresse);
    auto *Ort = new QHBoxLayout;
    Ort->addWidget(ComboLand);
    Ort->addWidget(EditPLZ);
    Ort->addWidget(EditOrt, 1);
    Daten->addWidget(new QLabel("PLZ - Ort:", this), r, 0);
    Daten->addLayout(Ort, r++, 1, 1, 3);
    Zeile("Telefon:", EditTel);
    Zeile("Fax:", EditFax);
    Zeile("EMail:", EditEMail);
    Zeile("Branche:", ComboBranche);
    Zeile("Konto-Nr.:", EditKontoNr);
    // This local layout hides the function Bank for the rest of the constructor.
    auto *Bank = new QHBoxLayout;
    Bank->addWidget(EditBLZ);
    Bank->addWidget(LabelBank, 1);
    Daten->addWidget(new QLabel("BLZ:", this), r, 0);
    Daten->addLayout(Bank, r++, 1, 1, 3);
    Zeile("Debitorenkonto:", LabelDebKonto);
    Daten->setColumnStretch(1, 1);

    BtnSpeichern = Knopf(this, "BtnSpeichern", "&Speichern");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "&Abbrechen");
    BtnBeenden = Knopf(this, "BtnBeenden", "&Beenden");
    BtnSuchen = Knopf(this, "BtnSuchen", "Su&chen");
    BtnNeu = Knopf(this, "BtnNeu", "&Neu");
    BtnLetzteLieferung = Knopf(this, "BtnLetzteLieferung", "Letzte &Lieferung");
    BtnLetzteRechnung = Knopf(this, "BtnLetzteRechnung", "Letzte &Rechnung");
    BtnDebitorenkonto = Knopf(this, "BtnDebitorenkonto", "&Debitorenkonto");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "Löschen");
    auto *Spalte = new QVBoxLayout;
    for (QPushButton *B : {BtnSpeichern, BtnAbbrechen, BtnBeenden, BtnSuchen, BtnNeu})
        Spalte->addWidget(B);
    Spalte->addSpacing(12);
    for (QPushButton *B : {BtnLetzteLieferung, BtnLetzteRechnung, BtnDebitorenkonto, BtnLoeschen})
        Spalte->addWidget(B);
    Spalte->addStretch();

    auto Nav = [this](const char *Name, const QString &Text) {
        auto *B = new QToolButton(this);
        B->setObjectName(Name);
        B->setText(Text);
        return B;
    };
    BtnErster = Nav("BtnErster", "|<");
    BtnVoriger = Nav("BtnVoriger", "<<");
    BtnNaechster = Nav("BtnNaechster", ">>");
    BtnLetzter = Nav("BtnLetzter", ">|");
    LabelZaehler = new QLabel(this);
    LabelZaehler->setObjectName("LabelZaehler");
    LabelZaehler->setMinimumWidth(70);
    LabelZaehler->setAlignment(Qt::AlignCenter);
    auto *Navi = new QHBoxLayout;
    Navi->addStretch();
    for (QWidget *W : std::initializer_list<QWidget *>{BtnErster, BtnVoriger, LabelZaehler, BtnNaechster, BtnLetzter})
        Navi->addWidget(W);

    auto *Rechts = new QVBoxLayout;
    Rechts->addLayout(Daten);
    Rechts->addStretch();
    Rechts->addLayout(Navi);
    auto *Mitte = new QHBoxLayout;
    Mitte->addLayout(Spalte);
    Mitte->addLayout(Rechts, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);
    resize(640, 500);

    Controller = new TEntryController(this);
    auto *Filter = new TZeichenFilter(TZeichenFilter::SqlZeichen(), this);
    for (const TFeldSpalte &F : Felder)
        Filter->Beobachte(this->*F.Feld);
    // EditBLZ is not in the table Felder, so it has to be added to the filter separately.
    Filter->Beobachte(EditBLZ);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    // The focus events of these three fields pass through eventFilter, which runs the matching
    // check when a field is left.
    for (QLineEdit *E : {EditPLZ, EditEMail, EditBLZ})
        E->installEventFilter(this);
    // textEdited comes from user input and not from setText, so filling the field in ZeigeZeile or
    // EditPLZExit does not count as a change that needs checking.
    connect(EditPLZ, &QLineEdit::textEdited, this, [this] {
        if (FPlzBetreten)
            FPlzGeaendert = true;
    });

    connect(BtnSpeichern, &QPushButton::clicked, this, &TFEmpfaenger::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFEmpfaenger::BtnAbbrechenClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFEmpfaenger::BtnBeendenClick);
    connect(BtnSuchen, &QPushButton::clicked, this, &TFEmpfaenger::BtnSuchenClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFEmpfaenger::BtnNeuClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFEmpfaenger::BtnLoeschenClick);
    connect(BtnLetzteLieferung, &QPushButton::clicked, this, &TFEmpfaenger::BtnLetzteLieferungClick);
    connect(BtnLetzteRechnung, &QPushButton::clicked, this, &TFEmpfaenger::BtnLetzteRechnungClick);
    connect(BtnDebitorenkonto, &QPushButton::clicked, this, &TFEmpfaenger::BtnDebitorenkontoClick);
    // Bewege takes -2 and 2 for the first and last record, -1 and 1 for a single step.
    connect(BtnErster, &QToolButton::clicked, this, [this] { Bewege(-2); });
    connect(BtnVoriger, &QToolButton::clicked, this, [this] { Bewege(-1); });
    connect(BtnNaechster, &QToolButton::clicked, this, [this] { Bewege(1); });
    connect(BtnLetzter, &QToolButton::clicked, this, [this] { Bewege(2); });
}

// Negative numbers become 0, which means all customers. Nothing is read here: the filter works
// from the next LadeListe on, so it has to be set before ShowModal.
void TFEmpfaenger::SetKunde(int FaNr)
{
    FFaNr = std::max(0, FaNr);
    QString Titel = "Empfängerverwaltung (Alle Kunden)";
    if (FFaNr >= 1) {
        QString Name;
        DM->GetFaName(FFaNr, Name);
        Titel = "Empfänger für " + Name;
    }
    setWindowTitle(Titel);
    PanelTitel->SetCaption(Titel);
}

// Tells whether the cursor stands on a record, which must hold before a field of Liste is read.
bool TFEmpfaenger::HatZeile() const { return Liste.Active() && !Liste.IsEmpty() && !Liste.Eof(); }

// 0 can stand for "no record" because LegeAn inserts only numbers above 0.
int TFEmpfaenger::AktuelleNr() const { return HatZeile() ? Liste.FieldByName("EmpfId").AsInteger() : 0; }

// ---------------------------------------------------------------- list and fields

void TFEmpfaenger::FormShow()
{
    ComboLand->clear();
    ComboLand->addItems(DM->LandKennListe);
    // ZeigeZeile falls back on "D" for a blank country, so the entry has to exist whatever the
    // list contains.
    if (ComboLand->findText("D") < 0)
        ComboLand->addItem("D");
    ComboBranche->clear();
    // The value 0 stands for no branch and is selected for a new record. The entry is there even
    // if reading the table fails.
    ComboBranche->addItem(QString(), 0);
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT BrancheNr, Branche FROM Branchen ORDER BY Branche");
        for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
            ComboBranche->addItem(DM->TmpQuery.FieldByName("Branche").AsString(),
                                  DM->TmpQuery.FieldByName("BrancheNr").AsInteger());
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        // Many methods here share TmpQuery, so it is closed on the error path as well, before the
        // message box appears.
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Lesen der Branchen:\r\n" + e.Message(), mtError, mbOK);
    }
    FNeu = false;
    // 0 matches no recipient, which puts the cursor on the first one.
    LadeListe(0);
}

// Reads the list again and goes to EmpfId, or to the first record if it is not found. It also ends
// the state of a new record and overwrites the fields, so unsaved input has to be settled before
// the call.
void TFEmpfaenger::LadeListe(int EmpfId)
{
    try {
        // EmpfId as second sort key keeps recipients of the same name in a fixed order, so
        // positions stay the same from one reading to the next.
        if (FFaNr >= 1)
            SqlRun::Oeffne(Liste,
                           "SELECT E.* From Empfaenger E, EmpFa F  WHERE F.EmpId = E.EmpfId and F.FaNr = :FaNr\n"
                           "Order By E.Name1, E.EmpfId",
                           {{"FaNr", FFaNr}});
        else
            SqlRun::Oeffne(Liste, "SELECT * From Empfaenger\nOrder By Name1, EmpfId");
    } catch (const EDatabaseError &e) {
        // A closed list makes HatZeile false, so the dialog shows blank fields and "0/0" instead
        // of old data.
        Liste.Close();
        ShowMessageBox("Fehler beim Lesen der Empfänger:\r\n" + e.Message(), mtError, mbOK);
    }
    FNeu = false;
    FPosition = 1;
    if (Liste.Active() && !Liste.IsEmpty()) {
        // Pos counts along with the cursor, starting at 1: if the record sought is the third, two
        // Next calls lead to 3.
        int Pos = 1;
        for (Liste.First(); !Liste.Eof(); Liste.Next(), ++Pos)
            if (Liste.FieldByName("EmpfId").AsInteger() == EmpfId)
                break;
        // Reaching the end means no match. The cursor returns to the first row, and Pos, by now
        // one past the last record, has to go back with it.
        if (Liste.Eof()) {
            Liste.First();
            Pos = 1;
        }
        FPosition = Pos;
    }
    ZeigeZeile();
}

void TFEmpfaenger::ZeigeZaehler()
{
    // A new record counts as an extra one: with 7 stored records the label shows "8/7". An empty
    // list shows "0/0" although FPosition is 1 then.
    const int Anzahl = Liste.Active() ? Liste.RecordCount() : 0;
    LabelZaehler->setText(FNeu ? QString("%1/%2").arg(Anzahl + 1).arg(Anzahl)
                               : QString("%1/%2").arg(Anzahl == 0 ? 0 : FPosition).arg(Anzahl));
    BtnLetzteLieferung->setEnabled(HatZeile() && !FNeu);
    BtnLetzteRechnung->setEnabled(HatZeile() && !FNeu);
    // These two also work for a new record: the account waits in FDebKonto until saving, and
    // deleting merely drops the unsaved input.
    BtnDebitorenkonto->setEnabled(HatZeile() || FNeu);
    BtnLoeschen->setEnabled(HatZeile() || FNeu);
}

// Shows one of three states: the stored row, a new record with its defaults, or blank fields
// without a row. Liste is read but not moved, so the caller places the cursor and sets FNeu first.
void TFEmpfaenger::ZeigeZeile()
{
    const bool Da = HatZeile() && !FNeu;
    for (const TFeldSpalte &F : Felder)
        (this->*F.Feld)->setText(Da ? Liste.FieldByName(F.Spalte).AsString() : QString());
    EditBLZ->setText(Da ? BLZText(Liste.FieldByName("BLZ").AsString()) : QString());
    LabelBank->setText(Da ? Bank(EditBLZ->text()) : QString());
    LabelNummer->setText(Da ? Liste.FieldByName("EmpfId").AsString() : FNeu ? QString("Neu") : QString());
    const QDateTime Erstellt = Da ? Liste.FieldByName("Erstellt").AsDateTime() : FNeu ? Jetzt() : QDateTime();
    LabelErstellt->setText(Erstellt.isValid() ? Erstellt.toString("dd.MM.yyyy") : QString());
    QString Land = Da ? Liste.FieldByName("Land").AsString() : QString();
    if (Land.trimmed().isEmpty())
        Land = "D";
    // A stored country missing from the list gets an entry. Otherwise nothing would be selected,
    // Geaendert would report a change at once and saving would write an empty country.
    if (ComboLand->findText(Land) < 0)
        ComboLand->addItem(Land);
    ComboLand->setCurrentIndex(ComboLand->findText(Land));
    const int Branche = Da ? Liste.FieldByName("Branche").AsInteger() : 0;
    // The same for the branch: an unknown number such as 57 is added with the number as its text,
    // so it survives a save.
    if (ComboBranche->findData(Branche) < 0)
        ComboBranche->addItem(QString::number(Branche), Branche);
    ComboBranche->setCurrentIndex(ComboBranche->findData(Branche));
    FDebKonto = Da ? Liste.FieldByName("DebKonto").AsInteger() : 0;
    LabelDebKonto->setText(FDebKonto ? QString::number(FDebKonto) : QString());
    // A post code just loaded counts as unedited, so leaving the field does not check it until the
    // user types in it.
    FPlzBetreten = FPlzGeaendert = false;
    ZeigeZaehler();
}

// A new record counts as changed even with blank fields, so leaving it leads to the question about
// saving.
bool TFEmpfaenger::Geaendert() const
{
    if (FNeu)
        return true;
    if (!HatZeile())
        return false;
    for (const TFeldSpalte &F : Felder)
        if (FeldGeaendert(this->*F.Feld, Liste.FieldByName(F.Spalte).AsString()))
            return true;
    const QString BLZ = EditBLZ->text().trimmed(), Alt = Liste.FieldByName("BLZ").AsString();
    // Empty and 0 mean the same: an empty field against a stored "0" is no change, while an empty
    // field against "12345678" is one.
    const bool BLZLeer = BLZ.isEmpty() || BLZ == "0", AltLeer = Alt.isEmpty() || Alt == "0";
    if (!(BLZLeer && AltLeer) && BLZ != Alt)
        return true;
    QString Land = Liste.FieldByName("Land").AsString();
    // Repeats the default of ZeigeZeile; without it a record with a blank country would count as
    // changed as soon as it is shown.
    if (Land.trimmed().isEmpty())
        Land = "D";
    return ComboLand->currentText() != Land ||
           ComboBranche->currentData().toInt() != Liste.FieldByName("Branche").AsInteger() ||
           FDebKonto != Liste.FieldByName("DebKonto").AsInteger();
}

// Collects the field values under their placeholder names for both INSERT and UPDATE. Number,
// creation date and replication values are added by the callers.
QVariantMap TFEmpfaenger::Werte() const
{
    QVariantMap W;
    for (const TFeldSpalte &F : Felder) {
        const QLineEdit *E = this->*F.Feld;
        // a stored text longer than its field stays whole unless typed anew
        W[F.Spalte] = (!FNeu && HatZeile() && !FeldGeaendert(E, Liste.FieldByName(F.Spalte).AsString()))
                          ? Liste.FieldByName(F.Spalte).AsString()
                          : E->text();
    }
    W["Land"] = ComboLand->currentText();
    W["Branche"] = ComboBranche->currentData().toInt();
    W["DebKonto"] = FDebKonto;
    // Empty or non-numeric text becomes 0, which BLZText later shows as an empty field.
    W["BLZ"] = EditBLZ->text().trimmed().toInt();
    return W;
}

// Returns true when the caller may go on: nothing was changed, the changes were saved, or the user
// gave them up. Cancel or an unsuccessful save returns false.
bool TFEmpfaenger::PruefeAenderungen()
{
    if (!Geaendert())
        return true;
    const int Antwort = ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo | mbCancel);
    if (Antwort == mrCancel)
        return false;
    if (Antwort == mrYes) {
        Speichere();
        // A successful save reloads the fields, so no difference is left. After a refused or
        // failed one the difference remains and the caller stops.
        return !Geaendert();
    }
    // BtnNeuClick did not move the cursor, so the record shown before the new one comes back.
    if (FNeu) {
        FNeu = false;
        ZeigeZeile();
    }
    return true;
}

// ---------------------------------------------------------------- numbers and writes

int TFEmpfaenger::NaechsteBereichsNr()
{
    // The rows come highest first, so the first one plus 1 is the next number, and an empty table
    // gives 1. Gaps are not filled: with 1, 2 and 9 in use the result is 10.
    int Nr = 1;
    try {
        SqlRun::Oeffne(DM->TmpQuery, "Select EmpfID from Empfaenger Order by EmpfId desc");
        if (!DM->TmpQuery.IsEmpty())
            Nr = DM->TmpQuery.Fields(0).AsInteger() + 1;
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler bei Bestimmung der freien Nummer:\r\n" + e.Message(), mtError, mbOK);
        return 0;
    }
    // Lifts the number to the start of the range: highest 12 and EmpfVon 1000 give 1000. A
    // negative EmpfBis sets no upper end, but 99000 stays the last number allowed.
    Nr = std::max(Nr, EmpfVon);
    if (Nr > 99000 || (EmpfBis >= 0 && Nr > EmpfBis)) {
        ShowMessageBox("Der Nummernkreis für Empfänger ist ausgeschöpft !\r\nSie können keine weiteren Empfänger anlegen !",
                       mtError, mbOK);
        return 0;
    }
    return Nr;
}

// Inserts the field contents as a new recipient and, with a customer set, the link to it. Returns
// the new number, or 0 on failure. Both inserts share one transaction, which is committed after
// the second.
int TFEmpfaenger::LegeAn(int SubId)
{
    int Nr = 0;
    if (DM->HatSubDBs) {
        Nr = GetNeueKdEmpfNr(false, SubId);
    } else {
        // Here the number comes from the range, and 0 replaces the SubId passed in for both
        // inserts.
        SubId = 0;
        Nr = NaechsteBereichsNr();
    }
    const QVariantMap W = Werte();
    // A number of 0 or less skips the loop. Each of the up to 20 attempts has its own transaction
    // object, which is destroyed before the catch block runs.
    for (int Versuch = 0; Nr > 0 && Versuch < 20; ++Versuch) {
        // Records which insert is running, so the catch block can choose the fitting message.
        QString Schritt = "Link";
        try {
            TTransaction T(DM->DatabaseTWName);
            if (FFaNr >= 1)
                SqlRun::Ausfuehren(DM->TmpQuery,
                                   "INSERT INTO EmpFa (EmpId, FaNr, ReplId, SubModId, KdModId)  VALUES (:Nr, :FaNr, "
                                   ":ReplId, :SubId, :KdModId)",
                                   {{"Nr", Nr}, {"FaNr", FFaNr}, {"ReplId", GetReplId(1)}, {"SubId", SubId},
                                    {"KdModId", GetKdModId()}});
            Schritt = "Zeile";
            QVariantMap Z = W;
            Z.insert({{"Nr", Nr}, {"Erstellt", Heute()}, {"ReplId", GetReplId(1)}, {"SubId", SubId},
                      {"KdModId", GetKdModId()}});
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "INSERT INTO Empfaenger (EmpfId, Name1, Name2, Ansprech, Adresse, Land, PLZ, Ort, Tel, "
                               "Fax, EMail, Branche, Status, DebKonto, KontoNr, BLZ, Erstellt, LastLief, LastRech, "
                               "ReplId, SubModId, KdModId) VALUES (:Nr, :Name1, :Name2, :Ansprech, :Adresse, :Land, "
                               ":PLZ, :Ort, :Tel, :Fax, :EMail, :Branche, 0, :DebKonto, :KontoNr, :BLZ, :Erstellt, "
                               "NULL, NULL, :ReplId,:SubId,:KdModId)",
                               Z);
            T.Commit();
            return Nr;
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            // Either insert can lead here. The next attempt changes only the number and keeps the
            // values in W; if NaechsteBereichsNr returns 0, it has already shown its message and
            // the loop ends.
            if (e.IsUniqueViolation()) {
                // taken meanwhile by another workstation: the next number
                Nr = DM->HatSubDBs ? DM->GetNextFreeNr("Empfaenger", "EmpfId", SubId, false, 0) : NaechsteBereichsNr();
                continue;
            }
            if (Schritt == "Link")
                ShowMessageBox(e.Message() + "\r\nKann keinen neuen Satz anlegen !", mtError, mbOK);
            else
                ShowMessageBox("Fehler beim Anlegen eines neuen Empfängers:\r\n" + e.Message(), mtError, mbOK);
            return 0;
        }
    }
    return 0;
}

// Writes the columns that can be edited in the dialog, plus ReplId. Status, Erstellt, LastLief,
// LastRech, SubModId and KdModId keep their stored values.
bool TFEmpfaenger::Aktualisiere(int EmpfId)
{
    QVariantMap W = Werte();
    W.insert({{"Id", EmpfId}, {"ReplId", GetReplId(0)}});
    try {
        SqlRun::Ausfuehren(DM->TmpQuery,
                           "UPDATE Empfaenger SET    EmpfId     = :Id,        Name1      = :Name1,        Name2      = "
                           ":Name2,        Ansprech   = :Ansprech,        Adresse    = :Adresse,        Land       = "
                           ":Land,        PLZ        = :PLZ,        Ort        = :Ort,        Tel        = :Tel,        "
                           "Fax        = :Fax,        EMail      = :EMail,        Branche    = :Branche,        "
                           "DebKonto   = :DebKonto,        KontoNr    = :KontoNr,        BLZ        = :BLZ,        "
                           "ReplId     = :ReplId WHERE EmpfId = :Id",
                           W);
        return true;
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox(e.Message(), mtError, mbOK);
        return false;
    }
}

// Counts the customers linked to the recipient. -1 means the count could not be read, which
// Speichere must tell apart from 0 links.
int TFEmpfaenger::ZaehleLinks(int EmpfId)
{
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT COUNT(EmpId) AS Anzahl FROM EmpFa WHERE EmpId = :Id", {{"Id", EmpfId}});
        const int n = DM->TmpQuery.IsEmpty() ? -1 : DM->TmpQuery.FieldByName("Anzahl").AsInteger();
        DM->TmpQuery.Close();
        return n;
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        return -1;
    }
}

// Database errors pass through to the caller, which has to hold a transaction and catch them. The
// condition appears twice, once with placeholders and once as finished text, and both must name
// the same link.
void TFEmpfaenger::LoescheLink(int EmpfId, int FaNr, int SubId)
{
    SqlRun::Ausfuehren(DM->TmpQuery, "DELETE FROM EmpFa WHERE FaNr = :FaNr AND EmpId = :Id",
                       {{"FaNr", FaNr}, {"Id", EmpfId}});
    SchreibeDeletedSubModId(DM->QueryDeleted, "EmpFa",
                            QString("WHERE FaNr = %1 AND EmpId = %2").arg(FaNr).arg(EmpfId), SubId);
}

// Returns true only after a write and the reload that follows; false also covers the case that
// nothing was changed.
bool TFEmpfaenger::Speichere()
{
    if (!Geaendert())
        return false;
    // Ort starts as the typed name and is passed to GetPlzInfo to be filled in; if it is empty
    // afterwards, the post code counts as invalid.
    int Station = 0;
    QString Ort = EditOrt->text();
    DM->GetPlzInfo(ComboLand->currentText(), EditPLZ->text().trimmed(), EditOrt->text(), Farben::Navy, Station, Ort);
    if (Ort.isEmpty()) {
        ShowMessageBox("Bitte geben Sie eine gültige Postleitzahl ein !", mtError, mbOK);
        EditPLZ->setFocus();
        return false;
    }
    // Yes takes the name from the table, cut to the length of the field. No saves the typed name,
    // and Cancel ends the save before anything is written.
    if (Ort != EditOrt->text()) {
        const int Antwort = ShowMessageBox("Der Ortsname aus der Tabelle (" + Ort + ")\r\nweicht vom eingegebenen Namen (" +
                                               EditOrt->text() +
                                               ") ab.\r\nMöchten Sie den Ort aus der Tabelle übernehmen ?",
                                           mtConfirmation, mbYes | mbNo | mbCancel);
        if (Antwort == mrCancel)
            return false;
        if (Antwort == mrYes)
            EditOrt->setText(Ort.left(EditOrt->maxLength()));
    }
    int Gespeichert = 0;
    if (FNeu) {
        Gespeichert = LegeAn(DM->GetSubIdFuerKunde(FFaNr, QString()));
    } else {
        const int Id = AktuelleNr();
        // Counted before writing, because an update changes the recipient for all the customers
        // linked to it.
        const int Links = ZaehleLinks(Id);
        if (Links < 0) {
            ShowMessageBox("Kann die Mehrfachnutzung von Empfängern nicht feststellen !", mtError, mbOK);
            return false;
        }
        int Antwort = mrYes;
        // Asked only when working for one customer: with 3 links the message speaks of 2 others.
        // With all customers shown, the change applies to all of them without a question.
        if (FFaNr >= 1 && Links >= 2)
            Antwort = ShowMessageBox(QString("Dieser Empfänger ist noch %1 Kunde(n) zugewiesen.\r\nSollen die Änderungen "
                                             "auch für die anderen Kunden gelten ?")
                                         .arg(Links - 1),
                                     mtConfirmation, mbYes | mbNo | mbCancel);
        if (Antwort == mrCancel)
            return false;
        if (Antwort == mrNo) {
            // this customer gets a recipient of its own, the others keep theirs
            try {
                // Removing the old link and creating the new recipient belong together, so Commit
                // is reached only when LegeAn has returned a number. LegeAn reads the edited
                // fields and links the new record to FFaNr.
                TTransaction T(DM->DatabaseTWName);
                const int SubId = DM->GetSubIdFuerKunde(FFaNr, QString());
                LoescheLink(Id, FFaNr, SubId);
                Gespeichert = LegeAn(SubId);
                if (Gespeichert > 0)
                    T.Commit();
            } catch (const EDatabaseError &e) {
                DM->TmpQuery.Close();
                Gespeichert = 0;
                ShowMessageBox("Fehler beim Anlegen eines neuen Empfängers:\r\n" + e.Message(), mtError, mbOK);
            }
        } else if (Aktualisiere(Id)) {
            Gespeichert = Id;
        }
    }
    if (Gespeichert == 0)
        return false;
    // A changed name can move the record within the sort order; reading again finds its new
    // position.
    LadeListe(Gespeichert);
    return true;
}

// ---------------------------------------------------------------- showing, buttons

int TFEmpfaenger::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFEmpfaenger";
    Rec.caption = windowTitle();
    const int Res = DialogSeam::Exec(this, Rec);
    // The list stays open while the dialog runs, because Geaendert compares the fields with its
    // current row.
    Liste.Close();
    return Res;
}

void ShowEmpfaenger(int FaNr)
{
    TFEmpfaenger F(QApplication::activeWindow());
    F.SetKunde(FaNr);
    F.ShowModal();
}

void TFEmpfaenger::BtnSpeichernClick() { Speichere(); }

void TFEmpfaenger::BtnAbbrechenClick()
{
    if (!Geaendert())
        return;
    if (ShowMessageBox("Möchten Sie tatsächlich die Änderungen verwerfen?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Dropping a new record leads to the first stored one. For a stored record the cursor stays,
    // and ZeigeZeile restores the values from Liste.
    if (FNeu) {
        FNeu = false;
        Liste.First();
        FPosition = 1;
    }
    ZeigeZeile();
}

void TFEmpfaenger::BtnBeendenClick()
{
    if (PruefeAenderungen())
        done(mrOk);
}

// QDialog sends Escape and the closing of the window through reject, so they meet the same
// question as BtnBeenden. That button calls done directly and is therefore not asked twice.
void TFEmpfaenger::reject()
{
    if (PruefeAenderungen())
        QDialog::reject();
}

// If PruefeAenderungen saves, it also reloads the list, so the step starts from the position of
// the saved record.
void TFEmpfaenger::Bewege(int Wohin)
{
    if (!PruefeAenderungen() || !HatZeile())
        return;
    // Single steps stay within 1 and Anzahl: at 5 of 5 a further step moves neither the cursor nor
    // FPosition, which keeps the two in line.
    const int Anzahl = Liste.RecordCount();
    if (Wohin == -2) {
        Liste.First();
        FPosition = 1;
    } else if (Wohin == 2) {
        Liste.Last();
        FPosition = Anzahl;
    } else if (Wohin == 1 && FPosition < Anzahl) {
        Liste.Next();
        ++FPosition;
    } else if (Wohin == -1 && FPosition > 1) {
        Liste.Prior();
        --FPosition;
    }
    ZeigeZeile();
}

void TFEmpfaenger::BtnNeuClick()
{
    // Without sub databases new numbers come from the range beginning at EmpfVon, so creating is
    // refused until that is set.
    if (!DM->HatSubDBs && EmpfVon <= 0) {
        ShowMessageBox("Für die Empfängeradressen benötigen Sie einen Nummernkreis.\r\n\r\nBitte geben Sie die "
                       "erforderlichen Daten auf der Seite\r\nGrundeinstellungen ein !",
                       mtError, mbOK);
        return;
    }
    if (!PruefeAenderungen())
        return;
    // Liste stays on its row; FNeu alone makes ZeigeZeile present blank fields. The record reaches
    // the database only when Speichere calls LegeAn.
    FNeu = true;
    ZeigeZeile();
    EditName1->setFocus();
}

void TFEmpfaenger::BtnSuchenClick()
{
    if (!PruefeAenderungen())
        return;
    // The search starts with the name on display and the current customer. The user can widen it
    // to all customers there, so the result need not be in Liste.
    const int Id = SelectEmpfaenger(EditName1->text(), 0, FFaNr, Farben::Navy);
    if (Id <= 0)
        return;
    // Only finds out whether the recipient is in the list; LadeListe then sets cursor, position
    // and fields.
    for (Liste.First(); Liste.Active() && !Liste.Eof(); Liste.Next())
        if (Liste.FieldByName("EmpfId").AsInteger() == Id) {
            LadeListe(Id);
            return;
        }
    // a recipient of other customers: linked to this one on request
    const QString Name = DM->GetEmpfName(Id);
    if (FFaNr < 1 ||
        ShowMessageBox("Möchten Sie den bestehenden Empfänger\r\n" + Name + "\r\ndiesem Kunden zuweisen ?",
                       mtConfirmation, mbYes | mbNo) != mrYes) {
        LadeListe(AktuelleNr());
        return;
    }
    try {
        SqlRun::Ausfuehren(DM->TmpQuery,
                           "INSERT INTO EmpFa (EmpId, FaNr, ReplId, SubModId, KdModId)  VALUES (:Nr, :FaNr, :ReplId, "
                           ":SubId, :KdModId)",
                           {{"Nr", Id}, {"FaNr", FFaNr}, {"ReplId", GetReplId(1)},
                            {"SubId", DM->GetSubIdFuerKunde(FFaNr, QString())}, {"KdModId", GetKdModId()}});
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox(e.Message() + "\r\nKann keinen neuen Satz anlegen !", mtError, mbOK);
    }
    // After a failed insert the recipient is still not in this customer's list, and LadeListe
    // falls back to the first record.
    LadeListe(Id);
}

void TFEmpfaenger::BtnLoeschenClick()
{
    if (ShowMessageBox("Möchten Sie diesen Empfänger endgültig löschen ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // A new record exists only in the fields, so dropping it needs no database access.
    if (FNeu) {
        FNeu = false;
        Liste.First();
        FPosition = 1;
        ZeigeZeile();
        return;
    }
    const int Id = AktuelleNr();
    if (Id == 0)
        return;
    try {
        const int SubId = DM->GetSubIdFuerKunde(FFaNr, QString());
        TTransaction T(DM->DatabaseTWName);
        SqlRun::Oeffne(DM->TmpQuery, "Select EmpId, FaNr from EmpFa Where EmpId = :Id", {{"Id", Id}});
        // The customers are collected first because LoescheLink runs its statement on the same
        // TmpQuery that is being read here.
        QList<int> Kunden;
        for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
            Kunden << DM->TmpQuery.FieldByName("FaNr").AsInteger();
        DM->TmpQuery.Close();
        // with all customers shown, every link goes with the recipient
        if (FFaNr >= 1) {
            LoescheLink(Id, FFaNr, SubId);
        } else {
            for (int FaNr : std::as_const(Kunden))
                LoescheLink(Id, FaNr, SubId);
        }
        // Kunden was read before the deletes, so a size of 1 means the last link has just gone and
        // the recipient goes too. With 3 linked customers and one of them set, only that link is
        // removed and the recipient stays.
        if (Kunden.size() <= 1 || FFaNr < 1) {
            SqlRun::Ausfuehren(DM->TmpQuery, "DELETE FROM Empfaenger  WHERE EmpfId = :Id", {{"Id", Id}});
            SchreibeDeletedSubModId(DM->QueryDeleted, "Empfaenger", "WHERE EmpfId = " + QString::number(Id), SubId);
        }
        T.Commit();
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        ShowMessageBox("Kann Empfänger nicht löschen !", mtError, mbOK);
    }
    // Runs after a failure as well, so the list shows what is really stored.
    LadeListe(0);
}

// Null, invalid values and dates before 1950 count as no entry: 31.12.1949 gives "Kein Eintrag",
// 01.01.1950 is shown as a date.
QString TFEmpfaenger::DatumText(const QVariant &Datum)
{
    const QDateTime D = Datum.toDateTime();
    if (Datum.isNull() || !D.isValid() || D.date() < QDate(1950, 1, 1))
        return "Kein Eintrag";
    return D.toString("dd.MM.yyyy");
}

void TFEmpfaenger::BtnLetzteLieferungClick()
{
    if (HatZeile())
        ShowMessageBox("Letzte Lieferung: " + DatumText(Liste.FieldByName("LastLief").Value()), mtInformation, mbOK);
}

void TFEmpfaenger::BtnLetzteRechnungClick()
{
    if (HatZeile())
        ShowMessageBox("Letzte Rechnung: " + DatumText(Liste.FieldByName("LastRech").Value()), mtInformation, mbOK);
}

void TFEmpfaenger::BtnDebitorenkontoClick()
{
    // The call gets a copy, so a false result leaves the account unchanged. A new account is
    // written with the next save; until then Geaendert reports it.
    int Konto = FDebKonto;
    if (RufeSammelkonto(Konto)) {
        FDebKonto = Konto;
        LabelDebKonto->setText(FDebKonto ? QString::number(FDebKonto) : QString());
    }
}

// ---------------------------------------------------------------- field checks

bool TFEmpfaenger::eventFilter(QObject *Obj, QEvent *Ev)
{
    // The textEdited handler marks the post code as changed only after this flag is set, so the
    // check applies to edits made since the field was entered.
    if (Obj == EditPLZ && Ev->type() == QEvent::FocusIn)
        FPlzBetreten = true;
    if (Ev->type() == QEvent::FocusOut) {
        if (Obj == EditPLZ)
            EditPLZExit();
        else if (Obj == EditEMail)
            EditEMailExit();
        else if (Obj == EditBLZ)
            EditBLZExit();
    }
    // The event is passed on after the checks as well, so QLineEdit still handles its own change
    // of focus. The results of the checks are not used here.
    return QDialog::eventFilter(Obj, Ev);
}

void TFEmpfaenger::EditPLZExit()
{
    if (!FPlzGeaendert || EditPLZ->text().trimmed().isEmpty())
        return;
    // Reset before the lookup: the message boxes below can cause further focus events, and a
    // second run would otherwise repeat the check.
    FPlzBetreten = FPlzGeaendert = false;
    int Station = 0;
    QString Ort = EditOrt->text();
    DM->GetPlzInfo(ComboLand->currentText(), EditPLZ->text().trimmed(), EditOrt->text(), Farben::Navy, Station, Ort);
    if (!Ort.isEmpty()) {
        // A longer typed name that begins with the one from the table is kept, for example
        // "Neustadt am See" when the table says "Neustadt".
        if (!EditOrt->text().startsWith(Ort))
            EditOrt->setText(Ort.left(EditOrt->maxLength()));
        return;
    }
    if (ShowMessageBox("Die PLZ \"" + ComboLand->currentText() + "-" + EditPLZ->text() +
                           "\" existiert nicht.\r\nWollen sie eine andere PLZ wählen?",
                       mtConfirmation, mbYes | mbNo) == mrYes) {
        QString Plz, NeuOrt;
        // Plz and NeuOrt are taken over only after a confirmed choice. Without one, both fields
        // are emptied so that the unknown code does not remain.
        if (SelectPlzOrt(Farben::Navy, ComboLand->currentText(), EditPLZ->text(), Plz, NeuOrt)) {
            EditPLZ->setText(Plz);
            EditOrt->setText(NeuOrt.left(EditOrt->maxLength()));
        } else {
            EditPLZ->clear();
            EditOrt->clear();
        }
    } else if (ComboLand->currentText() == "D") {
        EditPLZ->clear();
    }
}

bool TFEmpfaenger::EditEMailExit()
{
    const QString T = EditEMail->text().trimmed();
    // A rough check: both characters may stand anywhere, so "a.b@c" passes and "a@b" does not. An
    // empty address is allowed.
    if (T.isEmpty() || (T.contains('@') && T.contains('.')))
        return true;
    ShowMessageBox("Die EMail-Adresse ist ungültig !", mtError, mbOK);
    // The focus is still moving to another widget at this point, so it is set back from the event
    // loop once that is done. With EditEMail as context the call is dropped if the field no longer
    // exists.
    QTimer::singleShot(0, EditEMail, [this] { EditEMail->setFocus(); });
    return false;
}

bool TFEmpfaenger::EditBLZExit()
{
    const QString T = EditBLZ->text().trimmed();
    // A bank code is optional; only the bank name left from an earlier code has to go.
    if (T.isEmpty()) {
        LabelBank->clear();
        return true;
    }
    // Bank also returns an empty name for text that is not a number and for an unreadable bank
    // table, so both lead to the same message.
    const QString Name = Bank(T);
    if (Name.isEmpty()) {
        ShowMessageBox("Die Bankleitzahl ist ungültig !", mtError, mbOK);
        // Deferred for the same reason as in EditEMailExit.
        QTimer::singleShot(0, EditBLZ, [this] { EditBLZ->setFocus(); });
        return false;
    }
    LabelBank->setText(Name);
    return true;
}
