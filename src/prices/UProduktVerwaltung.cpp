#include "prices/UProduktVerwaltung.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/USonderLstg.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString Neu = QStringLiteral("- Neu -");
const QString Alle = QStringLiteral("- alle -");
const char *WoSatz = " WHERE KurierID = :Kurier AND ProduktId = :Nr AND Zonen = :Zonen";

int Zahl(const QString &T)
{
    bool Ok = false;
    const int Z = T.trimmed().toInt(&Ok);
    return Ok ? Z : 0;
}

} // namespace

TFProduktVerwaltung::TFProduktVerwaltung(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FProduktVerwaltung");
    setWindowTitle("Produktverwaltung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(820, 600);
    QFrame *Titel = MakeTitelPanel("Verwaltung der Produkte", this);

    // ---- choices ----
    CBKurier = new QComboBox(this);
    CBKurier->setObjectName("CBKurier");
    CBProdukt = new QComboBox(this);
    CBProdukt->setObjectName("CBProdukt");
    CBProdukt->setMinimumWidth(220);
    CBZone = new QComboBox(this);
    CBZone->setObjectName("CBZone");
    auto *Wahl = new QHBoxLayout;
    Wahl->addWidget(new QLabel("Kurier", this));
    Wahl->addWidget(CBKurier);
    Wahl->addWidget(new QLabel("Produkt", this));
    Wahl->addWidget(CBProdukt);
    Wahl->addWidget(new QLabel("Zonen", this));
    Wahl->addWidget(CBZone);
    Wahl->addStretch(1);

    // ---- data area ----
    PanelDaten = new QFrame(this);
    PanelDaten->setObjectName("PanelDaten");
    auto *G = new QGridLayout(PanelDaten);
    EdNr = new QLineEdit(PanelDaten);
    EdNr->setObjectName("EdNr");
    EdNr->setReadOnly(true);
    EdNr->setMaximumWidth(60);
    EdName = new QLineEdit(PanelDaten);
    EdName->setObjectName("EdName");
    EdName->setMaxLength(255);
    laGesperrt = new QLabel("Satz ist gesperrt !", this);
    laGesperrt->setObjectName("laGesperrt");
    SetzeSchriftFarbe(laGesperrt, Farben::Rot);
    BtnSperre = new QPushButton("Sperre aufheben", this);
    BtnSperre->setObjectName("BtnSperre");
    int Z = 0;
    G->addWidget(new QLabel("Produkt", PanelDaten), Z, 0);
    G->addWidget(EdNr, Z, 1);
    G->addWidget(EdName, Z, 2, 1, 3);
    ++Z;
    auto *Zonen = new QGroupBox("Zonen", PanelDaten);
    {
        auto *ZG = new QGridLayout(Zonen);
        CBZentrum = new QCheckBox("Zentrum", Zonen);
        CBPraerie = new QCheckBox("Prärie", Zonen);
        CBSonstige = new QCheckBox("sonstige", Zonen);
        CBFlaeche = new QCheckBox("Fläche", Zonen);
        CBInsel = new QCheckBox("Insel", Zonen);
        ZG->addWidget(CBZentrum, 0, 0);
        ZG->addWidget(CBPraerie, 0, 1);
        ZG->addWidget(CBSonstige, 0, 2);
        ZG->addWidget(CBFlaeche, 1, 0);
        ZG->addWidget(CBInsel, 1, 1);
    }
    G->addWidget(Zonen, Z++, 0, 1, 5);
    EdAnzahl = new TNumField("99", PanelDaten);
    EdAnzahl->setObjectName("EdAnzahl");
    EdGewicht = new TNumField("###.##", PanelDaten);
    EdGewicht->setObjectName("EdGewicht");
    G->addWidget(new QLabel("Anzahl max.", PanelDaten), Z, 0);
    G->addWidget(EdAnzahl, Z, 1);
    G->addWidget(new QLabel("0 = Keine Prüfung", PanelDaten), Z++, 2);
    G->addWidget(new QLabel("Gewicht max.", PanelDaten), Z, 0);
    G->addWidget(EdGewicht, Z, 1);
    G->addWidget(new QLabel("0 = Keine Prüfung", PanelDaten), Z++, 2);
    CBVon = NeueStundenListe("CBVon", 17, 8);
    CBBis = NeueStundenListe("CBBis", 17, 8);
    CBFenster = NeueStundenListe("CBFenster", 8, 1);
    CBVorgabe = NeueStundenListe("CBVorgabe", 17, 8);
    const struct {
        const char *Text;
        QComboBox *L;
        const char *Hinweis;
    } Zeiten[] = {{"Zustellung frühestens ab", CBVon, "0 = Jeder Termin ist OK"},
                  {"Zustellung spätestens bis", CBBis, "0 = Jeder Termin ist OK"},
                  {"Min. Zeitfenster für Zustellung", CBFenster, "0 = Keine Prüfung"},
                  {"Termin korrigieren auf", CBVorgabe, "0 = Auftragstermin nie ändern"}};
    for (const auto &T : Zeiten) {
        G->addWidget(new QLabel(T.Text, PanelDaten), Z, 0);
        G->addWidget(T.L, Z, 1);
        G->addWidget(new QLabel(T.Hinweis, PanelDaten), Z++, 2);
    }
    auto *Tage = new QGroupBox("An diesen Tagen darf geliefert werden", PanelDaten);
    {
        auto *TL = new QHBoxLayout(Tage);
        CBWerktag = new QCheckBox("Werktag", Tage);
        CBSamstag = new QCheckBox("Samstag", Tage);
        CBSonntag = new QCheckBox("Sonntag", Tage);
        CBFeiertag = new QCheckBox("Feiertag", Tage);
        for (QCheckBox *C : {CBWerktag, CBSamstag, CBSonntag, CBFeiertag})
            TL->addWidget(C);
    }
    G->addWidget(Tage, Z++, 0, 1, 5);
    auto *Opt = new QGroupBox("Optionen", PanelDaten);
    {
        auto *OL = new QHBoxLayout(Opt);
        CBAbholung = new QCheckBox("Produkt ist Abholung", Opt);
        CBMindest = new QCheckBox("Mindesttermin wählbar", Opt);
        OL->addWidget(CBAbholung);
        OL->addWidget(CBMindest);
    }
    G->addWidget(Opt, Z++, 0, 1, 5);
    EdSonder = new QLineEdit(PanelDaten);
    EdSonder->setObjectName("EdSonder");
    EdSonder->setReadOnly(true);
    BtnSonder = new QPushButton("...", PanelDaten);
    BtnSonder->setObjectName("BtnSonder");
    G->addWidget(new QLabel("Sonderleistungen", PanelDaten), Z, 0);
    G->addWidget(EdSonder, Z, 1);
    G->addWidget(BtnSonder, Z, 2, Qt::AlignLeft);
    G->addWidget(new QLabel("Diese Sonderleistungen sind möglich", PanelDaten), Z++, 3);
    CBInland = new QComboBox(PanelDaten);
    CBInland->setObjectName("CBInland");
    CBInland->addItems({"Ja", "Nein"});
    G->addWidget(new QLabel("Nur im Inland", PanelDaten), Z, 0);
    G->addWidget(CBInland, Z, 1);
    G->addWidget(new QLabel("Auslieferung nur in Deutschland möglich", PanelDaten), Z++, 2, 1, 3);
    const char *MassNamen[] = {"EdLaenge1", "EdBreite1", "EdHoehe1", "EdLaenge2", "EdBreite2", "EdHoehe2"};
    BtnMass1 = new QPushButton("X", PanelDaten);
    BtnMass2 = new QPushButton("X", PanelDaten);
    G->addWidget(new QLabel("Länge x Breite x Höhe in cm", PanelDaten), Z++, 1, 1, 3);
    for (int s = 0; s < 2; ++s) {
        G->addWidget(new QLabel(QString("Volumengewicht %1").arg(s + 1), PanelDaten), Z, 0);
        auto *H = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            EdMass[s * 3 + i] = new TNumField("####", PanelDaten);
            EdMass[s * 3 + i]->setObjectName(MassNamen[s * 3 + i]);
            H->addWidget(EdMass[s * 3 + i]);
        }
        H->addWidget(s == 0 ? BtnMass1 : BtnMass2);
        G->addLayout(H, Z++, 1, 1, 3);
    }
    G->setColumnStretch(4, 1);

    // ---- buttons at the left ----
    BtnKill = new QPushButton("Löschen", this);
    BtnKill->setObjectName("BtnKill");
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnEnde = new QPushButton("&Ende", this);
    BtnEnde->setObjectName("BtnEnde");
    QFrame *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QVBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnKill, BtnAbbrechen, BtnSpeichern, BtnEnde}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    KL->addStretch(1);

    auto *Rechts = new QVBoxLayout;
    Rechts->addLayout(Wahl);
    auto *Sperre = new QHBoxLayout;
    Sperre->addStretch(1);
    Sperre->addWidget(laGesperrt);
    Sperre->addWidget(BtnSperre);
    Rechts->addLayout(Sperre);
    Rechts->addWidget(PanelDaten, 1);
    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(Knoepfe);
    Mitte->addLayout(Rechts, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Titel);
    Haupt->addLayout(Mitte, 1);

    Controller = new TEntryController(this);

    // every edit of the data area marks the window changed
    for (QLineEdit *E : {static_cast<QLineEdit *>(EdName), static_cast<QLineEdit *>(EdAnzahl),
                         static_cast<QLineEdit *>(EdGewicht)})
        connect(E, &QLineEdit::textEdited, this, [this] { Aenderung(); });
    for (TNumField *M : EdMass)
        connect(M, &TNumField::Change, this, [this] { Aenderung(); });
    for (QCheckBox *C : {CBZentrum, CBFlaeche, CBPraerie, CBInsel, CBSonstige, CBWerktag, CBSamstag, CBSonntag,
                         CBFeiertag, CBAbholung, CBMindest})
        connect(C, &QCheckBox::clicked, this, [this] { Aenderung(); });
    for (QComboBox *L : {CBVon, CBBis, CBFenster, CBVorgabe, CBInland}) {
        connect(L, &QComboBox::currentTextChanged, this, [this] { Aenderung(); });
        if (L != CBInland)
            connect(L->lineEdit(), &QLineEdit::editingFinished, this, [this, L] { PruefeTermin(L); });
    }
    connect(BtnMass1, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 3; ++i)
            EdMass[i]->SetAsFloat(0);
    });
    connect(BtnMass2, &QPushButton::clicked, this, [this] {
        for (int i = 3; i < 6; ++i)
            EdMass[i]->SetAsFloat(0);
    });
    connect(BtnSonder, &QPushButton::clicked, this, [this] { BtnSonderClick(); });
    connect(BtnSperre, &QPushButton::clicked, this, [this] { BtnSperreClick(); });
    connect(BtnKill, &QPushButton::clicked, this, [this] { BtnKillClick(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { BtnAbbrechenClick(); });
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { Speichere(); });
    connect(BtnEnde, &QPushButton::clicked, this, [this] { BtnEndeClick(); });

    // FormCreate
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    FLaden = true;
    for (const KurierRec &K : KurierListe)
        CBKurier->addItem(K.Name);
    FLaden = false;
    LeereFelder();
    connect(CBKurier, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) CBKurierChange(); });
    connect(CBProdukt, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) CBProduktChange(); });
    connect(CBZone, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) CBZoneChange(); });
    if (CBKurier->count() > 0) {
        CBKurier->setCurrentIndex(0);
        CBKurierChange();
    }
}

