#pragma once
// Write helpers of the delivery list and the pick-up stops: rows numbered
// MAX + 1 without a lock, where an insert that fails because another
// workstation took the number meanwhile is tried again with the next number;
// and a transaction that joins one already running on the same connection.

#include "platform/db/Dataset.h"
#include "platform/db/PositionalWrite.h"

#include <QString>
#include <functional>

namespace NeueNummer {

struct TErgebnis {
    int Nr = -1;           // the number the row got; -1 without a row
    QString LetzterFehler; // the database message of the last failed attempt
};

// Runs Einfuegen(Nr), which throws EDatabaseError when the insert fails, from
// Nr on, one number higher after each failure, or Naechste() (MAX + 1 read
// anew) when that is higher, so a busy peer is not chased number by number
// (with pending window messages let run and Q closed). After more than ten failures in a row: with a Frage,
// the question "<Frage>" CR LF "Noch einmal versuchen ?" (Yes, No, Cancel): Yes
// counts again from 0, Cancel tries once more and asks after the next failure,
// No shows Abbruch as an error with OK and gives up. Without a Frage it gives
// up at once, and the caller reports LetzterFehler.
TErgebnis Einfuegen(int Nr, TQuery &Q, const QString &Frage, const QString &Abbruch,
                    const std::function<void(int)> &Einfuegen, const std::function<int()> &Naechste = {});

// Without a question: only a failure on a taken key is tried again, with the
// larger of the next number and Naechste() (MAX + 1 read anew), at most
// Versuche times; any other failure gives up at once.
TErgebnis EinfuegenOhneFrage(int Nr, TQuery &Q, const std::function<void(int)> &Einfuegen,
                             const std::function<int()> &Naechste, int Versuche);

} // namespace NeueNummer

// A transaction on one connection of this thread. Inside another one of this
// class on the same connection it joins that one: only the outermost commits,
// and a rollback of an inner one rolls back the whole. Inside a transaction the
// caller began otherwise, its writes simply belong to that one.
class TSchreibTransaktion {
public:
    explicit TSchreibTransaktion(const QString &ConnectionName);
    ~TSchreibTransaktion();
    void Commit();
    TSchreibTransaktion(const TSchreibTransaktion &) = delete;
    TSchreibTransaktion &operator=(const TSchreibTransaktion &) = delete;
private:
    QString FConnection;
    bool FAussen = false;
    bool FOffen = false;
};

// The row of a writer, kept per thread from row to row; a call while the
// kept row is in use (a nested one) fills a row of its own.
class TGelieheneZeile {
public:
    TGelieheneZeile(TPositionalRow &Gemeinsam, bool &Belegt)
        : FBelegt(Belegt ? nullptr : &Belegt), FZeile(FBelegt ? Gemeinsam : FEigene)
    {
        if (FBelegt)
            *FBelegt = true;
        FZeile.Clear();
    }
    ~TGelieheneZeile()
    {
        if (FBelegt)
            *FBelegt = false;
    }
    TGelieheneZeile(const TGelieheneZeile &) = delete;
    TGelieheneZeile &operator=(const TGelieheneZeile &) = delete;
    TPositionalRow &operator*() { return FZeile; }
    TPositionalRow *operator->() { return &FZeile; }

private:
    bool *FBelegt;
    TPositionalRow FEigene;
    TPositionalRow &FZeile;
};

// The next value of a row by its kind.
inline void Setze(TPositionalRow &Z, int V) { Z.Int(V); }
inline void Setze(TPositionalRow &Z, bool V) { Z.Bool(V); }
inline void Setze(TPositionalRow &Z, double V) { Z.Float(V); }
inline void Setze(TPositionalRow &Z, const QString &V) { Z.Text(V); }
inline void Setze(TPositionalRow &Z, QString &&V) { Z.Text(std::move(V)); }
inline void Setze(TPositionalRow &Z, const QVariant &V) { Z.Variant(V); }
