// Deleting an order with all its rows, deleting only its parcel-level rows,
// moving an order to another sub-database, and the second leg of an exchange
// order.

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"
#include "data/orders/VorgangStore.h"
#include "records/Adresse.h"
#include "records/VorgangRec.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "data/AllgFunktionen.h"
#include "data/AuftragsTermine.h"
#include "data/QovDivTexte.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"

using namespace SqlRun;
using namespace VorgangStore;

namespace {

// The condition under which the deletion log records the rows of an order.
QString AuftragBedingung(const QString &AuftrNr) { return QStringLiteral("WHERE AuftrNr = ") + Literal(AuftrNr); }

// Deletes the order's rows of Tabelle (a fixed name, skipped when this
// database has no such table) and, with Protokoll, records the deletion.
// Throws EDatabaseError.
void LoescheZeilen(TDM &Dm, TQuery &Q, const QString &Tabelle, const QString &AuftrNr, bool Protokoll)
{
    if (!TableExists(Dm.DatabaseTWName, Tabelle))
        return;
    AusfuehrenRoh(Q, QStringLiteral("DELETE FROM ") + Tabelle + QStringLiteral(" WHERE AuftrNr = :AuftrNr"),
                  {{QStringLiteral("AuftrNr"), AuftrNr}});
    Q.Close();
    if (Protokoll)
        SchreibeDeletedSubModId(Dm.QueryDeleted, Tabelle, AuftragBedingung(AuftrNr), GetSubModId());
}

// The talon rows and scans, with MitPaketInfo also the parcel and DeKu rows;
// each deletion recorded for replication. Throws EDatabaseError.
void LoescheTalonZeilen(TDM &Dm, TQuery &Q, const QString &AuftrNr, bool MitPaketInfo)
{
    QStringList Tabellen{QStringLiteral("HspTalon"), QStringLiteral("KepTalon"), QStringLiteral("TransTalon")};
    if (MitPaketInfo)
        Tabellen << QStringLiteral("PaketInfo") << QStringLiteral("DeKuAuftrag");
    Tabellen << QStringLiteral("ScanDat");
    for (const QString &T : Tabellen)
        LoescheZeilen(Dm, Q, T, AuftrNr, true);
}

// Every row of the order in every table, each recorded where Stempel asks
// (the talon rows always). Throws EDatabaseError.
void LoescheAuftragsZeilen(TDM &Dm, TQuery &Q, const QString &AuftrNr, bool Stempel)
{
    LoescheZeilen(Dm, Q, QStringLiteral("Vorgang"), AuftrNr, Stempel);
    LoescheZeilen(Dm, Q, QStringLiteral("VorgangInfo"), AuftrNr, false);
    LoescheZeilen(Dm, Q, QStringLiteral("VSonder"), AuftrNr, Stempel);
    LoescheZeilen(Dm, Q, QStringLiteral("VorgDiff"), AuftrNr, false);
    LoescheZeilen(Dm, Q, QStringLiteral("PaketUPS"), AuftrNr, false);
    // the pick-up address, recorded under the sub-database it belongs to
    Oeffne(Q, QStringLiteral("SELECT SubModId FROM AbholAdr WHERE VScheinNr = :VScheinNr"),
           {{QStringLiteral("VScheinNr"), AuftrNr}});
    const bool Adresse = !Q.IsEmpty();
    const int SubId = Adresse ? Q.FieldByName(QStringLiteral("SubModId")).AsInteger() : 0;
    Q.Close();
    if (Adresse) {
        Ausfuehren(Q, QStringLiteral("DELETE FROM AbholAdr WHERE VScheinNr = :VScheinNr"),
                   {{QStringLiteral("VScheinNr"), AuftrNr}});
        Q.Close();
        if (Stempel)
            SchreibeDeletedSubModId(Dm.QueryDeleted, QStringLiteral("AbholAdr"),
                                    QStringLiteral("WHERE VScheinNr = ") + Literal(AuftrNr), SubId);
    }
    LoescheTalonZeilen(Dm, Q, AuftrNr, true);
}

// The stops of the order in the drivers' pick-up list, recorded. Throws EDatabaseError.
void LoescheAbholAnfahrten(TDM &Dm, TQuery &Q, const QString &AuftrNr)
{
    if (!TableExists(Dm.DatabaseTWName, QStringLiteral("Abholen")))
        return;
    Oeffne(Q, QStringLiteral("SELECT AuftrNr FROM Abholen WHERE AuftrNr = :AuftrNr"), {{QStringLiteral("AuftrNr"), AuftrNr}});
    const bool Vorhanden = !Q.IsEmpty();
    Q.Close();
    if (!Vorhanden)
        return;
    Ausfuehren(Q, QStringLiteral("DELETE FROM Abholen WHERE AuftrNr = :AuftrNr"), {{QStringLiteral("AuftrNr"), AuftrNr}});
    Q.Close();
    SchreibeDeletedSubModId(Dm.QueryDeleted, QStringLiteral("Abholen"), AuftragBedingung(AuftrNr), GetSubModId());
}

} // namespace