TFProduktVerwaltung::~TFProduktVerwaltung()
{
    // the lock must not outlive the window
    if (GesperrtVonMir)
        SetSperre(0);
}

QComboBox *TFProduktVerwaltung::NeueStundenListe(const char *Name, int Bis, int Ab)
{
    auto *L = new QComboBox(PanelDaten);
    L->setObjectName(Name);
    L->setEditable(true);
    L->addItem("0");
    for (int h = Ab; h <= Bis; ++h)
        L->addItem(QString::number(h));
    return L;
}

void TFProduktVerwaltung::Aenderung()
{
    if (!FLaden)
        SetGeaendert(true);
}

void TFProduktVerwaltung::PruefeTermin(QComboBox *Liste)
{
    bool Ok = false;
    Liste->currentText().trimmed().toInt(&Ok);
    if (!Ok)
        ShowMessageBox("Der Termin ist ungültig !", mtInformation, mbOK);
}

QString TFProduktVerwaltung::GetickteZonen() const
{
    QString Z;
    const QPair<QCheckBox *, char> Boxen[] = {
        {CBZentrum, '1'}, {CBFlaeche, '2'}, {CBPraerie, '3'}, {CBInsel, '4'}, {CBSonstige, '9'}};
    for (const auto &B : Boxen)
        if (B.first->isChecked())
            Z += QChar(B.second);
    return Z;
}

