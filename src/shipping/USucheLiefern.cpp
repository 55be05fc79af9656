/*
 * Searches Liefern by the start of AuftrNr and leaves the caller's query on the chosen row. Typing
 * starts TimerSuche, whose timeout calls Suche; Suche runs the SQL on FQuery and copies the rows
 * to Modell in query order. BitBtnOKClick relies on that order to bring FQuery to the grid's
 * current row. FQuery is a reference, so the query must outlive the window, and other code must
 * not move or reopen it meanwhile.
 */
#include "shipping/USucheLiefern.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/WahlBausteine.h"
#include "data/SqlRun.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFSucheLiefern::TFSucheLiefern(TQuery &Query, QWidget *Owner) : QDialog(Owner), FQuery(Query)
{
    setObjectName("FSucheLiefern");
    setWindowTitle("Wählen Sie einen Auftrag");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    EditVersandschein = new QLineEdit(this);
    EditVersandschein->setObjectName("EditVersandschein");
    EditVersandschein->setMaxLength(12);
    Modell = new QStandardItemModel(this);
    Modell->setHorizontalHeaderLabels({"Versandschein", "Paket", "Liefername", "PLZ", "Ort"});
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    BitBtnOK = new QPushButton("OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnAbbruch = new QPushButton("Abbruch", this);
    BitBtnAbbruch->setObjectName("BitBtnAbbruch");
    TimerSuche = new QTimer(this);
    // Restarted at each text change, so quick typing leads to one query 400 ms after the last key
    // instead of one per key.
    TimerSuche->setSingleShot(true);
    TimerSuche->setInterval(400);

    auto *Feld = new QHBoxLayout;
    Feld->addWidget(new QLabel("Versandschein", this));
    Feld->addWidget(EditVersandschein);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BitBtnOK);
    Knoepfe->addWidget(BitBtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addLayout(Feld);
    Haupt->addWidget(Grid);
    Haupt->addLayout(Knoepfe);
    resize(560, 380);
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtnAbbruch);
    connect(EditVersandschein, &QLineEdit::textChanged, this, &TFSucheLiefern::EditVersandscheinChange);
    connect(TimerSuche, &QTimer::timeout, this, &TFSucheLiefern::Suche);
    connect(Grid, &QTableView::doubleClicked, this, &TFSucheLiefern::BitBtnOKClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFSucheLiefern::BitBtnOKClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFSucheLiefern::Suche()
{
    ++Abfragen;
    // Drops a search that is still waiting, as it would only repeat this one.
    TimerSuche->stop();
    // Emptied before the query runs, so that after an error the grid shows no rows FQuery no
    // longer has.
    Modell->removeRows(0, Modell->rowCount());
    const QString Text = EditVersandschein->text();
    QString Sql = "SELECT * FROM Liefern ";
    QVariantMap Werte;
    if (!Text.isEmpty()) {
        QString Muster = Text;
        // The escape character is doubled first; done last, it would double the marks just added.
        // The input 12_3% becomes 12!_3!%, so its own wildcards count as plain characters and only
        // the % added below is open.
        Muster.replace("!", "!!").replace("%", "!%").replace("_", "!_");
        Sql += "WHERE AuftrNr LIKE :Muster ESCAPE \"!\" ";
        Werte["Muster"] = Muster + "%";
    }
    Sql += "ORDER BY AuftrNr, PaketNr";
    try {
        SqlRun::Oeffne(FQuery, Sql, Werte);
    } catch (const EDatabaseError &e) {
        FQuery.Close();
        SqlRun::ZeigeFehler("Fehler beim Lesen der Lieferungen:", e.Message(), false);
        return;
    }
    for (FQuery.First(); !FQuery.Eof(); FQuery.Next()) {
        QList<QStandardItem *> Items;
        for (const char *Feld : {"AuftrNr", "PaketNr", "FaName", "FaPLZ", "FaOrt"})
            Items << new QStandardItem(FQuery.FieldByName(Feld).AsString());
        Modell->appendRow(Items);
    }
    // The loop ended behind the last row; this returns to the first, which is also the one
    // selected below.
    FQuery.First();
    if (Modell->rowCount() > 0)
        Grid->selectRow(0);
}

void TFSucheLiefern::EditVersandscheinChange() { TimerSuche->start(); }

void TFSucheLiefern::BitBtnOKClick()
{
    // The query is closed after a failed search and empty after one without hits; in both cases
    // the window stays open.
    if (!FQuery.Active() || FQuery.IsEmpty()) {
        ShowMessageBox("Kein Auftrag verfügbar !", mtInformation, mbOK);
        return;
    }
    // Grid row 2 means two steps from the first record. Without a current row the query stays on
    // the first.
    const QModelIndex I = Grid->currentIndex();
    FQuery.First();
    for (int i = 0; I.isValid() && i < I.row() && !FQuery.Eof(); ++i)
        FQuery.Next();
    done(mrOk);
}

int TFSucheLiefern::ShowModal()
{
    // Fills the list before the window shows; with the field still empty it reads the whole table.
    Suche();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFSucheLiefern";
    Rec.caption = windowTitle();
    Rec.buttons = {"OK", "Abbruch"};
    return DialogSeam::Exec(this, Rec);
}

bool SucheLiefern(TQuery &Query)
{
    TFSucheLiefern F(Query, QApplication::activeWindow());
    // After a cancel the query is as the last search left it, not as the caller passed it.
    return F.ShowModal() == mrOk && Query.Active() && !Query.IsEmpty();
}
