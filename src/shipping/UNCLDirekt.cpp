/*
 * Runs the dialog that replaces the stored NCL stations and postal code routing with the data of
 * the NCL database, logging each step. ShowNCLDirekt connects, chooses the page and shows the
 * window; the start button then runs the chosen imports one after the other. They work in the GUI
 * thread and handle events between rows, so buttons stay usable. TransferLaeuft ties it together:
 * cancelling or an error clears it, the loops test it, and an import commits only while it is
 * still set.
 */
#include "shipping/UNCLDirekt.h"

#include "base/Dialoge.h"
#include "base/NV_Dateien.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/AsciiFelder.h"
#include "platform/controls/EntryController.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Thrown when the user declines to ignore a faulty row. It leaves the row loop and lands in the
// import's outer handler, which treats it like any other failure and shows this text.
struct EAbbruch : std::runtime_error {
    EAbbruch() : std::runtime_error("Import abgebrochen !") {}
};

// Groups thousands the German way whatever the system locale: 12345 becomes "12.345".
QString Zahl(int n) { return QLocale(QLocale::German).toString(n); }

// The word "um" is joined on separately, because inside a format string its m would be replaced by
// the minutes.
QString Zeitpunkt()
{
    const QDateTime J = Jetzt();
    return J.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" um ") + J.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// Only the first letter counts, ignoring case and leading blanks: "a2" gives 1, " Hx" gives 3, and
// anything else, an empty zone included, gives 2.
int NclZoneNummer(const QString &Zone)
{
    const QChar c = Zone.trimmed().isEmpty() ? QChar() : Zone.trimmed().at(0).toUpper();
    if (c == QLatin1Char('A'))
        return 1;
    if (c == QLatin1Char('H'))
        return 3;
    return 2;
}

// Without the data module the answer is 0 instead of a null access.
int GetNCLLinie(const QString &Plz) { return DM ? DM->GetNCLLinie(Plz) : 0; }

