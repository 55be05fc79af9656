// The delivery list: rows of Liefern created, completed, given to drivers and
// archived into Auslief, and the queries on them.

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"
#include "data/orders/VorgangStore.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "platform/db/Database.h"
#include "records/VorgangRec.h"

#include <QStringList>

using namespace SqlRun;
using namespace Qt::StringLiterals;

namespace {

// Texts keep the widths of their columns.
QString Breite(const QString &Text, int n) { return Text.left(n); }
// Cuts the free texts that have no entry of their own in LieferRecBreiten to 255 characters; a
// longer value loses its tail without any message.
QString Lang(const QString &Text) { return Text.left(255); }

QDateTime Tag(const QDate &Datum) { return QDateTime(Datum, QTime(0, 0)); }
// Drops the time of day. An invalid date passes through unchanged, so a missing date is not turned
// into some day at midnight.
QDateTime Tag(const QDateTime &Datum) { return Datum.isValid() ? Tag(Datum.date()) : Datum; }
// The same as a bound value: the day alone binds as that day at midnight.
struct TTag {
    // Only a reference: a TTag must be used up in the same expression that builds it, as the
    // S(...) calls in MakeNewLiefern do, and must not be stored.
    const QDateTime &Datum;
};
// Overload picked for TTag values when MakeNewLiefern fills its positional row.
void Setze(TPositionalRow &Z, TTag T)
{
    // A missing date becomes NULL in the column, so the position is still filled and the values
    // after it do not shift.
    if (T.Datum.isValid())
        Z.Date(T.Datum.date());
    else
        Z.Null();
}

// Selects by order number and parcel, not by Nr, so it touches every row that carries this pair. A
// statement that uses it must bind both :AuftrNr and :PaketNr; where it has no other parameters,
// Paket() supplies exactly these two.
const QString PaketWhere = QStringLiteral("Where (AuftrNr = :AuftrNr) And\n(PaketNr = :PaketNr)");

// The keys have to match the placeholders in PaketWhere letter for letter.
QVariantMap Paket(const QString &AuftrNr, int PaketNr) { return {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}}; }

// The order and address columns that both updates write, in their order.
void OrderSpalten(const TLieferRec1 &R, QStringList &Zeilen, QVariantMap &W)
{
    namespace B = LieferRecBreiten;
    // Each name serves as column and as placeholder. Since AuftrNr and PaketNr are themselves
    // written here, a caller that selects by them needs other placeholder names in its Where part.
    // Status, driver and Erledigt are not in the list, so both updates leave them as they are.
    const QList<QPair<QString, QVariant>> Spalten = {
        {"AuftrNr", Breite(R.AuftrNr, B::AuftrNr)},
        {"FaName", Breite(R.FaName, B::FaName)},
        {"FaAnsprech", Breite(R.FaAnsprech, B::FaAnsprech)},
        {"FaLand", Breite(R.FaLand, B::FaLand)},
        {"FaPlz", Breite(R.FaPlz, B::FaPlz)},
        {"FaOrt", Breite(R.FaOrt, B::FaOrt)},
        {"FaAdr", Breite(R.FaAdr, B::FaAdr)},
        {"AuftrBemerkung", Breite(R.AuftrBemerkung, B::AuftrBemerkung)},
        {"Art1", R.Art1},
        {"Art2", R.Art2},
        {"AuftrDat", Tag(R.AuftrDat)},
        {"AuftrStationVon", R.AuftrStationVon},
        {"AuftrStationNach", R.AuftrStationNach},
        {"AuftrSonderlstg", R.AuftrSonderlstg},
        {"AuftrNNPreis", VorgangStore::Betrag(R.AuftrNNPreis)},
        {"AuftrWWPreis", VorgangStore::Betrag(R.AuftrWWPreis)},
        {"AuftrZone", R.AuftrZone},
        {"AuftrLieferDat", Tag(R.AuftrLieferDat)},
        {"AuftrLieferZeit", R.AuftrLieferZeit},
        {"PaketNr", R.PaketNr},
        {"PaketAnzahl", R.PaketAnzahl},
        {"PaketGewicht", VorgangStore::Betrag(R.PaketGewicht)},
    };
    // Each entry ends with a comma, for example "Art1 = :Art1,". The caller must therefore append
    // at least one more assignment without a comma, or the statement is not valid SQL.
    for (const auto &s : Spalten) {
        Zeilen << s.first + " = :" + s.first + ",";
        W.insert(s.first, s.second);
    }
}

// Adds one more column in the form OrderSpalten uses, trailing comma included, so the same rule
// about the last assignment holds.
void Setze(QStringList &Zeilen, QVariantMap &W, const QString &Spalte, const QVariant &Wert)
{
    Zeilen << Spalte + " = :" + Spalte + ",";
    W.insert(Spalte, Wert);
}

// Hides the wait message also when an exception leaves the block.
struct TWarteMeldung {
    // Form is already nullptr when this body runs, because member initialisers come first; the
    // destructor hands the same member on for hiding.
    explicit TWarteMeldung(const QString &Text) { ShowWarteMeldung(Form, Text); }
    ~TWarteMeldung() { HideWarteMeldung(Form); }
    QDialog *Form = nullptr;
};

} // namespace

// ---- numbers ----

namespace {
// The next delivery-list number as the running transaction knows it: while
// it neither wrote to Liefern or Auslief otherwise nor rolled back a part,
// MAX + 1 is the number after the one it inserted last.
struct TNaechsteNr {
    // Empty when no number is remembered; GetNewLiefernNr tests this before it compares anything
    // else.
    QString Verbindung;
    TChangeMark Stand;
    int Nr = 0;
};
// One per thread, so a number remembered by one thread is not handed out in another.
thread_local TNaechsteNr GemerkteLiefernNr;

// The mark covers both tables because the next number is taken from the maximum over both: a write
// to the archive can make a remembered number stale just as a write to the delivery list can.
TChangeMark LiefernStand(const QString &Verbindung)
{
    // Built once, at the first call, and shared by the later ones.
    static const TMarkTables Tabellen({QStringLiteral("Liefern"), QStringLiteral("Auslief")});
    return TransactionMark(Verbindung, Tabellen);
}

// Nr is the number to hand out next, not the one just used. The mark is taken here, so a caller
// that has inserted must call this after the insert; with a mark from before it, the own insert
// would look like a foreign change. Without a valid mark the memory is cleared.
void MerkeLiefernNr(const QString &Verbindung, int Nr)
{
    const TChangeMark Stand = LiefernStand(Verbindung);
    GemerkteLiefernNr = Stand.Valid ? TNaechsteNr{Verbindung, Stand, Nr} : TNaechsteNr{};
}

// After a failed insert the tables are asked again.
int FrischeLiefernNr(TDM &Dm)
{
    // Has to come first: otherwise GetNewLiefernNr could answer from memory with the very number
    // whose insert has just failed.
    GemerkteLiefernNr = {};
    return Dm.GetNewLiefernNr();
}
} // namespace

