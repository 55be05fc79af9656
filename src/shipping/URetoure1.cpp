/*
 * Asks for the data of a return shipment in a modal window and hands them over as one
 * TRetoureDaten. EditRetoure runs the window and reads the fields through Daten only after OK.
 * While the user types, eventFilter checks the shipment number, postcode and station as each loses
 * focus; BtnOKClick then checks the required entries together. FSetzt is held while a message of
 * these checks is open, so that the focus it takes away does not start another check.
 */
#include "shipping/URetoure1.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "masterdata/UPlzWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "shipping/VersandEingabe.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The length limit applies to text set by code as well as to typing, so a place name filled in by
// EditPlzExit is cut at 30 characters.
QLineEdit *Feld(QWidget *Eltern, const char *Name, int Laenge)
{
    auto *E = new QLineEdit(Eltern);
    E->setObjectName(Name);
    E->setMaxLength(Laenge);
    SperreZeichen(E);
    return E;
}

// Auto-default is off so that Enter in an input field does not press a button of the dialog.
QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    B->setAutoDefault(false);
    return B;
}

} // namespace

TFormRetoure1::TFormRetoure1(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FormRetoure1");
    setWindowTitle("Retoure");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    GroupDaten = new QGroupBox("Retourendaten", this);
    EditVersandschein = Feld(this, "EditVersandschein", 12);
    EditStation = Feld(this, "EditStation", 8);
    EditStation->setMaximumWidth(80);
    ComboStation = new QComboBox(this);
    ComboStation->setObjectName("ComboStation");
    ComboStation->setMinimumWidth(220);
    auto *Station = new QHBoxLayout;
    Station->addWidget(EditStation);
    Station->addWidget(ComboStation, 1);
    auto *FormDaten = new QFormLayout(GroupDaten);
    FormDaten->addRow("Versandschein", EditVersandschein);
    FormDaten->addRow("Auftragstation", Station);

    GroupAdresse = new QGroupBox("Retourenadresse", this);
    EditName = Feld(this, "EditName", 30);
    EditAdresse = Feld(this, "EditAdresse", 30);
    ComboLand = new QComboBox(this);
    ComboLand->setObjectName("ComboLand");
    EditPlz = Feld(this, "EditPlz", 5);
    EditPlz->setMaximumWidth(70);
    EditOrt = Feld(this, "EditOrt", 30);
    EditTel = Feld(this, "EditTel", 30);
    EditFax = Feld(this, "EditFax", 30);
    EditAnweisung = Feld(this, "EditAnweisung", 30);
    ComboTermin = new QComboBox(this);
    ComboTermin->setObjectName("ComboTermin");
    // Daten turns the chosen entry into a number with toInt, so the items have to stay plain whole
    // hours.
    ComboTermin->addItems({"8", "9", "10", "11", "12", "17"});
    auto *Destination = new QHBoxLayout;
    Destination->addWidget(ComboLand);
    Destination->addWidget(EditPlz);
    Destination->addWidget(EditOrt, 1);
    auto *Termin = new QHBoxLayout;
    Termin->addWidget(ComboTermin);
    Termin->addWidget(new QLabel("Uhr", this));
    Termin->addStretch();
    auto *FormAdresse = new QFormLayout(GroupAdresse);
    FormAdresse->addRow("Liefername", EditName);
    FormAdresse->addRow("Lieferadresse", EditAdresse);
    FormAdresse->addRow("Destination", Destination);
    FormAdresse->addRow("Tel.", EditTel);
    FormAdresse->addRow("Fax", EditFax);
    FormAdresse->addRow("Lieferanweisung", EditAnweisung);
    FormAdresse->addRow("Termin", Termin);
    for (QLineEdit *E : {EditName, EditAdresse, EditOrt, EditTel, EditFax, EditAnweisung})
        E->setMinimumWidth(240);

    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(GroupDaten);
    Haupt->addWidget(GroupAdresse);
    Haupt->addLayout(Knoepfe);

    Controller = new TEntryController(this);
    for (QObject *O : std::initializer_list<QObject *>{EditVersandschein, EditPlz, EditStation})
        O->installEventFilter(this);
    // textEdited reports only the user's typing, so a postcode set by EditPlzExit does not count
    // as a change. A new country only marks the postcode; the lookup follows when EditPlz next
    // loses focus.
    connect(EditPlz, &QLineEdit::textEdited, this, [this] { FPlzGeaendert = true; });
    connect(ComboLand, &QComboBox::currentTextChanged, this, [this] { FPlzGeaendert = true; });
    // activated fires only for a choice by the user. EditStationExit can therefore set the index
    // without the name writing the number back.
    connect(ComboStation, &QComboBox::activated, this, &TFormRetoure1::ComboStationChange);
    connect(BtnOK, &QPushButton::clicked, this, &TFormRetoure1::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Comes last because it fills the widgets made above. Its country preset also fires the change
    // signal, which is why it clears FPlzGeaendert at its end.
    FormCreate();
}

void TFormRetoure1::FormCreate()
{
    ScaleFormToScreen(this);
    ComboLand->addItems(DM->LandKennListe);
    ComboLand->setCurrentIndex(ComboLand->findText("D"));
    // If the stations cannot be read, the list stays empty and BtnOKClick will not accept the
    // form, as it needs a selected station.
    if (DM->ExecSQL("SELECT StatName FROM Station ORDER BY StatName", "Fehler beim Lesen der Stationen:",
                    &DM->TmpQuery, true)) {
        for (DM->TmpQuery.First(); !DM->TmpQuery.Eof(); DM->TmpQuery.Next())
            ComboStation->addItem(DM->TmpQuery.FieldByName("StatName").AsString());
        DM->TmpQuery.Close();
    }
    // A combo box selects its first item by itself when filled. Clearing that makes the user name
    // a station instead of taking the alphabetically first one.
    ComboStation->setCurrentIndex(-1);
    ComboTermin->setCurrentText("12");
    FPlzGeaendert = false;
}

// Runs the field checks when focus leaves, but not while a message is open or the window is
// hidden. The event is passed on in every case, so the field still does its own focus handling.
bool TFormRetoure1::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::FocusOut && !FSetzt && isVisible()) {
        // The focus change is still under way at this point, so returning to the field is put off
        // until the event loop runs again.
        if (Obj == EditVersandschein && !EditVersandscheinExit())
            QTimer::singleShot(0, EditVersandschein, [this] { EditVersandschein->setFocus(); });
        else if (Obj == EditPlz && FPlzGeaendert)
            EditPlzExit();
        else if (Obj == EditStation)
            EditStationExit();
    }
    return QDialog::eventFilter(Obj, Ev);
}

