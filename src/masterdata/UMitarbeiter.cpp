/*
 * Maintains the employee records one at a time, with the cursor of the dataset DM->Mitarbeiter as
 * the current employee. ZeigeZeile copies the row into the fields, Geaendert compares the two,
 * SchreibeFelder writes back just the differences and Speichere posts them. Navigation, search,
 * new and end call PruefeAenderungen first, because moving or reloading the cursor would lose what
 * was typed. Position and Anzahl serve the counter and must be set along with each cursor move.
 * ShowModal frames it all with FormShow, which opens the tables, and FormClose, which cancels an
 * open edit and closes them.
 */
#include "masterdata/UMitarbeiter.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SettingsTabelle.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/UKontoNeu.h"
#include "masterdata/UMitarbeiWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFMitarbeiter *FMitarbeiter = nullptr;

namespace {

const QColor Grau(192, 192, 192);

QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    return B;
}

QLineEdit *Feld(QWidget *Eltern, const char *Name, int Laenge)
{
    auto *E = new QLineEdit(Eltern);
    E->setObjectName(Name);
    E->setMaxLength(Laenge);
    return E;
}

// The form has no employee query of its own. Cursor and edit state belong to the shared data
// module, so opening this dataset elsewhere while the form is up would move the row under the
// fields.
TQuery &Liste() { return DM->Mitarbeiter; }

// Active is asked first because OeffneListe leaves the list closed after a read error. Code that
// reads a field of the current row relies on this check.
bool HatZeile() { return Liste().Active() && !Liste().IsEmpty(); }

} // namespace

// ---------------------------------------------------------------- TFMitarbeiter

