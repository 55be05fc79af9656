#include "prices/UPreisinfo.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/AuftragsTermine.h"
#include "data/Globals.h"
#include "data/LieferTage.h"
#include "data/Regionaltarif.h"
#include "data/SettingsTabelle.h"
#include "data/SqlAdapt.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/UAuftragPreis.h"
#include "prices/USonderLstg.h"
#include "prices/UVolumengewicht.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/UProduktListe.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TPlzOrtWahl PreisinfoPlzOrtWahl;

// The company table as the grid shows it: in key order (FaNr), with the
// customers' fuel switch.
class TKundenListe : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    struct TKunde {
        int FaNr = 0;
        QString FaName;
        int Benzin = 0;
    };
    void Lade()
    {
        beginResetModel();
        FKunden.clear();
        auto Q = SqlRun::EigeneQuery(*DM);
        try {
            SqlRun::Oeffne(*Q, QStringLiteral("SELECT FaNr, FaName, Benzin FROM Firmen ORDER BY FaNr"));
            for (; !Q->Eof(); Q->Next())
                FKunden.push_back({Q->FieldByName("FaNr").AsInteger(), Q->FieldByName("FaName").AsString(),
                                   Q->FieldByName("Benzin").AsInteger()});
            Q->Close();
        } catch (const EDatabaseError &E) {
            Q->Close();
            SqlRun::ZeigeFehler(QStringLiteral("Fehler beim Lesen der Kunden:"), E.Message(), false);
        }
        endResetModel();
    }
    int rowCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : int(FKunden.size()); }
    int columnCount(const QModelIndex &P = {}) const override { return P.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &I, int Rolle) const override
    {
        if (!I.isValid() || Rolle != Qt::DisplayRole)
            return {};
        const TKunde &K = FKunden.at(I.row());
        return I.column() == 0 ? QVariant(K.FaName) : QVariant(K.FaNr);
    }
    QVariant headerData(int S, Qt::Orientation O, int Rolle) const override
    {
        if (O != Qt::Horizontal || Rolle != Qt::DisplayRole)
            return {};
        return S == 0 ? QStringLiteral("FaName") : QStringLiteral("Kunden Nr.");
    }
    const TKunde &Kunde(int Zeile) const { return FKunden.at(Zeile); }
    // The first name not below Text in German order, ignoring case; with
    // none the last name in that order.
    int SucheName(const QString &Text) const
    {
        QCollator Ordnung{QLocale(QLocale::German, QLocale::Germany)};
        Ordnung.setCaseSensitivity(Qt::CaseInsensitive);
        int Beste = -1, Letzte = -1;
        for (int i = 0; i < rowCount(); ++i) {
            const QString &N = FKunden.at(i).FaName;
            if (Letzte < 0 || Ordnung.compare(N, FKunden.at(Letzte).FaName) > 0)
                Letzte = i;
            if (Ordnung.compare(N, Text) >= 0 && (Beste < 0 || Ordnung.compare(N, FKunden.at(Beste).FaName) < 0))
                Beste = i;
        }
        return Beste >= 0 ? Beste : Letzte;
    }
    // The row of the number; else the next higher number (the last row when none).
    int SucheNummer(int Nr, bool &Genau) const
    {
        Genau = false;
        for (int i = 0; i < rowCount(); ++i) {
            if (FKunden.at(i).FaNr == Nr) {
                Genau = true;
                return i;
            }
            if (FKunden.at(i).FaNr > Nr)
                return i;
        }
        return rowCount() - 1;
    }

private:
    std::vector<TKunde> FKunden;
};

namespace {
// With thousands separators and two decimals, of seven significant digits.
QString Betrag(double Wert)
{
    const double Gerundet = QString::number(Wert, 'g', 7).toDouble();
    return QLocale(QLocale::German, QLocale::Germany).toString(Gerundet, 'f', 2);
}

const QStringList &Sendearten()
{
    static const QStringList S{"Standard",           "Samstag Zustellung", "Sonntag Zustellung",
                               "Feiertag Zustellung", "Sa auf Mo (SaM)",    "So auf Mo (SoM)"};
    return S;
}

bool Ungueltig(const QString &Was)
{
    ShowMessageBox(Was + QStringLiteral(" ist ungültig !"), mtInformation, mbOK, 0);
    return false;
}
} // namespace

