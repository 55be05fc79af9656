// Price rows, zones and surcharges: the price row that applies to an order and
// the single price components computed from it.

#include "data/prices/PreisIntern.h"
#include "data/prices/PreisLauf.h"
#include "data/prices/UProduktDaten.h"
#include "records/PreisInfo.h"

#include "base/Msgdlg.h"
#include "data/DMFenster.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/dialogs/ScreenCursor.h"
#include "records/VorgangRec.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <cmath>
#include <limits>
#include <optional>

bool &TerminJeZone = HatSpaltePreiseTZ12;

bool GermanLetterAktiv() { return GermanLetterModus > 0; }

bool FestPreisAktiv() { return (EigeneStatNr == 123 || EigeneStatNr == 142) && HatSpalteVersicherungsKosten; }

namespace {

constexpr int AustauschBit = 32768;

// The column names of a price row, made once.
struct TPreisSpalten {
    QString Z[8], G[16], GKg[16], T[8], TZ[5][8], PR[5], S[32], PlzV[5], PlzB[5], PlzBetrag[5], W1[5], W2[5], SoX[10];
    QString RabattArt = QStringLiteral("RabattArt"), S10Bez = QStringLiteral("S10Bez");
    TPreisSpalten()
    {
        for (int i = 0; i < 8; ++i) {
            Z[i] = QStringLiteral("Z%1").arg(i + 1);
            T[i] = QStringLiteral("T%1").arg(i + 1);
        }
        for (int i = 0; i < 16; ++i) {
            G[i] = QStringLiteral("G%1").arg(i + 1);
            GKg[i] = QStringLiteral("G%1kg").arg(i + 1);
        }
        for (int k = 0; k < 5; ++k)
            for (int z = 0; z < 8; ++z)
                TZ[k][z] = QStringLiteral("TZ_%1%2").arg(k + 1).arg(z + 1);
        for (int i = 0; i < 5; ++i) {
            PR[i] = QStringLiteral("PR%1").arg(i + 1);
            PlzV[i] = QStringLiteral("PLZ%1V").arg(i + 1);
            PlzB[i] = QStringLiteral("PLZ%1B").arg(i + 1);
            PlzBetrag[i] = QStringLiteral("PLZ%1Betrag").arg(i + 1);
            W1[i] = "W" + QString::number(i + 1) + "1";
            W2[i] = "W" + QString::number(i + 1) + "2";
        }
        for (int i = 0; i < 32; ++i)
            S[i] = QStringLiteral("S%1").arg(i + 1);
        for (int i = 0; i < 10; ++i)
            SoX[i] = QStringLiteral("SoX%1").arg(i + 1);
    }
};

const TPreisSpalten &PreisSpalten()
{
    static const TPreisSpalten Spalten;
    return Spalten;
}

// A postcode range bound: the column text as a number, -1 when it is none.
int32_t PlzGrenze(const TField &F)
{
    bool ok = false;
    const int n = F.AsString().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The columns of a price row; Kunde reads the customer-only columns as well.
// Fields are found through the name index of the dataset's statement.
void LesePreisZeile(TDataSet &Q, TPreisInfo &P, bool Kunde)
{
    const TPreisSpalten &N = PreisSpalten();
    const auto Zahl = [&Q](const QString &Name) { return Q.FieldByName(Name).AsFloat(); };
    for (int i = 0; i < 8; ++i)
        P.Z[i] = Zahl(N.Z[i]);
    for (int i = 0; i < 16; ++i) {
        P.G[i] = Zahl(N.G[i]);
        P.GKg[i] = Zahl(N.GKg[i]);
    }
    if (TerminJeZone) {
        for (int k = 0; k < 5; ++k)
            for (int z = 0; z < 8; ++z)
                P.TZ[k][z] = Zahl(N.TZ[k][z]);
    } else {
        for (int i = 0; i < 8; ++i)
            P.T[i] = Zahl(N.T[i]);
    }
    for (int i = 0; i < 5; ++i)
        P.PR[i] = Zahl(N.PR[i]);
    for (int i = 0; i < 32; ++i)
        P.S[i] = Zahl(N.S[i]);
    if (Kunde) {
        P.RabattArt = Q.FieldByName(N.RabattArt).AsInteger();
        for (int n = 0; n < 5; ++n) {
            P.PlzVon[n] = PlzGrenze(Q.FieldByName(N.PlzV[n]));
            P.PlzBis[n] = PlzGrenze(Q.FieldByName(N.PlzB[n]));
            P.PlzBetrag[n] = Zahl(N.PlzBetrag[n]);
        }
        for (int n = 0; n < 5; ++n) {
            P.W1[n] = Zahl(N.W1[n]);
            P.W2[n] = Zahl(N.W2[n]);
        }
    }
    if (GermanLetterAktiv())
        ReadGermanLetterSetting(Q, P.GermanLetter, false);
    for (int i = 0; i < 10; ++i) {
        const TField *f = Q.FindField(N.SoX[i]);
        if (!f)
            break;
        P.SoX[i] = f->AsFloat();
    }
    if (const TField *f = Q.FindField(N.S10Bez))
        P.S10Bez = f->AsString();
}

QString LandOderD(const QString &Land)
{
    return Land.trimmed().isEmpty() ? QStringLiteral("D") : Land.trimmed();
}

// A value the database gave as a whole number.
bool IstGanzzahl(const QVariant &w)
{
    const int t = w.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong;
}

// What a price run keeps: rows by customer and country (empty when there is
// none), zones and delivering stations by country and postcode; which
// customers' rows are all there (AlleKunden: every customer's), which were
// tried, and the rows of Rabatte (-1: not counted yet).
struct TLaufSpeicher {
    int Tiefe = 0;
    QHash<QString, std::optional<TPreisInfo>> Kunden, Laender;
    QSet<int> KundeGelesen, KundeVersucht;
    bool AlleKunden = false;
    qint64 RabattZeilen = -1;
    QHash<QString, int> Zonen;
    QHash<QString, QPair<int, int>> Stationen;
    // PLZStat by postcode, read at once after many postcodes were asked for
    // one by one (PlzStand 0: not yet, 1: read, -1: not in this run)
    struct TPlz {
        int Zeilen = 0, Station = -1, Tour = -1; // every row of the postcode
        int ZonenZeilen = 0, Zone = -1;           // its rows of country "D"
        bool StationEindeutig = true, ZoneEindeutig = true;
    };
    QHash<int, TPlz> Plz;
    int PlzStand = 0, PlzEinzeln = 0;
    qint64 PlzZeilen = -1;
    void Leeren()
    {
        Plz.clear();
        PlzStand = PlzEinzeln = 0;
        PlzZeilen = -1;
        Kunden.clear();
        Laender.clear();
        KundeGelesen.clear();
        KundeVersucht.clear();
        AlleKunden = false;
        RabattZeilen = -1;
        Zonen.clear();
        Stationen.clear();
    }
} Lauf;

QString Schluessel(const QString &a, const QString &b) { return a + QChar(0x1F) + b; }

// Outside a price run the price rows read stay valid as long as nobody has
// written Rabatte or Preise since, on this connection or on another one.
struct TGelesenePreise {
    TChangeMark Stand;
    bool GermanLetter = false, TerminZonen = false; // the settings that decide what a row gives
    QHash<QString, std::optional<TPreisInfo>> Kunden, Laender;
} Gelesen;

// The rows read before when they are still valid; nullptr when the backend
// cannot tell (then every row is read anew).
TGelesenePreise *GelesenePreise()
{
    const TChangeMark m = ChangeMark(DM->DatabaseTWName, {QStringLiteral("Rabatte"), QStringLiteral("Preise")});
    if (!(m == Gelesen.Stand) || Gelesen.GermanLetter != GermanLetterAktiv() || Gelesen.TerminZonen != TerminJeZone
        || Gelesen.Kunden.size() + Gelesen.Laender.size() > 10000) {
        Gelesen.Kunden.clear();
        Gelesen.Laender.clear();
        Gelesen.Stand = m;
        Gelesen.GermanLetter = GermanLetterAktiv();
        Gelesen.TerminZonen = TerminJeZone;
    }
    return m.Valid ? &Gelesen : nullptr;
}

// The rows of Rabatte into the run's rows: every country of one customer, or
// of all customers; false when the read failed and nothing was kept.
bool LeseRabattZeilen(TQuery &Q, std::optional<int> FaNr)
{
    QHash<QString, std::optional<TPreisInfo>> Zeilen;
    try {
        if (FaNr) {
            Bereite(Q, {"SELECT * FROM Rabatte  WHERE FaNr = :FaNr"});
            Q.ParamByName("FaNr").SetAsInteger(*FaNr);
        } else {
            Bereite(Q, {"SELECT * FROM Rabatte"});
        }
        Q.Open();
        // a row without the newer German Letter columns asks for the script
        // once per row read: then only the rows asked for are read
        if (GermanLetterAktiv() && !Q.IsEmpty()) {
            for (const char *Spalte : {"glFreiKg", "glKgPreis", "glUnfrei", "glAlleSonderLstg"})
                if (!Q.FindField(QString::fromLatin1(Spalte))) {
                    Q.Close();
                    return false;
                }
        }
        for (; !Q.Eof(); Q.Next()) {
            QString Kunde;
            if (FaNr) {
                Kunde = QString::number(*FaNr);
            } else {
                // a customer number that is no whole number is left to the single read
                const QVariant Nr = Q.FieldByName("FaNr").Value();
                if (!IstGanzzahl(Nr)) {
                    Q.Close();
                    return false;
                }
                Kunde = QString::number(Nr.toLongLong());
            }
            const QString k = Schluessel(Kunde, Q.FieldByName("Land").AsString());
            if (Zeilen.contains(k)) // the first row of a country counts, as when read alone
                continue;
            TPreisInfo Info;
            ClearPreisInfo(Info);
            LesePreisZeile(Q, Info, true);
            if (Info.S10Bez.isEmpty())
                Info.S10Bez = QStringLiteral("Allgemeine Sonderleistung");
            Info.IstKunde = true;
            Zeilen.insert(k, Info);
        }
        Q.Close();
    } catch (...) {
        // each country is read on its own, with its own errors
        Q.Close();
        return false;
    }
    for (auto it = Zeilen.constBegin(); it != Zeilen.constEnd(); ++it)
        if (!Lauf.Kunden.contains(it.key()))
            Lauf.Kunden.insert(it.key(), it.value());
    return true;
}

// The rows of a table of the price run; the most there can be when they
// cannot be counted, so that the table is never read whole then.
qint64 ZeilenZahl(TQuery &Q, const char *Tabelle)
{
    qint64 n = std::numeric_limits<qint64>::max();
    try {
        Bereite(Q, {QStringLiteral("SELECT COUNT(*) AS Anzahl FROM ") + QLatin1String(Tabelle)});
        Q.Open();
        if (!Q.Eof())
            n = Q.FieldByName("Anzahl").AsInteger();
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
    }
    return n;
}

// In a run: true when every row of the customer is among the run's rows. A
// customer's rows are read together at its first price; once the customers
// asked for make up an eighth of the table, the whole table is read at once
// (a wide statement costs more to run than one of its rows to read).
bool KundeGanzGelesen(TQuery &Q, int FaNr)
{
    if (Lauf.AlleKunden || Lauf.KundeGelesen.contains(FaNr))
        return true;
    if (Lauf.KundeVersucht.contains(FaNr))
        return false;
    Lauf.KundeVersucht.insert(FaNr);
    if (Lauf.KundeVersucht.size() > 8) {
        if (Lauf.RabattZeilen < 0) {
            Lauf.RabattZeilen = ZeilenZahl(Q, "Rabatte");
        }
        if (qint64(Lauf.KundeVersucht.size()) * 8 >= Lauf.RabattZeilen) {
            if (LeseRabattZeilen(Q, std::nullopt)) {
                Lauf.AlleKunden = true;
                return true;
            }
            Lauf.RabattZeilen = std::numeric_limits<qint64>::max(); // not again
        }
    }
    if (!LeseRabattZeilen(Q, FaNr))
        return false;
    Lauf.KundeGelesen.insert(FaNr);
    return true;
}

} // namespace

TPreisLauf::TPreisLauf()
{
    if (Lauf.Tiefe++ == 0)
        Lauf.Leeren();
}

TPreisLauf::~TPreisLauf()
{
    if (--Lauf.Tiefe == 0)
        Lauf.Leeren();
}

namespace {

// PLZStat into the run, by postcode (SQLite only: its comparisons are those
// of the single lookups, a server's collation is not). Where the rows of a
// postcode disagree, the database goes on picking its row as before.
bool LesePlzStat()
{
    TQuery Q;
    Q.SetDatabaseName(DM->DatabaseTWName);
    QHash<int, TLaufSpeicher::TPlz> Zeilen;
    try {
        Bereite(Q, {"SELECT PLZ, Land, Station, Tour, Zone FROM PLZStat"});
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            // a postcode that is no whole number could still equal one: no copy
            const QVariant Nr = Q.FieldByName("PLZ").Value();
            if (!IstGanzzahl(Nr) || Nr.toLongLong() < std::numeric_limits<int>::min()
                || Nr.toLongLong() > std::numeric_limits<int>::max()) {
                Q.Close();
                return false;
            }
            TLaufSpeicher::TPlz &P = Zeilen[int(Nr.toLongLong())];
            // the delivering station as GetLiefStation reads a row
            const TField &S = Q.FieldByName("Station");
            const TField &T = Q.FieldByName("Tour");
            const int Station = S.AsString().trimmed().isEmpty() ? -1 : S.AsInteger();
            const int Tour = T.AsString().trimmed().isEmpty() ? -1 : T.AsInteger();
            if (P.Zeilen++ == 0) {
                P.Station = Station;
                P.Tour = Tour;
            } else if (P.Station != Station || P.Tour != Tour) {
                P.StationEindeutig = false;
            }
            // the zone as Get_Zone reads a row of country "D"
            const QVariant Land = Q.FieldByName("Land").Value();
            if (Land.typeId() != QMetaType::QString) {
                P.ZoneEindeutig = false;
                continue;
            }
            if (Land.toString() != QLatin1String("D"))
                continue;
            const int Zone = Q.FieldByName("Zone").AsInteger();
            if (P.ZonenZeilen++ == 0)
                P.Zone = Zone;
            else if (P.Zone != Zone)
                P.ZoneEindeutig = false;
        }
        Q.Close();
    } catch (const EDatabaseError &) {
        Q.Close();
        return false;
    }
    Lauf.Plz = std::move(Zeilen);
    return true;
}

// The run's rows of an inland postcode, or nullptr when the database is to be
// asked. Reads PLZStat once the postcodes asked for one by one make up a
// sixteenth of its rows (a lookup costs about as much as reading 16 rows).
// Sets Keine when the postcode has no row at all.
const TLaufSpeicher::TPlz *PlzImLauf(const QString &Plz, bool &Keine)
{
    Keine = false;
    QVariant W;
    if (!PlzWert(QStringLiteral("D"), Plz, W))
        return nullptr;
    if (Lauf.PlzStand == 0 && DM->Backend() != TDbBackend::SQLite)
        Lauf.PlzStand = -1;
    if (Lauf.PlzStand == 0 && ++Lauf.PlzEinzeln >= 64) {
        if (Lauf.PlzZeilen < 0) {
            TQuery Q;
            Q.SetDatabaseName(DM->DatabaseTWName);
            Lauf.PlzZeilen = ZeilenZahl(Q, "PLZStat");
        }
        if (qint64(Lauf.PlzEinzeln) * 16 >= Lauf.PlzZeilen)
            Lauf.PlzStand = LesePlzStat() ? 1 : -1;
    }
    if (Lauf.PlzStand != 1)
        return nullptr;
    const auto it = Lauf.Plz.constFind(W.toInt());
    if (it == Lauf.Plz.constEnd()) {
        Keine = true;
        return nullptr;
    }
    return &*it;
}

} // namespace

