/*
 * Modal entry dialog for a single pickup: EditAbholVorgang fills it from a TAbholVorgang, runs it
 * and writes the values back only after OK. The pickup address is held in the members FName to
 * FFax, and SetzeAdresse sets these together with the labels and edit fields, whether the address
 * comes from the customer record, a radio button or the postcode check. LadeKunde must run before
 * anything that needs the customer, since it opens QueryFirmen, which WaehleAdresse and
 * MakeVorgang go on reading. It also sets FreieAdresse, which makes the address editable and
 * allows an order to be created from within the dialog.
 */
#include "shipping/UVorgang.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/UAuswahlKurier.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UPlzWahl.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "shipping/VersandEingabe.h"
#include "shipping/VersandFenster.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter in an edit
    // field would then press one of them.
    B->setAutoDefault(false);
    return B;
}

QLineEdit *Feld(QWidget *Eltern, const char *Name, int Laenge)
{
    auto *E = new QLineEdit(Eltern);
    E->setObjectName(Name);
    // The limit also cuts text set with setText. A longer database value therefore stands whole in
    // the label and the member, but shortened in the field.
    E->setMaxLength(Laenge);
    SperreZeichen(E);
    return E;
}

QLabel *Wert(QWidget *Eltern, const char *Name)
{
    auto *L = new QLabel(Eltern);
    L->setObjectName(Name);
    L->setMinimumWidth(260);
    return L;
}

// Offers the quarter hours from 06:00 to 22:00, 65 entries. The box is editable, but NoInsert
// keeps typed text out of the list, because BtnOKClick takes the list as the set of permitted
// times.
QComboBox *Zeitliste(QWidget *Eltern, const char *Name)
{
    auto *C = new QComboBox(Eltern);
    C->setObjectName(Name);
    C->setEditable(true);
    C->setInsertPolicy(QComboBox::NoInsert);
    for (int m = 6 * 60; m <= 22 * 60; m += 15)
        C->addItem(QTime(m / 60, m % 60).toString("hh:mm"));
    C->setMaxVisibleItems(20);
    return C;
}

// These texts are both the captions of the radio buttons and the keys by which the code finds them
// again, so a changed caption has to be changed here and nowhere else.
const char *const Stamm = "Stamm";
const char *const Abhol1 = "Abhol 1";
const char *const Abhol2 = "Abhol 2";

} // namespace

TFVorgang::TFVorgang(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FVorgang");
    setWindowTitle("Vorgänge");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Has to be set before LadeKunde opens the query for the first time.
    QueryFirmen.SetDatabaseName(DM->DatabaseTWName);

    PanelTitel = new TPanel("Fahrermanifest", this);
    PanelTitel->setObjectName("PanelTitel");
    PanelTitel->SetFarbe(Farben::Maroon);
    PanelTitel->SetSchriftFarbe(Farben::Weiss);
    PanelTitel->setMinimumHeight(30);
    LabelKundenZeile = new QLabel(this);
    LabelKundenZeile->setObjectName("LabelKundenZeile");
    QFont Fett = LabelKundenZeile->font();
    Fett.setBold(true);
    LabelKundenZeile->setFont(Fett);
    LabelAuftrag = new QLabel(this);
    LabelAuftrag->setObjectName("LabelAuftrag");
    auto *Kopf = new QHBoxLayout;
    Kopf->addWidget(LabelKundenZeile, 1);
    Kopf->addWidget(LabelAuftrag);

    auto *Form = new QFormLayout;
    // The Baue methods create the widgets they lay out, so they must run before Haupt takes
    // RadioGroupAdresse, which is still unset until BaueAdresse returns.
    BaueAdresse(Form);
    BaueDaten(Form);
    auto *Knoepfe = new QHBoxLayout;
    BaueKnoepfe(Knoepfe);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Kopf);
    Haupt->addWidget(RadioGroupAdresse);
    Haupt->addLayout(Form);
    Haupt->addLayout(Knoepfe);

    Controller = new TEntryController(this);
    // Comes last because it fills the lists and ends in SetzeModus, which touches widgets from all
    // three Baue methods.
    FormCreate();
}

