// The pick-up trips of table Abholen as the pick-up board changes them, the
// driver's print selection, the lists of earlier days and the day's regular
// pick-ups.

#include "data/SqlRun.h"
#include "data/orders/SchreibHilfen.h"

#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "records/AbholRec.h"

using namespace SqlRun;

namespace {

QDateTime Tagesbeginn(const QDate &Tag) { return QDateTime(Tag, QTime(0, 0)); }

// The bound range of one day on Abholen.Dat.
const char *const EinTag = "Dat >= :TagVon AND Dat < :TagBis";

void SetzeTag(QVariantMap &W, const QDate &Tag)
{
    W.insert("TagVon", Tagesbeginn(Tag));
    W.insert("TagBis", Tagesbeginn(Tag.addDays(1)));
}

// A station account's trips go without replication stamp.
int Stempel(const TManAbholRec &R) { return R.FaNr > 98999 ? 0 : GetReplId(0); }

QVariant Zeit(const QDateTime &d) { return AbholZeitpunkt(d.isValid() ? d.time() : QTime(0, 0)); }

QVariant TextOderNull(const QString &T, bool Null) { return Null ? QVariant(QMetaType::fromType<QString>()) : QVariant(T); }

int NaechsteNr(TQuery &Q)
{
    Oeffne(Q, "SELECT MAX(Nr) AS Res FROM Abholen");
    const int n = Q.IsEmpty() ? 1 : Q.FieldByName("Res").AsInteger() + 1;
    Q.Close();
    return n;
}

// An update that names its row: no row changed means the row was changed elsewhere.
TDM::TAbholSchreiben Schreibe(TQuery &Q, const QString &Sql, const QVariantMap &W, const QString &Fehlertext)
{
    try {
        Ausfuehren(Q, Sql, W);
        const int Zeilen = Q.RowsAffected();
        Q.Close();
        return Zeilen > 0 ? TDM::TAbholSchreiben::Ok : TDM::TAbholSchreiben::Inzwischen;
    } catch (const EDatabaseError &e) {
        Q.Close();
        ZeigeFehler(Fehlertext, e.Message(), false);
        return TDM::TAbholSchreiben::Fehler;
    }
}

} // namespace

// ---------------------------------------------------------------- trips of the board

int TDM::NeueAbholung(const TManAbholRec &R, bool Taeglich)
{
    auto Q = EigeneQuery(*this);
    const auto Naechste = [&Q] { return NaechsteNr(*Q); };
    int Nr = Naechste();
    QVariantMap W{{"Dat", Tagesbeginn(R.Dat.date())},
                  {"FaNr", R.FaNr},
                  {"FaName", R.FaName},
                  {"FaLand", R.FaLand},
                  {"FaPLZ", R.FaPLZ},
                  {"FaOrt", R.FaOrt},
                  {"FaAdr", R.FaAdr},
                  {"FaTel", Taeglich ? EntferneLeerzeichen(R.FaTel) : R.FaTel},
                  {"AbholAdrNr", R.AbholAdrNr},
                  {"FahrerNr", R.FahrerNr},
                  {"FahrerReiheNr", R.FahrerReiheNr},
                  {"AuftrNr", TextOderNull(R.AuftrNr, Taeglich)},
                  {"ZeitVon", Zeit(R.ZeitVon)},
                  {"ZeitBis", Zeit(R.ZeitBis)},
                  {"Erledigt", R.Erledigt ? 1 : 0},
                  {"Ansprech", R.Ansprech},
                  {"Bemerkung", TextOderNull(R.Bemerkung, Taeglich)},
                  {"Angelegt", Jetzt()},
                  {"ZuArtId", R.ZuArtId},
                  {"SubModID", GetSubModId()},
                  {"KdModID", GetKdModId()},
                  {"ReplID", GetReplId(1)}};
    // another workstation may take the number meanwhile: then the next free one
    const auto Res = NeueNummer::EinfuegenOhneFrage(
        Nr, *Q,
        [&](int n) {
            W.insert("Nr", n);
            Ausfuehren(*Q,
                       "INSERT INTO Abholen (  Nr, Dat, FaNr, FaName, FaLand, FaPLZ, FaOrt, FaAdr  ,FaTel, AbholAdrNr, "
                       "FahrerNr, FahrerReiheNr, AuftrNr  ,ZeitVon, ZeitBis, Erledigt, Ansprech, Bemerkung  ,Angelegt, "
                       "ZuArtId, SubModID, KdModID, ReplID  ,KdBestell)  VALUES (:Nr, :Dat, :FaNr, :FaName, :FaLand, "
                       ":FaPLZ, :FaOrt, :FaAdr, :FaTel, :AbholAdrNr, :FahrerNr, :FahrerReiheNr, :AuftrNr, :ZeitVon, "
                       ":ZeitBis, :Erledigt, :Ansprech, :Bemerkung, :Angelegt, :ZuArtId, :SubModID, :KdModID, :ReplID, "
                       "\"\")",
                       W);
        },
        Naechste, 50);
    Q->Close();
    if (Res.Nr < 0)
        throw EDatabaseError(Res.LetzterFehler);
    return Res.Nr;
}

