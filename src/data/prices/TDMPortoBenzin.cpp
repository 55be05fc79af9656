// Postage ("Porto") and fuel surcharge ("Benzin") of customers and invoices,
// and the empty country price row.

#include "base/Msgdlg.h"
#include "base/NV_Round.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SettingsTabelle.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

#include <functional>

namespace {

// The VAT share of an amount, rounded to cents.
double MwStAnteil(double Betrag, double Satz) { return RoundBetrag(Betrag / 100.0 * Satz); }

} // namespace

// Only a trimmed "1" in Porto1 counts as yes; a missing customer and a failed query both give
// false.
bool TDM::UsePortoPapier(int FaNr)
{
    TQuery &Q = QueryFirmen;
    try {
        Bereite(Q, {"Select Porto1 From Firmen", "Where FaNr = :FaNr"});
        Q.ParamByName("FaNr").SetAsInteger(FaNr);
        Q.Open();
        const bool Ja = !Q.Eof() && Q.FieldByName("Porto1").AsString().trimmed() == QLatin1String("1");
        Q.Close();
        return Ja;
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox(e.Message(), mtError, mbCancel);
        return false;
    }
}

// Returns the customer's raw Benzin value, which the three methods below interpret. A missing
// customer and a database error both give 0, which they treat as no surcharge.
int TDM::_ReadBenzinKosten(int FaNr)
{
    TQuery &Q = QueryFirmen;
    try {
        Bereite(Q, {"SELECT Benzin FROM Firmen WHERE FaNr = :FaNr"});
        Q.ParamByName("FaNr").SetAsInteger(FaNr);
        Q.Open();
        const int Benzin = Q.Eof() ? 0 : Q.FieldByName("Benzin").AsInteger();
        Q.Close();
        return Benzin;
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox(e.Message(), mtError, mbCancel);
        return 0;
    }
}

bool TDM::UseBenzinKosten(int FaNr) { return _ReadBenzinKosten(FaNr) > 0; }

// If the station charges fuel per position, value 1 means on the total and 2 per position;
// otherwise any positive value means on the total. With value 2, a per-position station gets false
// here and true from UseBenzinKostenJePosition, so the two are never true together.
bool TDM::UseBenzinKostenJeSumme(int FaNr)
{
    const int Benzin = _ReadBenzinKosten(FaNr);
    return IstBenzinInPosition(EigeneStatNr) ? Benzin == 1 : Benzin > 0;
}

bool TDM::UseBenzinKostenJePosition(int FaNr)
{
    // The station test comes first, so the customer is not read when fuel isn't charged per
    // position.
    return IstBenzinInPosition(EigeneStatNr) && _ReadBenzinKosten(FaNr) == 2;
}

