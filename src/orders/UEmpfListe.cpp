/*
 * Shows the recipients linked to one customer and returns the id of the row taken. Abfrage is the
 * centre: it builds the statement from the customer, the search word and the sort state, refills
 * the model and selects the remembered recipient again. The search timer, the clear button and the
 * header clicks all store the current id in EmpfID first and then call it, because the refill
 * destroys the rows. The column table from Spalten() feeds the headers, the widths, the searched
 * fields and the sort field alike, so they stay in step.
 */
#include "orders/UEmpfListe.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The sorted column on yellow, the others on white; the current row on navy
// with yellow text in the sorted column and white text elsewhere.
class TEmpfDelegate : public QStyledItemDelegate {
public:
    // The window is the parent that frees the delegate and also the source of SortSpalte, which is
    // read afresh at each paint.
    TEmpfDelegate(TFEmpfListe *Liste) : QStyledItemDelegate(Liste), FListe(Liste) {}
    // Paints the whole cell without the base class, so the style's own highlight and focus frame
    // do not appear.
    void paint(QPainter *P, const QStyleOptionViewItem &Opt, const QModelIndex &Index) const override
    {
        const bool Sortiert = Index.column() == FListe->SortSpalte;
        const bool Gewaehlt = Opt.state & QStyle::State_Selected;
        QColor Hinter = Sortiert ? Farben::Gelb : Farben::Weiss;
        QColor Schrift = Farben::Schwarz;
        if (Gewaehlt) {
            Hinter = Farben::Navy;
            Schrift = Sortiert ? Farben::Gelb : Farben::Weiss;
        }
        P->fillRect(Opt.rect, Hinter);
        P->setPen(Schrift);
        const QRect R = Opt.rect.adjusted(2, 0, -2, 0);
        P->drawText(R, int(Qt::AlignVCenter | Qt::AlignLeft), Index.data().toString());
    }

private:
    TFEmpfListe *FListe;
};

} // namespace

// The position in this list is the column index of the grid. Feld goes into the SQL text as it
// stands, so each entry must name a real column of Empfaenger, and a new entry is searched and
// sortable at once.
const QList<TFEmpfListe::TSpalte> &TFEmpfListe::Spalten()
{
    static const QList<TSpalte> L = {
        {"Name1", "Name 1", 130}, {"Name2", "Name 2", 130}, {"Ansprech", "Ansprechpartner", 130},
        {"Adresse", "Straße", 130}, {"Land", "Land", 32},   {"PLZ", "PLZ", 40},
        {"Ort", "Ort", 130},        {"Tel", "Telefon", 0},  {"Fax", "Telefax", 0},
        {"EMail", "E-Mail", 152},
    };
    return L;
}

QString EmpfSuchMuster(const QString &Wort)
{
    QString W = Wort;
    // The "!" has to be doubled first, or the escapes added for "%" and "_" would be doubled as
    // well. The word "5%!" becomes "5!%!!", and the finished pattern is "%5!%!!%".
    W.replace("!", "!!").replace("%", "!%").replace("_", "!_");
    return "%" + W + "%";
}

