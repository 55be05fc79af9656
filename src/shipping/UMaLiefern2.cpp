/*
 * Edits the receipt data of one record at a time and stores it when the user moves on, not in one
 * save at the end. Grid row i is record i of the query; GeheZuZeile moves both along with FZeile
 * and loads the input fields, PosteZeile writes the fields back to the record at FZeile. OpenQuery
 * has to run before ShowModal, which loads no rows itself. One query serves the driver's list and
 * a searched consignment, so Tabelle, SuchModus and the update table must change together.
 * Kopierend mutes the grid's row handler while code moves the selection.
 */
#include "shipping/UMaLiefern2.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "shipping/USonderIntern.h"
#include "shipping/VersandEingabe.h"
#include "shipping/VersandFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// Shared by the dialogs of one program run and empty at the start; EditDatumExit compares with it
// and sets it.
QString TFMaLiefern2::LetztesDatum;

namespace {

QPushButton *Knopf(QWidget *Eltern, const char *Name, const QString &Text)
{
    auto *B = new QPushButton(Text, Eltern);
    B->setObjectName(Name);
    return B;
}

// "dd.mm.yyyy", "dd.mm.yy" or "ddmmyyyy"; invalid when unreadable.
QDate LeseDatum(const QString &Text)
{
    const QString T = Text.trimmed();
    // The first form that fits wins. "3.4.26" fails the two four-digit forms and "dd.MM.yy", then
    // fits "d.M.yy".
    for (const char *Form : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy", "ddMMyyyy"}) {
        QDate D = QDate::fromString(T, Form);
        if (D.isValid()) {
            // Qt reads a two-digit year as 19xx. Years before 1950 move up a century: "26" gives
            // 1926 and then 2026, while "75" stays 1975. Four-digit forms are left out, so a typed
            // 1926 is kept.
            if (QString(Form).endsWith("yy") && !QString(Form).endsWith("yyyy") && D.year() < 1950)
                D = D.addYears(100);
            return D;
        }
    }
    return QDate();
}

} // namespace

