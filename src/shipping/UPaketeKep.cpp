/*
 * Shows the parcels of one KEP order in a modal window, one weight field per parcel, and writes
 * numbers and weights to the talon table on OK. ShowPaketeKep drives a run: it builds the window,
 * calls Setup, runs the dialog and takes the weight sum back. Setup has to come before the dialog
 * runs, because loading, the rows and the OK handler all work with the order number and parcel
 * count it stores. Packstuecke, Gewichte and GewichtFelder run in parallel, with parcel i at
 * element i - 1. DarfSchliessen decides whether closing asks first.
 */
#include "shipping/UPaketeKep.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/KurierCodes.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "shipping/UKepKunden.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Formats a weight the German way with one decimal and no thousands separator, so 1234.56 becomes
// "1234,6".
QString Kg(double Wert)
{
    QLocale L(QLocale::German);
    L.setNumberOptions(QLocale::OmitGroupSeparator);
    return L.toString(Wert, 'f', 1);
}

QLabel *Kopf(const QString &Text, QWidget *Parent)
{
    auto *L = new QLabel(Text, Parent);
    L->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    return L;
}

QLabel *Fett(QWidget *Parent)
{
    auto *L = new QLabel(Parent);
    QFont F(QStringLiteral("Arial"));
    F.setBold(true);
    L->setFont(F);
    return L;
}

// Distance in pixels from one parcel row to the next. It has to stay above the 33 pixels of a
// weight field, or neighbouring rows overlap.
const int ZeilenAbstand = 40;

} // namespace

TFPaketeKep::TFPaketeKep(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPaketeKep");
    setWindowTitle(QString::fromUtf8("Pakete für KEP"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = nullptr;
    auto *Titel = MakeTitelPanel(QString::fromUtf8("Packstücke für KEP"), this, &Panel1);

    laAuftrag = Fett(this);
    laAnzahl = Fett(this);
    laProdukt = Fett(this);
    laGewicht = Fett(this);
    auto *Kopfdaten = new QGridLayout;
    const QStringList Namen{"Auftrag", "Anzahl", "Produkt", "Gesamtgewicht"};
    const QList<QLabel *> Werte{laAuftrag, laAnzahl, laProdukt, laGewicht};
    for (int i = 0; i < Namen.size(); ++i) {
        Kopfdaten->addWidget(new QLabel(Namen[i], this), 0, i);
        Kopfdaten->addWidget(Werte[i], 1, i);
    }

    // the column heads over the rows, at the rows' positions
    auto *Spalten = new QWidget(this);
    Spalten->setFixedHeight(24);
    Label4 = Kopf(QStringLiteral("Paket-Nr."), Spalten);
    Label3 = Kopf(QString::fromUtf8("Packstück-Nr"), Spalten);
    laAktGewicht = Kopf(QStringLiteral("Gewicht (xx,y kg)"), Spalten);
    Label4->setGeometry(48, 2, 104, 20);
    Label3->setGeometry(180, 2, 300, 20);
    laAktGewicht->setGeometry(500, 2, 150, 20);

    ScrollBox1 = new QScrollArea(this);
    ScrollInhalt = new QWidget;
    ScrollBox1->setWidget(ScrollInhalt);
    ScrollBox1->setMinimumSize(660, 200);
    laNr1 = Fett(ScrollInhalt);
    laPack1 = Fett(ScrollInhalt);
    EdGewicht1 = new TNumField(QStringLiteral("###.#"), ScrollInhalt);
    EdGewicht1->setObjectName("EdGewicht1");
    laNr1->setGeometry(48, 16, 104, 29);
    laNr1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    laPack1->setGeometry(180, 16, 300, 29);
    EdGewicht1->setGeometry(522, 16, 89, 33);
    // Parcel 1 uses the widgets made here. ErstelleZeilen appends the fields from parcel 2 on, so
    // this list must start with exactly this one entry.
    GewichtFelder = {EdGewicht1};

    laFehler = new QLabel(QString::fromUtf8("Packstücke können nicht gespeichert werden !"), this);
    laFehler->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    laFehler->setAlignment(Qt::AlignCenter);
    laFehler->hide();

    // The progress panel belongs to no layout. BitBtnOKClick places it by hand over the window's
    // top for the duration of the write.
    SQLPanel = new QFrame(this);
    Label1 = new QLabel(QString::fromUtf8("Packstücke werden gespeichert ..."), SQLPanel);
    PBar1 = new QProgressBar(SQLPanel);
    auto *SqlLayout = new QVBoxLayout(SQLPanel);
    SqlLayout->addWidget(Label1);
    SqlLayout->addWidget(PBar1);
    SQLPanel->setAutoFillBackground(true);
    SQLPanel->hide();

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtnCancel->setObjectName("BitBtnCancel");
    // Abbrechen stays out of sight in a normal run and appears only when Setup could not load the
    // parcels. Otherwise the user leaves by OK, Esc or the window's close button.
    BitBtnCancel->hide();
    BitBtnCancel->setEnabled(false);
    // QDialog presses an auto-default button on Enter. With this off, Enter in a weight field
    // cannot trigger the save.
    for (QPushButton *B : {BitBtnOK, BitBtnCancel})
        B->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BitBtnOK);
    KnopfLayout->addWidget(BitBtnCancel);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Titel);
    Haupt->addLayout(Kopfdaten);
    Haupt->addWidget(Spalten);
    // The scroll area and laFehler have the same stretch because they replace each other: Setup
    // hides the one when it shows the other.
    Haupt->addWidget(ScrollBox1, 1);
    Haupt->addWidget(laFehler, 1);
    Haupt->addWidget(Knoepfe);

    FTasten = new TEntryController(this);
    FTasten->EnterDrueckt = false;
    connect(BitBtnOK, &QPushButton::clicked, this, &TFPaketeKep::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TFPaketeKep::BitBtnCancelClick);
    connect(EdGewicht1, &TNumField::editingFinished, this, &TFPaketeKep::EdGewicht1Exit);
}

