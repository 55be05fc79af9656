/*
 * Lets the user pick one tour from a list that two alternative searches fill, one by number and
 * one by the start of the name. Typing in one edit empties the other and restarts a one-second
 * timer, whose expiry runs the query through Suche into the model. Clicking a row or confirming
 * copies its number and name back into the edits. SelectTour presets these edits before the dialog
 * opens and reads them after it closes, so they are search input and return value at once.
 */
#include "masterdata/UTourenWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/DatenModell.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

QString TourSuchMuster(const QString &Text)
{
    QString T = Text.toUpper();
    // The escape character is doubled first; done last, it would also double the ones put before
    // the wildcards. Typed "a_b!" becomes "A_B!", then "A_B!!", then "A!_B!!", and leaves as
    // "A!_B!!%".
    T.replace(QStringLiteral("!"), QStringLiteral("!!")).replace(QStringLiteral("%"), QStringLiteral("!%"));
    T.replace(QStringLiteral("_"), QStringLiteral("!_"));
    return T + QStringLiteral("%");
}

TFTourenWahl::TFTourenWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FTourenWahl");
    setWindowTitle("Touren-Auswahl");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PanelTitel = MakeTitelPanel("Touren-Auswahl", this);
    PanelLinks = new QFrame(this);
    PanelLinks->setObjectName("PanelLinks");
    PanelLinks->setFixedWidth(24);
    EdNr = new QLineEdit(this);
    EdNr->setObjectName("EdNr");
    EdNr->setMaximumWidth(80);
    EdName = new QLineEdit(this);
    EdName->setObjectName("EdName");
    auto *Suche = new QFormLayout;
    Suche->addRow("Nr", EdNr);
    Suche->addRow("Tour", EdName);
    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Modell = new TDatenModell({{"TourNr", "Nr", Qt::AlignRight | Qt::AlignVCenter}, {"TourName", "Tour"},
                               {"Bemerkung", "Bemerkung"}},
                              this);
    Grid->setModel(Modell);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAbbrechen = new QPushButton("Abbrechen", this);
    BtnAbbrechen->setObjectName("BtnAbbrechen");
    // QDialog would otherwise let Enter in an edit press one of these buttons.
    for (QPushButton *B : {BtnOK, BtnAbbrechen})
        B->setAutoDefault(false);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbrechen);
    auto *Rechts = new QVBoxLayout;
    Rechts->addLayout(Suche);
    Rechts->addWidget(Grid, 1);
    Rechts->addLayout(Knoepfe);
    auto *Mitte = new QHBoxLayout;
    Mitte->addWidget(PanelLinks);
    Mitte->addLayout(Rechts, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PanelTitel);
    Haupt->addLayout(Mitte, 1);
    resize(480, 420);
    ScaleFormToScreen(this);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnAbbrechen);

    NrTimer = new QTimer(this);
    NameTimer = new QTimer(this);
    // Each keystroke restarts its single-shot timer, so the query runs once, a second after the
    // last one, and not per character.
    for (QTimer *T : {NrTimer, NameTimer}) {
        T->setInterval(1000);
        T->setSingleShot(true);
    }
    connect(NrTimer, &QTimer::timeout, this, &TFTourenWahl::NrSuche);
    connect(NameTimer, &QTimer::timeout, this, &TFTourenWahl::NameSuche);
    // typed text only: clearing the other field starts no search
    connect(EdNr, &QLineEdit::textEdited, this, &TFTourenWahl::EdNrChange);
    connect(EdName, &QLineEdit::textEdited, this, &TFTourenWahl::EdNameChange);
    connect(Grid, &QTableView::clicked, this, &TFTourenWahl::GridClick);
    connect(Grid, &QTableView::doubleClicked, this, &TFTourenWahl::BtnOKClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFTourenWahl::BtnOKClick);
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFTourenWahl::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // A dialog can get further show events; running FormShow again would repeat the search and
    // lose the selected row.
    if (!FGezeigt)
        FormShow();
}

