// Order lookups and small rules: VAT rate, next delivery day, leading zeros,
// tax account, lines of a station, delivery-station data for labels, product
// pairs, last-order date and a few lookups of the scanning program.

#include "data/SqlRun.h"

#include "base/Dialoge.h"
#include "base/NV_Div.h"
#include "base/NV_Feiertage.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "records/Adresse.h"
#include "records/UProduktListe.h"

using namespace SqlRun;

// Dates before 1 January 2007 get the old rate, later ones the current setting. An AltMwSt below
// 15 counts as not set: 0 gives 16.0, while 15 gives 15.0.
double TDM::GetMwSt(const QDateTime &Datum)
{
    if (Datum < QDateTime(QDate(2007, 1, 1), QTime(0, 0)))
        return AltMwSt < 15 ? 16.0 : double(AltMwSt);
    return SettingMWST;
}

// Typ 1 finds the next Saturday, 2 the next Sunday, anything else the next day from Monday to
// Friday that is no holiday. Holidays are not looked at for 1 and 2.
QDateTime TDM::GetNextTWDay(int Typ, const QDateTime &Datum)
{
    // The search begins on the following day, so Datum itself is not a result: a Saturday with Typ
    // 1 gives the Saturday one week later. The time of day is carried along.
    QDateTime d = Datum.addDays(1);
    for (;;) {
        const int Tag = d.date().dayOfWeek(); // 6 Saturday, 7 Sunday
        if (Typ == 1 ? Tag == 6 : Typ == 2 ? Tag == 7 : (Tag < 6 && !IsFeiertag(d.date())))
            return d;
        d = d.addDays(1);
    }
}

// Removes all leading zeros, not just the first: 00120 becomes 120, and 000 becomes an empty text.
QString TDM::DelFirstZero(const QString &Text)
{
    int i = 0;
    while (i < Text.length() && Text.at(i) == '0')
        ++i;
    return Text.mid(i);
}

// Goes from the customer to its tax key and from there to the account number in Rahmen. The result
// is empty when either row or the key is missing.
QString TDM::GetStKtoNummer(int FaNr)
{
    QString Res;
    Oeffne(QueryFirmen, "Select * From Firmen\nWhere FaNr = :FaNr", {{"FaNr", FaNr}});
    if (!QueryFirmen.IsEmpty()) {
        QString Schluessel = QueryFirmen.FieldByName("SteuerKtoNr").AsString().trimmed();
        // Key 0 stands for key 1; a blank key is not replaced and skips the second query.
        if (Schluessel == "0")
            Schluessel = "1";
        if (!Schluessel.isEmpty()) {
            Oeffne(QueryRahmen, "Select * From Rahmen\nWhere SteuerKtoNr = :SteuerKtoNr", {{"SteuerKtoNr", Schluessel}});
            if (!QueryRahmen.IsEmpty())
                Res = QueryRahmen.FieldByName("KtoNummer").AsString();
            QueryRahmen.Close();
        }
    }
    QueryFirmen.Close();
    return Res;
}

// Reads one number column of a station. The result is -1 for a negative station number, a table
// without the column Linie, an unknown station or a database error, which is shown.
static int StationSpalte(TDM &Dm, const QString &Spalte, int StatNr)
{
    if (!HatSpalteStationLinie || StatNr < 0)
        return -1;
    try {
        // The column name is joined into the text, so callers must pass fixed names as the two
        // below do.
        Oeffne(Dm.LocalQuery, "SELECT " + Spalte + " AS Res  FROM Station  WHERE StatNr = :StatNr", {{"StatNr", StatNr}});
        int Res = -1;
        if (!Dm.LocalQuery.IsEmpty())
            Res = Dm.LocalQuery.FieldByName("Res").AsInteger();
        Dm.LocalQuery.Close();
        return Res;
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return -1;
    }
}

int TDM::GetLinie(int StatNr) { return StationSpalte(*this, "Linie", StatNr); }

int TDM::GetAbholLinie(int StatNr)
{
    // Without a column of its own the pick-up line is the ordinary line. The check for Linie in
    // StationSpalte applies to both.
    return StationSpalte(*this, HatSpalteStationAbholLinie ? "AbholLinie" : "Linie", StatNr);
}

