#include "prices/UPreisverwaltung.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString NeuerSatz = QStringLiteral("Neuer Satz");
const char *KostenSpalten[3] = {"Linie", "Clearing", "Ausliefern"};

QString Kg(double Wert) { return QLocale(QLocale::German, QLocale::Germany).toString(Wert, 'f', 2); }

QString ZoneZiffer(const QString &Name)
{
    if (Name == "Zentrum")
        return "1";
    if (Name == "Fläche")
        return "2";
    if (Name == "Prärie")
        return "3";
    if (Name == "Insel")
        return "4";
    return "0";
}

double Betrag(const QString &T)
{
    bool Ok = false;
    const double W = QLocale(QLocale::German, QLocale::Germany).toDouble(T.trimmed(), &Ok);
    if (Ok)
        return W;
    const double W2 = T.trimmed().toDouble(&Ok);
    return Ok ? W2 : 0;
}

} // namespace

TFPreisverwaltung::TFPreisverwaltung(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPreisverwaltung");
    setWindowTitle("FPreisverwaltung");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(760, 560);
    QFrame *Titel = MakeTitelPanel("Preisverwaltung", this);

    CBKurier = new QComboBox(this);
    CBKurier->setObjectName("CBKurier");
    cbLand = new QComboBox(this);
    cbLand->setObjectName("cbLand");
    CBProdukt = new QComboBox(this);
    CBProdukt->setObjectName("CBProdukt");
    CBProdukt->setMinimumWidth(180);
    CBZone = new QComboBox(this);
    CBZone->setObjectName("CBZone");
    CBGewichte = new QComboBox(this);
    CBGewichte->setObjectName("CBGewichte");
    CBGewichte->setMinimumWidth(160);
    auto *Wahl = new QGridLayout;
    const QPair<const char *, QComboBox *> Wahlen[] = {
        {"Kurier", CBKurier}, {"Land", cbLand}, {"Produkt", CBProdukt}, {"Zone", CBZone}, {"Gewichtsklasse", CBGewichte}};
    int Sp = 0;
    for (const auto &W : Wahlen) {
        Wahl->addWidget(new QLabel(W.first, this), 0, Sp);
        Wahl->addWidget(W.second, 1, Sp++);
    }

    PanelDaten = new QFrame(this);
    PanelDaten->setObjectName("PanelDaten");
    auto *G = new QGridLayout(PanelDaten);
    auto Feld = [this](const char *Name) {
        auto *F = new TNumField("###.##", PanelDaten);
        F->setObjectName(Name);
        connect(F, &QLineEdit::textEdited, this, [this] { FeldGeaendert = true; });
        return F;
    };
    EdVon = Feld("EdVon");
    EdVon->setReadOnly(true);
    EdBis = Feld("EdBis");
    EdBis->SetBereich(0, 999);
    EdPreisKg = Feld("EdPreisKg");
    EdPauschale = Feld("EdPauschale");
    EdSamstag = Feld("EdSamstag");
    EdSonntag = Feld("EdSonntag");
    EdFeiertag = Feld("EdFeiertag");
    int Z = 0;
    G->addWidget(new QLabel("Gewicht", PanelDaten), Z, 0);
    G->addWidget(EdVon, Z, 1);
    G->addWidget(new QLabel("bis", PanelDaten), Z, 2);
    G->addWidget(EdBis, Z, 3);
    G->addWidget(new QLabel("kg", PanelDaten), Z++, 4);
    G->addWidget(new QLabel("Preis je kg", PanelDaten), Z, 0);
    G->addWidget(EdPreisKg, Z++, 1);
    G->addWidget(new QLabel("Gewichtspauschale", PanelDaten), Z, 0);
    G->addWidget(EdPauschale, Z++, 1);
    const char *KostenTexte[3] = {"Linie", "Clearing", "Auslieferkosten"};
    for (int i = 0; i < 3; ++i) {
        EdKosten[i] = new QLineEdit(PanelDaten);
        EdKosten[i]->setObjectName(QString("Ed%1").arg(KostenSpalten[i]));
        CBProzent[i] = new QCheckBox("Angabe ist prozentual", PanelDaten);
        CBProzent[i]->setObjectName(QString("CBProzent%1").arg(i + 1));
        G->addWidget(new QLabel(KostenTexte[i], PanelDaten), Z, 0);
        G->addWidget(EdKosten[i], Z, 1);
        G->addWidget(CBProzent[i], Z++, 2, 1, 3);
        connect(EdKosten[i], &QLineEdit::textEdited, this, [this] { TexteGeaendert = true; });
        connect(CBProzent[i], &QCheckBox::clicked, this, [this] {
            TexteGeaendert = true;
            PruefeProzentFelder();
        });
    }
    G->addWidget(new QLabel("Aufschläge", PanelDaten), Z++, 0);
    const QPair<const char *, TNumField *> Auf[] = {{"Samstag", EdSamstag}, {"Sonntag", EdSonntag}, {"Feiertag", EdFeiertag}};
    for (const auto &A : Auf) {
        G->addWidget(new QLabel(A.first, PanelDaten), Z, 0);
        G->addWidget(A.second, Z++, 1);
    }
    G->addWidget(new QLabel("Termine", PanelDaten), Z++, 0);
    for (int i = 0; i < 5; ++i) {
        CBTermin[i] = new QComboBox(PanelDaten);
        CBTermin[i]->setObjectName(QString("CBTermin%1").arg(i + 1));
        CBTermin[i]->addItem(QString());
        for (int h = 8; h <= 17; ++h)
            CBTermin[i]->addItem(QString::number(h));
        EdTerminPreis[i] = Feld(qPrintable(QString("EdTerminPreis%1").arg(i + 1)));
        G->addWidget(CBTermin[i], Z, 0);
        G->addWidget(EdTerminPreis[i], Z++, 1);
        connect(CBTermin[i], &QComboBox::currentIndexChanged, this, [this, i](int Idx) {
            EdTerminPreis[i]->setVisible(Idx > 0);
            if (!FLaden)
                FeldGeaendert = true;
        });
    }
    G->setColumnStretch(5, 1);
    connect(EdBis, &QLineEdit::editingFinished, this, [this] {
        if (EdBis->AsFloat() == 0)
            EdBis->SetAsFloat(999);
    });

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
    Rechts->addWidget(PanelDaten, 1);
    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(Knoepfe);
    Mitte->addLayout(Rechts, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Titel);
    Haupt->addLayout(Mitte, 1);
    Controller = new TEntryController(this);

    connect(BtnKill, &QPushButton::clicked, this, [this] { BtnKillClick(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { BtnAbbrechenClick(); });
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { Speichere(); });
    connect(BtnEnde, &QPushButton::clicked, this, [this] { BtnEndeClick(); });

    // FormCreate
    ScaleFormToScreen(this);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);
    QuPreis.SetDatabaseName(DM->DatabaseTWName);
    QuPreis.SetUpdateTable("PreisTab");
    QuPreis.SetKeyFields({"KurierId", "Land", "Produkt", "Zone", "VonKg", "BisKg"});
    FLaden = true;
    for (const KurierRec &K : KurierListe)
        CBKurier->addItem(K.Name);
    cbLand->addItems(DM->LandKennListe);
    if (cbLand->findText("D") < 0)
        cbLand->insertItem(0, "D");
    cbLand->setCurrentText("D");
    FLaden = false;
    FuelleZonen("D");
    LeereDaten();
    connect(CBKurier, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) CBKurierChange(); });
    connect(cbLand, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) cbLandChange(); });
    connect(CBProdukt, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) CBProduktChange(); });
    connect(CBZone, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) CBZoneChange(); });
    connect(CBGewichte, &QComboBox::currentIndexChanged, this, [this] { if (!FLaden) CBGewichteChange(); });
    CBGewichte->installEventFilter(this);
    if (CBKurier->count() > 0) {
        FLaden = true;
        CBKurier->setCurrentIndex(0);
        FLaden = false;
        CBKurierChange();
    }
}

