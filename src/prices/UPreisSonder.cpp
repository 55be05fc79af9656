#include "prices/UPreisSonder.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"
#include "prices/UGLKonfig.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TFPreisSonder::TFPreisSonder(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FPreisSonder");
    setWindowTitle("Sonderleistungen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(460, 420);

    PanelTitel = MakeTitelPanel("Sonderleistungen", this);
    PanelTitel->setObjectName("PanelTitel");
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setWidgetResizable(true); // the rows keep the client width
    FZeilenFlaeche = new QWidget(ScrollBox);
    FZeilenLayout = new QVBoxLayout(FZeilenFlaeche);
    FZeilenLayout->addStretch();
    ScrollBox->setWidget(FZeilenFlaeche);

    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnRabatte = new QPushButton("Rabatte updaten", this);
    BtnRabatte->setObjectName("BtnRabatte");
    BtnBeenden = new QPushButton("Beenden", this);
    BtnBeenden->setObjectName("BtnBeenden");
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnSpeichern, BtnRabatte, BtnBeenden, BtnAbbrechen}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(PanelTitel);
    Haupt->addWidget(ScrollBox, 1);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    Controller->EnterDrueckt = false;

    connect(BtnSpeichern, &QPushButton::clicked, this, &TFPreisSonder::SpeicherePreise);
    connect(BtnRabatte, &QPushButton::clicked, this, &TFPreisSonder::BtnRabatteClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFPreisSonder::BtnBeendenClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFPreisSonder::BtnAbbrechenClick);
}

void TFPreisSonder::SetDaten(TDataSet *Query, int FaNr, const QString &Land, const QColor &Farbe)
{
    FQuery = Query;
    FLand = Land;
    SetzeHintergrund(PanelTitel, Farbe);
    try {
        if (FQuery && !FQuery->Active())
            FQuery->Open();
    } catch (const EDatabaseError &E) {
        SqlRun::ZeigeFehler("Fehler beim Lesen der erweiterten Sonderleitungspreise:", E.Message(), false);
    }
    if (FaNr > 0) {
        QString Name;
        DM->GetFaName(FaNr, Name);
        setWindowTitle(windowTitle() + " für Kunde " + Name);
    }
    BtnRabatte->setVisible(FaNr == 0);
    LadeSonderLstg();
}

void TFPreisSonder::LadeSonderLstg()
{
    bool WarOffen = true;
    try {
        auto Q = SqlRun::EigeneQuery(*DM);
        SqlRun::Oeffne(*Q, "SELECT * FROM SonderLstg ORDER BY SonderId");
        if (FQuery) {
            WarOffen = FQuery->Active();
            if (FQuery->State() == dsEdit || FQuery->State() == dsInsert)
                FQuery->Post();
            if (!WarOffen)
                FQuery->Open();
        }
        for (int Nr = 1; !Q->Eof(); Q->Next(), ++Nr)
            if (Q->FieldByName("Aktiv").AsInteger() > 0)
                AddZeile(Nr, Q->FieldByName("KurzText").AsString() + " " + Q->FieldByName("Bezeichnung").AsString());
    } catch (const EDatabaseError &E) {
        SqlRun::ZeigeFehler("Fehler beim Lesen der erweiterten Sonderleitungspreise:", E.Message(), false);
    }
    if (FQuery && !WarOffen)
        FQuery->Close();
}

void TFPreisSonder::AddZeile(int Nr, const QString &Titel)
{
    auto *Zeile = new QWidget(FZeilenFlaeche);
    Zeile->setObjectName(QString("Zeile%1").arg(Nr));
    auto *H = new QHBoxLayout(Zeile);
    H->setContentsMargins(2, 1, 2, 1);
    auto *L = new QLabel(Titel, Zeile);
    auto *F = new TNumField("###.##", Zeile);
    F->setObjectName(QString("EdSox%1").arg(Nr));
    F->setFixedWidth(80);
    F->SetAsFloat(GetSoxPreis(QString("Sox%1").arg(Nr)));
    H->addWidget(L, 1);
    H->addWidget(F);
    FZeilenLayout->insertWidget(FZeilenLayout->count() - 1, Zeile);
    connect(F, &TNumField::Change, this, [this] { Geaendert = true; });
    Zeilen.append({Nr, L, F});
}