namespace PreisIntern {

int Zone(const QString &Land, const QString &Plz)
{
    if (Lauf.Tiefe == 0)
        return DM->Get_Zone(Land, Plz);
    const QString k = Schluessel(Land, Plz);
    const auto it = Lauf.Zonen.constFind(k);
    if (it != Lauf.Zonen.constEnd())
        return *it;
    int z;
    bool Keine = false;
    const TLaufSpeicher::TPlz *P = nullptr;
    // the inland lookup as Get_Zone makes it: the country upper-cased
    if (!Plz.isEmpty() && Land.toUpper() == QLatin1String("D"))
        P = PlzImLauf(Plz, Keine);
    if (Keine || (P && P->ZoneEindeutig && P->ZonenZeilen == 0))
        z = -1;
    else if (P && P->ZoneEindeutig)
        z = P->Zone > 8 ? -1 : P->Zone;
    else
        z = DM->Get_Zone(Land, Plz);
    Lauf.Zonen.insert(k, z);
    return z;
}

int LiefStation(const QString &Land, const QString &Plz, int &Tour)
{
    if (Lauf.Tiefe == 0)
        return DM->GetLiefStation(Land, Plz, Tour);
    const QString k = Schluessel(Land, Plz);
    const auto it = Lauf.Stationen.constFind(k);
    if (it != Lauf.Stationen.constEnd()) {
        Tour = it->second;
        return it->first;
    }
    int Station;
    bool Keine = false;
    const TLaufSpeicher::TPlz *P = nullptr;
    // the inland lookup as GetLiefStation makes it: the country trimmed and upper-cased
    if (!Land.isEmpty() && !Plz.isEmpty() && Land.trimmed().toUpper() == QLatin1String("D"))
        P = PlzImLauf(Plz, Keine);
    if (Keine) {
        Station = Tour = -1;
    } else if (P && P->StationEindeutig) {
        Station = P->Station;
        Tour = P->Tour;
    } else {
        Station = DM->GetLiefStation(Land, Plz, Tour);
    }
    Lauf.Stationen.insert(k, {Station, Tour});
    return Station;
}

double GrundPreis(const TPreisInfo &P, const QString &Land, const QString &Plz, int SendArtNr, int Art2,
                  bool AustauschBezug, const std::function<int()> &ZoneVon)
{
    if (Land.isEmpty() || Plz.isEmpty())
        return 0;
    double Grund = 0;
    if (!AustauschBezug) {
        const int p = SendArtNr & 32767;
        if (IsProduktLetter(p)) {
            if (GermanLetterAktiv())
                Grund = (p == 5) ? P.GermanLetter.GLPreisZ1 : P.GermanLetter.GLPreisZX;
            else
                Grund = P.PR[0];
        } else if (p == 6) {
            Grund = P.PR[1];
        } else {
            const int z = ZoneVon();
            Grund = (z >= 1 && z <= 8) ? P.Z[z - 1] : 0;
            if (p == 1 || p == 3)
                Grund += P.PR[2];
            else if (p == 7 || p == 8)
                Grund += P.PR[3];
            else if (SendArtNr & AustauschBit)
                Grund += P.PR[4];
            if (P.IstKunde) {
                // the postcode as a number, -1 when it is none; a later
                // matching range wins
                bool ok = false;
                const int n = Plz.trimmed().toInt(&ok);
                const int PlzZahl = ok ? n : -1;
                for (int k = 0; k < 5; ++k)
                    if (PlzZahl >= P.PlzVon[k] && PlzZahl <= P.PlzBis[k])
                        Grund = P.PlzBetrag[k];
            }
        }
    }
    return Grund + DM->GetLieferZuschlag(P, Art2);
}

// The deadline class of a delivery-until hour: 8..12 give 1..5, every other
// value 0.
int TerminKlasse(int LiefZeitBis)
{
    return (LiefZeitBis >= 8 && LiefZeitBis <= 12) ? LiefZeitBis - 7 : 0;
}

double TerminZuschlag(const TPreisInfo &P, const TVorgang &V, const std::function<int()> &ZoneVon)
{
    if (IsProduktLetter(V.SendArtNr))
        return 0;
    const int Klasse = TerminKlasse(V.LiefZeitBis);
    if (Klasse == 0)
        return 0;
    if (!TerminJeZone)
        return P.T[Klasse - 1];
    const int z = ZoneVon();
    return (z >= 1 && z <= 8) ? P.TZ[Klasse - 1][z - 1] : 0;
}

} // namespace PreisIntern