int TFProduktVerwaltung::Tage() const
{
    return (CBWerktag->isChecked() ? 1 : 0) | (CBSamstag->isChecked() ? 2 : 0) | (CBSonntag->isChecked() ? 4 : 0) |
           (CBFeiertag->isChecked() ? 8 : 0);
}

// ---------------------------------------------------------------- choices

void TFProduktVerwaltung::CBKurierChange()
{
    if (!FrageSpeichern())
        return;
    Kurier = GetKurierID(CBKurier->currentText(), true);
    LadeProdukte();
    FLaden = true;
    CBProdukt->setCurrentIndex(CBProdukt->count() > 0 ? 0 : -1);
    FLaden = false;
    LeseProduktAuswahl();
    LadeZonen();
    LadeSatz();
}

void TFProduktVerwaltung::CBProduktChange()
{
    if (!FrageSpeichern())
        return;
    LeseProduktAuswahl();
    LadeZonen();
    LadeSatz();
}

void TFProduktVerwaltung::LadeProdukte()
{
    FLaden = true;
    CBProdukt->clear();
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT DISTINCT ProduktId, ProduktName FROM Produkte  WHERE KurierID = :Kurier "
                           "ORDER BY ProduktId",
                       {{"Kurier", Kurier}});
        for (; !Q->Eof(); Q->Next()) {
            const QString E =
                Q->FieldByName("ProduktId").AsString() + " " + Q->FieldByName("ProduktName").AsString().trimmed();
            if (CBProdukt->findText(E) < 0)
                CBProdukt->addItem(E);
        }
    } catch (const EDatabaseError &E) {
        ShowMessageBox("Fehler beim Einlesen der Produkte des Kuriers " + QString::number(Kurier) + ":\r\n" +
                           E.Message(),
                       mtError, mbCancel);
    }
    Q->Close();
    if (Kurier != KurierQov)
        CBProdukt->addItem(Neu);
    FLaden = false;
}