// The percent comes from the invoice if ReNr is given, otherwise from the customer if the station
// charges per position; the station's percent is the fallback. Only the customer branch can switch
// the surcharge off.
double TDM::BerechneBenzinZuschlag(int FaNr, const QString &ReNr, double Betrag)
{
    // fuel surcharge switched off
    if (!OptBenzin)
        return 0;
    // the station's percent; the customer pays
    double Prozent = SettingBenzinKosten;
    bool Zahlt = true;
    TQuery &Q = TmpQuery;
    if (!ReNr.trimmed().isEmpty()) {
        // the invoice's own percent
        try {
            Bereite(Q, {"SELECT BenzinFaktor FROM RDat WHERE ReNr = :ReNr"});
            Q.ParamByName("ReNr").SetAsString(ReNr.trimmed());
            Q.Open();
            // A factor of 0 or less counts as not set, so the station's percent stays.
            if (!Q.Eof() && Q.FieldByName("BenzinFaktor").AsFloat() > 0)
                Prozent = Q.FieldByName("BenzinFaktor").AsFloat();
            Q.Close();
        } catch (const EDatabaseError &e) {
            // After the message the calculation goes on with the station's percent.
            Q.Close();
            ShowMessageBox("Fehler beim Bestimmen des Benzinzuschlages aus Rechnung:\r\n" + e.Message(), mtError,
                           mbCancel);
        }
    } else if (FaNr > 0 && IstBenzinInPosition(EigeneStatNr)) {
        // the customer's own setting
        try {
            Bereite(Q, {"SELECT Benzin, BenzinFaktor FROM Firmen WHERE FaNr = :FaNr"});
            Q.ParamByName("FaNr").SetAsInteger(FaNr);
            Q.Open();
            if (!Q.Eof()) {
                // A customer whose Benzin is 0 pays nothing, even if a factor is stored; a
                // customer who isn't found still pays the station's percent.
                Zahlt = Q.FieldByName("Benzin").AsInteger() > 0;
                if (Q.FieldByName("BenzinFaktor").AsFloat() > 0)
                    Prozent = Q.FieldByName("BenzinFaktor").AsFloat();
            }
            Q.Close();
        } catch (const EDatabaseError &e) {
            Q.Close();
            ShowMessageBox("Fehler beim Bestimmen des Benzinzuschlages:\r\n" + e.Message(), mtError, mbCancel);
        }
    }
    // 250.00 at 8 percent gives 20.00.
    return Zahlt ? RoundDezimal(Betrag / 100.0 * Prozent, 2) : 0.0;
}

// True as soon as the invoice has any row in RDatPos; the fuel amounts in those rows are not
// looked at.
bool TDM::ExistsRDatPosBenzin(int ReNr)
{
    if (ReNr <= 0)
        return false;
    if (!ExecSQL("SELECT COUNT(*) AS Anzahl  FROM RDatPos  WHERE ReNr = :ReNr", "Suche nach Benzinkosten", &TmpQuery,
                 true, {{"ReNr", ReNr}}))
        return false;
    const bool Ja = !TmpQuery.Eof() && TmpQuery.FieldByName("Anzahl").AsInteger() > 0;
    // ExecSQL leaves its result open in the shared TmpQuery, so it is closed once the count has
    // been read.
    TmpQuery.Close();
    return Ja;
}

// Both outputs are cleared first, so they are 0 whenever false is returned, be it for a failed
// query or a missing position.
bool TDM::GetRDatPosBenzinKosten(double &BenzinKosten, double &BenzinFaktor, int ReNr, const QString &AuftrNr)
{
    BenzinKosten = 0;
    BenzinFaktor = 0;
    if (!ExecSQL("SELECT BenzinKosten, BenzinFaktor  FROM  RDatPos  WHERE ReNr = :ReNr AND   AuftrNr = :AuftrNr",
                 "Suche nach Benzinkosten", &TmpQuery, true, {{"ReNr", ReNr}, {"AuftrNr", AuftrNr}}))
        return false;
    const bool Gefunden = !TmpQuery.Eof();
    if (Gefunden) {
        BenzinKosten = TmpQuery.FieldByName("BenzinKosten").AsFloat();
        BenzinFaktor = TmpQuery.FieldByName("BenzinFaktor").AsFloat();
    }
    TmpQuery.Close();
    return Gefunden;
}

namespace {

// The amounts of one invoice row as the postage and fuel operations change them.
struct TRechnungsBetraege {
    // Soll is the invoice total and already includes the other three amounts. Each change to Porto
    // or BenzinKosten must therefore also move Soll and, with VAT, MwBetrag.
    double Soll, MwBetrag, Porto, BenzinKosten;
    bool MitMwSt;   // the invoice carries VAT
    double MwStSatz;

