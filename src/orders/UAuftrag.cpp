// The order window: its controls, creation, showing, closing, rights, the
// lock and the read-only states.

#include "orders/UAuftrag.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "base/Panel.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "data/prices/PreisLauf.h"
#include "records/UProduktListe.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <memory>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <class W> W *Neu(W *Widget, const char *Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

void SetzeFeldFarbe(QWidget *W, const QColor &Farbe)
{
    QPalette P = W->palette();
    P.setColor(QPalette::Base, Farbe);
    W->setPalette(P);
}

QLineEdit *Edit(QWidget *Parent, const char *Name, int MaxLaenge)
{
    auto *E = Neu(new QLineEdit(Parent), Name);
    if (MaxLaenge > 0)
        E->setMaxLength(MaxLaenge);
    return E;
}

QComboBox *Liste(QWidget *Parent, const char *Name)
{
    auto *C = Neu(new QComboBox(Parent), Name);
    C->setEditable(false);
    C->setMaxVisibleItems(40);
    return C;
}

QComboBox *EditCombo(QWidget *Parent, const char *Name, int MaxLaenge)
{
    auto *C = Neu(new QComboBox(Parent), Name);
    C->setEditable(true);
    C->setInsertPolicy(QComboBox::NoInsert);
    if (MaxLaenge > 0)
        C->lineEdit()->setMaxLength(MaxLaenge);
    return C;
}

QToolButton *KleinerKnopf(QWidget *Parent, const char *Name, const QString &Text)
{
    auto *B = Neu(new QToolButton(Parent), Name);
    B->setText(Text);
    B->setFocusPolicy(Qt::NoFocus);
    return B;
}

// The number field takes capitals only ("R" of a return).
class TGrossValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &Text, int &) const override
    {
        Text = Text.toUpper();
        return Acceptable;
    }
};

} // namespace

TFAuftrag *FAuftrag = nullptr;

TFAuftrag::TFAuftrag(QWidget *Owner) : QDialog(Owner)
{
    BaueFenster();
    VerbindeEreignisse();
    FormCreate();
}

TFAuftrag::~TFAuftrag()
{
    // the handlers see no focus change or signal of the controls being destroyed
    delete AdressFilter;
    for (QObject *Kind : findChildren<QObject *>())
        Kind->disconnect(this);
}