void TFVorgang::BaueAdresse(QFormLayout *Form)
{
    RadioGroupAdresse = new QGroupBox("Abhol-Adresse", this);
    RadioGroupAdresse->setObjectName("RadioGroupAdresse");
    AdressKnoepfe = new QButtonGroup(this);
    auto *RadioLayout = new QHBoxLayout(RadioGroupAdresse);
    for (const char *C : {Stamm, Abhol1, Abhol2}) {
        auto *R = new QRadioButton(C, RadioGroupAdresse);
        AdressKnoepfe->addButton(R);
        RadioLayout->addWidget(R);
    }
    // buttonClicked comes from a click, not from setChecked. Code that checks a button itself must
    // therefore call WaehleAdresse as well, as InitVorgang does.
    connect(AdressKnoepfe, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *B) { WaehleAdresse(B->text()); });

    LabelName = Wert(this, "LabelName");
    LabelStrasse = Wert(this, "LabelStrasse");
    LabelLandPlz = Wert(this, "LabelLandPlz");
    LabelOrt = Wert(this, "LabelOrt");
    LabelTelefon = Wert(this, "LabelTelefon");
    LabelFax = Wert(this, "LabelFax");
    EditName = Feld(this, "EditName", 50);
    EditStrasse = Feld(this, "EditStrasse", 60);
    ComboLand = new QComboBox(this);
    ComboLand->setObjectName("ComboLand");
    EditPlz = Feld(this, "EditPlz", 10);
    EditPlz->setMaximumWidth(90);
    EditOrt = Feld(this, "EditOrt", 50);
    EditTelefon = Feld(this, "EditTelefon", 20);
    EditFax = Feld(this, "EditFax", 20);
    // Puts the label and its edit field side by side in one form row; SetzeModus later shows just
    // one of the two.
    const auto Zeile = [this](QWidget *A, QWidget *B, QWidget *C = nullptr) {
        auto *Z = new QWidget(this);
        auto *L = new QHBoxLayout(Z);
        L->setContentsMargins(0, 0, 0, 0);
        L->addWidget(A);
        L->addWidget(B);
        if (C)
            L->addWidget(C);
        L->addStretch();
        return Z;
    };
    LabelKunde = new QLabel("Kunde:", this);
    Form->addRow(LabelKunde, Zeile(LabelName, EditName));
    Form->addRow("Straße:", Zeile(LabelStrasse, EditStrasse));
    Form->addRow("Land-PLZ", Zeile(LabelLandPlz, ComboLand, EditPlz));
    Form->addRow("Ort", Zeile(LabelOrt, EditOrt));
    Form->addRow("Telefon:", Zeile(LabelTelefon, EditTelefon));
    LabelFaxText = new QLabel("Fax:", this);
    Form->addRow(LabelFaxText, Zeile(LabelFax, EditFax));
    for (QLineEdit *E : {EditName, EditStrasse, EditOrt, EditTelefon, EditFax})
        E->setMinimumWidth(260);

    // typing goes to the label at once
    connect(EditName, &QLineEdit::textEdited, this, [this](const QString &T) { FName = T; LabelName->setText(T); });
    // textEdited fires for typing but not for setText, so SetzeAdresse can fill the fields without
    // coming back through these slots.
    connect(EditStrasse, &QLineEdit::textEdited, this,
            [this](const QString &T) { FStrasse = T; LabelStrasse->setText(T); });
    connect(EditOrt, &QLineEdit::textEdited, this, [this](const QString &T) { FOrt = T; LabelOrt->setText(T); });
    connect(EditTelefon, &QLineEdit::textEdited, this,
            [this](const QString &T) { FTelefon = T; LabelTelefon->setText(T); });
    connect(EditFax, &QLineEdit::textEdited, this, [this](const QString &T) { FFax = T; LabelFax->setText(T); });
    // Unlike textEdited, currentTextChanged also fires when code changes the selection. Without
    // the FSetzt test, SetzeAdresse would land here while EditPlz still holds the previous
    // postcode, and the new FPlz would be overwritten with the old one.
    const auto LandPlz = [this] {
        if (FSetzt)
            return;
        FLand = ComboLand->currentText();
        FPlz = EditPlz->text();
        LabelLandPlz->setText(FLand.trimmed().isEmpty() ? FPlz : FLand + "-" + FPlz);
    };
    connect(EditPlz, &QLineEdit::textEdited, this, LandPlz);
    connect(ComboLand, &QComboBox::currentTextChanged, this, LandPlz);
    EditPlz->installEventFilter(this);
}

