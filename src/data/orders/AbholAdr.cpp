// Pick-up addresses: the AbholAdr row beside an order of another station or a
// forwarded pick-up, and the completion of an address from the customer row.

#include "data/SqlRun.h"
#include "data/orders/VorgangStore.h"
#include "records/VorgangRec.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/Kuriere.h"

using namespace SqlRun;
using namespace VorgangStore;

// Turns an empty or unreadable date into the program's null date at midnight, so that the records
// get a valid date in either case.
static QDateTime DatumOderNull(const TField &F)
{
    const QDateTime d = F.AsDateTime();
    return d.isValid() ? d : QDateTime(GetNullDatum(), QTime(0, 0));
}

// Overwrites the pick-up fields of V from the stored row. Without a row V stays exactly as the
// caller passed it, since nothing is cleared first. A database error is not caught here and
// reaches the caller.
void TDM::GetTVorgangAbholAdr(const QString &AuftrNr, TVorgang &V)
{
    TQuery &Q = QueryAbholAdr;
    Oeffne(Q, "SELECT * FROM AbholAdr WHERE VScheinNr = :VScheinNr", {{"VScheinNr", AuftrNr}});
    if (Q.IsEmpty())
        return;
    // The texts are cut to the same widths that SchreibeAbholAdresseAusVRec uses when it writes
    // them back.
    V.AbholName = Q.FieldByName("Name").AsString().left(50);
    V.Ansprech = Q.FieldByName("Ansprech").AsString().left(30);
    V.Adresse = Q.FieldByName("Adresse").AsString().left(60);
    V.Land = Q.FieldByName("Land").AsString();
    V.PLZ = Q.FieldByName("PLZ").AsString();
    V.Ort = Q.FieldByName("Ort").AsString();
    V.DatumAv = DatumOderNull(Q.FieldByName("DatumAv"));
    V.ZeitVon = Q.FieldByName("ZeitVon").AsInteger();
    V.ZeitBis = Q.FieldByName("ZeitBis").AsInteger();
    V.QOVStation = Q.FieldByName("QOVStation").AsInteger();
    V.TxAbholStation = Q.FieldByName("TxAbholStation").AsString();
    V.AbholTel = Q.FieldByName("AbholTel").AsString().left(20);
    V.AbholAnweisung = Q.FieldByName("AbholAnweisung").AsString().left(40);
    V.AbholKurier = Q.FieldByName("AbholKurier").AsInteger();
    // A negative courier together with a station number is brought to the one value KurierQov;
    // without a station the negative value stays as stored.
    if (V.AbholKurier < 0 && V.QOVStation > 0)
        V.AbholKurier = KurierQov;
    // Both columns must be present before either is read; in a table that lacks one of them, the
    // two fields of V keep their values.
    if (Q.FindField("Name3") && Q.FindField("HausNr")) {
        V.AbholName3 = Q.FieldByName("Name3").AsString();
        V.AbholHausNr = Q.FieldByName("HausNr").AsString();
    }
}