// Builds the widgets and wires the signals but reads no data. The grid stays empty until OpenQuery
// has run.
TFMaLiefern2::TFMaLiefern2(int Fahrer, QWidget *Owner) : QDialog(Owner), FahrerNr(Fahrer)
{
    setObjectName("FMaLiefern2");
    setWindowTitle("Erledigte Sendungen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Query.SetDatabaseName(DM->DatabaseTWName);
    Query.SetUpdateTable("Liefern");
    Query.SetKeyFields({"Nr"});
    // Updates find their row by "Nr" alone, without comparing the old values of the other fields.
    // The key fits both tables the query is pointed at.
    Query.SetUpdateMode(upWhereKeyOnly);

    LabelAnzahl = new QLabel(this);
    LabelAnzahl->setObjectName("LabelAnzahl");
    Grid = new QTableWidget(0, 6, this);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"VS.-Nr", "Liefername", "Empfänger", "Zeit", "Datum", "Erledigt"});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);

    GroupEmpfang = new QGroupBox("Empfangsdaten", this);
    LabelAuftrNr = new QLabel(GroupEmpfang);
    LabelAuftrNr->setObjectName("LabelAuftrNr");
    EditEName = new QLineEdit(GroupEmpfang);
    EditEName->setObjectName("EditEName");
    EditEName->setMaxLength(50);
    SperreZeichen(EditEName);
    CheckErledigt = new QCheckBox("Erledigt", GroupEmpfang);
    CheckErledigt->setObjectName("CheckErledigt");
    EditDatum = new QLineEdit(GroupEmpfang);
    EditDatum->setObjectName("EditDatum");
    EditDatum->setMaxLength(10);
    EditZeit = new QLineEdit(GroupEmpfang);
    EditZeit->setObjectName("EditZeit");
    EditZeit->setMaxLength(5);
    auto *Form = new QFormLayout(GroupEmpfang);
    Form->addRow("VS.-Nr:", LabelAuftrNr);
    Form->addRow("Empfänger:", EditEName);
    Form->addRow(QString(), CheckErledigt);
    Form->addRow("Datum:", EditDatum);
    Form->addRow("Zeit:", EditZeit);

    BtnOK = Knopf(this, "BtnOK", "OK");
    BtnSuchen = Knopf(this, "BtnSuchen", "Suchen");
    BtnAbbruch = Knopf(this, "BtnAbbruch", "Abbruch");
    // Shown in search mode only; it leads back to the driver's list, while BtnBeenden closes the
    // dialog.
    BtnAbbruch->hide();
    BtnKosten = Knopf(this, "BtnKosten", "Kosten");
    BtnBeenden = Knopf(this, "BtnBeenden", "Abbrechen");
    auto *Knoepfe = new QHBoxLayout;
    for (QPushButton *B : {BtnOK, BtnSuchen, BtnAbbruch, BtnKosten})
        Knoepfe->addWidget(B);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnBeenden);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(LabelAnzahl);
    Haupt->addWidget(Grid, 1);
    Haupt->addWidget(GroupEmpfang);
    Haupt->addLayout(Knoepfe);
    resize(760, 520);

    Controller = new TEntryController(this);
    // Entering and leaving these four inputs drives the presets, the checks and the step to the
    // next row; see eventFilter.
    for (QWidget *W : std::initializer_list<QWidget *>{EditEName, EditDatum, EditZeit, CheckErledigt})
        W->installEventFilter(this);
    // textEdited fires for typing but not for setText, so EditZeitChange can rewrite the text
    // without calling itself again.
    connect(EditZeit, &QLineEdit::textEdited, this, &TFMaLiefern2::EditZeitChange);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int Zeile, int, int Vorher, int) {
        if (Zeile == Vorher || Zeile < 0 || Kopierend)
            return;
        // Must come before GeheZuZeile: the input fields still belong to the old row, and the move
        // overwrites them. PosteZeile may set the selection back to the old row, which the next
        // call corrects.
        PosteZeile();
        GeheZuZeile(Zeile);
    });
    connect(BtnOK, &QPushButton::clicked, this, &TFMaLiefern2::BtnOKClick);
    connect(BtnSuchen, &QPushButton::clicked, this, &TFMaLiefern2::BtnSuchenClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFMaLiefern2::BtnAbbruchClick);
    connect(BtnKosten, &QPushButton::clicked, this, &TFMaLiefern2::BtnKostenClick);
    // Closes without posting the current row. Rows posted earlier, while moving through the list,
    // stay saved.
    connect(BtnBeenden, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Loads the driver's open rows in the order of FahrerReiheNr. Erledigt is tested for NULL as well,
// since a comparison with False does not match NULL. On a read error the query is closed, and
// ZeigeZeilen then shows an empty grid with the input group disabled.
void TFMaLiefern2::OpenQuery()
{
    try {
        SqlRun::Oeffne(Query, "SELECT * FROM Liefern WHERE FahrerNr = :Fahrer AND (AuftrStatus1 = 1 OR "
                              "AuftrStatus1 = 2) AND (Erledigt = False OR Erledigt IS NULL) ORDER BY FahrerReiheNr",
                       {{"Fahrer", FahrerNr}});
    } catch (const EDatabaseError &e) {
        Query.Close();
        ShowMessageBox("Problem beim Lesen unerledigter Lieferungen:\r\n" + e.Message(), mtError, mbOK);
    }
    ZeigeZeilen();
}

void TFMaLiefern2::ZeigeZeilen()
{
    // Changing the row count can move the current cell, and the handler would then post fields in
    // the middle of the refill. The flag is not counted: it is false on return, even if the caller
    // had set it.
    Kopierend = true;
    const int Anzahl = Query.Active() ? Query.RecordCount() : 0;
    Grid->setRowCount(Anzahl);
    if (Anzahl > 0) {
        int i = 0;
        for (Query.First(); !Query.Eof(); Query.Next(), ++i) {
            auto S = [this](const char *F) { return Query.FieldByName(F).AsString(); };
            const QDateTime EDatum = Query.FieldByName("EDatum").AsDateTime();
            const QStringList Werte{
                S("AuftrNr") + " " +
                    TDM::GetPaketAnzahl(Query.FieldByName("PaketNr").AsInteger(),
                                        Query.FieldByName("PaketAnzahl").AsInteger()),
                S("FaName"), S("EName"), S("EZeit"),
                Query.FieldByName("EDatum").IsNull() ? QString() : FmtDatum(EDatum.date())};
            for (int s = 0; s < Werte.size(); ++s)
                Grid->setItem(i, s, new QTableWidgetItem(Werte[s]));
            // "Erledigt" as a check box that shows the state; the group below changes it
            auto *Erledigt = new QTableWidgetItem;
            // Without ItemIsUserCheckable a click in the grid cannot toggle the mark past
            // SchreibeFelder.
            Erledigt->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Erledigt->setCheckState(Query.FieldByName("Erledigt").AsBoolean() ? Qt::Checked : Qt::Unchecked);
            Grid->setItem(i, SpErledigt, Erledigt);
        }
    }
    GroupEmpfang->setEnabled(Anzahl > 0);
    Kopierend = false;
    // Keeps the row across a refill as far as it still exists: with FZeile 7 and 5 rows left, row
    // 4 is chosen; -1 becomes 0. An empty list passes -1, which clears the fields.
    GeheZuZeile(Anzahl > 0 ? std::clamp(FZeile, 0, Anzahl - 1) : -1);
}

// Makes Zeile current in the query, the grid and the input fields. It discards what is typed in
// the fields, so post first if that is to be kept. A negative row or a closed query just empties
// the fields.
void TFMaLiefern2::GeheZuZeile(int Zeile)
{
    FZeile = Zeile;
    if (Zeile < 0 || !Query.Active()) {
        LabelAuftrNr->clear();
        EditEName->clear();
        EditDatum->clear();
        EditZeit->clear();
        CheckErledigt->setChecked(false);
        return;
    }
    // The query is walked from its first record, Zeile steps on, which relies on the grid having
    // been filled in the same record order.
    Query.First();
    for (int i = 0; i < Zeile && !Query.Eof(); ++i)
        Query.Next();
    if (Grid->currentRow() != Zeile) {
        Kopierend = true;
        Grid->setCurrentCell(Zeile, 0);
        Kopierend = false;
    }
    LeseFelder();
}

void TFMaLiefern2::LeseFelder()
{
    LabelAuftrNr->setText(Query.FieldByName("AuftrNr").AsString());
    EditEName->setText(Query.FieldByName("EName").AsString());
    EditZeit->setText(Query.FieldByName("EZeit").AsString());
    EditDatum->setText(Query.FieldByName("EDatum").IsNull()
                           ? QString()
                           : FmtDatum(Query.FieldByName("EDatum").AsDateTime().date()));
    CheckErledigt->setChecked(Query.FieldByName("Erledigt").AsBoolean());
}

// Compares the inputs with the current record and opens an edit only on a difference. True means
// that the query is now in edit state and the caller has to post or cancel. The query must stand
// on the record of FZeile.
bool TFMaLiefern2::SchreibeFelder()
{
    if (!Query.Active() || Query.IsEmpty() || FZeile < 0)
        return false;
    const QString Datum = EditDatum->text().trimmed();
    const QDate D = LeseDatum(Datum);
    const QVariant AltDatum = Query.FieldByName("EDatum").Value();
    // An empty field equals a NULL date. Text that cannot be read gives an invalid date, equals
    // nothing stored, and so counts as a change that clears EDatum.
    const bool DatumGleich = Datum.isEmpty() ? AltDatum.isNull()
                                             : !AltDatum.isNull() && Query.FieldByName("EDatum").AsDateTime().date() == D;
    const bool Geaendert = EditEName->text() != Query.FieldByName("EName").AsString() ||
                           EditZeit->text() != Query.FieldByName("EZeit").AsString() ||
                           CheckErledigt->isChecked() != Query.FieldByName("Erledigt").AsBoolean() || !DatumGleich;
    if (!Geaendert)
        return false;
    Query.Edit();
    Query.FieldByName("EName").SetAsString(EditEName->text());
    Query.FieldByName("EZeit").SetAsString(EditZeit->text());
    if (Datum.isEmpty() || !D.isValid())
        Query.FieldByName("EDatum").Clear();
    else
        Query.FieldByName("EDatum").SetAsDate(D);
    Query.FieldByName("Erledigt").SetAsBoolean(CheckErledigt->isChecked());
    // A changed row gets a new ReplId along with its data; the copy to the other parcels and the
    // costs do the same.
    Query.FieldByName("ReplId").SetAsInteger(GetReplId(0));
    return true;
}

// Saves the current row if it differs and ends on the same row. Where the consignment has several
// parcels in the list, the user may carry the receipt data over to them. After a failed post the
// edit is cancelled and the cursor is not moved.
void TFMaLiefern2::PosteZeile()
{
    if (!SchreibeFelder())
        return;
    const int Zeile = FZeile;
    try {
        Query.Post();
    } catch (const EDatabaseError &e) {
        Query.Cancel();
        ShowMessageBox("Fehler beim Speichern der Empfangsdaten:\r\n" + e.Message(), mtError, mbOK);
        return;
    }
    if (Tabelle.compare("Auslief", Qt::CaseInsensitive) == 0)
        AusliefGeaendert = true;
    // Number and key are kept now because the search for the other parcels moves the cursor off
    // this record.
    const QString AuftrNr = Query.FieldByName("AuftrNr").AsString();
    const int Nr = Query.FieldByName("Nr").AsInteger();
    if (!Kopierend && Query.FieldByName("PaketAnzahl").AsInteger() > 1) {
        QVector<int> Andere;
        // Gathers the other parcels from the loaded rows, not from the table. A parcel outside
        // this list is neither asked about nor changed.
        for (Query.First(); !Query.Eof(); Query.Next())
            if (Query.FieldByName("AuftrNr").AsString() == AuftrNr && Query.FieldByName("Nr").AsInteger() != Nr)
                Andere << Query.FieldByName("Nr").AsInteger();
        if (!Andere.isEmpty() &&
            ShowMessageBox("Möchten Sie die Änderung für alle Pakete durchführen ?", mtConfirmation, mbYes | mbNo,
                           0, mrYes) == mrYes) {
            Kopierend = true;
            // The search loop ended behind the last record. The query has to return to the posted
            // row before its values are taken as the source for the copy.
            GeheZuZeile(Zeile);
            const QVariantMap Werte{{"EName", Query.FieldByName("EName").Value()},
                                    {"EZeit", Query.FieldByName("EZeit").Value()},
                                    {"EDatum", Query.FieldByName("EDatum").Value()},
                                    {"Erledigt", Query.FieldByName("Erledigt").AsBoolean() ? 1 : 0}};
            try {
                // the rows stay in the list as loaded
                for (Query.First(); !Query.Eof(); Query.Next()) {
                    if (!Andere.contains(Query.FieldByName("Nr").AsInteger()))
                        continue;
                    Query.Edit();
                    for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it)
                        Query.FieldByName(it.key()).SetValue(it.value());
                    Query.FieldByName("ReplId").SetAsInteger(GetReplId(0));
                    Query.Post();
                }
            } catch (const EDatabaseError &e) {
                // The failed row may still be in edit state and must leave it before the list is
                // walked again. Parcels posted before the error keep their new values.
                if (Query.State() == dsEdit)
                    Query.Cancel();
                ShowMessageBox("Fehler beim Update der restlichen Pakete:\r\n" + e.Message(), mtError, mbOK);
            }
            Kopierend = false;
            ZeigeZeilen();
        }
    } else {
        ZeigeZeilen();
    }
    // Restores the query position for callers that go on reading the record, such as
    // BtnKostenClick and BtnOKClick.
    GeheZuZeile(Zeile);
}

