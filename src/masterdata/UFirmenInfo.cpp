/*
 * Shows the notes of one customer in a grid and edits the selected one in a combo box and a memo
 * below it. Init sets the customer, ShowModal loads the rows through LadeInfos, and ZeigeDetail
 * copies the row FZeile into the edit fields. FNeu and FGeaendert record unsaved input; moving to
 * another row, adding a note and closing first pass through DarfWeiter, which asks about it.
 * FFuellt is set while code fills the fields, so that their change signals do not count as typing.
 * After a save or a delete the grid is read again from the database.
 */
#include "masterdata/UFirmenInfo.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "masterdata/StammHilfen.h"
#include "masterdata/UZeichenFilter.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace StammHilfen;

namespace {

// Column numbers of the grid. The header labels and the texts in LadeInfos follow this order; SpID
// is hidden but holds the key for UPDATE and DELETE.
enum { SpDatum, SpStatus, SpText, SpID };

// Note rows in their status colour; the current cell blue with bold text one
// point larger in that colour.
class TInfoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *P, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const QColor Farbe = Index.data(Qt::BackgroundRole).value<QColor>();
        // The grid selects by rows, so State_Selected is set in all cells of the chosen row and
        // the entire row is painted blue.
        const bool Aktuell = Option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        P->save();
        P->fillRect(Option.rect, Aktuell ? QColor(Qt::blue) : Farbe);
        QFont F = Option.font;
        if (Aktuell) {
            F.setBold(true);
            F.setPointSizeF(F.pointSizeF() + 1);
        }
        P->setFont(F);
        P->setPen(Aktuell ? Farbe : QColor(Qt::black));
        const QRect R = Option.rect.adjusted(3, 3, -3, -3);
        const int Ausrichtung = (Index.column() == SpStatus ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
        // A note may have several lines; the row shows the first, while the item keeps the full
        // text for ZeigeDetail.
        P->drawText(R, Ausrichtung, Index.data().toString().split('\n').value(0));
        P->restore();
    }
};

} // namespace

// A number outside 0 to 2 is shown as dashes rather than rejected; StatusFarbe gives it white,
// like Normal.
QString TFFirmenInfo::StatusName(int Status)
{
    switch (Status) {
    case 0: return "Normal";
    case 1: return "Wichtig";
    case 2: return "Erledigt";
    default: return "---";
    }
}

QColor TFFirmenInfo::StatusFarbe(int Status)
{
    switch (Status) {
    case 1: return Farben::Gelb;
    case 2: return QColor(0, 255, 0); // lime
    default: return Farben::Weiss;
    }
}

TFFirmenInfo::TFFirmenInfo(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FFirmenInfo");
    setWindowTitle("Kundeninformationen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Datum/Zeit", "Status", "Information", "ID"});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->setColumnHidden(SpID, true);
    Grid->setItemDelegate(new TInfoDelegate(Grid));
    // the widths of the old grid, wide enough for their texts
    const QFontMetrics M(Grid->font());
    Grid->setColumnWidth(SpDatum, std::max(110, M.horizontalAdvance("00.00.0000 00:00") + 30));
    Grid->setColumnWidth(SpStatus, std::max(60, M.horizontalAdvance("Erledigt") + 24));
    Grid->horizontalHeader()->setStretchLastSection(true);
    ComboStatus = new QComboBox(this);
    ComboStatus->setObjectName("ComboStatus");
    ComboStatus->addItems({"Normal", "Wichtig", "Erledigt"});
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setMaximumHeight(90);

    BtnNeu = Knopf(this, "BtnNeu", "&Neu");
    BtnSpeichern = Knopf(this, "BtnSpeichern", "&Speichern");
    BtnAbbruch = Knopf(this, "BtnAbbruch", "&Abbruch");
    BtnLoeschen = Knopf(this, "BtnLoeschen", "&Löschen");
    BtnEnde = Knopf(this, "BtnEnde", "&Ende");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnNeu, BtnSpeichern, BtnAbbruch, BtnLoeschen})
        KnopfLayout->addWidget(B);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnEnde);
    auto *Detail = new QHBoxLayout;
    Detail->addWidget(ComboStatus, 0, Qt::AlignTop);
    Detail->addWidget(Memo, 1);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Grid, 1);
    Haupt->addLayout(Detail);
    Haupt->addWidget(Knoepfe);
    resize(640, 420);
    // Enter moves on, except inside the memo
    new TEntryController(this);
    ScaleFormToScreen(this);
    auto *Filter = new TZeichenFilter("\"'", this);
    Filter->Beobachte(Memo);

    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int Zeile, int, int Vorher, int) { ZeileGewechselt(Zeile, Vorher); });
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (FFuellt)
            return;
        if (Memo->toPlainText().size() > MaxLaenge) {
            // the column holds no more, so nothing is cut on saving
            QApplication::beep();
            // Setting the text would emit textChanged again and run this handler a second time;
            // the blocker holds that back. Of 260 pasted characters the first 255 stay.
            const QSignalBlocker Sperre(Memo);
            Memo->setPlainText(Memo->toPlainText().left(MaxLaenge));
            Memo->moveCursor(QTextCursor::End);
        }
        FGeaendert = true;
        PruefeKnoepfe();
    });
    connect(ComboStatus, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFuellt) {
            FGeaendert = true;
            PruefeKnoepfe();
        }
    });
    connect(BtnNeu, &QPushButton::clicked, this, &TFFirmenInfo::BtnNeuClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFFirmenInfo::BtnSpeichernClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFFirmenInfo::BtnAbbruchClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFFirmenInfo::BtnLoeschenClick);
    connect(BtnEnde, &QPushButton::clicked, this, &TFFirmenInfo::BtnEndeClick);
}

