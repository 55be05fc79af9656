#pragma once
// The shared records of the order store: one order (TVorgang), one pick-up
// address row (TAbholAdr), one parcel (PaketInfoRec), the parcels handed to
// label printing (PackStueckRec / PackStueckArray) and one delivery-list row
// (TLieferRec1). Plain values, copied by value.
//
// Texts marked "text(n)" hold at most n characters: the store cuts them when it
// reads a row and when it writes one (see VorgangBreiten below).

#include <QDateTime>
#include <QString>
#include <QByteArray>
#include <QVector>
#include <iterator>
#include <vector>

// One parcel of a consignment (table PaketInfo). Cleared: empty texts, all 0.
struct PaketInfoRec {
    QString AuftrNr;        // consignment number of the order
    QString RefPaketNr;     // reference number of the parcel, carried unchanged
    int PaketNr = 0;        // parcel number within the consignment, from 1
    double Gewicht = 0.0;   // kg
    int LaengeCM = 0;       // declared dimensions (cm)
    int BreiteCM = 0;
    int HoeheCM = 0;
    int LaengeIst = 0;      // measured dimensions (cm)
    int BreiteIst = 0;
    int HoeheIst = 0;

    bool operator==(const PaketInfoRec &) const = default;
};

inline void ClearPaketInfoRec(PaketInfoRec &Info) { Info = PaketInfoRec(); }

// One parcel handed to label printing and to the carrier exports.
struct PackStueckRec {
    int Nr = 0;             // parcel number, from 1
    QString Text;           // label text: consignment number or the partner's parcel / talon number
    double Gewicht = 0.0;   // kg
    PaketInfoRec PaketInfo;
};
using PackStueckArray = QVector<PackStueckRec>;

// One order: the Vorgang row together with its pick-up address block.
// The field order is that of the pick-up line of the hub exchange.
struct TVorgang {
    QString AuftrNr;            // 1  text(20) consignment number
    QString RechNr;             // 2  text(12)
    int FaNr = 0;               // 3  customer; -1 none
    QString FaName;             // 4  text(30)
    QDateTime AuftrDat;         // 5
    QDateTime RechDat;          // 6
    bool RechEmpf = false;      // 7
    int MaNr = 0;               // 8
    int MaNr1 = 0;              // 9
    QString LiefName;           // 10 text(50)
    QString LiefAnsprech;       // 11 text(30)
    QString LiefAdr;            // 12 text(60)
    QString LiefLand;           // 13
    QString LiefPlz;            // 14
    QString LiefOrt;            // 15
    QDateTime LiefDatAv;        // 16
    int LiefZeitVon = 0;        // 17
    int LiefZeitBis = 0;        // 18
    QString LiefTel;            // 19 text(20)
    QDateTime ZahlEing;         // 20
    int SendArtNr = 0;          // 21 product; bit 0x8000 exchange order
    double HandPreis = 0.0;     // 22 -1 = no manual price
    int Sonderleistung = 0;     // 23
    double WarteDM = 0.0;       // 24
    bool Rech_Gedruckt = false; // 25
    int Waehrung = 0;           // 26
    int U_Faktor = 0;           // 27
    double GrundDM = 0.0;       // 28
    double GewichtDM = 0.0;     // 29
    double TerminDM = 0.0;      // 30
    double SonderDM = 0.0;      // 31
    double SpaetDM = 0.0;       // 32
    double VSummeDM = 0.0;      // 33
    double RabattDM = 0.0;      // 34
    double MwSatz = 0.0;        // 35
    QString ProjektNr;          // 36 text(20)
    double Gewicht = 0.0;       // 37
    int Anzahl = 0;             // 38
    bool Einzel = false;        // 39
    bool EigenesGebiet = false; // 40
    QString CLZeit;             // 41 text(10)
    QString Bemerkung;          // 42 text(30)
    QString LiefAnweisung;      // 43 text(40)
    int LiefStation = 0;        // 44 -1 = not determined
    QString TxLiefStation;      // 45
    int SonderZ1 = 0;           // 46
    int SonderZ2 = 0;           // 47
    int Art1 = 0;               // 48
    int Art2 = 0;               // 49
    double WWPreis = 0.0;       // 50
    double NNPreis = 0.0;       // 51
    int AuftrStation = 0;       // 52
    int Tour = 0;               // 53
    int Zusatz1 = 0;            // 54 not stored
    QDateTime Zusatz2;          // 55 not stored
    int LieferKundenNr = 0;     // 56 not stored
    int Zusatz3 = 0;            // 57 not stored
    QString AbholName;          // 58 text(50) AbholAdr.Name
    QString Ansprech;           // 59 text(30)
    QString Adresse;            // 60 text(60)
    QString Land;               // 61
    QString PLZ;                // 62
    QString Ort;                // 63
    QDateTime DatumAv;          // 64
    int ZeitVon = 0;            // 65
    int ZeitBis = 0;            // 66
    int QOVStation = 0;         // 67
    QString TxAbholStation;     // 68
    QString AbholTel;           // 69 text(20)
    QString AbholAnweisung;     // 70 text(40)
    int ReplId = 0;             // 71
    int SubModId = 0;           // 72
    int KdModId = 0;            // 73
    int NNErhalten = 0;         // 74
    double VolGew = 0.0;        // 75
    int LaengeCM = 0;           // 76
    int BreiteCM = 0;           // 77
    int HoeheCM = 0;            // 78
    double GefahrDM = 0.0;      // 79
    double WarenDM = 0.0;       // 80
    QString NNWaehrung;         // 81 text(5)
    int NNZahlArt = 0;          // 82
    QString UserName;           // 83 text(20)
    QDateTime UserTime;         // 84
    int Storno = 0;             // 85
    int KurierId = 0;           // 86
    int AbholKurier = 0;        // 87
    double Art2DM = 0.0;        // 88
    double TierWW = 0.0;        // 89
    int SonderExt = 0;          // 90
    int Zusatz4 = 0;            // 91 not stored
    int km = 0;                 // 92
    double kmPreis = 0.0;       // 93
    double DirektPreis = 0.0;   // 94
    int DirektKfz = 0;          // 95
    double EKPreis = 0.0;       // 96
    bool Fixed = false;         // 97
    int HubProduktID = 0;       // 98
    QString AustauschVsNr;      // 99
    QString RefAuftragNr;       // 100
    int AuftragStatus = 0;      // 101 bit 0: paired exchange order takes weight and count
    QString AbholName3;         // 102
    QString AbholHausNr;        // 103
    QString LiefName3;          // 104
    QString LiefHausNr;         // 105
    QString VersionsInfo;       // 106
    QString KepFeld;            // 107
    int Status = 0;             // 108
    QString TrackingInfo;       // 109
    double FestPreis = 0.0;     // 110 -1 = none
    double VersicherungsKosten = 0.0; // 111 -1 = not yet computed

