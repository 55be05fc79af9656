/*
 * Records a delivery by hand: a typed consignment number is looked up, the input panel is filled
 * from the order and its existing delivery scan, and saving writes one scan for each chosen
 * parcel. Every change of the number runs PruefeAuftrag, which either loads the order or locks and
 * empties the panel. The enabled state of PanelEingabe doubles as the mark that an order is
 * loaded, and the time check, the clearing and the saving all test it. Anzahl and the order of the
 * parcel list, both set while loading, decide which parcel numbers are saved.
 */
#include "orders/UEditScan7.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// bbtnSaveClick recognises the choice of all parcels by comparing with this same text.
const QString Alle = QStringLiteral("- alle -");

// Returns an invalid time when neither format fits, which the callers test: "7:30" is accepted,
// while "12:" and "24:00" are not.
QTime LeseZeit(const QString &Text)
{
    for (const char *Format : {"h:mm", "hh:mm"}) {
        const QTime T = QTime::fromString(Text.trimmed(), QLatin1String(Format));
        if (T.isValid())
            return T;
    }
    return QTime();
}

} // namespace

TFEditScan7::TFEditScan7(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FEditScan7");
    setWindowTitle("Empfangsbestätigung erfassen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    EdAuftrag = new QLineEdit(this);
    EdAuftrag->setObjectName("EdAuftrag");
    EdAuftrag->setMaxLength(12);
    PanelEingabe = new QWidget(this);
    PanelEingabe->setObjectName("PanelEingabe");
    cbPaket = new QComboBox(PanelEingabe);
    cbPaket->setObjectName("cbPaket");
    cbZustand = new QComboBox(PanelEingabe);
    cbZustand->setObjectName("cbZustand");
    cbZustand->addItems({"1 : unversehrt", "2 : beschädigt", "3 : offen ", "4 : Verlust", "5 : Retoure"});
    EdEmpfaenger = new QLineEdit(PanelEingabe);
    EdEmpfaenger->setObjectName("EdEmpfaenger");
    EdEmpfaenger->setMaxLength(50);
    EdUhrzeit = new QLineEdit(PanelEingabe);
    EdUhrzeit->setObjectName("EdUhrzeit");
    EdUhrzeit->setMaxLength(5);
    EdUhrzeit->setMaximumWidth(70);
    EdUhrzeit->installEventFilter(this);
    EdDatum = new QLineEdit(PanelEingabe);
    EdDatum->setObjectName("EdDatum");
    EdDatum->setMaxLength(10);
    EdDatum->setMaximumWidth(100);
    EdDatum->setPlaceholderText("TT.MM.JJJJ");
    EdBemerkung = new QLineEdit(PanelEingabe);
    EdBemerkung->setObjectName("EdBemerkung");
    EdBemerkung->hide();
    {
        auto *G = new QGridLayout(PanelEingabe);
        G->setContentsMargins(0, 0, 0, 0);
        G->addWidget(new QLabel("Paket", PanelEingabe), 0, 0);
        G->addWidget(cbPaket, 0, 1);
        G->addWidget(new QLabel("Zustand", PanelEingabe), 1, 0);
        G->addWidget(cbZustand, 1, 1);
        G->addWidget(new QLabel("Empfänger", PanelEingabe), 2, 0);
        G->addWidget(EdEmpfaenger, 2, 1, 1, 4);
        G->addWidget(new QLabel("Datum", PanelEingabe), 3, 0);
        G->addWidget(EdDatum, 3, 1);
        G->addWidget(new QLabel("Uhrzeit", PanelEingabe), 3, 2);
        G->addWidget(EdUhrzeit, 3, 3);
        G->setColumnStretch(4, 1);
    }
    auto *Kopf = new QHBoxLayout;
    Kopf->addWidget(new QLabel("Versandschein-Nr.", this));
    Kopf->addWidget(EdAuftrag, 1);

    bbtnSave = new QPushButton("&Speichern", this);
    bbtnSave->setObjectName("bbtnSave");
    bbtnEnde = new QPushButton("&Ende", this);
    bbtnEnde->setObjectName("bbtnEnde");
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KL = new QHBoxLayout(Knoepfe);
    KL->addStretch();
    for (QPushButton *B : {bbtnSave, bbtnEnde}) {
        B->setAutoDefault(false);
        KL->addWidget(B);
    }
    auto *Innen = new QVBoxLayout;
    Innen->setContentsMargins(9, 9, 9, 9);
    Innen->addLayout(Kopf);
    Innen->addWidget(PanelEingabe);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->setContentsMargins(0, 0, 0, 0);
    Haupt->addWidget(MakeTitelPanel("Empfangsbestätigung erfassen", this));
    Haupt->addLayout(Innen);
    Haupt->addStretch();
    Haupt->addWidget(Knoepfe);
    resize(460, sizeHint().height());
    Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(bbtnEnde);
    Controller->EnterDrueckt = false;
    // EdUhrzeit is created before EdDatum, so the default tab order would reach the time first;
    // this chain follows the layout, date before time.
    setTabOrder(EdAuftrag, cbPaket);
    setTabOrder(cbPaket, cbZustand);
    setTabOrder(cbZustand, EdEmpfaenger);
    setTabOrder(EdEmpfaenger, EdDatum);
    setTabOrder(EdDatum, EdUhrzeit);
    setTabOrder(EdUhrzeit, bbtnSave);

    // textChanged also fires for setText, which lets EditEmpfangsbestaetigung load an order just
    // by filling the field. The time field uses textEdited instead, so the texts set inside
    // EdUhrzeitChange do not call it again.
    connect(EdAuftrag, &QLineEdit::textChanged, this, &TFEditScan7::PruefeAuftrag);
    connect(EdUhrzeit, &QLineEdit::textEdited, this, &TFEditScan7::EdUhrzeitChange);
    connect(bbtnSave, &QPushButton::clicked, this, &TFEditScan7::bbtnSaveClick);
    connect(bbtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });

    // the state list on its first item, then the input cleared
    cbZustand->setCurrentIndex(0);
    // The panel is still enabled here, so the call passes its own guard and the window starts
    // locked.
    LeereEingabe();
}

