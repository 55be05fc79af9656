// Partner purchase prices, the delivery-time windows of the partner carriers,
// the German Letter limits and qualification, and whether an order still
// waits for its pick-up.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/KurierCodes.h"
#include "data/QovDivTexte.h"
#include "data/SqlAdapt.h"
#include "data/SqlTools.h"
#include "data/prices/PreisLauf.h"
#include "data/prices/UProduktDaten.h"
#include "records/Kuriere.h"
#include "records/PreisInfo.h"
#include "records/UProdukt.h"
#include "records/VorgangRec.h"

#include <algorithm>

namespace {

// Service bits a German Letter may carry.
constexpr int GermanLetterSonderMaske = 0xA6;

// The partner table of a carrier with a price or a delivery window, and its name in messages.
bool PartnerTabelle(int Kurier, QString &Tabelle, QString &Name)
{
    if (Kurier == KurierETL) {
        Tabelle = QStringLiteral("EtlPLZ");
        Name = QStringLiteral("ETL");
    } else if (Kurier == KurierILO) {
        Tabelle = QStringLiteral("IloPLZ");
        Name = QStringLiteral("ILO");
    } else if (Kurier == KurierKEP) {
        Tabelle = QStringLiteral("KepPLZ");
        Name = QStringLiteral("KEP");
    } else {
        // Callers rely on this false to tell the carrier has no partner table; Tabelle and Name
        // then stay as they were.
        return false;
    }
    return true;
}

// The hour in the first two characters of a text such as "0900".
bool StundeAusText(const QString &Text, int &Stunde)
{
    // "0900" gives "09" and so 9, but "9:00" gives "9:", which is no number. In that case Stunde
    // keeps its old value and the caller has to use its own default.
    bool Ok = false;
    const int h = Text.trimmed().left(2).toInt(&Ok);
    if (Ok)
        Stunde = h;
    return Ok;
}

// The counterpart of StundeAusText for date-time columns. Minutes are dropped, so 09:45 gives 9;
// an invalid value returns false and leaves Stunde untouched.
bool StundeAusZeit(const TField &Feld, int &Stunde)
{
    const QDateTime Zeit = Feld.AsDateTime();
    if (!Zeit.isValid())
        return false;
    Stunde = Zeit.time().hour();
    return true;
}

} // namespace

// Looks the price up in the carrier's postcode ranges; KurierTrans and KurierUPS get a flat 1.0. A
// result of 0 can mean a carrier without a price, no matching range or a failed query, so callers
// can't tell these apart.
double TDM::GetPartnerPreis(int Kurier, const QString &Land, const QString &Plz, const QDateTime & /*LiefDatum*/,
                            int /*LiefZeit*/, int /*Produkt*/)
{
    QString Tabelle, Name;
    if (PartnerTabelle(Kurier, Tabelle, Name)) {
        double Preis = 0;
        TQuery &Q = TmpQuery;
        try {
            // A table name can't be bound as a parameter, so it is joined into the text. It comes
            // only from the fixed names in PartnerTabelle, while Land and Plz are bound.
            Bereite(Q, {"SELECT Preis FROM " + Tabelle, " WHERE Land = :Land", " AND PLZVon <= :Plz",
                        " AND PLZBis >= :Plz"});
            Q.ParamByName("Land").SetAsString(Land);
            Q.ParamByName("Plz").SetAsString(Plz);
            Q.Open();
            if (!Q.Eof())
                Preis = Q.FieldByName("Preis").AsFloat();
            // TmpQuery is shared with other methods here, and GetGermanLetterProdukte gives up
            // with 0 while it is open. Every path therefore has to close it.
            Q.Close();
        } catch (const EDatabaseError &e) {
            Q.Close();
            ShowMessageBox("Fehler bei der Preisermittlung für " + Name + ":\r\n" + e.Message(), mtError, mbOK);
            Preis = 0;
        }
        return Preis;
    }
    if (Kurier == KurierTrans || Kurier == KurierUPS)
        return 1.0;
    return 0;
}

