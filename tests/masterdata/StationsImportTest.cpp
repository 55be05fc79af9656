// "Import Stationen" and "Meldungen": the start question, the unattended run
// with its auto start, the stop and the close questions, and the saved
// messages against a golden file.

#include "../data/masterdata/NetzStationenFixture.h"
#include "base/Msgdlg.h"
#include "masterdata/UImportQovStation.h"
#include "masterdata/UMeldungsForm.h"

#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace NetzStationenTest;

namespace {

// Imports a two-line station file through the import window and checks what is asked, what the
// tables hold afterwards and which buttons are left. Skript supplies the answers to dialogs and
// Texte reads back what was shown. Some tests go through ImportNetzStationen and steer its window
// from inside the script; the others create TFImportQovStation directly and call its handlers,
// with Init before a start. DatenVerzeichnis is a global, so the fixture points it at a temporary
// folder and puts it back at the end.
class StationsImportTest : public NetzStationenFixture {
protected:
    void SetUp() override
    {
        NetzStationenFixture::SetUp();
        // Saved before the ASSERT below can end SetUp early, since TearDown still runs then and
        // restores this value.
        AltDaten = DatenVerzeichnis;
        DatenVerzeichnis = Db->TempPath() + "/Daten";
        ASSERT_TRUE(QDir().mkpath(DatenVerzeichnis));
        // The database knows station 12 and accounts for 12 and 5, while the file brings 12 and
        // 13. So the import meets a changed name, a new station and an account whose station is
        // not in the file. Account numbers are 99000 plus the station number.
        Station(12, "Alt 12");
        Konto(99012, "Alt 12");
        Konto(99005, "Alt 5");
        Schreibe({ZeileAus(Felder(12, W("Zwölf"))), ZeileAus(Felder(13, "Dreizehn"))});
    }
    void TearDown() override
    {
        DatenVerzeichnis = AltDaten;
        NetzStationenFixture::TearDown();
    }
    // Answers message boxes with Antworten in turn (then Yes) and hands windows to Fenster.
    void Skript(QList<int> Antworten, std::function<int(QDialog *, DialogSeam::DialogRecord &)> Fenster)
    {
        // The answers are captured as a copy and used up by takeFirst, which needs the lambda to
        // be mutable. Calling Skript again replaces the script and starts with a fresh list.
        DialogSeam::SetScript([Antworten, Fenster](QDialog *D, DialogSeam::DialogRecord &R) mutable -> int {
            if (R.kind == "MessageBox")
                return Antworten.isEmpty() ? int(mrYes) : Antworten.takeFirst();
            // Tests without windows pass nullptr, which makes an empty std::function. Calling that
            // would throw, hence the check.
            return Fenster ? Fenster(D, R) : int(mrOk);
        });
    }
    // Keeps the order in which the dialogs were recorded, so first() and last() tell which
    // question came when.
    QStringList Texte(const QString &Art = "MessageBox") const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            if (R.kind == Art)
                T << R.text;
        return T;
    }
    QString AltDaten;
};

// Compared character by character, including the two blanks after "Die" and the line breaks.
const QString StartFrage = QString::fromUtf8("Die  Stationsliste wird jetzt gelöscht\nund mit den aktuellen Einträgen neu "
                                             "erstellt.\nAnschließend werden die Pick-Ups geprüft\nund gegebenenfalls "
                                             "aktualisiert.\n\nMöchten Sie den Import jetzt starten ?");
const QString StopFrage =
    QString::fromUtf8("Möchten Sie den Import wirklich abbrechen ?\nIhre Stationsliste könnte unvollständig sein !!");

TEST_P(StationsImportTest, TheTableImportAsksFirstAndItsMessagesSaveAsTheGoldenFile)
{
    QString Ordner;
    // The script is entered again from within itself: BtnMeldungenClick opens the messages window,
    // whose BtnSpeichernClick opens the file dialog. The kind tells the levels apart and makes the
    // static_casts valid.
    Skript({mrYes}, [&](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        if (R.kind == "TFImportQovStation") {
            auto *F = static_cast<TFImportQovStation *>(D);
            EXPECT_TRUE(F->BtnStop->isHidden());
            EXPECT_TRUE(F->BtnEnde->isHidden());
            EXPECT_TRUE(F->BtnMeldungen->isHidden());
            // Called by hand because the script never shows the window. With both flags false it
            // must not arm the auto start.
            F->FormShow();
            EXPECT_FALSE(F->AutoStartTimer->isActive());
            // Returns only after the run has ended, so the buttons, status text and total bar can
            // be checked straight away.
            F->BtnStartClick();
            EXPECT_TRUE(F->BtnStart->isHidden());
            EXPECT_FALSE(F->BtnMeldungen->isHidden());
            EXPECT_FALSE(F->BtnEnde->isHidden());
            EXPECT_EQ(F->LabelStatusText->text(), "Import fehlerfrei beendet.");
            EXPECT_EQ(F->Balken[NetzStationen::bGesamt]->value(), F->Balken[NetzStationen::bGesamt]->maximum());
            F->BtnMeldungenClick();
            F->BtnEndeClick();
            return F->result();
        }
        if (R.kind == "TFMeldungsForm") {
            EXPECT_EQ(R.text, "Meldungen Stationsimport");
            static_cast<TFMeldungsForm *>(D)->BtnSpeichernClick();
            return mrOk;
        }
        if (R.kind == "OpenSaveFileDlg") {
            Ordner = static_cast<QFileDialog *>(D)->directory().absolutePath();
            // Given without an extension; the file is read back below as "Meldungen.txt", so
            // saving must add ".txt".
            R.reply = DatenVerzeichnis + "/Meldungen";
            return QDialog::Accepted;
        }
        return mrOk;
    });
    EXPECT_TRUE(ImportNetzStationen(Datei, false, false));
    // Stops here if nothing was asked, because first() must not be called on an empty list.
    ASSERT_FALSE(Texte().isEmpty());
    EXPECT_EQ(Texte().first(), StartFrage);
    EXPECT_EQ(QDir(Ordner).canonicalPath(), QDir(DatenVerzeichnis).canonicalPath()) << "starts in the data folder";
    EXPECT_EQ(LiesTestDatei(DatenVerzeichnis + "/Meldungen.txt"),
              LiesTestDatei(TRAMBEL_TEST_MASTERDATA_GOLDEN_DIR "/MeldungenStationsimport.txt"));
    EXPECT_EQ(Text("SELECT StatName FROM Station WHERE StatNr = 12"), "Zwölf");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Firmen").toInt(), 2);
}

