// Delivery records: filled from a delivery-list row, from the hub's delivery
// and scan lines and from the own order; an order record from the delivery list.

#include "data/SqlRun.h"

#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"
#include "data/Schema.h"
#include "data/SettingsTabelle.h"
#include "data/TDM.h"
#include "data/exchange/AsciiFelder.h"
#include "records/UProdukt.h"
#include "records/VorgangRec.h"

#include <cmath>
#include <limits>

using namespace SqlRun;

namespace {

namespace B = LieferRecBreiten;

// The fields of one line, read with the import field readers.
struct TZeile {
    explicit TZeile(const QString &Zeile) : Z(Zeile) {}
    const TAsciiZeile Z;
    QString T(int n) const { return Z.Feld(n); }
    QString T(int n, int Breite) const { return Z.Feld(n).left(Breite); }
    int I(int n) const { return Z.Int(n); }
    double F(int n) const { return Z.Float(n); }
    QDateTime D(int n) const { return Z.Date(n); }
    QDateTime DZ(int n) const { return Z.DateTime(n); }
    // A dimension written with decimals: the nearest whole number, a half to the
    // even one; 0 when it does not fit the whole-number columns.
    int Mass(int n) const
    {
        const double w = std::nearbyint(Z.Float(n));
        return w >= double(std::numeric_limits<int>::min()) && w <= double(std::numeric_limits<int>::max()) ? int(w)
                                                                                                          : 0;
    }
    // A weight: 0 when the parcel table's weight column (two decimals, eight
    // places before them) cannot hold it.
    double Gewicht(int n) const
    {
        const double w = Z.Float(n);
        return std::fabs(w) < 99999999.995 ? w : 0;
    }
};

// The columns of the current row of a query, by name.
struct TSpalten {
    TQuery &Q;
    QString S(const char *n) const { return Q.FieldByName(n).AsString(); }
    int I(const char *n) const { return Q.FieldByName(n).AsInteger(); }
    double F(const char *n) const { return Q.FieldByName(n).AsFloat(); }
    QDateTime D(const char *n) const { return Q.FieldByName(n).AsDateTime(); }
};

void Leeren(TLieferRec1 &L)
{
    ClearTLieferRec1(L);
    L.Tour = -1;
}

// Opens the rows of the delivery list that Bedingung picks, else (MitAuslief)
// those of the delivered list; false, closed, when neither has one.
bool OeffneLiefernOderAuslief(TQuery &Q, const QString &Bedingung, const QVariantMap &W, bool MitAuslief)
{
    Oeffne(Q, QStringLiteral("SELECT * FROM Liefern WHERE ") + Bedingung, W);
    if (Q.IsEmpty() && MitAuslief)
        Oeffne(Q, QStringLiteral("SELECT * FROM Auslief WHERE ") + Bedingung, W);
    if (Q.IsEmpty()) {
        Q.Close();
        return false;
    }
    return true;
}

} // namespace

