// Schema version and patching: the version table, the schema probes, column
// and table patches, script numbers and update bookkeeping, the script runner
// and the start-up patch sequence.

#include "data/Schema.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "data/StartAbbruch.h"
#include "data/TDM.h"
#include "data/VersionsNr.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

int AktScriptNr = 0;
bool NeuereVersionRegistriert = false;
bool ErsteAnpassungFrage = true;
QString VersionsZusatz;
bool Station760Labels = false;

bool HatTabelleVorgDiff = false;
bool HatTabelleRetourenLauf = false;
bool HatTabelleZustellExport = false;
bool HatTabellePaketUPS = false;
bool HatTabelleVorgangInfo = false;
bool HatTabelleDexRouting = false;
bool HatTabellePreisWertS = false;
bool HatSpalteStationLinie = false;
bool HatSpalteStationAbholLinie = false;
bool HatSpalteStationEMail = false;
bool HatSpalteVorgangKepFeld = false;
bool HatSpalteVorgangStatus = false;
bool HatSpalteVorgangFixed = false;
bool HatSpalteVorgangHubProduktID = false;
bool HatSpalteStationExtEMail = false;
bool HatSpalteVersicherungsKosten = false;
bool HatSpaltePreiseTZ12 = false;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Table and column names of the probes and patches come from the program; a
// name that is not a plain identifier is refused before it reaches SQL.
bool IstBezeichner(const QString &Name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(Name).hasMatch();
}

// A column type such as "VARCHAR(50)", "DECIMAL(10,2)" or "INT".
bool IstSpaltenTyp(const QString &Typ)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z ]*(\\(\\s*\\d+\\s*(,\\s*\\d+\\s*)?\\))?$"));
    return re.match(Typ.trimmed()).hasMatch();
}

// The table name without a schema prefix such as "dbo.".
QString OhneSchema(const QString &Tabelle)
{
    const int p = Tabelle.lastIndexOf(QLatin1Char('.'));
    return p >= 0 ? Tabelle.mid(p + 1) : Tabelle;
}

// The catalogue query that tells whether a user table exists: one row when it does.
QString TabellenKatalogSql(TDbBackend Backend)
{
    switch (Backend) {
    case TDbBackend::SQLite:
        return QStringLiteral("SELECT name AS Res FROM sqlite_master WHERE type = :Typ AND lower(name) = lower(:Tab)");
    case TDbBackend::MariaDB:
        return QStringLiteral("SELECT TABLE_NAME AS Res FROM information_schema.TABLES "
                              "WHERE TABLE_SCHEMA = DATABASE() AND lower(TABLE_NAME) = lower(:Tab) AND TABLE_TYPE = :Typ");
    case TDbBackend::MSSQL:
        break;
    }
    return QStringLiteral("SELECT Name AS Res FROM sysobjects WHERE Name = :Tab AND type = :Typ");
}

QVariantMap TabellenKatalogParameter(const QString &Tabelle, TDbBackend Backend)
{
    QString Typ = QStringLiteral("U");
    if (Backend == TDbBackend::SQLite)
        Typ = QStringLiteral("table");
    else if (Backend == TDbBackend::MariaDB)
        Typ = QStringLiteral("BASE TABLE");
    return {{QStringLiteral("Tab"), OhneSchema(Tabelle)}, {QStringLiteral("Typ"), Typ}};
}

// Programs of this system whose files an update package may bring.
bool IstProgrammDatei(const QString &Name)
{
    static const QStringList Programme = {QStringLiteral("TWUpdate"), QStringLiteral("Trambel"),
                                          QStringLiteral("Halvix"), QStringLiteral("TWAutoImport")};
    for (const QString &p : Programme)
        if (Name.startsWith(p, Qt::CaseInsensitive))
            return true;
    return false;
}

bool ProgrammDateiGiltHier(const QString &Name)
{
    if (Name.compare(QLatin1String("TWAutoImportDemo"), Qt::CaseInsensitive) == 0)
        return true;
    return Name.startsWith(QLatin1String("TWUpdate"), Qt::CaseInsensitive)
        || Name.startsWith(QLatin1String("Trambel"), Qt::CaseInsensitive)
        || Name.startsWith(QLatin1String("Halvix"), Qt::CaseInsensitive);
}

} // namespace

QString ProgrammDateiName()
{
    const QString Pfad = QCoreApplication::applicationFilePath();
    return Pfad.isEmpty() ? QStringLiteral("Trambel") : QFileInfo(Pfad).fileName();
}