    bool operator==(const TVorgang &) const = default;
};

// Widths of the text(n) fields of TVorgang.
namespace VorgangBreiten {
constexpr int AuftrNr = 20, RechNr = 12, FaName = 30, LiefName = 50, LiefAnsprech = 30,
              LiefAdr = 60, LiefTel = 20, ProjektNr = 20, CLZeit = 10, Bemerkung = 30,
              LiefAnweisung = 40, AbholName = 50, Ansprech = 30, Adresse = 60, AbholTel = 20,
              AbholAnweisung = 40, NNWaehrung = 5, UserName = 20;
}

// Cuts the text(n) fields of V to their widths.
void CutTVorgangTexte(TVorgang &V);

// One AbholAdr row.
struct TAbholAdr {
    QString Name;
    QString Ansprech;
    QString Adresse;
    QString Land;
    QString PLZ;
    QString Ort;
    QDateTime DatumAv;
    int ZeitVon = 0;
    int ZeitBis = 0;
    int QOVStation = 0;
    QString Bemerkung;
    int SubModId = 0;
    int KdModId = 0;
    int ReplId = 0;
    QString AbholAnweisung;
    QString AbholTel;
    QString UserName;
    QDateTime UserTime;
    int AbholKurier = 0;
    QString TxAbholStation;
    QString Name3;
    QString HausNr;

    bool operator==(const TAbholAdr &) const = default;
};

