// Partner-carrier routing of a destination: which carriers serve it, which
// station or line of a carrier delivers it, how that station is named and
// reached, the carrier's zone and the station's own number at the carrier.
//
// Postcodes of the partner tables are texts and compared as texts: a German
// postcode must have five characters for the range lookups.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "base/NV_Div.h"
#include "data/KurierCodes.h"
#include "data/QovDivTexte.h"
#include "data/SqlAdapt.h"
#include "data/Globals.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"

namespace {

// Prepares "SELECT <Spalten> FROM <Tabelle>" for the rows of the country whose
// range PLZVon..PLZBis holds the postcode. Tabelle and Spalten are fixed names.
void BereiteBereich(TQuery &Q, const QString &Spalten, const QString &Tabelle, const QString &Land,
                    const QString &Plz)
{
    // Table and column names cannot be bound, so they are joined into the text; the country and
    // postcode are bound. The range is compared as text: "01067" lies between "01000" and "01999",
    // but "1067" sorts behind both. The caller still has to open and close the query.
    Bereite(Q, {"SELECT " + Spalten + " FROM " + Tabelle, " WHERE Land = :Land", " AND PLZVon <= :Plz",
                " AND PLZBis >= :Plz"});
    Q.ParamByName("Land").SetAsString(Land);
    Q.ParamByName("Plz").SetAsString(Plz);
}

// A text as a whole number; 0 when it is none.
int ZahlOderNull(const QString &Text)
{
    // " 042 " gives 42 and "A12" gives 0, the value that stands for no station in
    // GetZielKurierRouting.
    bool Ok = false;
    const int n = Text.trimmed().toInt(&Ok);
    return Ok ? n : 0;
}

// The key of a partner station in StationExt: the routing text up to its first
// blank for ETL and ILO, the routing text itself for trans-o-flex, otherwise the
// formatted station number; NCL keys are station codes, turned into numbers.
QString KurierStatSchluessel(TDM &Dm, int Kurier, int StatNr, const QString &StatText)
{
    QString Schluessel;
    if (Kurier == KurierETL || Kurier == KurierILO) {
        // A routing text "123 Nord" gives the key "123".
        Schluessel = StatText.trimmed();
        const int Blank = Schluessel.indexOf(QLatin1Char(' '));
        if (Blank >= 0)
            Schluessel = Schluessel.left(Blank);
        Schluessel = Schluessel.trimmed();
    } else if (Kurier == KurierTrans) {
        Schluessel = StatText;
    } else {
        Schluessel = FmtStatNr(StatNr, Kurier);
    }
    // This lookup runs on TmpQuery, so callers must have the key before they prepare that query
    // for their own statement. A code that is not found comes back as it is and serves as the key.
    if (Kurier == KurierNCL) {
        QString Nr;
        Dm.GetKurierStatNr(Schluessel, Nr);
        Schluessel = Nr;
    }
    return Schluessel;
}

} // namespace