TFPreisinfo::TFPreisinfo(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FPreisinfo"));
    setWindowTitle(QStringLiteral("Preisinformation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PanelTitel = MakeTitelPanel(QStringLiteral("Fahrermanifest - Preisinformation"), this);
    QFrame *Kunden = BaueKunden();
    QFrame *Betraege = BaueBetraege();
    QTabWidget *Adressen = BaueAdressen();
    QGroupBox *Produkt = BaueProdukt();
    QGroupBox *Sendeart = BaueSendeart();
    QGroupBox *Termin = BaueTerminGewicht();
    QFrame *Knoepfe = BaueKnoepfe();

    auto *Oben = new QHBoxLayout;
    Oben->addWidget(Kunden, 1);
    Oben->addWidget(Betraege);
    auto *Unten = new QHBoxLayout;
    auto *Links = new QVBoxLayout;
    Links->addWidget(Adressen);
    Links->addWidget(Termin);
    Links->addStretch(1);
    Unten->addLayout(Links, 1);
    Unten->addWidget(Produkt);
    Unten->addWidget(Sendeart, 0, Qt::AlignTop);
    auto *Inhalt = new QVBoxLayout;
    Inhalt->setContentsMargins(8, 8, 8, 8);
    Inhalt->addLayout(Oben, 1);
    Inhalt->addLayout(Unten);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Inhalt, 1);
    Haupt->addWidget(Knoepfe);
    resize(900, 640);

    FController = new TEntryController(this);
    FController->SetAbbrechenButton(BtnEnde);

    // FormCreate
    ScaleFormToScreen(this);
    SetzeBetraege(0, 0, 0, 0);
    SonderBits = 0;
    if (!ProduktButtons.isEmpty())
        ProduktButtons.first()->setChecked(true);
    SendeartButtons.first()->setChecked(true);
}

TFPreisinfo::~TFPreisinfo() = default;

// ---------------------------------------------------------------- panels

QFrame *TFPreisinfo::BaueKunden()
{
    auto *P = new QFrame(this);
    auto *G = new QGridLayout(P);
    G->setContentsMargins(0, 0, 0, 0);
    FKunden = new TKundenListe(this);
    DBGrid1 = new QTableView(P);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(FKunden);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 400);
    DBGrid1->setColumnWidth(1, 100);
    DBGrid1->setMinimumHeight(160);
    EditKundenName = new QLineEdit(P);
    EditKundenName->setObjectName(QStringLiteral("EditKundenName"));
    EditKundenNr = new QLineEdit(P);
    EditKundenNr->setObjectName(QStringLiteral("EditKundenNr"));
    laRabattiert = new QLabel(QStringLiteral("Rabattiert !"), P);
    laRabattiert->setObjectName(QStringLiteral("laRabattiert"));
    QFont F = laRabattiert->font();
    F.setBold(true);
    laRabattiert->setFont(F);
    laRabattiert->setStyleSheet(QStringLiteral("color: #800000"));
    G->addWidget(new QLabel(QStringLiteral("Kundenname"), P), 0, 0);
    G->addWidget(new QLabel(QStringLiteral("Kunden Nr."), P), 0, 1);
    G->addWidget(EditKundenName, 1, 0);
    G->addWidget(EditKundenNr, 1, 1);
    G->addWidget(laRabattiert, 1, 2);
    G->addWidget(DBGrid1, 2, 0, 1, 3);
    G->setColumnStretch(0, 1);
    G->setRowStretch(2, 1);
    connect(EditKundenName, &QLineEdit::textEdited, this, [this] { EditKundenNameChange(); });
    connect(EditKundenNr, &QLineEdit::textEdited, this, [this] { EditKundenNrChange(); });
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &I) { DBGrid1CellClick(I.row()); });
    return P;
}

