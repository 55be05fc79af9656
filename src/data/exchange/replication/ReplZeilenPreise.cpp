// Replication lines of the price tables: list prices per country (Preise)
// and a customer's prices and discounts per country (Rabatte). After a fixed
// part come blocks that depend on the station's switches: German Letter
// (GermanLetterModus), the extra block (Sox1..31 and the German Letter
// weights) and the time-slot surcharges TZ_11..TZ_58 (TZSpaltenVorhanden).
// Nothing in the line marks its blocks, so a reader takes only lines whose
// value count its own German Letter switch could have written; the
// surcharges come last and are left out where this table has none.
#include "data/TDM.h"
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"
#include "records/UProdukt.h"

#include <deque>
#include <string>
#include <vector>

namespace {

// A column list built from runs of numbered names; the names live as long as the list.
class TSpaltenListe {
public:
    explicit TSpaltenListe(void (*Fuelle)(TSpaltenListe &)) { Fuelle(*this); }
    TSpaltenListe(const TSpaltenListe &) = delete;
    TSpaltenListe &operator=(const TSpaltenListe &) = delete;
    TSpaltenListe &Add(const std::string &Name, RL L, RW W = RW::Feld)
    {
        FNamen.push_back(Name);
        FSpalten.push_back({FNamen.back().c_str(), W, L});
        return *this;
    }
    // Vor + Von .. Vor + Bis
    TSpaltenListe &Reihe(const std::string &Vor, int Von, int Bis, RL L)
    {
        for (int i = Von; i <= Bis; ++i)
            Add(Vor + std::to_string(i), L);
        return *this;
    }
    operator std::span<const TReplSpalte>() const { return FSpalten; }
    int Anzahl() const { return int(FSpalten.size()); }

private:
    std::deque<std::string> FNamen;
    std::vector<TReplSpalte> FSpalten;
};

std::string TZName(int Stufe, int Zone)
{
    return "TZ_" + std::to_string(Stufe) + std::to_string(Zone);
}

// Z1..Z8, ZS1..ZS8 and the weight pairs G1, G1kg .. G16, G16kg.
void ZonenUndGewichte(TSpaltenListe &L)
{
    L.Reihe("Z", 1, 8, RL::Float).Reihe("ZS", 1, 8, RL::Float);
    for (int i = 1; i <= 16; ++i)
        L.Add("G" + std::to_string(i), RL::Float).Add("G" + std::to_string(i) + "kg", RL::Float);
}

// S1..S32 and the texts S10Bez..S15Bez.
void Sonderpreise(TSpaltenListe &L)
{
    L.Reihe("S", 1, 32, RL::Float);
    for (int i = 10; i <= 15; ++i)
        L.Add("S" + std::to_string(i) + "Bez", RL::Text);
}

const TSpaltenListe &GLBlock()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        S.Add("GLNameZ1", RL::Text).Add("GLNameZX", RL::Text);
        S.Add("GLTerminZ1", RL::Int).Add("GLTerminZX", RL::Int);
        S.Add("GLAnzahlZ1", RL::Int).Add("GLAnzahlZX", RL::Int);
        S.Add("GLGewichtZ1", RL::Float).Add("GLGewichtZX", RL::Float);
        S.Add("GLPreisZ1", RL::Float).Add("GLPreisZX", RL::Float);
    });
    return L;
}

const TSpaltenListe &ExtraBlock()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        S.Reihe("Sox", 1, 31, RL::Float);
        S.Add("GLFreiKg", RL::Float).Add("GLKgPreis", RL::Float);
        S.Add("GLUnfrei", RL::Int).Add("GLAlleSonderLstg", RL::Int);
    });
    return L;
}

// The eight surcharges that Rabatte carries in place of T1..T8.
bool IstTZAnfang(int Stufe, int Zone)
{
    return Zone == 1 || (Stufe == 1 && Zone <= 4);
}

const TSpaltenListe &PreiseFest()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        S.Add("Land", RL::Text);
        ZonenUndGewichte(S);
        S.Reihe("T", 1, 8, RL::Float);
        Sonderpreise(S);
        S.Reihe("Pr", 1, 5, RL::Float);
        S.Add("ReplId", RL::ReplId).Add("SubModId", RL::SubModId).Add("KdModId", RL::Int);
        S.Add("CityLetter", RL::Float).Add("StationsNr", RL::Int, RW::StationNr);
        S.Add("Username", RL::Text).Add("UserTime", RL::DatumZeit, RW::DatumZeit);
    });
    return L;
}