// Station 0 with an empty Routing means that the carrier does not serve the destination;
// GetKurierMaske relies on this. It works on QueryStation, apart from the TmpQuery used by the
// other lookups, and takes the first row found.
void TDM::GetZielKurierRouting(int &Station, QString &Routing, const QString &Plz, const QString &Land, int Kurier)
{
    Station = 0;
    Routing.clear();
    // Restores a lost leading zero, "1067" to "01067", without which the text ranges would miss.
    // Only the country code "D" exactly as written gets this.
    const QString P = (Land == QLatin1String("D")) ? Plz.rightJustified(5, QLatin1Char('0')) : Plz;
    TQuery &Q = QueryStation;
    try {
        if (IstGleicherKurier(Kurier, KurierQov)) {
            Station = GetStation(Land, P);
        } else if (IstGleicherKurier(Kurier, KurierHsp)) {
            BereiteBereich(Q, "ZielKurier", "HspPLZ", Land, P);
            Q.Open();
            if (!Q.Eof())
                Station = Q.FieldByName("ZielKurier").AsInteger();
        } else if (IstGleicherKurier(Kurier, KurierETL)) {
            BereiteBereich(Q, "Routing", "EtlPLZ", Land, P);
            Q.Open();
            if (!Q.Eof()) {
                Routing = Q.FieldByName("Routing").AsString();
                // The station is taken only if the whole start of the text is numeric: "123 Nord"
                // gives 123, "12A" gives 0. The routing text is kept in both cases.
                const QString Teil = Routing.left(3);
                Station = IstZiffernString(Teil) ? Teil.toInt() : 0;
            }
        } else if (IstGleicherKurier(Kurier, KurierILO)) {
            BereiteBereich(Q, "Routing", "IloPLZ", Land, P);
            Q.Open();
            if (!Q.Eof()) {
                Routing = Q.FieldByName("Routing").AsString();
                // Unlike ETL, ILO picks the digits out of the first three characters, so "A12"
                // gives 12 and "1B2" gives 12 as well.
                QString Ziffern;
                for (const QChar c : Routing.left(3))
                    if (IsZahlString(QString(c)))
                        Ziffern += c;
                Station = ZahlOderNull(Ziffern);
            }
        } else if (IstGleicherKurier(Kurier, KurierNCL)) {
            BereiteBereich(Q, "Routing", "NCLPLZ", Land, P);
            Q.Open();
            if (!Q.Eof())
                Station = Q.FieldByName("Routing").AsInteger();
        } else if (IstGleicherKurier(Kurier, KurierKEP)) {
            BereiteBereich(Q, "Station", "KEPPLZ", Land, P);
            Q.Open();
            if (!Q.Eof())
                Station = ZahlOderNull(Q.FieldByName("Station").AsString());
            // KEP answers with a number alone, so GetKurierRoutingText shows the station for it.
            Routing.clear();
        } else if (IstGleicherKurier(Kurier, KurierTrans)) {
            BereiteBereich(Q, "StatID, Routing", "TransPLZ", Land, P);
            Q.Open();
            if (!Q.Eof()) {
                Station = Q.FieldByName("StatID").AsInteger();
                Routing = Q.FieldByName("Routing").AsString();
            }
        } else if (IstGleicherKurier(Kurier, KurierDeKu)) {
            // The two comparisons together leave only rows with exactly this postcode; this table
            // is not searched by ranges. Its countries are looked up in the form that
            // LandKennzToISO returns.
            Bereite(Q, {"SELECT Depot, Routing FROM DeKuRouting", " WHERE Land = :Land", " AND PLZ <= :Plz",
                        " AND PLZ >= :Plz"});
            Q.ParamByName("Land").SetAsString(LandKennzToISO(Land));
            Q.ParamByName("Plz").SetAsString(P);
            Q.Open();
            if (!Q.Eof()) {
                Station = ZahlOderNull(Q.FieldByName("Depot").AsString());
                Routing = Q.FieldByName("Routing").AsString();
            }
        } else if (IstGleicherKurier(Kurier, KurierUPS)) {
            // UPS needs no table: each destination gets the same answer, so GetKurierMaske counts
            // it as serving them all.
            Station = 1;
            Routing = QStringLiteral("UPS");
        }
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der Routinginformationen von\r\nKurier: " + GetKurierName(Kurier, true) +
                           "\r\nDestination: " + Land + "-" + Plz + "\r\n" + e.Message(),
                       mtError, mbCancel);
    }
}

void TDM::GetKurierRoutingText(QString &KurierName, QString &Routing, int Kurier, const QString &Land,
                               const QString &Plz, bool LangerName)
{
    int Station = 0;
    GetZielKurierRouting(Station, Routing, Plz, Land, Kurier);
    // Without a routing text the station number takes its place, filled up to three digits: 7
    // becomes "007". A destination that is not served shows "000".
    if (Routing.isEmpty())
        Routing = QStringLiteral("%1").arg(Station, 3, 10, QLatin1Char('0'));
    KurierName = GetKurierName(Kurier, LangerName);
}

