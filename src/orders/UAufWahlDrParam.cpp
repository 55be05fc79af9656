#include "orders/UAufWahlDrParam.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/LokaleIni.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ini/IniFile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TFAufWahlDrParam::TFAufWahlDrParam(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FAufWahlDrParam");
    setWindowTitle("Spalten verwalten");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    TopPanel = MakeTitelPanel("Spalten verwalten", this, &LaTitel);

    PanelMarkierung = new QFrame(this);
    PanelMarkierung->setObjectName("PanelMarkierung");
    RBAlle = new QRadioButton("&Alle Aufträge drucken", PanelMarkierung);
    RBMarkierte = new QRadioButton("&Markierte Aufträge drucken", PanelMarkierung);
    auto *ML = new QVBoxLayout(PanelMarkierung);
    ML->addWidget(RBAlle);
    ML->addWidget(RBMarkierte);

    PanelSpalten = new QFrame(this);
    PanelSpalten->setObjectName("PanelSpalten");
    Spalten = new QListWidget(PanelSpalten);
    Spalten->setObjectName("Spalten");
    BtnAlle = new QPushButton("Alle", PanelSpalten);
    BtnKeine = new QPushButton("Keine", PanelSpalten);
    BtnUmdrehen = new QPushButton("Umdrehen", PanelSpalten);
    BtnMerken = new QPushButton("Spalten &merken", PanelSpalten);
    auto *SL = new QVBoxLayout(PanelSpalten);
    SL->addWidget(new QLabel("Welche Spalten sollen gedruckt werden ?", PanelSpalten));
    SL->addWidget(Spalten, 1);
    auto *SK = new QHBoxLayout;
    for (QPushButton *B : {BtnAlle, BtnKeine, BtnUmdrehen, BtnMerken}) {
        B->setAutoDefault(false);
        SK->addWidget(B);
    }
    SL->addLayout(SK);

    BtnOK = new QPushButton("&OK", this);
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    auto *Seite = new QFrame(this);
    SetzeHintergrund(Seite, Farben::Maroon);
    auto *SeiteL = new QVBoxLayout(Seite);
    for (QPushButton *B : {BtnOK, BtnAbbrechen}) {
        B->setAutoDefault(false);
        SeiteL->addWidget(B);
    }
    SeiteL->addStretch();

    auto *Inhalt = new QVBoxLayout;
    Inhalt->addWidget(PanelMarkierung);
    Inhalt->addWidget(PanelSpalten, 1);
    auto *Mitte = new QHBoxLayout;
    Mitte->addLayout(Inhalt, 1);
    Mitte->addWidget(Seite);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(TopPanel);
    Haupt->addLayout(Mitte, 1);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);

    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnAlle, &QPushButton::clicked, this, &TFAufWahlDrParam::BtnAlleClick);
    connect(BtnKeine, &QPushButton::clicked, this, &TFAufWahlDrParam::BtnKeineClick);
    connect(BtnUmdrehen, &QPushButton::clicked, this, &TFAufWahlDrParam::BtnUmdrehenClick);
    connect(BtnMerken, &QPushButton::clicked, this, &TFAufWahlDrParam::BtnMerkenClick);
    FormCreate();
}

void TFAufWahlDrParam::FormCreate() { FormLayout(); }

void TFAufWahlDrParam::FormLayout() { ZeigePanel(PanelSpalten); }

void TFAufWahlDrParam::ZeigePanel(QFrame *Panel)
{
    for (QFrame *P : {PanelMarkierung, PanelSpalten})
        P->setVisible(P == Panel);
    resize(Panel == PanelSpalten ? QSize(420, 460) : QSize(360, 150));
}

void TFAufWahlDrParam::SetzeSpalten(bool MarkierungenDa, QTableView *Grid)
{
    RBMarkierte->setEnabled(MarkierungenDa);
    (MarkierungenDa ? RBMarkierte : RBAlle)->setChecked(true);
    Spalten->clear();
    if (!Grid || !Grid->model())
        return;
    const QAbstractItemModel *M = Grid->model();
    for (int c = 0; c < M->columnCount(); ++c) {
        auto *E = new QListWidgetItem("  " + M->headerData(c, Qt::Horizontal).toString(), Spalten);
        E->setFlags(E->flags() | Qt::ItemIsUserCheckable);
        E->setCheckState(Grid->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
    }
}

void TFAufWahlDrParam::BtnAlleClick()
{
    for (int i = 0; i < Spalten->count(); ++i)
        Spalten->item(i)->setCheckState(Qt::Checked);
}

void TFAufWahlDrParam::BtnKeineClick()
{
    for (int i = 0; i < Spalten->count(); ++i)
        Spalten->item(i)->setCheckState(Qt::Unchecked);
}

void TFAufWahlDrParam::BtnUmdrehenClick()
{
    for (int i = 0; i < Spalten->count(); ++i) {
        QListWidgetItem *E = Spalten->item(i);
        E->setCheckState(E->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TFAufWahlDrParam::BtnMerkenClick()
{
    TIniFile Ini(LokaleIniDatei);
    const QString Abschnitt = QStringLiteral("FAufWahlDrParam:Spalten");
    bool Ok = Ini.EraseSection(Abschnitt);
    for (int i = 0; i < Spalten->count(); ++i)
        if (Spalten->item(i)->checkState() == Qt::Checked)
            Ok = Ini.WriteString(Abschnitt, Spalten->item(i)->text().trimmed(), QStringLiteral("1")) && Ok;
    if (!Ok)
        ShowMessageBox(QStringLiteral("Die Spalten konnten nicht gespeichert werden:\r\n") + Ini.LetzterFehler(),
                       mtError, mbOK, 0);
}

TFMarkierungWahl::TFMarkierungWahl(QWidget *Owner) : TFAufWahlDrParam(Owner)
{
    setObjectName("FMarkierungWahl");
    FormLayout();
}

void TFMarkierungWahl::FormLayout()
{
    ZeigePanel(PanelMarkierung);
    setWindowTitle("Druckauswahl");
    LaTitel->setText("Druckauswahl");
}

bool SpaltenVerwalten(QTableView *Grid)
{
    TFAufWahlDrParam F(QApplication::activeWindow());
    F.SetzeSpalten(false, Grid);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAufWahlDrParam";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&OK", "Abbrechen"};
    if (DialogSeam::Exec(&F, Rec) != mrOk)
        return false;
    for (int c = 0; Grid && c < F.Spalten->count() && c < Grid->model()->columnCount(); ++c)
        Grid->setColumnHidden(c, F.Spalten->item(c)->checkState() != Qt::Checked);
    return true;
}

int FrageDruckAuswahl(QTableView *Grid)
{
    const bool Marken = Grid && Grid->selectionModel() && !Grid->selectionModel()->selectedRows().isEmpty();
    if (!Marken)
        return 1;
    TFMarkierungWahl F(QApplication::activeWindow());
    F.SetzeSpalten(true, Grid);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMarkierungWahl";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&OK", "Abbrechen"};
    if (DialogSeam::Exec(&F, Rec) != mrOk)
        return -1;
    return F.RBAlle->isChecked() ? 1 : 0;
}
