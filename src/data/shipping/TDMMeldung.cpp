// The statements of the daily export window: its categories, the total count,
// the scan pivot of the hub file, the returns and their mark, the scans of the
// daily close. Dates and station numbers go in as bound values.

#include "data/SqlRun.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/Kuriere.h"
#include "records/UProduktListe.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

using namespace SqlRun;

namespace {

// Midnight at the start of the day. Periods are built as ">= first day" and "< day after the
// last", so times within the last day still count.
QDateTime Tag(const QDate &D) { return QDateTime(D, QTime(0, 0)); }

// The conditions of the categories, as text with bound values.
class TBedingungen {
public:
    // Builds every condition once as a bracketed text, with the bound values in Werte. The texts
    // use the aliases V and A and therefore fit only statements built on BasisVon. A caller that
    // adds a parameter of its own must also add its value to Werte.
    TBedingungen(TDM &Dm, const QDate &Von, const QDate &Bis)
    {
        Werte["Own"] = EigeneStatNr;
        Werte["Qov"] = KurierQov;
        // the "bis" day counts whole: an order or pick-up date may carry a time
        Werte["Von"] = Tag(Von);
        // Exclusive upper limit: with Bis on the 10th, everything before the 11th at 0:00 counts.
        Werte["NachBis"] = Tag(Bis.addDays(1));
        Werte["VonMinus10"] = Tag(Von.addDays(-10));
        // Eleven days, not ten, because this limit is exclusive too: with Bis on the 10th, the
        // 20th is the last day included.
        Werte["NachBisPlus10"] = Tag(Bis.addDays(11));
        // the own station and its sub-stations
        QStringList Namen{":Own"};
        for (int i = 0; i < Dm.SubStationListe.size(); ++i) {
            // Two sub-stations give "(:Own, :L0, :L1)"; with none the list is "(:Own)", so the IN
            // list is never empty.
            const QString n = QStringLiteral("L%1").arg(i);
            Werte[n] = Dm.SubStationListe.at(i);
            Namen << ":" + n;
        }
        L = "(" + Namen.join(", ") + ")";
        const QString P13 = MakeProduktSqlListe({1, 3}, 0x8000);
        const QString P78 = MakeProduktSqlListe({7, 8}, 0x8000);
        // The order date must lie within ten days around the period. Within that, each limit can
        // be met by the order date or by the pick-up date, the latter only when an own station
        // picks up. With Von = Bis = the 10th, an order of the 6th picked up by an own station on
        // the 10th counts; without a pick-up it fails the lower limit. The outer brackets keep the
        // ORs together when further conditions are appended with AND.
        Z = "V.AuftrDat >= :VonMinus10 AND V.AuftrDat < :NachBisPlus10 AND ("
            " ((A.DatumAv IS NOT NULL AND (A.QOVStation IN " + L + ") AND A.DatumAv >= :Von) OR (V.AuftrDat >= :Von))"
            " AND ((A.DatumAv IS NOT NULL AND (A.QOVStation IN " + L + ") AND A.DatumAv < :NachBis) OR "
            "(V.AuftrDat < :NachBis)) )";
        // These kinds belong to category -2 alone; the other categories exclude them with NOT.
        Pa = "(V.SendArtNr IN (4, 10, 11))";
        // No delivery station and no carrier yet; for the products of P78 the own station must
        // also be the one that picks up. The IS NOT NULL tests matter because the condition is
        // also used negated: a missing QOVStation then gives false instead of NULL, and NOT B can
        // still be true.
        B = "(V.LiefStation = -1 AND (V.KurierID <= 0 OR V.KurierID IS NULL) AND (NOT (V.SendArtNr IN " + P78 +
            ") OR (A.QOVStation IS NOT NULL AND A.QOVStation = :Own)))";
        // Any scan of kind 2 or lower, whatever the station; F below is the same test limited to
        // scans of other stations.
        S = "(EXISTS(SELECT SD.ScanArtNr FROM ScanDat SD WHERE SD.AuftrNr = V.AuftrNr AND SD.ScanArtNr <= 2))";
        // Products of P13: with carrier Qov only when an own station delivers, with a different
        // carrier without regard to the station.
        const QString C1 = "((V.SendArtNr IN " + P13 + ") AND ((V.KurierID = :Qov AND (V.LiefStation IN " + L +
                           ")) OR V.KurierID <> :Qov))";
        // Carrier Qov, where another station picks up or the own station delivers. An order
        // without a pick-up station can qualify only through the second part.
        const QString C21 =
            "(V.KurierID = :Qov AND ((A.QOVStation IS NOT NULL AND A.QOVStation <> :Own) OR (V.LiefStation = :Own)))";
        // Carriers numbered above Qov count only as long as the order has no scan of kind 2 or
        // lower.
        const QString C22 = "(V.KurierID > :Qov AND NOT " + S + ")";
        const QString C2 = "((V.SendArtNr IN " + P78 + ") AND (" + C21 + " OR " + C22 + "))";
        C = "(" + C1 + " OR " + C2 + ")";
        // Excludes C, so that an order in the own area does not appear in categories -2 and -3 at
        // once through these two conditions.
        D = "(V.LiefStation >= 0 AND V.EigenesGebiet = TRUE AND NOT " + C + ")";
        // Either a pick-up address without a pick-up carrier, or a delivery station without a
        // carrier. VScheinNr is NULL when the outer join found no address, so testing it tells
        // whether there is one.
        E = "((A.VScheinNr IS NOT NULL AND (A.AbholKurier IS NULL OR A.AbholKurier <= 0)) OR (V.LiefStation <> -1 "
            "AND (V.KurierID = 0 OR V.KurierID IS NULL)))";
        F = "(EXISTS(SELECT SD.ScanArtNr FROM ScanDat SD WHERE SD.AuftrNr = V.AuftrNr AND SD.ScanArtNr <= 2 AND "
            "SD.ScanFiliale <> :Own))";
        // without the table no order has a UPS tracking number
        G = HatTabellePaketUPS ? "(EXISTS(SELECT UPS.UPSTracking FROM PaketUPS UPS WHERE UPS.AuftrNr = V.AuftrNr))"
                               : "(1 = 0)";
    }

