/*
 * Lets the user pick a customer or a station account from a searchable list. Typing in a field
 * empties the other fields and starts that field's timer; when it fires, Suche builds the query
 * from the current range, the typed text and an order, and refills the model. Two flags keep the
 * change handlers quiet while the code itself alters the fields. OK copies the number of the
 * current row into Gewaehlt and AktKundenNr before done() empties the list. SelectKunde wraps all
 * this and also accepts a number from a script that answers without the window.
 */
#include "masterdata/UKundenWahl.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/Panel.h"
#include "base/WahlBausteine.h"
#include "data/Globals.h"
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
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// 0 stands for no choice. The dialog resets it when shown and sets it on OK only for a number
// above 0.
int AktKundenNr = 0;

namespace {

// The same limit is written out in the two range conditions in SetzeStationsModus, so a change has
// to reach those as well.
constexpr int StationsKonten = 99000;

} // namespace

TFKundenWahl::TFKundenWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FKundenWahl");
    setWindowTitle("Kundenauswahl");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PanelTitel = new TPanel("Kundenauswahl", this);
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
    BtnKomfort = new QPushButton("&Komfortsuche", PanelLinks);
    BtnKomfort->setObjectName("BtnKomfort");
    BtnKomfort->setCheckable(true);
    BtnStation = new QPushButton(" Station", PanelLinks);
    BtnStation->setObjectName("BtnStation");
    BtnStation->setCheckable(true);
    BtnAbbrechen = new QPushButton("Abbrechen", PanelLinks);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    BtnAbbrechen->setToolTip("Suche abbrechen");
    BtnOK = new QPushButton("OK", PanelLinks);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setToolTip(QString::fromUtf8("Kunden übernehmen"));
    auto *Knoepfe = new QVBoxLayout(PanelLinks);
    for (QPushButton *B : {BtnKomfort, BtnStation})
        Knoepfe->addWidget(B);
    Knoepfe->addStretch();
    for (QPushButton *B : {BtnAbbrechen, BtnOK})
        Knoepfe->addWidget(B);

    Modell = new QStandardItemModel(0, 3, this);
    Modell->setHorizontalHeaderLabels({"Kundenname", "Kunden Nr.", "Suchwort"});
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    Grid->setColumnWidth(0, 250);
    Grid->setColumnWidth(1, 90);
    Grid->setFixedWidth(388);

    EdName = new QLineEdit(this);
    EdName->setObjectName("EdName");
    EdName->setToolTip("Suchen nach Kundenname");
    EdNummer = new QLineEdit(this);
    EdNummer->setObjectName("EdNummer");
    EdNummer->setToolTip("Suchen nach Kunden Nr.");
    // digits only, bound as a number
    EdNummer->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), EdNummer));
    EdNummer->setFixedWidth(90);
    EdSuchwort = new QLineEdit(this);
    EdSuchwort->setObjectName("EdSuchwort");
    auto *Filter = new TZeichenFilter(TZeichenFilter::SqlZeichen(), this);
    Filter->Beobachte(EdName);
    Filter->Beobachte(EdSuchwort);

    TimerName = WahlBausteine::NeuerSuchTimer(this, "TimerName");
    TimerNummer = WahlBausteine::NeuerSuchTimer(this, "TimerNummer");
    TimerSuchwort = WahlBausteine::NeuerSuchTimer(this, "TimerSuchwort");

    auto *Felder = new QHBoxLayout;
    Felder->addWidget(EdName, 1);
    Felder->addWidget(EdNummer);
    Felder->addWidget(EdSuchwort);
    auto *Rechts = new QVBoxLayout;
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

    auto *Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    Controller->SetAbbrechenButton(BtnAbbrechen);

    connect(BtnStation, &QPushButton::clicked, this, &TFKundenWahl::BtnStationClick);
    connect(BtnKomfort, &QPushButton::clicked, this, &TFKundenWahl::BtnKomfortClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFKundenWahl::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &TFKundenWahl::BtnAbbrechenClick);
    connect(Grid, &QTableView::doubleClicked, this, &TFKundenWahl::BtnOKClick);
    connect(EdName, &QLineEdit::textChanged, this, &TFKundenWahl::EdNameChange);
    connect(EdNummer, &QLineEdit::textChanged, this, &TFKundenWahl::EdNummerChange);
    connect(EdSuchwort, &QLineEdit::textChanged, this, &TFKundenWahl::EdSuchwortChange);
    connect(TimerName, &QTimer::timeout, this, &TFKundenWahl::TimerNameTimer);
    connect(TimerNummer, &QTimer::timeout, this, &TFKundenWahl::TimerNummerTimer);
    connect(TimerSuchwort, &QTimer::timeout, this, &TFKundenWahl::TimerSuchwortTimer);

    // the station toggle shows, the search word does not
    BtnStation->setVisible(true);
    // The model still has three columns, and Suche fills the hidden one too.
    Grid->setColumnHidden(2, true);
    EdSuchwort->setVisible(false);
    resize(513, 420);
    ScaleFormToScreen(this);
    // The colour has to be set before SetzeStationsModus, which paints the panels with it. That
    // call also needs the buttons, panels and model, so it comes after they are built.
    FFarbe = Farben::Maroon;
    SetzeStationsModus(false);
    FPraefix.clear();
    FSuchModus = 0;
}