QString TFPreisverwaltung::Land() const { return cbLand->currentText().trimmed(); }

QString TFPreisverwaltung::BaueWhere(bool MitKlasse, QVariantMap &W) const
{
    W.insert("Kurier", Kurier);
    W.insert("Land", Land());
    W.insert("Produkt", Produkt);
    W.insert("Zone", Zone);
    QString S = " WHERE KurierId = :Kurier AND Land = :Land AND Produkt = :Produkt AND Zone = :Zone";
    if (MitKlasse) {
        S += " AND VonKg = :VonKg AND BisKg = :BisKg";
        W.insert("VonKg", Von);
        W.insert("BisKg", Bis);
    }
    return S;
}

void TFPreisverwaltung::FuelleZonen(const QString &L)
{
    FLaden = true;
    CBZone->clear();
    CBZone->addItems(L == "D" ? QStringList{"Zentrum", "Prärie", "Fläche"}
                              : QStringList{"Zentrum", "Prärie", "Fläche", "Insel"});
    CBZone->setCurrentIndex(0);
    FLaden = false;
}

void TFPreisverwaltung::CBKurierChange()
{
    Kurier = GetKurierID(CBKurier->currentText(), true);
    FLaden = true;
    CBProdukt->clear();
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT DISTINCT ProduktName FROM Produkte  WHERE KurierId = :Kurier ORDER BY ProduktName",
                       {{"Kurier", Kurier}});
        for (; !Q->Eof(); Q->Next())
            CBProdukt->addItem(Q->FieldByName("ProduktName").AsString());
        Q->Close();
    } catch (const EDatabaseError &E) {
        Q->Close();
        FLaden = false;
        ShowMessageBox("Fehler beim Lesen der Produkte:\r\n" + E.Message(), mtError, mbCancel);
        LeereDaten();
        return;
    }
    CBProdukt->setCurrentIndex(CBProdukt->count() > 0 ? 0 : -1);
    FLaden = false;
    CBProduktChange();
}

