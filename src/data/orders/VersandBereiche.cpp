// The consignment-number ranges of the station (table VersandB) and of its
// customers (table VersandS): checked against each other, appended, marked
// printed and deleted with their record for replication.

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"
#include "data/orders/VersandBereiche.h"

#include "base/Dialoge.h"
#include "base/NV_Datum.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

#include <algorithm>

using namespace SqlRun;

namespace {

// The layout of one range table.
struct TBereichsTabelle {
    // Von and Bis hold column names here, not numbers. All three strings are concatenated into SQL
    // text, so they must stay fixed identifiers; values go through bound parameters.
    QString Name, Von, Bis;
};
const TBereichsTabelle TabB{QStringLiteral("VersandB"), QStringLiteral("Nr_Von"), QStringLiteral("Nr_Bis")};
const TBereichsTabelle TabS{QStringLiteral("VersandS"), QStringLiteral("AuftrNr_Von"), QStringLiteral("AuftrNr_Bis")};

// Midnight of the current day, so Erhalten carries a date without a time of day.
QDateTime HeuteAlsDatum() { return QDateTime(Heute(), QTime(0, 0)); }

// The first range (in the order of the rows) that shares a number with
// Von..Bis, whether a bound of the new range lies inside it or the new range
// encloses it; the collision shown as the error. False when there is none.
bool Kollision(TDM &Dm, const TBereichsTabelle &T, int Von, int Bis)
{
    auto Q = EigeneQuery(Dm);
    // Two closed ranges overlap exactly when each starts no later than the other ends. Stored
    // 100..200 against new 150..250: 100 <= 250 and 200 >= 150, a hit. Against new 201..250 the
    // second test, 200 >= 201, fails.
    Oeffne(*Q, "SELECT " + T.Von + " AS RVon, " + T.Bis + " AS RBis FROM " + T.Name + " WHERE " + T.Von +
                   " <= :Bis AND " + T.Bis + " >= :Von ORDER BY Nr",
           {{QStringLiteral("Von"), Von}, {QStringLiteral("Bis"), Bis}});
    if (Q->IsEmpty()) {
        Q->Close();
        return false;
    }
    // Both bounds are copied out before Close, because the message below still needs them.
    const qint64 RVon = Q->FieldByName(QStringLiteral("RVon")).AsLargeInt();
    const qint64 RBis = Q->FieldByName(QStringLiteral("RBis")).AsLargeInt();
    Q->Close();
    // the bound that lies inside; for an enclosed range its first number
    qint64 Grenze = RVon;
    // With 100..200 stored, a new 150..250 reports 150, a new 50..120 reports 120, and a new
    // 50..250 matches neither branch and keeps 100.
    if (Von >= RVon && Von <= RBis)
        Grenze = Von;
    else if (Bis >= RVon && Bis <= RBis)
        Grenze = Bis;
    // By the time true is returned the user has seen the message, so callers just stop and add
    // none of their own.
    ErrorBox(QStringLiteral("Der Bereich \"%1\" bis \"%2\" ist schon vergeben\r\n(%3)").arg(RVon).arg(RBis).arg(Grenze));
    return true;
}

// Appends the row with Nr = MAX + 1; a number another workstation took
// meanwhile is tried again with the next. Throws EDatabaseError when the row
// cannot be written.
void Anhaengen(TDM &Dm, const QString &Tabelle, const QString &Sql, QVariantMap Werte)
{
    auto Q = EigeneQuery(Dm);
    const auto Naechste = [&] {
        // A highest Nr of 41 gives 42, and no result row gives 1. Q is closed again because the
        // insert runs on the same query object.
        Oeffne(*Q, "SELECT MAX(Nr) AS Res FROM " + Tabelle);
        const int n = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("Res")).AsInteger();
        Q->Close();
        return n + 1;
    };
    // Naechste is called once for the first number and also passed on as a function, so a retry
    // reads MAX afresh instead of reusing the old result.
    const auto Res = NeueNummer::EinfuegenOhneFrage(
        Naechste(), *Q,
        [&](int Nr) {
            // Werte is this function's own copy. Inserting under an existing key replaces the
            // value, so a further attempt changes Nr alone.
            Werte.insert(QStringLiteral("Nr"), Nr);
            Ausfuehren(*Q, Sql, Werte);
            Q->Close();
        },
        Naechste, 50);
    // A negative Nr signals that no attempt succeeded. Turning it into an exception lets the
    // callers handle it in the same catch as a failing query.
    if (Res.Nr < 0)
        throw EDatabaseError(Res.LetzterFehler);
}

void ZeigeSpeicherFehler(const EDatabaseError &e)
{
    ZeigeFehler(QStringLiteral("Fehler beim Speichern der Versandscheine:"), e.Message(), false);
}

} // namespace