// Call it before the window is shown, as it replaces the constructor's defaults. A Vorgabe of
// 99012 opens the station accounts, 1500 the customers; the number itself is neither searched nor
// selected.
void TFKundenWahl::Init(int Vorgabe, const QColor &Farbe)
{
    FFarbe = Farbe;
    SetzeStationsModus(Vorgabe >= StationsKonten);
}

void TFKundenWahl::SetzeStationsModus(bool An)
{
    FStationsModus = An;
    // setChecked does not emit clicked, so this does not lead back into BtnStationClick.
    BtnStation->setChecked(An);
    if (An) {
        BtnStation->setText("Kunden");
        // Each range text carries the WHERE, which lets Suche append its own condition with AND.
        FBereich = QStringLiteral(" WHERE FaNr >= 99000 ");
        Modell->setHorizontalHeaderLabels({" Station", "Nummer", "Suchwort"});
        PanelTitel->SetFarbe(Farben::Grau);
        PanelLinks->SetFarbe(Farben::Grau);
    } else {
        BtnStation->setText(" Station");
        FBereich = QStringLiteral(" WHERE FaNr < 99000 ");
        Modell->setHorizontalHeaderLabels({"Kundenname", "Kunden-Nr.", "Suchwort"});
        PanelTitel->SetFarbe(FFarbe);
        PanelLinks->SetFarbe(FFarbe);
    }
    // The rows belong to the range just left. No search starts here; that is up to the caller.
    Modell->removeRows(0, Modell->rowCount());
}

void TFKundenWahl::SetSuchModus(int Modus)
{
    if (Modus == FSuchModus)
        return;
    FSuchModus = Modus;
    // Only mode 0 empties the list here. For the others Suche does it right before reading, so the
    // mode is merely remembered.
    if (Modus == 0)
        Modell->removeRows(0, Modell->rowCount());
}

void TFKundenWahl::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    FormShow();
    // the first showing activates the window
    if (!FAktiviert) {
        FAktiviert = true;
        FormActivate();
    }
}

void TFKundenWahl::FormShow()
{
    // clear() emits textChanged at once. With the flags off the handlers return early, and
    // emptying the fields starts no timer.
    FAenderungenErlaubt = false;
    FLeerenErlaubt = false;
    AktKundenNr = 0;
    EdName->clear();
    EdNummer->clear();
    EdName->setFocus();
    Modell->removeRows(0, Modell->rowCount());
    FAenderungenErlaubt = true;
    FLeerenErlaubt = true;
}