// An empty number may be left for later. BtnOKClick makes no such exception and puts whatever is
// there through IstAuftrNr.
bool TFormRetoure1::EditVersandscheinExit()
{
    const QString Nr = EditVersandschein->text().trimmed();
    if (Nr.isEmpty() || IstAuftrNr(Nr))
        return true;
    FSetzt = true;
    ShowMessageBox("Die Versandnummer ist ungültig !", mtError, mbOK);
    FSetzt = false;
    return false;
}

// Looks up the place for country and postcode. A found place overwrites the one entered; an empty
// result counts as an unknown postcode and leads to the question. If the user then opens the
// selection but picks nothing, postcode and place are both cleared.
void TFormRetoure1::EditPlzExit()
{
    FPlzGeaendert = false;
    const QString Land = ComboLand->currentText(), Plz = EditPlz->text().trimmed();
    if (Plz.isEmpty())
        return;
    int Station = -1;
    QString Ort;
    DM->GetPlzInfo(Land, Plz, EditOrt->text(), Farben::Maroon, Station, Ort);
    if (!Ort.isEmpty()) {
        EditOrt->setText(Ort);
        return;
    }
    FSetzt = true;
    const bool Waehlen = ShowMessageBox("Die PLZ \"" + Land + "-" + Plz +
                                            "\" existiert nicht.\r\nWollen sie eine andere PLZ wählen?",
                                        mtConfirmation, mbYes | mbNo) == mrYes;
    FSetzt = false;
    if (Waehlen) {
        QString NeuPlz, NeuOrt;
        if (SelectPlzOrt(Farben::Maroon, Land, Plz, NeuPlz, NeuOrt)) {
            EditPlz->setText(NeuPlz);
            EditOrt->setText(NeuOrt);
        } else {
            EditPlz->clear();
            EditOrt->clear();
        }
    } else if (Land.compare("D", Qt::CaseInsensitive) == 0) {
        // A German postcode that was not found is not kept, and the empty field then stops
        // BtnOKClick. For other countries the typed postcode stays and can be confirmed.
        EditPlz->clear();
    }
    FPlzGeaendert = false;
}