QString SqlFuerBackend(const QString &Sql, TDbBackend Backend)
{
    if (Backend == TDbBackend::MSSQL)
        return Sql;
    // Outside literals: drop "dbo.", CLUSTERED / NONCLUSTERED and the brackets of [names].
    QString Result;
    QString Stueck;
    auto Umschreiben = [](QString t) {
        static const QRegularExpression dbo(QStringLiteral("\\bdbo\\."), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression clu(QStringLiteral("\\b(NON)?CLUSTERED\\b"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression brk(QStringLiteral("\\[([A-Za-z0-9_ ]+)\\]"));
        t.replace(dbo, QString());
        t.replace(clu, QString());
        t.replace(brk, QStringLiteral("\\1"));
        return t;
    };
    QChar Quote;
    for (const QChar c : Sql) {
        if (Quote.isNull()) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                Result += Umschreiben(Stueck);
                Stueck.clear();
                Quote = c;
                Result += c;
            } else {
                Stueck += c;
            }
        } else {
            Result += c;
            if (c == Quote)
                Quote = QChar();
        }
    }
    Result += Quote.isNull() ? Umschreiben(Stueck) : Stueck;
    return Result;
}

bool IstDdl(const QString &Sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(Sql).hasMatch();
}

bool IstGrantOhneWirkung(const QString &Sql, TDbBackend Backend)
{
    return Backend != TDbBackend::MSSQL && Sql.trimmed().startsWith(QLatin1String("GRANT"), Qt::CaseInsensitive);
}

// ---- version ----

bool TDM::PruefeVersion(const QString &Version)
{
    QString V = Version.toUpper().trimmed();
    V.replace(QLatin1Char('B'), QLatin1Char('0'));
    const QString ProgName = ProgrammDateiName();

    QString Gespeichert;
    bool HatZeile = false;
    try {
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        TmpQuery.SQL().Add(QStringLiteral("SELECT VersionsNr FROM Versionen WHERE ProgName = :ProgName"));
        TmpQuery.ParamByName(QStringLiteral("ProgName")).SetAsString(ProgName);
        TmpQuery.Open();
        HatZeile = !TmpQuery.IsEmpty();
        if (HatZeile)
            Gespeichert = TmpQuery.FieldByName(QStringLiteral("VersionsNr")).AsString().trimmed();
        TmpQuery.Close();
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        return true; // the table cannot be read: nothing to check
    }

    QString Sql;
    if (!HatZeile) {
        Sql = QStringLiteral("INSERT INTO Versionen (ProgName, VersionsNr) VALUES (:ProgName, :VersionsNr)");
    } else {
        const int Vergleich = VergleicheVersionsNr(Gespeichert, V);
        if (Vergleich > 0) {
            QApplication::beep();
            ShowMessageBox(QStringLiteral("Bitte beachten Sie:") + CRLF + QStringLiteral("Sie benutzen noch die Version ")
                               + Version.trimmed() + QStringLiteral(",") + CRLF + QStringLiteral("benötigt wird aber die Version ")
                               + Gespeichert + QStringLiteral(" !") + CRLF + CRLF
                               + QStringLiteral("Bitte installieren Sie die aktuelle Version auf Ihrem Rechner."),
                           mtInformation, mbCancel);
            return false;
        }
        if (Vergleich == 0)
            return true;
        Sql = QStringLiteral("UPDATE Versionen SET VersionsNr = :VersionsNr WHERE ProgName = :ProgName");
    }
    ExecSQL(Sql, QStringLiteral("Fehler beim Prüfen der Versionstabelle:"), &TmpQuery, false,
            {{QStringLiteral("ProgName"), ProgName}, {QStringLiteral("VersionsNr"), V}});
    return true;
}

// ---- probes ----

bool TDM::TabelleExistiert(const QString &Tabelle)
{
    if (!IstBezeichner(Tabelle))
        return false;
    try {
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        if (Backend() == TDbBackend::MSSQL) {
            TmpQuery.SQL().Add(QStringLiteral("SELECT OBJECT_ID(:Tab) AS Res"));
            TmpQuery.ParamByName(QStringLiteral("Tab")).SetAsString(Tabelle);
            TmpQuery.Open();
            const bool Da = !TmpQuery.IsEmpty() && !TmpQuery.FieldByName(QStringLiteral("Res")).IsNull();
            TmpQuery.Close();
            return Da;
        }
        TmpQuery.SQL().Add(TabellenKatalogSql(Backend()));
        const QVariantMap P = TabellenKatalogParameter(Tabelle, Backend());
        for (auto it = P.begin(); it != P.end(); ++it)
            TmpQuery.ParamByName(it.key()).SetValue(it.value());
        TmpQuery.Open();
        const bool Da = !TmpQuery.IsEmpty();
        TmpQuery.Close();
        return Da;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        return false;
    }
}

bool TDM::SpalteExistiert(const QString &Tabelle, const QString &Spalte)
{
    if (!IstBezeichner(Tabelle) || !IstBezeichner(Spalte))
        return false;
    try {
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        bool Da = false;
        switch (Backend()) {
        case TDbBackend::MSSQL:
            TmpQuery.SQL().Add(QStringLiteral("SELECT COL_LENGTH(:Tab, :Spalte) AS Res"));
            break;
        case TDbBackend::SQLite:
            TmpQuery.SQL().Add(QStringLiteral("SELECT name AS Res FROM pragma_table_info(:Tab) WHERE lower(name) = lower(:Spalte)"));
            break;
        case TDbBackend::MariaDB:
            TmpQuery.SQL().Add(QStringLiteral("SELECT COLUMN_NAME AS Res FROM information_schema.COLUMNS "
                                              "WHERE TABLE_SCHEMA = DATABASE() AND lower(TABLE_NAME) = lower(:Tab) "
                                              "AND lower(COLUMN_NAME) = lower(:Spalte)"));
            break;
        }
        TmpQuery.ParamByName(QStringLiteral("Tab")).SetAsString(Backend() == TDbBackend::MSSQL ? Tabelle : OhneSchema(Tabelle));
        TmpQuery.ParamByName(QStringLiteral("Spalte")).SetAsString(Spalte);
        TmpQuery.Open();
        Da = !TmpQuery.IsEmpty() && !TmpQuery.FieldByName(QStringLiteral("Res")).IsNull();
        TmpQuery.Close();
        return Da;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        return false;
    }
}

// ---- patches ----

// The first patch of a run asks once; a refusal ends the program.
static void FrageErsteAnpassung()
{
    if (!ErsteAnpassungFrage)
        return;
    ErsteAnpassungFrage = false;
    const int Antwort = ShowMessageBox(
        QStringLiteral("Die Datenbank muss angepasst werden !") + CRLF + QStringLiteral("Bitte beenden Sie die Trambel und Halvixe")
            + CRLF + QStringLiteral("auf *allen* angeschlossenen Arbeitsplätzen,") + CRLF
            + QStringLiteral("bevor Sie mit der Aktualisierung fortfahren !"),
        mtInformation, mbOK | mbCancel, 0, mrCancel);
    if (Antwort != mrOk) {
        ShowMessageBox(QStringLiteral("Die Aktualisierung wird nicht durchgeführt.") + CRLF
                           + QStringLiteral("Das Programm wird nun beendet."),
                       mtInformation, mbOK);
        ApplicationTerminate();
    }
}

// A schema change: as the everyday login, else quietly as administrator.
static bool AlsBenutzerSonstAlsAdmin(TDM &Dm, const QString &Sql)
{
    TQuery &Q = Dm.TmpQuery;
    try {
        Q.Close();
        Q.SQL().Clear();
        Q.SQL().Add(Sql);
        Q.ExecSQL();
        Q.Close();
        return true;
    } catch (const EDatabaseError &) {
        Q.Close();
    }
    return Dm.ExecSystemScript(Sql, true);
}

bool TDM::SpalteAnlegen(const QString &Tabelle, const QString &Spalte, bool Nullable, const QString &Typ)
{
    // the first patch of this run asks once
    FrageErsteAnpassung();
    if (ApplicationTerminated())
        return false;
    if (!IstBezeichner(Tabelle) || !IstBezeichner(Spalte) || !IstSpaltenTyp(Typ))
        return false;
    QString Sql = QStringLiteral("ALTER TABLE ") + Tabelle + QStringLiteral(" ADD ") + Spalte + QStringLiteral(" ") + Typ
        + QStringLiteral(" ");
    Sql += Nullable ? QStringLiteral(" NULL ") : QStringLiteral(" NOT NULL ");
    Sql = SqlFuerBackend(Sql, Backend());
    if (!AlsBenutzerSonstAlsAdmin(*this, Sql))
        return false;
    SqlRun::VergissSpaltenbreiten(DatabaseTWName); // the new column's width is read at the next write
    return true;
}

// ---- search indexes ----

// A new index goes into Fuelle_DB.sql and into this list, and the number of
// the patch goes up by one, so that older databases get it at their next start.
const QString SuchIndizesPatch = QStringLiteral("Suchindizes_3");

const QList<TIndexDef> &SuchIndizes()
{
    static const QList<TIndexDef> Liste = {
        {QStringLiteral("Vorgang_FaNr_AuftrDat"), QStringLiteral("Vorgang"), {QStringLiteral("FaNr"), QStringLiteral("AuftrDat")}},
        {QStringLiteral("Vorgang_AuftrDat"), QStringLiteral("Vorgang"), {QStringLiteral("AuftrDat")}},
        {QStringLiteral("Vorgang_RechNr"), QStringLiteral("Vorgang"), {QStringLiteral("RechNr")}},
        {QStringLiteral("Vorgang_RefAuftragNr"), QStringLiteral("Vorgang"), {QStringLiteral("RefAuftragNr")}},
        {QStringLiteral("Vorgang_AustauschVsNr"), QStringLiteral("Vorgang"), {QStringLiteral("AustauschVsNr")}},
        {QStringLiteral("ScanDat_ScanDatum"), QStringLiteral("ScanDat"), {QStringLiteral("ScanDatum")}},
        {QStringLiteral("PLZStat_PLZ"), QStringLiteral("PLZStat"), {QStringLiteral("PLZ")}},
        {QStringLiteral("Vorgang_LiefDatAv"), QStringLiteral("Vorgang"), {QStringLiteral("LiefDatAv")}},
        {QStringLiteral("Liefern_FahrerNr"), QStringLiteral("Liefern"), {QStringLiteral("FahrerNr")}},
        {QStringLiteral("Liefern_AuftrLieferDat"), QStringLiteral("Liefern"), {QStringLiteral("AuftrLieferDat")}},
        // the order search: delivering station, pick-up date and station
        {QStringLiteral("Vorgang_LiefStation"), QStringLiteral("Vorgang"), {QStringLiteral("LiefStation")}},
        {QStringLiteral("AbholAdr_DatumAv"), QStringLiteral("AbholAdr"), {QStringLiteral("DatumAv")}},
        {QStringLiteral("AbholAdr_QOVStation"), QStringLiteral("AbholAdr"), {QStringLiteral("QOVStation")}},
        // the order search by delivering station and order date
        {QStringLiteral("Vorgang_LiefStation_AuftrDat"), QStringLiteral("Vorgang"),
         {QStringLiteral("LiefStation"), QStringLiteral("AuftrDat")}},
    };
    return Liste;
}

bool TDM::IndexExistiert(const QString &Tabelle, const QString &Index)
{
    if (!IstBezeichner(Tabelle) || !IstBezeichner(Index))
        return false;
    QString Sql;
    switch (Backend()) {
    case TDbBackend::SQLite:
        Sql = QStringLiteral("SELECT name AS Res FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(:Tab) "
                             "AND lower(name) = lower(:Idx)");
        break;
    case TDbBackend::MariaDB:
        Sql = QStringLiteral("SELECT INDEX_NAME AS Res FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                             "AND lower(TABLE_NAME) = lower(:Tab) AND lower(INDEX_NAME) = lower(:Idx)");
        break;
    case TDbBackend::MSSQL:
        Sql = QStringLiteral("SELECT name AS Res FROM sys.indexes WHERE object_id = OBJECT_ID(:Tab) AND name = :Idx");
        break;
    }
    try {
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        TmpQuery.SQL().Add(Sql);
        TmpQuery.ParamByName(QStringLiteral("Tab")).SetAsString(Backend() == TDbBackend::MSSQL ? Tabelle : OhneSchema(Tabelle));
        TmpQuery.ParamByName(QStringLiteral("Idx")).SetAsString(Index);
        TmpQuery.Open();
        const bool Da = !TmpQuery.IsEmpty();
        TmpQuery.Close();
        return Da;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        return false;
    }
}

bool TDM::IndexAnlegen(const QString &Tabelle, const QString &Index, const QStringList &Spalten)
{
    FrageErsteAnpassung();
    if (ApplicationTerminated())
        return false;
    if (!IstBezeichner(Tabelle) || !IstBezeichner(Index) || Spalten.isEmpty())
        return false;
    for (const QString &s : Spalten)
        if (!IstBezeichner(s))
            return false;
    const QString Sql = QStringLiteral("CREATE INDEX ") + Index + QStringLiteral(" ON ") + Tabelle + QStringLiteral(" (")
        + Spalten.join(QStringLiteral(", ")) + QStringLiteral(")");
    return AlsBenutzerSonstAlsAdmin(*this, Sql);
}

void TDM::PatchSuchIndizes()
{
    static const QDateTime Stand(QDate(2025, 1, 1), QTime(0, 0));
    const bool Buchbar = TabelleExistiert(QStringLiteral("Updates"));
    if (Buchbar && UpdateSchonEingespielt(SuchIndizesPatch, Stand))
        return;
    bool Vollstaendig = true;
    for (const TIndexDef &I : SuchIndizes()) {
        // a table or column that this database lacks gets no index
        bool Passt = TabelleExistiert(I.Tabelle);
        for (const QString &s : I.Spalten)
            Passt = Passt && SpalteExistiert(I.Tabelle, s);
        if (!Passt) {
            Vollstaendig = false;
            continue;
        }
        if (IndexExistiert(I.Tabelle, I.Name))
            continue;
        const bool Angelegt = IndexAnlegen(I.Tabelle, I.Name, I.Spalten);
        if (ApplicationTerminated())
            return;
        Vollstaendig = Vollstaendig && Angelegt && IndexExistiert(I.Tabelle, I.Name);
    }
    if (Vollstaendig && Buchbar)
        SetUpdateDatum(SuchIndizesPatch, Stand);
}

bool TDM::TabelleAnlegen(const QString &Tabelle, const QString &Script)
{
    bool Vorhanden = false;
    try {
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        TmpQuery.SQL().Add(TabellenKatalogSql(Backend()));
        const QVariantMap P = TabellenKatalogParameter(Tabelle, Backend());
        for (auto it = P.begin(); it != P.end(); ++it)
            TmpQuery.ParamByName(it.key()).SetValue(it.value());
        TmpQuery.Open();
        Vorhanden = !TmpQuery.IsEmpty();
        TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ShowMessageBox(QStringLiteral("Fehler beim Test der Tabelle ") + Tabelle + CRLF + e.Message(), mtError, mbCancel);
        return false;
    }
    if (Vorhanden)
        return true;
    QString Text = Script;
    Text.replace(CRLF, QStringLiteral("\n"));
    return ExecSqlScript(Text.split(QLatin1Char('\n')));
}

namespace {

// The statements of one batch, split at ";" outside literals; comments
// ("--" to the end of the line, "/* ... */" also over several lines) go.
QStringList ScriptAnweisungen(const QString &Batch)
{
    QStringList Liste;
    QString Stueck;
    QChar Quote;
    for (qsizetype i = 0; i < Batch.size(); ++i) {
        const QChar c = Batch.at(i);
        const QChar n = i + 1 < Batch.size() ? Batch.at(i + 1) : QChar();
        if (Quote.isNull() && c == QLatin1Char('-') && n == QLatin1Char('-')) {
            while (i < Batch.size() && Batch.at(i) != QLatin1Char('\n'))
                ++i;
            Stueck += QLatin1Char('\n');
            continue;
        }
        if (Quote.isNull() && c == QLatin1Char('/') && n == QLatin1Char('*')) {
            const qsizetype Ende = Batch.indexOf(QLatin1String("*/"), i + 2);
            i = Ende < 0 ? Batch.size() : Ende + 1;
            Stueck += QLatin1Char(' ');
            continue;
        }
        if (Quote.isNull() && c == QLatin1Char(';')) {
            if (!Stueck.trimmed().isEmpty())
                Liste << Stueck.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
            Stueck.clear();
            continue;
        }
        if (Quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\'')))
            Quote = c;
        else if (c == Quote)
            Quote = QChar();
        Stueck += c;
    }
    if (!Stueck.trimmed().isEmpty())
        Liste << Stueck.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    return Liste;
}

} // namespace

