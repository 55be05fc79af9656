// The vehicles of direct trips (KfzTab) and their prices (KfzPreise): the
// list prices (FaNr 0) and the customers' rates, copied, stored, passed on to
// the discount customers and deleted with their records for replication.

#include "data/SqlRun.h"
#include "data/SqlTools.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/orders/SchreibHilfen.h"
#include "records/PreisInfo.h"

#include "base/Msgdlg.h"

using namespace SqlRun;

namespace {

// Reads and writes vehicles and their price rows, a price row being found by vehicle, country and
// customer number together. The methods take a query of their own from EigeneQuery and close it
// before the next statement runs on it. Writers that touch several rows or tables hold a
// TSchreibTransaktion and commit it last, so an exception on the way skips the commit. Writers
// catch EDatabaseError, show it and return false or -1, while HatKfzKundenPreise and GetKfzTab let
// it pass to the caller.
const QString Kfz = QStringLiteral("KfzId");

// The condition of the deletion log for the customer's rates of a country.
QString KundenBedingung(int FaNr, const QString &Land)
{
    // The condition is handed on as finished text, not as a statement with parameters, so the
    // country has to be quoted here. It must name the same rows as the DELETE in
    // LoescheKfzKundenPreise.
    return QStringLiteral("WHERE Land = ") + QuoteSqlStr(Land) + QStringLiteral(" AND FaNr = ") + QString::number(FaNr);
}

} // namespace

bool TDM::HatKfzKundenPreise(int FaNr, const QString &Land)
{
    auto Q = EigeneQuery(*this);
    Oeffne(*Q, QStringLiteral("SELECT MAX(KfzID) AS Res FROM KfzPreise WHERE Land = :Land AND FaNr = :FaNr"),
           {{QStringLiteral("Land"), Land}, {QStringLiteral("FaNr"), FaNr}});
    // MAX gives one row even when nothing matches, and its value is then NULL. The NULL test
    // therefore decides, not the row count alone.
    const bool Hat = !Q->IsEmpty() && !Q->FieldByName(QStringLiteral("Res")).IsNull();
    Q->Close();
    return Hat;
}

// Gives the customer an own row for each list price of the country in a single INSERT. Rows the
// customer already has are neither replaced nor left out, so the caller has to clear or rule them
// out first, with LoescheKfzKundenPreise or HatKfzKundenPreise.
bool TDM::KopiereKfzListenpreise(int FaNr, const QString &Land)
{
    auto Q = EigeneQuery(*this);
    try {
        TSchreibTransaktion Transaktion(DatabaseTWName);
        // The bound FaNr takes the place of the 0 in the copied rows. ReplId is bound once, so all
        // rows of one copy carry the same value.
        Ausfuehren(*Q,
                   QStringLiteral("INSERT INTO KfzPreise (KfzId, Land, FaNr, Anfahrt, kmPreis, ReplId) "
                                  "SELECT KfzId, Land, :FaNr, Anfahrt, kmPreis, :ReplId FROM KfzPreise "
                                  "WHERE Land = :Land AND FaNr = 0"),
                   {{QStringLiteral("FaNr"), FaNr}, {QStringLiteral("ReplId"), GetReplId(1)},
                    {QStringLiteral("Land"), Land}});
        Q->Close();
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QStringLiteral("Fehler beim Kopieren der Kfz-Preise:"), e.Message(), false);
        return false;
    }
}

bool TDM::LoescheKfzKundenPreise(int FaNr, const QString &Land)
{
    auto Q = EigeneQuery(*this);
    try {
        TSchreibTransaktion Transaktion(DatabaseTWName);
        Ausfuehren(*Q, QStringLiteral("DELETE FROM KfzPreise WHERE Land = :Land AND FaNr = :FaNr"),
                   {{QStringLiteral("Land"), Land}, {QStringLiteral("FaNr"), FaNr}});
        Q->Close();
        // The log entry is written before the commit, so the deletion and its record for
        // replication take effect together or not at all.
        SchreibeDeletedSubModId(*Q, QStringLiteral("KfzPreise"), KundenBedingung(FaNr, Land), GetSubModId());
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QString::fromUtf8("Fehler beim Löschen der Kfz-Preise:"), e.Message(), false);
        return false;
    }
}

