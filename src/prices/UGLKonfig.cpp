#include "prices/UGLKonfig.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "data/prices/PreisLauf.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TNumField *Zahl(const char *Picture, QWidget *Parent, const char *Name)
{
    auto *F = new TNumField(Picture, Parent);
    F->setObjectName(Name);
    return F;
}

QComboBox *Termine(QWidget *Parent, const char *Name)
{
    auto *C = new QComboBox(Parent);
    C->setObjectName(Name);
    C->setEditable(true);
    C->addItems({"10", "12", "13", "14", "15", "16", "17"});
    return C;
}

// The deadline text as a whole number; false when it is none.
bool Termin(const QComboBox *C, int &Wert)
{
    bool Ok = false;
    Wert = C->currentText().trimmed().toInt(&Ok);
    return Ok;
}

} // namespace

TFGLKonfig::TFGLKonfig(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FGLKonfig");
    setWindowTitle("German Letter");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = MakeTitelPanel("Konfiguration German Letter", this, &laTitel);
    Panel1->setObjectName("Panel1");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    SheetAllgemein = new QWidget(PageControl1);
    SheetAllgemein->setObjectName("SheetAllgemein");
    SheetExtras = new QWidget(PageControl1);
    SheetExtras->setObjectName("SheetExtras");
    PageControl1->addTab(SheetAllgemein, "Allgemein");
    PageControl1->addTab(SheetExtras, "Extras");

    QWidget *A = SheetAllgemein;
    EdName1 = new QLineEdit(A);
    EdName1->setObjectName("EdName1");
    EdNameX = new QLineEdit(A);
    EdNameX->setObjectName("EdNameX");
    CBTermin1 = Termine(A, "CBTermin1");
    CBTerminX = Termine(A, "CBTerminX");
    EdAnzahl1 = Zahl("99", A, "EdAnzahl1");
    EdAnzahlX = Zahl("99", A, "EdAnzahlX");
    EdGewicht1 = Zahl("###.##", A, "EdGewicht1");
    EdGewichtX = Zahl("###.##", A, "EdGewichtX");
    EdPreis1 = Zahl("###.##", A, "EdPreis1");
    EdPreisX = Zahl("###.##", A, "EdPreisX");
    CBBeide = new QCheckBox("&2 Produkte", A);
    CBBeide->setObjectName("CBBeide");
    laSpalte1 = new QLabel("Zentrum", A);
    laSpalte1->setObjectName("laSpalte1");
    laSpalteX = new QLabel("Fläche", A);
    laSpalteX->setObjectName("laSpalteX");
    {
        auto *G = new QGridLayout(A);
        G->addWidget(laSpalte1, 0, 1);
        G->addWidget(laSpalteX, 0, 2);
        const QStringList Titel{"Produktname", "Termin", "Anzahl", "Gewicht bis kg", "Preis"};
        const QList<QWidget *> Z1{EdName1, CBTermin1, EdAnzahl1, EdGewicht1, EdPreis1};
        const QList<QWidget *> ZX{EdNameX, CBTerminX, EdAnzahlX, EdGewichtX, EdPreisX};
        for (int i = 0; i < Titel.size(); ++i) {
            G->addWidget(new QLabel(Titel[i], A), i + 1, 0);
            G->addWidget(Z1[i], i + 1, 1);
            G->addWidget(ZX[i], i + 1, 2);
        }
        G->addWidget(CBBeide, Titel.size() + 1, 0, 1, 3);
        G->setRowStretch(Titel.size() + 2, 1);
    }

    QWidget *E = SheetExtras;
    CBGewicht = new QCheckBox("Gewichtsberechnung aktivieren", E);
    CBGewicht->setObjectName("CBGewicht");
    EdGlFrei = Zahl("###.##", E, "EdGlFrei");
    laGlFrei = new QLabel("Frei bis kg", E);
    laGlFrei->setObjectName("laGlFrei");
    EdGlPreis = Zahl("###.##", E, "EdGlPreis");
    laGlPreis = new QLabel("Preis je weiteres kg", E);
    laGlPreis->setObjectName("laGlPreis");
    CBUnfrei = new QCheckBox("Unfrei erlauben", E);
    CBUnfrei->setObjectName("CBUnfrei");
    CBAlleExtras = new QCheckBox("alle Sonderleistungen erlauben", E);
    CBAlleExtras->setObjectName("CBAlleExtras");
    {
        auto *G = new QGridLayout(E);
        G->addWidget(CBGewicht, 0, 0, 1, 2);
        G->addWidget(laGlFrei, 1, 0);
        G->addWidget(EdGlFrei, 1, 1);
        G->addWidget(laGlPreis, 2, 0);
        G->addWidget(EdGlPreis, 2, 1);
        G->addWidget(CBUnfrei, 3, 0, 1, 2);
        G->addWidget(CBAlleExtras, 4, 0, 1, 2);
        G->setRowStretch(5, 1);
    }

    BtnOK = new QPushButton("Beenden", this);
    BtnOK->setObjectName("BtnOK");
    BitBtn7 = new QPushButton("Abbrechen", this);
    BitBtn7->setObjectName("BitBtn7");
    for (QPushButton *B : {BtnOK, BitBtn7})
        B->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addStretch();
    KL->addWidget(BtnOK);
    KL->addWidget(BitBtn7);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Panel1);
    Haupt->addWidget(PageControl1, 1);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtn7);
    Controller->EnterDrueckt = false;

    // creating: the extras only while German Letter pricing is on
    PageControl1->setCurrentWidget(SheetAllgemein);
    const bool GL = GermanLetterAktiv();
    SheetAllgemein->setEnabled(GL);
    SheetExtras->setEnabled(GL);
    PageControl1->setTabVisible(1, GL);
    CBGewicht->setChecked(false);
    CBUnfrei->setChecked(false);
    CBAlleExtras->setChecked(false);
    EdGlFrei->SetAsFloat(0);
    EdGlPreis->SetAsFloat(0);

    for (QLineEdit *L : {EdName1, EdNameX})
        connect(L, &QLineEdit::textEdited, this, &TFGLKonfig::FeldChange);
    for (QComboBox *C : {CBTermin1, CBTerminX})
        connect(C, &QComboBox::editTextChanged, this, &TFGLKonfig::FeldChange);
    for (TNumField *F : {EdAnzahl1, EdAnzahlX, EdGewicht1, EdGewichtX, EdPreis1, EdPreisX, EdGlFrei, EdGlPreis})
        connect(F, &TNumField::Change, this, &TFGLKonfig::FeldChange);
    for (QCheckBox *C : {CBUnfrei, CBAlleExtras})
        connect(C, &QCheckBox::clicked, this, &TFGLKonfig::FeldChange);
    connect(CBBeide, &QCheckBox::clicked, this, [this] {
        FeldChange();
        ZeigeFelder();
    });
    connect(CBGewicht, &QCheckBox::clicked, this, [this] {
        FeldChange();
        ZeigeFelder();
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFGLKonfig::BtnOKClick);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ZeigeFelder();
}