void TFProduktVerwaltung::LeseProduktAuswahl()
{
    if (CBProdukt->currentIndex() < 0) {
        ProduktNr = 0;
        ProduktName.clear();
        return;
    }
    const QString T = CBProdukt->currentText();
    const QRegularExpressionMatch M = QRegularExpression("^(\\d+)(.*)$").match(T);
    if (!M.hasMatch()) {
        ProduktNr = -1;
        ProduktName = T.trimmed();
        return;
    }
    ProduktNr = M.captured(1).toInt();
    ProduktName = M.captured(2).trimmed();
}

void TFProduktVerwaltung::LadeZonen()
{
    LeereFelder();
    FLaden = true;
    CBZone->clear();
    FreieZonen = "12349";
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT Zonen FROM Produkte  WHERE KurierId = :Kurier AND ProduktId = :Nr ORDER BY Zonen",
                       {{"Kurier", Kurier}, {"Nr", ProduktNr}});
        for (; !Q->Eof(); Q->Next()) {
            const QString Z = Q->FieldByName("Zonen").AsString();
            CBZone->addItem(Z);
            for (QChar C : Z)
                FreieZonen.remove(C);
        }
    } catch (const EDatabaseError &E) {
        ShowMessageBox("Fehler beim Lesen der Zonen:\r\n" + E.Message(), mtError, mbCancel);
    }
    Q->Close();
    if (!FreieZonen.isEmpty())
        CBZone->addItem(Neu);
    CBZone->setCurrentIndex(0);
    FLaden = false;
}

