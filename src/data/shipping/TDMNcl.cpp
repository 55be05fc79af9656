// The data module's part of the NCL partner database: the lookups of the
// labels and the export (line, weekend surcharges, consignment numbers) and
// the import of NCL's depots and routing into StationExt and NCLPLZ. The
// partner database is reached through its ODBC data source; statements go as
// written, every value bound.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlRun.h"
#include "records/Kuriere.h"

using namespace SqlRun;

namespace {
const char *const Nl = "\r\n";

// A text value bound towards the partner database. Qt's ODBC driver hands
// bound texts on with their terminating zero character, which the MariaDB
// ODBC driver keeps in the value; the statement drops it again, so that
// comparisons see the text as it was bound.
QString Text(const char *Parameter) { return QStringLiteral("REPLACE(%1, CHAR(0), '')").arg(QLatin1String(Parameter)); }

// The query belongs to the caller and works on the partner database, while EigeneQuery serves the
// program's own tables. It does not connect by itself.
std::unique_ptr<TQuery> NclQuery(const TDM &Dm)
{
    auto Q = std::make_unique<TQuery>(QStringLiteral("QueryNCL"));
    Q->SetDatabaseName(Dm.DataBaseNCLName);
    return Q;
}
} // namespace

// An existing connection is used even when NCLDirekt is off; the switch only decides whether a new
// one may be opened.
bool TDM::NCLVerbindenWennAktiv()
{
    if (NCLVerbunden())
        return true;
    if (!NCLDirekt)
        return false;
    return ConnectNCL(NCLDatenbank, NCLODBC);
}

// Finds the line in two steps: the postcode range gives the area, and the depot with that number
// gives the line. The result 0 stands alike for no connection, no match and a database error, of
// which only the error shows a message here.
int TDM::GetNCLLinie(const QString &Plz)
{
    if (!NCLVerbindenWennAktiv())
        return 0;
    const auto Q = NclQuery(*this);
    try {
        OeffneRoh(*Q, "SELECT Gebiet FROM routing_neu  WHERE PLZVon <= " + Text(":Plz") + " AND PLZBis >= " + Text(":Plz"), {{"Plz", Plz}});
        if (Q->IsEmpty()) {
            Q->Close();
            return 0;
        }
        // Copied before the query is closed and reused for the depot; trimmed so that padding does
        // not spoil the comparison with DepNr.
        const QString Gebiet = Q->FieldByName("Gebiet").AsString().trimmed();
        Q->Close();
        OeffneRoh(*Q, "SELECT Linie FROM Depot  WHERE DepNr = " + Text(":Gebiet") + " AND AusKz = " + Text(":J"),
                  {{"Gebiet", Gebiet}, {"J", QStringLiteral("J")}});
        const int Linie = Q->IsEmpty() ? 0 : Q->FieldByName("Linie").AsInteger();
        Q->Close();
        return Linie;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox(QString::fromUtf8("Fehler beim Lesen der Linie für NCL:") + Nl + e.Message(), mtError,
                       mbCancel);
        return 0;
    }
}

double TDM::GetNCLWochenendZuschlag(int Art)
{
    // Other values of Art leave the key empty and return 0.0 before a connection is even tried.
    const QString Kz = Art == 1 ? QStringLiteral("SA") : Art == 2 ? QStringLiteral("SO")
                                                   : Art == 3 ? QStringLiteral("FT") : QString();
    if (Kz.isEmpty() || !NCLVerbindenWennAktiv())
        return 0.0;
    const auto Q = NclQuery(*this);
    try {
        OeffneRoh(*Q, "SELECT Preis FROM svkz WHERE kz = " + Text(":Kz"), {{"Kz", Kz}});
        const double Preis = Q->IsEmpty() ? 0.0 : Q->FieldByName("Preis").AsFloat();
        Q->Close();
        return Preis;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox(QString::fromUtf8("Fehler beim Lesen der Wochenendzuschläge für NCL:") + Nl + e.Message(),
                       mtError, mbCancel);
        return 0.0;
    }
}

// Draws the next number without a lock: read the series, then update it only if it is unchanged,
// else start again. If two stations both read 100, one update moves it to 101; the other finds no
// row with 100 and reads afresh. The result has at least eight digits, such as "00000101". Errors
// are thrown to the caller.
QString TDM::ZieheNCLNummer(const QString &Verbindung)
{
    TQuery Q(QStringLiteral("QueryNoSeries"));
    Q.SetDatabaseName(Verbindung);
    // another station may draw at the same moment: the number is ours only
    // when the series still stood where we read it
    for (int Versuch = 0;; ++Versuch) {
        OeffneRoh(Q, "SELECT * FROM NoSeries WHERE IdentNr = 0");
        if (Q.IsEmpty()) {
            Q.Close();
            throw EDatabaseError(QStringLiteral("NCL-Nummerndatei ist leer !!!"));
        }
        const qint64 Aktuell = Q.FieldByName("NrAktuell").AsLargeInt();
        const qint64 Min = Q.FieldByName("NrMin").AsLargeInt();
        const qint64 Max = Q.FieldByName("NrMax").AsLargeInt();
        Q.Close();
        qint64 Naechste = Aktuell + 1;
        // Past the end the series starts over: with NrMin 10 and NrMax 99, 99 is followed by 10.
        if (Naechste > Max)
            Naechste = Min;
        AusfuehrenRoh(Q, "UPDATE NoSeries  SET NrAktuell = :Neu WHERE IdentNr = 0 AND NrAktuell = :Alt",
                      {{"Neu", Naechste}, {"Alt", Aktuell}});
        // Read before Close, since this count alone tells whether the number was won.
        const int Geaendert = Q.RowsAffected();
        Q.Close();
        // a series of one number stays where it is: no row changes
        if (Geaendert == 1 || Naechste == Aktuell)
            return QStringLiteral("%1").arg(Naechste, 8, 10, QLatin1Char('0'));
        // Ends the loop after 1001 failed attempts, so that a busy series cannot hold the program
        // forever.
        if (Versuch >= 1000)
            throw EDatabaseError(QStringLiteral("Die Nummernserie wird ständig von anderen geändert."));
    }
}

