/*
 * Runs a modal, read-only lookup of dangerous substances. A change in either search field starts a
 * one-second timer, whose handler picks a query; Lade runs it, fills the grid and selects the
 * first row. Grid rows and the records of the open Query share one order, and ZeigeZeile relies on
 * that to find the record for the detail labels. Gesperrt keeps text set by the program from being
 * taken for typing. The constructor already loads the whole table, and ShowModal closes the
 * dataset at the end.
 */
#include "shipping/GefahrGut1.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/WahlBausteine.h"
#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/controls/NumField.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Lade reads the first five by position into the grid, so their order must match the header labels
// set in the constructor.
const QStringList Spalten = {"UNNr", "StoffBez", "Klasse", "Ziffer", "Buchstabe", "BefKat", "Grenze", "Einheit",
                             "Faktor", "VerpCode", "Kennung", "Kennzeichnung", "VerpInfo", "IVerpMax1",
                             "AVerpMax1", "IVerpMax2", "AVerpMax2"};
}

TFormGefahrGut1::TFormGefahrGut1(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FormGefahrGut1");
    setWindowTitle("Gefahrgut");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // DM must exist before the form is built, because the constructor itself runs the first query
    // at its end.
    Query.SetDatabaseName(DM->DatabaseTWName);

    BitBtnOK = new QPushButton("OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnOK->setDefault(true);
    EditUNNr = new TNumField("####", this);
    EditUNNr->setObjectName("EditUNNr");
    EditStoffBez = new QLineEdit(this);
    EditStoffBez->setObjectName("EditStoffBez");
    Modell = new QStandardItemModel(this);
    Modell->setHorizontalHeaderLabels({"UN-Nr.", "Stoffbezeichnung", "Klasse", "Ziffer", "Buchstabe"});
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    Grid->setColumnWidth(1, 320);
    auto Knopf = [this](const char *Name, const char *Text) {
        auto *B = new QToolButton(this);
        B->setObjectName(Name);
        B->setText(Text);
        return B;
    };
    BtnErster = Knopf("BtnErster", "|<");
    BtnVoriger = Knopf("BtnVoriger", "<");
    BtnNaechster = Knopf("BtnNaechster", ">");
    BtnLetzter = Knopf("BtnLetzter", ">|");

    // The key does double duty: without its dot it names the label ("Direkt.BefKat" gives
    // "LabelDirektBefKat"), and the part after the dot is the column ZeigeZeile reads. The prefix
    // keeps columns shown in both groups, such as VerpCode, apart in Felder.
    auto Wert = [this](const QString &Schluessel) {
        auto *L = new QLabel(this);
        L->setObjectName("Label" + QString(Schluessel).remove('.'));
        L->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Felder.insert(Schluessel, L);
        return L;
    };
    GroupDirekt = new QGroupBox("Direktfahrt (Rn. 10011)", this);
    auto *Direkt = new QFormLayout(GroupDirekt);
    Direkt->addRow("Beförderungskategorie:", Wert("Direkt.BefKat"));
    Direkt->addRow("Mengengrenze:", Wert("Direkt.Grenze"));
    Direkt->addRow("Maßeinheit", Wert("Direkt.Einheit"));
    Direkt->addRow("Multiplikator", Wert("Direkt.Faktor"));
    Direkt->addRow("Verpackungscode:", Wert("Direkt.VerpCode"));
    Direkt->addRow("Aufschrift auf Versandstück:", Wert("Direkt.Kennung"));
    Direkt->addRow("Gefahrgutzettel-Nr.:", Wert("Direkt.Kennzeichnung"));
    Direkt->addRow("Bemerkungen:", Wert("Direkt.VerpInfo"));
    GroupUmschlag = new QGroupBox("Umschlagsendung", this);
    auto *Umschlag = new QFormLayout(GroupUmschlag);
    Umschlag->addRow(new QLabel("Versandstückkombination 1", this));
    Umschlag->addRow("Innenverp. max.:", Wert("Umschlag.IVerpMax1"));
    Umschlag->addRow("Außenverp. max.:", Wert("Umschlag.AVerpMax1"));
    Umschlag->addRow(new QLabel("Versandstückkombination 2", this));
    Umschlag->addRow("Innenverp. max.:", Wert("Umschlag.IVerpMax2"));
    Umschlag->addRow("Außenverp. max.:", Wert("Umschlag.AVerpMax2"));
    Umschlag->addRow("Verpackungscode:", Wert("Umschlag.VerpCode"));
    Umschlag->addRow("Aufschrift auf Versandstück:", Wert("Umschlag.Kennung"));
    Umschlag->addRow("Verpackungsbemerkung:", Wert("Umschlag.VerpInfo"));

    // Single-shot timers that each further keystroke restarts, so a query runs one second after
    // the last change and not once per character.
    TimerName = new QTimer(this);
    TimerName->setSingleShot(true);
    TimerName->setInterval(1000);
    TimerNummer = new QTimer(this);
    TimerNummer->setSingleShot(true);
    TimerNummer->setInterval(1000);

    auto *SuchenBox = new QGroupBox("Suchen", this);
    auto *SuchenLayout = new QFormLayout(SuchenBox);
    SuchenLayout->addRow("UN-Nummer", EditUNNr);
    SuchenLayout->addRow("Stoffbez.", EditStoffBez);
    auto *Navi = new QHBoxLayout;
    for (QToolButton *B : {BtnErster, BtnVoriger, BtnNaechster, BtnLetzter})
        Navi->addWidget(B);
    Navi->addStretch();
    Navi->addWidget(BitBtnOK);
    auto *Gruppen = new QHBoxLayout;
    Gruppen->addWidget(GroupDirekt);
    Gruppen->addWidget(GroupUmschlag);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Gefahrgut", this));
    Haupt->addWidget(SuchenBox);
    Haupt->addWidget(Grid, 1);
    Haupt->addLayout(Navi);
    Haupt->addLayout(Gruppen);
    resize(760, 620);
    if (OptSkalieren)
        setWindowState(windowState() | Qt::WindowMaximized);

    Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(EditStoffBez, &QLineEdit::textChanged, this, &TFormGefahrGut1::EditStoffBezChange);
    connect(EditUNNr, &TNumField::textChanged, this, &TFormGefahrGut1::EditUNNrChange);
    connect(TimerName, &QTimer::timeout, this, &TFormGefahrGut1::TimerNameTimer);
    connect(TimerNummer, &QTimer::timeout, this, &TFormGefahrGut1::TimerNummerTimer);
    connect(Grid, &QTableView::clicked, this, &TFormGefahrGut1::ZeileGewaehlt);
    // Follows every change of the current row, by keyboard or by Lade too, and refreshes only the
    // details. The search fields are filled by ZeileGewaehlt, on a click or a paging button.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFormGefahrGut1::ZeigeZeile);
    // The empty check must come first, since std::clamp needs an upper bound not below the lower
    // one. With 10 rows, "next" on row 9 asks for 10 and stays on 9; without a current row,
    // "previous" asks for -2 and lands on 0.
    auto Gehe = [this](int Zeile) {
        if (Modell->rowCount() == 0)
            return;
        Grid->selectRow(std::clamp(Zeile, 0, Modell->rowCount() - 1));
        ZeileGewaehlt();
    };
    connect(BtnErster, &QToolButton::clicked, this, [Gehe] { Gehe(0); });
    connect(BtnVoriger, &QToolButton::clicked, this, [this, Gehe] { Gehe(AktuelleZeile() - 1); });
    connect(BtnNaechster, &QToolButton::clicked, this, [this, Gehe] { Gehe(AktuelleZeile() + 1); });
    connect(BtnLetzter, &QToolButton::clicked, this, [this, Gehe] { Gehe(Modell->rowCount() - 1); });

    // both fields empty, every substance listed
    Gesperrt = true;
    EditUNNr->SetAsInteger(0);
    EditUNNr->clear();
    EditStoffBez->clear();
    Gesperrt = false;
    Lade("Select * From Gefahren\nOrder By StoffBez", {});
}

// Replaces the list with the result of Sql. The old rows go first, so after a database error the
// grid is empty and Query closed. Suchen counts failed attempts as well.
void TFormGefahrGut1::Lade(const QString &Sql, const QVariantMap &Werte)
{
    ++Suchen;
    Modell->removeRows(0, Modell->rowCount());
    try {
        SqlRun::Oeffne(Query, Sql, Werte);
    } catch (const EDatabaseError &e) {
        Query.Close();
        SqlRun::ZeigeFehler("Fehler beim Lesen der Gefahrgüter:", e.Message(), false);
        return;
    }
    for (Query.First(); !Query.Eof(); Query.Next()) {
        QList<QStandardItem *> Items;
        for (int i = 0; i < 5; ++i)
            Items << new QStandardItem(Query.FieldByName(Spalten[i]).AsString());
        // UN numbers are shown with four digits, so 4 becomes "0004"; a null stays blank instead
        // of turning into "0000".
        Items[0]->setText(Query.FieldByName("UNNr").IsNull()
                              ? QString()
                              : QString("%1").arg(Query.FieldByName("UNNr").AsInteger(), 4, 10, QLatin1Char('0')));
        Modell->appendRow(Items);
    }
    Query.First();
    if (Modell->rowCount() > 0)
        Grid->selectRow(0);
    // Called directly as well, so that the labels are also brought up to date when the result is
    // empty and no row gets selected.
    ZeigeZeile();
}

int TFormGefahrGut1::AktuelleZeile() const
{
    const QModelIndex I = Grid->currentIndex();
    return I.isValid() ? I.row() : -1;
}

// Steps Query from its first record to the current grid row: row 3 takes three calls of Next. This
// holds only while the grid keeps the order of the query, so sorting the grid alone would show the
// wrong details. Without a valid row or an open Query, all labels are blanked.
void TFormGefahrGut1::ZeigeZeile()
{
    const int Zeile = AktuelleZeile();
    const bool Da = Query.Active() && Zeile >= 0 && Zeile < Query.RecordCount();
    if (Da) {
        Query.First();
        for (int i = 0; i < Zeile; ++i)
            Query.Next();
    }
    for (auto It = Felder.begin(); It != Felder.end(); ++It) {
        const QString Spalte = It.key().section('.', 1);
        It.value()->setText(Da ? Query.FieldByName(Spalte).AsString() : QString());
    }
}

void TFormGefahrGut1::FormShow()
{
    ScaleFormToScreen(this);
    EditStoffBez->setFocus();
    Gesperrt = false;
}

void TFormGefahrGut1::FormClose() { Query.Close(); }

void TFormGefahrGut1::EditStoffBezChange()
{
    if (Gesperrt)
        return;
    // Clearing the other field emits its textChanged at once; without the lock its handler would
    // empty the field being typed in. Stopping the other timer drops a number search still
    // waiting, which would otherwise replace this one's result.
    Gesperrt = true;
    EditUNNr->clear();
    TimerNummer->stop();
    Gesperrt = false;
    TimerName->start();
}

void TFormGefahrGut1::EditUNNrChange()
{
    if (Gesperrt)
        return;
    // The same exchange in the other direction: a typed number empties the name and cancels its
    // waiting search.
    Gesperrt = true;
    EditStoffBez->clear();
    TimerName->stop();
    Gesperrt = false;
    TimerNummer->start();
}

void TFormGefahrGut1::TimerNameTimer()
{
    TimerName->stop();
    const QString Text = EditStoffBez->text();
    if (Text.isEmpty()) {
        Lade("Select * From Gefahren\nOrder By StoffBez", {});
        return;
    }
    // The comparison sets a starting point in the alphabet and is no filter: later names follow in
    // the list. The check below therefore looks at the first row only, ignoring case, and the
    // loaded list stays after the message.
    Lade("Select * From Gefahren\nWhere (StoffBez >= :Text)\nOrder By StoffBez", {{"Text", Text + "%"}});
    if (Modell->rowCount() == 0 || !Modell->item(0, 1)->text().toUpper().contains(Text.toUpper())) {
        QApplication::beep();
        ShowMessageBox("Es gibt keinen Stoff, der mit " + Text + "... beginnt !", mtInformation, mbOK);
    }
}

void TFormGefahrGut1::TimerNummerTimer()
{
    TimerNummer->stop();
    const QString Ziffern = EditUNNr->text().trimmed();
    const int Nummer = Ziffern.toInt();
    // An empty field and "0000" both give 0 and bring back the full list, ordered by name.
    if (Nummer == 0) {
        Lade("Select * From Gefahren\nOrder By StoffBez", {});
        return;
    }
    // "12" searches from 1200
    const int Ab = Ziffern.leftJustified(4, QLatin1Char('0')).left(4).toInt();
    // Ordered by number, unlike the other queries, so that the first row is the nearest entry from
    // Ab upwards.
    Lade("Select * From Gefahren\nWhere (UNNr >= :Nr)\nOrder By UNNr", {{"Nr", Ab}});
    // Fewer than four digits are only a starting point, so a miss is reported for a complete
    // number alone. If "1203" finds 1204 as its first row, the message appears and the list stays
    // at 1204.
    if (Ziffern.length() == 4 && (Modell->rowCount() == 0 || Modell->item(0, 0)->text().toInt() != Nummer)) {
        QApplication::beep();
        ShowMessageBox("Es gibt keinen Eintrag mit der Nummer " + Ziffern + " !", mtInformation, mbOK);
    }
}

void TFormGefahrGut1::ZeileGewaehlt()
{
    const int Zeile = AktuelleZeile();
    if (Zeile < 0)
        return;
    // Without the lock, setText would start the search timers, and a second later a new query
    // would replace the list the user has just chosen from.
    Gesperrt = true;
    EditUNNr->setText(Modell->item(Zeile, 0)->text());
    EditStoffBez->setText(Modell->item(Zeile, 1)->text());
    Gesperrt = false;
}

// One form object serves one showing: the constructor loads the data, FormShow does not reload it,
// and FormClose shuts the Query that ZeigeZeile needs for the details.
int TFormGefahrGut1::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFormGefahrGut1";
    Rec.caption = windowTitle();
    Rec.buttons = {"OK"};
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}

void ShowGefahrGut()
{
    // The form lives on the stack and is gone on return; the result is dropped, as the lookup
    // hands nothing back to its caller.
    TFormGefahrGut1 F(QApplication::activeWindow());
    F.ShowModal();
}
