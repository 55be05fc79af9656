#pragma once
// The database set-up window: fills an empty station database from the set-up script.

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;
class QTimer;

class TFDBImport : public QDialog {
    Q_OBJECT
public:
    // Connects its own connection to the station database; throws EDatabaseError.
    explicit TFDBImport(QWidget *Owner = nullptr, const QString &ScriptDatei = {});
    ~TFDBImport() override;

    QLabel *Label1 = nullptr;
    QProgressBar *pbStatus = nullptr;
    QString Database;        // connection name of its own connection
    TQuery Query{"Query"};
    QTimer *Timer = nullptr;

    QString ScriptDatei;     // the set-up script; default ResourceFolder + "Fuelle_DB.sql"
    int AusgefuehrteBatches() const { return FBatches; }

    void FormCreate();
    void TimerTimer();
    // Runs the script; true when every batch ran (a stopped run counts as failed).
    // The script's last batch marks a complete set-up (the settings row): it runs
    // only when every batch before it ran.
    bool RunScript();

private:
    bool FGestartet = false;
    int FBatches = 0;
};

// Shows the set-up window modally; true when it ended with OK.
// Throws EDatabaseError when its connection cannot be made.
bool RunDBImport(const QString &ScriptDatei = {});

// The batches of a set-up script: a batch ends at a line whose trimmed text
// ends with ";" or at a line that is "GO" alone (the GO is not sent); empty
// lines are skipped, and so is a "/* */" comment that begins a line, all of
// its lines.
struct TSetupBatch {
    int EndZeile; // index of the line that completes it
    QString Text;
};
QList<TSetupBatch> SetupBatchListe(const QStringList &Zeilen);
QStringList SetupBatches(const QStringList &Zeilen);

// Tests of a cut-off set-up: when $TRAMBEL_TEST_EINRICHTUNG_HALT equals Stelle
// (the number of statements run so far, or "umbenennen" before the new SQLite
// file takes its name), the process is killed on the spot.
void EinrichtungsHalt(const QString &Stelle);
