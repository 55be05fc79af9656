/*
 * Holds the current station's role in replication and derives from it the ids written with
 * replicated rows. SetReplStation fills the shared globals, ReplSubId above all, and the id
 * getters read them at each call, so the station must be set before a deletion is recorded.
 * ReplAktiv gates this: while it is false, the sub-module and replication ids are 0 and no row
 * goes into the table Deleted.
 */
#include "data/exchange/ReplStempel.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "platform/db/Dataset.h"

int ReplSubId = 0;
QChar ReplStatTyp = QLatin1Char(' ');
int ReplStationsId = 0;
int ReplAuftragStation = 0;
QString ReplImportPfad;
QString ReplExportPfad;

bool ReplAktiv()
{
    return ReplDataTransfer || CallCenterAktiv;
}

// The sign of ReplSubId carries the role. These three tests ignore ReplAktiv, so the initial 0
// already counts as the franchise center.
bool IsReplAussenstelle() { return ReplSubId > 0; }
bool IsReplFranchiseCenter() { return ReplSubId == 0; }
bool IsReplRGStation() { return ReplSubId == -1; }

// For R the SubId and PLZIndex are ignored. For S and Z, SubId 7 with StationsId 120 gives order
// station 7 when PLZIndex is above 0, otherwise 120. Any other type falls back to sub id 0.
void SetReplStation(int SubId, QChar StatTyp, int StationsId, int PLZIndex)
{
    if (StatTyp == QLatin1Char('R')) {
        ReplSubId = -1;
        ReplAuftragStation = StationsId;
    } else if (StatTyp == QLatin1Char('S') || StatTyp == QLatin1Char('Z')) {
        ReplSubId = SubId;
        ReplAuftragStation = PLZIndex > 0 ? SubId : StationsId;
    } else {
        ReplSubId = 0;
        ReplAuftragStation = StationsId;
    }
    ReplStatTyp = StatTyp;
    ReplStationsId = StationsId;
}

void ResetReplStation()
{
    ReplSubId = 0;
    ReplStatTyp = QLatin1Char(' ');
    ReplStationsId = 0;
    // The own station number, not 0 as at program start. The two paths cleared below are left
    // alone by SetReplStation.
    ReplAuftragStation = EigeneStatNr;
    ReplImportPfad.clear();
    ReplExportPfad.clear();
}

int GetSubModId()
{
    return ReplAktiv() ? ReplSubId : 0;
}

QString GetSubModIdStr()
{
    return QString::number(GetSubModId());
}

int GetReplId(int Kind)
{
    if (!ReplAktiv())
        return 0;
    int Id;
    if (ReplSubId > 0)
        Id = 1;
    else if (ReplSubId == -1)
        Id = 4;
    else
        Id = 2;
    // Sets the four upper bits and keeps the role in the lower ones: 1, 2 and 4 become 241, 242
    // and 244.
    if (Kind == 2)
        Id |= 240;
    return Id;
}

QString GetReplIdStr(int Kind)
{
    return QString::number(GetReplId(Kind));
}

int GetKdModId() { return 0; }
QString GetKdModIdStr() { return QStringLiteral("0"); }

QString ReplaceZeichen(const QString &Text, QChar Suche, QChar Ersatz)
{
    QString Result = Text;
    Result.replace(Suche, Ersatz);
    return Result;
}

// PipeToQuote reverses this only for text that had no pipe of its own, since each pipe comes back
// as a quote.
QString QuoteToPipe(const QString &Text)
{
    return ReplaceZeichen(Text, QLatin1Char('"'), QLatin1Char('|'));
}

QString PipeToQuote(const QString &Text)
{
    return ReplaceZeichen(Text, QLatin1Char('|'), QLatin1Char('"'));
}