bool IstErlaubteScriptAnweisung(const QString &Anweisung)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(CREATE\\s+(UNIQUE\\s+)?((NON)?CLUSTERED\\s+)?INDEX\\b|CREATE\\s+TABLE\\b"
                       "|ALTER\\s+TABLE\\s+[\\w.\\[\\]]+\\s+ADD\\b|DROP\\s+(TABLE|INDEX)\\b"
                       "|INSERT\\b|UPDATE\\b|DELETE\\b|GRANT\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(Anweisung).hasMatch();
}

bool TDM::ExecSqlScript(const QStringList &Zeilen, const QString &ScriptName)
{
    // the batches between the lines "GO", comments removed
    QStringList Batches;
    QString Batch;
    for (QString Zeile : Zeilen) {
        for (QChar &c : Zeile)
            if (c.unicode() < 32)
                c = QLatin1Char(' ');
        if (Zeile.trimmed().toUpper() == QLatin1String("GO")) {
            Batches << Batch;
            Batch.clear();
            continue;
        }
        // lines stay lines: a "--" comment ends with its own
        Batch += Zeile + QLatin1Char('\n');
    }
    Batches << Batch;

    QStringList Anweisungen;
    for (const QString &b : Batches)
        Anweisungen << ScriptAnweisungen(b);
    if (Anweisungen.isEmpty())
        return false;
    // every statement is checked before the first one runs
    for (const QString &a : Anweisungen) {
        if (!IstErlaubteScriptAnweisung(a)) {
            ShowMessageBox(QStringLiteral("Das Datenbank-Update ") + (ScriptName.isEmpty() ? QString() : ScriptName + QLatin1Char(' '))
                               + QStringLiteral("kann auf dieser Datenbank nicht ausgeführt werden:") + CRLF + a,
                           mtError, mbOK);
            return false;
        }
    }

    if (Backend() != TDbBackend::SQLite) {
        // the server commits each DDL statement by itself: statement by statement
        for (const QString &a : Anweisungen)
            if (!ExecSystemScript(a, false))
                return false;
        return true;
    }
    // SQLite: the whole script in one transaction on the station connection
    bool Ddl = false;
    try {
        TTransaction T(DatabaseTWName);
        for (const QString &a : Anweisungen) {
            if (IstGrantOhneWirkung(a, Backend()))
                continue;
            Ddl = Ddl || IstDdl(a);
            if (IstDdl(a))
                SqlRun::AusfuehrenRoh(TmpQuery, SqlFuerBackend(a, Backend()));
            else
                SqlRun::Ausfuehren(TmpQuery, SqlFuerBackend(a, Backend()));
            TmpQuery.Close();
        }
        T.Commit();
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        if (Ddl)
            SqlRun::VergissSpaltenbreiten(DatabaseTWName);
        ShowMessageBox(QStringLiteral("Problem beim Ausführen des System-Scripts:") + CRLF + e.Message(), mtError, mbCancel);
        return false;
    }
    if (Ddl)
        SqlRun::VergissSpaltenbreiten(DatabaseTWName);
    return true;
}