TEST_P(StationsImportTest, UnattendedItStartsByItselfAndClosesAfterSuccess)
{
    Skript({}, [](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        if (R.kind == "TFImportQovStation")
            return D->exec(); // the auto start runs and the window closes itself
        return mrOk;
    });
    EXPECT_TRUE(ImportNetzStationen(Datei, true, true));
    EXPECT_TRUE(Texte().isEmpty()) << "no start question";
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Station").toInt(), 2);
    // a failing run is reported and leaves the window open with its messages
    Schreibe({"x12;kein Name"});
    // Driven by hand, since this window is meant to stay open and exec() would not come back.
    TFImportQovStation F;
    F.Init(Datei, true, true);
    F.FormShow();
    ASSERT_TRUE(F.AutoStartTimer->isActive());
    // Fires the auto start directly instead of waiting for the timer.
    F.AutoStartTimerTimer();
    EXPECT_FALSE(F.Erfolg);
    EXPECT_EQ(F.Meldungen.last(), "Import wegen eines Fehleres abgebrochen !");
    EXPECT_FALSE(F.BtnEnde->isHidden());
    EXPECT_EQ(F.result(), 0) << "still open";
}

TEST_P(StationsImportTest, StopAndCloseAskWhileTheRunIsUnderWay)
{
    // A snapshot of the data, compared after the stop to show that the cancelled run left no
    // half-imported stations behind.
    const QStringList Vorher = Bestand();
    TFImportQovStation F;
    F.Init(Datei, false, false);
    Skript({mrYes, mrYes}, nullptr);
    // "&Stop" is pressed while the first line is imported
    QTimer::singleShot(0, &F, [&F] { F.BtnStopClick(); });
    // The zero timer above can only fire when events are processed. The stop therefore lands
    // inside this call, which works only as long as the import handles events during its run.
    F.BtnStartClick();
    EXPECT_FALSE(F.Erfolg);
    EXPECT_FALSE(F.Laeuft);
    EXPECT_EQ(F.Meldungen.last(), "Import vom Benutzer abgebrochen !");
    EXPECT_EQ(Texte(), (QStringList{StartFrage, StopFrage}));
    EXPECT_EQ(Bestand(), Vorher);
    // the stop button stays without effect, and a window runs its import once
    DialogSeam::ClearShown();
    F.BtnStopClick();
    F.BtnStartClick();
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // closing during a run takes two Yes
    struct {
        QList<int> Antworten;
        bool Zu;
    } Faelle[] = {{{mrNo}, false}, {{mrYes, mrNo}, false}, {{mrYes, mrYes}, true}};
    // Laeuft is set by hand in place of a real run. With Yes then No the window stays open and
    // Laeuft stays true; only two Yes answers clear it and allow closing. Skript answers Yes once
    // its list is empty, so an extra question would not fail by itself.
    for (const auto &Fall : Faelle) {
        DialogSeam::ClearShown();
        Skript(Fall.Antworten, nullptr);
        F.Laeuft = true;
        EXPECT_EQ(F.FormCloseQuery(), Fall.Zu);
        EXPECT_EQ(F.Laeuft, !Fall.Zu);
        EXPECT_EQ(Texte().first(), StopFrage);
    }
    // The records are cleared on each pass, so this is the second question of the last case.
    EXPECT_EQ(Texte().last(), "Sind Sie da ganz sicher ?");
    // With no run under way, closing must go through without a question.
    F.Laeuft = false;
    DialogSeam::ClearShown();
    EXPECT_TRUE(F.FormCloseQuery());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(StationsImportTest, WithoutPickUpsTheAccountStepsAreDisabledAndNotAsked)
{
    // Must be set before the window is created, because the disabled label and bar are checked
    // straight after construction.
    OptPickup = false;
    TFImportQovStation F;
    EXPECT_FALSE(F.LabelPickUp->isEnabled());
    EXPECT_FALSE(F.Balken[NetzStationen::bLoeschen]->isEnabled());
    EXPECT_TRUE(F.Balken[NetzStationen::bImport]->isEnabled());
    F.Init(Datei, false, false);
    Skript({mrNo}, nullptr);
    F.BtnStartClick();
    EXPECT_FALSE(F.BtnStart->isHidden()) << "anything but Yes does nothing";
    // A refused start does not use up the window's single run, so the same window can still
    // import.
    Skript({mrYes}, nullptr);
    F.BtnStartClick();
    EXPECT_TRUE(F.Erfolg);
    EXPECT_FALSE(Texte().first().contains("Pick-Ups"));
    // The file calls station 12 "Zwölf", but the account keeps its old name because the account
    // steps were left out.
    EXPECT_EQ(Text("SELECT FaName FROM Firmen WHERE FaNr = 99012"), "Alt 12");
}

INSTANTIATE_DB_TEST_SUITE(StationsImportTest);

} // namespace