bool TDM::GetLiefern(const QString &AuftrNr, int PaketNr, TLieferRec1 &L, bool MitAuslief)
{
    Leeren(L);
    TQuery &Q = TmpQuery;
    if (!OeffneLiefernOderAuslief(Q, "AuftrNr = :AuftrNr  AND PaketNr = :PaketNr",
                                  {{"AuftrNr", AuftrNr}, {"PaketNr", PaketNr}}, MitAuslief))
        return false;
    const TSpalten c{Q};
    L.Nr = c.I("Nr");
    L.AuftrNr = c.S("AuftrNr");
    L.FaName = c.S("FaName");
    L.FaAnsprech = c.S("FaAnsprech");
    L.FaLand = c.S("FaLand");
    L.FaPlz = c.S("FaPlz");
    L.FaOrt = c.S("FaOrt");
    L.FaAdr = c.S("FaAdr");
    L.AuftrBemerkung = c.S("AuftrBemerkung");
    L.Art1 = c.I("Art1");
    L.Art2 = c.I("Art2");
    L.AuftrDat = c.D("AuftrDat");
    L.AuftrStationVon = c.I("AuftrStationVon");
    L.AuftrStationNach = c.I("AuftrStationNach");
    L.AuftrSonderlstg = c.I("AuftrSonderlstg");
    L.AuftrNNPreis = c.F("AuftrNNPreis");
    L.AuftrWWPreis = c.F("AuftrWWPreis");
    L.AuftrZone = c.I("AuftrZone");
    L.AuftrLieferDat = c.D("AuftrLieferDat");
    L.AuftrLieferZeit = c.I("AuftrLieferZeit");
    L.PaketNr = c.I("PaketNr");
    L.PaketAnzahl = c.I("PaketAnzahl");
    L.PaketGewicht = c.F("PaketGewicht");
    L.NNZahlArt = c.I("NNZahlArt");
    L.Waehrung = c.I("Waehrung");
    L.AuftrStation = c.I("AuftrStation");
    L.FaTel = c.S("FaTel");
    L.Tour = c.I("Tour");
    L.EName = c.S("EName");
    L.EDatum = c.D("EDatum");
    L.EZeit = c.S("EZeit");
    L.AuftrStatus2 = c.I("AuftrStatus2");
    L.PaketNrText = MakePaketNr(L.AuftrNr, L.PaketNr, L.PaketAnzahl);
    // The delivery list has no customer columns: the own station stands for the customer.
    L.KundenNr = EigeneStatNr;
    L.KundenName = SettingKuerzel;
    if (NetzSpaltenAktiv) {
        L.QOVZone = c.I("QOVZone");
        L.QOVWarteZeit = c.I("QOVWarteZeit");
        L.QOVSonderleistung = c.I("QOVSonderleistung");
        L.QOVEndpreis = c.F("QOVEndpreis");
        L.QOVEndpreisManuell = c.I("QOVEndpreisManuell") >= 1;
        L.ScanExtraKosten = c.I("ScanExtraKosten");
    }
    L.AustauschVSNr = c.S("AustauschVsNr");
    L.AuftragStatus = c.I("AuftragStatus");
    L.RefAuftragNr = c.S("RefAuftragNr");
    if (HatSpalteVorgangHubProduktID) {
        // A missing column ends this group; what was read stays.
        try {
            L.AbholName = c.S("AbholName");
            L.AbholAnsprech = c.S("AbholAnsprech");
            L.AbholName3 = c.S("AbholName3");
            L.AbholStrasse = c.S("AbholStrasse");
            L.AbholHausNr = c.S("AbholHausNr");
            L.AbholDatum = c.D("AbholDatum");
            L.AbholZeitVon = c.I("AbholZeitVon");
            L.AbholZeitBis = c.I("AbholZeitBis");
            L.LieferName3 = c.S("LieferName3");
            L.LieferHausNr = c.S("LieferHausNr");
            L.LieferZeitVon = c.I("LieferZeitVon");
            L.VersionsInfo = c.S("VersionsInfo");
            L.Bemerkung = c.S("Bemerkung");
        } catch (const EDatabaseError &) {
            // an older table without these columns: the fields stay empty
        }
    }
    const QString RefPaketNr = Q.FindField("RefPaketNr") ? c.S("RefPaketNr") : QString();
    Q.Close();
    // The parcel row is read after TmpQuery is done with.
    if (NetzSpaltenAktiv)
        GetPaketInfo(L.PaketInfo, L.AuftrNr, L.PaketNr);
    L.PaketInfo.RefPaketNr = RefPaketNr;
    CutTLieferRec1Texte(L);
    return true;
}

