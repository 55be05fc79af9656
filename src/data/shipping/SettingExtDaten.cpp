/*
 * Reads and saves the settings row of one carrier and the single pool row, both through the data
 * module's TmpQuery, so a result still open in that query is lost on each call. Reads copy
 * everything into plain records and close the query before they return. A save decides between
 * update and insert from the row it finds, and does all its writes in one transaction. It notes
 * the current step before each write, so that a failure can be placed.
 */
#include "data/shipping/SettingExtDaten.h"

#include "data/SqlRun.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace SettingExtDaten {

namespace {
// Pads to two digits to match the column names: 1 gives "01" as in FeldName01, 13 gives "13".
QString Nr(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

bool Lies(int Kurier, TSettingExtSatz &Satz)
{
    // The reset comes first so that no texts of an earlier carrier survive when there is no row;
    // only KurierID is set then.
    Satz = TSettingExtSatz();
    Satz.KurierID = Kurier;
    TQuery &Q = DM->TmpQuery;
    SqlRun::Oeffne(Q, QStringLiteral("SELECT * FROM SettingExt WHERE KurierID = :Kurier"),
                   {{QStringLiteral("Kurier"), Kurier}});
    const bool Da = !Q.IsEmpty();
    if (Da) {
        Satz.AnzahlFelder = Q.FieldByName(QStringLiteral("AnzahlFelder")).AsInteger();
        for (int n = 1; n <= 13; ++n) {
            // Columns count from 01, the arrays from 0: FeldName01 goes to Namen[0], FeldName13 to
            // Namen[12].
            Satz.Namen[n - 1] = Q.FieldByName(QStringLiteral("FeldName") + Nr(n)).AsString();
            Satz.Werte[n - 1] = Q.FieldByName(QStringLiteral("FeldWert") + Nr(n)).AsString();
        }
    }
    Q.Close();
    return Da;
}

bool LiesDeKuPool(TDeKuPool &Pool)
{
    Pool = TDeKuPool();
    TQuery &Q = DM->TmpQuery;
    if (!DM->ExecSQL(QStringLiteral("SELECT Start, Ende, Aktuell FROM DeKuPool"), QStringLiteral("Lese Pool..."), &Q,
                     true)) {
        Q.Close();
        return false;
    }
    const bool Da = !Q.IsEmpty();
    if (Da) {
        // Read as 64-bit values, as the record holds them; AsInteger would cut off long
        // consignment numbers.
        Pool.Start = Q.FieldByName(QStringLiteral("Start")).AsLargeInt();
        Pool.Ende = Q.FieldByName(QStringLiteral("Ende")).AsLargeInt();
        Pool.Aktuell = Q.FieldByName(QStringLiteral("Aktuell")).AsLargeInt();
    }
    Q.Close();
    return Da;
}

bool Speichere(const TSettingExtSatz &Satz, const TDeKuPool *Pool, TFehlerOrt &Ort, QString &Meldung)
{
    TQuery &Q = DM->TmpQuery;
    Ort = TFehlerOrt::Keiner;
    Meldung.clear();
    try {
        // Without Commit the destructor takes everything back, so a failed settings write also
        // restores the deleted pool row.
        TTransaction T(DM->DatabaseTWName);
        // A null Pool leaves the table DeKuPool untouched.
        if (Pool) {
            Ort = TFehlerOrt::PoolLoeschen;
            SqlRun::Ausfuehren(Q, QStringLiteral("DELETE FROM DeKuPool"));
            Ort = TFehlerOrt::PoolSchreiben;
            SqlRun::Ausfuehren(Q, QStringLiteral("INSERT INTO DeKuPool (Start, Ende, Aktuell) VALUES (:Start, :Ende, :Aktuell)"),
                               {{QStringLiteral("Start"), Pool->Start},
                                {QStringLiteral("Ende"), Pool->Ende},
                                {QStringLiteral("Aktuell"), Pool->Aktuell}});
        }
        // Covers the lookup, the write and the commit; an error in any of them is reported as
        // Settings.
        Ort = TFehlerOrt::Settings;
        SqlRun::Oeffne(Q, QStringLiteral("SELECT KurierID FROM SettingExt  WHERE KurierID = :Kurier"),
                       {{QStringLiteral("Kurier"), Satz.KurierID}});
        // Must be known before the values are built: both the replication stamp and the treatment
        // of unused slots depend on it.
        const bool Update = !Q.IsEmpty();
        Q.Close();
        QVariantMap W{{QStringLiteral("Kurier"), Satz.KurierID},
                      {QStringLiteral("Anzahl"), Satz.AnzahlFelder},
                      {QStringLiteral("ReplId"), GetReplId(Update ? 0 : 1)},
                      {QStringLiteral("SubModId"), GetSubModId()}};
        QStringList Spalten, Werte, Setze;
        for (int n = 1; n <= 13; ++n) {
            // With AnzahlFelder = 3 an update writes slots 1 to 3 and empties 4 to 13, while an
            // insert takes all 13 as given.
            const bool Aktiv = !Update || n <= Satz.AnzahlFelder;
            W.insert(QStringLiteral("N") + Nr(n), Aktiv ? Satz.Namen[n - 1] : QString());
            W.insert(QStringLiteral("W") + Nr(n), Aktiv ? Satz.Werte[n - 1] : QString());
            Spalten << QStringLiteral("FeldName") + Nr(n) << QStringLiteral("FeldWert") + Nr(n);
            Werte << QStringLiteral(":N") + Nr(n) << QStringLiteral(":W") + Nr(n);
            Setze << QStringLiteral("FeldName") + Nr(n) + QStringLiteral(" = :N") + Nr(n)
                  << QStringLiteral("FeldWert") + Nr(n) + QStringLiteral(" = :W") + Nr(n);
        }
        if (Update)
            SqlRun::Ausfuehren(Q, QStringLiteral("UPDATE SettingExt SET  AnzahlFelder = :Anzahl, ") + Setze.join(QStringLiteral(", "))
                                      + QStringLiteral(", ReplID = :ReplId, SubModId = :SubModId WHERE KurierID = :Kurier"),
                               W);
        else
            SqlRun::Ausfuehren(Q, QStringLiteral("INSERT INTO SettingExt  (KurierID, AnzahlFelder, ") + Spalten.join(QStringLiteral(", "))
                                      + QStringLiteral(", ReplId, SubModId)  VALUES (:Kurier, :Anzahl, ")
                                      + Werte.join(QStringLiteral(", ")) + QStringLiteral(", :ReplId, :SubModId)"),
                               W);
        T.Commit();
        Ort = TFehlerOrt::Keiner;
        return true;
    } catch (const EDatabaseError &E) {
        Q.Close();
        Meldung = E.Message();
        return false;
    }
}

} // namespace SettingExtDaten