void TFPreisverwaltung::CBProduktChange()
{
    QString Zonen;
    Produkt = -1;
    if (CBProdukt->currentIndex() >= 0) {
        auto Q = SqlRun::EigeneQuery(*DM);
        try {
            SqlRun::Oeffne(*Q, "SELECT ProduktId, Zonen FROM Produkte WHERE KurierId = :Kurier AND   ProduktName = :Name",
                           {{"Kurier", Kurier}, {"Name", CBProdukt->currentText()}});
            if (!Q->IsEmpty()) {
                Produkt = Q->FieldByName("ProduktId").AsInteger();
                for (; !Q->Eof(); Q->Next())
                    Zonen += Q->FieldByName("Zonen").AsString();
            }
        } catch (const EDatabaseError &) {
            Produkt = -1; // reported below
        }
        Q->Close();
        if (Produkt < 0)
            ShowMessageBox("Das gewählte Produkt ist ungültig !", mtError, mbCancel);
    }
    FLaden = true;
    CBZone->clear();
    const QPair<char, const char *> Folge[] = {{'1', "Zentrum"}, {'3', "Prärie"}, {'2', "Fläche"}, {'4', "Insel"}};
    for (const auto &F : Folge)
        if (Zonen.contains(QChar(F.first)))
            CBZone->addItem(F.second);
    CBZone->setCurrentIndex(CBZone->count() > 0 ? 0 : -1);
    FLaden = false;
    CBZoneChange();
}

void TFPreisverwaltung::CBZoneChange()
{
    Zone = CBZone->currentIndex() < 0 ? QString("0") : ZoneZiffer(CBZone->currentText());
    LadeGewichtsklassen();
}