QFrame *TFPreisinfo::BaueBetraege()
{
    GroupBetraege = new QGroupBox(QStringLiteral("Beträge in EUR"), this);
    GroupBetraege->setObjectName(QStringLiteral("GroupBetraege"));
    auto *G = new QGridLayout(GroupBetraege);
    int Zeile = 0;
    for (auto [Titel, Text, Wert, Name] :
         {std::tuple{&laNetto, "Netto:", &EdNetto, "EdNetto"}, std::tuple{&laBenzin, "Benzin:", &EdBenzin, "EdBenzin"},
          std::tuple{&laGesamt, "Gesamt:", &EdGesamt, "EdGesamt"},
          std::tuple{&laBrutto, "Brutto:", &EdBrutto, "EdBrutto"}}) {
        *Titel = new QLabel(QString::fromUtf8(Text), GroupBetraege);
        *Wert = new QLabel(GroupBetraege);
        (*Wert)->setObjectName(QString::fromLatin1(Name));
        (*Wert)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*Wert)->setMinimumWidth(110);
        (*Wert)->setFrameShape(QFrame::StyledPanel);
        G->addWidget(*Titel, Zeile, 0);
        G->addWidget(*Wert, Zeile, 1);
        ++Zeile;
    }
    G->setRowStretch(Zeile, 1);
    auto *Rahmen = new QFrame(this);
    auto *L = new QVBoxLayout(Rahmen);
    L->setContentsMargins(0, 0, 0, 0);
    L->addWidget(GroupBetraege);
    L->addStretch(1);
    return Rahmen;
}

QTabWidget *TFPreisinfo::BaueAdressen()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto Seite = [this](QWidget *&Tab, QComboBox *&Land, QLineEdit *&Plz, QLineEdit *&Ort, QLabel *&Station,
                              const QString &StationTitel, const QString &Praefix) {
        Tab = new QWidget(PageControl1);
        auto *G = new QGridLayout(Tab);
        Land = new QComboBox(Tab);
        Land->setObjectName(QStringLiteral("CB") + Praefix + QStringLiteral("Land"));
        Land->setMinimumWidth(60);
        Plz = new QLineEdit(Tab);
        Plz->setObjectName(QStringLiteral("Edit") + Praefix + QStringLiteral("Plz"));
        Plz->setMaximumWidth(90);
        Ort = new QLineEdit(Tab);
        Ort->setObjectName(QStringLiteral("Edit") + Praefix + QStringLiteral("Ort"));
        Station = new QLabel(Tab);
        Station->setObjectName(QStringLiteral("la") + Praefix + QStringLiteral("Station"));
        G->addWidget(new QLabel(QStringLiteral("Land / PLZ / Ort"), Tab), 0, 0, 1, 3);
        G->addWidget(Land, 1, 0);
        G->addWidget(Plz, 1, 1);
        G->addWidget(Ort, 1, 2);
        G->addWidget(new QLabel(StationTitel, Tab), 2, 0, 1, 2);
        G->addWidget(Station, 2, 2);
        G->setColumnStretch(2, 1);
        for (QWidget *W : std::initializer_list<QWidget *>{Land, Plz})
            W->installEventFilter(this);
    };
    Seite(TabAbholung, CBAbholLand, EditAbholPlz, EditAbholOrt, laAbholStation, QStringLiteral("Abholstation:"),
          QStringLiteral("Abhol"));
    Seite(TabLieferung, CBLiefLand, EditLiefPlz, EditLiefOrt, laLiefStation, QStringLiteral("Lieferstation:"),
          QStringLiteral("Lief"));
    PageControl1->addTab(TabAbholung, QStringLiteral("Abholdaten"));
    PageControl1->addTab(TabLieferung, QStringLiteral("Lieferdaten"));
    connect(CBLiefLand, &QComboBox::activated, this, [this] { CBLiefLandChange(); });
    return PageControl1;
}

QGroupBox *TFPreisinfo::BaueProdukt()
{
    RGProdukt = new QGroupBox(QStringLiteral("Produkt"), this);
    RGProdukt->setObjectName(QStringLiteral("RGProdukt"));
    auto *L = new QVBoxLayout(RGProdukt);
    auto *Gruppe = new QButtonGroup(RGProdukt);
    FillProduktItems(FProdukte, {0, 5, 1, 7, 2, 3, 8, 4, 6, 21});
    for (const QString &Name : std::as_const(FProdukte)) {
        auto *B = new QRadioButton(DoppelAmpersand(Name), RGProdukt);
        Gruppe->addButton(B);
        L->addWidget(B);
        ProduktButtons << B;
        connect(B, &QRadioButton::clicked, this, [this] { RGProduktClick(); });
    }
    L->addStretch(1);
    return RGProdukt;
}