void TFVorgang::BaueDaten(QFormLayout *Form)
{
    ComboKontakt = new QComboBox(this);
    ComboKontakt->setObjectName("ComboKontakt");
    ComboKontakt->setEditable(true);
    ComboKontakt->setInsertPolicy(QComboBox::NoInsert);
    ComboKontakt->lineEdit()->setMaxLength(30);
    SperreZeichen(ComboKontakt->lineEdit());
    ComboKontakt->setMinimumWidth(260);
    ComboTransportart = new QComboBox(this);
    ComboTransportart->setObjectName("ComboTransportart");
    EditBemerkung = Feld(this, "EditBemerkung", 30);
    EditBemerkung->setMinimumWidth(260);
    ComboVon = Zeitliste(this, "ComboVon");
    ComboBis = Zeitliste(this, "ComboBis");
    for (QComboBox *C : {ComboVon, ComboBis})
        C->lineEdit()->installEventFilter(this);
    CheckCityLetter = new QCheckBox("City Letter", this);
    CheckCityLetter->setObjectName("CheckCityLetter");
    auto *Zeiten = new QWidget(this);
    auto *ZeitLayout = new QHBoxLayout(Zeiten);
    ZeitLayout->setContentsMargins(0, 0, 0, 0);
    ZeitLayout->addWidget(new QLabel("von:", this));
    ZeitLayout->addWidget(ComboVon);
    ZeitLayout->addWidget(new QLabel("bis:", this));
    ZeitLayout->addWidget(ComboBis);
    ZeitLayout->addWidget(new QLabel("Uhr", this));
    ZeitLayout->addWidget(CheckCityLetter);
    ZeitLayout->addStretch();
    Form->addRow("Kontakt:", ComboKontakt);
    Form->addRow("Transportart:", ComboTransportart);
    Form->addRow("Bemerkung:", EditBemerkung);
    Form->addRow("Zeit", Zeiten);
}

void TFVorgang::BaueKnoepfe(QHBoxLayout *Zeile)
{
    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnAbbrechen = Knopf(this, "BtnAbbrechen", "Abbrechen");
    BtnKundenstamm = Knopf(this, "BtnKundenstamm", "Kundenstamm");
    BtnAuftrag = Knopf(this, "BtnAuftrag", "Auftrag !");
    BtnKundeAendern = Knopf(this, "BtnKundeAendern", "&Kunde ändern");
    Zeile->addWidget(BtnKundeAendern);
    Zeile->addWidget(BtnKundenstamm);
    Zeile->addWidget(BtnAuftrag);
    Zeile->addStretch();
    Zeile->addWidget(BtnOK);
    Zeile->addWidget(BtnAbbrechen);
    connect(BtnOK, &QPushButton::clicked, this, &TFVorgang::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFVorgang::BtnAbbrechenClick);
    connect(BtnKundeAendern, &QPushButton::clicked, this, &TFVorgang::BtnKundeAendernClick);
    connect(BtnKundenstamm, &QPushButton::clicked, this, &TFVorgang::BtnKundenstammClick);
    connect(BtnAuftrag, &QPushButton::clicked, this, &TFVorgang::BtnAuftragClick);
}

// Fills the vehicle and country lists once. This has to be done before InitVorgang, which looks up
// its values in them by text.
void TFVorgang::FormCreate()
{
    ScaleFormToScreen(this);
    LabelAuftrag->clear();
    ComboTransportart->addItems(DM->KfzListe);
    ComboLand->addItems(DM->LandKennListe);
    LabelKunde->setText("Kunde:");
    ComboKontakt->clear();
    BtnKundenstamm->setVisible(AktMaStatus > 2);
    CheckCityLetter->setChecked(false);
    CheckCityLetter->hide();
    SetzeModus();
}

// Leaving a field starts the check of its content. The event is then handed on to the base class,
// so the field still processes its own loss of focus.
bool TFVorgang::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::FocusOut) {
        if (Obj == EditPlz)
            EditPlzExit();
        else if (Obj == ComboVon->lineEdit())
            ZeitExit(ComboVon);
        else if (Obj == ComboBis->lineEdit())
            ZeitExit(ComboBis);
    }
    return QDialog::eventFilter(Obj, Ev);
}

// ---------------------------------------------------------------- values in and out