void TFPreisverwaltung::cbLandChange()
{
    FuelleZonen(Land());
    Zone = ZoneZiffer(CBZone->currentText());
    LadeGewichtsklassen();
}

void TFPreisverwaltung::LadeGewichtsklassen()
{
    FLaden = true;
    CBGewichte->clear();
    QVariantMap W;
    const QString Wo = BaueWhere(false, W);
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT VonKg, BisKg FROM PreisTab " + Wo + " ORDER BY VonKg", W);
        for (; !Q->Eof(); Q->Next()) {
            const double V = Q->FieldByName("VonKg").AsFloat(), B = Q->FieldByName("BisKg").AsFloat();
            // the entry carries its bounds; the text is only shown
            CBGewichte->addItem(Kg(V) + " - " + Kg(B) + " kg", QVariantList{V, B});
        }
    } catch (const EDatabaseError &E) {
        ShowMessageBox("Fehler beim Lesen der Gewichtsklassen:\r\n" + E.Message(), mtError, mbCancel);
    }
    Q->Close();
    CBGewichte->addItem(NeuerSatz);
    CBGewichte->setCurrentIndex(0);
    FLaden = false;
    CBGewichteChange();
}

bool TFPreisverwaltung::eventFilter(QObject *Obj, QEvent *Ev)
{
    // after "Abbrechen" the row comes back when the user moves on from the class choice;
    // its own list and a message box in front are no leaving
    if (Obj == CBGewichte && Ev->type() == QEvent::FocusOut && !FLaden && PanelDaten->isHidden()) {
        const Qt::FocusReason Grund = static_cast<QFocusEvent *>(Ev)->reason();
        if (Grund == Qt::TabFocusReason || Grund == Qt::BacktabFocusReason || Grund == Qt::MouseFocusReason ||
            Grund == Qt::ShortcutFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (PanelDaten->isHidden())
                    LadePreisSatz();
            });
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFPreisverwaltung::CBGewichteChange()
{
    if (CBGewichte->currentIndex() < 0)
        Von = Bis = 0;
    else
        LeseGewichtsklasse(CBGewichte->currentIndex());
    LadePreisSatz();
}

bool TFPreisverwaltung::LeseGewichtsklasse(int Index)
{
    if (CBGewichte->itemText(Index) != NeuerSatz) {
        NeueKlasse = false;
        const QVariantList B = CBGewichte->itemData(Index).toList();
        Von = B.value(0).toDouble();
        Bis = B.value(1).toDouble();
        return Bis > 0;
    }
    NeueKlasse = true;
    Bis = 999;
    QVariantMap W;
    const QString Wo = BaueWhere(false, W);
    auto Q = SqlRun::EigeneQuery(*DM);
    bool Ok = true;
    try {
        SqlRun::Oeffne(*Q, "SELECT MAX(BisKg) AS Kg FROM PreisTab" + Wo, W);
        Von = Q->IsEmpty() ? 0 : Q->FieldByName("Kg").AsFloat();
    } catch (const EDatabaseError &) {
        Von = 0; // the group cannot be read: a class from 0
        Ok = false;
    }
    Q->Close();
    return Ok;
}

void TFPreisverwaltung::LeereDaten()
{
    PanelDaten->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        EdKosten[i]->setText("0");
        CBProzent[i]->setChecked(false);
    }
    PruefeProzentFelder();
    TexteGeaendert = false;
    FeldGeaendert = false;
    ZeigeKnoepfe();
}

void TFPreisverwaltung::ZeigeKnoepfe()
{
    const bool Offen = QuPreis.Active();
    for (QPushButton *B : {BtnKill, BtnSpeichern, BtnAbbrechen})
        B->setVisible(Offen);
}