void TFTourenWahl::FormShow()
{
    FGezeigt = true;
    EdNr->setFocus();
    // The first list comes at once, without the timer, and from the number alone; a preset name
    // stays visible but does not narrow it.
    NrSuche();
}

void TFTourenWahl::EdNrChange()
{
    EdName->clear();
    NameTimer->stop();
    NrTimer->start();
}

void TFTourenWahl::EdNameChange()
{
    EdNr->clear();
    NrTimer->stop();
    NameTimer->start();
}

void TFTourenWahl::Suche(const QString &Sql, const QVariantMap &Werte)
{
    TQuery &Q = DM->TmpQuery;
    try {
        SqlRun::Oeffne(Q, Sql, Werte);
        // The rows go into the model while the query is open. Success and database error both
        // close it, as TmpQuery belongs to DM and not to this dialog.
        Modell->Lade(Q);
        Q.Close();
    } catch (const EDatabaseError &E) {
        Q.Close();
        // Rows of an earlier search must not stay selectable after a failed one.
        Modell->Leere();
        ShowMessageBox(QStringLiteral("Fehler beim Lesen der Touren:\r\n") + E.Message(), mtError, mbOK);
        return;
    }
    // Makes the first hit the current row, so OK works without a click. An empty result leaves no
    // current row, and OK then does nothing.
    if (Modell->rowCount() > 0)
        Grid->selectRow(0);
}

void TFTourenWahl::NrSuche()
{
    NrTimer->stop();
    bool Ok = false;
    const int n = EdNr->text().trimmed().toInt(&Ok);
    // Empty, non-numeric or overflowing text fails to convert; the edit then shows 0 and the
    // search starts from 0. A typed 12 lists tour 12 and all higher ones.
    if (!Ok)
        EdNr->setText(QStringLiteral("0"));
    Suche(QStringLiteral("SELECT * FROM Touren WHERE TourNr >= :TourNr ORDER BY TourNr"),
          {{QStringLiteral("TourNr"), Ok ? n : 0}});
}

void TFTourenWahl::NameSuche()
{
    NameTimer->stop();
    // An empty edit gives the pattern "%", which matches each tour whose name is not NULL.
    Suche(QStringLiteral("SELECT * FROM Touren WHERE UPPER(TourName) LIKE :Muster ESCAPE \"!\" ORDER BY TourName"),
          {{QStringLiteral("Muster"), TourSuchMuster(EdName->text())}});
}

void TFTourenWahl::GridClick()
{
    const QModelIndex I = Grid->currentIndex();
    if (!I.isValid())
        return;
    // setText emits no textEdited, so filling both edits neither clears the other one nor starts a
    // timer.
    EdNr->setText(Modell->Wert(I.row(), QStringLiteral("TourNr")).toString());
    EdName->setText(Modell->Wert(I.row(), QStringLiteral("TourName")).toString());
}

void TFTourenWahl::BtnOKClick()
{
    const QModelIndex I = Grid->currentIndex();
    // Without a current row, or with a row lacking a number, the dialog stays open.
    if (!I.isValid() || Modell->Wert(I.row(), QStringLiteral("TourNr")).isNull())
        return;
    // The current row decides, not the typed text: both edits are overwritten before the dialog
    // closes.
    GridClick();
    done(mrOk);
}

int TFTourenWahl::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFTourenWahl";
    Rec.caption = windowTitle();
    Rec.buttons = {"OK", "Abbrechen"};
    return DialogSeam::Exec(this, Rec);
}

bool SelectTour(int &TourNr, QString &TourName, const QColor &Farbe)
{
    TFTourenWahl F(QApplication::activeWindow());
    SetzeHintergrund(F.PanelLinks, Farbe);
    SetzeHintergrund(F.PanelTitel, Farbe);
    // Must precede ShowModal, because the search on showing starts from this number: 7 lists tours
    // from 7 on, with the first of them selected.
    F.EdNr->setText(QString::number(TourNr));
    F.EdName->setText(TourName);
    // On cancel the caller's number and name stay as they were.
    if (F.ShowModal() != mrOk)
        return false;
    TourNr = F.EdNr->text().trimmed().toInt();
    TourName = F.EdName->text();
    return true;
}
