/*
 * Manages ranges of shipping-note numbers and prints shipping notes from sender and recipient
 * addresses. ShowVersandscheineNeu runs the main window, and each non-spontaneous show resets it
 * through FormShow. WaehleKunde loads the recipients of the chosen customer and SetVonDaten fills
 * the sender block, setting VonFaNr and FirmaNr together. UpDateGrid lists station or customer
 * ranges as fixed-column text, which the delete and print handlers read back into numbers. Ranges
 * typed into the small input dialog pass CheckValue before they are stored. Both print buttons end
 * in DruckeScheine, which gathers the fields for PrintVersandschein.
 */
#include "orders/UVersandscheineNeu.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/QovDivTexte.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/orders/VersandBereiche.h"
#include "masterdata/UKdEmpfNeuNr.h"
#include "masterdata/UKundenWahl.h"
#include "masterdata/UZeichenFilter.h"
#include "orders/UDruckScans.h"
#include "orders/UVscheinDruck.h"
#include "shipping/UCfgLabelDrucker.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>

using namespace SqlRun;

// ---------------------------------------------------------------- the range input

TFVScheineNeu::TFVScheineNeu(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FVScheineNeu"));
    setWindowTitle(QStringLiteral("Versandscheine erfassen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Panel1 = new TPanel(QStringLiteral("Versandscheine erfassen"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumHeight(30);
    Panel1->SetFarbe(Farben::Maroon);
    Panel1->SetSchriftFarbe(Farben::Weiss);
    NumFieldVon = new TNumField(QStringLiteral("##########"), this);
    NumFieldVon->setObjectName(QStringLiteral("NumFieldVon"));
    NumFieldBis = new TNumField(QStringLiteral("##########"), this);
    NumFieldBis->setObjectName(QStringLiteral("NumFieldBis"));
    LFirma = new QLabel(this);
    LFirma->setObjectName(QStringLiteral("LFirma"));
    BtnSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    // QDialog makes its push buttons auto-default, so Return in a number field could press one of
    // them. Turning this off leaves saving and cancelling to a deliberate press.
    for (QPushButton *B : {BtnSpeichern, BtnAbbrechen})
        B->setAutoDefault(false);

    auto *Felder = new QGridLayout;
    Felder->addWidget(LFirma, 0, 0, 1, 2);
    Felder->addWidget(new QLabel(QStringLiteral("Versandscheinnummer von:"), this), 1, 0);
    Felder->addWidget(NumFieldVon, 1, 1);
    Felder->addWidget(new QLabel(QStringLiteral("bis:"), this), 2, 0);
    Felder->addWidget(NumFieldBis, 2, 1);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnSpeichern);
    Knoepfe->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Panel1);
    Haupt->addLayout(Felder);
    Haupt->addLayout(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    // done() ends the modal run with the result that FrageVersandscheine tests. The number fields
    // keep their contents, so they can still be read after the dialog has closed.
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ScaleFormToScreen(this);
}

void TFVScheineNeu::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // The focus is set on show, after the base class has handled the event, so typing starts in
    // the first number.
    NumFieldVon->setFocus();
}

// Runs the input dialog and returns true only when it ends with mrOk. On cancel Von and Bis keep
// the values the caller gave them. Nothing is checked here: limits and order are the caller's job,
// which is why both callers run CheckValue before they use the numbers.
bool FrageVersandscheine(const QString &Caption, const QString &Firma, qint64 &Von, qint64 &Bis)
{
    TFVScheineNeu F(QApplication::activeWindow());
    F.setWindowTitle(Caption);
    F.Panel1->SetCaption(Caption);
    F.LFirma->setText(Firma);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFVScheineNeu");
    Rec.caption = Caption;
    Rec.text = Firma;
    Rec.buttons = {QStringLiteral("Speichern"), QStringLiteral("Abbrechen")};
    if (DialogSeam::Exec(&F, Rec) != mrOk)
        return false;
    // AsFloat is cut to a whole number. A double holds whole numbers exactly up to 2^53, so
    // shipping-note numbers lose nothing on the way.
    Von = qint64(F.NumFieldVon->AsFloat());
    Bis = qint64(F.NumFieldBis->AsFloat());
    return true;
}

// ---------------------------------------------------------------- list lines

QString SubDBMarke(const QVariant &SubModId)
{
    // A row with no sub-database number gets no mark, and neither does one whose value is not a
    // number.
    if (SubModId.isNull())
        return QString();
    bool Zahl = false;
    const int n = SubModId.toString().trimmed().toInt(&Zahl);
    // The own number is compared before the zero case, so the order matters: where GetSubModId()
    // is 0, rows with 0 stay unmarked, while a station with number 5 shows them as " (FC)" and a
    // row with 7 as " (Sub 7)".
    if (!Zahl || n == GetSubModId())
        return QString();
    if (n == 0)
        return QStringLiteral(" (FC)");
    return QStringLiteral(" (Sub %1)").arg(n);
}

// Lays the range out in fixed columns that BereichAusZeile depends on. The first number is padded
// to 9 characters and " - " adds 3, so the second number starts at column 12; the whole is padded
// to 21. With 12345678 and 12345699 the text is "12345678  - 12345699 ". Change these widths only
// together with the offsets in BereichAusZeile.
QString BereichsText(qint64 Von, qint64 Bis)
{
    return (QString::number(Von).leftJustified(9) + QStringLiteral(" - ") + QString::number(Bis)).leftJustified(21);
}

// Reads the two numbers back from a list line: columns 0 to 7 and 12 to 19, with padding blanks
// removed, so a short number such as 123 is read too. Numbers of more than 8 digits would be cut,
// which the upper limit in CheckValue keeps out. Returns false if either part is not a number;
// that part is then 0, so the outputs count only on true.
bool BereichAusZeile(const QString &Zeile, int &Von, int &Bis)
{
    bool a = false, b = false;
    Von = Zeile.mid(0, 8).remove(QLatin1Char(' ')).toInt(&a);
    Bis = Zeile.mid(12, 8).remove(QLatin1Char(' ')).toInt(&b);
    return a && b;
}

// ---------------------------------------------------------------- the window

namespace {

// Creates a named line edit with a length limit. QLineEdit applies the limit to setText as well as
// to typing, so longer text from the database is cut to Laenge characters.
QLineEdit *Feld(QWidget *Owner, const char *Name, int Laenge)
{
    auto *E = new QLineEdit(Owner);
    E->setObjectName(QString::fromLatin1(Name));
    E->setMaxLength(Laenge);
    return E;
}

QPushButton *Knopf(QWidget *Owner, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Owner);
    B->setObjectName(QString::fromLatin1(Name));
    // Keeps Return in an entry field from pressing this button, as QDialog would otherwise allow.
    B->setAutoDefault(false);
    return B;
}

QComboBox *LandBox(QWidget *Owner, const char *Name)
{
    auto *C = new QComboBox(Owner);
    C->setObjectName(QString::fromLatin1(Name));
    C->setEditable(true);
    // Falls back to the single entry "D" when there is no data module or its country list is
    // empty, so the box is never without a choice.
    C->addItems(DM && !DM->LandKennListe.isEmpty() ? DM->LandKennListe : QStringList{QStringLiteral("D")});
    return C;
}

// Shows a country in an editable box. MatchFixedString ignores case, so "d" selects the entry "D".
// A code that is not in the list is written as free text; readers therefore use currentText() and
// not the index.
void SetzeLand(QComboBox *C, const QString &Land)
{
    const int i = C->findText(Land, Qt::MatchFixedString);
    if (i >= 0)
        C->setCurrentIndex(i);
    else
        C->setEditText(Land);
}

