/*
 * Runs inserts under a guessed row number until one succeeds, and counts nested write transactions
 * so that several writers can share one per connection. The two insert loops differ in what ends
 * them: one can ask the user, the other stops at a fixed number of attempts or at a failure other
 * than a taken key. The transaction objects meet in a per-thread map keyed by connection name,
 * where the first opens the transaction and the last to go removes the entry.
 */
#include "data/orders/SchreibHilfen.h"

#include "base/Msgdlg.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <memory>

namespace NeueNummer {

TErgebnis Einfuegen(int Nr, TQuery &Q, const QString &Frage, const QString &Abbruch,
                    const std::function<void(int)> &Einfuegen, const std::function<int()> &Naechste)
{
    TErgebnis Res;
    int Fehler = 0;
    for (;;) {
        // The eleventh failure in a row brings Fehler to 11, so the check stops the loop before a
        // twelfth attempt.
        if (Fehler > 10) {
            if (Frage.isEmpty())
                return Res;
            const int Antwort = ShowMessageBox(Frage + "\r\nNoch einmal versuchen ?", mtConfirmation,
                                               mbYes | mbNo | mbCancel);
            if (Antwort == mrYes) {
                Fehler = 0;
            } else if (Antwort == mrNo) {
                ShowMessageBox(Abbruch, mtError, mbOK);
                return Res;
            }
        }
        try {
            Einfuegen(Nr);
            // LetzterFehler may still hold the message of an earlier attempt here, so success
            // shows in Nr alone.
            Res.Nr = Nr;
            return Res;
        } catch (const EDatabaseError &e) {
            QCoreApplication::processEvents();
            Q.Close();
            Res.LetzterFehler = e.Message();
            ++Nr;
            if (Naechste)
                Nr = std::max(Nr, Naechste());
            ++Fehler;
        }
    }
}

TErgebnis EinfuegenOhneFrage(int Nr, TQuery &Q, const std::function<void(int)> &Einfuegen,
                             const std::function<int()> &Naechste, int Versuche)
{
    TErgebnis Res;
    for (int i = 0; i < Versuche; ++i) {
        try {
            Einfuegen(Nr);
            Res.Nr = Nr;
            return Res;
        } catch (const EDatabaseError &e) {
            Q.Close();
            Res.LetzterFehler = e.Message();
            if (!e.IsUniqueViolation())
                return Res;
            QCoreApplication::processEvents();
            // With 7 taken, a Naechste() of 7 still gives 8, while 12 gives 12; Naechste must be
            // set, as it is called unchecked.
            Nr = std::max(Nr + 1, Naechste());
        }
    }
    return Res;
}

} // namespace NeueNummer

namespace {
struct TLaufend {
    int Tiefe = 0;
    // Set when any level ends without Commit, and kept until the outermost object is gone.
    bool Abgebrochen = false;
    std::unique_ptr<TTransaction> Transaktion;
};
thread_local std::map<QString, TLaufend> Laufende;

// Whether a transaction of someone else runs on the connection. MariaDB would
// commit it on a second begin; SQLite refuses the second begin by itself.
bool LaeuftSchon(const QString &Verbindung)
{
    if (BackendOf(Verbindung) != TDbBackend::MariaDB)
        return false;
    TQuery Q;
    Q.SetDatabaseName(Verbindung);
    Q.SQL().Add(QStringLiteral("SELECT @@in_transaction AS Aktiv"));
    Q.Open();
    const bool Aktiv = !Q.IsEmpty() && Q.FieldByName(QStringLiteral("Aktiv")).AsInteger() != 0;
    Q.Close();
    return Aktiv;
}
} // namespace

TSchreibTransaktion::TSchreibTransaktion(const QString &ConnectionName) : FConnection(ConnectionName)
{
    TLaufend &L = Laufende[FConnection];
    if (L.Tiefe == 0) {
        L.Abgebrochen = false;
        FAussen = true;
        try {
            if (!LaeuftSchon(FConnection))
                L.Transaktion = std::make_unique<TTransaction>(FConnection);
        } catch (const EDatabaseError &) {
            // A caller's own transaction is running on the connection: the
            // writes become part of it, and it commits or rolls back.
            L.Transaktion.reset();
        }
    }
    ++L.Tiefe;
    FOffen = true;
}

TSchreibTransaktion::~TSchreibTransaktion()
{
    TLaufend &L = Laufende[FConnection];
    // FOffen is still true when an exception or early return skipped Commit; with an inner object
    // Tiefe drops from 2 to 1 and the outer Commit then throws.
    if (FOffen)
        L.Abgebrochen = true;
    if (--L.Tiefe == 0) {
        L.Transaktion.reset(); // rolls back unless committed
        Laufende.erase(FConnection);
    }
}

void TSchreibTransaktion::Commit()
{
    FOffen = false;
    TLaufend &L = Laufende[FConnection];
    // An inner Commit only withdraws its own veto; nothing reaches the database yet.
    if (!FAussen)
        return;
    if (L.Abgebrochen)
        throw EDatabaseError(QStringLiteral("Die Transaktion wurde abgebrochen."));
    // Empty when the writes joined a caller's transaction, which then decides their fate.
    if (L.Transaktion)
        L.Transaktion->Commit();
    L.Transaktion.reset();
}