void TFVorgang::InitVorgang(const TAbholVorgang &V)
{
    // Set before LadeKunde, because the SetzeModus call in there already depends on it.
    NeueFahrt = V.Neu;
    Datum = V.Datum;
    AuftrNr = V.AuftrNr.trimmed();
    // "0" or nothing is no order
    bool Zahl = false;
    // toLongLong returns 0 for text that is no number as well, so Zahl has to tell the cases
    // apart: "0" and "000" are cleared, while "A12" gives 0 with Zahl false and is kept.
    if (AuftrNr.toLongLong(&Zahl) == 0 && (Zahl || AuftrNr.isEmpty()))
        AuftrNr.clear();
    LabelAuftrag->setText(AuftrNr.isEmpty() ? QString() : "Auftrag: " + AuftrNr);
    // Comes before the stored values are set, because it empties the address, resets the address
    // choice and refills the contact list that is searched below.
    LadeKunde(V.FaNr);
    if (NeueFahrt) {
        ComboVon->setCurrentText("12:00");
        ComboBis->setCurrentText("18:00");
        ComboTransportart->setCurrentIndex(ComboTransportart->count() > 0 ? 0 : -1);
        EditBemerkung->clear();
    } else {
        // Replaces the master address loaded by LadeKunde with the one stored in the pickup. It
        // remains for free addresses and for the choice Stamm; for another choice WaehleAdresse
        // below reads the address afresh.
        SetzeAdresse(V.Name, V.Strasse, V.Land, V.Plz, V.Ort, V.Telefon, V.Fax);
        EditBemerkung->setText(V.Bemerkung);
        // A contact who is no longer in the customer's list is shown as free text, which the
        // editable box allows.
        const int K = ComboKontakt->findText(V.Kontakt);
        if (K >= 0)
            ComboKontakt->setCurrentIndex(K);
        else
            ComboKontakt->setCurrentText(V.Kontakt);
        QString Kfz;
        DM->GetKfzBezeichnung(V.ZuArtId, Kfz);
        ComboTransportart->setCurrentIndex(ComboTransportart->findText(Kfz));
        // a time off the list shows as it is; OK asks for one of the list
        ComboVon->setCurrentText(V.ZeitVon.isValid() ? V.ZeitVon.time().toString("hh:mm") : QString());
        ComboBis->setCurrentText(V.ZeitBis.isValid() ? V.ZeitBis.time().toString("hh:mm") : QString());
        // the address choice by its place among those offered
        const QStringList Wahlen = AdressWahlen();
        if (!FreieAdresse && !Wahlen.isEmpty()) {
            // Limits the stored number to the buttons on offer. If only Stamm and Abhol 2 are
            // offered, a stored 2 becomes position 1, which is Abhol 2; if Stamm alone is offered,
            // every value leads to Stamm.
            const QString Caption = Wahlen.value(std::clamp(V.AbholAdrNr, 0, int(Wahlen.size()) - 1));
            // LadeKunde has already checked Stamm. Calling WaehleAdresse for it would replace the
            // stored address with the current master data.
            if (Caption != QLatin1String(Stamm)) {
                for (QAbstractButton *B : AdressKnoepfe->buttons())
                    if (B->text() == Caption)
                        B->setChecked(true);
                WaehleAdresse(Caption);
            }
        }
    }
    SetzeModus();
}

// Writes back what the dialog can change; V.Neu and V.Datum stay as the caller set them. The
// address comes from the members, which hold it in both modes, and not from the edit fields.
void TFVorgang::GetVorgangDaten(TAbholVorgang &V) const
{
    V.FaNr = FaNr;
    V.AbholAdrNr = AdressWahl;
    V.AuftrNr = AuftrNr;
    V.Name = FName;
    V.Strasse = FStrasse;
    V.Land = FLand;
    V.Plz = FPlz;
    V.Ort = FOrt;
    V.Telefon = FTelefon;
    V.Fax = FFax;
    V.Bemerkung = EditBemerkung->text();
    V.Kontakt = ComboKontakt->currentText();
    // A negative result for the vehicle text is stored as 0.
    V.ZuArtId = std::max(0, DM->GetKfzID(ComboTransportart->currentText()));
    // Turns a list time into a date-time on a fixed day, so only the time part carries meaning:
    // "07:30" becomes "07:30:00" and parses. An empty box gives ":00", which does not parse, and
    // is stored as 00:00.
    const auto Zeit = [](const QString &T) {
        const QTime Z = QTime::fromString(T + ":00", "hh:mm:ss");
        return QDateTime(QDate(1899, 12, 30), Z.isValid() ? Z : QTime(0, 0));
    };
    V.ZeitVon = Zeit(ComboVon->currentText());
    V.ZeitBis = Zeit(ComboBis->currentText());
}

// ---------------------------------------------------------------- customer and address

QStringList TFVorgang::AdressWahlen() const
{
    // isHidden rather than isVisible, because InitVorgang gets here before the dialog is on
    // screen. No button is visible at that point, but those LadeKunde has released already count
    // as not hidden.
    QStringList L;
    for (QAbstractButton *B : AdressKnoepfe->buttons())
        if (!B->isHidden())
            L << B->text();
    return L;
}