void TFPreisverwaltung::LadePreisSatz()
{
    LeereDaten();
    auto Fehler = [this](const QString &Text, QWidget *Fokus) {
        ShowMessageBox(Text, mtError, mbCancel);
        Fokus->setFocus();
    };
    if (Kurier <= 0)
        return Fehler("Bitte wählen Sie einen Kurier aus !", CBKurier);
    if (CBProdukt->currentIndex() < 0)
        return Fehler("Bitte wählen Sie ein Produkt aus !", CBProdukt);
    if (CBGewichte->currentIndex() < 0)
        return Fehler("Die Gewichtsklasse ist ungültig !", CBGewichte);
    if (Von > Bis)
        return Fehler("Die Gewichtsklasse ist ungültig !", EdBis);
    FLaden = true;
    try {
        if (QuPreis.State() == dsEdit || QuPreis.State() == dsInsert)
            QuPreis.Cancel();
        QVariantMap W;
        SqlRun::Oeffne(QuPreis, "SELECT * FROM PreisTab" + BaueWhere(true, W), W);
        if (QuPreis.IsEmpty() != NeueKlasse)
            throw EDatabaseError("Die Preistabelle wurde zwischenzeitlich geändert !");
        EdVon->SetAsFloat(Von);
        EdBis->SetAsFloat(Bis);
        if (NeueKlasse) {
            QuPreis.Append();
            for (TNumField *F : {EdPreisKg, EdPauschale, EdSamstag, EdSonntag, EdFeiertag})
                F->SetAsFloat(0);
            for (int i = 0; i < 5; ++i) {
                CBTermin[i]->setCurrentIndex(0);
                EdTerminPreis[i]->SetAsFloat(0);
            }
            UebernehmeLetztenSatz();
            BtnSpeichern->setText("&Anlegen");
        } else {
            QuPreis.Edit();
            const QPair<TNumField *, const char *> Felder[] = {{EdPreisKg, "PreisKg"},   {EdPauschale, "Pauschale"},
                                                               {EdSamstag, "Samstag"},   {EdSonntag, "Sonntag"},
                                                               {EdFeiertag, "Feiertag"}};
            for (const auto &F : Felder)
                F.first->SetAsFloat(QuPreis.FieldByName(F.second).AsFloat());
            for (int i = 0; i < 5; ++i) {
                const int H = QuPreis.FieldByName(QString("Termin%1").arg(i + 1)).AsInteger();
                CBTermin[i]->setCurrentIndex(qMax(0, CBTermin[i]->findText(H > 0 ? QString::number(H) : QString())));
                EdTerminPreis[i]->SetAsFloat(QuPreis.FieldByName(QString("TerminPreis%1").arg(i + 1)).AsFloat());
            }
            for (int i = 0; i < 3; ++i) {
                const QString T = QuPreis.FieldByName(KostenSpalten[i]).AsString();
                CBProzent[i]->setChecked(T.contains('%'));
                const QString Zahl = T.contains('%') ? T.left(T.indexOf('%')).trimmed() : T.trimmed();
                EdKosten[i]->setText(QLocale(QLocale::German, QLocale::Germany).toString(Betrag(Zahl)));
            }
            BtnSpeichern->setText("&Speichern");
        }
        for (int i = 0; i < 5; ++i)
            EdTerminPreis[i]->setVisible(CBTermin[i]->currentIndex() > 0);
        PruefeProzentFelder();
        PanelDaten->setVisible(true);
        TexteGeaendert = false;
        FeldGeaendert = false;
    } catch (const EDatabaseError &E) {
        if (QuPreis.State() == dsEdit || QuPreis.State() == dsInsert)
            QuPreis.Cancel();
        QuPreis.Close();
        ShowMessageBox("Fehler beim Suchen nach Preisen:\r\n" + E.Message(), mtError, mbCancel);
    }
    FLaden = false;
    ZeigeKnoepfe();
}