void TDM::GetLieferRec1(const QString &Zeile, TLieferRec1 &L)
{
    Leeren(L);
    const TZeile z(Zeile);
    L.ScanArtNr = z.I(1);
    L.ScanDatumZeit = z.DZ(2);
    L.EDatum = L.ScanDatumZeit;
    L.EZeit = z.T(2);
    L.ScanFiliale = z.I(3);
    L.Scan_BeNr = z.I(4);
    L.AuftrNr = z.T(6, B::AuftrNr);
    L.AuftrDat = z.D(7);
    L.AuftrStationVon = z.I(8);
    L.AuftrStationNach = z.I(9);
    if (L.AuftrStationNach < 0)
        L.AuftrStationNach = EigeneStatNr;
    L.Art1 = std::max(0, z.I(10));
    L.Art2 = z.I(11);
    L.AuftrSonderlstg = z.I(12);
    if (L.AuftrSonderlstg == -1)
        L.AuftrSonderlstg = 0;
    L.AuftrNNPreis = z.F(13);
    L.AuftrWWPreis = z.F(14);
    L.AuftrZone = z.I(15);
    L.AuftrLieferDat = z.D(16);
    L.AuftrLieferZeit = z.I(17);
    const QString Bemerkung = z.T(18);
    L.AuftrBemerkung = Bemerkung.left(B::AuftrBemerkung);
    L.EName = Bemerkung.left(B::EName);
    L.PaketNrText = z.T(19, B::PaketNrText);
    L.PaketNr = std::max(1, z.I(20));
    L.PaketAnzahl = std::max(1, z.I(21));
    L.PaketGewicht = z.Gewicht(22);
    L.Paket_ZustandNr = z.I(23);
    L.KundenNr = z.I(24);
    L.KundenName = z.T(25, B::KundenName);
    L.FaName = z.T(26, B::FaName);
    L.FaAnsprech = z.T(27, B::FaAnsprech);
    L.FaAdr = z.T(28, B::FaAdr);
    L.FaLand = z.T(29, B::FaLand);
    if (L.FaLand.trimmed().isEmpty())
        L.FaLand = "D";
    L.FaPlz = z.T(30, B::FaPlz);
    L.FaOrt = z.T(31, B::FaOrt);
    L.NNZahlArt = std::max(0, z.I(32));
    L.Waehrung = z.I(33);
    L.AuftrStation = z.I(34);
    L.FaTel = z.T(35, B::FaTel);
    L.Status7 = z.I(36);
    L.RetVersNr = z.T(37, B::RetVersNr);
    // The line's tour is not used: the destination's tour of the postcode tables.
    GetLiefStation(L.FaLand, L.FaPlz, L.Tour);
    L.AuftrStatus2 = z.I(39);
    if (NetzSpaltenAktiv) {
        L.QOVZone = z.I(40);
        L.QOVWarteZeit = z.I(41);
        L.QOVSonderleistung = z.I(42);
        L.QOVEndpreis = z.F(43);
        L.QOVEndpreisManuell = z.I(44) >= 1;
        L.Scanbemerkung = z.T(45);
        L.ScanExtraKosten = z.I(46);
        GetPaketInfo(L.PaketInfo, L.AuftrNr, L.PaketNr);
        L.PaketInfo.Gewicht = L.PaketAnzahl >= 2 ? L.PaketGewicht : 0;
        // Pick-up and line-haul lines carry the declared dimensions, the others the measured ones.
        if (L.ScanArtNr == 1 || L.ScanArtNr == 2) {
            L.PaketInfo.LaengeCM = z.Mass(47);
            L.PaketInfo.BreiteCM = z.Mass(48);
            L.PaketInfo.HoeheCM = z.Mass(49);
            L.PaketInfo.LaengeIst = L.PaketInfo.BreiteIst = L.PaketInfo.HoeheIst = 0;
        } else {
            L.PaketInfo.LaengeIst = z.Mass(47);
            L.PaketInfo.BreiteIst = z.Mass(48);
            L.PaketInfo.HoeheIst = z.Mass(49);
        }
        L.AustauschVSNr = z.T(50);
        L.AuftragStatus = z.I(51);
        L.RefAuftragNr = z.T(52);
        L.RefPaketNr = z.T(53);
        L.PaketInfo.RefPaketNr = L.RefPaketNr;
    }
    L.AbholName = z.T(54);
    L.AbholAnsprech = z.T(55);
    L.AbholName3 = z.T(56);
    L.AbholStrasse = z.T(57);
    L.AbholHausNr = z.T(58);
    L.AbholLand = z.T(59);
    L.AbholPLZ = z.T(60);
    L.AbholOrt = z.T(61);
    L.AbholZone = z.I(62);
    L.AbholDatum = z.DZ(63);
    L.AbholZeitVon = z.I(64);
    L.AbholZeitBis = z.I(65);
    L.LieferName3 = z.T(66);
    L.LieferHausNr = z.T(67);
    L.LieferZeitVon = z.I(68);
    L.VersionsInfo = z.T(69);
    L.Bemerkung = z.T(70);
}