void TFEditScan7::PruefeAuftrag()
{
    if (IstAuftrNr(EdAuftrag->text()))
        LadeAuftrag();
    else
        LeereEingabe();
}

// A locked panel is already empty, so repeated calls while a number is being typed return at once.
void TFEditScan7::LeereEingabe()
{
    if (!PanelEingabe->isEnabled())
        return;
    PanelEingabe->setEnabled(false);
    bbtnSave->setEnabled(false);
    cbPaket->clear();
    cbPaket->setCurrentIndex(-1);
    cbZustand->setCurrentIndex(-1);
    EdEmpfaenger->clear();
    EdUhrzeit->clear();
    EdDatum->clear();
    Anzahl = 0;
}

void TFEditScan7::FokusAufNummer()
{
    EdAuftrag->setFocus();
    EdAuftrag->selectAll();
}

// The input is cleared first and unlocked only after the order has been found, so a failed or
// empty lookup leaves the window locked and nothing can be saved for the previous order.
void TFEditScan7::LadeAuftrag()
{
    LeereEingabe();
    const QString Nr = EdAuftrag->text();
    // Both statements below run through this one shared query, so the first result is read and
    // closed before the second is opened.
    TQuery &Q = DM->TmpQuery;
    if (!DM->ExecSQL("SELECT Anzahl FROM Vorgang  WHERE AuftrNr = :AuftrNr", "Lese Auftrag", &Q, true,
                     {{"AuftrNr", Nr}}))
        return;
    if (Q.IsEmpty()) {
        Q.Close();
        ShowMessageBox("Diesen Versandschein finde ich nicht !", mtInformation, mbOK, 0);
        FokusAufNummer();
        return;
    }
    Anzahl = Q.FieldByName("Anzahl").AsInteger();
    Q.Close();

    PanelEingabe->setEnabled(true);
    bbtnSave->setEnabled(true);
    cbPaket->clear();
    // With several parcels the entry for all of them takes index 0, so the index of each other
    // entry equals its parcel number: for 3 parcels, "Paket 2" sits at index 2. A count of 1 or
    // less gives the single entry "Paket 1" at index 0, which bbtnSaveClick treats separately.
    if (Anzahl > 1) {
        cbPaket->addItem(Alle);
        for (int i = 1; i <= Anzahl; ++i)
            cbPaket->addItem("Paket " + QString::number(i));
    } else {
        cbPaket->addItem("Paket 1");
    }
    cbPaket->setCurrentIndex(0);

    // Existing scans only prefill the fields, and only the row with the lowest parcel number is
    // read. If there is none or the query fails, the panel stays usable with empty text fields.
    if (DM->ExecSQL("SELECT * FROM ScanDat  WHERE AuftrNr = :AuftrNr AND ScanArtNr = 7 ORDER BY Paket_Nr",
                    "Lese Scans", &Q, true, {{"AuftrNr", Nr}})) {
        if (!Q.IsEmpty()) {
            const QString Name = Q.FieldByName("EName").AsString();
            if (!Name.isEmpty())
                EdEmpfaenger->setText(Name);
            const TField &Zeit = Q.FieldByName("ScanDatumZeit");
            if (!Zeit.IsNull() && Zeit.AsDateTime().isValid()) {
                const QDateTime D = Zeit.AsDateTime();
                EdDatum->setText(D.date().toString("dd.MM.yyyy"));
                EdUhrzeit->setText(D.time().toString("hh:mm"));
            }
            // The stored condition starts at 1 and the list at 0: a stored 3 selects index 2,
            // while 0 or 6 lies outside the five entries and gives -1.
            const int Zustand = Q.FieldByName("Paket_ZustandNr").AsInteger() - 1;
            cbZustand->setCurrentIndex(Zustand >= 0 && Zustand < cbZustand->count() ? Zustand : -1);
        }
        Q.Close();
    }
    // Covers both a missing scan and an unknown condition, so that saving does not compute
    // condition 0 from index -1.
    if (cbZustand->currentIndex() < 0)
        cbZustand->setCurrentIndex(0);
}