void TFGLKonfig::FeldChange() { Geaendert = true; }

void TFGLKonfig::SetDaten(const GermanLetterSettingRec &Rec, const QColor &Farbe, bool IstKunde)
{
    Kunde = IstKunde;
    EdName1->setText(Rec.GLNameZ1);
    EdNameX->setText(Rec.GLNameZX);
    CBTermin1->setEditText(QString::number(Rec.GLTerminZ1));
    CBTerminX->setEditText(QString::number(Rec.GLTerminZX));
    EdAnzahl1->SetAsInteger(Rec.GLAnzahlZ1);
    EdAnzahlX->SetAsInteger(Rec.GLAnzahlZX);
    EdGewicht1->SetAsFloat(Rec.GLGewichtZ1);
    EdGewichtX->SetAsFloat(Rec.GLGewichtZX);
    EdPreis1->SetAsFloat(Rec.GLPreisZ1);
    EdPreisX->SetAsFloat(Rec.GLPreisZX);
    CBGewicht->setChecked(Rec.glFreiKg > 0 && Rec.glKgPreis > 0);
    EdGlFrei->SetAsFloat(Rec.glFreiKg);
    EdGlPreis->SetAsFloat(Rec.glKgPreis);
    CBUnfrei->setChecked(Rec.glUnfrei);
    CBAlleExtras->setChecked(Rec.glAlleSonderLstg);
    CBBeide->setChecked(!Rec.GLNameZX.isEmpty());
    SetzeHintergrund(Panel1, Farbe);
    Geaendert = false;
    ZeigeFelder();
}

