/*
 * Runs the replication dialog in mode 0 (import), 1 (export) or 2 (FTP transfer) and routes
 * exported lines to their target files. SetModus must come before the first show, because
 * showEvent builds FZiele from the flags it sets. Starte then works on the GUI thread: for an
 * export, Exportiere opens the files, ExportiereTabellen walks the grid rows marked JA, and the
 * Schreibe methods choose the entries of FZiele that get a line. FLaeuft is the shared stop flag,
 * cleared by closeEvent and tested by the export loops after AppProcessMessages.
 */
#include "exchange/replication/UReplImpExp.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "exchange/hub/TransferServer.h"
#include "exchange/replication/RepReplImpExp.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplLaufDaten.h"
#include "data/exchange/replication/SubDBDaten.h"
#include "platform/db/Dataset.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/net/Curl.h"
#include "platform/report/QuickRep.h"
#include "platform/text/Codepage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

// Builds the pages in a fixed order, since the rest of the class addresses them by number: 0
// Stationen, 1 Tabellen, 2 Fortschritt, 3 Meldungen. Inserting a page means changing SetModus,
// SeiteGewechselt, Starte and the button handlers too.
TFReplImpExp::TFReplImpExp(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FReplImpExp"));
    setWindowTitle(QStringLiteral("Replikationsmodul"));
    resize(620, 460);
    auto *L = new QVBoxLayout(this);
    TopPanel = new QLabel(this);
    QFont F = TopPanel->font();
    F.setBold(true);
    F.setPointSize(F.pointSize() + 4);
    TopPanel->setFont(F);
    L->addWidget(TopPanel);
    PageControl = new QTabWidget(this);
    L->addWidget(PageControl, 1);

    // The page gets no parent here because addTab hands it to the tab widget, which then owns it.
    TabStationen = new QWidget;
    auto *LS = new QVBoxLayout(TabStationen);
    Memo1 = new QTextEdit(TabStationen);
    Memo1->setReadOnly(true);
    Memo1->setAlignment(Qt::AlignHCenter);
    QFont MF = Memo1->font();
    MF.setBold(true);
    MF.setPointSize(MF.pointSize() + 6);
    Memo1->setFont(MF);
    LS->addWidget(Memo1);
    PageControl->addTab(TabStationen, QStringLiteral("Stationen"));

    TabTabellen = new QWidget;
    auto *LT = new QVBoxLayout(TabTabellen);
    TabGrid = new QTableWidget(TabTabellen);
    TabGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabGrid->verticalHeader()->hide();
    // Both headers are hidden; FuelleTabGrid puts the captions into row 0, so loops over tables
    // start at row 1.
    TabGrid->horizontalHeader()->hide();
    LT->addWidget(TabGrid);
    PageControl->addTab(TabTabellen, QStringLiteral("Tabellen"));

    TabFortschritt = new QWidget;
    auto *LF = new QVBoxLayout(TabFortschritt);
    laTabelle = new QLabel(QStringLiteral("Aktuelle Tabelle"), TabFortschritt);
    PBTabelle = new QProgressBar(TabFortschritt);
    PBGesamt = new QProgressBar(TabFortschritt);
    laDelete = new QLabel(TabFortschritt);
    PBDelete = new QProgressBar(TabFortschritt);
    // The casts give the initializer list a single element type, without which the loop would not
    // compile.
    for (QWidget *W : {static_cast<QWidget *>(laTabelle), static_cast<QWidget *>(PBTabelle),
                       static_cast<QWidget *>(PBGesamt), static_cast<QWidget *>(laDelete),
                       static_cast<QWidget *>(PBDelete)})
        LF->addWidget(W);
    LF->addStretch();
    PageControl->addTab(TabFortschritt, QStringLiteral("Fortschritt"));

    TabMeldungen = new QWidget;
    auto *LM = new QVBoxLayout(TabMeldungen);
    ListBox1 = new QListWidget(TabMeldungen);
    LM->addWidget(ListBox1);
    PageControl->addTab(TabMeldungen, QStringLiteral("Meldungen"));

    auto *LB = new QHBoxLayout;
    BtnSave = new QPushButton(QStringLiteral("Tabellen"), this);
    BtnWeiter = new QPushButton(QStringLiteral("&Weiter"), this);
    BtnClose = new QPushButton(QStringLiteral("&Abbruch"), this);
    LB->addWidget(BtnSave);
    LB->addStretch();
    LB->addWidget(BtnWeiter);
    LB->addWidget(BtnClose);
    L->addLayout(LB);
    connect(BtnWeiter, &QPushButton::clicked, this, [this] { BtnWeiterClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    // Connected last on purpose: the first addTab already emits currentChanged, and
    // SeiteGewechselt would then use buttons that do not exist yet.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int I) { SeiteGewechselt(I); });
    ClearReplFehler();
}

// Closes files still held when a run was left by an exception, because Exportiere skips its own
// closing in that case.
TFReplImpExp::~TFReplImpExp()
{
    SchliesseReplDateien(FZiele);
    ClearReplFehler();
}

// ---- messages ----

void TFReplImpExp::Meldung(const QString &Text)
{
    ListBox1->addItem(Text);
    // Selecting the newest entry keeps the list scrolled to the end during a run.
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

// Puts the number into the singular or plural part, then that part into the sentence. With "%s
// Satz wurde", "%s exportiert." and "%s Sätze wurden", 1 gives "1 Satz wurde exportiert." and 12
// gives "12 Sätze wurden exportiert."; 0 takes the plural. The parts are copied first because
// QString::replace changes the string it is called on.
QString TFReplImpExp::AnzahlText(int Anzahl, const QString &Einzahl, const QString &Zeile, const QString &Mehrzahl)
{
    const QString Teil = Anzahl == 1 ? QString(Einzahl).replace(QStringLiteral("%s"), QStringLiteral("1"))
                                     : QString(Mehrzahl).replace(QStringLiteral("%s"),
                                                                 FormatFloat(QStringLiteral("#,##0"), Anzahl));
    return QString(Zeile).replace(QStringLiteral("%s"), Teil);
}

void TFReplImpExp::MeldeAnzahl(int Anzahl, const QString &Einzahl, const QString &Zeile, const QString &Mehrzahl)
{
    Meldung(AnzahlText(Anzahl, Einzahl, Zeile, Mehrzahl));
}

// ---- setting up ----

void TFReplImpExp::SetModus(int Modus)
{
    FModus = Modus;
    // Partner targets need both the option and at least one configured sub-database. Both flags
    // decide the column layout, so they must be set before the grid is sized and filled.
    FPartner = OptDataTransfer && !DM->SubDBListe.isEmpty();
    FCallCenter = CallCenterAktiv;
    // One name column plus one for each kind of target; an export splits the partner column into
    // station and sub. With partner and call centre that makes 4 columns in an export and 3 in an
    // import.
    TabGrid->setColumnCount(1 + (FPartner ? 1 : 0) + (FPartner && Modus == 1 ? 1 : 0) + (FCallCenter ? 1 : 0));
    TopPanel->setText(Modus == 0 ? QStringLiteral("Import") : Modus == 1 ? QStringLiteral("Export")
                                                                         : QStringLiteral("FTP-Transfer"));
    laDelete->setVisible(Modus != 2);
    PageControl->setCurrentIndex(0);
    PageControl->setTabVisible(1, false);
    PageControl->setTabVisible(2, false);
    PageControl->setTabVisible(3, false);
    PBDelete->setVisible(Modus == 1);
    BtnSave->setVisible(Modus == 1);
    if (Modus != 2)
        FuelleTabGrid();
    else
        TabGrid->setRowCount(0);
    BtnWeiter->setVisible(true);
}

// Fills the grid that Starte and TabellenAuswahl later read back, so the cell text "JA" is the
// actual selection and not just display. Changing that word here alone would leave nothing
// selected.
void TFReplImpExp::FuelleTabGrid()
{
    const QString Ja = QStringLiteral("JA"), Nein = QStringLiteral("nein");
    QList<TReplKatalogZeile> Katalog;
    try {
        Katalog = LeseReplKatalog();
    } catch (const EDatabaseError &e) {
        // The catalogue stays empty after a read error, so the grid holds just the caption row and
        // Starte finds no table to run.
        ErrorBox(QStringLiteral("Fehler beim Lesen der Replikationstabellen:\r\n") + e.Message());
    }
    TabGrid->setRowCount(1 + Katalog.size());
    const int Spalten = TabGrid->columnCount();
    auto Setze = [this](int Z, int S, const QString &T) { TabGrid->setItem(Z, S, new QTableWidgetItem(T)); };
    Setze(0, 0, QStringLiteral("Tabelle"));
    if (FPartner) {
        Setze(0, 1, FModus == 0 ? QStringLiteral("Import") : QStringLiteral("Export Station"));
        if (FModus == 1)
            Setze(0, 2, QStringLiteral("Export Sub"));
    }
    // The call-centre column is always the last one. Without partner targets that is column 1, so
    // it has to be addressed through the column count.
    if (FCallCenter)
        Setze(0, Spalten - 1, QStringLiteral("Call-Center"));
    const QChar Typ = ReplStatTyp;
    // A C station takes part in a table when the route names Z; its own letter is not looked up.
    const QChar Eigen = Typ == QLatin1Char('C') ? QLatin1Char('Z') : Typ;
    for (int i = 0; i < Katalog.size(); ++i) {
        const TReplKatalogZeile &K = Katalog[i];
        const int Z = i + 1;
        Setze(Z, 0, K.TabName);
        if (FPartner) {
            const bool Dabei = K.Route.contains(Eigen);
            if (FModus == 0) {
                Setze(Z, 1, Dabei ? Ja : Nein);
            } else {
                // S1 stands for "Export Station", S2 for "Export Sub". Example: on a Z station
                // with route "RZ" and FilterExport 2, Z makes the table take part, R sets S1 and
                // bit 2 sets S2, so both cells show JA.
                bool S1 = false, S2 = false;
                if (Dabei) {
                    switch (Typ.unicode()) {
                    case 'R': S1 = K.Route.contains(QLatin1Char('Z')); S2 = true; break;
                    case 'Z': S1 = K.Route.contains(QLatin1Char('R')); break;
                    case 'C':
                        S1 = K.Route.contains(QLatin1Char('R'));
                        S2 = K.Route.contains(QLatin1Char('S'));
                        break;
                    case 'F': S2 = K.Route.contains(QLatin1Char('S')); break;
                    case 'S': S1 = K.Route.contains(QLatin1Char('F')); break;
                    default: break;
                    }
                    // The filter bits can add a direction but not bring in a table whose route
                    // leaves this station out, because they are tested inside the Dabei branch.
                    if (K.FilterExport & 1)
                        S1 = true;
                    if (K.FilterExport & 2)
                        S2 = true;
                }
                Setze(Z, 1, S1 ? Ja : Nein);
                Setze(Z, 2, S2 ? Ja : Nein);
            }
        }
        if (FCallCenter)
            Setze(Z, Spalten - 1, K.CCRoute.contains(FModus == 0 ? QLatin1Char('C') : QLatin1Char('S')) ? Ja : Nein);
    }
}

// Writes the large text of the first page. It lists the outposts from FZiele, so BaueZiele has to
// run before it.
void TFReplImpExp::FuelleMemo()
{
    QStringList L;
    L << QString();
    if (FPartner && FCallCenter)
        ; // one empty line only
    else
        L << QString();
    L << (FModus == 0 ? QStringLiteral("Datenimport von") : FModus == 1 ? QStringLiteral("Datenexport zu")
                                                                        : QStringLiteral("Datenübertragung zu"));
    if (FCallCenter) {
        if (!FPartner)
            L << QString();
        L << QStringLiteral("Call-Center");
        if (FPartner)
            L << QString() << QStringLiteral("und");
    }
    if (FPartner) {
        const QChar T = ReplStatTyp;
        if (T == QLatin1Char('Z') || T == QLatin1Char('S')) {
            L << QStringLiteral("Rechenzentrum") << QString();
            QString Name, Keiner;
            DM->GetStatName(ReplStationsId, Name);
            // The lookup for -1 yields the text used for an unknown station; a name equal to it is
            // left out.
            DM->GetStatName(-1, Keiner);
            if (Name != Keiner)
                L << Name;
        } else {
            if (T == QLatin1Char('C'))
                L << QStringLiteral("Rechenzentrum") << QStringLiteral("und");
            L << QStringLiteral("Aussenstelle");
            if (!FCallCenter)
                L << QString();
            for (const ReplDateiRec &R : FZiele)
                if (R.Ziel >= 1 && R.Art == 1)
                    L << QString::number(R.Ziel) + QLatin1Char(' ') + GetSubDBName1(R.Ziel);
        }
    }
    Memo1->setPlainText(L.join(QLatin1Char('\n')));
    // setAlignment works on the selected paragraphs, so the whole text is selected to centre every
    // line. Moving the cursor afterwards drops the selection again.
    Memo1->selectAll();
    Memo1->setAlignment(Qt::AlignHCenter);
    Memo1->moveCursor(QTextCursor::Start);
}

// Builds one entry per sub-database (Art 1) and one for the call centre (Art 2). Art picks the
// folder and file name, Ziel steers the routing of lines, and SubDB keeps the number even where
// Ziel is set to -1.
void TFReplImpExp::BaueZiele(ReplDateiArrayTyp &Ziele, bool Partner, bool CallCenter)
{
    Ziele.clear();
    if (Partner) {
        for (int i = 0; i < DM->SubDBListe.size(); ++i) {
            ReplDateiRec R;
            R.Ziel = R.SubDB = DM->GetSubIdFromItemIndex(i);
            R.Art = 1;
            // On an F station sub 0 gets Ziel -1 but keeps SubDB 0. OeffneReplDateien therefore
            // skips it in an export and still looks for its file in an import.
            if (ReplStatTyp == QLatin1Char('F') && R.Ziel == 0)
                R.Ziel = -1;
            // The record owns its file through a unique_ptr and cannot be copied, hence the move.
            Ziele.push_back(std::move(R));
        }
    }
    if (CallCenter) {
        ReplDateiRec R;
        R.Ziel = R.SubDB = GetSubModId();
        R.AlleSaetze = true;
        R.Art = 2;
        Ziele.push_back(std::move(R));
    }
}

// Passes at once without partner targets, since call-centre files use folders of their own. When
// it returns false, showEvent closes the dialog.
bool TFReplImpExp::PruefeOrdner()
{
    if (!FPartner)
        return true;
    QString Platz;
    if (FModus == 0 && ReplImportPfad.trimmed().isEmpty())
        Platz = QStringLiteral("<Importpfad>");
    else if (ReplExportPfad.trimmed().isEmpty())
        Platz = QStringLiteral("<Exportpfad>");
    if (Platz.isEmpty())
        return true;
    ShowMessageBox(QStringLiteral("Das Verzeichnis ") + Platz + QStringLiteral(" ist ungültig !\r\n")
                       + QStringLiteral("Vor dem Transfer müssen Sie ein gültiges Verzeichnis eingeben."),
                   mtInformation, mbCancel);
    return false;
}

void TFReplImpExp::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    // A dialog can be shown more than once; rebuilding FZiele later would destroy the file handles
    // it owns in the middle of a run.
    if (FGezeigt)
        return;
    FGezeigt = true;
    BaueZiele(FZiele, FPartner, FCallCenter);
    FuelleMemo();
    for (int S = 1; S < TabGrid->columnCount(); ++S)
        TabGrid->resizeColumnToContents(S);
    TabGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The reject is deferred to the event loop. Called directly in the show event it would come
    // before exec has started its loop, which then would not end.
    if (!PruefeOrdner())
        QTimer::singleShot(0, this, [this] { reject(); });
}

// ---- pages and buttons ----

void TFReplImpExp::SeiteGewechselt(int Index)
{
    if (Index == 0) {
        BtnWeiter->setText(QStringLiteral("&Weiter"));
        BtnSave->setText(QStringLiteral("Tabellen"));
        BtnSave->setVisible(FModus == 1);
    } else if (Index == 1) {
        BtnWeiter->setText(QStringLiteral("&Start"));
        BtnSave->setVisible(false);
    } else if (Index == 2) {
        BtnWeiter->setText(QStringLiteral("&Fertig"));
        // Hidden while the progress page is in front, so that a running job cannot be accepted as
        // finished.
        BtnWeiter->setVisible(false);
        BtnSave->setVisible(false);
    } else {
        BtnWeiter->setText(QStringLiteral("&Fertig"));
        BtnWeiter->setVisible(true);
        BtnSave->setText(QStringLiteral("&Speichern"));
        BtnSave->setVisible(true);
    }
}

// One button with two jobs: on page 0 it reveals the table page, on page 3 it saves the messages
// to a text file. On other pages it does nothing.
void TFReplImpExp::BtnSaveClick()
{
    if (PageControl->currentIndex() == 0) {
        PageControl->setTabVisible(1, true);
        PageControl->setCurrentIndex(1);
        return;
    }
    if (PageControl->currentIndex() != 3)
        return;
    QFileDialog D(this, QStringLiteral("Protokoll speichern"),
                  FModus == 0 ? ReplImportPfad : ReplExportPfad,
                  QStringLiteral("Textdateien (*.TXT);;Alle Dateien (*.*)"));
    D.setAcceptMode(QFileDialog::AcceptSave);
    D.setDefaultSuffix(QStringLiteral("TXT"));
    D.selectFile(QStringLiteral("Protokoll"));
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TSaveDialog");
    Rec.caption = D.windowTitle();
    QString Datei;
    // With a script present the file name comes from the scripted reply, and no real file dialog
    // waits for a user.
    if (DialogSeam::HasScript()) {
        if (DialogSeam::ExecWithReply(&D, Rec, Datei) != mrOk || Datei.isEmpty())
            return;
    } else {
        if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty())
            return;
        Datei = D.selectedFiles().first();
    }
    QFile F(Datei);
    if (!F.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    for (int i = 0; i < ListBox1->count(); ++i)
        F.write((ListBox1->item(i)->text() + QLatin1Char('\n')).toUtf8());
}

// The table page comes in between only if it was made visible before; otherwise page 0 starts the
// run directly. An FTP transfer has no tables and skips that page in any case.
void TFReplImpExp::BtnWeiterClick()
{
    const int Seite = PageControl->currentIndex();
    if (Seite == 0) {
        if (PageControl->isTabVisible(1) && FModus != 2)
            PageControl->setCurrentIndex(1);
        else
            Starte();
    } else if (Seite == 1) {
        Starte();
    } else if (Seite == 2 || !FLaeuft) {
        // Accepting is what makes RunReplication return true; leaving by the close button ends as
        // Rejected.
        accept();
    }
}

void TFReplImpExp::BtnCloseClick()
{
    close();
}

// While a job runs, the window does not close even after both questions are answered with yes.
// Clearing FLaeuft only asks the job to stop; it ends at its next check, and Starte then shows the
// messages page. This event arrives inside the job's AppProcessMessages, so the job stands still
// while the questions are open.
void TFReplImpExp::closeEvent(QCloseEvent *E)
{
    if (!FLaeuft) {
        setResult(QDialog::Rejected);
        E->accept();
        return;
    }
    E->ignore();
    if (ShowMessageBox(QStringLiteral("Möchten Sie den Transfer jetzt abbrechen ?"), mtConfirmation, mbYes | mbNo)
        != mrYes)
        return;
    QApplication::beep();
    if (ShowMessageBox(QStringLiteral("ACHTUNG !\r\nNach einem Abbruch können die bereits bearbeiteten Tabellen\r\n"
                                      "nicht mehr exportiert werden !\r\n\r\nMöchten Sie wirklich abbrechen ?"),
                       mtWarning, mbYes | mbNo)
        == mrYes)
        FLaeuft = false;
}

// Runs the whole job synchronously and returns when it is done or stopped. FLaeuft must be true
// before the job starts, as the export loops leave at once when it is false.
void TFReplImpExp::Starte()
{
    int JA = 0;
    for (int Z = 1; Z < TabGrid->rowCount(); ++Z)
        for (int S = 1; S < TabGrid->columnCount(); ++S)
            if (TabGrid->item(Z, S) && TabGrid->item(Z, S)->text() == QLatin1String("JA"))
                ++JA;
    // FTP mode has an empty grid, so a count of 0 is normal there. In the other modes the user is
    // taken to the table page instead.
    if (JA == 0 && FModus != 2) {
        ShowMessageBox(QStringLiteral("Sie müssen wenigstens eine Tabelle auswählen !"), mtInformation, mbOK);
        PageControl->setTabVisible(1, true);
        PageControl->setCurrentIndex(1);
        return;
    }
    PBTabelle->setValue(0);
    // A Qt progress bar with the range 0 to 0 shows a busy animation, so the maximum is kept at 1
    // or more.
    PBGesamt->setRange(0, qMax(JA, 1));
    PBGesamt->setValue(0);
    PBDelete->setValue(0);
    FLaeuft = true;
    FGelaufen = true;
    ListBox1->clear();
    PageControl->setTabVisible(2, true);
    PageControl->setTabVisible(3, true);
    PageControl->setCurrentIndex(2);
    try {
        if (FModus == 0)
            Importiere();
        else if (FModus == 1)
            Exportiere();
        else
            Uebertrage();
    } catch (const std::exception &E) {
        // An exception ends the job but not the dialog: the text goes to the message list and the
        // code below still resets FLaeuft, without which the window could not be closed.
        Meldung(QString::fromUtf8(E.what()));
    }
    if (FLaeuft)
        BtnWeiter->setVisible(true);
    FLaeuft = false;
    laTabelle->setText(QStringLiteral("Aktuelle Tabelle"));
    PageControl->setTabVisible(2, false);
    PageControl->setCurrentIndex(3);
    SeiteGewechselt(3);
}

// ---- transfer files ----

namespace {

QString Ordner(int Art, bool ExportOrdner)
{
    if (Art == 2)
        return ExportOrdner ? CallCenterExportPfad : CallCenterImportPfad;
    return ExportOrdner ? ReplExportPfad : ReplImportPfad;
}

// Different names keep partner and call-centre data apart even when both are set to the same
// folder.
QString TransferName(int Art)
{
    return Art == 2 ? QStringLiteral("CCTrans.Txt") : QStringLiteral("RepTrans.Txt");
}

QString MitTrenner(const QString &Pfad)
{
    return Pfad.endsWith(QLatin1Char('/')) ? Pfad : Pfad + QLatin1Char('/');
}

void NurEigentuemer(const QString &Datei)
{
    QFile::setPermissions(Datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

// Opens the target files, for appending in an export or for reading. All Art 1 targets resolve to
// the same folder and name, so several subs normally share one RepTrans.Txt; sharing is recognised
// by an equal Pfad with an open handle. The first failure shows a message and returns false,
// leaving files opened so far to SchliesseReplDateien.
bool TFReplImpExp::OeffneReplDateien(ReplDateiArrayTyp &Ziele, bool Anhaengen, bool ExportOrdner)
{
    bool Einer = false;
    for (ReplDateiRec &R : Ziele) {
        if (R.SubDB < 0 || (FModus == 1 && R.Ziel < 0))
            continue;
        const QString Verz = MitTrenner(Ordner(R.Art, ExportOrdner));
        const QString Name = TransferName(R.Art);
        // Set before any early continue below, because SchreibeInDatei finds a shared handle by
        // comparing this path.
        R.Pfad = Verz + Name;
        if (!QDir().mkpath(Verz)) {
            ShowMessageBox(QStringLiteral("Das Verzeichnis ") + Verz + QStringLiteral(" konnte nicht angelegt werden !"),
                           mtError, mbCancel);
            return false;
        }
        // a file shared with an earlier target is handled there
        bool Geteilt = false;
        for (const ReplDateiRec &A : Ziele) {
            if (&A == &R)
                break;
            if (A.Pfad == R.Pfad && A.Datei) {
                Geteilt = true;
                R.Groesse = A.Groesse;
            }
        }
        if (Anhaengen && Geteilt) {
            // one handle per file, so that lines never interleave
            Einer = true;
            continue;
        }
        R.Datei = std::make_unique<QFile>(R.Pfad);
        bool Ok;
        if (Anhaengen) {
            // Append keeps lines that an earlier export left in the file.
            Ok = R.Datei->open(QIODevice::WriteOnly | QIODevice::Append);
            // Done after the open, since the open may have just created the file; it limits
            // reading and writing to the owner.
            NurEigentuemer(R.Pfad);
        } else {
            if (FModus == 0 && !Geteilt)
                SammleReplArchive(Verz, R.Art);
            // Reached for reading only. A missing file, or in an import one that an earlier target
            // already holds open, gets Ziel -1 and no handle, so the same file is not opened twice
            // for import. A shared target keeps the size taken over from the earlier one.
            if (!QFile::exists(R.Pfad) || (Geteilt && FModus != 1)) {
                if (!Geteilt || FModus == 0)
                    R.Ziel = -1;
                R.Groesse = Geteilt ? R.Groesse : 0;
                R.Datei.reset();
                Einer = true;
                continue;
            }
            R.Groesse = QFileInfo(R.Pfad).size();
            Ok = R.Datei->open(QIODevice::ReadOnly);
        }
        if (!Ok) {
            ShowMessageBox(QStringLiteral("Kann auf die Datei ") + Verz + Name + QStringLiteral(" nicht zugreifen !"),
                           mtError, mbCancel);
            Meldung(QStringLiteral("Fehler bei Zugriff auf:"));
            Meldung(QStringLiteral("Pfad: ") + Verz);
            Meldung(QStringLiteral("Datei: ") + Name);
            R.Datei.reset();
            return false;
        }
        Einer = true;
    }
    return Einer;
}

// Can be called repeatedly, because the handle is reset after closing; Exportiere and the
// destructor both rely on that.
void TFReplImpExp::SchliesseReplDateien(ReplDateiArrayTyp &Ziele)
{
    for (ReplDateiRec &R : Ziele)
        if (R.Datei) {
            R.Datei->close();
            R.Datei.reset();
        }
}

// Writes through the target's own handle or, if it has none, through that of another target with
// the same path. Geschrieben lists the paths already served for this line; callers must clear it
// before each new line, or the line would be dropped as already written.
void TFReplImpExp::SchreibeInDatei(ReplDateiRec &R, const QString &Zeile, QStringList &Geschrieben)
{
    // targets that share a file get the line once
    if (Geschrieben.contains(R.Pfad))
        return;
    ReplDateiRec *Offen = &R;
    if (!R.Datei)
        for (ReplDateiRec &A : FZiele)
            if (A.Pfad == R.Pfad && A.Datei)
                Offen = &A;
    // No target with this path has an open file; the line is dropped and the path is not marked as
    // written.
    if (!Offen->Datei)
        return;
    // transfer files are Windows-1252, as the partners read them
    Offen->Datei->write(ToCp1252(Zeile + QStringLiteral("\r\n")));
    Geschrieben << R.Pfad;
}

// ---- export routing ----

int TFReplImpExp::TabellenAuswahl(int Zeile) const
{
    int Bits = 0;
    const int Spalten = TabGrid->columnCount();
    auto Ja = [&](int S) { return TabGrid->item(Zeile, S) && TabGrid->item(Zeile, S)->text() == QLatin1String("JA"); };
    if (FPartner) {
        if (Ja(1) || (FModus == 1 && Ja(2)))
            Bits |= 1;
    }
    if (FCallCenter && Ja(Spalten - 1))
        Bits |= 2;
    return Bits;
}

// Does not clear FGeschrieben; SchreibeAlleSubs and SchreibeZeile do that before calling it, so
// that one list covers all files for the line. The result says that a target was addressed, not
// that bytes reached the disk.
bool TFReplImpExp::SchreibeCallCenter(const QString &Zeile, int Auswahl)
{
    if (!(Auswahl & 2))
        return false;
    bool Ok = false;
    for (ReplDateiRec &R : FZiele)
        if (R.Art == 2 && R.Ziel >= 0) {
            SchreibeInDatei(R, Zeile, FGeschrieben);
            Ok = true;
        }
    return Ok;
}

// Sends a line to every sub regardless of its SubModId. Target 0 is left out here, unlike in
// SchreibeZeile.
bool TFReplImpExp::SchreibeAlleSubs(const QString &Zeile, int Auswahl)
{
    FGeschrieben.clear();
    bool Ok = SchreibeCallCenter(Zeile, Auswahl);
    if (Auswahl & 1)
        for (ReplDateiRec &R : FZiele)
            if (R.Art == 1 && R.Ziel > 0) {
                SchreibeInDatei(R, Zeile, FGeschrieben);
                Ok = true;
            }
    return Ok;
}

// The normal routing: a partner target gets the line if it is the given sub, is target 0, or has
// AlleSaetze set for the current table. For SubId 5 that means targets 5 and 0, but not 7 unless
// it takes all records.
bool TFReplImpExp::SchreibeZeile(const QString &Zeile, int SubId, int Auswahl)
{
    FGeschrieben.clear();
    bool Ok = SchreibeCallCenter(Zeile, Auswahl);
    if (Auswahl & 1)
        for (ReplDateiRec &R : FZiele)
            if (R.Art == 1 && R.Ziel >= 0 && (R.Ziel == SubId || R.Ziel == 0 || R.AlleSaetze)) {
                SchreibeInDatei(R, Zeile, FGeschrieben);
                Ok = true;
            }
    return Ok;
}

// Chooses the targets by the procedure number from the catalogue. A result of false means the line
// goes into no file at all, the call centre included; unknown numbers end that way too.
bool TFReplImpExp::SchreibeNachProzedur(const TDataSet &Q, int Prozedur, const QString &Zeile, bool Pickup,
                                        int Auswahl)
{
    auto Int = [&Q](const char *Name) {
        const TField *F = Q.FindField(QString::fromLatin1(Name));
        // A field the table does not have counts as 0, which routes the line as sub 0.
        return F ? F->AsInteger() : 0;
    };
    const int SubModId = Int("SubModId");
    switch (Prozedur) {
    case 0:
        return SchreibeZeile(Zeile, SubModId, Auswahl);
    case 101: {
        // An outpost, or a record without a sub, takes the normal route; the station test below
        // applies to the remaining cases.
        if (IsReplAussenstelle() || SubModId == 0)
            return SchreibeZeile(Zeile, SubModId, Auswahl);
        const TField *A = Q.FindField(QStringLiteral("AuftrNr"));
        const int Station = ReplLiefStation(A ? A->AsString() : QString());
        if (DM->HatSubDBs && DM->SubStationListe.contains(Station))
            return false;
        return SchreibeZeile(Zeile, SubModId, Auswahl);
    }
    case 901:
        // These records are routed by SubID instead of SubModId, and without a sub they are not
        // sent.
        return Int("SubID") != 0 ? SchreibeZeile(Zeile, Int("SubID"), Auswahl) : false;
    case 902:
    case 903:
    case 904: {
        const int Nr = Int(Prozedur == 903 ? "AdrNr" : "FaNr");
        // Numbers from 99000 up belong to all subs: 98999 still follows SubModId, while 99000 goes
        // to each sub. An outpost does not send such records.
        if (Nr < 99000)
            return SchreibeZeile(Zeile, SubModId, Auswahl);
        if (IsReplAussenstelle())
            return false;
        return SchreibeAlleSubs(Zeile, Auswahl);
    }
    case 905:
        // Pickup is true only when called from ExportierePickupEmpfaenger; the ordinary table pass
        // sends the same kind of record by SubModId.
        if (Pickup && !IsReplAussenstelle())
            return SchreibeAlleSubs(Zeile, Auswahl);
        return SchreibeZeile(Zeile, SubModId, Auswahl);
    default:
        return false;
    }
}

// Opens, exports and closes in that order; the files are closed even if no table ran or the user
// stopped.
void TFReplImpExp::Exportiere()
{
    if (OeffneReplDateien(FZiele, true, true)) {
        AppProcessMessages();
        if (FLaeuft)
            ExportiereTabellen();
    }
    SchliesseReplDateien(FZiele);
    // Opening for append creates the file, so a run without any lines leaves one of 0 bytes, which
    // is removed. The files must be closed first, as buffered data would not yet count in the
    // size. Targets that were skipped have an empty path.
    for (const ReplDateiRec &R : FZiele)
        if (!R.Pfad.isEmpty() && QFileInfo::exists(R.Pfad) && QFileInfo(R.Pfad).size() == 0)
            QFile::remove(R.Pfad);
}

// Handles one table after the other and returns false on a stop, a missing catalogue entry or an
// export error, which ends the run for the remaining tables as well. Tables already done stay in
// the files.
bool TFReplImpExp::ExportiereTabellen()
{
    for (int Z = 1; Z < TabGrid->rowCount(); ++Z) {
        AppProcessMessages();
        if (!FLaeuft)
            return false;
        const QString Name = TabGrid->item(Z, 0)->text();
        const int Auswahl = TabellenAuswahl(Z);
        if (Auswahl == 0)
            continue;
        TReplKatalogZeile K;
        if (!LeseReplKatalogZeile(Name, K)) {
            Meldung(QStringLiteral("Kein Eintrag zu ") + Name + QStringLiteral("!"));
            return false;
        }
        // AlleSaetze is set anew for each table, since SchreibeZeile reads it for every line: bit
        // 1 of FilterExport applies to sub 0, bit 2 to the other subs. With FilterExport 2, all
        // subs above 0 get all records of this table.
        for (ReplDateiRec &R : FZiele) {
            if (R.SubDB == 0)
                R.AlleSaetze = (K.FilterExport & 1) != 0;
            else if (R.SubDB > 0)
                R.AlleSaetze = (K.FilterExport & 2) != 0;
        }
        const bool Zentrum = ReplStatTyp == QLatin1Char('C') || ReplStatTyp == QLatin1Char('F');
        if (Zentrum && Name.toUpper() == QLatin1String("VORGANG")) {
            // The extra pass was not counted by Starte, so the maximum grows by one and the bar
            // moves on by one after it. The own-area lines are written before the table's regular
            // ones.
            PBGesamt->setMaximum(PBGesamt->maximum() + 1);
            ExportiereEigenesGebiet(Auswahl);
            PBGesamt->setValue(PBGesamt->value() + 1);
        }
        if (Zentrum && K.Prozedur == 905) {
            PBGesamt->setMaximum(PBGesamt->maximum() + 1);
            ExportierePickupEmpfaenger(Name, Auswahl);
            PBGesamt->setValue(PBGesamt->value() + 1);
        }
        laTabelle->setText(QStringLiteral("Aktuelle Tabelle: ") + Name);
        Meldung(QStringLiteral("Start Export ") + Name);
        PBTabelle->setValue(0);
        AppProcessMessages();
        if (!FLaeuft)
            return false;
        TReplExportZaehler Zaehler;
        TReplExportLauf Lauf;
        Lauf.Schreibe = [&](const QString &Zeile, const TDataSet &Q) {
            // a table without SubModId (SonderLstg) goes as sub 0
            return SchreibeNachProzedur(Q, K.Prozedur, Zeile, false, Auswahl);
        };
        // Called back during the export; it keeps the window responsive and lets a click on
        // Abbruch take effect between steps.
        Lauf.Weiter = [this] {
            AppProcessMessages();
            return FLaeuft;
        };
        Lauf.Meldung = [this](const QString &T) { Meldung(T); };
        Lauf.Gezaehlt = [this](int n) {
            PBTabelle->setRange(0, n);
            MeldeAnzahl(n, QStringLiteral("%s Satz wurde"), QStringLiteral("%s erstellt/geändert"),
                        QStringLiteral("%s Sätze wurden"));
        };
        Lauf.Zeile = [this] { PBTabelle->setValue(PBTabelle->value() + 1); };
        const TReplExportErgebnis E = ExportiereReplTabelle(Name, K.Prozedur, Lauf, Zaehler);
        // Flushing after each table hands its lines to the operating system, so they do not sit in
        // the buffer while the next table runs. This happens before the result is checked, so it
        // covers a failed table too.
        for (ReplDateiRec &R : FZiele)
            if (R.Datei)
                R.Datei->flush();
        if (E == TReplExportErgebnis::Fehler)
            return false;
        // With no records the row callback has nothing to count, so the bar is set to its end by
        // hand.
        if (E == TReplExportErgebnis::KeineSaetze)
            PBTabelle->setValue(PBTabelle->maximum());
        if (E == TReplExportErgebnis::Fertig) {
            MeldeAnzahl(Zaehler.Exportiert, QStringLiteral("%s Satz wurde"), QStringLiteral("%s exportiert."),
                        QStringLiteral("%s Sätze wurden"));
            if (Zaehler.NichtAktualisiert)
                MeldeAnzahl(Zaehler.NichtAktualisiert, QStringLiteral("%s Satz konnte"),
                            QStringLiteral("%s nicht aktualisiert werden !"), QStringLiteral("%s Sätze konnten"));
            if (Zaehler.Zurueckgenommen)
                MeldeAnzahl(Zaehler.Zurueckgenommen, QStringLiteral("%s Löschung wurde"),
                            QStringLiteral("(%s zurückgenommen)"), QStringLiteral("%s Löschungen wurden"));
            Meldung(QStringLiteral("Export ") + Name + QStringLiteral(" beendet"));
            Meldung(QString());
        }
        PBGesamt->setValue(PBGesamt->value() + 1);
    }
    return true;
}

// Writes the recipients found by ReplPickupEmpfaenger from both recipient tables, using the same
// ids for each. Passing true for Pickup makes SchreibeNachProzedur send them to all subs unless
// this station is an outpost. Tabelle is used for the message only.
void TFReplImpExp::ExportierePickupEmpfaenger(const QString &Tabelle, int Auswahl)
{
    Meldung(Tabelle + QStringLiteral(": Suche Pickup-Empfänger"));
    try {
        const QList<int> Ids = ReplPickupEmpfaenger();
        if (Ids.isEmpty())
            return;
        for (const auto &[Tab, Schluessel] : {std::pair{QStringLiteral("EmpFa"), QStringLiteral("EmpId")},
                                              std::pair{QStringLiteral("Empfaenger"), QStringLiteral("EmpfId")}}) {
            TReplExportZaehler Zaehler;
            TReplExportLauf Lauf;
            Lauf.Schreibe = [&](const QString &Zeile, const TDataSet &Q) {
                return SchreibeNachProzedur(Q, 905, Zeile, true, Auswahl);
            };
            Lauf.Weiter = [this] {
                AppProcessMessages();
                return FLaeuft;
            };
            Lauf.Meldung = [this](const QString &T) { Meldung(T); };
            // A missing writer for one table is reported, and the loop goes on with the next.
            if (ExportiereReplSaetze(Tab, Schluessel, Ids, Lauf, Zaehler) == TReplExportErgebnis::OhneSchreiber)
                Meldung(QStringLiteral("Keine Replikationszeile für ") + Tab + QStringLiteral(" !"));
            MeldeAnzahl(Zaehler.Exportiert, QStringLiteral("%s Satz wurde"), QStringLiteral("%s exportiert."),
                        QStringLiteral("%s Sätze wurden"));
        }
    } catch (const EDatabaseError &E) {
        // The error ends here, so ExportiereTabellen carries on with the regular export of the
        // table.
        ShowMessageBox(QStringLiteral("Fehler bei Prozedur \"Empfänger\":\r\n") + E.Message(), mtError, mbCancel);
    }
}

// ---- entry points ----

bool RunReplication(int Modus)
{
    if (!ReplAktiv())
        return true;
    TFReplImpExp F;
    F.SetModus(Modus);
    return DialogSeam::Exec(&F, {QStringLiteral("TFReplImpExp"), F.windowTitle()}) == QDialog::Accepted;
}

// Unlike RunReplication, this returns false when replication is off, because nothing was exported.
// After an accepted export, declining to send still counts as success; agreeing makes the result
// that of the transfer dialog.
bool AskSendExportData()
{
    if (!ReplAktiv() || !RunReplication(1))
        return false;
    if (ShowMessageBox(QStringLiteral("Möchten Sie die Exportdaten jetzt gleich versenden ?"), mtConfirmation,
                       mbYes | mbNo)
        == mrYes)
        return RunReplication(2);
    return true;
}
