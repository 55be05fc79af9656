// The order record TVorgang and its store: defaults, reading a Vorgang row,
// writing it back, existence, deletion and the follow-up weight updates.

#include "data/orders/VorgangStore.h"
#include "data/orders/LieferVorschau.h"

#include "data/SqlRun.h"
#include "records/VorgangRec.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "base/NV_Datum.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "data/SqlAdapt.h"
#include "data/SqlTools.h"
#include "data/TDM.h"
#include "data/exchange/ReplStempel.h"
#include "data/orders/SchreibHilfen.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

using namespace SqlRun;
using namespace VorgangStore;

// Every "no date" in this store takes this one form: ClearTVorgang sets it and LeseDatum returns
// it for a NULL column, so code can compare against a single value instead of also testing for
// invalid dates.
static QDateTime NullDatum() { return QDateTime(GetNullDatum(), QTime(0, 0)); }

// ---- defaults ----

void TDM::ClearTVorgang(TVorgang &V)
{
    // The whole record is reset first, so only fields whose start value differs from the type's
    // own default need a line below. A field added to TVorgang is reset without any change here.
    V = TVorgang();
    V.FaNr = -1;
    V.MaNr = AktMaNr;
    V.AuftrDat = V.RechDat = V.LiefDatAv = V.ZahlEing = V.DatumAv = NullDatum();
    V.LiefZeitVon = 8;
    V.LiefZeitBis = 12;
    V.ZeitVon = 9;
    V.ZeitBis = 17;
    V.LiefLand = V.Land = "D";
    V.LiefStation = -1;
    // Negative means "no amount set", because 0 would be a real amount. UpdateGewichtInVorgang
    // relies on this: it lets a higher weight alone change an order only while HandPreis is below
    // 0.
    V.HandPreis = V.FestPreis = V.VersicherungsKosten = -1.0;
    V.Waehrung = V.U_Faktor = V.Anzahl = V.SonderZ1 = 1;
    V.Gewicht = 1.0;
    V.MwSatz = GetMwSt(Jetzt());
    V.SubModId = GetSubModId();
    V.KdModId = GetKdModId();
    V.AuftrStation = ReplGebietsStation;
}

void TDM::ClearTAbholAdr(TAbholAdr &A)
{
    A = TAbholAdr();
    A.DatumAv = NullDatum();
    A.ZeitVon = 8;
    A.ZeitBis = 17;
    A.SubModId = GetSubModId();
    A.KdModId = GetKdModId();
    A.ReplId = 0;
    // The pick-up address starts with the present moment here, while DatumAv starts as the empty
    // date.
    A.UserTime = Jetzt();
}

// Clears just these four fields. SonderDM, GefahrDM and the other price components keep their
// values, so a caller that wants a consistent total has to price the order again afterwards.
void TDM::ResetSonder(TVorgang &V)
{
    V.Sonderleistung = 0;
    V.WarteDM = 0;
    V.SpaetDM = 0;
    V.VSummeDM = 0;
}

// ---- reading ----

