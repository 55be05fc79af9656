/*
 * Runs the station list import behind a modal window and returns whether it succeeded.
 * ImportNetzStationen builds the dialog, hands over the file and flags through Init and shows it;
 * the run then starts by button or by a short timer. BtnStartClick calls Importiere synchronously
 * and gives it callbacks that move the bars, collect messages and pump pending window messages, so
 * that clicks get through while it works. Laeuft is the shared signal: the stop and close paths
 * clear it, and the run reads it through the callbacks. Erfolg is settled after Importiere ends
 * and outlives the closing of the window for the caller.
 */
#include "masterdata/UImportQovStation.h"

#include "base/Dialoge.h"
#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "masterdata/UMeldungsForm.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace NetzStationen;

namespace {

// Asked through StopFrage by the stop button, the end button and the closing of the window, so all
// three give the same warning.
const QString StopText = QStringLiteral("Möchten Sie den Import wirklich abbrechen ?\r\nIhre ")
    + QStringLiteral("Stationsliste könnte") + QStringLiteral(" unvollständig sein !!");

void SetzeFett(QLabel *L, bool Fett)
{
    QFont F = L->font();
    F.setBold(Fett);
    L->setFont(F);
}

} // namespace

TFImportQovStation::TFImportQovStation(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FImportQovStation");
    setWindowTitle("Import Stationen");
    // a dialog border without system buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *Titel = MakeTitelPanel("Import Stationen", this, &LabelTitel);

    auto *Arbeit = new QFrame(this);
    Arbeit->setObjectName("PanelArbeit");
    Arbeit->setFrameShape(QFrame::StyledPanel);
    auto *Raster = new QGridLayout(Arbeit);
    const QStringList Texte{"Vorbereitung", "Import", "aktualisieren", "neu anlegen", "löschen", "Gesamt"};
    const QStringList Namen{"LabelVorbereitung", "LabelImport", "LabelAktualisieren",
                            "LabelNeu",          "LabelLoeschen", "LabelGesamt"};
    // Texte and Namen are indexed by the step constants, so their order must match TBalken. The
    // bar's object name comes from its label's: "LabelNeu" gives "PBarNeu".
    for (int i = 0; i < bAnzahl; ++i) {
        LabelSchritt[i] = new QLabel(Texte.at(i), Arbeit);
        LabelSchritt[i]->setObjectName(Namen.at(i));
        Balken[i] = new QProgressBar(Arbeit);
        Balken[i]->setObjectName(QString(Namen.at(i)).replace("Label", "PBar"));
        // A range of 0 to 0 would make Qt show a busy animation, so an idle bar gets 0 to 1 and
        // stands at 0.
        Balken[i]->setRange(0, 1);
        Balken[i]->setValue(0);
        Balken[i]->setTextVisible(false);
        Balken[i]->setMinimumWidth(260);
    }
    LabelPickUp = new QLabel("Pick-Up", Arbeit);
    LabelPickUp->setObjectName("LabelPickUp");
    LabelStatus = new QLabel("Status", Arbeit);
    LabelStatus->setObjectName("LabelStatus");
    LabelStatusText = new QLabel(Arbeit);
    LabelStatusText->setObjectName("LabelStatusText");
    LabelStatusText->setMinimumWidth(260);
    int r = 0;
    // The row counter moves on only with the bar, which keeps label and bar in one row. Steps take
    // rows 0 and 1, the Pick-Up heading 2, its indented steps 3 to 5, the total 6 and the status
    // 7.
    for (int i : {bVorbereitung, bImport}) {
        Raster->addWidget(LabelSchritt[i], r, 0);
        Raster->addWidget(Balken[i], r++, 1);
    }
    Raster->addWidget(LabelPickUp, r++, 0);
    for (int i : {bAktualisieren, bNeu, bLoeschen}) {
        LabelSchritt[i]->setIndent(16);
        Raster->addWidget(LabelSchritt[i], r, 0);
        Raster->addWidget(Balken[i], r++, 1);
    }
    Raster->addWidget(LabelSchritt[bGesamt], r, 0);
    Raster->addWidget(Balken[bGesamt], r++, 1);
    Raster->addWidget(LabelStatus, r, 0);
    Raster->addWidget(LabelStatusText, r, 1);

    BtnStart = new QPushButton("&Start", this);
    BtnStart->setObjectName("BtnStart");
    BtnStop = new QPushButton("&Stop", this);
    BtnStop->setObjectName("BtnStop");
    BtnMeldungen = new QPushButton("&Meldungen", this);
    BtnMeldungen->setObjectName("BtnMeldungen");
    BtnEnde = new QPushButton("&Ende", this);
    BtnEnde->setObjectName("BtnEnde");
    // In a QDialog push buttons are auto-default, so Enter could press one; switching this off
    // means a start or stop needs a deliberate press.
    for (QPushButton *B : {BtnStart, BtnStop, BtnMeldungen, BtnEnde})
        B->setAutoDefault(false);
    // the stop button at the start button's place
    const int Breite = qMax(BtnStart->sizeHint().width(), BtnStop->sizeHint().width()) + 16;
    BtnStart->setFixedWidth(Breite);
    BtnStop->setFixedWidth(Breite);
    auto *StartStop = new QWidget(this);
    auto *Platz = new QStackedLayout(StartStop);
    // StackAll leaves visibility to the hide() and show() calls on the two buttons; the default
    // mode would show just the layout's current widget.
    Platz->setStackingMode(QStackedLayout::StackAll);
    Platz->addWidget(BtnStart);
    Platz->addWidget(BtnStop);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addWidget(StartStop);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnMeldungen);
    KnopfLayout->addWidget(BtnEnde);

    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Titel);
    Haupt->addWidget(Arbeit, 1);
    Haupt->addWidget(Knoepfe);

    AutoStartTimer = new QTimer(this);
    AutoStartTimer->setObjectName("AutoStartTimer");
    // The short single shot lets showEvent return first, so the run starts from the event loop and
    // not from inside the show handling.
    AutoStartTimer->setInterval(10);
    AutoStartTimer->setSingleShot(true);

    // opening the window
    LabelStatusText->clear();
    BtnStop->hide();
    BtnMeldungen->hide();
    BtnEnde->hide();
    // Without the pick-up option these steps stay visible but greyed out.
    if (!OptPickup) {
        for (QWidget *W : std::initializer_list<QWidget *>{LabelSchritt[bLoeschen], LabelSchritt[bNeu],
                                                          LabelSchritt[bAktualisieren], LabelPickUp, Balken[bNeu],
                                                          Balken[bAktualisieren], Balken[bLoeschen]})
            W->setEnabled(false);
    }
    ScaleFormToScreen(this);

    connect(AutoStartTimer, &QTimer::timeout, this, &TFImportQovStation::AutoStartTimerTimer);
    connect(BtnStart, &QPushButton::clicked, this, &TFImportQovStation::BtnStartClick);
    connect(BtnStop, &QPushButton::clicked, this, &TFImportQovStation::BtnStopClick);
    connect(BtnMeldungen, &QPushButton::clicked, this, &TFImportQovStation::BtnMeldungenClick);
    connect(BtnEnde, &QPushButton::clicked, this, &TFImportQovStation::BtnEndeClick);
}