    // Takes the postage off the invoice.
    void OhnePorto()
    {
        // The old postage is kept because the field is cleared before the totals are corrected.
        // With Soll 119.00, MwBetrag 19.00, postage 5.00 and a rate of 19, the VAT share is 0.95,
        // leaving 113.05 and 18.05.
        const double p = Porto;
        Porto = 0;
        if (MitMwSt) {
            Soll = RoundBetrag(Soll - (p + MwStAnteil(p, MwStSatz)));
            MwBetrag = RoundBetrag(MwBetrag - MwStAnteil(p, MwStSatz));
        } else {
            Soll = RoundBetrag(Soll - p);
        }
    }
    void MitPorto(double p)
    {
        OhnePorto(); // a second insert replaces the first
        // The postage is rounded before its VAT is worked out, so OhnePorto later takes off the
        // same amounts at the same rate.
        Porto = RoundBetrag(p);
        if (MitMwSt) {
            Soll = RoundBetrag(Soll + Porto + MwStAnteil(Porto, MwStSatz));
            MwBetrag = RoundBetrag(MwBetrag + MwStAnteil(Porto, MwStSatz));
        } else {
            Soll = RoundBetrag(Soll + Porto);
        }
    }
    // Takes the fuel costs off the invoice.
    void OhneBenzin()
    {
        const double b = BenzinKosten;
        BenzinKosten = 0;
        if (MitMwSt) {
            Soll = RoundBetrag(Soll - (b + MwStAnteil(b, MwStSatz)));
            MwBetrag = RoundBetrag(MwBetrag - MwStAnteil(b, MwStSatz));
        } else {
            Soll = RoundBetrag(Soll - b);
        }
    }
    // The percent applies to the net amount without postage. With Soll 124.95, postage 5.00 and
    // MwBetrag 19.95 the base is 100.00; 8 percent gives 8.00, VAT at 19 adds 1.52, and Soll
    // becomes 134.47.
    void MitBenzin(double Prozent)
    {
        // This has to come before the base is computed, or the old fuel costs would be charged
        // with fuel again.
        OhneBenzin(); // a second insert replaces the first
        const double Basis = Soll - (Porto > 0 ? Porto : 0) - MwBetrag;
        const double f = Basis / 100.0 * Prozent;
        // The total takes the rounded fuel costs and their rounded VAT, the
        // same amounts that OhneBenzin takes off again.
        BenzinKosten = RoundBetrag(f);
        if (MitMwSt) {
            const double v = MwStAnteil(BenzinKosten, MwStSatz);
            Soll = RoundBetrag(Soll + BenzinKosten + v);
            MwBetrag = RoundBetrag(MwBetrag + v);
        } else {
            Soll = RoundBetrag(Soll + BenzinKosten);
        }
    }
};

} // namespace

// Opens the invoice row, lets Aendern change its amounts and posts them.
static void AendereRechnung(TDM &Dm, int ReNr, const std::function<void(TRechnungsBetraege &)> &Aendern)
{
    TQuery &Q = Dm.RDat;
    try {
        Bereite(Q, {"Select * From RDat Where", "ReNr = :ReNr"});
        Q.ParamByName("ReNr").SetAsInteger(ReNr);
        Q.Open();
        // An unknown invoice is left without a message, and Aendern is not called.
        if (Q.Eof()) {
            Q.Close();
            return;
        }
        TRechnungsBetraege B{};
        B.Soll = Q.FieldByName("Soll").AsFloat();
        B.MwBetrag = Q.FieldByName("MwBetrag").AsFloat();
        B.Porto = Q.FieldByName("Porto").AsFloat();
        B.BenzinKosten = Q.FieldByName("BenzinKosten").AsFloat();
        // Whether VAT applies is derived from the stored amount, so an invoice with MwBetrag 0
        // gets postage and fuel without VAT.
        B.MitMwSt = B.MwBetrag > 0;
        // The rate is the one for the invoice date, not today's, so amounts added earlier come off
        // at the rate they went on with.
        B.MwStSatz = Dm.GetMwSt(Q.FieldByName("ReDat").AsDateTime());
        Aendern(B);
        Q.SetUpdateTable("RDat");
        Q.SetKeyFields({"ReNr"});
        Q.Edit();
        Q.FieldByName("Soll").SetAsFloat(B.Soll);
        Q.FieldByName("MwBetrag").SetAsFloat(B.MwBetrag);
        Q.FieldByName("Porto").SetAsFloat(B.Porto);
        Q.FieldByName("BenzinKosten").SetAsFloat(B.BenzinKosten);
        Q.FieldByName("ReplId").SetAsInteger(GetReplId(0));
        Q.Post();
        Q.Close();
    } catch (const EDatabaseError &e) {
        // An error before Edit leaves nothing to discard; after it, the pending changes are
        // dropped before the dataset is closed.
        if (Q.State() == dsEdit)
            Q.Cancel();
        Q.Close();
        ShowMessageBox(e.Message(), mtError, mbCancel);
    }
}

