/*
 * Lets the user pick one recipient from a searchable list and hands back its number.
 * SelectEmpfaenger builds the dialog, presets the search fields, sets the customer through
 * SetKunde and calls FormShow for the first search. After that, typing starts a timer whose
 * timeout leads through SucheName or SucheNummer to Suche, which refills Modell from the database.
 * FFaNr decides whether the search is tied to one customer. Typing into one search field empties
 * the other, and FLeeren keeps the two handlers from triggering each other. BtnOKClick stores the
 * choice in Gewaehlt, which SelectEmpfaenger reads after the dialog has closed.
 */
#include "masterdata/UEmpfWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "base/WahlBausteine.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UZeichenFilter.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace StammHilfen;

TFEmpfWahl::TFEmpfWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FEmpfWahl");
    setWindowTitle("Empfängerauswahl");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PanelTitel = new TPanel("Empfängerauswahl", this);
    PanelTitel->setObjectName("PanelTitel");
    QFont F = PanelTitel->CaptionLabel->font();
    F.setBold(true);
    F.setPointSize(12);
    PanelTitel->CaptionLabel->setFont(F);
    PanelTitel->SetSchriftFarbe(Farben::Weiss);
    PanelTitel->setFixedHeight(36);
    PanelLinks = new TPanel(QString(), this);
    PanelLinks->setObjectName("PanelLinks");
    PanelLinks->setFixedWidth(113);
    BtnAlle = Knopf(PanelLinks, "BtnAlle", "Alle Kunden");
    BtnAbbrechen = Knopf(PanelLinks, "BtnAbbrechen", "Abbrechen");
    BtnAbbrechen->setToolTip("Suche abbrechen");
    BtnOK = Knopf(PanelLinks, "BtnOK", "OK");
    BtnOK->setToolTip("Kunden übernehmen");
    auto *Knoepfe = new QVBoxLayout(PanelLinks);
    Knoepfe->addWidget(BtnAlle);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnAbbrechen);
    Knoepfe->addWidget(BtnOK);

    Modell = new QStandardItemModel(0, 2, this);
    Modell->setHorizontalHeaderLabels({"Empfängername", "Empf.-Nr."});
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    Grid->setColumnWidth(0, 280);
    Grid->setColumnWidth(1, 80);
    Grid->setMinimumWidth(388);
    EdName = Feld(this, "EdName", 255);
    EdName->setToolTip("Suchen nach Kundenname");
    EdNummer = Feld(this, "EdNummer", 9);
    EdNummer->setToolTip("Suchen nach Kunden Nr.");
    // Accepts an empty field or up to nine digits; the largest value, 999999999, still fits a
    // 32-bit int.
    EdNummer->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), EdNummer));
    EdNummer->setFixedWidth(90);
    auto *Filter = new TZeichenFilter(TZeichenFilter::SqlZeichen(), this);
    Filter->Beobachte(EdName);
    TimerName = WahlBausteine::NeuerSuchTimer(this, "TimerName");
    TimerNummer = WahlBausteine::NeuerSuchTimer(this, "TimerNummer");

    auto *Felder = new QHBoxLayout;
    Felder->addWidget(EdName, 1);
    Felder->addWidget(EdNummer);
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *Rechts = new QVBoxLayout;
    Rechts->setContentsMargins(0, 4, 4, 0);
    Rechts->addWidget(Grid, 1);
    Rechts->addLayout(Felder);
    auto *Mitte = new QHBoxLayout;
    Mitte->setContentsMargins(0, 0, 0, 0);
    Mitte->addWidget(PanelLinks);
    Mitte->addLayout(Rechts);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 4);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);
    resize(580, 420);

    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    Controller->SetAbbrechenButton(BtnAbbrechen);
    ScaleFormToScreen(this);
    SetFarbe(Farben::Maroon);

    connect(EdName, &QLineEdit::textChanged, this, &TFEmpfWahl::EdNameChange);
    connect(EdNummer, &QLineEdit::textChanged, this, &TFEmpfWahl::EdNummerChange);
    connect(TimerName, &QTimer::timeout, this, &TFEmpfWahl::SucheName);
    connect(TimerNummer, &QTimer::timeout, this, &TFEmpfWahl::SucheNummer);
    connect(BtnAlle, &QPushButton::clicked, this, &TFEmpfWahl::BtnAlleClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFEmpfWahl::BtnOKClick);
    // A double click confirms like OK; BtnOKClick takes no index and reads the current row of the
    // grid instead.
    connect(Grid, &QTableView::doubleClicked, this, &TFEmpfWahl::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFEmpfWahl::SetFarbe(const QColor &Farbe)
{
    PanelTitel->SetFarbe(Farbe);
    PanelLinks->SetFarbe(Farbe);
}

// Stores the filter and adjusts titles and button but does not search, so callers follow up with
// FormShow or Suche. BtnAlle is visible only while a customer limits the list and disappears once
// it has been used.
void TFEmpfWahl::SetKunde(int FaNr)
{
    FFaNr = FaNr;
    QString Titel;
    if (FaNr >= 1) {
        QString Name;
        DM->GetFaName(FaNr, Name);
        Titel = "Empfänger für " + Name;
    } else {
        Titel = "Empfängerauswahl (Alle Kunden)";
    }
    setWindowTitle(Titel);
    PanelTitel->SetCaption(Titel);
    BtnAlle->setVisible(FaNr >= 1);
}

// The name wins when both fields are filled, which is possible because SelectEmpfaenger presets
// them with signals blocked. With both empty no search runs and the list starts empty.
void TFEmpfWahl::FormShow()
{
    if (!EdName->text().isEmpty())
        SucheName();
    else if (!EdNummer->text().isEmpty())
        SucheNummer();
}

void TFEmpfWahl::EdNameChange()
{
    if (FFuellt || FLeeren)
        return;
    // Clearing a filled field emits textChanged at once, so EdNummerChange runs inside this call.
    // Without the flag it would empty the name just typed.
    FLeeren = true;
    EdNummer->clear();
    FLeeren = false;
    // A running timer is left alone, so further keystrokes do not delay the search. The text is
    // read when the timer fires and therefore includes them.
    if (!TimerName->isActive())
        TimerName->start();
}

void TFEmpfWahl::EdNummerChange()
{
    if (FFuellt || FLeeren)
        return;
    FLeeren = true;
    EdName->clear();
    FLeeren = false;
    if (!TimerNummer->isActive())
        TimerNummer->start();
}

void TFEmpfWahl::SucheName()
{
    // The change handlers start the timer only when it is inactive, so it has to be stopped before
    // the next burst of typing.
    TimerName->stop();
    Suche(true);
}

void TFEmpfWahl::SucheNummer()
{
    TimerNummer->stop();
    Suche(false);
}

// Puts the statement together from the customer filter and the search field, and binds just the
// values it names. Customer 12 and number 345 give "... , EmpFa Where EmpId = EmpfId And EmpfId =
// :Nr AND FaNr = :FaNr Order By EmpfId"; without a customer both the join and the FaNr condition
// drop out.
void TFEmpfWahl::Suche(bool NachName)
{
    QString Sql = "Select E.EmpfId, E.Name1 From Empfaenger E";
    QVariantMap Werte;
    if (FFaNr >= 1)
        Sql += ", EmpFa\nWhere EmpId = EmpfId And ";
    else
        Sql += "\nWhere ";
    if (NachName) {
        // the typed beginning, without regard to case; "%", "_" match themselves
        Sql += "UPPER(Name1) LIKE :Muster ESCAPE \"!\"";
        Werte["Muster"] = AnfangsMuster(EdName->text()).toUpper();
    } else {
        Sql += "EmpfId = :Nr";
        Werte["Nr"] = EdNummer->text().toLongLong();
    }
    if (FFaNr >= 1) {
        Sql += " AND FaNr = :FaNr";
        Werte["FaNr"] = FFaNr;
    }
    Sql += NachName ? " Order By Name1" : " Order By EmpfId";
    Modell->removeRows(0, Modell->rowCount());
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, Sql, Werte);
        for (Q->First(); !Q->Eof(); Q->Next()) {
            auto *Nr = new QStandardItem(Q->FieldByName("EmpfId").AsString());
            Nr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Modell->appendRow({new QStandardItem(Q->FieldByName("Name1").AsString()), Nr});
        }
        Q->Close();
    } catch (const EDatabaseError &) {
        // a failed search leaves the list empty
        Q->Close();
    }
    // The first hit is selected, so OK can take it without a click in the grid.
    if (Modell->rowCount() > 0)
        Grid->selectRow(0);
}

