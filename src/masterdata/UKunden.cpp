/*
 * Shows and edits the customers of table Firmen one row at a time, with Tabelle as the cursor.
 * ZeigeZeile copies the row into the widgets, Geaendert compares the two, SchreibeFelder writes
 * the differences back and PostFirmen stores them; typed text therefore stays in the widgets until
 * a save. Bewege, BtnSuchenClick and BtnNeuClick go through VerlasseZeile first, which settles
 * pending changes. FNeu marks an appended row that is not stored yet, and FPosition is the place
 * shown in the counter. AktKundenNr carries the current customer in and out: Positioniere goes to
 * it, FormClose sets it.
 */
#include "masterdata/UKunden.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "data/DMInfo.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UFirmenInfo.h"
#include "masterdata/UKdEmpfNeuNr.h"
#include "masterdata/UKundenKill.h"
#include "masterdata/UKundenNummer.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UNeu.h"
#include "masterdata/UZeichenFilter.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace StammHilfen;

// Created by ShowKunden on first use and kept, so state from one showing is still there at the
// next unless FormShow resets it.
TFKunden *FKunden = nullptr;

namespace {

const QColor KundenFarbe = Farben::Navy;
// Marks accounts numbered from KundenStationsKonten on; SetzeModus switches between the two
// colours for each row shown.
const QColor StationsFarbe = Farben::Grau;

// Ties an edit field to its column by a pointer to member. Filtering, showing, comparing and
// writing all loop over these entries, so a further text field needs an entry in Texte but no code
// in those loops.
struct TTextSpalte {
    QLineEdit *TFKunden::*Feld;
    const char *Spalte;
    int AbScript; // bound from this script number on (0: always)
};
const TTextSpalte Texte[] = {
    {&TFKunden::EditFaName, "FaName", 0},      {&TFKunden::EditFaName2, "FaName2", 0},
    {&TFKunden::EditStrasse, "FaAdrStrasse", 0}, {&TFKunden::EditPLZ, "FaAdrPLZ", 0},
    {&TFKunden::EditOrt, "FaAdrOrt", 0},       {&TFKunden::EditTelefon, "FaTelefon", 0},
    {&TFKunden::EditFax, "FaFax", 0},          {&TFKunden::EditRating, "Rating", 0},
    {&TFKunden::EditEMail, "EMail", 0},        {&TFKunden::EditSuchwort, "RabattUser", 0},
    {&TFKunden::EditPDFMail, "PDFMail", 107},  {&TFKunden::EditRgZusatz, "RgZusatz", 109}};

// Keeps the code from touching a column the database does not have yet. At script number 108, for
// example, PDFMail (107) is bound and RgZusatz (109) is not.
bool Gebunden(const TTextSpalte &T) { return AktScriptNr >= T.AbScript; }

// Rounds to two decimals before amounts are compared, so the noise of floating point does not
// count as a change: 2.5000001 and 2.5 both become 2.5.
double Rund2(double W) { return std::round(W * 100.0) / 100.0; }

} // namespace

// ---------------------------------------------------------------- the frame