// Builds the pages and buttons; Qt parent ownership frees them with the dialog. Signals are
// connected last, so nothing reacts while the window is half built.
TFNCLDirekt::TFNCLDirekt(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FNCLDirekt");
    setWindowTitle(QStringLiteral("NCL Direkt"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageControl1 = new QTabWidget(this);
    TabImport = new QWidget;
    TabExport = new QWidget;
    TabMeldungen = new QWidget;
    PageControl1->addTab(TabImport, QStringLiteral("Import"));
    PageControl1->addTab(TabExport, QStringLiteral("Export"));
    PageControl1->addTab(TabMeldungen, QStringLiteral("Meldungen"));

    CBStationen = new QCheckBox(QStringLiteral("&Depots"), TabImport);
    CBRouting = new QCheckBox(QStringLiteral("&Routing"), TabImport);
    PBStationen = new QProgressBar(TabImport);
    PBRouting = new QProgressBar(TabImport);
    for (QCheckBox *C : {CBStationen, CBRouting})
        C->setChecked(true);
    auto *Import = new QVBoxLayout(TabImport);
    auto *Titel = new QLabel(QStringLiteral("Import von NCL Stammdaten"), TabImport);
    QFont F = Titel->font();
    F.setBold(true);
    Titel->setFont(F);
    Import->addWidget(Titel);
    auto *Zeilen = new QGridLayout; // the bars one below the other
    int Reihe = 0;
    for (auto [C, P] : {std::pair{CBStationen, PBStationen}, std::pair{CBRouting, PBRouting}}) {
        Zeilen->addWidget(C, Reihe, 0);
        Zeilen->addWidget(P, Reihe++, 1);
        // Unticking an import hides its progress bar as well. Both boxes were ticked before this
        // connection, matching the bars' visible start state.
        connect(C, &QCheckBox::toggled, P, &QWidget::setVisible);
    }
    Zeilen->setColumnStretch(1, 1);
    Import->addLayout(Zeilen);
    Import->addStretch();

    Memo1 = new QPlainTextEdit(TabMeldungen);
    Memo1->setReadOnly(true);
    auto *Meldungen = new QVBoxLayout(TabMeldungen);
    Meldungen->addWidget(Memo1);

    BtnStart = new QPushButton(QStringLiteral("&Start"), this);
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnSpeichern = new QPushButton(QStringLiteral("S&peichern"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    for (QPushButton *B : {BtnStart, BtnAbbruch, BtnSpeichern, BtnEnde}) {
        // Otherwise Enter in the dialog could press one of the buttons, for instance start a
        // transfer.
        B->setAutoDefault(false);
        KnopfLayout->addWidget(B);
    }
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(PageControl1, 1);
    Haupt->addWidget(Knoepfe);
    resize(480, 320);

    ZeigeKnoepfe(false, false);
    FTasten = new TEntryController(this);
    connect(BtnStart, &QPushButton::clicked, this, &TFNCLDirekt::BtnStartClick);
    connect(BtnAbbruch, &QPushButton::clicked, this, &TFNCLDirekt::BtnAbbruchClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFNCLDirekt::BtnSpeichernClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFNCLDirekt::SeiteGewechselt);
    // Adding the first tab changed the current page before the signal was connected, so the button
    // visibility is set once by hand.
    SeiteGewechselt();
}

// Hides the page of the other mode; the messages page stays. Must run before the window is shown,
// since BtnStartClick decides by the current page what to do.
void TFNCLDirekt::SetzeModus(bool ImportModus)
{
    PageControl1->setTabVisible(0, ImportModus);
    PageControl1->setTabVisible(1, !ImportModus);
    PageControl1->setCurrentIndex(ImportModus ? 0 : 1);
}

// Three states are used: idle allows Start and Abbruch, running allows Abbruch and Speichern,
// finished allows Speichern and Ende. Ende is thus out of reach until a run has completed.
void TFNCLDirekt::ZeigeKnoepfe(bool Laeuft, bool Fertig)
{
    BtnStart->setEnabled(!Laeuft && !Fertig);
    BtnAbbruch->setEnabled(Laeuft || !Fertig);
    BtnSpeichern->setEnabled(Laeuft || Fertig);
    BtnEnde->setEnabled(!Laeuft && Fertig);
}

// Controls visibility only, while ZeigeKnoepfe controls enabling; a button can be used when both
// agree.
void TFNCLDirekt::SeiteGewechselt()
{
    const bool Meldungen = PageControl1->currentWidget() == TabMeldungen;
    BtnStart->setVisible(!Meldungen);
    BtnAbbruch->setVisible(!Meldungen);
    BtnSpeichern->setVisible(Meldungen);
    BtnEnde->setVisible(true);
}

// Handling events here repaints the memo during a long run, but also delivers clicks, so
// TransferLaeuft may have changed after any call.
void TFNCLDirekt::Log(const QString &Text)
{
    Memo1->appendPlainText(Text);
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
}

void TFNCLDirekt::BtnStartClick()
{
    // Events are handled during the run, so a second start could arrive while the first is still
    // on the stack.
    if (TransferLaeuft)
        return;
    ZeigeKnoepfe(true, false);
    TransferLaeuft = true;
    Verarbeitet = Hinzugefuegt = Aktualisiert = 0;
    Log(QStringLiteral("Transaktion gestartet am ") + Zeitpunkt());
    if (PageControl1->currentWidget() == TabImport) {
        Log(QStringLiteral("Stammdaten werden importiert"));
        if (CBStationen->isChecked()) {
            Log(QStringLiteral("Importiere Depots..."));
            ImportiereDepots();
            Log(QString::fromUtf8("Sätze hinzugefügt : ") + Zahl(Hinzugefuegt));
            Log(QString::fromUtf8("Sätze aktualisiert: ") + Zahl(Aktualisiert));
        }
        // Skipped when the depot import was cancelled or failed, as both clear the flag.
        if (TransferLaeuft && CBRouting->isChecked()) {
            Log(QStringLiteral("Importiere Routinginformationen..."));
            ImportiereRouting();
        }
    } else {
        Log(QString::fromUtf8("Aufträge werden exportiert"));
    }
    // A flag still set at this point means no cancel and no error. Verarbeitet covers both
    // imports: 40 depots and 8000 routing rows log "8.040".
    if (TransferLaeuft) {
        Log(Zahl(Verarbeitet) + QStringLiteral(" wurden verarbeitet."));
        FFertig = true;
    }
    ZeigeKnoepfe(false, FFertig);
    if (!FFertig)
        BtnStart->setEnabled(true);
    Log(QStringLiteral("Transaktion beendet am ") + Zeitpunkt());
    TransferLaeuft = false;
}

// Deletes all stations and writes them anew from the depot query, within one outer transaction.
// Clearing TransferLaeuft ends the loop and withholds the commit.
void TFNCLDirekt::ImportiereDepots()
{
    const QString Kopf = QString::fromUtf8("Fehler beim Einspielen der NCL-Stationen:\r\n");
    try {
        // At least 1, because a range of 0 to 0 turns a QProgressBar into an endless busy display
        // when there are no rows.
        PBStationen->setRange(0, qMax(DM->NCLDepotAnzahl(), 1));
        PBStationen->setValue(0);
        TQuery Q(QStringLiteral("QueryDepot"));
        // Opened before anything is deleted, so an unreadable source ends the import with the old
        // stations untouched.
        DM->OeffneNCLDepots(Q);
        // the whole import stands or falls together: a cancelled run keeps the old stations
        TTransaction T(DM->DatabaseTWName);
        DM->LoescheNCLStationen();
        for (; !Q.Eof(); Q.Next()) {
            PBStationen->setValue(PBStationen->value() + 1);
            QCoreApplication::processEvents();
            if (!TransferLaeuft)
                break;
            const auto S = [&Q](const char *n) { return CleanAsciiText(Q.FieldByName(n).AsString()); };
            // StatKennung is padded to three digits: DepNr 7 becomes "007", while 1234 stays as it
            // is.
            QVariantMap W{{"StatNr", S("NR")},          {"StatKennung", QString::asprintf("%03d", Q.FieldByName("DepNr").AsInteger())},
                          {"StatName", S("Name1")},     {"StatStatLeiter", S("Name2")},
                          {"StatStrasse", S("Str")},    {"StatLand", S("LKZ")},
                          {"StatPLZ", S("PLZ")},        {"StatOrt", S("Ort")},
                          {"StatTelefon", S("Tel1")},   {"StatFax", S("TF")},
                          {"StatNotTelefon1", S("TNot1")}, {"StatNotTelefon2", S("TNot2")}};
            try {
                // Each row has its own transaction inside the outer one, so a failed row is
                // dropped alone and the loop can go on after the user chooses to ignore it.
                TTransaction Zeile(DM->DatabaseTWName);
                if (DM->SchreibeNCLStation(W))
                    ++Hinzugefuegt;
                else
                    ++Aktualisiert;
                Zeile.Commit();
            } catch (const EDatabaseError &e) {
                Log(Kopf + e.Message());
                // Every answer but Ignore aborts the whole import, so closing the question counts
                // as cancelling.
                if (ShowMessageBox(Kopf + e.Message() + QStringLiteral("\r\n\r\nMöchten Sie den Fehler ignorieren und "
                                                                        "fortfahren oder abbrechen ?"),
                                   mtConfirmation, mbCancel | mbIgnore) != mrIgnore)
                    throw EAbbruch();
            }
            // Rows whose error was ignored are counted too, so this total can exceed the added and
            // updated ones.
            ++Verarbeitet;
        }
        Q.Close();
        // Reached after a cancel as well; leaving without the commit is what brings the deleted
        // stations back.
        if (TransferLaeuft)
            T.Commit();
    } catch (const std::exception &e) {
        const QString Text = QString::fromUtf8("Fehler beim Import der Depots von NCL:\r\n") + QString::fromUtf8(e.what());
        Log(Text);
        ShowMessageBox(Text, mtError, mbCancel);
        // Tells BtnStartClick to skip the routing import and not to mark the run as finished. The
        // outer transaction has already been left when this handler runs, so none is held open
        // while the error box waits.
        TransferLaeuft = false;
    }
}

// Works like ImportiereDepots but with a transaction of its own: if it fails or is cancelled, the
// depots committed just before remain.
void TFNCLDirekt::ImportiereRouting()
{
    const QString Kopf = QString::fromUtf8("Fehler beim Einspielen der NCL-PLZ:\r\n");
    try {
        PBRouting->setRange(0, qMax(DM->NCLRoutingAnzahl(), 1));
        PBRouting->setValue(0);
        TQuery Q(QStringLiteral("QueryRouting"));
        DM->OeffneNCLRouting(Q);
        TTransaction T(DM->DatabaseTWName);
        DM->LoescheNCLPLZ();
        for (; !Q.Eof(); Q.Next()) {
            PBRouting->setValue(PBRouting->value() + 1);
            QCoreApplication::processEvents();
            if (!TransferLaeuft)
                break;
            const auto S = [&Q](const char *n) { return CleanAsciiText(Q.FieldByName(n).AsString()); };
            const QString Zone = S("Zone");
            // A Gebiet that is empty or not a number becomes routing 0. The zone is stored twice,
            // as number and as delivered: "H1" gives Zone 3 and NCLZone "H1".
            QVariantMap W{{"Land", S("LKZ")},
                          {"PLZVon", S("PLZVon")},
                          {"PLZBis", S("PLZBis")},
                          {"Routing", S("Gebiet").trimmed().toInt()},
                          {"Zone", NclZoneNummer(Zone)},
                          {"NCLZone", Zone}};
            try {
                TTransaction Zeile(DM->DatabaseTWName);
                DM->SchreibeNCLPLZ(W);
                Zeile.Commit();
            } catch (const EDatabaseError &e) {
                Log(Kopf + e.Message());
                if (ShowMessageBox(Kopf + e.Message() + QStringLiteral("\r\n\r\nMöchten Sie den Fehler ignorieren und "
                                                                        "fortfahren oder abbrechen ?"),
                                   mtConfirmation, mbCancel | mbIgnore) != mrIgnore)
                    throw EAbbruch();
            }
            ++Verarbeitet;
        }
        Q.Close();
        if (TransferLaeuft)
            T.Commit();
    } catch (const std::exception &e) {
        const QString Text =
            QString::fromUtf8("Fehler beim Import der Routinginformationen von NCL:\r\n") + QString::fromUtf8(e.what());
        Log(Text);
        ShowMessageBox(Text, mtError, mbCancel);
        // Keeps BtnStartClick from setting FFertig, so the user can start again.
        TransferLaeuft = false;
    }
}

// Only asks; the callers clear the flag. The box opens from within the import's event handling, so
// the import stands still until it is answered.
bool TFNCLDirekt::FrageAbbruch()
{
    return ShowMessageBox(QString::fromUtf8("Ein Abbruch der Transaktion führt zu einem inkonsistenen Datenbestand !"
                                            "\r\n\r\nMöchten Sie den Transfer tatsächlich abbrechen ?"),
                          mtConfirmation, mbYes | mbNo) == mrYes;
}

// Closes the window when idle. During a run it merely clears the flag: the import stops at its
// next test and the window stays open with the log.
void TFNCLDirekt::BtnAbbruchClick()
{
    if (!TransferLaeuft) {
        done(mrCancel);
        return;
    }
    if (FrageAbbruch()) {
        Log(QStringLiteral("** Abbruch durch Benutzer **"));
        TransferLaeuft = false;
    }
}

void TFNCLDirekt::BtnSpeichernClick()
{
    QString Datei;
    if (!OpenSaveFileDlg(this, QStringLiteral("TXT"), QStringLiteral("Textdateien|*.txt|Alle Dateien|*.*"),
                         Folders::DataFolder(), QStringLiteral("Speichern"), Datei, false, false, true, true, false,
                         false))
        return;
    QFile F(Datei);
    // An existing file is overwritten. The write is tried only if opening succeeded, and either
    // failure leads to the same message.
    if (!F.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        F.write(Memo1->toPlainText().toUtf8()) < 0)
        ShowMessageBox(QStringLiteral("Die Datei ") + Datei + QStringLiteral(" kann nicht geschrieben werden."),
                       mtError, mbOK);
}

// Escape ends up here, so during a run it acts like the cancel button instead of closing the
// dialog.
void TFNCLDirekt::reject()
{
    if (TransferLaeuft) {
        BtnAbbruchClick();
        return;
    }
    QDialog::reject();
}

void TFNCLDirekt::closeEvent(QCloseEvent *E)
{
    if (TransferLaeuft) {
        if (FrageAbbruch()) {
            Log(QStringLiteral("** Abbruch durch Benutzer **"));
            TransferLaeuft = false;
        }
        // The close is refused even after a confirmed cancel, because the import is still on the
        // stack and uses these widgets. Once it has wound down, the window can be closed normally.
        E->ignore();
        return;
    }
    QDialog::closeEvent(E);
}

// Goes through the dialog seam, which receives the title and button captions along with the
// window.
int TFNCLDirekt::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFNCLDirekt");
    Rec.caption = windowTitle();
    Rec.buttons = {QStringLiteral("&Start"), QStringLiteral("&Abbruch"), QStringLiteral("S&peichern"),
                   QStringLiteral("&Ende")};
    return DialogSeam::Exec(this, Rec);
}

// Returns true only if the user left with Ende, which requires a completed run. A failed
// connection gives false without showing the window. DM must exist, as it is used unchecked.
bool ShowNCLDirekt(bool ImportModus)
{
    if (!DM->ConnectNCL(NCLDatenbank, NCLODBC))
        return false;
    TFNCLDirekt F(QApplication::activeWindow());
    F.SetzeModus(ImportModus);
    return F.ShowModal() == mrOk;
}