void TFVorgang::WaehleAdresse(const QString &Caption)
{
    // Without a loaded customer there is nothing to choose from: the selection goes back to Stamm
    // and the address stays as it is.
    if (FaNr <= 0 || !QueryFirmen.Active() || QueryFirmen.IsEmpty()) {
        AdressWahl = 0;
        for (QAbstractButton *B : AdressKnoepfe->buttons())
            if (B->text() == QLatin1String(Stamm))
                B->setChecked(true);
        return;
    }
    const auto S = [this](const char *F) { return QueryFirmen.FieldByName(F).AsString(); };
    if (Caption == QLatin1String(Stamm)) {
        AdressWahl = 0;
        SetzeAdresse(S("FaName"), S("FaAdrStrasse"), S("FaAdrLand"), S("FaAdrPLZ"), S("FaAdrOrt"), S("FaTelefon"),
                     S("FaFax"));
        return;
    }
    // Stamm has been dealt with above, so whatever is not Abhol 1 counts as Abhol 2. The number
    // also decides which column of the customer record names the address.
    AdressWahl = Caption == QLatin1String(Abhol1) ? 1 : 2;
    const int AdrNr = QueryFirmen.FieldByName(AdressWahl == 1 ? "FaAbhol1" : "FaAbhol2").AsInteger();
    // This query belongs to DM and is used by other code too, so it is closed again once the
    // values have been read.
    TQuery &A = DM->Adressen;
    SqlRun::Oeffne(A, "SELECT * FROM Adressen WHERE AdrNr = :AdrNr", {{"AdrNr", AdrNr}});
    // If the customer refers to an address that does not exist, the fields are emptied and only
    // the country D is preset, so that the previous choice does not remain on display.
    if (A.IsEmpty()) {
        SetzeAdresse(QString(), QString(), "D", QString(), QString(), QString(), QString());
    } else {
        const auto T = [&A](const char *F) { return A.FieldByName(F).AsString(); };
        SetzeAdresse(T("Name"), T("AdrStrasse"), T("Land"), T("PLZ"), T("Ort"), T("Tel"), T("Fax"));
    }
    A.Close();
}

// Switches the dialog to another customer: address, choice, contacts and mode are rebuilt, while
// times, vehicle and remark stay as entered. For an unknown number FaNr becomes 0 and the address
// stays empty.
void TFVorgang::LadeKunde(int Nr)
{
    AdressWahl = 0;
    SetzeAdresse(QString(), QString(), "D", QString(), QString(), QString(), QString());
    SqlRun::Oeffne(QueryFirmen, "SELECT * FROM Firmen WHERE FaNr = :FaNr", {{"FaNr", Nr}});
    if (QueryFirmen.IsEmpty()) {
        FaNr = 0;
        LabelKundenZeile->clear();
    } else {
        FaNr = Nr;
        LabelKundenZeile->setText(QueryFirmen.FieldByName("FaName").AsString() + "   (" + QString::number(Nr) + ")");
    }
    ComboKontakt->clear();
    // Customer numbers from 99000 up have no fixed pickup address; it is typed in. MakeVorgang
    // derives the station from the same range.
    FreieAdresse = FaNr > 98999;
    for (QAbstractButton *B : AdressKnoepfe->buttons())
        if (B->text() == QLatin1String(Stamm))
            B->setChecked(true);
    // Must precede the focus call below, since it is what makes EditName visible in free mode.
    SetzeModus();
    // In free mode the address stays empty for typing; pickup choices and contacts are not loaded.
    if (FreieAdresse) {
        EditName->setFocus();
        return;
    }
    // An additional address counts as present unless its trimmed value reads "0". With no customer
    // loaded that "0" is supplied here, so both additional buttons disappear.
    const auto Gesetzt = [this](const char *F) {
        const QString T = FaNr > 0 ? QueryFirmen.FieldByName(F).AsString().trimmed() : QString("0");
        return T != QLatin1String("0");
    };
    const bool Mit1 = Gesetzt("FaAbhol1"), Mit2 = Gesetzt("FaAbhol2");
    for (QAbstractButton *B : AdressKnoepfe->buttons())
        B->setHidden((B->text() == QLatin1String(Abhol1) && !Mit1) || (B->text() == QLatin1String(Abhol2) && !Mit2));
    // Evaluated only after the buttons have been hidden or released, because AdressWahlen counts
    // exactly that. A group with a single choice is not shown.
    RadioGroupAdresse->setVisible(AdressWahlen().size() > 1);
    WaehleAdresse(Stamm);
    if (FaNr > 0) {
        TQuery &K = DM->Kontakt;
        SqlRun::Oeffne(K, "SELECT KonName FROM Kontakt  WHERE FaNr = :FaNr ORDER BY KonName", {{"FaNr", FaNr}});
        for (K.First(); !K.Eof(); K.Next())
            ComboKontakt->addItem(K.FieldByName("KonName").AsString());
        K.Close();
        // Preselects the first contact in alphabetical order, or nothing if there is none.
        ComboKontakt->setCurrentIndex(ComboKontakt->count() > 0 ? 0 : -1);
    }
    ComboKontakt->setFocus();
}

