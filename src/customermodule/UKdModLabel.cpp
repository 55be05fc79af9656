#include "customermodule/UKdModLabel.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/LokaleIni.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "shipping/ULabelDruck.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFLabelKdImport::TFLabelKdImport(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FLabelKdImport");
    setWindowTitle(QString::fromUtf8("Label für Importe"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    CBLabel = new QCheckBox("Label drucken", this);
    CBLabel->setObjectName("CBLabel");
    CBScan1 = new QCheckBox("Scan 1 erstellen", this);
    CBScan1->setObjectName("CBScan1");
    CBScan2 = new QCheckBox("Scan 2 erstellen", this);
    CBScan2->setObjectName("CBScan2");
    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addStretch();
    KL->addWidget(BtnOK);
    KL->addWidget(BtnAbbruch);
    auto *L = new QVBoxLayout(this);
    L->addWidget(MakeTitelPanel(QString::fromUtf8("Label für Importe"), this));
    L->addWidget(CBLabel);
    L->addWidget(CBScan1);
    L->addWidget(CBScan2);
    L->addWidget(Knoepfe);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

int TFLabelKdImport::Flags() const
{
    return (CBLabel->isChecked() ? 1 : 0) | (CBScan1->isChecked() ? 2 : 0) | (CBScan2->isChecked() ? 4 : 0);
}

void TFLabelKdImport::SetFlags(int Flags)
{
    CBLabel->setChecked(Flags & 1);
    CBScan1->setChecked(Flags & 2);
    CBScan2->setChecked(Flags & 4);
}

void StartLabelKdImport(const QDate &Datum)
{
    TFLabelKdImport F(QApplication::activeWindow());
    F.SetFlags(AuftragImportFlag);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFLabelKdImport";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&OK", "&Abbruch"};
    if (DialogSeam::Exec(&F, Rec) != mrOk)
        return;
    // the other bits of the setting stay as they are
    AuftragImportFlag = (AuftragImportFlag & ~7) | F.Flags();
    if (!WriteIniInts("Auftrag", {"ImportFlag"}, {AuftragImportFlag}))
        ShowMessageBox("Fehler beim Speichern der Einstellungen in " + IniDateiName, mtError, mbCancel);
    PrintImportLabels(LabelDruckerEinstellung.Drucker, Datum);
}