    QVariantMap Werte;
    QString L, Z, Pa, B, S, C, D, E, F, G;
};

// Vorgang and AbholAdr share some columns; those of the order are taken.
const char *const BasisSpalten =
    "SELECT V.*, A.VScheinNr, A.AdressArt, A.Name, A.Ansprech, A.Adresse, A.Land, A.PLZ, A.Ort, A.DatumAv, "
    "A.ZeitVon, A.ZeitBis, A.QOVStation, A.TxAbholStation, A.AbholAnweisung, A.AbholTel, A.AbholKurier, "
    "A.Name3, A.HausNr";
// An outer join, so orders without a pick-up address stay in the result with NULL in the A
// columns.
const char *const BasisVon = " FROM Vorgang V LEFT OUTER JOIN AbholAdr A ON (A.VScheinNr = V.AuftrNr)";

// Prepares the query but does not open it; that is left to the caller. The text has to be set
// before the values, since the parameters come from it.
void Setze(TQuery &Q, const QString &Sql, const QVariantMap &Werte)
{
    Q.Close();
    Q.SQL().SetText(Sql);
    for (auto it = Werte.constBegin(); it != Werte.constEnd(); ++it)
        Q.ParamByName(it.key()).SetValue(it.value());
    AdaptQuerySql(Q);
}

} // namespace

