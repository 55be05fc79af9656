// DeKu: tour and depot of a destination, the delivery-time checks against the
// DeKu routing and the own network's earliest delivery, the parcel references
// drawn from the number pool, and the parcel list of a consignment with the
// parcel numbers each carrier expects.

#include "data/TDM.h"

#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Div.h"
#include "data/AllgFunktionen.h"
#include "data/KurierCodes.h"
#include "data/QovDivTexte.h"
#include "data/SqlAdapt.h"
#include "records/Kuriere.h"
#include "records/UProdukt.h"
#include "records/VorgangRec.h"

namespace {

// How often a parcel reference is drawn before giving up.
constexpr int DeKuVersuche = 6;

// Gives four digits, so 8 becomes "0800" and 12 becomes "1200". The checks below compare such
// strings directly; this matches the order of the times only while both sides have the same width,
// so Stunde must lie between 0 and 99.
QString WunschZeit(int Stunde) { return QStringLiteral("%1").arg(Stunde, 2, 10, QLatin1Char('0')) + "00"; }

QString FruehesteAuslieferung(const QString &Plz, const QString &Ort, const QString &HHMM)
{
    return "Die früheste Auslieferung in " + Plz + " " + Ort + " ist " + HHMM.left(2) + ":" + HHMM.mid(2, 2) + "h" +
           " !";
}

// MinTermin as four digits hhmm; a time one minute past the hour counts as the
// next full hour. False when the text holds no time.
bool NormiereMinTermin(const QString &Text, QString &HHMM)
{
    // Padding restores a lost leading zero: "830" becomes "0830". Longer texts are not shortened,
    // so "08:30" fails the length test.
    const QString t = Text.trimmed().rightJustified(4, QLatin1Char('0'));
    if (t.length() != 4 || !IstZiffernString(t))
        return false;
    const int hh = t.left(2).toInt();
    const int mm = t.mid(2).toInt();
    // "0901" becomes "1000", while "0930" is kept. From 23 on there is no next full hour within
    // the day, so "2301" becomes "2359".
    if (mm == 1)
        HHMM = hh >= 23 ? QStringLiteral("2359") : QStringLiteral("%1").arg(hh + 1, 2, 10, QLatin1Char('0')) + "00";
    else
        HHMM = t;
    return true;
}

} // namespace

// Germany needs an exact postcode; other countries take the nearest listed postcode at or above
// the one asked for, so with 1000, 2000 and 3000 listed, 1500 uses the row of 2000. Depot and Tour
// are left untouched when no row is found, so callers must check the result.
bool TDM::GetDeKuTourDepot(QString &Depot, QString &Tour, const QString &Plz, const QString &Land)
{
    const QString L = LandKennzToISO(Land);
    const QString P = FmtPlzDE(L, Plz);
    QStringList Zeilen{"SELECT Tour, Depot  FROM DeKuRouting  WHERE Land = :Land"};
    if (L == QLatin1String("D"))
        Zeilen << " AND PLZ = :Plz";
    else
        Zeilen << " AND PLZ = (SELECT MIN(PLZ) FROM DeKuRouting WHERE Land = :Land AND PLZ >= :Plz)";
    if (!ExecSQL(Zeilen.join("\n"), QString(), &TmpQuery, true, {{"Land", L}, {"Plz", P}}))
        return false;
    bool Gefunden = false;
    try {
        if (!TmpQuery.Eof()) {
            Tour = TmpQuery.FieldByName("Tour").AsString();
            Depot = TmpQuery.FieldByName("Depot").AsString();
            Gefunden = true;
        }
    } catch (const EDatabaseError &) {
        Gefunden = false;
    }
    TmpQuery.Close();
    return Gefunden;
}

