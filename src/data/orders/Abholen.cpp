// Pick-up stops of single consignments (table Abholen) and return rows (table
// Retouren).

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/VorgangRec.h"

using namespace SqlRun;

namespace {

// Texts of a stop or return row are cut to 255 characters before they are bound.
QString Lang(const QString &Text) { return Text.left(255); }

// Keeps the day and sets the time to midnight; an invalid date is bound as null.
QVariant Tag(const QDateTime &d) { return d.isValid() ? QVariant(QDateTime(d.date(), QTime(0, 0))) : QVariant(); }

// An hour of the pick-up window as a time of day on the day 0 of the old date
// arithmetic; an hour that is no time of day stays empty.
QVariant Stunde(int h)
{
    // The null carries the date-time type, so the parameter keeps the same type as one with an
    // hour.
    if (h < 0 || h > 23)
        return QVariant(QMetaType::fromType<QDateTime>());
    // Hour 14 becomes 30 December 1899, 14:00; hour 24 was already turned away above.
    return QDateTime(QDate(1899, 12, 30), QTime(h, 0));
}

// The values of one stop, in the order of the insert.
struct TAnfahrt {
    QDateTime Dat;
    int FaNr = 0;
    QString FaName, FaLand, FaPLZ, FaOrt, FaAdr, FaTel, Ansprech, Bemerkung, AuftrNr, Username;
    // Whole hours; Stunde turns them into times when the row is written.
    int ZeitVon = 0, ZeitBis = 0;
    QString SendungsNr; // the consignment whose sub-database the stop belongs to
};

} // namespace

// The common end of both ways to a stop: it takes a number, builds the values and inserts the row.
// A failed insert is only shown, so the callers do not learn of it.
static void SchreibeAnfahrt(TDM &Dm, const TAnfahrt &A)
{
    // Highest number plus one: 41 gives 42. It is used for the first number and handed to the
    // insert as the way to get another. TmpQuery is closed again because the insert runs on the
    // same query.
    const auto Naechste = [&Dm]() {
        Oeffne(Dm.TmpQuery, "SELECT MAX(Nr) AS Nr FROM Abholen");
        const int n = Dm.TmpQuery.IsEmpty() ? 1 : Dm.TmpQuery.FieldByName("Nr").AsInteger() + 1;
        Dm.TmpQuery.Close();
        return n;
    };
    // An error of the number query reaches the caller.
    const int Nr = Naechste();
    // The time is taken once, so that Angelegt and UserTime of the row agree.
    const QDateTime Jetzt_ = Jetzt();
    // Everything but the number is fixed here, before the first attempt. ZeitVon and ZeitBis go
    // through Stunde, so an hour outside 0 to 23 is stored as null.
    QVariantMap W{{"Dat", Tag(A.Dat)},
                  {"FaNr", A.FaNr},
                  {"FaName", Lang(A.FaName)},
                  {"FaLand", Lang(A.FaLand)},
                  {"FaPLZ", Lang(A.FaPLZ)},
                  {"FaOrt", Lang(A.FaOrt)},
                  {"FaAdr", Lang(A.FaAdr)},
                  {"FaTel", Lang(A.FaTel)},
                  {"ZeitVon", Stunde(A.ZeitVon)},
                  {"ZeitBis", Stunde(A.ZeitBis)},
                  {"Ansprech", Lang(A.Ansprech)},
                  {"Bemerkung", Lang(A.Bemerkung)},
                  {"Angelegt", Jetzt_},
                  {"SubModId", Dm.GetSubIdFuerKunde(A.FaNr, A.SendungsNr)},
                  {"KdModId", GetKdModId()},
                  {"ReplId", GetReplId(1)},
                  {"StationsNr", EigeneStatNr},
                  {"AuftrNr", Lang(A.AuftrNr)},
                  {"Username", Lang(A.Username)},
                  {"UserTime", FmtDatumUhrzeit(Jetzt_, Jetzt_).left(30)}};
    // Two workstations may take the same number: the later one takes the next free one.
    const auto Res = NeueNummer::EinfuegenOhneFrage(
        Nr, Dm.TmpQuery,
        [&](int n) {
            // Replaces the number of an earlier attempt in the map; the other values stay the
            // same.
            W.insert("Nr", n);
            Ausfuehren(Dm.TmpQuery,
                       "INSERT INTO Abholen (Nr, Dat, FaNr, FaName, FaLand, FaPLZ, FaOrt, FaAdr,   FaTel, AbholAdrNr, "
                       "FahrerNr, FahrerReiheNr,   ZeitVon, ZeitBis, Erledigt, Ansprech, Flag, Bemerkung,   Angelegt, "
                       "ZuArtId, Art1, Art2, SubModId, KdModId, ReplId,   StationsNr, AuftrNr, Username, UserTime, "
                       "KdBestell) VALUES (:Nr, :Dat, :FaNr, :FaName, :FaLand, :FaPLZ, :FaOrt, :FaAdr, :FaTel, 0, 0, 0, "
                       ":ZeitVon, :ZeitBis, 0, :Ansprech, 0, :Bemerkung, :Angelegt, 0, 0, 0, :SubModId, :KdModId, "
                       ":ReplId, :StationsNr, :AuftrNr, :Username, :UserTime, \"\")",
                       W);
        },
        Naechste, 50);
    // A negative number is the sign that no row could be inserted.
    if (Res.Nr < 0)
        ZeigeFehler("Fehler beim Erstellen der Anfahrt:", Res.LetzterFehler, false);
}