// Has to run before ShowModal, since LadeInfos reads with FFaNr.
void TFFirmenInfo::Init(int FaNr, const QString &FaName)
{
    FFaNr = FaNr;
    setWindowTitle("Infos zu Kunde " + FaName);
}

void TFFirmenInfo::PruefeKnoepfe()
{
    // The row of an unsaved new note does not count: with no stored note and one new row, Notizen
    // is 0 and Löschen stays off, though the memo is open for typing.
    const int Notizen = Grid->rowCount() - (FNeu ? 1 : 0);
    BtnNeu->setEnabled(AktMaStatus > 1);
    BtnLoeschen->setEnabled(Notizen > 0 && AktMaStatus >= 4);
    BtnSpeichern->setEnabled(Ungespeichert());
    BtnAbbruch->setEnabled(Ungespeichert());
    // adding needs level 2; a note that is there can be edited at any level
    Memo->setReadOnly(Grid->rowCount() == 0);
    ComboStatus->setEnabled(Grid->rowCount() > 0);
}

void TFFirmenInfo::LadeInfos(int Zeile)
{
    FFuellt = true;
    // Clearing and filling the grid moves the current cell; with the signals blocked,
    // ZeileGewechselt does not run in between and ask about rows that are gone.
    Grid->blockSignals(true);
    Grid->setRowCount(0);
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*DM);
    try {
        SqlRun::Oeffne(*Q, "SELECT * FROM FirmenInfo  WHERE FaID = :FaNr  ORDER BY ZeitStempel DESC, ID DESC",
                       {{"FaNr", FFaNr}});
        for (Q->First(); !Q->Eof(); Q->Next()) {
            const int R = Grid->rowCount();
            Grid->insertRow(R);
            const int Status = Q->FieldByName("Status").AsInteger();
            const QString Texte[] = {Q->FieldByName("ZeitStempel").AsDateTime().toString("dd.MM.yyyy hh:mm"),
                                     StatusName(Status), Q->FieldByName("Bemerkung").AsString(),
                                     Q->FieldByName("ID").AsString()};
            for (int S = 0; S < 4; ++S) {
                auto *Item = new QTableWidgetItem(Texte[S]);
                Item->setData(Qt::BackgroundRole, StatusFarbe(Status));
                Item->setData(Qt::UserRole, Status);
                Grid->setItem(R, S, Item);
            }
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox("Problem beim Lesen der Kundeninformationen:\r\n" + e.Message(), mtError, mbOK);
    }
    FNeu = FGeaendert = false;
    FZeile = -1;
    if (Grid->rowCount() > 0) {
        // Zeile counts from 1 and FZeile from 0: with 4 rows, 3 gives index 2, 9 gives 3, and 0
        // gives 0. In an empty list FZeile stays -1.
        FZeile = Zeile <= 0 ? 0 : std::min(Zeile, Grid->rowCount()) - 1;
        Grid->setCurrentCell(FZeile, SpText);
    }
    Grid->blockSignals(false);
    FFuellt = false;
    ZeigeDetail(FZeile);
}