// Fills Packstuecke, and in edit mode Gewichte as well, for the order and count set by Setup. It
// returns false when numbering fails, when nothing is stored or when the stored count differs from
// Anzahl. Only the last case brings its own message here; Setup shows the error label for all of
// them.
bool TFPaketeKep::LadePakete(bool Modus, const QString &Land, const QString &Plz)
{
    Packstuecke.clear();
    Gewichte.clear();
    if (Modus) {
        QString Text;
        QWidget *Haupt = QApplication::activeWindow();
        void *Fenster = Haupt ? reinterpret_cast<void *>(Haupt->winId()) : nullptr;
        if (!CreateKepParcels(Fenster, AuftrNr, Land, Plz, Anzahl, Text))
            return false;
        // The numbers arrive in one text at a fixed pitch of 17 characters, of which the first 16
        // are taken. Parcel 1 starts at 0, parcel 2 at 17 and parcel 3 at 34.
        for (int i = 1; i <= Anzahl; ++i)
            Packstuecke << Text.mid((i - 1) * 17, 16);
        return true;
    }
    const int n = DM->CountKepPakete(AuftrNr);
    if (n < 1)
        return false;
    if (n != Anzahl) {
        ShowMessageBox(QString::fromUtf8("Es sollten %1 Pakete gespeichert sein,\r\ngefunden wurden aber %2 Pakete !"
                                         "\r\nSie müssen die Sendung erneut scannen !")
                           .arg(Anzahl)
                           .arg(n),
                       mtError, mbOK);
        return false;
    }
    // The size is compared again after reading, so a successful load means one number for each row
    // that ErstelleZeilen builds.
    return DM->LeseKepTalons(AuftrNr, Packstuecke, Gewichte) && Packstuecke.size() == Anzahl;
}

// Derives the product name from the courier product code. The code arrives as text, and toInt
// turns anything that is not a number into 0, which ends up as "unklar" like every other unlisted
// code. Gewicht must already be set, since the code rule is given the order's weight.
void TFPaketeKep::ZeigeProdukt(const QString &Land, const QString &Plz, const QDateTime &LiefDatum, int LiefStunde,
                               int Produkt, int Laenge, int Breite, int Hoehe)
{
    double Preis = DM->GetPartnerPreis(KurierKEP, Land, Plz, LiefDatum, LiefStunde, 0);
    // the code rule's changes of weight and hour stay here
    double W = Gewicht;
    int Stunde = LiefStunde;
    const int Code = GetKurierProduktCode(KurierKEP, Produkt, W, Stunde, Preis, LiefDatum.date(), Land, Anzahl, 1,
                                          Laenge, Hoehe, Breite)
                         .toInt();
    switch (Code) {
    case 1: laProdukt->setText(QStringLiteral("Overnight")); break;
    case 2: laProdukt->setText(QStringLiteral("Mitschick klein")); break;
    case 3: laProdukt->setText(QString::fromUtf8("Mitschick groß")); break;
    case 5: laProdukt->setText(QStringLiteral("Letter")); break;
    case 6: laProdukt->setText(QStringLiteral("Low Budget Letter")); break;
    default: laProdukt->setText(QStringLiteral("unklar")); break;
    }
}