void TFAuftrag::BaueFenster()
{
    setObjectName("FAuftrag");
    setWindowTitle("Auftrag erfassen / bearbeiten");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(965, 704);

    // ---- top strip
    PanelTop = Neu(new TPanel("Auftragsbearbeitung", this), "PanelTop");
    PanelTop->setGeometry(0, 0, 965, 40);
    {
        QFont F = PanelTop->CaptionLabel->font();
        F.setBold(true);
        F.setPixelSize(23);
        PanelTop->CaptionLabel->setFont(F);
    }
    BtnPreisListe = Neu(new QPushButton("EK-Preise", PanelTop), "BtnPreisListe");
    BtnPreisListe->setGeometry(8, 6, 80, 28);
    bbtnNaechsteVSNR = Neu(new QPushButton("VSNr?", PanelTop), "bbtnNaechsteVSNR");
    bbtnNaechsteVSNR->setGeometry(94, 6, 64, 28);
    btnInfo = Neu(new QPushButton("Info", PanelTop), "btnInfo");
    btnInfo->setGeometry(164, 6, 56, 28);
    laBug = Neu(new QLabel("XX", PanelTop), "laBug");
    laBug->setGeometry(226, 10, 30, 20);
    btnKeinExport = Neu(new QToolButton(PanelTop), "btnKeinExport");
    btnKeinExport->setText("X");
    btnKeinExport->setToolTip("Nicht exportieren");
    btnKeinExport->setCheckable(true);
    btnKeinExport->setGeometry(770, 6, 28, 28);
    sbtnLock = Neu(new QToolButton(PanelTop), "sbtnLock");
    sbtnLock->setCheckable(true);
    sbtnLock->setText("frei");
    sbtnLock->setGeometry(804, 6, 80, 28);
    sbtnEScan = Neu(new QToolButton(PanelTop), "sbtnEScan");
    sbtnEScan->setText("E-Scan");
    sbtnEScan->setGeometry(890, 6, 68, 28);

    // ---- left button column
    PanelLeft = Neu(new TPanel(QString(), this), "PanelLeft");
    PanelLeft->setGeometry(0, 40, 127, 664);
    auto *Spalte = new QVBoxLayout(PanelLeft);
    Spalte->setContentsMargins(6, 8, 6, 8);
    Spalte->setSpacing(4);
    const auto Knopf = [&](const char *Name, const QString &Text) {
        auto *B = Neu(new QPushButton(Text, PanelLeft), Name);
        B->setAutoDefault(false);
        B->setMinimumHeight(30);
        Spalte->addWidget(B);
        return B;
    };
    BitBtnAuftrag = Knopf("BitBtnAuftrag", "&Aufträge");
    BitBtnAuftrDat1 = Knopf("BitBtnAuftrDat1", "&Datum ändern");
    PanelAuftrDat1 = Neu(new TPanel("99.99.9999", PanelLeft), "PanelAuftrDat1");
    PanelAuftrDat1->setMinimumHeight(26);
    PanelAuftrDat1->SetFarbe(Farben::Weiss);
    Spalte->addWidget(PanelAuftrDat1);
    BitBtnAuftrDat2 = Knopf("BitBtnAuftrDat2", "Au&ftragsdatum");
    BitBtnKundeChange = Knopf("BitBtnKundeChange", "&Kunde ändern");
    BitBtnVSDruck = Knopf("BitBtnVSDruck", "V&S-Druck");
    BitBtnKundenStamm = Knopf("BitBtnKundenStamm", "K&undenstamm");
    BitBtnVScheine = Knopf("BitBtnVScheine", "V&ersandscheine");
    bbtnScan1 = Knopf("bbtnScan1", "Scan &1");
    BtnEmpfaenger = Knopf("BtnEmpfaenger", "Neuer Empf.");
    BitBtnAbholDruck = Knopf("BitBtnAbholDruck", "Ab&holung");
    BtnVerfolgung = Knopf("BtnVerfolgung", "S-Verfolgung");
    BtnKopie = Knopf("BtnKopie", "Kopieren");
    BitBtnDelete = Knopf("BitBtnDelete", "&Löschen");
    Spalte->addStretch();
    BitBtnClose = Knopf("BitBtnClose", "&Beenden");

    PanelDiff = Neu(new TPanel(QString(), this), "PanelDiff");
    PanelDiff->setGeometry(0, 40, 127, 664);
    {
        auto *L = new QVBoxLayout(PanelDiff);
        Label33 = Neu(new QLabel("Auftragsdatum", PanelDiff), "Label33");
        laAuftrDat = Neu(new QLabel(PanelDiff), "laAuftrDat");
        laDiffStatus = Neu(new QLabel(PanelDiff), "laDiffStatus");
        laDiffStatus->setWordWrap(true);
        BtnDiffNeu = Neu(new QPushButton("Neu", PanelDiff), "BtnDiffNeu");
        BtnDiffAlt = Neu(new QPushButton("Alt", PanelDiff), "BtnDiffAlt");
        BtnDiffAbbruch = Neu(new QPushButton("Abbrechen", PanelDiff), "BtnDiffAbbruch");
        BtnDiffOK = Neu(new QPushButton("Übernehmen", PanelDiff), "BtnDiffOK");
        for (QWidget *W : std::initializer_list<QWidget *>{Label33, laAuftrDat, laDiffStatus, BtnDiffNeu, BtnDiffAlt})
            L->addWidget(W);
        L->addStretch();
        L->addWidget(BtnDiffAbbruch);
        L->addWidget(BtnDiffOK);
    }
    PanelDiff->hide();

    // ---- head
    laRefAuftrag = Neu(new QLabel("&Ref-Auftrag:", this), "laRefAuftrag");
    laRefAuftrag->setGeometry(140, 52, 84, 22);
    edRefAuftrag = Edit(this, "edRefAuftrag", 0);
    edRefAuftrag->setGeometry(226, 50, 128, 26);
    laRefAuftrag->setBuddy(edRefAuftrag);
    EditVS = Edit(this, "EditVS", 12);
    EditVS->setValidator(new TGrossValidator(EditVS));
    EditVS->setGeometry(364, 46, 150, 30);
    {
        QFont F("Arial");
        F.setBold(true);
        F.setPixelSize(16);
        EditVS->setFont(F);
    }
    elLaStat = Neu(new QLabel("Station", this), "elLaStat");
    elLaVs = Neu(new QLabel("Auftrag", this), "elLaVs");
    elShape = Neu(new QFrame(this), "elShape");
    elShape->setGeometry(410, 76, 2, 14);

    // ---- customer panel
    PanelKunden = Neu(new TPanel(QString(), this), "PanelKunden");
    PanelKunden->setGeometry(140, 96, 380, 168);
    {
        auto *G = new QGridLayout(PanelKunden);
        G->setContentsMargins(6, 4, 6, 4);
        G->setVerticalSpacing(1);
        auto *Kopf = new QLabel("KUNDENDATEN", PanelKunden);
        QFont F = Kopf->font();
        F.setBold(true);
        Kopf->setFont(F);
        G->addWidget(Kopf, 0, 0, 1, 2);
        LabelFaNr = Neu(new QLabel(PanelKunden), "LabelFaNr");
        LabelName1 = Neu(new QLabel(PanelKunden), "LabelName1");
        LabelName2 = Neu(new QLabel(PanelKunden), "LabelName2");
        LabelStrasse = Neu(new QLabel(PanelKunden), "LabelStrasse");
        LabelLandPlzOrt = Neu(new QLabel(PanelKunden), "LabelLandPlzOrt");
        LabelTelefon = Neu(new QLabel(PanelKunden), "LabelTelefon");
        LabelFax = Neu(new QLabel(PanelKunden), "LabelFax");
        LabelReNr = Neu(new QLabel(PanelKunden), "LabelReNr");
        laKundenBemerkung = Neu(new QLabel(PanelKunden), "laKundenBemerkung");
        int Z = 1;
        const auto Zeile = [&](const QString &Titel, QLabel *Wert) {
            G->addWidget(new QLabel(Titel, PanelKunden), Z, 0);
            G->addWidget(Wert, Z++, 1);
        };
        Zeile("Kunde:", LabelName1);
        Zeile("", LabelName2);
        Zeile("Kunden-Nr.:", LabelFaNr);
        Zeile("Straße:", LabelStrasse);
        Zeile("Ort:", LabelLandPlzOrt);
        Zeile("Telefon:", LabelTelefon);
        Zeile("Fax:", LabelFax);
        Zeile("Re.-Nr.:", LabelReNr);
        G->addWidget(laKundenBemerkung, Z, 0, 1, 2);
        G->setColumnStretch(1, 1);
    }

    // ---- right column
    GroupBoxScandaten = Neu(new QGroupBox("Scandaten Abholung", this), "GroupBoxScandaten");
    GroupBoxScandaten->setGeometry(529, 44, 426, 56);
    {
        auto *H = new QHBoxLayout(GroupBoxScandaten);
        LFahrer = Neu(new QLabel("???", GroupBoxScandaten), "LFahrer");
        LUhrzeit = Neu(new QLabel("??:?? 99.99.9999", GroupBoxScandaten), "LUhrzeit");
        H->addWidget(new QLabel("Fahrer:", GroupBoxScandaten));
        H->addWidget(LFahrer, 1);
        H->addWidget(new QLabel("am:", GroupBoxScandaten));
        H->addWidget(LUhrzeit, 1);
    }
    GroupBoxScandaten->setEnabled(false);
    gbWertSendung = Neu(new QGroupBox(this), "gbWertSendung");
    {
        auto *H = new QHBoxLayout(gbWertSendung);
        EdWertSumme = Neu(new TNumField("##,###", gbWertSendung), "EdWertSumme");
        laWertRefNr = new QLabel("Ref-Nr.:", gbWertSendung);
        EdWertRefNr = Edit(gbWertSendung, "EdWertRefNr", 25);
        H->addWidget(new QLabel("Wert:", gbWertSendung));
        H->addWidget(EdWertSumme);
        H->addWidget(laWertRefNr);
        H->addWidget(EdWertRefNr);
        laWertRefNr->hide();
        EdWertRefNr->hide();
    }
    GroupBoxProdukt = Neu(new QGroupBox("Produkt / Sendeart", this), "GroupBoxProdukt");
    GroupBoxProdukt->setGeometry(529, 104, 426, 84);
    {
        auto *G = new QGridLayout(GroupBoxProdukt);
        Label30 = Neu(new QLabel("Produkt", GroupBoxProdukt), "Label30");
        ComboBoxProdukt = Liste(GroupBoxProdukt, "ComboBoxProdukt");
        Austausch = Neu(new QCheckBox("Austausch", GroupBoxProdukt), "Austausch");
        GetAustauschBtn = Neu(new QPushButton("&Zeige Austausch", GroupBoxProdukt), "GetAustauschBtn");
        GetAustauschBtn->setAutoDefault(false);
        laSendeArt = Neu(new QLabel("Sendeart", GroupBoxProdukt), "laSendeArt");
        ComboBoxSendeArt = Liste(GroupBoxProdukt, "ComboBoxSendeArt");
        G->addWidget(Label30, 0, 0);
        G->addWidget(ComboBoxProdukt, 0, 1);
        G->addWidget(Austausch, 0, 2);
        G->addWidget(laSendeArt, 1, 0);
        G->addWidget(ComboBoxSendeArt, 1, 1);
        G->addWidget(GetAustauschBtn, 1, 2);
        G->setColumnStretch(1, 1);
        GetAustauschBtn->hide();
    }
    GroupBoxAuslieferung = Neu(new QGroupBox("Auslieferstation", this), "GroupBoxAuslieferung");
    GroupBoxAuslieferung->setGeometry(529, 192, 426, 92);
    {
        auto *G = new QGridLayout(GroupBoxAuslieferung);
        Label36 = Neu(new TClickLabel("Station:", GroupBoxAuslieferung), "Label36");
        LStatName = Neu(new TClickLabel("???", GroupBoxAuslieferung), "LStatName");
        laLiefKurier = Neu(new TClickLabel(QString(), GroupBoxAuslieferung), "laLiefKurier");
        BtnKuStatLiefern = Neu(new QPushButton("...", GroupBoxAuslieferung), "BtnKuStatLiefern");
        BtnKuStatLiefern->setAutoDefault(false);
        BtnKuStatLiefern->setMaximumWidth(30);
        CheckBoxEigenesGebiet = Neu(new QCheckBox("Auslieferung im eigenen Gebiet", GroupBoxAuslieferung),
                                    "CheckBoxEigenesGebiet");
        G->addWidget(Label36, 0, 0);
        G->addWidget(LStatName, 0, 1);
        G->addWidget(BtnKuStatLiefern, 0, 2);
        G->addWidget(laLiefKurier, 1, 1);
        G->addWidget(CheckBoxEigenesGebiet, 2, 0, 1, 3);
        G->setColumnStretch(1, 1);
    }
    PageControlDay = Neu(new QTabWidget(this), "PageControlDay");
    PageControlDay->setDocumentMode(true);
    SheetDayDirekt = Neu(new QWidget, "SheetDayDirekt");
    SheetDay = Neu(new QWidget, "SheetDay");
    TabSheet1 = Neu(new QWidget, "TabSheet1");
    {
        auto *G = new QGridLayout(SheetDayDirekt);
        laDDKfz = Neu(new TClickLabel(QString(), SheetDayDirekt), "laDDKfz");
        laDDKm = Neu(new TClickLabel(QString(), SheetDayDirekt), "laDDKm");
        BtnDayDirekt = Neu(new QPushButton("...", SheetDayDirekt), "BtnDayDirekt");
        BtnDayDirekt->setAutoDefault(false);
        G->addWidget(new QLabel("Fahrzeug", SheetDayDirekt), 0, 0);
        G->addWidget(laDDKfz, 0, 1);
        G->addWidget(BtnDayDirekt, 0, 2);
        G->addWidget(new QLabel("Kilometer", SheetDayDirekt), 1, 0);
        G->addWidget(laDDKm, 1, 1);
        auto *H = new QHBoxLayout(SheetDay);
        EdDayPreis = Neu(new TNumField("###.##", SheetDay), "EdDayPreis");
        H->addWidget(new QLabel("Festpreis", SheetDay));
        H->addWidget(EdDayPreis);
        H->addWidget(new QLabel("EUR", SheetDay));
        auto *H2 = new QHBoxLayout(TabSheet1);
        EdEKPreis = Neu(new TNumField("###.##", TabSheet1), "EdEKPreis");
        H2->addWidget(new QLabel("EK-Preis", TabSheet1));
        H2->addWidget(EdEKPreis);
        H2->addWidget(new QLabel("EUR", TabSheet1));
    }
    PageControlDay->addTab(SheetDayDirekt, "Day Direkt");
    PageControlDay->addTab(SheetDay, "Direkt");
    PageControlDay->addTab(TabSheet1, "Kosten");

    // ---- price panel
    PanelPreise = Neu(new TPanel(QString(), this), "PanelPreise");
    PanelPreise->setGeometry(529, 290, 426, 300);
    {
        auto *G = new QGridLayout(PanelPreise);
        G->setVerticalSpacing(2);
        int Z = 0;
        const auto Betrag = [&](const char *Name) {
            auto *L = Neu(new QLabel("0,00", PanelPreise), Name);
            L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return L;
        };
        const auto Zeile = [&](QLabel *Titel, QLabel *Wert, QLabel *Euro = nullptr) {
            G->addWidget(Titel, Z, 0);
            G->addWidget(Wert, Z, 1);
            G->addWidget(Euro ? Euro : new QLabel("EUR", PanelPreise), Z++, 2);
        };
        laGrundpreis = Neu(new TClickLabel("Grundpreis", PanelPreise), "laGrundpreis");
        LGrund = Betrag("LGrund");
        Zeile(laGrundpreis, LGrund);
        laTerminVersicherung = Neu(new QLabel("Termin", PanelPreise), "laTerminVersicherung");
        LTermin = Betrag("LTermin");
        Zeile(laTerminVersicherung, LTermin);
        laGewicht = Neu(new QLabel("+ Gewicht", PanelPreise), "laGewicht");
        LGewicht = Betrag("LGewicht");
        Label25 = Neu(new QLabel("EUR", PanelPreise), "Label25");
        Zeile(laGewicht, LGewicht, Label25);
        LSonder = Betrag("LSonder");
        Zeile(new QLabel("+ Sonderleistungen", PanelPreise), LSonder);
        LSumme = Betrag("LSumme");
        Zeile(new QLabel("Summe", PanelPreise), LSumme);
        LRabatt = Betrag("LRabatt");
        Zeile(new QLabel("- Rabatt", PanelPreise), LRabatt);
        LNetto = Betrag("LNetto");
        Zeile(new QLabel("Netto", PanelPreise), LNetto);
        BenzinLabel = Neu(new QLabel("Benzinkosten", PanelPreise), "BenzinLabel");
        LBenzin = Betrag("LBenzin");
        BenzinEuro = Neu(new QLabel("EUR", PanelPreise), "BenzinEuro");
        Zeile(BenzinLabel, LBenzin, BenzinEuro);
        LMWSt = Betrag("LMWSt");
        Zeile(new QLabel("+ MwSt.", PanelPreise), LMWSt);
        LBrutto = Betrag("LBrutto");
        Zeile(new QLabel("Gesamt", PanelPreise), LBrutto);
        ButtonSonder = Neu(new QPushButton("Sonderzuschläge", PanelPreise), "ButtonSonder");
        ButtonHandPreis = Neu(new QPushButton("Ersetzen durch Handpreis", PanelPreise), "ButtonHandPreis");
        for (QPushButton *B : {ButtonSonder, ButtonHandPreis})
            B->setAutoDefault(false);
        G->addWidget(ButtonSonder, Z, 0);
        G->addWidget(ButtonHandPreis, Z, 1, 1, 2);
        G->setColumnStretch(1, 1);
    }

    // ---- centre pages
    PageControl1 = Neu(new QTabWidget(this), "PageControl1");
    PageControl1->setDocumentMode(true);
    PageControl1->setGeometry(134, 268, 390, 432);
    PageAbhol = Neu(new QWidget, "PageAbhol");
    PageLiefern = Neu(new QWidget, "PageLiefern");
    PageControl1->addTab(PageAbhol, "ABHOLDATEN");
    PageControl1->addTab(PageLiefern, "AUSLIEFERDATEN");

    {
        auto *G = new QGridLayout(PageAbhol);
        G->setVerticalSpacing(3);
        int Z = 0;
        AbName = EditCombo(PageAbhol, "AbName", 50);
        AbholBlindBtn = KleinerKnopf(PageAbhol, "AbholBlindBtn", "...");
        AbName3 = Edit(PageAbhol, "AbName3", 40);
        AbAnsprech = Edit(PageAbhol, "AbAnsprech", 40);
        AbAdr = Edit(PageAbhol, "AbAdr", 40);
        AbLand = Liste(PageAbhol, "AbLand");
        AbPLZ = Edit(PageAbhol, "AbPLZ", 10);
        Ab_Ort = Edit(PageAbhol, "Ab_Ort", 40);
        Ab_Ort->setFocusPolicy(Qt::ClickFocus);
        AbDatum = Edit(PageAbhol, "AbDatum", 0);
        AbDatum->setReadOnly(true);
        AbBitBtnDatum = Neu(new QPushButton("...", PageAbhol), "AbBitBtnDatum");
        AbBitBtnDatum->setAutoDefault(false);
        AbZeitVon = EditCombo(PageAbhol, "AbZeitVon", 4);
        AbZeitBis = EditCombo(PageAbhol, "AbZeitBis", 4);
        AbTel = Edit(PageAbhol, "AbTel", 40);
        AbAnweisung = Edit(PageAbhol, "AbAnweisung", 40);
        sbtnAbholEmpfaenger = KleinerKnopf(PageAbhol, "sbtnAbholEmpfaenger", "Empf.");
        const auto Zeile = [&](const QString &Titel, QWidget *W, int Spalten = 4) {
            G->addWidget(new QLabel(Titel, PageAbhol), Z, 0);
            G->addWidget(W, Z++, 1, 1, Spalten);
        };
        {
            auto *H = new QHBoxLayout;
            H->setSpacing(0);
            H->addWidget(AbName, 1);
            H->addWidget(AbholBlindBtn);
            G->addWidget(new QLabel("Abholname:", PageAbhol), Z, 0);
            G->addLayout(H, Z, 1, 1, 3);
            G->addWidget(sbtnAbholEmpfaenger, Z++, 4);
        }
        Zeile("Abholname 2:", AbName3);
        Zeile("Ansprechpartner:", AbAnsprech);
        Zeile("Abholadresse:", AbAdr);
        G->addWidget(new QLabel("Destination:", PageAbhol), Z, 0);
        {
            auto *H = new QHBoxLayout;
            AbLand->setMaximumWidth(64);
            AbPLZ->setMaximumWidth(72);
            H->addWidget(AbLand);
            H->addWidget(AbPLZ);
            H->addWidget(Ab_Ort, 1);
            G->addLayout(H, Z++, 1, 1, 4);
        }
        G->addWidget(new QLabel("Abholdatum:", PageAbhol), Z, 0);
        {
            auto *H = new QHBoxLayout;
            AbBitBtnDatum->setMaximumWidth(30);
            H->addWidget(AbDatum, 1);
            H->addWidget(AbBitBtnDatum);
            H->addStretch(1);
            G->addLayout(H, Z++, 1, 1, 4);
        }
        G->addWidget(new QLabel("Termin:", PageAbhol), Z, 0);
        G->addWidget(AbZeitVon, Z, 1);
        G->addWidget(new QLabel("-", PageAbhol), Z, 2, Qt::AlignCenter);
        G->addWidget(AbZeitBis, Z, 3);
        G->addWidget(new QLabel("Uhr", PageAbhol), Z++, 4);
        Zeile("Telefon:", AbTel);
        Zeile("Abholanweisung:", AbAnweisung);
        PanelAbholStat = Neu(new TPanel(QString(), PageAbhol), "PanelAbholStat");
        {
            auto *P = new QGridLayout(PanelAbholStat);
            Label52 = Neu(new TClickLabel("Abholung durch:", PanelAbholStat), "Label52");
            AbStatName = Neu(new TClickLabel("???", PanelAbholStat), "AbStatName");
            laAbholKurier = Neu(new TClickLabel(QString(), PanelAbholStat), "laAbholKurier");
            BtnKuStatAbhol = Neu(new QPushButton("...", PanelAbholStat), "BtnKuStatAbhol");
            BtnKuStatAbhol->setAutoDefault(false);
            BtnKuStatAbhol->setMaximumWidth(30);
            AbholEigenesGebiet = Neu(new QCheckBox("Eigenes Gebiet", PanelAbholStat), "AbholEigenesGebiet");
            P->addWidget(Label52, 0, 0);
            P->addWidget(AbStatName, 0, 1);
            P->addWidget(BtnKuStatAbhol, 0, 2);
            P->addWidget(laAbholKurier, 1, 1);
            P->addWidget(AbholEigenesGebiet, 2, 0, 1, 3);
            P->setColumnStretch(1, 1);
        }
        G->addWidget(PanelAbholStat, Z++, 0, 1, 5);
        G->setRowStretch(Z, 1);
        G->setColumnStretch(3, 1);
    }
    {
        auto *G = new QGridLayout(PageLiefern);
        G->setVerticalSpacing(3);
        int Z = 0;
        EditLiefName = EditCombo(PageLiefern, "EditLiefName", 50);
        LieferBlindBtn = KleinerKnopf(PageLiefern, "LieferBlindBtn", "...");
        EditLiefName3 = Edit(PageLiefern, "EditLiefName3", 50);
        EditLiefAnsprech = Edit(PageLiefern, "EditLiefAnsprech", 30);
        EditLiefAdr = Edit(PageLiefern, "EditLiefAdr", 40);
        ComboBoxLand = Liste(PageLiefern, "ComboBoxLand");
        EditLiefPlz = Edit(PageLiefern, "EditLiefPlz", 10);
        EditLiefOrt = Edit(PageLiefern, "EditLiefOrt", 40);
        EditLiefOrt->setFocusPolicy(Qt::ClickFocus);
        LiefDatum = Edit(PageLiefern, "LiefDatum", 0);
        LiefDatum->setReadOnly(true);
        BitBtnLiefDatum = Neu(new QPushButton("...", PageLiefern), "BitBtnLiefDatum");
        BitBtnLiefDatum->setAutoDefault(false);
        ComboBoxTerminVon = EditCombo(PageLiefern, "ComboBoxTerminVon", 4);
        ComboBoxTerminBis = EditCombo(PageLiefern, "ComboBoxTerminBis", 4);
        for (int h = 8; h <= 17; ++h) {
            ComboBoxTerminVon->addItem(QString::number(h));
            ComboBoxTerminBis->addItem(QString::number(h));
        }
        NumFieldGewicht = Neu(new TNumField("####.##", PageLiefern), "NumFieldGewicht");
        NumFieldAnzahl = Neu(new TNumField("99", PageLiefern), "NumFieldAnzahl");
        VolGewPanel = Neu(new TPanel(QString(), PageLiefern), "VolGewPanel");
        VolGewPanel->setFocusPolicy(Qt::TabFocus);
        {
            auto *H = new QHBoxLayout(VolGewPanel);
            H->setContentsMargins(2, 0, 2, 0);
            laVolGew = Neu(new TClickLabel("Vol.-Ge&w.", VolGewPanel), "laVolGew");
            H->addWidget(laVolGew);
        }
        EdLiefTel = Edit(PageLiefern, "EdLiefTel", 20);
        EditLiefAnweisung = Edit(PageLiefern, "EditLiefAnweisung", 40);
        EditBemerkung = Edit(PageLiefern, "EditBemerkung", 25);
        cbBemerkung = EditCombo(PageLiefern, "cbBemerkung", 25);
        EditProjektNr = Edit(PageLiefern, "EditProjektNr", 40);
        cbProjektNr = EditCombo(PageLiefern, "cbProjektNr", 40);
        sbtnEditBemerkung = KleinerKnopf(PageLiefern, "sbtnEditBemerkung", "...");
        sbtnEditProjektNr = KleinerKnopf(PageLiefern, "sbtnEditProjektNr", "...");
        sbtnLieferEmpfaenger = KleinerKnopf(PageLiefern, "sbtnLieferEmpfaenger", "Empf.");
        CheckBoxRechEmpf = Neu(new QCheckBox("Rechnung zahlt Empfänger", PageLiefern), "CheckBoxRechEmpf");
        laBemerkung = Neu(new QLabel("Bemerkung:", PageLiefern), "laBemerkung");
        laProjektNr = Neu(new QLabel("Projekt-Nr.:", PageLiefern), "laProjektNr");

        const auto Zeile = [&](const QString &Titel, QWidget *W, int Spalten = 4) {
            auto *L = new QLabel(Titel, PageLiefern);
            G->addWidget(L, Z, 0);
            G->addWidget(W, Z++, 1, 1, Spalten);
            return L;
        };
        {
            auto *H = new QHBoxLayout;
            H->setSpacing(0);
            H->addWidget(EditLiefName, 1);
            H->addWidget(LieferBlindBtn);
            Label28 = Neu(new QLabel("Liefername:", PageLiefern), "Label28");
            G->addWidget(Label28, Z, 0);
            G->addLayout(H, Z, 1, 1, 3);
            G->addWidget(sbtnLieferEmpfaenger, Z++, 4);
        }
        Zeile("Liefername 2:", EditLiefName3);
        Zeile("Ansprechpartner:", EditLiefAnsprech);
        Label47 = Neu(Zeile("Lieferadresse:", EditLiefAdr), "Label47");
        Label43 = Neu(new QLabel("Destination:", PageLiefern), "Label43");
        G->addWidget(Label43, Z, 0);
        {
            auto *H = new QHBoxLayout;
            ComboBoxLand->setMaximumWidth(64);
            EditLiefPlz->setMaximumWidth(72);
            H->addWidget(ComboBoxLand);
            H->addWidget(EditLiefPlz);
            H->addWidget(EditLiefOrt, 1);
            G->addLayout(H, Z++, 1, 1, 4);
        }
        Label44 = Neu(new QLabel("Termin:", PageLiefern), "Label44");
        G->addWidget(Label44, Z, 0);
        {
            auto *H = new QHBoxLayout;
            BitBtnLiefDatum->setMaximumWidth(30);
            H->addWidget(LiefDatum, 2);
            H->addWidget(BitBtnLiefDatum);
            H->addSpacing(8);
            H->addWidget(ComboBoxTerminVon, 1);
            H->addWidget(new QLabel("bis", PageLiefern));
            H->addWidget(ComboBoxTerminBis, 1);
            G->addLayout(H, Z++, 1, 1, 4);
        }
        Label45 = Neu(new QLabel("Gewicht:", PageLiefern), "Label45");
        G->addWidget(Label45, Z, 0);
        {
            auto *H = new QHBoxLayout;
            H->addWidget(NumFieldGewicht, 2);
            H->addWidget(new QLabel("kg", PageLiefern));
            H->addSpacing(8);
            H->addWidget(new QLabel("Anzahl:", PageLiefern));
            H->addWidget(NumFieldAnzahl, 1);
            H->addSpacing(8);
            H->addWidget(VolGewPanel, 2);
            G->addLayout(H, Z++, 1, 1, 4);
        }
        Zeile("Liefer-Telefon", EdLiefTel);
        Zeile("Lieferanweisung", EditLiefAnweisung);
        G->addWidget(laBemerkung, Z, 0);
        {
            auto *H = new QHBoxLayout;
            H->setSpacing(2);
            H->addWidget(EditBemerkung, 1);
            H->addWidget(cbBemerkung, 1);
            H->addWidget(sbtnEditBemerkung);
            G->addLayout(H, Z++, 1, 1, 4);
        }
        G->addWidget(laProjektNr, Z, 0);
        {
            auto *H = new QHBoxLayout;
            H->setSpacing(2);
            H->addWidget(EditProjektNr, 1);
            H->addWidget(cbProjektNr, 1);
            H->addWidget(sbtnEditProjektNr);
            G->addLayout(H, Z++, 1, 1, 4);
        }
        G->addWidget(CheckBoxRechEmpf, Z++, 1, 1, 4);
        G->setRowStretch(Z, 1);
        G->setColumnStretch(3, 1);
    }

    // ---- not visual
    QueryVorgang.SetDatabaseName(DM ? DM->DatabaseTWName : QString());
    QueryAbhol.SetDatabaseName(DM ? DM->DatabaseTWName : QString());
    OvcController = new TEntryController(this);
    TimerEditVS = new QTimer(this);
    TimerEditVS->setInterval(100);
    TimerEditVS->setSingleShot(true);
    TimerShowVS = new QTimer(this);
    TimerShowVS->setInterval(100);
    TimerShowVS->setSingleShot(true);
    PopupMenuUPS = new QMenu(this);
    acUPSTrackingInfo = PopupMenuUPS->addAction("&UPS Tracking-Nummern");
    acUPSExport = PopupMenuUPS->addAction("Auftrag nach UPS exportieren");
    PopupMenuUPS->addAction("&zurück");

    // tab order: number, pages, price panel, buttons
    setTabOrder(EditVS, PageControl1);
}

