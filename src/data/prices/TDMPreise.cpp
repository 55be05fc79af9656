// Price-side lookups of the data module: carrier settings, zones and
// delivering stations of a destination.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "records/Kuriere.h"
#include "platform/db/Dataset.h"

#include <QHash>

// Looks up courier settings and postcode data in the database and turns the rows into zones,
// stations, tours and courier masks. The postcode methods normalise the country, let PlzWert
// convert the postcode, and query either a domestic or a foreign table, with "D" as the domestic
// case. Several methods share TmpQuery, so each one closes it on success and on failure alike.
// Station lookups go through a per-thread cache that is tied to the connection and a transaction
// mark. Failure handling differs: some methods show a message, some return a default, and Get_Zone
// passes the exception on.
void TDM::GetSettingExtWert(int Kurier, int n, QString &Wert)
{
    Wert.clear();
    TQuery &Q = TmpQuery;
    try {
        // The column number is padded to two digits, so n = 3 reads FeldWert03. A column name
        // cannot be bound as a parameter, hence the concatenation.
        Bereite(Q, {"SELECT FeldWert" + QStringLiteral("%1").arg(n, 2, 10, QChar('0')) + " AS Wert " +
                    " FROM SettingExt" + " WHERE KurierID = :KurierID"});
        Q.ParamByName("KurierID").SetAsInteger(Kurier);
        Q.Open();
        if (!Q.Eof())
            Wert = Q.FieldByName("Wert").AsString();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        Wert.clear();
        ShowMessageBox("Fehler beim Stöbern in SettingExt:\r\n" + e.Message(), mtError, mbCancel);
    }
}

// Gives an empty string both for a missing row and after a reported database error, so callers
// cannot tell the two apart.
QString TDM::GetSettingExtWert(int Kurier, int n)
{
    QString Wert;
    GetSettingExtWert(Kurier, n, Wert);
    return Wert;
}

// A failed query, for instance because the table does not exist, counts as "no routing" and is not
// reported.
bool TDM::ExistsDeKuRouting()
{
    TQuery &Q = LocalQuery;
    try {
        Bereite(Q, {"SELECT COUNT(*) AS Anzahl FROM DeKuRouting"});
        Q.Open();
        const bool Ergebnis = !Q.Eof() && Q.FieldByName("Anzahl").AsInteger() > 0;
        Q.Close();
        return Ergebnis;
    } catch (const std::exception &) {
        Q.Close();
        return false;
    }
}

// Returns -1 for empty input, an unusable postcode, a missing row or a zone above 8. Unlike the
// station lookup it does not trim the country, so " D" would query PLZStatA.
int TDM::Get_Zone(const QString &Land, const QString &Plz)
{
    if (Land.isEmpty() || Plz.isEmpty())
        return -1;
    const QString L = Land.toUpper();
    QVariant PlzW;
    if (!PlzWert(L, Plz, PlzW))
        return -1;
    TQuery &Q = TmpQuery;
    int Zone = -1;
    try {
        Bereite(Q, {"Select Zone From " + QString(L == "D" ? "PLZStat" : "PLZStatA"),
                    "Where (Land = :Land) And", "(PLZ = :PLZ)"});
        Q.ParamByName("Land").SetAsString(L);
        Q.ParamByName("PLZ").SetValue(PlzW);
        Q.Open();
        if (!Q.Eof())
            Zone = Q.FieldByName("Zone").AsInteger();
        Q.Close();
    } catch (const EDatabaseError &) {
        // Close the shared query before the exception leaves, because the caller has to handle the
        // error.
        Q.Close();
        throw;
    }
    return Zone > 8 ? -1 : Zone;
}

namespace {
// The answers of the delivering station's lookup within the running
// transaction, while it does not write the postcode tables: an import asks
// for the same postcodes line after line.
struct TLiefStationen {
    QString Verbindung;
    TChangeMark Stand;
    QHash<QString, QPair<int, int>> Antworten; // country and postcode -> station and tour
};
// One cache per thread, so access needs no lock.
thread_local TLiefStationen GemerkteLiefStationen;

// Names both tables because a cached answer may come from either: PlzStat for domestic, PlzStatA
// for foreign destinations.
TChangeMark PlzStand(const QString &Verbindung)
{
    static const QStringList Tabellen{QStringLiteral("PlzStat"), QStringLiteral("PlzStatA")};
    return TransactionMark(Verbindung, Tabellen);
}
} // namespace