void TFMaLiefern2::FormShow()
{
    const int Anzahl = Query.Active() ? Query.RecordCount() : 0;
    LabelAnzahl->setText("insgesamt " + QString::number(Anzahl) + " Sendung" + (Anzahl == 1 ? "" : "en"));
    EditEName->setFocus();
}

// Leaving the name ticks "Erledigt" unless GetStatus7Nr gives the text a number of zero or more.
// The box is not unticked here, so emptying the name leaves the mark as it is.
void TFMaLiefern2::EditENameExit()
{
    const QString N = EditEName->text();
    if (!N.isEmpty() && GetStatus7Nr(N) < 0 && !CheckErledigt->isChecked())
        CheckErledigt->setChecked(true);
}

// Presets noon in an empty field and selects it, so that typing replaces it at once.
void TFMaLiefern2::EditZeitEnter()
{
    if (EditZeit->text().isEmpty()) {
        EditZeit->setText("12:00");
        EditZeit->selectAll();
    }
}

// Adds the colon after two digits: "12" becomes "12:". If the user types the colon as well, "12::"
// shrinks to "12:" and the cursor goes back from 4 to 3.
void TFMaLiefern2::EditZeitChange(const QString &Text)
{
    static const QRegularExpression ZweiZiffern("^\\d\\d$");
    if (ZweiZiffern.match(Text).hasMatch()) {
        EditZeit->setText(Text + ":");
        EditZeit->setCursorPosition(EditZeit->text().size());
    } else if (Text.contains(QLatin1String("::"))) {
        // the ":" typed after the one put in for the user
        const int Stelle = EditZeit->cursorPosition();
        EditZeit->setText(QString(Text).replace(QLatin1String("::"), QLatin1String(":")));
        EditZeit->setCursorPosition(std::max(0, Stelle - 1));
    }
}

