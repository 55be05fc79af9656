#include "prices/URTPLZ.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Regionaltarif.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QString FmtPlzBereich(int Von, int Bis) { return QString::number(Von) + "-" + QString::number(Bis); }

void ParsePlzBereich(const QString &Text, int &Von, int &Bis)
{
    const int p = Text.indexOf('-');
    bool ok1 = false, ok2 = false;
    Von = p < 0 ? 0 : Text.left(p).trimmed().toInt(&ok1);
    Bis = p < 0 ? 0 : Text.mid(p + 1).trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        Von = Bis = 0;
}

TFRtPLZ::TFRtPLZ(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FRtPLZ");
    setWindowTitle("Preise");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(360, 380);

    QFrame *Titel = MakeTitelPanel("PLZ-Bereiche für Regionaltarif", this);

    PLZListe = new QListWidget(this);
    PLZListe->setObjectName("PLZListe");
    PLZListe->setSortingEnabled(true);
    PLZVon = new QLineEdit(this);
    PLZVon->setObjectName("PLZVon");
    PLZVon->setMaxLength(5);
    PLZBis = new QLineEdit(this);
    PLZBis->setObjectName("PLZBis");
    PLZBis->setMaxLength(5);
    PLZNeuBtn = new QPushButton("&Neu", this);
    PLZNeuBtn->setObjectName("PLZNeuBtn");
    PLZEditBtn = new QPushButton("&Ändern", this);
    PLZEditBtn->setObjectName("PLZEditBtn");
    PLZKillBtn = new QPushButton("&Löschen", this);
    PLZKillBtn->setObjectName("PLZKillBtn");

    auto *Felder = new QGridLayout;
    auto *laVon = new QLabel("&Von", this);
    laVon->setBuddy(PLZVon);
    auto *laBis = new QLabel("&bis", this);
    laBis->setBuddy(PLZBis);
    Felder->addWidget(laVon, 0, 0);
    Felder->addWidget(PLZVon, 0, 1);
    Felder->addWidget(laBis, 1, 0);
    Felder->addWidget(PLZBis, 1, 1);
    Felder->addWidget(PLZNeuBtn, 2, 0, 1, 2);
    Felder->addWidget(PLZEditBtn, 3, 0, 1, 2);
    Felder->addWidget(PLZKillBtn, 4, 0, 1, 2);
    Felder->setRowStretch(5, 1);

    auto *Mitte = new QHBoxLayout;
    Mitte->setContentsMargins(8, 8, 8, 8);
    Mitte->addWidget(PLZListe, 1);
    Mitte->addLayout(Felder);

    BitBtn8 = new QPushButton("Beenden", this);
    BitBtn8->setObjectName("BitBtn8");
    BitBtn7 = new QPushButton("Abbrechen", this);
    BitBtn7->setObjectName("BitBtn7");
    QFrame *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addStretch(1);
    for (QPushButton *B : {PLZNeuBtn, PLZEditBtn, PLZKillBtn, BitBtn8, BitBtn7})
        B->setAutoDefault(false);
    KL->addWidget(BitBtn8);
    KL->addWidget(BitBtn7);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(Titel);
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(Knoepfe);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtn7);

    connect(PLZListe, &QListWidget::itemClicked, this, [this] { PLZListeClick(); });
    connect(PLZListe, &QListWidget::currentRowChanged, this, [this] { PLZListeClick(); });
    connect(PLZNeuBtn, &QPushButton::clicked, this, [this] { PLZNeuBtnClick(); });
    connect(PLZEditBtn, &QPushButton::clicked, this, [this] { PLZEditBtnClick(); });
    connect(PLZKillBtn, &QPushButton::clicked, this, [this] { PLZKillBtnClick(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });

    // FormCreate
    ScaleFormToScreen(this);
    Gesperrt = OptDataTransfer && IsReplRGStation();
    if (Gesperrt)
        for (QPushButton *B : {PLZNeuBtn, PLZEditBtn, PLZKillBtn})
            B->setEnabled(false);
}