void TFAuftrag::VerbindeEreignisse()
{
    connect(TimerShowVS, &QTimer::timeout, this, &TFAuftrag::TimerShowVSTimer);
    connect(TimerEditVS, &QTimer::timeout, this, &TFAuftrag::TimerEditVSTimer);
    connect(BitBtnClose, &QPushButton::clicked, this, &TFAuftrag::BitBtnCloseClick);
    connect(sbtnLock, &QToolButton::clicked, this, &TFAuftrag::sbtnLockClick);
    connect(EditVS, &QLineEdit::textChanged, this, &TFAuftrag::EditVSChange);
    EditVS->installEventFilter(this);
    connect(bbtnNaechsteVSNR, &QPushButton::clicked, this, &TFAuftrag::bbtnNaechsteVSNRClick);
    connect(BitBtnAuftrag, &QPushButton::clicked, this, &TFAuftrag::BitBtnAuftragClick);

    connect(BitBtnKundeChange, &QPushButton::clicked, this, &TFAuftrag::BitBtnKundeChangeClick);
    connect(BitBtnKundenStamm, &QPushButton::clicked, this, &TFAuftrag::BitBtnKundenStammClick);
    connect(BitBtnAuftrDat1, &QPushButton::clicked, this, &TFAuftrag::BitBtnAuftrDat1Click);
    connect(BitBtnAuftrDat2, &QPushButton::clicked, this, &TFAuftrag::BitBtnAuftrDat2Click);

    for (QLineEdit *E : {AbAnsprech, AbAdr, Ab_Ort, AbAnweisung, AbTel, AbName3, EditLiefAnsprech, EditLiefOrt,
                         EditLiefAnweisung, EditBemerkung, EditProjektNr, EdLiefTel, EditLiefName3, EdWertRefNr,
                         edRefAuftrag})
        connect(E, &QLineEdit::textChanged, this, &TFAuftrag::VRecChange);
    for (QComboBox *C : {AbName, cbProjektNr, cbBemerkung})
        connect(C, &QComboBox::editTextChanged, this, &TFAuftrag::VRecChange);
    for (TNumField *N : {EdDayPreis, EdEKPreis, EdWertSumme})
        connect(N, &TNumField::Change, this, &TFAuftrag::VRecChange);
    connect(NumFieldGewicht, &TNumField::Change, this, &TFAuftrag::NumFieldGewichtChange);
    // every edit of the destination and the delivery window marks the order as changed
    for (QLineEdit *E : {EditLiefPlz, AbPLZ})
        connect(E, &QLineEdit::textChanged, this, &TFAuftrag::VRecChange);
    for (QComboBox *C : {ComboBoxLand, AbLand})
        connect(C, &QComboBox::activated, this, &TFAuftrag::VRecChange);
    connect(ComboBoxTerminVon, &QComboBox::currentTextChanged, this, &TFAuftrag::VRecChange);
    NumFieldGewicht->installEventFilter(this);
    ComboBoxProdukt->installEventFilter(this);
    connect(sbtnEditProjektNr, &QToolButton::clicked, this, &TFAuftrag::sbtnEditProjektNrClick);
    connect(sbtnEditBemerkung, &QToolButton::clicked, this, &TFAuftrag::sbtnEditBemerkungClick);

    connect(ButtonHandPreis, &QPushButton::clicked, this, &TFAuftrag::ButtonHandPreisClick);
    connect(laGrundpreis, &TClickLabel::Clicked, this, &TFAuftrag::laGrundpreisClick);

    connect(BitBtnVSDruck, &QPushButton::clicked, this, &TFAuftrag::BitBtnVSDruckClick);
    connect(BitBtnAbholDruck, &QPushButton::clicked, this, &TFAuftrag::BitBtnAbholDruckClick);
    connect(BitBtnVScheine, &QPushButton::clicked, this, &TFAuftrag::BitBtnVScheineClick);

    // the exit handlers of the address, date and parcel fields
    for (QWidget *W : std::initializer_list<QWidget *>{EditLiefPlz, AbPLZ, ComboBoxLand, AbLand, EditLiefName,
                                                        ComboBoxTerminVon, ComboBoxTerminBis, AbZeitVon, AbZeitBis,
                                                        NumFieldAnzahl, edRefAuftrag, EdDayPreis, EdEKPreis})
        W->installEventFilter(this);
    connect(EditLiefName, &QComboBox::editTextChanged, this, &TFAuftrag::EditLiefNameChange);
    connect(EditLiefAdr, &QLineEdit::textChanged, this, &TFAuftrag::EditLiefAdrChange);
    connect(LieferBlindBtn, &QToolButton::clicked, this, &TFAuftrag::LieferBlindBtnClick);
    connect(AbholBlindBtn, &QToolButton::clicked, this, &TFAuftrag::LieferBlindBtnClick);
    connect(CheckBoxEigenesGebiet, &QCheckBox::clicked, this, &TFAuftrag::CheckBoxEigenesGebietClick);
    connect(AbholEigenesGebiet, &QCheckBox::clicked, this, &TFAuftrag::AbholEigenesGebietClick);
    connect(CheckBoxRechEmpf, &QCheckBox::clicked, this, &TFAuftrag::CheckBoxRechEmpfClick);
    connect(BtnKuStatLiefern, &QPushButton::clicked, this, &TFAuftrag::BtnKuStatLiefernClick);
    connect(BtnKuStatAbhol, &QPushButton::clicked, this, &TFAuftrag::BtnKuStatAbholClick);
    connect(sbtnLieferEmpfaenger, &QToolButton::clicked, this, &TFAuftrag::sbtnLieferEmpfaengerClick);
    connect(sbtnAbholEmpfaenger, &QToolButton::clicked, this, &TFAuftrag::sbtnAbholEmpfaengerClick);
    connect(BtnEmpfaenger, &QPushButton::clicked, this, &TFAuftrag::BtnEmpfaengerClick);

    connect(ComboBoxProdukt, &QComboBox::activated, this, &TFAuftrag::ComboBoxProduktChange);
    connect(ComboBoxSendeArt, &QComboBox::activated, this, &TFAuftrag::ComboBoxSendeArtChange);
    for (TClickLabel *L : {Label36, LStatName, laLiefKurier})
        connect(L, &TClickLabel::Clicked, this, &TFAuftrag::LStatNameClick);
    for (TClickLabel *L : {Label52, AbStatName, laAbholKurier})
        connect(L, &TClickLabel::Clicked, this, &TFAuftrag::laAbholKurierClick);

    connect(AbBitBtnDatum, &QPushButton::clicked, this, &TFAuftrag::AbBitBtnDatumClick);
    connect(BitBtnLiefDatum, &QPushButton::clicked, this, &TFAuftrag::BitBtnLiefDatumClick);
    connect(ComboBoxTerminBis, &QComboBox::currentTextChanged, this, &TFAuftrag::ComboBoxTerminBisChange);
    connect(AbZeitVon, &QComboBox::currentTextChanged, this, &TFAuftrag::AbZeitVonChange);
    connect(AbZeitBis, &QComboBox::currentTextChanged, this, &TFAuftrag::AbZeitVonChange);

    connect(NumFieldAnzahl, &TNumField::Change, this, &TFAuftrag::NumFieldAnzahlChange);
    connect(laVolGew, &TClickLabel::Clicked, this, &TFAuftrag::laVolGewClick);
    // tabbing into the volume panel opens the entry; focus that lands there
    // because other controls were disabled does not
    auto Vorher = std::make_shared<QPointer<QWidget>>(); // the focus before the last change
    connect(qApp, &QApplication::focusChanged, this, [Vorher](QWidget *, QWidget *Jetzt) { *Vorher = Jetzt; });
    connect(VolGewPanel, &TPanel::Entered, this, [this, Vorher](Qt::FocusReason Grund) {
        const bool Weggenommen = *Vorher && !(*Vorher)->isEnabled();
        if (!Aktualisierung && AuftragOffen() && !Weggenommen &&
            (Grund == Qt::TabFocusReason || Grund == Qt::BacktabFocusReason || Grund == Qt::ShortcutFocusReason))
            laVolGewClick();
    });

    connect(ButtonSonder, &QPushButton::clicked, this, &TFAuftrag::ButtonSonderClick);

    connect(BitBtnDelete, &QPushButton::clicked, this, &TFAuftrag::BitBtnDeleteClick);
    connect(Austausch, &QCheckBox::clicked, this, &TFAuftrag::AustauschClick);
    connect(GetAustauschBtn, &QPushButton::clicked, this, &TFAuftrag::GetAustauschBtnClick);
    connect(BtnKopie, &QPushButton::clicked, this, &TFAuftrag::BtnKopieClick);
    connect(BtnVerfolgung, &QPushButton::clicked, this, &TFAuftrag::BtnVerfolgungClick);
    connect(btnInfo, &QPushButton::clicked, this, &TFAuftrag::btnInfoClick);
    connect(btnKeinExport, &QToolButton::clicked, this, &TFAuftrag::btnKeinExportClick);
    connect(sbtnEScan, &QToolButton::clicked, this, &TFAuftrag::sbtnEScanClick);
    connect(bbtnScan1, &QPushButton::clicked, this, &TFAuftrag::bbtnScan1Click);
    connect(BtnPreisListe, &QPushButton::clicked, this, &TFAuftrag::BtnPreisListeClick);
    connect(BtnDayDirekt, &QPushButton::clicked, this, &TFAuftrag::BtnDayDirektClick);
    connect(laDDKfz, &TClickLabel::Clicked, this, &TFAuftrag::BtnDayDirektClick);
    connect(laDDKm, &TClickLabel::Clicked, this, &TFAuftrag::BtnDayDirektClick);
    connect(acUPSTrackingInfo, &QAction::triggered, this, &TFAuftrag::acUPSTrackingInfoExecute);
    connect(acUPSExport, &QAction::triggered, this, &TFAuftrag::acUPSExportExecute);
    // the UPS popup of the panels; on the delivery-station group only for a UPS delivery
    connect(PopupMenuUPS, &QMenu::aboutToShow, this, [this] {
        acUPSTrackingInfoUpdate();
        acUPSExportUpdate();
    });
    for (QWidget *W : std::initializer_list<QWidget *>{PanelTop, PanelPreise, GroupBoxScandaten, PanelKunden,
                                                        PanelLeft, GroupBoxProdukt}) {
        W->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(W, &QWidget::customContextMenuRequested, this,
                [this, W](const QPoint &P) { PopupMenuUPS->popup(W->mapToGlobal(P)); });
    }
    GroupBoxAuslieferung->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GroupBoxAuslieferung, &QWidget::customContextMenuRequested, this,
            &TFAuftrag::GroupBoxAuslieferungContextPopup);
    // the direct-trip page: the fixed-price sheet takes the focus, the button's exit leads on
    connect(PageControlDay, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControlDay->widget(i) == SheetDay)
            SheetDayShow();
    });
    BtnDayDirekt->installEventFilter(this);

    connect(BtnDiffNeu, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnDiffAlt, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnDiffAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnDiffOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    // the address pages: key filter, recipients, the pick-up name's exit
    VerbindeAdressen();
}