void TDM::EX4ToLieferRec1(const QString &Zeile, bool AusKundenmodul, TLieferRec1 &L)
{
    Leeren(L);
    const QString Ohne = StripQuotes(Zeile);
    const TZeile z(Ohne);
    L.ScanArtNr = z.I(1);
    L.ScanDatumZeit = z.DZ(2);
    L.AuftrDat = z.D(3);
    L.AuftrNr = z.T(4, B::AuftrNr);
    L.PaketNr = z.I(5);
    L.PaketAnzahl = z.I(6);
    L.KundenNr = z.I(7);
    if (AusKundenmodul) {
        QString Name;
        L.KundenName = GetFaName(L.KundenNr, Name).left(B::KundenName);
    } else {
        L.KundenName = z.T(8, B::KundenName);
    }
    L.FaName = z.T(9, B::FaName);
    L.FaAnsprech = z.T(10, B::FaAnsprech);
    L.FaAdr = z.T(11, B::FaAdr);
    L.FaLand = z.T(12, B::FaLand);
    L.FaPlz = z.T(13, B::FaPlz);
    L.FaOrt = z.T(14, B::FaOrt);
    L.AuftrBemerkung = z.T(15, B::AuftrBemerkung);
    L.AuftrLieferDat = z.D(16);
    L.AuftrLieferZeit = z.I(17);
    L.AuftrStationNach = z.I(18);
    L.PaketGewicht = z.Gewicht(19);
    L.Paket_ZustandNr = z.I(20);
    L.AuftrStationVon = z.I(21); // the station that wrote the line
    L.ScanFiliale = z.I(21);
    L.Scan_BeNr = z.I(23);       // the second person, not the scanning employee of field 22
    L.Art1 = z.I(24);
    L.Art2 = z.I(25);
    L.AuftrSonderlstg = std::max(0, z.I(26));
    L.AuftrNNPreis = z.F(27);
    L.AuftrWWPreis = z.F(28);
    L.AuftrZone = z.I(29);
    L.NNZahlArt = z.I(30);
    L.Waehrung = z.I(31);
    L.AuftrStation = z.I(32);
    L.FaTel = z.T(33, B::FaTel);
    L.Status7 = z.I(34);
    L.RetVersNr = z.T(35, B::RetVersNr);
    L.Tour = z.I(36);
    L.AuftrStatus2 = z.I(37);
    L.QOVZone = z.I(38);
    L.QOVWarteZeit = z.I(39);
    L.QOVSonderleistung = z.I(40);
    L.QOVEndpreis = z.F(41);
    L.QOVEndpreisManuell = z.I(42) >= 1;
    L.Scanbemerkung = z.T(43);
    L.EName = L.Scanbemerkung.left(B::EName);
    L.ScanExtraKosten = z.I(44);
    L.PaketInfo.AuftrNr = L.AuftrNr;
    L.PaketInfo.PaketNr = L.PaketNr;
    L.PaketInfo.RefPaketNr = z.T(56);
    L.PaketInfo.Gewicht = L.PaketGewicht;
    L.PaketInfo.LaengeCM = z.I(45);
    L.PaketInfo.BreiteCM = z.I(46);
    L.PaketInfo.HoeheCM = z.I(47);
    if (!AusKundenmodul) {
        L.PaketInfo.LaengeIst = L.PaketInfo.LaengeCM;
        L.PaketInfo.BreiteIst = L.PaketInfo.BreiteCM;
        L.PaketInfo.HoeheIst = L.PaketInfo.HoeheCM;
    }
    L.AbholLand = z.T(48);
    L.AbholPLZ = z.T(49);
    L.AbholOrt = z.T(50);
    L.AbholZone = z.I(51);
    L.ProjektNr = z.T(52);
    L.AustauschVSNr = z.T(53);
    L.AuftragStatus = z.I(54);
    L.RefAuftragNr = z.T(55);
    L.RefPaketNr = z.T(56);
    L.AbholName = z.T(57);
    L.AbholAnsprech = z.T(58);
    L.AbholName3 = z.T(59);
    L.AbholStrasse = z.T(60);
    L.AbholHausNr = z.T(61);
    L.AbholDatum = z.DZ(62);
    L.AbholZeitVon = z.I(63);
    L.AbholZeitBis = z.I(64);
    L.AbholTel = z.T(72);
    L.AbholBemerkung = z.T(73);
    L.LieferName3 = z.T(65);
    L.LieferHausNr = z.T(66);
    L.LieferZeitVon = z.I(67);
    L.VersionsInfo = z.T(68);
    L.Bemerkung = z.T(69);
    if (AusKundenmodul && EigeneStatNr == 330) {
        L.Scanbemerkung = L.ProjektNr;
        L.ProjektNr.clear();
    }
    if (AusKundenmodul) {
        int Produkt = L.Art1;
        const bool Brief = PruefeGermanLetter(L.FaLand, L.FaPlz, L.AuftrNr, L.PaketGewicht, L.PaketAnzahl,
                                              L.AuftrLieferZeit, Produkt, L.Art2, L.AuftrSonderlstg, L.KundenNr);
        if (Brief != IsProduktLetter(L.Art1))
            L.Art1 = Produkt;
    }
}

