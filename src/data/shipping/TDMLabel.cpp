// The data module's part of the label printing of imported orders.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"
#include "records/VorgangRec.h"

// Moves the order from SonderZ2 = 1 to 2, which takes it out of the selection of
// LeseImportLabelAuftraege.
bool TDM::MarkVorgangGedruckt(const QString &AuftrNr)
{
    return ExecSQL("UPDATE Vorgang  SET SonderZ2 = 2    ,ReplId = :ReplId WHERE AuftrNr = :AuftrNr",
                   QString::fromUtf8("Fehler beim Markieren des Auftrags:"), &TmpQuery, false,
                   {{"ReplId", GetReplId(0)}, {"AuftrNr", AuftrNr}});
}

// Works with a query of its own, so TmpQuery stays free. On false the list may already hold the
// orders read before the failure; use it only after true.
bool TDM::LeseImportLabelAuftraege(const QDate &Ab, QVector<TVorgang> &Auftraege, QString &Fehler)
{
    Auftraege.clear();
    const std::unique_ptr<TQuery> Q = SqlRun::EigeneQuery(*this);
    try {
        // Bound as midnight, so orders of the day Ab itself are included whatever their time.
        SqlRun::Oeffne(*Q, "SELECT * FROM Vorgang  WHERE SonderZ2 = 1 AND AuftrDat >= :Ab ORDER BY AuftrNr",
                       {{"Ab", QDateTime(Ab, QTime(0, 0))}});
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TVorgang V;
            if (!GetTVorgang(*Q, V)) {
                Fehler = QString::fromUtf8("Der Auftrag kann nicht gelesen werden.");
                Q->Close();
                return false;
            }
            Auftraege.append(V);
        }
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        Fehler = e.Message();
        return false;
    }
    return true;
}