// True for an empty or valid time. Up to four characters are read loosely, so "9:30" and "12:5"
// pass; five must fit "hh:mm". Otherwise the field is set to noon and false stops BtnOKClick.
bool TFMaLiefern2::EditZeitExit()
{
    const QString T = EditZeit->text().trimmed();
    const QTime Zeit = QTime::fromString(T, T.size() <= 4 ? "h:m" : "hh:mm");
    if (T.isEmpty() || Zeit.isValid())
        return true;
    ShowMessageBox("Die Auslieferzeit ist ungültig!", mtError, mbOK);
    EditZeit->setText("12:00");
    // The focus change is still under way when this runs from FocusOut, so the way back waits for
    // the event loop. EditZeit as context drops the call if the field is destroyed first.
    QTimer::singleShot(0, EditZeit, [this] { EditZeit->setFocus(); });
    return false;
}

void TFMaLiefern2::EditDatumEnter()
{
    if (EditDatum->text().trimmed().isEmpty())
        EditDatum->setText(FmtDatum(Heute()));
}

// Brings the typed date into the common format and puts today in place of unreadable text. Text
// equal to the last accepted date is left alone.
void TFMaLiefern2::EditDatumExit()
{
    const QString T = EditDatum->text();
    if (T == LetztesDatum)
        return;
    QDate D = LeseDatum(T);
    if (!D.isValid())
        D = Heute();
    EditDatum->setText(FmtDatum(D));
    LetztesDatum = EditDatum->text();
}

