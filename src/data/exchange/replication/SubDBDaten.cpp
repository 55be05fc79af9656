/*
 * Reads, checks and writes the rows of SubDB through one shared query, which each function opens,
 * evaluates and closes again before it returns normally. The number and key checks answer
 * questions about a row before it is saved; SchreibeSubDB then builds its insert or update from
 * one column list and one value map. Functions differ in how they treat a database error: some
 * turn it into a harmless looking default, others let it reach the caller. Station data come from
 * a second query, so filling fields from them leaves the SubDB query alone.
 */
#include "data/exchange/replication/SubDBDaten.h"

#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

#include <QVariantMap>

namespace {

// One query object for the whole module: opening it again discards the previous result. Values
// must be copied out before another function here is called.
TQuery &Q() { return DM->QuerySubDB; }

// Whether Sql finds a row; a read error counts as none.
bool GibtEs(const QString &Sql, const QVariantMap &W)
{
    // The result is stored before Close, because IsEmpty has to be asked while the query is open.
    // The catch closes as well, so a failed read leaves nothing open for the next user.
    try {
        SqlRun::Oeffne(Q(), Sql, W);
        const bool Da = !Q().IsEmpty();
        Q().Close();
        return Da;
    } catch (const EDatabaseError &) {
        Q().Close();
        return false;
    }
}

// The keys must match the names in Spalten, since SchreibeSubDB makes its placeholders from those.
// A new column needs an entry in both places. Flags are bound as 1 or 0.
QVariantMap Werte(const TSubDBSatz &S)
{
    return {{"SortId", S.SortId}, {"StationsId", S.StationsId}, {"SubID", S.SubId},
            {"StatTyp", S.StatTyp},   {"Name1", S.Name1},      {"Name2", S.Name2},
            {"Adr", S.Adr},           {"Land", S.Land},        {"PLZ", S.PLZ},
            {"Ort", S.Ort},           {"Tel", S.Tel},          {"Fax", S.Fax},
            {"NotTel1", S.NotTel1},   {"NotTel2", S.NotTel2},  {"Datev", S.Datev ? 1 : 0},
            {"KdNrVon", S.KdNrVon},   {"KdNrBis", S.KdNrBis},  {"EmpfNrVon", S.EmpfNrVon},
            {"EmpfNrBis", S.EmpfNrBis}, {"Export", S.Export ? 1 : 0}, {"ExportPfad", S.ExportPfad},
            {"Import", S.Import ? 1 : 0}, {"ImportPfad", S.ImportPfad}, {"PLZIndex", S.PLZIndex},
            {"RasEintrag", S.RasEintrag}, {"RasBenutzerName", S.RasBenutzerName},
            {"RasPasswort", S.RasPasswort}, {"RasDomain", S.RasDomain},
            {"FtpComputername", S.FtpComputername}, {"FtpBenutzerName", S.FtpBenutzerName},
            {"FtpPasswort", S.FtpPasswort}, {"FtpServerPfad", S.FtpServerPfad}};
}

// The columns in the order of the insert, up to FtpServerPfad.
const QStringList Spalten{"SortId",     "StationsId", "SubID",      "StatTyp",         "Name1",
                          "Name2",      "Adr",        "Land",       "PLZ",             "Ort",
                          "Tel",        "Fax",        "NotTel1",    "NotTel2",         "Datev",
                          "KdNrVon",    "KdNrBis",    "EmpfNrVon",  "EmpfNrBis",       "Export",
                          "ExportPfad", "Import",     "ImportPfad", "PLZIndex",        "RasEintrag",
                          "RasBenutzerName", "RasPasswort", "RasDomain", "FtpComputername",
                          "FtpBenutzerName", "FtpPasswort", "FtpServerPfad"};

} // namespace