bool TDM::LoescheTalons(const QString &AuftrNr, bool MitPaketInfo)
{
    if (AuftrNr.trimmed().isEmpty())
        return false;
    auto Q = EigeneQuery(*this);
    try {
        TSchreibTransaktion Transaktion(DatabaseTWName);
        LoescheTalonZeilen(*this, *Q, AuftrNr, MitPaketInfo);
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox(QString::fromUtf8("Fehler beim Löschen der Scan- und Talondaten:\r\n") + e.Message(), mtError,
                       mbCancel);
        return false;
    }
}

bool TDM::LoescheVorgang(const QString &AuftrNr, bool Stempel)
{
    if (AuftrNr.trimmed().isEmpty())
        return false;
    auto Q = EigeneQuery(*this);
    try {
        // the order goes with all its rows and their records, or stays whole
        TSchreibTransaktion Transaktion(DatabaseTWName);
        LoescheAuftragsZeilen(*this, *Q, AuftrNr, Stempel);
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ErrorBox(e.Message());
        return false;
    }
}

bool TDM::HatAbholAnfahrt(const QStringList &Nummern)
{
    auto Q = EigeneQuery(*this);
    for (const QString &Nr : Nummern) {
        if (Nr.trimmed().isEmpty())
            continue;
        Oeffne(*Q, QStringLiteral("SELECT AuftrNr FROM Abholen WHERE AuftrNr = :AuftrNr"), {{QStringLiteral("AuftrNr"), Nr}});
        const bool Da = !Q->IsEmpty();
        Q->Close();
        if (Da)
            return true;
    }
    return false;
}

bool TDM::LoescheAuftraege(const QStringList &Nummern, bool Anfahrten)
{
    auto Q = EigeneQuery(*this);
    try {
        // the order, its exchange partner and their stops go together or stay
        TSchreibTransaktion Transaktion(DatabaseTWName);
        for (const QString &Nr : Nummern) {
            if (Nr.trimmed().isEmpty())
                continue;
            LoescheAuftragsZeilen(*this, *Q, Nr, true);
            if (Anfahrten)
                LoescheAbholAnfahrten(*this, *Q, Nr);
        }
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ErrorBox(e.Message());
        return false;
    }
}

// ---- sub-database moves ----

bool TDM::SetVorgangSubModId(const QString &AuftrNr, int SubModId)
{
    try {
        AusfuehrenRoh(TmpQuery, QStringLiteral("UPDATE Vorgang SET SubModId = :SubModId,      ReplId   = :ReplId "
                                               "WHERE AuftrNr = :AuftrNr"),
                      {{QStringLiteral("SubModId"), SubModId}, {QStringLiteral("ReplId"), GetReplId(0)},
                       {QStringLiteral("AuftrNr"), AuftrNr}});
        TmpQuery.Close();
        return true;
    } catch (const EDatabaseError &) {
        TmpQuery.Close(); // the move reports nothing; the caller decides
        return false;
    }
}

bool TDM::SetAbholAdrSubModId(const QString &AuftrNr, int SubModId)
{
    try {
        AusfuehrenRoh(TmpQuery, QStringLiteral("UPDATE AbholAdr SET SubModId = :SubModId WHERE VScheinNr = :AuftrNr"),
                      {{QStringLiteral("SubModId"), SubModId}, {QStringLiteral("AuftrNr"), AuftrNr}});
        TmpQuery.Close();
        return true;
    } catch (const EDatabaseError &) {
        TmpQuery.Close(); // the move reports nothing; the caller decides
        return false;
    }
}

bool TDM::SetAuftragSubModId(const QString &AuftrNr, int SubModId)
{
    const bool Vorgang = SetVorgangSubModId(AuftrNr, SubModId);
    const bool Adresse = SetAbholAdrSubModId(AuftrNr, SubModId);
    const bool Scans = SetScanDatSubModId(AuftrNr, SubModId);
    return Vorgang && Adresse && Scans;
}

// ---- the second leg of an exchange order ----

bool TDM::MakeAustauschAuftrag(const TVorgang &V, const TAdresse &Adr, int Nr)
{
    try {
        const QString NeueNr = FmtZahl4(V.AuftrStation) + FmtZahl8(Nr);
        TVorgang W;
        MakeAustauschVorgang(W, V, Adr, NeueNr);
        GetZielKurierRouting(W.LiefStation, W.TxLiefStation, W.LiefPlz, W.LiefLand, W.KurierId);
        GetZielKurierRouting(W.QOVStation, W.TxAbholStation, W.PLZ, W.Land, W.AbholKurier);
        // priced before anything is written: the price may ask
        BerechneVorgangPreis(W, 0, false, true, true);

        TSchreibTransaktion Transaktion(DatabaseTWName);
        if (!MakeNewVorgang(W, true) || !KopierePaketInfos(V, W))
            return false;
        const int SubId = GetSubIdFuerKunde(W.FaNr, W.AuftrNr);
        if (SubId != GetSubModId() && !SetAuftragSubModId(W.AuftrNr, SubId))
            return false;
        Transaktion.Commit();
        return true;
    } catch (const std::exception &e) {
        // the leg is given up as a whole; the steps before report their own errors
        WriteProtokoll(QStringLiteral("Austauschauftrag nicht angelegt: ") + QString::fromUtf8(e.what()));
        return false;
    }
}