bool TFAuftrag::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::FocusIn) {
        if (Obj == EditVS)
            EditVSEnter();
        else if (Obj == NumFieldGewicht)
            NumFieldGewichtEnter();
    } else if (Ev->type() == QEvent::FocusOut) {
        const auto *F = static_cast<QFocusEvent *>(Ev);
        // a popup of the combo box itself is no exit
        if (F->reason() == Qt::PopupFocusReason)
            return QDialog::eventFilter(Obj, Ev);
        AustrittGrund = F->reason();
        if (Obj == ComboBoxProdukt)
            ComboBoxProduktExit();
        else if (Obj == EditLiefPlz)
            EditLiefPlzExit();
        else if (Obj == AbPLZ)
            AbPLZExit();
        else if (Obj == ComboBoxLand)
            ComboBoxLandExit();
        else if (Obj == AbLand)
            AbLandExit();
        else if (Obj == EditLiefName)
            EditLiefNameExit();
        else if (Obj == ComboBoxTerminVon)
            ComboBoxTerminVonExit();
        else if (Obj == ComboBoxTerminBis)
            ComboBoxTerminBisExit();
        else if (Obj == AbZeitVon || Obj == AbZeitBis)
            AbZeitVonExit(Obj);
        else if (Obj == NumFieldGewicht)
            NumFieldGewichtExit();
        else if (Obj == NumFieldAnzahl)
            NumFieldAnzahlExit();
        else if (Obj == edRefAuftrag)
            edRefAuftragExit();
        else if (Obj == EdDayPreis || Obj == EdEKPreis)
            EdDayPreisExit();
        else if (Obj == BtnDayDirekt)
            PageControlDayExit();
    }
    return QDialog::eventFilter(Obj, Ev);
}