bool TDM::GetKundenPreisInfo(int FaNr, const QString &Land, TPreisInfo &Info)
{
    ClearPreisInfo(Info);
    const QString k = Schluessel(QString::number(FaNr), LandOderD(Land));
    QHash<QString, std::optional<TPreisInfo>> *Speicher = nullptr;
    if (Lauf.Tiefe > 0)
        Speicher = &Lauf.Kunden;
    else if (TGelesenePreise *G = GelesenePreise())
        Speicher = &G->Kunden;
    if (Speicher) {
        const auto it = Speicher->constFind(k);
        if (it != Speicher->constEnd()) {
            if (it->has_value())
                Info = **it;
            return it->has_value();
        }
    }
    if (Lauf.Tiefe > 0 && KundeGanzGelesen(Rabatte, FaNr)) {
        const auto it = Lauf.Kunden.constFind(k);
        if (it != Lauf.Kunden.constEnd()) {
            if (it->has_value())
                Info = **it;
            return it->has_value();
        }
        // SQLite compares the country as it is written: no row is none; a
        // server's collation may still match another spelling
        if (Backend() == TDbBackend::SQLite) {
            Lauf.Kunden.insert(k, std::nullopt);
            return false;
        }
    }
    TQuery &Q = Rabatte;
    Bereite(Q, {"SELECT * FROM Rabatte  WHERE FaNr = :FaNr AND Land = :Land"});
    Q.ParamByName("FaNr").SetAsInteger(FaNr);
    Q.ParamByName("Land").SetAsString(LandOderD(Land));
    Q.Open();
    if (Q.IsEmpty()) {
        Q.Close();
        if (Speicher)
            Speicher->insert(k, std::nullopt);
        return false;
    }
    try {
        LesePreisZeile(Q, Info, true);
    } catch (...) {
        Q.Close();
        throw;
    }
    Q.Close();
    if (Info.S10Bez.isEmpty())
        Info.S10Bez = QStringLiteral("Allgemeine Sonderleistung");
    Info.IstKunde = true;
    if (Speicher)
        Speicher->insert(k, Info);
    return true;
}