// S is changed only when a row is found. Database errors are not caught here.
bool LeseSubDB(int SubId, TSubDBSatz &S)
{
    // A SubID can occur at more than one station; the ordering makes the row with the lowest
    // SortId the one that is read.
    SqlRun::Oeffne(Q(), QStringLiteral("SELECT * FROM SubDB WHERE SubID = :SubId ORDER BY SortId"), {{"SubId", SubId}});
    if (Q().IsEmpty()) {
        Q().Close();
        return false;
    }
    // The three helpers read from the current row of the shared query, so all fields have to be
    // taken before the Close at the end.
    const auto T = [](const char *Name) { return Q().FieldByName(QString::fromLatin1(Name)).AsString(); };
    const auto I = [](const char *Name) { return Q().FieldByName(QString::fromLatin1(Name)).AsInteger(); };
    const auto B = [](const char *Name) { return Q().FieldByName(QString::fromLatin1(Name)).AsBoolean(); };
    S.SortId = I("SortId");
    S.StationsId = I("StationsId");
    S.SubId = I("SubId");
    S.StatTyp = T("StatTyp");
    S.Name1 = T("Name1");
    S.Name2 = T("Name2");
    S.Adr = T("Adr");
    S.Land = T("Land");
    S.PLZ = T("PLZ");
    S.Ort = T("Ort");
    S.Tel = T("Tel");
    S.Fax = T("Fax");
    S.NotTel1 = T("NotTel1");
    S.NotTel2 = T("NotTel2");
    S.Datev = B("Datev");
    S.KdNrVon = I("KdNrVon");
    S.KdNrBis = I("KdNrBis");
    S.EmpfNrVon = I("EmpfNrVon");
    S.EmpfNrBis = I("EmpfNrBis");
    S.Export = B("Export");
    S.ExportPfad = T("ExportPfad");
    S.Import = B("Import");
    S.ImportPfad = T("ImportPfad");
    S.PLZIndex = I("PLZIndex");
    S.RasEintrag = T("RasEintrag");
    S.RasBenutzerName = T("RasBenutzerName");
    S.RasPasswort = T("RasPasswort");
    S.RasDomain = T("RasDomain");
    S.FtpComputername = T("FtpComputername");
    S.FtpBenutzerName = T("FtpBenutzerName");
    S.FtpPasswort = T("FtpPasswort");
    S.FtpServerPfad = T("FtpServerPfad");
    Q().Close();
    return true;
}

int NaechsteSubDBSortId()
{
    try {
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT SortId FROM SubDB ORDER BY SortId DESC"));
        // Sorted downwards, the first row holds the highest number: with 3 and 7 in the table the
        // result is 8. Gaps are not filled.
        const int n = Q().IsEmpty() ? 1 : Q().FieldByName(QStringLiteral("SortId")).AsInteger() + 1;
        Q().Close();
        return n;
    } catch (const EDatabaseError &) {
        Q().Close();
        return 1;
    }
}

// Station and SubId together form the key, so the same SubId at another station does not count.
bool SubDBSchluesselVorhanden(int StationsId, int SubId)
{
    return GibtEs(QStringLiteral("SELECT SubId FROM SubDB WHERE StationsId = :StationsId AND SubID = :SubId"),
                  {{"StationsId", StationsId}, {"SubId", SubId}});
}

// The row's own entry is left out, so a row that keeps its SortId is not reported as a clash with
// itself. For a new row SubDBSortIdBelegt asks without that exception. A read error is thrown
// here, not turned into false.
bool SubDBSortIdAnderswo(int SortId, int StationsId, int SubId)
{
    SqlRun::Oeffne(Q(),
                   QStringLiteral("SELECT SortId FROM SubDB WHERE SortId = :SortId\n"
                                  "AND NOT (StationsId = :StationsId         AND SubID = :SubId)"),
                   {{"SortId", SortId}, {"StationsId", StationsId}, {"SubId", SubId}});
    const bool Da = !Q().IsEmpty();
    Q().Close();
    return Da;
}

bool SubDBSortIdBelegt(int SortId)
{
    return GibtEs(QStringLiteral("SELECT SortId FROM SubDB WHERE SortId = :SortId"), {{"SortId", SortId}});
}