// Returns the carriers of Maske that serve the destination as bits of one number. Only carriers in
// KurierListe are considered. If bits 2, 4 and 8 are asked for and only 2 and 8 find a station,
// the result is 10.
int TDM::GetKurierMaske(int Maske, const QString &Land, const QString &Plz)
{
    int Ergebnis = 0;
    for (const KurierRec &k : KurierListe) {
        if ((k.KuNr & Maske) == 0)
            continue;
        // The own network counts as serving each destination and needs no lookup.
        if (k.KuNr == KurierQov) {
            Ergebnis |= k.KuNr;
            continue;
        }
        int Station = 0;
        QString Routing;
        GetZielKurierRouting(Station, Routing, Plz, Land, k.KuNr);
        // The text has to be tested too, since ETL and ILO can return a routing text with station
        // 0.
        if (Station > 0 || !Routing.isEmpty())
            Ergebnis |= k.KuNr;
    }
    return Ergebnis;
}

int TDM::GetEinzelKurierFuerPlz(const QString &Land, const QString &Plz)
{
    const int Maske = GetKuriereFuerPlz(Land, Plz);
    // A mask with a single carrier is that carrier's number, so it can be returned directly. 0
    // stands for no carrier as well as for several.
    return GetKurierAnzahl(Maske) == 1 ? Maske : 0;
}

void TDM::GetKurierStatName(int Kurier, int StatNr, const QString &StatText, bool MitName, QString &Text)
{
    QString Nummer = FmtStatNr(StatNr, Kurier);
    QString Name = MitName ? QStringLiteral("???") : QString();
    // no carrier first: a carrier bit of a carrier that is not loaded is 0 as well
    if (Kurier <= 0) {
        // Without a carrier, station -1 stands for international; any other number keeps the
        // defaults.
        if (StatNr == -1) {
            if (MitName) {
                Nummer.clear();
                Name = QStringLiteral("International");
            } else {
                Nummer = QStringLiteral("INT");
            }
        }
    } else if (Kurier == KurierQov) {
        // With the name asked for, the own network shows the name alone, otherwise the number
        // alone.
        if (MitName) {
            Nummer.clear();
            GetStatName(StatNr, Name);
        }
    } else if (Kurier == KurierUPS) {
        // UPS shows its name whether or not MitName is set, as there is no station to name.
        Nummer.clear();
        Name = QStringLiteral("UPS");
    } else {
        // The key comes before the query is prepared because for NCL it runs a statement on
        // TmpQuery itself. It is bound as text, since for some carriers it is part of a routing
        // text.
        const QString Schluessel = KurierStatSchluessel(*this, Kurier, StatNr, StatText);
        TQuery &Q = TmpQuery;
        try {
            Bereite(Q, {"SELECT StatNr, StatName FROM StationExt", " WHERE KurierID = :Kurier",
                        " AND StatNr = :StatNr"});
            Q.ParamByName("Kurier").SetAsInteger(Kurier);
            Q.ParamByName("StatNr").SetAsString(Schluessel);
            Q.Open();
            if (!Q.Eof()) {
                // The number as stored in the table replaces the formatted one, so the text shows
                // the key under which the station was found.
                Nummer = Q.FieldByName("StatNr").AsString();
                if (MitName)
                    Name = Q.FieldByName("StatName").AsString();
            }
            Q.Close();
        } catch (const EDatabaseError &) {
            Q.Close();
        }
    }
    // Number "012" and name "Nord" give "012 Nord"; if one of them is empty, no stray blank is
    // left.
    Text = (Nummer + (Nummer.isEmpty() ? QString() : QStringLiteral(" ")) + Name).trimmed();
}