TFMitarbeiter::TFMitarbeiter(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FMitarbeiter");
    setWindowTitle("Mitarbeiterverwaltung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Rows edited in these datasets are written back by key, so the key fields named below must
    // identify exactly one row of their table.
    for (TQuery *Q : {&DM->Mitarbeiter, &DM->MAStellung}) {
        Q->SetDatabaseName(DM->DatabaseTWName);
        Q->SetUpdateMode(upWhereKeyOnly);
    }
    DM->Mitarbeiter.SetUpdateTable("Mitarbei");
    DM->Mitarbeiter.SetKeyFields({"MaNr"});
    DM->MAStellung.SetUpdateTable("MaStell");
    DM->MAStellung.SetKeyFields({"MAStellung"});

    auto *Titel = new QLabel("Mitarbeiterverwaltung", this);
    QFont TF = Titel->font();
    TF.setBold(true);
    TF.setPointSize(12);
    Titel->setFont(TF);
    Titel->setAlignment(Qt::AlignCenter);
    SetzeHintergrund(Titel, Grau);

    EditNummer = Feld(this, "EditNummer", 10);
    EditNummer->setReadOnly(true);
    // The length given here is also what FeldGeaendert cuts the stored text to before comparing,
    // so the limit of a field is kept in this one place.
    EditName = Feld(this, "EditName", 20);
    EditAdresse = Feld(this, "EditAdresse", 60);
    ComboLand = new QComboBox(this);
    ComboLand->setObjectName("ComboLand");
    EditPLZ = Feld(this, "EditPLZ", 10);
    EditOrt = Feld(this, "EditOrt", 50);
    EditOrt->setReadOnly(true);
    BtnOrtAendern = Knopf(this, "BtnOrtAendern", "Ändern");
    EditTel1 = Feld(this, "EditTel1", 20);
    EditTel2 = Feld(this, "EditTel2", 20);
    ComboPosition = new QComboBox(this);
    ComboPosition->setObjectName("ComboPosition");
    BtnPositionNeu = Knopf(this, "BtnPositionNeu", "Neu");
    BtnPositionAendern = Knopf(this, "BtnPositionAendern", "Ändern");
    BtnKonto = Knopf(this, "BtnKonto", "Konto");

    GroupRechte = new QGroupBox("Zugriffsrechte", this);
    EditBenutzer = Feld(GroupRechte, "EditBenutzer", 8);
    EditPasswort = Feld(GroupRechte, "EditPasswort", 10);
    EditPasswort->setEchoMode(QLineEdit::Password);
    ComboStatus = new QComboBox(GroupRechte);
    ComboStatus->setObjectName("ComboStatus");
    // The order matters: the code takes the list index plus one as the status, so index 0 is
    // status 1 and index 4 is status 5.
    ComboStatus->addItems({"1", "2", "3", "4", "5"});
    auto *Rechte = new QFormLayout(GroupRechte);
    Rechte->addRow("Benutzername:", EditBenutzer);
    Rechte->addRow("Passwort:", EditPasswort);
    Rechte->addRow("Status", ComboStatus);
    for (const char *T : {"1 = Erfassung von Scandaten", "2 = Annahme von Aufträgen", "3 = Disponent",
                          "4 = Assistent der Stationsleitung", "5 = Stationsleitung"})
        Rechte->addRow(new QLabel(QString::fromUtf8(T), GroupRechte));

    GroupOptional = new QGroupBox("Optional", this);
    EditSozialVNr = Feld(GroupOptional, "EditSozialVNr", 20);
    EditKrankenk = Feld(GroupOptional, "EditKrankenk", 30);
    EditKrankenKNr = Feld(GroupOptional, "EditKrankenKNr", 20);
    auto *Optional = new QFormLayout(GroupOptional);
    Optional->addRow("Sozialvers.-Nr:", EditSozialVNr);
    Optional->addRow("Krankenkasse:", EditKrankenk);
    Optional->addRow("KK-Nummer:", EditKrankenKNr);

    auto *Daten = new QGridLayout;
    int r = 0;
    Daten->addWidget(new QLabel("Nummer:", this), r, 0);
    Daten->addWidget(EditNummer, r++, 1);
    Daten->addWidget(new QLabel("Name:", this), r, 0);
    Daten->addWidget(EditName, r++, 1, 1, 3);
    Daten->addWidget(new QLabel("Adresse:", this), r, 0);
    Daten->addWidget(EditAdresse, r++, 1, 1, 3);
    Daten->addWidget(new QLabel("Land - PLZ Ort:", this), r, 0);
    auto *Ort = new QHBoxLayout;
    Ort->addWidget(ComboLand);
    Ort->addWidget(EditPLZ);
    Ort->addWidget(EditOrt, 1);
    Ort->addWidget(BtnOrtAendern);
    Daten->addLayout(Ort, r++, 1, 1, 3);
    Daten->addWidget(new QLabel("Telefon 1:", this), r, 0);
    Daten->addWidget(EditTel1, r++, 1);
    Daten->addWidget(new QLabel("Telefon 2:", this), r, 0);
    Daten->addWidget(EditTel2, r++, 1);
    Daten->addWidget(new QLabel("Position:", this), r, 0);
    auto *Pos = new QHBoxLayout;
    Pos->addWidget(ComboPosition, 1);
    Pos->addWidget(BtnPositionNeu);
    Pos->addWidget(BtnPositionAendern);
    Daten->addLayout(Pos, r++, 1, 1, 3);
    Daten->addWidget(BtnKonto, r++, 1);
    auto *Gruppen = new QHBoxLayout;
    Gruppen->addWidget(GroupRechte);
    Gruppen->addWidget(GroupOptional);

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
    auto *Navi = new QHBoxLayout;
    Navi->addStretch();
    for (QWidget *W : std::initializer_list<QWidget *>{BtnErster, BtnVoriger, LabelZaehler, BtnNaechster, BtnLetzter})
        Navi->addWidget(W);

    BtnBeenden = Knopf(this, "BtnBeenden", "Beenden");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    BtnSpeichern = Knopf(this, "BtnSpeichern", "Speichern");
    BtnNeu = Knopf(this, "BtnNeu", "Neu");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "Löschen");
    BtnSuchen = Knopf(this, "BtnSuchen", "Suchen");
    auto *Spalte = new QVBoxLayout;
    for (QPushButton *B : {BtnBeenden, BtnAbbrechen, BtnSpeichern, BtnNeu, BtnLoeschen, BtnSuchen})
        Spalte->addWidget(B);
    Spalte->addStretch();

    auto *Rechts = new QVBoxLayout;
    Rechts->addLayout(Daten);
    Rechts->addLayout(Gruppen);
    Rechts->addStretch();
    Rechts->addLayout(Navi);
    auto *Mitte = new QHBoxLayout;
    Mitte->addLayout(Spalte);
    Mitte->addLayout(Rechts, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Titel);
    Haupt->addLayout(Mitte, 1);

    Controller = new TEntryController(this);
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    // The postcode lookup depends on entering and leaving this field, and eventFilter sees both.
    EditPLZ->installEventFilter(this);

    // textEdited reports typing but not setText, so showing another employee does not count as a
    // changed postcode.
    connect(EditPLZ, &QLineEdit::textEdited, this, [this] {
        if (PlzBetreten)
            PlzGeaendert = true;
    });
    // This signal also comes when the program sets the country, so ZeigeZeile clears both flags
    // after filling the fields. A country change counts once the postcode field has been entered,
    // and the lookup then runs when that field is left the next time.
    connect(ComboLand, &QComboBox::currentTextChanged, this, [this] {
        if (PlzBetreten)
            PlzGeaendert = true;
    });
    connect(BtnNeu, &QPushButton::clicked, this, &TFMitarbeiter::BtnNeuClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFMitarbeiter::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFMitarbeiter::BtnAbbrechenClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFMitarbeiter::BtnLoeschenClick);
    connect(BtnErster, &QToolButton::clicked, this, &TFMitarbeiter::BtnErsterClick);
    connect(BtnVoriger, &QToolButton::clicked, this, &TFMitarbeiter::BtnVorigerClick);
    connect(BtnNaechster, &QToolButton::clicked, this, &TFMitarbeiter::BtnNaechsterClick);
    connect(BtnLetzter, &QToolButton::clicked, this, &TFMitarbeiter::BtnLetzterClick);
    connect(BtnSuchen, &QPushButton::clicked, this, &TFMitarbeiter::BtnSuchenClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFMitarbeiter::BtnBeendenClick);
    connect(BtnOrtAendern, &QPushButton::clicked, this, &TFMitarbeiter::BtnOrtAendernClick);
    connect(BtnKonto, &QPushButton::clicked, this, &TFMitarbeiter::BtnKontoClick);
    connect(BtnPositionNeu, &QPushButton::clicked, this, &TFMitarbeiter::BtnPositionNeuClick);
    connect(BtnPositionAendern, &QPushButton::clicked, this, &TFMitarbeiter::BtnPositionAendernClick);
}

