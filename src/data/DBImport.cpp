// Database set-up window, the column patch of Vorgang.KepFeld and the import
// of delivered station tables.

#include "data/DBImport.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/DBVerbindung.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "exchange/ReplStempel.h"
#include "platform/sys/Folders.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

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

TFDBImport::~TFDBImport()
{
    Query.Close();
    CloseDatabase(Database);
}

void TFDBImport::FormCreate()
{
    Database = UniqueConnectionName(QStringLiteral("DBImport"));
    const QString Benutzer = DM ? DM->DefaultUser : DBBenutzer;
    const QString Kennwort = DM ? DM->DefaultPassword : DBKennwort;
    OpenDatabase(Database, DBVerbindungsParameter(Benutzer, Kennwort)); // throws to RunDBImport's caller
    Query.SetDatabaseName(Database);
    FGestartet = false;
    Timer->start();
}

void TFDBImport::TimerTimer()
{
    Timer->stop();
    if (FGestartet)
        return;
    const bool Erfolg = RunScript();
    Query.Close();
    CloseDatabase(Database);
    done(Erfolg ? QDialog::Accepted : QDialog::Rejected);
}

QStringList SetupBatches(const QStringList &Zeilen)
{
    QStringList Batches;
    QString Batch;
    for (const QString &Zeile : Zeilen) {
        const QString t = Zeile.trimmed();
        if (t.isEmpty() || Zeile.startsWith(QLatin1String("/*")))
            continue;
        if (t.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            if (!Batch.trimmed().isEmpty())
                Batches << Batch;
            Batch.clear();
            continue;
        }
        Batch += QStringLiteral("\r\n") + Zeile;
        if (t.endsWith(QLatin1Char(';'))) {
            Batches << Batch;
            Batch.clear();
        }
    }
    if (!Batch.trimmed().isEmpty())
        Batches << Batch;
    return Batches;
}

bool TFDBImport::RunScript()
{
    Timer->stop();
    FGestartet = true;
    bool Erfolg = true;
    FBatches = 0;
    // 1.
    QFile Datei(ScriptDatei);
    if (!Datei.exists() || !Datei.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowMessageBox(QStringLiteral("Die Datei \"Fuelle_DB.sql\" wurde nicht gefunden!"), mtError, mbOK);
        return false;
    }
    // 2.
    QTextStream In(&Datei);
    In.setEncoding(QStringConverter::Utf8);
    QStringList Zeilen = In.readAll().split(QLatin1Char('\n'));
    if (!Zeilen.isEmpty() && Zeilen.last().isEmpty())
        Zeilen.removeLast(); // the line end of the last line
    Datei.close();
    pbStatus->setRange(0, int(Zeilen.size()));
    pbStatus->setValue(0);
    // 3.
    QString Batch;
    auto Ausfuehren = [&](QString b) {
        // a statement's closing ";" stays out of what the driver gets
        b = b.trimmed();
        if (b.endsWith(QLatin1Char(';')))
            b.chop(1);
        Query.Close();
        Query.SQL().Clear();
        Query.SQL().Add(b);
        try {
            AdaptQuerySql(Query);
            Query.ExecSQL();
            ++FBatches;
            return true;
        } catch (const EDatabaseError &e) {
            ShowMessageBox(e.Message(), mtError, mbOK);
            return false;
        }
    };
    for (const QString &Zeile : Zeilen) {
        pbStatus->setValue(pbStatus->value() + 1);
        QApplication::processEvents();
        const QString t = Zeile.trimmed();
        if (t.isEmpty() || Zeile.startsWith(QLatin1String("/*")))
            continue;
        const bool IstGo = t.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0;
        if (!IstGo)
            Batch += QStringLiteral("\r\n") + Zeile;
        if (!IstGo && !t.endsWith(QLatin1Char(';')))
            continue;
        // 4. a complete batch
        if (Batch.trimmed().isEmpty())
            continue;
        const bool Ok = Ausfuehren(Batch);
        Batch.clear();
        if (!Ok) {
            // 5.
            const int Antwort = ShowMessageBox(QStringLiteral("Wollen Sie den Vorgang beenden, da ein Fehler aufgetreten ist?"),
                                               mtConfirmation, mbYes | mbNo);
            Erfolg = false; // a stopped set-up has not completed either
            if (Antwort == mrYes)
                return false;
        }
    }
    if (!Batch.trimmed().isEmpty() && !Ausfuehren(Batch))
        Erfolg = false;
    return Erfolg;
}

bool RunDBImport(const QString &ScriptDatei)
{
    // The window runs its script by itself: a progress window, not a question,
    // so it is shown modally without the dialog seam.
    TFDBImport Dlg(QApplication::activeWindow(), ScriptDatei);
    Dlg.setWindowModality(Qt::ApplicationModal);
    return Dlg.exec() == QDialog::Accepted;
}

// ---- column patch ----

void TDM::PatchVorgangKepFeld()
{
    if (!SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("KepFeld")))
        SpalteAnlegen(QStringLiteral("Vorgang"), QStringLiteral("KepFeld"), true, QStringLiteral("VARCHAR(50)"));
}

// ---- import of station tables ----

bool LesePdxTabelle(const QString &Datei, TImportTabelle &Tabelle, QString &Fehler)
{
    Tabelle = TImportTabelle();
    Fehler = QStringLiteral("Die Datei \"") + QFileInfo(Datei).fileName()
        + QStringLiteral("\" ist eine Paradox-Tabelle. Dieses Format wird nicht unterstützt.");
    return false;
}