// Number to name: selects the station whose number was typed. If the name is not in the list,
// findText gives -1 and the selection is cleared, which BtnOKClick refuses.
void TFormRetoure1::EditStationExit()
{
    const QString T = EditStation->text().trimmed();
    if (T.isEmpty())
        return;
    bool Zahl = false;
    const int Nr = T.toInt(&Zahl);
    if (!Zahl) {
        FSetzt = true;
        ShowMessageBox("Bitte geben Sie hier die Nummer der Auftragsstation ein !", mtInformation, mbOK);
        FSetzt = false;
        EditStation->clear();
        return;
    }
    QString Name;
    DM->GetStatName(Nr, Name);
    ComboStation->setCurrentIndex(ComboStation->findText(Name));
}

// Name to number, the counterpart of EditStationExit.
void TFormRetoure1::ComboStationChange(int Index)
{
    if (Index < 0)
        return;
    EditStation->setText(QString::number(DM->GetStatNr(ComboStation->itemText(Index))));
}

void TFormRetoure1::BtnOKClick()
{
    FSetzt = true;
    // Resets FSetzt on every way out of the function, including the early returns, so the focus
    // checks work again after a refused OK.
    struct TEnde {
        bool &F;
        ~TEnde() { F = false; }
    } Ende{FSetzt};
    if (!IstAuftrNr(EditVersandschein->text().trimmed())) {
        ShowMessageBox("Die Versandnummer ist ungültig !", mtError, mbOK);
        EditVersandschein->setFocus();
        return;
    }
    // Name, address, postcode, place and country are required; phone, fax and instruction may stay
    // empty.
    for (QLineEdit *E : {EditName, EditAdresse, EditPlz, EditOrt})
        if (E->text().trimmed().isEmpty() || ComboLand->currentText().trimmed().isEmpty()) {
            ShowMessageBox("Die Retourenadresse ist ungültig!", mtError, mbOK);
            EditName->setFocus();
            return;
        }
    // toInt gives 0 for empty or non-numeric text, so the test for a positive number covers those
    // cases too.
    if (ComboStation->currentIndex() < 0 || EditStation->text().trimmed().toInt() <= 0) {
        ShowMessageBox("Die Auftragstation ist ungültig!", mtError, mbOK);
        ComboStation->setFocus();
        return;
    }
    done(mrOk);
}

// Shipment number, station and postcode are trimmed, the other texts are taken as typed. The
// values have passed the checks only if the window was closed with OK.
TRetoureDaten TFormRetoure1::Daten() const
{
    TRetoureDaten D;
    D.VsNr = EditVersandschein->text().trimmed();
    D.AuftrStation = EditStation->text().trimmed().toInt();
    D.StationName = ComboStation->currentText();
    D.Name = EditName->text();
    D.Adresse = EditAdresse->text();
    D.Land = ComboLand->currentText();
    D.Plz = EditPlz->text().trimmed();
    D.Ort = EditOrt->text();
    D.Tel = EditTel->text();
    D.Fax = EditFax->text();
    D.Anweisung = EditAnweisung->text();
    D.Termin = ComboTermin->currentText().toInt();
    return D;
}

int TFormRetoure1::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFormRetoure1";
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

// D is output only: the window starts with its own defaults, and after a cancel the caller's
// values are untouched.
bool EditRetoure(TRetoureDaten &D)
{
    TFormRetoure1 F;
    if (F.ShowModal() != mrOk)
        return false;
    D = F.Daten();
    return true;
}