void TFMitarbeiter::resizeEvent(QResizeEvent *Ev)
{
    QDialog::resizeEvent(Ev);
    // Restoring the window brings it straight back to maximized. The check for the present state
    // ends the chain, since setting the state can cause another resize.
    if (OptSkalieren && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// ---------------------------------------------------------------- showing and loading

int TFMitarbeiter::Zaehle()
{
    // A failed count gives 0 without a message; callers then show 0 as the total.
    try {
        SqlRun::Oeffne(DM->TmpQuery, "Select Count(MaNr) as C from Mitarbei");
        const int n = DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.FieldByName("C").AsInteger();
        DM->TmpQuery.Close();
        return n;
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        return 0;
    }
}

void TFMitarbeiter::ZeigeZaehler()
{
    // An empty table reads "1/0", because the position never shows below 1.
    LabelZaehler->setText(QString::number(std::max(1, Position)) + "/" + QString::number(Anzahl));
}

void TFMitarbeiter::OeffneListe(int Zeile)
{
    try {
        SqlRun::Oeffne(Liste(), "Select * From Mitarbei\nOrder By MaNr");
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Lesen der Mitarbeiter:\r\n" + e.Message(), mtError, mbOK);
        Liste().Close();
    }
    if (HatZeile()) {
        Liste().First();
        // Zeile counts from 1, so the loop makes Zeile - 1 steps: for row 3 of 5 it calls Next
        // twice. A value of 0 or 1 stays on the first row, and one beyond the end stops on the
        // last.
        for (int i = 1; i < Zeile && i < Liste().RecordCount(); ++i)
            Liste().Next();
    }
    // This runs after a read error as well and then empties the fields, so no values of an earlier
    // row stay on screen.
    ZeigeZeile();
}

void TFMitarbeiter::OeffnePositionen()
{
    // The selection is remembered by its position number, not by index or text, since both can
    // change with the reload. A position that no longer exists leaves nothing selected.
    const QVariant Alt = ComboPosition->currentData();
    ComboPosition->clear();
    try {
        SqlRun::Oeffne(DM->MAStellung, "Select * From MaStell Order By MaStellungText");
        for (DM->MAStellung.First(); !DM->MAStellung.Eof(); DM->MAStellung.Next())
            ComboPosition->addItem(DM->MAStellung.FieldByName("MAStellungText").AsString(),
                                   DM->MAStellung.FieldByName("MAStellung").AsInteger());
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Lesen der Positionen:\r\n" + e.Message(), mtError, mbOK);
    }
    ComboPosition->setCurrentIndex(ComboPosition->findData(Alt));
}

void TFMitarbeiter::FormShow()
{
    // Read at each showing, so a change of the logged-in status takes effect the next time. Status
    // 4 may delete employees but not edit access rights; status 5 may do both.
    GroupRechte->setEnabled(AktMaStatus > 4);
    BtnLoeschen->setEnabled(AktMaStatus > 3);
    Anzahl = Zaehle();
    ComboLand->clear();
    try {
        SqlRun::Oeffne(DM->LandKenn, "Select * From LandKenn Order By LandKuerz");
        for (DM->LandKenn.First(); !DM->LandKenn.Eof(); DM->LandKenn.Next())
            ComboLand->addItem(DM->LandKenn.FieldByName("LandKuerz").AsString());
    } catch (const EDatabaseError &e) {
        // the list offers at least "D" (below)
        WriteLog(QStringLiteral("Länderliste nicht gelesen: ") + e.Message());
    }
    // "D" has to exist because ZeigeZeile selects it when there is no row and BtnNeuClick stores
    // it for new employees.
    if (ComboLand->findText("D") < 0)
        ComboLand->addItem("D");
    OeffnePositionen();
    // Position and Anzahl must be set before ZeigeZaehler, which only prints them.
    Position = 1;
    OeffneListe(1);
    ZeigeZaehler();
    EditOrt->setReadOnly(true);
    EditName->setFocus();
}

void TFMitarbeiter::FormActivate()
{
    if (!ErsteAktivierung)
        return;
    // The flag is cleared before the message opens and is not set again here, so the hint comes at
    // most once for the kept form instance.
    ErsteAktivierung = false;
    if (!HatZeile() || Liste().FieldByName("MaNr").AsInteger() == 0)
        ShowMessageBox("Bitte beachten Sie:\r\n\r\nBeim Anlegen neuer Mitarbeiter\r\n* MUSS *\r\nzuerst der Schalter "
                       "'Neu' angeklickt werden !",
                       mtInformation, mbOK);
}

void TFMitarbeiter::FormClose()
{
    // Changes still open at this point are dropped. Saving them is the task of PruefeAenderungen,
    // which has to run before the window closes.
    if (Liste().State() == dsEdit || Liste().State() == dsInsert)
        Liste().Cancel();
    Liste().Close();
    DM->MAStellung.Close();
    DM->LandKenn.Close();
}

int TFMitarbeiter::ShowModal()
{
    FormShow();
    // The zero timer fires once the event loop of the modal window runs, so the hint appears over
    // the open form. With a script it is called directly below, and ErsteAktivierung keeps the
    // later timer call from repeating it.
    QTimer::singleShot(0, this, &TFMitarbeiter::FormActivate);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMitarbeiter";
    Rec.caption = windowTitle();
    if (DialogSeam::HasScript())
        FormActivate();
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}

void ShowMitarbeiter()
{
    // The form is created on first use and then kept, so state that should start fresh has to be
    // set in FormShow.
    if (!FMitarbeiter)
        FMitarbeiter = new TFMitarbeiter(nullptr);
    FMitarbeiter->ShowModal();
}

// ---------------------------------------------------------------- fields and the row

namespace {
// Pairs a line edit, given as a pointer to the member, with its column, so loops can go through
// the fields of any form instance.
struct TFeldSpalte {
    QLineEdit *TFMitarbeiter::*Feld;
    const char *Spalte;
};
// ZeigeZeile, Geaendert and SchreibeFelder all walk this table, so a field added here is loaded,
// compared and saved without further code. Number, password and the combo boxes are missing
// because each needs its own treatment.
const TFeldSpalte Felder[] = {
    {&TFMitarbeiter::EditName, "MAName"},          {&TFMitarbeiter::EditAdresse, "MAAdresse"},
    {&TFMitarbeiter::EditPLZ, "MAPLZ"},            {&TFMitarbeiter::EditOrt, "MAOrt"},
    {&TFMitarbeiter::EditTel1, "MATel1"},          {&TFMitarbeiter::EditTel2, "MATel2"},
    {&TFMitarbeiter::EditBenutzer, "MAAnmeld"},    {&TFMitarbeiter::EditSozialVNr, "MASozialVNr"},
    {&TFMitarbeiter::EditKrankenk, "MAKrankenk"},  {&TFMitarbeiter::EditKrankenKNr, "MAKrankenKNr"},
};

// A stored text longer than its field is shown cut; left alone it stays whole.
bool FeldGeaendert(const QLineEdit *Feld, const QString &Gespeichert)
{
    // EditName holds 20 characters. A stored name of 25 is shown with its first 20 and counts as
    // unchanged, so all 25 stay stored; once the user edits it, the shorter text replaces it.
    return Feld->text() != Gespeichert.left(Feld->maxLength());
}
} // namespace

void TFMitarbeiter::ZeigeZeile()
{
    // Without a row the form shows empty texts, country "D", status 1 and no position.
    const bool Da = HatZeile();
    for (const TFeldSpalte &F : Felder)
        (this->*F.Feld)->setText(Da ? Liste().FieldByName(F.Spalte).AsString() : QString());
    EditNummer->setText(Da ? Liste().FieldByName("MANr").AsString() : QString());
    // the password stays where it is kept; a new one is typed anew
    EditPasswort->clear();
    const QString Land = Da ? Liste().FieldByName("MALand").AsString() : QString("D");
    // A stored country missing from the list is added. Otherwise nothing would be selected, and
    // Geaendert would report a change the user never made.
    if (ComboLand->findText(Land) < 0 && !Land.isEmpty())
        ComboLand->addItem(Land);
    ComboLand->setCurrentIndex(ComboLand->findText(Land));
    const int Status = Da ? Liste().FieldByName("MAStatus").AsInteger() : 1;
    // A status outside 1 to 5 selects nothing. Geaendert and SchreibeFelder skip an empty
    // selection, so the stored value survives a save.
    ComboStatus->setCurrentIndex(Status >= 1 && Status <= 5 ? Status - 1 : -1);
    ComboPosition->setCurrentIndex(Da ? ComboPosition->findData(Liste().FieldByName("MAStellung").AsInteger()) : -1);
    // This has to come last, because setting the country above can raise PlzGeaendert through the
    // combo box signal.
    PlzBetreten = PlzGeaendert = false;
}

bool TFMitarbeiter::Geaendert() const
{
    if (!HatZeile())
        return false;
    // Values set directly in the dataset, such as the number from PruefeNummer, do not show up
    // when fields and row are compared. Modified covers them.
    if (Liste().State() == dsEdit && Liste().Modified())
        return true;
    for (const TFeldSpalte &F : Felder)
        if (FeldGeaendert(this->*F.Feld, Liste().FieldByName(F.Spalte).AsString()))
            return true;
    // ZeigeZeile empties this field, so any text in it is a new password.
    if (!EditPasswort->text().isEmpty())
        return true;
    if (ComboLand->currentText() != Liste().FieldByName("MALand").AsString())
        return true;
    if (ComboStatus->currentIndex() >= 0 && ComboStatus->currentIndex() + 1 != Liste().FieldByName("MAStatus").AsInteger())
        return true;
    return ComboPosition->currentIndex() >= 0 &&
           ComboPosition->currentData().toInt() != Liste().FieldByName("MAStellung").AsInteger();
}

void TFMitarbeiter::SchreibeFelder()
{
    TQuery &Q = Liste();
    // The row must be in edit state before a field is set. Setting just the differing columns
    // leaves the others as stored, including texts that were shown cut.
    Q.Edit();
    for (const TFeldSpalte &F : Felder)
        if (FeldGeaendert(this->*F.Feld, Q.FieldByName(F.Spalte).AsString()))
            Q.FieldByName(F.Spalte).SetAsString((this->*F.Feld)->text());
    // An empty field means "keep the password", so it cannot be used to clear one.
    if (!EditPasswort->text().isEmpty())
        Q.FieldByName("MAPasswort").SetAsString(EditPasswort->text());
    if (ComboLand->currentText() != Q.FieldByName("MALand").AsString())
        Q.FieldByName("MALand").SetAsString(ComboLand->currentText());
    if (ComboStatus->currentIndex() >= 0 && ComboStatus->currentIndex() + 1 != Q.FieldByName("MAStatus").AsInteger())
        Q.FieldByName("MAStatus").SetAsInteger(ComboStatus->currentIndex() + 1);
    if (ComboPosition->currentIndex() >= 0 &&
        ComboPosition->currentData().toInt() != Q.FieldByName("MAStellung").AsInteger())
        Q.FieldByName("MAStellung").SetAsInteger(ComboPosition->currentData().toInt());
}

void TFMitarbeiter::Speichere()
{
    SchreibeFelder();
    // Set after the fields and before Post, so the new ReplId is written together with the changes
    // it marks.
    Liste().FieldByName("ReplId").SetAsInteger(GetReplId(0));
    try {
        Liste().Post();
    } catch (const EDatabaseError &e) {
        // Cancel returns the row to its stored values, and ZeigeZeile below then shows those.
        // After a successful Post the same call empties the password field, so Geaendert is false
        // again.
        Liste().Cancel();
        ShowMessageBox("Fehler beim Speichern des Mitarbeiters:\r\n" + e.Message(), mtError, mbOK);
    }
    ZeigeZeile();
}

void TFMitarbeiter::PruefeAenderungen()
{
    if (!Geaendert())
        return;
    // A row whose number is still 0 is not saved here, even after Yes; it falls through to the
    // discard below. It gets its number through BtnSpeichernClick and PruefeNummer.
    if (ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) == mrYes &&
        Liste().FieldByName("MANr").AsInteger() > 0) {
        Speichere();
        return;
    }
    if (Liste().State() == dsEdit)
        Liste().Cancel();
    ZeigeZeile();
}

bool TFMitarbeiter::PruefeNummer()
{
    // There are three outcomes: a row with a number may be saved, no row at all may not, and a row
    // with number 0 gets the next free number once the user agrees.
    if (HatZeile() && Liste().FieldByName("MANr").AsInteger() > 0)
        return true;
    if (!HatZeile())
        return false;
    if (ShowMessageBox("Möchten Sie diesen neuen Mitarbeiter jetzt anlegen ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT MAX(MaNr) AS NeuNr FROM Mitarbei");
        const int Nr = (DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.FieldByName("NeuNr").AsInteger()) + 1;
        DM->TmpQuery.Close();
        // The number is only placed in the edit buffer. The caller has to post it, which
        // BtnSpeichernClick does even if no field was changed.
        Liste().Edit();
        Liste().FieldByName("MANr").SetAsInteger(Nr);
        return true;
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        return false;
    }
}

// ---------------------------------------------------------------- buttons

void TFMitarbeiter::BtnNeuClick()
{
    // This comes first because the list is reloaded further down, which would drop anything typed
    // for the current employee.
    PruefeAenderungen();
    // the highest number plus one; a number taken meanwhile: the next
    for (int Versuch = 0;; ++Versuch) {
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT MAX(MaNr) AS NeuNr FROM Mitarbei");
            const int Nr = (DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.FieldByName("NeuNr").AsInteger()) + 1;
            DM->TmpQuery.Close();
            // The row goes into the table at once, with nothing but number and defaults; the user
            // then edits it like any other. Abbrechen afterwards resets the fields but does not
            // remove the employee.
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "INSERT INTO Mitarbei (MANr, MAKtoNr, MAStatus, MAStellung, MALand, ReplId, SubModId, "
                               "KdModId) VALUES (:Nr, 0, 1, 0, 'D', :ReplId, :SubModId, :KdModId)",
                               {{"Nr", Nr}, {"ReplId", GetReplId(0)}, {"SubModId", GetSubModId()},
                                {"KdModId", GetKdModId()}});
            break;
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            // Only a number already taken is tried again, with the maximum read anew. Versuch runs
            // from 0 to 20, so the 21st failure in a row is reported.
            if (!e.IsUniqueViolation() || Versuch >= 20) {
                ShowMessageBox("Fehler beim Anlegen des Mitarbeiters:\r\n" + e.Message(), mtError, mbOK);
                return;
            }
        }
    }
    Anzahl = Zaehle();
    // The list is sorted by number and the new number is the highest, so the new row is the last:
    // with 12 employees, row 12.
    OeffneListe(Anzahl);
    Position = Anzahl;
    ZeigeZaehler();
    EditName->setFocus();
}

