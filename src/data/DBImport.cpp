// The database set-up window: fills an empty station database from the set-up
// script, batch by batch, with its progress.

#include "data/DBImport.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/DBVerbindung.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/sys/Folders.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <unistd.h>

// ---- set-up window ----

TFDBImport::TFDBImport(QWidget *Owner, const QString &Script) : QDialog(Owner), ScriptDatei(Script)
{
    setObjectName(QStringLiteral("TFDBImport"));
    setWindowTitle(QStringLiteral("Stammdatenimport"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setStyleSheet(QStringLiteral("TFDBImport { background-color: white; }"));
    auto *Layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Bitte warten Sie während die Daten eingespielt werden ..."), this);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    Label1->setFont(f);
    pbStatus = new QProgressBar(this);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    pbStatus->setTextVisible(false);
    Layout->addWidget(Label1);
    Layout->addWidget(pbStatus);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(0);
    connect(Timer, &QTimer::timeout, this, &TFDBImport::TimerTimer);
    if (ScriptDatei.isEmpty())
        ScriptDatei = Folders::ResourceFolder() + QStringLiteral("Fuelle_DB.sql");
    FormCreate();
}

// TimerTimer has already closed both after a run; this covers a window that goes away without one.
// The query goes first because it still refers to the connection.
TFDBImport::~TFDBImport()
{
    Query.Close();
    CloseDatabase(Database);
}

// Opens the window's own connection and arms the timer. The connection goes to wherever
// DBSQLiteDatei points at this moment: DMCreate sets it to the set-up file beforehand, so the
// script fills that file and not the station file.
void TFDBImport::FormCreate()
{
    Database = UniqueConnectionName(QStringLiteral("DBImport"));
    const QString Benutzer = DM ? DM->DefaultUser : DBBenutzer;
    const QString Kennwort = DM ? DM->DefaultPassword : DBKennwort;
    OpenDatabase(Database, DBVerbindungsParameter(Benutzer, Kennwort)); // throws to RunDBImport's caller
    Query.SetDatabaseName(Database);
    FGestartet = false;
    // With an interval of 0 the timer fires as soon as an event loop runs, which is inside exec()
    // in RunDBImport. The script therefore starts with the window open and not in the constructor.
    Timer->start();
}

void TFDBImport::TimerTimer()
{
    Timer->stop();
    // RunScript sets the flag, so a script that was started directly is not run a second time by
    // the timer.
    if (FGestartet)
        return;
    const bool Erfolg = RunScript();
    Query.Close();
    CloseDatabase(Database);
    done(Erfolg ? QDialog::Accepted : QDialog::Rejected);
}

// Collects lines until one completes a batch and notes that line's index, which lets RunScript tie
// statements to its progress. For "CREATE TABLE A (", "X INT);", "GO" the result is one batch with
// EndZeile 1; the GO then finds nothing collected and adds none.
QList<TSetupBatch> SetupBatchListe(const QStringList &Zeilen)
{
    QList<TSetupBatch> Batches;
    QString Batch;
    bool ImKommentar = false; // inside a /* */ comment that began a line
    for (int i = 0; i < Zeilen.size(); ++i) {
        const QString &Zeile = Zeilen.at(i);
        if (ImKommentar) {
            ImKommentar = !Zeile.contains(QLatin1String("*/"));
            continue;
        }
        const QString t = Zeile.trimmed();
        if (t.isEmpty())
            continue;
        if (Zeile.startsWith(QLatin1String("/*"))) {
            ImKommentar = !Zeile.mid(2).contains(QLatin1String("*/"));
            continue;
        }
        if (t.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            if (!Batch.trimmed().isEmpty())
                Batches.append({i, Batch});
            Batch.clear();
            continue;
        }
        Batch += QStringLiteral("\r\n") + Zeile;
        if (t.endsWith(QLatin1Char(';'))) {
            Batches.append({i, Batch});
            Batch.clear();
        }
    }
    // A last statement without ";" or GO still counts. It gets the last line's index, for example
    // 4 of 5 lines, so that the loop in RunScript reaches it.
    if (!Batch.trimmed().isEmpty())
        Batches.append({int(Zeilen.size()) - 1, Batch});
    return Batches;
}

QStringList SetupBatches(const QStringList &Zeilen)
{
    QStringList Texte;
    for (const TSetupBatch &b : SetupBatchListe(Zeilen))
        Texte << b.Text;
    return Texte;
}

void EinrichtungsHalt(const QString &Stelle)
{
    // tests of a set-up that is cut off: the process dies here as if killed
    static const QString Halt = qEnvironmentVariable("TRAMBEL_TEST_EINRICHTUNG_HALT");
    // SIGKILL cannot be caught: no destructor runs and no connection is closed, just as in a real
    // abort. The variable is read once per process, and without it nothing happens.
    if (!Halt.isEmpty() && Halt == Stelle)
        ::kill(::getpid(), SIGKILL);
}

bool TFDBImport::RunScript()
{
    Timer->stop();
    FGestartet = true;
    bool Erfolg = true;
    FBatches = 0;
    QFile Datei(ScriptDatei);
    if (!Datei.exists() || !Datei.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowMessageBox(QStringLiteral("Die Datei \"Fuelle_DB.sql\" wurde nicht gefunden!"), mtError, mbOK);
        return false;
    }
    QTextStream In(&Datei);
    In.setEncoding(QStringConverter::Utf8);
    QStringList Zeilen = In.readAll().split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives three parts, the last one empty. Without this step the progress
    // range would be one line too long.
    if (!Zeilen.isEmpty() && Zeilen.last().isEmpty())
        Zeilen.removeLast(); // the line end of the last line
    Datei.close();
    pbStatus->setRange(0, int(Zeilen.size()));
    pbStatus->setValue(0);
    // Runs one batch and reports a database error itself; the result only tells the loop below
    // whether to ask about going on. FBatches counts successful batches only.
    auto Ausfuehren = [&](QString b) {
        // a statement's closing ";" stays out of what the driver gets
        b = b.trimmed();
        if (b.endsWith(QLatin1Char(';')))
            b.chop(1);
        Query.Close();
        Query.SQL().Clear();
        Query.SQL().Add(b);
        try {
            // Inside the try, so that an EDatabaseError from adapting the text is handled like one
            // from running it.
            AdaptQuerySql(Query);
            Query.ExecSQL();
            ++FBatches;
            return true;
        } catch (const EDatabaseError &e) {
            ShowMessageBox(e.Message(), mtError, mbOK);
            return false;
        }
    };
    const QList<TSetupBatch> Batches = SetupBatchListe(Zeilen);
    EinrichtungsHalt(QStringLiteral("0"));
    int Naechster = 0;
    for (int i = 0; i < Zeilen.size(); ++i) {
        pbStatus->setValue(pbStatus->value() + 1);
        QApplication::processEvents();
        // EndZeile rises from batch to batch, so one running index is enough to find the batch
        // that the current line completes.
        for (; Naechster < Batches.size() && Batches.at(Naechster).EndZeile == i; ++Naechster) {
            // the last statement marks a complete set-up: only after every one before it ran
            if (Naechster == Batches.size() - 1 && !Erfolg)
                continue;
            if (Ausfuehren(Batches.at(Naechster).Text)) {
                EinrichtungsHalt(QString::number(FBatches));
                continue;
            }
            const int Antwort = ShowMessageBox(QStringLiteral("Wollen Sie den Vorgang beenden, da ein Fehler aufgetreten ist?"),
                                               mtConfirmation, mbYes | mbNo);
            // Answering No goes on with the next batch but keeps the result false. With five
            // batches and an error in the second, the third and fourth still run, the fifth is
            // skipped and FBatches ends at 3.
            Erfolg = false; // a stopped set-up has not completed either
            if (Antwort == mrYes)
                return false;
        }
    }
    return Erfolg;
}

bool RunDBImport(const QString &ScriptDatei)
{
    // The window runs its script by itself: a progress window, not a question,
    // so it is shown modally without the dialog seam.
    TFDBImport Dlg(QApplication::activeWindow(), ScriptDatei);
    Dlg.setWindowModality(Qt::ApplicationModal);
    // The result comes from done() in TimerTimer, so Accepted means that RunScript returned true.
    return Dlg.exec() == QDialog::Accepted;
}
