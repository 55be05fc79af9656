/*
 * Shows the notes of one order in a list and lets the user add, change and delete them through a
 * status box and a text field. LadeInfos fills the grid from VorgangInfo, and ZeigeZeile then
 * fills the editors from the grid's cells. Edits stay in the editors until BtnSpeichernClick
 * writes them through DM and reloads the list. FLaden is set while code changes the widgets, so
 * their signals are not taken for user input; Geaendert marks unsaved edits, and NeueZeile an
 * unsaved note, kept as the last row. DarfVerwerfen asks before edits are lost.
 */
#include "orders/UAuftragInfo.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the grid; their order must match the header labels set in the constructor.
enum { SpZeit, SpStatus, SpText, SpID };

QColor StatusFarbe(int Code)
{
    switch (Code) {
    case 1: return Farben::Gelb;
    case 2: return Farben::Lime;
    default: return Farben::Weiss;
    }
}

// The rows in the colour of their status; the selected row bold, one point
// larger, on blue with the text in its status colour.
class TInfoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *P, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // The code comes from the status cell of the same row, so each column gets the same
        // colour. A cell without a stored code reads as 0 and is painted white.
        const int Code = Index.sibling(Index.row(), SpStatus).data(Qt::UserRole).toInt();
        const bool Gewaehlt = Option.state & QStyle::State_Selected;
        P->save();
        P->fillRect(Option.rect, Gewaehlt ? QColor(Farben::Blau) : StatusFarbe(Code));
        QFont F = Option.font;
        if (Gewaehlt) {
            F.setBold(true);
            F.setPointSizeF(F.pointSizeF() + 1);
        }
        P->setFont(F);
        P->setPen(Gewaehlt ? StatusFarbe(Code) : QColor(Qt::black));
        const QRect R = Option.rect.adjusted(3, 0, -3, 0);
        const Qt::Alignment A = (Index.column() == SpStatus ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        // simplified() turns line breaks into blanks, so a note of several lines fits on one row;
        // the unshortened text stays in the cell for the editor.
        P->drawText(R, int(A), P->fontMetrics().elidedText(Index.data().toString().simplified(), Qt::ElideRight,
                                                              R.width()));
        P->restore();
    }
};

// Leaves out the editable flag: notes are changed in the editors, not in the grid.
QTableWidgetItem *Zelle(const QString &Text)
{
    auto *I = new QTableWidgetItem(Text);
    I->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return I;
}

} // namespace

QString TFAuftragInfo::StatusText(int Code)
{
    switch (Code) {
    case 0: return QStringLiteral("Normal");
    case 1: return QStringLiteral("Wichtig");
    case 2: return QStringLiteral("Erledigt");
    default: return QStringLiteral("---");
    }
}

// Reverse of StatusText for the three entries of cboxStatus. Any other text, also the empty text
// of a box with no selection, gives 0.
int TFAuftragInfo::StatusCode(const QString &Text)
{
    if (Text == QLatin1String("Wichtig"))
        return 1;
    if (Text == QLatin1String("Erledigt"))
        return 2;
    return 0;
}