TFEmpfListe::TFEmpfListe(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FEmpfListe");
    setWindowTitle("Empfänger");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QueryEmpf.SetDatabaseName(DM->DatabaseTWName);

    EdSuche = new QLineEdit(this);
    EdSuche->setObjectName("EdSuche");
    BtnSucheLeeren = new QToolButton(this);
    BtnSucheLeeren->setObjectName("BtnSucheLeeren");
    BtnSucheLeeren->setText("X");
    Modell = new QStandardItemModel(this);
    QStringList Titel;
    for (const TSpalte &S : Spalten())
        Titel << QString::fromUtf8(S.Titel);
    Modell->setHorizontalHeaderLabels(Titel);
    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Grid->setModel(Modell);
    Grid->setItemDelegate(new TEmpfDelegate(this));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    for (int i = 0; i < Spalten().size(); ++i)
        if (Spalten()[i].Breite > 0)
            Grid->setColumnWidth(i, Spalten()[i].Breite);
    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    TimerSuche = new QTimer(this);
    TimerSuche->setSingleShot(true);
    TimerSuche->setInterval(600);

    auto *Suche = new QHBoxLayout;
    Suche->addWidget(new QLabel("Suchen:", this));
    Suche->addWidget(EdSuche);
    Suche->addWidget(BtnSucheLeeren);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnOK);
    KnopfLayout->addWidget(BtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Empfänger", this));
    Haupt->addLayout(Suche);
    Haupt->addWidget(Grid);
    Haupt->addWidget(Knoepfe);
    resize(900, 480);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbruch);
    EdSuche->installEventFilter(this);

    connect(EdSuche, &QLineEdit::textChanged, this, &TFEmpfListe::EdSucheChange);
    connect(TimerSuche, &QTimer::timeout, this, &TFEmpfListe::TimerSucheTimer);
    connect(BtnSucheLeeren, &QToolButton::clicked, this, &TFEmpfListe::BtnSucheLeerenClick);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFEmpfListe::GridTitleClick);
    connect(Grid, &QTableView::doubleClicked, this, &TFEmpfListe::Uebernehmen);
    connect(BtnOK, &QPushButton::clicked, this, &TFEmpfListe::Uebernehmen);
    connect(BtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TFEmpfListe::eventFilter(QObject *Obj, QEvent *Ev)
{
    // leaving the search field drops a pending search
    if (Obj == EdSuche && Ev->type() == QEvent::FocusOut)
        TimerSuche->stop();
    return QDialog::eventFilter(Obj, Ev);
}

// The id is kept as user data on the first item of the row, so it needs no column of its own.
int TFEmpfListe::AktuelleEmpfID() const
{
    const QModelIndex I = Grid->currentIndex();
    if (!I.isValid())
        return 0;
    return Modell->item(I.row(), 0)->data(Qt::UserRole).toInt();
}

// Callers set EmpfID beforehand to keep the selection; 0 means that no row is sought and the first
// is selected.
void TFEmpfListe::Abfrage()
{
    // Counted before the query opens, so failed attempts are included.
    ++Abfragen;
    const int Gemerkt = EmpfID;
    QString Sql = "SELECT E.* FROM Empfaenger E        INNER JOIN EmpFa EF        ON (EF.EmpID = E.EmpfID)  "
                  "WHERE EF.FaNr = :FaNr ";
    QVariantMap Werte{{"FaNr", FaNr}};
    const QString Wort = EdSuche->text();
    if (!Wort.isEmpty()) {
        // One bound value serves every LIKE, so a row matches when any single column contains the
        // word; the word itself never enters the SQL text.
        QStringList Teile;
        for (const TSpalte &S : Spalten())
            Teile << QString("E.%1 LIKE :Muster ESCAPE \"!\"").arg(S.Feld);
        Sql += " AND (" + Teile.join(" OR ") + ")";
        Werte["Muster"] = EmpfSuchMuster(Wort);
    }
    // the sort field is one of the grid's own columns
    Sql += " ORDER BY E." + SortFeld + " " + (SortAbsteigend ? "DESC" : "ASC");

    // Emptied before the query opens, so after an error the grid shows no rows of the previous
    // search and AktuelleEmpfID gives 0.
    Modell->removeRows(0, Modell->rowCount());
    try {
        SqlRun::Oeffne(QueryEmpf, Sql, Werte);
    } catch (const EDatabaseError &e) {
        SqlRun::ZeigeFehler("Fehler beim Leser der Empfänger:", e.Message(), false);
        return;
    }
    // Ziel keeps the first match: for the ids 4, 9, 9 and a remembered 9 it becomes 1. It stays -1
    // when the recipient is no longer in the result, and row 0 is selected instead.
    int Zeile = 0, Ziel = -1;
    for (QueryEmpf.First(); !QueryEmpf.Eof(); QueryEmpf.Next(), ++Zeile) {
        QList<QStandardItem *> Items;
        for (const TSpalte &S : Spalten())
            Items << new QStandardItem(QueryEmpf.FieldByName(S.Feld).AsString());
        const int Id = QueryEmpf.FieldByName("EmpfID").AsInteger();
        Items[0]->setData(Id, Qt::UserRole);
        Modell->appendRow(Items);
        if (Gemerkt != 0 && Id == Gemerkt && Ziel < 0)
            Ziel = Zeile;
    }
    QueryEmpf.Close();
    // selectRow also makes the row current, which AktuelleEmpfID depends on.
    if (Modell->rowCount() > 0)
        Grid->selectRow(Ziel >= 0 ? Ziel : 0);
    // The sorted column may have changed, and its colour depends on the window's state rather than
    // on the model.
    Grid->viewport()->update();
}

// Further typing does not restart the timer: changes at 0, 300 and 500 ms lead to one query at 600
// ms, with the text present by then.
void TFEmpfListe::EdSucheChange()
{
    // the wait counts from the first change after the last query
    if (!TimerSuche->isActive())
        TimerSuche->start();
}

void TFEmpfListe::TimerSucheTimer()
{
    TimerSuche->stop();
    EmpfID = AktuelleEmpfID();
    Abfrage();
}

// The signals are blocked so that clearing the field does not start the timer; together with
// stopping a wait already running, this leaves exactly one query, run at once.
void TFEmpfListe::BtnSucheLeerenClick()
{
    if (EdSuche->text().isEmpty())
        return;
    EdSuche->blockSignals(true);
    EdSuche->clear();
    EdSuche->blockSignals(false);
    TimerSuche->stop();
    EmpfID = AktuelleEmpfID();
    Abfrage();
}

// A newly chosen column starts descending and a repeated click reverses it. As the list opens
// ascending by Name1, the first click on that title gives descending order. SortFeld and
// SortSpalte must change together, one for the statement and the other for the colouring.
void TFEmpfListe::GridTitleClick(int Spalte)
{
    if (Spalte < 0 || Spalte >= Spalten().size())
        return;
    const QString Feld = Spalten()[Spalte].Feld;
    if (Feld != SortFeld) {
        SortFeld = Feld;
        SortAbsteigend = true;
        SortSpalte = Spalte;
    } else {
        SortAbsteigend = !SortAbsteigend;
    }
    EmpfID = AktuelleEmpfID();
    Abfrage();
}

// The id is taken before the window closes, since SelectKundenEmpfaenger reads EmpfID afterwards.
void TFEmpfListe::Uebernehmen()
{
    EmpfID = AktuelleEmpfID();
    done(mrOk);
}

// The incoming value of EmpfID is not used for preselection, so the list opens on its first row.
// It is written only when the result is true and keeps its value on a cancel.
bool SelectKundenEmpfaenger(int FaNr, int &EmpfID)
{
    TFEmpfListe F(QApplication::activeWindow());
    F.FaNr = FaNr;
    F.EmpfID = 0;
    F.Abfrage();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFEmpfListe";
    Rec.caption = F.windowTitle();
    Rec.buttons = {"&OK", "&Abbruch"};
    const int Res = DialogSeam::Exec(&F, Rec);
    if (Res != mrOk)
        return false;
    // a script may close the window without pressing a button
    EmpfID = F.result() == mrOk ? F.EmpfID : F.AktuelleEmpfID();
    return true;
}