// Can be called repeatedly, since MitPorto replaces postage already on the invoice instead of
// adding to it.
void TDM::InsertPortoPapier(int ReNr)
{
    AendereRechnung(*this, ReNr, [](TRechnungsBetraege &B) { B.MitPorto(SettingPortoKosten); });
}

void TDM::DeletePortoPapier(int ReNr)
{
    AendereRechnung(*this, ReNr, [](TRechnungsBetraege &B) { B.OhnePorto(); });
}

// Uses the station's percent from the settings; unlike BerechneBenzinZuschlag it doesn't consult
// the invoice's or the customer's BenzinFaktor.
void TDM::InsertBenzinKosten(int ReNr)
{
    AendereRechnung(*this, ReNr, [](TRechnungsBetraege &B) { B.MitBenzin(SettingBenzinKosten); });
}

void TDM::DeleteBenzinKosten(int ReNr)
{
    AendereRechnung(*this, ReNr, [](TRechnungsBetraege &B) { B.OhneBenzin(); });
}

// Inserts a price row for Land with every number 0 and the texts empty except S10Bez. Returns
// false after a message if the insert fails.
bool TDM::MakeEmptyPreise(const QString &Land)
{
    QStringList Zahlen;
    const QStringList Spalten{"Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8,",
                              "ZS1, ZS2, ZS3, ZS4, ZS5, ZS6, ZS7, ZS8,",
                              "G1, G2, G3, G4, G5, G6, G7, G8, G9, G10, G11, G12, G13, G14, G15, G16,",
                              "G1kg, G2kg, G3kg, G4kg, G5kg, G6kg, G7kg, G8kg,",
                              "G9kg, G10kg, G11kg, G12kg, G13kg, G14kg, G15kg, G16kg,",
                              "T1, T2, T3, T4, T5, T6, T7, T8,",
                              "S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, S12, S13, S14, S15, S16,",
                              "S17, S18, S19, S20, S21, S22, S23, S24, S25, S26, S27, S28, S29, S30, S31, S32,"};
    // Each column is followed by a comma, including the last one in each line, so counting commas
    // counts columns, here 88. A new column needs its trailing comma, or the zeros no longer match
    // the column list.
    int Anzahl = 0;
    for (const QString &z : Spalten)
        Anzahl += z.count(',');
    for (int i = 0; i < Anzahl; ++i)
        Zahlen << "0";
    TQuery &Q = Preise;
    try {
        Q.Close();
        Q.SQL().Clear();
        Q.SQL().Add("Insert Into Preise (Land,");
        for (const QString &z : Spalten)
            Q.SQL().Add(z);
        Q.SQL().Add("S10Bez, S11Bez, S12Bez, S13Bez, S14Bez, S15Bez,");
        Q.SQL().Add("Pr1, Pr2, Pr3, Pr4, Pr5)");
        // The values must follow the column order: Land, the counted zeros, six texts for S10Bez
        // to S15Bez and five zeros for Pr1 to Pr5.
        Q.SQL().Add("Values (:Land, " + Zahlen.join(", ") + ", \"Sonderzuschlag\", \"\", \"\", \"\", \"\", \"\", " +
                    "0, 0, 0, 0, 0)");
        Q.ParamByName("Land").SetAsString(Land);
        AdaptQuerySql(Q);
        Q.ExecSQL();
        return true;
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox(e.Message(), mtError, mbCancel);
        return false;
    }
}