TDM::TAbholSchreiben TDM::ZuweiseAbholung(const TManAbholRec &R, int Fahrer)
{
    int Position = 0;
    if (Fahrer != 0) {
        // after the driver's last trip of any day
        try {
            Oeffne(TmpQuery, "SELECT MAX(FahrerReiheNr) AS Res  FROM Abholen  WHERE FahrerNr = :Fahrer",
                   {{"Fahrer", Fahrer}});
            Position = (TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Res").AsInteger()) + 1;
            TmpQuery.Close();
        } catch (const EDatabaseError &e) {
            TmpQuery.Close();
            ZeigeFehler("Suche freien Sorteintrag", e.Message(), false);
            Position = 0;
        }
    }
    return Schreibe(TmpQuery,
                    "UPDATE Abholen  SET FahrerNr = :Fahrer    ,FahrerReiheNr = :Position    ,ReplID = :Stempel "
                    "WHERE Nr = :Nr AND FahrerNr = :AlterFahrer AND (Erledigt = 0 OR Erledigt IS NULL)",
                    {{"Fahrer", Fahrer},
                     {"Position", Position},
                     {"Stempel", Stempel(R)},
                     {"Nr", R.Nr},
                     {"AlterFahrer", R.FahrerNr}},
                    "Zuweisen einer Abholung");
}

TDM::TAbholSchreiben TDM::SetzeAbholErledigt(const TManAbholRec &R, bool Erledigt)
{
    return Schreibe(TmpQuery,
                    "UPDATE Abholen  SET Erledigt = :Erledigt    ,ReplID = :Stempel WHERE Nr = :Nr AND FahrerNr = :Fahrer",
                    {{"Erledigt", Erledigt ? 1 : 0}, {"Stempel", GetReplId(0)}, {"Nr", R.Nr}, {"Fahrer", R.FahrerNr}},
                    "Status ändern");
}

TDM::TAbholSchreiben TDM::AendereAbholung(const TManAbholRec &Alt, const TManAbholRec &Neu)
{
    return Schreibe(TmpQuery,
                    "UPDATE Abholen  SET Dat = :Dat, FaNr = :FaNr, AuftrNr = :AuftrNr, FaName = :FaName, "
                    "FaLand = :FaLand, FaPLZ = :FaPLZ, FaOrt = :FaOrt, FaAdr = :FaAdr, FaTel = :FaTel, "
                    "AbholAdrNr = :AbholAdrNr, ZeitVon = :ZeitVon, ZeitBis = :ZeitBis, Ansprech = :Ansprech, "
                    "Bemerkung = :Bemerkung, ZuArtId = :ZuArtId, SubModID = :SubModID, KdModID = :KdModID, "
                    "ReplID = :ReplID WHERE Nr = :Nr AND FahrerNr = :Fahrer",
                    {{"Dat", Tagesbeginn(Neu.Dat.date())},
                     {"FaNr", Neu.FaNr},
                     {"AuftrNr", Neu.AuftrNr},
                     {"FaName", Neu.FaName},
                     {"FaLand", Neu.FaLand},
                     {"FaPLZ", Neu.FaPLZ},
                     {"FaOrt", Neu.FaOrt},
                     {"FaAdr", Neu.FaAdr},
                     {"FaTel", Neu.FaTel},
                     {"AbholAdrNr", Neu.AbholAdrNr},
                     {"ZeitVon", Zeit(Neu.ZeitVon)},
                     {"ZeitBis", Zeit(Neu.ZeitBis)},
                     {"Ansprech", Neu.Ansprech},
                     {"Bemerkung", Neu.Bemerkung},
                     {"ZuArtId", Neu.ZuArtId},
                     {"SubModID", GetSubModId()},
                     {"KdModID", GetKdModId()},
                     {"ReplID", GetReplId(0)},
                     {"Nr", Alt.Nr},
                     {"Fahrer", Alt.FahrerNr}},
                    "Anfahrt ändern");
}

TDM::TAbholSchreiben TDM::TauscheAbholReihenfolge(const TManAbholRec &R, bool Hoch, const QDate &Tag)
{
    QVariantMap W{{"Fahrer", R.FahrerNr}, {"Position", R.FahrerReiheNr}};
    SetzeTag(W, Tag);
    int NachbarNr = 0, NachbarPosition = 0;
    try {
        Oeffne(TmpQuery,
               QString("SELECT Nr, FahrerReiheNr  FROM Abholen  WHERE FahrerNr = :Fahrer AND   ") + EinTag +
                   " AND   FahrerReiheNR " + (Hoch ? "<" : ">") + " :Position ORDER BY FahrerReiheNr " +
                   (Hoch ? "DESC" : "ASC"),
               W);
        if (!TmpQuery.IsEmpty()) {
            NachbarNr = TmpQuery.FieldByName("Nr").AsInteger();
            NachbarPosition = TmpQuery.FieldByName("FahrerReiheNr").AsInteger();
        }
        TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Suche nächste Fahrt", e.Message(), false);
        return TAbholSchreiben::Fehler;
    }
    if (NachbarNr == 0)
        return TAbholSchreiben::Nichts;
    W.insert({{"Nr", R.Nr},
              {"NachbarNr", NachbarNr},
              {"NachbarPosition", NachbarPosition},
              {"Stempel", Stempel(R)}});
    try {
        // both trips change places, or neither when one was changed meanwhile
        TTransaction T(DatabaseTWName);
        Ausfuehren(TmpQuery,
                   QString("UPDATE Abholen  SET FahrerReiheNR = CASE WHEN NR = :Nr THEN :NachbarPosition WHEN Nr = "
                           ":NachbarNr THEN :Position ELSE 0 END ,ReplID = :Stempel WHERE FahrerNr = :Fahrer AND ") +
                       EinTag +
                       " AND ((Nr = :Nr AND FahrerReiheNr = :Position) OR (Nr = :NachbarNr AND FahrerReiheNr = "
                       ":NachbarPosition))",
                   W);
        const int Zeilen = TmpQuery.RowsAffected();
        TmpQuery.Close();
        if (Zeilen != 2)
            return TAbholSchreiben::Inzwischen;
        T.Commit();
        return TAbholSchreiben::Ok;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Ändere Reihenfolge", e.Message(), false);
        return TAbholSchreiben::Fehler;
    }
}

TDM::TAbholSchreiben TDM::LoescheAbholung(const TManAbholRec &R)
{
    // the trip's own day; the record for replication names it as the board does
    const QString Bedingung = "WHERE Dat = \"" + DatumToStr(R.Dat.date()) + "\" AND FaNr = " + QString::number(R.FaNr) +
                              " AND Nr = " + QString::number(R.Nr);
    QVariantMap W{{"FaNr", R.FaNr}, {"Nr", R.Nr}, {"Fahrer", R.FahrerNr}};
    SetzeTag(W, R.Dat.date());
    const int SubId = IsReplAussenstelle() ? GetSubIdFuerKunde(R.FaNr, R.AuftrNr) : 0;
    try {
        TTransaction T(DatabaseTWName);
        Ausfuehren(TmpQuery,
                   QString("DELETE FROM Abholen WHERE ") + EinTag +
                       " AND FaNr = :FaNr AND Nr = :Nr AND FahrerNr = :Fahrer",
                   W);
        const int Zeilen = TmpQuery.RowsAffected();
        TmpQuery.Close();
        if (Zeilen < 1)
            return TAbholSchreiben::Inzwischen;
        if (IsReplAussenstelle())
            SchreibeDeletedSubModId(QueryDeleted, "Abholen", Bedingung, SubId);
        T.Commit();
        return TAbholSchreiben::Ok;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Lösche Anfahrt", e.Message(), false);
        return TAbholSchreiben::Fehler;
    }
}

bool TDM::SucheAbholDruck(TQuery &Q, int FahrerNr, const QDate &Tag)
{
    QVariantMap W{{"Fahrer", FahrerNr}};
    SetzeTag(W, Tag);
    Oeffne(Q,
           QString("Select Abholen.FahrerNr, Abholen.FahrerReiheNr, Abholen.FaName, Abholen.Ansprech, Abholen.Flag,\n"
                   "Abholen.Erledigt, Abholen.ZeitVon, Abholen.ZeitBis, Abholen.FaTel, Abholen.Dat, Abholen.FaAdr,\n"
                   "Abholen.Bemerkung, Abholen.ZuArtId,\n"
                   "Abholen.FaLand + \" - \" + Abholen.FaPLZ + \"  \" + Abholen.FaOrt AS PLZOrt\n"
                   "From Abholen Where\n"
                   "(FahrerNr = :Fahrer) And\n"
                   "(Abholen.Erledigt = False) And\n(Abholen.") +
               EinTag + ")\nOrder By FahrerReiheNr",
           W);
    return !Q.IsEmpty();
}

// ---------------------------------------------------------------- earlier days

QString TDM::ManifestListSql(bool Warteschlange)
{
    const QString Spalten = "SELECT A.FahrerNr, A.FahrerReiheNr, A.FaName, A.Ansprech, A.Flag, A.Angelegt, "
                            "A.Erledigt, A.ZeitVon, A.ZeitBis, A.FaTel, A.Bemerkung, A.Dat, A.FaAdr, "
                            "A.FaLand + \" - \" + A.FaPLZ + \" \" + A.FaOrt AS PLZOrt";
    if (Warteschlange)
        return Spalten + " FROM  Abholen A  WHERE A.Dat < :Heute AND   FahrerNr = 0  ORDER BY A.FahrerNr, "
                         "A.FahrerReiheNr ";
    return Spalten + ",COALESCE(M.MAAnmeld, \"\") AS MaAnmeld FROM  Abholen A  LEFT OUTER JOIN Mitarbei M  ON "
                     "(A.FahrerNr = M.MaNr)  WHERE A.Dat < :Heute AND   FahrerNr > 0  ORDER BY A.FahrerNr, "
                     "A.FahrerReiheNr ";
}

int TDM::ZaehleAlteAbholungen()
{
    try {
        Oeffne(TmpQuery, "SELECT COUNT(*) AS Anzahl  FROM  Abholen  WHERE Dat < :Heute",
               {{"Heute", Tagesbeginn(Heute())}});
        const int n = TmpQuery.IsEmpty() ? 0 : TmpQuery.FieldByName("Anzahl").AsInteger();
        TmpQuery.Close();
        return n;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Zähle alte Abholungen", e.Message(), false);
        return -1;
    }
}

bool TDM::LoescheAlteAbholungen()
{
    try {
        Ausfuehren(TmpQuery, "DELETE FROM Abholen  WHERE Dat < :Heute", {{"Heute", Tagesbeginn(Heute())}});
        TmpQuery.Close();
        return true;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        ZeigeFehler("Lösche alte Anfahrten", e.Message(), false);
        return false;
    }
}

// ---------------------------------------------------------------- the day's regular pick-ups

bool TDM::LeseTaeglicheAbholungen(int Wochentag, const SubListenTyp &Subs, TTaeglicheAbholungen &Ergebnis)
{
    Ergebnis = {};
    const QString P = TAbholZeiten::Praefix(Wochentag - 1);
    QVariantMap W;
    QStringList Liste;
    for (const qint32 s : Subs)
        if (s > 0) {
            const QString Name = "Sub" + QString::number(Liste.size());
            Liste << ":" + Name;
            W.insert(Name, s);
        }
    QString Sql = "SELECT * FROM AbholZ  WHERE " + P + "Tag = True ";
    if (!Liste.isEmpty())
        Sql += " AND (SubModId IS NULL  OR NOT (SubModId in (" + Liste.join(", ") + ")))";
    auto Q = EigeneQuery(*this);
    try {
        Oeffne(*Q, Sql + " ORDER BY FaNr", W);
        struct TZeile {
            int FaNr = 0, Adresse = 1;
            QDateTime Von, Bis;
        };
        QVector<TZeile> Zeilen;
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TZeile Z;
            Z.FaNr = Q->FieldByName("FaNr").AsInteger();
            const TField &A = Q->FieldByName(P + "A");
            Z.Adresse = A.IsNull() ? 1 : A.AsInteger();
            const TField &Von = Q->FieldByName(P + "Von"), &Bis = Q->FieldByName(P + "Bis");
            Z.Von = Von.IsNull() ? AbholZeitpunkt(QTime(12, 0)) : AbholZeitpunkt(Von.AsDateTime().time());
            Z.Bis = Bis.IsNull() ? AbholZeitpunkt(QTime(18, 0)) : AbholZeitpunkt(Bis.AsDateTime().time());
            Zeilen << Z;
        }
        Q->Close();
        for (const TZeile &Z : Zeilen) {
            Oeffne(*Q, "Select * From Firmen Where FaNr = :FaNr", {{"FaNr", Z.FaNr}});
            if (Q->IsEmpty()) {
                Q->Close();
                Ergebnis.Verschwunden << QPair<int, int>(Z.FaNr, GetSubIdFuerKunde(Z.FaNr, QString()));
                continue;
            }
            TManAbholRec R;
            R.FaNr = Z.FaNr;
            R.Dat = Tagesbeginn(Heute());
            const auto S = [&Q](const char *F) { return Q->FieldByName(F).AsString(); };
            const auto Stamm = [&] {
                R.FaName = S("FaName");
                R.FaLand = S("FaAdrLand");
                R.FaPLZ = S("FaAdrPLZ");
                R.FaOrt = S("FaAdrOrt");
                R.FaAdr = S("FaAdrStrasse");
                R.FaTel = S("FaTelefon");
                R.AbholAdrNr = 0;
            };
            if (Z.Adresse == 1) {
                Stamm();
            } else if (Z.Adresse == 2 || Z.Adresse == 3) {
                const int AdrNr = Q->FieldByName(Z.Adresse == 2 ? "FaAbhol1" : "FaAbhol2").AsInteger();
                Stamm();
                Q->Close();
                Oeffne(*Q, "Select * From Adressen Where AdrNr = :AdrNr", {{"AdrNr", AdrNr}});
                // a pick-up address that is gone: the main address
                if (!Q->IsEmpty()) {
                    R.FaName = S("Name");
                    R.FaLand = S("Land");
                    R.FaPLZ = S("PLZ");
                    R.FaOrt = S("Ort");
                    R.FaAdr = S("AdrStrasse");
                    R.FaTel = S("Tel");
                    R.AbholAdrNr = Z.Adresse - 1;
                }
            }
            Q->Close();
            R.ZeitVon = Z.Von;
            R.ZeitBis = Z.Bis;
            Ergebnis.Fahrten << R;
        }
        return true;
    } catch (const EDatabaseError &e) {
        Q->Close();
        ZeigeFehler("Fehler beim Lesen der täglichen Abholungen:", e.Message(), false);
        return false;
    }
}