void TFGLKonfig::GetDaten(GermanLetterSettingRec &Rec) const
{
    Rec.GLNameZ1 = EdName1->text();
    Rec.GLNameZX = EdNameX->text();
    Termin(CBTermin1, Rec.GLTerminZ1);
    if (!Termin(CBTerminX, Rec.GLTerminZX))
        Rec.GLTerminZX = 0;
    Rec.GLAnzahlZ1 = EdAnzahl1->AsInteger();
    Rec.GLAnzahlZX = EdAnzahlX->AsInteger();
    Rec.GLGewichtZ1 = EdGewicht1->AsFloat();
    Rec.GLGewichtZX = EdGewichtX->AsFloat();
    Rec.GLPreisZ1 = EdPreis1->AsFloat();
    Rec.GLPreisZX = EdPreisX->AsFloat();
    Rec.glFreiKg = EdGlFrei->AsFloat();
    Rec.glKgPreis = EdGlPreis->AsFloat();
    Rec.glUnfrei = CBUnfrei->isChecked();
    Rec.glAlleSonderLstg = CBAlleExtras->isChecked();
}

void TFGLKonfig::ZeigeFelder()
{
    const bool Gewicht = CBGewicht->isChecked();
    for (QWidget *W : {static_cast<QWidget *>(EdGlFrei), static_cast<QWidget *>(laGlFrei),
                       static_cast<QWidget *>(EdGlPreis), static_cast<QWidget *>(laGlPreis)})
        W->setVisible(Gewicht);
    const bool Beide = CBBeide->isChecked();
    for (QWidget *W : {static_cast<QWidget *>(laSpalteX), static_cast<QWidget *>(EdNameX),
                       static_cast<QWidget *>(CBTerminX), static_cast<QWidget *>(EdAnzahlX),
                       static_cast<QWidget *>(EdGewichtX), static_cast<QWidget *>(EdPreisX)})
        W->setVisible(Beide);
    laSpalte1->setText(Beide ? "Zentrum" : "");
    const int Breite = Beide ? 640 : 400;
    resize(Breite, height());
    if (QScreen *S = QGuiApplication::primaryScreen())
        move(S->availableGeometry().left() + (S->availableGeometry().width() - Breite) / 2, y());
}

bool TFGLKonfig::Pruefen()
{
    const auto TerminOk = [](QComboBox *C) {
        int Wert = 0;
        if (Termin(C, Wert))
            return true;
        ShowMessageBox(C->currentText() + " ist kein gültiger Termin !", mtInformation, mbOK, 0);
        C->setFocus();
        return false;
    };
    const auto NameOk = [](QLineEdit *E) {
        if (!E->text().isEmpty())
            return true;
        ShowMessageBox("Der Produktname darf nicht leer sein !", mtInformation, mbOK, 0);
        E->setFocus();
        return false;
    };
    const bool Beide = CBBeide->isChecked();
    if (!TerminOk(CBTermin1) || (Beide && !TerminOk(CBTerminX)))
        return false;
    if (!NameOk(EdName1) || (Beide && !NameOk(EdNameX)))
        return false;
    if (!Beide) {
        EdNameX->clear();
        EdAnzahlX->SetAsInteger(0);
    }
    return true;
}

void TFGLKonfig::BtnOKClick()
{
    if (!Pruefen())
        return;
    if (Geaendert) {
        if (!CBGewicht->isChecked()) {
            EdGlFrei->SetAsFloat(0);
            EdGlPreis->SetAsFloat(0);
        }
        if (!Kunde) {
            QString Rubrik = EdName1->text();
            if (CBBeide->isChecked())
                Rubrik += " / " + EdNameX->text();
            if (ShowMessageBox("Sollen auch die Konditionen der Rabattkunden für die Rubrik " + Rubrik +
                                   " aktualisiert werden ?",
                               mtConfirmation, mbYes | mbNo, 0) == mrYes)
                RabatteAktualisieren();
        }
    }
    Geaendert = false;
    done(mrOk);
}