TFKunden::TFKunden(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKunden");
    setWindowTitle("Kundenverwaltung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Tabelle.Bind(DM->DatabaseTWName, DBUser, "Firmen");
    // An update finds its row by the key alone and does not compare the old values of the other
    // columns.
    Tabelle.SetUpdateMode(upWhereKeyOnly);

    PanelTitel = new TPanel("Kundenverwaltung", this);
    PanelTitel->setObjectName("PanelTitel");
    QFont TF = PanelTitel->CaptionLabel->font();
    TF.setBold(true);
    TF.setPointSize(14);
    PanelTitel->CaptionLabel->setFont(TF);
    PanelTitel->SetSchriftFarbe(Farben::Weiss);
    PanelTitel->setFixedHeight(40);
    // These three create the widgets that the rest of the constructor and Verbinde use, so they
    // have to run before it.
    BaueDaten();
    BaueOptional();
    BaueKnoepfe();

    Controller = new TEntryController(this);
    auto *Filter = new TZeichenFilter(TZeichenFilter::SqlZeichen(), this);
    for (const TTextSpalte &T : Texte)
        Filter->Beobachte(this->*T.Feld);
    Filter->Beobachte(MemoBemerkung);

    // creation: rights, branches, station 330, fuel per position, script level
    BtnLoeschen->setVisible(AktMaStatus > 2);
    // Hidden but still listed in Texte: its column RabattUser is loaded and compared like the
    // visible ones.
    EditSuchwort->hide();
    // A branch office may pick a trade for a customer but neither add nor rename one.
    const bool Aussenstelle = IsReplAussenstelle();
    BtnBrancheNeu->setEnabled(!Aussenstelle);
    BtnBrancheAendern->setEnabled(!Aussenstelle);
    const bool Station330 = IstStation330OderTest(EigeneStatNr);
    MemoBemerkung->setFixedWidth(Station330 ? 433 : 489);
    BtnDokumente->setVisible(Station330);
    // The index of an entry is the value stored in column Benzin: 0 without, 1 with, and 2 per
    // position, which is added below for some stations. Reordering the entries would change the
    // meaning of stored rows.
    ComboBenzin->addItems({"ohne Benzinzuschlag", "mit Benzinzuschlag"});
    if (BenzinJePosition()) {
        CheckBenzin->hide();
        ComboBenzin->addItem("Benzin je Position");
    } else {
        // These stations use the check box instead, which stores 0 or 1 in the same column.
        for (QWidget *W : std::initializer_list<QWidget *>{ComboBenzin, LabelBenzin, LabelBenzinFaktor,
                                                           EditBenzinFaktor, LabelBenzinHinweis})
            W->hide();
    }
    // The limits 107 and 109 repeat those in Texte; a field shown below its limit would accept
    // text that is never saved.
    LabelPDFMail->setVisible(AktScriptNr >= 107);
    EditPDFMail->setVisible(AktScriptNr >= 107);
    for (QWidget *W : std::initializer_list<QWidget *>{LabelRgZusatz, EditRgZusatz, LabelRgHinweis})
        W->setVisible(AktScriptNr >= 109);

    auto *Mitte = new QHBoxLayout;
    auto *Links = new QVBoxLayout;
    // The data panel is a local variable of BaueDaten and is found again by its object name.
    // Renaming it there makes this lookup return null.
    Links->addWidget(findChild<QWidget *>("PanelDaten"), 1);
    Mitte->addLayout(Links, 1);
    Mitte->addWidget(GroupOptional);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(PanelKnoepfe);
    ScaleFormToScreen(this);
    FFarbe = KundenFarbe;
    PanelTitel->SetFarbe(FFarbe);
    PanelKnoepfe->SetFarbe(FFarbe);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    Verbinde();
}

void TFKunden::BaueDaten()
{
    auto *Daten = new QWidget(this);
    Daten->setObjectName("PanelDaten");
    LabelFaNr = new QLabel(Daten);
    LabelFaNr->setObjectName("LabelFaNr");
    QFont F = LabelFaNr->font();
    F.setBold(true);
    LabelFaNr->setFont(F);
    LabelErfasst = new QLabel(Daten);
    LabelErfasst->setObjectName("LabelErfasst");
    EditFaName = Feld(Daten, "EditFaName", 50);
    EditFaName2 = Feld(Daten, "EditFaName2", 50);
    ComboBranche = new QComboBox(Daten);
    ComboBranche->setObjectName("ComboBranche");
    BtnBrancheNeu = Knopf(Daten, "BtnBrancheNeu", "Neu");
    BtnBrancheAendern = Knopf(Daten, "BtnBrancheAendern", "Ändern");
    EditStrasse = Feld(Daten, "EditStrasse", 30);
    ComboLand = new QComboBox(Daten);
    ComboLand->setObjectName("ComboLand");
    EditPLZ = Feld(Daten, "EditPLZ", 10);
    EditPLZ->setFixedWidth(70);
    EditOrt = Feld(Daten, "EditOrt", 50);
    // The town normally comes from the postcode lookup in EditPLZExit. BtnOrtAendernClick opens
    // the field for typing, and ZeigeZeile locks it again.
    EditOrt->setReadOnly(true);
    BtnOrtAendern = Knopf(Daten, "BtnOrtAendern", "Ändern");
    EditTelefon = Feld(Daten, "EditTelefon", 20);
    EditFax = Feld(Daten, "EditFax", 20);
    MemoBemerkung = new QPlainTextEdit(Daten);
    MemoBemerkung->setObjectName("MemoBemerkung");
    MemoBemerkung->setFixedHeight(70);

    GroupZahlart = new QGroupBox("Zahlart", Daten);
    Zahlart = new QButtonGroup(this);
    auto *ZL = new QVBoxLayout(GroupZahlart);
    // The button ids are the values stored in ZahlArt, 1 for direct debit and 2 for net cash, so
    // the captions may change but the numbers may not.
    for (const auto &[Nr, Text] : {std::pair{1, "Bankeinzug"}, {2, "Netto Kasse"}}) {
        auto *R = new QRadioButton(QString::fromUtf8(Text), GroupZahlart);
        Zahlart->addButton(R, Nr);
        ZL->addWidget(R);
    }
    GroupRechArt = new QGroupBox("Art der Rechnung", Daten);
    RechArt = new QButtonGroup(this);
    auto *RL = new QVBoxLayout(GroupRechArt);
    // Here too the ids 1 to 5 are what RechArtNr stores. A row with another value, such as 0,
    // leaves all buttons unchecked and checkedId at -1.
    for (const auto &[Nr, Text] : {std::pair{1, "Dekadenrechnung"}, {2, "Monatsrechnung"}, {3, "Einzelrechnung"},
                                   {4, "14-tägig"}, {5, "Täglich"}}) {
        auto *R = new QRadioButton(QString::fromUtf8(Text), GroupRechArt);
        RechArt->addButton(R, Nr);
        RL->addWidget(R);
    }
    for (QButtonGroup *G : {Zahlart, RechArt})
        G->setExclusive(true);
    EditRating = Feld(Daten, "EditRating", 20);
    EditSkonto = new TNumField("##.##", Daten);
    EditSkonto->setObjectName("EditSkonto");
    EditSkonto->setFixedWidth(60);
    CheckPorto = new QCheckBox("Porto / Papier", Daten);
    CheckPorto->setObjectName("CheckPorto");
    CheckBenzin = new QCheckBox("Benzinkosten", Daten);
    CheckBenzin->setObjectName("CheckBenzin");
    LabelBenzin = new QLabel("Benzin", Daten);
    ComboBenzin = new QComboBox(Daten);
    ComboBenzin->setObjectName("ComboBenzin");
    LabelBenzinFaktor = new QLabel("Benzinfaktor", Daten);
    EditBenzinFaktor = new TNumField("###.##", Daten);
    EditBenzinFaktor->setObjectName("EditBenzinFaktor");
    EditBenzinFaktor->setFixedWidth(70);
    LabelBenzinHinweis = new QLabel("Bei 0 wird der allgemeine Faktor genommen!", Daten);
    EditEMail = Feld(Daten, "EditEMail", 50);
    BtnEMail = new QToolButton(Daten);
    BtnEMail->setObjectName("BtnEMail");
    BtnEMail->setText("@");
    BtnEMail->setToolTip("E-Mail schreiben");
    LabelPDFMail = new QLabel("E-Mail PDF:", Daten);
    EditPDFMail = Feld(Daten, "EditPDFMail", 50);
    LabelRgZusatz = new QLabel("Rg-Zusatz:", Daten);
    EditRgZusatz = Feld(Daten, "EditRgZusatz", 50);
    LabelRgHinweis =
        new QLabel("Der Inhalt dieses Feldes erscheint auf der Rechnung unterhalb der Projekt-Nummer.", Daten);
    LabelRgHinweis->setWordWrap(true);
    EditSuchwort = Feld(Daten, "EditSuchwort", 50);

    auto *G = new QGridLayout(Daten);
    int r = 0;
    // Puts a label in column 0 and a layout in column 1 and moves r on. The row counter is shared
    // with the direct addWidget calls below, where r++ stands at the last widget of a row.
    auto Zeile = [&](const QString &Text, QLayout *L) {
        G->addWidget(new QLabel(Text, Daten), r, 0);
        G->addLayout(L, r++, 1);
    };
    // The stretch at the end keeps the widgets together on the left. The e-mail row passes false,
    // so its field can grow to the full width.
    auto Reihe = [](std::initializer_list<QWidget *> W, bool Dehnen = true) {
        auto *L = new QHBoxLayout;
        for (QWidget *w : W)
            L->addWidget(w);
        if (Dehnen)
            L->addStretch();
        return L;
    };
    Zeile("Kunden-Nr.:", Reihe({LabelFaNr, new QLabel("Erfasst:", Daten), LabelErfasst}));
    G->addWidget(new QLabel("Kunde:", Daten), r, 0);
    G->addWidget(EditFaName, r++, 1);
    G->addWidget(EditFaName2, r++, 1);
    Zeile("Branche:", Reihe({ComboBranche, BtnBrancheNeu, BtnBrancheAendern}));
    ComboBranche->setMinimumWidth(220);
    G->addWidget(new QLabel("Strasse:", Daten), r, 0);
    G->addWidget(EditStrasse, r++, 1);
    auto *Ort = new QHBoxLayout;
    Ort->addWidget(ComboLand);
    Ort->addWidget(EditPLZ);
    Ort->addWidget(EditOrt, 1);
    Ort->addWidget(BtnOrtAendern);
    Zeile("PLZ - Ort:", Ort);
    Zeile("Telefon:", Reihe({EditTelefon, new QLabel("Fax:", Daten), EditFax}));
    G->addWidget(new QLabel("Bemerkung:", Daten), r, 0, Qt::AlignTop);
    G->addWidget(MemoBemerkung, r++, 1);
    auto *Arten = new QHBoxLayout;
    Arten->addWidget(GroupZahlart, 0, Qt::AlignTop);
    Arten->addWidget(GroupRechArt, 0, Qt::AlignTop);
    auto *Benzin = new QGridLayout;
    Benzin->addWidget(LabelBenzin, 0, 0);
    Benzin->addWidget(ComboBenzin, 0, 1);
    Benzin->addWidget(LabelBenzinFaktor, 1, 0);
    Benzin->addWidget(EditBenzinFaktor, 1, 1, Qt::AlignLeft);
    Benzin->addWidget(LabelBenzinHinweis, 2, 0, 1, 2);
    Arten->addLayout(Benzin);
    Arten->addStretch();
    G->addLayout(Arten, r++, 1);
    Zeile("Rating:", Reihe({EditRating, new QLabel("Skonto:", Daten), EditSkonto, new QLabel("%", Daten), CheckPorto,
                             CheckBenzin}));
    Zeile("E-Mail:", Reihe({EditEMail, BtnEMail}, false));
    G->addWidget(LabelPDFMail, r, 0);
    G->addWidget(EditPDFMail, r++, 1);
    G->addWidget(LabelRgZusatz, r, 0);
    G->addWidget(EditRgZusatz, r++, 1);
    G->addWidget(LabelRgHinweis, r++, 1);
    G->addWidget(EditSuchwort, r++, 1);
    // r is now one past the last used row. Giving this empty row the stretch collects spare height
    // at the bottom instead of spreading it between the fields.
    G->setRowStretch(r, 1);
}

void TFKunden::BaueOptional()
{
    GroupOptional = new QGroupBox("Optional", this);
    GroupOptional->setObjectName("GroupOptional");
    auto *L = new QVBoxLayout(GroupOptional);
    // Buttons appear from top to bottom in the order of these calls.
    auto K = [&](const char *Name, const QString &Text) {
        QPushButton *B = Knopf(GroupOptional, Name, Text);
        L->addWidget(B);
        return B;
    };
    BtnRabatte = K("BtnRabatte", "Rabatte");
    BtnDebitorenkonto = K("BtnDebitorenkonto", "Debitorenkonto");
    BtnKontodaten = K("BtnKontodaten", "Kontodaten");
    BtnAnfahrt = K("BtnAnfahrt", "Tägliche Anfahrt");
    BtnAbhol1 = K("BtnAbhol1", "Abholadresse 1");
    BtnAbhol2 = K("BtnAbhol2", "Abholadresse 2");
    BtnRgAdresse = K("BtnRgAdresse", "Rg.-Adresse");
    BtnKontakte = K("BtnKontakte", "Kontakte");
    BtnAkquisiteur = K("BtnAkquisiteur", "Akquisiteur");
    BtnEmpfaenger = K("BtnEmpfaenger", "Empfänger");
    BtnDokumente = K("BtnDokumente", "Dokumente");
    L->addStretch();
    GroupOptional->setMinimumWidth(150);
}

void TFKunden::BaueKnoepfe()
{
    PanelKnoepfe = new TPanel(QString(), this);
    PanelKnoepfe->setObjectName("PanelKnoepfe");
    auto *L = new QHBoxLayout(PanelKnoepfe);
    // The letter after & is the Alt shortcut. The ones used here all differ (S, A, B, U, N, E, P,
    // T, L); a new caption should keep it so, because two buttons sharing a letter no longer react
    // directly.
    BtnSpeichern = Knopf(PanelKnoepfe, "BtnSpeichern", "&Speichern");
    BtnAbbrechen = Knopf(PanelKnoepfe, "BtnAbbrechen", "&Abbrechen");
    BtnBeenden = Knopf(PanelKnoepfe, "BtnBeenden", "&Beenden");
    BtnSuchen = Knopf(PanelKnoepfe, "BtnSuchen", "S&uchen");
    BtnNeu = Knopf(PanelKnoepfe, "BtnNeu", "&Neu");
    BtnLetzterAuftrag = Knopf(PanelKnoepfe, "BtnLetzterAuftrag", "L&etzter Auftrag");
    BtnPreise = Knopf(PanelKnoepfe, "BtnPreise", "&Preise");
    BtnStammblatt = Knopf(PanelKnoepfe, "BtnStammblatt", "S&tammblatt");
    BtnLoeschen = Knopf(PanelKnoepfe, "BtnLoeschen", "&Löschen");
    BtnInfo = Knopf(PanelKnoepfe, "BtnInfo", "Info");
    for (QPushButton *B : {BtnSpeichern, BtnAbbrechen, BtnBeenden, BtnSuchen, BtnNeu, BtnLetzterAuftrag, BtnPreise,
                           BtnStammblatt, BtnLoeschen, BtnInfo})
        L->addWidget(B);
    L->addStretch();
    auto Nav = [this](const char *Name, const QString &Text) {
        auto *B = new QToolButton(PanelKnoepfe);
        B->setObjectName(Name);
        B->setText(Text);
        return B;
    };
    BtnErster = Nav("BtnErster", "|<");
    BtnVoriger = Nav("BtnVoriger", "<<");
    BtnNaechster = Nav("BtnNaechster", ">>");
    BtnLetzter = Nav("BtnLetzter", ">|");
    PanelZaehler = new TPanel(QString(), PanelKnoepfe);
    PanelZaehler->setObjectName("PanelZaehler");
    PanelZaehler->setMinimumWidth(90);
    PanelZaehler->SetFarbe(Farben::Silber);
    for (QWidget *W : std::initializer_list<QWidget *>{BtnErster, BtnVoriger, PanelZaehler, BtnNaechster, BtnLetzter})
        L->addWidget(W);
}

void TFKunden::Verbinde()
{
    for (QLineEdit *E : {EditPLZ})
        E->installEventFilter(this);
    PanelTitel->installEventFilter(this);
    // textEdited comes from typing and not from setText, so showing another customer does not
    // count as a changed postcode and starts no lookup.
    connect(EditPLZ, &QLineEdit::textEdited, this, [this] {
        if (FPlzBetreten)
            FPlzGeaendert = true;
    });
    // textChanged, unlike textEdited, also fires on setText, so the button follows the address
    // when ZeigeZeile loads another row.
    connect(EditEMail, &QLineEdit::textChanged, this,
            [this](const QString &T) { BtnEMail->setEnabled(!T.trimmed().isEmpty()); });
    connect(BtnEMail, &QToolButton::clicked, this, [this] { SchreibeMail(EditEMail->text()); });
    connect(ComboBenzin, &QComboBox::activated, this, &TFKunden::ComboBenzinChange);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFKunden::BtnSpeichernClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFKunden::BtnAbbrechenClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFKunden::BtnBeendenClick);
    connect(BtnSuchen, &QPushButton::clicked, this, &TFKunden::BtnSuchenClick);
    connect(BtnNeu, &QPushButton::clicked, this, &TFKunden::BtnNeuClick);
    connect(BtnLetzterAuftrag, &QPushButton::clicked, this, &TFKunden::BtnLetzterAuftragClick);
    connect(BtnPreise, &QPushButton::clicked, this, &TFKunden::BtnPreiseClick);
    connect(BtnStammblatt, &QPushButton::clicked, this, &TFKunden::BtnStammblattClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFKunden::BtnLoeschenClick);
    connect(BtnInfo, &QPushButton::clicked, this, &TFKunden::BtnInfoClick);
    // The codes for Bewege: -2 first, -1 previous, 1 next, 2 last.
    connect(BtnErster, &QToolButton::clicked, this, [this] { Bewege(-2); });
    connect(BtnVoriger, &QToolButton::clicked, this, [this] { Bewege(-1); });
    connect(BtnNaechster, &QToolButton::clicked, this, [this] { Bewege(1); });
    connect(BtnLetzter, &QToolButton::clicked, this, [this] { Bewege(2); });
    connect(BtnOrtAendern, &QPushButton::clicked, this, &TFKunden::BtnOrtAendernClick);
    connect(BtnBrancheNeu, &QPushButton::clicked, this, &TFKunden::BtnBrancheNeuClick);
    connect(BtnBrancheAendern, &QPushButton::clicked, this, &TFKunden::BtnBrancheAendernClick);
    connect(BtnRabatte, &QPushButton::clicked, this, &TFKunden::BtnRabatteClick);
    connect(BtnDebitorenkonto, &QPushButton::clicked, this, &TFKunden::BtnDebitorenkontoClick);
    connect(BtnKontodaten, &QPushButton::clicked, this, &TFKunden::BtnKontodatenClick);
    connect(BtnAnfahrt, &QPushButton::clicked, this, &TFKunden::BtnAnfahrtClick);
    // One handler serves three addresses: 1 and 2 are the pickup addresses, 3 is the invoice
    // address.
    connect(BtnAbhol1, &QPushButton::clicked, this, [this] { BtnAdresseClick(1); });
    connect(BtnAbhol2, &QPushButton::clicked, this, [this] { BtnAdresseClick(2); });
    connect(BtnRgAdresse, &QPushButton::clicked, this, [this] { BtnAdresseClick(3); });
    connect(BtnKontakte, &QPushButton::clicked, this, &TFKunden::BtnKontakteClick);
    connect(BtnAkquisiteur, &QPushButton::clicked, this, &TFKunden::BtnAkquisiteurClick);
    connect(BtnEmpfaenger, &QPushButton::clicked, this, &TFKunden::BtnEmpfaengerClick);
    connect(BtnDokumente, &QPushButton::clicked, this, &TFKunden::BtnDokumenteClick);
}

