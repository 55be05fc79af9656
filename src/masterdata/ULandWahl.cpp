/*
 * Lets the user pick a country code from table LandKenn. Typing in one search field empties the
 * other and restarts its own timer; the timeout runs Lade, which refills the list. Moving the row
 * by hand copies code and name back into the fields, and OK puts the code of the current row into
 * Gewaehlt, from where SelectLand hands it to the caller. The flag FFuellt marks changes made by
 * the program, so that fields and list do not set each other off in a circle.
 */
#include "masterdata/ULandWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/WahlBausteine.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/UZeichenFilter.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFLandWahl::TFLandWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FLandWahl");
    setWindowTitle(QString::fromUtf8("Länderauswahl"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    EdKuerzel = new QLineEdit(this);
    EdKuerzel->setObjectName("EdKuerzel");
    EdKuerzel->setToolTip("Suchen nach Kundenname");
    EdKuerzel->setFixedWidth(60);
    EdLand = new QLineEdit(this);
    EdLand->setObjectName("EdLand");
    EdLand->setToolTip("Suchen nach Kunden Nr.");
    auto *Filter = new TZeichenFilter(TZeichenFilter::SqlZeichen(), this);
    Filter->Beobachte(EdKuerzel);
    Filter->Beobachte(EdLand);
    Modell = new QStandardItemModel(0, 2, this);
    Modell->setHorizontalHeaderLabels({QString::fromUtf8("Kürzel"), "Land"});
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    Grid->setColumnWidth(0, 60);
    Grid->setColumnWidth(1, 350);
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setToolTip(QString::fromUtf8("Kunden übernehmen"));
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    BtnAbbrechen->setToolTip("Suche abbrechen");
    TimerKuerzel = WahlBausteine::NeuerSuchTimer(this, "TimerKuerzel");
    TimerLand = WahlBausteine::NeuerSuchTimer(this, "TimerLand");

    auto *Felder = new QHBoxLayout;
    Felder->addWidget(EdKuerzel);
    Felder->addWidget(EdLand, 1);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    auto *L = new QVBoxLayout(this);
    L->addWidget(MakeTitelPanel(QString::fromUtf8("Länderauswahl"), this));
    L->addWidget(Grid, 1);
    L->addLayout(Felder);
    L->addLayout(Knoepfe);
    resize(460, 420);

    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    Controller->SetAbbrechenButton(BtnAbbrechen);
    connect(EdKuerzel, &QLineEdit::textChanged, this, &TFLandWahl::EdKuerzelChange);
    connect(EdLand, &QLineEdit::textChanged, this, &TFLandWahl::EdLandChange);
    connect(TimerKuerzel, &QTimer::timeout, this, &TFLandWahl::TimerKuerzelTimer);
    connect(TimerLand, &QTimer::timeout, this, &TFLandWahl::TimerLandTimer);
    // A view gets its selection model together with its data model. The table must therefore
    // already have Modell here, and a later setModel would leave this connection on the old
    // selection model.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFLandWahl::GridZeileGewechselt);
    connect(Grid, &QTableView::doubleClicked, this, &TFLandWahl::BtnOKClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFLandWahl::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFLandWahl::Lade(const QString &Text, bool NachKuerzel)
{
    QString Sql = "SELECT LandKuerz, Land FROM LandKenn";
    QVariantMap Werte;
    // a code or name that begins with the text, without regard to case
    Sql += NachKuerzel ? " WHERE UPPER(LandKuerz) LIKE :Muster" : " WHERE UPPER(Land) LIKE :Muster";
    // The pattern is upper case like the column side of the comparison: "de" becomes "DE%" and
    // finds the name "Deutschland". An empty text becomes "%" and lists the whole table.
    Werte["Muster"] = Text.toUpper() + "%";
    Sql += NachKuerzel ? " Order By LandKuerz" : " Order By Land";
    // Removing rows and setting the current row both report a row change, which would overwrite
    // the typed text. The previous value is put back at the end instead of false, so a caller that
    // has set the flag itself keeps it.
    const bool Vorher = FFuellt;
    FFuellt = true;
    Modell->removeRows(0, Modell->rowCount());
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, Sql, Werte);
        for (Q->First(); !Q->Eof(); Q->Next())
            Modell->appendRow({new QStandardItem(Q->FieldByName("LandKuerz").AsString()),
                               new QStandardItem(Q->FieldByName("Land").AsString())});
        Q->Close();
    } catch (const EDatabaseError &e) {
        // After an error the rows read so far stay in the list, and the first of them still
        // becomes current below.
        Q->Close();
        SqlRun::ZeigeFehler(QString::fromUtf8("Fehler beim Lesen der Länder:"), e.Message(), false);
    }
    // The first hit becomes current, so OK without a further choice takes the best match in sort
    // order.
    if (Modell->rowCount() > 0)
        Grid->setCurrentIndex(Modell->index(0, 0));
    FFuellt = Vorher;
}

void TFLandWahl::EdKuerzelChange()
{
    if (FFuellt)
        return;
    // clear() reports its change at once, which would run EdLandChange, empty this field again and
    // start the second timer. The flag makes that call return.
    FFuellt = true;
    EdLand->clear();
    FFuellt = false;
    TimerKuerzel->start(); // restarted: one second after the last keystroke
}

void TFLandWahl::EdLandChange()
{
    if (FFuellt)
        return;
    FFuellt = true;
    EdKuerzel->clear();
    FFuellt = false;
    TimerLand->start();
}

void TFLandWahl::TimerKuerzelTimer()
{
    // A QTimer repeats unless it is single-shot; stopping it gives one search per typing pause.
    TimerKuerzel->stop();
    Lade(EdKuerzel->text(), true);
}

void TFLandWahl::TimerLandTimer()
{
    TimerLand->stop();
    Lade(EdLand->text(), false);
}

void TFLandWahl::GridZeileGewechselt()
{
    // the fields follow the list when the user moves it, without searching;
    // a fresh list keeps what was typed
    const QModelIndex I = Grid->currentIndex();
    // While a search timer runs, the field holds text that has not been searched yet. Writing the
    // row into it would make the timer search for the row's text instead.
    if (FFuellt || !I.isValid() || TimerKuerzel->isActive() || TimerLand->isActive())
        return;
    FFuellt = true;
    EdKuerzel->setText(Modell->item(I.row(), 0)->text());
    EdLand->setText(Modell->item(I.row(), 1)->text());
    FFuellt = false;
}

void TFLandWahl::BtnOKClick()
{
    const QModelIndex I = Grid->currentIndex();
    // Without a current row, after a search with no hits, the window still closes with mrOk and
    // Gewaehlt is empty, which the caller sees like a cancel.
    Gewaehlt = I.isValid() ? Modell->item(I.row(), 0)->text() : QString();
    done(mrOk);
}

void SelectLand(const QString &Vorgabe, bool NachKuerzel, const QColor &, QString &Ergebnis)
{
    TFLandWahl F(QApplication::activeWindow());
    QLineEdit *Feld = NachKuerzel ? F.EdKuerzel : F.EdLand;
    // The preset text must not start the timer, since Lade is called directly below and the list
    // is filled before the window opens.
    Feld->blockSignals(true);
    Feld->setText(Vorgabe);
    Feld->blockSignals(false);
    F.Lade(Vorgabe, NachKuerzel);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFLandWahl";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"OK", "Abbrechen"};
    QString Antwort;
    const int Res = DialogSeam::ExecWithReply(&F, Rec, Antwort);
    if (Res != mrOk) {
        Ergebnis.clear();
        return;
    }
    // a script that answers without the window names the code
    Ergebnis = F.result() == mrOk ? F.Gewaehlt : Antwort.trimmed();
}
