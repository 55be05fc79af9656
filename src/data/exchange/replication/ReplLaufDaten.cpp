#include "data/exchange/replication/ReplLaufDaten.h"

#include "data/SqlAdapt.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplLeser.h"
#include "data/exchange/replication/ReplZeile.h"
#include "records/Kuriere.h"
#include "records/VorgangRec.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"

namespace {

TQuery &NeueAbfrage(std::unique_ptr<TQuery> &Q)
{
    Q = std::make_unique<TQuery>();
    Q->SetDatabaseName(DM->DatabaseTWName);
    return *Q;
}

TReplKatalogZeile KatalogZeile(const TDataSet &Q)
{
    TReplKatalogZeile Z;
    Z.TabName = Q.FieldByName("TabName").AsString();
    Z.Route = Q.FieldByName("Route").AsString();
    Z.CCRoute = Q.FieldByName("CCRoute").AsString();
    Z.FilterExport = Q.FieldByName("FilterExport").AsInteger();
    Z.FilterImport = Q.FieldByName("FilterImport").AsInteger();
    Z.Prozedur = Q.FieldByName("Prozedur").AsInteger();
    Z.CCFilter = Q.FieldByName("CCFilter").AsInteger();
    Z.CCProzedur = Q.FieldByName("CCProzedur").AsInteger();
    return Z;
}

} // namespace

QList<TReplKatalogZeile> LeseReplKatalog()
{
    std::unique_ptr<TQuery> P;
    TQuery &Q = NeueAbfrage(P);
    Bereite(Q, {"SELECT TabName, Route, FilterExport, FilterImport, CCRoute, CCFilter, CCProzedur, Prozedur "
                "FROM TabDB ORDER BY TabName"});
    Q.Open();
    QList<TReplKatalogZeile> L;
    for (Q.First(); !Q.Eof(); Q.Next())
        L << KatalogZeile(Q);
    return L;
}

