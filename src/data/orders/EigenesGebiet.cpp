// The delivery list of the own area: the station's own orders due from today
// to the next working day enter the delivery list, one row per parcel.

#include "data/SqlRun.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/VorgangRec.h"

#include <QStringList>

using namespace SqlRun;

namespace {

// Day products go by direct trips and never enter the delivery list.
QString ProduktFilterSql()
{
    QString Res;
    for (int p = 0; p <= 28; ++p)
        if (IsProduktDay(p))
            Res += " AND SendArtNr <> " + QString::number(p);
    return Res;
}

void GetAbholStationAusAbholAdr(TDM &Dm, const QString &AuftrNr, int &Station, QString &Text)
{
    Station = EigeneStatNr;
    Text.clear();
    try {
        Oeffne(Dm.TmpQuery, "SELECT QOVStation, TxAbholStation FROM AbholAdr\nWHERE VScheinNr = :AuftrNr",
               {{"AuftrNr", AuftrNr}});
        if (!Dm.TmpQuery.IsEmpty()) {
            Station = Dm.TmpQuery.FieldByName("QOVStation").AsInteger();
            Text = Dm.TmpQuery.FieldByName("TxAbholStation").AsString();
        }
    } catch (const EDatabaseError &e) {
        // the own station stands for the pick-up station
        WriteLog(QStringLiteral("Abholstation von ") + AuftrNr + QStringLiteral(" nicht gelesen: ") + e.Message());
    }
    Dm.TmpQuery.Close();
}

void UpdateLiefernSendArtNr(TDM &Dm, int Nr, int SendArtNr)
{
    try {
        Ausfuehren(Dm.TmpQuery, "UPDATE Liefern SET SendArtNr = :SendArtNr,   ReplId = :ReplId WHERE Nr = :Nr",
                   {{"SendArtNr", SendArtNr}, {"ReplId", GetReplId(0)}, {"Nr", Nr}});
    } catch (const EDatabaseError &e) {
        Dm.TmpQuery.Close();
        ShowMessageBox(e.Message(), mtError, mbCancel);
    }
}

// The values of one order row that the delivery rows take.
struct TAuftragsZeile {
    QString AuftrNr, LiefName, LiefAnsprech, LiefAdr, LiefLand, LiefPlz, LiefTel, LiefOrt, LiefAnweisung, LiefName3,
        AustauschVSNr, RefAuftragNr;
    int SubModId = 0, Anzahl = 0, SendArtNr = 0, FaNr = 0, Art1 = 0, Art2 = 0, LiefStation = 0, AuftrStation = 0,
        Sonderleistung = 0, LiefZeitBis = 0, AuftragStatus = 0;
    double Gewicht = 0;
    QDateTime AuftrDat, LiefDatAv;
};

} // namespace