// Must be called before the window is shown, because FormShow reads AutoStart on the first show.
void TFImportQovStation::Init(const QString &D, bool A, bool U)
{
    Datei = D;
    AutoStart = A;
    Automatisch = U;
}

void TFImportQovStation::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    // Qt can send further show events to the same window; the flag limits the automatic start to
    // the first one.
    if (!FGezeigt) {
        FGezeigt = true;
        FormShow();
    }
}

void TFImportQovStation::FormShow()
{
    // isHidden() reports an explicit hide(), so a start button whose window is not yet on screen
    // still counts as available.
    if (AutoStart && !Laeuft && !BtnStart->isHidden())
        AutoStartTimer->start();
}

void TFImportQovStation::AutoStartTimerTimer()
{
    AutoStartTimer->stop();
    BtnStartClick();
}

// With Status set this pumps window messages, so a stop or close click may be handled inside the
// call and Laeuft may be false afterwards.
void TFImportQovStation::Meldung(const QString &Text, bool Status, bool InListe)
{
    if (Status) {
        LabelStatusText->setText(Text);
        AppProcessMessages();
    }
    if (InListe)
        Meldungen << Text;
}

void TFImportQovStation::BtnStartClick()
{
    // The start button stays hidden after a run, so one window carries out at most one import.
    if (Laeuft || BtnStart->isHidden())
        return;
    if (!Automatisch) {
        QString Frage = QStringLiteral("Die  Stationsliste wird jetzt gelöscht\r\nund mit den aktuellen Einträgen neu erstellt.\r\n");
        if (OptPickup)
            Frage += QStringLiteral("Anschließend werden die Pick-Ups geprüft") + QStringLiteral("\r\n")
                + QStringLiteral("und gegebenenfalls aktualisiert.") + QStringLiteral("\r\n");
        Frage += QStringLiteral("\r\nMöchten Sie den Import jetzt starten ?");
        // No and Cancel both leave the window as it was, ready for another start.
        if (ShowMessageBox(Frage, mtConfirmation, mbYes | mbNo | mbCancel) != mrYes)
            return;
    }
    // Set before the first Meldung, whose message pumping could otherwise let a second start
    // through.
    Laeuft = true;
    BtnStart->hide();
    BtnStop->show();
    Meldung(QStringLiteral("Initialisiere..."), true, false);
    Meldung(QStringLiteral("Starte Stations-Import..."), false);

    TLauf Lauf;
    Lauf.Pickup = OptPickup;
    Lauf.Meldung = [this](const QString &Text, bool Status) { Meldung(Text, Status); };
    // Weiter pumps messages before reading the flag, so a waiting stop click takes effect at once;
    // Laeuft below just reads it.
    Lauf.Weiter = [this] {
        AppProcessMessages();
        return Laeuft;
    };
    Lauf.Laeuft = [this] { return Laeuft; };
    Lauf.Maximum = [this](TBalken B, int M) {
        // A step with nothing to do (M = 0) gets the range 0 to 1 and so avoids the busy
        // animation.
        Balken[B]->setRange(0, qMax(M, 1));
        Balken[B]->setValue(0);
    };
    // Capped at the maximum: with M = 3 a fourth step leaves the bar at 3.
    Lauf.Schritt = [this](TBalken B) { Balken[B]->setValue(qMin(Balken[B]->value() + 1, Balken[B]->maximum())); };
    Lauf.Aktiv = [this](TBalken B, bool A) { SetzeFett(LabelSchritt[B], A); };
    // Starts as an error, so an exception that skips the assignment ends in the error branch
    // below.
    TErgebnis Ergebnis = TErgebnis::Fehler;
    try {
        Ergebnis = Importiere(Datei, Lauf, Zaehler);
    } catch (const std::exception &E) {
        const QString Text = QStringLiteral("Fehler beim Import der Stationen:\r\n") + QString::fromLocal8Bit(E.what());
        ShowMessageBox(Text, mtError, mbOK);
        Meldung(Text, false);
    }
    QString Ende;
    // A cleared Laeuft outranks the result: if the user stops and Importiere still returns Erfolg,
    // the run counts as cancelled and Erfolg stays false.
    if (Laeuft && Ergebnis != TErgebnis::Abgebrochen) {
        Erfolg = Ergebnis == TErgebnis::Erfolg;
        if (Erfolg) {
            Ende = QStringLiteral("Import fehlerfrei beendet.");
            // Fills bars that were not counted to their end too, such as an unused one going from
            // 0 to 1 of 1.
            for (QProgressBar *B : Balken)
                B->setValue(B->maximum());
        } else {
            Ende = QStringLiteral("Import wegen eines Fehleres abgebrochen !");
        }
    } else {
        Erfolg = false;
        Ende = QStringLiteral("Import vom Benutzer abgebrochen !");
    }
    Meldung(Ende, true);
    BtnMeldungen->show();
    BtnEnde->show();
    // Must come before BtnEndeClick, which would otherwise ask whether to abort the finished
    // import.
    Laeuft = false;
    if (Automatisch && Erfolg)
        BtnEndeClick();
}

