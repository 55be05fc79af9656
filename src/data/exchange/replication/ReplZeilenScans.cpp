// Replication lines of scans (ScanDat), delivery lists (Liefern and Auslief,
// both read into Auslief) and the scans of orders of the own area.
#include "data/TDM.h"
#include "data/exchange/replication/ReplKoepfe.h"
#include "data/exchange/replication/ReplSpalten.h"
#include "data/exchange/replication/ReplZeile.h"
#include "platform/db/Dataset.h"
#include "records/VorgangRec.h"

#include <span>

namespace {

// Carries scans and delivery lists between stations, using column lists for the table rows and a
// TLieferRec1 record for the own area. The row number in an incoming scan or delivery line is
// dropped; a row that is new here gets a local number, while an existing row keeps its own. Both
// of these readers work in a loop, because saving can fail on a number taken meanwhile, and each
// pass starts again from the untouched line. The own-area line skips the column lists and is
// booked through DM.
const TReplSpalte ScanDatSpalten[] = {
    {"ScanDatId", RW::Feld, RL::Weg}, // 1 // dropped (a local number is used, see below)
    {"AuftrNr", RW::Feld, RL::Text}, // 2 // key, text
    {"Paket_Nr", RW::Feld, RL::Int}, // 3 // key, integer
    {"ScanArtNr", RW::Feld, RL::Int}, // 4 // key, integer
    {"Paket_ZustandNr", RW::Feld, RL::Int}, // 5
    {"ScanFiliale", RW::Feld, RL::Int}, // 6
    {"Scan_MaNr", RW::Feld, RL::Int}, // 7
    {"Scan_BeNr", RW::Feld, RL::Int}, // 8
    {"ScanDatumZeit", RW::DatumZeit, RL::DatumZeit}, // 9
    {"ScanDatum", RW::DatumZeit, RL::DatumZeit}, // 10
    {"ScanReady", RW::Feld, RL::Int}, // 11
    {"Art1", RW::Feld, RL::Int}, // 12
    {"Art2", RW::Feld, RL::Int}, // 13
    {"EName", RW::Feld, RL::Text}, // 14
    {"Status", RW::Feld, RL::Int}, // 15
    {"ReplId", RW::Feld, RL::ReplId}, // 16
    {"SubModId", RW::Feld, RL::SubModId}, // 17
    {"KdModId", RW::Feld, RL::Int}, // 18
    {"Status7", RW::Feld, RL::Int}, // 19
    {"RetVersNr", RW::Feld, RL::Text}, // 20
    {"StationsNr", RW::StationNr, RL::Int}, // 21
};

// The first two entries are handled by hand in ReadAuslief, which reads this list from the third
// on. A new leading entry would need a new offset there.
const TReplSpalte LieferSpalten[] = {
    {"Nr", RW::Feld, RL::Weg}, // 1 // dropped (a local number is used, see below)
    {"AuftrNr", RW::Feld, RL::Text}, // 2 // key, text
    {"FaName", RW::Feld, RL::Text}, // 3
    {"FaAnsprech", RW::Feld, RL::Text}, // 4
    {"FaLand", RW::Feld, RL::Text}, // 5
    {"FaPlz", RW::Feld, RL::Text}, // 6
    {"FaOrt", RW::Feld, RL::Text}, // 7
    {"FaAdr", RW::Feld, RL::Text}, // 8
    {"FahrerNr", RW::Feld, RL::Int}, // 9
    {"FahrerReiheNr", RW::Feld, RL::Int}, // 10
    {"Erledigt", RW::Bool, RL::Bool}, // 11
    {"Flag", RW::Feld, RL::Int}, // 12
    {"Art1", RW::Feld, RL::Int}, // 13
    {"Art2", RW::Feld, RL::Int}, // 14
    {"AuftrDat", RW::DatumZeit, RL::DatumZeit}, // 15
    {"AuftrStationVon", RW::Feld, RL::Int}, // 16
    {"AuftrStationNach", RW::Feld, RL::Int}, // 17
    {"AuftrSonderLstg", RW::Feld, RL::Int}, // 18
    {"AuftrNNPreis", RW::Feld, RL::Float}, // 19
    {"AuftrWWPreis", RW::Feld, RL::Float}, // 20
    {"AuftrZone", RW::Feld, RL::Int}, // 21
    {"AuftrLieferDat", RW::DatumZeit, RL::DatumZeit}, // 22
    {"AuftrLieferZeit", RW::Feld, RL::Int}, // 23
    {"AuftrBemerkung", RW::Feld, RL::Text}, // 24
    {"PaketNr", RW::Feld, RL::Int}, // 25
    {"PaketAnzahl", RW::Feld, RL::Int}, // 26
    {"AuftrStatus1", RW::Feld, RL::Int}, // 27
    {"AuftrStatus2", RW::Feld, RL::Int}, // 28
    {"PaketGewicht", RW::Feld, RL::Float}, // 29
    {"EName", RW::Feld, RL::Text}, // 30
    {"EZeit", RW::Feld, RL::Text}, // 31
    {"EDatum", RW::DatumZeit, RL::DatumZeit}, // 32
    {"SubModId", RW::Feld, RL::SubModId}, // 33
    {"KdModId", RW::Feld, RL::Int}, // 34
    {"SendArtNr", RW::Feld, RL::Int}, // 35
    {"NNZahlArt", RW::Feld, RL::Int}, // 36
    {"AuftrStation", RW::Feld, RL::Int}, // 37
    {"Tour", RW::Feld, RL::Int}, // 38
    {"Waehrung", RW::Feld, RL::Int}, // 39
    {"FaTel", RW::Feld, RL::Text}, // 40
    {"ReplId", RW::Feld, RL::ReplId}, // 41
    {"StationsNr", RW::StationNr, RL::Int}, // 42
};
// while the network columns are on
const TReplSpalte LieferNetz[] = {
    {"QOVZone", RW::Feld, RL::Int}, // 43
    {"QOVWartezeit", RW::Feld, RL::Int}, // 44
    {"QOVSonderleistung", RW::Feld, RL::Int}, // 45
    {"QOVEndpreis", RW::Feld, RL::Float}, // 46
    {"QOVEndpreisManuell", RW::Feld, RL::Float}, // 47
    {"ScanExtraKosten", RW::Feld, RL::Int}, // 48
    {nullptr, RW::Null, RL::Weg}, // 49
    {nullptr, RW::Null, RL::Weg}, // 50
    {nullptr, RW::Null, RL::Weg}, // 51
};

bool NetzSpalten()
{
    // Without DM the network columns count as on. A delivery line then has 51 values instead of
    // 42, the last three of them placeholders without a column.
    return !DM || DM->NetzSpaltenAktiv;
}

// Liefern and Auslief lines differ only in their head, so the one reader ReadAuslief can follow
// the layout of both.
void SchreibeLieferung(const QString &Kopf, const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(Kopf);
    SchreibeSpalten(B, Q, LieferSpalten);
    if (NetzSpalten())
        SchreibeSpalten(B, Q, LieferNetz);
    Zeile = B.Zeile();
}

} // namespace

