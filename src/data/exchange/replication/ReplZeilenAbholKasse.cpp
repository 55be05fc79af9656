// Replication lines of pick-up stops (Abholen), pick-up times (AbholZ) and
// the cash book (KBeweg, KKonten, EAKonten).
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

namespace {

const TReplSpalte AbholenSpalten[] = {
    {"Nr", RW::Feld, RL::Weg}, // 1
    {"Dat", RW::DatumZeit, RL::DatumZeit}, // 2 // date-time (key)
    {"FaNr", RW::Feld, RL::Int}, // 3 // integer (key)
    {"FaName", RW::Feld, RL::Text}, // 4
    {"FaLand", RW::Feld, RL::Text}, // 5
    {"FaPlz", RW::Feld, RL::Text}, // 6
    {"FaOrt", RW::Feld, RL::Text}, // 7
    {"FaAdr", RW::Feld, RL::Text}, // 8
    {"FaTel", RW::Feld, RL::Text}, // 9
    {"AbholAdrNr", RW::Feld, RL::Int}, // 10
    {"FahrerNr", RW::Feld, RL::Int}, // 11
    {"FahrerReiheNr", RW::Feld, RL::Int}, // 12
    {"ZeitVon", RW::DatumZeit, RL::DatumZeit}, // 13
    {"ZeitBis", RW::DatumZeit, RL::DatumZeit}, // 14
    {"Erledigt", RW::Bool, RL::Bool}, // 15
    {"Ansprech", RW::Feld, RL::Text}, // 16
    {"Flag", RW::Feld, RL::Int}, // 17
    {"Bemerkung", RW::Feld, RL::Text}, // 18
    {"Angelegt", RW::DatumZeit, RL::DatumZeit}, // 19
    {"ZuArtId", RW::Feld, RL::Int}, // 20
    {"Art1", RW::Feld, RL::Int}, // 21
    {"Art2", RW::Feld, RL::Int}, // 22
    {"SubModId", RW::Feld, RL::SubModId}, // 23
    {"KdModId", RW::Feld, RL::Int}, // 24
    {"ReplId", RW::Feld, RL::ReplId}, // 25
    {"AuftrNr", RW::Feld, RL::Text}, // 26
    {"StationsNr", RW::StationNr, RL::Int}, // 27
    {"Storno", RW::Feld, RL::Int}, // 28
    {"Username", RW::Feld, RL::Text}, // 29
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 30
    {"KdBestell", RW::Feld, RL::Text}, // 31
};

const TReplSpalte AbholZSpalten[] = {
    {"FaNr", RW::Feld, RL::Int}, // 1 key
    {"MoTag", RW::Bool, RL::Bool}, // 2
    {"MoVon", RW::DatumZeit, RL::DatumZeit},
    {"MoBis", RW::DatumZeit, RL::DatumZeit},
    {"Moa", RW::Feld, RL::Int},
    {"DiTag", RW::Bool, RL::Bool}, // 6
    {"DiVon", RW::DatumZeit, RL::DatumZeit},
    {"DiBis", RW::DatumZeit, RL::DatumZeit},
    {"Dia", RW::Feld, RL::Int},
    {"MiTag", RW::Bool, RL::Bool}, // 10
    {"MiVon", RW::DatumZeit, RL::DatumZeit},
    {"MiBis", RW::DatumZeit, RL::DatumZeit},
    {"Mia", RW::Feld, RL::Int},
    {"DoTag", RW::Bool, RL::Bool}, // 14
    {"DoVon", RW::DatumZeit, RL::DatumZeit},
    {"DoBis", RW::DatumZeit, RL::DatumZeit},
    {"Doa", RW::Feld, RL::Int},
    {"FrTag", RW::Bool, RL::Bool}, // 18
    {"FrVon", RW::DatumZeit, RL::DatumZeit},
    {"FrBis", RW::DatumZeit, RL::DatumZeit},
    {"Fra", RW::Feld, RL::Int},
    {"SaTag", RW::Bool, RL::Bool}, // 22
    {"SaVon", RW::DatumZeit, RL::DatumZeit},
    {"SaBis", RW::DatumZeit, RL::DatumZeit},
    {"Saa", RW::Feld, RL::Int},
    {"SoTag", RW::Bool, RL::Bool}, // 26
    {"SoVon", RW::DatumZeit, RL::DatumZeit},
    {"SoBis", RW::DatumZeit, RL::DatumZeit},
    {"Soa", RW::Feld, RL::Int},
    {"FeTag", RW::Bool, RL::Bool}, // 30
    {"FeVon", RW::DatumZeit, RL::DatumZeit},
    {"FeBis", RW::DatumZeit, RL::DatumZeit},
    {"Fea", RW::Feld, RL::Int},
    {"SubModId", RW::Feld, RL::SubModId}, // 34
    {"KdModId", RW::Feld, RL::Int},
    {"ReplId", RW::Feld, RL::ReplId},
    {"StationsNr", RW::StationNr, RL::Int},
    {"Username", RW::Feld, RL::Text},
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 39
};

const TReplSpalte KBewegSpalten[] = {
    {"Datum", RW::DatumZeit, RL::DatumZeit}, // 1 // date-time (key)
    {"KategorieNr", RW::Feld, RL::Text}, // 2 // text (key)
    {"BuchungsText", RW::Feld, RL::Text}, // 3 // text (key)
    {"BelegNr", RW::Feld, RL::Text}, // 4 // text (key)
    {"Einnahme", RW::Bool, RL::Bool}, // 5
    {"BetragE", RW::Feld, RL::Float}, // 6
    {"BetragA", RW::Feld, RL::Float}, // 7
    {"StSatz", RW::Feld, RL::Float}, // 8
    {"ReplId", RW::Feld, RL::ReplId}, // 9
    {"SubModId", RW::Feld, RL::SubModId}, // 10
    {"KdModId", RW::Feld, RL::Int}, // 11
};

const TReplSpalte KKontenSpalten[] = {
    {"Nr", RW::Feld, RL::Text}, // key
    {"Kategorie", RW::Feld, RL::Text},
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
    {"KdModId", RW::Feld, RL::Int},
};

const TReplSpalte EAKontenSpalten[] = {
    {"KategorieNr", RW::Feld, RL::Text}, // key
    {"Kategorie", RW::Feld, RL::Text},
    {"ReplId", RW::Feld, RL::ReplId},
    {"SubModId", RW::Feld, RL::SubModId},
    {"KdModId", RW::Feld, RL::Int},
};

} // namespace