bool TFImportQovStation::StopFrage()
{
    return ShowMessageBox(StopText, mtConfirmation, mbYes | mbNo | mbCancel) == mrYes;
}

void TFImportQovStation::BtnStopClick()
{
    // Clearing the flag is only a request; the run ends when Importiere next notices it, and
    // BtnStartClick then does the closing work.
    if (Laeuft && StopFrage())
        Laeuft = false;
}

void TFImportQovStation::BtnMeldungenClick() { ShowMeldungsListe(QStringLiteral("Meldungen Stationsimport"), Meldungen); }

void TFImportQovStation::BtnEndeClick()
{
    if (Laeuft) {
        if (!StopFrage())
            return;
        Laeuft = false;
    }
    // done() closes directly without passing through reject(), so FormCloseQuery is not asked
    // here.
    done(mrOk);
}

bool TFImportQovStation::FormCloseQuery()
{
    if (!Laeuft)
        return true;
    if (!StopFrage())
        return false;
    // Closing during a run takes two confirmations, unlike the stop button; a Yes followed by a No
    // lets the import continue.
    if (ShowMessageBox(QStringLiteral("Sind Sie da ganz sicher ?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    Laeuft = false;
    return true;
}

// Qt routes both Escape and the closing of the window here, so a refusal from FormCloseQuery keeps
// the dialog open.
void TFImportQovStation::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

int TFImportQovStation::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFImportQovStation";
    Rec.caption = windowTitle();
    Rec.text = Datei;
    Rec.buttons = {"&Start", "&Meldungen", "&Ende"};
    return DialogSeam::Exec(this, Rec);
}

bool ImportNetzStationen(const QString &Datei, bool AutoStart, bool Automatisch)
{
    TFImportQovStation F(QApplication::activeWindow());
    F.Init(Datei, AutoStart, Automatisch);
    F.ShowModal();
    // The dialog object is still alive after closing; if no run took place, Erfolg keeps its
    // initial false.
    return F.Erfolg;
}
