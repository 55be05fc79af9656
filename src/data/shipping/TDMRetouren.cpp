// Returns: delivery-list rows turned into returns with their return scans and
// return order, and undone; the return rows of table Retouren that customers
// send back.

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"

#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/VorgangRec.h"

using namespace SqlRun;

namespace {

QDateTime Tagesbeginn(const QDate &Tag) { return QDateTime(Tag, QTime(0, 0)); }

// A return scan once written, for its line after the commit.
struct TRetourenScan {
    int Id = 0;
    bool Neu = true;
    int PaketNr = 0, ScanReady = 0;
};

} // namespace

QString TDM::RetourenAuftragBemerkung(const QString &AltNr) { return "RETOURE VS.-Nr.: " + AltNr + " "; }

bool TDM::BucheRetoure(const QString &AltNr, const QString &NeuNr, const QVector<TRetourePaket> &Pakete,
                       const TVorgang *Auftrag)
{
    const QDateTime Zeit = Jetzt();
    const QString EName = NeuNr + " Retoure!!!";
    QVector<TRetourenScan> Scans;
    auto Q = EigeneQuery(*this);
    try {
        // rows, scans and order stand or fall together
        TSchreibTransaktion T(DatabaseTWName);
        for (const TRetourePaket &P : Pakete) {
            Ausfuehren(*Q,
                       "UPDATE Liefern SET AuftrStatus1 = 101, AuftrLieferDat = :Heute, AuftrBemerkung = :Bemerkung, "
                       "ReplId = :ReplId WHERE Nr = :Nr",
                       {{"Heute", Tagesbeginn(Heute())},
                        {"Bemerkung", NeuNr + " RETOURE!!!"},
                        {"ReplId", GetReplId(0)},
                        {"Nr", P.Nr}});
            const int Zeilen = Q->RowsAffected();
            Q->Close();
            if (Zeilen < 1)
                throw EDatabaseError("Das Paket " + QString::number(P.PaketNr) + " steht nicht mehr in der Lieferliste.");
            // a result booked before is replaced, not written twice
            TRetourenScan S;
            S.PaketNr = P.PaketNr;
            S.ScanReady = P.Flag;
            if (ScanExists(S.Id, 7, AltNr, P.PaketNr)) {
                S.Neu = false;
                Ausfuehren(*Q,
                           "UPDATE ScanDat SET Paket_ZustandNr = 5, ScanFiliale = :Filiale, Scan_MaNr = :MaNr, "
                           "Scan_BeNr = :MaNr, ScanDatumZeit = :Zeit, ScanDatum = :Tag, ScanReady = :ScanReady, "
                           "EName = :EName, Status7 = 99, RetVersNr = :RetVersNr, Status = 0, ReplId = :ReplId "
                           "WHERE ScanDatId = :Id",
                           {{"Filiale", EigeneStatNr},
                            {"MaNr", AktMaNr},
                            {"Zeit", Zeit},
                            {"Tag", Tagesbeginn(Zeit.date())},
                            {"ScanReady", P.Flag},
                            {"EName", EName.left(50)},
                            {"RetVersNr", NeuNr.left(8)},
                            {"ReplId", GetReplId(0)},
                            {"Id", S.Id}});
                Q->Close();
            } else {
                S.Id = NewMakeNewScanDat(AltNr, 7, P.PaketNr, 5, EigeneStatNr, AktMaNr, AktMaNr, Zeit,
                                         Tagesbeginn(Zeit.date()), P.Flag, EName, GetSubModId(), 0, 99, NeuNr);
                if (S.Id <= 0)
                    throw EDatabaseError("Der Scan konnte nicht angelegt werden !");
            }
            Scans << S;
        }
        if (Auftrag && !MakeNewVorgang(*Auftrag, true))
            return false; // the order's writer has said why; the rollback takes the rest
        T.Commit();
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler("Fehler beim Buchen der Retoure:", e.Message(), false);
        return false;
    }
    // the scan lines for the hub, once the rows stand
    for (const TRetourenScan &S : Scans) {
        if (!S.Neu)
            ExportEmpfangsScanAusScanDat(S.Id);
        else if (S.ScanReady == 0)
            WriteTxtScanDat(S.Id, AltNr, 7, S.PaketNr, 5, EigeneStatNr, AktMaNr, AktMaNr, Zeit,
                            Tagesbeginn(Zeit.date()), S.ScanReady, EName, 99, NeuNr, 0, 0, 0, 0, false, false);
    }
    return true;
}

bool TDM::StorniereRetoure(const QString &AltNr, const QString &NeuNr, bool AllePakete, int Nr)
{
    auto Q = EigeneQuery(*this);
    try {
        struct TZeile {
            int Nr = 0, PaketNr = 0;
        };
        QVector<TZeile> Zeilen;
        if (AllePakete)
            Oeffne(*Q,
                   "SELECT Nr, PaketNr FROM Liefern WHERE AuftrNr = :AuftrNr AND FahrerNr = 0 AND AuftrStatus1 = 101 "
                   "AND AuftrBemerkung LIKE :Muster ORDER BY PaketNr",
                   {{"AuftrNr", AltNr}, {"Muster", NeuNr + "%"}});
        else
            Oeffne(*Q, "SELECT Nr, PaketNr FROM Liefern WHERE Nr = :Nr", {{"Nr", Nr}});
        for (Q->First(); !Q->Eof(); Q->Next())
            Zeilen << TZeile{Q->FieldByName("Nr").AsInteger(), Q->FieldByName("PaketNr").AsInteger()};
        Q->Close();

        // only an order this return made goes with it
        bool AuftragLoeschen = false;
        Oeffne(*Q, "SELECT SendArtNr, Sonderleistung, Bemerkung FROM Vorgang WHERE AuftrNr = :AuftrNr",
               {{"AuftrNr", NeuNr}});
        if (!Q->IsEmpty())
            AuftragLoeschen = Q->FieldByName("SendArtNr").AsInteger() == 7 &&
                              (Q->FieldByName("Sonderleistung").AsLargeInt() & 0x8000) != 0 &&
                              Q->FieldByName("Bemerkung").AsString().startsWith(
                                  RetourenAuftragBemerkung(AltNr).left(29));
        Q->Close();

        TSchreibTransaktion T(DatabaseTWName);
        for (const TZeile &Z : Zeilen) {
            Ausfuehren(*Q,
                       "UPDATE Liefern SET AuftrStatus1 = 2, AuftrBemerkung = :Leer, ReplId = :ReplId WHERE Nr = :Nr "
                       "AND AuftrStatus1 = 101",
                       {{"Leer", QString("")}, {"ReplId", GetReplId(0)}, {"Nr", Z.Nr}});
            Q->Close();
            DelScanDat(7, AltNr, Z.PaketNr);
        }
        if (AuftragLoeschen && !LoescheVorgang(NeuNr, true))
            return false; // said why; the rollback keeps the return
        T.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler("Fehler beim Rückgängigmachen der Retoure:", e.Message(), false);
        return false;
    }
}