// Only looks the number up and reserves nothing: two calls without an insert between them give the
// same number. It becomes taken when the caller inserts its row.
int TDM::GetNewLiefernNr()
{
    // The remembered number counts only for the same database and while the mark is unchanged; in
    // every other case the tables are asked.
    if (!GemerkteLiefernNr.Verbindung.isEmpty() && GemerkteLiefernNr.Verbindung == DatabaseTWName
        && GemerkteLiefernNr.Stand == LiefernStand(DatabaseTWName))
        return GemerkteLiefernNr.Nr;
    // both tables in one statement; where that cannot run, one after the other
    try {
        // The archive counts too, because its rows keep their delivery-list numbers. With 118 as
        // the highest number in Liefern and 120 in Auslief the result is 121; asking Liefern alone
        // would give 119, which the archive may already hold.
        Oeffne(TmpQuery, "SELECT MAX(Nr) AS Res FROM (SELECT MAX(Nr) AS Nr FROM Liefern UNION ALL SELECT MAX(Nr) AS Nr "
                         "FROM Auslief) M");
        const int Wert = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Res").AsInteger();
        TmpQuery.Close();
        // A negative maximum is treated as 0, so numbering starts at 1 at the lowest.
        MerkeLiefernNr(DatabaseTWName, std::max(0, Wert) + 1);
        return std::max(0, Wert) + 1;
    } catch (const EDatabaseError &) {
        TmpQuery.Close();
    }
    // The way for a database that refuses the combined statement. A table whose query fails counts
    // as 0 here, and the result is not remembered, so the next call asks again unless an insert
    // has stored a number meanwhile.
    int Max = 0;
    for (const char *Tabelle : {"Liefern", "Auslief"}) {
        int Wert = 0;
        if (ExecSQL(QString("SELECT MAX(Nr) AS Res FROM ") + Tabelle, QString("Lese Max() aus ") + Tabelle, &TmpQuery,
                    true)) {
            if (!TmpQuery.IsEmpty())
                Wert = TmpQuery.FieldByName("Res").AsInteger();
            TmpQuery.Close();
        }
        Max = std::max(Max, Wert);
    }
    return Max + 1;
}

// ---- creating and writing rows ----

static bool HoleLiefernAusAuslief(TDM &Dm, const QString &AuftrNr, int PaketNr)
{
    // Every error is ignored: the parcel then gets a new empty row.
    try {
        // A parcel can stand in the archive more than once; the highest Nr picks the row that was
        // numbered last.
        if (!Dm.ExecSQL("SELECT MAX(Nr) AS Res  FROM Auslief  WHERE AuftrNr = :AuftrNr  AND PaketNr = :PaketNr", "",
                        &Dm.TmpQuery, true, Paket(AuftrNr, PaketNr)))
            return false;
        // 0 stands for "not in the archive" and ends the attempt below, so the caller goes on to
        // create an empty row.
        const int Res = Dm.TmpQuery.IsEmpty() ? 0 : Dm.TmpQuery.FieldByName("Res").AsInteger();
        Dm.TmpQuery.Close();
        if (Res <= 0)
            return false;
        // Copy and renumbering belong together: no row stays under the archive's number.
        TSchreibTransaktion Tr(Dm.DatabaseTWName);
        // SELECT * copies by position, so Liefern and Auslief must have the same columns in the
        // same order. The archive row itself stays where it is.
        Ausfuehren(Dm.TmpQuery, "INSERT INTO Liefern  SELECT * FROM Auslief  WHERE Nr = :Nr", {{"Nr", Res}});
        // The copy still carries Res, but that number is in Auslief anyway, so it does not alter
        // the maximum over both tables. The fresh number also matters later: MoveLiefern looks for
        // the Nr in the archive, and under the old one it would take the row as already archived
        // and not copy it again.
        const int NeueNr = Dm.GetNewLiefernNr();
        // Puts the parcel back as undelivered and without a driver, so it can be assigned anew.
        // The Where part still uses the archive's number, which the copy holds until this
        // statement has run.
        Ausfuehren(Dm.TmpQuery,
                   "UPDATE Liefern  SET Nr = :NeueNr    ,FahrerNr = 0     ,FahrerReiheNr = -1     ,Erledigt = False  "
                   "WHERE Nr = :Nr",
                   {{"NeueNr", NeueNr}, {"Nr", Res}});
        Tr.Commit();
        return true;
    } catch (const EDatabaseError &) {
        Dm.TmpQuery.Close();
        return false;
    }
}

