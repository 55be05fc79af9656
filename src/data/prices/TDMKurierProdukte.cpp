// The products of a carrier that fit an order (table Produkte) and their
// prices from the weight steps and surcharges of table PreisTab.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "base/NV_Round.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/SqlAdapt.h"
#include "data/prices/UWertSendungen.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/UProdukt.h"
#include "records/VorgangRec.h"

#include <cmath>

namespace {

// Finds the products of a carrier that suit an order and works out prices from weight steps and
// surcharges. SucheProdukt lets the SQL statement sort out by count, weight, deadline and zone,
// checks the remaining rules on the rows read and appends the hits with a price of 0;
// GetPreisTabPreis prices one product in a separate call. The queries here run on the shared
// TmpQuery, so a result has to be read and closed before another method that uses it is called.
// Database errors end in false, -1 or a default value.
constexpr int32_t AlleSonderLstg = 2147483647;

// The SonderTage bit a delivery-day type needs; 0 when the type is never allowed.
int SonderTagBit(int Art2)
{
    // Types 6 and 7 share the bits of 1 and 2: a product that allows type 1 (bit 2) also takes
    // type 6. A type not listed, such as 4, gets no bit and so fails the test in SucheProdukt for
    // each product.
    switch (Art2) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    case 6: return 2;
    case 7: return 4;
    default: return 0;
    }
}

// The country of the price tables: trimmed, upper case, blank is Germany.
QString PreisLand(const QString &Land)
{
    const QString L = Land.trimmed().toUpper();
    return L.isEmpty() ? QStringLiteral("D") : L;
}

// A surcharge text of PreisTab as an amount ("," allowed as decimal
// separator). An empty text is no surcharge; a text that is no number is
// reported and adds nothing.
double BetragAusText(const QString &Roh)
{
    QString Text = Roh.trimmed();
    // The percent sign is dropped so that the same function reads amounts and percentages; "2,5 %"
    // gives 2.5. The caller has to look for the sign itself, as GetPreisTabPreis does.
    Text.remove(QLatin1Char('%'));
    Text = Text.trimmed();
    if (Text.isEmpty())
        return 0;
    // Thousands separators are not understood: "1.234,50" turns into "1.234.50", which is reported
    // and counts as 0.
    Text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool Ok = false;
    const double Wert = Text.toDouble(&Ok);
    if (!Ok) {
        ShowMessageBox("Falscher Betragswert " + Roh + " in Preistabelle !", mtError, mbOK);
        return 0;
    }
    return Wert;
}

} // namespace