// ---------------------------------------------------------------- one row

void TFProduktVerwaltung::LeereFelder()
{
    FLaden = true;
    EdNr->setText("0");
    EdName->clear();
    EdAnzahl->SetAsFloat(0);
    EdGewicht->SetAsFloat(0);
    ZeigeZonen(QString());
    for (QComboBox *L : {CBVon, CBBis, CBFenster, CBVorgabe})
        L->setCurrentIndex(0);
    CBAbholung->setChecked(false);
    CBMindest->setChecked(false);
    for (QCheckBox *C : {CBWerktag, CBSamstag, CBSonntag, CBFeiertag})
        C->setChecked(true);
    EdSonder->setText(Alle);
    CBInland->setCurrentIndex(1);
    for (TNumField *M : EdMass)
        M->SetAsFloat(0);
    FLaden = false;
    Geaendert = true; // so that the refresh below runs
    SetGeaendert(false);
    BtnSpeichern->setVisible(false);
    BtnKill->setVisible(false);
}

void TFProduktVerwaltung::ZeigeZonen(const QString &Zonen)
{
    const QPair<QCheckBox *, QChar> Boxen[] = {
        {CBZentrum, '1'}, {CBFlaeche, '2'}, {CBPraerie, '3'}, {CBInsel, '4'}, {CBSonstige, '9'}};
    for (const auto &B : Boxen) {
        B.first->setChecked(Zonen.contains(B.second));
        B.first->setEnabled(B.first->isChecked() || FreieZonen.contains(B.second));
    }
}

void TFProduktVerwaltung::SetSperre(int Flag)
{
    if (SatzKurier <= 0 || !PanelDaten->isEnabled())
        return;
    if (Flag == 0 && !GesperrtVonMir)
        return;
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        const QVariantMap W{{"Kurier", SatzKurier}, {"Nr", SatzNr}, {"Zonen", SatzZonen}};
        if (Flag) {
            // only a row nobody holds; the count of changed rows tells
            SqlRun::Ausfuehren(*Q, QString("UPDATE Produkte  SET Locks = 1") + WoSatz + " AND (Locks = 0 OR Locks IS NULL)",
                               W);
            GesperrtVonMir = Q->RowsAffected() > 0;
        } else {
            SqlRun::Ausfuehren(*Q, QString("UPDATE Produkte  SET Locks = 0") + WoSatz, W);
            GesperrtVonMir = false;
        }
    } catch (const EDatabaseError &) {
        ShowMessageBox("Kann die Satzsperre im Produkt nicht löschen !", mtError, mbCancel);
    }
    Q->Close();
}