void TFKundenWahl::FormActivate()
{
    // A search already waiting is enough; a second timer would only load the list again.
    if (TimerName->isActive() || TimerNummer->isActive() || TimerSuchwort->isActive())
        return;
    // FormShow has just emptied the fields, so the first showing takes this branch. The number
    // search then runs without a condition and lists the whole range in the order of FaNr.
    if (EdNummer->text().isEmpty())
        TimerNummer->start();
    else
        TimerName->start();
}

// Empties the fields except Ausser, or all of them for nullptr. With "120" in EdNummer and a name
// being typed, the clear calls EdNummerChange, which must return at once; otherwise it would in
// turn erase the name.
void TFKundenWahl::LeereAndere(QLineEdit *Ausser)
{
    FLeerenErlaubt = false;
    for (QLineEdit *E : {EdName, EdNummer, EdSuchwort})
        if (E != Ausser)
            E->clear();
    FLeerenErlaubt = true;
}

void TFKundenWahl::BtnStationClick()
{
    SetzeStationsModus(!FStationsModus);
    LeereAndere(nullptr);
    EdName->setFocus();
    // A search still waiting from before the switch would otherwise fill the list of the new
    // range.
    for (QTimer *T : {TimerName, TimerNummer, TimerSuchwort})
        T->stop();
    // station accounts appear at once, customers only once something is typed
    if (FStationsModus)
        TimerNameTimer();
}

void TFKundenWahl::BtnKomfortClick()
{
    // With the prefix the text may stand anywhere in the name, without it only at the start: "mei"
    // becomes "%MEI%" or "MEI%". A search already made is repeated at once, so the list matches
    // the button.
    FPraefix = BtnKomfort->isChecked() ? QStringLiteral("%") : QString();
    if (FSuchModus > 0)
        Suche(FSuchModus);
}

// a running timer is not restarted: the search comes one second after the first keystroke
void TFKundenWahl::EdNameChange()
{
    // Either flag off means that the text was changed by code, not by typing.
    if (!FAenderungenErlaubt || !FLeerenErlaubt)
        return;
    LeereAndere(EdName);
    if (!TimerName->isActive())
        TimerName->start();
}

void TFKundenWahl::EdNummerChange()
{
    if (!FAenderungenErlaubt || !FLeerenErlaubt)
        return;
    LeereAndere(EdNummer);
    if (!TimerNummer->isActive())
        TimerNummer->start();
}

void TFKundenWahl::EdSuchwortChange()
{
    if (!FAenderungenErlaubt || !FLeerenErlaubt)
        return;
    LeereAndere(EdSuchwort);
    if (!TimerSuchwort->isActive())
        TimerSuchwort->start();
}

void TFKundenWahl::TimerNameTimer()
{
    // Stopped first, so that the next keystroke finds the timer inactive and can start it again.
    // BtnStationClick also calls this directly to search without waiting.
    TimerName->stop();
    Suche(1);
}

void TFKundenWahl::TimerNummerTimer()
{
    TimerNummer->stop();
    Suche(2);
}

void TFKundenWahl::TimerSuchwortTimer()
{
    TimerSuchwort->stop();
    Suche(3);
}