void TFRtPLZ::FormShow()
{
    Geaendert = false;
    LadeBereiche();
    PLZListe->setFocus();
}

void TFRtPLZ::LadeBereiche()
{
    PLZListe->clear();
    for (const TRegionalTarifBereich &B : RegionalTarifListe)
        PLZListe->addItem(FmtPlzBereich(B.Von, B.Bis));
    PLZListe->setCurrentRow(-1);
    SetzeButtons();
}

void TFRtPLZ::SetzeButtons()
{
    const bool Gewaehlt = PLZListe->currentItem() && PLZListe->currentItem()->isSelected();
    PLZKillBtn->setEnabled(Gewaehlt && !Gesperrt);
    PLZEditBtn->setEnabled(Gewaehlt && !Gesperrt);
}

void TFRtPLZ::PLZListeClick()
{
    if (QListWidgetItem *I = PLZListe->currentItem()) {
        int Von, Bis;
        ParsePlzBereich(I->text(), Von, Bis);
        PLZVon->setText(QString::number(Von));
        PLZBis->setText(QString::number(Bis));
    }
    SetzeButtons();
}

void TFRtPLZ::UebernehmeBereich(bool Neu)
{
    bool ok1 = false, ok2 = false;
    const int Von = PLZVon->text().trimmed().toInt(&ok1);
    const int Bis = PLZBis->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || Von == 0 || Bis == 0 || Bis < Von) {
        ErrorBox("Die PLZ-Eingabe ist ungültig !");
        return;
    }
    const QString Eintrag = FmtPlzBereich(Von, Bis);
    QListWidgetItem *I = PLZListe->currentItem();
    if (Neu || !I || !I->isSelected()) {
        PLZListe->addItem(Eintrag);
    } else {
        I->setText(Eintrag);
        PLZListe->sortItems();
    }
    Geaendert = true;
    SetzeButtons();
}

void TFRtPLZ::PLZKillBtnClick()
{
    QListWidgetItem *I = PLZListe->currentItem();
    if (!I || !I->isSelected())
        return;
    delete PLZListe->takeItem(PLZListe->row(I));
    PLZListe->setCurrentRow(-1);
    Geaendert = true;
    SetzeButtons();
}

bool TFRtPLZ::SpeichereBereiche()
{
    if (!Geaendert)
        return true;
    RegionalTarifListe.clear();
    for (int i = 0; i < PLZListe->count(); ++i) {
        TRegionalTarifBereich B;
        ParsePlzBereich(PLZListe->item(i)->text(), B.Von, B.Bis);
        RegionalTarifListe.append(B);
    }
    TIniFile Ini(IniDateiName);
    if (!WriteRegionaltarif(Ini)) {
        // the ranges hold for the running program; the file is named so that it can be mended
        ErrorBox("Die Einstellungsdatei " + IniDateiName + " kann nicht geschrieben werden.\n" + Ini.LetzterFehler());
        return false;
    }
    return true;
}

void TFRtPLZ::BitBtn8Click()
{
    if (!Geaendert) {
        done(mrOk);
        return;
    }
    const int A = ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo | mbCancel);
    if (A == mrYes) {
        SpeichereBereiche();
        done(mrOk);
    } else if (A == mrNo) {
        done(mrOk);
    }
}

void TFRtPLZ::BitBtn7Click()
{
    if (!Geaendert) {
        done(mrCancel);
        return;
    }
    if (ShowMessageBox("Wollen Sie die Änderungen speichern ?", mtConfirmation, mbYes | mbNo) == mrNo)
        done(mrCancel);
}

bool ShowRtPLZ()
{
    TFRtPLZ F;
    F.FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFRtPLZ";
    Rec.caption = F.windowTitle();
    Rec.text = "PLZ-Bereiche für Regionaltarif";
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
