#include "finance/UDatevKonten.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFDatevKonten::TFDatevKonten(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FDatevKonten");
    setWindowTitle("DATEV-Konten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ComboSammelkonto = new QComboBox(this);
    ComboSammelkonto->setObjectName("ComboSammelkonto");
    ComboSammelkonto->setMinimumContentsLength(30);
    EditDebitorenkonto = new TNumField("#########", this);
    EditDebitorenkonto->setObjectName("EditDebitorenkonto");
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");

    auto *Felder = new QFormLayout;
    Felder->addRow("Sammelkonto:", ComboSammelkonto);
    Felder->addRow("Debitorenkonto:", EditDebitorenkonto);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbrechen);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("DATEV-Konten", this, &LabelTitel));
    Haupt->addLayout(Felder);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);
    ScaleFormToScreen(this);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFDatevKonten::LadeSammelkonten(int SteuerKtoNr)
{
    ComboSammelkonto->clear();
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT SteuerKtoNr, KtoNummer, KtoBezeichnung FROM Rahmen ORDER BY SteuerKtoNr");
        for (Q->First(); !Q->Eof(); Q->Next())
            ComboSammelkonto->addItem(Q->FieldByName("KtoNummer").AsString() + "  " +
                                          Q->FieldByName("KtoBezeichnung").AsString(),
                                      Q->FieldByName("SteuerKtoNr").AsInteger());
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox("Fehler beim Lesen der Sammelkonten:\r\n" + e.Message(), mtError, mbOK);
    }
    int Index = ComboSammelkonto->findData(SteuerKtoNr);
    if (Index < 0) {
        ComboSammelkonto->addItem(QString::number(SteuerKtoNr), SteuerKtoNr);
        Index = ComboSammelkonto->count() - 1;
    }
    ComboSammelkonto->setCurrentIndex(Index);
}

int TFDatevKonten::Sammelkonto() const { return ComboSammelkonto->currentData().toInt(); }

bool EditDatevKonten(int &SammelKonto, int &DebitorKonto, const QString &Caption)
{
    TFDatevKonten F(QApplication::activeWindow());
    F.LabelTitel->setText(Caption);
    F.LadeSammelkonten(SammelKonto);
    F.EditDebitorenkonto->SetAsInteger(DebitorKonto);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFDatevKonten";
    Rec.caption = F.windowTitle();
    Rec.text = Caption;
    Rec.buttons = {"OK", "Abbrechen"};
    if (DialogSeam::Exec(&F, Rec) != mrOk)
        return false;
    SammelKonto = F.Sammelkonto();
    DebitorKonto = F.EditDebitorenkonto->AsInteger();
    return true;
}