// Asks the user first, then checks for a collision, then inserts. False can mean declined,
// collided or failed; the last two have already been shown, so the caller need not report them.
bool TDM::VersandBOKAndAppend(int Grenze1, int Grenze2, int SubModId)
{
    // The bounds may come in either order; equal bounds make a range of one number.
    const int Von = std::min(Grenze1, Grenze2), Bis = std::max(Grenze1, Grenze2);
    // Both ends count: 100..199 is 199 - 100 + 1 = 100 notes. The widening to qint64 comes before
    // the subtraction, since the span of two int values can exceed int.
    if (!ConfirmBox(QStringLiteral(" Wollen Sie wirklich \"%1\" Versandscheine zuweisen?").arg(qint64(Bis) - Von + 1)))
        return false;
    try {
        if (Kollision(*this, TabB, Von, Bis))
            return false;
        // The map leaves out Nr although the statement names :Nr; Anhaengen adds it for each
        // attempt.
        Anhaengen(*this, TabB.Name,
                  QStringLiteral("INSERT INTO VersandB (Nr, Nr_Von, Nr_Bis, Erhalten, ReplId, SubModId, KdModId) "
                                 "VALUES (:Nr, :Von, :Bis, :Erhalten, :ReplId, :SubModId, :KdModId)"),
                  {{QStringLiteral("Von"), Von},
                   {QStringLiteral("Bis"), Bis},
                   {QStringLiteral("Erhalten"), HeuteAlsDatum()},
                   {QStringLiteral("ReplId"), GetReplId(1)},
                   {QStringLiteral("SubModId"), SubModId},
                   {QStringLiteral("KdModId"), GetKdModId()}});
        return true;
    } catch (const EDatabaseError &e) {
        ZeigeSpeicherFehler(e);
        return false;
    }
}

// Same course as VersandBOKAndAppend, but checked against the customer ranges only. Whether the
// station itself holds these numbers is not tested here; VersandBOK answers that.
bool TDM::VersandSOKAndAppend(int FaNr, int SubModId, int Grenze1, int Grenze2, const TVersandSVorgabe &Vorgabe)
{
    const int Von = std::min(Grenze1, Grenze2), Bis = std::max(Grenze1, Grenze2);
    if (!ConfirmBox(QStringLiteral("Wollen Sie wirklich \"%1\" Versandscheine zuweisen?").arg(qint64(Bis) - Von + 1)))
        return false;
    try {
        if (Kollision(*this, TabS, Von, Bis))
            return false;
        // A new range starts unprinted; SetVersandSGedruckt later sets the flag. The texts of
        // Vorgabe are stored in the row itself.
        Anhaengen(*this, TabS.Name,
                  QStringLiteral("INSERT INTO VersandS (Nr, FaNr, AuftrNr_Von, AuftrNr_Bis, gedruckt, Erhalten, "
                                 "LiefName, LiefName2, LiefAnsprech, LiefTel, LiefAdr, LiefLand, LiefPLZ, LiefOrt, "
                                 "Bemerkung, ProjektNr, LiefAnweisung, ReplId, SubModId, KdModId) "
                                 "VALUES (:Nr, :FaNr, :Von, :Bis, :Gedruckt, :Erhalten, :LiefName, :LiefName2, "
                                 ":LiefAnsprech, :LiefTel, :LiefAdr, :LiefLand, :LiefPLZ, :LiefOrt, :Bemerkung, "
                                 ":ProjektNr, :LiefAnweisung, :ReplId, :SubModId, :KdModId)"),
                  {{QStringLiteral("FaNr"), FaNr},
                   {QStringLiteral("Von"), Von},
                   {QStringLiteral("Bis"), Bis},
                   {QStringLiteral("Gedruckt"), false},
                   {QStringLiteral("Erhalten"), HeuteAlsDatum()},
                   {QStringLiteral("LiefName"), Vorgabe.LiefName},
                   {QStringLiteral("LiefName2"), Vorgabe.LiefName2},
                   {QStringLiteral("LiefAnsprech"), Vorgabe.LiefAnsprech},
                   {QStringLiteral("LiefTel"), Vorgabe.LiefTel},
                   {QStringLiteral("LiefAdr"), Vorgabe.LiefAdr},
                   {QStringLiteral("LiefLand"), Vorgabe.LiefLand},
                   {QStringLiteral("LiefPLZ"), Vorgabe.LiefPLZ},
                   {QStringLiteral("LiefOrt"), Vorgabe.LiefOrt},
                   {QStringLiteral("Bemerkung"), Vorgabe.Bemerkung},
                   {QStringLiteral("ProjektNr"), Vorgabe.ProjektNr},
                   {QStringLiteral("LiefAnweisung"), Vorgabe.LiefAnweisung},
                   {QStringLiteral("ReplId"), GetReplId(1)},
                   {QStringLiteral("SubModId"), SubModId},
                   {QStringLiteral("KdModId"), GetKdModId()}});
        return true;
    } catch (const EDatabaseError &e) {
        ZeigeSpeicherFehler(e);
        return false;
    }
}