// Builds one row per parcel: row 1 takes the widgets from the constructor, later rows get new ones
// in the same columns. Row 3, for example, sits at 16 + 2 * 40 = 96.
void TFPaketeKep::ErstelleZeilen(bool Modus, const QString &Land)
{
    for (int i = 1; i <= Anzahl; ++i) {
        const int Top = 16 + (i - 1) * ZeilenAbstand;
        QLabel *Nr = laNr1, *Pack = laPack1;
        TNumField *Feld = EdGewicht1;
        if (i > 1) {
            Nr = Fett(ScrollInhalt);
            Nr->setGeometry(48, Top, 104, 29);
            Nr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Pack = Fett(ScrollInhalt);
            Pack->setGeometry(laPack1->x(), Top, laPack1->width(), laPack1->height());
            Feld = new TNumField(EdGewicht1->Picture(), ScrollInhalt);
            Feld->setGeometry(522, Top, 89, 33);
            connect(Feld, &TNumField::editingFinished, this, &TFPaketeKep::EdGewicht1Exit);
            // This must run before the append, while last() is still the previous parcel's field.
            // That way Tab walks down the weights in parcel order.
            QWidget::setTabOrder(GewichtFelder.last(), Feld);
            GewichtFelder.append(Feld);
        }
        Nr->setProperty("Tag", i);
        Pack->setProperty("Tag", i + 100);
        Feld->setProperty("Tag", i);
        Nr->setText(QString::number(i));
        Nr->setBuddy(Feld);
        Pack->setText(Packstuecke.value(i - 1));
        // New parcels get a proposed weight worked out from the order's total; in edit mode the
        // stored weight is shown. A missing element gives 0, which BitBtnOKClick refuses.
        Feld->SetAsFloat(Modus ? DM->GetPaketGewicht(AuftrNr, i, Anzahl, Gewicht, Land, false) : Gewichte.value(i - 1));
        Feld->show();
        Nr->show();
        Pack->show();
    }
    // The content widget has no layout, so the scroll area learns its size only from here. Ten
    // parcels give 16 + 10 * 40 = 416 pixels, and the last row ends at 409.
    ScrollInhalt->resize(640, 16 + qMax(Anzahl, 1) * ZeilenAbstand);
}

// The order of steps matters: LadePakete needs AuftrNr and Anzahl, and both the product line and
// the proposed weights need Gewicht. After a failed load the remaining steps are skipped, but the
// window can still be shown with its error text.
bool TFPaketeKep::Setup(bool Modus, const QString &Nr, const QString &Land, const QString &Plz, int n, double G,
                        const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite, int Hoehe)
{
    AuftrNr = Nr;
    Anzahl = n;
    laAuftrag->setText(Nr);
    laAnzahl->setText(QString::number(n));
    Geladen = LadePakete(Modus, Land, Plz);
    if (!Geladen) {
        BitBtnCancel->show();
        BitBtnCancel->setEnabled(true);
        BitBtnOK->hide();
        ScrollBox1->hide();
        laFehler->show();
        return false;
    }
    Gewicht = G;
    laGewicht->setText(Kg(G) + QStringLiteral(" kg"));
    ZeigeProdukt(Land, Plz, LiefDatum, LiefStunde, Produkt, Laenge, Breite, Hoehe);
    ErstelleZeilen(Modus, Land);
    // Called directly because filling the fields is not an edit by the user; the column head
    // should show the sum from the start.
    EdGewicht1Exit();
    return true;
}

// Adds up all fields afresh each time any of them is finished, so the total cannot drift however
// often a weight is changed.
void TFPaketeKep::EdGewicht1Exit()
{
    AktGewicht = 0.0;
    for (TNumField *F : std::as_const(GewichtFelder))
        AktGewicht += F->AsFloat();
    laAktGewicht->setText(QStringLiteral("Gewicht (") + Kg(AktGewicht) + QStringLiteral(" kg)"));
}

// Checks the weights, warns about a differing total, writes the talons and closes the window. A
// refused weight or a failed write leaves the window open with the entries intact.
void TFPaketeKep::BitBtnOKClick()
{
    QVector<double> Werte;
    double Summe = 0.0;
    for (int i = 0; i < Anzahl && i < GewichtFelder.size(); ++i) {
        TNumField *F = GewichtFelder[i];
        // The negated comparison refuses zero and negative values and also NaN, for which F <= 0
        // would be false.
        if (!(F->AsFloat() > 0)) {
            ShowMessageBox(QString::fromUtf8("Dieses Feld ist nicht korrekt gefüllt !"), mtInformation, mbOK);
            F->setFocus();
            return;
        }
        Werte << F->AsFloat();
        Summe += F->AsFloat();
    }
    // Only a notice, saving goes on afterwards. With an order weight of 10.0 a sum of 10.1 passes
    // silently, while 10.2 brings the message.
    if (std::fabs(Summe - Gewicht) > 0.101)
        ShowMessageBox(QString::fromUtf8("Das an KEP gemeldete Gesamtgewicht unterscheidet\r\nsich vom Auftragsgewicht "
                                         "in der Trambel.\r\n(Das kann an Volumengewichten liegen)\r\n\r\nBitte prüfen "
                                         "Sie das Gewicht in der Auftragsbearbeitung"),
                       mtInformation, mbOK);
    SQLPanel->setGeometry(7, 7, width() - 14, 113);
    SQLPanel->raise();
    SQLPanel->show();
    PBar1->setRange(1, qMax(Anzahl, 1));
    QString Fehler;
    // The write runs in the GUI thread, so the bar is repainted only because the callback lets
    // pending events through.
    const bool Ok = DM->SchreibeKepTalons(AuftrNr, Packstuecke, Werte, Fehler, [this](int i) {
        PBar1->setValue(i);
        QCoreApplication::processEvents();
    });
    SQLPanel->hide();
    if (!Ok) {
        ShowMessageBox(QString::fromUtf8("Fehler beim Schreiben in Talon-Tabelle:\r\n") + Fehler, mtError, mbCancel);
        return;
    }
    // The members take the new weights only after a successful write. ShowPaketeKep reads
    // AktGewicht and also requires DarfSchliessen, so both are set before done.
    Gewichte = Werte;
    AktGewicht = Summe;
    DarfSchliessen = true;
    done(mrOk);
}