TDM::TTaeglichErgebnis TDM::ErstelleTaeglicheAbholungen(const TTaeglicheAbholungen &A, QStringList &Fehler,
                                                       QVector<int> &NichtGeloescht, QString &SettingFehler)
{
    Fehler.clear();
    NichtGeloescht.clear();
    SettingFehler.clear();
    const QDateTime Heute_ = Tagesbeginn(Heute());
    try {
        TTransaction T(DatabaseTWName);
        // the day is claimed once: a second workstation finds it taken
        try {
            Ausfuehren(TmpQuery, "UpDate Setting Set Abhol = :Heute WHERE Abhol IS NULL OR Abhol < :Heute OR Abhol >= "
                                 ":Morgen",
                       {{"Heute", Heute_}, {"Morgen", Tagesbeginn(Heute().addDays(1))}});
            const int Zeilen = TmpQuery.RowsAffected();
            TmpQuery.Close();
            if (Zeilen < 1)
                return TTaeglichErgebnis::SchonErstellt;
        } catch (const EDatabaseError &e) {
            TmpQuery.Close();
            SettingFehler = e.Message();
            return TTaeglichErgebnis::Fehler;
        }
        for (const TManAbholRec &R : A.Fahrten) {
            try {
                TTransaction Punkt(DatabaseTWName);
                NeueAbholung(R, true);
                Punkt.Commit();
            } catch (const EDatabaseError &e) {
                Fehler << e.Message();
            }
        }
        for (const auto &V : A.Verschwunden) {
            try {
                TTransaction Punkt(DatabaseTWName);
                Ausfuehren(TmpQuery, "DELETE FROM AbholZ WHERE FaNr = :FaNr", {{"FaNr", V.first}});
                TmpQuery.Close();
                SchreibeDeletedSubModId(QueryDeleted, "AbholZ", "WHERE FaNr = " + QString::number(V.first), V.second);
                Punkt.Commit();
            } catch (const EDatabaseError &) {
                TmpQuery.Close();
                NichtGeloescht << V.first; // reported by the caller after the run
            }
        }
        T.Commit();
        return TTaeglichErgebnis::Erstellt;
    } catch (const EDatabaseError &e) {
        TmpQuery.Close();
        SettingFehler = e.Message();
        return TTaeglichErgebnis::Fehler;
    }
}