void TFProduktVerwaltung::LadeSatz()
{
    if (!FrageSpeichern())
        return;
    SetSperre(0);
    LeereFelder();
    FLaden = true;
    const bool NeuesProdukt = CBProdukt->currentText() == Neu;
    auto Q = SqlRun::EigeneQuery(*DM);
    if (NeuesProdukt) {
        try {
            SqlRun::Oeffne(*Q, "SELECT MAX(ProduktID) AS Neu FROM Produkte  WHERE KurierId = :Kurier", {{"Kurier", Kurier}});
            ProduktNr = Q->FieldByName("Neu").IsNull() ? 1 : Q->FieldByName("Neu").AsInteger() + 1;
        } catch (const EDatabaseError &) {
            ProduktNr = -1; // the number cannot be read
        }
        Q->Close();
        ProduktName.clear();
    } else {
        LeseProduktAuswahl();
    }
    EdNr->setText(QString::number(ProduktNr));
    PanelDaten->setEnabled(true);
    laGesperrt->setVisible(false);
    BtnSperre->setVisible(false);
    SatzKurier = Kurier;
    SatzNr = ProduktNr;
    SatzZonen = CBZone->currentText();
    try {
        SqlRun::Oeffne(*Q, QString("SELECT * FROM Produkte ") + WoSatz,
                       {{"Kurier", SatzKurier}, {"Nr", SatzNr}, {"Zonen", SatzZonen}});
        if (Q->IsEmpty()) {
            if (!NeuesProdukt)
                EdName->setText(ProduktName);
            ZeigeZonen(FreieZonen);
        } else {
            EdName->setText(Q->FieldByName("ProduktName").AsString());
            EdAnzahl->SetAsFloat(Q->FieldByName("MaxAnzahl").AsInteger());
            EdGewicht->SetAsFloat(Q->FieldByName("MaxGewicht").AsFloat());
            ZeigeZonen(Q->FieldByName("Zonen").AsString());
            // a stored hour that its list lacks is shown and kept
            const QPair<QComboBox *, const char *> Stunden[] = {
                {CBVon, "MinTermin"}, {CBBis, "MaxTermin"}, {CBFenster, "ZeitFenster"}, {CBVorgabe, "TerminVorgabe"}};
            for (const auto &S : Stunden)
                S.first->setCurrentText(QString::number(Q->FieldByName(S.second).AsInteger()));
            const int Tg = Q->FieldByName("SonderTage").AsInteger();
            CBWerktag->setChecked(Tg & 1);
            CBSamstag->setChecked(Tg & 2);
            CBSonntag->setChecked(Tg & 4);
            CBFeiertag->setChecked(Tg & 8);
            const int Op = Q->FieldByName("Optionen").AsInteger();
            CBAbholung->setChecked(Op & 1);
            CBMindest->setChecked(Op & 2);
            const int Sl = Q->FieldByName("SonderLstg").AsInteger();
            EdSonder->setText(Sl == AlleSonderLstg ? Alle : QString::number(Sl));
            CBInland->setCurrentIndex(Q->FieldByName("Inland").AsBoolean() ? 0 : 1);
            const char *Mass[] = {"LaengeCM1", "BreiteCM1", "HoeheCM1", "LaengeCM2", "BreiteCM2", "HoeheCM2"};
            for (int i = 0; i < 6; ++i)
                EdMass[i]->SetAsFloat(Q->FieldByName(Mass[i]).AsInteger());
            if (Q->FieldByName("Locks").AsInteger() == 0) {
                Q->Close();
                SetSperre(1);
            }
            if (!GesperrtVonMir) {
                PanelDaten->setEnabled(false);
                laGesperrt->setVisible(true);
                BtnSperre->setVisible(true);
            }
        }
    } catch (const EDatabaseError &E) {
        qWarning("Produktverwaltung: Satz nicht lesbar: %s", qPrintable(E.Message()));
    }
    Q->Close();
    FLaden = false;
    Geaendert = true;
    SetGeaendert(false);
    EdName->setReadOnly(!(NeuesProdukt && Kurier != KurierQov));
    EdName->setFocus();
}

void TFProduktVerwaltung::SetGeaendert(bool Flag)
{
    if (Flag == Geaendert)
        return;
    Geaendert = Flag;
    BtnAbbrechen->setVisible(Flag);
    BtnSpeichern->setVisible(Flag || CBProdukt->currentText() == Neu || CBZone->currentText() == Neu);
    BtnKill->setVisible(PanelDaten->isEnabled());
}

bool TFProduktVerwaltung::FrageSpeichern()
{
    if (!Geaendert)
        return true;
    const int A = ShowMessageBox("Möchten Sie Ihre Änderungen jetzt speichern ?", mtConfirmation, mbYes | mbNo | mbCancel);
    if (A == mrYes)
        return Speichere();
    if (A != mrNo)
        return false;
    SetSperre(0);
    SetGeaendert(false);
    return true;
}