// The proposed time is selected, so the first key typed replaces it.
void TFEditScan7::EdUhrzeitEnter()
{
    if (EdUhrzeit->text().isEmpty()) {
        EdUhrzeit->setText("12:00");
        EdUhrzeit->selectAll();
    }
}

// Typing "14" gives "14:" with the cursor at the end. If the user types the colon as well, "14::"
// with the cursor at 4 shrinks to "14:" with the cursor at 3.
void TFEditScan7::EdUhrzeitChange(const QString &Text)
{
    bool Zahl = false;
    Text.toInt(&Zahl);
    if (Text.size() == 2 && Zahl) {
        EdUhrzeit->setText(Text + ":");
        EdUhrzeit->end(false);
    } else if (Text.contains(QLatin1String("::"))) {
        // the ":" typed after the one put in for the user
        const int Stelle = EdUhrzeit->cursorPosition();
        EdUhrzeit->setText(QString(Text).replace(QLatin1String("::"), QLatin1String(":")));
        EdUhrzeit->setCursorPosition(std::max(0, Stelle - 1));
    }
}

// With a locked panel there is no time to judge, so leaving the field passes. An invalid entry is
// replaced by 12:00, and the focus is set back through the event loop, after the focus change in
// progress has finished.
bool TFEditScan7::EdUhrzeitExit()
{
    if (!PanelEingabe->isEnabled() || LeseZeit(EdUhrzeit->text()).isValid())
        return true;
    ShowMessageBox("Die Auslieferzeit ist ungültig !", mtError, mbCancel, 0);
    EdUhrzeit->setText("12:00");
    QTimer::singleShot(0, EdUhrzeit, [this] { EdUhrzeit->setFocus(); });
    return false;
}

bool TFEditScan7::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Obj == EdUhrzeit) {
        // The filter sees the event before the field does; the delay lets the field finish its own
        // focus handling, which could otherwise disturb the selection made in EdUhrzeitEnter. A
        // context menu or a switch to another window does not count as leaving the field, so
        // neither brings up the error message.
        if (Ev->type() == QEvent::FocusIn)
            QTimer::singleShot(0, EdUhrzeit, [this] { EdUhrzeitEnter(); });
        else if (Ev->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(Ev)->reason() != Qt::PopupFocusReason &&
                 static_cast<QFocusEvent *>(Ev)->reason() != Qt::ActiveWindowFocusReason)
            EdUhrzeitExit();
    }
    return QDialog::eventFilter(Obj, Ev);
}

// Date and time are parsed again here, because the date has no check of its own when its field is
// left. An invalid one ends the save before anything is written.
void TFEditScan7::bbtnSaveClick()
{
    if (!PanelEingabe->isEnabled())
        return;
    const QDate Datum = QDate::fromString(EdDatum->text().trimmed(), "dd.MM.yyyy");
    const QTime Zeit = LeseZeit(EdUhrzeit->text());
    if (!Datum.isValid() || !Zeit.isValid()) {
        ShowMessageBox("Ungültige Kombination Datum - Uhrzeit !", mtError, mbCancel, 0);
        return;
    }
    const QDateTime DatumZeit(Datum, Zeit);
    const int Zustand = cbZustand->currentIndex() + 1;
    QVector<int> Pakete;
    // The index can stand for the parcel number only because the entry for all parcels occupies
    // index 0; a list with one entry has no such offset and means parcel 1.
    if (cbPaket->count() == 1)
        Pakete << 1;
    else if (cbPaket->currentText() == Alle)
        for (int i = 1; i <= Anzahl; ++i)
            Pakete << i;
    else
        Pakete << cbPaket->currentIndex();
    QString Fehler;
    if (!DM->SchreibeEmpfangsScans(EdAuftrag->text(), Pakete, Zustand, EdEmpfaenger->text(), DatumZeit, Fehler))
        ShowMessageBox("Der Scan konnte nicht angelegt werden !\r\n" + Fehler, mtError, mbCancel, 0);
    // Reached after a failed write too; the number is selected, so typing the next one replaces
    // it, while the panel keeps its values until then.
    FokusAufNummer();
}

// An empty number does not change the field, so no lookup runs and the window opens locked. A
// number that is not found is reported before the window appears.
bool EditEmpfangsbestaetigung(const QString &AuftrNr)
{
    TFEditScan7 F;
    F.EdAuftrag->setText(AuftrNr); // a valid number loads its order at once
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFEditScan7";
    Rec.caption = F.windowTitle();
    DialogSeam::Exec(&F, Rec);
    return true;
}