int TFAuftrag::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAuftrag";
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

// ---------------------------------------------------------------- life cycle

void TFAuftrag::FormCreate()
{
    laBug->clear();
    SetDiffModus(false, false);

    PanelPreise->move(529, PanelPreise->y());
    PageControlDay->setGeometry(GroupBoxAuslieferung->geometry());
    PageControlDay->hide();

    EditVS->setMaxLength(12);
    EditVS->setGeometry(364, EditVS->y(), 150, EditVS->height());
    EditVS->setEnabled(true);
    elShape->setFixedWidth(2);
    SetzeHintergrund(elShape, Farben::Maroon);
    for (QLabel *L : {elLaVs, elLaStat}) {
        QFont F("Arial");
        F.setPointSize(8);
        L->setFont(F);
        SetzeSchriftFarbe(L, Farben::Maroon);
        L->adjustSize();
    }

    SetzeFarbe(Farben::Maroon);
    GroupBoxScandaten->show();
    sbtnAbholEmpfaenger->show();
    sbtnLieferEmpfaenger->show();

    const bool Station403 = IstStation403();
    cbProjektNr->setVisible(Station403);
    sbtnEditProjektNr->setVisible(Station403);
    EditProjektNr->setVisible(!Station403);
    cbBemerkung->setVisible(Station403);
    sbtnEditBemerkung->setVisible(Station403);
    EditBemerkung->setVisible(!Station403);
    laProjektNr->setVisible(true);
    laBemerkung->setVisible(true);
    if (Station403) {
        LadeProjektNrListe();
        LadeBemerkungenListe();
    }

    BitBtnVSDruck->show();
    bbtnScan1->setVisible(EigeneStatNr == 400);
    GroupBoxAuslieferung->show();
    for (QWidget *W : std::initializer_list<QWidget *>{Label52, laAbholKurier, AbholEigenesGebiet, AbStatName,
                                                        laBemerkung, sbtnLock, sbtnEScan})
        W->show();

    ScanLoeschErlaubt = false;
    LieferBlindBtn->show();
    AbholBlindBtn->show();
    PlatziereBlindButton(EditLiefName, LieferBlindBtn);
    PlatziereBlindButton(AbName, AbholBlindBtn);
    BtnEmpfaenger->show();

    ScaleFormToScreen(this);
    LieferBlindBtn->hide();
    AbholBlindBtn->hide();

    FuelleProduktListe(0);
    for (int h = 6; h <= 22; ++h)
        AbZeitVon->addItem(QString::number(h));
    for (int i = 0; i < AbZeitVon->count(); ++i)
        AbZeitBis->addItem(AbZeitVon->itemText(i));

    Aktualisierung = false;
    VorgabeAuftrNr.clear();
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);

    if (DM) {
        QueryVorgang.SetDatabaseName(DM->DatabaseTWName);
        QueryAbhol.SetDatabaseName(DM->DatabaseTWName);
    }

    gbWertSendung->setGeometry(GroupBoxScandaten->geometry());
    gbWertSendung->hide();

    bbtnNaechsteVSNR->setVisible(EigeneStatNr == 7 || EigeneStatNr == 13 || EigeneStatNr == 400);
    laRefAuftrag->show();
    edRefAuftrag->show();

    NeuAuftrNr.clear();
    btnInfo->show();
    btnInfo->setEnabled(true);
    btnKeinExport->setVisible(HatSpalteVorgangStatus);
    btnKeinExport->setEnabled(true);

    if (EigeneStatNr == 330 || EigeneStatNr == 400) {
        EditVS->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(EditVS, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &P) { PopupMenuUPS->popup(EditVS->mapToGlobal(P)); });
    }

    if (FestPreisAktiv()) {
        QFont F = laGrundpreis->font();
        F.setUnderline(true);
        laGrundpreis->setFont(F);
    }
}