bool TFProduktVerwaltung::Speichere()
{
    const QString Zonen = GetickteZonen();
    if (Zonen.isEmpty()) {
        ShowMessageBox("Sie müssen mindestens eine Zone markieren !", mtInformation, mbOK);
        return false;
    }
    if (Tage() == 0) {
        ShowMessageBox("An irgendeinem Wochentag muss die Lieferung möglich sein !", mtInformation, mbOK);
        return false;
    }
    const int Von = Zahl(CBVon->currentText()), Bis = Zahl(CBBis->currentText()),
              Fenster = Zahl(CBFenster->currentText()), Vorgabe = Zahl(CBVorgabe->currentText());
    if (Vorgabe > 0 && Vorgabe < Bis) {
        ShowMessageBox("Der Vorgabe-Termin kann nicht vor dem max. Liefertermin liegen !", mtInformation, mbOK);
        return false;
    }
    if (Von > 0 && Bis > 0 && Bis < Von) {
        ShowMessageBox("Ungültige Angaben für Zustellung von-bis !", mtInformation, mbOK);
        return false;
    }
    if (Fenster > 0 && Von > 0 && Bis > 0 && Bis - Von < Fenster) {
        ShowMessageBox("Das Zeitfenster ist zu groß !", mtInformation, mbOK);
        return false;
    }
    QVariantMap W{{"Kurier", SatzKurier},
                  {"Nr", SatzNr},
                  {"Zonen", SatzZonen},
                  {"NeuZonen", Zonen},
                  {"Name", EdName->text()},
                  {"MaxAnzahl", EdAnzahl->AsInteger()},
                  {"MaxGewicht", EdGewicht->AsFloat()},
                  {"MinTermin", Von},
                  {"MaxTermin", Bis},
                  {"ZeitFenster", Fenster},
                  {"TerminVorgabe", Vorgabe},
                  {"SonderTage", Tage()},
                  {"SonderLstg", EdSonder->text() == Alle ? AlleSonderLstg : Zahl(EdSonder->text())},
                  {"Optionen", (CBAbholung->isChecked() ? 1 : 0) + (CBMindest->isChecked() ? 2 : 0)},
                  {"Inland", CBInland->currentIndex() == 0 ? 1 : 0},
                  {"ReplId", GetReplId(0)},
                  {"SubModId", GetSubModId()}};
    const char *Mass[] = {"LaengeCM1", "BreiteCM1", "HoeheCM1", "LaengeCM2", "BreiteCM2", "HoeheCM2"};
    for (int i = 0; i < 6; ++i)
        W.insert(Mass[i], EdMass[i]->AsInteger());
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, QString("SELECT KurierID FROM Produkte ") + WoSatz, W);
        const bool Vorhanden = !Q->IsEmpty();
        Q->Close();
        if (!Vorhanden) {
            SqlRun::Ausfuehren(
                *Q,
                "INSERT INTO Produkte (KurierID, ProduktId, Zonen, ProduktName ,MaxAnzahl, MaxGewicht  ,MinTermin, "
                "MaxTermin, ZeitFenster, TerminVorgabe  ,SonderTage, SonderLstg, Optionen, Inland  ,LaengeCM1, "
                "BreiteCM1, HoeheCM1  ,LaengeCM2, BreiteCM2, HoeheCM2  ,Locks, ReplID, SubModId)  VALUES (:Kurier, "
                ":Nr, :NeuZonen, :Name, :MaxAnzahl, :MaxGewicht, :MinTermin, :MaxTermin, :ZeitFenster, "
                ":TerminVorgabe, :SonderTage, :SonderLstg, :Optionen, :Inland, :LaengeCM1, :BreiteCM1, :HoeheCM1, "
                ":LaengeCM2, :BreiteCM2, :HoeheCM2, 0, :ReplId, :SubModId)",
                W);
        } else {
            SqlRun::Ausfuehren(*Q,
                               "UPDATE Produkte  SET  ProduktId = :Nr, Zonen = :NeuZonen, ProduktName = :Name, "
                               "MaxAnzahl = :MaxAnzahl, MaxGewicht = :MaxGewicht, MinTermin = :MinTermin, "
                               "MaxTermin = :MaxTermin, ZeitFenster = :ZeitFenster, TerminVorgabe = :TerminVorgabe, "
                               "SonderTage = :SonderTage, SonderLstg = :SonderLstg, Optionen = :Optionen, "
                               "Inland = :Inland, LaengeCM1 = :LaengeCM1, BreiteCM1 = :BreiteCM1, HoeheCM1 = :HoeheCM1, "
                               "LaengeCM2 = :LaengeCM2, BreiteCM2 = :BreiteCM2, HoeheCM2 = :HoeheCM2, Locks = 0, "
                               "ReplID = :ReplId, SubModId = :SubModId" +
                                   QString(WoSatz),
                               W);
        }
    } catch (const EDatabaseError &E) {
        Q->Close();
        ShowMessageBox("Fehler beim Update der Produkte:\r\n" + E.Message(), mtError, mbCancel);
        return false;
    }
    Q->Close();
    GesperrtVonMir = false; // the row was written with Locks 0
    if (SatzKurier == KurierQov)
        DM->LadeProduktListe();
    ProduktNr = SatzNr;
    ProduktName = EdName->text().trimmed();
    FLaden = true;
    SetGeaendert(false);
    FLaden = false;
    AktualisiereProdukt();
    return true;
}

