// The deletion of a customer in one transaction. The checks come first; on
// the servers they read with locks (FOR UPDATE), so that no order or invoice
// of the customer can change or be added until the deletion is committed.

#include "data/masterdata/KundeLoeschen.h"

#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

namespace {

// Carries out one deletion: Lauf opens the transaction, runs the checks through Pruefe, clears the
// dependent tables through TabellenSchritt and removes the customer last. All steps share the
// query FQ, so none may start while the rows of another are still being read. Progress goes out
// through callbacks, which may be unset.
class TLauf {
public:
    // SQLite does not know FOR UPDATE, so the suffix stays empty there and the checks are plain
    // reads.
    TLauf(TDM &Dm, const TKundeLoeschenDaten &K, const TKundeLoeschenRueckrufe &R)
        : FDm(Dm), FK(K), FR(R), FQ(SqlRun::EigeneQuery(Dm)),
          FSperre(Dm.Backend() == TDbBackend::SQLite ? QString() : QStringLiteral(" FOR UPDATE"))
    {
    }

    TKundeLoeschenErgebnis Lauf();

private:
    void Status(const QString &T) const
    {
        if (FR.Status)
            FR.Status(T);
    }
    void Log(const QString &T) const
    {
        if (FR.Log)
            FR.Log(T);
    }
    // Returns the first column of the first row, or 0 without a row. It closes FQ at once, so the
    // next statement can use it; errors pass to the caller.
    int Zahl(const QString &Sql, const QVariantMap &Werte)
    {
        SqlRun::Oeffne(*FQ, Sql, Werte);
        const int n = FQ->IsEmpty() ? 0 : FQ->Fields(0).AsInteger();
        FQ->Close();
        return n;
    }
    bool Pruefe(const QString &StatusText, const QString &Sql, const QString &Text, int &Anzahl);
    // One table step: count, delete when rows exist, record the deletion.
    void TabellenSchritt(const QString &StatusText, const QString &Tabelle, const QString &Spalte, int Wert,
                         bool Protokoll);
    // Whether another customer (or, for an account, an employee) points to the row.
    bool AnderweitigBenutzt(const QString &Tabelle, int Wert);