// Leaving the box ends the entry for this row: it is posted and the next one opens, with the focus
// back on the name. On the last row nothing is posted here; that is left to a row change or to the
// OK, search or cost button.
void TFMaLiefern2::CheckErledigtExit()
{
    if (FZeile >= 0 && FZeile + 1 < Grid->rowCount()) {
        PosteZeile();
        // PosteZeile leaves FZeile on the row it saved, so adding one still means the next row.
        GeheZuZeile(FZeile + 1);
    }
    EditEName->setFocus();
}

// The events are observed, not consumed: they go on to the base class, so the inputs keep their
// normal focus behaviour.
bool TFMaLiefern2::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::FocusIn) {
        if (Obj == EditZeit)
            EditZeitEnter();
        else if (Obj == EditDatum)
            EditDatumEnter();
    } else if (Ev->type() == QEvent::FocusOut) {
        if (Obj == EditEName)
            EditENameExit();
        else if (Obj == EditZeit)
            EditZeitExit();
        else if (Obj == EditDatum)
            EditDatumExit();
        else if (Obj == CheckErledigt)
            CheckErledigtExit();
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFMaLiefern2::BtnSuchenClick()
{
    // The search reuses the query, so pending input has to be saved before its rows are replaced.
    PosteZeile();
    const QString AuftrNr = VsNrEingabe(4, QString());
    if (AuftrNr.isEmpty())
        return;
    // The delivery list comes first, the archive only if nothing was found there. The table name
    // cannot be a bound parameter and comes from these two literals; the typed number is bound.
    // The driver is not part of the condition, so consignments of other drivers are found too.
    for (const QString &T : {QStringLiteral("Liefern"), QStringLiteral("Auslief")}) {
        try {
            SqlRun::Oeffne(Query, "SELECT * FROM " + T + " WHERE AuftrNr = :AuftrNr ORDER BY PaketNr ",
                           {{"AuftrNr", AuftrNr}});
        } catch (const EDatabaseError &e) {
            ShowMessageBox("Fehler beim Lesen in " + T + ":\r\n" + e.Message(), mtError, mbOK);
            OpenQuery();
            return;
        }
        if (!Query.IsEmpty()) {
            SuchModus = true;
            Tabelle = T;
            // Posts must go to the table the rows were read from.
            Query.SetUpdateTable(T);
            BtnAbbruch->show();
            LabelAnzahl->hide();
            SetzeHintergrund(GroupEmpfang, QColor(192, 192, 192));
            FZeile = 0;
            ZeigeZeilen();
            return;
        }
    }
    ShowMessageBox("Diesen Auftrag kann ich nicht finden !", mtInformation, mbOK);
    // The failed search has replaced the driver's rows, so they are read again.
    OpenQuery();
}

void TFMaLiefern2::ListenModus()
{
    SuchModus = false;
    Tabelle = "Liefern";
    Query.SetUpdateTable("Liefern");
    BtnAbbruch->hide();
    LabelAnzahl->show();
    GroupEmpfang->setAutoFillBackground(false);
    FZeile = 0;
    // The update table is set before the rows are loaded, and FormShow comes last because its
    // label counts the loaded rows.
    OpenQuery();
    FormShow();
}

void TFMaLiefern2::BtnAbbruchClick()
{
    if (Query.State() == dsEdit)
        Query.Cancel();
    ListenModus();
}

void TFMaLiefern2::BtnKostenClick()
{
    if (!Query.Active() || Query.IsEmpty() || FZeile < 0)
        return;
    // Saves typed receipt data first, since the costs are written by an edit of their own on the
    // same record.
    PosteZeile();
    // Archived rows can be changed up to seven days after AuftrDat: one of 1 March is open through
    // 8 March and refused from 9 March. Rows of the delivery list have no such limit.
    if (Tabelle.compare("Auslief", Qt::CaseInsensitive) == 0 &&
        Query.FieldByName("AuftrDat").AsDateTime().date().addDays(7) < Heute()) {
        ShowMessageBox("Diese Sendung wurde bereits vor über einer Woche erledigt und\r\nkann daher nicht mehr "
                       "bearbeitet werden !",
                       mtInformation, mbOK);
        return;
    }
    int Intern = Query.FieldByName("QOVSonderleistung").AsInteger();
    double Betrag = Query.FieldByName("QOVEndpreis").AsFloat();
    if (!EditSonderIntern(Intern, Query.FieldByName("AuftrSonderLstg").AsInteger(), Betrag,
                          Query.FieldByName("AuftrStation").AsInteger(), Query.FieldByName("AuftrNr").AsString()))
        return;
    try {
        // The grid needs no refill afterwards, as none of these fields is among its columns.
        Query.Edit();
        Query.FieldByName("QOVSonderleistung").SetAsInteger(Intern);
        Query.FieldByName("QOVEndpreis").SetAsFloat(Betrag);
        Query.FieldByName("QOVEndpreisManuell").SetAsInteger(1);
        Query.FieldByName("AuftrStatus2").SetAsInteger(3);
        Query.FieldByName("ReplId").SetAsInteger(GetReplId(0));
        Query.Post();
        if (Tabelle.compare("Auslief", Qt::CaseInsensitive) == 0)
            AusliefGeaendert = true;
    } catch (const EDatabaseError &e) {
        Query.Cancel();
        ShowMessageBox("Fehler beim Speichern der Kosten:\r\n" + e.Message(), mtError, mbOK);
    }
}

void TFMaLiefern2::TransferFrage()
{
    if (ShowMessageBox("Die Daten müssen noch gesendet werden.\r\nÜbertragung jetzt starten ?", mtConfirmation,
                       mbYes | mbNo, 0, mrYes) == mrYes)
        DatenTransfer();
}

void TFMaLiefern2::BtnOKClick()
{
    // An invalid time keeps the dialog open and nothing is posted.
    if (!EditZeitExit())
        return;
    const bool Leer = !Query.Active() || Query.IsEmpty();
    PosteZeile();
    // In search mode OK finishes just the found consignment and returns to the driver's list; the
    // dialog stays open.
    if (SuchModus) {
        const QString AuftrNr = Query.IsEmpty() ? QString() : Query.FieldByName("AuftrNr").AsString();
        if (!AuftrNr.isEmpty()) {
            DM->MakeZustellScansAuftrag(AuftrNr, FahrerNr);
            TransferFrage();
        }
        ListenModus();
        return;
    }
    if (Leer) {
        done(mrOk);
        return;
    }
    bool Erledigte = false;
    try {
        // Asks the table, not the loaded list: the list was read with undone rows, while this also
        // finds rows of the driver that were done before it was loaded.
        SqlRun::Oeffne(DM->TmpQuery, "SELECT * From Liefern\nWhere (FahrerNr = :Fahrer) And\n(Erledigt = True)",
                       {{"Fahrer", FahrerNr}});
        Erledigte = !DM->TmpQuery.IsEmpty();
        DM->TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        DM->TmpQuery.Close();
        ShowMessageBox("Fehler beim Lesen der Liefer-Daten:\r\n" + e.Message(), mtError, mbOK);
    }
    if (Erledigte) {
        DM->MakeZustellScansErledigt(FahrerNr);
        TransferFrage();
    }
    done(mrOk);
}

// Counts the rows for the label, runs the dialog and then closes the query, so OpenQuery is needed
// again before another run. An edit still open is dropped first.
int TFMaLiefern2::ShowModal()
{
    FormShow();
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMaLiefern2";
    Rec.caption = windowTitle();
    const int Res = DialogSeam::Exec(this, Rec);
    if (Query.State() == dsEdit)
        Query.Cancel();
    Query.Close();
    return Res;
}