bool TDM::GetLandPreisInfo(const QString &Land, TPreisInfo &Info)
{
    ClearPreisInfo(Info);
    const QString k = LandOderD(Land);
    QHash<QString, std::optional<TPreisInfo>> *Speicher = nullptr;
    if (Lauf.Tiefe > 0)
        Speicher = &Lauf.Laender;
    else if (TGelesenePreise *G = GelesenePreise())
        Speicher = &G->Laender;
    if (Speicher) {
        const auto it = Speicher->constFind(k);
        if (it != Speicher->constEnd()) {
            if (it->has_value())
                Info = **it;
            return it->has_value();
        }
    }
    TQuery &Q = Preise;
    Bereite(Q, {"Select * From Preise", "Where Land = :Land"});
    Q.ParamByName("Land").SetAsString(LandOderD(Land));
    Q.Open();
    if (Q.IsEmpty()) {
        Q.Close();
        if (Speicher)
            Speicher->insert(k, std::nullopt);
        return false;
    }
    try {
        LesePreisZeile(Q, Info, false);
    } catch (...) {
        Q.Close();
        throw;
    }
    Q.Close();
    Info.IstKunde = false;
    if (Speicher)
        Speicher->insert(k, Info);
    return true;
}

bool TDM::GetPreisInfo(TPreisInfo &Info, bool &IstKunde, const QString &Land, int FaNr)
{
    const QString L = LandOderD(Land);
    IstKunde = false;
    if (FaNr < 100000)
        IstKunde = GetKundenPreisInfo(FaNr, L, Info);
    if (IstKunde)
        return true;
    return GetLandPreisInfo(L, Info);
}