// Offers a stop for the order just handled. Customer numbers below 99000 leave at once without a
// question; from 99000 on the user must answer yes before a row is written.
void TDM::MakeAbholAnfahrt(const TVorgang &V)
{
    // Only for a sender handled for another station.
    if (V.FaNr < 99000)
        return;
    if (ShowMessageBox("Soll jetzt eine Anfahrt im Fahrermanifest Abholen erstellt werden ?", mtConfirmation,
                       mbYes | mbNo) != mrYes) {
        // Only where EigeneStatNr is 330 does a refusal leave a line in the log.
        if (EigeneStatNr == 330)
            WriteProtokoll("Erstellen Abholung abgelehnt für für Auftrag " + V.AuftrNr);
        return;
    }
    TAnfahrt A;
    A.Dat = V.DatumAv;
    A.FaNr = V.FaNr;
    A.FaName = V.AbholName;
    A.FaLand = V.Land;
    A.FaPLZ = V.PLZ;
    A.FaOrt = V.Ort;
    A.FaAdr = V.Adresse;
    A.FaTel = V.AbholTel;
    A.ZeitVon = V.ZeitVon;
    A.ZeitBis = V.ZeitBis;
    A.Ansprech = V.Ansprech;
    A.Bemerkung = V.AbholAnweisung;
    A.AuftrNr = V.AuftrNr;
    // Here the order number serves twice: as the stored AuftrNr above and as the key to the
    // sub-database.
    A.SendungsNr = V.AuftrNr;
    // Fills Username from the employee number of the order, so the row names that employee and not
    // necessarily the one at the screen.
    GetMaName(V.MaNr, A.Username);
    SchreibeAnfahrt(*this, A);
}

// Builds a stop from an import record without asking and without the limit of 99000, so the caller
// decides which records get one.
void TDM::MakeAbholAnfahrtAusImport(const TLieferRec1 &Rec)
{
    TAnfahrt A;
    A.Dat = Rec.AbholDatum;
    A.FaNr = Rec.KundenNr;
    A.FaName = Rec.AbholName;
    A.FaLand = Rec.AbholLand;
    A.FaPLZ = Rec.AbholPLZ;
    A.FaOrt = Rec.AbholOrt;
    A.FaAdr = Rec.AbholStrasse;
    A.FaTel = Rec.AbholTel;
    A.ZeitVon = Rec.AbholZeitVon;
    A.ZeitBis = Rec.AbholZeitBis;
    A.Ansprech = Rec.AbholAnsprech;
    A.Bemerkung = Rec.AbholBemerkung;
    A.Username = "Import Kundenmodul";
    // The stop stays without an order number, but belongs to the record's sub-database.
    A.SendungsNr = Rec.AuftrNr;
    SchreibeAnfahrt(*this, A);
}

// Adds one return row with ScanReady fixed at 1 and gives back the result of ExecSQL. RefVS passes
// through RetoureToAuftrNr before it is cut, so the row holds the converted number, while AuftrNr
// is stored as given.
bool TDM::MakeRetoure(int ScanArtNr, const QString &AuftrNr, int Paket_Nr, int Paket_ZustandNr, int Status,
                      int ScanFiliale, int Scan_MaNr, int Scan_BeNr, const QDateTime &ScanDatumZeit,
                      const QString &EName, const QString &RefVS)
{
    return ExecSQL("INSERT INTO Retouren  (ScanArtNr, AuftrNr, Paket_Nr, Paket_ZustandNr, ScanFiliale  ,Scan_MaNr, "
                   "Scan_BeNr, ScanDatumZeit, Status, ScanReady  ,EName, RefVS)  VALUES (:ScanArtNr, :AuftrNr, "
                   ":Paket_Nr, :Paket_ZustandNr, :ScanFiliale, :Scan_MaNr, :Scan_BeNr, :ScanDatumZeit, :Status, 1, "
                   ":EName, :RefVS )",
                   "Problem beim Anlegen einer Retoure", &TmpQuery, false,
                   {{"ScanArtNr", ScanArtNr}, {"AuftrNr", Lang(AuftrNr)}, {"Paket_Nr", Paket_Nr},
                    {"Paket_ZustandNr", Paket_ZustandNr}, {"ScanFiliale", ScanFiliale}, {"Scan_MaNr", Scan_MaNr},
                    {"Scan_BeNr", Scan_BeNr}, {"ScanDatumZeit", ScanDatumZeit}, {"Status", Status},
                    {"EName", EName.left(50)}, {"RefVS", Lang(RetoureToAuftrNr(RefVS))}});
}

// True from one return row on. False can also mean that the query failed, so it does not prove
// that there is none.
bool TDM::ExistsRetoure(const QString &AuftrNr)
{
    if (!ExecSQL("SELECT COUNT(AuftrNr) AS Anzahl  FROM Retouren WHERE AuftrNr = :AuftrNr", "", &TmpQuery, true,
                 {{"AuftrNr", AuftrNr}}))
        return false;
    // A COUNT delivers a row even when nothing matches, so the number in it has to be tested as
    // well.
    const bool Res = !TmpQuery.IsEmpty() && TmpQuery.FieldByName("Anzahl").AsInteger() >= 1;
    TmpQuery.Close();
    return Res;
}

// Finds the station name through the station number at the front of an order number. The result is
// empty for a number that does not begin that way, for an unknown station and for a failed query.
QString TDM::GetStatNameEx(const QString &AuftrNr)
{
    bool ok = false;
    // The first four characters are the station: 0123 at the front gives 123. Letters among them
    // or 0000 end the search.
    const int n = RetoureToAuftrNr(AuftrNr).left(4).toInt(&ok);
    if (!ok || n <= 0)
        return {};
    if (!ExecSQL("SELECT StatName FROM Station  WHERE StatNr = :StatNr", "", &TmpQuery, true, {{"StatNr", n}}))
        return {};
    const QString Res = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName("StatName").AsString();
    TmpQuery.Close();
    return Res;
}
