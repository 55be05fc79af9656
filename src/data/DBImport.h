#pragma once
// The database set-up window (fills an empty station database from the set-up
// script) and the import of delivered station tables.

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;
class TDM;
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
// lines and lines beginning with "/*" are skipped.
QStringList SetupBatches(const QStringList &Zeilen);

// One delivered table, read from its file: field names and rows.
struct TImportTabelle {
    QStringList Felder;
    QList<QVariantList> Zeilen;
};

// Reads a Paradox table file: field names and every record, texts in the
// file's code page, empty fields as null values, numbers as numbers, logical
// fields as Boolean, date, time and time-stamp fields as QDateTime, memo fields
// (from the .MB file beside it) as text. A missing, cut-off or foreign file
// gives false with a German message in Fehler.
bool LesePdxTabelle(const QString &Datei, TImportTabelle &Tabelle, QString &Fehler);

// The station tables that ImportPdxTabelle may fill (names in capitals).
bool IstImportierbareStationsTabelle(const QString &Tabelle);

// Empties the station table Name and fills it with the rows (field names without
// "-" name the columns; ReplId 0, SubModId GetSubModId, KdModId 0 where the
// table has them), in one transaction. Only tables that
// IstImportierbareStationsTabelle allows and that exist. False with Fehler.
bool ImportStationsTabelle(TDM &M, const QString &Name, const TImportTabelle &Daten, QString &Fehler);