QString TDM::GetSonderLstgBezeichnung(int SonderId, bool NurAktive)
{
    TQuery &Q = TmpQuery;
    QString Name;
    try {
        QStringList Zeilen{"SELECT Bezeichnung FROM SonderLstg  WHERE SonderID = :SonderID"};
        if (NurAktive)
            Zeilen << "AND Aktiv = 1";
        Bereite(Q, Zeilen);
        Q.ParamByName("SonderID").SetAsInteger(SonderId);
        Q.Open();
        if (!Q.Eof())
            Name = Q.FieldByName("Bezeichnung").AsString();
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Lesen einer Sonderleistung:\r\n" + e.Message(), mtError, mbCancel);
        return QString();
    }
    return Name == QLatin1String("SCHIT") ? QString() : Name;
}

int TDM::GetStation(const QString &Land, const QString &Plz)
{
    if (Land.isEmpty() || Plz.isEmpty())
        return -1;
    const QString L = Land.toUpper();
    const bool Inland = (L == QLatin1String("D"));
    QVariant PlzW;
    if (!PlzWert(L, Plz, PlzW))
        return -1; // no number, no row of PLZStat
    TQuery &Q = TmpQuery;
    Bereite(Q, {QStringLiteral("Select Station From ") + (Inland ? "PLZStat" : "PLZStatA"), "Where (Land = :Land) And",
                "(PLZ = :PLZ)"});
    Q.ParamByName("Land").SetAsString(L);
    Q.ParamByName("PLZ").SetValue(PlzW);
    try {
        Q.Open();
    } catch (...) {
        Q.Close();
        throw;
    }
    int Station = -1;
    const bool Gefunden = !Q.Eof();
    if (Gefunden)
        Station = Q.FieldByName("Station").AsInteger();
    Q.Close();
    if (Inland)
        return Gefunden ? Station : -1;
    return (!Gefunden || Station <= 0) ? 335 : Station;
}

