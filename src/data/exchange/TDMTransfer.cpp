// The data-module methods of the hub transfer: the dial-up entries and the hub
// log-on of table RasDB, the parcel information sync, and the renewal of the
// DeKu routing table.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "platform/db/Database.h"

#include <QRegularExpression>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A user name for a GRANT: letters, digits and "_" only.
bool IstEinfacherName(const QString &Name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(Name).hasMatch();
}

QStringList DeKuRoutingScript(const QString &SqlUser)
{
    return {QStringLiteral("CREATE TABLE dbo.DeKuRouting (Land varchar(3) NOT NULL, PLZ varchar(10) NOT NULL, "
                           "Depot varchar(3) NULL, Tour varchar(4) NULL, NormTermin varchar(4) NULL, "
                           "MinTermin varchar(4) NULL, Routing varchar(9) NULL, Insel int NULL, Zone char(1) NULL)"),
            QStringLiteral("GO"),
            QStringLiteral("CREATE UNIQUE INDEX LandPLZIdx ON dbo.DeKuRouting (Land, PLZ)"),
            QStringLiteral("GO"),
            QStringLiteral("GRANT SELECT, INSERT, DELETE, UPDATE ON dbo.DeKuRouting TO ") + SqlUser + QStringLiteral(" "),
            QStringLiteral("GO")};
}

} // namespace

bool TDM::GetRasEintraege(QStringList &Eintraege)
{
    Eintraege.clear();
    try {
        SqlRun::Oeffne(TmpQuery, QStringLiteral("SELECT DISTINCT RasEintrag FROM RasDB ORDER BY RasEintrag"));
        while (!TmpQuery.Eof()) {
            const QString E = TmpQuery.FieldByName(QStringLiteral("RasEintrag")).AsString().trimmed();
            if (!E.isEmpty())
                Eintraege << E;
            TmpQuery.Next();
        }
        TmpQuery.Close();
        return true;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        return false;
    }
}

void TDM::LeseHubZugang(int Richtung, QString &User, QString &Passwort)
{
    User.clear();
    Passwort.clear();
    try {
        SqlRun::Oeffne(TmpQuery,
                       QStringLiteral("SELECT FtpPasswort AS MyPW, FtpBenutzername AS MyUser  FROM RasDB  WHERE Richtung = "
                                      ":Richtung AND Prozedur = 0"),
                       {{QStringLiteral("Richtung"), Richtung}});
        if (!TmpQuery.IsEmpty()) {
            TmpQuery.First();
            User = TmpQuery.FieldByName(QStringLiteral("MyUser")).AsString();
            Passwort = TmpQuery.FieldByName(QStringLiteral("MyPW")).AsString();
        }
        TmpQuery.Close();
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        throw;
    }
}

void TDM::SchreibeHubZugang(int Richtung, const QString &User, const QString &Passwort)
{
    const QVariantMap Werte{{QStringLiteral("Richtung"), Richtung}, {QStringLiteral("User"), User},
                            {QStringLiteral("Passwort"), Passwort}};
    try {
        TTransaction T(DatabaseTWName);
        SqlRun::Oeffne(TmpQuery,
                       QStringLiteral("SELECT COUNT(*) AS Anzahl FROM RasDB WHERE Richtung = :Richtung AND Prozedur = 0"),
                       {{QStringLiteral("Richtung"), Richtung}});
        const bool Vorhanden = !TmpQuery.IsEmpty() && TmpQuery.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
        TmpQuery.Close();
        if (Vorhanden)
            SqlRun::Ausfuehren(TmpQuery,
                               QStringLiteral("UPDATE RasDB SET FtpBenutzername = :User, FtpPasswort = :Passwort "
                                              "WHERE Richtung = :Richtung AND Prozedur = 0"),
                               Werte);
        else
            SqlRun::Ausfuehren(TmpQuery,
                               QStringLiteral("INSERT INTO RasDB (Richtung, Prozedur, ZielName, Beschreibung, "
                                              "FtpBenutzername, FtpPasswort) VALUES (:Richtung, 0, \"HUB\", \"HUB\", "
                                              ":User, :Passwort)"),
                               Werte);
        T.Commit();
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        throw;
    }
}

bool TDM::PaketInfoExistiert(const QString &AuftrNr, int PaketNr)
{
    try {
        SqlRun::Oeffne(TmpQuery, QStringLiteral(" SELECT PaketNr  FROM PaketInfo  WHERE AuftrNr = :AuftrNr  AND   PaketNr = :PaketNr"),
                       {{QStringLiteral("AuftrNr"), AuftrNr}, {QStringLiteral("PaketNr"), PaketNr}});
        const bool Da = !TmpQuery.IsEmpty();
        TmpQuery.Close();
        return Da;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        throw;
    }
}

bool TDM::InsertPaketInfoAbgleich(const QString &AuftrNr, int PaketNr, int LaengeCM, int BreiteCM, int HoeheCM,
                                  double Gewicht)
{
    return ExecSQL(QStringLiteral("INSERT INTO PaketInfo  (AuftrNr, PaketNr  ,LaengeCM, BreiteCM, HoeheCM  ,LaengeIst, "
                                  "BreiteIst, HoeheIst  ,ReplID, SubModId, Gewicht  ) VALUES ( :AuftrNr, :PaketNr, :LaengeCM, "
                                  ":BreiteCM, :HoeheCM, 0, 0, 0, 0, 0 , :Gewicht)"),
                   QStringLiteral("Abgleich PaketInfo"), &TmpQuery, false,
                   {{QStringLiteral("AuftrNr"), AuftrNr},
                    {QStringLiteral("PaketNr"), PaketNr},
                    {QStringLiteral("LaengeCM"), LaengeCM},
                    {QStringLiteral("BreiteCM"), BreiteCM},
                    {QStringLiteral("HoeheCM"), HoeheCM},
                    {QStringLiteral("Gewicht"), Gewicht}});
}