// One stored range must cover the whole request: 1..100 and 101..200 together do not cover
// 50..150. On false SubModId keeps the caller's value. Database errors are not caught here and
// reach the caller.
bool TDM::VersandBOK(int Grenze1, int Grenze2, int &SubModId)
{
    auto Q = EigeneQuery(*this);
    Oeffne(*Q, QStringLiteral("SELECT SubModId FROM VersandB WHERE Nr_Von <= :Von AND Nr_Bis >= :Bis ORDER BY Nr"),
           {{QStringLiteral("Von"), std::min(Grenze1, Grenze2)}, {QStringLiteral("Bis"), std::max(Grenze1, Grenze2)}});
    if (Q->IsEmpty()) {
        Q->Close();
        return false;
    }
    // F refers to a field of the open query, so it is evaluated before Close. A range without a
    // sub-database falls back to the current one.
    const TField &F = Q->FieldByName(QStringLiteral("SubModId"));
    SubModId = F.IsNull() ? GetSubModId() : F.AsInteger();
    Q->Close();
    return true;
}

// A customer range with a bound inside the given numbers blocks the deletion: for 100..199 both
// 150..160 and 150..250 count. Database errors pass through to the caller.
bool TDM::VersandBCanDelete(int Grenze1, int Grenze2)
{
    auto Q = EigeneQuery(*this);
    Oeffne(*Q, QStringLiteral("SELECT COUNT(*) AS Res FROM VersandS WHERE (AuftrNr_Von >= :Von AND AuftrNr_Von <= :Bis) "
                              "OR (AuftrNr_Bis >= :Von AND AuftrNr_Bis <= :Bis)"),
           {{QStringLiteral("Von"), std::min(Grenze1, Grenze2)}, {QStringLiteral("Bis"), std::max(Grenze1, Grenze2)}});
    const bool Frei = Q->IsEmpty() || Q->FieldByName(QStringLiteral("Res")).AsInteger() == 0;
    Q->Close();
    return Frei;
}

namespace {

// Deletes the first range of T that starts at Von, with its record for
// replication under the row's sub-database, in one transaction. Throws.
void BereichLoeschen(TDM &Dm, const TBereichsTabelle &T, int Von)
{
    auto Q = EigeneQuery(Dm);
    // Log entry and deletion belong to one transaction. The early return below leaves without
    // Commit, which loses nothing because nothing has been written by then.
    TSchreibTransaktion Transaktion(Dm.DatabaseTWName);
    Oeffne(*Q, "SELECT Nr, SubModId FROM " + T.Name + " WHERE " + T.Von + " = :Von ORDER BY Nr",
           {{QStringLiteral("Von"), Von}});
    if (Q->IsEmpty()) {
        Q->Close();
        return;
    }
    // Number and sub-database are read while the row still exists; the log entry needs the row's
    // own SubModId, not the current one.
    const int Nr = Q->FieldByName(QStringLiteral("Nr")).AsInteger();
    const int SubId = Q->FieldByName(QStringLiteral("SubModId")).AsInteger();
    Q->Close();
    SchreibeDeletedSubModId(Dm.QueryDeleted, T.Name, "WHERE " + T.Von + " = " + QString::number(Von), SubId);
    Ausfuehren(*Q, "DELETE FROM " + T.Name + " WHERE Nr = :Nr", {{QStringLiteral("Nr"), Nr}});
    Q->Close();
    Transaktion.Commit();
}

} // namespace

// NrVon must be the exact first number of a range. If none starts there, nothing is deleted and
// the result is still true. VersandBCanDelete is not consulted here, so the caller has to ask it
// beforehand.
bool TDM::VersandBDelete(int NrVon)
{
    try {
        BereichLoeschen(*this, TabB, NrVon);
        return true;
    } catch (const EDatabaseError &e) {
        ZeigeFehler(QString::fromUtf8("Fehler beim Löschen der Versandscheine:"), e.Message(), false);
        return false;
    }
}

// For a stored range 100..199 only 100 finds the row; 150 deletes nothing and also returns true.
bool TDM::VersandSDelete(int AuftrNrVon)
{
    try {
        BereichLoeschen(*this, TabS, AuftrNrVon);
        return true;
    } catch (const EDatabaseError &e) {
        ZeigeFehler(QString::fromUtf8("Fehler beim Löschen der Versandscheine:"), e.Message(), false);
        return false;
    }
}

// Finds the range by its first number. True means the statement ran, not that a row matched.
// Erhalten is overwritten with today, so the date of the assignment is not kept.
bool TDM::SetVersandSGedruckt(int AuftrNrVon)
{
    try {
        auto Q = EigeneQuery(*this);
        // Changes to an existing row take GetReplId(0), while the inserts above take GetReplId(1).
        Ausfuehren(*Q, QStringLiteral("UPDATE VersandS SET gedruckt = :Gedruckt, Erhalten = :Erhalten, ReplId = :ReplId "
                                      "WHERE AuftrNr_Von = :Von"),
                   {{QStringLiteral("Gedruckt"), true},
                    {QStringLiteral("Erhalten"), HeuteAlsDatum()},
                    {QStringLiteral("ReplId"), GetReplId(0)},
                    {QStringLiteral("Von"), AuftrNrVon}});
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        ZeigeSpeicherFehler(e);
        return false;
    }
}