double TDM::GetLieferZuschlag(const TPreisInfo &Info, int Art2)
{
    switch (Art2) {
    case 1: return Info.S[11]; // S12 Samstag
    case 2: return Info.S[12]; // S13 Sonntag
    case 3: return Info.S[15]; // S16 Feiertag
    case 6: return Info.S[13]; // S14 SaM
    case 7: return Info.S[14]; // S15 SoM
    default: return 0;
    }
}

double TDM::GetGrundPreis(const TPreisInfo &Info, const QString &Land, const QString &Plz, int SendArtNr, int Art2,
                          bool AustauschBezug)
{
    return PreisIntern::GrundPreis(Info, Land, Plz, SendArtNr, Art2, AustauschBezug,
                                   [&] { return PreisIntern::Zone(Land, Plz); });
}

double TDM::RundeGewicht(const TPreisInfo &Info, int SendArtNr, double Gewicht, const QString &Land)
{
    if (IsProduktLetter(SendArtNr & 32767))
        return Gewicht;
    const auto GanzeKgAufwaerts = [](double w) {
        double r = std::nearbyint(w);
        if (r < w)
            r += 1;
        return r;
    };
    const QString L = Land.trimmed().toUpper();
    if (L.isEmpty() || L == QLatin1String("D"))
        return GanzeKgAufwaerts(Gewicht);
    if (Info.GKg[0] == 1.0)
        return Gewicht <= 1.0 ? 0.0 : GanzeKgAufwaerts(Gewicht);
    // half-kg steps
    const double Ganz = std::floor(Gewicht);
    const double f = Gewicht - Ganz;
    if (f > 0.5)
        return Ganz + 1;
    if (f < 0.001)
        return Gewicht;
    return Ganz + 1 - 0.5;
}