bool TDM::ErneuereDeKuRouting(const QString &SqlUser)
{
    if (!IstEinfacherName(SqlUser)) {
        ShowMessageBox(QStringLiteral("Der Datenbankbenutzer \"") + SqlUser + QStringLiteral("\" ist kein gültiger Name.")
                           + CRLF + QStringLiteral("Die Tabelle DeKuRouting bleibt unverändert."),
                       mtError, mbOK);
        return false;
    }
    const QStringList Script = DeKuRoutingScript(SqlUser);
    if (!TabelleExistiert(QStringLiteral("dbo.DeKuRouting")))
        return TabelleAnlegen(QStringLiteral("DeKuRouting"), Script.join(CRLF));

    // The old table steps aside and comes back when the new one cannot be made.
    const QString Alt = QStringLiteral("DeKuRouting_Alt");
    if (TabelleExistiert(Alt) && !ExecSystemScript(QStringLiteral("DROP TABLE ") + Alt, false))
        return false;
    const auto Umbenennen = [this](const QString &Von, const QString &Nach) {
        if (Backend() == TDbBackend::MSSQL)
            return ExecSystemScript(QStringLiteral("EXEC sp_rename '") + Von + QStringLiteral("', '") + Nach + QStringLiteral("'"), false);
        return ExecSystemScript(QStringLiteral("ALTER TABLE ") + Von + QStringLiteral(" RENAME TO ") + Nach, false);
    };
    if (!Umbenennen(QStringLiteral("DeKuRouting"), Alt))
        return false;
    // the index name goes over to the new table
    if (Backend() == TDbBackend::SQLite)
        ExecSystemScript(QStringLiteral("DROP INDEX LandPLZIdx"), true);
    if (ExecSqlScript(Script)) {
        ExecSystemScript(QStringLiteral("DROP TABLE ") + Alt, false);
        return true;
    }
    if (TabelleExistiert(QStringLiteral("DeKuRouting")))
        ExecSystemScript(QStringLiteral("DROP TABLE DeKuRouting"), true);
    Umbenennen(Alt, QStringLiteral("DeKuRouting"));
    if (Backend() == TDbBackend::SQLite)
        ExecSystemScript(QStringLiteral("CREATE UNIQUE INDEX LandPLZIdx ON DeKuRouting (Land, PLZ)"), true);
    return false;
}

// ---- the transfer procedures of the RAS transfer window

bool TDM::GetRasProzeduren(int Bit, QList<TRasProzedur> &Liste)
{
    Liste.clear();
    try {
        SqlRun::Oeffne(TmpQuery,
                       QStringLiteral("SELECT Zielname, Beschreibung, Richtung, Prozedur FROM RasDB "
                                      "WHERE (Richtung & :Bit1) = :Bit2 ORDER BY Beschreibung"),
                       {{QStringLiteral("Bit1"), Bit}, {QStringLiteral("Bit2"), Bit}});
        while (!TmpQuery.Eof()) {
            TRasProzedur P;
            P.ZielName = TmpQuery.FieldByName(QStringLiteral("Zielname")).AsString();
            P.Beschreibung = TmpQuery.FieldByName(QStringLiteral("Beschreibung")).AsString();
            P.Richtung = TmpQuery.FieldByName(QStringLiteral("Richtung")).AsInteger();
            P.Prozedur = TmpQuery.FieldByName(QStringLiteral("Prozedur")).AsInteger();
            Liste << P;
            TmpQuery.Next();
        }
        TmpQuery.Close();
        return true;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        Liste.clear();
        return false;
    }
}

bool TDM::GetRasProzedur(int Richtung, int Prozedur, const QString &ZielName, TRasProzedur &Z)
{
    Z = TRasProzedur();
    try {
        SqlRun::Oeffne(TmpQuery,
                       QStringLiteral("SELECT * FROM RasDB WHERE Richtung = :Richtung AND Prozedur = :Prozedur "
                                      "AND ZielName = :ZielName"),
                       {{QStringLiteral("Richtung"), Richtung},
                        {QStringLiteral("Prozedur"), Prozedur},
                        {QStringLiteral("ZielName"), ZielName}});
        const bool Da = !TmpQuery.IsEmpty();
        if (Da) {
            TmpQuery.First();
            const auto F = [this](const char *Name) { return TmpQuery.FieldByName(QLatin1String(Name)).AsString(); };
            Z.Richtung = TmpQuery.FieldByName(QStringLiteral("Richtung")).AsInteger();
            Z.Prozedur = TmpQuery.FieldByName(QStringLiteral("Prozedur")).AsInteger();
            Z.ZielName = F("ZielName");
            Z.Beschreibung = F("Beschreibung");
            Z.RasEintrag = F("RasEintrag");
            Z.RasPasswort = F("RasPasswort");
            Z.FtpComputername = F("FtpComputername");
            Z.FtpBenutzername = F("FtpBenutzername");
            Z.FtpPasswort = F("FtpPasswort");
            Z.FtpServerPfad = F("FtpServerPfad");
        }
        TmpQuery.Close();
        return Da;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
        return false;
    }
}