void TFMitarbeiter::BtnSpeichernClick()
{
    if (!PruefeNummer()) {
        ShowMessageBox("Kann diesen Mitarbeiter leider nicht speichern !", mtInformation, mbCancel);
        return;
    }
    if (Geaendert())
        Speichere();
    else if (Liste().State() == dsEdit)
        Speichere(); // the new number
}

void TFMitarbeiter::BtnAbbrechenClick()
{
    if (!Geaendert())
        return;
    if (ShowMessageBox("Wollen Sie die Änderungen verwerfen ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Values already written into the edit buffer must go first, or ZeigeZeile would show them
    // again.
    if (Liste().State() == dsEdit)
        Liste().Cancel();
    ZeigeZeile();
}

void TFMitarbeiter::BtnLoeschenClick()
{
    if (!HatZeile() || AktMaStatus <= 3)
        return;
    // Status 4 gets past the check above but may not delete an employee of status 5; status 5 may
    // delete anyone.
    if (AktMaStatus < 5 && Liste().FieldByName("MAStatus").AsInteger() == 5) {
        ShowMessageBox("Diesen Mitarbeiter dürfen Sie nicht löschen !", mtInformation, mbCancel);
        return;
    }
    if (ShowMessageBox("Wollen Sie den Mitarbeiter wirklich löschen ?", mtConfirmation, mbYes | mbNo) == mrYes) {
        const int MaNr = Liste().FieldByName("MANr").AsInteger();
        const int KtoNr = Liste().FieldByName("MAKtoNr").AsInteger();
        if (Liste().State() == dsEdit)
            Liste().Cancel();
        if (KtoNr != 0) {
            try {
                SqlRun::Oeffne(DM->TmpQuery, "SELECT MaKtoNr FROM MitArBei WHERE MaKtoNr = :n", {{"n", KtoNr}});
                // The employee is still stored at this point and counts himself, so 1 means nobody
                // else uses the account and 2 means it is shared. The check therefore has to run
                // before he is deleted.
                const int Mitarbeiter = DM->TmpQuery.RecordCount();
                SqlRun::Oeffne(DM->TmpQuery, "SELECT KontoNr FROM Firmen WHERE KontoNr = :n", {{"n", KtoNr}});
                const int Kunden = DM->TmpQuery.RecordCount();
                DM->TmpQuery.Close();
                if (Mitarbeiter > 1 || Kunden > 0)
                    ShowMessageBox("Die Bankverbindung wird an anderer Stelle benutzt\r\nund wird daher nicht gelöscht !",
                                   mtInformation, mbOK);
                else
                    SqlRun::Ausfuehren(DM->TmpQuery, "DELETE FROM Konten\nWHERE KtoNr = :n", {{"n", KtoNr}});
            } catch (const EDatabaseError &) {
                // A failure here leaves the account in place and does not stop the deletion of the
                // employee below.
                DM->TmpQuery.Close();
            }
        }
        try {
            SqlRun::Ausfuehren(DM->TmpQuery, "DELETE FROM Mitarbei WHERE MANr = :Nr", {{"Nr", MaNr}});
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            ShowMessageBox("Fehler beim Löschen des Mitarbeiters:\r\n" + e.Message(), mtError, mbOK);
        }
    }
    // Reloading puts the cursor on the first row, and Position follows it to 1.
    OeffneListe(1);
    Anzahl = Zaehle();
    Position = 1;
    ZeigeZaehler();
}

void TFMitarbeiter::NachNavigation()
{
    // Callers move the cursor and set Position first; this only displays the result.
    ZeigeZeile();
    ZeigeZaehler();
    EditName->setFocus();
}

void TFMitarbeiter::BtnErsterClick()
{
    PruefeAenderungen();
    if (HatZeile())
        Liste().First();
    Position = 1;
    NachNavigation();
}

void TFMitarbeiter::BtnLetzterClick()
{
    PruefeAenderungen();
    if (HatZeile())
        Liste().Last();
    Anzahl = Zaehle();
    // Position is taken from the loaded list, whose last row the cursor stands on, whereas Anzahl
    // is counted anew in the table.
    Position = HatZeile() ? Liste().RecordCount() : Anzahl;
    NachNavigation();
}

void TFMitarbeiter::BtnNaechsterClick()
{
    PruefeAenderungen();
    // RecNo counts from 1. On the last row neither cursor nor Position moves, which keeps the
    // counter in step with the row.
    if (HatZeile() && Liste().RecNo() < Liste().RecordCount()) {
        Liste().Next();
        ++Position;
    }
    NachNavigation();
}

void TFMitarbeiter::BtnVorigerClick()
{
    PruefeAenderungen();
    if (HatZeile() && Liste().RecNo() > 1) {
        Liste().Prior();
        Position = std::max(1, Position - 1);
    }
    NachNavigation();
}

void TFMitarbeiter::BtnSuchenClick()
{
    PruefeAenderungen();
    // The picker is shared through its global pointer and created by whoever needs it first.
    if (!FMitarbeiWahl)
        FMitarbeiWahl = new TFMitarbeiWahl(nullptr);
    if (FMitarbeiWahl->ShowModal() != mrOk || !HatZeile())
        return;
    // Pos advances together with the cursor, so a hit on the third row leaves it at 3.
    int Pos = 1;
    for (Liste().First(); !Liste().Eof(); Liste().Next(), ++Pos)
        if (Liste().FieldByName("MANr").AsInteger() == FMitarbeiWahl->MaNr)
            break;
    // The picker reads the table by itself and may offer an employee this list does not have. Pos
    // is then one past the end and is set back to the last row along with the cursor.
    if (Liste().Eof()) {
        Liste().Last();
        Pos = Liste().RecordCount();
    }
    Position = Pos;
    NachNavigation();
}

void TFMitarbeiter::BtnBeendenClick()
{
    PruefeAenderungen();
    done(mrCancel);
}

// ---------------------------------------------------------------- postcode, town, account, positions

bool TFMitarbeiter::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == EditPLZ) {
        // The flag stays set until ZeigeZeile shows a row again, not just while the field has the
        // focus.
        if (Ev->type() == QEvent::FocusIn)
            PlzBetreten = true;
        else if (Ev->type() == QEvent::FocusOut)
            EditPLZExit();
    }
    // The events are only watched and passed on, so the field still handles its focus as usual.
    return QDialog::eventFilter(Obj, Ev);
}