bool LeseReplKatalogZeile(const QString &TabName, TReplKatalogZeile &Zeile)
{
    try {
        std::unique_ptr<TQuery> P;
        TQuery &Q = NeueAbfrage(P);
        Bereite(Q, {"SELECT * FROM TabDB WHERE TabName = :TabName"});
        Q.ParamByName("TabName").SetValue(TabName);
        Q.Open();
        if (Q.IsEmpty())
            return false;
        Zeile = KatalogZeile(Q);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

int ReplKatalogAnzahl()
{
    try {
        std::unique_ptr<TQuery> P;
        TQuery &Q = NeueAbfrage(P);
        Bereite(Q, {"SELECT COUNT(ReplId) AS Anzahl FROM TabDB"});
        Q.Open();
        return Q.Fields(0).AsInteger();
    } catch (const EDatabaseError &) {
        return 0;
    }
}

TReplExportErgebnis ExportiereReplTabelle(const QString &Tabelle, int Prozedur, const TReplExportLauf &Lauf,
                                          TReplExportZaehler &Zaehler)
{
    const TReplKopf *K = FindeReplKopf(Tabelle);
    if (!K || !K->Schreiber) {
        Lauf.Meldung(QStringLiteral("Keine Sätze für Export gefunden !"));
        return TReplExportErgebnis::KeineSaetze;
    }
    const bool Server = BackendOf(DM->DatabaseTWName) != TDbBackend::SQLite;
    try {
        TTransaction T(DM->DatabaseTWName);
        std::unique_ptr<TQuery> P;
        TQuery &Q = NeueAbfrage(P);
        // the name comes from the dispatch list's check; its spelling from the catalogue
        Bereite(Q, {QStringLiteral("SELECT * FROM ") + Tabelle + QStringLiteral(" WHERE ReplId = :ReplId")
                    + (Server ? QStringLiteral(" FOR UPDATE") : QString())});
        Q.ParamByName("ReplId").SetValue(GetReplId(0));
        Q.SetUpdateTable(Tabelle);
        try {
            Q.Open();
        } catch (const EDatabaseError &E) {
            // a table that cannot be read is passed over; the export goes on
            ShowMessageBox(QStringLiteral("Fehler bei Abfrage:\r\n") + E.Message(), mtError, mbCancel);
            Lauf.Meldung(QStringLiteral("Keine Sätze für Export gefunden !"));
            return TReplExportErgebnis::KeineSaetze;
        }
        Zaehler.Gefunden = Q.RecordCount();
        if (Zaehler.Gefunden == 0) {
            Lauf.Meldung(QStringLiteral("Keine Sätze für Export gefunden !"));
            return TReplExportErgebnis::KeineSaetze;
        }
        if (Lauf.Gezaehlt)
            Lauf.Gezaehlt(Zaehler.Gefunden);
        Q.First();
        bool Ohne = false;
        while (!Q.Eof()) {
            if (Lauf.Weiter && !Lauf.Weiter())
                break;
            const QString Zeile = WriteReplZeile(Tabelle, Q, &Ohne);
            if (Ohne) {
                // keep every stamp of the table for a version that writes it
                Lauf.Meldung(QStringLiteral("Keine Replikationszeile für ") + Tabelle + QStringLiteral(" !"));
                return TReplExportErgebnis::OhneSchreiber;
            }
            if (Zeile == QLatin1String("DontKill"))
                ++Zaehler.Zurueckgenommen;
            else if (!Zeile.isEmpty() && Lauf.Schreibe(Zeile, Q))
                ++Zaehler.Exportiert;
            if (Prozedur == 999) {
                try {
                    Q.Delete(); // the cursor stands on the next row
                } catch (const EDatabaseError &E) {
                    Lauf.Meldung(Tabelle + QStringLiteral(": ") + E.Message());
                    ++Zaehler.NichtAktualisiert;
                    throw;
                }
            } else {
                try {
                    Q.Edit();
                    Q.FieldByName("ReplId").SetValue(0);
                    Q.Post();
                } catch (const EDatabaseError &E) {
                    Q.Cancel();
                    Lauf.Meldung(Tabelle + QStringLiteral(": ") + E.Message());
                    ++Zaehler.NichtAktualisiert;
                }
                Q.Next();
            }
            if (Lauf.Zeile)
                Lauf.Zeile();
        }
        Q.Close();
        T.Commit();
        return TReplExportErgebnis::Fertig;
    } catch (const std::exception &E) {
        Lauf.Meldung(QStringLiteral("Process Query: ") + QString::fromUtf8(E.what()));
        return TReplExportErgebnis::Fehler;
    }
}

bool ApplyReplDatei(const QStringList &Zeilen, const TReplImportLauf &Lauf, TReplImportZaehler &Zaehler)
{
    TReplImportZaehler Z;
    TTransaction T(DM->DatabaseTWName);
    const TReplDateiSpalten Spalten(DM->DatabaseTWName);
    std::unique_ptr<TQuery> P;
    TQuery &Q = NeueAbfrage(P);
    for (const QString &Zeile : Zeilen) {
        if (Lauf.Weiter && !Lauf.Weiter(Zeile.size() + 2))
            return false;
        if (Zeile.size() <= 2)
            continue;
        int SubModId = 0;
        const bool Ok = ReadReplZeile(SubModId, Q, Lauf.Label, Lauf.Meldungen, Zeile);
        Q.Close();
        if (Ok)
            ++Z.Importiert;
        else
            ++Z.Datenfehler;
        if (Lauf.Nachher && !Lauf.Nachher(Zeile, Ok, SubModId))
            return false;
    }
    T.Commit();
    Zaehler = Z;
    return true;
}

int ReplLiefStation(const QString &AuftrNr)
{
    try {
        std::unique_ptr<TQuery> P;
        TQuery &Q = NeueAbfrage(P);
        Bereite(Q, {"SELECT LiefStation FROM Vorgang WHERE AuftrNr = :AuftrNr"});
        Q.ParamByName("AuftrNr").SetValue(AuftrNr);
        Q.Open();
        return Q.IsEmpty() ? -1 : Q.Fields(0).AsInteger();
    } catch (const EDatabaseError &) {
        return -1;
    }
}

QList<int> ReplPickupEmpfaenger()
{
    std::unique_ptr<TQuery> P;
    TQuery &Q = NeueAbfrage(P);
    Bereite(Q, {"SELECT EmpId, FaNr FROM EmpFa EF INNER JOIN Empfaenger EM ON (EmpfId = EmpId)",
                "WHERE (EM.ReplId = :r1 OR EF.ReplId = :r2) AND FaNr >= 99000"});
    Q.ParamByName("r1").SetValue(GetReplId(0));
    Q.ParamByName("r2").SetValue(GetReplId(0));
    Q.Open();
    QList<int> L;
    for (Q.First(); !Q.Eof(); Q.Next())
        if (!L.contains(Q.Fields(0).AsInteger()))
            L << Q.Fields(0).AsInteger();
    return L;
}

TReplExportErgebnis ExportiereReplSaetze(const QString &Tabelle, const QString &Schluessel, const QList<int> &Ids,
                                         const TReplExportLauf &Lauf, TReplExportZaehler &Zaehler)
{
    const TReplKopf *K = FindeReplKopf(Tabelle);
    if (!K || !K->Schreiber || Ids.isEmpty())
        return TReplExportErgebnis::KeineSaetze;
    QStringList Marken;
    for (int i = 0; i < Ids.size(); ++i)
        Marken << QStringLiteral(":k%1").arg(i);
    const QString Bedingung = QStringLiteral(" WHERE ") + Schluessel + QStringLiteral(" IN (") + Marken.join(", ") + ')';
    auto Binde = [&](TQuery &Q) {
        for (int i = 0; i < Ids.size(); ++i)
            Q.ParamByName(QStringLiteral("k%1").arg(i)).SetValue(Ids[i]);
    };
    TTransaction T(DM->DatabaseTWName);
    std::unique_ptr<TQuery> P;
    TQuery &Q = NeueAbfrage(P);
    Bereite(Q, {QStringLiteral("SELECT * FROM ") + Tabelle + Bedingung});
    Binde(Q);
    Q.Open();
    bool Ohne = false;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        if (Lauf.Weiter && !Lauf.Weiter())
            return TReplExportErgebnis::Fertig; // nothing reset
        const QString Zeile = WriteReplZeile(Tabelle, Q, &Ohne);
        if (Ohne)
            return TReplExportErgebnis::OhneSchreiber;
        if (!Zeile.isEmpty() && Lauf.Schreibe(Zeile, Q))
            ++Zaehler.Exportiert;
    }
    Q.Close();
    Bereite(Q, {QStringLiteral("UPDATE ") + Tabelle + QStringLiteral(" SET ReplId = 0") + Bedingung});
    Binde(Q);
    Q.ExecSQL();
    T.Commit();
    return TReplExportErgebnis::Fertig;
}

int ReplGebietsIndex(int SubId)
{
    try {
        std::unique_ptr<TQuery> P;
        TQuery &Q = NeueAbfrage(P);
        Bereite(Q, {"SELECT PLZIndex FROM SubDB WHERE StationsID = :Station AND SubID = :Sub"});
        Q.ParamByName("Station").SetValue(EigeneStatNr);
        Q.ParamByName("Sub").SetValue(SubId);
        Q.Open();
        return Q.IsEmpty() ? 0 : Q.Fields(0).AsInteger();
    } catch (const EDatabaseError &) {
        return 0;
    }
}

namespace {

// The scans of one kind of the order in Rec, each as a line to the sub.
void ExportiereGebietsScans(TQuery &Q, TLieferRec1 &Rec, int ScanArtNr, const TReplGebietsLauf &Lauf)
{
    Bereite(Q, {"SELECT * FROM ScanDat WHERE AuftrNr = :AuftrNr AND ScanArtNr = :Art ORDER BY Paket_Nr"});
    Q.ParamByName("AuftrNr").SetValue(Rec.AuftrNr);
    Q.ParamByName("Art").SetValue(ScanArtNr);
    Q.Open();
    for (Q.First(); !Q.Eof(); Q.Next()) {
        Rec.ScanArtNr = Q.FieldByName("ScanArtNr").AsInteger();
        Rec.ScanDatumZeit = Q.FieldByName("ScanDatumZeit").AsDateTime();
        Rec.ScanFiliale = Q.FieldByName("ScanFiliale").AsInteger();
        Rec.Scan_BeNr = Q.FieldByName("Scan_BeNr").AsInteger();
        Rec.PaketNrText = Q.FieldByName("Paket_Nr").AsString().left(12);
        Rec.PaketNr = Q.FieldByName("Paket_Nr").AsInteger();
        Rec.Paket_ZustandNr = Q.FieldByName("Paket_ZustandNr").AsInteger();
        QString Zeile;
        WriteEigenesGebiet(Rec, Q.FieldByName("Scan_MaNr").AsInteger(), Zeile);
        Lauf.Schreibe(Zeile);
    }
}

} // namespace

int ExportiereGebietsAuftraege(int SubId, int PlzIndex, const TReplGebietsLauf &Lauf)
{
    std::unique_ptr<TQuery> P;
    TQuery &Q = NeueAbfrage(P);
    Bereite(Q, {"SELECT * FROM Vorgang WHERE SubModId <> :Sub AND LiefStation = :PlzIndex AND KurierID = :Kurier",
                "AND LiefDatAV > :Heute"});
    Q.ParamByName("Sub").SetValue(SubId);
    Q.ParamByName("PlzIndex").SetValue(PlzIndex);
    Q.ParamByName("Kurier").SetValue(KurierQov);
    Q.ParamByName("Heute").SetValue(QDateTime(Heute(), QTime(0, 0)));
    Q.Open();
    std::unique_ptr<TQuery> S;
    TQuery &Scans = NeueAbfrage(S);
    const int Anzahl = Q.RecordCount();
    if (Anzahl > 0 && Lauf.Gezaehlt)
        Lauf.Gezaehlt(Anzahl);
    int Gesendet = 0;
    for (Q.First(); !Q.Eof(); Q.Next()) {
        if (Lauf.Weiter && !Lauf.Weiter())
            break;
        const auto S = [&Q](const char *n, int Max) { return Q.FieldByName(n).AsString().left(Max); };
        const auto I = [&Q](const char *n) { return Q.FieldByName(n).AsInteger(); };
        TLieferRec1 Rec;
        ClearTLieferRec1(Rec);
        Rec.AuftrNr = S("AuftrNr", 20);
        Rec.AuftrDat = Q.FieldByName("AuftrDat").AsDateTime();
        Rec.AuftrStationVon = I("AuftrStation") == 0 ? EigeneStatNr : I("AuftrStation");
        Rec.AuftrStationNach = I("LiefStation");
        Rec.Art1 = I("SendArtNr");
        Rec.Art2 = I("Art2");
        Rec.AuftrSonderlstg = I("Sonderleistung") == -1 ? 0 : I("Sonderleistung");
        Rec.AuftrNNPreis = Q.FieldByName("NNPreis").AsFloat();
        Rec.AuftrWWPreis = Q.FieldByName("WWPreis").AsFloat();
        Rec.AuftrZone = I("Art1");
        Rec.AuftrLieferDat = Q.FieldByName("LiefDatAV").AsDateTime();
        Rec.AuftrLieferZeit = I("LiefZeitBis");
        Rec.AuftrBemerkung = S("LiefAnweisung", 50);
        Rec.PaketAnzahl = I("Anzahl");
        Rec.PaketGewicht = I("Gewicht");
        Rec.KundenNr = I("FaNr");
        Rec.KundenName = S("FaName", 30);
        Rec.FaName = S("LiefName", 30);
        Rec.FaAnsprech = S("LiefAnsprech", 30);
        Rec.FaAdr = S("LiefAdr", 30);
        Rec.FaLand = S("LiefLand", 3);
        Rec.FaPlz = S("LiefPLZ", 8);
        Rec.FaOrt = S("LiefOrt", 30);
        for (int Art : {1, 2})
            ExportiereGebietsScans(Scans, Rec, Art, Lauf);
        ++Gesendet;
        if (Lauf.Auftrag)
            Lauf.Auftrag();
    }
    return Gesendet;
}