void TDM::MoveEigenesGebiet(const SubListenTyp &SubListe)
{
    // From today to the next working day: over the weekend up to Monday.
    const QDate Heute_ = Heute();
    QDate Ende = Heute_;
    if (Heute_.dayOfWeek() == Qt::Saturday)
        Ende = Heute_.addDays(2);
    else if (Heute_.dayOfWeek() == Qt::Sunday)
        Ende = Heute_.addDays(1);

    QVariantMap W{{"Von", QDateTime(Heute_, QTime(0, 0))}, {"BisAusschl", QDateTime(Ende.addDays(1), QTime(0, 0))},
                  {"KurierQov", KurierQov}};
    QString Gebiet;
    QVector<qint32> Subs;
    for (qint32 s : SubListe)
        if (s >= 0)
            Subs << s;
    if (HatSubDBs && IsReplAussenstelle() && !SubStationListe.isEmpty()) {
        // Deliveries to the group's sub-stations are theirs.
        QStringList Teile;
        for (int i = 0; i < SubStationListe.size(); ++i) {
            Teile << " LiefStation <> :S" + QString::number(i);
            W.insert("S" + QString::number(i), SubStationListe[i]);
        }
        Gebiet = " AND EigenesGebiet = True AND " + Teile.join(" AND ");
    } else if (!Subs.isEmpty()) {
        QStringList Teile;
        for (int i = 0; i < Subs.size(); ++i) {
            Teile << " SubModId = :M" + QString::number(i);
            W.insert("M" + QString::number(i), Subs[i]);
        }
        Gebiet = " AND (EigenesGebiet = True OR       (LiefStation = :Eigene AND        (" + Teile.join(" OR ") +
                 ")      )     )";
        W.insert("Eigene", EigeneStatNr);
    } else {
        Gebiet = " AND EigenesGebiet = True  AND LiefStation = :Eigene";
        W.insert("Eigene", EigeneStatNr);
        if (OptDataTransfer) {
            Gebiet += " AND SubModId = :SubModId";
            W.insert("SubModId", GetSubModId());
        }
    }

    // Delivery dates count by their day, whatever time they carry.
    try {
        Oeffne(QueryVorgang, "SELECT * FROM Vorgang WHERE LiefDatAV >= :Von AND LiefDatAv < :BisAusschl AND SendArtNr <> 100" +
                                 ProduktFilterSql() + " AND (KurierID = 0 OR KurierId = :KurierQov) \n" + Gebiet,
               W);
    } catch (const EDatabaseError &e) {
        QueryVorgang.Close();
        ShowMessageBox(e.Message(), mtError, mbCancel);
        throw;
    }
    QVector<TAuftragsZeile> Auftraege;
    for (QueryVorgang.First(); !QueryVorgang.Eof(); QueryVorgang.Next()) {
        const auto S = [this](const char *n) { return QueryVorgang.FieldByName(n).AsString(); };
        const auto I = [this](const char *n) { return QueryVorgang.FieldByName(n).AsInteger(); };
        TAuftragsZeile z;
        z.AuftrNr = S("AuftrNr");
        z.LiefName = S("LiefName");
        z.LiefAnsprech = S("LiefAnsprech");
        z.LiefAdr = S("LiefAdr");
        z.LiefLand = S("LiefLand");
        z.LiefPlz = S("LiefPlz");
        z.LiefTel = S("LiefTel");
        z.LiefOrt = S("LiefOrt");
        z.LiefAnweisung = S("LiefAnweisung");
        if (const TField *f = QueryVorgang.FindField("LiefName3"))
            z.LiefName3 = f->AsString();
        z.AustauschVSNr = S("AustauschVSNR");
        z.RefAuftragNr = S("RefAuftragNr");
        z.SubModId = I("SubModId");
        z.Anzahl = I("Anzahl");
        z.SendArtNr = I("SendArtNr");
        z.FaNr = I("FaNr");
        z.Art1 = I("Art1");
        z.Art2 = I("Art2");
        z.LiefStation = I("LiefStation");
        z.AuftrStation = I("AuftrStation");
        z.Sonderleistung = I("SonderLeistung");
        z.LiefZeitBis = I("LiefZeitBis");
        z.AuftragStatus = I("AuftragStatus");
        z.Gewicht = QueryVorgang.FieldByName("Gewicht").AsFloat();
        z.AuftrDat = QueryVorgang.FieldByName("AuftrDat").AsDateTime();
        z.LiefDatAv = QueryVorgang.FieldByName("LiefDatAV").AsDateTime();
        Auftraege << z;
    }
    QueryVorgang.Close();

    namespace B = LieferRecBreiten;
    for (const TAuftragsZeile &z : Auftraege) {
        const int StationVon = GetAuftragStationVon(z.SubModId);
        const bool Fremd = IstFremdAuftrag(z.SendArtNr, z.FaNr);
        // The delivery record of parcel i, from the order.
        const auto Fuelle = [&](int i, const PaketInfoRec &Info, TLieferRec1 &L) {
            ClearTLieferRec1(L);
            L.AuftrNr = z.AuftrNr.left(B::AuftrNr);
            L.PaketNr = i;
            L.PaketAnzahl = z.Anzahl;
            L.Art1 = z.SendArtNr;
            L.Art2 = z.Art2;
            L.AuftrDat = z.AuftrDat;
            L.AuftrStation = EigeneStatNr;
            if (Fremd) {
                QString Text;
                GetAbholStationAusAbholAdr(*this, z.AuftrNr, L.AuftrStationVon, Text);
            } else {
                L.AuftrStationVon = StationVon;
            }
            L.AuftrStationNach = EigeneStatNr;
            L.AuftrSonderlstg = z.Sonderleistung == -1 ? 0 : z.Sonderleistung;
            L.AuftrZone = z.Art1;
            L.AuftrLieferDat = z.LiefDatAv;
            L.AuftrLieferZeit = z.LiefZeitBis;
            L.PaketGewicht = GetPaketGewicht(z.AuftrNr, i, z.Anzahl, z.Gewicht, z.LiefLand, true);
            L.FaName = z.LiefName.left(B::FaName);
            L.FaAnsprech = z.LiefAnsprech.left(B::FaAnsprech);
            L.FaAdr = z.LiefAdr.left(B::FaAdr);
            L.FaLand = z.LiefLand.left(B::FaLand);
            L.FaPlz = z.LiefPlz.left(B::FaPlz);
            L.FaTel = z.LiefTel.left(B::FaTel);
            L.FaOrt = z.LiefOrt.left(B::FaOrt);
            L.AuftrBemerkung = z.LiefAnweisung.left(B::AuftrBemerkung);
            L.LieferName3 = z.LiefName3;
            L.AustauschVSNr = z.AustauschVSNr;
            L.AuftragStatus = z.AuftragStatus;
            L.RefAuftragNr = z.RefAuftragNr;
            L.PaketInfo.RefPaketNr = Info.RefPaketNr;
        };
        for (int i = 1; i <= z.Anzahl; ++i) {
            PaketInfoRec Info;
            GetPaketInfo(Info, z.AuftrNr, i);
            // Delivered already.
            if (AusliefExists(z.AuftrNr, i))
                continue;
            TLieferRec1 L;
            if (LiefernOderAusliefExists(z.AuftrNr, i)) {
                if (!GetLiefern(z.AuftrNr, i, L, false))
                    continue;
                if (!L.FaName.isEmpty() || !L.FaPlz.isEmpty()) {
                    // The row's product follows the order's (its SendArtNr column, which the update writes).
                    Oeffne(TmpQuery, "SELECT SendArtNr FROM Liefern WHERE Nr = :Nr", {{"Nr", L.Nr}});
                    const int Produkt = TmpQuery.IsEmpty() ? L.Art1 : TmpQuery.FieldByName("SendArtNr").AsInteger();
                    TmpQuery.Close();
                    if (z.SendArtNr != Produkt)
                        UpdateLiefernSendArtNr(*this, L.Nr, z.SendArtNr);
                    continue;
                }
                const int Nr = L.Nr;
                Fuelle(i, Info, L);
                UpDateLiefernOhneStatus(Nr, L);
                continue;
            }
            Fuelle(i, Info, L);
            const int Status = Fremd ? -1 : (z.LiefStation == z.AuftrStation ? 1 : 2);
            MakeNewLiefern(L, 0, false, Status, -1, -1);
        }
    }
}