bool SubDBPlzIndexVergeben(int StationsId, int SubId, int PLZIndex)
{
    try {
        SqlRun::Oeffne(Q(),
                       QStringLiteral("SELECT COUNT(PLZIndex) AS Anzahl FROM SubDB WHERE StationsID = :StationsId"
                                      " AND SubId <> :SubId AND PLZIndex = :PLZIndex"),
                       {{"StationsId", StationsId}, {"SubId", SubId}, {"PLZIndex", PLZIndex}});
        // COUNT without grouping returns one row even when nothing matches, so no test for an
        // empty result is needed.
        const bool Da = Q().FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
        Q().Close();
        return Da;
    } catch (const EDatabaseError &) {
        Q().Close();
        return false;
    }
}

// Both statements are built from Spalten, so placeholders and values from Werte meet by name.
// Errors go to the caller.
void SchreibeSubDB(const TSubDBSatz &S, bool Neu)
{
    QVariantMap W = Werte(S);
    QString Sql;
    if (Neu) {
        QStringList Namen;
        // Each column gives one placeholder, SortId for example :SortId, in the same order as the
        // column list.
        for (const QString &c : Spalten)
            Namen << QStringLiteral(":") + c;
        Sql = QStringLiteral("INSERT INTO SubDB (") + Spalten.join(QStringLiteral(", "))
              + QStringLiteral(", ReplId, SubModId) VALUES (") + Namen.join(QStringLiteral(", "))
              + QStringLiteral(", :ReplId, :SubModId)");
        W.insert(QStringLiteral("ReplId"), GetReplId(1));
        W.insert(QStringLiteral("SubModId"), S.SubId);
    } else {
        QStringList Paare;
        for (const QString &c : Spalten)
            Paare << c + QStringLiteral(" = :") + c;
        Sql = QStringLiteral("UPDATE SubDB SET ") + Paare.join(QStringLiteral(", "))
              + QStringLiteral(", ReplId = :ReplId WHERE StationsId = :AltStationsId AND SubId = :AltSubId");
        W.insert(QStringLiteral("ReplId"), GetReplId(0));
        // The row is looked up by the key held in S itself. An update therefore cannot move a row
        // to another station or SubId; the key columns in the SET part just receive their old
        // values.
        W.insert(QStringLiteral("AltStationsId"), S.StationsId);
        W.insert(QStringLiteral("AltSubId"), S.SubId);
    }
    SqlRun::Ausfuehren(Q(), Sql, W);
}

// Three outcomes: false for no such station, true with Fehler false for a filled St, true with
// Fehler true for a read error. In the last case St stays as the caller passed it, so it is empty
// only if it came in empty.
bool LeseSubDBStation(int StatNr, TSubDBStation &St, bool &Fehler)
{
    Fehler = false;
    try {
        SqlRun::Oeffne(DM->TmpQuery, QStringLiteral("SELECT * FROM Station WHERE StatNr = :StatNr"), {{"StatNr", StatNr}});
        TQuery &T = DM->TmpQuery;
        if (T.IsEmpty()) {
            T.Close();
            return false;
        }
        // A column that the table does not have gives an empty text instead of an error.
        const auto W = [&T](const char *Name) {
            const TField *F = T.FindField(QString::fromLatin1(Name));
            return F ? F->AsString() : QString();
        };
        // Filled by position: the order must follow the members of TSubDBStation, and as all are
        // texts the compiler would not notice a swap.
        St = {W("StatName"), W("StatStatLeiter"), W("StatStrasse"), W("StatLand"), W("StatPLZ"),
              W("StatOrt"), W("StatTelefon"), W("StatFax"), W("StatNotTelefon1"), W("StatNotTelefon2")};
        T.Close();
        return true;
    } catch (const EDatabaseError &) {
        DM->TmpQuery.Close();
        Fehler = true;
        return true;
    }
}

// There is no ORDER BY, so if several stations use the SubId the database decides which name comes
// back.
QString GetSubDBName1(int SubId)
{
    try {
        SqlRun::Oeffne(Q(), QStringLiteral("SELECT Name1 FROM SubDB WHERE SubId = :SubId"), {{"SubId", SubId}});
        const QString Name = Q().IsEmpty() ? QString() : Q().FieldByName(QStringLiteral("Name1")).AsString();
        Q().Close();
        return Name;
    } catch (const EDatabaseError &) {
        Q().Close();
        return QString();
    }
}