// Each path returns true, even after a database error, so the result does not tell whether the
// time can be met. The finding is in Meldung, which is empty when there is no objection, and in
// LiefDatum, which may have been moved.
bool TDM::PruefeDeKuLieferzeit(const QString &Land, const QString &Plz, QString &Meldung, int LiefZeit,
                               QDateTime &LiefDatum, const QDateTime &AuftrDat, const QString &Ort)
{
    Meldung.clear();
    if (!HatDeKuRouting)
        return true;
    const QString L = LandKennzToISO(Land);
    TQuery &Q = LocalQuery;
    try {
        // Here the next postcode at or above is taken for Germany too, unlike in GetDeKuTourDepot.
        // Finding no row thus means that nothing is listed from this postcode upwards.
        Bereite(Q, {"SELECT NormTermin, MinTermin FROM DeKuRouting", " WHERE Land = :Land",
                    " AND PLZ = (SELECT MIN(PLZ) FROM DeKuRouting WHERE Land = :Land AND PLZ >= :Plz)"});
        Q.ParamByName("Land").SetAsString(L);
        Q.ParamByName("Plz").SetAsString(FmtPlzDE(L, Plz));
        Q.Open();
        if (Q.Eof()) {
            Meldung = "Lieferzeit beträgt mindestens 72 Stunden,\r\nSendungsentgelt wird pro Packstück berechnet !";
            // The date only ever moves later and keeps its time of day: if the 14th is the
            // earliest, the 12th at 10:00 becomes the 14th at 10:00, while the 20th stays. An
            // invalid date is replaced by the earliest day at midnight.
            const QDate Frueh = AddWerktage(AuftrDat.date(), 3, true);
            if (!LiefDatum.isValid() || Frueh > LiefDatum.date())
                LiefDatum = QDateTime(Frueh, LiefDatum.isValid() ? LiefDatum.time() : QTime(0, 0));
        } else {
            QString MinTermin;
            // A message arises only if the earliest time is strictly later: "1000" objects to a
            // wish for 9 ("0900") but not to one for 10.
            if (NormiereMinTermin(Q.FieldByName("MinTermin").AsString(), MinTermin) &&
                MinTermin > WunschZeit(LiefZeit))
                Meldung = FruehesteAuslieferung(Plz, Ort, MinTermin);
        }
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Prüfen der Lieferkonditionen:\r\n" + e.Message(), mtError, mbCancel);
        return true;
    }
    if (!Meldung.isEmpty())
        ShowMessageBox("Hinweis:\r\n" + Meldung, mtConfirmation, mbOK);
    return true;
}

// As in PruefeDeKuLieferzeit, each path returns true and only Meldung carries the finding.
// Products for which IsProduktDay holds are not checked at all.
bool TDM::GetMaxAnfahrtZeit(int Produkt, const QString &Land, QString &Meldung, int LiefZeit,
                            const QDateTime & /*LiefDatum*/, const QDateTime & /*AuftrDat*/, const QString &Ort,
                            const QString &Plz)
{
    Meldung.clear();
    if (IsProduktDay(Produkt))
        return true;
    // Land is compared as given, without LandKennzToISO, so a German destination must arrive as
    // "D" to be looked up in PLZStat.
    const bool Inland = (Land == QLatin1String("D"));
    QVariant PlzW;
    if (!PlzWert(Land, Plz, PlzW))
        return true; // a German postcode that is no number has no row
    TQuery &Q = LocalQuery;
    try {
        Bereite(Q, {QStringLiteral("SELECT MaxAnfahrtZeit FROM ") + (Inland ? "PLZStat" : "PLZStatA"),
                    " WHERE Land = :Land AND PLZ = :Plz"});
        Q.ParamByName("Land").SetAsString(Land);
        Q.ParamByName("Plz").SetValue(PlzW);
        Q.Open();
        if (!Q.Eof()) {
            // The text must have four digits like that of WunschZeit, since the two are compared
            // as strings.
            const QString Frueheste = FmtUhrzeit4(Q.FieldByName("MaxAnfahrtZeit").AsInteger());
            if (Frueheste > WunschZeit(LiefZeit))
                Meldung = FruehesteAuslieferung(Plz, Ort, Frueheste);
        }
        Q.Close();
    } catch (const EDatabaseError &e) {
        Q.Close();
        ShowMessageBox("Fehler beim Prüfen der Lieferkonditionen von Wendrel:\r\n" + e.Message(), mtError, mbCancel);
        return true;
    }
    if (!Meldung.isEmpty())
        ShowMessageBox("Hinweis:\r\n" + Meldung, mtConfirmation, mbOK);
    return true;
}