void TFPreisverwaltung::UebernehmeLetztenSatz()
{
    QVariantMap W;
    const QString Wo = BaueWhere(false, W);
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT * FROM PreisTab" + Wo + " ORDER BY VonKg DESC", W);
        if (!Q->IsEmpty()) {
            EdPreisKg->SetAsFloat(Q->FieldByName("PreisKg").AsFloat());
            EdPauschale->SetAsFloat(Q->FieldByName("Pauschale").AsFloat());
            EdSamstag->SetAsFloat(Q->FieldByName("Samstag").AsFloat());
            EdSonntag->SetAsFloat(Q->FieldByName("Sonntag").AsFloat());
            EdFeiertag->SetAsFloat(Q->FieldByName("Feiertag").AsFloat());
            for (int i = 0; i < 5; ++i) {
                const int H = Q->FieldByName(QString("Termin%1").arg(i + 1)).AsInteger();
                CBTermin[i]->setCurrentIndex(qMax(0, CBTermin[i]->findText(H > 0 ? QString::number(H) : QString())));
                EdTerminPreis[i]->SetAsFloat(Q->FieldByName(QString("TerminPreis%1").arg(i + 1)).AsFloat());
            }
            for (int i = 0; i < 3; ++i) {
                const QString T = Q->FieldByName(KostenSpalten[i]).AsString();
                CBProzent[i]->setChecked(T.contains('%'));
                EdKosten[i]->setText(T.contains('%') ? T.left(T.indexOf('%')).trimmed() : T.trimmed());
            }
        }
    } catch (const EDatabaseError &) {
        // the new class starts empty
    }
    Q->Close();
}

void TFPreisverwaltung::PruefeProzentFelder()
{
    if (FImProzent)
        return;
    FImProzent = true;
    int Erster = -1;
    for (int i = 0; i < 3; ++i) {
        if (CBProzent[i]->isChecked() && Erster < 0)
            Erster = i;
        else if (Erster >= 0)
            CBProzent[i]->setChecked(false);
    }
    for (int i = 0; i < 3; ++i)
        CBProzent[i]->setEnabled(Erster < 0 || Erster == i);
    FImProzent = false;
}

bool TFPreisverwaltung::Speichere()
{
    if (!QuPreis.Active())
        return false;
    const bool WarNeu = NeueKlasse;
    try {
        if (QuPreis.State() != dsInsert && QuPreis.State() != dsEdit)
            QuPreis.Edit();
        QuPreis.FieldByName("KurierId").SetAsInteger(Kurier);
        QuPreis.FieldByName("Land").SetAsString(Land());
        QuPreis.FieldByName("Produkt").SetAsInteger(Produkt);
        QuPreis.FieldByName("Zone").SetAsString(Zone);
        // the class keeps its exact bounds unless the user typed another upper one
        QuPreis.FieldByName("VonKg").SetAsFloat(Von);
        QuPreis.FieldByName("BisKg").SetAsFloat(EdBis->text() == EdBis->PictureInfo().Format(Bis) ? Bis
                                                                                                : EdBis->AsFloat());
        QuPreis.FieldByName("PreisKg").SetAsFloat(EdPreisKg->AsFloat());
        QuPreis.FieldByName("Pauschale").SetAsFloat(EdPauschale->AsFloat());
        QuPreis.FieldByName("Samstag").SetAsFloat(EdSamstag->AsFloat());
        QuPreis.FieldByName("Sonntag").SetAsFloat(EdSonntag->AsFloat());
        QuPreis.FieldByName("Feiertag").SetAsFloat(EdFeiertag->AsFloat());
        for (int i = 0; i < 5; ++i) {
            TField &T = QuPreis.FieldByName(QString("Termin%1").arg(i + 1));
            if (CBTermin[i]->currentIndex() > 0)
                T.SetAsInteger(CBTermin[i]->currentText().toInt());
            else
                T.Clear();
            QuPreis.FieldByName(QString("TerminPreis%1").arg(i + 1)).SetAsFloat(EdTerminPreis[i]->AsFloat());
        }
        // the amount with a decimal point, as the imports and the price lookups read it
        for (int i = 0; i < 3; ++i)
            QuPreis.FieldByName(KostenSpalten[i]).SetAsString(QString::number(Betrag(EdKosten[i]->text())) +
                                                              (CBProzent[i]->isChecked() ? "%" : ""));
        QuPreis.FieldByName("ReplId").SetAsInteger(GetReplId(0));
        QuPreis.FieldByName("SubModId").SetAsInteger(GetSubModId());
        QuPreis.Post();
    } catch (const EDatabaseError &E) {
        if (QuPreis.State() == dsEdit || QuPreis.State() == dsInsert)
            QuPreis.Cancel();
        ShowMessageBox("Fehler beim Update der Preise:\r\n" + E.Message(), mtError, mbCancel);
        return false;
    }
    QuPreis.Close();
    if (Kurier == KurierQov)
        DM->LadeProduktListe();
    TexteGeaendert = FeldGeaendert = false;
    LadeGewichtsklassen();
    if (WarNeu) {
        PruefeGewichtsStaffel();
        NeueKlasse = false;
    }
    return true;
}