// Goes back to the maximized state when the user restores the window while OptSkalieren is on.
// Testing the state first stops the resize this causes from setting it again.
void TFKunden::resizeEvent(QResizeEvent *Ev)
{
    QDialog::resizeEvent(Ev);
    if (OptSkalieren && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Entering the postcode field arms the change mark, and leaving it evaluates the mark. The events
// are passed on in every case, so the widgets behave as usual.
bool TFKunden::eventFilter(QObject *Obj, QEvent *Ev)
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

bool TFKunden::BenzinJePosition() const { return IstBenzinInPosition(EigeneStatNr); }

// A row in insert counts even when the table holds no customers, otherwise the very first customer
// could be neither shown nor saved.
bool TFKunden::HatZeile() const { return Tabelle.Active() && (Tabelle.State() == dsInsert || !Tabelle.IsEmpty()); }

// 0 stands for no row; CheckKundenModul and the search for a start position treat it that way.
int TFKunden::AktuelleNr() const { return HatZeile() ? Tabelle.FieldByName("FaNr").AsInteger() : 0; }

// ---------------------------------------------------------------- showing

void TFKunden::FormShow()
{
    // Set at each showing and not in the constructor, because the window is reused and these
    // settings may have changed since. An option that is on but has a cost of 0 shows its box
    // disabled.
    CheckPorto->setVisible(OptPorto);
    CheckPorto->setEnabled(SettingPortoKosten > 0);
    CheckBenzin->setVisible(OptBenzin && !BenzinJePosition());
    CheckBenzin->setEnabled(SettingBenzinKosten > 0);
    FPosition = 1;
    FNeu = false;
    for (QPushButton *B : {BtnRabatte, BtnKontodaten, BtnAkquisiteur})
        B->setEnabled(AktMaStatus >= 4);
    {
        // Refilling the combo would emit index changes; they are held back until the end of this
        // block.
        const QSignalBlocker Sperre(ComboLand);
        ComboLand->clear();
        ComboLand->addItems(DM->LandKennListe);
    }
    // The trades have to be in the combo before Positioniere shows a row, as ZeigeZeile selects
    // the trade from that list.
    LadeBranchen();
    try {
        // Closing and opening again makes sure this showing reads the customers afresh instead of
        // continuing with an older result.
        Tabelle.Close();
        Tabelle.Bind(DM->DatabaseTWName, DBUser, "Firmen");
        Tabelle.Open();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Öffnen der Kunden:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    Positioniere();
}

void TFKunden::Positioniere()
{
    FNeu = false;
    if (!Tabelle.Active())
        return;
    // Without customers there is nothing to show, so the window goes straight to entering the
    // first one.
    if (Tabelle.IsEmpty()) {
        BtnNeuClick();
        return;
    }
    // Three starts are possible: AktKundenNr 0 goes to the first customer, a number that is found
    // goes to its row, and one that no longer exists goes to the last row.
    try {
        // the position from one count instead of reading up to the customer
        if (AktKundenNr != 0 && !Tabelle.FindKey({AktKundenNr}))
            Tabelle.Last();
        else if (AktKundenNr == 0)
            Tabelle.First();
        FPosition = Tabelle.RecNo();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Lesen der Kunden:\r\n" + e.Message(), mtError, mbOK);
    }
    ZeigeZeile();
}

void TFKunden::LadeBranchen()
{
    // The selection is remembered by trade number and not by index, since a new or renamed trade
    // shifts the alphabetical order.
    const QVariant Alt = ComboBranche->currentData();
    const QSignalBlocker Sperre(ComboBranche);
    ComboBranche->clear();
    // The blank entry carries 0, the value for a customer without a trade.
    ComboBranche->addItem(QString(), 0);
    try {
        SqlRun::Oeffne(DM->Branchen, "SELECT * FROM Branchen ORDER BY Branche");
        for (DM->Branchen.First(); !DM->Branchen.Eof(); DM->Branchen.Next())
            ComboBranche->addItem(DM->Branchen.FieldByName("Branche").AsString(),
                                  DM->Branchen.FieldByName("BrancheNr").AsInteger());
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Lesen der Branchen:\r\n" + e.Message(), mtError, mbOK);
    }
    // findData returns -1 when the trade has gone or nothing was selected before; max turns this
    // into index 0, the blank entry.
    ComboBranche->setCurrentIndex(std::max(0, ComboBranche->findData(Alt)));
}

// With 12 customers the third one shows "3/12", a new one "13/13", because it would become the
// thirteenth, and an empty table "0/0".
void TFKunden::ZeigeZaehler()
{
    const int Anzahl = Tabelle.Active() ? Tabelle.RecordCount() : 0;
    if (FNeu)
        PanelZaehler->SetCaption(QString("%1/%1").arg(Anzahl + 1));
    else
        PanelZaehler->SetCaption(QString("%1/%2").arg(Anzahl == 0 ? 0 : FPosition).arg(Anzahl));
}

// The factor applies to entry 2, fuel per position. For the other entries PostFirmen sets a stored
// factor back to 0.
void TFKunden::FaktorSichtbar()
{
    const bool Sichtbar = BenzinJePosition() && ComboBenzin->currentIndex() == 2;
    for (QWidget *W : std::initializer_list<QWidget *>{LabelBenzinFaktor, EditBenzinFaktor, LabelBenzinHinweis})
        W->setVisible(Sichtbar);
}

void TFKunden::ZeigeZeile()
{
    FFuellt = true;
    // Without a row the helpers below yield empty text and 0, so the same code also clears the
    // window.
    const bool Da = HatZeile();
    auto S = [&](const char *Spalte) { return Da ? Tabelle.FieldByName(Spalte).AsString() : QString(); };
    auto I = [&](const char *Spalte) { return Da ? Tabelle.FieldByName(Spalte).AsInteger() : 0; };
    for (const TTextSpalte &T : Texte)
        (this->*T.Feld)->setText(Gebunden(T) ? S(T.Spalte) : QString());
    LabelFaNr->setText(S("FaNr"));
    const QDateTime Erfasst = Da ? Tabelle.FieldByName("ErfasstDat").AsDateTime() : QDateTime();
    LabelErfasst->setText(Erfasst.isValid() ? Erfasst.toString("dd.MM.yyyy") : QString());
    MemoBemerkung->setPlainText(S("Bemerkung"));
    const QString Land = S("FaAdrLand");
    // A country missing from the list is added so it can be shown. An empty one gives index -1,
    // which Geaendert and SchreibeFelder skip, so viewing such a row changes nothing.
    if (!Land.isEmpty() && ComboLand->findText(Land) < 0)
        ComboLand->addItem(Land);
    ComboLand->setCurrentIndex(ComboLand->findText(Land));
    const int Branche = I("BrancheNr");
    // A trade number with no entry, say 17, appears as "17". Falling back to the blank entry would
    // look like a change to 0 and would be written at the next save.
    if (ComboBranche->findData(Branche) < 0)
        ComboBranche->addItem(QString::number(Branche), Branche);
    ComboBranche->setCurrentIndex(ComboBranche->findData(Branche));
    for (auto [Gruppe, Spalte] : {std::pair{Zahlart, "ZahlArt"}, {RechArt, "RechArtNr"}}) {
        // An exclusive group does not let its checked button be unchecked. Lifting the rule for a
        // moment allows a row with no valid value to show no choice at all, instead of keeping
        // that of the previous customer.
        Gruppe->setExclusive(false);
        for (QAbstractButton *B : Gruppe->buttons())
            B->setChecked(Gruppe->id(B) == I(Spalte));
        Gruppe->setExclusive(true);
    }
    EditSkonto->SetAsFloat(Da ? Tabelle.FieldByName("Skonto").AsFloat() : 0);
    CheckPorto->setChecked(I("Porto1") == 1);
    const int Benzin = I("Benzin");
    CheckBenzin->setChecked(Benzin != 0);
    // A value outside the list shows the first entry.
    ComboBenzin->setCurrentIndex(Benzin >= 0 && Benzin < ComboBenzin->count() ? Benzin : 0);
    EditBenzinFaktor->SetAsFloat(Da ? Tabelle.FieldByName("BenzinFaktor").AsFloat() : 0);
    FaktorSichtbar();
    EditOrt->setReadOnly(true);
    // Comes after the fields are filled, so the newly shown customer starts with an unedited
    // postcode.
    FPlzBetreten = FPlzGeaendert = false;
    BtnEMail->setEnabled(!EditEMail->text().trimmed().isEmpty());
    // the notes button: red and underlined while the customer has notes
    BtnInfo->setEnabled(!FNeu && Da);
    // The lookup is skipped for a new customer, whose number is not stored yet and who therefore
    // has no notes.
    const bool Notizen = !FNeu && Da && DM->ExistsFirmenInfo(I("FaNr"));
    QFont F = BtnInfo->font();
    F.setUnderline(Notizen);
    BtnInfo->setFont(F);
    SetzeSchriftFarbe(BtnInfo, Notizen ? Farben::Rot : Farben::Navy);
    FFuellt = false;
    SetzeModus();
    ZeigeZaehler();
    EditFaName->setFocus();
}

// Sets colour and rights by the customer number. In a branch office the extra windows stay
// disabled for accounts from KundenStationsKonten on; bank details, discounts and the acquirer
// also need a status above 3.
void TFKunden::SetzeModus()
{
    const int FaNr = AktuelleNr();
    const bool Station = FaNr >= KundenStationsKonten;
    FFarbe = Station ? StationsFarbe : KundenFarbe;
    PanelTitel->SetFarbe(FFarbe);
    PanelKnoepfe->SetFarbe(FFarbe);
    const bool Erlaubt = !(Station && IsReplAussenstelle());
    for (QPushButton *B : {BtnAnfahrt, BtnRgAdresse, BtnKontakte, BtnDebitorenkonto, BtnEmpfaenger})
        B->setEnabled(Erlaubt);
    for (QPushButton *B : {BtnKontodaten, BtnRabatte, BtnAkquisiteur})
        B->setEnabled(Erlaubt && AktMaStatus > 3);
}

// ---------------------------------------------------------------- changes and saving

bool TFKunden::Geaendert() const
{
    if (!HatZeile())
        return false;
    // The row itself may already hold changes the widgets agree with, such as the defaults of a
    // new customer or values left by a failed save. Comparing the widgets alone would miss these.
    if ((Tabelle.State() == dsEdit || Tabelle.State() == dsInsert) && Tabelle.Modified())
        return true;
    // The comparisons below mirror the conditions in SchreibeFelder. A field added to just one of
    // the two would either never be saved or keep asking about a change.
    auto S = [&](const char *Spalte) { return Tabelle.FieldByName(Spalte).AsString(); };
    auto I = [&](const char *Spalte) { return Tabelle.FieldByName(Spalte).AsInteger(); };
    for (const TTextSpalte &T : Texte)
        if (Gebunden(T) && FeldGeaendert(this->*T.Feld, S(T.Spalte)))
            return true;
    if (MemoBemerkung->toPlainText() != S("Bemerkung"))
        return true;
    if (ComboLand->currentIndex() >= 0 && ComboLand->currentText() != S("FaAdrLand"))
        return true;
    if (ComboBranche->currentData().toInt() != I("BrancheNr"))
        return true;
    // With no button checked the id is -1. It is not taken as a change, so a stored value without
    // a button of its own stays as it is.
    if (Zahlart->checkedId() != -1 && Zahlart->checkedId() != I("ZahlArt"))
        return true;
    if (RechArt->checkedId() != -1 && RechArt->checkedId() != I("RechArtNr"))
        return true;
    if (Rund2(EditSkonto->AsFloat()) != Rund2(Tabelle.FieldByName("Skonto").AsFloat()))
        return true;
    // isVisible is false for a hidden box and also while the window is not on screen, so an option
    // that is switched off cannot alter the stored value.
    if (CheckPorto->isVisible() && CheckPorto->isChecked() != (I("Porto1") == 1))
        return true;
    if (BenzinJePosition()) {
        if (ComboBenzin->currentIndex() != I("Benzin"))
            return true;
        if (Rund2(EditBenzinFaktor->AsFloat()) != Rund2(Tabelle.FieldByName("BenzinFaktor").AsFloat()))
            return true;
    } else if (CheckBenzin->isVisible() && CheckBenzin->isChecked() != (I("Benzin") != 0)) {
        return true;
    }
    return false;
}

// Brings the row into edit and sets just the columns that differ. Untouched values keep their
// stored form: a discount of 2.504 stays so until the rounded amount in the field really differs.
// PostFirmen also calls this for a row in insert.
void TFKunden::SchreibeFelder()
{
    Tabelle.Edit();
    auto S = [&](const char *Spalte) { return Tabelle.FieldByName(Spalte).AsString(); };
    auto I = [&](const char *Spalte) { return Tabelle.FieldByName(Spalte).AsInteger(); };
    auto Setze = [&](const char *Spalte, const QVariant &W) { Tabelle.FieldByName(Spalte).SetValue(W); };
    for (const TTextSpalte &T : Texte)
        if (Gebunden(T) && FeldGeaendert(this->*T.Feld, S(T.Spalte)))
            Setze(T.Spalte, (this->*T.Feld)->text());
    if (MemoBemerkung->toPlainText() != S("Bemerkung"))
        Setze("Bemerkung", MemoBemerkung->toPlainText());
    if (ComboLand->currentIndex() >= 0 && ComboLand->currentText() != S("FaAdrLand"))
        Setze("FaAdrLand", ComboLand->currentText());
    if (ComboBranche->currentData().toInt() != I("BrancheNr"))
        Setze("BrancheNr", ComboBranche->currentData().toInt());
    if (Zahlart->checkedId() != -1 && Zahlart->checkedId() != I("ZahlArt"))
        Setze("ZahlArt", Zahlart->checkedId());
    if (RechArt->checkedId() != -1 && RechArt->checkedId() != I("RechArtNr"))
        Setze("RechArtNr", RechArt->checkedId());
    if (Rund2(EditSkonto->AsFloat()) != Rund2(Tabelle.FieldByName("Skonto").AsFloat()))
        Setze("Skonto", Rund2(EditSkonto->AsFloat()));
    if (CheckPorto->isVisible() && CheckPorto->isChecked() != (I("Porto1") == 1))
        Setze("Porto1", CheckPorto->isChecked() ? 1 : 0);
    if (BenzinJePosition()) {
        // An index of -1 would mean no selection and is stored as 0, without fuel surcharge.
        if (ComboBenzin->currentIndex() != I("Benzin"))
            Setze("Benzin", std::max(0, ComboBenzin->currentIndex()));
        if (Rund2(EditBenzinFaktor->AsFloat()) != Rund2(Tabelle.FieldByName("BenzinFaktor").AsFloat()))
            Setze("BenzinFaktor", Rund2(EditBenzinFaktor->AsFloat()));
    } else if (CheckBenzin->isVisible() && CheckBenzin->isChecked() != (I("Benzin") != 0)) {
        Setze("Benzin", CheckBenzin->isChecked() ? 1 : 0);
    }
}

// Stores the current row; true means it is in the database. Callers leave or redraw the row on
// true and stay where they are on false.
bool TFKunden::PostFirmen()
{
    if (!HatZeile())
        return false;
    if (EditFaName->text().trimmed().isEmpty()) {
        ShowMessageBox("Sie müssen wenigstens einen Namen eingeben !", mtInformation, mbOK);
        return false;
    }
    // Both are read before Post: afterwards the state is no longer insert, and the message about a
    // taken number has to name the number that was tried.
    const bool Neu = Tabelle.State() == dsInsert;
    const int FaNr = AktuelleNr();
    try {
        SchreibeFelder();
        // changed for the DATEV master-data export, which resets the mark
        Tabelle.FieldByName("Status").SetAsInteger(1);
        Tabelle.FieldByName("ReplId").SetAsInteger(GetReplId(0));
        // A factor has a meaning with entry 2 alone. Changing from 2 to 1 with a stored factor of
        // 1.5 therefore saves 0.
        if (BenzinJePosition() && ComboBenzin->currentIndex() != 2 &&
            Tabelle.FieldByName("BenzinFaktor").AsFloat() != 0)
            Tabelle.FieldByName("BenzinFaktor").SetAsFloat(0);
        Tabelle.Post();
    } catch (const EDatabaseError &e) {
        // the row stays in edit
        if (Neu && e.IsUniqueViolation())
            ShowMessageBox(QString("Die Nummer %1 ist bereits vergeben !").arg(FaNr), mtError, mbOK);
        else
            ShowMessageBox("Fehler beim Speichern des Kunden:\r\n" + e.Message(), mtError, mbOK);
        return false;
    }
    // A new row gets its place in the table's order by being stored, so its position is read here
    // and the counter stops showing it as new.
    if (Neu) {
        FNeu = false;
        FPosition = Tabelle.RecNo();
    }
    // Asked after the save has succeeded, so the customer modules never receive data that Firmen
    // refused.
    CheckKundenModul();
    return true;
}

// Offers to copy the name, address, telephone and fax to the rows of KdModSettings that refer to
// this customer. A failed count or none found ends quietly or with whatever ExecSQL reports, and
// the stored customer is not affected.
void TFKunden::CheckKundenModul()
{
    const int FaNr = AktuelleNr();
    if (FaNr == 0)
        return;
    TQuery &Q = DM->TmpQuery;
    if (!DM->ExecSQL("SELECT COUNT(*) AS Anzahl FROM KdModSettings  WHERE SubFaNr = :FaNr", "Suche nach Kundenmodulen",
                     &Q, true, {{"FaNr", FaNr}}))
        return;
    const int Anzahl = Q.IsEmpty() ? 0 : Q.FieldByName("Anzahl").AsInteger();
    // The count has been copied, so the shared query is released before the question opens.
    Q.Close();
    if (Anzahl <= 0)
        return;
    const QString Frage = (Anzahl == 1 ? QString("Dieser Kunde hat auch ein Kundenmodul.")
                                       : QString("Dieser Kunde ist %1-mal bei den Kundenmodulen gelistet.").arg(Anzahl)) +
                          "\r\nMöchten Sie diese Änderung jetzt auch im Kundenmodul durchführen ?";
    if (ShowMessageBox(Frage, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // One statement changes all rows with this SubFaNr, which is why the question gives their
    // number. The values come from the widgets, which match the row just saved.
    DM->ExecSQL("UPDATE KdModSettings  SET Name1 = :Name1     ,Name2 = :Name2     ,Strasse = :Strasse     ,Land = "
                ":Land     ,PLZ = :PLZ     ,Ort = :Ort     ,Telefon = :Telefon     ,Fax = :Fax  WHERE SubFaNr = :FaNr",
                "Update Kundenmodul", nullptr, false,
                {{"Name1", EditFaName->text()},
                 {"Name2", EditFaName2->text()},
                 {"Strasse", EditStrasse->text()},
                 {"Land", ComboLand->currentText()},
                 {"PLZ", EditPLZ->text()},
                 {"Ort", EditOrt->text()},
                 {"Telefon", EditTelefon->text()},
                 {"Fax", EditFax->text()},
                 {"FaNr", FaNr}});
}

// Cancel drops changes already in the row, and ZeigeZeile overwrites those that exist in the
// widgets alone. After a new row is cancelled, the cursor stands on another customer and the
// position is taken from there.
void TFKunden::Verwerfe()
{
    if (Tabelle.State() == dsEdit || Tabelle.State() == dsInsert)
        Tabelle.Cancel();
    if (FNeu) {
        FNeu = false;
        FPosition = Tabelle.IsEmpty() ? 1 : Tabelle.RecNo();
    }
    ZeigeZeile();
}

// True lets the caller go to another row, false keeps it here. No discards the changes and gives
// true; Yes gives the result of the save. Yes without a name shows the message, discards and still
// gives true.
bool TFKunden::VerlasseZeile()
{
    if (!Geaendert())
        return true;
    if (ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) == mrYes) {
        // a number taken meanwhile keeps the new row on screen
        if (!EditFaName->text().trimmed().isEmpty())
            return PostFirmen();
        ShowMessageBox("Sie müssen wenigstens einen Namen eingeben !", mtInformation, mbOK);
    }
    Verwerfe();
    return true;
}

// ---------------------------------------------------------------- the row's buttons

void TFKunden::BtnSpeichernClick()
{
    if (!Geaendert())
        return;
    // Redrawing after the save enables the notes button for a customer that was new and refreshes
    // the counter. After a failed save the typed values stay untouched.
    if (PostFirmen())
        ZeigeZeile();
}

void TFKunden::BtnAbbrechenClick()
{
    // SchreibeFelder moves the typed values into the row's edit buffer first; ZeigeZeile then
    // reads them from there, which is why they survive the redraw.
    if (Geaendert() && EditFaName->text().trimmed().isEmpty() && !FNeu) {
        // without a name nothing is asked and nothing discarded: the row is shown again with its changes
        SchreibeFelder();
        ZeigeZeile();
        return;
    }
    // A new customer is asked about even without changes or a name. An unchanged stored row skips
    // the question and is simply shown again by Verwerfe.
    if ((Geaendert() && !EditFaName->text().trimmed().isEmpty()) || FNeu) {
        if (ShowMessageBox("Wollen Sie die Änderungen verwerfen?", mtConfirmation, mbYes | mbNo) != mrYes) {
            return;
        }
        if (FNeu) {
            if (Tabelle.State() == dsInsert)
                Tabelle.Cancel();
            FNeu = false;
            try {
                // After dropping the new row the table is read again and the last customer shown,
                // so the position equals the record count.
                Tabelle.Close();
                Tabelle.Open();
                Tabelle.Last();
            } catch (const EDatabaseError &e) {
                ShowMessageBox("Fehler beim Lesen der Kunden:\r\n" + e.Message(), mtError, mbOK);
            }
            FPosition = Tabelle.RecordCount();
            // Even the last customer may be missing, and the window then starts a new entry again,
            // as Positioniere does for an empty table.
            if (Tabelle.IsEmpty()) {
                BtnNeuClick();
                return;
            }
        }
    }
    Verwerfe();
}

void TFKunden::BtnBeendenClick()
{
    if (Geaendert()) {
        // Without a name no question appears, since the row could not be saved anyway; its changes
        // are discarded. The test stands first for that reason.
        if (!EditFaName->text().trimmed().isEmpty() &&
            ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) == mrYes) {
            if (!PostFirmen())
                return; // nothing lost: the row stays on screen
        } else {
            Verwerfe();
        }
    }
    // Runs before done, while the table is still open and can supply the number for AktKundenNr.
    // ShowModal then finds the table closed and does not repeat it.
    FormClose();
    done(mrOk);
}

// Escape and the window's close button end in reject; sending them through here makes them ask
// about changes as well.
void TFKunden::reject() { BtnBeendenClick(); }

void TFKunden::FormClose()
{
    // A row in insert is not stored, so its number must not become the current customer and the
    // previous one stays. The number has to be read before the table is closed below.
    AktKundenNr = Tabelle.Active() && Tabelle.State() != dsInsert ? AktuelleNr() : AktKundenNr;
    if (Tabelle.State() == dsEdit || Tabelle.State() == dsInsert)
        Tabelle.Cancel();
    DM->Kontakt.Close();
    DM->Branchen.Close();
    Tabelle.Close();
}

void TFKunden::Bewege(int Wohin)
{
    // VerlasseZeile comes first because it may store, discard or refuse; the table is tested after
    // it, in the state it left behind.
    if (!VerlasseZeile() || !Tabelle.Active() || Tabelle.IsEmpty())
        return;
    const int Anzahl = Tabelle.RecordCount();
    if (Wohin == -2) {
        Tabelle.First();
        FPosition = 1;
    } else if (Wohin == 2) {
        Tabelle.Last();
        FPosition = Anzahl;
    } else if (Wohin == 1) {
        // Moving past the last row sets Eof without reaching another customer, so the position
        // stays: at 12/12 another click still shows 12/12. The branch for -1 does the same with
        // Bof at the start.
        Tabelle.Next();
        if (!Tabelle.Eof())
            FPosition = std::min(FPosition + 1, Anzahl);
    } else if (Wohin == -1) {
        Tabelle.Prior();
        if (!Tabelle.Bof())
            FPosition = std::max(1, FPosition - 1);
    }
    ZeigeZeile();
}

// A result of 0 or less means no customer was chosen, and the present row stays. Otherwise
// AktKundenNr is set first, since Positioniere searches for it.
void TFKunden::BtnSuchenClick()
{
    if (!VerlasseZeile())
        return;
    const int Nr = SelectKunde(0, Farben::Navy);
    if (Nr > 0) {
        AktKundenNr = Nr;
        Positioniere();
    }
}

void TFKunden::BtnNeuClick()
{
    if (!VerlasseZeile())
        return;
    int SubId = GetSubModId();
    const int Vorschlag = GetNeueKdEmpfNr(true, SubId);
    int Nr = Vorschlag;
    // Everywhere but at station 500 the suggested number can be changed, and the question returns
    // until the number is free or the input is cancelled with 0 or less. Station 500 uses
    // InputKundenNummer instead.
    if (Vorschlag > 0 && EigeneStatNr != 500) {
        for (;;) {
            Nr = InputPartnerKdNr(Nr);
            if (Nr <= 0)
                break;
            // Numbers from here on belong to the station accounts, which SetzeModus treats
            // differently.
            if (Nr >= KundenStationsKonten) {
                ShowMessageBox("Die Nummer muss kleiner als 99.000 sein !", mtError, mbOK);
                continue;
            }
            QString Name;
            bool Frei = true;
            // a failed check is shown and counts as free; the save still refuses a taken number
            if (DM->ExecSQL("SELECT FaNr, FaName FROM Firmen WHERE FaNr = :Nr", "c", &DM->TmpQuery, true,
                            {{"Nr", Nr}})) {
                Frei = DM->TmpQuery.IsEmpty();
                if (!Frei)
                    Name = DM->TmpQuery.FieldByName("FaName").AsString();
            }
            DM->TmpQuery.Close();
            if (Frei)
                break;
            ShowMessageBox(QString("Die Nummer %1 ist bereits vergeben !\r\n(%2)").arg(Nr).arg(Name), mtError, mbOK);
        }
    } else if (Vorschlag > 0 && !InputKundenNummer(Nr)) {
        Nr = 0;
    }
    // Covers a missing suggestion and a cancelled input alike. On an empty table no row was shown
    // before, so the cleared window is drawn here.
    if (Nr <= 0) {
        if (Tabelle.Active() && Tabelle.IsEmpty())
            ZeigeZeile();
        return;
    }
    // The row exists in the dataset alone until PostFirmen stores it; the number is not reserved,
    // and another user can still take it in the meantime.
    try {
        Tabelle.Append();
        auto Setze = [&](const char *Spalte, const QVariant &W) { Tabelle.FieldByName(Spalte).SetValue(W); };
        Setze("FaNr", Nr);
        // These links to other records start at 0, meaning none. The defaults below give net cash
        // (2), country D and fuel surcharge 1.
        for (const char *S : {"FaAdrRech", "FaAbhol1", "FaAbhol2", "Aquisiteur", "KontoNr"})
            Setze(S, 0);
        Tabelle.FieldByName("ErfasstDat").SetAsDate(Heute());
        Tabelle.FieldByName("Prov_Bis").Clear();
        Setze("Prov_Proz", 0.0);
        Setze("Waehrung", 1);
        Setze("Zahlart", 2);
        Setze("Rechartnr", StandardRechnungsart);
        Setze("SteuerKtoNr", 1);
        Setze("FaAdrLand", "D");
        Setze("Porto1", 1);
        Setze("Benzin", 1);
        Setze("ReplId", GetReplId(1));
        Setze("SubModId", SubId);
        Setze("KdModId", GetKdModId());
    } catch (const EDatabaseError &e) {
        // Takes back a half-filled row, so the window returns to the customer it showed before and
        // FNeu stays false.
        if (Tabelle.State() == dsInsert)
            Tabelle.Cancel();
        ShowMessageBox("Fehler beim Anlegen des Kunden:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    // Set before ZeigeZeile, which uses it for the counter and to keep the notes button disabled.
    FNeu = true;
    ZeigeZeile();
}

void TFKunden::BtnLetzterAuftragClick()
{
    const int FaNr = AktuelleNr();
    try {
        SqlRun::Oeffne(DM->TmpQuery, "SELECT MAX(AuftrDat) AS AuftrDat FROM Vorgang WHERE FaNr = :FaNr",
                       {{"FaNr", FaNr}});
        const QDateTime D = DM->TmpQuery.IsEmpty() ? QDateTime() : DM->TmpQuery.FieldByName("AuftrDat").AsDateTime();
        DM->TmpQuery.Close();
        // MAX over no orders still returns one row, with a null date. The test for a valid date
        // therefore decides here, and not the test for an empty result.
        if (!D.isValid())
            ShowMessageBox("Der Kunde hat noch keinen Auftrag erteilt!", mtInformation, mbOK);
        else
            ShowMessageBox("Letzter Auftrag: " + D.toString("dd.MM.yyyy"), mtInformation, mbOK);
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        ShowMessageBox("Kann das Datum nicht ermitteln !", mtError, mbOK);
    }
}

void TFKunden::BtnLoeschenClick()
{
    // Repeats the rights check that hides the button in the constructor. A new customer is not in
    // the table yet and is dropped with Abbrechen instead.
    if (AktMaStatus <= 2 || !HatZeile() || FNeu)
        return;
    if (ShowMessageBox("Möchten Sie diesen Kunden nun endgültig löschen ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (Tabelle.State() == dsEdit)
        Tabelle.Cancel();
    // On false the customer stays on screen. On success the deletion went past Tabelle, so the
    // table is read again below to lose the row.
    if (!DeleteKunde(AktuelleNr()))
        return;
    try {
        Tabelle.Close();
        Tabelle.Open();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Fehler beim Lesen der Kunden:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    // The deleted number cannot be found any more; 0 makes Positioniere start with the first
    // customer, where the old number would lead to the last.
    AktKundenNr = 0;
    Positioniere();
}

void TFKunden::BtnInfoClick()
{
    if (FNeu || !HatZeile())
        return;
    ShowFirmenInfo(AktuelleNr(), EditFaName->text());
    // Notes may have been added or removed, and ZeigeZeile sets the look of the button anew.
    ZeigeZeile();
}

// Runs whenever the focus leaves the postcode, but does something just when the user has typed in
// it, so passing through the field never replaces the town.
void TFKunden::EditPLZExit()
{
    if (!FPlzGeaendert)
        return;
    // Cleared before the lookup, so that a change of focus during it does not start a second one.
    FPlzBetreten = FPlzGeaendert = false;
    int Station = 0;
    QString Ort = EditOrt->text();
    DM->GetPlzInfo(ComboLand->currentText(), EditPLZ->text().trimmed(), EditOrt->text(), FFarbe, Station, Ort);
    // The town is cut to the length of its field. An empty result sends the user back to the
    // postcode, by timer because the focus is still moving at this point.
    if (!Ort.isEmpty())
        EditOrt->setText(Ort.left(EditOrt->maxLength()));
    else
        QTimer::singleShot(0, EditPLZ, [this] { EditPLZ->setFocus(); });
}

void TFKunden::BtnOrtAendernClick()
{
    if (ShowMessageBox("Wollen Sie die Ortsangabe wirklich ändern ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The field stays open for typing until ZeigeZeile next shows a row.
    EditOrt->setReadOnly(false);
    EditOrt->setFocus();
}

void TFKunden::ComboBenzinChange(int) { FaktorSichtbar(); }

// ---------------------------------------------------------------- trades

void TFKunden::BtnBrancheNeuClick()
{
    TFNeu F("Neue Branchenbezeichnung eingeben", QString(), this);
    F.SetFarbe(FFarbe);
    if (F.ShowModal() != mrOk || F.EditText->text().trimmed().isEmpty())
        return;
    const QString Text = F.EditText->text().trimmed();
    try {
        // the highest trade number + 1; one taken meanwhile gives the next
        InsertWithNextNumber([] { return NextNumberOf(DM->DatabaseTWName, "Branchen", "BrancheNr"); },
                             [&](qint64 Nr) {
                                 SqlRun::Ausfuehren(DM->TmpQuery,
                                                    "INSERT INTO Branchen (BrancheNr, Branche, ReplId, SubModId, "
                                                    "KdModId) VALUES (:Nr, :Text, :ReplId, :SubModId, 0)",
                                                    {{"Nr", Nr}, {"Text", Text}, {"ReplId", GetReplId(1)},
                                                     {"SubModId", GetSubModId()}});
                             });
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Anlegen der Branche:\r\n" + e.Message(), mtError, mbOK);
    }
    // The list is reloaded after a failure too. The customer keeps the trade selected before; the
    // new one is offered but not chosen.
    LadeBranchen();
}

void TFKunden::BtnBrancheAendernClick()
{
    const int Nr = ComboBranche->currentData().toInt();
    const QString Alt = ComboBranche->currentText();
    TFNeu F("Branchenbezeichnung ändern", Alt, this);
    F.SetFarbe(FFarbe);
    if (F.ShowModal() != mrOk || F.EditText->text().trimmed().isEmpty())
        return;
    int Zeilen = 0;
    try {
        // The blank entry has number 0 and no row in Branchen. It is left out, Zeilen stays 0 and
        // the message below appears, as it does for a trade deleted in the meantime.
        if (Nr != 0) {
            SqlRun::Ausfuehren(DM->TmpQuery,
                               "UPDATE Branchen SET Branche = :Text, ReplId = :ReplId WHERE BrancheNr = :Nr",
                               {{"Text", F.EditText->text().trimmed()}, {"ReplId", GetReplId(0)}, {"Nr", Nr}});
            Zeilen = DM->TmpQuery.RowsAffected();
        }
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Ändern der Branche:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    if (Zeilen == 0)
        ShowMessageBox("Kann die Branche '" + Alt + "' nicht ändern !", mtError, mbOK);
    // The selection is restored by number, so the renamed trade stays selected under its new text.
    LadeBranchen();
}

// ---------------------------------------------------------------- modal run

int TFKunden::ShowModal()
{
    // Loads the table and places it on the customer before the dialog opens.
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKunden";
    Rec.caption = windowTitle();
    Rec.text = QString::number(AktKundenNr);
    const int Res = DialogSeam::Exec(this, Rec);
    // BtnBeendenClick has normally closed the table already. If the dialog ended another way, the
    // closing is done here, so AktKundenNr is set and the queries are released.
    if (Tabelle.Active())
        FormClose();
    return Res;
}

// Creates the window at the first call and uses it again later; ShowModal brings its contents up
// to date each time.
void ShowKunden()
{
    if (!FKunden)
        FKunden = new TFKunden(nullptr);
    FKunden->ShowModal();
}