void TFAuftrag::SetzeRechte()
{
    const bool Ab3 = AktMaStatus >= 3;
    for (QWidget *W : std::initializer_list<QWidget *>{BitBtnAuftrDat2, BitBtnKundenStamm, BtnEmpfaenger,
                                                        BitBtnKundeChange, BtnKopie, PanelPreise})
        W->setVisible(Ab3);
    // the purchase prices follow the level of whoever is logged on now
    BtnPreisListe->setVisible(Ab3);
    BitBtnVScheine->setVisible(AktMaStatus >= 2 && EigeneStatNr != 400);
    for (QWidget *W : Ausgeblendet)
        W->hide();
}

void TFAuftrag::FormShow()
{
    PageControl1->setTabVisible(PageControl1->indexOf(PageAbhol), false);
    if (DM) {
        for (QComboBox *C : {ComboBoxLand, AbLand}) {
            C->clear();
            C->addItems(DM->LandKennListe);
        }
    }
    SetzeRechte();

    NeuAuftrDat = QDateTime(Heute(), QTime(0, 0));
    if (!DiffModus) {
        if (DM)
            DM->CheckVorgang();
        ClearAuftrag(true);
    }

    GetAustauschBtn->hide();
    PageControlDay->hide();
    elLaVs->show();
    elLaStat->show();
    elShape->show();
    PanelPreise->move(GroupBoxAuslieferung->x(), PanelPreise->y());
    EditVS->move(PanelKunden->x() + PanelKunden->width() - EditVS->width(), EditVS->y());
    const int Unten = EditVS->y() + EditVS->height() + 1;
    elLaVs->move(EditVS->x() + EditVS->width() - elLaVs->width(), Unten);
    elLaStat->move(EditVS->x(), Unten);
    elShape->move(EditVS->x() + EditVS->width() * 4 / 12, EditVS->y() + EditVS->height() - 2);
    elShape->setFixedHeight(elLaStat->height() + 2);
}