void TDM::GetKurierStatTelFax(int Kurier, int StatNr, const QString &StatText, const QString &TelText,
                              const QString &FaxText, QString &Text)
{
    QString Telefon, Fax;
    // The own stations have their own lookups, the partners are read from StationExt. Without a
    // carrier both numbers stay empty and so does Text.
    if (Kurier == KurierQov) {
        GetStatTelefon(StatNr, Telefon);
        GetStatFax(StatNr, Fax);
    } else if (Kurier > 0) {
        const QString Schluessel = KurierStatSchluessel(*this, Kurier, StatNr, StatText);
        TQuery &Q = TmpQuery;
        try {
            Bereite(Q, {"SELECT StatTelefon, StatFax FROM StationExt", " WHERE KurierID = :Kurier",
                        " AND StatNr = :StatNr"});
            Q.ParamByName("Kurier").SetAsInteger(Kurier);
            Q.ParamByName("StatNr").SetAsString(Schluessel);
            Q.Open();
            if (!Q.Eof()) {
                Telefon = Q.FieldByName("StatTelefon").AsString();
                Fax = Q.FieldByName("StatFax").AsString();
            }
            Q.Close();
        } catch (const EDatabaseError &) {
            Q.Close();
        }
    }
    // Each part brings its own leading comma, so the result can be put straight behind a station
    // name. With only a fax number 200 and FaxText "Fax" it is ", Fax 200"; with neither number it
    // is empty.
    Text.clear();
    if (!Telefon.trimmed().isEmpty())
        Text += ", " + TelText + " " + Telefon;
    if (!Fax.trimmed().isEmpty())
        Text += ", " + FaxText + " " + Fax;
}

void TDM::GetKurierStatNr(const QString &Kennung, QString &StatNr)
{
    // The code itself is the answer if no station has it or the read fails, so the result need not
    // be a number.
    StatNr = Kennung;
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT StatNr FROM StationExt", " WHERE KurierID = :Kurier", " AND StatKennung = :Kennung"});
        Q.ParamByName("Kurier").SetAsInteger(KurierNCL);
        // Codes are looked up with at least three characters, "7" as "007". The fallback above
        // keeps the text without the added zeros.
        Q.ParamByName("Kennung").SetAsString(Kennung.rightJustified(3, QLatin1Char('0')));
        Q.Open();
        if (!Q.Eof())
            StatNr = Q.FieldByName("StatNr").AsString();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der NCL Stationskennung:\r\n" + e.Message(), mtError, mbOK);
    }
}

void TDM::GetNCLStatKennung(const QString &StatNr, QString &Kennung)
{
    // The way back from GetKurierStatNr, with the same filling up to three characters and the same
    // fallback to the text passed in.
    Kennung = StatNr;
    TQuery &Q = TmpQuery;
    try {
        Bereite(Q, {"SELECT StatKennung FROM StationExt", " WHERE KurierID = :Kurier", " AND StatNr = :StatNr"});
        Q.ParamByName("Kurier").SetAsInteger(KurierNCL);
        Q.ParamByName("StatNr").SetAsString(StatNr.rightJustified(3, QLatin1Char('0')));
        Q.Open();
        if (!Q.Eof())
            Kennung = Q.FieldByName("StatKennung").AsString();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der NCL Stationsnummer:\r\n" + e.Message(), mtError, mbOK);
    }
}

int TDM::GetHspStation(int Kurier, const QString &Land, const QString &Plz)
{
    // Only this carrier has such a station; for the others, for an unknown postcode and after an
    // error the result is 0.
    if (Kurier != KurierHsp)
        return 0;
    int Station = 0;
    TQuery &Q = TmpQuery;
    try {
        // Reads the same table rows as GetZielKurierRouting, but the column HspStation instead of
        // ZielKurier. The postcode is not filled up here, so a German one must already come with
        // five characters.
        BereiteBereich(Q, "HspStation", "HspPLZ", Land, Plz);
        Q.Open();
        if (!Q.Eof())
            Station = Q.FieldByName("HspStation").AsInteger();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der Hestrup-PLZ:\r\n" + e.Message(), mtError, mbOK);
        Station = 0;
    }
    return Station;
}