// The first parcel's reference follows from the order number and needs no table. Later parcels
// reuse the one stored in DeKuAuftrag, so repeated calls give the same reference, and a new one is
// drawn only if none is found. Ref is empty if the lookup cannot run, DeKuNr is empty or drawing
// fails.
void TDM::GetDeKuPaketRef(const QString &AuftrNr, const QString &DeKuNr, QString &Ref, int PaketNr)
{
    if (PaketNr == 1) {
        Ref = FmtDeKuAuftrNr(DeKuDepotNr, AuftrNr);
        return;
    }
    Ref.clear();
    if (!ExecSQL("SELECT PaketRef FROM DeKuAuftrag  WHERE AuftrNr = :AuftrNr AND   PaketNr = :PaketNr",
                 QStringLiteral("Suche DeKu-Referenzauftrag"), &TmpQuery, true,
                 {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}}))
        return;
    bool Gefunden = false;
    try {
        if (!TmpQuery.Eof()) {
            Ref = TmpQuery.FieldByName("PaketRef").AsString();
            Gefunden = true;
        }
    } catch (const EDatabaseError &e) {
        // no reference read: a new one is drawn below
        WriteLog(QStringLiteral("DeKu-Referenz von ") + AuftrNr + QStringLiteral(" nicht gelesen: ") + e.Message());
    }
    // Must be closed before NeueDeKuPaketRef, which works with the same TmpQuery.
    TmpQuery.Close();
    if (!Gefunden && !DeKuNr.isEmpty())
        NeueDeKuPaketRef(AuftrNr, DeKuNr, Ref, PaketNr);
}

void TDM::NeueDeKuPaketRef(const QString &AuftrNr, const QString &DeKuNr, QString &Ref, int PaketNr)
{
    Ref.clear();
    TQuery &Q = TmpQuery;
    // Lost draws and failed inserts share these attempts. If all are used up, Ref stays empty,
    // which is the caller's only sign of failure.
    for (int Versuch = 0; Versuch < DeKuVersuche; ++Versuch) {
        // Draw a number: only the row that was read moves, and only while no
        // other workstation has drawn from it in between.
        qint64 Aktuell = 0, Ende = 0;
        try {
            // Aktuell is the last number already drawn and Ende the last one allowed: a row with
            // 100 and 102 still yields 101 and 102, then no longer matches. Sorting by Ende uses
            // up the lowest range first.
            Bereite(Q, {"SELECT Aktuell, Ende FROM DeKuPool", " WHERE Aktuell < Ende", " ORDER BY Ende"});
            Q.Open();
            const bool Frei = !Q.Eof();
            if (Frei) {
                Aktuell = Q.FieldByName("Aktuell").AsLargeInt();
                Ende = Q.FieldByName("Ende").AsLargeInt();
            }
            Q.Close();
            if (!Frei)
                return; // the pool is used up
            Bereite(Q, {"UPDATE DeKuPool SET Aktuell = :Neu", " WHERE Aktuell = :Alt AND Ende = :Ende",
                        " AND Aktuell < Ende"});
            Q.ParamByName("Neu").SetAsInteger(Aktuell + 1);
            Q.ParamByName("Alt").SetAsInteger(Aktuell);
            Q.ParamByName("Ende").SetAsInteger(Ende);
            Q.ExecSQL();
            // If two workstations both read 100, the first sets 101; the second then finds no row
            // with Aktuell 100, changes nothing and tries again. This keeps a number from being
            // given out twice.
            if (Q.RowsAffected() != 1)
                continue; // drawn elsewhere meanwhile: draw again
        } catch (const EDatabaseError &) {
            Q.Close();
            return;
        }
        const QString Kandidat = FmtDeKuAuftrNr(DeKuDepotNr, FmtZahl8(int(Aktuell + 1)));
        // The reference counts only once it is stored. If the insert fails, the number drawn is
        // not returned to the pool and the next attempt takes another, so gaps in the numbers are
        // normal.
        if (ExecSQL("INSERT INTO DeKuAuftrag (AuftrNr, PaketNr, SendungRef, PaketRef)"
                    " VALUES (:AuftrNr, :PaketNr, :SendungRef, :PaketRef)",
                    QString(), &Q, false,
                    {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}, {"SendungRef", DeKuNr}, {"PaketRef", Kandidat}})) {
            Ref = Kandidat;
            return;
        }
    }
}