// The lookup itself; Gelesen is false when the database could not answer.
static int LiesLiefStation(TDM &Dm, const QString &Land, const QString &Plz, int &Tour, bool &Gelesen)
{
    Tour = -1;
    Gelesen = true;
    const QString L = Land.trimmed().toUpper();
    const bool Inland = (L == "D");
    QVariant PlzW;
    // An unusable postcode is -1 at home, while abroad it falls back to station 335 with tour 0.
    // Gelesen stays true, so this answer may be cached.
    if (!PlzWert(L, Plz, PlzW))
        return Inland ? -1 : (Tour = 0, 335);
    TQuery &Q = Dm.QueryPlzStat;
    int Station = -1;
    bool Gefunden = false;
    // Station and tour alone; a table without the tour column is read whole
    const auto Lies = [&](const QString &Spalten) {
        if (Inland)
            Bereite(Q, {"Select " + Spalten + " From PlzStat", "Where Plz = :PLZ"});
        else
            Bereite(Q, {"Select " + Spalten + " From PlzStatA", "Where (Land = :Land) And", "(Plz = :PLZ)"});
        // The domestic statement has no :Land parameter, so it is bound for foreign countries
        // only.
        if (!Inland)
            Q.ParamByName("Land").SetAsString(L);
        Q.ParamByName("PLZ").SetValue(PlzW);
        Q.Open();
    };
    try {
        // The inner try covers only the narrow select. If that fails, the whole row is read
        // instead, and an error in this second attempt reaches the outer handler.
        try {
            Lies(QStringLiteral("Station, Tour"));
        } catch (const EDatabaseError &) {
            Q.Close();
            Lies(QStringLiteral("*"));
        }
        if (!Q.Eof()) {
            Gefunden = true;
            const TField &S = Q.FieldByName("Station");
            // An empty station field becomes -1, which keeps it distinct from a stored number.
            Station = S.AsString().trimmed().isEmpty() ? -1 : S.AsInteger();
            // a table without the tour column gives -1
            const TField *T = Q.FindField("Tour");
            Tour = (!T || T->AsString().trimmed().isEmpty()) ? -1 : T->AsInteger();
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
        Gelesen = false;
    }
    // Abroad, a missing row, a station of 0 or less and a failed read all end at station 335, tour
    // 0. After a failed read Gelesen is false, which keeps this substitute out of the cache.
    if (!Inland && (!Gefunden || Station <= 0)) {
        Station = 335;
        Tour = 0;
    }
    if (Inland && !Gefunden)
        Tour = -1;
    return Station;
}

// Answers from the cache when the mark allows it, otherwise reads the table through
// LiesLiefStation.
int TDM::GetLiefStation(const QString &Land, const QString &Plz, int &Tour)
{
    Tour = -1;
    if (Land.isEmpty() || Plz.isEmpty())
        return -1;
    TLiefStationen &G = GemerkteLiefStationen;
    const TChangeMark Stand = PlzStand(DatabaseTWName);
    // Without a valid mark nothing can vouch for older answers, so the cache is dropped and
    // neither read nor filled in this call.
    if (!Stand.Valid) {
        G = {};
    } else if (G.Verbindung != DatabaseTWName || !(G.Stand == Stand)) {
        // A different connection or a changed mark makes all stored answers obsolete. They must be
        // cleared together with the update of the mark.
        G.Verbindung = DatabaseTWName;
        G.Stand = Stand;
        G.Antworten.clear();
    }
    // The separator keeps pairs apart that would otherwise join to the same text, such as "A" +
    // "B1" and "AB" + "1".
    const QString Schluessel = Land + QChar(0x1f) + Plz;
    if (Stand.Valid) {
        const auto It = G.Antworten.constFind(Schluessel);
        if (It != G.Antworten.constEnd()) {
            Tour = It->second;
            return It->first;
        }
    }
    bool Gelesen = false;
    const int Station = LiesLiefStation(*this, Land, Plz, Tour, Gelesen);
    // Destinations without a station are remembered too, but a failed read is not, so the next
    // call tries again.
    if (Stand.Valid && Gelesen)
        G.Antworten.insert(Schluessel, {Station, Tour});
    return Station;
}

// The first positive value wins, QOVZone before Zone: with QOVZone 0 and Zone 3 the result is 3.
// If neither is positive, "D" gets 2 and other countries 0. Empty input gives 0 even for "D".
int TDM::GetQOVZone(const QString &Land, const QString &Plz)
{
    const QString L = Land.trimmed().toUpper();
    if (L.isEmpty() || Plz.trimmed().isEmpty())
        return 0;
    QString Tabelle;
    GetPlzTabelle(L, Tabelle);
    QVariant PlzW;
    int Zone = 0;
    if (PlzWert(L, Plz, PlzW)) {
        for (const QString Spalte : {"QOVZone", "Zone"}) {
            TQuery &Q = TmpQuery;
            try {
                Bereite(Q, {"SELECT " + Spalte + " AS Wert FROM " + Tabelle, "WHERE Land = :Land AND PLZ = :PLZ"});
                Q.ParamByName("Land").SetAsString(L);
                Q.ParamByName("PLZ").SetValue(PlzW);
                Q.Open();
                if (!Q.Eof())
                    Zone = Q.FieldByName("Wert").AsInteger();
                Q.Close();
            } catch (const EDatabaseError &e) {
                Q.Close();
                ShowMessageBox("Fehler beim Ermitteln der " + Spalte + ":\r\n" + e.Message(), mtError, mbCancel);
                // After the message the loop goes on, so a failure on QOVZone still leaves Zone to
                // be tried.
                Zone = 0;
            }
            if (Zone > 0)
                return Zone;
        }
    }
    return L == "D" ? 2 : 0;
}

// The result is a bit mask of couriers. At home it is the stored value alone; abroad, routed
// partners are added to it.
int TDM::GetKuriereFuerPlz(const QString &Land, const QString &Plz)
{
    const QString L = Land.trimmed().toUpper();
    QString Tabelle;
    GetPlzTabelle(L, Tabelle);
    QVariant PlzW;
    int Maske = 0;
    bool Gefunden = false;
    if (!Tabelle.isEmpty() && PlzWert(L, Plz, PlzW)) {
        TQuery &Q = TmpQuery;
        try {
            Bereite(Q, {"SELECT Kuriere FROM " + Tabelle, "WHERE Land = :Land AND PLZ = :PLZ"});
            Q.ParamByName("Land").SetAsString(L);
            Q.ParamByName("PLZ").SetValue(PlzW);
            Q.Open();
            if (!Q.Eof()) {
                Gefunden = true;
                Maske = Q.FieldByName("Kuriere").AsInteger();
            }
            Q.Close();
        } catch (const EDatabaseError &) {
            Q.Close();
            Gefunden = false;
            Maske = 0;
        }
    }
    if (L == QLatin1String("D")) {
        // Only an existing row without couriers triggers the request to the user. A missing row or
        // a failed query returns 0 silently.
        if (Gefunden && Maske == 0)
            ShowMessageBox("Bitte tragen Sie einen gültigen Kurier für\r\nLand " + L + ", PLZ " + Plz + " ein !",
                           mtInformation, mbOK);
        return Maske;
    }
    // abroad: every partner that routes the destination, and always the own network
    if (!(EigeneStatNr == 330 && Gefunden)) {
        for (const KurierRec &k : KurierListe) {
            // Its bit is set in the return value anyway, so no routing lookup is needed.
            if (k.KuNr == KurierQov)
                continue;
            int Station = 0;
            QString Routing;
            GetZielKurierRouting(Station, Routing, Plz, L, k.KuNr);
            // KuNr serves directly as the bit: a mask of 4 and a courier with KuNr 2 give 6.
            if (Station > 0)
                Maske |= k.KuNr;
        }
    }
    return Maske | KurierQov;
}