// Keeps members, labels and fields in step. All three are set in either mode, so switching between
// labels and fields never shows an outdated address.
void TFVorgang::SetzeAdresse(const QString &Name, const QString &Strasse, const QString &Land, const QString &Plz,
                             const QString &Ort, const QString &Telefon, const QString &Fax)
{
    // Silences the LandPlz slot while country and postcode are changed one after the other.
    FSetzt = true;
    FName = Name;
    FStrasse = Strasse;
    FLand = Land;
    FPlz = Plz;
    FOrt = Ort;
    FTelefon = Telefon;
    FFax = Fax;
    LabelName->setText(Name);
    LabelStrasse->setText(Strasse);
    LabelLandPlz->setText(Land.trimmed().isEmpty() ? Plz : Land + "-" + Plz);
    LabelOrt->setText(Ort);
    LabelTelefon->setText(Telefon);
    LabelFax->setText(Fax);
    EditName->setText(Name);
    EditStrasse->setText(Strasse);
    // A country missing from the list leaves the box without a selection, while FLand and the
    // label still carry it.
    ComboLand->setCurrentIndex(ComboLand->findText(Land));
    EditPlz->setText(Plz);
    EditOrt->setText(Ort);
    EditTelefon->setText(Telefon);
    EditFax->setText(Fax);
    FSetzt = false;
}

// Derives the visibility of the widgets from FreieAdresse and NeueFahrt alone, so it can be called
// repeatedly and must be called after either changes. It only ever hides the address group;
// showing it is left to LadeKunde.
void TFVorgang::SetzeModus()
{
    LabelKunde->setText(FreieAdresse ? "Firma:" : "Kunde:");
    for (QWidget *W : std::initializer_list<QWidget *>{EditName, EditStrasse, ComboLand, EditPlz, EditOrt,
                                                       EditTelefon, EditFax})
        W->setVisible(FreieAdresse);
    for (QWidget *W : std::initializer_list<QWidget *>{LabelName, LabelStrasse, LabelLandPlz, LabelOrt,
                                                       LabelTelefon, LabelFax})
        W->setVisible(!FreieAdresse);
    if (FreieAdresse)
        RadioGroupAdresse->hide();
    BtnAuftrag->setVisible(FreieAdresse);
    // Fax is shown for new trips only. This has to follow the two loops above, which have just
    // shown either the fax label or the fax field according to the mode.
    for (QWidget *W : std::initializer_list<QWidget *>{LabelFaxText, LabelFax, EditFax})
        if (!NeueFahrt)
            W->hide();
    if (NeueFahrt) {
        LabelFaxText->show();
        (FreieAdresse ? static_cast<QWidget *>(EditFax) : LabelFax)->show();
    }
}

// Checks the postcode when the field is left. A known one fills in the place; for an unknown one
// the user may pick another from a list.
void TFVorgang::EditPlzExit()
{
    const QString Land = ComboLand->currentText(), Plz = EditPlz->text().trimmed();
    if (Plz.isEmpty())
        return;
    int Station = -1;
    QString Ort;
    DM->GetPlzInfo(Land, Plz, EditOrt->text(), Farben::Maroon, Station, Ort);
    if (!Ort.isEmpty()) {
        // A typed place that begins with the one found is kept: with "Frankfurt" found, "Frankfurt
        // am Main" stays, whereas "Hanau" is replaced.
        if (!EditOrt->text().startsWith(Ort, Qt::CaseInsensitive))
            EditOrt->setText(Ort);
    } else if (ShowMessageBox("Die PLZ \"" + Land + "-" + Plz + "\" existiert nicht.\r\nWollen sie eine andere PLZ wählen?",
                              mtConfirmation, mbYes | mbNo) == mrYes) {
        QString NeuPlz, NeuOrt;
        if (SelectPlzOrt(Farben::Maroon, Land, Plz, NeuPlz, NeuOrt)) {
            EditPlz->setText(NeuPlz);
            EditOrt->setText(NeuOrt);
        } else {
            // Breaking off the selection discards both entries, so the postcode that was not found
            // does not stay behind.
            EditPlz->clear();
            EditOrt->clear();
        }
    } else if (Land.compare("D", Qt::CaseInsensitive) == 0) {
        // If the user declines, an unknown postcode is removed only for D; for other countries it
        // is kept as typed.
        EditPlz->clear();
    }
    // setText does not trigger textEdited, so members and labels learn of the changes made above
    // only through this call.
    LeseAdresseAusFeldern();
}