QGroupBox *TFPreisinfo::BaueSendeart()
{
    RGSendeart = new QGroupBox(QStringLiteral("Sendeart"), this);
    RGSendeart->setObjectName(QStringLiteral("RGSendeart"));
    auto *L = new QVBoxLayout(RGSendeart);
    auto *Gruppe = new QButtonGroup(RGSendeart);
    for (const QString &Name : Sendearten()) {
        auto *B = new QRadioButton(Name, RGSendeart);
        Gruppe->addButton(B);
        L->addWidget(B);
        SendeartButtons << B;
    }
    return RGSendeart;
}

QGroupBox *TFPreisinfo::BaueTerminGewicht()
{
    auto *Box = new QGroupBox(QStringLiteral("Termin/Gewicht"), this);
    auto *G = new QGridLayout(Box);
    CBTerminVon = new QComboBox(Box);
    CBTerminVon->setObjectName(QStringLiteral("CBTerminVon"));
    for (int h = 7; h <= 16; ++h)
        CBTerminVon->addItem(QString::number(h));
    CBTerminVon->addItem(QString());
    CBTerminBis = new QComboBox(Box);
    CBTerminBis->setObjectName(QStringLiteral("CBTerminBis"));
    for (int h = 8; h <= 17; ++h)
        CBTerminBis->addItem(QString::number(h));
    EditGewicht = new TNumField(QStringLiteral("####.#"), Box);
    EditGewicht->setObjectName(QStringLiteral("EditGewicht"));
    EditAnzahl = new TNumField(QStringLiteral("99"), Box);
    EditAnzahl->setObjectName(QStringLiteral("EditAnzahl"));
    EditAnzahl->SetAsInteger(1);
    BtnVolumen = new QPushButton(QStringLiteral("&Volumen"), Box);
    BtnVolumen->setObjectName(QStringLiteral("BtnVolumen"));
    BtnVolumen->setCheckable(true);
    BtnVolumen->setAutoDefault(false);
    G->addWidget(new QLabel(QStringLiteral("Termin"), Box), 0, 0);
    G->addWidget(CBTerminVon, 0, 1);
    G->addWidget(new QLabel(QStringLiteral("-"), Box), 0, 2);
    G->addWidget(CBTerminBis, 0, 3);
    G->addWidget(new QLabel(QStringLiteral("Uhr"), Box), 0, 4);
    G->addWidget(new QLabel(QStringLiteral("Gewicht"), Box), 1, 0);
    G->addWidget(EditGewicht, 1, 1, 1, 3, Qt::AlignLeft);
    G->addWidget(new QLabel(QStringLiteral("kg"), Box), 1, 4);
    G->addWidget(new QLabel(QStringLiteral("Anzahl"), Box), 2, 0);
    G->addWidget(EditAnzahl, 2, 1);
    G->addWidget(BtnVolumen, 2, 3, 1, 2);
    G->setColumnStretch(5, 1);
    EditGewicht->setMaximumWidth(100);
    EditAnzahl->setMaximumWidth(50);
    for (QWidget *W : std::initializer_list<QWidget *>{CBTerminVon, CBTerminBis})
        W->installEventFilter(this);
    connect(BtnVolumen, &QPushButton::clicked, this, [this] { BtnVolumenClick(); });
    return Box;
}

QFrame *TFPreisinfo::BaueKnoepfe()
{
    QFrame *P = MakeButtonPanel(this);
    auto *L = new QHBoxLayout(P);
    BtnBerechnen = new QPushButton(QStringLiteral("&Berechnen"), P);
    BtnBerechnen->setObjectName(QStringLiteral("BtnBerechnen"));
    BtnSonderleistungen = new QPushButton(QStringLiteral("Sonderleistungen"), P);
    BtnSonderleistungen->setObjectName(QStringLiteral("BtnSonderleistungen"));
    BtnEKPreise = new QPushButton(QStringLiteral("EK-Preise"), P);
    BtnEKPreise->setObjectName(QStringLiteral("BtnEKPreise"));
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), P);
    BtnEnde->setObjectName(QStringLiteral("BtnEnde"));
    for (QPushButton *B : {BtnBerechnen, BtnSonderleistungen, BtnEKPreise})
        L->addWidget(B);
    L->addStretch(1);
    L->addWidget(BtnEnde);
    for (QPushButton *B : {BtnBerechnen, BtnSonderleistungen, BtnEKPreise, BtnEnde})
        B->setAutoDefault(false);
    connect(BtnBerechnen, &QPushButton::clicked, this, [this] { BtnBerechnenClick(); });
    connect(BtnSonderleistungen, &QPushButton::clicked, this, [this] { BtnSonderleistungenClick(); });
    connect(BtnEKPreise, &QPushButton::clicked, this, [this] { BtnEKPreiseClick(); });
    connect(BtnEnde, &QPushButton::clicked, this, &QDialog::reject);
    return P;
}