// Appends to Liste without clearing it, so several carriers can be collected in one list. True
// also comes back when nothing fits; false means a database error.
bool TDM::SucheProdukt(const TVorgang &V, QVector<PreisInfoRec> &Liste, int Kurier)
{
    const bool Eigenes = (Kurier == KurierQov);
    QString ZonenText;
    // The zone must be known before TmpQuery is prepared, because GetNCLZone and GetDeKuZone,
    // reached from here, run on the same query.
    GetVorgangZone(Kurier, V, ZonenText, true);
    QString SuchZone = ZonenText;
    // For the own network's deliveries abroad, zones 3 and 4 are searched as 1 and 2. ZonenText
    // keeps the real zone for the later checks and the result: zone 3 abroad is searched as 1 but
    // listed as 3.
    if (Eigenes) {
        int z = ZonenText.toInt();
        if (PreisLand(V.LiefLand) != QLatin1String("D")) {
            if (z == 3)
                z = 1;
            else if (z == 4)
                z = 2;
        }
        SuchZone = QString::number(z);
    }
    const bool Ausland = PreisLand(V.LiefLand) != QLatin1String("D");
    TQuery &Q = TmpQuery;
    try {
        // A limit of 0 or NULL is no limit. Count and weight must not exceed theirs, whereas
        // MaxTermin runs the other way: an order with LiefZeitBis 720 gets a product with 600, but
        // none with 780.
        QStringList Zeilen{"SELECT * FROM Produkte", " WHERE KurierID = :Kurier",
                           " AND (COALESCE(MaxAnzahl, 0) = 0 OR MaxAnzahl >= :Anzahl)",
                           " AND (COALESCE(MaxGewicht, 0) = 0 OR MaxGewicht >= :Gewicht)",
                           " AND (COALESCE(MaxTermin, 0) = 0 OR MaxTermin <= :Termin)"};
        if (!SuchZone.isEmpty())
            Zeilen << " AND Zonen LIKE :Zone";
        Zeilen << " ORDER BY ProduktID, Zonen";
        Bereite(Q, Zeilen);
        Q.ParamByName("Kurier").SetAsInteger(Kurier);
        Q.ParamByName("Anzahl").SetAsInteger(V.Anzahl);
        Q.ParamByName("Gewicht").SetAsFloat(V.Gewicht);
        Q.ParamByName("Termin").SetAsInteger(V.LiefZeitBis);
        // The zone may stand anywhere in the text, so zone 2 finds a row with "123". This
        // parameter exists only if the condition was added above, so both tests must stay alike.
        if (!SuchZone.isEmpty())
            Q.ParamByName("Zone").SetAsString("%" + SuchZone + "%");
        Q.Open();
        struct Kandidat {
            int ProduktId, SonderLstg, SonderTage, Optionen, ZeitFenster, MinTermin, TerminVorgabe;
            bool Inland;
            double L1, B1, H1, L2, B2, H2;
        };
        // The rows are copied out first so that the checks, one of which calls GetStation, run
        // with the query closed.
        QVector<Kandidat> Kandidaten;
        for (; !Q.Eof(); Q.Next()) {
            auto I = [&Q](const char *Spalte) { return Q.FieldByName(Spalte).AsInteger(); };
            Kandidaten.append({I("ProduktID"), I("SonderLstg"), I("SonderTage"), I("Optionen"), I("ZeitFenster"),
                               I("MinTermin"), I("TerminVorgabe"), Q.FieldByName("Inland").AsBoolean(),
                               double(I("LaengeCM1")), double(I("BreiteCM1")), double(I("HoeheCM1")),
                               double(I("LaengeCM2")), double(I("BreiteCM2")), double(I("HoeheCM2"))});
        }
        Q.Close();
        // One shared service bit is enough: an order with bits 6 fits a product with 2 but not one
        // with 8. An order that asks for nothing, or for bit 0x100 alone, is not held back by
        // services.
        for (const Kandidat &k : Kandidaten) {
            // services
            if (!(k.SonderLstg == AlleSonderLstg || (V.Sonderleistung & ~0x100) == 0 ||
                  (k.SonderLstg & V.Sonderleistung) > 0))
                continue;
            // delivery-day type
            if ((k.SonderTage & SonderTagBit(V.Art2)) == 0)
                continue;
            if (Ausland && k.Inland)
                continue;
            // A product has two sets of size limits, and the shipment needs to fit only one of
            // them.
            if (!CheckMassLimits(V.LaengeCM, V.BreiteCM, V.HoeheCM, k.L1, k.B1, k.H1) &&
                !CheckMassLimits(V.LaengeCM, V.BreiteCM, V.HoeheCM, k.L2, k.B2, k.H2))
                continue;
            // a value shipment goes only as the own network's value shipment or product 0
            if (IsProduktWert(V.SendArtNr) && !(Eigenes && (IsProduktWert(k.ProduktId) || k.ProduktId == 0)))
                continue;
            // These further rules hold for the own network alone. The zone test uses ZonenText, so
            // it also applies abroad, where zone 3 was searched as 1.
            if (Eigenes) {
                if (ZonenText == QLatin1String("3") && !ProduktZielErlaubt(Kurier, k.ProduktId, V.LiefLand, V.LiefPlz))
                    continue;
                if ((k.Optionen & 1) && V.PLZ.isEmpty())
                    continue;
                // A delivery window from 780 to 840 is 60 wide and rules out a product with
                // ZeitFenster 120.
                if (k.ZeitFenster > 0 && V.LiefZeitBis - V.LiefZeitVon < k.ZeitFenster)
                    continue;
                // A start of 0 counts as not given and skips the check.
                if (k.MinTermin > 0 && V.LiefZeitVon != 0 && V.LiefZeitVon < k.MinTermin)
                    continue;
            }
            // The same product can come from several rows with different Zonen or already be in
            // the caller's list; the first entry stays.
            bool Doppelt = false;
            for (const PreisInfoRec &r : Liste)
                Doppelt |= (r.KuNr == Kurier && r.ProduktId == k.ProduktId);
            if (Doppelt)
                continue;
            PreisInfoRec r;
            r.KuNr = Kurier;
            r.ProduktId = k.ProduktId;
            r.Zone = ZonenText;
            // The product's own deadline counts only if it is not later than the order's. With
            // LiefZeitBis 720, a TerminVorgabe of 600 gives 600, while 780 or 0 gives 720.
            r.Termin = (k.TerminVorgabe != 0 && k.TerminVorgabe <= V.LiefZeitBis) ? k.TerminVorgabe : V.LiefZeitBis;
            r.Preis = 0;
            r.Waehlbar = 0;
            Liste.append(r);
        }
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Prüfen der möglichen Produkte:\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
    return true;
}

int TDM::ZaehleProdukte(int Kurier)
{
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT COUNT(*) AS Anzahl FROM Produkte WHERE KurierID = :Kurier"});
        Q.ParamByName("Kurier").SetAsInteger(Kurier);
        Q.Open();
        const int n = Q.Eof() ? 0 : Q.FieldByName("Anzahl").AsInteger();
        Q.Close();
        return n;
    } catch (const EDatabaseError &) {
        Q.Close();
        // -1 keeps a failed read apart from a carrier without products, which gives 0.
        return -1;
    }
}