void TDM::GetKepLinie(const QString &Land, const QString &Plz, QString &Linie)
{
    // Linie stays empty if no range holds the postcode or the read fails. As in GetHspStation, the
    // postcode is used as passed.
    Linie.clear();
    TQuery &Q = TmpQuery;
    try {
        BereiteBereich(Q, "Linie", "KEPPLZ", Land, Plz);
        Q.Open();
        if (!Q.Eof())
            Linie = Q.FieldByName("Linie").AsString();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der Kep-Linie:\r\n" + e.Message(), mtError, mbOK);
    }
}

void TDM::GetKurierKundenNr(int Kurier, QString &Nummer)
{
    Nummer.clear();
    QString Spalte;
    // The own network takes its number from EigeneStatNr and leaves Spalte empty, which skips the
    // query below. For the partners Spalte names the field of SettingExt that holds the number,
    // FeldWert02 for Hsp and FeldWert01 for the others.
    if (Kurier == KurierQov) {
        Nummer = QString::number(EigeneStatNr);
    } else if (Kurier == KurierHsp) {
        Spalte = QStringLiteral("FeldWert02");
    } else if (Kurier == KurierETL || Kurier == KurierILO || Kurier == KurierNCL || Kurier == KurierKEP ||
               Kurier == KurierTrans || Kurier == KurierDeKu || Kurier == KurierUPS) {
        Spalte = QStringLiteral("FeldWert01");
    } else {
        // An unknown carrier leaves before the number is filled up, so its result is empty and not
        // "000".
        return;
    }
    if (!Spalte.isEmpty()) {
        TQuery &Q = TmpQuery;
        try {
            // The column name is joined into the statement; it can only be one of the two fixed
            // names set above.
            Bereite(Q, {"SELECT " + Spalte + " AS KundenNr FROM SettingExt", " WHERE KurierID = :Kurier"});
            Q.ParamByName("Kurier").SetAsInteger(Kurier);
            Q.Open();
            if (!Q.Eof())
                Nummer = Q.FieldByName("KundenNr").AsString();
            Q.Close();
        } catch (const EDatabaseError &e) {
            Q.Close();
            ShowMessageBox("Fehler beim Lesen der Fremd-Einstellungen:\r\n" + e.Message(), mtError, mbOK);
        }
    }
    // Short numbers are filled up, "42" to "042". A known carrier without an entry, or one whose
    // entry could not be read, therefore gives "000".
    Nummer = Nummer.rightJustified(3, QLatin1Char('0'));
}

QString TDM::GetKurierKundenNr(int Kurier)
{
    QString Nummer;
    GetKurierKundenNr(Kurier, Nummer);
    return Nummer;
}

void TDM::GetNCLZone(const QString &Land, const QString &Plz, QString &Zone)
{
    // An empty zone means no hit or a failed read. SucheProdukt then searches without a zone
    // condition, and GetPreisTabPreis returns 0 for it.
    Zone.clear();
    TQuery &Q = TmpQuery;
    try {
        BereiteBereich(Q, "Zone", "NCLPLZ", Land, Plz);
        Q.Open();
        if (!Q.Eof()) {
            const int z = Q.FieldByName("Zone").AsInteger();
            // Zones 1 and 2 are passed on, and any other value in the table becomes "9".
            Zone = (z == 1 || z == 2) ? QString::number(z) : QStringLiteral("9");
        }
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen der NCL-Zone:\r\n" + e.Message(), mtError, mbCancel);
    }
}