void TFFirmenInfo::ZeigeDetail(int Zeile)
{
    FFuellt = true;
    const bool Da = Zeile >= 0 && Zeile < Grid->rowCount();
    const int Status = Da ? Grid->item(Zeile, SpStatus)->data(Qt::UserRole).toInt() : 0;
    // An unknown status leaves the combo box empty (index -1); BtnSpeichernClick then stores 0
    // unless the user chooses one.
    ComboStatus->setCurrentIndex(Status >= 0 && Status <= 2 ? Status : -1);
    Memo->setPlainText(Da ? Grid->item(Zeile, SpText)->text() : QString());
    FGeaendert = false;
    FFuellt = false;
    PruefeKnoepfe();
}

bool TFFirmenInfo::DarfWeiter()
{
    if (!Ungespeichert())
        return true;
    // Yes alone goes on, and the input is dropped by BtnAbbruchClick before the caller acts; No
    // and Cancel both stay on the note.
    if (ShowMessageBox("Möchten Sie die Änderungen verwerfen?", mtConfirmation, mbYes | mbNo | mbCancel) != mrYes)
        return false;
    BtnAbbruchClick();
    return true;
}

void TFFirmenInfo::ZeileGewechselt(int Zeile, int Vorher)
{
    if (FFuellt || Zeile == FZeile)
        return;
    Q_UNUSED(Vorher);
    const int Ziel = Zeile;
    if (Ungespeichert()) {
        // back to the edited row until the question is answered
        {
            const QSignalBlocker Sperre(Grid);
            Grid->setCurrentCell(FZeile, SpText);
        }
        if (!DarfWeiter())
            return;
        const QSignalBlocker Sperre(Grid);
        // If a new note was discarded, its row was the last one, so the index in Ziel still means
        // the same note.
        Grid->setCurrentCell(std::min(Ziel, Grid->rowCount() - 1), SpText);
    }
    FZeile = Grid->currentRow();
    ZeigeDetail(FZeile);
}

void TFFirmenInfo::BtnNeuClick()
{
    if (AktMaStatus <= 1 || !DarfWeiter())
        return;
    // Counted after DarfWeiter, which may have removed an earlier new row; so there is at most one
    // unsaved row, and it is the last.
    const int R = Grid->rowCount();
    {
        const QSignalBlocker Sperre(Grid);
        Grid->insertRow(R);
        for (int S = 0; S < 4; ++S) {
            auto *Item = new QTableWidgetItem(S == SpStatus ? StatusName(0) : QString());
            Item->setData(Qt::BackgroundRole, StatusFarbe(0));
            Grid->setItem(R, S, Item);
        }
        Grid->setCurrentCell(R, SpText);
    }
    FZeile = R;
    FFuellt = true;
    ComboStatus->setCurrentIndex(0);
    Memo->clear();
    FFuellt = false;
    FNeu = FGeaendert = true;
    PruefeKnoepfe();
    Memo->setFocus();
}