// Refuses a destination only for the own network's products that Ist2DaysProduktEx accepts, and
// only if station 335 serves it. A failed station lookup allows the product.
bool TDM::ProduktZielErlaubt(int Kurier, int ProduktId, const QString &Land, const QString &Plz)
{
    if (Kurier != KurierQov)
        return true;
    if (!Ist2DaysProduktEx(0, ProduktId))
        return true;
    try {
        return GetStation(Land, Plz) != 335;
    } catch (const EDatabaseError &) {
        return true;
    }
}

// Returns -1 after a database error and 0 for an empty zone. The order of the parts matters: steps
// and fixed surcharges come first, since the percentages are taken from the sum reached so far.
double TDM::GetPreisTabPreis(int Kurier, const TVorgang &V, const QString &Zone, int ProduktId, double Gewicht,
                             int Termin)
{
    double Ergebnis = -1;
    // Heavier shipments are priced like 999 kg.
    if (Gewicht > 999)
        Gewicht = 999;
    const double Ganz = std::floor(Gewicht);
    // A started kilo counts in full, apart from an excess of up to about 0.01: 12.3 gives 13,
    // 12.005 gives 12.
    const int Kilo = int(Ganz) + ((Gewicht - Ganz) <= 0.01 ? 0 : 1);
    const QVariantMap Werte{{"Kurier", Kurier},
                            {"Land", PreisLand(V.LiefLand)},
                            {"Produkt", ProduktId},
                            {"Zone", "%" + Zone + "%"},
                            {"Gewicht", Gewicht}};
    auto Binde = [&Werte](TQuery &Q) {
        for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it)
            Q.ParamByName(it.key()).SetValue(it.value());
    };
    const QString Bedingung = " WHERE KurierId = :Kurier AND Land = :Land AND Produkt = :Produkt"
                              " AND Zone LIKE :Zone AND VonKg < :Gewicht";
    TQuery &Q = TmpQuery;
    double Summe = 0;
    try {
        // every step below the weight: its per-kg part up to the weight and its lump sum
        Bereite(Q, {"SELECT VonKg, BisKg, PreisKg, Pauschale FROM PreisTab", Bedingung, " ORDER BY VonKg"});
        Binde(Q);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            const double BisKg = Q.FieldByName("BisKg").AsFloat();
            const double PreisKg = Q.FieldByName("PreisKg").AsFloat();
            // Each kilo takes the rate of the step it falls in. With steps 0 to 10 at 1.00 and 10
            // to 50 at 0.50, a weight of 12.3 counts 10 kilos at 1.00 and 3 at 0.50, together
            // 11.50. The lump sum of each step reached is added on top.
            for (int i = int(Q.FieldByName("VonKg").AsFloat()); i < Kilo && i < BisKg; ++i)
                Summe += PreisKg;
            const double Pauschale = Q.FieldByName("Pauschale").AsFloat();
            if (Pauschale > 0)
                Summe += Pauschale;
        }
        Q.Close();
        // the surcharges of the weight's own step
        Bereite(Q, {"SELECT * FROM PreisTab", Bedingung, " AND BisKg >= :Gewicht"});
        Binde(Q);
        Q.Open();
        // The lower bound is exclusive and the upper one inclusive, so 10 kg belongs to the step 0
        // to 10. Without such a row the sum of the steps stands without surcharges.
        if (!Q.Eof()) {
            const QStringList Aufschlaege{"Linie", "Clearing", "Ausliefern"};
            for (const QString &Spalte : Aufschlaege) {
                const QString Text = Q.FieldByName(Spalte).AsString();
                if (!Text.contains(QLatin1Char('%')))
                    Summe += BetragAusText(Text);
            }
            if (V.Art2 == 1)
                Summe += Q.FieldByName("Samstag").AsFloat();
            else if (V.Art2 == 2)
                Summe += Q.FieldByName("Sonntag").AsFloat();
            else if (V.Art2 == 3)
                Summe += Q.FieldByName("Feiertag").AsFloat();
            for (int i = 1; i <= 5; ++i) {
                const TField *T = Q.FindField("Termin" + QString::number(i));
                const TField *P = Q.FindField("TerminPreis" + QString::number(i));
                if (!T || !P)
                    break; // an older table without the later deadline pairs
                // A deadline surcharge needs an exact match; a deadline in between gets none, and
                // 0 marks an empty pair.
                if (T->AsInteger() > 0 && T->AsInteger() == Termin)
                    Summe += P->AsFloat();
            }
            for (const QString &Spalte : Aufschlaege) {
                const QString Text = Q.FieldByName(Spalte).AsString();
                // The percentages build on each other in column order: from 100.00, a Linie of
                // "10%" gives 110.00, and a Clearing of "5%" then adds 5.50 to make 115.50.
                if (Text.contains(QLatin1Char('%')))
                    Summe += RoundDezimal(Summe * BetragAusText(Text) / 100, 2);
            }
        }
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen in der Preistabelle:\r\n" + e.Message(), mtError, mbCancel);
        return Ergebnis;
    }
    // The fee for value shipments comes after the percentages, so they do not raise it.
    if (Kurier == KurierQov && IsProduktWert(V.SendArtNr))
        Summe += GetWertSendungGebuehr(V.GefahrDM);
    // An empty zone makes the LIKE pattern match any zone text, so the sum means nothing and 0 is
    // returned instead.
    Ergebnis = Zone.isEmpty() ? 0 : Summe;
    return Ergebnis;
}

void TDM::GetProduktName(int Kurier, int ProduktId, QString &Name)
{
    // This text stays if the product is not found or the read fails.
    Name = QStringLiteral("???");
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT ProduktName FROM Produkte", " WHERE KurierID = :Kurier AND ProduktID = :Produkt"});
        Q.ParamByName("Kurier").SetAsInteger(Kurier);
        Q.ParamByName("Produkt").SetAsInteger(ProduktId);
        Q.Open();
        if (!Q.Eof())
            Name = Q.FieldByName("ProduktName").AsString();
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
}

QString TDM::GetProduktName(int Kurier, int ProduktId)
{
    QString Name;
    GetProduktName(Kurier, ProduktId, Name);
    return Name;
}