TFAuftragInfo::TFAuftragInfo(const QString &Nr, bool Lesen, QWidget *Owner)
    : QDialog(Owner), AuftrNr(Nr), NurLesen(Lesen)
{
    setObjectName("FAuftragInfo");
    setWindowTitle("Infos zu Auftrag " + AuftrNr);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(760, 380);

    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Datum/Zeit", "Status", "Information", "ID"});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setItemDelegate(new TInfoDelegate(Grid));
    Grid->setWordWrap(false);
    {
        // 110 and 60 pixels, or what the selected row's bold, larger text needs here
        QFont Fett = Grid->font();
        Fett.setBold(true);
        Fett.setPointSizeF(Fett.pointSizeF() + 1);
        const QFontMetrics M(Fett);
        Grid->setColumnWidth(SpZeit, qMax(110, M.horizontalAdvance("00.00.0000 00:00") + 10));
        Grid->setColumnWidth(SpStatus, qMax(60, M.horizontalAdvance("Erledigt") + 10));
    }
    Grid->setColumnWidth(SpText, 300);
    // Hidden, but needed: IdVon reads the database key of a row from this column.
    Grid->setColumnHidden(SpID, true);
    Grid->horizontalHeader()->setSectionResizeMode(SpText, QHeaderView::Stretch);
    Grid->setMinimumWidth(480);

    cboxStatus = new QComboBox(this);
    cboxStatus->setObjectName("cboxStatus");
    // The position of each entry is its status code, since ZeigeZeile uses the code as the index.
    // A new entry must also go into StatusText, StatusCode and the range check there.
    cboxStatus->addItems({"Normal", "Wichtig", "Erledigt"});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->installEventFilter(this);
    auto *Detail = new QVBoxLayout;
    Detail->addWidget(new QLabel("Status", this));
    Detail->addWidget(cboxStatus);
    Detail->addWidget(new QLabel("Information", this));
    Detail->addWidget(Memo1, 1);

    BtnNeu = new QPushButton("&Neu", this);
    BtnNeu->setObjectName("BtnNeu");
    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnAbbruch = new QPushButton("&Abbruch", this);
    BtnAbbruch->setObjectName("BtnAbbruch");
    BtnLoeschen = new QPushButton("&Löschen", this);
    BtnLoeschen->setObjectName("BtnLoeschen");
    BtnEnde = new QPushButton("&Ende", this);
    BtnEnde->setObjectName("BtnEnde");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    for (QPushButton *B : {BtnNeu, BtnSpeichern, BtnAbbruch, BtnLoeschen})
        KL->addWidget(B);
    KL->addStretch();
    KL->addWidget(BtnEnde);
    // Otherwise Enter could trigger one of these buttons, as push buttons in a QDialog are
    // auto-default.
    for (QPushButton *B : {BtnNeu, BtnSpeichern, BtnAbbruch, BtnLoeschen, BtnEnde})
        B->setAutoDefault(false);

    auto *Mitte = new QHBoxLayout;
    Mitte->setContentsMargins(6, 6, 6, 6);
    Mitte->addWidget(Grid, 3);
    Mitte->addLayout(Detail, 2);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Informationen zum Auftrag " + AuftrNr, this));
    Haupt->addLayout(Mitte, 1);
    Haupt->addWidget(Knoepfe);
    Controller = new TEntryController(this);
    Controller->EnterDrueckt = false;

    // Also fires when just the column changes; WaehleZeile ignores that because the row is the
    // same.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int Zeile, int, int, int) {
        if (!FLaden)
            WaehleZeile(Zeile);
    });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!FLaden) {
            Geaendert = true;
            AktualisiereKnoepfe();
        }
    });
    connect(cboxStatus, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLaden) {
            Geaendert = true;
            AktualisiereKnoepfe();
        }
    });
    connect(BtnNeu, &QPushButton::clicked, this, &TFAuftragInfo::BtnNeuClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFAuftragInfo::BtnSpeichernClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFAuftragInfo::BtnAbbruchClick);
    connect(BtnLoeschen, &QPushButton::clicked, this, &TFAuftragInfo::BtnLoeschenClick);
    connect(BtnEnde, &QPushButton::clicked, this, &TFAuftragInfo::BtnEndeClick);
    // Comes last because it fills the widgets and sets the state of the buttons created above.
    LadeInfos(-1);
}

// Gives 0 for no row and for the unsaved new row, whose ID cell holds no number; callers treat 0
// as "not in the database".
int TFAuftragInfo::IdVon(int Zeile) const
{
    const QTableWidgetItem *I = Zeile >= 0 ? Grid->item(Zeile, SpID) : nullptr;
    return I ? I->data(Qt::UserRole).toInt() : 0;
}

// Counts saved notes: with three rows of which the last is new, the result is 2.
int TFAuftragInfo::AnzahlInfos() const { return Grid->rowCount() - (NeueZeile ? 1 : 0); }