void TFEmpfWahl::BtnAlleClick()
{
    SetKunde(0);
    // The search field in use stays in force for the wider list; with both fields empty it counts
    // as a name search.
    Suche(EdNummer->text().isEmpty());
}

void TFEmpfWahl::BtnOKClick()
{
    // Without a current row the first one is taken. An empty list leaves Gewaehlt at 0, and the
    // dialog still closes with mrOk.
    const QModelIndex I = Grid->currentIndex();
    if (Modell->rowCount() > 0)
        Gewaehlt = Modell->item(I.isValid() ? I.row() : 0, 1)->text().toInt();
    done(mrOk);
}

// QDialog's accept and reject end here too, so a pending timer cannot start a search after
// closing, whichever way the dialog ends.
void TFEmpfWahl::done(int Ergebnis)
{
    TimerName->stop();
    TimerNummer->stop();
    QDialog::done(Ergebnis);
}

int SelectEmpfaenger(const QString &Name, int EmpfNr, int FaNr, const QColor &Farbe)
{
    TFEmpfWahl F(QApplication::activeWindow());
    F.SetFarbe(Farbe);
    {
        // With live signals, setting the number would run EdNummerChange and wipe the name set
        // just before, and the timers would start as well.
        const QSignalBlocker A(F.EdName), B(F.EdNummer);
        F.EdName->setText(Name);
        if (EmpfNr > 0)
            F.EdNummer->setText(QString::number(EmpfNr));
    }
    F.SetKunde(FaNr);
    F.FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFEmpfWahl";
    Rec.caption = F.windowTitle();
    Rec.text = Name;
    Rec.buttons = {"OK", "Abbrechen"};
    QString Antwort;
    const int Res = DialogSeam::ExecWithReply(&F, Rec, Antwort);
    if (Res != mrOk)
        return 0;
    if (F.result() == mrOk)
        return F.Gewaehlt;
    // a script that answers without the window names the recipient
    return std::max(0, Antwort.trimmed().toInt());
}