bool TDM::GetLieferRecAusVorgang(const QString &AuftrNr, int PaketNr, TLieferRec1 &L)
{
    Leeren(L);
    TQuery &Q = TmpQuery;
    Oeffne(Q, "SELECT V.*       ,A.QOVStation  FROM Vorgang V       LEFT OUTER JOIN AbholAdr A       ON (A.VScheinNr "
              "= V.AuftrNr)  WHERE AuftrNr = :AuftrNr ",
           {{"AuftrNr", AuftrNr}});
    if (Q.IsEmpty()) {
        Q.Close();
        return false;
    }
    const TSpalten c{Q};
    L.AuftrNr = c.S("AuftrNr");
    L.FaName = c.S("LiefName");
    L.FaAnsprech = c.S("LiefAnsprech");
    L.FaLand = c.S("LiefLand");
    L.FaPlz = c.S("LiefPlz");
    L.FaOrt = c.S("LiefOrt");
    L.FaAdr = c.S("LiefAdr");
    L.AuftrBemerkung = c.S("LiefAnweisung");
    L.Art1 = c.I("SendArtNr");
    L.Art2 = c.I("Art2");
    L.AuftrDat = Q.FieldByName("AuftrDat").AsDateTime();
    L.AuftrStationVon = c.I("QOVStation");
    L.AuftrStationNach = c.I("LiefStation");
    L.AuftrSonderlstg = c.I("Sonderleistung");
    L.AuftrNNPreis = c.F("NNPreis");
    L.AuftrWWPreis = c.F("WWPreis");
    L.AuftrZone = c.I("Art1");
    L.AuftrLieferDat = Q.FieldByName("LiefDatAV").AsDateTime();
    L.AuftrLieferZeit = c.I("LiefZeitBis");
    L.PaketNr = PaketNr;
    L.PaketAnzahl = c.I("Anzahl");
    L.PaketNrText = MakePaketNr(L.AuftrNr, L.PaketNr, L.PaketAnzahl);
    L.PaketGewicht = c.F("Gewicht");
    L.Paket_ZustandNr = 1;
    L.KundenNr = c.I("FaNr");
    L.KundenName = c.S("FaName");
    L.NNZahlArt = c.I("NNZahlArt");
    L.Waehrung = c.I("Waehrung");
    L.AuftrStation = c.I("AuftrStation");
    L.Tour = c.I("Tour");
    L.ProjektNr = c.S("ProjektNr");
    L.FaTel = c.S("LiefTel");
    L.AustauschVSNr = c.S("AustauschVSNR");
    L.AuftragStatus = c.I("AuftragStatus");
    L.RefAuftragNr = c.S("RefAuftragNr");
    Q.Close();
    GetPaketInfo(L.PaketInfo, L.AuftrNr, PaketNr);
    CutTLieferRec1Texte(L);
    return true;
}

bool TDM::GetLiefernTVorgang(TVorgang &V)
{
    TQuery &Q = QueryLiefern;
    if (!OeffneLiefernOderAuslief(Q, "AuftrNr = :AuftrNr", {{"AuftrNr", V.AuftrNr}}, true))
        return false;
    namespace VB = VorgangBreiten;
    const TSpalten c{Q};
    Q.First();
    V.LiefName = c.S("FaName").left(VB::LiefName);
    V.LiefAnsprech = c.S("FaAnsprech").left(VB::LiefAnsprech);
    V.LiefLand = c.S("FaLand");
    V.LiefPlz = c.S("FaPlz");
    V.LiefOrt = c.S("FaOrt");
    V.LiefAdr = c.S("FaAdr").left(VB::LiefAdr);
    V.AuftrDat = Q.FieldByName("AuftrDat").AsDateTime();
    V.Art1 = c.I("Art1");
    V.Art2 = c.I("Art2");
    V.LiefStation = c.I("AuftrStationNach");
    V.TxLiefStation.clear();
    V.U_Faktor = Q.FieldByName("AuftrStationVon").IsNull() ? -1 : c.I("AuftrStationVon");
    V.Anzahl = c.I("PaketAnzahl");
    V.LiefDatAv = Q.FieldByName("AuftrLieferDat").AsDateTime();
    V.LiefZeitBis = c.I("AuftrLieferZeit");
    V.Bemerkung = c.S("AuftrBemerkung").left(VB::Bemerkung);
    V.ReplId = c.I("ReplId");
    V.SubModId = c.I("SubModId");
    V.KdModId = c.I("KdModId");
    if (const TField *f = Q.FindField("FaTel"))
        V.LiefTel = f->AsString().left(VB::LiefTel);
    if (const TField *f = Q.FindField("LieferName3"))
        V.LiefName3 = f->AsString();
    double Gewicht = 0;
    for (Q.First(); !Q.Eof(); Q.Next())
        Gewicht += Q.FieldByName("PaketGewicht").AsFloat();
    V.Gewicht = Gewicht;
    Q.Close();
    return true;
}

bool TDM::BestaetigeLiefernAuftrag(int, const QString &, const QString &) { return true; }