// ---------------------------------------------------------------- showing

void TFPreisinfo::FormShow()
{
    laRabattiert->hide();
    for (QComboBox *C : {CBAbholLand, CBLiefLand}) {
        C->clear();
        C->addItems(DM && !DM->LandKennListe.isEmpty() ? DM->LandKennListe : QStringList{QStringLiteral("D")});
        C->setCurrentIndex(std::max(0, C->findText(QStringLiteral("D"))));
    }
    SetzeTermin(7, 12);
    EditGewicht->SetAsFloat(1.0);
    SendeartButtons.first()->setChecked(true);
    EditLiefPlz->clear();
    EditLiefOrt->clear();
    laLiefStation->clear();
    KundenNr = 0;
    KundeZahltBenzin = false;
    FKunden->Lade();
    GeheZuZeile(FKunden->rowCount() > 0 ? 0 : -1);
    FBusy = true;
    EditKundenName->clear();
    EditKundenNr->clear();
    FBusy = false;
    SetzeBetraege(0, 0, 0, 0);
    if (!ProduktButtons.isEmpty())
        ProduktButtons.first()->setChecked(true);
    PageControl1->setTabVisible(0, false);
    PageControl1->setCurrentWidget(TabLieferung);
    PruefeKunde();
    EditKundenName->setFocus();
}

bool TFPreisinfo::FuelZeilenSichtbar() const
{
    return OptBenzin && (KundenNr < 1 || KundeZahltBenzin);
}

void TFPreisinfo::SetzeBetraege(double Netto, double Benzin, double Gesamt, double Brutto)
{
    EdNetto->setText(Betrag(Netto));
    EdBenzin->setText(Betrag(Benzin));
    EdGesamt->setText(Betrag(Gesamt));
    EdBrutto->setText(Betrag(Brutto));
}

void TFPreisinfo::SetzeTermin(int Von, int Bis)
{
    CBTerminVon->setCurrentIndex(CBTerminVon->findText(QString::number(Von)));
    CBTerminBis->setCurrentIndex(CBTerminBis->findText(QString::number(Bis)));
}