// The fixed sample of the consignment-order barcode box.
class TBarcodeBild : public QWidget {
public:
    explicit TBarcodeBild(QWidget *Owner) : QWidget(Owner) { setMinimumSize(200, 60); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter P(this);
        P.fillRect(rect(), Qt::white);
        // bars of the fixed number, drawn once as stripes of two widths
        const QString Muster = QStringLiteral("21122214211322132221123122112321");
        // Digits at even positions are black bars and those at odd positions are gaps, each twice
        // its digit in pixels. The leading 2 gives a bar from x = 10 to 13, the following 1 a gap
        // of 2 pixels. The digits add up to 58, so the pattern ends at x = 126 and fits the
        // minimum width of 200.
        int x = 10;
        for (int i = 0; i < Muster.size(); ++i) {
            const int w = Muster[i].digitValue();
            if (i % 2 == 0)
                P.fillRect(x, 6, w * 2, height() - 24, Qt::black);
            x += w * 2;
        }
        // The caption takes the lowest 18 pixels. Bars start at 6 and are height() - 24 high, so
        // they end just where the caption begins: at the minimum height of 60 both meet at 42.
        P.drawText(QRect(0, height() - 18, width(), 16), Qt::AlignHCenter, QStringLiteral("12345678"));
    }
};

} // namespace