double TDM::GetGewichtZuschlag(const TPreisInfo &Info, int SendArtNr, double Gewicht, const QString &Land)
{
    const int p = SendArtNr & 32767;
    if (IsProduktLetter(p))
        return GetGermanLetterGewichtZuschlag(Info, p, Gewicht);
    if (IsProduktDay(p))
        return 0;
    const QString L = Land.trimmed().toUpper();
    const double Schwelle = (L.isEmpty() || L == QLatin1String("D")) ? 1.0 : 0.5;
    const double w = Gewicht;
    if (w <= Schwelle)
        return 0;
    // The classes in use: the first, and every later one with a lower bound
    // above 0 (a later class of 0 kg is an unused slot).
    QVector<int> Klassen;
    for (int k = 0; k < 16; ++k)
        if (k == 0 || Info.GKg[k] > 0)
            Klassen << k;
    // n: the highest class whose lower bound is above 0 and not above w.
    int n = -1;
    for (int k = 0; k < 16; ++k)
        if (Info.GKg[k] > 0 && Info.GKg[k] <= w)
            n = k;
    if (n < 0)
        return 0;
    double Summe = 0;
    for (int i = 0; i < Klassen.size() && Klassen[i] <= n; ++i) {
        const int k = Klassen[i];
        double u = w;
        if (i + 1 < Klassen.size()) {
            const double Naechste = Info.GKg[Klassen[i + 1]];
            if (Naechste > 0 && w > Naechste)
                u = Naechste;
        }
        Summe += (u - Info.GKg[k]) * Info.G[k];
    }
    return Summe;
}

double TDM::GetGermanLetterGewichtZuschlag(const TPreisInfo &Info, int SendArtNr, double Gewicht)
{
    if (!IsProduktLetter(SendArtNr))
        return 0;
    const GermanLetterSettingRec &GL = Info.GermanLetter;
    if (!(GL.glFreiKg > 0 && GL.glKgPreis > 0 && Gewicht > GL.glFreiKg))
        return 0;
    const double Mehr = std::max(1.0, std::ceil(Gewicht - GL.glFreiKg - 1e-9));
    const double z = Mehr * GL.glKgPreis;
    return std::isfinite(z) ? z : 0;
}

double TDM::GetTerminZuschlag(const TPreisInfo &Info, const TVorgang &V)
{
    return PreisIntern::TerminZuschlag(Info, V, [&] { return PreisIntern::Zone(V.LiefLand, V.LiefPlz); });
}

double TDM::GetSonderLeistung(const TPreisInfo &Info, const TVorgang &V)
{
    double Summe = 0;
    // service bits and their columns S1..S8, S10, S11
    static const struct { int Bit, Spalte; } Dienste[] = {{1, 1},   {2, 2},   {4, 3},   {8, 4},   {16, 5},
                                                           {32, 6},  {64, 7},  {128, 8}, {256, 10}, {2048, 11}};
    for (const auto &d : Dienste)
        if (V.Sonderleistung & d.Bit)
            Summe += Info.S[d.Spalte - 1];
    // The order's rows of VSonder in one plain read: the own prices of
    // further services (2) by service bit and the external amounts (3).
    // Where the database's sum could differ from a single value (several
    // rows to add, a value that is no plain number) or the read failed, each
    // amount is read on its own as before.
    QHash<qint64, double> Eigene;
    QSet<qint64> Doppelt;
    int Externe = 0;
    double Extern = 0;
    bool Gelesen = false;
    try {
        if (ExecSQL("SELECT Intern, SonderID, Betrag FROM VSonder WHERE AuftrNr = :AuftrNr", QString(), &LocalQuery,
                    true, {{"AuftrNr", V.AuftrNr}})) {
            Gelesen = true;
            for (; !LocalQuery.Eof(); LocalQuery.Next()) {
                const QVariant Art = LocalQuery.FieldByName("Intern").Value();
                const QVariant Id = LocalQuery.FieldByName("SonderID").Value();
                const QVariant Betrag = LocalQuery.FieldByName("Betrag").Value();
                if (!IstGanzzahl(Art) || !IstGanzzahl(Id)
                    || !(Betrag.isNull() || IstGanzzahl(Betrag) || Betrag.typeId() == QMetaType::Double)) {
                    Gelesen = false;
                    break;
                }
                const double Wert = Betrag.isNull() ? 0.0 : Betrag.toDouble();
                if (Art.toLongLong() == 3) {
                    ++Externe;
                    Extern = Wert;
                } else if (Art.toLongLong() == 2) {
                    if (Eigene.contains(Id.toLongLong()))
                        Doppelt.insert(Id.toLongLong());
                    Eigene.insert(Id.toLongLong(), Wert);
                }
            }
            LocalQuery.Close();
        }
    } catch (const EDatabaseError &) {
        LocalQuery.Close();
        Gelesen = false;
    }
    // further services: the order's own price, else the row's SoXi
    for (int i = 1; i <= 10; ++i) {
        const int Bit = 1 << (i - 1);
        if (V.SonderExt & Bit) {
            const double Eigen = (Gelesen && !Doppelt.contains(Bit)) ? Eigene.value(Bit, 0.0)
                                                                       : GetExterneSonderleistungen(V.AuftrNr, 2, Bit);
            Summe += Eigen > 0 ? Eigen : Info.SoX[i - 1];
        }
    }
    if (!Gelesen || Externe > 1)
        Extern = GetExterneSonderleistungen(V.AuftrNr, 3, 0);
    Summe += Extern;
    return Summe;
}