// An empty Nr is the only sign of failure, so callers must check it. The prefix is read after the
// draw; if that throws, the number is already used up and is skipped.
void TDM::NextNCLNummer(bool MitPraefix, QString &Nr)
{
    Nr.clear();
    if (!NCLVerbindenWennAktiv())
        return;
    try {
        Nr = ZieheNCLNummer(DataBaseNCLName);
        if (MitPraefix)
            Nr = GetSettingExtWert(KurierNCL, 1).trimmed() + Nr;
    } catch (const EDatabaseError &e) {
        Nr.clear();
        ShowMessageBox(QString::fromUtf8("Fehler beim Generieren der nächsten VS-Nr für NCL:") + Nl + e.Message(),
                       mtError, mbCancel);
    }
}

// Unlike the lookups above, the import methods from here on neither connect nor catch errors: the
// caller has to do both. The filter is the same as in OeffneNCLDepots, so the count fits the rows
// read there.
int TDM::NCLDepotAnzahl()
{
    const auto Q = NclQuery(*this);
    OeffneRoh(*Q, "SELECT COUNT(*) AS Anzahl FROM Depot  WHERE AusKz = " + Text(":J"), {{"J", QStringLiteral("J")}});
    const int n = Q->FieldByName("Anzahl").AsInteger();
    Q->Close();
    return n;
}

// Q belongs to the caller, who reads the rows and closes it.
void TDM::OeffneNCLDepots(TQuery &Q)
{
    Q.SetDatabaseName(DataBaseNCLName);
    OeffneRoh(Q, "SELECT * FROM Depot  WHERE AusKz = " + Text(":J"), {{"J", QStringLiteral("J")}});
}

int TDM::NCLRoutingAnzahl()
{
    const auto Q = NclQuery(*this);
    OeffneRoh(*Q, "SELECT COUNT(*) AS Anzahl FROM routing_neu");
    const int n = Q->FieldByName("Anzahl").AsInteger();
    Q->Close();
    return n;
}

void TDM::OeffneNCLRouting(TQuery &Q)
{
    Q.SetDatabaseName(DataBaseNCLName);
    OeffneRoh(Q, "SELECT * FROM routing_neu");
}

// StationExt is shared with other carriers, so only the rows of KurierNCL may go; NCLPLZ below is
// emptied completely.
void TDM::LoescheNCLStationen()
{
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    Ausfuehren(*Q, "DELETE FROM StationExt WHERE KurierID = :Kurier", {{"Kurier", KurierNCL}});
    Q->Close();
}

void TDM::LoescheNCLPLZ()
{
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    Ausfuehren(*Q, "DELETE FROM NCLPLZ");
    Q->Close();
}

// Updates the station if its number exists for this carrier, otherwise inserts it; true means
// inserted.
bool TDM::SchreibeNCLStation(const QVariantMap &Werte)
{
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    Oeffne(*Q, "SELECT StatNr FROM StationExt  WHERE KurierId = :Kurier AND StatNr = :StatNr",
           {{"Kurier", KurierNCL}, {"StatNr", Werte.value("StatNr")}});
    const bool Neu = Q->IsEmpty();
    Q->Close();
    // This list drives the bound values and both statements, so a new column has to be added only
    // here and to the caller's map.
    static const QStringList Spalten{"StatName",    "StatKennung",     "StatStatLeiter",  "StatStrasse",
                                     "StatLand",    "StatPLZ",         "StatOrt",         "StatTelefon",
                                     "StatFax",     "StatNotTelefon1", "StatNotTelefon2"};
    QVariantMap W;
    // Copies only the listed columns, so extra entries in Werte are never bound. A column missing
    // there is bound as an empty QVariant, so an update does not keep its old value.
    for (const QString &S : Spalten)
        W.insert(S, Werte.value(S));
    W.insert("StatNr", Werte.value("StatNr"));
    W.insert("Kurier", KurierNCL);
    if (Neu) {
        QStringList Namen{"KurierId", "StatNr"}, Platz{":Kurier", ":StatNr"};
        for (const QString &S : Spalten) {
            Namen << S;
            Platz << ":" + S;
        }
        Ausfuehren(*Q, "INSERT INTO StationExt (" + Namen.join(", ") + ") VALUES (" + Platz.join(", ") + ")", W);
    } else {
        QStringList Paare;
        for (const QString &S : Spalten)
            Paare << S + " = :" + S;
        Ausfuehren(*Q, "UPDATE StationExt SET " + Paare.join(", ") + " WHERE KurierId = :Kurier AND StatNr = :StatNr",
                   W);
    }
    Q->Close();
    return Neu;
}

// Inserts without looking for an existing range, so a repeated import needs LoescheNCLPLZ first.
// Werte is passed on unfiltered, so its keys must be the six parameter names.
void TDM::SchreibeNCLPLZ(const QVariantMap &Werte)
{
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    Ausfuehren(*Q,
               "INSERT INTO NCLPLZ (Land, PLZVon, PLZBis, Routing, Zone, NCLZone) VALUES (:Land, :PLZVon, :PLZBis, "
               ":Routing, :Zone, :NCLZone)",
               Werte);
    Q->Close();
}