// Rereads the list and selects a row. A positive ID that is found wins over Zeile; otherwise Zeile
// is used, with a negative value meaning the first row. Unsaved edits are dropped without a
// question, so callers must have settled that before.
void TFAuftragInfo::LadeInfos(int Zeile, int ID)
{
    FLaden = true;
    Grid->setRowCount(0);
    try {
        auto Q = SqlRun::EigeneQuery(*DM);
        // The second sort key gives notes with the same time stamp a fixed order, the higher ID
        // first.
        SqlRun::Oeffne(*Q, "SELECT * FROM VorgangInfo WHERE AuftrNr = :AuftrNr ORDER BY ZeitStempel DESC, ID DESC",
                       {{"AuftrNr", AuftrNr}});
        for (int Z = 0; !Q->Eof(); Q->Next(), ++Z) {
            const int Code = Q->FieldByName("Status").AsInteger();
            const int Nr = Q->FieldByName("ID").AsInteger();
            Grid->insertRow(Z);
            Grid->setItem(Z, SpZeit, Zelle(Q->FieldByName("ZeitStempel").AsDateTime().toString("dd.MM.yyyy hh:mm")));
            auto *S = Zelle(StatusText(Code));
            // The code is kept beside its text because the delegate and ZeigeZeile need the
            // number, and "---" could not be turned back into it.
            S->setData(Qt::UserRole, Code);
            Grid->setItem(Z, SpStatus, S);
            auto *T = Zelle(Q->FieldByName("Bemerkung").AsString());
            T->setData(Qt::UserRole, Q->FieldByName("Bemerkung").AsString());
            Grid->setItem(Z, SpText, T);
            auto *I = Zelle(QString::number(Nr));
            I->setData(Qt::UserRole, Nr);
            Grid->setItem(Z, SpID, I);
            if (ID > 0 && Nr == ID)
                Zeile = Z;
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        // After an error the method goes on with the rows read so far, so the flags and buttons
        // still match the grid.
        SqlRun::ZeigeFehler("Problem beim Lesen der AuftragInformationen:", e.Message(), false);
    }
    // Must be reset before SetzeZeile, because ZeigeZeile uses it to decide whether the last row
    // may be edited.
    NeueZeile = false;
    AktZeile = -1;
    if (Grid->rowCount() > 0)
        SetzeZeile(qBound(0, Zeile < 0 ? 0 : Zeile, Grid->rowCount() - 1));
    else
        ZeigeZeile(-1);
    FLaden = false;
    Geaendert = false;
    AktualisiereKnoepfe();
}

// Selects a row from code. The grid's signal is suppressed and ZeigeZeile called directly, so the
// editors are refilled even if the row was already current. With -1 nothing is selected and the
// editors are emptied.
void TFAuftragInfo::SetzeZeile(int Zeile)
{
    const bool Vorher = FLaden;
    FLaden = true;
    Grid->setCurrentCell(Zeile, SpText);
    ZeigeZeile(Zeile);
    FLaden = Vorher;
}

void TFAuftragInfo::ZeigeZeile(int Zeile)
{
    // The old value is restored rather than set to false, since callers such as LadeInfos may
    // still be loading.
    const bool Vorher = FLaden;
    FLaden = true;
    AktZeile = Zeile;
    if (Zeile >= 0 && Zeile < Grid->rowCount()) {
        const int Code = Grid->item(Zeile, SpStatus)->data(Qt::UserRole).toInt();
        // A code outside 0 to 2 has no entry, so the box shows no selection; code 7 appears as
        // "---" in the grid and as an empty box here.
        cboxStatus->setCurrentIndex(Code >= 0 && Code <= 2 ? Code : -1);
        Memo1->setPlainText(Grid->item(Zeile, SpText)->data(Qt::UserRole).toString());
    } else {
        cboxStatus->setCurrentIndex(0);
        Memo1->clear();
    }
    // an existing note of a read-only order can be read, not changed
    const bool Sperre = NurLesen && !(NeueZeile && Zeile == Grid->rowCount() - 1);
    Memo1->setReadOnly(Sperre || Zeile < 0);
    cboxStatus->setEnabled(!Sperre && Zeile >= 0);
    FLaden = Vorher;
    // The editors now equal the stored row. A caller that wants the note to count as changed must
    // set the flag after this call, as BtnNeuClick does.
    Geaendert = false;
}

// Asks only if there are unsaved edits; No and Cancel both count as refusal. The flag itself is
// left alone, so resetting it is up to the caller.
bool TFAuftragInfo::DarfVerwerfen()
{
    if (!Geaendert)
        return true;
    return ShowMessageBox("Möchten Sie die Änderungen verwerfen?", mtConfirmation, mbYes | mbNo | mbCancel, 0) ==
           mrYes;
}

// Runs when the grid has already moved to the new row, while AktZeile still names the row in the
// editors. That difference makes it possible to go back if the user refuses.
void TFAuftragInfo::WaehleZeile(int Zeile)
{
    if (Zeile == AktZeile)
        return;
    if (!DarfVerwerfen()) {
        // the changed note stays selected and shown as it is
        FLaden = true;
        Grid->setCurrentCell(AktZeile, SpText);
        FLaden = false;
        return;
    }
    if (NeueZeile) {
        // the discarded new note leaves the list
        NeueZeile = false;
        FLaden = true;
        Grid->removeRow(Grid->rowCount() - 1);
        FLaden = false;
        if (Zeile >= Grid->rowCount())
            Zeile = Grid->rowCount() - 1;
    }
    SetzeZeile(Zeile);
    AktualisiereKnoepfe();
}

void TFAuftragInfo::AktualisiereKnoepfe()
{
    // A new note is possible even for a read-only order; changing or deleting existing notes is
    // not. Deleting also needs a saved note and a higher AktMaStatus, 4 instead of 2. The click
    // methods test the same conditions again.
    BtnNeu->setEnabled(AktMaStatus > 1 && !NeueZeile);
    BtnSpeichern->setEnabled(Geaendert && (!NurLesen || NeueZeile));
    BtnAbbruch->setEnabled(Geaendert);
    BtnLoeschen->setEnabled(!NurLesen && AnzahlInfos() > 0 && AktMaStatus >= 4);
}

void TFAuftragInfo::BtnNeuClick()
{
    if (AktMaStatus <= 1 || NeueZeile)
        return;
    if (!DarfVerwerfen())
        return;
    FLaden = true;
    // The new row goes to the end although the list starts with the newest note: the other methods
    // find it as row rowCount() - 1.
    const int Z = Grid->rowCount();
    Grid->insertRow(Z);
    Grid->setItem(Z, SpZeit, Zelle(QString()));
    auto *S = Zelle(StatusText(0));
    S->setData(Qt::UserRole, 0);
    Grid->setItem(Z, SpStatus, S);
    auto *T = Zelle(QString());
    T->setData(Qt::UserRole, QString());
    Grid->setItem(Z, SpText, T);
    Grid->setItem(Z, SpID, Zelle(QString()));
    // Set before SetzeZeile, so that ZeigeZeile unlocks the editors for this row even in a
    // read-only order.
    NeueZeile = true;
    SetzeZeile(Z);
    FLaden = false;
    // Set after SetzeZeile, which clears it. An untouched new note thus counts as changed, so it
    // can be saved or cancelled at once and is not dropped without a question.
    Geaendert = true;
    AktualisiereKnoepfe();
    Memo1->setFocus();
}

void TFAuftragInfo::BtnSpeichernClick()
{
    if (!Geaendert || (NurLesen && !NeueZeile))
        return;
    const int Code = StatusCode(cboxStatus->currentText());
    const QString Text = Memo1->toPlainText();
    if (NeueZeile && AktZeile == Grid->rowCount() - 1) {
        const int ID = DM->NeueVorgangInfo(AuftrNr, Code, Text);
        if (ID <= 0)
            return; // both flags stay: the user can try again or cancel
        // the saved note stays selected: it is now the newest, at the top
        LadeInfos(-1, ID);
        return;
    }
    const int ID = IdVon(AktZeile);
    // If the update fails, the list is not reloaded, so the text stays in the editor and still
    // counts as changed.
    if (ID <= 0 || !DM->UpdateVorgangInfo(AuftrNr, ID, Code, Text))
        return;
    // The note is found again by its ID, as its place in the sorted list may differ after the
    // reload; the old row is the fallback.
    LadeInfos(AktZeile, ID);
}

void TFAuftragInfo::BtnAbbruchClick()
{
    if (!Geaendert)
        return;
    if (NeueZeile) {
        // the new note is asked for first: Yes removes it, No and Cancel keep it
        if (!DarfVerwerfen())
            return;
        NeueZeile = false;
        FLaden = true;
        Grid->removeRow(Grid->rowCount() - 1);
        FLaden = false;
        // With no rows left this passes -1, which empties and locks the editors.
        SetzeZeile(Grid->rowCount() - 1);
    } else {
        // The grid still holds the values as loaded, so showing the row again undoes the edits
        // without reading the database.
        SetzeZeile(AktZeile);
    }
    Geaendert = false;
    AktualisiereKnoepfe();
}

void TFAuftragInfo::BtnLoeschenClick()
{
    // A new note alone does not count here; it is removed with BtnAbbruch.
    if (NurLesen || AnzahlInfos() == 0 || AktMaStatus < 4)
        return;
    if (ShowMessageBox("Möchten Sie diese Information unwiderruflich löschen?", mtConfirmation,
                       mbYes | mbNo | mbCancel, 0) != mrYes)
        return;
    // The new note has no database record yet, so removing its row is enough.
    if (NeueZeile && AktZeile == Grid->rowCount() - 1) {
        NeueZeile = false;
        FLaden = true;
        Grid->removeRow(Grid->rowCount() - 1);
        FLaden = false;
        SetzeZeile(Grid->rowCount() - 1);
        Geaendert = false;
        AktualisiereKnoepfe();
        return;
    }
    const int ID = IdVon(AktZeile);
    if (ID <= 0)
        return;
    const int Zeile = AktZeile;
    // The same row number then selects the note that moved up: after deleting row 1, the former
    // row 2 is selected.
    if (DM->LoescheVorgangInfo(AuftrNr, ID))
        LadeInfos(Zeile);
}

void TFAuftragInfo::BtnEndeClick()
{
    if (DarfVerwerfen()) {
        Geaendert = false;
        done(mrOk);
    }
}

// Stops double and single quotation marks typed into Memo1 with a beep; returning true keeps the
// key from reaching the field.
bool TFAuftragInfo::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == Memo1 && Ev->type() == QEvent::KeyPress) {
        const QString T = static_cast<QKeyEvent *>(Ev)->text();
        if (T == QLatin1String("\"") || T == QLatin1String("'")) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFAuftragInfo::closeEvent(QCloseEvent *Ev)
{
    if (!DarfVerwerfen()) {
        Ev->ignore();
        return;
    }
    // Cleared first because QDialog::closeEvent calls reject() for a visible dialog, which would
    // otherwise ask a second time.
    Geaendert = false;
    QDialog::closeEvent(Ev);
}

void TFAuftragInfo::reject()
{
    // closing through the frame (or Escape) asks like "&Ende" and gives false
    if (DarfVerwerfen()) {
        Geaendert = false;
        done(mrCancel);
    }
}

// True means the dialog was left through BtnEnde. False does not mean that nothing was changed,
// since saving and deleting take effect at once while the dialog is open.
bool ShowAuftragInfo(const QString &AuftrNr, bool NurLesen)
{
    TFAuftragInfo F(AuftrNr, NurLesen);
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAuftragInfo";
    Rec.caption = F.windowTitle();
    return DialogSeam::Exec(&F, Rec) == mrOk;
}