void WriteScanDat(const TDataSet &Q, QString &Zeile)
{
    TReplZeilenBau B(QStringLiteral("ScanDat"));
    SchreibeSpalten(B, Q, ScanDatSpalten);
    Zeile = B.Zeile();
}

bool ReadScanDat(int &SubModId, TQuery &Q, QString &Zeile)
{
    for (int Versuch = 0;; ++Versuch) {
        // Each pass works on a fresh copy, since reading uses the line up and a repeat needs all
        // its values again.
        QString Rest = Zeile;
        TReplLeser L(Q, Rest);
        L.Weg();
        const QString AuftrNr = L.Token();
        const int PaketNr = ReplStrToInt(L.Token());
        const int ScanArtNr = ReplStrToInt(L.Token());
        const QString Text = AuftrNr + QStringLiteral(" / ") + QString::number(ScanArtNr) + QStringLiteral(" / ")
                             + QString::number(PaketNr);
        // The number is fetched before the row is opened and is used only if the row turns out to
        // be new. Without DM it is 1.
        const int NeueId = DM ? DM->GetNeueScanDatId() : 1;
        const TReplZeilenZiel Ziel = L.Oeffne(QStringLiteral("ScanDat"),
                                              {{QStringLiteral("AuftrNr"), AuftrNr},
                                               {QStringLiteral("ScanArtNr"), ScanArtNr},
                                               {QStringLiteral("Paket_Nr"), PaketNr}},
                                              true, QStringLiteral("Auftrag / Scan / Paket"), Text);
        if (Ziel == TReplZeilenZiel::Behalten)
            return true;
        const bool Neu = Ziel == TReplZeilenZiel::Neu;
        if (Neu) {
            L.Setze(QStringLiteral("ScanDatId"), NeueId);
            // The hook is optional. It is called before the row is saved, so after a repeat it is
            // called again with the number of that pass.
            if (ReplNeueNrGenommen)
                ReplNeueNrGenommen(QStringLiteral("ScanDat"), NeueId);
        }
        // The key values were already taken from the line, so they are set by hand. This happens
        // for existing rows too, whereas ScanDatId is set for new ones only.
        L.Setze(QStringLiteral("AuftrNr"), AuftrNr);
        L.Setze(QStringLiteral("Paket_Nr"), PaketNr);
        L.Setze(QStringLiteral("ScanArtNr"), ScanArtNr);
        // The offset 4 skips ScanDatId and the three key columns, which are used up already.
        // Reading goes on with Paket_ZustandNr.
        LiesSpalten(L, std::span(ScanDatSpalten).subspan(4), SubModId);
        // a number taken meanwhile: the next one
        if (ReplSpeichereNeu(L, Neu, Versuch)) {
            // The caller's line is moved on only after the row is saved.
            Zeile = Rest;
            return true;
        }
    }
}