// Tag chooses the list: above 0 it is a carrier number, -1 stands for B, -2 for D or Pa, -3 for C,
// and every other value for E. The parameter hides the helper function Tag in here, so dates are
// converted in TBedingungen. The query is left closed.
void TDM::SetzeMeldungBereichSql(TQuery &Query, int Tag, const QDate &Von, const QDate &Bis)
{
    TBedingungen b(*this, Von, Bis);
    QString Sql = QString(BasisSpalten) + BasisVon + " WHERE " + b.Z;
    // Bit 1 of the status excludes an order, and so does a missing status: 4 passes, 5 does not.
    if (HatSpalteVorgangStatus)
        Sql += " AND (V.Status IS NOT NULL AND (V.Status & 1) <> 1)";
    if (Tag > 0) {
        const bool Eigen = Tag == KurierQov;
        // Orders already scanned at another station are left out for the other carriers in every
        // case, for Qov only at stations of type C or F.
        if (!Eigen || StatTyp == QLatin1Char('C') || StatTyp == QLatin1Char('F'))
            Sql += " AND NOT " + b.F;
        if (Eigen) {
            Sql += " AND (V.KurierID = :Qov OR (V.KurierID = 0 AND V.LiefStation = 335))";
        } else {
            Sql += " AND V.KurierID = :Kurier";
            // Added only in this branch, because only here does the statement contain :Kurier.
            b.Werte["Kurier"] = Tag;
        }
        // Keeps orders of categories -1, -2 and -3 out of the carrier lists. E is not excluded, so
        // an order can stand both in a carrier list and in that last category.
        Sql += " AND NOT " + b.B + " AND NOT " + b.C + " AND NOT " + b.D + " AND NOT " + b.Pa;
        // UPS orders that have a tracking number drop out. Without the table PaketUPS, G is "(1 =
        // 0)" and its negation lets every order through.
        if (Tag == KurierUPS)
            Sql += " AND NOT " + b.G;
        Sql += " ORDER BY V.LiefLand, V.LiefPLZ, V.LiefOrt, V.LiefAdr";
    } else if (Tag == -1) {
        Sql += " AND " + b.B + " AND NOT " + b.Pa + " ORDER BY V.LiefLand, V.LiefPLZ, V.AuftrNr";
    } else if (Tag == -2) {
        Sql += " AND (" + b.D + " OR " + b.Pa + ") ORDER BY V.LiefLand, V.LiefPLZ, V.AuftrNr";
    } else if (Tag == -3) {
        Sql += " AND " + b.C + " AND NOT " + b.Pa + " ORDER BY V.SendArtNr, V.FaNr, V.AuftrNr";
    } else {
        Sql += " AND " + b.E + " AND NOT " + b.Pa + " ORDER BY V.SendArtNr, V.AuftrNr";
    }
    Setze(Query, Sql, b.Werte);
}

// Reads the first scan (kind 1) of each return and adds the second (kind 2) in the Scan2 columns,
// which are NULL while it is missing. The Fa columns of the delivery are handed out under the Lief
// names. A return without a matching delivery row stays in the list.
void TDM::SetzeMeldungRetourenSql(TQuery &Query, const QDate &Von, const QDate &Bis, bool Alle)
{
    // The delivery row of the returned parcel only: a return of a parcel of a
    // consignment of several parcels is one row.
    QString Sql =
        "SELECT R.*, L.AuftrNr AS OriginalVS, L.PaketAnzahl AS Anzahl, L.FaName AS LiefName, L.FaAdr AS LiefAdr,"
        " L.FaLand AS LiefLand, L.FaPLZ AS LiefPLZ, L.FaOrt AS LiefOrt, L.AuftrLieferDat AS LiefDatAV,"
        " L.AuftrStation AS LiefStation, L.PaketGewicht AS Gewicht, L.AuftrLieferZeit AS LiefZeitBis,"
        " L.AuftrBemerkung AS Bemerkung, 0 AS SendArtNr, \"Retoure\" AS FaName, 0 AS FaNr, \"\" AS LiefAnsprech,"
        " R2.ScanArtNr AS Scan2, R2.Paket_Nr AS Scan2PaketNR, R2.ScanDatumZeit AS Scan2ScanDatumZeit,"
        " R2.Paket_ZustandNr AS Scan2Paket_ZustandNr, R2.Scan_MaNr AS Scan2Scan_MaNr, R2.Scan_BeNr AS Scan2Scan_BeNr,"
        " R2.ScanReady AS Scan2ScanReady, R2.Art1 AS Scan2Art1, R2.Art2 AS Scan2Art2, R2.EName AS Scan2EName,"
        " R2.Status AS Scan2Status"
        " FROM Retouren R"
        " LEFT OUTER JOIN Liefern L ON (L.AuftrNr = R.RefVS AND L.PaketNr = R.Paket_Nr)"
        " LEFT OUTER JOIN Retouren R2 ON (R2.AuftrNr = R.AuftrNr AND R2.Paket_Nr = R.Paket_Nr AND R2.ScanArtNr = 2)"
        " WHERE R.ScanArtNr = 1 AND R.ScanDatumZeit >= :Von AND R.ScanDatumZeit < :BisNaechster";
    // Returns already exported carry ScanReady = 2 and are left out unless Alle is set.
    if (!Alle)
        Sql += " AND R.ScanReady = 1";
    Sql += " ORDER BY R.AuftrNr, R.Paket_Nr";
    Setze(Query, Sql, {{"Von", Tag(Von)}, {"BisNaechster", Tag(Bis.addDays(1))}});
}