void TFMitarbeiter::EditPLZExit()
{
    if (!PlzGeaendert)
        return;
    // Cleared before the lookup, so that another loss of focus during it returns at once.
    PlzGeaendert = false;
    int Station = 0;
    QString Ort = EditOrt->text();
    DM->GetPlzInfo(ComboLand->currentText(), EditPLZ->text().trimmed(), EditOrt->text(), Grau, Station, Ort);
    // An empty town means the lookup gave no result: the old town stays in its field and the user
    // is sent back to the postcode.
    if (!Ort.isEmpty()) {
        EditOrt->setText(Ort);
    } else {
        // The focus is still on its way to the next widget during FocusOut, so setting it here
        // directly could be overridden. The zero timer waits until that change is done.
        QTimer::singleShot(0, EditPLZ, [this] { EditPLZ->setFocus(); });
    }
}

void TFMitarbeiter::BtnOrtAendernClick()
{
    if (ShowMessageBox("Wollen Sie die Ortsangabe wirklich ändern ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The field stays open for typing until the next FormShow locks it again.
    EditOrt->setReadOnly(false);
    EditOrt->setFocus();
}

void TFMitarbeiter::BtnKontoClick()
{
    if (!HatZeile())
        return;
    if (KontenAltAktiv) {
        TFKonto F;
        F.Init(Liste().FieldByName("MAKtoNr").AsInteger(), Grau);
        if (F.ShowModal() != mrOk)
            return;
        // This puts the row into edit state, which setting MAKtoNr needs, and takes along what was
        // typed, so account and fields go out in one Post.
        SchreibeFelder();
        Liste().FieldByName("MAKtoNr").SetAsInteger(F.KtoNr);
        Speichere();
        return;
    }
    // ZeigeZeile below refills the fields from the dataset. Typed values have to be in it by then,
    // or they would be lost.
    if (Geaendert())
        SchreibeFelder();
    EditBankverbindung(Liste(), "BLZ", "BankKonto", Grau);
    ZeigeZeile();
}

void TFMitarbeiter::BtnPositionNeuClick()
{
    TFNeu F("Neue Position eingeben", QString(), this);
    if (F.ShowModal() != mrOk || F.EditText->text().isEmpty())
        return;
    const QString Text = F.EditText->text();
    // the driver is the fixed position 2; a database without it gets it here
    const bool Fahrer = Text.trimmed().toUpper().startsWith("FAHRER");
    if (Fahrer) {
        bool Vorhanden = true;
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT COUNT(*) AS Anzahl FROM MaStell WHERE MAStellung = 2");
            Vorhanden = !DM->TmpQuery.IsEmpty() && DM->TmpQuery.FieldByName("Anzahl").AsInteger() > 0;
            DM->TmpQuery.Close();
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            ShowMessageBox("Fehler beim Lesen der Positionen:\r\n" + e.Message(), mtError, mbOK);
            return;
        }
        if (Vorhanden) {
            ShowMessageBox("Die Position Fahrer/Fahrerin ist bereits definiert !", mtError, mbCancel);
            return;
        }
    }
    for (int Versuch = 0;; ++Versuch) {
        try {
            SqlRun::Oeffne(DM->TmpQuery, "SELECT MAX(MAStellung) AS Letzte FROM MaStell");
            // user positions follow the fixed positions 1 and 2
            const int Letzte = DM->TmpQuery.IsEmpty() ? 0 : DM->TmpQuery.FieldByName("Letzte").AsInteger();
            // With 7 as the highest number a new position gets 8; in an empty table it gets 3,
            // which leaves 1 and 2 free. The driver gets 2 in any case.
            const int Nr = Fahrer ? 2 : std::max(Letzte, 2) + 1;
            DM->TmpQuery.Close();
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "INSERT INTO MaStell (MAStellung, MAStellungText, ReplId, SubModId, KdModId) VALUES "
                               "(:Nr, :Text, :ReplId, :SubModId, :KdModId)",
                               {{"Nr", Nr}, {"Text", Text}, {"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()},
                                {"KdModId", GetKdModId()}});
            break;
        } catch (const EDatabaseError &e) {
            DM->TmpQuery.Close();
            // A retry would not help here, because the driver would ask for number 2 again.
            if (Fahrer && e.IsUniqueViolation()) {
                // another workstation made it meanwhile
                ShowMessageBox("Die Position Fahrer/Fahrerin ist bereits definiert !", mtError, mbCancel);
                return;
            }
            // As with new employees, a number taken meanwhile is computed again, for up to 21
            // attempts.
            if (!e.IsUniqueViolation() || Versuch >= 20) {
                ShowMessageBox("Fehler beim Anlegen der Position:\r\n" + e.Message(), mtError, mbOK);
                return;
            }
        }
    }
    // The new entry has to be loaded before it can be selected by its text. The selection then
    // differs from the stored row, so it counts as a change and is kept only by saving.
    OeffnePositionen();
    ComboPosition->setCurrentIndex(ComboPosition->findText(Text));
}

void TFMitarbeiter::BtnPositionAendernClick()
{
    // The position comes from the stored row, not from the selection in the combo box. No position
    // (0) and the fixed ones 1 and 2 cannot be renamed.
    if (!HatZeile() || Liste().FieldByName("MAStellung").AsInteger() <= 2)
        return;
    const int Stellung = Liste().FieldByName("MAStellung").AsInteger();
    // If the position is not in the list, the input starts with an empty text.
    const int Index = ComboPosition->findData(Stellung);
    const QString Alt = Index >= 0 ? ComboPosition->itemText(Index) : QString();
    TFNeu F("Position ändern", Alt, this);
    if (F.ShowModal() != mrOk || F.EditText->text().isEmpty())
        return;
    try {
        SqlRun::Ausfuehren(DM->TmpQuery,
                           "UPDATE MaStell SET MAStellungText = :Neu, ReplId = :ReplId WHERE MAStellung = :Nr",
                           {{"Neu", F.EditText->text()}, {"ReplId", GetReplId(0)}, {"Nr", Stellung}});
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Ändern der Position:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    Speichere();
    // The combo box still holds the old name; reloading brings in the new one, and the selection
    // is restored by number because the text has changed.
    OeffnePositionen();
    ComboPosition->setCurrentIndex(ComboPosition->findData(Stellung));
}