void TFGLKonfig::RabatteAktualisieren()
{
    GermanLetterSettingRec R;
    GetDaten(R);
    const bool Beide = CBBeide->isChecked();
    QString Sql = "UPDATE Rabatte  SET  GLNameZ1 = :GLNameZ1,  GLTerminZ1 = :GLTerminZ1,  GLAnzahlZ1 = :GLAnzahlZ1, "
                  " GLGewichtZ1 = :GLGewichtZ1,  GLPreisZ1 = :GLPreisZ1, "
                  " GLNameZX = :GLNameZX,  GLTerminZX = :GLTerminZX,  GLAnzahlZX = :GLAnzahlZX, "
                  " GLGewichtZX = :GLGewichtZX,  GLPreisZX = :GLPreisZX ";
    QVariantMap W{{"GLNameZ1", R.GLNameZ1},
                  {"GLTerminZ1", R.GLTerminZ1},
                  {"GLAnzahlZ1", R.GLAnzahlZ1},
                  {"GLGewichtZ1", R.GLGewichtZ1},
                  {"GLPreisZ1", R.GLPreisZ1},
                  {"GLNameZX", Beide ? R.GLNameZX : QString("")},
                  {"GLTerminZX", Beide ? R.GLTerminZX : 0},
                  {"GLAnzahlZX", Beide ? R.GLAnzahlZX : 0},
                  {"GLGewichtZX", Beide ? R.GLGewichtZX : 0.0},
                  {"GLPreisZX", Beide ? R.GLPreisZX : 0.0}};
    if (GermanLetterAktiv()) {
        Sql += " ,glFreiKg  = :glFreiKg  ,glKgPreis  = :glKgPreis  ,glUnfrei  = :glUnfrei "
               " ,glAlleSonderLstg  = :glAlleSonderLstg ";
        W.insert({{"glFreiKg", R.glFreiKg},
                  {"glKgPreis", R.glKgPreis},
                  {"glUnfrei", R.glUnfrei ? 1 : 0},
                  {"glAlleSonderLstg", R.glAlleSonderLstg ? 1 : 0}});
    }
    Sql += " WHERE FaNr > 0";
    AktualisiereRabatte(Sql, W);
}

void TFGLKonfig::done(int Ergebnis)
{
    if (Ergebnis != mrOk && Geaendert &&
        ShowMessageBox("Möchten Sie die Änderungen tatsächlich verwerfen ?", mtConfirmation, mbYes | mbNo | mbCancel,
                       0) != mrYes)
        return;
    QDialog::done(Ergebnis);
}

bool EditGermanLetterSetting(GermanLetterSettingRec &Rec, const QColor &Farbe, bool Kunde)
{
    TFGLKonfig F(QApplication::activeWindow());
    F.SetDaten(Rec, Farbe, Kunde);
    DialogSeam::DialogRecord R;
    R.kind = "TFGLKonfig";
    R.caption = F.windowTitle();
    R.buttons = {"Beenden", "Abbrechen"};
    if (DialogSeam::Exec(&F, R) != mrOk)
        return false;
    F.GetDaten(Rec);
    return true;
}

bool AktualisiereRabatte(const QString &Sql, const QVariantMap &Werte)
{
    TQuery &Q = DM->TmpQuery;
    if (Q.Active()) {
        ShowMessageBox("Keine freie Verbindung zum Server vorhanden !", mtError, mbCancel, 0);
        return false;
    }
    try {
        SqlRun::Ausfuehren(Q, Sql, Werte);
    } catch (const EDatabaseError &E) {
        SqlRun::ZeigeFehler("Fehler bei Update der Rabatte:", E.Message(), false);
        return false;
    }
    ShowMessageBox("Die Rabatte wurden erfolgreich aktualisiert !\r\n\r\nDamit habe ich Ihnen eine Menge Arbeit erspart :-)",
                   mtInformation, mbOK, 0);
    return true;
}