bool TDM::ZeigeLaufzeitHinweis(int Tage)
{
    if (Tage > 1)
        ShowMessageBox("Bitte beachten Sie:\r\nDie Laufzeit beträgt " + QString::number(Tage) +
                           " Tage !\r\n\r\nBitte korrigieren Sie das Lieferdatum.",
                       mtInformation, mbOK);
    return true;
}

void TDM::LadePlzInfo(const QString &Land, const QString &Plz, const QString &OrtHinweis, const QColor &Farbe,
                      int &Station, int &Laufzeit, QString &Ort)
{
    struct CursorZurueck {
        ~CursorZurueck() { ScreenCursor::Set(Qt::ArrowCursor); }
    } Zurueck;
    Ort.clear();
    Laufzeit = 0;
    Station = -1;
    if (Land.isEmpty() || Plz.isEmpty())
        return;
    const QString L = Land.toUpper();
    const bool Inland = (L == QLatin1String("D"));
    QVariant PlzW; // leading zeros go with the conversion
    if (!PlzWert(L, Plz.toUpper(), PlzW))
        return;
    const QString Tabelle = Inland ? QStringLiteral("PLZStat") : QStringLiteral("PLZStatA");
    TQuery &Q = LocalQuery;
    Bereite(Q, {"SELECT Ort, Station, Laufzeit FROM " + Tabelle + " WHERE Land = :Land AND PLZ = :PLZ ORDER BY Ort"});
    Q.ParamByName("Land").SetAsString(L);
    Q.ParamByName("PLZ").SetValue(PlzW);
    Q.Open();
    struct Zeile {
        QString Ort;
        int Station, Laufzeit;
    };
    QVector<Zeile> Zeilen;
    for (; !Q.Eof(); Q.Next())
        Zeilen.append({Q.FieldByName("Ort").AsString(), Q.FieldByName("Station").AsInteger(),
                       Q.FieldByName("Laufzeit").AsInteger()});
    Q.Close();
    if (Zeilen.isEmpty())
        return;
    if (Zeilen.size() == 1) {
        Ort = Zeilen[0].Ort;
        Station = Zeilen[0].Station;
        Laufzeit = Zeilen[0].Laufzeit;
        return;
    }
    // several places: first the hint
    const QString Hinweis = OrtHinweis.trimmed().toUpper();
    if (!Hinweis.isEmpty()) {
        // station and transit time keep their start values here; the place
        // is upper-cased too, so that a case-sensitive collation finds it
        Bereite(Q, {"SELECT Ort FROM " + Tabelle + " WHERE Land = :Land AND PLZ = :PLZ AND UPPER(Ort) LIKE :Ort"});
        Q.ParamByName("Land").SetAsString(L);
        Q.ParamByName("PLZ").SetValue(PlzW);
        Q.ParamByName("Ort").SetAsString(Hinweis + "%");
        Q.Open();
        if (Q.RecordCount() == 1) {
            Ort = Q.FieldByName("Ort").AsString();
            Q.Close();
            return;
        }
        Q.Close();
    }
    // the place choice
    Station = Zeilen[0].Station;
    // preselected: the first place that begins with the hint; failing that,
    // the first place the hint begins with (a longer typed text); else the first
    QStringList Orte;
    int Beginnt = -1, Anfang = -1;
    for (int i = 0; i < Zeilen.size(); ++i) {
        Orte << Zeilen[i].Ort;
        const QString O = Zeilen[i].Ort.toUpper();
        if (Beginnt < 0 && !Hinweis.isEmpty() && O.startsWith(Hinweis))
            Beginnt = i;
        if (Anfang < 0 && !Hinweis.isEmpty() && !O.isEmpty() && Hinweis.startsWith(O))
            Anfang = i;
    }
    const int Vorwahl = Beginnt >= 0 ? Beginnt : (Anfang >= 0 ? Anfang : 0);
    int Gewaehlt = -1;
    if (OrtWahlFenster && OrtWahlFenster(Orte, Vorwahl, Farbe, Gewaehlt) && Gewaehlt >= 0
        && Gewaehlt < Zeilen.size()) {
        Ort = Zeilen[Gewaehlt].Ort;
        Laufzeit = Zeilen[Gewaehlt].Laufzeit;
    }
}

void TDM::GetPlzInfo(const QString &Land, const QString &Plz, const QString &OrtHinweis, const QColor &Farbe,
                     int &Station, QString &Ort)
{
    int Laufzeit = 0;
    LadePlzInfo(Land, Plz, OrtHinweis, Farbe, Station, Laufzeit, Ort);
}