bool TDM::GrantNetzUserRechte()
{
    return ExecSystemScript(QStringLiteral("GRANT  CREATE TABLE ,  CREATE VIEW ,  CREATE PROCEDURE  TO ") + SQLUsername, false);
}

// ---- bookkeeping tables ----

void TDM::CreateUpdateTabellen()
{
    TabelleAnlegen(QStringLiteral("Updates"),
                   QStringLiteral("CREATE TABLE dbo.Updates ( Dateiname VARCHAR(30) NOT NULL, ErstellDat DATETIME NOT NULL, "
                                  "CONSTRAINT PK___1__14 PRIMARY KEY CLUSTERED (Dateiname) )\r\nGO\r\n"
                                  "GRANT  SELECT , INSERT, DELETE, UPDATE ON Updates TO ")
                       + SQLUsername + QStringLiteral(" \r\nGO\r\n"));
    TabelleAnlegen(QStringLiteral("Scripte"),
                   QStringLiteral("CREATE TABLE dbo.Scripte ( ScriptNr INT NOT NULL, Datum DATETIME NULL )\r\nGO\r\n"
                                  "GRANT  SELECT , INSERT, DELETE, UPDATE ON Scripte TO ")
                       + SQLUsername
                       + QStringLiteral(" \r\nGO\r\nCREATE UNIQUE CLUSTERED INDEX ScriptNrIdx ON Scripte (ScriptNr)\r\nGO\r\n"
                                        "INSERT INTO Scripte (ScriptNr) VALUES (73)\r\nGO\r\n"));
    LadeScriptNr();
}