const TSpaltenListe &PreiseTZ()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        for (int Stufe = 1; Stufe <= 5; ++Stufe)
            for (int Zone = 1; Zone <= 8; ++Zone)
                S.Add(TZName(Stufe, Zone), RL::Float);
    });
    return L;
}

// Rabatte up to its eight surcharges (positions 1-50)
const TSpaltenListe &RabatteKopf()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        S.Add("FaNr", RL::Int).Add("Land", RL::Text);
        ZonenUndGewichte(S);
    });
    return L;
}

// positions 51-58 with the time-slot columns: TZ_11, TZ_21 .. TZ_51, TZ_12, TZ_13, TZ_14
const TSpaltenListe &RabatteTZAnfang()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        for (int Stufe = 1; Stufe <= 5; ++Stufe)
            S.Add(TZName(Stufe, 1), RL::Float);
        for (int Zone = 2; Zone <= 4; ++Zone)
            S.Add(TZName(1, Zone), RL::Float);
    });
    return L;
}

// positions 51-58 without them
const TSpaltenListe &RabatteT()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        S.Reihe("T", 1, 8, RL::Float);
    });
    return L;
}

// positions 59-170
const TSpaltenListe &RabatteRumpf()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        Sonderpreise(S);
        S.Add("RabattArt", RL::Int);
        for (int Zone = 1; Zone <= 8; ++Zone)
            S.Add("W" + std::to_string(Zone) + "1", RL::Float).Add("W" + std::to_string(Zone) + "2", RL::Float);
        for (int i = 1; i <= 16; ++i) {
            const std::string P = "Plz" + std::to_string(i);
            S.Add(P + "V", RL::Text).Add(P + "B", RL::Text).Add(P + "Betrag", RL::Float);
        }
        S.Reihe("Pr", 1, 5, RL::Float);
        S.Add("ReplId", RL::ReplId).Add("SubModId", RL::SubModId).Add("KdModId", RL::Int);
        S.Add("StationsNr", RL::Int, RW::StationNr);
    });
    return L;
}

// the 32 surcharges Rabatte carries at its end
const TSpaltenListe &RabatteTZRest()
{
    static const TSpaltenListe L([](TSpaltenListe &S) {
        for (int Stufe = 1; Stufe <= 5; ++Stufe)
            for (int Zone = 1; Zone <= 8; ++Zone)
                if (!IstTZAnfang(Stufe, Zone))
                    S.Add(TZName(Stufe, Zone), RL::Float);
    });
    return L;
}

bool MitGermanLetter()
{
    return GermanLetterModus > 0;
}

bool MitTZSpalten()
{
    return DM && DM->TZSpaltenVorhanden();
}

// The extra block and, after it, the surcharges; a column the table lacks
// drops the block being built (and the surcharges after a failed extra block).
void SchreibeGeschuetzt(TReplZeilenBau &B, const TDataSet &Q, const TSpaltenListe &TZ)
{
    try {
        TReplZeilenBau Extra{QString()};
        SchreibeSpalten(Extra, Q, ExtraBlock());
        B.Wert(Extra.Zeile().mid(1));
    } catch (const std::exception &) {
        return;
    }
    if (!MitTZSpalten())
        return;
    try {
        TReplZeilenBau Zuschlag{QString()};
        SchreibeSpalten(Zuschlag, Q, TZ);
        B.Wert(Zuschlag.Zeile().mid(1));
    } catch (const std::exception &) {
        // a table without the surcharge columns: the line ends before them
    }
}

// The reader's side of the same step: a failure keeps what was stored before it.
void LiesGeschuetzt(TReplLeser &L, const TSpaltenListe &TZ, int &SubModId)
{
    try {
        LiesSpalten(L, ExtraBlock(), SubModId);
        if (MitTZSpalten())
            LiesSpalten(L, TZ, SubModId);
    } catch (const std::exception &) {
        // a line or table without these columns keeps what was stored before
    }
}

// The values of a line without its head.
int WerteAnzahl(const QString &Zeile)
{
    return Zeile.isEmpty() ? 0 : int(Zeile.count(ReplTrennzeichen)) + 1;
}