// ---------------------------------------------------------------- return rows of Retouren

bool TDM::ErsetzeRetoure(const QString &RetNr, int Zustand, int Status, const QString &EName, bool Ersetzen)
{
    const QDateTime Zeit = Jetzt();
    auto Q = EigeneQuery(*this);
    QString Schritt = "Problem beim Löschen/Aktualisieren einer Retoure";
    try {
        // the former row goes only when the new one is written
        TTransaction T(DatabaseTWName);
        if (Ersetzen) {
            Ausfuehren(*Q, "DELETE FROM Retouren WHERE AuftrNr = :AuftrNr AND Paket_NR = 1 AND ScanArtNr = 1",
                       {{"AuftrNr", RetNr}});
            Q->Close();
        }
        Schritt = "Problem beim Anlegen einer Retoure";
        Ausfuehren(*Q,
                   "INSERT INTO Retouren  (ScanArtNr, AuftrNr, Paket_Nr, Paket_ZustandNr, ScanFiliale  ,Scan_MaNr, "
                   "Scan_BeNr, ScanDatumZeit, Status, ScanReady  ,EName, RefVS)  VALUES (1, :AuftrNr, 1, :Zustand, "
                   ":ScanFiliale, :MaNr, :MaNr, :Zeit, :Status, 1, :EName, :RefVS )",
                   {{"AuftrNr", RetNr},
                    {"Zustand", Zustand},
                    {"ScanFiliale", EigeneStatNr},
                    {"MaNr", AktMaNr},
                    {"Zeit", Zeit},
                    {"Status", Status},
                    {"EName", EName.left(50)},
                    {"RefVS", RetoureToAuftrNr(RetNr)}});
        Q->Close();
        T.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler(Schritt, e.Message(), false);
        return false;
    }
}

bool TDM::LoescheRetoure(const QString &RetNr)
{
    return ExecSQL("DELETE FROM Retouren WHERE AuftrNr = :AuftrNr AND Paket_NR = 1",
                   "Problem beim Löschen/Aktualisieren einer Retoure", &TmpQuery, false, {{"AuftrNr", RetNr}});
}

bool TDM::LeseRetoure(const QString &RetNr, int &Status, QString &EName, int &Zustand)
{
    if (!ExecSQL("SELECT * FROM Retouren WHERE AuftrNr = :AuftrNr AND ScanArtNr = 1 AND Paket_NR = 1",
                 "Problem beim Lesen einer Retoure", &TmpQuery, true, {{"AuftrNr", RetNr}}))
        return false;
    const bool Da = !TmpQuery.IsEmpty();
    if (Da) {
        Status = TmpQuery.FieldByName("Status").AsInteger();
        EName = TmpQuery.FieldByName("EName").AsString();
        Zustand = TmpQuery.FieldByName("Paket_ZustandNr").AsInteger();
    }
    TmpQuery.Close();
    return Da;
}

int TDM::ZaehleLieferZeilen(const QString &AuftrNr)
{
    int n = 0;
    for (const char *Tabelle : {"Liefern", "Auslief"}) {
        if (!ExecSQL(QString("SELECT COUNT(*) AS Anzahl FROM ") + Tabelle + " WHERE AuftrNr = :AuftrNr",
                     "Fehler beim Lesen der Lieferliste:", &TmpQuery, true, {{"AuftrNr", AuftrNr}}))
            return -1;
        n = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Anzahl").AsInteger();
        TmpQuery.Close();
        if (n > 0)
            break;
    }
    return n;
}

QVector<TDM::TRetourePaket> TDM::OffeneRetourenPakete(const QString &AuftrNr)
{
    QVector<TRetourePaket> Pakete;
    auto Q = EigeneQuery(*this);
    try {
        Oeffne(*Q,
               "SELECT Nr, PaketNr, Flag FROM Liefern WHERE AuftrNr = :AuftrNr AND FahrerNr = 0 AND AuftrStatus1 IS "
               "NOT NULL AND AuftrStatus1 <> 101 AND PaketNr BETWEEN 1 AND 99 ORDER BY PaketNr",
               {{"AuftrNr", AuftrNr}});
        for (Q->First(); !Q->Eof(); Q->Next())
            Pakete << TRetourePaket{Q->FieldByName("Nr").AsInteger(), Q->FieldByName("PaketNr").AsInteger(),
                                    Q->FieldByName("Flag").AsInteger()};
        Q->Close();
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler("Fehler beim Lesen der Lieferliste:", e.Message(), false);
    }
    return Pakete;
}