void TFFirmenInfo::BtnSpeichernClick()
{
    if (!Ungespeichert() || (FNeu && AktMaStatus <= 1))
        return;
    const int Status = ComboStatus->currentIndex() == 1 ? 1 : ComboStatus->currentIndex() == 2 ? 2 : 0;
    const QString Text = Memo->toPlainText().left(MaxLaenge);
    bool Ok;
    if (FNeu) {
        // the customer's highest note number + 1; a number another
        // workstation took meanwhile gives the next one
        Ok = false;
        // The number is taken and used in one statement: highest ID 7 gives 8, and a customer
        // without notes gets 0 + 1 = 1. A duplicate key leads to another attempt that reads the
        // maximum afresh, up to 20 in all; the 20th failure or a different database error is shown
        // and ends the loop.
        for (int Versuch = 0; Versuch < 20 && !Ok; ++Versuch) {
            try {
                SqlRun::Ausfuehren(DM->TmpQuery,
                                   "INSERT INTO FirmenInfo  (FaID, ID, ZeitStempel, Status, Bemerkung)  SELECT  :FaNr "
                                   ",COALESCE(MAX(ID), 0) + 1 , :Zeit , :Status, :Text  FROM FirmenInfo  WHERE FaID = "
                                   ":FaNr",
                                   {{"FaNr", FFaNr}, {"Zeit", Jetzt()}, {"Status", Status}, {"Text", Text}});
                Ok = true;
            } catch (const EDatabaseError &e) {
                DM->TmpQuery.Close();
                if (e.IsUniqueViolation() && Versuch < 19)
                    continue;
                ShowMessageBox("Schreibe Kundeninformation\r\n" + e.Message(), mtError, mbCancel);
                break;
            }
        }
    } else {
        const int ID = Grid->item(FZeile, SpID)->text().toInt();
        // ZeitStempel is left alone, so the edited note keeps its place in the order and FZeile +
        // 1 selects it again.
        Ok = DM->ExecSQL(" UPDATE FirmenInfo  SET Status = :Status , Bemerkung = :Text  WHERE FaID = :FaNr  AND   ID = "
                         ":ID",
                         "Schreibe Kundeninformation", nullptr, false,
                         {{"Status", Status}, {"Text", Text}, {"FaNr", FFaNr}, {"ID", ID}});
    }
    // On failure the flags and the fields stay as they are, so the input is kept and can be saved
    // again.
    if (!Ok)
        return;
    // a new note is the newest: the first row
    LadeInfos(FNeu ? 1 : FZeile + 1);
}

void TFFirmenInfo::BtnAbbruchClick()
{
    if (FNeu) {
        const QSignalBlocker Sperre(Grid);
        // The new note is the last row. With 6 rows and the new one at index 5, the selection goes
        // to index 4; if it was the sole row, FZeile becomes -1 and ZeigeDetail empties the
        // fields.
        Grid->removeRow(Grid->rowCount() - 1);
        FNeu = false;
        FZeile = std::min(FZeile, Grid->rowCount() - 1);
        if (FZeile >= 0)
            Grid->setCurrentCell(FZeile, SpText);
    }
    // Typing does not change the grid items, so filling the fields from them again brings back the
    // stored text and status.
    FGeaendert = false;
    ZeigeDetail(FZeile);
}

void TFFirmenInfo::BtnLoeschenClick()
{
    if (AktMaStatus < 4 || FZeile < 0)
        return;
    if (ShowMessageBox("Möchten Sie diese Information unwiderruflich löschen?", mtConfirmation,
                       mbYes | mbNo | mbCancel) != mrYes)
        return;
    // A new note has no row in the table yet, so removing it from the grid is enough.
    if (FNeu) {
        BtnAbbruchClick();
        return;
    }
    const int ID = Grid->item(FZeile, SpID)->text().toInt();
    DM->ExecSQL("DELETE FROM FirmenInfo   WHERE FaID = :FaNr  AND   ID = :ID", "Lösche Kundeninformation", nullptr,
                false, {{"FaNr", FFaNr}, {"ID", ID}});
    // The same position now holds the note after the deleted one; when the last was deleted,
    // LadeInfos limits the number to the new last row.
    LadeInfos(FZeile + 1);
}

void TFFirmenInfo::BtnEndeClick()
{
    if (DarfWeiter())
        done(mrOk);
}

// Escape and the close button of the window arrive here through QDialog, so they ask the same
// question as Ende. The result then is not mrOk, and ShowFirmenInfo returns false.
void TFFirmenInfo::reject()
{
    if (DarfWeiter())
        QDialog::reject();
}

int TFFirmenInfo::ShowModal()
{
    LadeInfos(0);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFFirmenInfo";
    Rec.caption = windowTitle();
    return DialogSeam::Exec(this, Rec);
}

bool ShowFirmenInfo(int FaNr, const QString &FaName)
{
    TFFirmenInfo F(QApplication::activeWindow());
    F.Init(FaNr, FaName);
    return F.ShowModal() == mrOk;
}