void TDM::LadeScriptNr()
{
    if (ExecSQL(QStringLiteral("SELECT MAX(ScriptNr) AS Nr FROM Scripte"), QStringLiteral("Fehler beim Ermitteln der Scriptnummer:"),
                &TmpQuery, true)) {
        AktScriptNr = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName(QStringLiteral("Nr")).AsInteger();
        TmpQuery.Close();
    }
}

void TDM::SetScriptNr(int Nr)
{
    if (Nr <= 0)
        return;
    const QVariantMap P{{QStringLiteral("Nr"), Nr}};
    if (!ExecSQL(QStringLiteral("SELECT ScriptNr FROM Scripte WHERE ScriptNr = :Nr"),
                 QStringLiteral("Fehler beim Ermitteln der Scriptnummer:"), &TmpQuery, true, P))
        return;
    const bool Vorhanden = !TmpQuery.IsEmpty();
    TmpQuery.Close();
    if (Vorhanden)
        return;
    if (!ExecSQL(QStringLiteral("INSERT INTO Scripte (ScriptNr, Datum) VALUES (:Nr, :Datum)"),
                 QStringLiteral("Fehler beim Speichern der Scriptnummer:"), &TmpQuery, false,
                 {{QStringLiteral("Nr"), Nr}, {QStringLiteral("Datum"), QDateTime(Heute(), QTime(0, 0))}}))
        return;
    if ((Nr == 107 || Nr == 108) && !SpalteExistiert(QStringLiteral("Setting"), QStringLiteral("PDFMailBody"))
        && SpalteAnlegen(QStringLiteral("Setting"), QStringLiteral("PDFMailBody"), true, QStringLiteral("VARCHAR(2000)"))
        && Nr != 108)
        SetScriptNr(108);
    if (Nr > AktScriptNr)
        AktScriptNr = Nr;
}

