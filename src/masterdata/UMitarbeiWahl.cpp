/*
 * Offers the employees for selection and keeps the choice in MaNr and MaName. ShowModal reloads
 * the list through FormShow on each call, runs the window and closes the query. Typing does not
 * filter the list: EditSucheChange asks the database for the first entry at or after the text and
 * moves the selection to its row. NachName, set in FormShow, decides both the sort order and
 * whether digits are taken as a number.
 */
#include "masterdata/UMitarbeiWahl.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/WahlBausteine.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TFMitarbeiWahl *FMitarbeiWahl = nullptr;

namespace {
// The configured table prefix, when it is a plain name (else none).
QString Praefix()
{
    // The prefix becomes part of the SQL text, because a table name cannot be bound as a
    // parameter. Letters, digits and underscores with at most one dot at the end pass: "abc."
    // gives "ABC.", while "a b" gives no prefix.
    static const QRegularExpression Erlaubt(QStringLiteral("^[A-Za-z0-9_]*\\.?$"));
    return Erlaubt.match(DBUser).hasMatch() ? DBUser.toUpper() : QString();
}
} // namespace

TFMitarbeiWahl::TFMitarbeiWahl(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FMitarbeiWahl");
    setWindowTitle("Mitarbeiter");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Table.SetDatabaseName(DM->DatabaseTWName);

    EditSuche = new QLineEdit(this);
    EditSuche->setObjectName("EditSuche");
    EditSuche->setToolTip("Suchen nach Mitarbeiter");
    Modell = new QStandardItemModel(this);
    Modell->setHorizontalHeaderLabels({"MaNr", "Mitarbeiter"});
    Grid = WahlBausteine::NeueWahlTabelle(this, Modell);
    // The number column is hidden but needed: ZeileVon and BitBtnOKClick read the employee number
    // from it.
    Grid->setColumnHidden(0, true);
    Grid->horizontalHeader()->setStretchLastSection(true);
    BitBtnOK = new QPushButton("OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnOK->setToolTip("Mitarbeiter übernehmen");
    BitBtnAbbruch = new QPushButton("Abbrechen", this);
    BitBtnAbbruch->setObjectName("BitBtnAbbruch");
    BitBtnAbbruch->setToolTip("Suche abbrechen");

    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BitBtnOK);
    KnopfLayout->addWidget(BitBtnAbbruch);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(MakeTitelPanel("Mitarbeiterauswahl", this));
    Haupt->addWidget(EditSuche);
    Haupt->addWidget(Grid);
    Haupt->addWidget(Knoepfe);
    resize(320, 400);
    ScaleFormToScreen(this);

    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BitBtnAbbruch);
    connect(EditSuche, &QLineEdit::textChanged, this, &TFMitarbeiWahl::EditSucheChange);
    connect(Grid, &QTableView::doubleClicked, this, &TFMitarbeiWahl::BitBtnOKClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFMitarbeiWahl::BitBtnOKClick);
    connect(BitBtnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // ShowModal calls FormClose as well, so it can run twice for one showing.
    connect(this, &QDialog::finished, this, &TFMitarbeiWahl::FormClose);
}

void TFMitarbeiWahl::FormShow()
{
    // The text of the last use is removed without running a search against the old list.
    EditSuche->blockSignals(true);
    EditSuche->clear();
    EditSuche->blockSignals(false);
    EditSuche->setFocus();
    NachName = EigeneStatNr == 17 || EigeneStatNr == 280;
    Modell->removeRows(0, Modell->rowCount());
    try {
        SqlRun::Oeffne(Table, "SELECT MaNr, MaName FROM " + Praefix() + "Mitarbei ORDER BY " +
                                  (NachName ? "MaName" : "MaNr"));
    } catch (const EDatabaseError &e) {
        SqlRun::ZeigeFehler("Fehler beim Lesen der Mitarbeiter:", e.Message(), false);
        return;
    }
    for (Table.First(); !Table.Eof(); Table.Next()) {
        auto *Nr = new QStandardItem(Table.FieldByName("MaNr").AsString());
        // The number is also kept as an integer, so rows are compared by value and not by their
        // displayed text.
        Nr->setData(Table.FieldByName("MaNr").AsInteger(), Qt::UserRole);
        Modell->appendRow({Nr, new QStandardItem(Table.FieldByName("MaName").AsString())});
    }
    Table.Close();
    if (Modell->rowCount() > 0)
        Grid->selectRow(0);
}

void TFMitarbeiWahl::FormClose() { Table.Close(); }

int TFMitarbeiWahl::ZeileVon(int Nr) const
{
    for (int i = 0; i < Modell->rowCount(); ++i)
        if (Modell->item(i, 0)->data(Qt::UserRole).toInt() == Nr)
            return i;
    return -1;
}

int TFMitarbeiWahl::AktuelleZeile() const
{
    const QModelIndex I = Grid->currentIndex();
    return I.isValid() ? I.row() : -1;
}

void TFMitarbeiWahl::EditSucheChange()
{
    if (Modell->rowCount() == 0)
        return;
    const QString Text = EditSuche->text();
    if (Text.isEmpty()) {
        Grid->selectRow(0);
        return;
    }
    // Digits on the number order seek the nearest number, anything else the
    // nearest name; past the last key the list stands on its last row.
    bool Zahl = false;
    // A text such as "12a" does not convert and is searched as a name. In name order digits are
    // searched as a name too, because a jump by number would not follow the visible order.
    const qint64 Nr = Text.toLongLong(&Zahl);
    const bool NachNummer = !NachName && Zahl;
    // This is the target when nothing lies at or after the text. With the numbers 3, 7 and 12,
    // typing "5" goes to 7 and "20" stays with this last row.
    int Ziel = Modell->rowCount() - 1;
    try {
        TQuery Q;
        Q.SetDatabaseName(DM->DatabaseTWName);
        if (NachNummer)
            SqlRun::Oeffne(Q, "SELECT MaNr FROM " + Praefix() + "Mitarbei WHERE MaNr >= :Nr ORDER BY MaNr",
                           {{"Nr", Nr}});
        else
            SqlRun::Oeffne(Q, "SELECT MaNr FROM " + Praefix() + "Mitarbei WHERE MaName >= :Name ORDER BY MaName, MaNr",
                           {{"Name", Text}});
        if (!Q.IsEmpty()) {
            // Just the first row of the sorted result counts. An employee added since the list was
            // loaded is not found in it (-1), and the last row remains the target.
            const int Zeile = ZeileVon(Q.FieldByName("MaNr").AsInteger());
            if (Zeile >= 0)
                Ziel = Zeile;
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        // This runs on every keystroke, so a failed search shows no message and leaves the
        // selection where it is.
        return;
    }
    Grid->selectRow(Ziel);
}

void TFMitarbeiWahl::BitBtnOKClick()
{
    const int Zeile = AktuelleZeile();
    if (Zeile >= 0) {
        MaNr = Modell->item(Zeile, 0)->data(Qt::UserRole).toInt();
        MaName = Modell->item(Zeile, 1)->text();
    }
    done(mrOk);
}

int TFMitarbeiWahl::ShowModal()
{
    // The list is loaded before the dialog seam takes over, so a scripted answer and a visible
    // window meet the same state.
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMitarbeiWahl";
    Rec.caption = windowTitle();
    Rec.buttons = {"OK", "Abbrechen"};
    const int Res = DialogSeam::Exec(this, Rec);
    FormClose();
    return Res;
}
