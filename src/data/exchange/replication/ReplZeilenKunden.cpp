// Replication lines of customers, recipients, their assignment, addresses, contacts, trade sectors and bank codes.
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"

namespace {

// Turns rows of the customer tables into replication lines and lines back into rows, with one
// column list for each table. A Write function hands its list to SchreibeTabelle, and the Read
// function of the same table hands the same list to LiesTabelle together with the positions of the
// key columns. The order of the entries is therefore the order of the fields in the line: an entry
// put in the middle moves all fields behind it, and a peer with a different list would read them
// into the wrong columns. RW sets how a column is written, RL how its field is read.
const TReplSpalte FirmenSpalten[] = {
    {"FaNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"FaName", RW::Feld, RL::Text}, // 2
    {"FaName2", RW::Feld, RL::Text}, // 3
    {"BrancheNr", RW::Feld, RL::Int}, // 4
    {"ZahlArt", RW::Feld, RL::Int}, // 5
    {"RechArtNr", RW::Feld, RL::Int}, // 6
    {"FaAdrStrasse", RW::Feld, RL::Text}, // 7
    {"FaAdrLand", RW::Feld, RL::Text}, // 8
    {"FaAdrPlz", RW::Feld, RL::Text}, // 9
    {"FaTelefon", RW::Feld, RL::Text}, // 10
    {"FaFax", RW::Feld, RL::Text}, // 11
    {"FaAdrOrt", RW::Feld, RL::Text}, // 12
    {"FaAdrRech", RW::Feld, RL::Int}, // 13
    {"FaAbhol1", RW::Feld, RL::Int}, // 14
    {"FaAbhol2", RW::Feld, RL::Int}, // 15
    {"KontoNr", RW::Feld, RL::Int}, // 16
    {"SteuerKtoNr", RW::Feld, RL::Int}, // 17
    {"ErfasstDat", RW::DatumZeit, RL::DatumZeit}, // 18
    {"Bemerkung", RW::Feld, RL::Text}, // 19
    {"Aquisiteur", RW::Feld, RL::Int}, // 20
    {"Prov_Bis", RW::DatumZeit, RL::DatumZeit}, // 21
    {"Prov_Proz", RW::Feld, RL::Float}, // 22
    {"Rating", RW::Feld, RL::Text}, // 23
    {"Waehrung", RW::Feld, RL::Int}, // 24
    {"Letzter", RW::DatumZeit, RL::DatumZeit}, // 25
    {"Status", RW::Feld, RL::Int}, // 26
    {"ReplId", RW::Feld, RL::ReplId}, // 27
    {"Porto1", RW::Feld, RL::Int}, // 28
    {"Porto2", RW::Feld, RL::Int}, // 29
    {"SubModId", RW::Feld, RL::SubModId}, // 30
    {"KdModId", RW::Feld, RL::Int}, // 31
    {"Benzin", RW::Feld, RL::Int}, // 32
    {"EMail", RW::Feld, RL::Text}, // 33
    {"RabattUser", RW::Feld, RL::Text}, // 34
    {"RabattZeit", RW::DatumZeit, RL::DatumZeit}, // 35
    {"BLZ", RW::Feld, RL::Int}, // 36
    {"BankKonto", RW::Feld, RL::Text}, // 37
    {"StationsNr", RW::StationNr, RL::Int}, // 38
};

// written and read when the table has them
const TReplSpalte FirmenZusatz[] = {
    {"Skonto", RW::Feld, RL::Float}, // 39
};

// Entries cannot be copied between the lists by column name alone: KontoNr is read as text here
// but as an integer in FirmenSpalten. Text keeps leading zeros, an integer does not, so "0012"
// would come out as 12.
const TReplSpalte EmpfaengerSpalten[] = {
    {"EmpfId", RW::Feld, RL::Int}, // 1 // key, integer
    {"Name1", RW::Feld, RL::Text}, // 2
    {"Name2", RW::Feld, RL::Text}, // 3
    {"Ansprech", RW::Feld, RL::Text}, // 4
    {"Adresse", RW::Feld, RL::Text}, // 5
    {"Land", RW::Feld, RL::Text}, // 6
    {"PLZ", RW::Feld, RL::Text}, // 7
    {"Ort", RW::Feld, RL::Text}, // 8
    {"Tel", RW::Feld, RL::Text}, // 9
    {"Fax", RW::Feld, RL::Text}, // 10
    {"EMail", RW::Feld, RL::Text}, // 11
    {"Branche", RW::Feld, RL::Int}, // 12
    {"Status", RW::Feld, RL::Int}, // 13
    {"DebKonto", RW::Feld, RL::Int}, // 14
    {"KontoNr", RW::Feld, RL::Text}, // 15
    {"BLZ", RW::Feld, RL::Int}, // 16
    {"Erstellt", RW::DatumZeit, RL::DatumZeit}, // 17
    {"LastLief", RW::DatumZeit, RL::DatumZeit}, // 18
    {"LastRech", RW::DatumZeit, RL::DatumZeit}, // 19
    {"ReplId", RW::Feld, RL::ReplId}, // 20
    {"SubModId", RW::Feld, RL::SubModId}, // 21
    {"KdModId", RW::Feld, RL::Int}, // 22
};

// ReplId stands last here, behind SubModId and KdModId, while FirmenSpalten and EmpfaengerSpalten
// have it ahead of them. The kind RL::ReplId marks the column, not its place, but the place must
// still match the peer's line.
const TReplSpalte EmpFaSpalten[] = {
    {"EmpId", RW::Feld, RL::Int}, // 1 // key, integer
    {"FaNr", RW::Feld, RL::Int}, // 2
    {"SubModId", RW::Feld, RL::SubModId}, // 3
    {"KdModId", RW::Feld, RL::Int}, // 4
    {"ReplId", RW::Feld, RL::ReplId}, // 5
};

// The columns ReplId, SubModId and KdModId sit in the middle, at 11 to 13, with StationsNr,
// Username and UserTime behind them. New columns belong at the end, so that the fields before them
// keep their numbers.
const TReplSpalte AdressenSpalten[] = {
    {"AdrNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"Name", RW::Feld, RL::Text}, // 2
    {"Kontakt", RW::Feld, RL::Text}, // 3
    {"AdrStrasse", RW::Feld, RL::Text}, // 4
    {"Land", RW::Feld, RL::Text}, // 5
    {"Plz", RW::Feld, RL::Text}, // 6
    {"Ort", RW::Feld, RL::Text}, // 7
    {"Tel", RW::Feld, RL::Text}, // 8
    {"Fax", RW::Feld, RL::Text}, // 9
    {"Status", RW::Feld, RL::Int}, // 10
    {"ReplId", RW::Feld, RL::ReplId}, // 11
    {"SubModId", RW::Feld, RL::SubModId}, // 12
    {"KdModId", RW::Feld, RL::Int}, // 13
    {"StationsNr", RW::StationNr, RL::Int}, // 14
    {"Username", RW::Feld, RL::Text}, // 15
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 16
};

// FaNr is an ordinary value here and not part of the key. A contact that has moved to another
// customer is still looked up by its KontPersNr.
const TReplSpalte KontaktSpalten[] = {
    {"KontPersNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"FaNr", RW::Feld, RL::Int}, // 2
    {"KonName", RW::Feld, RL::Text}, // 3
    {"KonAnr", RW::Feld, RL::Int}, // 4
    {"KonTel1", RW::Feld, RL::Text}, // 5
    {"KonTel2", RW::Feld, RL::Text}, // 6
    {"KonFax", RW::Feld, RL::Text}, // 7
    {"Bemerkung", RW::Feld, RL::Text}, // 8
    {"ReplId", RW::Feld, RL::ReplId}, // 9
    {"SubModId", RW::Feld, RL::SubModId}, // 10
    {"KdModId", RW::Feld, RL::Int}, // 11
    {"EMail", RW::Feld, RL::Text}, // 12
    {"StationsNr", RW::StationNr, RL::Int}, // 13
    {"Username", RW::Feld, RL::Text}, // 14
    {"UserTime", RW::DatumZeit, RL::DatumZeit}, // 15
};

const TReplSpalte BranchenSpalten[] = {
    {"BrancheNr", RW::Feld, RL::Int}, // 1 // key, integer
    {"Branche", RW::Feld, RL::Text}, // 2
    {"ReplId", RW::Feld, RL::ReplId}, // 3
    {"SubModId", RW::Feld, RL::SubModId}, // 4
    {"KdModId", RW::Feld, RL::Int}, // 5
};

// The bank code itself is the key, so two databases that hold the same bank mean the same row
// without agreeing on a running number.
const TReplSpalte BLZSpalten[] = {
    {"BLZ", RW::Feld, RL::Int}, // 1 // key, integer
    {"Bank", RW::Feld, RL::Text}, // 2
    {"SubModId", RW::Feld, RL::SubModId}, // 3
    {"KdModId", RW::Feld, RL::Int}, // 4
    {"ReplId", RW::Feld, RL::ReplId}, // 5
};

} // namespace

// Skonto comes from the extra list and follows the 38 fixed columns as field 39. A table without
// it leaves fields 1 to 38 where they are; a further fixed column would push it to 40.
void WriteFirmen(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Firmen"), Q, FirmenSpalten, FirmenZusatz);
}

bool ReadFirmen(int &SubModId, TQuery &Q, QString &Zeile)
{
    // The key positions count from 0, so {0} is FaNr, which the list numbers as 1. With a single
    // key column the separator " / " has nothing to join; it is given because the extra columns
    // come after it in the argument list.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Firmen"), FirmenSpalten, {0}, QStringLiteral("FaNr"), QStringLiteral(" / "), FirmenZusatz);
}

void WriteEmpfaenger(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Empfaenger"), Q, EmpfaengerSpalten);
}

bool ReadEmpfaenger(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Empfaenger"), EmpfaengerSpalten, {0}, QStringLiteral("EmpfId"));
}

// EmpId and FaNr must stay the first two fields, since ReadEmpFa names its key as positions 0 and
// 1.
void WriteEmpFa(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("EmpFa"), Q, EmpFaSpalten);
}

// The key is the pair: with EmpId alone, the assignments of one recipient to other customers would
// match too. A line that starts with 7 and 120 means the row with EmpId 7 and FaNr 120. The empty
// braces stand for "no extra columns" and are needed to reach the last argument.
bool ReadEmpFa(int &SubModId, TQuery &Q, QString &Zeile)
{
    // selected by recipient and customer; listed under the recipient as before
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("EmpFa"), EmpFaSpalten, {0, 1}, QStringLiteral("EmpId"),
                       QStringLiteral("/"), {}, 1);
}

void WriteAdressen(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Adressen"), Q, AdressenSpalten);
}

bool ReadAdressen(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Adressen"), AdressenSpalten, {0}, QStringLiteral("AdrNr"));
}

void WriteKontakt(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Kontakt"), Q, KontaktSpalten);
}

bool ReadKontakt(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Kontakt"), KontaktSpalten, {0}, QStringLiteral("KontPersNr"));
}

void WriteBranchen(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("Branchen"), Q, BranchenSpalten);
}

bool ReadBranchen(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("Branchen"), BranchenSpalten, {0}, QStringLiteral("BrancheNr"));
}

void WriteBLZ(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("BLZ"), Q, BLZSpalten);
}

bool ReadBLZ(int &SubModId, TQuery &Q, QString &Zeile)
{
    // "BLZ" appears as the table, as the first column in the list and as the label of the key, so
    // a rename of one of them must not touch the others by accident.
    return LiesTabelle(SubModId, Q, Zeile, QStringLiteral("BLZ"), BLZSpalten, {0}, QStringLiteral("BLZ"));
}