bool TDM::NewsSchonEingespielt(int NewsNr)
{
    if (!ExecSQL(QStringLiteral("SELECT MAX(Dateiname) AS Name FROM Updates WHERE Dateiname LIKE :Muster"),
                 QStringLiteral("Fehler beim Ermitteln der letzten Nachrichten"), &TmpQuery, true,
                 {{QStringLiteral("Muster"), QStringLiteral("News_%")}}))
        return false;
    const QString Name = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName(QStringLiteral("Name")).AsString();
    TmpQuery.Close();
    const int Gespeichert = Name.isEmpty() ? -1 : GetNewsNr(Name);
    return Gespeichert >= NewsNr;
}

void TDM::SetNewsNr(int NewsNr)
{
    if (!ExecSQL(QStringLiteral("DELETE FROM Updates WHERE Dateiname LIKE :Muster"),
                 QStringLiteral("Fehler beim Aktualisieren der letzten Nachrichten"), &TmpQuery, false,
                 {{QStringLiteral("Muster"), QStringLiteral("News_%")}}))
        return;
    ExecSQL(QStringLiteral("INSERT INTO Updates (Dateiname, ErstellDat) VALUES (:Name, :Datum)"),
            QStringLiteral("Fehler beim Merken der letzten Nachrichten"), &TmpQuery, false,
            {{QStringLiteral("Name"), QStringLiteral("News_") + QString::number(NewsNr).rightJustified(3, QLatin1Char('0'))},
             {QStringLiteral("Datum"), QDateTime(Heute(), QTime(0, 0))}});
}

bool TDM::UpdateSchonEingespielt(const QString &Dateiname, const QDateTime &Dateidatum)
{
    const QString Name = QFileInfo(Dateiname).fileName();
    // news
    if (IstNewsDatei(Name)) {
        if (Dateidatum.date().daysTo(Heute()) > 20)
            return true;
        return NewsSchonEingespielt(GetNewsNr(Name));
    }
    // scripts
    if (IstStationsDatei(Name))
        return AktScriptNr >= GetStationAusDatei(Name);
    // program files of another edition
    if (IstProgrammDatei(Name) && !ProgrammDateiGiltHier(Name))
        return true;
    // any other file
    try {
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        TmpQuery.SQL().Add(QStringLiteral("SELECT MAX(ErstellDat) AS Datum FROM Updates WHERE Dateiname = :Name"));
        TmpQuery.ParamByName(QStringLiteral("Name")).SetAsString(Name);
        TmpQuery.Open();
        const QDateTime Gespeichert =
            TmpQuery.IsEmpty() ? QDateTime() : TmpQuery.FieldByName(QStringLiteral("Datum")).AsDateTime();
        TmpQuery.Close();
        return Gespeichert.isValid() && Gespeichert >= Dateidatum;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ShowMessageBox(QStringLiteral("Fehler beim Lesen in der Tabelle Updates:") + CRLF + e.Message(), mtError, mbCancel);
        return false;
    }
}