    TDM &FDm;
    // Customer data and callbacks are held by reference and must outlive the run. LoescheKunde
    // ensures this by using the object only within its own call.
    const TKundeLoeschenDaten &FK;
    const TKundeLoeschenRueckrufe &FR;
    std::unique_ptr<TQuery> FQ;
    const QString FSperre;
};

// The result says only whether the check could be read. Finding open orders is still true; the
// number goes to Anzahl and is judged later in Lauf.
bool TLauf::Pruefe(const QString &StatusText, const QString &Sql, const QString &Text, int &Anzahl)
{
    Status(StatusText);
    try {
        // The lock suffix is appended to the end, so Sql must not already end in a clause that has
        // to come after it.
        Anzahl = Zahl(Sql + FSperre, {{"FaNr", FK.FaNr}});
    } catch (const EDatabaseError &e) {
        FQ->Close();
        Log("Fehler: " + e.Message());
        if (FR.Fehler)
            FR.Fehler("Fehler beim Suchen:", e.Message());
        return false;
    }
    Log(Anzahl == 0 ? QStringLiteral("  OK !") : Text + QString::number(Anzahl));
    return true;
}

// The customer himself is excluded because his row in Firmen still exists at this point. If
// address 12 is a pick-up address of customer 7 and the invoice address of customer 9, deleting 7
// counts one other user and the address stays. Accounts are also compared with the employees. For
// other tables the answer is false.
bool TLauf::AnderweitigBenutzt(const QString &Tabelle, int Wert)
{
    if (Tabelle == "Adressen")
        return Zahl("SELECT COUNT(*) FROM Firmen WHERE FaNr <> :FaNr AND (FaAbhol1 = :Nr OR FaAbhol2 = :Nr OR "
                    "FaAdrRech = :Nr)",
                    {{"FaNr", FK.FaNr}, {"Nr", Wert}}) > 0;
    if (Tabelle == "Konten")
        return Zahl("SELECT COUNT(*) FROM Firmen WHERE FaNr <> :FaNr AND KontoNr = :Nr", {{"FaNr", FK.FaNr}, {"Nr", Wert}}) >
                   0 ||
               Zahl("SELECT COUNT(*) FROM Mitarbei WHERE MAKtoNr = :Nr", {{"Nr", Wert}}) > 0;
    return false;
}

// A table without matching rows is only logged. Errors are left to Lauf, which ends the whole
// transaction.
void TLauf::TabellenSchritt(const QString &StatusText, const QString &Tabelle, const QString &Spalte, int Wert,
                            bool Protokoll)
{
    Status(StatusText);
    // table and column are fixed names of this file; the value is bound
    const QString Bedingung = "WHERE " + Spalte + " = :Wert";
    const int n = Zahl("SELECT COUNT(*) AS Anzahl  FROM " + Tabelle + " " + Bedingung, {{"Wert", Wert}});
    Log(n == 0 ? QStringLiteral("Kein Eintrag vorhanden")
               : n == 1 ? QStringLiteral("1 Eintrag gefunden")
                        : QString::number(n) + " Einträge gefunden");
    if (n > 0) {
        if (AnderweitigBenutzt(Tabelle, Wert)) {
            Log("  Wird noch anderweitig benutzt und bleibt erhalten");
        } else {
            SqlRun::Ausfuehren(*FQ, "DELETE  FROM " + Tabelle + " " + Bedingung, {{"Wert", Wert}});
            // A deletion is recorded only when rows were really deleted, the step asks for it and
            // replication is on. The condition is passed as text with the number written in, since
            // no bound value goes along with it.
            if (Protokoll && ReplDataTransfer)
                SchreibeDeletedSubModId(FDm.QueryDeleted, Tabelle, "WHERE " + Spalte + " = " + QString::number(Wert),
                                        GetSubModId());
            Log("Datei aktualisiert");
        }
    }
    // Called after every step, also when nothing was found or the row was kept.
    if (FR.NachSchritt)
        FR.NachSchritt(Tabelle);
}

// Geloescht is returned only after the commit, Abgelehnt when a check found something, Fehler when
// the database failed. In the last two cases no commit has taken place.
TKundeLoeschenErgebnis TLauf::Lauf()
{
    // Held by pointer and declared outside the try, so that the catch further down can end the
    // transaction before it reports the error.
    std::unique_ptr<TTransaction> T;
    try {
        T = std::make_unique<TTransaction>(FDm.DatabaseTWName);
    } catch (const EDatabaseError &e) {
        Log("Fehler: " + e.Message());
        if (FR.Fehler)
            FR.Fehler("Fehler beim Suchen:", e.Message());
        return TKundeLoeschenErgebnis::Fehler;
    }

    // the checks, all of them; an order without an invoice mark is unbilled,
    // an item is open while Soll and Ist differ by half a cent or more
    // every check runs, also after one that failed
    int Auftraege = 0, Posten = 0, Module = 0;
    bool Ok = Pruefe("Prüfe offene Aufträge...",
                     "SELECT COUNT(*) AS Anzahl FROM Vorgang  WHERE FaNr = :FaNr AND (Rech_Gedruckt = 0 OR "
                     "Rech_Gedruckt IS NULL)",
                     "Noch nicht abgerechnete Aufträge: ", Auftraege);
    // Pruefe stands to the left of the && so that it is called even when Ok is already false. The
    // other way round, a failed check would skip the rest. Missing amounts count as 0: Soll 50
    // with Ist NULL is open, as is 100.00 against 99.99, while a difference of 0.004 is not.
    Ok = Pruefe("Prüfe offene Posten...",
                "SELECT COUNT(*) AS Anzahl FROM RDat  WHERE ABS(COALESCE(Soll, 0) - COALESCE(Ist, 0)) >= 0.005  AND  "
                "FaNr = :FaNr",
                "Anzahl offener Posten: ", Posten) &&
         Ok;
    Ok = Pruefe("Prüfe Kundenmodule...", "SELECT COUNT(*) AS Anzahl FROM KdModSettings  WHERE SubFaNr = :FaNr",
                "Noch in Kundenmodulen eingetragen: ", Module) &&
         Ok;
    // A failed check leaves its count at 0, so this test has to come before the counts are judged;
    // otherwise an unread table would look like one without open items.
    if (!Ok) {
        Log("Es wurde nichts gelöscht.");
        return TKundeLoeschenErgebnis::Fehler;
    }
    // One hit in any of the three is enough. Nothing has been changed yet, and leaving the
    // function ends the transaction without a commit.
    if (Auftraege > 0 || Posten > 0 || Module > 0) {
        Log(QString());
        Log("Sie können keinen Kunden löschen, der noch offene Aufträge und/oder offene Rechnungen hat.");
        Log("Das Löschen wird jetzt abgebrochen.");
        return TKundeLoeschenErgebnis::Abgelehnt;
    }

    // Declared outside the try so the catch can use it; it is changed before each phase and thus
    // names the step that failed.
    QString FehlerText = "Fehler beim Entfernen des Kunden:";
    try {
        TabellenSchritt("Aktualisiere tägliche Anfahrten...", "AbholZ", "FaNr", FK.FaNr, true);
        // 0 means no address is entered. If both pick-up addresses are the same, the first step
        // deletes the row and the second one finds none and only logs that.
        if (FK.FaAbhol1 != 0)
            TabellenSchritt("Abholadresse 1", "Adressen", "AdrNr", FK.FaAbhol1, true);
        if (FK.FaAbhol2 != 0)
            TabellenSchritt("Abholadresse 2", "Adressen", "AdrNr", FK.FaAbhol2, true);
        if (FK.FaAdrRech != 0)
            TabellenSchritt("Rechnungsadresse", "Adressen", "AdrNr", FK.FaAdrRech, true);
        TabellenSchritt("Rabattinformationen", "Rabatte", "FaNr", FK.FaNr, true);
        TabellenSchritt("Kontakte", "Kontakt", "FaNr", FK.FaNr, true);
        TabellenSchritt("Kontoinformationen", "Konten", "KtoNr", FK.KontoNr, true);
        TabellenSchritt("Versandscheine", "VersandS", "FaNr", FK.FaNr, true);

        // recipients of this customer alone go, shared ones stay
        Status("Prüfe Empfänger");
        QList<int> Empfaenger;
        FehlerText = "Fehler beim Lesen der Empfänger:";
        // The ids are collected first and the query closed, because Zahl and TabellenSchritt in
        // the loop below use the same FQ.
        SqlRun::Oeffne(*FQ, "SELECT EmpId FROM EmpFa WHERE FaNr = :FaNr", {{"FaNr", FK.FaNr}});
        for (FQ->First(); !FQ->Eof(); FQ->Next())
            Empfaenger << FQ->FieldByName("EmpId").AsInteger();
        FQ->Close();
        for (int Id : std::as_const(Empfaenger)) {
            FehlerText = "Fehler beim Lesen der Empfänger:";
            // Counts the links of all customers, this one's included, since his rows in EmpFa
            // still exist. A count of 1 means he is the only user; with customers 7 and 9 on
            // recipient 30 it is 2 and the address stays.
            const int Links = Zahl("SELECT COUNT(EmpID) AS Anzahl FROM EmpFa  WHERE EmpId = :Id", {{"Id", Id}});
            FehlerText = "Fehler beim Entfernen des Kunden:";
            if (Links == 1)
                TabellenSchritt("Empfängeradresse " + QString::number(Id), "Empfaenger", "EmpfId", Id, true);
        }
        FehlerText = "Fehler beim Entfernen des Kunden:";
        // Must follow the loop above: with the links gone, the count there would no longer be 1
        // for his own recipients.
        TabellenSchritt("Empfänger-ID's", "EmpFa", "FaNr", FK.FaNr, true);
        TabellenSchritt("Kundeninformationen", "FirmenInfo", "FaID", FK.FaNr, false);

        // invoices and orders stay, with customer 0
        for (const char *Tabelle : {"RDat", "Vorgang"}) {
            FehlerText = QString("Fehler beim Update von %1:").arg(Tabelle);
            Status(QString("Aktualisiere %1").arg(Tabelle));
            // Besides the customer number, each row gets a fresh ReplId as a changed row. The
            // table name comes from the fixed list above; the values are bound.
            SqlRun::Ausfuehren(*FQ, QString("UPDATE %1 SET FaNr = 0  ,ReplId = :ReplId WHERE FaNr = :FaNr").arg(Tabelle),
                               {{"ReplId", GetReplId(0)}, {"FaNr", FK.FaNr}});
            if (FR.NachSchritt)
                FR.NachSchritt(Tabelle);
        }

        FehlerText = "Fehler beim Löschen des Kunden:";
        Status("Lösche Kunde");
        // Comes last, after all rows that refer to the customer are deleted or moved to 0.
        SqlRun::Ausfuehren(*FQ, "DELETE FROM Firmen WHERE FaNr = :FaNr", {{"FaNr", FK.FaNr}});
        // Recorded without asking for ReplDataTransfer, unlike in TabellenSchritt.
        SchreibeDeletedSubModId(FDm.QueryDeleted, "Firmen", "WHERE FaNr = " + QString::number(FK.FaNr),
                                GetSubModId());
        if (FR.NachSchritt)
            FR.NachSchritt("Firmen");
        // Inside the try, so a failing commit is reported like any other error and success is
        // announced only afterwards.
        T->Commit();
    } catch (const EDatabaseError &e) {
        FQ->Close();
        // Ends the transaction before the error callback runs, so no locks are held while that
        // callback is busy.
        T.reset();
        Log("Fehler: " + e.Message());
        Log("Es wurde nichts gelöscht.");
        if (FR.Fehler)
            FR.Fehler(FehlerText, e.Message());
        return TKundeLoeschenErgebnis::Fehler;
    }
    Status("Kunde erfolgreich entfernt !");
    return TKundeLoeschenErgebnis::Geloescht;
}

} // namespace