bool TFPreisinfo::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::FocusOut) {
        if (Obj == EditLiefPlz)
            QMetaObject::invokeMethod(this, [this] { EditLiefPlzExit(); }, Qt::QueuedConnection);
        else if (Obj == EditAbholPlz)
            QMetaObject::invokeMethod(this, [this] { EditAbholPlzExit(); }, Qt::QueuedConnection);
        else if (Obj == CBLiefLand)
            QMetaObject::invokeMethod(this, [this] { CBLiefLandExit(); }, Qt::QueuedConnection);
    } else if (Ev->type() == QEvent::KeyPress && (Obj == CBTerminVon || Obj == CBTerminBis)) {
        // any key but the moving ones drops the list down
        const int K = static_cast<QKeyEvent *>(Ev)->key();
        if (K != Qt::Key_Return && K != Qt::Key_Enter && K != Qt::Key_Escape && K != Qt::Key_Tab
            && K != Qt::Key_Backtab) {
            static_cast<QComboBox *>(Obj)->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

// ---------------------------------------------------------------- the customer

int TFPreisinfo::AktuelleZeile() const
{
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
}

void TFPreisinfo::GeheZuZeile(int Zeile)
{
    if (Zeile < 0) {
        DBGrid1->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex I = FKunden->index(Zeile, 0);
    DBGrid1->setCurrentIndex(I);
    DBGrid1->scrollTo(I);
}

void TFPreisinfo::EditKundenNameChange()
{
    if (FBusy)
        return;
    FBusy = true;
    const int Zeile = FKunden->SucheName(EditKundenName->text());
    GeheZuZeile(Zeile);
    KundenNr = Zeile >= 0 ? FKunden->Kunde(Zeile).FaNr : 0;
    EditKundenNr->setText(Zeile >= 0 ? QString::number(KundenNr) : QString());
    FBusy = false;
    PruefeKunde();
}

void TFPreisinfo::EditKundenNrChange()
{
    if (FBusy)
        return;
    FBusy = true;
    bool IstZahl = false;
    const int Nr = EditKundenNr->text().trimmed().toInt(&IstZahl);
    bool Genau = false;
    const int Zeile = IstZahl ? FKunden->SucheNummer(Nr, Genau) : -1;
    if (Zeile >= 0)
        GeheZuZeile(Zeile);
    if (Genau) {
        KundenNr = FKunden->Kunde(Zeile).FaNr;
        EditKundenName->setText(FKunden->Kunde(Zeile).FaName);
    } else {
        KundenNr = 0;
        EditKundenName->clear();
    }
    FBusy = false;
    PruefeKunde();
}

void TFPreisinfo::DBGrid1CellClick(int Zeile)
{
    if (Zeile < 0 || Zeile >= FKunden->rowCount())
        return;
    GeheZuZeile(Zeile);
    FBusy = true;
    EditKundenName->setText(FKunden->Kunde(Zeile).FaName);
    EditKundenNr->setText(QString::number(FKunden->Kunde(Zeile).FaNr));
    KundenNr = FKunden->Kunde(Zeile).FaNr;
    FBusy = false;
    PruefeKunde();
}

bool TFPreisinfo::PruefeKunde()
{
    bool Rabattiert = false;
    if (KundenNr < 1) {
        KundeZahltBenzin = false;
    } else {
        bool Genau = false;
        const int Zeile = FKunden->SucheNummer(KundenNr, Genau);
        KundeZahltBenzin = Genau && FKunden->Kunde(Zeile).Benzin > 0;
        auto Q = SqlRun::EigeneQuery(*DM);
        try {
            SqlRun::Oeffne(*Q, QStringLiteral("SELECT FaNr FROM Rabatte WHERE FaNr = :FaNr"), {{"FaNr", KundenNr}});
            Rabattiert = !Q->Eof();
            Q->Close();
        } catch (const EDatabaseError &E) {
            Q->Close();
            ShowMessageBox(E.Message(), mtError, mbOK, 0);
        }
    }
    laRabattiert->setVisible(Rabattiert);
    const bool Fuel = FuelZeilenSichtbar();
    for (QWidget *W : std::initializer_list<QWidget *>{laBenzin, EdBenzin, laGesamt, EdGesamt})
        W->setVisible(Fuel);
    return Rabattiert;
}

// ---------------------------------------------------------------- postcodes, country, product

void TFPreisinfo::PruefePlz(QComboBox *Land, QLineEdit *Plz, QLineEdit *Ort, QLabel *StationText, int &Station)
{
    if (Plz->text().trimmed().isEmpty())
        return;
    QString GefundenerOrt;
    DM->GetPlzInfo(Land->currentText(), Plz->text(), Ort->text(), Farben::Maroon, Station, GefundenerOrt);
    if (!GefundenerOrt.isEmpty()) {
        if (!Ort->text().startsWith(GefundenerOrt))
            Ort->setText(GefundenerOrt);
    } else {
        const QString Frage = QStringLiteral("Die PLZ \"") + Land->currentText() + QStringLiteral("-") + Plz->text()
                              + QStringLiteral("\" existiert nicht,\r\nwollen sie eine andere PLZ wählen?");
        if (ShowMessageBox(Frage, mtConfirmation, mbYes | mbNo, 0) == mrYes) {
            QString NeuPlz, NeuOrt;
            if (PreisinfoPlzOrtWahl && PreisinfoPlzOrtWahl(Farben::Maroon, Land->currentText(), Plz->text(), NeuPlz, NeuOrt)) {
                Plz->setText(NeuPlz);
                Ort->setText(NeuOrt);
            } else {
                Plz->clear();
                Ort->clear();
                Plz->setFocus();
            }
        } else {
            Ort->setFocus();
        }
    }
    const int Maske = DM->GetKuriereFuerPlz(Land->currentText(), Plz->text());
    if (Plz == EditLiefPlz)
        LiefKurier = GetErstenKurier(Maske);
    const int Anzahl = GetKurierAnzahl(Maske);
    if (Anzahl == 0) {
        StationText->setText(QStringLiteral("???"));
    } else if (Anzahl == 1) {
        QString Name, Routing;
        DM->GetKurierRoutingText(Name, Routing, GetErstenKurier(Maske), Land->currentText(), Plz->text(), false);
        StationText->setText((Name + QLatin1Char(' ') + Routing).trimmed());
    } else {
        StationText->setText(GetKurierNamen(Maske, false));
    }
}

int TFPreisinfo::GewaehltesProdukt() const
{
    for (int i = 0; i < ProduktButtons.size(); ++i)
        if (ProduktButtons.at(i)->isChecked())
            return GetProduktNrByName(FProdukte.at(i));
    return -1;
}

void TFPreisinfo::WaehleProdukt(int32_t Nr)
{
    const int i = GetProduktIndex(FProdukte, Nr);
    if (i >= 0 && i < ProduktButtons.size())
        ProduktButtons.at(i)->setChecked(true);
}

QString TFPreisinfo::GewaehlteSendeart() const
{
    for (QRadioButton *B : SendeartButtons)
        if (B->isChecked())
            return B->text();
    return QString();
}

void TFPreisinfo::RGProduktClick()
{
    if (IstFremdAuftrag(GewaehltesProdukt(), KundenNr)) {
        PageControl1->setTabVisible(0, true);
        PageControl1->setCurrentWidget(TabAbholung);
        CBAbholLand->setFocus();
    } else {
        PageControl1->setCurrentWidget(TabLieferung);
        PageControl1->setTabVisible(0, false);
    }
}

void TFPreisinfo::CBLiefLandChange()
{
    if (CBLiefLand->currentText() != QLatin1String("D"))
        SetzeTermin(7, 17);
}

void TFPreisinfo::CBLiefLandExit()
{
    if (CBLiefLand->currentText() == QLatin1String("D"))
        return;
    SetzeTermin(7, 17);
    const int p = GewaehltesProdukt();
    if (p == 4 || p == 5 || p == 6)
        WaehleProdukt(2);
}

void TFPreisinfo::PruefeProdukt()
{
    const int p = GewaehltesProdukt();
    const QString AbholLand = PageControl1->isTabVisible(0) ? CBAbholLand->currentText() : QString();
    const QString LiefLand = CBLiefLand->currentText();
    int q = TDM::CheckProduktInternational(p, AbholLand, LiefLand);
    if (LiefLand == QLatin1String("D") && !IstFremdAuftrag(q, KundenNr))
        q = GetRegionalTarifArt(q, EditLiefPlz->text());
    if (q != p)
        WaehleProdukt(q);
}

// ---------------------------------------------------------------- the order record

bool TFPreisinfo::BaueVorgang(TVorgang &V)
{
    DM->ClearTVorgang(V);
    if (CBLiefLand->currentText().isEmpty() || EditLiefPlz->text().trimmed().isEmpty()
        || EditLiefOrt->text().trimmed().isEmpty())
        return Ungueltig(QStringLiteral("Lieferadresse"));
    if (CBTerminVon->currentIndex() < 0)
        return Ungueltig(QStringLiteral("Liefertermin von"));
    if (CBTerminBis->currentIndex() < 0)
        return Ungueltig(QStringLiteral("Liefertermin bis"));
    bool VonOk = false, BisOk = false;
    const int Von = CBTerminVon->currentText().toInt(&VonOk);
    const int Bis = CBTerminBis->currentText().toInt(&BisOk);
    const int Produkt = GewaehltesProdukt();
    if (!VonOk || !BisOk || Produkt < 0) {
        ShowMessageBox(QStringLiteral("Bitte vervollständigen Sie die Eingaben !"), mtInformation, mbOK, 0);
        return false;
    }
    const bool MitAbholung = IstFremdAuftrag(Produkt, KundenNr);
    if (MitAbholung
        && (CBAbholLand->currentText().isEmpty() || EditAbholPlz->text().trimmed().isEmpty()
            || EditAbholOrt->text().trimmed().isEmpty()))
        return Ungueltig(QStringLiteral("Abholadresse"));

    const QDateTime Heutig(Heute(), QTime(0, 0));
    V.FaNr = KundenNr > 0 ? KundenNr : 999999;
    V.AuftrDat = V.LiefDatAv = V.DatumAv = Heutig;
    V.RechEmpf = false;
    V.LiefLand = CBLiefLand->currentText();
    V.LiefPlz = EditLiefPlz->text().trimmed();
    V.LiefOrt = EditLiefOrt->text().trimmed();
    V.LiefZeitVon = Von;
    V.LiefZeitBis = Bis;
    V.SendArtNr = Produkt;
    V.HandPreis = -1;
    V.Sonderleistung = SonderBits;
    V.WarteDM = 0;
    V.MwSatz = SettingMWST;
    V.Gewicht = EditGewicht->AsFloat();
    V.Anzahl = EditAnzahl->AsInteger();
    V.Einzel = 0;
    V.EigenesGebiet = DM->IstEigeneNetzStation(LiefStation, LiefKurier);
    V.LiefStation = LiefStation;
    V.SonderZ1 = V.SonderZ2 = V.Art1 = 0;
    V.Art2 = GetPrSaId(GewaehlteSendeart());
    V.WWPreis = V.NNPreis = 0;
    V.Land = CBAbholLand->currentText();
    V.PLZ = EditAbholPlz->text().trimmed();
    V.Ort = EditAbholOrt->text().trimmed();
    V.ZeitVon = 12;
    V.ZeitBis = 12;
    V.QOVStation = AbholStation;
    int Art2 = V.Art2;
    CheckWochenendTermine(V.AuftrDat, V.DatumAv, V.LiefDatAv, Heutig, Art2, true, V.SendArtNr, V.FaNr);
    V.Art2 = Art2;
    return true;
}

// ---------------------------------------------------------------- the buttons

void TFPreisinfo::BtnBerechnenClick()
{
    if (CBLiefLand->currentText().isEmpty() || EditLiefPlz->text().trimmed().isEmpty()
        || EditLiefOrt->text().trimmed().isEmpty() || CBTerminVon->currentText().isEmpty()
        || CBTerminBis->currentText().isEmpty()) {
        ErrorBox(QStringLiteral("Die Angaben sind nicht vollständig!"));
        return;
    }
    PruefeProdukt();
    TVorgang V;
    if (!BaueVorgang(V))
        return;
    DM->BerechneVorgangPreis(V, 0, false, true, false);
    const double Netto = V.GrundDM + V.GewichtDM + V.TerminDM + V.SonderDM + V.SpaetDM + V.VSummeDM - V.RabattDM;
    const double Benzin = FuelZeilenSichtbar() ? DM->BerechneBenzinZuschlag(KundenNr, QString(), Netto) : 0.0;
    const double Gesamt = Netto + Benzin;
    SetzeBetraege(Netto, Benzin, Gesamt, Gesamt + Gesamt * SettingMWST / 100.0);
}

void TFPreisinfo::BtnSonderleistungenClick()
{
    ShowSonderLstg(SonderBits);
}

void TFPreisinfo::BtnEKPreiseClick()
{
    TVorgang V;
    if (!BaueVorgang(V))
        return;
    const int Maske = DM->GetKuriereFuerPlz(V.LiefLand, V.LiefPlz);
    if (ChooseKurierPreis(V, Maske, true, false) && V.LiefPlz != EditLiefPlz->text()) {
        EditLiefPlz->setText(V.LiefPlz);
        EditLiefOrt->setText(V.LiefOrt);
    }
}

void TFPreisinfo::BtnVolumenClick()
{
    if (FVolumenOffen)
        return;
    // the dimensions last entered, kept for the program's run
    static int Laenge = 0, Breite = 0, Hoehe = 0;
    if (EditAnzahl->AsInteger() >= 2) {
        BtnVolumen->setChecked(false);
        ShowMessageBox(QStringLiteral("Zur Zeit können Volumengewichte bei Mehrteilern leider nicht berechnet "
                                      "werden.\r\nWir bitten um Ihr Verständnis."),
                       mtInformation, mbOK, 0);
        return;
    }
    FVolumenOffen = true;
    double VolGewicht = 0;
    double Gewicht = EditGewicht->AsFloat();
    const int Divisor = DM->GetVolumenDivisor(QString(), CBLiefLand->currentText(), 0);
    const bool Ok = EditVolumengewichtOhneAuftrag(Laenge, Breite, Hoehe, VolGewicht, Gewicht, Divisor);
    FVolumenOffen = false;
    BtnVolumen->setChecked(Ok && Laenge > 0);
    if (!Ok)
        return;
    EditGewicht->SetAsFloat(Gewicht);
    if (VolGewicht > Gewicht)
        EditGewicht->SetAsFloat(VolGewicht);
}

bool ShowPreisinfo()
{
    TFPreisinfo F(qApp ? qApp->activeWindow() : nullptr);
    F.FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFPreisinfo");
    Rec.caption = F.windowTitle();
    DialogSeam::Exec(&F, Rec);
    return true;
}