void TDM::GetAuslieferDaten(const QString &Land, const QString &Plz, int StatNr, QString &StatName,
                            QString &StatTelefon, QString &StatNrText, int &Tour, QString &Linie)
{
    // The defaults are set first, so each early return below leaves a usable label: International,
    // no telephone, no number and the line L__?.
    StatName = "International";
    StatTelefon.clear();
    StatNrText.clear();
    Linie = "L__?";
    if (Land.isEmpty() || Plz.isEmpty())
        return;
    // A negative number asks for the station by country and postcode. Tour is handed on only here;
    // with a station given it keeps the caller's value.
    if (StatNr < 0)
        StatNr = GetLiefStation(Land, Plz, Tour);
    if (StatNr < 0)
        return;
    // Linie may be selected only where the column exists; otherwise the default line remains on
    // the label.
    Oeffne(QueryStation, QString("SELECT StatName, StatTelefon ") + (HatSpalteStationLinie ? ", Linie " : "") +
                             " FROM Station  WHERE StatNr = :StatNr",
           {{"StatNr", StatNr}});
    if (!QueryStation.IsEmpty()) {
        StatName = QueryStation.FieldByName("StatName").AsString();
        StatTelefon = QueryStation.FieldByName("StatTelefon").AsString();
        StatNrText = QString::number(StatNr);
        if (HatSpalteStationLinie) {
            Linie = FmtLabelStation(QueryStation.FieldByName("Linie").AsString());
        }
    }
    QueryStation.Close();
}

// Everything except D or d counts as abroad, an empty country included. Blanks are not removed, so
// callers must trim where that matters.
bool TDM::IstAusland(const QString &Land) { return Land.toUpper() != "D"; }

// Swaps a product for its partner when it does not fit the route. An empty delivery country makes
// the route international, an empty pick-up country does not.
int TDM::CheckProduktInternational(int SendArtNr, const QString &AbholLand, const QString &LiefLand)
{
    const bool International =
        IstAusland(LiefLand) || (!AbholLand.trimmed().isEmpty() && AbholLand.trimmed().toUpper() != "D");
    // Each pair is the domestic product and its international partner. Product 0 going abroad
    // becomes 2, product 2 inside the country becomes 0, and a product in no pair, such as 5,
    // stays.
    static const int Paare[][2] = {{0, 2}, {1, 3}, {7, 8}};
    for (const auto &p : Paare) {
        if (International && SendArtNr == p[0])
            return p[1];
        if (!International && SendArtNr == p[1])
            return p[0];
    }
    return SendArtNr;
}

// Stores the day at midnight as the customer's last order. An error is shown but not reported to
// the caller.
void TDM::SetLetzterAuftrag(int FaNr, const QDate &Datum)
{
    try {
        Ausfuehren(QueryFirmen, "UPDATE Firmen\nSET Letzter = :Letzter\nWHERE FaNr = :FaNr",
                   {{"Letzter", QDateTime(Datum, QTime(0, 0))}, {"FaNr", FaNr}});
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
    }
    QueryFirmen.Close();
}

// Returns 0 both for an order without a pick-up address and after an error, which is not shown.
int TDM::GetAbholKurier(const QString &AuftrNr)
{
    try {
        OeffneRoh(QueryAbholAdr, "SELECT AbholKurier FROM AbholAdr WHERE VScheinNr = :VScheinNr", {{"VScheinNr", AuftrNr}});
        const int Res = QueryAbholAdr.IsEmpty() ? 0 : QueryAbholAdr.FieldByName("AbholKurier").AsInteger();
        QueryAbholAdr.Close();
        return Res;
    } catch (...) {
        return 0;
    }
}

bool TDM::SucheReferenzAuftrag(const QString &RefNr, QString &AuftrNr)
{
    // Only a number of exactly 14 characters for which IsZahlString is false is looked up; others
    // save the query. AuftrNr is changed only when the result is true.
    if (RefNr.length() != 14 || IsZahlString(RefNr))
        return false;
    if (!ExecSQL("SELECT AuftrNr FROM Vorgang  WHERE RefAuftragNr = :RefNr", "Suche Referenzauftrag", &TmpQuery, true,
                 {{"RefNr", RefNr}}))
        return false;
    const bool Res = !TmpQuery.IsEmpty();
    if (Res)
        AuftrNr = TmpQuery.FieldByName("AuftrNr").AsString();
    TmpQuery.Close();
    return Res;
}

