// Replication lines of invoice heads (RDat) and the account frame (Rahmen).
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

namespace {

// Describes invoice heads and account frames as column lists and leaves the work to
// SchreibeTabelle and LiesTabelle. Each list serves both directions, and the number behind an
// entry is its place in the line. An entry put in the middle would shift the values after it, so
// stations with different lists would no longer understand each other's lines.
const TReplSpalte RDatSpalten[] = {
    {"ReNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"FaNr", RW::Feld, RL::Int}, // 2
    {"ReDat", RW::DatumZeit, RL::DatumZeit}, // 3
    {"AuftrDat", RW::DatumZeit, RL::DatumZeit}, // 4
    {"FaName", RW::Feld, RL::Text}, // 5
    {"FaName2", RW::Feld, RL::Text}, // 6
    {"FaAdr", RW::Feld, RL::Text}, // 7
    {"FaPlzOrt", RW::Feld, RL::Text}, // 8
    {"Soll", RW::Feld, RL::Float}, // 9
    {"MwBetrag", RW::Feld, RL::Float}, // 10
    {"ZDat", RW::DatumZeit, RL::DatumZeit}, // 11
    {"Ist", RW::Feld, RL::Float}, // 12
    {"Mahnstufe", RW::Feld, RL::Int}, // 13
    {"RechEmpf", RW::Bool, RL::Bool}, // 14
    {"RabattArt", RW::Feld, RL::Int}, // 15
    {"Rabatt", RW::Feld, RL::Float}, // 16
    {"RechArtNr", RW::Feld, RL::Int}, // 17
    {"RechDa1", RW::DatumZeit, RL::DatumZeit}, // 18
    {"RechDa2", RW::DatumZeit, RL::DatumZeit}, // 19
    {"Art1", RW::Feld, RL::Int}, // 20
    {"Art2", RW::Feld, RL::Int}, // 21
    {"Status", RW::Feld, RL::Int}, // 22
    {"ReplId", RW::Feld, RL::ReplId}, // 23
    {"Porto", RW::Feld, RL::Float}, // 24
    {"RechTyp", RW::Feld, RL::Int}, // 25
    {"SubModId", RW::Feld, RL::SubModId}, // 26
    {"KdModId", RW::Feld, RL::Int}, // 27
    {"BenzinKosten", RW::Feld, RL::Float}, // 28
    {"BenzinFaktor", RW::Feld, RL::Float}, // 29
};

// written and read when the table has them
const TReplSpalte RDatZusatz[] = {
    {"Skonto", RW::Feld, RL::Float}, // 30
    {"SkontoBetrag", RW::Feld, RL::Float}, // 31
};

// KtoNummer travels as text, so an account such as "0012" is not turned into the number 12. The
// key SteuerKtoNr is a number.
const TReplSpalte RahmenSpalten[] = {
    {"SteuerKtoNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"KtoBezeichnung", RW::Feld, RL::Text}, // 2
    {"KtoKurzBez", RW::Feld, RL::Text}, // 3
    {"KtoNummer", RW::Feld, RL::Text}, // 4
    {"ReplId", RW::Feld, RL::ReplId}, // 5
    {"SubModId", RW::Feld, RL::SubModId}, // 6
    {"KdModId", RW::Feld, RL::Int}, // 7
};

} // namespace

void WriteRDat(const TDataSet &Q, QString &Zeile)
{
    // The optional columns are handed over separately and follow the 29 fixed ones, so leaving
    // them out moves no other value.
    Zeile = SchreibeTabelle(QStringLiteral("RDat"), Q, RDatSpalten, RDatZusatz);
}

bool ReadRDat(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The {0} makes ReNr, the first entry, the key. The separator has to be spelled out because
    // RDatZusatz comes after it in the argument list.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("RDat"), RDatSpalten, {0}, QStringLiteral("ReNr"), QStringLiteral(" / "), RDatZusatz);
}

void WriteRahmen(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Rahmen"), Q, RahmenSpalten);
}

bool ReadRahmen(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Rahmen"), RahmenSpalten, {0}, QStringLiteral("SteuerKtoNr"));
}