// Stunde1 and Stunde2 are in-out: they keep the caller's values when the carrier has no table, no
// row matches or the query fails, so the caller must fill them first. Only a database error
// returns false; "nothing found" still returns true.
bool TDM::GetKurierLieferZeitFenster(int &Stunde1, int &Stunde2, int Kurier, const QString &Land,
                                     const QString &Plz)
{
    QString Tabelle, Name, Spalte1, Spalte2;
    const bool IstDeKu = (Kurier == KurierDeKu);
    if (IstDeKu) {
        Tabelle = QStringLiteral("DeKuRouting");
        Name = QStringLiteral("DeKu");
        Spalte1 = QStringLiteral("NormTermin");
        Spalte2 = QStringLiteral("MinTermin");
    } else if (PartnerTabelle(Kurier, Tabelle, Name)) {
        if (Kurier == KurierKEP) {
            Spalte1 = QStringLiteral("Normal");
            Spalte2 = QStringLiteral("LieferZeit");
        } else {
            Spalte1 = QStringLiteral("LiefZeitBis1");
            Spalte2 = QStringLiteral("LiefZeitBis2");
        }
    } else {
        return true;
    }
    // DeKu and KEP keep their hours as text, the other two partners as date-time values. This
    // picks the matching reader for both columns below.
    const bool AlsText = IstDeKu || Kurier == KurierKEP;
    TQuery &Q = TmpQuery;
    try {
        if (IstDeKu) {
            // DeKuRouting is searched by one exact postcode instead of a range, so country and
            // postcode must first be brought into the form its rows are compared with.
            const QString L = LandKennzToISO(Land);
            Bereite(Q, {"SELECT NormTermin, MinTermin FROM DeKuRouting", " WHERE Land = :Land", " AND PLZ = :Plz"});
            Q.ParamByName("Land").SetAsString(L);
            Q.ParamByName("Plz").SetAsString(FmtPlzDE(L, Plz));
        } else {
            Bereite(Q, {"SELECT " + Spalte1 + ", " + Spalte2 + " FROM " + Tabelle, " WHERE Land = :Land",
                        " AND PLZVon <= :Plz", " AND PLZBis >= :Plz"});
            Q.ParamByName("Land").SetAsString(Land);
            Q.ParamByName("Plz").SetAsString(Plz);
        }
        Q.Open();
        if (!Q.Eof()) {
            const TField &F1 = Q.FieldByName(Spalte1);
            const TField &F2 = Q.FieldByName(Spalte2);
            int h1 = 0, h2 = 0;
            const bool Ok1 = AlsText ? StundeAusText(F1.AsString(), h1) : StundeAusZeit(F1, h1);
            // An unreadable first hour counts as 17. An unreadable second hour takes over the
            // first, so "1200" with an empty second column gives the window 12 to 12.
            Stunde1 = Ok1 ? h1 : 17;
            const bool Ok2 = AlsText ? StundeAusText(F2.AsString(), h2) : StundeAusZeit(F2, h2);
            Stunde2 = Ok2 ? h2 : Stunde1;
        }
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler bei der Terminermittlung für " + Name + ":\r\n" + e.Message(), mtError, mbOK);
        return false;
    }
    return true;
}

// Compares the order's delivery hour with the carrier's window and offers to move it to the
// earliest possible hour. False comes back only when the user cancels; a failed window query lets
// the order pass. V.LiefZeitBis changes only after a Yes.
bool TDM::PruefeKurierLieferZeit(TVorgang &V)
{
    int NeueStunde = V.LiefZeitBis;
    double Preis = GetPartnerPreis(V.KurierId, V.LiefLand, V.LiefPlz, V.LiefDatAv, V.LiefZeitBis, V.SendArtNr);
    int Zone = 0;
    try {
        Zone = (V.KurierId > KurierQov) ? Get_Zone(V.LiefLand, V.LiefPlz) : GetQOVZone(V.LiefLand, V.LiefPlz);
    } catch (const EDatabaseError &) {
        // A failed zone lookup doesn't stop the check; the product code is then determined with
        // zone -1.
        Zone = -1;
    }
    // A local copy, so the call below can't alter the weight stored in the order.
    double Gewicht = V.Gewicht;
    const QString Code = GetKurierProduktCode(V.KurierId, V.SendArtNr, Gewicht, NeueStunde, Preis,
                                              V.LiefDatAv.date(), V.LiefLand, V.Anzahl, Zone, V.LaengeCM,
                                              V.BreiteCM, V.HoeheCM);
    // Both hours start at the order's own hour. For a carrier without a window they stay equal to
    // it, neither comparison below is true, and no question appears.
    int Stunde1 = V.LiefZeitBis;
    int Stunde2 = V.LiefZeitBis;
    if (!GetKurierLieferZeitFenster(Stunde1, Stunde2, V.KurierId, V.LiefLand, V.LiefPlz))
        return true;
    if (V.KurierId == KurierKEP) {
        // A code that isn't a number becomes 0 and matches none of the three. For codes 2, 3 and 5
        // the hour held in NeueStunde after the product lookup replaces the window from the table.
        const int k = Code.toInt();
        if (k == 2 || k == 3 || k == 5)
            Stunde1 = Stunde2 = NeueStunde;
    }
    const int t = V.LiefZeitBis;
    if (t > Stunde1)
        return true;
    // With Stunde1 = 12 and Stunde2 = 9, an order for 13 has already passed above, one for 10
    // passes without a question, and one for 8 brings up the dialog.
    if (t < Stunde2) {
        const QString h2 = QString::number(Stunde2);
        const int Antwort = ShowMessageBox(
            "Die eingegebene Lieferzeit liegt bei " + QString::number(t) + ":00h" + ", " + "\r\n" + "der Kurier " +
                GetKurierName(V.KurierId, false) + " liefert aber " + "frühestens" + " um " + h2 + ":00h" + " !" +
                "\r\n\r\n" + "Wählen Sie 'Ja', um die Zeit jetzt auf " + h2 + ":00h" + " zu setzen oder" + "\r\n" +
                "wählen Sie 'Ignorieren', um die Lieferzeit " + "trotzdem stehen zu lassen oder" + "\r\n" +
                "wählen Sie 'Abbruch', um die Zeit manuell zu korrigieren.",
            mtConfirmation, mbYes | mbIgnore | mbCancel);
        if (Antwort == mrYes) {
            V.LiefZeitBis = Stunde2;
            return true;
        }
        return Antwort != mrCancel;
    }
    return true;
}