bool IstImportierbareStationsTabelle(const QString &Tabelle)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    return Tabelle.contains(QLatin1String("STATION")) && re.match(Tabelle).hasMatch();
}

namespace {

// Copies the rows into the SQL table: every field whose name without "-" is a
// column of the table; the replication columns for the receiving station.
// Empties the table first; all in one transaction.
void FuelleStationsTabelle(TDM &M, const QString &Name, const TImportTabelle &Daten)
{
    // the columns of the SQL table
    TQuery Spalten;
    Spalten.SetDatabaseName(M.DatabaseTWName);
    Spalten.SQL().Add(QStringLiteral("SELECT * FROM ") + DBUser.toUpper() + Name + QStringLiteral(" WHERE 1 = 0"));
    Spalten.Open();
    QStringList Ziel;
    for (const QString &f : Spalten.FieldNames())
        Ziel << f;
    Spalten.Close();
    auto ZielSpalte = [&Ziel](const QString &Feld) -> QString {
        for (const QString &z : Ziel)
            if (z.compare(Feld, Qt::CaseInsensitive) == 0)
                return z;
        return QString();
    };
    QList<int> Quelle;    // field index per copied column
    QStringList Spalte;   // column names
    for (int i = 0; i < Daten.Felder.size(); ++i) {
        QString f = Daten.Felder.at(i);
        f.remove(QLatin1Char('-'));
        const QString z = ZielSpalte(f);
        if (!z.isEmpty() && !Spalte.contains(z, Qt::CaseInsensitive)) {
            Quelle << i;
            Spalte << z;
        }
    }
    const QString ReplId = ZielSpalte(QStringLiteral("ReplId"));
    const QString SubModId = ZielSpalte(QStringLiteral("SubModId"));
    const QString KdModId = ZielSpalte(QStringLiteral("KdModId"));
    QStringList AlleSpalten = Spalte;
    for (const QString &r : {ReplId, SubModId, KdModId})
        if (!r.isEmpty() && !AlleSpalten.contains(r, Qt::CaseInsensitive))
            AlleSpalten << r;
    QStringList Platz;
    for (int i = 0; i < AlleSpalten.size(); ++i)
        Platz << QStringLiteral(":p%1").arg(i);

    TTransaction Transaktion(M.DatabaseTWName);
    TQuery Q;
    Q.SetDatabaseName(M.DatabaseTWName);
    Q.SQL().Add(QStringLiteral("Delete From ") + Name);
    AdaptQuerySql(Q);
    Q.ExecSQL();
    for (const QVariantList &Zeile : Daten.Zeilen) {
        Q.Close();
        Q.SQL().Clear();
        Q.SQL().Add(QStringLiteral("INSERT INTO ") + DBUser.toUpper() + Name + QStringLiteral(" (") + AlleSpalten.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + Platz.join(QStringLiteral(", ")) + QStringLiteral(")"));
        for (int i = 0; i < AlleSpalten.size(); ++i) {
            QVariant Wert;
            if (i < Quelle.size()) {
                const int q = Quelle.at(i);
                Wert = q < Zeile.size() ? Zeile.at(q) : QVariant();
            }
            const QString &s = AlleSpalten.at(i);
            if (s.compare(ReplId, Qt::CaseInsensitive) == 0 && !ReplId.isEmpty())
                Wert = 0;
            else if (!SubModId.isEmpty() && s.compare(SubModId, Qt::CaseInsensitive) == 0)
                Wert = GetSubModId();
            else if (!KdModId.isEmpty() && s.compare(KdModId, Qt::CaseInsensitive) == 0)
                Wert = 0;
            Q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(Wert);
        }
        Q.ExecSQL();
    }
    Q.Close();
    Transaktion.Commit();
}

} // namespace

bool ImportStationsTabelle(TDM &M, const QString &Name, const TImportTabelle &Daten, QString &Fehler)
{
    if (!IstImportierbareStationsTabelle(Name) || !M.TabelleExistiert(Name)) {
        Fehler = QStringLiteral("Die Tabelle \"") + Name + QStringLiteral("\" darf nicht importiert werden.");
        return false;
    }
    try {
        FuelleStationsTabelle(M, Name, Daten);
        return true;
    } catch (const EDatabaseError &e) {
        Fehler = e.Message();
        return false;
    }
}

bool TDM::ImportPdxTabelle(const QString &Ordner, const QString &DateiName)
{
    // 1.
    const QString Name = QFileInfo(DateiName).completeBaseName().toUpper();
    if (!Name.contains(QLatin1String("STATION")))
        return true;
    // 2.
    QDialog *Warte = nullptr;
    ShowWarteMeldung(Warte, QStringLiteral("Die Tabelle \"") + Name + QStringLiteral("\" wird importiert..."));
    // 5. the file is read first, so that a file that cannot be read leaves the table as it is
    TImportTabelle Daten;
    QString Fehler;
    bool Ok = LesePdxTabelle(Folders::NativePath(Ordner) + DateiName, Daten, Fehler);
    // 3., 4., 6. empty and refill the table in one transaction
    if (Ok)
        Ok = ImportStationsTabelle(*this, Name, Daten, Fehler);
    // 7.
    HideWarteMeldung(Warte);
    if (!Ok)
        ErrorBox(Fehler);
    return Ok;
}