void TDM::GetDeKuZone(const QString &Land, const QString &Plz, QString &Zone)
{
    Zone.clear();
    // The country is converted first, because the postcode format, the choice of statement and the
    // table lookup all go by the converted code.
    const QString L = LandKennzToISO(Land);
    const QString P = FmtPlzDE(L, Plz);
    TQuery &Q = TmpQuery;
    try {
        // German postcodes must match exactly. For other countries the next higher entry counts,
        // so a row covers the postcodes up to its own: with entries 1999 and 2999, postcode 2500
        // takes the row of 2999. Behind the last entry there is no hit.
        if (L == QLatin1String("D"))
            Bereite(Q, {"SELECT Zone, Insel FROM DeKuRouting", " WHERE Land = :Land", " AND PLZ = :Plz"});
        else
            Bereite(Q, {"SELECT Zone, Insel FROM DeKuRouting", " WHERE Land = :Land",
                        " AND PLZ = (SELECT MIN(PLZ) FROM DeKuRouting", "  WHERE Land = :Land AND PLZ >= :Plz)"});
        Q.ParamByName("Land").SetAsString(L);
        Q.ParamByName("Plz").SetAsString(P);
        Q.Open();
        if (!Q.Eof()) {
            const QString Buchstabe = Q.FieldByName("Zone").AsString().trimmed().toUpper();
            // The island mark is tested first and overrides the letter: a row with zone A and
            // Insel 1 gives "4". Letters other than A to D, and an empty one, give "3".
            if (Q.FieldByName("Insel").AsInteger() == 1)
                Zone = QStringLiteral("4");
            else if (Buchstabe == QLatin1String("A") || Buchstabe == QLatin1String("B"))
                Zone = QStringLiteral("1");
            else if (Buchstabe == QLatin1String("C") || Buchstabe == QLatin1String("D"))
                Zone = QStringLiteral("2");
            else
                Zone = QStringLiteral("3");
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        // No message appears here, unlike in GetNCLZone; the caller sees just the empty zone.
        Q.Close();
    }
}

// The zone comes from the postcode for the own network, NCL and DeKu, and from the country and
// EKPreis for Hsp, ETL, KEP, Trans and ILO. UPS, no carrier and unknown carriers get a fixed zone.
// For the price-based carriers EKPreis has to be worked out beforehand, as GetVorgangZone does.
void TDM::GetKurierZone(int Kurier, const QString &Land, double EKPreis, const QString &Plz, QString &Zone)
{
    // no carrier first: a carrier bit of a carrier that is not loaded is 0 as well
    if (Kurier <= 0)
        Zone = QStringLiteral("2");
    else if (Kurier == KurierQov)
        Zone = QString::number(GetQOVZone(Land, Plz));
    else if (Kurier == KurierHsp)
        Zone = GetHspZone(Land, EKPreis);
    else if (Kurier == KurierETL)
        Zone = GetETLZone(Land, EKPreis);
    else if (Kurier == KurierNCL)
        GetNCLZone(Land, Plz, Zone);
    else if (Kurier == KurierKEP)
        Zone = GetKEPZone(Land, EKPreis);
    else if (Kurier == KurierTrans)
        Zone = GetTransZone(Land, EKPreis);
    else if (Kurier == KurierILO)
        Zone = GetILOZone(Land, EKPreis);
    else if (Kurier == KurierDeKu)
        GetDeKuZone(Land, Plz, Zone);
    else if (Kurier == KurierUPS)
        Zone = QStringLiteral("1");
    else
        Zone = QStringLiteral("2");
}

void TDM::GetVorgangZone(int Kurier, const TVorgang &Vorgang, QString &Zone, bool Lieferung)
{
    // The values are read from a copy, so Zone may refer to a text of the same order without
    // changing what is read here.
    const TVorgang V = Vorgang;
    // Lieferung switches country, postcode, time and date together, so the zone is never worked
    // out from a mix of both sides. SucheProdukt asks for the delivery side.
    const QString Land = Lieferung ? V.LiefLand : V.Land;
    const QString Plz = Lieferung ? V.LiefPlz : V.PLZ;
    const int Zeit = Lieferung ? V.LiefZeitBis : V.ZeitBis;
    const QDateTime Datum = Lieferung ? V.LiefDatAv : V.DatumAv;
    // The own network's zone depends on the destination alone, so it leaves before a partner price
    // is looked up.
    if (Kurier == KurierQov) {
        Zone = QString::number(GetQOVZone(Land, Plz));
        return;
    }
    // The price has to come first, since GetKurierZone derives the zone of several partners from
    // it.
    const double Preis = GetPartnerPreis(Kurier, Land, Plz, Datum, Zeit, V.SendArtNr);
    GetKurierZone(Kurier, Land, Preis, Plz, Zone);
}
