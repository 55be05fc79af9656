// Replication lines of stations, postcodes, countries, employees and their positions, and dangerous goods. The log-on data of employees travel as stored and are never shown; lists carry MaNr only.
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

namespace {

// WriteStation and ReadStation share this array, so an edit to an entry changes sending and
// receiving together. The trailing numbers count from 1, but the key list given to LiesTabelle
// counts from 0: StatNr is column 1 and key index 0. Inserting a row above a key column means
// changing that list too.
const TReplSpalte StationSpalten[] = {
    {"StatNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"StatName", RW::Feld, RL::Text}, // 2
    {"StatKennung", RW::Feld, RL::Text}, // 3
    {"StatStatLeiter", RW::Feld, RL::Text}, // 4
    {"StatStrasse", RW::Feld, RL::Text}, // 5
    {"StatLand", RW::Feld, RL::Text}, // 6
    {"StatPLZ", RW::Feld, RL::Text}, // 7
    {"StatOrt", RW::Feld, RL::Text}, // 8
    {"StatTelefon", RW::Feld, RL::Text}, // 9
    {"StatFax", RW::Feld, RL::Text}, // 10
    {"StatNotTelefon1", RW::Feld, RL::Text}, // 11
    {"StatNotTelefon2", RW::Feld, RL::Text}, // 12
    {"StatBemerkung", RW::Feld, RL::Text}, // 13
    {"Art1", RW::Feld, RL::Int}, // 14
    {"Art2", RW::Feld, RL::Int}, // 15
    {"Debitor", RW::Feld, RL::Int}, // 16
    {"ReplId", RW::Feld, RL::ReplId}, // 17
    {"SubModId", RW::Feld, RL::SubModId}, // 18
    {"KdModId", RW::Feld, RL::Int}, // 19
    {"Username", RW::Feld, RL::Text}, // 20
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 21
};

// PLZ is read as a number here, while PLZStatASpalten reads it as text. The four AbholZeit columns
// are written as date and time but read as RL::Weg. They keep their entries all the same, so
// KostenFrueh stays column 17. The first three rows form the key and are addressed by index in
// ReadPLZStat, so their order must not change without it.
const TReplSpalte PLZStatSpalten[] = {
    {"PLZ", RW::Feld, RL::Float}, // 1 // key, float
    {"Land", RW::Feld, RL::Text}, // 2 // key, text
    {"Ort", RW::Feld, RL::Text}, // 3 // key, text
    {"Station", RW::Feld, RL::Int}, // 4
    {"Zone", RW::Feld, RL::Int}, // 5
    {"Laufzeit", RW::Feld, RL::Int}, // 6
    {"LaufZeitMax", RW::Feld, RL::Int}, // 7
    {"Bemerkung", RW::Feld, RL::Text}, // 8
    {"Tour", RW::Feld, RL::Int}, // 9
    {"ReplId", RW::Feld, RL::ReplId}, // 10
    {"SubModId", RW::Feld, RL::SubModId}, // 11
    {"KdModId", RW::Feld, RL::Int}, // 12
    {"AbholZeitMin1", RW::DatumZeit, RL::Weg}, // 13 (a whole number here: not stored)
    {"AbholZeitMax1", RW::DatumZeit, RL::Weg}, // 14 (a whole number here: not stored)
    {"AbholZeitMin2", RW::DatumZeit, RL::Weg}, // 15 (a whole number here: not stored)
    {"AbholZeitMax2", RW::DatumZeit, RL::Weg}, // 16 (a whole number here: not stored)
    {"KostenFrueh", RW::Feld, RL::Float}, // 17
    {"LiefernAb", RW::DatumZeit, RL::DatumZeit}, // 18
    {"QOVZone", RW::Feld, RL::Int}, // 19
    {"MaxAnfahrtZeit", RW::Feld, RL::Int}, // 20
    {"SoKoEinzelAbhol", RW::Feld, RL::Float}, // 21
    {"SoKoQOVIntern", RW::Feld, RL::Float}, // 22
    {"SoKoQOVAbhol", RW::Feld, RL::Float}, // 23
    {"Kuriere", RW::Feld, RL::Float}, // 24
};

// Differs from PLZStatSpalten in two ways. PLZ is text, so a code such as 01067 keeps its leading
// zero, where a number would give 1067. MwStArt is inserted as column 11, which moves SubModId and
// all that follows down by one. The two arrays are therefore not interchangeable, although their
// keys sit at the same indexes.
const TReplSpalte PLZStatASpalten[] = {
    {"PLZ", RW::Feld, RL::Text}, // 1 // key, text
    {"Land", RW::Feld, RL::Text}, // 2 // key, text
    {"Ort", RW::Feld, RL::Text}, // 3 // key, text
    {"Station", RW::Feld, RL::Int}, // 4
    {"Zone", RW::Feld, RL::Int}, // 5
    {"Laufzeit", RW::Feld, RL::Int}, // 6
    {"LaufZeitMax", RW::Feld, RL::Int}, // 7
    {"Bemerkung", RW::Feld, RL::Text}, // 8
    {"Tour", RW::Feld, RL::Int}, // 9
    {"ReplId", RW::Feld, RL::ReplId}, // 10
    {"MwStArt", RW::Feld, RL::Int}, // 11
    {"SubModId", RW::Feld, RL::SubModId}, // 12
    {"KdModId", RW::Feld, RL::Int}, // 13
    {"AbholZeitMin1", RW::DatumZeit, RL::Weg}, // 14 (a whole number here: not stored)
    {"AbholZeitMax1", RW::DatumZeit, RL::Weg}, // 15 (a whole number here: not stored)
    {"AbholZeitMin2", RW::DatumZeit, RL::Weg}, // 16 (a whole number here: not stored)
    {"AbholZeitMax2", RW::DatumZeit, RL::Weg}, // 17 (a whole number here: not stored)
    {"KostenFrueh", RW::Feld, RL::Float}, // 18
    {"LiefernAb", RW::DatumZeit, RL::DatumZeit}, // 19
    {"QOVZone", RW::Feld, RL::Int}, // 20
    {"MaxAnfahrtZeit", RW::Feld, RL::Int}, // 21
    {"SoKoEinzelAbhol", RW::Feld, RL::Float}, // 22
    {"SoKoQOVIntern", RW::Feld, RL::Float}, // 23
    {"SoKoQOVAbhol", RW::Feld, RL::Float}, // 24
    {"Kuriere", RW::Feld, RL::Float}, // 25
};

// The stamp columns stand in another order than in the station table: SubModId and KdModId come
// before ReplId, and there is no Username or UserTime. The key is a text, not a number.
const TReplSpalte LandKennSpalten[] = {
    {"LandKuerz", RW::Feld, RL::Text}, // 1 // key, text
    {"Land", RW::Feld, RL::Text}, // 2
    {"SubModId", RW::Feld, RL::SubModId}, // 3
    {"KdModId", RW::Feld, RL::Int}, // 4
    {"ReplId", RW::Feld, RL::ReplId}, // 5
    {"Waren", RW::Feld, RL::Float}, // 6
    {"VolGewFaktor", RW::Feld, RL::Float}, // 7
    {"PLZTab", RW::Feld, RL::Text}, // 8
    {"VersandDoks", RW::Feld, RL::Int}, // 9
};

// StationsNr is written through RW::StationNr instead of the plain field rule, but read as an
// ordinary integer. MaKtoNr is an integer and separate from the text BankKonto; the deletion of a
// customer looks at MaKtoNr in the employee table before it removes an account.
const TReplSpalte MitArbeiSpalten[] = {
    {"MaNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"MaName", RW::Feld, RL::Text}, // 2
    {"MaAnmeld", RW::Feld, RL::Text}, // 3
    {"MaPasswort", RW::Feld, RL::Text}, // 4
    {"MaAdresse", RW::Feld, RL::Text}, // 5
    {"MaLand", RW::Feld, RL::Text}, // 6
    {"MaPlz", RW::Feld, RL::Text}, // 7
    {"MaOrt", RW::Feld, RL::Text}, // 8
    {"MaTel1", RW::Feld, RL::Text}, // 9
    {"MaTel2", RW::Feld, RL::Text}, // 10
    {"MaKtoNr", RW::Feld, RL::Int}, // 11
    {"MaStatus", RW::Feld, RL::Int}, // 12
    {"MaStellung", RW::Feld, RL::Int}, // 13
    {"MaSozialVNr", RW::Feld, RL::Text}, // 14
    {"MaKrankenK", RW::Feld, RL::Text}, // 15
    {"MaKrankenKNr", RW::Feld, RL::Text}, // 16
    {"ReplId", RW::Feld, RL::ReplId}, // 17
    {"SubModId", RW::Feld, RL::SubModId}, // 18
    {"KdModId", RW::Feld, RL::Int}, // 19
    {"BLZ", RW::Feld, RL::Int}, // 20
    {"BankKonto", RW::Feld, RL::Text}, // 21
    {"StationsNr", RW::StationNr, RL::Int}, // 22
    {"Username", RW::Feld, RL::Text}, // 23
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 24
};

// The key MaStellung is also a plain column of MitArbeiSpalten, both times read as an integer. As
// with the employees, StationsNr takes its own write rule.
const TReplSpalte MAStellSpalten[] = {
    {"MaStellung", RW::Feld, RL::Int}, // 1 // key, integer
    {"MaStellungText", RW::Feld, RL::Text}, // 2
    {"ReplId", RW::Feld, RL::ReplId}, // 3
    {"SubModId", RW::Feld, RL::SubModId}, // 4
    {"KdModId", RW::Feld, RL::Int}, // 5
    {"StationsNr", RW::StationNr, RL::Int}, // 6
    {"Username", RW::Feld, RL::Text}, // 7
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 8
};

// The key is GefId and not UNNr, so several rows may carry the same UNNr without being taken for
// one another. Ziffer and the four VerpMax columns are texts, so they may hold more than digits.
// ReplId closes the list here, after SubModId and KdModId.
const TReplSpalte GefahrenSpalten[] = {
    {"GefId", RW::Feld, RL::Int}, // 1 // key, integer
    {"UNNr", RW::Feld, RL::Int}, // 2
    {"StoffBez", RW::Feld, RL::Text}, // 3
    {"Klasse", RW::Feld, RL::Text}, // 4
    {"Ziffer", RW::Feld, RL::Text}, // 5
    {"Buchstabe", RW::Feld, RL::Text}, // 6
    {"VerpCode", RW::Feld, RL::Text}, // 7
    {"IVerpMax1", RW::Feld, RL::Text}, // 8
    {"AVerpMax1", RW::Feld, RL::Text}, // 9
    {"IVerpMax2", RW::Feld, RL::Text}, // 10
    {"AVerpMax2", RW::Feld, RL::Text}, // 11
    {"VerpInfo", RW::Feld, RL::Text}, // 12
    {"Kennung", RW::Feld, RL::Text}, // 13
    {"BefKat", RW::Feld, RL::Int}, // 14
    {"Grenze", RW::Feld, RL::Int}, // 15
    {"Einheit", RW::Feld, RL::Text}, // 16
    {"Faktor", RW::Feld, RL::Int}, // 17
    {"Kennzeichnung", RW::Feld, RL::Text}, // 18
    {"Bestimmung", RW::Feld, RL::Text}, // 19
    {"Sonstiges", RW::Feld, RL::Text}, // 20
    {"Gefahren", RW::Feld, RL::Text}, // 21
    {"SubModId", RW::Feld, RL::SubModId}, // 22
    {"KdModId", RW::Feld, RL::Int}, // 23
    {"ReplId", RW::Feld, RL::ReplId}, // 24
};

} // namespace

// Replaces whatever Zeile held. Q is const, so the caller has to place it on the wanted row first.
void WriteStation(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Station"), Q, StationSpalten);
}

// SubModId, Q and Zeile are handed on by reference, so LiesTabelle may change all three; its
// result is returned as it is.
bool ReadStation(int &SubModId, TQuery &Q, QString &Zeile)
{
    // Index 0 is StatNr, and the text after it names that key.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Station"), StationSpalten, {0}, QStringLiteral("StatNr"));
}

// Counterpart of ReadPLZStat; the shared array keeps the columns of both in step.
void WritePLZStat(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("PLZStat"), Q, PLZStatSpalten);
}

// The key has three parts, since one postcode can cover several places and can occur in several
// countries.
bool ReadPLZStat(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The indexes 1, 0, 2 pick Land, PLZ and Ort, in the order of the label Land/PLZ/Ort and not
    // in that of the array. Label and index list have to be changed together.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("PLZStat"), PLZStatSpalten, {1,0,2}, QStringLiteral("Land/PLZ/Ort"), QStringLiteral("/"));
}

// Passes its own table name and array; the lines of PLZStat and PLZStatA differ in column count,
// 24 against 25.
void WritePLZStatA(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("PLZStatA"), Q, PLZStatASpalten);
}