// Database errors pass to the caller here, unlike in InsertDeletedSubModId. Query is reused, so a
// result set the caller had open in it is lost.
void SchreibeDeletedSubModId(TQuery &Query, const QString &TabName, const QString &SQLText, int SubId)
{
    if (!ReplAktiv())
        return;
    // Converted before the lookup, because the table holds the piped form and the raw text would
    // not match it.
    const QString Bedingung = QuoteToPipe(SQLText);
    Query.Close();
    Query.SQL().Clear();
    // SubId is not part of the check: the same condition recorded under another sub id counts as
    // present.
    Query.SQL().Add(QStringLiteral("SELECT TabName FROM Deleted  WHERE TabName = :TabName AND SQLText = :SQLText"));
    Query.ParamByName(QStringLiteral("TabName")).SetAsString(TabName);
    Query.ParamByName(QStringLiteral("SQLText")).SetAsString(Bedingung);
    Query.Open();
    const bool Vorhanden = !Query.IsEmpty();
    Query.Close();
    if (Vorhanden)
        return;
    Query.SQL().Clear();
    Query.SQL().Add(QStringLiteral("INSERT INTO Deleted  (TabName, SQLText, ReplId, SubModId, KdModId) "
                                   " VALUES (:TabName, :SQLText, :ReplId, :SubModId, :KdModId)"));
    Query.ParamByName(QStringLiteral("TabName")).SetAsString(TabName);
    Query.ParamByName(QStringLiteral("SQLText")).SetAsString(Bedingung);
    Query.ParamByName(QStringLiteral("ReplId")).SetAsInteger(GetReplId(1));
    Query.ParamByName(QStringLiteral("SubModId")).SetAsInteger(SubId);
    Query.ParamByName(QStringLiteral("KdModId")).SetAsInteger(GetKdModId());
    Query.ExecSQL();
    Query.Close();
}

// Does nothing without a query. A failed insert ends in a message box, so the caller gets no sign
// that the deletion went unrecorded.
void InsertDeletedSubModId(TQuery *Query, const QString &TabName, const QString &SQLText, int SubId)
{
    if (!ReplAktiv() || !Query)
        return;
    const QString Bedingung = QuoteToPipe(SQLText);

    // Already recorded? An error of this check is ignored.
    try {
        Query->Close();
        Query->SQL().Clear();
        Query->SQL().Add(QStringLiteral("SELECT TabName FROM Deleted  WHERE TabName = :TabName AND SQLText = :SQLText"));
        Query->ParamByName(QStringLiteral("TabName")).SetAsString(TabName);
        Query->ParamByName(QStringLiteral("SQLText")).SetAsString(Bedingung);
        Query->Open();
        const bool Vorhanden = !Query->IsEmpty();
        Query->Close();
        if (Vorhanden)
            return;
    } catch (const EDatabaseError &) {
        // The insert below still runs after a failed lookup, even though the row may already
        // exist.
        Query->Close();
    }

    try {
        Query->SQL().Clear();
        Query->SQL().Add(QStringLiteral("INSERT INTO Deleted  (TabName, SQLText, ReplId, SubModId, KdModId) "
                                        " VALUES (:TabName, :SQLText, :ReplId, :SubModId, :KdModId)"));
        Query->ParamByName(QStringLiteral("TabName")).SetAsString(TabName);
        Query->ParamByName(QStringLiteral("SQLText")).SetAsString(Bedingung);
        // Kind 1 gives the bare role id, without the upper bits.
        Query->ParamByName(QStringLiteral("ReplId")).SetAsInteger(GetReplId(1));
        Query->ParamByName(QStringLiteral("SubModId")).SetAsInteger(SubId);
        Query->ParamByName(QStringLiteral("KdModId")).SetAsInteger(GetKdModId());
        Query->ExecSQL();
        Query->Close();
    } catch (const EDatabaseError &e) {
        Query->Close();
        ShowMessageBox(QStringLiteral("Fehler beim Update der Löschtabelle:\r\n") + e.Message(), mtError, mbOK);
    }
}

void InsertDeleted(TQuery *Query, const QString &TabName, const QString &SQLText)
{
    InsertDeletedSubModId(Query, TabName, SQLText, GetSubModId());
}
