#include "prices/USonderLgTab.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum { SpNr, SpAktiv, SpCode, SpName };

QTableWidgetItem *Zelle(const QString &Text, bool Editierbar)
{
    auto *I = new QTableWidgetItem(Text);
    Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Editierbar)
        F |= Qt::ItemIsEditable;
    I->setFlags(F);
    return I;
}

bool DarfTippen() { return AktMaStatus >= 4; }
} // namespace

TFSonderLgTab::TFSonderLgTab(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FSonderLgTab");
    setWindowTitle("Sonderleistungen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(560, 420);

    laHinweis = new QLabel("Mit Leertaste oder Doppelklick schalten Sie die Aktivierung um", this);
    laHinweis->setObjectName("laHinweis");
    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Nr", "Aktiv", "Code", "Sonderleistung"});
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked);
    Grid->installEventFilter(this);

    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnBeenden = new QPushButton("&Beenden", this);
    BtnBeenden->setObjectName("BtnBeenden");
    BtnAbbrechen = new QPushButton("&Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnSpeichern, BtnBeenden, BtnAbbrechen}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Sonderleistungen", this));
    Haupt->addWidget(laHinweis);
    Haupt->addWidget(Grid, 1);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);

    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int Z, int S) {
        if (S == SpAktiv)
            SchalteAktiv(Z);
    });
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *) {
        if (!FLaden)
            Geaendert = true;
    });
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFSonderLgTab::SpeichereTabelle);
    connect(BtnBeenden, &QPushButton::clicked, this, &TFSonderLgTab::BtnBeendenClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFSonderLgTab::BtnAbbrechenClick);
    LadeTabelle();
}

void TFSonderLgTab::Spaltenbreiten()
{
    // at least as wide as the captions; the name takes the rest of the grid
    // (the header stretches it: the viewport's width is not yet the final one
    // while the window is first laid out)
    const QFontMetrics M(Grid->horizontalHeader()->font());
    const auto Breite = [&](int Spalte, int Mindestens) {
        return qMax(Mindestens, M.horizontalAdvance(Grid->horizontalHeaderItem(Spalte)->text()) + 16);
    };
    Grid->setColumnWidth(SpNr, Breite(SpNr, 40));
    Grid->setColumnWidth(SpAktiv, Breite(SpAktiv, 40));
    Grid->setColumnWidth(SpCode, Breite(SpCode, 80));
    Grid->horizontalHeader()->setSectionResizeMode(SpName, QHeaderView::Stretch);
    Grid->setMinimumWidth(Breite(SpNr, 40) + Breite(SpAktiv, 40) + Breite(SpCode, 80) + Breite(SpName, 80) + 4);
}

void TFSonderLgTab::resizeEvent(QResizeEvent *E)
{
    QDialog::resizeEvent(E);
    Spaltenbreiten();
}

void TFSonderLgTab::LadeTabelle()
{
    FLaden = true;
    Grid->setRowCount(0);
    const bool Tippen = DarfTippen();
    Grid->setShowGrid(Tippen);
    try {
        auto Q = SqlRun::EigeneQuery(*DM);
        SqlRun::Oeffne(*Q, "SELECT * FROM SonderLstg ORDER BY SonderID");
        for (int Z = 0; !Q->Eof(); Q->Next(), ++Z) {
            Grid->insertRow(Z);
            Grid->setItem(Z, SpNr, Zelle(QString::number(Z + 1), false));
            Grid->setItem(Z, SpAktiv, Zelle(Q->FieldByName("Aktiv").AsInteger() != 0 ? "JA" : "--", false));
            Grid->setItem(Z, SpCode, Zelle(Q->FieldByName("KurzText").AsString(), Tippen));
            Grid->setItem(Z, SpName, Zelle(Q->FieldByName("Bezeichnung").AsString(), Tippen));
        }
    } catch (const EDatabaseError &E) {
        Grid->hide();
        SqlRun::ZeigeFehler("Fehler beim Lesen in SonderLstg:", E.Message(), false);
    }
    Spaltenbreiten();
    FLaden = false;
    Geaendert = false;
}

void TFSonderLgTab::SchalteAktiv(int Zeile)
{
    QTableWidgetItem *I = Grid->item(Zeile, SpAktiv);
    if (!I)
        return;
    I->setText(I->text() == "JA" ? "--" : "JA");
    Geaendert = true;
}

bool TFSonderLgTab::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == Grid && Ev->type() == QEvent::KeyPress && Grid->currentColumn() == SpAktiv) {
        auto *K = static_cast<QKeyEvent *>(Ev);
        if (K->key() == Qt::Key_Space) {
            SchalteAktiv(Grid->currentRow());
            return true;
        }
        // other keys of the column are swallowed, moving keys and Enter go on
        const bool Bewegen = K->key() == Qt::Key_Up || K->key() == Qt::Key_Down || K->key() == Qt::Key_Left ||
                             K->key() == Qt::Key_Right || K->key() == Qt::Key_Tab || K->key() == Qt::Key_Backtab ||
                             K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter || K->key() == Qt::Key_Escape;
        return !Bewegen;
    }
    return QDialog::eventFilter(Obj, Ev);
}

bool TFSonderLgTab::SpeichereTabelle()
{
    auto Q = SqlRun::EigeneQuery(*DM);
    for (int Z = 0; Z < Grid->rowCount(); ++Z) {
        // the line number, not the stored id, names the row: 1, 2, 4, ...
        const QVariantMap W{{"Aktiv", Grid->item(Z, SpAktiv)->text() == "JA" ? 1 : 0},
                            {"Bezeichnung", Grid->item(Z, SpName)->text()},
                            {"KurzText", Grid->item(Z, SpCode)->text()},
                            {"SonderId", qint64(1) << Z}};
        try {
            SqlRun::Ausfuehren(*Q, "UPDATE SonderLstg  SET Aktiv = :Aktiv  , Bezeichnung = :Bezeichnung  , "
                                   "KurzText = :KurzText WHERE SonderId = :SonderId",
                               W);
        } catch (const EDatabaseError &E) {
            SqlRun::ZeigeFehler("Fehler beim Update in SonderLstg:", E.Message(), false);
            return false;
        }
    }
    Geaendert = false;
    ShowMessageBox("Änderungen wurden gespeichert !", mtInformation, mbOK, 0);
    return true;
}

bool TFSonderLgTab::FrageSpeichern()
{
    if (!Geaendert)
        return true;
    if (ShowMessageBox("Möchten Sie die Änderungen jetzt speichern ?", mtConfirmation, mbYes | mbNo, 0) == mrYes)
        return SpeichereTabelle();
    return false;
}

void TFSonderLgTab::BtnBeendenClick()
{
    if (FrageSpeichern())
        done(mrOk);
}

void TFSonderLgTab::BtnAbbrechenClick()
{
    // a save that keeps failing must not lock the window
    if (FrageSpeichern() ||
        ShowMessageBox("Möchten Sie die Änderungen tatsächlich verwerfen ?", mtConfirmation, mbYes | mbNo, 0) == mrYes)
        done(mrCancel);
}

void TFSonderLgTab::reject() { BtnAbbrechenClick(); }

bool ShowSonderLgTab()
{
    TFSonderLgTab F(QApplication::activeWindow());
    DialogSeam::DialogRecord R;
    R.kind = "TFSonderLgTab";
    R.caption = F.windowTitle();
    R.buttons = {"&Speichern", "&Beenden", "&Abbrechen"};
    return DialogSeam::Exec(&F, R) == mrOk;
}