void WriteLiefern(const TDataSet &Q, QString &Zeile)
{
    SchreibeLieferung(QStringLiteral("Liefern"), Q, Zeile);
}

void WriteAuslief(const TDataSet &Q, QString &Zeile)
{
    SchreibeLieferung(QStringLiteral("Auslief"), Q, Zeile);
}

bool ReadAuslief(int &SubModId, TQuery &Q, QString &Zeile)
{
    for (int Versuch = 0;; ++Versuch) {
        QString Rest = Zeile;
        TReplLeser L(Q, Rest);
        L.Weg();
        const QString AuftrNr = L.Token();
        // The first attempt does not add a row but reports Fehlt, so a delivery number is drawn
        // only for an order that has no row yet.
        const TReplZeilenZiel Ziel = L.Oeffne(QStringLiteral("Auslief"), {{QStringLiteral("AuftrNr"), AuftrNr}}, false,
                                              QStringLiteral("AuftrNr"), AuftrNr);
        if (Ziel == TReplZeilenZiel::Behalten)
            return true;
        const bool Neu = Ziel == TReplZeilenZiel::Fehlt;
        if (Neu) {
            // A new row needs DM for its number, which is drawn before the second Oeffne call adds
            // the row.
            const int Nr = DM->GetNewLiefernNr();
            L.Oeffne(QStringLiteral("Auslief"), {{QStringLiteral("AuftrNr"), AuftrNr}}, true, QStringLiteral("AuftrNr"),
                     AuftrNr);
            L.Setze(QStringLiteral("Nr"), Nr);
            if (ReplNeueNrGenommen)
                ReplNeueNrGenommen(QStringLiteral("Auslief"), Nr);
        }
        L.Setze(QStringLiteral("AuftrNr"), AuftrNr);
        // The offset 2 skips Nr and AuftrNr, so reading goes on with FaName.
        LiesSpalten(L, std::span(LieferSpalten).subspan(2), SubModId);
        // Reads places 43 to 51 with the same switch that SchreibeLieferung uses.
        if (NetzSpalten())
            LiesSpalten(L, LieferNetz, SubModId);
        // a number taken meanwhile: the next one
        if (ReplSpeichereNeu(L, Neu, Versuch)) {
            Zeile = Rest;
            return true;
        }
    }
}