// Whether a line of Anzahl values reads in step here: the fixed part (with
// the German Letter block when it is on), then the extra block, then the
// surcharges. These are last, so a station without their columns reads the
// rest in step and drops them.
bool PasstZuDieserStation(int Anzahl, int Fest, int TZ)
{
    const int Basis = Fest + (MitGermanLetter() ? GLBlock().Anzahl() : 0);
    const int MitExtra = Basis + ExtraBlock().Anzahl();
    return Anzahl == Basis || Anzahl == MitExtra || Anzahl == MitExtra + TZ;
}

QString NichtPassend(const QString &Schluessel, int Anzahl)
{
    return Schluessel + QStringLiteral(": %1 Werte passen nicht zu dieser Station").arg(Anzahl);
}

} // namespace

void WritePreise(const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(QStringLiteral("Preise"));
    SchreibeSpalten(B, Q, PreiseFest());
    if (MitGermanLetter())
        SchreibeSpalten(B, Q, GLBlock());
    SchreibeGeschuetzt(B, Q, PreiseTZ());
    Zeile = B.Zeile();
}

bool ReadPreise(int &SubModId, TQuery &Q, QString &Zeile)
{
    QString Kopie = Zeile;
    const QString Land = NextReplFeldTrim(Kopie);
    const int Anzahl = WerteAnzahl(Zeile);
    if (!PasstZuDieserStation(Anzahl, PreiseFest().Anzahl(), PreiseTZ().Anzahl())) {
        // read out of step it would put values into the wrong columns
        AddReplFehler(1, QStringLiteral("Preise"), QStringLiteral("Land"), NichtPassend(Land, Anzahl));
        return true;
    }
    TReplLeser L(Q, Zeile);
    if (L.Oeffne(QStringLiteral("Preise"), {{QStringLiteral("Land"), Land}}, true, QStringLiteral("Land"), Land)
        == TReplZeilenZiel::Behalten)
        return true;
    LiesSpalten(L, PreiseFest(), SubModId);
    if (MitGermanLetter())
        LiesSpalten(L, GLBlock(), SubModId);
    LiesGeschuetzt(L, PreiseTZ(), SubModId);
    L.Speichere();
    return true;
}

void WriteRabatte(const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(QStringLiteral("Rabatte"));
    SchreibeSpalten(B, Q, RabatteKopf());
    SchreibeSpalten(B, Q, MitTZSpalten() ? RabatteTZAnfang() : RabatteT());
    SchreibeSpalten(B, Q, RabatteRumpf());
    if (MitGermanLetter())
        SchreibeSpalten(B, Q, GLBlock());
    SchreibeGeschuetzt(B, Q, RabatteTZRest());
    Zeile = B.Zeile();
}

bool ReadRabatte(int &SubModId, TQuery &Q, QString &Zeile)
{
    QString Kopie = Zeile;
    const int FaNr = ReplStrToInt(NextReplFeldTrim(Kopie));
    const QString Land = NextReplFeldTrim(Kopie);
    const QString Text = QString::number(FaNr) + QStringLiteral(", ") + Land;
    const int Anzahl = WerteAnzahl(Zeile);
    const int Fest = RabatteKopf().Anzahl() + RabatteT().Anzahl() + RabatteRumpf().Anzahl();
    if (!PasstZuDieserStation(Anzahl, Fest, RabatteTZRest().Anzahl())) {
        AddReplFehler(1, QStringLiteral("Rabatte"), QStringLiteral("FaNr, Land"), NichtPassend(Text, Anzahl));
        return true;
    }
    TReplLeser L(Q, Zeile);
    if (L.Oeffne(QStringLiteral("Rabatte"), {{QStringLiteral("FaNr"), FaNr}, {QStringLiteral("Land"), Land}}, true,
                 QStringLiteral("FaNr, Land"), Text)
        == TReplZeilenZiel::Behalten)
        return true;
    LiesSpalten(L, RabatteKopf(), SubModId);
    // the eight values go where this station keeps them
    LiesSpalten(L, MitTZSpalten() ? RabatteTZAnfang() : RabatteT(), SubModId);
    LiesSpalten(L, RabatteRumpf(), SubModId);
    if (MitGermanLetter())
        LiesSpalten(L, GLBlock(), SubModId);
    LiesGeschuetzt(L, RabatteTZRest(), SubModId);
    L.Speichere();
    return true;
}