// Takes one of three ways: the parcel is in the delivery list, is fetched back from the archive,
// or gets a nearly empty row. The first two end in the update at the bottom, the third returns
// early.
void TDM::MakeNewEmptyLiefern(const QString &AuftrNr, int PaketNr, int PaketAnzahl, bool Vortag)
{
    const QString Lesen = "SELECT AuftrNr, AuftrBemerkung FROM Liefern  WHERE AuftrNr = :AuftrNr  AND   PaketNr = :PaketNr";
    Oeffne(QueryLiefern, Lesen, Paket(AuftrNr, PaketNr));
    if (QueryLiefern.IsEmpty()) {
        // The query is closed here and opened again only after a successful fetch from the
        // archive; whether it is active then tells the next test which case it has.
        QueryLiefern.Close();
        if (HoleLiefernAusAuslief(*this, AuftrNr, PaketNr))
            Oeffne(QueryLiefern, Lesen, Paket(AuftrNr, PaketNr));
    }

    // Active() is asked first because the query is closed when the archive had nothing to give.
    if (!QueryLiefern.Active() || QueryLiefern.IsEmpty()) {
        QueryLiefern.Close();
        // A nearly empty row; with Vortag dated the previous working day.
        QDate AuftrDat = Heute();
        // Goes back at least one day and then on over the weekend: on a Monday it passes Sunday
        // and Saturday and ends on Friday. Public holidays are not skipped.
        if (Vortag) {
            AuftrDat = AuftrDat.addDays(-1);
            while (AuftrDat.dayOfWeek() == Qt::Saturday || AuftrDat.dayOfWeek() == Qt::Sunday)
                AuftrDat = AuftrDat.addDays(-1);
        }
        // Only the order date follows Vortag; the delivery date in the statement is bound from
        // Heute and is today in both cases.
        QVariantMap W{{"AuftrNr", Breite(AuftrNr, LieferRecBreiten::AuftrNr)}, {"PaketNr", PaketNr},
                      {"PaketAnzahl", PaketAnzahl}, {"AuftrDat", Tag(AuftrDat)}, {"Heute", Tag(Heute())},
                      {"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()}, {"KdModId", GetKdModId()}};
        NeueNummer::Einfuegen(GetNewLiefernNr(), QueryLiefern,
                              "Vorgang \"Liefern (Leer)\": Dateioperation fehlgeschlagen",
                              "Der Satz konnte nicht angelegt werden !", [&](int Nr) {
                                  // Runs once per attempt. insert() replaces the value already
                                  // under that key, so a repeated attempt differs in the number
                                  // alone.
                                  W.insert("Nr", Nr);
                                  Ausfuehren(QueryLiefern,
                                             "Insert Into Liefern (Nr, AuftrNr, Erledigt, PaketNr, PaketAnzahl, FahrerNr,\n"
                                             "FahrerReiheNr, Flag, Art1, SendArtNr, Art2, AuftrDat, AuftrStationVon, AuftrStationNach,\n"
                                             "AuftrSonderLstg, AuftrNNPreis, AuftrWWPreis, AuftrZone, AuftrLieferDat,\n"
                                             "AuftrLieferZeit, AuftrStatus1, AuftrStatus2, PaketGewicht,  ReplId, SubModId, KdModId)\n"
                                             "Values (:Nr, :AuftrNr, False,\n"
                                             ":PaketNr, :PaketAnzahl, 0, -1, 0, -1, -1, -1, :AuftrDat,\n"
                                             "-1, -1, -1, 0.0, 0.0, -1, :Heute, 12, 0, -1, 0.0, :ReplId, :SubModId, :KdModId)",
                                             W);
                              },
                              [this] { return FrischeLiefernNr(*this); });
        QueryLiefern.Close();
        return;
    }

    // The parcel is here: a parcel reported lost loses its remark and its lost-parcel scans.
    const bool Verlust = QueryLiefern.FieldByName("AuftrBemerkung").AsString().contains("Verlustsendung!!!");
    // The remark has been read into Verlust before this, since the field is gone once the query is
    // closed.
    QueryLiefern.Close();
    if (Verlust) {
        try {
            // Only scans with state 4 are removed; the parcel's other scans stay. If this delete
            // fails, the call after it is skipped, so no deletion is recorded that did not happen.
            Ausfuehren(TmpQuery, "DELETE FROM ScanDat WHERE Auftrnr = :AuftrNr AND Paket_Nr = :PaketNr AND Paket_ZustandNr = 4",
                       Paket(AuftrNr, PaketNr));
            // Repeats the condition of the delete as plain text, because this call takes no bound
            // values; the order number therefore goes through Literal. Both conditions must be
            // kept alike.
            InsertDeleted(&QueryDeleted, "ScanDat",
                          "WHERE Auftrnr = " + VorgangStore::Literal(AuftrNr) + " AND Paket_Nr = " +
                              QString::number(PaketNr) + " AND Paket_ZustandNr = 4");
        } catch (const EDatabaseError &e) {
            TmpQuery.Close();
            ShowMessageBox("Fehler bei Update Lf.: " + e.Message(), mtError, mbCancel);
        }
    }
    try {
        // The status becomes 1 whether or not the parcel was reported lost; only the clearing of
        // the remark depends on Verlust.
        Ausfuehren(QueryLiefern,
                   QString("Update Liefern\nSet AuftrStatus1 = 1") + (Verlust ? ", AuftrBemerkung = \"\" " : "") +
                       ", ReplId = :ReplId\n" + PaketWhere,
                   {{"ReplId", GetReplId(0)}, {"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}});
    } catch (const EDatabaseError &e) {
        QueryLiefern.Close();
        ZeigeFehler("Fehler bei Update Liefern:", e.Message(), false);
    }
}

// Fills one positional row, in which values are matched to columns by order alone, and inserts it
// under the next free number. Returns whether a row was created.
bool TDM::MakeNewLiefern(const TLieferRec1 &Rec, int Flag, bool StatusAusScan, int AuftrStatus1, int FahrerNr,
                         int FahrerReiheNr)
{
    namespace B = LieferRecBreiten;
    // 0 is the value for "no driver", the same one the empty row gets.
    if (FahrerNr < 0)
        FahrerNr = 0;
    const PaketInfoRec &P = Rec.PaketInfo;
    // The measured length alone decides for all three sides, so measured and declared values are
    // never mixed: with LaengeIst 0 and BreiteIst 40 the declared length, width and height are
    // written.
    const bool Gemessen = P.LaengeIst > 0;
    const int Laenge = Gemessen ? P.LaengeIst : P.LaengeCM, BreiteCM = Gemessen ? P.BreiteIst : P.BreiteCM,
              Hoehe = Gemessen ? P.HoeheIst : P.HoeheCM;

    int Status = AuftrStatus1;
    if (StatusAusScan) {
        // With StatusAusScan the AuftrStatus1 passed in is ignored: a scan of kind 5 for this
        // parcel gives 1, none gives -1.
        Oeffne(QueryScanDat, "Select * From ScanDat\nWhere (AuftrNr = :AuftrNr) And\n(Paket_Nr = :PaketNr) And\n(ScanArtNr = 5)",
               Paket(Rec.AuftrNr, Rec.PaketNr));
        Status = QueryScanDat.IsEmpty() ? -1 : 1;
        QueryScanDat.Close();
    }

    // the statement's columns depend only on which columns the station has
    thread_local std::unique_ptr<SqlRun::TEinfuegung> Einfuegungen[2][2];
    // Picks one of four prepared statements by the two conditions that add columns below. Without
    // the network columns and at script number 96, for example, it is [0][1]. If a condition
    // changes while the program runs, another slot is used and no statement with the wrong
    // columns.
    std::unique_ptr<SqlRun::TEinfuegung> &Einfuegung =
        Einfuegungen[NetzSpaltenAktiv ? 1 : 0][AktScriptNr >= 96 ? 1 : 0];
    // Names are collected only on the first pass through a slot; later passes supply values alone.
    // Whether an S call is made may therefore depend only on the conditions that choose the slot,
    // never on the content of Rec. One skipped for an empty field would shift every value after it
    // into the wrong column.
    const bool Neu = !Einfuegung;
    QStringList Spalten; // only while the statement is not made yet
    thread_local TPositionalRow GemeinsameZeile;
    thread_local bool ZeileBelegt = false;
    TGelieheneZeile Zeile(GemeinsameZeile, ZeileBelegt);
    // Adds the column name, if still needed, and its value in one step, which keeps the two lists
    // in the same order.
    const auto S = [&](const auto &Spalte, auto &&Wert) {
        if (Neu) // the name's length counted only here
            Spalten << QStringView(Spalte).toString();
        Setze(*Zeile, std::forward<decltype(Wert)>(Wert));
    };
    // Must stay the first column: the insert below overwrites position 0 with the number of the
    // attempt.
    S(u"Nr", QVariant()); // per attempt
    S(u"AuftrNr", Breite(Rec.AuftrNr, B::AuftrNr));
    S(u"Erledigt", false);
    S(u"PaketNr", Rec.PaketNr);
    S(u"PaketAnzahl", Rec.PaketAnzahl);
    S(u"FahrerNr", FahrerNr);
    S(u"FahrerReiheNr", FahrerReiheNr);
    S(u"Flag", Flag);
    // Art1 goes into two columns, SendArtNr here and Art1 in the next call.
    S(u"SendArtNr", Rec.Art1);
    S(u"Art1", Rec.Art1);
    S(u"Art2", Rec.Art2);
    S(u"AuftrDat", TTag{Rec.AuftrDat});
    S(u"AuftrStationVon", Rec.AuftrStationVon);
    S(u"AuftrStationNach", Rec.AuftrStationNach);
    S(u"AuftrSonderLstg", Rec.AuftrSonderlstg);
    S(u"AuftrNNPreis", VorgangStore::Betrag(Rec.AuftrNNPreis));
    S(u"AuftrWWPreis", VorgangStore::Betrag(Rec.AuftrWWPreis));
    S(u"AuftrZone", Rec.AuftrZone);
    S(u"AuftrLieferDat", TTag{Rec.AuftrLieferDat});
    S(u"AuftrLieferZeit", Rec.AuftrLieferZeit);
    S(u"AuftrStatus1", Status);
    S(u"AuftrStatus2", -1);
    S(u"PaketGewicht", VorgangStore::Betrag(Rec.PaketGewicht));
    S(u"FaName", Breite(Rec.FaName, B::FaName));
    S(u"FaAnsprech", Breite(Rec.FaAnsprech, B::FaAnsprech));
    S(u"FaAdr", Breite(Rec.FaAdr, B::FaAdr));
    S(u"FaLand", Breite(Rec.FaLand, B::FaLand));
    S(u"FaPLZ", Breite(Rec.FaPlz, B::FaPlz));
    S(u"FaOrt", Breite(Rec.FaOrt, B::FaOrt));
    S(u"AuftrBemerkung", Breite(Rec.AuftrBemerkung, B::AuftrBemerkung));
    S(u"NNZahlArt", Rec.NNZahlArt);
    S(u"Waehrung", Rec.Waehrung);
    S(u"AuftrStation", Rec.AuftrStation);
    S(u"FaTel", Breite(Rec.FaTel, B::FaTel));
    S(u"Tour", Rec.Tour);
    // The same condition as the first index of the statement slot; the two have to be changed
    // together.
    if (NetzSpaltenAktiv) {
        S(u"QOVZone", Rec.QOVZone);
        S(u"QOVWartezeit", Rec.QOVWarteZeit);
        S(u"QOVSonderleistung", Rec.QOVSonderleistung);
        S(u"QOVEndpreis", VorgangStore::Betrag(Rec.QOVEndpreis));
        S(u"QOVEndpreisManuell", Rec.QOVEndpreisManuell ? 1 : 0);
        S(u"ScanExtraKosten", Rec.ScanExtraKosten);
        // The dimensions chosen at the top of the method, measured or declared, not the raw fields
        // of the record.
        S(u"LaengeCM", Laenge);
        S(u"BreiteCM", BreiteCM);
        S(u"HoeheCM", Hoehe);
        S(u"AustauschVsNr", Lang(Rec.AustauschVSNr));
        S(u"RefAuftragNr", Lang(Rec.RefAuftragNr));
        S(u"AuftragStatus", Rec.AuftragStatus);
        S(u"RefPaketNr", Lang(Rec.PaketInfo.RefPaketNr));
    }
    // The same condition as the second index of the statement slot. A column for another schema
    // level would need an index of its own.
    if (AktScriptNr >= 96) {
        S(u"AbholName", Lang(Rec.AbholName));
        S(u"AbholAnsprech", Lang(Rec.AbholAnsprech));
        S(u"AbholName3", Lang(Rec.AbholName3));
        S(u"AbholStrasse", Lang(Rec.AbholStrasse));
        S(u"AbholHausNr", Lang(Rec.AbholHausNr));
        S(u"AbholLand", Lang(Rec.AbholLand));
        S(u"AbholPLZ", Lang(Rec.AbholPLZ));
        S(u"AbholOrt", Lang(Rec.AbholOrt));
        S(u"AbholZone", Rec.AbholZone);
        S(u"AbholDatum", TTag{Rec.AbholDatum});
        S(u"AbholZeitVon", Rec.AbholZeitVon);
        S(u"AbholZeitBis", Rec.AbholZeitBis);
        S(u"LieferName3", Lang(Rec.LieferName3));
        S(u"LieferHausNr", Lang(Rec.LieferHausNr));
        S(u"LieferZeitVon", Rec.LieferZeitVon);
        S(u"VersionsInfo", Lang(Rec.VersionsInfo));
        S(u"Bemerkung", Lang(Rec.Bemerkung));
    }
    // Inserts in this file take GetReplId(1), updates of existing delivery-list rows GetReplId(0).
    S(u"ReplId", GetReplId(1));
    S(u"SubModId", GetSubModId());
    S(u"KdModId", GetKdModId());
    // Made only after the last S call, when the list of names is complete. An exception before
    // this leaves the slot empty, and the next call collects the names again.
    if (Neu)
        Einfuegung = std::make_unique<SqlRun::TEinfuegung>(u"Liefern"_s, Spalten);
    // A failed insert is tried again with a number freshly read from the tables, since another
    // station may have taken the first one.
    const auto Res = NeueNummer::Einfuegen(GetNewLiefernNr(), QueryLiefern,
                                           QStringLiteral("Vorgang \"Liefern (Neu)\": Dateioperation fehlgeschlagen"),
                                           QStringLiteral("Der Satz konnte nicht angelegt werden !"), [&](int Nr) {
                                               // The rest of the row stays filled from before, so a
                                               // further attempt costs only this one value.
                                               Zeile->SetInt(0, Nr);
                                               Einfuegung->Ausfuehren(DatabaseTWName, *Zeile);
                                               // Reached only when the insert succeeded. After a
                                               // row with number 120 it stores 121, and the next
                                               // call in the same transaction needs no MAX query as
                                               // long as nothing else writes to the two tables.
                                               MerkeLiefernNr(DatabaseTWName, Nr + 1);
                                           },
                                           [this] { return FrischeLiefernNr(*this); });
    QueryLiefern.Close();
    return Res.Nr > 0;
}

// Writes Rec over the parcel's row, which is found by the AuftrNr and PaketNr passed in. These may
// differ from the ones in Rec, so a row can be given a new order or parcel number here. Errors are
// shown and not passed on.
void TDM::UpDateLiefern(const QString &AuftrNr, int PaketNr, const TLieferRec1 &Rec)
{
    QStringList Zeilen;
    QVariantMap W;
    OrderSpalten(Rec, Zeilen, W);
    if (NetzSpaltenAktiv) {
        Setze(Zeilen, W, "NNZahlArt", Rec.NNZahlArt);
        Setze(Zeilen, W, "Waehrung", Rec.Waehrung);
        Setze(Zeilen, W, "AuftrStation", Rec.AuftrStation);
        Setze(Zeilen, W, "FaTel", Breite(Rec.FaTel, LieferRecBreiten::FaTel));
        Setze(Zeilen, W, "Tour", Rec.Tour);
        Setze(Zeilen, W, "QOVZone", Rec.QOVZone);
        Setze(Zeilen, W, "QOVWarteZeit", Rec.QOVWarteZeit);
        Setze(Zeilen, W, "QOVSonderleistung", Rec.QOVSonderleistung);
        Setze(Zeilen, W, "QOVEndpreis", VorgangStore::Betrag(Rec.QOVEndpreis));
        Setze(Zeilen, W, "QOVEndpreisManuell", Rec.QOVEndpreisManuell ? 1 : 0);
        Setze(Zeilen, W, "ScanExtraKosten", Rec.ScanExtraKosten);
    }
    Setze(Zeilen, W, "AustauschVSNr", Lang(Rec.AustauschVSNr));
    Setze(Zeilen, W, "RefAuftragNr", Lang(Rec.RefAuftragNr));
    Setze(Zeilen, W, "AuftragStatus", Rec.AuftragStatus);
    Setze(Zeilen, W, "RefPaketNr", Lang(Rec.RefPaketNr));
    // The pick-up columns only where the schema has them, as in the insert.
    if (AktScriptNr >= 96) {
        Setze(Zeilen, W, "AbholName", Lang(Rec.AbholName));
        Setze(Zeilen, W, "AbholAnsprech", Lang(Rec.AbholAnsprech));
        Setze(Zeilen, W, "AbholName3", Lang(Rec.AbholName3));
        Setze(Zeilen, W, "AbholStrasse", Lang(Rec.AbholStrasse));
        Setze(Zeilen, W, "AbholHausNr", Lang(Rec.AbholHausNr));
        Setze(Zeilen, W, "AbholLand", Lang(Rec.AbholLand));
        Setze(Zeilen, W, "AbholPLZ", Lang(Rec.AbholPLZ));
        Setze(Zeilen, W, "AbholOrt", Lang(Rec.AbholOrt));
        Setze(Zeilen, W, "AbholZone", Rec.AbholZone);
        Setze(Zeilen, W, "AbholDatum", Tag(Rec.AbholDatum));
        Setze(Zeilen, W, "AbholZeitVon", Rec.AbholZeitVon);
        Setze(Zeilen, W, "AbholZeitBis", Rec.AbholZeitBis);
        Setze(Zeilen, W, "LieferName3", Lang(Rec.LieferName3));
        Setze(Zeilen, W, "LieferHausNr", Lang(Rec.LieferHausNr));
        Setze(Zeilen, W, "LieferZeitVon", Rec.LieferZeitVon);
        Setze(Zeilen, W, "VersionsInfo", Lang(Rec.VersionsInfo));
        Setze(Zeilen, W, "Bemerkung", Lang(Rec.Bemerkung));
    }
    // Closes the list: the one assignment without a trailing comma, so it has to stay last.
    Zeilen << "ReplId = :ReplId";
    W.insert("ReplId", GetReplId(0));
    // Names of their own, because :AuftrNr and :PaketNr already hold the new values for the Set
    // part. To turn order "A" into "B", :AuftrNr is "B" and :WhereAuftrNr is "A"; with one shared
    // name the old row would not be found.
    W.insert("WhereAuftrNr", AuftrNr);
    W.insert("WherePaketNr", PaketNr);
    try {
        Ausfuehren(QueryLiefern, "Update Liefern\nSet " + Zeilen.join("\n") +
                                     "\nWHERE AuftrNr = :WhereAuftrNr AND PaketNr = :WherePaketNr",
                   W);
    } catch (const EDatabaseError &e) {
        QueryLiefern.Close();
        ErrorBox(e.Message());
    }
}

// Writes the same order and address columns as UpDateLiefern but selects by Nr, so it changes the
// row with that number and not each row of the parcel.
void TDM::UpDateLiefernOhneStatus(int Nr, const TLieferRec1 &Rec)
{
    QStringList Zeilen;
    QVariantMap W;
    OrderSpalten(Rec, Zeilen, W);
    // Ends the list from OrderSpalten without a comma. :Nr can be used directly in the Where part
    // because Nr is not among the columns written.
    Zeilen << "ReplId = :ReplId, NNZahlArt = :NNZahlArt, Waehrung  = :Waehrung, AuftrStation = :AuftrStation, "
              "FaTel = :FaTel, Tour = :Tour";
    W.insert({{"ReplId", GetReplId(0)}, {"NNZahlArt", Rec.NNZahlArt}, {"Waehrung", Rec.Waehrung},
              {"AuftrStation", Rec.AuftrStation}, {"FaTel", Breite(Rec.FaTel, LieferRecBreiten::FaTel)},
              {"Tour", Rec.Tour}, {"Nr", Nr}});
    try {
        Ausfuehren(QueryLiefern, "Update Liefern\nSet " + Zeilen.join("\n") + "\nWhere Nr = :Nr", W);
    } catch (const EDatabaseError &e) {
        QueryLiefern.Close();
        ErrorBox(e.Message());
    }
}

// Sets the status of the row with this number. An error is shown in a message box and the caller
// learns nothing of it.
void TDM::UpDateLiefernAuftrStatus1(int Nr, int AuftrStatus1)
{
    try {
        Ausfuehren(QueryLiefern, "UPDATE Liefern SET AuftrStatus1 = :AuftrStatus1,  ReplID = :ReplId WHERE Nr = :Nr",
                   {{"AuftrStatus1", AuftrStatus1}, {"ReplId", GetReplId(0)}, {"Nr", Nr}});
    } catch (const EDatabaseError &e) {
        QueryLiefern.Close();
        ErrorBox(e.Message());
    }
}

// Unlike UpDateLiefernAuftrStatus1 it works by order and parcel and lets a database error through
// to the caller.
void TDM::SetLiefernAuftrStatus1(const QString &AuftrNr, int PaketNr, int AuftrStatus1)
{
    Oeffne(QueryLiefern, "Select * From Liefern\n" + PaketWhere, Paket(AuftrNr, PaketNr));
    // True only for a parcel that has a row and no time in EZeit yet; a missing row gives false,
    // and the update then simply matches nothing.
    const bool OhneQuittung = !QueryLiefern.IsEmpty() && QueryLiefern.FieldByName("EZeit").AsString().isEmpty();
    QueryLiefern.Close();
    QVariantMap W{{"AuftrStatus1", AuftrStatus1}, {"ReplId", GetReplId(0)}, {"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}};
    QString Sql = "UPDATE Liefern SET AuftrStatus1 = :AuftrStatus1,  ReplId = :ReplId";
    // Fills in today, 12:00 and an empty name only where no time was recorded, so a real delivery
    // time and the name with it are not overwritten.
    if (OhneQuittung) {
        Sql += ", EDatum = :EDatum,\nEZeit = \"12:00\",\nEName = \"\"";
        // Bound only in this branch, because only here does the statement contain :EDatum.
        W.insert("EDatum", Tag(Heute()));
    }
    Ausfuehren(QueryLiefern, Sql + "\n" + PaketWhere, W);
}

bool TDM::SetPaketFahrer(const QString &AuftrNr, int PaketNr, int FahrerNr)
{
    try {
        // Asked before the update, so a parcel that already belongs to this driver counts itself:
        // as the last one at place 7 it moves to 8.
        const int Position = GetLiefernFaReiheNr(FahrerNr);
        Ausfuehren(QueryLiefern,
                   "UpDate Liefern\nSet FahrerNr = :FahrerNr,\nFahrerReiheNr = :Position, \n ReplId = :ReplId\n" +
                       PaketWhere,
                   {{"FahrerNr", FahrerNr}, {"Position", Position}, {"ReplId", GetReplId(0)}, {"AuftrNr", AuftrNr},
                    {"PaketNr", PaketNr}});
        // Says that the statement ran, not that a row was found; a parcel missing from the
        // delivery list gives true as well.
        return true;
    } catch (const EDatabaseError &) {
        QueryLiefern.Close();
        return false;
    }
}

int TDM::GetLiefernFaReiheNr(int FahrerNr)
{
    // Sorted downwards, so the first row holds the driver's highest place. Places 1, 2 and 5 give
    // 6: gaps are not filled. A driver without rows starts at 1.
    Oeffne(QueryLiefern, "Select FahrerReiheNr From Liefern\nWhere FahrerNr = :FahrerNr\nOrder By FahrerReiheNr Desc",
           {{"FahrerNr", FahrerNr}});
    const int Res = QueryLiefern.IsEmpty() ? 1 : QueryLiefern.FieldByName("FahrerReiheNr").AsInteger() + 1;
    QueryLiefern.Close();
    return Res;
}

// ---- addresses ----

bool TDM::LiefernAdrGefunden(const QString &AuftrNr, int PaketNr)
{
    const QString Basis = "SELECT FaName, FaLand, FaPLZ, FaOrt, FaAdr,        FaAnsprech, AuftrBemerkung, AuftrLieferDat,"
                          "        AuftrLieferZeit, AuftrStationVon, AuftrStation  FROM Liefern WHERE AuftrNr = :AuftrNr";
    // Name, place and street must all be filled. NULL is left out too, since a comparison with
    // NULL is not true in SQL.
    const QString Adresse = " AND (FaName <> \"\"      AND FaOrt <> \"\"      AND FaAdr <> \"\")";
    Oeffne(QueryLiefern, Basis + " AND PaketNr = :PaketNr" + Adresse, Paket(AuftrNr, PaketNr));
    // Without an address of its own, the parcel takes one from another parcel of the order. There
    // is no sort order, so with differing addresses it is not fixed which one is used.
    if (QueryLiefern.IsEmpty())
        Oeffne(QueryLiefern, Basis + Adresse, {{"AuftrNr", AuftrNr}});
    if (QueryLiefern.IsEmpty()) {
        QueryLiefern.Close();
        return false;
    }
    auto S = [this](const char *n) { return QueryLiefern.FieldByName(n).AsString(); };
    auto I = [this](const char *n) { return QueryLiefern.FieldByName(n).AsInteger(); };
    // Everything is copied out before the query is closed, because the fields can be read only
    // while the row is open.
    const QDateTime LieferDat = QueryLiefern.FieldByName("AuftrLieferDat").AsDateTime();
    const QString FaName = S("FaName"), FaAnsprech = S("FaAnsprech"), FaAdr = S("FaAdr"), FaLand = S("FaLand"),
                  FaPLZ = S("FaPLZ"), FaOrt = S("FaOrt"), Bemerkung = S("AuftrBemerkung");
    const int Zeit = I("AuftrLieferZeit"), Von = I("AuftrStationVon"), Station = I("AuftrStation");
    QueryLiefern.Close();
    // The date travels as text; without a valid one the text is empty, and the called method then
    // uses today. The call is also made when the parcel had its own address, so that the other
    // parcels of the order are completed.
    FuelleLieferAdressen(AuftrNr, FaName, FaAnsprech, FaAdr, FaLand, FaPLZ, FaOrt, Bemerkung,
                         LieferDat.isValid() ? FmtDatum(LieferDat.date()) : QString(), Zeit, Von, Station);
    return true;
}

void TDM::FuelleLieferAdressen(const QString &AuftrNr, const QString &FaName, const QString &FaAnsprech,
                               const QString &FaAdr, const QString &FaLand, const QString &FaPLZ, const QString &FaOrt,
                               const QString &AuftrBemerkung, const QString &AuftrLieferDat, int AuftrLieferZeit,
                               int AuftrStationVon, int AuftrStation)
{
    namespace B = LieferRecBreiten;
    // An empty or unreadable date text becomes today, so the column always gets a valid day.
    const QDateTime Gelesen = StrToDatumZeit(AuftrLieferDat);
    const QDateTime LieferDat = Gelesen.isValid() ? Tag(Gelesen) : Tag(Heute());
    try {
        // Touches every parcel of the order whose name or place is missing, and no row that has
        // both, so an address already entered is kept. The rows completed this way also get status
        // 1.
        Ausfuehren(TmpQuery,
                   "UPDATE Liefern  SET FaName = :FaName,      FaAdr  = :FaAdr,      FaAnsprech  = :FaAnsprech,"
                   "      FaLand = :FaLand,      FaPLZ  = :FaPLZ,      FaOrt  = :FaOrt,"
                   "      AuftrBemerkung = :AuftrBemerkung,      AuftrLieferDat = :AuftrLieferDat,"
                   "      AuftrLieferZeit = :AuftrLieferZeit,      AuftrStationVon = :AuftrStationVon,"
                   "      AuftrStatus1 = 1,      AuftrStation = :AuftrStation,      ReplID = :ReplId"
                   " WHERE AuftrNr = :AuftrNr AND (FaName IS NULL OR FaName = \"\" OR      FaOrt IS NULL OR FaOrt = \"\")",
                   {{"FaName", Breite(FaName, B::FaName)}, {"FaAdr", Breite(FaAdr, B::FaAdr)},
                    {"FaAnsprech", Breite(FaAnsprech, B::FaAnsprech)}, {"FaLand", Breite(FaLand, B::FaLand)},
                    {"FaPLZ", Breite(FaPLZ, B::FaPlz)}, {"FaOrt", Breite(FaOrt, B::FaOrt)},
                    {"AuftrBemerkung", Breite(AuftrBemerkung, B::AuftrBemerkung)}, {"AuftrLieferDat", LieferDat},
                    {"AuftrLieferZeit", AuftrLieferZeit}, {"AuftrStationVon", AuftrStationVon},
                    {"AuftrStation", AuftrStation}, {"ReplId", GetReplId(0)}, {"AuftrNr", AuftrNr}});
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Fehler bei Adressvervollständigung:", e.Message(), true);
    }
}

bool TDM::LiefernAdrOK(const QString &AuftrNr, int PaketNr)
{
    // False as well when the parcel has no row in the delivery list. The archive is not asked.
    Oeffne(QueryLiefern, "Select FaName, FaOrt, FaAdr From Liefern\n" + PaketWhere, Paket(AuftrNr, PaketNr));
    const bool Res = !QueryLiefern.IsEmpty() && !QueryLiefern.FieldByName("FaName").AsString().isEmpty() &&
                     !QueryLiefern.FieldByName("FaOrt").AsString().isEmpty() &&
                     !QueryLiefern.FieldByName("FaAdr").AsString().isEmpty();
    QueryLiefern.Close();
    return Res;
}

// ---- keeping the tables in order ----

void TDM::RepairLiefern()
{
    // TmpQuery is shared by many methods; if a caller still has it open, the repair is left out
    // rather than replacing the rows being read.
    if (TmpQuery.Active())
        return;
    try {
        // Counts first, so the user is asked only when there is something to delete. NULL needs
        // its own test because "Nr = 0" is not true for it.
        Oeffne(TmpQuery, "SELECT COUNT(*) AS Anzahl FROM Liefern WHERE Nr IS NULL OR Nr = 0");
        const int Anzahl = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Anzahl").AsInteger();
        TmpQuery.Close();
        if (Anzahl > 0 &&
            ShowMessageBox("In der Tabelle Liefern sind ungültige Sätze !\r\nDiese Sätze sollten jetzt gelöscht "
                           "werden.\r\n\r\nSoll ich die Datei jetzt reparieren ?",
                           mtConfirmation, mbYes | mbNo) == mrYes)
            Ausfuehren(TmpQuery, "DELETE FROM Liefern WHERE Nr IS NULL OR Nr = 0");
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Problem bei der Reparatur der Tabelle Liefern:", e.Message(), false);
    }
}

void TDM::MoveLiefern()
{
    // Declared before the transaction and so destroyed after it: the message stays until the
    // transaction has ended, on an error too.
    TWarteMeldung Warten("Auslieferdaten werdern aktualisiert!");
    // Midnight of today as the limit: rows dated yesterday or earlier can move, while today's stay
    // in the list even when they are done.
    const QVariantMap Bis{{"Heute", Tag(Heute())}};
    TSchreibTransaktion Tr(DatabaseTWName);
    // Two ways into the archive: marked as done, or a status of 100 and above without that mark.
    Oeffne(QueryLiefern, "Select * From Liefern\nWhere\n((AuftrLieferDat < :Heute) And (Erledigt = True))\nOr\n"
                         "((AuftrLieferDat < :Heute) And (AuftrStatus1 >= 100))",
           Bis);
    struct TZeile {
        // Kept as QVariant so that a NULL number can still be told from 0 in the loop below.
        QVariant Nr;
        QString AuftrNr;
        int PaketNr;
        bool Erledigt;
    };
    QVector<TZeile> Zeilen;
    // The rows are read completely into memory first, so the query can be closed before the loop
    // writes to the tables and is free for the deletes at the end.
    for (QueryLiefern.First(); !QueryLiefern.Eof(); QueryLiefern.Next())
        Zeilen.push_back({QueryLiefern.FieldByName("Nr").Value(), QueryLiefern.FieldByName("AuftrNr").AsString(),
                          QueryLiefern.FieldByName("PaketNr").AsInteger(),
                          QueryLiefern.FieldByName("Erledigt").AsBoolean()});
    QueryLiefern.Close();

    QVector<int> Archiviert;
    for (const TZeile &z : Zeilen) {
        // A done parcel that never had its delivery inbound scan gets one now.
        if (z.Erledigt && !ThisScanExists(5, z.AuftrNr))
            MakeNewScanDat(z.AuftrNr, 5, z.PaketNr, 1, EigeneStatNr, 0, AktMaNr, Jetzt(), Tag(Heute()), 0, "",
                           GetSubModId(), 0, "", 0, "", 0, 0, 0, false);
        // A row without a number cannot be found again by Nr, so it is neither archived nor
        // deleted here. The scan above has been made up for it all the same.
        if (z.Nr.isNull())
            continue;
        const int Nr = z.Nr.toInt();
        // The number may already be in the archive. Such a row is not copied a second time but
        // still leaves the delivery list.
        Oeffne(QueryAuslief, "Select Nr From AusLief\nWhere Nr = :Nr", {{"Nr", Nr}});
        const bool Da = !QueryAuslief.IsEmpty();
        QueryAuslief.Close();
        if (!Da) {
            // Copies by position, like the way back in HoleLiefernAusAuslief, so the two tables
            // need the same column layout.
            Ausfuehren(QueryAuslief, "Insert Into Auslief\nSelect * From Liefern\nWhere Nr = :Nr", {{"Nr", Nr}});
            // The copy is a new record in Auslief, hence GetReplId(1) although this is an update;
            // without it the row would keep the stamps of the delivery-list row.
            Ausfuehren(QueryAuslief,
                       "UPDATE Auslief SET ReplId = :ReplId , SubModId = :SubModId , KdModId = :KdModId WHERE Nr = :Nr",
                       {{"ReplId", GetReplId(1)}, {"SubModId", GetSubModId()}, {"KdModId", GetKdModId()}, {"Nr", Nr}});
        }
        Archiviert << Nr;
    }
    // Only rows that now stand in the archive leave the delivery list.
    for (int Nr : Archiviert)
        Ausfuehren(QueryLiefern, "DELETE FROM Liefern WHERE Nr = :Nr", {{"Nr", Nr}});
    // Copies, added scans and deletes become valid together. An exception on the way skips this
    // line, so no parcel is deleted from the list without its archive copy.
    Tr.Commit();
}

// ---- queries ----

bool TDM::LiefernExists(const QString &AuftrNr, int PaketNr)
{
    Oeffne(QueryLiefern, "Select Nr From Liefern\n" + PaketWhere, Paket(AuftrNr, PaketNr));
    const bool Res = !QueryLiefern.IsEmpty();
    QueryLiefern.Close();
    return Res;
}

bool TDM::AusliefExists(const QString &AuftrNr, int PaketNr)
{
    Oeffne(QueryAuslief, "Select Nr From Auslief\n" + PaketWhere, Paket(AuftrNr, PaketNr));
    const bool Res = !QueryAuslief.IsEmpty();
    QueryAuslief.Close();
    return Res;
}

bool TDM::LiefernOderAusliefExists(const QString &AuftrNr, int PaketNr)
{
    // The archive is queried only when the delivery list has no such parcel.
    return LiefernExists(AuftrNr, PaketNr) || AusliefExists(AuftrNr, PaketNr);
}

int TDM::GetPaketFahrer(const QString &AuftrNr, int PaketNr)
{
    Oeffne(QueryLiefern, "Select FahrerNr From Liefern\n" + PaketWhere, Paket(AuftrNr, PaketNr));
    // -1 means that the parcel has no row, which differs from 0, a row without a driver.
    const int Res = QueryLiefern.IsEmpty() ? -1 : QueryLiefern.FieldByName("FahrerNr").AsInteger();
    QueryLiefern.Close();
    return Res;
}

int TDM::GetAuslieferPaketAnzahl(const QString &AuftrNr, const QString &FahrerNr)
{
    bool ok = false;
    // The driver number comes as text: " 12 " is read as 12, while an empty text or "12a" gives 0
    // at once without a query.
    const int Fahrer = FahrerNr.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // Counts only the parcels of the order that this driver has not yet delivered.
    Oeffne(QueryLiefern, "Select COUNT(AuftrNr) AS Anzahl From Liefern\nWhere (AuftrNr = :AuftrNr) And\n"
                         "(FahrerNr = :FahrerNr) And\n(Erledigt = False)",
           {{"AuftrNr", AuftrNr}, {"FahrerNr", Fahrer}});
    const int Res = QueryLiefern.IsEmpty() ? 0 : QueryLiefern.FieldByName("Anzahl").AsInteger();
    QueryLiefern.Close();
    return Res;
}

int TDM::GetAuslieferStatus1Anzahl(const QString &FahrerNr, int Flag, int AuftrStatus1)
{
    bool ok = false;
    const int Fahrer = FahrerNr.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // The same count over all orders of the driver, narrowed to one status and one Flag value.
    Oeffne(QueryLiefern, "Select COUNT(AuftrNr) AS Anzahl From Liefern\nWhere (AuftrStatus1 = :AuftrStatus1) And\n"
                         "(FahrerNr = :FahrerNr) And\n(Flag = :Flag) And\n(Erledigt = False)",
           {{"AuftrStatus1", AuftrStatus1}, {"FahrerNr", Fahrer}, {"Flag", Flag}});
    const int Res = QueryLiefern.IsEmpty() ? 0 : QueryLiefern.FieldByName("Anzahl").AsInteger();
    QueryLiefern.Close();
    return Res;
}

QString TDM::GetPaketAnzahl(int PaketNr, int PaketAnzahl)
{
    // Pads to at least two digits and cuts nothing: parcel 3 of 12 gives "03 / 12", and 105 stays
    // "105".
    const auto Zwei = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return Zwei(PaketNr) + " / " + Zwei(PaketAnzahl);
}

// Picks one complete set of dimensions by the lengths alone. For scan kind 5, a LaengeIst of 60
// gives the measured set, and LaengeIst 0 with LaengeCM 50 gives the declared one.
void TDM::GetPaketAbmessungen(int &Laenge, int &Breite, int &Hoehe, int ScanArtNr, const PaketInfoRec &Info)
{
    // Pick-up and line-haul scans always carry the declared dimensions.
    if (ScanArtNr != 1 && ScanArtNr != 2 && (Info.LaengeIst != 0 || Info.LaengeCM <= 0)) {
        // Also taken when neither length is known, so width and height then come from the measured
        // fields as well.
        Laenge = Info.LaengeIst;
        Breite = Info.BreiteIst;
        Hoehe = Info.HoeheIst;
    } else {
        Laenge = Info.LaengeCM;
        Breite = Info.BreiteCM;
        Hoehe = Info.HoeheCM;
    }
}