void TFVorgang::LeseAdresseAusFeldern()
{
    // text() returns copies, so SetzeAdresse can overwrite the fields while it is still working
    // with these values.
    SetzeAdresse(EditName->text(), EditStrasse->text(), ComboLand->currentText(), EditPlz->text(), EditOrt->text(),
                 EditTelefon->text(), EditFax->text());
}

// ---------------------------------------------------------------- times and buttons

QString TFVorgang::NormiereZeit(const QString &Text)
{
    // Completes short entries by their length: "7" becomes "07:00", "12" becomes "12:00", "730"
    // becomes "07:30" and "1230" becomes "12:30". Three characters with a colon, such as "7:3",
    // are ambiguous and give an empty text. The range is not tested here: "99" becomes "99:00" and
    // is turned down only by the list check in BtnOKClick.
    const QString T = Text.trimmed();
    switch (T.size()) {
    case 0: return QString();
    case 1: return "0" + T + ":00";
    case 2: return T + ":00";
    case 3: return T.contains(':') ? QString() : "0" + T.left(1) + ":" + T.mid(1);
    case 4: return T.left(2) + ":" + T.mid(2);
    default: return T;
    }
}

void TFVorgang::ZeitExit(QComboBox *Box)
{
    const QString T = NormiereZeit(Box->currentText());
    if (T != Box->currentText())
        Box->setCurrentText(T);
}

void TFVorgang::BtnOKClick()
{
    for (QComboBox *Box : {ComboVon, ComboBis}) {
        // Normalised here again, so that the check does not depend on the field having lost the
        // focus first.
        ZeitExit(Box);
        const QString T = Box->currentText();
        // Only times from the list pass, so "0710" becomes "07:10" and is refused because it is
        // not a quarter hour. An empty box is permitted.
        if (!T.isEmpty() && Box->findText(T) < 0) {
            ShowMessageBox("Bitte geben Sie eine gültige Zeit im Bereich\r\nvon " + Box->itemText(0) + " bis " +
                               Box->itemText(Box->count() - 1) + " h ein!",
                           mtInformation, mbOK);
            Box->setFocus();
            return;
        }
    }
    if (FreieAdresse)
        LeseAdresseAusFeldern();
    done(mrOk);
}

void TFVorgang::BtnAbbrechenClick()
{
    // No and Cancel both leave the dialog open with its entries.
    if (ShowMessageBox("Möchten Sie Änderungen jetzt tatsächlich verwerfen ?", mtConfirmation, mbYes | mbNo | mbCancel) ==
        mrYes)
        done(mrCancel);
}

void TFVorgang::BtnKundeAendernClick()
{
    if (ShowMessageBox("Wollen Sie die Anfahrt wirklich einem anderen Kunden zuordnen ?", mtConfirmation,
                       mbYes | mbNo) != mrYes)
        return;
    const int Nr = SelectKunde(FaNr, Farben::Maroon);
    // A result of 0 or less leaves the present customer and address untouched.
    if (Nr > 0)
        LadeKunde(Nr);
}

void TFVorgang::BtnKundenstammClick()
{
    AktKundenNr = FaNr;
    ShowKunden();
    // Reloads the customer so that changes made in the master data show at once. This also puts
    // the address choice back to Stamm.
    LadeKunde(FaNr);
}