// Modus picks the field, the column and the order together. An empty field adds no condition and
// gives the whole range. The typed text goes in as a bound value, not as part of the SQL.
void TFKundenWahl::Suche(int Modus)
{
    SetSuchModus(Modus);
    QString Bedingung, Ordnung;
    QVariantMap Werte;
    if (Modus == 1) {
        if (!EdName->text().isEmpty()) {
            // without regard to case on every backend
            Bedingung = " AND UPPER(FaName) LIKE :Muster";
            Werte["Muster"] = (FPraefix + EdName->text() + "%").toUpper();
        }
        Ordnung = " ORDER BY FaName";
    } else if (Modus == 2) {
        if (!EdNummer->text().isEmpty()) {
            // Finds the number or the next higher ones: for 1200 the list starts at 1200 if that
            // customer exists, otherwise at the first one above it. A prefix match would not give
            // this order.
            Bedingung = " AND FaNr >= :Nr ";
            Werte["Nr"] = EdNummer->text().toLongLong();
        }
        // Sorting by number puts the closest match in the first row, which is then selected.
        Ordnung = " ORDER BY FaNr";
    } else if (Modus == 3) {
        if (!EdSuchwort->text().isEmpty()) {
            Bedingung = " AND UPPER(RabattUser) LIKE :Muster";
            Werte["Muster"] = (FPraefix + EdSuchwort->text() + "%").toUpper();
        }
        Ordnung = " ORDER BY RabattUser";
    }
    const QString Sql = "SELECT * FROM Firmen " + FBereich + " " + Bedingung + Ordnung;
    LetzteAbfrage = Sql;
    // Switched back on at the end, after the catch, so a failed query does not leave the fields
    // without a search.
    FAenderungenErlaubt = false;
    Modell->removeRows(0, Modell->rowCount());
    // The query belongs to this function and goes away with it, also after an error.
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, Sql, Werte);
        for (Q->First(); !Q->Eof(); Q->Next()) {
            QList<QStandardItem *> Zeile;
            // The order of the columns matters: BtnOKClick reads the number from column 1. The
            // model takes ownership of the items.
            Zeile << new QStandardItem(Q->FieldByName("FaName").AsString())
                  << new QStandardItem(Q->FieldByName("FaNr").AsString())
                  << new QStandardItem(Q->FieldByName("RabattUser").AsString());
            Modell->appendRow(Zeile);
        }
        Q->Close();
        // The first row is selected so that OK takes it without a further click.
        if (Modell->rowCount() > 0)
            Grid->selectRow(0);
    } catch (const EDatabaseError &e) {
        Q->Close();
        ErrorBox("Fehler der " + windowTitle() + ":\r\n" + e.Message());
    }
    FAenderungenErlaubt = true;
}

void TFKundenWahl::BtnOKClick()
{
    // Reset first, so that confirming an empty list yields -1 even if something was chosen before.
    Gewaehlt = -1;
    const QModelIndex I = Grid->currentIndex();
    if (I.isValid() && Modell->rowCount() > 0) {
        const QString Nr = Modell->item(I.row(), 1)->text().trimmed();
        if (!Nr.isEmpty())
            Gewaehlt = Nr.toInt();
    }
    // Without a row AktKundenNr stays at the 0 from FormShow. The window still closes with mrOk,
    // and the caller recognises the case by the -1.
    if (Gewaehlt > 0)
        AktKundenNr = Gewaehlt;
    done(mrOk);
}

void TFKundenWahl::BtnAbbrechenClick() { done(mrCancel); }

// OK, cancel and Escape all end here. The timers are stopped so that no search runs in the closed
// window. The list is emptied as well, so the chosen number has to be read before this call.
void TFKundenWahl::done(int Ergebnis)
{
    for (QTimer *T : {TimerName, TimerNummer, TimerSuchwort})
        T->stop();
    Modell->removeRows(0, Modell->rowCount());
    QDialog::done(Ergebnis);
}

int SelectKunde(int Vorgabe, const QColor &Farbe)
{
    TFKundenWahl F(QApplication::activeWindow());
    F.Init(Vorgabe, Farbe);
    // FormShow resets it too, but does not run when a script answers without the window.
    AktKundenNr = 0;
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFKundenWahl";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"Abbrechen", "OK"};
    QString Antwort;
    const int Res = DialogSeam::ExecWithReply(&F, Rec, Antwort);
    if (Res != mrOk)
        return -1;
    // Tells a confirmed window from a scripted answer. Gewaehlt can still be -1 here, when OK was
    // pressed without a row.
    if (F.result() == mrOk)
        return F.Gewaehlt;
    // a script that answers without the window names the number
    bool Zahl = false;
    // Text that is no number, 0 and negative values count as no choice, and AktKundenNr then stays
    // 0.
    const int FaNr = Antwort.trimmed().toInt(&Zahl);
    if (!Zahl || FaNr <= 0)
        return -1;
    AktKundenNr = FaNr;
    return FaNr;
}