bool ReadPLZStatA(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The same key indexes as for PLZStat fit, because MwStArt was inserted behind the three key
    // columns.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("PLZStatA"), PLZStatASpalten, {1,0,2}, QStringLiteral("Land/PLZ/Ort"), QStringLiteral("/"));
}

void WriteLandKenn(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("LandKenn"), Q, LandKennSpalten);
}

bool ReadLandKenn(int &SubModId, TQuery &Q, QString &Zeile)
{
    // A single key column, so no separator is passed, unlike for the postcode tables.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("LandKenn"), LandKennSpalten, {0}, QStringLiteral("LandKuerz"));
}

// Sends every column of the array, log-on data included, so Zeile should not be put into a log or
// a message.
void WriteMitArbei(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("MitArbei"), Q, MitArbeiSpalten);
}

bool ReadMitArbei(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The table is spelled Mitarbei here, as in the query of AnderweitigBenutzt, while
    // WriteMitArbei passes MitArbei. Only MaNr is named as the key text, which keeps names and
    // log-on data out of it.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Mitarbei"), MitArbeiSpalten, {0}, QStringLiteral("MaNr"));
}

void WriteMAStell(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("MAStell"), Q, MAStellSpalten);
}

bool ReadMAStell(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The key column is chosen by index 0; the text MAStellung is a label and need not match the
    // spelling in the array.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("MAStell"), MAStellSpalten, {0}, QStringLiteral("MAStellung"));
}

void WriteGefahren(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Gefahren"), Q, GefahrenSpalten);
}

bool ReadGefahren(int &SubModId, TQuery &Q, QString &Zeile)
{
    // Matches by GefId at index 0, so a changed UNNr arrives as a change of the same row.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Gefahren"), GefahrenSpalten, {0}, QStringLiteral("GefId"));
}
