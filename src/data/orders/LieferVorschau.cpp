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
#include <climits>

using namespace SqlRun;

namespace LieferVorschau {

namespace {

enum TTabelle { tScanDat, tLiefern, tPaketInfo, tVorgang, tBemerkung, tAnzahl };

TChangeMark Marke(const QString &Verbindung, int t)
{
    static const QStringList Tabellen[tAnzahl] = {{QStringLiteral("ScanDat")},   {QStringLiteral("Liefern")},
                                                  {QStringLiteral("PaketInfo")}, {QStringLiteral("Vorgang")},
                                                  {QStringLiteral("ScanBemerkung")}};
    return TransactionMark(Verbindung, Tabellen[t]);
}

// The writes of statements whose table is not known.
TChangeMark MarkeOhneTabelle(const QString &Verbindung) { return TransactionMark(Verbindung, {}); }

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

struct TStand {
    bool Aktiv = false;
    QString Verbindung;
    TChangeMark Stand[tAnzahl];
    bool Ok[tAnzahl] = {false, false, false, false, false};
    TChangeMark OhneTabelle;
    QSet<QString> Gefragt;    // the consignments read ahead, as asked
    QSet<QString> Verbraucht; // those booked since
    QHash<QString, QVector<TScan>> Scans;      // in number order
    QHash<QString, QVector<TLiefern>> Lief;    // in Nr order
    QHash<QString, QVector<PaketInfoRec>> Pakete;
    QHash<QString, TVorgangGewicht> Vorgaenge;
    // remarks: the highest scan number when read, the remarks of higher
    // numbers then, and the new scans booked since
    int ScanGrenze = 0;
    QSet<int> Verwaist, NeueScans;
    // read for scan lines (LiesScans) only
    bool FuerScans = false;
    QSet<int> Arten; // the scan kinds read
    QHash<QString, QVector<TScanMitFeldern>> ScanZeilen; // in number order
    QHash<QString, bool> Gedruckt;
};
thread_local TStand G;

// Whether the rows of the consignment in table t stand for the database now.
bool Gilt(const QString &Verbindung, int t, const QString &AuftrNr)
{
    if (!G.Aktiv || !G.Ok[t] || G.Verbindung != Verbindung || !G.Gefragt.contains(AuftrNr)
        || G.Verbraucht.contains(AuftrNr))
        return false;
    const TChangeMark m = Marke(Verbindung, t);
    return m.Valid && m == G.Stand[t];
}

constexpr int Block = 200; // consignments per statement

using TReihe = QVector<QVariant>;

// Runs Sql (Block "?" in its IN list) for the keys block by block, each
// statement prepared once per connection; Zeile reads each row and says
// whether its number is one asked for.
void LiesBloecke(const QString &Verbindung, const QStringList &Keys, const QString &Sql,
                 const std::function<bool(const TReihe &)> &Zeile, bool &Ok)
{
    thread_local QHash<QString, std::shared_ptr<TPositionalWrite>> Lesende;
    std::shared_ptr<TPositionalWrite> &L = Lesende[Sql];
    if (!L)
        L = std::make_shared<TPositionalWrite>(Sql);
    Ok = true;
    for (int Anfang = 0; Anfang < Keys.size(); Anfang += Block) {
        TReihe W(Block);
        for (int k = 0; k < Block; ++k) // the last block filled up with its last number
            W[k] = Keys.at(std::min<int>(Anfang + k, int(Keys.size()) - 1));
        for (const TReihe &R : L->Read(Verbindung, W))
            if (!Zeile(R))
                Ok = false;
    }
}

QString InListe()
{
    QStringList P;
    for (int k = 0; k < Block; ++k)
        P << QStringLiteral("?");
    return QStringLiteral("(") + P.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The remarks' bound: the highest scan number now, and the remarks of higher
// numbers (left by scans that went again). Throws EDatabaseError.
void LiesBemerkungsGrenze(TQuery &Q, TStand &S)
{
    Oeffne(Q, "SELECT MAX(ScanDatId) AS Grenze FROM ScanDat");
    S.ScanGrenze = Q.IsEmpty() ? 0 : Q.FieldByName("Grenze").AsInteger();
    Q.Close();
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

void Lies(TDM &Dm, const QStringList &AuftrNr)
{
    Vergiss();
    const QString Verbindung = Dm.DatabaseTWName;
    if (!MarkeOhneTabelle(Verbindung).Valid)
        return;
    QStringList Keys;
    QSet<QString> Gefragt;
    for (const QString &a : AuftrNr)
        if (!a.trimmed().isEmpty() && !Gefragt.contains(a)) {
            Gefragt.insert(a);
            Keys << a;
        }
    if (Keys.isEmpty())
        return;
    TStand S;
    S.Verbindung = Verbindung;
    S.Gefragt = Gefragt;
    const auto Gefragte = [&](const TReihe &R, QString &a) {
        a = FieldText(R.at(0));
        return S.Gefragt.contains(a);
    };
    static const QString In = InListe();
    auto Q = EigeneQuery(Dm);
    try {
        LiesBloecke(Verbindung, Keys,
                    "SELECT AuftrNr, Paket_Nr, ScanDatID, ScanArtNr FROM ScanDat WHERE AuftrNr IN " + In +
                        " ORDER BY ScanDatID",
                    [&](const TReihe &R) {
                        QString a;
                        if (!Gefragte(R, a))
                            return false;
                        if (!R.at(1).isValid())
                            return true; // no parcel's scan
                        S.Scans[a].append({int(FieldLargeInt(R.at(1))), int(FieldLargeInt(R.at(2))),
                                           R.at(3).isValid() ? int(FieldLargeInt(R.at(3))) : INT_MIN});
                        return true;
                    },
                    S.Ok[tScanDat]);
        LiesBloecke(Verbindung, Keys,
                    "SELECT AuftrNr, PaketNr, Nr, AuftrStatus1, FaName, FaPlz, PaketGewicht FROM Liefern WHERE AuftrNr "
                    "IN " + In + " ORDER BY Nr",
                    [&](const TReihe &R) {
                        QString a;
                        if (!Gefragte(R, a))
                            return false;
                        if (!R.at(1).isValid())
                            return true;
                        TLiefern L;
                        L.PaketNr = int(FieldLargeInt(R.at(1)));
                        L.Zeile = LiefernZeile(R, 2);
                        S.Lief[a].append(L);
                        return true;
                    },
                    S.Ok[tLiefern]);
        LiesBloecke(Verbindung, Keys,
                    "SELECT AuftrNr, PaketNr, RefPaketNr, Gewicht, LaengeCM, BreiteCM, HoeheCM, LaengeIst, BreiteIst, "
                    "HoeheIst FROM PaketInfo WHERE AuftrNr IN " + In,
                    [&](const TReihe &R) {
                        QString a;
                        if (!Gefragte(R, a))
                            return false;
                        S.Pakete[a].append(PaketZeile(R, 1, a));
                        return true;
                    },
                    S.Ok[tPaketInfo]);
        LiesBloecke(Verbindung, Keys, "SELECT AuftrNr, Anzahl, Gewicht, HandPreis FROM Vorgang WHERE AuftrNr IN " + In,
                    [&](const TReihe &R) {
                        QString a;
                        if (!Gefragte(R, a))
                            return false;
                        TVorgangGewicht V;
                        V.Da = true;
                        V.Anzahl = int(FieldLargeInt(R.at(1)));
                        V.Gewicht = FieldFloat(R.at(2));
                        V.HandPreis = FieldFloat(R.at(3));
                        S.Vorgaenge.insert(a, V);
                        return true;
                    },
                    S.Ok[tVorgang]);
        LiesBemerkungsGrenze(*Q, S);
    } catch (const EDatabaseError &) {
        // nothing read ahead: every booking asks the database as it would anyway
        Q->Close();
        return;
    }
    for (int t = 0; t < tAnzahl; ++t)
        S.Stand[t] = Marke(Verbindung, t);
    S.OhneTabelle = MarkeOhneTabelle(Verbindung);
    S.Aktiv = true;
    G = std::move(S);
}

void LiesScans(TDM &Dm, const QStringList &Zeilen)
{
    Vergiss();
    const QString Verbindung = Dm.DatabaseTWName;
    if (!MarkeOhneTabelle(Verbindung).Valid)
        return;
    QStringList Keys;
    QSet<QString> Gefragt;
    QSet<int> Arten;
    for (const QString &Zeile : Zeilen) {
        // the fields as EX4ToLieferRec1 reads them
        const QString Ohne = StripQuotes(Zeile);
        const QString a = GetAsciiFeld(4, Ohne).left(LieferRecBreiten::AuftrNr);
        if (a.trimmed().isEmpty())
            continue;
        Arten.insert(std::min(GetAsciiInt(1, Ohne), 7)); // the kind UpdateVorgangAusLieferRec looks for
        if (!Gefragt.contains(a)) {
            Gefragt.insert(a);
            Keys << a;
        }
    }
    if (Keys.isEmpty())
        return;
    TStand S;
    S.Verbindung = Verbindung;
    S.Gefragt = Gefragt;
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
        LiesBloecke(Verbindung, Keys,
                    "SELECT AuftrNr, Paket_Nr, ScanArtNr FROM ScanDat WHERE AuftrNr IN " + InListe() +
                        " AND ScanArtNr IN (" + ArtListe.join(QStringLiteral(", ")) + ")",
                    [&](const TReihe &R) {
                        const QString a = FieldText(R.at(0));
                        if (!S.Gefragt.contains(a))
                            return false;
                        if (!R.at(1).isValid())
                            return true;
                        TScanMitFeldern s;
                        s.PaketNr = int(FieldLargeInt(R.at(1)));
                        s.Art = int(FieldLargeInt(R.at(2)));
                        s.Zeile.Da = true;
                        S.ScanZeilen[a].append(s);
                        return true;
                    },
                    S.Ok[tScanDat]);
        // the orders with their parcel rows in one statement: the parcel rows
        // count for the orders read only
        bool PaketeOk = true;
        LiesBloecke(Verbindung, Keys,
                    "SELECT V.AuftrNr, V.Rech_Gedruckt, P.AuftrNr, P.PaketNr, P.RefPaketNr, P.Gewicht, P.LaengeCM, "
                    "P.BreiteCM, P.HoeheCM, P.LaengeIst, P.BreiteIst, P.HoeheIst FROM Vorgang V LEFT JOIN PaketInfo P "
                    "ON P.AuftrNr = V.AuftrNr WHERE V.AuftrNr IN " + InListe(),
                    [&](const TReihe &R) {
                        const QString a = FieldText(R.at(0));
                        if (!S.Gefragt.contains(a))
                            return false;
                        S.Gedruckt.insert(a, FieldBoolean(R.at(1)));
                        if (!R.at(2).isValid())
                            return true;
                        if (FieldText(R.at(2)) != a) {
                            PaketeOk = false;
                            return true;
                        }
                        S.Pakete[a].append(PaketZeile(R, 3, a));
                        return true;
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
    for (int t = 0; t < tAnzahl; ++t)
        S.Stand[t] = Marke(Verbindung, t);
    S.OhneTabelle = MarkeOhneTabelle(Verbindung);
    S.Aktiv = true;
    G = std::move(S);
}

bool Scan(const QString &Verbindung, const QString &AuftrNr, int PaketNr, int Art, TScanZeile &Zeile)
{
    if (!G.FuerScans || !G.Arten.contains(Art) || !Gilt(Verbindung, tScanDat, AuftrNr))
        return false;
    // a scan there: its row comes from the database
    for (const TScanMitFeldern &s : G.ScanZeilen.value(AuftrNr))
        if (s.PaketNr == PaketNr && s.Art == Art)
            return false;
    Zeile = TScanZeile();
    return true;
}

bool RechnungGedruckt(const QString &Verbindung, const QString &AuftrNr, bool &Gedruckt)
{
    if (!G.FuerScans || !Gilt(Verbindung, tVorgang, AuftrNr))
        return false;
    Gedruckt = G.Gedruckt.value(AuftrNr, false);
    return true;
}

bool Scans(const QString &Verbindung, const QString &AuftrNr, int PaketNr, QVector<QPair<int, int>> &Liste)
{
    if (G.FuerScans || !Gilt(Verbindung, tScanDat, AuftrNr))
        return false;
    Liste.clear();
    for (const TScan &s : G.Scans.value(AuftrNr))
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
    if (!Gilt(Verbindung, tLiefern, AuftrNr))
        return false;
    Zeile = TLiefernZeile();
    for (const TLiefern &l : G.Lief.value(AuftrNr))
        if (l.PaketNr == PaketNr) {
            Zeile = l.Zeile;
            break;
        }
    return true;
}

bool Paket(const QString &Verbindung, const QString &AuftrNr, int PaketNr, PaketInfoRec &Info, bool &Gefunden)
{
    // a scan read-ahead knows the parcel rows of the orders it found
    if ((G.FuerScans && !G.Gedruckt.contains(AuftrNr)) || !Gilt(Verbindung, tPaketInfo, AuftrNr))
        return false;
    ClearPaketInfoRec(Info);
    Info.AuftrNr = AuftrNr;
    Info.PaketNr = PaketNr;
    Gefunden = false;
    for (const PaketInfoRec &p : G.Pakete.value(AuftrNr))
        if (p.PaketNr == PaketNr) {
            Info = p;
            Gefunden = true;
            break;
        }
    return true;
}

bool Vorgang(const QString &Verbindung, const QString &AuftrNr, TVorgangGewicht &V)
{
    if (G.FuerScans || !Gilt(Verbindung, tVorgang, AuftrNr))
        return false;
    V = G.Vorgaenge.value(AuftrNr);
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
    for (int t = 0; t < tAnzahl; ++t) {
        const TChangeMark m = Marke(Verbindung, t);
        FGueltig[t] = G.Ok[t] && m.Valid && m == G.Stand[t];
    }
    const TChangeMark o = MarkeOhneTabelle(Verbindung);
    if (!(o.Valid && o == G.OhneTabelle))
        for (bool &g : FGueltig)
            g = false;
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
    const TChangeMark o = MarkeOhneTabelle(FVerbindung);
    const TChangeMark v = Marke(FVerbindung, tVorgang);
    if (!(o.Valid && o == G.OhneTabelle) || !(v == G.Stand[tVorgang])) {
        Vergiss();
        return;
    }
    G.Verbraucht.insert(FAuftrNr);
    if (FNeuerScan > 0)
        G.NeueScans.insert(FNeuerScan);
    for (int t = 0; t < tAnzahl; ++t) {
        if (FGueltig[t])
            G.Stand[t] = Marke(FVerbindung, t);
        else
            G.Ok[t] = false;
    }
}

} // namespace LieferVorschau