// Unlike GetTVorgangAbholAdr this clears the record first, so after false the caller holds a
// cleared address and nothing from an earlier order. The texts are taken at full length, and
// remark and user stamp are read as well.
bool TDM::GetTAbholAdr(const QString &AuftrNr, TAbholAdr &A)
{
    ClearTAbholAdr(A);
    TQuery &Q = QueryAbholAdr;
    Oeffne(Q, "SELECT * FROM AbholAdr WHERE VScheinNr = :VScheinNr", {{"VScheinNr", AuftrNr}});
    if (Q.IsEmpty())
        return false;
    A.Name = Q.FieldByName("Name").AsString();
    A.Ansprech = Q.FieldByName("Ansprech").AsString();
    A.Adresse = Q.FieldByName("Adresse").AsString();
    A.Land = Q.FieldByName("Land").AsString();
    A.PLZ = Q.FieldByName("PLZ").AsString();
    A.Ort = Q.FieldByName("Ort").AsString();
    A.DatumAv = DatumOderNull(Q.FieldByName("DatumAv"));
    A.ZeitVon = Q.FieldByName("ZeitVon").AsInteger();
    A.ZeitBis = Q.FieldByName("ZeitBis").AsInteger();
    A.QOVStation = Q.FieldByName("QOVStation").AsInteger();
    A.Bemerkung = Q.FieldByName("Bemerkung").AsString();
    A.AbholAnweisung = Q.FieldByName("AbholAnweisung").AsString();
    A.AbholTel = Q.FieldByName("AbholTel").AsString();
    A.UserName = Q.FieldByName("UserName").AsString();
    // The time of the last change is stored as text. If it cannot be read as a date, UserTime
    // keeps the value that ClearTAbholAdr gave it.
    const QDateTime t = StrToDatumZeit(Q.FieldByName("UserTime").AsString());
    if (t.isValid())
        A.UserTime = t;
    A.AbholKurier = Q.FieldByName("AbholKurier").AsInteger();
    if (A.AbholKurier < 0 && A.QOVStation > 0)
        A.AbholKurier = KurierQov;
    A.TxAbholStation = Q.FieldByName("TxAbholStation").AsString();
    if (Q.FindField("Name3") && Q.FindField("HausNr")) {
        A.Name3 = Q.FieldByName("Name3").AsString();
        A.HausNr = Q.FieldByName("HausNr").AsString();
    }
    return true;
}