void TFProduktVerwaltung::AktualisiereProdukt()
{
    const QString Eintrag = QString::number(ProduktNr) + " " + ProduktName;
    LadeProdukte();
    FLaden = true;
    CBProdukt->setCurrentIndex(qMax(0, CBProdukt->findText(Eintrag)));
    FLaden = false;
    LeseProduktAuswahl();
    LadeZonen();
    LadeSatz();
}

// ---------------------------------------------------------------- buttons

void TFProduktVerwaltung::BtnKillClick()
{
    if (ShowMessageBox("Möchten Sie diesen Satz wirklich löschen ?", mtConfirmation, mbYes | mbNo | mbCancel) != mrYes)
        return;
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Ausfuehren(*Q, QString("DELETE FROM Produkte ") + WoSatz,
                           {{"Kurier", SatzKurier}, {"Nr", SatzNr}, {"Zonen", SatzZonen}});
        GesperrtVonMir = false;
        if (SatzKurier == KurierQov)
            DM->LadeProduktListe();
        Geaendert = false;
        AktualisiereProdukt();
    } catch (const EDatabaseError &E) {
        ShowMessageBox("Fehler beim Löschen des Produktes:\r\n" + E.Message(), mtError, mbCancel);
    }
    Q->Close();
}

void TFProduktVerwaltung::BtnAbbrechenClick()
{
    if (FrageSpeichern())
        LadeSatz();
}

void TFProduktVerwaltung::BtnEndeClick()
{
    if (!FrageSpeichern())
        return;
    SetSperre(0);
    QDialog::done(mrOk);
}

void TFProduktVerwaltung::reject()
{
    SetSperre(0);
    QDialog::done(mrCancel);
}

void TFProduktVerwaltung::BtnSonderClick()
{
    QString Maske = EdSonder->text() == Alle ? QString::number(AlleSonderLstg) : EdSonder->text();
    if (!ShowSonderLstgText(Maske))
        return;
    EdSonder->setText(Zahl(Maske) == AlleSonderLstg ? Alle : Maske);
    SetGeaendert(true);
}

void TFProduktVerwaltung::BtnSperreClick()
{
    if (ShowMessageBox("Möchten Sie die Sperre dieses Satzes aufheben ?", mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Ausfuehren(*Q, QString("UPDATE Produkte  SET Locks = 0") + WoSatz,
                           {{"Kurier", SatzKurier}, {"Nr", SatzNr}, {"Zonen", SatzZonen}});
    } catch (const EDatabaseError &) {
        ShowMessageBox("Kann die Satzsperre im Produkt nicht löschen !", mtError, mbCancel);
    }
    Q->Close();
    Geaendert = false;
    LadeSatz();
}

void ShowProduktVerwaltung()
{
    TFProduktVerwaltung F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFProduktVerwaltung";
    Rec.caption = F.windowTitle();
    Rec.text = "Verwaltung der Produkte";
    DialogSeam::Exec(&F, Rec);
}