void TFAuftrag::FormActivate()
{
    if (!VorgabeAuftrNr.isEmpty()) {
        TimerShowVS->start();
        VorgabeAuftrNr = VorgabeAuftrNr.rightJustified(12, '0');
        EditVS->setText(VorgabeAuftrNr);
        Geaendert = false;
    }
    const bool Ohne = IstStation403Synch();
    ComboBoxProdukt->setVisible(!Ohne);
    Label30->setVisible(!Ohne);
}

void TFAuftrag::TimerShowVSTimer()
{
    TimerShowVS->stop();
    if (!VorgabeAuftrNr.isEmpty()) {
        EditVSChange();
        Geaendert = false;
    }
}

void TFAuftrag::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    if (Ev->spontaneous())
        return;
    FormShow();
    FAktivierungOffen = true;
    QTimer::singleShot(0, this, [this] {
        if (FAktivierungOffen && isVisible()) {
            FAktivierungOffen = false;
            FormActivate();
        }
    });
}

bool TFAuftrag::event(QEvent *Ev)
{
    const bool Res = QDialog::event(Ev);
    if (Ev->type() == QEvent::WindowActivate && FAktivierungOffen) {
        FAktivierungOffen = false;
        FormActivate();
    }
    return Res;
}

void TFAuftrag::BitBtnCloseClick()
{
    if (AuftragOffen()) {
        if (UpdateVRec(true) == mrCancel)
            return;
        ZeigeSeiten(false);
    }
    FormClose();
    done(mrOk);
}

void TFAuftrag::closeEvent(QCloseEvent *Ev)
{
    // closing the window is "&Beenden": it first offers to save the open order;
    // a window of the data comparison stores nothing and answers "Abbrechen"
    Ev->ignore();
    if (DiffModus) {
        done(mrCancel);
        return;
    }
    BitBtnCloseClick();
}

void TFAuftrag::reject()
{
    // Escape does not leave the order window, but is "Abbrechen" of the data comparison
    if (DiffModus)
        done(mrCancel);
}

void TFAuftrag::FormClose()
{
    if (DM) {
        DM->Versandscheine.Close();
        DM->Preise.Close();
    }
    QueryVorgang.Close();
}

// ---------------------------------------------------------------- frame helpers

void TFAuftrag::SetzeFarbe(const QColor &Farbe)
{
    const QColor F = DiffModus && DiffNeu ? Farben::Schwarz : Farbe;
    PanelTop->SetFarbe(F);
    PanelLeft->SetFarbe(F);
}

void TFAuftrag::SetzeTitel(bool Subunternehmer, int FaNr)
{
    QString Titel = "Auftragsbearbeitung";
    if ((VRec.AuftragStatus & 3) != 0 && (VRec.SendArtNr & 0x8000) != 0 && FaNr > 0) {
        Titel += " Austausch";
        PanelTop->SetSchriftFarbe(Farben::Gelb);
    } else {
        PanelTop->SetSchriftFarbe(Farben::Weiss);
        if (FaNr >= 99000) {
            const QString Netz; // the network's name is empty here
            Titel += " " + Netz + " Pickup";
            SetzeFarbe(Farben::Grau);
        } else {
            SetzeFarbe(Farben::Maroon);
        }
    }
    if (Subunternehmer)
        Titel += " (Subunternehmer)";
    PanelTop->SetCaption(Titel);
}

void TFAuftrag::ZeigeSeiten(bool Zeigen)
{
    PageControl1->setVisible(Zeigen);
    edRefAuftrag->setVisible(Zeigen);
    laRefAuftrag->setVisible(Zeigen);
    ButtonSonder->setEnabled(Zeigen);
}

bool TFAuftrag::AuftragOffen() const { return PageControl1->isVisibleTo(this); }

bool TFAuftrag::IstSeiteAktiv(int Seite) const
{
    QWidget *Page = Seite == 1 ? PageAbhol : Seite == 2 ? PageLiefern : nullptr;
    if (!Page || !AuftragOffen())
        return false;
    const int i = PageControl1->indexOf(Page);
    return PageControl1->isTabVisible(i) && PageControl1->currentIndex() == i;
}

bool TFAuftrag::NurPickupProdukte(int FaNr) const
{
    bool Zahl = false;
    const int Station = EditVS->text().left(4).toInt(&Zahl);
    if (!Zahl)
        return false;
    if (FaNr >= 99000)
        return true;
    return Station != 0 && DM && !DM->IstEigeneOderSubStation(Station) && EditVS->text().size() > 8;
}