// Stores the pick-up fields of V as the AbholAdr row of its order: an insert when there is none,
// otherwise an update. A blank order number counts as done, with nothing written. A database error
// is shown and gives false. Stempel adds the replication columns.
bool TDM::SchreibeAbholAdresseAusVRec(const TVorgang &V, bool Stempel)
{
    if (V.AuftrNr.trimmed().isEmpty())
        return true;
    TQuery &Q = QueryAbholAdr;
    try {
        // Only the existence of the row matters here; it chooses between the two statements below.
        OeffneRoh(Q, "Select VScheinNr from AbholAdr\nWhere VScheinNr = :VScheinNr", {{"VScheinNr", V.AuftrNr}});
        const bool Da = !Q.IsEmpty();
        Q.Close();
        // One set of values serves both statements, so each key must match a parameter name in the
        // insert and in the update. Bemerkung is written empty on an update too, which replaces a
        // remark already in the row.
        QVariantMap W{{"VScheinNr", V.AuftrNr},
                      {"AdressArt", 2},
                      {"Name", V.AbholName.left(50)},
                      {"Ansprech", V.Ansprech.left(30)},
                      {"Adresse", V.Adresse.left(60)},
                      {"Land", V.Land},
                      {"Plz", V.PLZ},
                      {"Ort", V.Ort},
                      {"DatumAv", QDateTime(V.DatumAv.date(), QTime(0, 0))}, // the date alone
                      {"ZeitVon", V.ZeitVon},
                      {"ZeitBis", V.ZeitBis},
                      {"QOVStation", V.QOVStation},
                      {"TxAbholStation", V.TxAbholStation},
                      {"Bemerkung", QString("")},
                      {"AbholTel", V.AbholTel.left(20)},
                      {"AbholAnweisung", V.AbholAnweisung.left(40)},
                      {"AbholKurier", V.AbholKurier},
                      {"UserName", AktMaName},
                      {"UserTime", FmtDatumUhrzeit(Jetzt(), Jetzt())},
                      {"Name3", V.AbholName3},
                      {"HausNr", V.AbholHausNr}};
        QString Sql;
        if (!Da) {
            // Column list and value list are left open on purpose: the stamp columns may still
            // follow, and both brackets are closed after that.
            Sql = "INSERT INTO AbholAdr (VScheinNr, AdressArt, Name, Ansprech, Adresse, Land, Plz, Ort, DatumAv, ZeitVon, "
                  "ZeitBis, QOVStation, TxAbholStation, Bemerkung, AbholTel, AbholAnweisung, AbholKurier, UserName, "
                  "UserTime, Name3, HausNr ";
            QString Werte = "VALUES (:VScheinNr, :AdressArt, :Name, :Ansprech, :Adresse, :Land, :Plz, :Ort, :DatumAv, "
                            ":ZeitVon, :ZeitBis, :QOVStation, :TxAbholStation, :Bemerkung, :AbholTel, :AbholAnweisung, "
                            ":AbholKurier, :UserName, :UserTime, :Name3, :HausNr";
            if (Stempel) {
                // The sub-database of the order's own row, else the current one;
                // a failed read is reported below with the write.
                int SubId = GetSubModId();
                // The address must land in the same sub-database as its order, so the order's own
                // row outranks the current sub-database. The read uses TmpQuery and leaves Q to
                // the write.
                Oeffne(TmpQuery, "SELECT SubModId FROM Vorgang WHERE AuftrNr = :AuftrNr", {{"AuftrNr", V.AuftrNr}});
                if (!TmpQuery.IsEmpty())
                    SubId = TmpQuery.FieldByName("SubModId").AsInteger();
                TmpQuery.Close();
                Sql += ", ReplId, SubModId, KdModId";
                Werte += ", :ReplId, :SubModId, :KdModId";
                W.insert({{"ReplId", GetReplId(1)}, {"SubModId", SubId}, {"KdModId", GetKdModId()}});
            }
            Sql += ")\n" + Werte + ")";
        } else {
            Sql = "UPDATE AbholAdr \nSET VScheinNr = :VScheinNr,  AdressArt = :AdressArt,  Name = :Name, "
                  " Ansprech = :Ansprech,  Adresse = :Adresse,  Land = :Land,  PLZ = :Plz,  Ort = :Ort, "
                  " DatumAV = :DatumAv,  ZeitVon = :ZeitVon,  ZeitBis = :ZeitBis,  QOVStation = :QOVStation, "
                  " TxAbholStation = :TxAbholStation,  AbholTel = :AbholTel,  AbholAnweisung = :AbholAnweisung, "
                  " Bemerkung = :Bemerkung,  AbholKurier = :AbholKurier,  UserName = :UserName, "
                  " UserTime = :UserTime,  Name3 = :Name3,  HausNr = :HausNr";
            if (Stempel) {
                // An update renews only ReplId; SubModId and KdModId keep what the insert gave the
                // row.
                Sql += ", ReplId = :ReplId";
                W.insert("ReplId", GetReplId(0));
            }
            // The key gets a second parameter name here, because :VScheinNr already stands in the
            // SET part.
            Sql += "\nWHERE VScheinNr = :VScheinNr_";
            W.insert("VScheinNr_", V.AuftrNr);
        }
        Ausfuehren(Q, Sql, W);
        Q.Close();
        return true;
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return false;
    }
}

// False means that no row was found or that the query failed; the error is neither shown nor
// passed on.
bool TDM::AbholAdrExists(const QString &AuftrNr)
{
    try {
        Oeffne(QueryAbholAdr, "SELECT VScheinNr FROM AbholAdr \nWHERE VScheinNr = :VScheinNr", {{"VScheinNr", AuftrNr}});
        const bool Res = !QueryAbholAdr.IsEmpty();
        QueryAbholAdr.Close();
        return Res;
    } catch (...) {
        return false;
    }
}

// Removes the address of an order; an order without one counts as success. With Stempel the
// deletion is also recorded together with the sub-database of the row.
bool TDM::LoescheAbholAdresse(const QString &AuftrNr, bool Stempel)
{
    if (!AbholAdrExists(AuftrNr))
        return true;
    // The same condition as text, for the record of the deletion; the statements below bind the
    // number as a parameter instead.
    const QString Bedingung = "WHERE VScheinNr = " + Literal(AuftrNr);
    TQuery &Q = QueryAbholAdr;
    try {
        // The sub-database has to be read before the delete, as it is gone with the row
        // afterwards.
        OeffneRoh(Q, "SELECT SubModId FROM AbholAdr WHERE VScheinNr = :VScheinNr", {{"VScheinNr", AuftrNr}});
        // The row can have disappeared since the check above, for example through another
        // workstation.
        if (Q.IsEmpty()) {
            Q.Close();
            return true;
        }
        const int SubId = Q.FieldByName("SubModId").AsInteger();
        Q.Close();
        // A failing delete raises an error and skips the record below, so no deletion is recorded
        // that did not happen.
        Ausfuehren(Q, "DELETE FROM AbholAdr WHERE VScheinNr = :VScheinNr", {{"VScheinNr", AuftrNr}});
        if (Stempel)
            InsertDeletedSubModId(&QueryDeleted, "AbholAdr", Bedingung, SubId);
        return true;
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return false;
    }
}