double TFPreisSonder::GetSoxPreis(const QString &Spalte)
{
    double Wert = 0;
    if (FQuery && FQuery->Active() && !FQuery->IsEmpty())
        if (TField *Feld = FQuery->FindField(Spalte))
            Wert = Feld->AsFloat();
    if (Wert > 0)
        return Wert;
    // no own price: the country's list price
    try {
        auto Q = SqlRun::EigeneQuery(*DM);
        SqlRun::Oeffne(*Q, "SELECT " + Spalte + " FROM Preise WHERE Land = :Land", {{"Land", FLand}});
        if (!Q->Eof())
            Wert = Q->Fields(0).AsFloat();
    } catch (const EDatabaseError &e) {
        // no list price: the field shows nothing
        WriteLog(QStringLiteral("Listenpreis ") + Spalte + QStringLiteral(" nicht gelesen: ") + e.Message());
    }
    return Wert;
}

bool TFPreisSonder::SpeicherePreise()
{
    if (!FQuery)
        return false;
    const bool WarOffen = FQuery->Active();
    bool Ok = true;
    try {
        if (!WarOffen)
            FQuery->Open();
        FQuery->First();
        FQuery->Edit();
        for (const TZeile &Z : Zeilen)
            FQuery->FieldByName(QString("Sox%1").arg(Z.Nr)).SetAsFloat(Z.Feld->AsFloat());
        FQuery->Post();
        Geaendert = false;
        ShowMessageBox("Änderungen wurden gespeichert !", mtInformation, mbOK, 0);
    } catch (const EDatabaseError &E) {
        if (FQuery->State() == dsEdit)
            FQuery->Cancel();
        SqlRun::ZeigeFehler("Fehler beim Update der Preise in SonderLstg:", E.Message(), false);
        Ok = false;
    }
    if (!WarOffen)
        FQuery->Close();
    return Ok;
}

bool TFPreisSonder::FrageSpeichern()
{
    if (!Geaendert)
        return true;
    if (ShowMessageBox("Möchten Sie die Änderungen jetzt speichern ?", mtConfirmation, mbYes | mbNo, 0) == mrYes)
        return SpeicherePreise();
    return false;
}

void TFPreisSonder::BtnRabatteClick()
{
    // the values of the fields, saved or not; without an active service nothing runs
    if (Zeilen.isEmpty())
        return;
    QStringList Zuweisungen;
    QVariantMap W{{"Land", FLand}};
    for (const TZeile &Z : Zeilen) {
        const QString Spalte = QString("Sox%1").arg(Z.Nr);
        Zuweisungen << Spalte + "=:" + Spalte;
        W.insert(Spalte, Z.Feld->AsFloat());
    }
    if (ShowMessageBox("Sollen auch die Konditionen der Rabattkunden für die Rubrik Sonderleistungen aktualisiert "
                       "werden ?",
                       mtConfirmation, mbYes | mbNo, 0) == mrYes)
        AktualisiereRabatte("UPDATE Rabatte  SET " + Zuweisungen.join(", ") + " WHERE FaNr > 0 AND Land = :Land", W);
}

void TFPreisSonder::BtnBeendenClick()
{
    if (FrageSpeichern())
        done(mrOk);
}

void TFPreisSonder::BtnAbbrechenClick()
{
    // a save that keeps failing must not lock the window
    if (FrageSpeichern() ||
        ShowMessageBox("Möchten Sie die Änderungen tatsächlich verwerfen ?", mtConfirmation, mbYes | mbNo, 0) == mrYes)
        done(mrCancel);
}

void TFPreisSonder::reject() { BtnAbbrechenClick(); }

bool EditPreisSonder(TDataSet &Query, int FaNr, const QString &Land, const QColor &Farbe)
{
    TFPreisSonder F(QApplication::activeWindow());
    F.SetDaten(&Query, FaNr, Land, Farbe);
    F.Geaendert = false; // the rows were built before the window shows
    DialogSeam::DialogRecord R;
    R.kind = "TFPreisSonder";
    R.caption = F.windowTitle();
    R.buttons = {"&Speichern", "Rabatte updaten", "Beenden", "Abbrechen"};
    return DialogSeam::Exec(&F, R) == mrOk;
}