// Leaves without a question, since this button is offered only when no parcels were loaded and
// nothing can be lost.
void TFPaketeKep::BitBtnCancelClick()
{
    DarfSchliessen = true;
    done(mrCancel);
}

// Asks before the entry is given up, unless OK, Abbrechen or an earlier confirmed close has
// already set DarfSchliessen.
bool TFPaketeKep::FormCloseQuery()
{
    if (DarfSchliessen)
        return true;
    return ShowMessageBox(QString::fromUtf8("Wenn Sie die Eingabe jetzt abbrechen,\r\nkann der Vorgang nicht gespeichert "
                                            "werden !\r\n\r\nMöchten Sie wirklich abbrechen ?"),
                          mtConfirmation, mbYes | mbNo) == mrYes;
}

// Esc ends up here. Setting the flag before done keeps a close event that follows from asking a
// second time.
void TFPaketeKep::reject()
{
    if (FormCloseQuery()) {
        DarfSchliessen = true;
        QDialog::done(mrCancel);
    }
}

void TFPaketeKep::closeEvent(QCloseEvent *E)
{
    if (FormCloseQuery()) {
        DarfSchliessen = true;
        E->accept();
        QDialog::done(mrCancel);
    } else {
        // Ignoring the event keeps the window open after a "No".
        E->ignore();
    }
}

int TFPaketeKep::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFPaketeKep");
    Rec.caption = windowTitle();
    Rec.buttons = {QStringLiteral("OK"), QStringLiteral("Abbrechen")};
    return DialogSeam::Exec(this, Rec);
}

// Setup's result is not needed here: after a failed load the window still opens to show the error,
// and Geladen then forces false. Gewicht is the order's weight on the way in and changes only
// after OK. An exception is shown as a message and counts as a cancel.
bool ShowPaketeKep(bool Modus, const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl,
                   double &Gewicht, const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite,
                   int Hoehe)
{
    try {
        TFPaketeKep F(QApplication::activeWindow());
        F.Setup(Modus, AuftrNr, Land, Plz, Anzahl, Gewicht, LiefDatum, LiefStunde, Produkt, Laenge, Breite, Hoehe);
        const bool Ok = F.ShowModal() == mrOk && F.DarfSchliessen && F.Geladen;
        // the order window takes the parcels' weights as the order's weight
        if (Ok)
            Gewicht = F.AktGewicht;
        return Ok;
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8(e.what()), mtError, mbCancel);
        return false;
    }
}

// Edit mode: the number of stored talons must equal Anzahl, or the window offers only Abbrechen.
bool EditKepPakete(const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl, double &Gewicht,
                   const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite, int Hoehe)
{
    return ShowPaketeKep(false, AuftrNr, Land, Plz, Anzahl, Gewicht, LiefDatum, LiefStunde, Produkt, Laenge, Breite,
                         Hoehe);
}

// New mode: parcel numbers are requested as soon as the window is set up, before the user confirms
// anything.
bool EnterNewKepPakete(const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl, double &Gewicht,
                       const QDateTime &LiefDatum, int LiefStunde, int Produkt, int Laenge, int Breite, int Hoehe)
{
    return ShowPaketeKep(true, AuftrNr, Land, Plz, Anzahl, Gewicht, LiefDatum, LiefStunde, Produkt, Laenge, Breite,
                         Hoehe);
}

int CountKepPakete(const QString &AuftrNr) { return DM->CountKepPakete(AuftrNr); }

// One stored row is enough; whether the count fits the order is checked only in LadePakete.
bool ExistsKepPakete(const QString &AuftrNr) { return CountKepPakete(AuftrNr) > 0; }