// Looks the key up first and then updates or inserts. With FaNr 0 it writes just the list price;
// the customers' rows follow only through AktualisiereKfzRabattKunden.
bool TDM::SpeichereKfzPreis(int KfzId, const QString &Land, int FaNr, double Anfahrt, double kmPreis)
{
    auto Q = EigeneQuery(*this);
    const QVariantMap Schluessel{{Kfz, KfzId}, {QStringLiteral("Land"), Land}, {QStringLiteral("FaNr"), FaNr}};
    try {
        Oeffne(*Q, QStringLiteral("SELECT KfzId FROM KfzPreise WHERE KfzId = :KfzId AND Land = :Land AND FaNr = :FaNr"),
               Schluessel);
        const bool Vorhanden = !Q->IsEmpty();
        Q->Close();
        QVariantMap Werte = Schluessel;
        // Both amounts go through the text form of FloatToSqlStr and back, so the bound number is
        // exactly what that text holds. AktualisiereKfzRabattKunden does the same, which keeps
        // list and customer rows equal.
        Werte.insert(QStringLiteral("Anfahrt"), FloatToSqlStr(Anfahrt).toDouble());
        Werte.insert(QStringLiteral("kmPreis"), FloatToSqlStr(kmPreis).toDouble());
        if (Vorhanden) {
            Werte.insert(QStringLiteral("ReplId"), GetReplId(0));
            Ausfuehren(*Q, QStringLiteral("UPDATE KfzPreise SET Anfahrt = :Anfahrt, kmPreis = :kmPreis, ReplId = :ReplId "
                                          "WHERE KfzId = :KfzId AND Land = :Land AND FaNr = :FaNr"),
                       Werte);
        } else {
            // New rows take GetReplId(1) and changed rows GetReplId(0), here as in
            // SpeichereKfzTab.
            Werte.insert(QStringLiteral("ReplId"), GetReplId(1));
            Ausfuehren(*Q, QStringLiteral("INSERT INTO KfzPreise (KfzId, Land, FaNr, Anfahrt, kmPreis, ReplId) "
                                          "VALUES (:KfzId, :Land, :FaNr, :Anfahrt, :kmPreis, :ReplId)"),
                       Werte);
        }
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QStringLiteral("Fehler beim Update der Kfz-Tabelle:"), e.Message(), false);
        return false;
    }
}

// Overwrites the customers' rows with the list values as they are; no discount is worked out here.
// If vehicle 3 is listed at 5.00 and 0.80, the rows of customers 12 and 40 for it become 5.00 and
// 0.80. A customer without a row for the vehicle gets none, as an UPDATE adds nothing. An empty
// list succeeds without a change.
bool TDM::AktualisiereKfzRabattKunden(const QString &Land, const QVector<TKfzPreis> &Listenpreise)
{
    auto Q = EigeneQuery(*this);
    try {
        TSchreibTransaktion Transaktion(DatabaseTWName);
        for (const TKfzPreis &P : Listenpreise) {
            Ausfuehren(*Q, QStringLiteral("UPDATE KfzPreise SET Anfahrt = :Anfahrt, kmPreis = :kmPreis, ReplId = :ReplId "
                                          "WHERE KfzId = :KfzId AND Land = :Land AND FaNr > 0"),
                       {{QStringLiteral("Anfahrt"), FloatToSqlStr(P.Anfahrt).toDouble()},
                        {QStringLiteral("kmPreis"), FloatToSqlStr(P.kmPreis).toDouble()},
                        {QStringLiteral("ReplId"), GetReplId(0)},
                        {Kfz, P.KfzId},
                        {QStringLiteral("Land"), Land}});
            Q->Close();
        }
        // One commit covers the whole list, so an error at a later vehicle also keeps the earlier
        // ones from being committed.
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QStringLiteral("Fehler beim Update der Kfz-Rabatte:"), e.Message(), false);
        return false;
    }
}

// ---- vehicles ----

bool TDM::GetKfzTab(int KfzID, QString &KurzName, QString &Bezeichnung)
{
    auto Q = EigeneQuery(*this);
    Oeffne(*Q, QStringLiteral("SELECT KfzID, KurzName, Bezeichnung FROM KfzTab WHERE KfzID = :KfzID"),
           {{QStringLiteral("KfzID"), KfzID}});
    const bool Gefunden = !Q->IsEmpty();
    // Both texts stay as the caller passed them when the vehicle is not found, so the return value
    // has to be checked before they are used.
    if (Gefunden) {
        KurzName = Q->FieldByName(QStringLiteral("KurzName")).AsString();
        Bezeichnung = Q->FieldByName(QStringLiteral("Bezeichnung")).AsString();
    }
    Q->Close();
    return Gefunden;
}