bool TDM::LoadTVorgang(const QString &AuftrNr, TVorgang &V)
{
    try {
        Oeffne(Vorgang, "Select * From Vorgang\nWhere AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
    } catch (const EDatabaseError &e) {
        ClearTVorgang(V);
        ErrorBox(e.Message());
        return false;
    }
    bool Res = false;
    if (Vorgang.Eof())
        ClearTVorgang(V);
    else
        Res = GetTVorgang(Vorgang, V);
    Vorgang.Close();
    return Res;
}

// A date column: NULL keeps the empty date; a text column ("dd.mm.yyyy hh:nn:ss") is parsed.
static QDateTime LeseDatum(const TField &F)
{
    if (F.IsNull())
        return NullDatum();
    const QVariant v = F.Value();
    // Text is parsed first, because UserTime is written as text by VorgangSpalten. Text that does
    // not parse falls through to the field's own conversion, and if that is invalid too the result
    // is the empty date, never an invalid one.
    if (v.typeId() == QMetaType::QString) {
        const QDateTime d = StrToDatumZeit(v.toString());
        if (d.isValid())
            return d;
    }
    const QDateTime d = F.AsDateTime();
    return d.isValid() ? d : NullDatum();
}

bool TDM::GetTVorgang(TQuery &Query, TVorgang &V)
{
    // Clearing first matters for the optional columns below: where a table lacks them, the field
    // keeps its default instead of a value left over from an order read earlier into the same V.
    ClearTVorgang(V);
    try {
        auto S = [&Query](const char *Name) { return Query.FieldByName(Name).AsString(); };
        auto I = [&Query](const char *Name) { return Query.FieldByName(Name).AsInteger(); };
        auto F = [&Query](const char *Name) { return Query.FieldByName(Name).AsFloat(); };
        auto B = [&Query](const char *Name) { return Query.FieldByName(Name).AsBoolean(); };
        auto D = [&Query](const char *Name) { return LeseDatum(Query.FieldByName(Name)); };
        V.AuftrNr = S("AuftrNr");
        V.RechNr = S("RechNr");
        V.FaNr = I("FaNr");
        V.FaName = S("FaName");
        V.AuftrDat = D("AuftrDat");
        V.RechDat = D("RechDat");
        V.RechEmpf = B("RechEmpf");
        V.MaNr = I("MaNr");
        V.MaNr1 = I("MaNr1");
        V.LiefName = S("LiefName");
        V.LiefAnsprech = S("LiefAnsprech");
        V.LiefAdr = S("LiefAdr");
        V.LiefLand = S("LiefLand");
        V.LiefPlz = S("LiefPlz");
        V.LiefOrt = S("LiefOrt");
        V.LiefDatAv = D("LiefDatAv");
        V.LiefZeitBis = I("LiefZeitBis");
        V.LiefTel = S("LiefTel");
        V.ZahlEing = D("ZahlEing");
        V.SendArtNr = I("SendArtNr");
        V.HandPreis = F("HandPreis");
        V.Sonderleistung = I("Sonderleistung");
        V.WarteDM = F("WarteDM");
        V.Rech_Gedruckt = B("Rech_Gedruckt");
        V.Waehrung = I("Waehrung");
        V.U_Faktor = I("U_Faktor");
        V.GrundDM = F("GrundDM");
        V.GewichtDM = F("GewichtDM");
        V.TerminDM = F("TerminDM");
        V.SonderDM = F("SonderDM");
        V.SpaetDM = F("SpaetDM");
        V.VSummeDM = F("VSummeDM");
        V.RabattDM = F("RabattDM");
        V.MwSatz = F("MwSatz");
        V.ProjektNr = S("ProjektNr");
        V.Gewicht = F("Gewicht");
        V.Anzahl = I("Anzahl");
        V.Einzel = B("Einzel");
        V.EigenesGebiet = B("EigenesGebiet");
        V.CLZeit = S("CLZeit");
        V.Bemerkung = S("Bemerkung");
        V.LiefAnweisung = S("LiefAnweisung");
        V.LiefStation = I("LiefStation");
        V.TxLiefStation = S("TxLiefStation");
        V.SonderZ1 = I("SonderZ1");
        V.SonderZ2 = I("SonderZ2");
        V.Art1 = I("Art1");
        V.Art2 = I("Art2");
        V.WWPreis = F("WWPreis");
        V.NNPreis = F("NNPreis");
        V.Tour = I("Tour");
        V.ReplId = I("ReplId");
        V.SubModId = I("SubModId");
        V.KdModId = I("KdModId");
        V.AuftrStation = I("AuftrStation");
        V.NNErhalten = I("NNErhalten");
        V.VolGew = F("VolGew");
        V.LaengeCM = I("LaengeCM");
        V.BreiteCM = I("BreiteCM");
        V.HoeheCM = I("HoeheCM");
        V.GefahrDM = F("GefahrDM");
        V.WarenDM = F("WarenDM");
        V.NNWaehrung = S("NNWaehrung");
        V.NNZahlArt = I("NNZahlArt");
        V.UserName = S("UserName");
        V.UserTime = D("UserTime");
        V.Storno = I("Storno");
        V.KurierId = I("KurierId");
        // the columns of the optional groups only where an older station's table has them
        if (Query.FindField("Fixed"))
            V.Fixed = I("Fixed") >= 1;
        if (Query.FindField("AustauschVsNr"))
            V.AustauschVsNr = S("AustauschVsNr");
        if (Query.FindField("RefAuftragNr"))
            V.RefAuftragNr = S("RefAuftragNr");
        if (Query.FindField("AuftragStatus"))
            V.AuftragStatus = I("AuftragStatus");
        // One column stands for its whole group: if TierWW is present, the other seven are read
        // without a test of their own. A column added to this block must therefore exist wherever
        // TierWW does.
        if (Query.FindField("TierWW")) {
            V.Art2DM = F("Art2DM");
            V.TierWW = F("TierWW");
            V.SonderExt = I("SonderExt");
            V.km = I("km");
            V.kmPreis = F("kmPreis");
            V.DirektPreis = F("DirektPreis");
            V.DirektKfz = I("DirektKfz");
            V.EKPreis = F("EKPreis");
        }
        // Without the column the product follows SendArtNr, so code that reads HubProduktID gets a
        // usable number on either kind of table.
        V.HubProduktID = HatSpalteVorgangHubProduktID ? I("HubProduktID") : V.SendArtNr;
        if (HatSpalteVorgangHubProduktID && Query.FindField("VersionsInfo"))
            V.VersionsInfo = S("VersionsInfo");
        // LiefName3 likewise vouches for LiefHausNr and LiefZeitVon. Without it LiefZeitVon stays
        // at the 8 set by ClearTVorgang.
        if (Query.FindField("LiefName3")) {
            V.LiefName3 = S("LiefName3");
            V.LiefHausNr = S("LiefHausNr");
            V.LiefZeitVon = I("LiefZeitVon");
        }
        V.KepFeld = HatSpalteVorgangKepFeld ? S("KepFeld") : QString();
        V.Status = HatSpalteVorgangStatus ? I("Status") : 0;
        if (HatSpalteVersicherungsKosten) {
            V.TrackingInfo = S("TrackingInfo");
            V.FestPreis = F("FestPreis");
            V.VersicherungsKosten = F("VersicherungsKosten");
        } else {
            // These lines replace the -1.0 that ClearTVorgang gave both amounts, so on a table
            // without the columns they read as 0 and not as "not set".
            V.TrackingInfo.clear();
            V.FestPreis = 0.0;
            V.VersicherungsKosten = 0.0;
        }
        CutTVorgangTexte(V);
        // SendArtNr and FaNr must be filled by now, since they decide whether the order has a
        // pick-up address of its own. UpdateVorgang uses the same test to choose between writing
        // and deleting that address, so the two must stay alike.
        if (IstFremdAuftrag(V.SendArtNr, V.FaNr))
            GetTVorgangAbholAdr(V.AuftrNr, V);
        return true;
    } catch (const std::exception &e) {
        // V may be filled only in part at this point. Callers must not write it back after a false
        // result, because UpdateVorgang stores the whole row.
        ErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

// Lays the rows of VorgDiff over the order, in memory only; the Vorgang row is not touched. The
// differences are read through TmpQuery, so a caller that wants to go on reading rows from its own
// query must pass a different one.
bool TDM::GetTVorgangMitDiff(TQuery &Query, TVorgang &V)
{
    const bool Res = GetTVorgang(Query, V);
    if (!Res)
        return Res;
    try {
        Oeffne(TmpQuery, "SELECT UPPER(FeldName) AS FName, Feldwert FROM VorgDiff  WHERE AuftrNr = :AuftrNr",
               {{"AuftrNr", V.AuftrNr}});
        const QLocale Komma(QLocale::German);
        for (TmpQuery.First(); !TmpQuery.Eof(); TmpQuery.Next()) {
            const QString FName = TmpQuery.FieldByName("FName").AsString().trimmed().toUpper();
            const QString Wert = TmpQuery.FieldByName("Feldwert").AsString();
            bool ok = false;
            if (FName == "GEWICHT" || FName == "VOLGEW") {
                // Both decimal signs are accepted: "2.5" becomes "2,5" and reads as 2.5. A value
                // with a thousands point such as "1.234,5" turns into "1,234,5", does not parse,
                // and leaves the order's own weight in place.
                const double d = Komma.toDouble(QString(Wert).replace('.', ','), &ok);
                if (ok)
                    (FName == "GEWICHT" ? V.Gewicht : V.VolGew) = d;
            } else if (FName == "AUFTRDAT" || FName == "LIEFDATAV") {
                // The text has to be a bare date such as "05.03.2024", which becomes midnight of
                // that day. With a time behind it the text does not match the format and the
                // order's date stays.
                const QDate d = QDate::fromString(Wert.trimmed(), "dd.MM.yyyy");
                if (d.isValid())
                    (FName == "AUFTRDAT" ? V.AuftrDat : V.LiefDatAv) = QDateTime(d, QTime(0, 0));
            } else if (FName == "SENDARTNR" || FName == "SONDERLEISTUNG" || FName == "NNZAHLART" || FName == "ART2" ||
                       FName == "LAENGECM" || FName == "BREITECM" || FName == "HOEHECM" || FName == "LIEFZEITBIS") {
                const int n = Wert.trimmed().toInt(&ok);
                if (ok) {
                    // LiefZeitBis is the fallback of this chain. A field name added to the
                    // condition above needs its own branch here as well, or its value would end up
                    // in LiefZeitBis.
                    int *Ziel = FName == "SENDARTNR"        ? &V.SendArtNr
                                : FName == "SONDERLEISTUNG" ? &V.Sonderleistung
                                : FName == "NNZAHLART"      ? &V.NNZahlArt
                                : FName == "ART2"           ? &V.Art2
                                : FName == "LAENGECM"       ? &V.LaengeCM
                                : FName == "BREITECM"       ? &V.BreiteCM
                                : FName == "HOEHECM"        ? &V.HoeheCM
                                                            : &V.LiefZeitBis;
                    *Ziel = n;
                }
            } else if (FName == "LIEFNAME") {
                // CutTVorgangTexte has already run inside GetTVorgang, before this overlay, so the
                // lengths of name and address are limited again here.
                V.LiefName = Wert.left(50);
            } else if (FName == "LIEFADR") {
                V.LiefAdr = Wert.left(60);
            } else if (FName == "LIEFPLZ") {
                V.LiefPlz = Wert;
            } else if (FName == "LIEFLAND") {
                V.LiefLand = Wert;
            } else if (FName == "LIEFORT") {
                V.LiefOrt = Wert;
            }
        }
        TmpQuery.Close();
    } catch (const EDatabaseError &e) {
        // the order's own values stand without its differences
        TmpQuery.Close();
        // Differences applied before the failure stay in V, and the caller still gets true. The
        // log entry is the only sign that the order may lack some of them.
        WriteLog(QStringLiteral("Abweichungen von ") + V.AuftrNr + QStringLiteral(" nicht gelesen: ") + e.Message());
    }
    return Res;
}

// ---- writing back ----

double VorgangStore::Betrag(double Wert)
{
    // A value that is already the double nearest to a number of cents comes
    // back unchanged from the text with two decimals: no text for it.
    if (std::isfinite(Wert) && std::fabs(Wert) < 1e12 && !(Wert == 0 && std::signbit(Wert))) {
        // For 12.34 this gives 1234, and 1234 / 100 is the same double again, so the value is
        // returned as it is. 12.346 gives 1235, hence 12.35, which differs and goes through the
        // text. The limit of 1e12 keeps the cents far below 2^53, where doubles still hold every
        // whole number.
        const double Cent = std::nearbyint(Wert * 100);
        if (Cent / 100 == Wert)
            return Wert;
    }
    return FloatToSqlStr(Wert).toDouble();
}

QString VorgangStore::Literal(const QString &Text)
{
    // The deletion log stores quotes as pipes and peers turn pipes back into
    // quotes: a pipe of the value goes as its Char term, so that it cannot end
    // the literal on replay.
    if (!Text.contains(u'|'))
        return QuoteSqlStr(Text);
    // Splitting keeps empty parts, so no pipe is lost: "A||B" gives the parts "A", "" and "B",
    // joined by two Char terms. The result is an SQL expression rather than a single literal,
    // which a caller must allow for when building more text around it.
    QStringList Teile;
    for (const QString &Teil : Text.split(u'|'))
        Teile << QuoteSqlStr(Teil);
    return Teile.join(QStringLiteral(" + Char(124) + "));
}

// Passes each column to the callback, which decides what becomes of it; UpdateVorgang turns the
// name into both the column and the parameter name, so each name may occur only once. SubModId and
// KdModId are read by GetTVorgang but not passed on here, so an update leaves them as stored.
void VorgangStore::VorgangSpalten(const TVorgang &V, const std::function<void(const QString &, const QVariant &)> &Wert)
{
    Wert("RechNr", V.RechNr);
    Wert("FaNr", V.FaNr);
    Wert("FaName", V.FaName);
    Wert("AuftrDat", V.AuftrDat);
    Wert("RechDat", V.RechDat);
    Wert("RechEmpf", V.RechEmpf);
    Wert("MaNr", V.MaNr);
    Wert("MaNr1", V.MaNr1);
    Wert("LiefName", V.LiefName);
    Wert("LiefAnsprech", V.LiefAnsprech);
    Wert("LiefAdr", V.LiefAdr);
    Wert("LiefLand", V.LiefLand);
    Wert("LiefPlz", V.LiefPlz);
    Wert("LiefOrt", V.LiefOrt);
    Wert("LiefDatAv", V.LiefDatAv);
    Wert("LiefZeitBis", V.LiefZeitBis);
    Wert("ZahlEing", V.ZahlEing);
    Wert("SendArtNr", V.SendArtNr);
    // Betrag leaves the marker -1.0 intact (-100 cents give -1 again), so an unset price survives
    // being stored and read back.
    Wert("HandPreis", Betrag(V.HandPreis));
    Wert("Sonderleistung", V.Sonderleistung);
    Wert("WarteDM", Betrag(V.WarteDM));
    Wert("Rech_Gedruckt", V.Rech_Gedruckt);
    Wert("Waehrung", V.Waehrung);
    Wert("U_Faktor", V.U_Faktor);
    Wert("GrundDM", Betrag(V.GrundDM));
    Wert("GewichtDM", Betrag(V.GewichtDM));
    Wert("TerminDM", Betrag(V.TerminDM));
    Wert("SonderDM", Betrag(V.SonderDM));
    Wert("SpaetDM", Betrag(V.SpaetDM));
    Wert("VSummeDM", Betrag(V.VSummeDM));
    Wert("RabattDM", Betrag(V.RabattDM));
    Wert("MwSatz", Betrag(V.MwSatz));
    Wert("ProjektNr", V.ProjektNr);
    Wert("Gewicht", Betrag(V.Gewicht));
    Wert("Anzahl", V.Anzahl);
    Wert("Einzel", V.Einzel);
    Wert("EigenesGebiet", V.EigenesGebiet);
    Wert("CLZeit", V.CLZeit);
    Wert("Bemerkung", V.Bemerkung);
    Wert("LiefAnweisung", V.LiefAnweisung);
    Wert("LiefStation", V.LiefStation);
    Wert("TxLiefStation", V.TxLiefStation);
    Wert("LiefTel", V.LiefTel);
    Wert("SonderZ1", V.SonderZ1);
    Wert("SonderZ2", V.SonderZ2);
    Wert("Art1", V.Art1);
    Wert("Art2", V.Art2);
    Wert("WWPreis", Betrag(V.WWPreis));
    Wert("NNPreis", Betrag(V.NNPreis));
    Wert("AuftrStation", V.AuftrStation);
    Wert("Tour", V.Tour);
    Wert("NNErhalten", V.NNErhalten);
    Wert("VolGew", Betrag(V.VolGew));
    Wert("LaengeCM", V.LaengeCM);
    Wert("BreiteCM", V.BreiteCM);
    Wert("HoeheCM", V.HoeheCM);
    Wert("GefahrDM", Betrag(V.GefahrDM));
    Wert("WarenDM", Betrag(V.WarenDM));
    Wert("NNWaehrung", V.NNWaehrung);
    Wert("NNZahlArt", V.NNZahlArt);
    // User and time come from the session and the clock, not from V: whoever writes the row is
    // recorded, whatever the record held when it was read.
    Wert("UserName", AktMaName.left(VorgangBreiten::UserName));
    // Bound as text, for example "05.03.2024 14:07:09". LeseDatum parses text columns on the way
    // back, so the format here and the one it understands have to match.
    Wert("UserTime", Jetzt().toString("dd.MM.yyyy hh:mm:ss"));
    Wert("Storno", V.Storno);
    Wert("KurierId", V.KurierId);
    Wert("Art2DM", Betrag(V.Art2DM));
    Wert("TierWW", Betrag(V.TierWW));
    Wert("SonderExt", V.SonderExt);
    Wert("km", V.km);
    Wert("kmPreis", Betrag(V.kmPreis));
    Wert("DirektPreis", Betrag(V.DirektPreis));
    Wert("DirektKfz", V.DirektKfz);
    Wert("EKPreis", Betrag(V.EKPreis));
    if (HatSpalteVorgangFixed)
        Wert("Fixed", V.Fixed ? 1 : 0);
    // On writing, this one switch covers all eight columns of the group, while GetTVorgang checks
    // most of them individually. A column belongs in this block only if every table with
    // HubProduktID has it.
    if (HatSpalteVorgangHubProduktID) {
        Wert("HubProduktID", V.HubProduktID);
        Wert("AustauschVsNr", V.AustauschVsNr);
        Wert("RefAuftragNr", V.RefAuftragNr);
        Wert("AuftragStatus", V.AuftragStatus);
        Wert("LiefName3", V.LiefName3);
        Wert("LiefHausNr", V.LiefHausNr);
        Wert("LiefZeitVon", V.LiefZeitVon);
        Wert("VersionsInfo", V.VersionsInfo);
    }
    if (HatSpalteVorgangKepFeld)
        Wert("KepFeld", V.KepFeld);
    if (HatSpalteVorgangStatus)
        Wert("Status", V.Status);
    if (HatSpalteVersicherungsKosten) {
        Wert("TrackingInfo", V.TrackingInfo);
        Wert("FestPreis", Betrag(V.FestPreis));
        Wert("VersicherungsKosten", Betrag(V.VersicherungsKosten));
    }
}

// Writes the complete row, so V must come from a full read or be filled completely; fields left at
// their defaults overwrite what is stored. With Stempel the row gets a fresh ReplId, and the
// address writers receive the same switch; without it the stored ReplId stays.
bool TDM::UpdateVorgang(const TVorgang &Quelle, bool Stempel)
{
    // Works on a copy, because the texts are cut before storing and the caller's record must keep
    // its full values.
    TVorgang V = Quelle;
    CutTVorgangTexte(V);
    QStringList Zeilen;
    QVariantMap W;
    // One assignment per line, each value bound.
    auto Setze = [&](const QString &Spalte, const QVariant &Wert) {
        // The first call gives "Set RechNr = :RechNr,", each later one an indented line such as "
        // FaNr = :FaNr,". Zeilen being empty is what marks the first, so nothing else may be added
        // to it beforehand.
        Zeilen << QString("%1%2 = :%2,").arg(Zeilen.isEmpty() ? "Set " : "    ").arg(Spalte);
        W.insert(Spalte, Wert);
    };
    Zeilen.reserve(80);
    QStringList Kopf{"Update Vorgang"};
    VorgangSpalten(V, Setze);
    if (Stempel)
        Setze("ReplId", GetReplId(0));
    // This has to follow the optional ReplId line, since whichever assignment comes last carries
    // the surplus comma.
    Zeilen.last().chop(1); // no comma after the last assignment
    Zeilen << "Where AuftrNr = :AuftrNr_";
    W.insert("AuftrNr_", V.AuftrNr);
    try {
        // the order and its pick-up address are stored together or not at all
        TSchreibTransaktion Transaktion(DatabaseTWName);
        Ausfuehren(Vorgang, (Kopf + Zeilen).join("\n"), W);
        // The count is taken before the query is closed. Less than one row means there is no such
        // order; returning without Commit then leaves the database as it was, and no address is
        // stored for a missing order.
        const int Zeilenzahl = Vorgang.RowsAffected();
        Vorgang.Close();
        if (Zeilenzahl < 1) {
            ErrorBox(QStringLiteral("Der Auftrag ") + V.AuftrNr + QStringLiteral(" wurde nicht gespeichert."));
            return false;
        }
        // the pick-up address writers report their own errors
        const bool Adresse = IstFremdAuftrag(V.SendArtNr, V.FaNr) ? SchreibeAbholAdresseAusVRec(V, Stempel)
                                                                  : LoescheAbholAdresse(V.AuftrNr, Stempel);
        // Leaving without Commit also drops the order update made just before, so an order is
        // never stored with an address that failed.
        if (!Adresse)
            return false;
        Transaktion.Commit();
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return false;
    }
    // The paired exchange order takes over count and weight.
    if ((V.SendArtNr & 0x8000) && (V.AuftragStatus & 1) && !V.AustauschVsNr.trimmed().isEmpty())
        UpdateGewichtInVorgang(V.AustauschVsNr, V.Anzahl, V.Gewicht);
    // The paired order is handled after the commit, because UpdateGewichtInVorgang may itself call
    // UpdateVorgang, which opens its own transaction. Trouble there is reported there; this order
    // stays stored and the result stays true.
    return true;
}

// A database error is not caught here and reaches the caller, unlike in LoadTVorgang. The shared
// query Vorgang stays open on the result, so a row that a caller was still reading from it is
// gone.
bool TDM::ExistsVorgang(const QString &AuftrNr)
{
    Oeffne(Vorgang, "Select * From Vorgang\nWhere AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
    return !Vorgang.IsEmpty();
}

bool TDM::DeleteVS(const QString &AuftrNr)
{
    try {
        // the order, its deletion-log row and its pick-up address go together
        TSchreibTransaktion Transaktion(DatabaseTWName);
        Ausfuehren(Vorgang, "Delete From Vorgang\nWhere AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
        // The log keeps the condition as text to be replayed elsewhere, so the number cannot be
        // bound as a parameter and goes through Literal. The number of deleted rows is not tested:
        // an order number without a row is logged as well.
        InsertDeleted(&QueryDeleted, "Vorgang", "WHERE AuftrNr = " + Literal(AuftrNr));
        if (!LoescheAbholAdresse(AuftrNr, true))
            return false; // its error box is shown; nothing stays deleted
        Transaktion.Commit();
        return true;
    } catch (const EDatabaseError &e) {
        ErrorBox(e.Message());
        return false;
    }
}

// ---- follow-up updates ----

void TDM::UpdateGewichtInVorgang(const QString &AuftrNr, int Anzahl, double Gewicht)
{
    // what decides first, with the parcels' weight; the whole order only when it changes.
    // Read ahead: an order missing, or one whose count stays and whose price is
    // not open to the weight, needs nothing more.
    LieferVorschau::TVorgangGewicht Vorab;
    // Only a successful read-ahead may end the method. If it gives no answer, the query below
    // decides.
    if (LieferVorschau::Vorgang(DatabaseTWName, AuftrNr, Vorab) && (!Vorab.Da || (Anzahl == Vorab.Anzahl && Vorab.HandPreis >= 0)))
        return;
    try {
        Oeffne(TmpQuery, "SELECT Anzahl, Gewicht, HandPreis, (SELECT SUM(Gewicht) FROM PaketInfo P WHERE P.AuftrNr = "
                         ":AuftrNr) AS Summe FROM Vorgang WHERE AuftrNr = :AuftrNr",
               {{"AuftrNr", AuftrNr}});
        if (TmpQuery.IsEmpty()) {
            TmpQuery.Close();
            return;
        }
        const int AltAnzahl = TmpQuery.FieldByName("Anzahl").AsInteger();
        const double AltGewicht = TmpQuery.FieldByName("Gewicht").AsFloat();
        const double HandPreis = TmpQuery.FieldByName("HandPreis").AsFloat();
        const double s = TmpQuery.FieldByName("Summe").AsFloat();
        TmpQuery.Close();
        // The parcels win when together they weigh more. With Gewicht 4.0 and parcels of 1.5 and
        // 3.0 kg, Neu is 4.5; a stored 4.2 then leads on to the update if HandPreis is -1, but not
        // if it is 10 and the count is unchanged.
        const double Neu = s > Gewicht ? s : Gewicht;
        if (!(Anzahl != AltAnzahl || (AltGewicht < Neu && HandPreis < 0)))
            return;
    } catch (const EDatabaseError &) {
        // A failed check rules nothing out, so the method carries on with the full read, which
        // reports its own errors.
        TmpQuery.Close();
    }
    try {
        // All columns are needed because UpdateVorgang writes all of them back.
        Oeffne(TmpQuery, "SELECT * FROM Vorgang WHERE AuftrNr = :AuftrNr", {{"AuftrNr", AuftrNr}});
        if (TmpQuery.IsEmpty()) {
            TmpQuery.Close();
            return;
        }
        TVorgang W;
        const bool Gelesen = GetTVorgang(TmpQuery, W);
        // TmpQuery is shared, so it is released as soon as W is filled and before the calls below
        // that may need it.
        TmpQuery.Close();
        if (!Gelesen)
            return;
        const double s = GetPaketGewichtSumme(AuftrNr);
        if (s > Gewicht)
            Gewicht = s;
        // A lower weight alone never replaces a higher stored one.
        if (Anzahl != W.Anzahl || (W.Gewicht < Gewicht && W.HandPreis < 0)) {
            // When the count changes, the weight is taken over even if it is lower: an order
            // stored with 2 parcels and 10 kg, called with 3 and 6 kg, becomes 3 and 6 kg unless
            // the parcels add up to more.
            W.Gewicht = Gewicht;
            W.Anzahl = Anzahl;
            // An order whose invoice is printed keeps its billed price.
            if (!W.Rech_Gedruckt)
                BerechneVorgangPreis(W, 0, false, false, false);
            UpdateVorgang(W, true);
        }
    } catch (const std::exception &e) {
        ShowMessageBox("Problem 11 beim Aktualisieren von Vorgang:\r\n" + QString::fromUtf8(e.what()), mtError, mbCancel);
    }
}

// Stores the weight of one parcel, then passes it on as the order's weight, where the parcel total
// replaces it if higher. The two steps share no transaction here: the Liefern row stays updated
// even if the order is left alone.
void TDM::UpdateGewichtLiefernVorgang(const QString &AuftrNr, int PaketNr, int Anzahl, double Gewicht)
{
    try {
        Ausfuehren(TmpQuery, "UPDATE Liefern SET PaketGewicht = :Gewicht,  ReplId = :ReplId WHERE AuftrNr = :AuftrNr "
                             "AND PaketNr = :PaketNr",
                   {{"Gewicht", Gewicht}, {"ReplId", GetReplId(0)}, {"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}});
        UpdateGewichtInVorgang(AuftrNr, Anzahl, Gewicht);
    } catch (const std::exception &e) {
        ShowMessageBox("Fehler beim Aktualisieren des Gewichtes:\r\n" + QString::fromUtf8(e.what()), mtError, mbCancel);
    }
}

void TDM::UpdateAustauschAbholZeit(const QString &VScheinNr, int ZeitBis)
{
    try {
        Oeffne(TmpQuery, "SELECT ZeitVon, ZeitBis FROM AbholAdr WHERE VScheinNr = :VScheinNr", {{"VScheinNr", VScheinNr}});
        const bool Da = !TmpQuery.IsEmpty();
        const int AltBis = Da ? TmpQuery.FieldByName("ZeitBis").AsInteger() : 0;
        TmpQuery.Close();
        // Writing only on a real change avoids a new ReplId for an unchanged row. The window
        // starts three hours before its end but not before 0: an end of 12 gives 9 to 12, an end
        // of 2 gives 0 to 2.
        if (Da && AltBis != ZeitBis)
            Ausfuehren(TmpQuery, "UPDATE AbholAdr SET ZeitVon = :ZeitVon, ZeitBis = :ZeitBis, ReplId = :ReplId "
                                 "WHERE VScheinNr = :VScheinNr",
                       {{"ZeitVon", std::max(0, ZeitBis - 3)}, {"ZeitBis", ZeitBis}, {"ReplId", GetReplId(0)},
                        {"VScheinNr", VScheinNr}});
    } catch (const std::exception &e) {
        ShowMessageBox("Fehler beim Update der Abholzeit des 2. Austauschauftrages:\r\n" + QString::fromUtf8(e.what()),
                       mtError, mbCancel);
    }
}
