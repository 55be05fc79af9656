// A customer's regular pick-up times (table AbholZ): read, created, stored and
// deleted with its record for replication.

#include "data/SqlRun.h"

#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/AbholRec.h"

using namespace SqlRun;

namespace {

// Joins the prefix of the day with a column suffix. Each day has four columns, with the suffixes
// Tag, Von, Bis and A.
QString Spalte(int Tag, const char *Name) { return QString(TAbholZeiten::Praefix(Tag)) + Name; }

// Sunday and public holidays are never edited: no pick-up, 06:00, main address.
void OhneSonntag(TAbholZeiten &Z)
{
    // Resets both days to a default-built TTag, so what is stored for them depends on the initial
    // values of that type.
    for (int t : {TAbholZeiten::Sonntag, TAbholZeiten::Feiertag})
        Z.Tag[t] = TAbholZeiten::TTag();
}

// The columns of every day as "Col = :Col" pairs or as two lists.
void Tageswerte(const TAbholZeiten &Z, QVariantMap &W, QStringList &Spalten)
{
    // Adds to W and Spalten without clearing them, so callers can put their own columns in first.
    // Each name goes into both, which keeps placeholders and bound values matched.
    for (int t = 0; t < TAbholZeiten::Tage; ++t) {
        const TAbholZeiten::TTag &T = Z.Tag[t];
        const QString Tag = Spalte(t, "Tag"), Von = Spalte(t, "Von"), Bis = Spalte(t, "Bis"), A = Spalte(t, "A");
        W.insert(Tag, T.Abholung ? 1 : 0);
        W.insert(Von, AbholZeitpunkt(T.Von));
        W.insert(Bis, AbholZeitpunkt(T.Bis));
        W.insert(A, T.Adresse);
        Spalten << Tag << Von << Bis << A;
    }
}

} // namespace

// Reading can also write: a customer without a row gets one with default times. Neu tells the
// caller which case it was, and false is returned only after an error has been shown.
bool TDM::LeseAbholZeiten(int FaNr, TAbholZeiten &Z, bool &Neu)
{
    Z = TAbholZeiten();
    Z.FaNr = FaNr;
    Neu = false;
    try {
        Oeffne(Abholz, "Select * From AbholZ Where FaNr = :FaNr", {{"FaNr", FaNr}});
        if (!Abholz.IsEmpty()) {
            for (int t = 0; t < TAbholZeiten::Tage; ++t) {
                TAbholZeiten::TTag &T = Z.Tag[t];
                T.Abholung = Abholz.FieldByName(Spalte(t, "Tag")).AsInteger() != 0;
                const TField &Von = Abholz.FieldByName(Spalte(t, "Von")), &Bis = Abholz.FieldByName(Spalte(t, "Bis"));
                // A NULL time becomes an invalid QTime, which stays distinct from midnight.
                T.Von = Von.IsNull() ? QTime() : Von.AsDateTime().time();
                T.Bis = Bis.IsNull() ? QTime() : Bis.AsDateTime().time();
                const TField &A = Abholz.FieldByName(Spalte(t, "A"));
                // NULL stands for address 1, so old or partly filled rows still give a usable
                // number.
                T.Adresse = A.IsNull() ? 1 : A.AsInteger();
            }
            Z.ReplId = Abholz.FieldByName("ReplId").AsInteger();
            Z.SubModId = Abholz.FieldByName("SubModId").AsInteger();
            Z.KdModId = Abholz.FieldByName("KdModId").AsInteger();
            Abholz.Close();
            return true;
        }
        Abholz.Close();
        // a customer without regular pick-up gets his row at once
        Z.ReplId = GetReplId(1);
        Z.SubModId = GetSubIdFuerKunde(FaNr, QString());
        Z.KdModId = 0;
        QVariantMap W{{"FaNr", FaNr}, {"ReplId", Z.ReplId}, {"SubModId", Z.SubModId}, {"KdModId", Z.KdModId}};
        // The same four names as in W; every name in this list becomes a placeholder and needs its
        // value there.
        QStringList Spalten{"FaNr", "ReplId", "SubModId", "KdModId"};
        Tageswerte(Z, W, Spalten);
        QStringList Werte;
        for (const QString &S : Spalten)
            Werte << ":" + S;
        Ausfuehren(Abholz, "INSERT INTO AbholZ (" + Spalten.join(", ") + ") VALUES (" + Werte.join(", ") + ")", W);
        Abholz.Close();
        // Set only after the insert has succeeded, so a failed one leaves Neu false.
        Neu = true;
        return true;
    } catch (const EDatabaseError &e) {
        Abholz.Close();
        ZeigeFehler("Fehler beim Lesen der Abholzeiten:", e.Message(), false);
        return false;
    }
}

// Updates only and never inserts, so LeseAbholZeiten must have created the row before. SubModId
// and KdModId are not written and keep their stored values.
bool TDM::SchreibeAbholZeiten(const TAbholZeiten &Zeiten)
{
    TAbholZeiten Z = Zeiten;
    // Works on the copy and has to come before Tageswerte, which takes over the days as they are
    // then. The caller's record keeps its own Sunday and holiday values.
    OhneSonntag(Z);
    QVariantMap W{{"FaNr", Z.FaNr}, {"ReplId", GetReplId(0)}};
    QStringList Spalten;
    Tageswerte(Z, W, Spalten);
    QStringList Setze{"ReplId = :ReplId"};
    for (const QString &S : Spalten)
        Setze << S + " = :" + S;
    try {
        Ausfuehren(Abholz, "UPDATE AbholZ SET " + Setze.join(", ") + " WHERE FaNr = :FaNr", W);
        // Taken before the query is closed, as it belongs to the statement just run.
        const int Zeilen = Abholz.RowsAffected();
        Abholz.Close();
        // No row hit means the customer's row has gone in the meantime. The exception is caught
        // just below, so it takes the same way as a database error: message and false.
        if (Zeilen < 1)
            throw EDatabaseError("Die Abholzeiten des Kunden " + QString::number(Z.FaNr) + " gibt es nicht mehr.");
        return true;
    } catch (const EDatabaseError &e) {
        Abholz.Close();
        ZeigeFehler("Fehler beim Speichern der Abholzeiten:", e.Message(), false);
        return false;
    }
}

bool TDM::LoescheAbholZeiten(int FaNr)
{
    // Looked up before the transaction starts and outside the try, so an error raised here goes to
    // the caller.
    const int SubId = GetSubIdFuerKunde(FaNr, QString());
    try {
        // The deletion and its record for replication belong together; Commit comes after both, so
        // neither is kept without the other.
        TTransaction T(DatabaseTWName);
        Ausfuehren(Abholz, "DELETE FROM AbholZ WHERE FaNr = :FaNr", {{"FaNr", FaNr}});
        Abholz.Close();
        SchreibeDeletedSubModId(QueryDeleted, "AbholZ", "WHERE FaNr = " + QString::number(FaNr), SubId);
        T.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Abholz.Close();
        ZeigeFehler("Fehler beim Löschen der Abholzeiten:", e.Message(), false);
        return false;
    }
}