// Delivers the limits for one letter product. While GermanLetterAktiv is false they are fixed;
// otherwise they come from the customer's row in Rabatte, or from Preise when FaNr is 0 or less.
// Land is an output and is "D" on every path.
void TDM::GetGermanLetterGrenzen(int FaNr, int Produkt, QString &Land, double &MaxGewicht, int &Termin,
                                 int &MaxAnzahl)
{
    Land = QStringLiteral("D");
    if (!GermanLetterAktiv()) {
        Termin = GLZeit;
        MaxGewicht = 0.75;
        MaxAnzahl = 1;
        return;
    }
    // The list price is the fallback. It is replaced only by a row that exists, can be read and
    // has a name in GLNameZ1; a database error keeps it without a message.
    GermanLetterSettingRec Rec = GermanLetterListenpreis;
    TQuery &Q = TmpQuery;
    try {
        if (FaNr > 0) {
            Bereite(Q, {"SELECT * FROM Rabatte", " WHERE FaNr = :FaNr", " AND Land = :Land"});
            Q.ParamByName("FaNr").SetAsInteger(FaNr);
        } else {
            Bereite(Q, {"SELECT * FROM Preise", " WHERE Land = :Land"});
        }
        Q.ParamByName("Land").SetAsString(QStringLiteral("D"));
        Q.Open();
        GermanLetterSettingRec Zeile;
        if (!Q.IsEmpty() && ReadGermanLetterSetting(Q, Zeile, false) && !Zeile.GLNameZ1.isEmpty())
            Rec = Zeile;
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
    // Product 5 uses the Z1 values and any other number the ZX values. PruefeGermanLetterGrenzen
    // passes only 5 or 9.
    if (Produkt == 5) {
        Termin = Rec.GLTerminZ1;
        MaxGewicht = Rec.GLGewichtZ1;
        MaxAnzahl = Rec.GLAnzahlZ1;
    } else {
        Termin = Rec.GLTerminZX;
        MaxGewicht = Rec.GLGewichtZX;
        MaxAnzahl = Rec.GLAnzahlZX;
    }
}

// Decides whether an order qualifies as a German Letter. On success Produkt and Stunde receive the
// letter product and its hour; if only the limits fail, Stunde becomes LiefZeit. The earlier exits
// leave both untouched, so callers preset them.
bool TDM::PruefeGermanLetterGrenzen(const QString &Land, const QString &Plz, int FaNr, int Sonderleistung, int Art2,
                                    int &Produkt, int &Stunde, const GermanLetterSettingRec &Settings, int LiefZeit,
                                    int Anzahl, double Gewicht, const QString &AuftrNr)
{
    if (Art2 != 0)
        return false;
    // The mask leaves only the service bits a letter may not carry. 0x06 leaves 0 and passes, 0x09
    // leaves 0x09 and is refused, unless the settings allow all services.
    if (!Settings.glAlleSonderLstg && static_cast<int32_t>(Sonderleistung & ~GermanLetterSonderMaske) > 0)
        return false;
    if (Produkt >= 0x8000)
        return false;
    switch (Produkt) {
    case 1: case 2: case 3: case 4: case 7: case 8:
        return false;
    default:
        break;
    }
    PaketInfoRec Info;
    // With package data present, the larger of two volume weights, from the CM and the Ist
    // dimensions, also enters the weight. Gewicht is a by-value parameter, so this affects only
    // the comparison below.
    if (GetPaketInfo(Info, AuftrNr, 1)) {
        const int Divisor = GetVolumenDivisor(AuftrNr, Land, 0);
        const double Typ = BerechneVolumenGewicht(Info.LaengeCM, Info.BreiteCM, Info.HoeheCM, Divisor);
        const double Ist = BerechneVolumenGewicht(Info.LaengeIst, Info.BreiteIst, Info.HoeheIst, Divisor);
        Gewicht = RoundMax(Gewicht, std::max(Typ, Ist));
    }
    int GlProdukt = 5;
    // Without a ZX name in the list price, product 5 applies in every zone. With one, zone 1 gives
    // 5 and zones 2 to 4 give 9; other zones, and the -1 of a failed lookup, disqualify the order.
    if (!GermanLetterListenpreis.GLNameZX.isEmpty()) {
        int Zone = -1;
        try {
            Zone = Get_Zone(Land, Plz);
        } catch (const EDatabaseError &) {
            Zone = -1;
        }
        if (Zone == 1)
            GlProdukt = 5;
        else if (Zone >= 2 && Zone <= 4)
            GlProdukt = 9;
        else
            return false;
    }
    QString GlLand;
    double MaxGewicht = 0;
    int Termin = 0, MaxAnzahl = 0;
    GetGermanLetterGrenzen(FaNr, GlProdukt, GlLand, MaxGewicht, Termin, MaxAnzahl);
    // Weight and count limits are inclusive, and the requested hour must not be earlier than the
    // letter's. With Termin 12 an order for 17 qualifies and Stunde becomes 12, while an order for
    // 10 does not.
    const bool Ok = (Land == GlLand) && Gewicht <= MaxGewicht && LiefZeit >= Termin && Anzahl <= MaxAnzahl;
    if (Ok) {
        Produkt = GlProdukt;
        Stunde = Termin;
    } else {
        Stunde = LiefZeit;
    }
    return Ok;
}

bool TDM::PruefeGermanLetter(const QString &Land, const QString &Plz, const QString &AuftrNr, double Gewicht,
                             int Anzahl, int LiefZeit, int &Produkt, int Art2, int Sonderleistung, int FaNr)
{
    TPreisInfo Info;
    bool IstKunde = false;
    GetPreisInfo(Info, IstKunde, Land, FaNr);
    int Termin = LiefZeit;
    if (!PruefeGermanLetterGrenzen(Land, Plz, FaNr, Sonderleistung, Art2, Produkt, Termin, Info.GermanLetter,
                                   LiefZeit, Anzahl, Gewicht, AuftrNr))
        return false;
    // Meeting the limits is not enough: the letter's hour must equal the requested one, and a
    // later request counts only with OptPellwig. Produkt may already hold the letter product when
    // this returns false.
    return LiefZeit == Termin || (OptPellwig && LiefZeit >= Termin);
}

// Switches an order to or from a German Letter. The result tells whether the caller may go on, not
// whether anything changed; it is false only when the user cancels the question.
bool TDM::PruefeGermanLetterWechsel(TVorgang &V)
{
    bool Ergebnis = true;
    TPreisInfo Info;
    bool IstKunde = false;
    GetPreisInfo(Info, IstKunde, V.LiefLand, V.FaNr);
    int Produkt = V.SendArtNr;
    int Termin = V.LiefZeitBis;
    bool Ok = PruefeGermanLetterGrenzen(V.LiefLand, V.LiefPlz, V.FaNr, V.Sonderleistung, V.Art2, Produkt, Termin,
                                        Info.GermanLetter, V.LiefZeitBis, V.Anzahl, V.Gewicht, V.AuftrNr);
    // An order for 12 fails against a letter hour of 17. Testing it again as a 17 order finds out
    // whether moving the hour would help; Termin is then 17 and the question below can offer the
    // move.
    if (!Ok && !OptPellwig && V.LiefZeitBis == 12) {
        if (PruefeGermanLetterGrenzen(V.LiefLand, V.LiefPlz, V.FaNr, V.Sonderleistung, V.Art2, Produkt, Termin,
                                      Info.GermanLetter, 17, V.Anzahl, V.Gewicht, V.AuftrNr))
            Ok = true;
    }
    // Nothing to do when the product stays the same and already agrees with the check result.
    if (Produkt == V.SendArtNr && Ok == IsProduktLetter(V.SendArtNr))
        return Ergebnis;
    if (Ok) {
        // With OptPellwig a later hour is kept: for an order at 17 and a letter hour of 12, Termin
        // becomes 17 and the switch happens without a question.
        if (OptPellwig && V.LiefZeitBis > Termin)
            Termin = V.LiefZeitBis;
        bool Anwenden = false;
        if (V.LiefZeitBis == Termin) {
            Anwenden = true;
        } else if (GermanLetterAktiv() && (Termin == 12 || Termin == 17) &&
                   (V.LiefZeitBis == 12 || V.LiefZeitBis == 17)) {
            const int Antwort = ShowMessageBox(
                "Wenn die Lieferzeit von " + QString::number(V.LiefZeitBis) + "h auf " + QString::number(Termin) +
                    "h verschoben wird," + "\r\n" + "Kann aus diesem Auftrag ein " + GetSendArtName(Produkt) +
                    " werden." + "\r\n\r\n" + "Soll ich diese Änderung jetzt durchführen ?",
                mtConfirmation, mbYes | mbNo | mbCancel);
            if (Antwort == mrYes)
                Anwenden = true;
            else if (Antwort != mrNo)
                Ergebnis = false;
        }
        // The order takes on the letter's terms: RechEmpf survives only if glUnfrei allows it, and
        // services outside the mask are removed unless all are allowed.
        if (Anwenden) {
            V.LiefZeitBis = Termin;
            V.SendArtNr = Produkt;
            V.Art2 = 0;
            V.RechEmpf = V.RechEmpf && Info.GermanLetter.glUnfrei;
            if (!Info.GermanLetter.glAlleSonderLstg)
                V.Sonderleistung &= GermanLetterSonderMaske;
        }
    } else if (IsProduktLetter(V.SendArtNr)) {
        // A letter that no longer qualifies falls back to product 0; the user is told but not
        // asked.
        V.SendArtNr = 0;
        ShowMessageBox("Das Produkt wurde auf " + GetSendArtName(0) + " geändert !", mtInformation, mbOK);
    }
    return Ergebnis;
}

bool TDM::VorgangNeuAnzeigen() { return false; }

// Returns the configured letter products joined by OR: 5, 9, or 13 for both. 5 and 9 share the
// lowest bit, so a test for one of them has to compare the whole value, not just a nonzero AND.
int TDM::GetGermanLetterProdukte()
{
    if (!GermanLetterAktiv())
        return 5;
    TQuery &Q = TmpQuery;
    // The shared query is in use elsewhere, and preparing it here would disturb that result, so 0
    // is returned without a message.
    if (Q.Active())
        return 0;
    int Ergebnis = 0;
    try {
        Bereite(Q, {"SELECT GLNameZ1, GLNameZX FROM Preise", " WHERE Land = \"D\""});
        Q.Open();
        if (!Q.Eof()) {
            if (!Q.FieldByName("GLNameZ1").AsString().trimmed().isEmpty())
                Ergebnis |= 5;
            if (!Q.FieldByName("GLNameZX").AsString().trimmed().isEmpty())
                Ergebnis |= 9;
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
        Ergebnis = 0;
    }
    // A failed query also ends up here, because the handler resets the result to 0.
    if (Ergebnis == 0)
        ShowMessageBox("Bevor Sie German Letter bearbeiten können,\r\nmüssen Sie das Produkt im Menü\r\n"
                       "Einstellungen | Preise\r\nkonfigurieren !",
                       mtInformation, mbOK);
    return Ergebnis;
}

bool TDM::IsAbholungOffen(const TVorgang &Vorgang)
{
    const TVorgang V = Vorgang;
    if (ThisScanExists(2, V.AuftrNr))
        return false;
    // V.Land is optional and counts only when filled; either country being foreign is enough.
    const bool Ausland = IstAusland(V.LiefLand) || (!V.Land.trimmed().isEmpty() && IstAusland(V.Land));
    const bool Eigenes = (V.KurierId == KurierQov) && IsEigenesGebiet(V.AuftrNr);
    // Such orders are open only through their order date: one dated the 3rd is still open on the
    // 3rd and closed from the 4th.
    if ((Ausland || Eigenes) && Heute() > V.AuftrDat.date())
        return false;
    // If KurierMaske contains all bits of KurierKEP, a scan of type 1 closes the pick-up too,
    // whatever carrier the order itself has.
    if ((KurierKEP & KurierMaske) == KurierKEP && ThisScanExists(1, V.AuftrNr))
        return false;
    return true;
}