// One delivery-list row (Liefern / Auslief), also the form of incoming hub
// delivery and scan lines. Cleared: numbers 0, texts empty, Tour -1.
struct TLieferRec1 {
    int Nr = 0;                    // 1
    int ScanArtNr = 0;             // 2
    QDateTime ScanDatumZeit;       // 3
    int ScanFiliale = 0;           // 4
    int Scan_BeNr = 0;             // 5
    QString AuftrNr;               // 6  text(20)
    QDateTime AuftrDat;            // 7
    int AuftrStationVon = 0;       // 8
    int AuftrStationNach = 0;      // 9
    int Art1 = 0;                  // 10
    int Art2 = 0;                  // 11
    int AuftrSonderlstg = 0;       // 12
    double AuftrNNPreis = 0.0;     // 13
    double AuftrWWPreis = 0.0;     // 14
    int AuftrZone = 0;             // 15
    QDateTime AuftrLieferDat;      // 16
    int AuftrLieferZeit = 0;       // 17
    QString PaketNrText;           // 18 text(12)
    int PaketNr = 0;               // 19
    int PaketAnzahl = 0;           // 20
    double PaketGewicht = 0.0;     // 21
    int Paket_ZustandNr = 0;       // 22
    int KundenNr = 0;              // 23
    QString KundenName;            // 24 text(30)
    QString FaName;                // 25 text(30)
    QString FaAnsprech;            // 26 text(30)
    QString FaAdr;                 // 27 text(30)
    QString FaLand;                // 28 text(3)
    QString FaPlz;                 // 29 text(8)
    QString FaOrt;                 // 30 text(30)
    QString AuftrBemerkung;        // 31 text(50)
    int NNZahlArt = 0;             // 32
    int Waehrung = 0;              // 33
    int AuftrStation = 0;          // 34
    QString FaTel;                 // 35 text(20)
    int Status7 = 0;               // 36
    QString RetVersNr;             // 37 text(8)
    int Tour = -1;                 // 38 -1 none
    int AuftrStatus2 = 0;          // 39
    int QOVZone = 0;               // 40
    int QOVWarteZeit = 0;          // 41
    int QOVSonderleistung = 0;     // 42
    double QOVEndpreis = 0.0;      // 43
    bool QOVEndpreisManuell = false; // 44
    QString Scanbemerkung;         // 45
    int ScanExtraKosten = 0;       // 46
    PaketInfoRec PaketInfo;        // 47
    QString EName;                 // 48 text(50)
    QDateTime EDatum;              // 49
    QString EZeit;                 // 50
    QString AbholLand;             // 51
    QString AbholPLZ;              // 52
    QString AbholOrt;              // 53
    int AbholZone = 0;             // 54
    QString ProjektNr;             // 55
    QString AustauschVSNr;         // 56
    QString RefAuftragNr;          // 57
    QString RefPaketNr;            // 58
    int AuftragStatus = 0;         // 59
    QString AbholName;             // 60
    QString AbholAnsprech;         // 61
    QString AbholName3;            // 62
    QString AbholStrasse;          // 63
    QString AbholHausNr;           // 64
    QDateTime AbholDatum;          // 65
    int AbholZeitVon = 0;          // 66
    int AbholZeitBis = 0;          // 67
    QString AbholTel;              // 68
    QString AbholBemerkung;        // 69
    QString LieferName3;           // 70
    QString LieferHausNr;          // 71
    int LieferZeitVon = 0;         // 72
    QString VersionsInfo;          // 73
    QString Bemerkung;             // 74
};

inline void ClearTLieferRec1(TLieferRec1 &L) { L = TLieferRec1(); }

// Delivery records, as the import of hub delivery files sorts them by tour:
// in the order of their keys, records of equal keys in the order they came.
// A record goes to its place by a binary search over the keys; the records
// themselves stay where they came, so adding one moves none of them.
class TourenFeldTyp {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TLieferRec1;
        using difference_type = std::ptrdiff_t;
        using pointer = const TLieferRec1 *;
        using reference = const TLieferRec1 &;
        const_iterator(const TourenFeldTyp *Feld, qsizetype i) : F(Feld), I(i) {}
        reference operator*() const { return F->at(I); }
        pointer operator->() const { return &F->at(I); }
        const_iterator &operator++() { ++I; return *this; }
        bool operator==(const const_iterator &O) const { return I == O.I; }
        bool operator!=(const const_iterator &O) const { return I != O.I; }
    private:
        const TourenFeldTyp *F;
        qsizetype I;
    };
    qsizetype size() const { return qsizetype(FReihe.size()); }
    bool isEmpty() const { return FReihe.empty(); }
    void clear() { FSaetze.clear(); FSchluessel.clear(); FReihe.clear(); }
    const TLieferRec1 &at(qsizetype i) const { return FSaetze[size_t(FReihe[size_t(i)])]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // Adds Rec behind every record whose key is not greater than Schluessel.
    void Einfuegen(const TLieferRec1 &Rec, const QByteArray &Schluessel);
    // The same, record and key moved in.
    void Einfuegen(TLieferRec1 &&Rec, QByteArray &&Schluessel);
private:
    std::vector<TLieferRec1> FSaetze;   // as they came
    std::vector<QByteArray> FSchluessel; // their keys, as they came
    std::vector<int> FReihe;             // the records' numbers in key order
};

// Widths of the text(n) fields of TLieferRec1.
namespace LieferRecBreiten {
constexpr int AuftrNr = 20, PaketNrText = 12, KundenName = 30, FaName = 30, FaAnsprech = 30, FaAdr = 30,
              FaLand = 3, FaPlz = 8, FaOrt = 30, AuftrBemerkung = 50, FaTel = 20, RetVersNr = 8, EName = 50;
}

// Cuts the text(n) fields of L to their widths.
void CutTLieferRec1Texte(TLieferRec1 &L);
