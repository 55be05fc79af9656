// Replication lines of the consignment-note number ranges. A range is found
// by its first and last number; each database numbers its range rows itself.
// A range that overlaps a local one (enclosing it included) is listed, not stored.
#include "data/exchange/replication/ReplFehler.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "data/SqlAdapt.h"
#include "platform/db/Dataset.h"

#include <span>

namespace {

// Nr is written but dropped on reading (RL::Weg), because the number belongs to the sender's
// database. It still has to be listed, or every later field would be read one place too early.
const TReplSpalte VersandBSpalten[] = {
    {"Nr", RW::Feld, RL::Weg}, // 1
    {"Nr_von", RW::Feld, RL::Int}, // 2
    {"Nr_bis", RW::Feld, RL::Int}, // 3
    {"Erhalten", RW::DatumZeit, RL::DatumZeit}, // 4
    {"SubModId", RW::Feld, RL::SubModId}, // 5
    {"KdModId", RW::Feld, RL::Int}, // 6
    {"ReplId", RW::Feld, RL::ReplId}, // 7
};

// FaNr stands between Nr and the range, so the first number is at position 2 counted from 0, not
// at 1 as in VersandBSpalten. The VonPos of the table entry below depends on this.
const TReplSpalte VersandSSpalten[] = {
    {"Nr", RW::Feld, RL::Weg}, // 1
    {"FaNr", RW::Feld, RL::Int}, // 2
    {"AuftrNr_von", RW::Feld, RL::Int}, // 3
    {"AuftrNr_bis", RW::Feld, RL::Int}, // 4
    {"Gedruckt", RW::Bool, RL::Bool}, // 5
    {"Erhalten", RW::DatumZeit, RL::DatumZeit}, // 6
    {"SubModId", RW::Feld, RL::SubModId}, // 7
    {"KdModId", RW::Feld, RL::Int}, // 8
    {"LiefName", RW::Feld, RL::Text}, // 9
    {"LiefAnsprech", RW::Feld, RL::Text}, // 10
    {"LiefAdr", RW::Feld, RL::Text}, // 11
    {"LiefLand", RW::Feld, RL::Text}, // 12
    {"LiefPLZ", RW::Feld, RL::Text}, // 13
    {"LiefOrt", RW::Feld, RL::Text}, // 14
    {"ProjektNr", RW::Feld, RL::Text}, // 15
    {"Bemerkung", RW::Feld, RL::Text}, // 16
    {"LiefName2", RW::Feld, RL::Text}, // 17
    {"LiefTel", RW::Feld, RL::Text}, // 18
    {"ReplId", RW::Feld, RL::ReplId}, // 19
    {"LiefAnweisung", RW::Feld, RL::Text}, // 20
};

const TReplSpalte CLVersBSpalten[] = {
    {"Nr", RW::Feld, RL::Weg}, // 1
    {"Nr_von", RW::Feld, RL::Int}, // 2
    {"Nr_bis", RW::Feld, RL::Int}, // 3
    {"Erhalten", RW::DatumZeit, RL::DatumZeit}, // 4
    {"SubModId", RW::Feld, RL::SubModId}, // 5
    {"KdModId", RW::Feld, RL::Int}, // 6
    {"ReplId", RW::Feld, RL::ReplId}, // 7
};

// There is no Gedruckt here, so from Erhalten on the fields are not where VersandSSpalten has
// them.
const TReplSpalte CLVersSSpalten[] = {
    {"Nr", RW::Feld, RL::Weg}, // 1
    {"FaNr", RW::Feld, RL::Int}, // 2
    {"AuftrNr_von", RW::Feld, RL::Int}, // 3
    {"AuftrNr_bis", RW::Feld, RL::Int}, // 4
    {"Erhalten", RW::DatumZeit, RL::DatumZeit}, // 5
    {"SubModId", RW::Feld, RL::SubModId}, // 6
    {"KdModId", RW::Feld, RL::Int}, // 7
    {"ReplId", RW::Feld, RL::ReplId}, // 8
};

// What the shared reader must know about one range table. The names go into the SQL text unquoted
// and must stay fixed literals. The last number is expected directly behind the first, at VonPos +
// 1.
struct TBereichTabelle {
    const char *Tabelle;
    const char *Von;
    const char *Bis;
    std::span<const TReplSpalte> Spalten;
    int VonPos; // position of the first number, counted from 0
    // True: an exception while reading becomes an entry in the error list. False: it goes on to
    // the caller.
    bool FehlerListen;
};

// Runs a query for one number and gives the first field of the first row, or 0 without a row. It
// uses the caller's query, so whatever was open in it is gone afterwards.
int Skalar(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Bereite(Q, {Sql}, false);
    for (auto i = Werte.cbegin(); i != Werte.cend(); ++i)
        Q.ParamByName(i.key()).SetValue(i.value());
    Q.Open();
    const int n = Q.IsEmpty() ? 0 : Q.Fields(0).AsInteger();
    Q.Close();
    return n;
}

bool LiesBereichZeile(int &SubModId, TQuery &Q, const QString &Zeile, const TBereichTabelle &T)
{
    QString Kopie = Zeile;
    QStringList Tokens;
    // Reads just far enough to have both numbers: with VonPos 1 three fields, with VonPos 2 four.
    for (int i = 0; i <= T.VonPos + 1; ++i)
        Tokens << NextReplFeldTrim(Kopie);
    const int Von = ReplStrToInt(Tokens[T.VonPos]);
    const int Bis = ReplStrToInt(Tokens[T.VonPos + 1]);
    const QString Tabelle = QString::fromLatin1(T.Tabelle);
    const QString VonSp = QString::fromLatin1(T.Von), BisSp = QString::fromLatin1(T.Bis);
    const QString Text = QString::number(Von) + QStringLiteral("-") + QString::number(Bis);

    // The loop has no limit of its own. It ends by a return or an exception; the count of attempts
    // is handed to ReplSpeichereNeu.
    for (int Versuch = 0;; ++Versuch) {
        // The reader uses up its string, so each attempt needs the full line again.
        QString Rest = Zeile;
        TReplLeser L(Q, Rest);
        // Only looks for the row (false), because the overlap check and the new number have to
        // come before a new row is begun.
        TReplZeilenZiel Ziel = L.Oeffne(Tabelle, {{VonSp, Von}, {BisSp, Bis}}, false, QStringLiteral("Nr"), Text);
        if (Ziel == TReplZeilenZiel::Behalten)
            return true;
        if (Ziel == TReplZeilenZiel::Fehlt) {
            // Two ranges overlap when each starts no later than the other ends, both ends
            // included. For 100-199 a local 150-250 counts (150 <= 199, 250 >= 100), and so does
            // 50-300, but 200-299 does not.
            const int Ueber = Skalar(Q, QStringLiteral("SELECT COUNT(*) FROM ") + Tabelle + QStringLiteral(" WHERE ") + VonSp
                                            + QStringLiteral(" <= :Bis AND ") + BisSp + QStringLiteral(" >= :Von"),
                                     {{QStringLiteral("Von"), Von}, {QStringLiteral("Bis"), Bis}});
            if (Ueber > 0) {
                AddReplFehler(1, Tabelle, QStringLiteral("Nr"), Text + QStringLiteral(" überschneidet einen Bereich"));
                return true;
            }
            // The highest number is asked for anew in each attempt: 41 gives 42, and if 42 has
            // been taken and stored meanwhile, the next attempt gets 43.
            const int Nr = Skalar(Q, QStringLiteral("SELECT MAX(Nr) FROM ") + Tabelle, {}) + 1;
            // Needed a second time because both calls of Skalar have reused Q. Ziel is left at
            // Fehlt on purpose of the save below, which takes from it that the row is new.
            L.Oeffne(Tabelle, {{VonSp, Von}, {BisSp, Bis}}, true, QStringLiteral("Nr"), Text);
            // Set by hand, since LiesSpalten drops the sender's Nr.
            L.Setze(QStringLiteral("Nr"), Nr);
            if (ReplNeueNrGenommen)
                ReplNeueNrGenommen(Tabelle, Nr);
        }
        LiesSpalten(L, T.Spalten, SubModId);
        // a number taken meanwhile: the next one
        if (ReplSpeichereNeu(L, Ziel == TReplZeilenZiel::Fehlt, Versuch))
            return true;
    }
}

// The line is passed on as const, so the caller's Zeile is unchanged after reading.
bool LiesBereich(int &SubModId, TQuery &Q, QString &Zeile, const TBereichTabelle &T)
{
    if (!T.FehlerListen)
        return LiesBereichZeile(SubModId, Q, Zeile, T);
    try {
        return LiesBereichZeile(SubModId, Q, Zeile, T);
    } catch (const std::exception &) {
        // The failed query may still be open; it is closed before the error is listed. Returning
        // true counts the line as dealt with.
        Q.Close();
        AddReplFehler(1, QString::fromLatin1(T.Tabelle), QStringLiteral("Nr"), QStringLiteral("Fehler beim Update !"));
        return true;
    }
}

// VonPos is 1 where the range follows Nr directly and 2 where FaNr comes between.
const TBereichTabelle VersandB{"VersandB", "Nr_von", "Nr_bis", VersandBSpalten, 1, true};
const TBereichTabelle VersandS{"VersandS", "AuftrNr_von", "AuftrNr_bis", VersandSSpalten, 2, true};
const TBereichTabelle CLVersB{"CLVersB", "Nr_von", "Nr_bis", CLVersBSpalten, 1, false};
const TBereichTabelle CLVersS{"CLVersS", "AuftrNr_von", "AuftrNr_bis", CLVersSSpalten, 2, false};

} // namespace

void WriteVersandB(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("VersandB"), Q, VersandBSpalten);
}

bool ReadVersandB(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesBereich(SubModId, Q, Zeile, VersandB);
}

void WriteVersandS(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("VersandS"), Q, VersandSSpalten);
}

bool ReadVersandS(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesBereich(SubModId, Q, Zeile, VersandS);
}

void WriteCLVersB(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("CLVersB"), Q, CLVersBSpalten);
}

bool ReadCLVersB(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesBereich(SubModId, Q, Zeile, CLVersB);
}

void WriteCLVersS(const TDataSet &Q, QString &Zeile)
{
    Zeile = SchreibeTabelle(QStringLiteral("CLVersS"), Q, CLVersSSpalten);
}

// FehlerListen is false for this table, so a database error reaches the caller as an exception,
// while an overlap is still listed.
bool ReadCLVersS(int &SubModId, TQuery &Q, QString &Zeile)
{
    return LiesBereich(SubModId, Q, Zeile, CLVersS);
}