TKundeLoeschenErgebnis TDM::LoescheKunde(const TKundeLoeschenDaten &Kunde, const TKundeLoeschenRueckrufe &Rueckrufe)
{
    TLauf L(*this, Kunde, Rueckrufe);
    return L.Lauf();
}

// Supplies the record that LoescheKunde works with. It reads without a lock and outside that
// transaction. On failure Fehler holds the text to show, and Kunde contains little more than the
// number.
bool TDM::LeseKundeZumLoeschen(int FaNr, TKundeLoeschenDaten &Kunde, QString &Fehler)
{
    Kunde = TKundeLoeschenDaten();
    Kunde.FaNr = FaNr;
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*this);
    try {
        SqlRun::Oeffne(*Q, "SELECT FaName, FaAbhol1, FaAbhol2, FaAdrRech, KontoNr  FROM Firmen WHERE FaNr = :FaNr",
                       {{"FaNr", FaNr}});
        if (Q->IsEmpty()) {
            Q->Close();
            Fehler = "Kann Kunden nicht finden !";
            return false;
        }
        Kunde.FaName = Q->FieldByName("FaName").AsString();
        Kunde.FaAbhol1 = Q->FieldByName("FaAbhol1").AsInteger();
        Kunde.FaAbhol2 = Q->FieldByName("FaAbhol2").AsInteger();
        Kunde.FaAdrRech = Q->FieldByName("FaAdrRech").AsInteger();
        Kunde.KontoNr = Q->FieldByName("KontoNr").AsInteger();
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        Fehler = e.Message();
        return false;
    }
}