void TDM::SetUpdateDatum(const QString &Dateiname, const QDateTime &Dateidatum)
{
    const QString Name = QFileInfo(Dateiname).fileName();
    if (IstNewsDatei(Name)) {
        SetNewsNr(GetNewsNr(Name));
        return;
    }
    if (IstStationsDatei(Name)) {
        SetScriptNr(GetStationAusDatei(Name));
        return;
    }
    try {
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        TmpQuery.SQL().Add(QStringLiteral("SELECT Dateiname FROM Updates WHERE Dateiname = :Name"));
        TmpQuery.ParamByName(QStringLiteral("Name")).SetAsString(Name);
        TmpQuery.Open();
        const bool Vorhanden = !TmpQuery.IsEmpty();
        TmpQuery.Close();
        TmpQuery.SQL().Clear();
        TmpQuery.SQL().Add(Vorhanden ? QStringLiteral("UPDATE Updates SET ErstellDat = :Datum WHERE Dateiname = :Name")
                                     : QStringLiteral("INSERT INTO Updates (Dateiname, ErstellDat) VALUES (:Name, :Datum)"));
        TmpQuery.ParamByName(QStringLiteral("Name")).SetAsString(Name);
        TmpQuery.ParamByName(QStringLiteral("Datum")).SetAsDateTime(Dateidatum);
        TmpQuery.ExecSQL();
        TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ShowMessageBox(QStringLiteral("Fehler beim Aktualisieren der Tabelle Updates:") + CRLF + e.Message(), mtError, mbCancel);
    }
}

// ---- start-up patch sequence (after PruefeVersion) ----

