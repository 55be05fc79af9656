// The administrator connection for system scripts, the NCL partner database
// and the FTP access data of table RasDB.

#include "base/Msgdlg.h"
#include "data/DBVerbindung.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/SqlRun.h"

#include <QSqlError>

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

// One log-on of the administrator connection.
static bool AdminEinloggen(TDM &M, const QString &Benutzer, const QString &Passwort, bool Leise)
{
    if (M.DBAdminName.isEmpty())
        M.DBAdminName = UniqueConnectionName(QStringLiteral("AdminData"));
    M.AdminQuery.Close();
    CloseDatabase(M.DBAdminName);
    try {
        OpenDatabase(M.DBAdminName, DBVerbindungsParameter(Benutzer, Passwort));
        M.AdminQuery.SetDatabaseName(M.DBAdminName);
        return true;
    } catch (const EDatabaseError &e) {
        if (!Leise)
            ShowMessageBox(QStringLiteral("Problem beim Einloggen in Sys-DB:") + CRLF + e.Message(), mtError, mbCancel);
        return false;
    }
}

static bool SystemScriptAusfuehren(TDM &M, const QString &Sql)
{
    try {
        M.AdminQuery.Close();
        M.AdminQuery.SQL().Clear();
        M.AdminQuery.SQL().Add(SqlFuerBackend(Sql, BackendOf(M.DBAdminName)));
        if (!IstDdl(Sql))
            AdaptQuerySql(M.AdminQuery);
        M.AdminQuery.ExecSQL();
        M.AdminQuery.Close();
        if (IstDdl(Sql))
            SqlRun::VergissSpaltenbreiten(M.DatabaseTWName); // a changed table may have other widths
        return true;
    } catch (const EDatabaseError &e) {
        M.AdminQuery.Close();
        ShowMessageBox(QStringLiteral("Problem beim Ausführen des System-Scripts:") + CRLF + e.Message(), mtError, mbCancel);
        return false;
    }
}

bool TDM::ExecSystemScript(const QString &Sql, bool Quiet)
{
    if (IstGrantOhneWirkung(Sql, Backend()))
        return true;
    int i = 0;
    for (;;) {
        const bool Leise = Quiet && i == 0;
        const bool Eingeloggt = AdminEinloggen(*this, LoginUser, LoginPassword, Leise);
        ++i;
        if (Eingeloggt && SystemScriptAusfuehren(*this, Sql))
            return true;
        if (i >= 4)
            return false;
        // the network user falls back to the default login once, silently
        if (NetzUserModus && i == 1 && LoginUser == SQLUsername) {
            LoginUser = DefaultUser;
            LoginPassword = DefaultPassword;
            i = 0;
            continue;
        }
        QString Benutzer, Passwort;
        if (!AdminAnmeldung || !AdminAnmeldung(Benutzer, Passwort, QStringLiteral("SQL-Admin")))
            return false;
        LoginUser = Benutzer;
        LoginPassword = Passwort;
    }
}

// ---- NCL partner database ----

static bool NCLVerbinden(TDM &M, const QString &DatenbankName, const QString &OdbcName, bool MitAnmeldung)
{
    if (M.DataBaseNCLName.isEmpty())
        M.DataBaseNCLName = UniqueConnectionName(QStringLiteral("NclData"));
    QString Benutzer = NCLBenutzer;
    QString Kennwort = NCLKennwort;
    if (MitAnmeldung && (!AdminAnmeldung || !AdminAnmeldung(Benutzer, Kennwort, QStringLiteral("NCL"))))
        return false;
    TDbConnectParams P;
    P.Backend = TDbBackend::MSSQL;
    // the ODBC driver of Qt puts "DSN=" in front of a string without DRIVER or SERVER
    P.OdbcConnectString = OdbcName + QStringLiteral(";DATABASE=") + DatenbankName;
    P.User = Benutzer;
    P.Password = Kennwort;
    try {
        OpenDatabase(M.DataBaseNCLName, P);
        return true;
    } catch (const EDatabaseError &e) {
        CloseDatabase(M.DataBaseNCLName);
        ShowMessageBox(QStringLiteral("Fehler beim Verbinden mit NCL-Datenbank ") + DatenbankName + QStringLiteral(":") + CRLF
                           + e.Message(),
                       mtError, mbCancel);
        return false;
    }
}

bool TDM::NCLVerbunden() const
{
    return !DataBaseNCLName.isEmpty() && QSqlDatabase::contains(DataBaseNCLName)
        && QSqlDatabase::database(DataBaseNCLName, false).isOpen();
}

bool TDM::ConnectNCL(const QString &DatenbankName, const QString &OdbcName)
{
    if (NCLVerbunden())
        return true;
    if (!NCLVerbinden(*this, DatenbankName, OdbcName, false))
        NCLVerbinden(*this, DatenbankName, OdbcName, true);
    return NCLVerbunden();
}

// ---- FTP access data ----

bool TDM::GetFtpZugang(QString &Benutzer, QString &Passwort, int Richtung)
{
    Benutzer.clear();
    Passwort.clear();
    if (!ExecSQL(QStringLiteral("SELECT ftpBenutzerName, ftpPasswort  FROM RasDB  WHERE Richtung = :Richtung ORDER BY Prozedur "),
                 QStringLiteral("Lese Zugangsdaten für FTP"), &TmpQuery, true, {{QStringLiteral("Richtung"), Richtung}}))
        return false;
    if (!TmpQuery.IsEmpty()) {
        TmpQuery.First();
        Benutzer = TmpQuery.FieldByName(QStringLiteral("ftpBenutzerName")).AsString();
        Passwort = TmpQuery.FieldByName(QStringLiteral("ftpPasswort")).AsString();
    }
    TmpQuery.Close();
    return true;
}
