#pragma once
// A table's line as a list of columns: for each value the writer's form and
// the reader's conversion, so that writer and reader of a table keep one order.
//
//   const TReplSpalte Spalten[] = {{"AuftrNr", RW::Feld, RL::Text}, ...};
//   TReplZeilenBau B("Vorgang"); SchreibeSpalten(B, Q, Spalten);
//   LiesSpalten(L, Spalten, SubModId);

#include "data/exchange/replication/ReplFelder.h"
#include "data/exchange/replication/ReplLeser.h"

#include <functional>
#include <span>

enum class RW { Feld, DatumZeit, Bool, StationNr, Null };   // Null: the fixed text "0"
// DatumStreng: a token that is no date raises an error (the row is not posted).
enum class RL { Text, Roh, Int, Float, Bool, DatumZeit, DatumStreng, Weg, ReplId, SubModId };

struct TReplSpalte {
    const char *Name; // nullptr for a fixed value
    RW W;
    RL L;
};

void SchreibeSpalten(TReplZeilenBau &B, const TDataSet &Q, std::span<const TReplSpalte> Spalten);
// True when Q has every column of the list.
bool HatSpalten(const TDataSet &Q, std::span<const TReplSpalte> Spalten);
// A date or date and time as the line writes it; no date raises an error.
QDateTime ReplStrengesDatum(const QString &Text);
void LiesSpalten(TReplLeser &L, std::span<const TReplSpalte> Spalten, int &SubModId);
// The same, ignoring the error of a column (and every later one) the local
// table lacks; the row is still posted.
void LiesSpaltenGeschuetzt(TReplLeser &L, std::span<const TReplSpalte> Spalten, int &SubModId);

// The reader of a table whose line follows the general steps: the values at
// the positions Schluessel (counted from 0) select the row, with the column's
// conversion; a row changed here is listed under Tabelle, Bez and the key
// values joined by Trenner. Then every value is stored and the row posted.
// Zusatz (when given) is stored inside a guard after Spalten.
bool LiesTabelle(int &SubModId, TQuery &Q, QString &Zeile, const QString &Tabelle, std::span<const TReplSpalte> Spalten,
                 std::initializer_list<int> Schluessel, const QString &Bez, const QString &Trenner = QStringLiteral(" / "),
                 std::span<const TReplSpalte> Zusatz = {}, int TextTeile = 0, const char *NeueNr = nullptr);
// TextTeile: how many key values the listed key text joins (0: all). NeueNr:
// a column that a new row numbers itself, the highest local value + 1.
// The line of a table: Spalten, then Zusatz when Q has all of its columns.
QString SchreibeTabelle(const QString &Kopf, const TDataSet &Q, std::span<const TReplSpalte> Spalten,
                        std::span<const TReplSpalte> Zusatz = {});

// Called when a reader has taken a new local number (MAX + 1), before the
// row is posted: tests let a competing row take that number there.
extern std::function<void(const QString &Tabelle, int Nr)> ReplNeueNrGenommen;
// Posts the row; when a new row fails (its number was taken meanwhile) the
// query is closed and false given, for the reader to try the next number.
// After Versuche failures, and for an edited row at once, the error passes on.
bool ReplSpeichereNeu(TReplLeser &L, bool Neu, int Versuch, int Versuche = 3);