// Opens the order belonging to this pickup. If there is none yet, it asks for a free number and
// creates the order first.
void TFVorgang::BtnAuftragClick()
{
    if (!FreieAdresse)
        return;
    try {
        QString Nr = AuftrNr;
        if (Nr.isEmpty()) {
            // Repeats only while the number entered is already taken. An empty entry, text that is
            // no number, or a value of 0 or less ends the whole action.
            for (;;) {
                Nr = VsNrEingabe(0, QString()).trimmed();
                bool Zahl = false;
                // The order of the conditions matters: toLongLong sets Zahl, which the last
                // condition then reads.
                if (Nr.isEmpty() || Nr.toLongLong(&Zahl) <= 0 || !Zahl)
                    return;
                if (!DM->ExistsVorgang(Nr))
                    break;
                ShowMessageBox("Diese Auftragsnummer ist bereits vergeben !", mtInformation, mbOK);
            }
            if (!MakeVorgang(Nr))
                return;
            // The number is taken over only after the order has been created, so a failed attempt
            // leaves the dialog without an order and can be repeated.
            AuftrNr = Nr;
            LabelAuftrag->setText("Auftrag: " + AuftrNr);
        }
        // The button stays disabled for the rest of this dialog, even if the editing that follows
        // ends with an exception.
        BtnAuftrag->setEnabled(false);
        AbholAuftragBearbeitung(AuftrNr, true);
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

// Builds the order from two sources: the pickup side comes from the dialog, the delivery side from
// the customer record still open in QueryFirmen. Errors are reported here, and the caller only
// sees false.
bool TFVorgang::MakeVorgang(const QString &Nr)
{
    try {
        if (FreieAdresse)
            LeseAdresseAusFeldern();
        TVorgang V;
        DM->ClearTVorgang(V);
        V.AuftrNr = Nr;
        V.AuftrDat = V.DatumAv = QDateTime(Datum, QTime(0, 0));
        V.SendArtNr = 1;
        V.LiefDatAv = DM->GetNextTWDay(0, QDateTime(Datum, QTime(0, 0)));
        V.FaNr = FaNr;
        QString Name;
        V.FaName = DM->GetFaName(FaNr, Name).left(30);
        const auto S = [this](const char *F) { return QueryFirmen.FieldByName(F).AsString(); };
        // The texts are cut to fixed lengths before they go into the record, here and in the lines
        // below.
        V.LiefName = S("FaName").left(50);
        V.LiefAnsprech = S("FaName2").left(30);
        V.LiefAdr = S("FaAdrStrasse").left(60);
        V.LiefLand = S("FaAdrLand");
        V.LiefPlz = S("FaAdrPLZ");
        V.LiefOrt = S("FaAdrOrt");
        V.LiefTel = S("FaTelefon").left(20);
        // The station is the customer number less 99000, so customer 99012 gives station 12.
        V.LiefStation = V.AuftrStation = FaNr - 99000;
        V.AbholName = FName.left(50);
        V.Ansprech = ComboKontakt->currentText().left(30);
        V.Adresse = FStrasse.left(60);
        V.Land = FLand;
        V.PLZ = FPlz;
        V.Ort = FOrt;
        // Only the hour goes into the order: "12:30" gives 12, and an empty box gives 0.
        V.ZeitVon = ComboVon->currentText().left(2).toInt();
        V.ZeitBis = ComboBis->currentText().left(2).toInt();
        V.QOVStation = EigeneStatNr;
        V.AbholTel = FTelefon.left(20);
        V.AbholAnweisung = EditBemerkung->text().left(40);
        V.ReplId = GetReplId(1);
        V.SubModId = GetSubModId();
        V.KdModId = GetKdModId();
        // the carrier serving both ends, else the one chosen
        const int Abhol = DM->GetKuriereFuerPlz(V.Land, V.PLZ);
        const int Liefer = DM->GetKuriereFuerPlz(V.LiefLand, V.LiefPlz);
        // Carriers are bits of a mask. With 6 for pickup and 3 for delivery the common carrier is
        // 2; with 6 and 1 there is none, and the pickup carriers 6 remain as candidates.
        const int Gemeinsam = (Abhol & Liefer) != 0 ? (Abhol & Liefer) : Abhol;
        int Kurier = Gemeinsam;
        // Ands the mask with itself less one, which removes the lowest bit, so a remainder means
        // several candidates: 6 & 5 is 4 and the user is asked, 2 & 1 is 0 and carrier 2 is taken
        // directly. If nobody serves the pickup postcode, the whole KurierMaske is offered.
        if (Gemeinsam == 0 || (Gemeinsam & (Gemeinsam - 1)) != 0)
            Kurier = SelectKurier(0, Gemeinsam != 0 ? Gemeinsam : KurierMaske, true, false,
                                  "für Abholung in " + V.Land + "-" + V.PLZ);
        V.KurierId = V.AbholKurier = Kurier;
        // Happens when the carrier comes from the pickup side alone or was chosen freely. It is
        // only a warning; the order is written all the same.
        if (Kurier != 0 && (Kurier & Liefer) == 0)
            ShowMessageBox("Achtung !\r\nDer Kurier " + GetKurierName(Kurier, true) + " liefert nicht nach " +
                               V.LiefLand + "-" + V.LiefPlz + " !\r\n\r\nBitte kontrollieren Sie den Auftrag noch einmal.",
                           mtConfirmation, mbOK);
        // Existence is asked again just before writing, since the carrier dialogs may have stood
        // open after the test in BtnAuftragClick. The answer decides between update and insert.
        return DM->ExistsVorgang(Nr) ? DM->UpdateVorgang(V, true) : DM->MakeNewVorgang(V, true);
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8(e.what()), mtError, mbOK);
        return false;
    }
}

int TFVorgang::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFVorgang";
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

bool EditAbholVorgang(TAbholVorgang &V)
{
    TFVorgang F;
    F.InitVorgang(V);
    // Any result other than OK leaves the caller's V unchanged.
    if (F.ShowModal() != mrOk)
        return false;
    F.GetVorgangDaten(V);
    return true;
}