void TDM::PruefeSchema()
{
    const QString Linie = QStringLiteral("Linie");
    HatSpalteStationLinie = SpalteExistiert(QStringLiteral("Station"), Linie);
    HatSpalteStationAbholLinie = SpalteExistiert(QStringLiteral("Station"), QStringLiteral("AbholLinie"));
    if (!SpalteExistiert(QStringLiteral("Produkte"), QStringLiteral("Optionen")))
        VersionsZusatz += QStringLiteral(".1=1.");
    // the hub export marks a postcode table without the pick-up windows
    if (!SpalteExistiert(QStringLiteral("PLZStat"), QStringLiteral("AbholZeitMin1")))
        VersionsZusatz += QStringLiteral(".1=2.");
    NetzUserModus = HatSpalteStationLinie;
    // A refused patch question ends the sequence before anything is written.
    PatchVorgangKepFeld();
    if (ApplicationTerminated())
        return;
    HatSpalteVorgangKepFeld = SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("KepFeld"));
    HatSpalteVorgangStatus = SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("Status"));
    HatTabelleVorgDiff = TabelleExistiert(QStringLiteral("VorgDiff"));
    HatTabellePaketUPS = TabelleExistiert(QStringLiteral("PaketUPS"));
    HatTabelleVorgangInfo = TabelleExistiert(QStringLiteral("VorgangInfo"));
    HatTabelleDexRouting = TabelleExistiert(QStringLiteral("DexRouting"));
    HatTabellePreisWertS = TabelleExistiert(QStringLiteral("PreisWertS"));
    if (!SpalteExistiert(QStringLiteral("Station"), QStringLiteral("DepotStatus")))
        SpalteAnlegen(QStringLiteral("Station"), QStringLiteral("DepotStatus"), true, QStringLiteral("INT"));
    if (ApplicationTerminated())
        return;
    HatSpalteStationEMail = SpalteExistiert(QStringLiteral("Station"), QStringLiteral("eMail"));
    HatSpalteVorgangFixed = SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("Fixed"));
    HatSpalteVorgangHubProduktID = SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("HubProduktID"));
    if (!HatSpalteStationEMail)
        SpalteAnlegen(QStringLiteral("Station"), QStringLiteral("eMail"), true, QStringLiteral("CHAR(50)"));
    if (!SpalteExistiert(QStringLiteral("PaketInfo"), QStringLiteral("Gewicht")))
        SpalteAnlegen(QStringLiteral("PaketInfo"), QStringLiteral("Gewicht"), true, QStringLiteral("DECIMAL(10,2)"));
    if (ApplicationTerminated())
        return;
    SetScriptNr(80);
    if (!HatSpalteVorgangFixed)
        HatSpalteVorgangFixed = SpalteAnlegen(QStringLiteral("Vorgang"), QStringLiteral("Fixed"), true, QStringLiteral("INTEGER"));
    if (!SpalteExistiert(QStringLiteral("VersandS"), QStringLiteral("LiefAnweisung")))
        SpalteAnlegen(QStringLiteral("VersandS"), QStringLiteral("LiefAnweisung"), true, QStringLiteral("VARCHAR(40)"));
    if (ApplicationTerminated())
        return;
    SetScriptNr(85);
    if (IstBenzinInPosition(EigeneStatNr)) {
        if (!SpalteExistiert(QStringLiteral("Firmen"), QStringLiteral("BenzinFaktor")))
            SpalteAnlegen(QStringLiteral("Firmen"), QStringLiteral("BenzinFaktor"), true, QStringLiteral("DECIMAL(5,2)"));
        if (ApplicationTerminated())
            return;
        if (!TabelleExistiert(QStringLiteral("RDatPos")))
            TabelleAnlegen(QStringLiteral("RDatPos"),
                           QStringLiteral("CREATE TABLE dbo.RDatPos ( ReNr INT NOT NULL ,PosNr INT NOT NULL ,AuftrNr CHAR(20) NOT NULL "
                                          ",BenzinKosten FLOAT NULL ,BenzinFaktor FLOAT NULL , CONSTRAINT [PK_RDatPos] PRIMARY KEY "
                                          "CLUSTERED   (ReNr ASC, PosNr ASC)) ")
                               + CRLF + QStringLiteral("GO") + CRLF
                               + QStringLiteral("GRANT  SELECT , INSERT, DELETE, UPDATE ON RDatPos TO ") + SQLUsername
                               + QStringLiteral(" ") + CRLF + QStringLiteral("GO") + CRLF
                               + QStringLiteral(" CREATE  INDEX ReNr_Pos_Idx ON RDatPos ") + QStringLiteral(" (ReNr, AuftrNr) ")
                               + CRLF + QStringLiteral("GO") + CRLF);
    }
    if (!HatSpalteStationLinie && !ApplicationTerminated() && GrantNetzUserRechte()) {
        NetzUserModus = true;
        SpalteAnlegen(QStringLiteral("Station"), Linie, true, QStringLiteral("INTEGER"));
        HatSpalteStationLinie = SpalteExistiert(QStringLiteral("Station"), Linie);
    }
    if (!SpalteExistiert(QStringLiteral("Firmen"), QStringLiteral("RgZusatz"))) {
        if (SpalteAnlegen(QStringLiteral("Firmen"), QStringLiteral("RgZusatz"), true, QStringLiteral("VARCHAR(50)")))
            SetScriptNr(109);
    }
    if (!SpalteExistiert(QStringLiteral("RDat"), QStringLiteral("RgZusatz"))) {
        if (SpalteAnlegen(QStringLiteral("RDat"), QStringLiteral("RgZusatz"), true, QStringLiteral("VARCHAR(50)")))
            SetScriptNr(109);
    }
    HatSpalteStationExtEMail = SpalteExistiert(QStringLiteral("StationExt"), QStringLiteral("EMail"));
    HatSpalteVersicherungsKosten = SpalteExistiert(QStringLiteral("Vorgang"), QStringLiteral("VersicherungsKosten"));
    // (FestPreisAktiv follows HatSpalteVersicherungsKosten: see DMCreate)
    HatSpaltePreiseTZ12 = SpalteExistiert(QStringLiteral("Preise"), QStringLiteral("TZ_12"));
    // the indexes of the searches
    PatchSuchIndizes();
    if (ApplicationTerminated())
        return;
    PatchExportJournale();
}

// A returns export on its way into the ".RET" file (Marke names its temporary
// file, Laenge the bytes of the returns at its end), and the ".EX3" line of
// each delivery scan booked from the manifest (Geschrieben 0: still to be
// written, 1: in Datei with that time and receiver).
void TDM::PatchExportJournale()
{
    const struct {
        const char *Tabelle;
        const char *Sql;
        bool &Flag;
    } Journale[] = {
        {"RetourenLauf",
         "CREATE TABLE RetourenLauf (Nr INTEGER NOT NULL, Datei VARCHAR(255), Marke VARCHAR(40), Laenge INTEGER, "
         "Angelegt DATETIME, PRIMARY KEY (Nr))",
         HatTabelleRetourenLauf},
        {"ZustellExport",
         "CREATE TABLE ZustellExport (AuftrNr VARCHAR(20) NOT NULL, PaketNr INTEGER NOT NULL, Geschrieben SMALLINT, "
         "NurDieseZeile SMALLINT, Datei VARCHAR(255), ScanDatumZeit DATETIME, EName VARCHAR(50), Angelegt DATETIME, "
         "PRIMARY KEY (AuftrNr, PaketNr))",
         HatTabelleZustellExport},
    };
    for (const auto &J : Journale) {
        const QString Tabelle = QString::fromLatin1(J.Tabelle);
        if (!TabelleExistiert(Tabelle))
            AlsBenutzerSonstAlsAdmin(*this, QString::fromLatin1(J.Sql));
        J.Flag = TabelleExistiert(Tabelle);
    }
}