// Counts over the same period as the category lists, but leaves out orders of carriers above Qov
// that have a UPS tracking number. Overwrites the content of TmpQuery and lets database errors
// through.
void TDM::ZaehleMeldungSendungen(const QDate &Von, const QDate &Bis, int &Sendungen, int &Pakete)
{
    TBedingungen b(*this, Von, Bis);
    const QString Sql = "SELECT COUNT(V.SendArtNr) AS Sendungen, SUM(V.Anzahl) AS SumPack" + QString(BasisVon) +
                        " WHERE " + b.Z + " AND (V.KurierID IS NULL OR V.KurierID <= :Qov OR NOT " + b.G + ")";
    Oeffne(TmpQuery, Sql, b.Werte);
    Sendungen = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Sendungen").AsInteger();
    // The sum over no orders is NULL, which AsInteger returns as 0.
    Pakete = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("SumPack").AsInteger();
    TmpQuery.Close();
}

// Builds a statement that turns the scan rows of a consignment into one row per parcel, with the
// columns S1_ for the first line and S2_ for the second. The grouping is done in an inner query,
// because the remarks are joined through the scan numbers it produces.
void TDM::BereiteScanPivot(TQuery &Query)
{
    QString Sql = "SELECT Paket_Nr";
    for (const char *Spalte : {"ScanDatID", "Paket_ZustandNr", "ScanFiliale", "Scan_MaNr", "Scan_BeNr", "Status",
                               "Status7", "ScanDatumZeit", "RetVersNr"}) {
        const QString s = Spalte;
        // CASE without ELSE gives NULL for the other scan kind and MAX skips NULL, so only values
        // of kind 1 remain. COALESCE below fills the first line from kind 2 when kind 1 is
        // missing: scans 50 (kind 1) and 70 (kind 2) give S1 = 50 and S2 = 70, scan 70 alone gives
        // 70 in both.
        const QString Art1 = "MAX(CASE WHEN ScanArtNr = 1 THEN " + s + " END)";
        const QString Art2 = "MAX(CASE WHEN ScanArtNr = 2 THEN " + s + " END)";
        Sql += ", COALESCE(" + Art1 + ", " + Art2 + ") AS S1_" + s;
        // the first line-haul scan gives the time of the second line
        Sql += s == "ScanDatumZeit" ? ", MIN(CASE WHEN ScanArtNr = 2 THEN " + s + " END) AS S2_" + s
                                    : ", " + Art2 + " AS S2_" + s;
    }
    Sql += " FROM ScanDat WHERE AuftrNr = :AuftrNr AND ScanArtNr IN (1, 2) GROUP BY Paket_Nr";
    // the remarks of the own station on the two scans of each line
    Sql = "SELECT P.*, B1.Bemerkung AS S1_Bemerkung, B2.Bemerkung AS S2_Bemerkung FROM (" + Sql + ") P"
          " LEFT OUTER JOIN ScanBemerkung B1 ON (B1.StationsNr = :Own AND B1.ScanDatId = P.S1_ScanDatID"
          " AND P.S1_ScanDatID > 0)"
          " LEFT OUTER JOIN ScanBemerkung B2 ON (B2.StationsNr = :Own AND B2.ScanDatId = P.S2_ScanDatID"
          " AND P.S2_ScanDatID > 0)"
          " ORDER BY P.Paket_Nr";
    // The order number is only a placeholder here; OeffneScanPivot sets the real one before each
    // opening.
    Setze(Query, Sql, {{"AuftrNr", QString()}, {"Own", EigeneStatNr}});
}

