// Replication lines of parcels (PaketInfo), order services (VSonder) and
// talons (HspTalon).
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

#include <span>

namespace {

// Turns rows of three tables into replication lines and stores such lines again. One column list
// per table fixes the order of the values, and the writer and the reader of that table both use
// it, so a changed list changes both directions together. The readers find the row by its key
// before the other values go in. Two leave that to LiesTabelle, while ReadVSonder does each step
// itself.
const TReplSpalte PaketInfoSpalten[] = {
    {"AuftrNr", RW::Feld, RL::Text},
    {"PaketNr", RW::Feld, RL::Int},
    {"LaengeCM", RW::Feld, RL::Int},
    {"BreiteCM", RW::Feld, RL::Int},
    {"HoeheCM", RW::Feld, RL::Int},
    {"LaengeIst", RW::Feld, RL::Int},
    {"BreiteIst", RW::Feld, RL::Int},
    {"HoeheIst", RW::Feld, RL::Int},
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
    {"Gewicht", RW::Feld, RL::Float},
    {"RefPaketNr", RW::Feld, RL::Text},
};

const TReplSpalte VSonderSpalten[] = {
    {"AuftrNr", RW::Feld, RL::Text},
    {"Intern", RW::Feld, RL::Int},
    {"SonderID", RW::Feld, RL::Int},
    {"Betrag", RW::Feld, RL::Float},
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
};

const TReplSpalte HspTalonSpalten[] = {
    {"AuftrNr", RW::Feld, RL::Text},
    {"PaketNr", RW::Feld, RL::Int},
    {"TalonNr", RW::Feld, RL::Text},
    {"Gewicht", RW::Feld, RL::Float},
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
};

} // namespace

void WritePaketInfo(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("PaketInfo"), Q, PaketInfoSpalten);
}

bool ReadPaketInfo(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The numbers {0, 1} are positions in PaketInfoSpalten, here AuftrNr and PaketNr, so these two
    // entries have to stay in front.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("PaketInfo"), PaketInfoSpalten, {0, 1},
                       QStringLiteral("Auftrag/Paket"), QStringLiteral("/"));
}

void WriteVSonder(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("VSonder"), Q, VSonderSpalten);
}

bool ReadVSonder(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The key is taken from a copy, because each NextReplFeldTrim call removes a value from its
    // string. Zeile has to stay whole for the reader L.
    QString Kopie = Zeile;
    const QString AuftrNr = NextReplFeldTrim(Kopie);
    const int Intern = ReplStrToInt(NextReplFeldTrim(Kopie));
    const int SonderId = ReplStrToInt(NextReplFeldTrim(Kopie));
    TReplLeser L(Q, Zeile);
    // the key text: order, "/", then Intern and the service number run together ("A1/112")
    if (L.Oeffne(QStringLiteral("VSonder"),
                 {{QStringLiteral("AuftrNr"), AuftrNr}, {QStringLiteral("Intern"), Intern},
                  {QStringLiteral("SonderID"), SonderId}},
                 true, QStringLiteral("Auftrag/Intern/SonderId"),
                 AuftrNr + QStringLiteral("/") + QString::number(Intern) + QString::number(SonderId))
        == TReplZeilenZiel::Behalten)
        return true;
    // The full list is read from its first entry, so the key values are passed through once more
    // along with Betrag, ReplId and SubModId.
    LiesSpalten(L, VSonderSpalten, SubModId);
    L.Speichere();
    return true;
}

void WriteHspTalon(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("HspTalon"), Q, HspTalonSpalten);
}

bool ReadHspTalon(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("HspTalon"), HspTalonSpalten, {0, 1},
                       QStringLiteral("Auftrag / Paket"), QString());
}
