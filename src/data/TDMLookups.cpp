// Lookups of the data module: stations, employees, contacts, countries and
// the sub-databases of the replication group.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/SqlAdapt.h"
#include "data/exchange/ReplStempel.h"
#include "platform/sys/Folders.h"
#include "records/Kuriere.h"

#include <QRegularExpression>

namespace {

// One column of the station's row on the module's query Station; false without a row.
bool LeseStationsSpalte(TQuery &Q, int StatNr, const QString &Spalte, QString &Wert)
{
    // The column name becomes part of the SQL text, because a column cannot be bound as a
    // parameter; callers pass fixed names only. Wert is written only when a row exists, so a
    // default set by the caller survives a missing row and a failed query.
    try {
        Bereite(Q, {"SELECT " + Spalte + " FROM Station", "WHERE StatNr = :StatNr"});
        Q.ParamByName("StatNr").SetAsInteger(StatNr);
        Q.Open();
        const bool Gefunden = !Q.Eof();
        if (Gefunden)
            Wert = Q.FieldByName(Spalte).AsString();
        Q.Close();
        return Gefunden;
    } catch (const EDatabaseError &) {
        Q.Close();
        return false;
    }
}

// The number after "(Sub " of a sub-database list entry: 0 without, -1 when unreadable.
int SubNummer(const QString &Eintrag)
{
    // Reads back the entries that LoadSubDBListe writes. In "Nord (Sub 12)" the marker starts at
    // 5, the rest from 10 is "12)", and without the bracket it gives 12. "Nord (Sub x)" gives -1.
    const int p = Eintrag.indexOf("(Sub ");
    if (p < 0)
        return 0;
    QString Rest = Eintrag.mid(p + 5);
    Rest.chop(1);
    bool ok = false;
    const int n = Rest.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Accepts ASCII letters, digits and underscores, with no digit in front. "PLZStatA" passes, "PLZ
// Stat" and "1PLZ" do not. GetPlzTabelle needs this because its result is a table name, which SQL
// cannot take as a bound parameter.
bool IstTabellenName(const QString &Name)
{
    static const QRegularExpression Muster("^[A-Za-z_][A-Za-z0-9_]*$");
    return Muster.match(Name).hasMatch();
}

} // namespace

// ---- stations and people ----

void TDM::GetStatName(int StatNr, QString &Name)
{
    // The default is set first and remains when the station has no row or the query fails. An
    // empty StatName in an existing row does replace it.
    Name = "International";
    LeseStationsSpalte(Station, StatNr, "StatName", Name);
}

void TDM::GetStatKennung(int StatNr, QString &Kennung)
{
    // Works like GetStatName: the question marks stay unless a row is found.
    Kennung = "???";
    LeseStationsSpalte(Station, StatNr, "StatKennung", Kennung);
}

void TDM::GetStatFax(int StatNr, QString &Fax)
{
    // Cleared first, so that the caller's old number cannot survive a missing station. An empty
    // result can therefore mean no number, no row or a failed query.
    Fax.clear();
    LeseStationsSpalte(Station, StatNr, "StatFax", Fax);
}

void TDM::GetStatTelefon(int StatNr, QString &Telefon)
{
    Telefon.clear();
    LeseStationsSpalte(Station, StatNr, "StatTelefon", Telefon);
}

// Fills the address fields from the station's row, or from the row of station 0 when the station
// has none. All outputs are emptied first, so they stay empty when neither row exists.
void TDM::GetStatDaten(int StatNr, QString &Name, QString &Strasse, QString &Land, QString &Plz, QString &Ort,
                       QString &Telefon, QString &Fax)
{
    Name.clear();
    Strasse.clear();
    Land.clear();
    Plz.clear();
    Ort.clear();
    Telefon.clear();
    Fax.clear();
    TQuery &Q = Station;
    try {
        // Station 0 is tried only after an empty result. The try block surrounds the whole loop,
        // so a database error on the first number ends the search without the fallback.
        for (int Nr : {StatNr, 0}) {
            Bereite(Q, {"SELECT StatName, StatStrasse, StatLand, StatPLZ, StatOrt, StatTelefon, StatFax FROM Station",
                        "WHERE StatNr = :StatNr"});
            Q.ParamByName("StatNr").SetAsInteger(Nr);
            Q.Open();
            if (!Q.Eof()) {
                Name = Q.FieldByName("StatName").AsString();
                Strasse = Q.FieldByName("StatStrasse").AsString();
                Land = Q.FieldByName("StatLand").AsString();
                Plz = Q.FieldByName("StatPLZ").AsString();
                Ort = Q.FieldByName("StatOrt").AsString();
                Telefon = Q.FieldByName("StatTelefon").AsString();
                Fax = Q.FieldByName("StatFax").AsString();
                // The query is shared by the station lookups and is closed before leaving, not
                // just at the end of a pass.
                Q.Close();
                return;
            }
            Q.Close();
        }
    } catch (const EDatabaseError &) {
        Q.Close();
    }
}

// Returns 0 both for an unknown name and for a failed query. The name must match as stored; if
// several stations share it, the first row delivered counts, and the query sets no order.
int TDM::GetStatNr(const QString &StatName)
{
    TQuery &Q = Station;
    try {
        Bereite(Q, {"SELECT StatNr FROM Station ", " WHERE StatName = :StatName"});
        Q.ParamByName("StatName").SetAsString(StatName);
        Q.Open();
        const int Nr = Q.Eof() ? 0 : Q.FieldByName("StatNr").AsInteger();
        Q.Close();
        return Nr;
    } catch (const EDatabaseError &) {
        Q.Close();
        return 0;
    }
}

// Returns 0 when the query fails, when the station has no row and when the stored status is 0, so
// callers cannot tell these cases apart. ExecSQL leaves its result in Station, which is read and
// closed here.
int TDM::GetStatDepotStatus(int StatNr)
{
    if (!ExecSQL("SELECT DepotStatus FROM Station WHERE StatNr = :StatNr", QString(), &Station, true,
                 {{"StatNr", StatNr}}))
        return 0;
    int Status = 0;
    try {
        if (!Station.Eof())
            Status = Station.FieldByName("DepotStatus").AsInteger();
    } catch (const EDatabaseError &) {
        Status = 0;
    }
    Station.Close();
    return Status;
}

// Unlike the name and number lookups, this one reports a database error to the user. The return
// value is then false, the same as for a station that does not exist.
bool TDM::ExistQOVStation(int StatNr)
{
    TQuery &Q = Station;
    try {
        Bereite(Q, {"SELECT StatNr FROM Station", "WHERE StatNr = :StatNr"});
        Q.ParamByName("StatNr").SetAsInteger(StatNr);
        Q.Open();
        const bool Da = !Q.Eof();
        Q.Close();
        return Da;
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der Stationen:\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
}

void TDM::GetMaName(int MaNr, QString &Name)
{
    // Emptied before the query, so an unknown employee number or an error gives an empty name and
    // not the previous one.
    Name.clear();
    TQuery &Q = Mitarbeiter;
    try {
        Bereite(Q, {"SELECT MaName FROM Mitarbei", "WHERE MaNr = :MaNr"});
        Q.ParamByName("MaNr").SetAsInteger(MaNr);
        Q.Open();
        if (!Q.Eof())
            Name = Q.FieldByName("MaName").AsString();
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
}

void TDM::GetKonName(int FaNr, QString &Name)
{
    // Same rule as in GetMaName: the result is empty without a row or after an error.
    Name.clear();
    TQuery &Q = Kontakt;
    try {
        Bereite(Q, {"SELECT KonName FROM Kontakt", "WHERE FaNr = :FaNr"});
        Q.ParamByName("FaNr").SetAsInteger(FaNr);
        Q.Open();
        if (!Q.Eof())
            Name = Q.FieldByName("KonName").AsString();
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
}

// SubModId is only tested for being 0 or not; its value selects no particular sub-database.
// LoadSubDBListe starts ReplAuftragStation off as EigeneStatNr.
int TDM::GetAuftragStationVon(int SubModId) { return SubModId != 0 ? ReplAuftragStation : EigeneStatNr; }

void TDM::GetKurierStatTel(int Kurier, int StatNr, const QString &StatText, QString &Nummer)
{
    GetKurierStatNummer(Kurier, StatNr, StatText, Nummer, true);
}

void TDM::GetKurierStatFax(int Kurier, int StatNr, const QString &StatText, QString &Nummer)
{
    GetKurierStatNummer(Kurier, StatNr, StatText, Nummer, false);
}

// Fetches a phone or fax number from one of two tables: Station for the own network, StationExt
// for partner carriers. The partner path runs on TmpQuery, so a caller must not be in the middle
// of reading its own result from that query.
void TDM::GetKurierStatNummer(int Kurier, int StatNr, const QString &StatText, QString &Nummer, bool Telefon)
{
    Nummer.clear();
    // own network
    if (Kurier == KurierQov) {
        if (Telefon)
            GetStatTelefon(StatNr, Nummer);
        else
            GetStatFax(StatNr, Nummer);
        return;
    }
    // partner stations
    const QString Spalte = Telefon ? "StatTelefon" : "StatFax";
    QString Schluessel;
    // These two carriers are looked up by the first word of the station text, not by number: " 123
    // Berlin" gives the key "123". Text without a blank is used whole.
    if (Kurier == KurierETL || Kurier == KurierILO) {
        Schluessel = StatText.trimmed();
        const int Blank = Schluessel.indexOf(' ');
        if (Blank >= 0)
            Schluessel = Schluessel.left(Blank);
    } else {
        // The other carriers use the station number in the carrier's own format. Both kinds of key
        // are bound as strings below.
        Schluessel = FmtStatNr(StatNr, Kurier);
    }
    TQuery &Q = TmpQuery;
    try {
        // The alias Res lets the same read code serve both columns.
        Bereite(Q, {"SELECT " + Spalte + " AS Res FROM StationExt", "WHERE KurierId = :KurierId AND StatNr = :StatNr"});
        Q.ParamByName("KurierId").SetAsInteger(Kurier);
        Q.ParamByName("StatNr").SetAsString(Schluessel);
        Q.Open();
        if (!Q.Eof())
            Nummer = Q.FieldByName("Res").AsString();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Auslesen der Tel-/Faxnummer(" + Spalte + "):\r\n" + e.Message(), mtError,
                       mbCancel);
    }
}

// ---- countries ----

bool TDM::IstEigeneNetzStation(int StatNr, int Kurier) { return Kurier == KurierQov && StatNr == EigeneStatNr; }

// Chooses the postcode table for a country code. An empty code gives an empty table name, "D"
// gives PLZStat without a query, and other codes are looked up in LandKenn.
void TDM::GetPlzTabelle(const QString &Land, QString &Tabelle)
{
    // Because of the trimming and upper-casing, " d " takes the same way as "D".
    const QString L = Land.trimmed().toUpper();
    if (L.isEmpty()) {
        Tabelle.clear();
        return;
    }
    if (L == "D") {
        Tabelle = "PLZStat";
        return;
    }
    // Set before the query as the fallback: it stays when the country has no row, when PLZTab is
    // empty or no plain name, and after a database error.
    Tabelle = "PLZStatA";
    TQuery &Q = LandKenn;
    try {
        Bereite(Q, {"SELECT PLZTab FROM LandKenn", "WHERE LandKuerz = :Land"});
        Q.ParamByName("Land").SetAsString(L);
        Q.Open();
        if (!Q.Eof()) {
            const QString Eigene = Q.FieldByName("PLZTab").AsString().trimmed();
            // only a plain table name is taken over
            if (!Eigene.isEmpty() && IstTabellenName(Eigene))
                Tabelle = Eigene;
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
}

// Only the value 1 in the column EU counts as a member; a missing row or an error gives false. The
// code is upper-cased but not trimmed, so outer blanks take part in the comparison.
bool TDM::IstEULand(const QString &Land)
{
    if (!ExecSQL("SELECT EU FROM LandKenn WHERE LandKuerz = :Land", "Lese in LandKenn", &TmpQuery, true,
                 {{"Land", Land.toUpper()}}))
        return false;
    bool EU = false;
    try {
        EU = !TmpQuery.Eof() && TmpQuery.FieldByName("EU").AsInteger() == 1;
    } catch (const EDatabaseError &) {
        EU = false;
    }
    TmpQuery.Close();
    return EU;
}

// ---- sub-databases ----

void TDM::LoadSubDBListe()
{
    // The defaults are in place before the first query. If SubDB is empty or cannot be read,
    // orders belong to the own station and the list holds only the own entry.
    ReplAuftragStation = EigeneStatNr;
    SubDBListe.clear();
    HatSubDBs = false;
    const QString EigenerEintrag = SettingName;
    TQuery &Q = QuerySubDB;
    try {
        QStringList Sql{"SELECT StationsId, SubId, Name1, PLZIndex, ImportPfad,  ExportPfad, StatTyp FROM SubDB"};
        if (GetSubModId() > 0)
            Sql << " WHERE SubModId = :SubModId";
        Sql << " ORDER BY SortId";
        Bereite(Q, Sql);
        // The parameter exists only when the WHERE clause was added above, so both places must
        // keep the same condition.
        if (GetSubModId() > 0)
            Q.ParamByName("SubModId").SetAsInteger(GetSubModId());
        Q.Open();
        if (Q.Eof()) {
            SubDBListe << EigenerEintrag;
            Q.Close();
            return;
        }
        HatSubDBs = true;
        // The first row in SortId order supplies this installation's identity and exchange paths.
        // The inner try keeps a problem with these columns from costing the whole list.
        try {
            const QString Typ = Q.FieldByName("StatTyp").AsString();
            // An empty type becomes a blank, because reading character 0 of an empty string is not
            // allowed.
            SetReplStation(Q.FieldByName("SubId").AsInteger(), Typ.isEmpty() ? QChar(' ') : Typ.at(0),
                           Q.FieldByName("StationsId").AsInteger(), Q.FieldByName("PLZIndex").AsInteger());
            const QString Import = Q.FieldByName("ImportPfad").AsString().trimmed();
            const QString Export = Q.FieldByName("ExportPfad").AsString().trimmed();
            ReplImportPfad = Import.isEmpty() ? QString() : Folders::NativePath(Import);
            ReplExportPfad = Export.isEmpty() ? QString() : Folders::NativePath(Export);
        } catch (const EDatabaseError &) {
            // the identity stays as it was
        }
        // The query still stands on the first row, so that row is listed too.
        while (!Q.Eof()) {
            const int SubId = Q.FieldByName("SubId").AsInteger();
            // The ending "(Sub n)" is a format shared with SubNummer; a change here must be made
            // there as well. SubId 0 stands for the own entry and gets the own station name
            // without a number.
            if (SubId != 0)
                SubDBListe << Q.FieldByName("Name1").AsString() + " (Sub " + QString::number(SubId) + ")";
            else
                SubDBListe << EigenerEintrag;
            Q.Next();
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
        SubDBListe << EigenerEintrag;
        // Rows read before the error may already be in the list. With the flag off, IstSubStation
        // and GetSubIdFuerKunde pay no attention to them.
        HatSubDBs = false;
    }
}

// Collects one number per sub-database: StationsId for the own one, PLZIndex for the others. With
// own SubId 2, the row (2, StationsId 40, PLZIndex 0) adds 40 and turns SubPlzIndexGueltig off,
// while (3, 41, 5) adds 5.
void TDM::LoadSubStationListe()
{
    SubStationListe.clear();
    SubPlzIndexGueltig = true;
    const int EigeneSubId = GetSubModId();
    TQuery &Q = QuerySubDB;
    try {
        Bereite(Q, {"SELECT SubId, StationsId, PLZIndex FROM SubDB", "WHERE SubId > 0 ORDER BY SortId"});
        Q.Open();
        while (!Q.Eof()) {
            const int SubId = Q.FieldByName("SubId").AsInteger();
            const int PLZIndex = Q.FieldByName("PLZIndex").AsInteger();
            int Nr;
            if (SubId == EigeneSubId) {
                Nr = Q.FieldByName("StationsId").AsInteger();
                if (EigeneSubId > 0 && PLZIndex < 1)
                    SubPlzIndexGueltig = false;
            } else {
                Nr = PLZIndex;
            }
            // Rows without a positive number are left out, so the list can be shorter than the
            // table.
            if (Nr > 0)
                SubStationListe << Nr;
            Q.Next();
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        // An error is not reported; the numbers gathered so far remain.
        Q.Close();
    }
}

// Puts the own station number first and then the sub-database numbers in list order: station 403
// with subs 1 and 2 gives 403, 1, 2. It reads SubDBListe, so LoadSubDBListe has to run before.
void TDM::GetSubIdListe(QVector<qint32> &Liste)
{
    Liste.clear();
    Liste << EigeneStatNr;
    for (const QString &e : SubDBListe) {
        // SubNummer would return 0 for an entry without the marker, and that 0 would end up in the
        // result.
        if (!e.contains("(Sub "))
            continue;
        const int n = SubNummer(e);
        if (n >= 0)
            Liste << n;
    }
}

bool TDM::IstSubStation(int Nr)
{
    // The test for Nr <= 0 is needed because SubNummer returns -1 for an unreadable entry, which
    // would otherwise match a search for -1.
    if (!HatSubDBs || Nr <= 0)
        return false;
    for (const QString &e : SubDBListe)
        if (e.contains("(Sub ") && SubNummer(e) == Nr)
            return true;
    return false;
}

bool TDM::IstEigeneOderSubStation(int Nr) { return Nr == EigeneStatNr || IstSubStation(Nr); }

// Index is a position in SubDBListe, so a selection list using it must keep the same order. The
// own entry gives 0; an index outside the list and an unreadable entry both give -1.
int TDM::GetSubIdFromItemIndex(int Index)
{
    if (SubDBListe.isEmpty() || Index < 0 || Index >= SubDBListe.size())
        return -1;
    return SubNummer(SubDBListe.at(Index));
}

// Three sources are tried in turn: the station inside the order number, the customer number range
// in SubDB, and finally the module's own SubModId. Without sub-databases the last one applies at
// once.
int TDM::GetSubIdFuerKunde(int FaNr, const QString &AuftrNr)
{
    int Ergebnis = GetSubModId();
    if (!HatSubDBs)
        return Ergebnis;
    const int A = IstAuftrNr(AuftrNr) ? GetStationAusAuftrNr(AuftrNr) : -1;
    // A station from the order number counts only if it is a listed sub-database or 7. On station
    // 7 itself the 7 means the main database and gives 0; elsewhere it is returned as 7.
    if (A > 0 && (IstSubStation(A) || A == 7))
        return (EigeneStatNr == 7 && A == 7) ? 0 : A;
    TQuery &Q = QuerySubDB;
    try {
        // Both ends of the range belong to it: with 1000 to 1999, customers 1000 and 1999 are
        // found. With overlapping ranges the first row delivered decides.
        Bereite(Q, {"SELECT SubId FROM SubDB",
                    "WHERE StationsId = :StationsId AND KdNrVon <= :FaNr AND KdNrBis >= :FaNr"});
        Q.ParamByName("StationsId").SetAsInteger(EigeneStatNr);
        Q.ParamByName("FaNr").SetAsInteger(FaNr);
        Q.Open();
        if (!Q.Eof())
            Ergebnis = Q.FieldByName("SubId").AsInteger();
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
    return Ergebnis;
}

// Returns the range of customer or recipient numbers of one sub-database. The result is false
// without a row or when the query fails before one is found; Von then keeps its start value and
// Bis is 0.
bool TDM::GetSubDBNummernkreis(int &Von, int &Bis, bool Kunden, int SubId)
{
    Von = Kunden ? KundenNrVon : 0;
    Bis = 0;
    const QString SpalteVon = Kunden ? "KdNrVon" : "EmpfNrVon";
    const QString SpalteBis = Kunden ? "KdNrBis" : "EmpfNrBis";
    TQuery &Q = QuerySubDB;
    bool Gefunden = false;
    try {
        Bereite(Q, {"SELECT " + SpalteVon + " AS Von, " + SpalteBis + " AS Bis FROM SubDB", "WHERE SubId = :SubId"});
        Q.ParamByName("SubId").SetAsInteger(SubId);
        Q.Open();
        if (!Q.Eof()) {
            Gefunden = true;
            Von = Q.FieldByName("Von").AsInteger();
            Bis = Q.FieldByName("Bis").AsInteger();
            // Customer ranges never start below KundenNrVon: with a limit of 1000, a stored start
            // of 1 becomes 1000. Bis and the recipient range are taken as stored.
            if (Kunden && Von < KundenNrVon)
                Von = KundenNrVon;
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
    return Gefunden;
}