// Completes the delivery address (Liefer) or the pick-up address of V from the customer row FaNr
// and then sets the matching courier. Fields that already hold text are kept. A database error is
// shown, and fields filled until then stay filled.
void TDM::SchreibeLiefAdrOderAbholAdrAusFirmen(TVorgang &V, bool Liefer)
{
    const QString &Ziel = Liefer ? V.LiefName : V.AbholName;
    // Work is needed when the customer name is blank, or when IstFremdAuftrag holds for the order
    // and the name of the wanted address is blank. In other cases V, courier included, stays
    // untouched.
    if (!(V.FaName.trimmed().isEmpty() || (IstFremdAuftrag(V.SendArtNr, V.FaNr) && Ziel.trimmed().isEmpty())))
        return;
    try {
        OeffneRoh(TmpQuery, "SELECT FaName, FaName2, FaAdrStrasse, FaAdrLand, FaAdrPLZ, FaAdrOrt,  FaTelefon FROM Firmen "
                            "WHERE FaNr = :FaNr",
                  {{"FaNr", V.FaNr}});
        // An unknown customer number ends the run before the courier is set.
        if (TmpQuery.IsEmpty()) {
            TmpQuery.Close();
            return;
        }
        // Fills blank fields only; a width of 0 means uncut. An existing LiefOrt stays, while a
        // blank LiefTel takes the first 20 characters of FaTelefon.
        auto Fuelle = [](QString &Feld, const QString &Wert, int Breite) {
            if (Feld.trimmed().isEmpty())
                Feld = Breite > 0 ? Wert.left(Breite) : Wert;
        };
        auto S = [this](const char *Name) { return TmpQuery.FieldByName(Name).AsString(); };
        Fuelle(V.FaName, S("FaName"), 30);
        if (Liefer) {
            Fuelle(V.LiefName, S("FaName"), 50);
            Fuelle(V.LiefAnsprech, S("FaName2"), 30);
            Fuelle(V.LiefAdr, S("FaAdrStrasse"), 60);
            Fuelle(V.LiefLand, S("FaAdrLand"), 0);
            Fuelle(V.LiefPlz, S("FaAdrPLZ"), 0);
            Fuelle(V.LiefOrt, S("FaAdrOrt"), 0);
            Fuelle(V.LiefTel, S("FaTelefon"), 20);
        } else {
            Fuelle(V.AbholName, S("FaName"), 50);
            Fuelle(V.Ansprech, S("FaName2"), 30);
            Fuelle(V.Adresse, S("FaAdrStrasse"), 60);
            Fuelle(V.Land, S("FaAdrLand"), 0);
            Fuelle(V.PLZ, S("FaAdrPLZ"), 0);
            Fuelle(V.Ort, S("FaAdrOrt"), 0);
            Fuelle(V.AbholTel, S("FaTelefon"), 20);
        }
        TmpQuery.Close();
        // The courier comes last because it is looked up by country and postcode, which may only
        // just have been filled in. It replaces the one V had before.
        if (Liefer)
            V.KurierId = GetErstenKurier(GetKuriereFuerPlz(V.LiefLand, V.LiefPlz));
        else
            V.AbholKurier = GetErstenKurier(GetKuriereFuerPlz(V.Land, V.PLZ));
    } catch (const EDatabaseError &e) {
        ShowMessageBox(e.Message(), mtError, mbCancel);
    }
}