void WriteAbholen(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Abholen"), Q, AbholenSpalten);
}

bool ReadAbholen(int &SubModId, TQuery &Q, QString &Zeile)
{
    // one stop per day, customer and order; a new stop numbers itself
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Abholen"), AbholenSpalten, {1, 2, 25}, QStringLiteral("Dat/FaNr"),
                       QStringLiteral("/"), {}, 2, "Nr");
}

void WriteAbholZ(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("AbholZ"), Q, AbholZSpalten);
}

bool ReadAbholZ(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("AbholZ"), AbholZSpalten, {0}, QStringLiteral("FaNr"));
}

void WriteKBeweg(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("KBeweg"), Q, KBewegSpalten);
}

bool ReadKBeweg(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("KBeweg"), KBewegSpalten, {0, 1, 2, 3},
                       QStringLiteral("Datum/KategorieNr"), QStringLiteral("/"), {}, 2);
}

void WriteKKonten(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("KKonten"), Q, KKontenSpalten);
}

bool ReadKKonten(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("KKonten"), KKontenSpalten, {0}, QStringLiteral("Nr"));
}

void WriteEAKonten(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("EAKonten"), Q, EAKontenSpalten);
}

bool ReadEAKonten(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("EAKonten"), EAKontenSpalten, {0}, QStringLiteral("KategorieNr"));
}