// Builds the line value by value from the record, with no column list behind it.
// TDM::GetLieferRec1 takes the line apart again in ReadEigenesGebiet, so a change to the order or
// number of values here has to be matched there.
void WriteEigenesGebiet(const TLieferRec1 &Rec, int ScanMaNr, QString &Zeile)
{
    int Laenge = 0, Breite = 0, Hoehe = 0;
    // The size of the parcel comes from the record's PaketInfo and scan type. It reaches the line
    // only in the network block at the end.
    TDM::GetPaketAbmessungen(Laenge, Breite, Hoehe, Rec.ScanArtNr, Rec.PaketInfo);
    // An invalid date is replaced by the null date, because formatting it directly would give an
    // empty text. The time of day is dropped.
    auto Datum = [](const QDateTime &D) {
        return (D.isValid() ? D : ReplNullDatumZeit()).date().toString(QStringLiteral("dd.MM.yyyy"));
    };
    // Max cuts the raw text before ReplTextWert converts it, so the limit counts the characters of
    // the field itself: with 3, "ABCD" becomes "ABC". A negative Max leaves the length alone.
    auto Text = [](const QString &T, int Max = -1) { return ReplTextWert(Max < 0 ? T : T.left(Max)); };
    auto Zahl = [](int n) { return QString::number(n); };
    TReplZeilenBau B(QStringLiteral("EigenesGebiet"));
    // The employee number in this line comes from the parameter ScanMaNr, not from the record.
    B.Wert(Zahl(Rec.ScanArtNr)).Wert(ReplDatumZeitText(Rec.ScanDatumZeit)).Wert(Zahl(Rec.ScanFiliale));
    B.Wert(Zahl(Rec.Scan_BeNr)).Wert(Zahl(ScanMaNr)).Wert(Text(Rec.AuftrNr, 20)).Wert(Datum(Rec.AuftrDat));
    B.Wert(Zahl(Rec.AuftrStationVon)).Wert(Zahl(Rec.AuftrStationNach)).Wert(Zahl(Rec.Art1)).Wert(Zahl(Rec.Art2));
    B.Wert(Zahl(Rec.AuftrSonderlstg)).Wert(ReplZahlText(Rec.AuftrNNPreis)).Wert(ReplZahlText(Rec.AuftrWWPreis));
    B.Wert(Zahl(Rec.AuftrZone)).Wert(Datum(Rec.AuftrLieferDat)).Wert(Zahl(Rec.AuftrLieferZeit));
    B.Wert(Text(Rec.AuftrBemerkung, 50)).Wert(Text(Rec.PaketNrText, 12)).Wert(Zahl(Rec.PaketNr));
    B.Wert(Zahl(Rec.PaketAnzahl)).Wert(ReplZahlText(Rec.PaketGewicht)).Wert(Zahl(Rec.Paket_ZustandNr));
    B.Wert(Zahl(Rec.KundenNr)).Wert(Text(Rec.KundenName, 30)).Wert(Text(Rec.FaName)).Wert(Text(Rec.FaAnsprech));
    B.Wert(Text(Rec.FaAdr)).Wert(Text(Rec.FaLand, 3)).Wert(Text(Rec.FaPlz, 8)).Wert(Text(Rec.FaOrt));
    B.Wert(Zahl(Rec.NNZahlArt)).Wert(Zahl(Rec.Waehrung)).Wert(Zahl(Rec.AuftrStation)).Wert(Text(Rec.FaTel, 20));
    B.Wert(Zahl(Rec.Status7)).Wert(Text(Rec.RetVersNr, 8)).Wert(Zahl(Rec.Tour)).Wert(Zahl(Rec.AuftrStatus2));
    // The 39 values above are written in either case, and the switch adds ten more, which makes
    // 49. QOVEndpreisManuell goes out here as "1" or "0".
    if (NetzSpalten()) {
        B.Wert(Zahl(Rec.QOVZone)).Wert(Zahl(Rec.QOVWarteZeit)).Wert(Zahl(Rec.QOVSonderleistung));
        B.Wert(ReplZahlText(Rec.QOVEndpreis)).Wert(Rec.QOVEndpreisManuell ? QStringLiteral("1") : QStringLiteral("0"));
        B.Wert(Text(Rec.Scanbemerkung)).Wert(Zahl(Rec.ScanExtraKosten));
        B.Wert(Zahl(Laenge)).Wert(Zahl(Breite)).Wert(Zahl(Hoehe));
    }
    Zeile = B.Zeile();
}

// Neither the module id nor the query is used; parsing and booking both run through DM, which has
// to exist by then.
bool ReadEigenesGebiet(int &, TQuery &, QString &Zeile)
{
    TLieferRec1 Rec;
    DM->GetLieferRec1(Zeile, Rec);
    DM->VerbucheLieferRec(Rec, -1, -1);
    return true;
}