// Reuses the statement as soon as Query holds any SQL text, so the caller must keep this query for
// the pivot alone and start with an empty one.
void TDM::OeffneScanPivot(TQuery &Query, const QString &AuftrNr)
{
    // prepared once per run: only the consignment changes
    if (Query.SQL().Count() == 0)
        BereiteScanPivot(Query);
    // Closed before the parameter changes, so that Open runs the statement again for the new
    // consignment.
    Query.Close();
    Query.ParamByName("AuftrNr").SetAsString(AuftrNr);
    Query.Open();
}

// A database error gives false just like a missing scan, and no message is shown. The query is
// closed in either case.
bool TDM::HatAbholScan(TQuery &Query, const QString &AuftrNr)
{
    try {
        Oeffne(Query, "SELECT Paket_Nr FROM ScanDat WHERE AuftrNr = :AuftrNr AND ScanArtNr = 1", {{"AuftrNr", AuftrNr}});
        const bool Da = !Query.IsEmpty();
        Query.Close();
        return Da;
    } catch (const EDatabaseError &) {
        Query.Close();
        return false;
    }
}

// On true the query stays open on the address row for the caller to read its fields and close it.
// A database error counts as no address.
bool TDM::LeseMeldungAbholAdr(TQuery &Query, const QString &AuftrNr)
{
    try {
        Oeffne(Query, "SELECT * FROM AbholAdr WHERE VScheinNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
        return !Query.IsEmpty();
    } catch (const EDatabaseError &) {
        Query.Close();
        return false;
    }
}

void TDM::OeffneTagesabschlussScans(TQuery &Query, const QDate &Ab)
{
    QString Sql = "SELECT S.ScanDatId AS ScanLfdNr, L.AuftrNr, S.ScanArtNr, S.Paket_Nr, S.Paket_ZustandNr,"
                  " S.ScanFiliale, S.Scan_MaNr, S.Scan_BeNr, S.ScanDatumZeit, S.ScanDatum, S.ScanReady, S.EName,"
                  " S.Status7, S.RetVersNr, L.AuftrStatus2 AS StatusReserve, 0 AS VolLaenge, 0 AS VolBreite,"
                  " 0 AS VolHoehe"
                  " FROM Liefern L, ScanDat S"
                  " WHERE S.AuftrNr = L.AuftrNr AND S.Paket_Nr = L.PaketNr AND L.AuftrStation <> :Own"
                  " AND S.ScanArtNr >= 5";
    QVariantMap Werte{{"Own", EigeneStatNr}};
    // Without a valid date there is no lower limit; condition and value are added together so that
    // they always match.
    if (Ab.isValid()) {
        Sql += " AND L.AuftrDat >= :Ab";
        Werte["Ab"] = Tag(Ab);
    }
    Sql += " ORDER BY L.AuftrNr, S.ScanArtNr, L.PaketNr";
    Oeffne(Query, Sql, Werte);
}

// Marks all returns or none: an error on one of them takes back the earlier updates as well. Only
// the row of kind 1 is marked, the one SetzeMeldungRetourenSql checks for ScanReady.
bool TDM::MarkiereRetourenExportiert(const QVector<QPair<QString, int>> &Retouren)
{
    if (Retouren.isEmpty())
        return true;
    std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        TTransaction T(DatabaseTWName);
        for (const auto &R : Retouren)
            Ausfuehren(*Q, "UPDATE Retouren SET ScanReady = 2 WHERE AuftrNr = :AuftrNr AND Paket_Nr = :PaketNr"
                           " AND ScanArtNr = 1",
                       {{"AuftrNr", R.first}, {"PaketNr", R.second}});
        T.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Problem beim Update der Retouren\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
}

// Records the export run and marks its returns in one transaction, so no returns are marked
// without a run that names their file. An empty list still records a run. Nr is valid only after
// true.
bool TDM::MerkeRetourenLauf(const QVector<QPair<QString, int>> &Retouren, const QString &Datei, const QString &Marke,
                            qint64 Laenge, int &Nr)
{
    std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        TTransaction T(DatabaseTWName);
        Oeffne(*Q, "SELECT MAX(Nr) AS Res FROM RetourenLauf");
        // MAX over an empty table gives NULL, read as 0, so the first run gets number 1.
        Nr = (Q->IsEmpty() ? 0 : Q->FieldByName("Res").AsInteger()) + 1;
        Q->Close();
        // another workstation's run may take the number first
        for (int Versuch = 0;; ++Versuch, ++Nr) {
            try {
                Ausfuehren(*Q, "INSERT INTO RetourenLauf (Nr, Datei, Marke, Laenge, Angelegt) VALUES (:Nr, :Datei, "
                               ":Marke, :Laenge, :Angelegt)",
                           {{"Nr", Nr}, {"Datei", Datei}, {"Marke", Marke}, {"Laenge", Laenge}, {"Angelegt", Jetzt()}});
                break;
            } catch (const EDatabaseError &) {
                Q->Close();
                // With 7 as the highest number, 8 to 28 are tried, 21 attempts in all. Every
                // database error counts as a taken number, so a lasting one is reported only after
                // the last attempt.
                if (Versuch >= 20)
                    throw;
            }
        }
        for (const auto &R : Retouren)
            Ausfuehren(*Q, "UPDATE Retouren SET ScanReady = 2 WHERE AuftrNr = :AuftrNr AND Paket_Nr = :PaketNr"
                           " AND ScanArtNr = 1",
                       {{"AuftrNr", R.first}, {"PaketNr", R.second}});
        T.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Problem beim Update der Retouren\r\n" + e.Message(), mtError, mbCancel);
        return false;
    }
}