int TDM::ZaehleKfzAuftraege(int KfzID)
{
    auto Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, QStringLiteral("SELECT COUNT(*) AS Anzahl FROM Vorgang WHERE DirektKfz = :KfzID"),
               {{QStringLiteral("KfzID"), KfzID}});
        const int n = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("Anzahl")).AsInteger();
        Q->Close();
        return n;
    } catch (const EDatabaseError &) {
        Q->Close(); // an unreadable count counts as none, as the window decides
        return 0;
    }
}

// A number above 0 changes that vehicle and comes back unchanged; 0 or less creates a vehicle and
// returns its new number. The result is -1 after an error.
int TDM::SpeichereKfzTab(int KfzID, const QString &KurzName, const QString &Bezeichnung)
{
    auto Q = EigeneQuery(*this);
    // Longer texts are cut without notice: "Kombi 7" is stored as "Kombi".
    QVariantMap Werte{{QStringLiteral("KurzName"), KurzName.left(5)},
                      {QStringLiteral("Bezeichnung"), Bezeichnung.left(30)}};
    try {
        if (KfzID > 0) {
            Werte.insert(QStringLiteral("KfzID"), KfzID);
            Werte.insert(QStringLiteral("ReplID"), GetReplId(0));
            Ausfuehren(*Q, QStringLiteral("UPDATE KfzTab SET KurzName = :KurzName, Bezeichnung = :Bezeichnung, "
                                          "ReplID = :ReplID WHERE KfzID = :KfzID"),
                       Werte);
            Q->Close();
            return KfzID;
        }
        // The next number follows the highest one in use: 1, 2 and 7 give 8, and gaps are not
        // filled. The query is closed before returning because the insert step runs on the same
        // one.
        const auto Naechste = [&] {
            Oeffne(*Q, QStringLiteral("SELECT MAX(KfzID) AS Res FROM KfzTab"));
            const int n = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("Res")).AsInteger();
            Q->Close();
            return n + 1;
        };
        Werte.insert(QStringLiteral("ReplID"), GetReplId(1));
        // The insert step writes the number into Werte anew at each call, so it can be repeated
        // with another number while the texts and ReplID stay the same.
        const auto Res = NeueNummer::EinfuegenOhneFrage(
            Naechste(), *Q,
            [&](int Nr) {
                Werte.insert(QStringLiteral("KfzID"), Nr);
                Ausfuehren(*Q, QStringLiteral("INSERT INTO KfzTab (KfzID, KurzName, Bezeichnung, ReplID) "
                                              "VALUES (:KfzID, :KurzName, :Bezeichnung, :ReplID)"),
                           Werte);
                Q->Close();
            },
            Naechste, 50);
        // A negative number means that no insert went through. Throwing here leads to the same
        // message and the same -1 as a direct database error.
        if (Res.Nr < 0)
            throw EDatabaseError(Res.LetzterFehler);
        return Res.Nr;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QStringLiteral("Fehler beim Schreiben in der Fahrzeugtabelle:"), e.Message(), false);
        return -1;
    }
}

bool TDM::LoescheKfzTab(int KfzID)
{
    auto Q = EigeneQuery(*this);
    try {
        // a vehicle goes with its prices: a new vehicle under its number takes none of them
        TSchreibTransaktion Transaktion(DatabaseTWName);
        // Orders that still name the vehicle are not looked at here; ZaehleKfzAuftraege gives
        // their count beforehand.
        Ausfuehren(*Q, QStringLiteral("DELETE FROM KfzTab WHERE KfzID = :KfzID"), {{QStringLiteral("KfzID"), KfzID}});
        Q->Close();
        SchreibeDeletedSubModId(*Q, QStringLiteral("KfzTab"), QStringLiteral("WHERE KfzID = ") + QString::number(KfzID),
                                GetSubModId());
        // The condition names the vehicle alone, so its prices go for all countries, list prices
        // and customer rates alike.
        Ausfuehren(*Q, QStringLiteral("DELETE FROM KfzPreise WHERE KfzId = :KfzID"), {{QStringLiteral("KfzID"), KfzID}});
        Q->Close();
        SchreibeDeletedSubModId(*Q, QStringLiteral("KfzPreise"), QStringLiteral("WHERE KfzId = ") + QString::number(KfzID),
                                GetSubModId());
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(QString::fromUtf8("Fehler beim Löschen des Fahrzeugs:"), e.Message(), false);
        return false;
    }
}