void TFPreisverwaltung::PruefeGewichtsStaffel()
{
    QVariantMap W;
    const QString Wo = BaueWhere(false, W);
    auto Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT VonKg, BisKg FROM PreisTab " + Wo + " ORDER BY VonKg", W);
        double Erwartet = 0;
        for (; !Q->Eof(); Q->Next()) {
            if (Q->FieldByName("VonKg").AsFloat() != Erwartet) {
                Q->Close();
                ShowMessageBox("Die Gewichtsstaffelung ist nicht korrekt !\r\nEs gibt eine Abweichung bei dem Gewicht " +
                                   Kg(Erwartet) + ".",
                               mtInformation, mbOK);
                return;
            }
            Erwartet = Q->FieldByName("BisKg").AsFloat();
        }
    } catch (const EDatabaseError &) {
        // the check is a hint only
    }
    Q->Close();
}

bool TFPreisverwaltung::FrageSpeichern()
{
    if (!TexteGeaendert && !FeldGeaendert)
        return true;
    const int A = ShowMessageBox("Möchten Sie Ihre Änderungen jetzt speichern ?", mtConfirmation, mbYes | mbNo | mbCancel);
    if (A == mrYes)
        return Speichere();
    if (A != mrNo)
        return false;
    TexteGeaendert = FeldGeaendert = false;
    if (QuPreis.State() == dsEdit || QuPreis.State() == dsInsert)
        QuPreis.Cancel();
    return true;
}

void TFPreisverwaltung::BtnKillClick()
{
    if (ShowMessageBox("Möchten Sie diesen Satz wirklich löschen ?", mtConfirmation, mbYes | mbNo | mbCancel) != mrYes)
        return;
    try {
        if (QuPreis.State() == dsEdit || QuPreis.State() == dsInsert)
            QuPreis.Cancel();
        if (!QuPreis.IsEmpty())
            QuPreis.Delete();
        QuPreis.Close();
        if (Kurier == KurierQov)
            DM->LadeProduktListe();
        LadeGewichtsklassen();
    } catch (const EDatabaseError &E) {
        ShowMessageBox("Fehler beim Löschen in Preisen:\r\n" + E.Message(), mtError, mbCancel);
    }
    LeereDaten();
}

void TFPreisverwaltung::BtnAbbrechenClick()
{
    if (FrageSpeichern())
        LeereDaten();
}

void TFPreisverwaltung::BtnEndeClick()
{
    if (FrageSpeichern())
        QDialog::done(mrOk);
}

void TFPreisverwaltung::reject()
{
    if (FrageSpeichern())
        QDialog::done(mrCancel);
}

void ShowPreisverwaltung()
{
    TFPreisverwaltung F(QApplication::activeWindow());
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFPreisverwaltung";
    Rec.caption = F.windowTitle();
    Rec.text = "Preisverwaltung";
    DialogSeam::Exec(&F, Rec);
}
