// The notes of an order (table VorgangInfo): numbered per order MAX + 1,
// stamped with the program clock, changed and deleted by their number.

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"

#include "base/NV_Datum.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

using namespace SqlRun;

// Returns the new note's ID, or -1 after showing the error. IDs count per order, so a note is
// identified only by AuftrNr and ID together.
int TDM::NeueVorgangInfo(const QString &AuftrNr, int Status, const QString &Bemerkung)
{
    auto Q = EigeneQuery(*this);
    const auto Naechste = [&] {
        // A highest ID of 4 gives 5. Since only the maximum counts, deleting the last of notes 1,
        // 2, 3 frees 3 for the next note.
        Oeffne(*Q, QStringLiteral("SELECT MAX(ID) AS Res FROM VorgangInfo WHERE AuftrNr = :AuftrNr"),
               {{QStringLiteral("AuftrNr"), AuftrNr}});
        const int n = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("Res")).AsInteger();
        Q->Close();
        return n + 1;
    };
    // The time is taken once, so repeated attempts keep the same ZeitStempel.
    QVariantMap Werte{{QStringLiteral("AuftrNr"), AuftrNr},
                      {QStringLiteral("ZeitStempel"), Jetzt()},
                      {QStringLiteral("Status"), Status},
                      {QStringLiteral("Bemerkung"), Bemerkung},
                      {QStringLiteral("SubModId"), GetSubModId()}};
    try {
        // another workstation may take the number meanwhile: then the next
        const auto Res = NeueNummer::EinfuegenOhneFrage(
            Naechste(), *Q,
            [&](int Nr) {
                // Replaces the ID of an earlier attempt; the other values stay bound as they were.
                Werte.insert(QStringLiteral("ID"), Nr);
                Ausfuehren(*Q, QStringLiteral("INSERT INTO VorgangInfo (AuftrNr, ID, ZeitStempel, Status, Bemerkung, "
                                              "SubModId) VALUES (:AuftrNr, :ID, :ZeitStempel, :Status, :Bemerkung, "
                                              ":SubModId)"),
                           Werte);
                Q->Close();
            },
            Naechste, 50);
        // Exhausted attempts take the same way out as a failing query, through the catch below.
        if (Res.Nr < 0)
            throw EDatabaseError(Res.LetzterFehler);
        return Res.Nr;
    } catch (const EDatabaseError &e) {
        // An exception can skip the Close calls above, so the query is closed here before the
        // message appears.
        Q->Close();
        ZeigeFehler(QStringLiteral("Schreibe Auftrag Information"), e.Message(), false);
        return -1;
    }
}

// Changes status and text only; ZeitStempel and SubModId keep the values from the note's creation.
// True is returned even if no note has this ID.
bool TDM::UpdateVorgangInfo(const QString &AuftrNr, int ID, int Status, const QString &Bemerkung)
{
    auto Q = EigeneQuery(*this);
    try {
        Ausfuehren(*Q, QStringLiteral("UPDATE VorgangInfo SET Status = :Status, Bemerkung = :Bemerkung "
                                      "WHERE AuftrNr = :AuftrNr AND ID = :ID"),
                   {{QStringLiteral("Status"), Status},
                    {QStringLiteral("Bemerkung"), Bemerkung},
                    {QStringLiteral("AuftrNr"), AuftrNr},
                    {QStringLiteral("ID"), ID}});
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QStringLiteral("Schreibe Auftrag Information"), e.Message(), false);
        return false;
    }
}

// The remaining notes keep their IDs, and no deletion record for replication is written here. A
// missing note also counts as success.
bool TDM::LoescheVorgangInfo(const QString &AuftrNr, int ID)
{
    auto Q = EigeneQuery(*this);
    try {
        Ausfuehren(*Q, QStringLiteral("DELETE FROM VorgangInfo WHERE AuftrNr = :AuftrNr AND ID = :ID"),
                   {{QStringLiteral("AuftrNr"), AuftrNr}, {QStringLiteral("ID"), ID}});
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QString::fromUtf8("Lösche Auftraginformation"), e.Message(), false);
        return false;
    }
}

// Shows no message on failure, so a result of 0 does not tell an order without notes from a failed
// query.
int TDM::ZaehleVorgangInfo(const QString &AuftrNr)
{
    auto Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, QStringLiteral("SELECT COUNT(*) AS Anzahl FROM VorgangInfo WHERE AuftrNr = :AuftrNr"),
               {{QStringLiteral("AuftrNr"), AuftrNr}});
        const int n = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("Anzahl")).AsInteger();
        Q->Close();
        return n;
    } catch (const EDatabaseError &) {
        Q->Close(); // unreadable notes count as none: the export exclusion then needs a new one
        return 0;
    }
}
