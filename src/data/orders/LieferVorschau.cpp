#include "data/orders/LieferVorschau.h"

#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/QovDivTexte.h"
#include "data/exchange/AsciiFelder.h"
#include "platform/db/Dataset.h"
#include "platform/db/PositionalWrite.h"
#include "records/VorgangRec.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>
#include <iterator>

using namespace SqlRun;

namespace LieferVorschau {

namespace {

enum TTabelle { tScanDat, tLiefern, tPaketInfo, tVorgang, tBemerkung, tAnzahl };

// The tables by TTabelle, and last none (the writes of statements whose table is not known).
const TMarkTables *Tabellen()
{
    static const TMarkTables T[tAnzahl + 1] = {
        TMarkTables({QStringLiteral("ScanDat")}), TMarkTables({QStringLiteral("Liefern")}),
        TMarkTables({QStringLiteral("PaketInfo")}), TMarkTables({QStringLiteral("Vorgang")}),
        TMarkTables({QStringLiteral("ScanBemerkung")}), TMarkTables()};
    return T;
}

TChangeMark Marke(const QString &Verbindung, int t) { return TransactionMark(Verbindung, Tabellen()[t]); }

TChangeMark MarkeOhneTabelle(const QString &Verbindung) { return TransactionMark(Verbindung, Tabellen()[tAnzahl]); }

// Every table's mark, and last the one without a table.
using TMarken = TChangeMark[tAnzahl + 1];
void Marken(const QString &Verbindung, TMarken &M) { TransactionMarks(Verbindung, Tabellen(), tAnzahl + 1, M); }

struct TScan {
    int PaketNr = 0, Id = 0, Art = INT_MIN;
};
struct TLiefern {
    int PaketNr = 0;
    TLiefernZeile Zeile;
};
struct TScanMitFeldern {
    int PaketNr = 0, Art = INT_MIN;
    TScanZeile Zeile;
};

// What was read of one consignment.
struct TEintrag {
    QString AuftrNr;        // as asked
    bool Verbraucht = false; // booked since
    QVector<TScan> Scans;    // in number order
    QVector<TLiefern> Lief;  // in Nr order
    QVector<PaketInfoRec> Pakete;
    TVorgangGewicht Vorgang;
    // read for scan lines (LiesScans) only
    QVector<TScanMitFeldern> ScanZeilen; // in number order
    bool MitVorgang = false; // the order was found
    bool Gedruckt = false;
};

struct TStand {
    bool Aktiv = false;
    QString Verbindung;
    TChangeMark Stand[tAnzahl];
    bool Ok[tAnzahl] = {false, false, false, false, false};
    TChangeMark OhneTabelle;
    // the consignments read ahead, as asked, and where their entries are
    std::vector<TEintrag> Eintraege;
    QHash<QString, int> Index;
    int Aktuell = -1; // the entry of the running booking
    // remarks: the highest scan number when read, the remarks of higher
    // numbers then, and the new scans booked since
    int ScanGrenze = 0;
    QSet<int> Verwaist, NeueScans;
    // read for scan lines (LiesScans) only
    bool FuerScans = false;
    QSet<int> Arten; // the scan kinds read
    // Kept from batch to batch (Lies) while only bookings wrote to a table:
    // ranges of numbers in which it had no rows (sorted, apart), and the
    // consignments booked since the first of them (their rows it may have now).
    QVector<QPair<QString, QString>> Leer[tAnzahl];
    QSet<QString> Gebucht;
};
thread_local TStand G;

// Whether the table had no rows of the number when a range was read and no
// booking of it followed.
bool OhneZeilen(const TStand &S, int t, const QString &AuftrNr)
{
    const auto &L = S.Leer[t];
    // the last range beginning at or before the number
    const auto it = std::upper_bound(L.begin(), L.end(), AuftrNr,
                                     [](const QString &a, const QPair<QString, QString> &r) { return a < r.first; });
    return it != L.begin() && AuftrNr <= std::prev(it)->second && !S.Gebucht.contains(AuftrNr);
}

// Whether a range without rows of the table overlaps the one from Von to Bis.
bool LeerImBereich(const TStand &S, int t, const QString &Von, const QString &Bis)
{
    const auto &L = S.Leer[t];
    // the first range ending at or after Von
    const auto it = std::lower_bound(L.begin(), L.end(), Von,
                                     [](const QPair<QString, QString> &r, const QString &a) { return r.second < a; });
    return it != L.end() && it->first <= Bis;
}

// Adds a range without rows, joined with those it overlaps.
void MerkeLeer(TStand &S, int t, const QString &Von, const QString &Bis)
{
    constexpr int Hoechstens = 64;
    auto &L = S.Leer[t];
    QPair<QString, QString> Neu{Von, Bis};
    QVector<QPair<QString, QString>> Rest;
    for (const auto &r : std::as_const(L)) {
        if (r.second < Neu.first || Neu.second < r.first)
            Rest.append(r);
        else
            Neu = {std::min(r.first, Neu.first), std::max(r.second, Neu.second)};
    }
    Rest.insert(std::lower_bound(Rest.begin(), Rest.end(), Neu), Neu);
    if (Rest.size() > Hoechstens) // the table's knowledge starts anew
        Rest = {Neu};
    L = std::move(Rest);
}

// The entry of a consignment read ahead in S, or none.
TEintrag *Eintrag(TStand &S, const QString &AuftrNr)
{
    if (S.Aktuell >= 0 && S.Eintraege[size_t(S.Aktuell)].AuftrNr == AuftrNr)
        return &S.Eintraege[size_t(S.Aktuell)];
    const auto it = S.Index.constFind(AuftrNr);
    return it == S.Index.constEnd() ? nullptr : &S.Eintraege[size_t(*it)];
}

// A number as a server's collation may compare it: without trailing blanks, in one case.
QString Vergleichbar(const QString &a)
{
    qsizetype n = a.size();
    while (n > 0 && a.at(n - 1) == u' ')
        --n;
    return a.left(n).toCaseFolded();
}

// The entries for the consignments asked (the first of each number, blank ones
// left out, as those that a collation may take for another number asked: the
// database answers for them).
void Eintraege(TStand &S, const QStringList &AuftrNr, QStringList &Keys)
{
    QHash<QString, QString> Schreibung;
    QSet<QString> Zweideutig;
    for (const QString &a : AuftrNr) {
        const QString v = Vergleichbar(a);
        const auto it = Schreibung.constFind(v);
        if (it == Schreibung.constEnd())
            Schreibung.insert(v, a);
        else if (*it != a)
            Zweideutig.insert(v);
    }
    for (const QString &a : AuftrNr)
        if (!a.trimmed().isEmpty() && !S.Index.contains(a) && (Zweideutig.isEmpty() || !Zweideutig.contains(Vergleichbar(a)))) {
            S.Index.insert(a, int(S.Eintraege.size()));
            S.Eintraege.push_back(TEintrag());
            S.Eintraege.back().AuftrNr = a;
            Keys << a;
        }
}

// The consignment's rows read ahead when those of table t stand for the database now.
const TEintrag *Gilt(const QString &Verbindung, int t, const QString &AuftrNr)
{
    if (!G.Aktiv || !G.Ok[t] || G.Verbindung != Verbindung)
        return nullptr;
    const TEintrag *E = Eintrag(G, AuftrNr);
    if (!E || E->Verbraucht)
        return nullptr;
    const TChangeMark m = Marke(Verbindung, t);
    return m.Valid && m == G.Stand[t] ? E : nullptr;
}

constexpr int Block = 200; // consignments per statement

using TReihe = QVector<QVariant>;

// "(?, ?, ...)" of n parameters.
QString InListe(int n)
{
    QStringList P;
    for (int k = 0; k < n; ++k)
        P << QStringLiteral("?");
    return QStringLiteral("(") + P.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The reading statements, each prepared once per connection.
TPositionalWrite &Lesende(const QString &Sql)
{
    thread_local QHash<QString, std::shared_ptr<TPositionalWrite>> Alle;
    std::shared_ptr<TPositionalWrite> &L = Alle[Sql];
    if (!L)
        L = std::make_shared<TPositionalWrite>(Sql);
    return *L;
}

// The number of rows of the table whose consignment number lies between the
// two (at most Grenze).
qint64 ZeilenZwischen(const QString &Verbindung, const QString &Tabelle, const QString &Von, const QString &Bis,
                      qint64 Grenze)
{
    const auto Zahl = Lesende(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + Tabelle +
                              QStringLiteral(" WHERE AuftrNr >= ? AND AuftrNr <= ? LIMIT ?)"))
                          .Read(Verbindung, {Von, Bis, Grenze});
    return Zahl.empty() || Zahl.front().isEmpty() ? Grenze : FieldLargeInt(Zahl.front().at(0));
}

// A part of the keys read with one statement per table: by their range, or by
// the keys themselves (an IN list).
struct TTeil {
    int Anfang = 0, Ende = 0;
    bool Bereich = false;  // the orders' rows read by the range
    bool Sortiert = false; // keys sorted as the database compares them: other tables' rows counted in the range first
    qint64 Auftraege = 0;  // the orders in the range (Bereich)
};

// The smallest part read by a range of its own.
constexpr int KleinsterTeil = 25;

// The parts of the keys: without ranges, blocks of Block keys as given. By
// ranges (sorted keys, see NachBereich): a range that holds few orders besides
// those asked for is read as one part; one that holds many is halved, down to
// parts of KleinsterTeil keys that are read by their keys.
void Teile(const QString &Verbindung, const QStringList &Keys, bool NachBereich, QVector<TTeil> &Liste)
{
    if (!NachBereich) {
        for (int Anfang = 0; Anfang < Keys.size(); Anfang += Block)
            Liste.append({Anfang, std::min<int>(Anfang + Block, int(Keys.size())), false, false, 0});
        return;
    }
    const std::function<void(int, int)> Teilen = [&](int Anfang, int Ende) {
        const int n = Ende - Anfang;
        if (n > Block) {
            Teilen(Anfang, Anfang + Block);
            Teilen(Anfang + Block, Ende);
            return;
        }
        const qint64 Auftraege = ZeilenZwischen(Verbindung, QStringLiteral("Vorgang"), Keys.at(Anfang), Keys.at(Ende - 1),
                                                2 * qint64(n) + 1);
        if (Auftraege <= 2 * qint64(n))
            Liste.append({Anfang, Ende, true, true, Auftraege});
        else if (n <= KleinsterTeil)
            Liste.append({Anfang, Ende, false, true, 0});
        else {
            Teilen(Anfang, Anfang + n / 2);
            Teilen(Anfang + n / 2, Ende);
        }
    };
    Teilen(0, int(Keys.size()));
}

// A statement of the read-ahead: Kopf + the condition on Spalte (the
// consignment number, the rows' first column) + Rest; Tabelle is the table
// whose rows of the numbers it reads.
struct TLesen {
    QString Tabelle, Kopf, Spalte, Rest;
    int Index = -1; // the TTabelle whose empty ranges count (-1: none)
};

// Runs the statement for the keys from Anfang to Ende (at most Block) by an
// IN list of 25, 50, 100 or Block "?", filled up with the last key; a row
// whose number is not one asked for (a server's collation) clears Ok.
void LiesNachKeys(TStand &S, const QStringList &Keys, int Anfang, int Ende, const TLesen &L,
                  const std::function<void(TEintrag &, const TReihe &)> &Zeile, bool &Ok)
{
    const int n = Ende - Anfang;
    int Groesse = Block;
    for (const int g : {KleinsterTeil, 2 * KleinsterTeil, 4 * KleinsterTeil})
        if (n <= g && g < Groesse)
            Groesse = g;
    TReihe W(Groesse);
    for (int k = 0; k < Groesse; ++k)
        W[k] = Keys.at(std::min<int>(Anfang + k, Ende - 1));
    TPositionalWrite &NachKeys = Lesende(L.Kopf + L.Spalte + QStringLiteral(" IN ") + InListe(Groesse) + L.Rest);
    for (const TReihe &R : NachKeys.Read(S.Verbindung, W)) {
        if (TEintrag *E = Eintrag(S, FieldText(R.at(0))))
            Zeile(*E, R);
        else
            Ok = false;
    }
}

// Runs the statement for the keys part by part and gives each row to Zeile
// with the entry of its number (see LiesNachKeys). A part of sorted keys: the
// numbers known to have no rows in the table (OhneZeilen) left out, the rest
// read by their keys; with none known, the table's rows in the part's range
// counted, none read when there are none (the range kept as empty), the range
// read when there are few (the rows of numbers not asked for left out), else
// the part by its keys.
void LiesBloecke(TStand &S, const QStringList &Keys, const QVector<TTeil> &Liste, const TLesen &L,
                 const std::function<void(TEintrag &, const TReihe &)> &Zeile, bool &Ok)
{
    const QString &Verbindung = S.Verbindung;
    Ok = true;
    for (const TTeil &T : Liste) {
        const int n = T.Ende - T.Anfang;
        const bool Auftraege = L.Tabelle == QLatin1String("Vorgang");
        // the numbers of the part not known to have no rows, when some are
        QStringList Offen;
        bool NurOffene = false;
        if (T.Sortiert && L.Index >= 0 && LeerImBereich(S, L.Index, Keys.at(T.Anfang), Keys.at(T.Ende - 1))) {
            for (int k = T.Anfang; k < T.Ende; ++k)
                if (!OhneZeilen(S, L.Index, Keys.at(k)))
                    Offen << Keys.at(k);
            if (Offen.isEmpty())
                continue;
            NurOffene = Offen.size() < n;
        }
        if (NurOffene) {
            LiesNachKeys(S, Offen, 0, int(Offen.size()), L, Zeile, Ok);
            continue;
        }
        if (Auftraege ? T.Bereich : T.Sortiert) {
            const qint64 Grenze = 4 * qint64(n) + 16;
            const qint64 Zeilen =
                Auftraege ? T.Auftraege
                          : ZeilenZwischen(Verbindung, L.Tabelle, Keys.at(T.Anfang), Keys.at(T.Ende - 1), Grenze);
            if (Zeilen == 0) {
                if (T.Sortiert && L.Index >= 0)
                    MerkeLeer(S, L.Index, Keys.at(T.Anfang), Keys.at(T.Ende - 1));
                continue;
            }
            if (Zeilen < Grenze) {
                TPositionalWrite &Bereich = Lesende(L.Kopf + L.Spalte + QStringLiteral(" >= ? AND ") + L.Spalte +
                                                    QStringLiteral(" <= ?") + L.Rest);
                for (const TReihe &R : Bereich.Read(Verbindung, {Keys.at(T.Anfang), Keys.at(T.Ende - 1)}))
                    if (TEintrag *E = Eintrag(S, FieldText(R.at(0))))
                        Zeile(*E, R);
                continue;
            }
        }
        LiesNachKeys(S, Keys, T.Anfang, T.Ende, L, Zeile, Ok);
    }
}

// Whether the tables' rows of these numbers may be read by ranges: on SQLite,
// where the numbers compare as their bytes (no collation of their own on the
// tables, texts of ASCII only), sorted so. Throws EDatabaseError.
bool NachBereich(TQuery &Q, QStringList &Keys)
{
    if (BackendOf(Q.DatabaseName()) != TDbBackend::SQLite)
        return false;
    for (const QString &k : std::as_const(Keys))
        for (const QChar c : k)
            if (c.unicode() >= 0x80)
                return false;
    // the tables' definitions, read again for another opening of the connection or another schema
    struct TSchema {
        QString Verbindung;
        quint64 Oeffnung = 0;
        qint64 Version = -1;
        bool Eigene = true;
    };
    thread_local TSchema Gelesen;
    const quint64 Oeffnung = MarkeOhneTabelle(Q.DatabaseName()).Connection;
    const auto V = Lesende(QStringLiteral("PRAGMA schema_version")).Read(Q.DatabaseName(), {});
    const qint64 Version = V.empty() || V.front().isEmpty() ? -1 : FieldLargeInt(V.front().at(0));
    if (Oeffnung == 0 || Version < 0)
        return false;
    if (Gelesen.Verbindung != Q.DatabaseName() || Gelesen.Oeffnung != Oeffnung || Gelesen.Version != Version) {
        Oeffne(Q, "SELECT COUNT(*) AS Anzahl FROM sqlite_master WHERE lower(tbl_name) IN ('scandat', 'liefern', "
                  "'paketinfo', 'vorgang') AND instr(upper(sql), 'COLLATE') > 0");
        const bool Eigene = Q.IsEmpty() || Q.FieldByName("Anzahl").AsInteger() != 0;
        Q.Close();
        Gelesen = {Q.DatabaseName(), Oeffnung, Version, Eigene};
    }
    if (Gelesen.Eigene)
        return false;
    std::sort(Keys.begin(), Keys.end());
    return true;
}

// The remarks' bound: the highest scan number now, and the remarks of higher
// numbers (left by scans that went again). Throws EDatabaseError.
void LiesBemerkungsGrenze(TQuery &Q, TStand &S)
{
    Oeffne(Q, "SELECT MAX(ScanDatId) AS Grenze FROM ScanDat");
    S.ScanGrenze = Q.IsEmpty() ? 0 : Q.FieldByName("Grenze").AsInteger();
    Q.Close();
    // on SQLite by the key (station, scan) of each station: its index serves no search by scan alone
    if (BackendOf(Q.DatabaseName()) == TDbBackend::SQLite)
        Oeffne(Q,
               "WITH RECURSIVE Stationen(Nr) AS (SELECT MIN(StationsNr) FROM ScanBemerkung UNION ALL SELECT (SELECT "
               "MIN(StationsNr) FROM ScanBemerkung WHERE StationsNr > Stationen.Nr) FROM Stationen WHERE Stationen.Nr IS "
               "NOT NULL) SELECT B.ScanDatId AS ScanDatId FROM Stationen JOIN ScanBemerkung B ON B.StationsNr = "
               "Stationen.Nr AND B.ScanDatId > :Grenze",
               {{"Grenze", S.ScanGrenze}});
    else
        Oeffne(Q, "SELECT ScanDatId FROM ScanBemerkung WHERE ScanDatId > :Grenze", {{"Grenze", S.ScanGrenze}});
    for (Q.First(); !Q.Eof(); Q.Next())
        S.Verwaist.insert(Q.FieldByName("ScanDatId").AsInteger());
    Q.Close();
    S.Ok[tBemerkung] = true;
}

// A parcel row of the order a from the row's columns at Ab: PaketNr, RefPaketNr,
// Gewicht, LaengeCM, BreiteCM, HoeheCM, LaengeIst, BreiteIst, HoeheIst.
PaketInfoRec PaketZeile(const TReihe &R, int Ab, const QString &a)
{
    PaketInfoRec I;
    I.AuftrNr = a;
    I.PaketNr = int(FieldLargeInt(R.at(Ab)));
    I.RefPaketNr = FieldText(R.at(Ab + 1));
    I.Gewicht = FieldFloat(R.at(Ab + 2));
    I.LaengeCM = int(FieldLargeInt(R.at(Ab + 3)));
    I.BreiteCM = int(FieldLargeInt(R.at(Ab + 4)));
    I.HoeheCM = int(FieldLargeInt(R.at(Ab + 5)));
    I.LaengeIst = int(FieldLargeInt(R.at(Ab + 6)));
    I.BreiteIst = int(FieldLargeInt(R.at(Ab + 7)));
    I.HoeheIst = int(FieldLargeInt(R.at(Ab + 8)));
    return I;
}

// The columns of TLiefernZeile from the row's columns at Ab: Nr, AuftrStatus1,
// FaName, FaPlz, PaketGewicht.
TLiefernZeile LiefernZeile(const TReihe &R, int Ab)
{
    TLiefernZeile Zeile;
    Zeile.Da = true;
    Zeile.Nr = int(FieldLargeInt(R.at(Ab)));
    Zeile.AuftrStatus1 = int(FieldLargeInt(R.at(Ab + 1)));
    Zeile.FaName = FieldText(R.at(Ab + 2));
    Zeile.FaPlz = FieldText(R.at(Ab + 3));
    Zeile.PaketGewicht = FieldFloat(R.at(Ab + 4));
    return Zeile;
}

} // namespace

QString AuftrNrDerZeile(const QString &Zeile)
{
    return GetAsciiFeld(6, Zeile).left(LieferRecBreiten::AuftrNr);
}

int ScanArtDerZeile(const QString &Zeile) { return GetAsciiInt(1, Zeile); }

void Vergiss() { G = TStand(); }

namespace {
// Whether the rows read of table t still stand, by the marks M taken now.
bool TabelleHaelt(const TMarken &M, int t) { return G.Ok[t] && M[t].Valid && M[t] == G.Stand[t]; }
// Whether no table outside the read-ahead's was written since (M taken now).
bool OhneFremdeTabellen(const TMarken &M) { return M[tAnzahl].Valid && M[tAnzahl] == G.OhneTabelle; }
} // namespace

bool Haelt(const QString &Verbindung, const QStringList &AuftrNr)
{
    if (!G.Aktiv || G.FuerScans || G.Verbindung != Verbindung)
        return false;
    TMarken M;
    Marken(Verbindung, M);
    if (!OhneFremdeTabellen(M))
        return false;
    for (int t = 0; t < tAnzahl; ++t)
        if (!TabelleHaelt(M, t))
            return false;
    for (const QString &a : AuftrNr)
        if (!a.trimmed().isEmpty() && !G.Index.contains(a))
            return false;
    return true;
}

void Lies(TDM &Dm, const QStringList &AuftrNr)
{
    TStand Vorher = std::move(G);
    Vergiss();
    const QString Verbindung = Dm.DatabaseTWName;
    TMarken M;
    Marken(Verbindung, M);
    if (!M[tAnzahl].Valid)
        return;
    TStand S;
    QStringList Keys;
    Eintraege(S, AuftrNr, Keys);
    if (Keys.isEmpty())
        return;
    S.Verbindung = Verbindung;
    // the empty ranges of the batch before, while nothing but its bookings wrote to the table since
    if (Vorher.Aktiv && !Vorher.FuerScans && Vorher.Verbindung == Verbindung && M[tAnzahl] == Vorher.OhneTabelle) {
        bool Weiter = false;
        for (const int t : {tScanDat, tLiefern, tPaketInfo})
            if (Vorher.Ok[t] && M[t] == Vorher.Stand[t] && !Vorher.Leer[t].isEmpty()) {
                S.Leer[t] = std::move(Vorher.Leer[t]);
                Weiter = true;
            }
        if (Weiter) {
            S.Gebucht = std::move(Vorher.Gebucht);
            for (const TEintrag &E : Vorher.Eintraege)
                if (E.Verbraucht)
                    S.Gebucht.insert(E.AuftrNr);
        }
    }
    auto Q = EigeneQuery(Dm);
    try {
        QVector<TTeil> Bereiche;
        Teile(Verbindung, Keys, NachBereich(*Q, Keys), Bereiche);
        LiesBloecke(S, Keys, Bereiche,
                    {QStringLiteral("ScanDat"), QStringLiteral("SELECT AuftrNr, Paket_Nr, ScanDatID, ScanArtNr FROM ScanDat WHERE "),
                     QStringLiteral("AuftrNr"), QString(), tScanDat},
                    [&](TEintrag &E, const TReihe &R) {
                        if (R.at(1).isValid()) // a parcel's scan
                            E.Scans.append({int(FieldLargeInt(R.at(1))), int(FieldLargeInt(R.at(2))),
                                            R.at(3).isValid() ? int(FieldLargeInt(R.at(3))) : INT_MIN});
                    },
                    S.Ok[tScanDat]);
        LiesBloecke(S, Keys, Bereiche,
                    {QStringLiteral("Liefern"),
                     QStringLiteral("SELECT AuftrNr, PaketNr, Nr, AuftrStatus1, FaName, FaPlz, PaketGewicht FROM Liefern WHERE "),
                     QStringLiteral("AuftrNr"), QString(), tLiefern},
                    [&](TEintrag &E, const TReihe &R) {
                        if (!R.at(1).isValid())
                            return;
                        TLiefern L;
                        L.PaketNr = int(FieldLargeInt(R.at(1)));
                        L.Zeile = LiefernZeile(R, 2);
                        E.Lief.append(L);
                    },
                    S.Ok[tLiefern]);
        LiesBloecke(S, Keys, Bereiche,
                    {QStringLiteral("PaketInfo"),
                     QStringLiteral("SELECT AuftrNr, PaketNr, RefPaketNr, Gewicht, LaengeCM, BreiteCM, HoeheCM, LaengeIst, "
                                    "BreiteIst, HoeheIst FROM PaketInfo WHERE "),
                     QStringLiteral("AuftrNr"), QString(), tPaketInfo},
                    [&](TEintrag &E, const TReihe &R) { E.Pakete.append(PaketZeile(R, 1, E.AuftrNr)); },
                    S.Ok[tPaketInfo]);
        LiesBloecke(S, Keys, Bereiche,
                    {QStringLiteral("Vorgang"), QStringLiteral("SELECT AuftrNr, Anzahl, Gewicht, HandPreis FROM Vorgang WHERE "),
                     QStringLiteral("AuftrNr"), QString()},
                    [&](TEintrag &E, const TReihe &R) {
                        TVorgangGewicht V;
                        V.Da = true;
                        V.Anzahl = int(FieldLargeInt(R.at(1)));
                        V.Gewicht = FieldFloat(R.at(2));
                        V.HandPreis = FieldFloat(R.at(3));
                        E.Vorgang = V;
                    },
                    S.Ok[tVorgang]);
        // the scans by number, the delivery-list rows by Nr
        for (TEintrag &E : S.Eintraege) {
            std::stable_sort(E.Scans.begin(), E.Scans.end(), [](const TScan &a, const TScan &b) { return a.Id < b.Id; });
            std::stable_sort(E.Lief.begin(), E.Lief.end(),
                             [](const TLiefern &a, const TLiefern &b) { return a.Zeile.Nr < b.Zeile.Nr; });
        }
        LiesBemerkungsGrenze(*Q, S);
    } catch (const EDatabaseError &) {
        // nothing read ahead: every booking asks the database as it would anyway
        Q->Close();
        return;
    }
    Marken(Verbindung, M);
    std::copy(M, M + tAnzahl, S.Stand);
    S.OhneTabelle = M[tAnzahl];
    S.Aktiv = true;
    G = std::move(S);
}

void LiesScans(TDM &Dm, const QStringList &Zeilen)
{
    Vergiss();
    const QString Verbindung = Dm.DatabaseTWName;
    if (!MarkeOhneTabelle(Verbindung).Valid)
        return;
    QStringList AuftrNr;
    QSet<int> Arten;
    for (const QString &Zeile : Zeilen) {
        // the fields as EX4ToLieferRec1 reads them
        const QString Ohne = StripQuotes(Zeile);
        const QString a = GetAsciiFeld(4, Ohne).left(LieferRecBreiten::AuftrNr);
        if (a.trimmed().isEmpty())
            continue;
        Arten.insert(std::min(GetAsciiInt(1, Ohne), 7)); // the kind UpdateVorgangAusLieferRec looks for
        AuftrNr << a;
    }
    TStand S;
    QStringList Keys;
    Eintraege(S, AuftrNr, Keys);
    if (Keys.isEmpty())
        return;
    S.Verbindung = Verbindung;
    S.FuerScans = true;
    S.Arten = Arten;
    // the scans of the kinds of these lines only
    QStringList ArtListe;
    for (const int Art : std::as_const(Arten))
        ArtListe << QString::number(Art);
    auto Q = EigeneQuery(Dm);
    try {
        // which parcels have a scan of those kinds, from the index alone; the
        // rows of the scans found the database gives the line (Scan)
        QVector<TTeil> Bereiche;
        Teile(Verbindung, Keys, NachBereich(*Q, Keys), Bereiche);
        LiesBloecke(S, Keys, Bereiche,
                    {QStringLiteral("ScanDat"), QStringLiteral("SELECT AuftrNr, Paket_Nr, ScanArtNr FROM ScanDat WHERE "),
                     QStringLiteral("AuftrNr"),
                     QStringLiteral(" AND ScanArtNr IN (") + ArtListe.join(QStringLiteral(", ")) + QStringLiteral(")")},
                    [&](TEintrag &E, const TReihe &R) {
                        if (!R.at(1).isValid())
                            return;
                        TScanMitFeldern s;
                        s.PaketNr = int(FieldLargeInt(R.at(1)));
                        s.Art = int(FieldLargeInt(R.at(2)));
                        s.Zeile.Da = true;
                        E.ScanZeilen.append(s);
                    },
                    S.Ok[tScanDat]);
        // the orders with their parcel rows in one statement: the parcel rows
        // count for the orders read only
        bool PaketeOk = true;
        LiesBloecke(S, Keys, Bereiche,
                    {QStringLiteral("Vorgang"),
                     QStringLiteral("SELECT V.AuftrNr, V.Rech_Gedruckt, P.AuftrNr, P.PaketNr, P.RefPaketNr, P.Gewicht, "
                                    "P.LaengeCM, P.BreiteCM, P.HoeheCM, P.LaengeIst, P.BreiteIst, P.HoeheIst FROM Vorgang V "
                                    "LEFT JOIN PaketInfo P ON P.AuftrNr = V.AuftrNr WHERE "),
                     QStringLiteral("V.AuftrNr"), QString()},
                    [&](TEintrag &E, const TReihe &R) {
                        E.MitVorgang = true;
                        E.Gedruckt = FieldBoolean(R.at(1));
                        if (!R.at(2).isValid())
                            return;
                        if (FieldText(R.at(2)) != E.AuftrNr) {
                            PaketeOk = false;
                            return;
                        }
                        E.Pakete.append(PaketZeile(R, 3, E.AuftrNr));
                    },
                    S.Ok[tVorgang]);
        S.Ok[tPaketInfo] = S.Ok[tVorgang] && PaketeOk;
        LiesBemerkungsGrenze(*Q, S);
    } catch (const EDatabaseError &) {
        // nothing read ahead: every line asks the database as it would anyway
        Q->Close();
        return;
    }
    // the delivery-list rows are not read: the database answers for them
    S.Ok[tLiefern] = false;
    TMarken M;
    Marken(Verbindung, M);
    std::copy(M, M + tAnzahl, S.Stand);
    S.OhneTabelle = M[tAnzahl];
    S.Aktiv = true;
    G = std::move(S);
}

bool Scan(const QString &Verbindung, const QString &AuftrNr, int PaketNr, int Art, TScanZeile &Zeile)
{
    if (!G.FuerScans || !G.Arten.contains(Art))
        return false;
    const TEintrag *E = Gilt(Verbindung, tScanDat, AuftrNr);
    if (!E)
        return false;
    // a scan there: its row comes from the database
    for (const TScanMitFeldern &s : E->ScanZeilen)
        if (s.PaketNr == PaketNr && s.Art == Art)
            return false;
    Zeile = TScanZeile();
    return true;
}

bool RechnungGedruckt(const QString &Verbindung, const QString &AuftrNr, bool &Gedruckt)
{
    if (!G.FuerScans)
        return false;
    const TEintrag *E = Gilt(Verbindung, tVorgang, AuftrNr);
    if (!E)
        return false;
    Gedruckt = E->MitVorgang && E->Gedruckt;
    return true;
}

bool Scans(const QString &Verbindung, const QString &AuftrNr, int PaketNr, QVector<QPair<int, int>> &Liste)
{
    if (G.FuerScans)
        return false;
    const TEintrag *E = Gilt(Verbindung, tScanDat, AuftrNr);
    if (!E)
        return false;
    Liste.clear();
    for (const TScan &s : E->Scans)
        if (s.PaketNr == PaketNr)
            Liste.append({s.Id, s.Art});
    return true;
}

TLiefernZeile LiefernZeile(TQuery &Q)
{
    TLiefernZeile Zeile;
    Zeile.Da = true;
    Zeile.Nr = Q.FieldByName("Nr").AsInteger();
    Zeile.AuftrStatus1 = Q.FieldByName("AuftrStatus1").AsInteger();
    Zeile.FaName = Q.FieldByName("FaName").AsString();
    Zeile.FaPlz = Q.FieldByName("FaPlz").AsString();
    Zeile.PaketGewicht = Q.FieldByName("PaketGewicht").AsFloat();
    return Zeile;
}

bool Liefern(const QString &Verbindung, const QString &AuftrNr, int PaketNr, TLiefernZeile &Zeile)
{
    const TEintrag *E = Gilt(Verbindung, tLiefern, AuftrNr);
    if (!E)
        return false;
    Zeile = TLiefernZeile();
    for (const TLiefern &l : E->Lief)
        if (l.PaketNr == PaketNr) {
            Zeile = l.Zeile;
            break;
        }
    return true;
}

bool Paket(const QString &Verbindung, const QString &AuftrNr, int PaketNr, PaketInfoRec &Info, bool &Gefunden)
{
    // a scan read-ahead knows the parcel rows of the orders it found
    const TEintrag *E = Gilt(Verbindung, tPaketInfo, AuftrNr);
    if (!E || (G.FuerScans && !E->MitVorgang))
        return false;
    ClearPaketInfoRec(Info);
    Info.AuftrNr = AuftrNr;
    Info.PaketNr = PaketNr;
    Gefunden = false;
    for (const PaketInfoRec &p : E->Pakete)
        if (p.PaketNr == PaketNr) {
            Info = p;
            Gefunden = true;
            break;
        }
    return true;
}

bool Vorgang(const QString &Verbindung, const QString &AuftrNr, TVorgangGewicht &V)
{
    if (G.FuerScans)
        return false;
    const TEintrag *E = Gilt(Verbindung, tVorgang, AuftrNr);
    if (!E)
        return false;
    V = E->Vorgang;
    return true;
}

bool OhneBemerkung(const QString &Verbindung, int ScanDatId)
{
    if (!G.Aktiv || !G.Ok[tBemerkung] || G.Verbindung != Verbindung || ScanDatId <= G.ScanGrenze
        || G.Verwaist.contains(ScanDatId) || G.NeueScans.contains(ScanDatId))
        return false;
    const TChangeMark m = Marke(Verbindung, tBemerkung);
    return m.Valid && m == G.Stand[tBemerkung];
}

TBuchung::TBuchung(const QString &Verbindung, const QString &AuftrNr) : FVerbindung(Verbindung), FAuftrNr(AuftrNr)
{
    if (!G.Aktiv || G.Verbindung != Verbindung)
        return;
    FAktiv = true;
    // the look-ups of this booking find its entry at once
    const auto it = G.Index.constFind(AuftrNr);
    G.Aktuell = it == G.Index.constEnd() ? -1 : *it;
    TMarken M;
    Marken(Verbindung, M);
    const bool Ohne = OhneFremdeTabellen(M);
    for (int t = 0; t < tAnzahl; ++t)
        FGueltig[t] = Ohne && TabelleHaelt(M, t);
}

TBuchung::~TBuchung()
{
    if (FAktiv)
        Vergiss();
}

void TBuchung::Fertig()
{
    if (!FAktiv)
        return;
    FAktiv = false;
    if (!G.Aktiv || G.Verbindung != FVerbindung)
        return;
    // a write of the order or of an unknown table may reach other consignments' rows
    TMarken M;
    Marken(FVerbindung, M);
    if (!OhneFremdeTabellen(M) || !(M[tVorgang] == G.Stand[tVorgang])) {
        Vergiss();
        return;
    }
    if (TEintrag *E = Eintrag(G, FAuftrNr))
        E->Verbraucht = true;
    else
        G.Gebucht.insert(FAuftrNr);
    G.Aktuell = -1;
    if (FNeuerScan > 0)
        G.NeueScans.insert(FNeuerScan);
    for (int t = 0; t < tAnzahl; ++t) {
        if (FGueltig[t])
            G.Stand[t] = M[t];
        else
            G.Ok[t] = false;
    }
}

} // namespace LieferVorschau