bool TDM::GetRefAuftragNr(const QString &AuftrNr, bool InLieferliste, QString &RefAuftragNr)
{
    // Looks in one table and sets RefAuftragNr only when a row is found. A row with an empty
    // reference still counts as found.
    auto Suche = [&](const QString &Tabelle) {
        if (!ExecSQL("SELECT RefAuftragNr FROM " + Tabelle + " WHERE AuftrNr = :AuftrNr",
                     "Suche Referenzauftrag in " + Tabelle, &TmpQuery, true, {{"AuftrNr", AuftrNr}}))
            return false;
        const bool Res = !TmpQuery.IsEmpty();
        if (Res)
            RefAuftragNr = TmpQuery.FieldByName("RefAuftragNr").AsString();
        TmpQuery.Close();
        return Res;
    };
    if (!InLieferliste)
        return Suche("Vorgang");
    // Auslief is asked only when Liefern gave no row, so Liefern has precedence.
    return Suche("Liefern") || Suche("Auslief");
}

void TDM::GetGutschriftBetrag(int ReNr, double &Soll, double &MWBetrag)
{
    Soll = MWBetrag = 0;
    // A credit note lies 90000000 above its invoice number: 1234 is found as 90001234. The sum is
    // formed in 64 bits so that a large number cannot overflow int. Without a row both amounts
    // stay 0.
    Oeffne(QueryRDat, "Select Soll, MWBetrag From RDat\nWhere ReNr = :ReNr", {{"ReNr", qint64(ReNr) + 90000000}});
    if (!QueryRDat.IsEmpty()) {
        Soll = QueryRDat.FieldByName("Soll").AsFloat();
        MWBetrag = QueryRDat.FieldByName("MWBetrag").AsFloat();
    }
    QueryRDat.Close();
}

bool TDM::CheckForGL(int Zeit, bool Flag, const QDate &Datum, int Anzahl, double Gewicht)
{
    // All conditions must hold. Zeit 12, Flag not set, one piece, a Friday and 0.75 give true;
    // Zeit 11, a Saturday or 0.76 give false.
    return Zeit > 11 && !Flag && Anzahl <= 1 && Datum.dayOfWeek() < 6 && Gewicht <= 0.75;
}

// Limits Termin to the value of the product in its zone. The first matching entry decides: 10
// against a Termin of 12 gives 10, 14 gives 12, and 0 means no limit. Without an entry Termin is
// returned unchanged.
int TDM::GetProduktMaxTermin(int Produkt, int Termin, int Zone)
{
    for (const ProduktListenRec &P : ProduktRecListe) {
        if (P.ProduktID == Produkt && P.Zone == Zone)
            return (P.TerminVorgabe > 0 && P.TerminVorgabe < Termin) ? P.TerminVorgabe : Termin;
    }
    return Termin;
}

// The result is true with or without a stored order; for an unknown one the address stays as
// ClearTAdresse left it.
bool TDM::GetLieferAdresse(const QString &AuftrNr, TAdresse &Adresse)
{
    ClearTAdresse(Adresse);
    Oeffne(QueryVorgang, "Select * From Vorgang\nWhere AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
    if (!QueryVorgang.IsEmpty()) {
        auto S = [this](const char *Name, int Breite) { return QueryVorgang.FieldByName(Name).AsString().left(Breite); };
        Adresse.Name = S("LiefName", 50);
        Adresse.Name2 = S("LiefAnsprech", 50);
        Adresse.Strasse = S("LiefAdr", 50);
        Adresse.Land = S("LiefLand", 50);
        Adresse.Plz = S("LiefPlz", 50);
        Adresse.Ort = S("LiefOrt", 50);
        // Has to follow the assignments of country, postcode and town, from which it forms its
        // text.
        BildeLandPlzOrt(Adresse);
        Adresse.CLZeit = S("CLZeit", 10);
        Adresse.LiefDatAv = QueryVorgang.FieldByName("LiefDatAv").AsDateTime();
    }
    QueryVorgang.Close();
    return true;
}

// ---- own-area flag of a stored order ----

bool TDM::IsEigenesGebiet(const QString &AuftrNr)
{
    // Stays false for an unknown order and after a database error, which is not shown; the query
    // is closed either way.
    bool Eigenes = false;
    try {
        Oeffne(QueryVorgang, "SELECT EigenesGebiet FROM Vorgang WHERE AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
        Eigenes = !QueryVorgang.Eof() && QueryVorgang.FieldByName("EigenesGebiet").AsBoolean();
        QueryVorgang.Close();
    } catch (const EDatabaseError &) {
        QueryVorgang.Close();
    }
    return Eigenes;
}