void TFAuftrag::FuelleProduktListe(int FaNr)
{
    const QVector<int32_t> Nummern = NurPickupProdukte(FaNr)
                                         ? QVector<int32_t>{1, 7, 3, 8, 4}
                                         : QVector<int32_t>{0, 5, 1, 7, 2, 3, 8, 27, 28, 4, 10, 11, 6, 21};
    QStringList Namen;
    FillProduktItems(Namen, Nummern);
    const bool Alt = ComboBoxProdukt->blockSignals(true);
    ComboBoxProdukt->clear();
    ComboBoxProdukt->addItems(Namen);
    ComboBoxProdukt->setMaxVisibleItems(qMax(1, int(Namen.size())));
    ComboBoxProdukt->blockSignals(Alt);
}

static void LadeListe(QComboBox *Combo, const QStringList &Liste)
{
    Combo->clear();
    Combo->addItems(Liste);
    Combo->setMaxVisibleItems(qMax(1, qMin(int(Liste.size()), 20)));
}

void TFAuftrag::LadeProjektNrListe() { LadeListe(cbProjektNr, ProjektNrListe); }
void TFAuftrag::LadeBemerkungenListe() { LadeListe(cbBemerkung, BemerkungenListe); }

void TFAuftrag::PlatziereBlindButton(QWidget *, QWidget *Button)
{
    // the page layouts keep the small button at the right end of its name combo
    Button->setFixedHeight(EditLiefName->sizeHint().height());
}

// ---------------------------------------------------------------- lock and read-only states

void TFAuftrag::sbtnLockClick()
{
    if (AktMaStatus < 3) {
        sbtnLock->setChecked(VRec.Fixed);
        ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
        return;
    }
    SetzeSchutz(sbtnLock->isChecked());
    Geaendert = true;
    if (PageControl1->currentWidget() == PageAbhol)
        AbName->setFocus();
    else
        EditLiefName->setFocus();
}

void TFAuftrag::SetzeSchutz(bool Schutz)
{
    if (Schutz && (VRec.LiefLand.isEmpty() || VRec.LiefPlz.isEmpty() || VRec.KurierId == 0 || VRec.LiefStation < 1)) {
        ShowMessageBox("Sie können den Auftrag erst schützen,\r\nnachdem Sie Destination und Kurier erfasst haben !",
                       mtInformation, mbOK, 0);
        Schutz = false;
    }
    if (sbtnLock->isChecked() != Schutz)
        sbtnLock->setChecked(Schutz);
    sbtnLock->setText(Schutz ? "geschützt" : "frei");
    if (Schutz != VRec.Fixed) {
        VRec.Fixed = Schutz;
        SetReadOnly(EditLiefAnweisung->isReadOnly());
    }
}

void TFAuftrag::SetReadOnly(bool ReadOnly)
{
    const bool R = ReadOnly;
    const bool X = Austausch->isChecked();
    const bool S = R || X;
    const bool A = !R && X && (VRec.AuftragStatus & 2) != 0;
    const bool L = sbtnLock->isChecked();
    const bool F = VRec.Fixed;
    const QColor C1 = R ? Farben::Silber : Farben::Weiss;
    const QColor C2 = !S ? Farben::Weiss : R ? Farben::Silber : Farben::Gelb;
    const QColor C3 = A ? Farben::Weiss : C2;

    sbtnLock->setEnabled(!S && AktMaStatus >= 3);
    sbtnEScan->setEnabled(true);
    for (QWidget *W : std::initializer_list<QWidget *>{BtnKopie, ComboBoxSendeArt, AbName, AbName3, AbBitBtnDatum,
                                                        GroupBoxAuslieferung, PageControlDay, PanelAbholStat})
        W->setEnabled(!S);
    for (QWidget *W : std::initializer_list<QWidget *>{BitBtnAuftrDat2, BitBtnKundeChange})
        W->setEnabled(!S && !L);
    for (QWidget *W : std::initializer_list<QWidget *>{BitBtnKundenStamm, BtnEmpfaenger, BitBtnVScheine, BitBtnVSDruck,
                                                        bbtnScan1, BitBtnAbholDruck})
        W->setEnabled(!R);
    const QString EigenerAustausch =
        QString("%1").arg(VRec.AuftrStation, 4, 10, QChar('0')) + QString("%1").arg(AustauschNr, 8, 10, QChar('0'));
    BitBtnDelete->setEnabled(!R && VRec.AuftrNr != EigenerAustausch);
    ButtonHandPreis->setEnabled(!R && !L);
    laGrundpreis->Tag = !R && !L ? 1 : 0;
    for (QWidget *W : std::initializer_list<QWidget *>{ComboBoxProdukt, CheckBoxEigenesGebiet, AbLand, AbZeitVon,
                                                        AbZeitBis, AbholEigenesGebiet})
        W->setEnabled(!(S || F));
    Austausch->setEnabled(Austausch->isChecked() && (VRec.AuftragStatus & 2) != 0 ? false : !R);
    edRefAuftrag->setReadOnly(R || L);
    for (QLineEdit *E : {EditLiefAnsprech, EditLiefAdr})
        E->setReadOnly(R || (S && !A));
    for (QLineEdit *E : {EditLiefPlz, EditLiefOrt})
        E->setReadOnly(R || F || (S && !A));
    for (QLineEdit *E : {EditProjektNr, EditLiefAnweisung, EdLiefTel, EditBemerkung, AbTel, AbAnweisung})
        E->setReadOnly(R);
    for (QLineEdit *E : {AbAnsprech, AbAdr})
        E->setReadOnly(S);
    for (QLineEdit *E : {AbPLZ, Ab_Ort})
        E->setReadOnly(S || F);
    for (QWidget *W : std::initializer_list<QWidget *>{AbZeitVon, AbZeitBis, AbName, AbName3, AbAnsprech, AbAdr,
                                                        AbLand, AbPLZ, Ab_Ort, AbDatum})
        SetzeFeldFarbe(W, C2);
    for (QWidget *W : std::initializer_list<QWidget *>{AbTel, AbAnweisung, LiefDatum, EditProjektNr, cbProjektNr,
                                                        EditLiefAnweisung, EdLiefTel, EditBemerkung, cbBemerkung,
                                                        NumFieldGewicht, NumFieldAnzahl})
        SetzeFeldFarbe(W, C1);
    for (QWidget *W : std::initializer_list<QWidget *>{ComboBoxTerminVon, ComboBoxTerminBis, ComboBoxLand,
                                                        EditLiefName, EditLiefName3, EditLiefAnsprech, EditLiefAdr,
                                                        EditLiefPlz, EditLiefOrt})
        SetzeFeldFarbe(W, C3);
    NumFieldAnzahl->setReadOnly(R);
    NumFieldGewicht->setReadOnly(R);
    BtnKuStatLiefern->setVisible(!R);
    BtnKuStatLiefern->setEnabled(!R);
    BtnKuStatAbhol->setVisible(!R);
    PanelAbholStat->SetFarbe(X ? C2 : Farben::ButtonFace);
    for (QWidget *W : std::initializer_list<QWidget *>{BtnPreisListe, btnInfo, btnKeinExport})
        W->setEnabled(true);
    btnKeinExport->setVisible(HatSpalteVorgangStatus);
    // the data comparison's windows only show: no export mark, no confirmation entry
    if (DiffModus) {
        btnKeinExport->setEnabled(false);
        sbtnEScan->setEnabled(false);
    }
    // last: the lock keeps product, pick-up page and delivery fields untouchable
    for (QWidget *W : std::initializer_list<QWidget *>{
             GroupBoxProdukt, PageAbhol, EditLiefName, EditLiefName3, EditLiefAnsprech, EditLiefAdr, ComboBoxLand,
             EditLiefPlz, EditLiefOrt, ComboBoxTerminVon, ComboBoxTerminBis, LiefDatum, BitBtnLiefDatum,
             NumFieldAnzahl, NumFieldGewicht, EditLiefAnweisung, EdLiefTel, EditBemerkung, cbBemerkung, EditProjektNr,
             cbProjektNr, CheckBoxRechEmpf})
        W->setEnabled(!L);
}