// Returns the runs not yet closed by SchliesseRetourenLauf, oldest number first. After an error
// the user gets a message and the list holds what was read so far, so an empty list alone does not
// prove that no run is open.
QList<TDM::TRetourenLauf> TDM::OffeneRetourenLaeufe()
{
    QList<TRetourenLauf> L;
    std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, "SELECT Nr, Datei, Marke, Laenge FROM RetourenLauf ORDER BY Nr");
        for (; !Q->Eof(); Q->Next())
            L.append({Q->FieldByName("Nr").AsInteger(), Q->FieldByName("Datei").AsString(),
                      Q->FieldByName("Marke").AsString(), qint64(Q->FieldByName("Laenge").AsFloat())});
        Q->Close();
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Problem beim Lesen der Retouren-Exporte\r\n" + e.Message(), mtError, mbCancel);
    }
    return L;
}

// Removes only the record of the run; its returns keep ScanReady = 2 and stay out of the next
// export.
void TDM::SchliesseRetourenLauf(int Nr)
{
    std::unique_ptr<TQuery> Q = EigeneQuery(*this);
    try {
        Ausfuehren(*Q, "DELETE FROM RetourenLauf WHERE Nr = :Nr", {{"Nr", Nr}});
    } catch (const EDatabaseError &e) {
        ShowMessageBox("Problem beim Update der Retouren\r\n" + e.Message(), mtError, mbCancel);
    }
}
