// The data module's part of the partner exports: the KEP parcel numbers of an
// order, the UPS tracking numbers, the partners' postcode prices.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlRun.h"
#include "data/exchange/ReplStempel.h"
#include "records/Kuriere.h"

using namespace SqlRun;

// ---- KEP parcels ----

int TDM::CountKepPakete(const QString &AuftrNr)
{
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT COUNT(AuftrNr) AS Anzahl FROM KepTalon  WHERE AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
        const int n = Q->IsEmpty() ? 0 : Q->FieldByName("Anzahl").AsInteger();
        Q->Close();
        return n;
    } catch (const EDatabaseError &e) {
        Q->Close();
        qWarning("KepTalon nicht lesbar: %s", qPrintable(e.Message()));
        return 0;
    }
}

bool TDM::LeseKepTalons(const QString &AuftrNr, QStringList &Packstuecke, QVector<double> &Gewichte)
{
    Packstuecke.clear();
    Gewichte.clear();
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT * FROM KepTalon  WHERE AuftrNr = :AuftrNr ORDER BY PaketNr", {{"AuftrNr", AuftrNr}});
        for (; !Q->Eof(); Q->Next()) {
            Packstuecke << Q->FieldByName("PackStueck").AsString();
            Gewichte << Q->FieldByName("Gewicht").AsFloat();
        }
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        qWarning("KepTalon nicht lesbar: %s", qPrintable(e.Message()));
        return false;
    }
}

bool TDM::LeseKepPackstueck(const QString &AuftrNr, int PaketNr, QString &Packstueck, double &Gewicht,
                            bool &Gefunden)
{
    Gefunden = false;
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT PackStueck, Gewicht FROM KepTalon WHERE AuftrNr = :AuftrNr AND PaketNr = :PaketNr",
               {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}});
        if (!Q->IsEmpty()) {
            Gefunden = true;
            Packstueck = Q->FieldByName("PackStueck").AsString();
            Gewicht = Q->FieldByName("Gewicht").AsFloat();
        }
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ShowMessageBox(QString::fromUtf8("Probleme beim Lesen der Packstücke für KEP:\r\n") + e.Message(), mtError,
                       mbCancel);
        return false;
    }
}

bool TDM::SchreibeKepTalons(const QString &AuftrNr, const QStringList &Packstuecke, const QVector<double> &Gewichte,
                            QString &Fehler, const std::function<void(int)> &Schritt)
{
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        TTransaction T(DatabaseTWName);
        Ausfuehren(*Q, "DELETE FROM KepTalon  WHERE AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
        for (int i = 0; i < Packstuecke.size(); ++i) {
            Ausfuehren(*Q,
                       "INSERT INTO KepTalon  (AuftrNr, PaketNr, Packstueck, Gewicht, ReplId, SubModId)  VALUES "
                       "(:AuftrNr, :PaketNr, :Packstueck, :Gewicht, :ReplId, :SubModId)",
                       {{"AuftrNr", AuftrNr}, {"PaketNr", i + 1}, {"Packstueck", Packstuecke[i]},
                        {"Gewicht", Gewichte.value(i)}, {"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()}});
            if (Schritt)
                Schritt(i + 1);
        }
        T.Commit();
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        Fehler = e.Message();
        return false;
    }
}

// ---- UPS tracking numbers ----

bool TDM::SchreibeUpsTrackings(const QString &AuftrNr, const QStringList &Nummern)
{
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    QString Schritt = QStringLiteral("PaketUPS vorbereiten");
    try {
        TTransaction T(DatabaseTWName);
        if (HatTabellePaketUPS)
            Ausfuehren(*Q, "DELETE FROM PaketUPS WHERE AuftrNR = :AuftrNr", {{"AuftrNr", AuftrNr}});
        Schritt = QStringLiteral("Schreibe UPS Trackingnr.");
        for (int i = 0; i < Nummern.size(); ++i)
            Ausfuehren(*Q, "INSERT INTO PaketUPS (AuftrNr, PaketID, UPSTracking)  VALUES (:AuftrNr, :PaketID, :Nr)",
                       {{"AuftrNr", AuftrNr}, {"PaketID", i + 1}, {"Nr", Nummern[i]}});
        T.Commit();
        Q->Close();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(Schritt, e.Message(), false);
        return false;
    }
}

void TDM::SucheFehlendeUpsTrackings(const TDbConnectParams &Params, const QDate &Tag,
                                    const std::function<bool()> &Weiter,
                                    const std::function<void(const QString &)> &Treffer)
{
    const QString Name = UniqueConnectionName(QStringLiteral("UPSTracking"));
    struct TVerbindung {
        QString Name;
        ~TVerbindung() { CloseDatabase(Name); }
    } Verbindung{Name};
    OpenDatabase(Name, Params);
    TQuery Q(QStringLiteral("QueryUPSTracking"));
    Q.SetDatabaseName(Name);
    Oeffne(Q,
           "SELECT V.AuftrNr, MAX(V.Anzahl) AS Soll, Count(P.PaketID) AS Ist  FROM Vorgang V       LEFT JOIN PaketUPS P "
           "      ON (P.AuftrNr = V.AuftrNR)  WHERE V.AuftrDat >= :Von AND V.AuftrDat < :Bis AND   V.KurierID = :Kurier "
           "GROUP BY V.AuftrNr  ORDER BY V.AuftrNr",
           {{"Von", QDateTime(Tag, QTime(0, 0))}, {"Bis", QDateTime(Tag.addDays(1), QTime(0, 0))}, {"Kurier", KurierUPS}});
    for (; !Q.Eof() && Weiter(); Q.Next())
        if (Q.FieldByName("Soll").AsInteger() != Q.FieldByName("Ist").AsInteger())
            Treffer(Q.FieldByName("AuftrNr").AsString());
    Q.Close();
}

// ---- partner postcode prices ----

bool TDM::GetPartnerPlzPreis(int Kurier, const QString &Land, const QString &Plz, double &Preis)
{
    const QString Tabelle = Kurier == KurierILO ? QStringLiteral("IloPLZ") : QStringLiteral("EtlPLZ");
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT Preis FROM " + Tabelle + " WHERE Land = :Land AND PLZVon <= :Plz AND PLZBis >= :Plz",
               {{"Land", Land}, {"Plz", Plz}});
        const bool Da = !Q->IsEmpty();
        if (Da)
            Preis = Q->FieldByName("Preis").AsFloat();
        Q->Close();
        return Da;
    } catch (const EDatabaseError &) {
        Q->Close();
        throw;
    }
}

bool TDM::LeseSettingExt(int Kurier, QStringList &Werte)
{
    Werte.clear();
    const std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT * FROM SettingExt  WHERE KurierID = :Kurier", {{"Kurier", Kurier}});
        const bool Da = !Q->IsEmpty();
        if (Da)
            for (int n = 1; n <= 13; ++n)
                Werte << Q->FieldByName(QStringLiteral("FeldWert%1").arg(n, 2, 10, QLatin1Char('0'))).AsString();
        Q->Close();
        return Da;
    } catch (const EDatabaseError &) {
        Q->Close();
        throw;
    }
}