void TDM::GetTalons(PackStueckArray &Pakete, int Kurier, const QString &AuftrNr, const QString &KurierNr,
                    const QString &Land, const QString &Plz, int Anzahl, double Gewicht)
{
    // Guarantees at least one entry and keeps the division by Anzahl below from dividing by zero.
    if (Anzahl < 1)
        Anzahl = 1;
    QString Text;
    if (Kurier == KurierQov)
        Text = AuftrNr;
    else if (Kurier == KurierHsp || Kurier == KurierETL || Kurier == KurierILO || Kurier == KurierNCL ||
             Kurier == KurierKEP || Kurier == KurierDeKu || Kurier == KurierUPS)
        Text = KurierNr;
    else if (Kurier == KurierTrans)
        Text = MakeTransTalonNr(AuftrNr, 1, Land, Plz);
    else
        Text = AuftrNr;

    const bool EtlOderIlo = (Kurier == KurierETL || Kurier == KurierILO);
    Pakete.clear();
    QVector<bool> HatInfo;
    for (int i = 1; i <= Anzahl; ++i) {
        PackStueckRec P;
        P.Nr = i;
        // Only ETL and ILO number their parcels by suffix: "ABC", "ABC2", "ABC3". For the other
        // carriers this is a start value that the steps below may replace.
        P.Text = (EtlOderIlo && i >= 2) ? Text + QString::number(i) : Text;
        // An equal share for now, so 10 kg over 4 parcels gives 2.5 each.
        P.Gewicht = Gewicht / Anzahl;
        HatInfo.append(GetPaketInfo(P.PaketInfo, AuftrNr, i));
        Pakete.append(P);
    }
    // A single parcel keeps the carrier's text and the full weight; neither stored weights nor
    // stored references are looked up for it.
    if (Anzahl == 1)
        return;

    if (Kurier == KurierQov || Kurier == KurierDeKu || Kurier == KurierUPS) {
        // Parcels without stored details keep their equal share, so the weights need not add up to
        // Gewicht any more.
        for (int i = 0; i < Anzahl; ++i)
            if (HatInfo[i])
                Pakete[i].Gewicht = Pakete[i].PaketInfo.Gewicht;
    }
    if (Kurier == KurierDeKu || Kurier == KurierUPS) {
        // Text is handed over as the result and overwritten, the first parcel's included. If no
        // reference can be found or drawn it ends up empty, not as KurierNr.
        for (int i = 0; i < Anzahl; ++i)
            GetDeKuPaketRef(AuftrNr, KurierNr, Pakete[i].Text, i + 1);
    } else if (Kurier == KurierHsp || Kurier == KurierTrans) {
        const bool Hsp = (Kurier == KurierHsp);
        const QString Spalte = Hsp ? QStringLiteral("TalonNr") : QStringLiteral("PackStueck");
        TQuery &Q = TmpQuery;
        try {
            Bereite(Q, {"SELECT PaketNr, " + Spalte + ", Gewicht FROM " + (Hsp ? "HspTalon" : "TransTalon"),
                        " WHERE AuftrNr = :AuftrNr"});
            Q.ParamByName("AuftrNr").SetAsString(AuftrNr);
            Q.Open();
            while (!Q.Eof()) {
                const int Nr = Q.FieldByName("PaketNr").AsInteger();
                // Protects the array index: rows for parcels beyond the present count are skipped,
                // and parcels without a row keep the text and weight set above.
                if (Nr >= 1 && Nr <= Anzahl) {
                    Pakete[Nr - 1].Text = Q.FieldByName(Spalte).AsString();
                    Pakete[Nr - 1].Gewicht = Q.FieldByName("Gewicht").AsFloat();
                }
                Q.Next();
            }
            Q.Close();
        } catch (const EDatabaseError &e) {
            // Parcels already filled from the table keep those values, the others their start
            // values, so the list is still complete in length.
            Q.Close();
            ShowMessageBox((Hsp ? QStringLiteral("Fehler beim Lesen der Hestrup-Talons:")
                                : QStringLiteral("Fehler beim Lesen der Trans-o-flex Talons:")) +
                               "\r\n" + e.Message(),
                           mtError, mbOK);
        }
    }
}