TFVersandscheineNeu::TFVersandscheineNeu(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FVersandscheineNeu"));
    setWindowTitle(QStringLiteral("Versandschein-Druck (neu)"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The Baue... methods create the widgets that the code below refers to, so they have to run
    // before the filter, the event filters and the blind button are set up.
    auto *Rechts = new QVBoxLayout;
    Rechts->addWidget(MakeTitelPanel(QStringLiteral("Versandschein-Druck"), this));
    Rechts->addWidget(BaueBereiche());
    auto *Adressen = new QHBoxLayout;
    Adressen->addWidget(BaueVon());
    Adressen->addWidget(BaueNach());
    Rechts->addLayout(Adressen);
    Rechts->addWidget(BaueSendung());
    auto *Haupt = new QHBoxLayout(this);
    // The side panel stands on the left but is built last. Qt's default tab order follows
    // creation, so its buttons come after the entry fields.
    Haupt->addWidget(BaueSeite());
    Haupt->addLayout(Rechts, 1);

    Controller = new TEntryController(this);
    auto *Filter = new TZeichenFilter(TZeichenFilter::SqlZeichen(), this);
    for (QLineEdit *E : {EditAdrVon1, EditAdrVon2, EAdr, EPLZ, EOrt, ETel, EANa2, EAStr, EAPLZ, EAOrt, EAA, EATel,
                         EditProjekt})
        Filter->Beobachte(E);
    // In an editable combo box the typing happens in its inner line edit, so that is the object
    // the filter has to watch.
    Filter->Beobachte(EANa1->lineEdit());
    Filter->Beobachte(CBKontakt->lineEdit());
    // The postcode fields send their events through eventFilter(), which notices when the user
    // enters and leaves them.
    for (QLineEdit *E : {EPLZ, EAPLZ})
        E->installEventFilter(this);
    // textEdited is emitted for user input but not for setText(), so an address filled in from the
    // database does not count as changed and starts no postcode lookup. The flag is taken from
    // "entered", so it is set only while the field is being visited.
    connect(EPLZ, &QLineEdit::textEdited, this, [this] { VonPlzGeaendert = VonPlzBetreten; });
    connect(EAPLZ, &QLineEdit::textEdited, this, [this] { NachPlzGeaendert = NachPlzBetreten; });

    // the blind button covers the drop-down button of the recipient box
    BlindBtn = new QWidget(EANa1);
    BlindBtn->setObjectName(QStringLiteral("BlindBtn"));
    // A child widget is see-through unless it fills its own background; without this the arrow
    // underneath would still show.
    BlindBtn->setAutoFillBackground(true);
    SetzeBlindBtn();
    // Station 307 works without the sender's contact and telephone. They are hidden, not left out,
    // so code that fills or reads them needs no special case. The casts give the list one common
    // element type.
    if (EigeneStatNr == 307)
        for (QWidget *W : {static_cast<QWidget *>(CBKontakt), static_cast<QWidget *>(ETel),
                           static_cast<QWidget *>(LabelKontakt), static_cast<QWidget *>(LabelTel)})
            W->hide();
    ScaleFormToScreen(this);
}

TFVersandscheineNeu::~TFVersandscheineNeu() = default;

QWidget *TFVersandscheineNeu::BaueSeite()
{
    auto *Seite = MakeButtonPanel(this);
    Seite->setObjectName(QStringLiteral("PanelSeite"));
    auto *L = new QVBoxLayout(Seite);
    auto *Anzahl = new QLabel(QStringLiteral("Anzahl:"), Seite);
    SetzeSchriftFarbe(Anzahl, Farben::Weiss);
    NumFieldAnzahl = new QSpinBox(Seite);
    NumFieldAnzahl->setObjectName(QStringLiteral("NumFieldAnzahl"));
    // Zero can be entered here; BitBtnPrint2Click turns it down with a message.
    NumFieldAnzahl->setRange(0, 9999);
    BitBtnPrint2 = Knopf(Seite, "BitBtnPrint2", QStringLiteral("Drucken"));
    BitBtn1 = Knopf(Seite, "BitBtn1", QStringLiteral("Einrichten"));
    bbtnDruckScans = Knopf(Seite, "bbtnDruckScans", QStringLiteral("Druck S&can"));
    BitBtnClose = Knopf(Seite, "BitBtnClose", QStringLiteral("Beenden"));
    L->addWidget(Anzahl);
    L->addWidget(NumFieldAnzahl);
    L->addWidget(BitBtnPrint2);
    L->addWidget(BitBtn1);
    L->addWidget(bbtnDruckScans);
    L->addStretch();
    L->addWidget(BitBtnClose);
    connect(BitBtnPrint2, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnPrint2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtn1Click);
    connect(bbtnDruckScans, &QPushButton::clicked, this, &TFVersandscheineNeu::bbtnDruckScansClick);
    connect(BitBtnClose, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnCloseClick);
    return Seite;
}

QWidget *TFVersandscheineNeu::BaueBereiche()
{
    GroupBox1 = new QGroupBox(
        QString::fromUtf8("Versandscheinzuordnungen verwalten (nur für neue, 8-stellige Versandscheinnummern)"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LB = new QListWidget(GroupBox1);
    LB->setObjectName(QStringLiteral("LB"));
    // The list needs a fixed-width font because BereichsText aligns its columns with blanks. The
    // style hint picks another monospaced font where this one is not installed.
    QFont Fest(QStringLiteral("DejaVu Sans Mono"));
    Fest.setStyleHint(QFont::Monospace);
    LB->setFont(Fest);
    // Room for 58 characters plus a margin. A long customer line has 21 for the range, 23 for "
    // gedruckt am " with the date and 10 for a mark such as " (Sub 330)", 54 in all.
    LB->setMinimumWidth(LB->fontMetrics().horizontalAdvance(QString(58, QLatin1Char('0'))) + 24);
    LB->setMinimumHeight(110);
    RadioGroupFirma = new QGroupBox(QStringLiteral("Firmenauswahl"), GroupBox1);
    RadioGroupFirma->setObjectName(QStringLiteral("RadioGroupFirma"));
    RadioEigeneStation = new QRadioButton(QStringLiteral("eigene Station"), RadioGroupFirma);
    RadioGewaehlteFirma = new QRadioButton(QString::fromUtf8("gewählte Firma"), RadioGroupFirma);
    // The ids choose the list's contents in UpDateGrid: 0 for the station's ranges, 1 for those of
    // the chosen customer. checkedId() gives -1 while neither is selected, which is the state
    // after FormShow without a preset customer.
    FirmaWahl = new QButtonGroup(this);
    FirmaWahl->addButton(RadioEigeneStation, 0);
    FirmaWahl->addButton(RadioGewaehlteFirma, 1);
    EditFirma = Feld(RadioGroupFirma, "EditFirma", 50);
    // The name is display only. The handlers work with FirmaNr, so typing a different name here
    // must not be possible.
    EditFirma->setReadOnly(true);
    BitBtnFirma = Knopf(RadioGroupFirma, "BitBtnFirma", QStringLiteral("..."));
    BitBtnFirma->setFixedWidth(30);
    auto *Wahl = new QGridLayout(RadioGroupFirma);
    Wahl->addWidget(RadioEigeneStation, 0, 0, 1, 2);
    Wahl->addWidget(RadioGewaehlteFirma, 1, 0, 1, 2);
    Wahl->addWidget(EditFirma, 2, 0);
    Wahl->addWidget(BitBtnFirma, 2, 1);

    BitBtnNeuStation = Knopf(GroupBox1, "BitBtnNeuStation", QStringLiteral("Neu (Station)"));
    BitBtnLoeschenStation = Knopf(GroupBox1, "BitBtnLoeschenStation", QString::fromUtf8("Löschen (Station)"));
    BitBtnZuweisen = Knopf(GroupBox1, "BitBtnZuweisen", QStringLiteral("Zuweisen (Kunde)"));
    BitBtnLoeschenKunde = Knopf(GroupBox1, "BitBtnLoeschenKunde", QString::fromUtf8("Löschen (Kunde)"));
    BitBtnPrint1 = Knopf(GroupBox1, "BitBtnPrint1", QStringLiteral("Drucken"));
    auto *Knoepfe = new QVBoxLayout;
    for (QPushButton *B : {BitBtnNeuStation, BitBtnLoeschenStation, BitBtnZuweisen, BitBtnLoeschenKunde, BitBtnPrint1})
        Knoepfe->addWidget(B);
    Knoepfe->addStretch();
    auto *L = new QHBoxLayout(GroupBox1);
    L->addWidget(LB, 1);
    L->addWidget(RadioGroupFirma);
    L->addLayout(Knoepfe);

    // idClicked comes from user clicks, not from setChecked(). Code that switches the radio button
    // itself therefore has to call UpDateGrid afterwards, as BitBtnFirmaClick and SetVonDaten do.
    connect(FirmaWahl, &QButtonGroup::idClicked, this, [this] { RadioGroupFirmaClick(); });
    connect(LB, &QListWidget::currentRowChanged, this, [this] { LBClick(); });
    connect(BitBtnFirma, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnFirmaClick);
    connect(BitBtnNeuStation, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnNeuStationClick);
    connect(BitBtnLoeschenStation, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnLoeschenStationClick);
    connect(BitBtnZuweisen, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnZuweisenClick);
    connect(BitBtnLoeschenKunde, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnLoeschenKundeClick);
    connect(BitBtnPrint1, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnPrint1Click);
    return GroupBox1;
}

QWidget *TFVersandscheineNeu::BaueVon()
{
    auto *Box = new QGroupBox(QStringLiteral("VON"), this);
    Box->setObjectName(QStringLiteral("GroupBoxVon"));
    EditAdrVon1 = Feld(Box, "EditAdrVon1", 50);
    EditAdrVon2 = Feld(Box, "EditAdrVon2", 50);
    EAdr = Feld(Box, "EAdr", 50);
    DBComboVonLand = LandBox(Box, "DBComboVonLand");
    EPLZ = Feld(Box, "EPLZ", 10);
    EOrt = Feld(Box, "EOrt", 50);
    CBKontakt = new QComboBox(Box);
    CBKontakt->setObjectName(QStringLiteral("CBKontakt"));
    // Editable, so a contact that is not among the customer's stored names can be typed in.
    CBKontakt->setEditable(true);
    ETel = Feld(Box, "ETel", 30);
    BitBtnAdrVon = Knopf(Box, "BitBtnAdrVon", QStringLiteral("..."));
    BitBtnAdrVon->setFixedWidth(30);
    LabelKdNr = new QLabel(Box);
    LabelKdNr->setObjectName(QStringLiteral("LabelKdNr"));
    LabelKdNr->setFrameShape(QFrame::Panel);
    LabelKdNr->setFrameShadow(QFrame::Sunken);
    LabelKdNr->setMinimumWidth(70);
    RadioGroupAbholAdr = new QGroupBox(QStringLiteral("Abholadresse"), Box);
    RadioGroupAbholAdr->setObjectName(QStringLiteral("RadioGroupAbholAdr"));
    RadioStamm = new QRadioButton(QStringLiteral("Stamm"), RadioGroupAbholAdr);
    RadioAbhol1 = new QRadioButton(QStringLiteral("Abhol 1"), RadioGroupAbholAdr);
    RadioAbhol2 = new QRadioButton(QStringLiteral("Abhol 2"), RadioGroupAbholAdr);
    AbholWahl = new QButtonGroup(this);
    // RadioGroupAbholAdrClick reads these ids: 0 is the customer's main address, 1 and 2 are the
    // two pickup addresses.
    AbholWahl->addButton(RadioStamm, 0);
    AbholWahl->addButton(RadioAbhol1, 1);
    AbholWahl->addButton(RadioAbhol2, 2);
    auto *Abhol = new QHBoxLayout(RadioGroupAbholAdr);
    for (QRadioButton *R : {RadioStamm, RadioAbhol1, RadioAbhol2})
        Abhol->addWidget(R);

    auto *G = new QGridLayout(Box);
    G->addWidget(new QLabel(QStringLiteral("Name:"), Box), 0, 0);
    G->addWidget(EditAdrVon1, 0, 1, 1, 2);
    G->addWidget(BitBtnAdrVon, 0, 3);
    G->addWidget(EditAdrVon2, 1, 1, 1, 2);
    G->addWidget(LabelKdNr, 1, 3);
    G->addWidget(new QLabel(QString::fromUtf8("Straße:"), Box), 2, 0);
    G->addWidget(EAdr, 2, 1, 1, 3);
    G->addWidget(new QLabel(QStringLiteral("Land/PLZ/Ort:"), Box), 3, 0);
    auto *Ort = new QHBoxLayout;
    Ort->addWidget(DBComboVonLand);
    Ort->addWidget(EPLZ);
    Ort->addWidget(EOrt, 1);
    G->addLayout(Ort, 3, 1, 1, 3);
    LabelKontakt = new QLabel(QStringLiteral("Kontakt:"), Box);
    G->addWidget(LabelKontakt, 4, 0);
    G->addWidget(CBKontakt, 4, 1, 1, 3);
    LabelTel = new QLabel(QStringLiteral("Telefon:"), Box);
    G->addWidget(LabelTel, 5, 0);
    G->addWidget(ETel, 5, 1, 1, 3);
    G->addWidget(RadioGroupAbholAdr, 6, 0, 1, 4);
    DBComboVonLand->setMaximumWidth(70);
    EPLZ->setMaximumWidth(80);

    connect(BitBtnAdrVon, &QPushButton::clicked, this, &TFVersandscheineNeu::BitBtnAdrVonClick);
    // Since idClicked does not follow setChecked(), the handler can put the selection back to
    // RadioStamm without calling itself again.
    connect(AbholWahl, &QButtonGroup::idClicked, this, [this] { RadioGroupAbholAdrClick(); });
    return Box;
}

QWidget *TFVersandscheineNeu::BaueNach()
{
    auto *Box = new QGroupBox(QStringLiteral("NACH"), this);
    Box->setObjectName(QStringLiteral("GroupBoxNach"));
    EANa1 = new QComboBox(Box);
    EANa1->setObjectName(QStringLiteral("EANa1"));
    EANa1->setEditable(true);
    // Names typed by hand must not become list entries. EANa1Change uses the row as an index into
    // EmpfIds, and an extra entry would have no matching id.
    EANa1->setInsertPolicy(QComboBox::NoInsert);
    EANa1->lineEdit()->setMaxLength(50);
    EANa2 = Feld(Box, "EANa2", 50);
    EAStr = Feld(Box, "EAStr", 60);
    DBComboNachLand = LandBox(Box, "DBComboNachLand");
    EAPLZ = Feld(Box, "EAPLZ", 10);
    EAOrt = Feld(Box, "EAOrt", 50);
    EAA = Feld(Box, "EAA", 30);
    EATel = Feld(Box, "EATel", 20);
    auto *G = new QGridLayout(Box);
    G->addWidget(new QLabel(QStringLiteral("Name:"), Box), 0, 0);
    G->addWidget(EANa1, 0, 1);
    G->addWidget(EANa2, 1, 1);
    G->addWidget(new QLabel(QString::fromUtf8("Straße:"), Box), 2, 0);
    G->addWidget(EAStr, 2, 1);
    G->addWidget(new QLabel(QStringLiteral("Land/PLZ/Ort:"), Box), 3, 0);
    auto *Ort = new QHBoxLayout;
    Ort->addWidget(DBComboNachLand);
    Ort->addWidget(EAPLZ);
    Ort->addWidget(EAOrt, 1);
    G->addLayout(Ort, 3, 1);
    G->addWidget(new QLabel(QStringLiteral("Ansprechpartner:"), Box), 4, 0);
    G->addWidget(EAA, 4, 1);
    G->addWidget(new QLabel(QStringLiteral("Telefon:"), Box), 5, 0);
    G->addWidget(EATel, 5, 1);
    G->setRowStretch(6, 1);
    DBComboNachLand->setMaximumWidth(70);
    EAPLZ->setMaximumWidth(80);
    // activated is emitted when the user picks an entry, even the same one again, but not when
    // WaehleKunde fills or resets the box. The overload is named because the signal may exist with
    // other argument types.
    connect(EANa1, qOverload<int>(&QComboBox::activated), this, &TFVersandscheineNeu::EANa1Change);
    return Box;
}

QWidget *TFVersandscheineNeu::BaueSendung()
{
    auto *Zeile = new QWidget(this);
    ComboBoxTermin = new QComboBox(Zeile);
    ComboBoxTermin->setObjectName(QStringLiteral("ComboBoxTermin"));
    // Offers the hours 8 to 17 and "--" for no fixed time. DruckeScheine turns the text into a
    // number, so "9" becomes 9, while "--" fails to convert and becomes -1.
    for (int h = 8; h <= 17; ++h)
        ComboBoxTermin->addItem(QString::number(h));
    ComboBoxTermin->addItem(QStringLiteral("--"));
    NumFieldPakAnz = new TNumField(QStringLiteral("##"), Zeile);
    NumFieldPakAnz->setObjectName(QStringLiteral("NumFieldPakAnz"));
    NumFieldGewicht = new TNumField(QStringLiteral("####.##"), Zeile);
    NumFieldGewicht->setObjectName(QStringLiteral("NumFieldGewicht"));
    EditProjekt = Feld(Zeile, "EditProjekt", 20);
    EditBemerkung = Feld(Zeile, "EditBemerkung", 30);
    EdLiefAnweisung = Feld(Zeile, "EdLiefAnweisung", 40);
    GroupBoxBarcode = new QGroupBox(QStringLiteral("Versandauftrag"), Zeile);
    GroupBoxBarcode->setObjectName(QStringLiteral("GroupBoxBarcode"));
    (new QVBoxLayout(GroupBoxBarcode))->addWidget(new TBarcodeBild(GroupBoxBarcode));

    auto *G = new QGridLayout;
    G->addWidget(new QLabel(QStringLiteral("Termin:"), Zeile), 0, 0);
    G->addWidget(ComboBoxTermin, 0, 1);
    G->addWidget(new QLabel(QStringLiteral("Pakete:"), Zeile), 0, 2);
    G->addWidget(NumFieldPakAnz, 0, 3);
    G->addWidget(new QLabel(QStringLiteral("Gewicht (kg):"), Zeile), 0, 4);
    G->addWidget(NumFieldGewicht, 0, 5);
    G->addWidget(new QLabel(QStringLiteral("Projekt:"), Zeile), 1, 0);
    G->addWidget(EditProjekt, 1, 1, 1, 5);
    G->addWidget(new QLabel(QStringLiteral("Bemerkung:"), Zeile), 2, 0);
    G->addWidget(EditBemerkung, 2, 1, 1, 5);
    G->addWidget(new QLabel(QStringLiteral("Lieferanweisung:"), Zeile), 3, 0);
    G->addWidget(EdLiefAnweisung, 3, 1, 1, 5);
    NumFieldPakAnz->setMaximumWidth(50);
    NumFieldGewicht->setMaximumWidth(90);
    auto *L = new QHBoxLayout(Zeile);
    L->setContentsMargins(0, 0, 0, 0);
    L->addLayout(G, 1);
    L->addWidget(GroupBoxBarcode);
    return Zeile;
}

// Lays the cover over the arrow of the recipient box, using the style's own arrow rectangle
// because its place and width differ between styles. It has to be called again whenever the box
// changes its size or EmpfNamen is filled or emptied.
void TFVersandscheineNeu::SetzeBlindBtn()
{
    QStyleOptionComboBox O;
    O.initFrom(EANa1);
    O.editable = true;
    const QRect Pfeil = EANa1->style()->subControlRect(QStyle::CC_ComboBox, &O, QStyle::SC_ComboBoxArrow, EANa1);
    // two pixels below the box's top, three lower, the right edge one pixel inside
    BlindBtn->setGeometry(Pfeil.left(), 2, Pfeil.width() - 1, std::max(0, EANa1->height() - 3));
    // With no recipients loaded there is nothing to drop down, so the arrow stays covered; once
    // names are there the cover goes away.
    BlindBtn->setVisible(EmpfNamen.isEmpty());
    // Raised above the box's other child widgets, such as its line edit.
    BlindBtn->raise();
}

void TFVersandscheineNeu::resizeEvent(QResizeEvent *Ev)
{
    // The check for an already maximised window below ends the chain: setting the state causes
    // another resize, which then finds the flag set and does not ask again.
    QDialog::resizeEvent(Ev);
    // a scaled workstation keeps the window maximised
    if (OptSkalieren && isVisible() && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
    // The recipient box may have a new size now, so the cover over its arrow is placed again.
    SetzeBlindBtn();
}

void TFVersandscheineNeu::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // restored from the task bar: the window keeps what it holds
    if (Ev->spontaneous())
        return;
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Resets the form on each show that the program itself causes, so nothing from an earlier use
    // is left over.
    FormShow();
}

// ---------------------------------------------------------------- showing and closing

void TFVersandscheineNeu::FormShow()
{
    // Puts the window into its starting state. The order matters: fields and recipient lists are
    // emptied first, then the customer numbers and radio buttons are reset, then the list is
    // rebuilt, and a preset customer is loaded last, since the earlier steps would wipe what
    // SetVonDaten fills in.
    ClearVSIntervalle(VSListe);
    LabelKdNr->clear();
    NumFieldAnzahl->setValue(1);
    VonPlzBetreten = VonPlzGeaendert = NachPlzBetreten = NachPlzGeaendert = false;
    for (QLineEdit *E : {EditAdrVon1, EditAdrVon2, EAdr, EPLZ, EOrt, ETel, EANa2, EAStr, EAPLZ, EAOrt, EAA, EATel,
                         EditProjekt, EditBemerkung, EdLiefAnweisung})
        E->clear();
    CBKontakt->clear();
    EANa1->clear();
    EmpfNamen.clear();
    EmpfIds.clear();
    // Comes after EmpfNamen has been emptied, because the cover's visibility depends on that list.
    SetzeBlindBtn();
    SetzeLand(DBComboVonLand, QStringLiteral("D"));
    SetzeLand(DBComboNachLand, QStringLiteral("D"));
    EditAdrVon1->setFocus();
    RadioEigeneStation->setText(QStringLiteral("eigene Station    (") + SettingName + QStringLiteral(")"));
    // A customer preset by ShowVersandscheineNeu has to survive the reset, as SetVonDaten needs
    // the number further down. Without one, both numbers go back to 0, which the customer handlers
    // treat as "no firm chosen".
    if (!Vorgabe)
        FirmaNr = VonFaNr = 0;
    // An exclusive button group does not let its checked button be unchecked. Exclusivity is
    // switched off for a moment so that neither choice is selected.
    FirmaWahl->setExclusive(false);
    RadioEigeneStation->setChecked(false);
    RadioGewaehlteFirma->setChecked(false);
    FirmaWahl->setExclusive(true);
    UpDateGrid();
    // Range management is shown to users with status 3 or higher; printing from the side panel
    // does not depend on it.
    GroupBox1->setVisible(AktMaStatus >= 3);
    if (Vorgabe) {
        // The preset counts once. It is cleared here so that showing the same window again starts
        // without a customer.
        Vorgabe = false;
        SetVonDaten(VonFaNr);
    }
}

void TFVersandscheineNeu::FormClose() { ClearVSIntervalle(VSListe); }

void TFVersandscheineNeu::closeEvent(QCloseEvent *Ev)
{
    // Closing through a close event empties the collected ranges but sends no fax; that belongs to
    // BitBtnCloseClick.
    FormClose();
    QDialog::closeEvent(Ev);
}

void TFVersandscheineNeu::BitBtnCloseClick()
{
    // VSListe holds the station ranges added since the window was shown. With none there is
    // nothing to fax.
    if (!VSListe.isEmpty()) {
        // the fax is a courtesy: a failure does not keep the window open
        try {
            // The bits are tested separately, so with both set the two faxes are made one after
            // the other.
            if (KurierMaske & KurierQov)
                ShowVScheinFax(vfNetz, VSListe);
            if (KurierMaske & KurierHsp)
                ShowVScheinFax(vfHestrup, VSListe);
        } catch (const std::exception &e) {
            WriteProtokoll(QStringLiteral("Versandschein-Zuweisung nicht gefaxt: ") + QString::fromUtf8(e.what()));
        }
    }
    // FormClose empties VSListe, so it may run only after the faxes have read the list.
    FormClose();
    done(mrOk);
}

// ---------------------------------------------------------------- the list

void TFVersandscheineNeu::UpDateGrid()
{
    LB->clear();
    // FGedruckt runs parallel to the rows of LB: entry i is the printed flag of row i. Each
    // addItem below is therefore paired with one append, and both are cleared together.
    FGedruckt.clear();
    // 0 is the station, 1 the customer and -1 no choice. With -1 all four buttons are hidden and
    // the list stays empty, since neither query runs.
    const int Wahl = FirmaWahl->checkedId();
    for (QPushButton *B : {BitBtnNeuStation, BitBtnLoeschenStation})
        B->setVisible(Wahl == 0);
    for (QPushButton *B : {BitBtnZuweisen, BitBtnLoeschenKunde})
        B->setVisible(Wahl == 1);
    try {
        auto Q = EigeneQuery(*DM);
        if (Wahl == 0) {
            // Sorted by date and then by Nr, so the latest range comes last and is the row
            // selected at the end.
            Oeffne(*Q, QStringLiteral("SELECT Nr_Von, Nr_Bis, Erhalten, SubModId FROM VersandB ORDER BY Erhalten, Nr"));
            for (; !Q->Eof(); Q->Next()) {
                // The range has to stand at the very start of the line, because BereichAusZeile
                // later finds the numbers by their column.
                LB->addItem(BereichsText(Q->FieldByName(QStringLiteral("Nr_Von")).AsLargeInt(),
                                         Q->FieldByName(QStringLiteral("Nr_Bis")).AsLargeInt()) +
                            QStringLiteral(" Erhalten: ") + Q->FieldByName(QStringLiteral("Erhalten")).AsDateTime().toString(QStringLiteral("dd.MM.yyyy")) +
                            SubDBMarke(Q->FieldByName(QStringLiteral("SubModId")).Value()));
                // The station view has no printed state. The entry only keeps the flags in step
                // with the rows.
                FGedruckt << false;
            }
        } else if (Wahl == 1) {
            Oeffne(*Q, QStringLiteral("SELECT AuftrNr_Von, AuftrNr_Bis, gedruckt, Erhalten, SubModId FROM VersandS "
                                      "WHERE FaNr = :FaNr ORDER BY Erhalten, Nr"),
                   {{QStringLiteral("FaNr"), FirmaNr}});
            for (; !Q->Eof(); Q->Next()) {
                const bool Gedruckt = Q->FieldByName(QStringLiteral("gedruckt")).AsBoolean();
                LB->addItem(BereichsText(Q->FieldByName(QStringLiteral("AuftrNr_Von")).AsLargeInt(),
                                         Q->FieldByName(QStringLiteral("AuftrNr_Bis")).AsLargeInt()) +
                            (Gedruckt ? QStringLiteral(" gedruckt am ") +
                                            Q->FieldByName(QStringLiteral("Erhalten")).AsDateTime().toString(QStringLiteral("dd.MM.yyyy"))
                                      : QStringLiteral(" NICHT gedruckt!!!")) +
                            SubDBMarke(Q->FieldByName(QStringLiteral("SubModId")).Value()));
                FGedruckt << Gedruckt;
            }
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        // Rows read before the error stay in the list, each with its flag.
        ShowFehler(QStringLiteral("Fehler beim Lesen der Versandscheine:\r\n") + e.Message());
    }
    if (LB->count() > 0)
        LB->setCurrentRow(LB->count() - 1);
    // Called directly because currentRowChanged is not emitted when the current row stays the
    // same. If the list was empty and still is, the print button would otherwise keep the state of
    // the previous view.
    LBClick();
}

void TFVersandscheineNeu::LBClick()
{
    // Printing a range makes sense for a customer's range only, and only with a row selected.
    BitBtnPrint1->setVisible(FirmaWahl->checkedId() == 1 && LB->currentRow() >= 0);
}

void TFVersandscheineNeu::RadioGroupFirmaClick() { UpDateGrid(); }

// Gets the range from the text of the selected line, not from a separate store. Returns false when
// no row is selected or the text holds no two numbers.
bool TFVersandscheineNeu::AusgewaehlteZeile(int &Von, int &Bis) const
{
    const QListWidgetItem *I = LB->currentItem();
    return I && BereichAusZeile(I->text(), Von, Bis);
}

// Checks a typed range and shows the message itself, so callers just stop on false. Both ends must
// lie between 10000000 and 99999999, or from 1 upwards with OptKurzeVS. Equal ends are allowed and
// mean a single note. The upper limit also makes the later casts to int and the 8-character
// columns of the list fit.
bool TFVersandscheineNeu::CheckValue(qint64 Erste, qint64 Letzte)
{
    const qint64 Unten = OptKurzeVS ? 1 : 10000000;
    if (Erste < Unten || Erste > 99999999 || Letzte < Unten || Letzte > 99999999) {
        ShowFehlerMeldung(QStringLiteral("Es werden nur 8-stellige Versandscheinnummern akzeptiert!"));
        return false;
    }
    if (Letzte < Erste) {
        ShowFehlerMeldung(QString::fromUtf8("Die 1. Versandscheinnummer ist größer als die 2. Versandscheinnummer!"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- station ranges

void TFVersandscheineNeu::BitBtnNeuStationClick()
{
    // A negative answer ends the action; 0 and above is the sub-station the new range is for.
    const int SubId = SelectSubStation(QStringLiteral("Versandscheine"),
                                       QString::fromUtf8("Wählen Sie die Station aus, für die Sie die neuen "
                                                         "Versandscheine anlegen möchten:"));
    if (SubId < 0)
        return;
    // Number 0 has no station of its own for the fax, so the own station number is used there. The
    // range itself is still stored under SubId.
    const int FaxStation = SubId == 0 ? EigeneStatNr : SubId;
    qint64 Von = 0, Bis = 0;
    if (!FrageVersandscheine(QStringLiteral("Neue Versandscheine erfassen"), QStringLiteral("Station: ") + SettingName,
                             Von, Bis))
        return;
    // The || keeps the order: only a range that passed CheckValue is cast to int and handed on for
    // storing.
    if (!CheckValue(Von, Bis) || !DM->VersandBOKAndAppend(int(Von), int(Bis), SubId))
        return;
    UpDateGrid();
    // Reached only when the range was stored. It is remembered here and faxed when the window is
    // closed with its button.
    AddVSIntervall(VSListe, FaxStation, QString::number(Von), QString::number(Bis));
}

void TFVersandscheineNeu::BitBtnLoeschenStationClick()
{
    int Von = 0, Bis = 0;
    if (LB->count() == 0 || !AusgewaehlteZeile(Von, Bis))
        return;
    try {
        // A range from which numbers have already gone to customers must stay, so this is asked
        // before the user confirms. A database error counts as "do not delete".
        if (!DM->VersandBCanDelete(Von, Bis)) {
            ShowFehlerMeldung(QStringLiteral("Einige Versandscheinnummern wurden schon Firmen zugewiesen!"));
            return;
        }
    } catch (const EDatabaseError &e) {
        ShowFehler(QStringLiteral("Fehler beim Lesen der Versandscheine:\r\n") + e.Message());
        return;
    }
    if (ShowMessageBox(QString::fromUtf8("Soll dieser Eintrag wirklich gelöscht werden?"), mtConfirmation, mbYes | mbNo,
                       0) != mrYes)
        return;
    // The first number alone identifies the range to be deleted.
    DM->VersandBDelete(Von);
    UpDateGrid();
}

// ---------------------------------------------------------------- customer ranges

void TFVersandscheineNeu::BitBtnFirmaClick()
{
    const int Kunde = WaehleKunde();
    // On cancel WaehleKunde returns 0 before it has changed anything, so the form stays as it was.
    if (Kunde <= 0)
        return;
    QString Name;
    EditFirma->setText(DM->GetFaName(Kunde, Name));
    // Number and radio button are set before UpDateGrid, which reads both. SetVonDaten repeats
    // this with the data of the customer's record, but returns early if it finds none; the list
    // then already shows the chosen number.
    FirmaNr = Kunde;
    RadioGewaehlteFirma->setChecked(true);
    UpDateGrid();
    SetVonDaten(Kunde);
}

void TFVersandscheineNeu::BitBtnZuweisenClick()
{
    if (FirmaNr == 0) {
        ShowFehlerMeldung(QString::fromUtf8("Bitte wählen Sie eine Firma aus!"));
        return;
    }
    // The customer's sub-database is needed twice: to compare with the owner of the range and to
    // store the assignment.
    const int KundenSub = DM->GetSubIdFuerKunde(FirmaNr, QString());
    qint64 Von = 0, Bis = 0;
    if (!FrageVersandscheine(QStringLiteral("Versandscheine zuweisen"), EditFirma->text(), Von, Bis) ||
        !CheckValue(Von, Bis))
        return;
    int BereichSub = 0;
    try {
        // The range must exist at the station before it can be assigned. BereichSub receives the
        // sub-database it belongs to.
        if (!DM->VersandBOK(int(Von), int(Bis), BereichSub)) {
            ShowFehlerMeldung(QStringLiteral("Zahlenbereich ist nicht vorhanden!"));
            return;
        }
    } catch (const EDatabaseError &e) {
        ShowFehler(QStringLiteral("Fehler beim Lesen der Versandscheine:\r\n") + e.Message());
        return;
    }
    // Range and customer must belong to the same sub-database. A range of 5 for a customer of 0 is
    // refused with a message naming franchisee 5; a range of 0 for a customer of 5 gets the other
    // text.
    if (BereichSub != KundenSub) {
        ShowMessageBox(BereichSub != 0
                           ? QStringLiteral("Diese Versandscheine wurden Franchisenehmer %1 zugewiesen !").arg(BereichSub)
                           : QString::fromUtf8("Die Versandscheine dürfen nur eigenen Kunden zugwiesen werden !"),
                       mtError, mbCancel, 0);
        return;
    }
    // Recipient, project and remarks on the form are stored along with the assigned range. Fields
    // left empty are handed over as empty texts.
    TVersandSVorgabe V;
    V.LiefName = EANa1->currentText();
    V.LiefName2 = EANa2->text();
    V.LiefAnsprech = EAA->text();
    V.LiefTel = EATel->text();
    V.LiefAdr = EAStr->text();
    V.LiefLand = DBComboNachLand->currentText();
    V.LiefPLZ = EAPLZ->text();
    V.LiefOrt = EAOrt->text();
    V.Bemerkung = EditBemerkung->text();
    V.ProjektNr = EditProjekt->text();
    V.LiefAnweisung = EdLiefAnweisung->text();
    if (DM->VersandSOKAndAppend(FirmaNr, KundenSub, int(Von), int(Bis), V))
        UpDateGrid();
}

void TFVersandscheineNeu::BitBtnLoeschenKundeClick()
{
    if (LB->count() == 0)
        return;
    if (FirmaNr == 0) {
        ShowFehlerMeldung(QString::fromUtf8("Bitte wählen Sie eine Firma aus!"));
        return;
    }
    int Von = 0, Bis = 0;
    if (!AusgewaehlteZeile(Von, Bis))
        return;
    if (ShowMessageBox(QString::fromUtf8("Soll dieser Eintrag wirklich gelöscht werden?"), mtConfirmation, mbYes | mbNo,
                       0) != mrYes)
        return;
    // As with station ranges, the first number alone identifies the entry.
    DM->VersandSDelete(Von);
    UpDateGrid();
}

// ---------------------------------------------------------------- printing

void TFVersandscheineNeu::BitBtnPrint1Click()
{
    if (LB->count() == 0)
        return;
    if (FirmaNr == 0) {
        ShowFehlerMeldung(QString::fromUtf8("Bitte wählen Sie eine Firma aus!"));
        return;
    }
    int Von = 0, Bis = 0;
    if (!AusgewaehlteZeile(Von, Bis))
        return;
    // value() returns false for a row outside the list, so a missing flag simply skips the second
    // question. The && asks it only for ranges already marked as printed.
    if (FGedruckt.value(LB->currentRow()) &&
        ShowMessageBox(QStringLiteral("Sollen diese Versandscheine wirklich nochmal gedruckt werden?"), mtConfirmation,
                       mbYes | mbNo, 0) != mrYes)
        return;
    // Both ends belong to the range, hence the + 1: 10000001 to 10000050 gives 50 notes.
    const int Anzahl = Bis - Von + 1;
    if (ShowMessageBox(QStringLiteral("Sollen jetzt %1 Versandscheine gedruckt werden?").arg(Anzahl), mtConfirmation,
                       mbYes | mbNo, 0) != mrYes)
        return;
    // only notes that were printed mark the range printed
    if (DruckeScheine(Anzahl))
        DM->SetVersandSGedruckt(Von);
    // Reads the rows again after either outcome, so the list shows the stored state and not an
    // assumed one.
    UpDateGrid();
}

// Prints a freely chosen number of notes from the fields on the form. No range is involved, so no
// printed mark is set.
void TFVersandscheineNeu::BitBtnPrint2Click()
{
    const int Anzahl = NumFieldAnzahl->value();
    if (Anzahl == 0) {
        ShowFehlerMeldung(QStringLiteral("Wie, 0 Versandscheine sollen gedruckt werden?"));
        return;
    }
    if (ShowMessageBox(Anzahl == 1 ? QStringLiteral("Soll der Versandschein jetzt gedruckt werden?")
                                   : QStringLiteral("Sollen die Versandscheine jetzt gedruckt werden?"),
                       mtConfirmation, mbYes | mbNo, 0) == mrYes)
        DruckeScheine(Anzahl);
}

// Gathers the form into one record and prints it. Returns false when the appointment is refused,
// otherwise what PrintVersandschein reports; BitBtnPrint1Click marks its range as printed only on
// true.
bool TFVersandscheineNeu::DruckeScheine(int Anzahl)
{
    bool Zahl = false;
    int Termin = ComboBoxTermin->currentText().trimmed().toInt(&Zahl);
    // Text without a number, such as "--", becomes -1, which cannot be mistaken for an hour.
    if (!Zahl)
        Termin = -1;
    // Station 330 may not use the 11 o'clock appointment. Returning false here also keeps the
    // range from being marked as printed.
    if (EigeneStatNr == 330 && Termin == 11) {
        InfoBox(QStringLiteral("Der 11-Uhr Termin darf nicht mehr genutzt werden !"));
        return false;
    }
    // The own station's name and telephone are the starting values. They stay in place when no
    // lookup is needed, when it finds no row and when it fails.
    QString StatName = SettingName, StatTel = SettingTel;
    const int Sub = DM->GetSubIdFuerKunde(VonFaNr, QString());
    // A lookup is needed only if the sender belongs to a different sub-database from the one in
    // use and sub-databases exist at all.
    if (Sub != GetSubModId() && DM->HatSubDBs) {
        try {
            auto Q = EigeneQuery(*DM);
            Oeffne(*Q, QStringLiteral("SELECT Name1, Tel FROM SubDB WHERE StationsId = :Station AND SubId = :SubId"),
                   {{QStringLiteral("Station"), EigeneStatNr}, {QStringLiteral("SubId"), Sub}});
            if (!Q->IsEmpty()) {
                StatName = Q->FieldByName(QStringLiteral("Name1")).AsString();
                StatTel = Q->FieldByName(QStringLiteral("Tel")).AsString();
            }
            Q->Close();
        } catch (const EDatabaseError &e) {
            // the station firm's name stands in
            WriteProtokoll(QStringLiteral("Versandschein: Teildatenbank nicht gelesen: ") + e.Message());
        }
    }
    TVersandscheinDaten D;
    D.Drucker = VersandscheinDruckerEinstellung.Drucker;
    D.Anzahl = Anzahl;
    D.KdNr = QString::number(VonFaNr);
    D.StationName = StatName;
    D.StationTel = StatTel;
    D.Name1 = EditAdrVon1->text();
    D.Name2 = EditAdrVon2->text();
    D.Strasse = EAdr->text();
    // Joined into one line, for instance "D-12345 Ort". Hyphen and blank are set even if a part is
    // empty.
    D.LandPlzOrt = DBComboVonLand->currentText() + QStringLiteral("-") + EPLZ->text() + QStringLiteral(" ") + EOrt->text();
    D.VonAnsprech = CBKontakt->currentText();
    D.VonTelefon = ETel->text();
    D.LieferName1 = EANa1->currentText();
    D.LieferName2 = EANa2->text();
    D.LieferAdresse = EAStr->text();
    D.Land = DBComboNachLand->currentText();
    D.Plz = EAPLZ->text();
    D.Ort = EAOrt->text();
    D.LieferAnsprech = EAA->text();
    D.LieferTelefon = EATel->text();
    D.Termin = Termin;
    D.Projekt = EditProjekt->text();
    D.Bemerkung = EditBemerkung->text();
    D.PaketAnzahl = NumFieldPakAnz->text();
    D.Gewicht = NumFieldGewicht->text();
    return PrintVersandschein(D);
}

void TFVersandscheineNeu::BitBtn1Click() { ShowCfgLabelDrucker(false); }

void TFVersandscheineNeu::bbtnDruckScansClick() { ShowDruckScans(); }

// ---------------------------------------------------------------- sender and recipient

void TFVersandscheineNeu::SetVonDaten(int FaNr)
{
    // Loads a customer as sender. Number, appointment, pickup choice and project are reset before
    // the query, so they change even when no record is found; the address fields and the lists are
    // touched only once a record is there.
    LabelKdNr->setText(QString::number(FaNr));
    ComboBoxTermin->setCurrentText(QStringLiteral("--"));
    RadioGroupAbholAdr->setEnabled(true);
    // This does not start RadioGroupAbholAdrClick, which listens to user clicks. The main address
    // is filled in below.
    RadioStamm->setChecked(true);
    EditProjekt->clear();
    try {
        auto Q = EigeneQuery(*DM);
        Oeffne(*Q, QStringLiteral("SELECT FaNr, FaName, FaName2, FaAdrStrasse, FaAdrLand, FaAdrPLZ, FaAdrOrt, FaTelefon "
                                  "FROM Firmen WHERE FaNr = :FaNr"),
               {{QStringLiteral("FaNr"), FaNr}});
        if (Q->IsEmpty()) {
            Q->Close();
            return;
        }
        // Sender and managed customer are set to the same number, so the address block and the
        // list of ranges cannot show two different firms.
        VonFaNr = FirmaNr = Q->FieldByName(QStringLiteral("FaNr")).AsInteger();
        EditFirma->setText(Q->FieldByName(QStringLiteral("FaName")).AsString());
        EditAdrVon1->setText(Q->FieldByName(QStringLiteral("FaName")).AsString());
        EditAdrVon2->setText(Q->FieldByName(QStringLiteral("FaName2")).AsString());
        EAdr->setText(Q->FieldByName(QStringLiteral("FaAdrStrasse")).AsString());
        SetzeLand(DBComboVonLand, Q->FieldByName(QStringLiteral("FaAdrLand")).AsString());
        EPLZ->setText(Q->FieldByName(QStringLiteral("FaAdrPLZ")).AsString());
        EOrt->setText(Q->FieldByName(QStringLiteral("FaAdrOrt")).AsString());
        ETel->setText(Q->FieldByName(QStringLiteral("FaTelefon")).AsString());
        // The same query object is reused, so every column of the customer's record has to be read
        // before this point.
        Oeffne(*Q, QStringLiteral("SELECT KonName FROM Kontakt WHERE FaNr = :FaNr ORDER BY KontPersNr"),
               {{QStringLiteral("FaNr"), VonFaNr}});
        CBKontakt->clear();
        for (; !Q->Eof(); Q->Next())
            CBKontakt->addItem(Q->FieldByName(QStringLiteral("KonName")).AsString());
        Q->Close();
        if (CBKontakt->count() > 0)
            CBKontakt->setCurrentIndex(0);
    } catch (const EDatabaseError &e) {
        ShowFehler(QStringLiteral("Fehler beim Lesen des Kunden:\r\n") + e.Message());
        return;
    }
    EANa1->setFocus();
    // Switching the radio button in code sends no idClicked, so the list is refreshed by hand.
    // FirmaNr has to be set by now, because UpDateGrid filters by it.
    RadioGewaehlteFirma->setChecked(true);
    UpDateGrid();
}

void TFVersandscheineNeu::BitBtnAdrVonClick()
{
    const int Kunde = WaehleKunde();
    // Choosing a sender also changes the customer in the range list, since SetVonDaten sets both
    // numbers.
    if (Kunde > 0)
        SetVonDaten(Kunde);
}

void TFVersandscheineNeu::LeereEmpfaenger()
{
    EANa1->clear();
    for (QLineEdit *E : {EANa2, EAStr, EAPLZ, EAOrt, EAA, EATel})
        E->clear();
    SetzeLand(DBComboNachLand, QStringLiteral("D"));
    // Names and ids belong together by index, so they are always emptied as a pair.
    EmpfNamen.clear();
    EmpfIds.clear();
}

// Lets the user pick a customer and loads that customer's recipients. Returns 0 on cancel and
// leaves the form alone in that case. It does not take the number over into VonFaNr or FirmaNr;
// the callers do that.
int TFVersandscheineNeu::WaehleKunde()
{
    const int Kunde = SelectKunde(VonFaNr, Farben::Navy);
    if (Kunde < 1)
        return 0;
    LeereEmpfaenger();
    try {
        DM->GetEmpfaengerListe(EmpfNamen, EmpfIds, Kunde);
    } catch (const EDatabaseError &e) {
        // A failed read is reported but does not undo the choice: the customer is still returned
        // and the recipient can be typed by hand.
        ShowFehler(QString::fromUtf8("Fehler beim Lesen der Empfänger:\r\n") + e.Message());
    }
    EANa1->addItems(EmpfNamen);
    // Adding entries to an empty combo box selects the first one. Index and text are cleared so
    // that no recipient appears that the user did not choose.
    EANa1->setCurrentIndex(-1);
    EANa1->setEditText(QString());
    // The cover over the arrow is hidden or shown to suit the new EmpfNamen.
    SetzeBlindBtn();
    return Kunde;
}

void TFVersandscheineNeu::EANa1Change(int Index)
{
    // value() gives an empty value for an index outside the list, which converts to 0. Such an
    // entry has no stored address and leaves the fields untouched.
    const int Id = EmpfIds.value(Index).toInt();
    if (Id <= 0)
        return;
    try {
        auto Q = EigeneQuery(*DM);
        Oeffne(*Q, QStringLiteral("Select Name1, Name2, Ansprech, Adresse, Land, PLZ, Ort, Tel from Empfaenger  "
                                  "Where EmpfId = :EmpfId"),
               {{QStringLiteral("EmpfId"), Id}});
        if (!Q->IsEmpty()) {
            // The first name is not written here, because picking the entry has already put it
            // into the box.
            EANa2->setText(Q->FieldByName(QStringLiteral("Name2")).AsString());
            EAStr->setText(Q->FieldByName(QStringLiteral("Adresse")).AsString());
            SetzeLand(DBComboNachLand, Q->FieldByName(QStringLiteral("Land")).AsString());
            EAPLZ->setText(Q->FieldByName(QStringLiteral("PLZ")).AsString());
            EAOrt->setText(Q->FieldByName(QStringLiteral("Ort")).AsString());
            EAA->setText(Q->FieldByName(QStringLiteral("Ansprech")).AsString());
            EATel->setText(Q->FieldByName(QStringLiteral("Tel")).AsString());
            ComboBoxTermin->setCurrentText(QStringLiteral("--"));
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        // the recipient block stays as it was
        WriteProtokoll(QString::fromUtf8("Versandschein: Empfänger nicht gelesen: ") + e.Message());
    }
}

// Fills the sender fields from the customer's main record. With MitName2 false the second name
// line keeps its contents. Database errors are not caught here; they reach the handler in
// RadioGroupAbholAdrClick.
void TFVersandscheineNeu::FuelleStammAdresse(bool MitName2)
{
    auto Q = EigeneQuery(*DM);
    Oeffne(*Q, QStringLiteral("SELECT FaName, FaName2, FaAdrStrasse, FaAdrPLZ, FaAdrOrt, FaTelefon FROM Firmen "
                              "WHERE FaNr = :FaNr"),
           {{QStringLiteral("FaNr"), VonFaNr}});
    if (!Q->IsEmpty()) {
        EditAdrVon1->setText(Q->FieldByName(QStringLiteral("FaName")).AsString());
        if (MitName2)
            EditAdrVon2->setText(Q->FieldByName(QStringLiteral("FaName2")).AsString());
        EAdr->setText(Q->FieldByName(QStringLiteral("FaAdrStrasse")).AsString());
        EPLZ->setText(Q->FieldByName(QStringLiteral("FaAdrPLZ")).AsString());
        EOrt->setText(Q->FieldByName(QStringLiteral("FaAdrOrt")).AsString());
        ETel->setText(Q->FieldByName(QStringLiteral("FaTelefon")).AsString());
    }
    Q->Close();
}

void TFVersandscheineNeu::RadioGroupAbholAdrClick()
{
    const int Wahl = AbholWahl->checkedId();
    try {
        auto Q = EigeneQuery(*DM);
        Oeffne(*Q, QStringLiteral("SELECT FaAbhol1, FaAbhol2 FROM Firmen WHERE FaNr = :FaNr"),
               {{QStringLiteral("FaNr"), VonFaNr}});
        if (Q->IsEmpty()) {
            Q->Close();
            // Without a customer record there is no pickup address to show, so the selection goes
            // back to the main address.
            RadioStamm->setChecked(true);
            return;
        }
        // Choice 1 takes the number from FaAbhol1 and choice 2 the one from FaAbhol2. For the main
        // address it is 0 and is not used.
        const int AdrNr = Wahl == 1   ? Q->FieldByName(QStringLiteral("FaAbhol1")).AsInteger()
                          : Wahl == 2 ? Q->FieldByName(QStringLiteral("FaAbhol2")).AsInteger()
                                      : 0;
        Q->Close();
        if (Wahl == 0) {
            FuelleStammAdresse(true);
            return;
        }
        // A 0 means that no such pickup address is stored. The main address is filled in and the
        // selection moved back to match it. The second name line is rewritten after choice 1 and
        // kept after choice 2.
        if (AdrNr == 0) {
            FuelleStammAdresse(Wahl == 1);
            RadioStamm->setChecked(true);
            return;
        }
        Oeffne(*Q, QStringLiteral("SELECT Name, Tel, AdrStrasse, Land, PLZ, Ort FROM Adressen WHERE AdrNr = :AdrNr"),
               {{QStringLiteral("AdrNr"), AdrNr}});
        if (!Q->IsEmpty()) {
            EditAdrVon1->setText(Q->FieldByName(QStringLiteral("Name")).AsString());
            ETel->setText(Q->FieldByName(QStringLiteral("Tel")).AsString());
            EAdr->setText(Q->FieldByName(QStringLiteral("AdrStrasse")).AsString());
            SetzeLand(DBComboVonLand, Q->FieldByName(QStringLiteral("Land")).AsString());
            EPLZ->setText(Q->FieldByName(QStringLiteral("PLZ")).AsString());
            EOrt->setText(Q->FieldByName(QStringLiteral("Ort")).AsString());
            // The pickup address supplies a single name, so the second line is emptied; otherwise
            // the customer's own second name would stand under it.
            EditAdrVon2->clear();
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        ShowFehler(QStringLiteral("Fehler beim Lesen der Abholadresse:\r\n") + e.Message());
    }
}

// ---------------------------------------------------------------- postcodes

bool TFVersandscheineNeu::eventFilter(QObject *Obj, QEvent *Ev)
{
    // Entering a postcode field marks it as entered and not yet changed; leaving it starts
    // PlzExit. Visiting a field without typing therefore causes no lookup.
    const bool Von = Obj == EPLZ;
    if ((Von || Obj == EAPLZ) && Ev->type() == QEvent::FocusIn) {
        (Von ? VonPlzBetreten : NachPlzBetreten) = true;
        (Von ? VonPlzGeaendert : NachPlzGeaendert) = false;
    } else if ((Von || Obj == EAPLZ) && Ev->type() == QEvent::FocusOut) {
        PlzExit(Von);
    }
    // The event is passed on, so the field still gets its normal focus handling.
    return QDialog::eventFilter(Obj, Ev);
}

void TFVersandscheineNeu::PlzExit(bool Von)
{
    // A reference, so that clearing it below changes the member that belongs to this side.
    bool &Geaendert = Von ? VonPlzGeaendert : NachPlzGeaendert;
    (Von ? VonPlzBetreten : NachPlzBetreten) = false;
    QLineEdit *Plz = Von ? EPLZ : EAPLZ;
    QLineEdit *Ort = Von ? EOrt : EAOrt;
    const QString Land = (Von ? DBComboVonLand : DBComboNachLand)->currentText();
    // An unchanged or empty postcode is left alone, and the cursor may move on.
    if (!Geaendert || Plz->text().trimmed().isEmpty())
        return;
    // Cleared before the lookup, so leaving the field a second time without typing does not search
    // again. After a failed search the user is sent back once but not held in the field.
    Geaendert = false;
    int Station = 0;
    QString Gefunden;
    try {
        DM->GetPlzInfo(Land, Plz->text().trimmed(), Ort->text(), Farben::Navy, Station, Gefunden);
    } catch (const EDatabaseError &e) {
        ShowFehler(QStringLiteral("Fehler beim Lesen der Postleitzahlen:\r\n") + e.Message());
    }
    if (!Gefunden.isEmpty()) {
        // The place found replaces what stands in the field; the text typed there before was
        // handed to the lookup.
        Ort->setText(Gefunden);
        return;
    }
    // Reached when nothing was found or the read failed. The focus change is still in progress
    // here, so the return to the field waits until control is back in the event loop. With Plz as
    // context the call is dropped if the field no longer exists.
    QTimer::singleShot(0, Plz, [Plz] { Plz->setFocus(); });
}

// ---------------------------------------------------------------- the opener

bool ShowVersandscheineNeu(int VonFaNr)
{
    // Runs the window modally on the stack. A positive VonFaNr is a preset customer and has to be
    // set before Exec, because FormShow reads it on show; 0 or less opens an empty form.
    TFVersandscheineNeu F(QApplication::activeWindow());
    if (VonFaNr > 0) {
        F.VonFaNr = VonFaNr;
        F.Vorgabe = true;
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFVersandscheineNeu");
    Rec.caption = F.windowTitle();
    Rec.buttons = {QStringLiteral("Beenden")};
    // True means the window was ended with its Beenden button, which calls done(mrOk); dismissing
    // it another way gives false.
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
