#pragma once
// What the booking of hub delivery records (GetLieferRec1, VerbucheLieferRec)
// reads of its consignments, read ahead for a batch of them with one statement
// per table: the parcels' scans, delivery-list rows and parcel rows and the
// orders' weights. A booking then asks here instead of the database.
//
// The rows read ahead stand for the database only inside the transaction that
// read them, and for a table only while nothing else than the bookings of this
// batch wrote to it; a consignment once booked is read from the database again
// (its own booking changed its rows). A booking that fails drops everything
// read ahead. A row whose number differs from the one asked for, as a server's
// collation may match it ("abc" for "ABC "), leaves the table to the database.

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TDM;
class TQuery;
struct PaketInfoRec;

namespace LieferVorschau {

// The consignment number that GetLieferRec1 reads from a ".EX2" line.
QString AuftrNrDerZeile(const QString &Zeile);
// Its scan kind.
int ScanArtDerZeile(const QString &Zeile);

// Reads the rows of these consignments ahead (inside the running transaction
// of Dm's station database; outside one, nothing is kept). Replaces what was
// read before; on SQLite, ranges of numbers found without rows in a table
// count for the next batch while only bookings wrote to it (the consignments
// booked are read again). A failed read keeps nothing: the bookings ask the
// database.
void Lies(TDM &Dm, const QStringList &AuftrNr);
// Forgets everything read ahead.
void Vergiss();
// Whether what was read ahead still stands for the database in every table
// and holds all of these consignments (a later batch of them needs no Lies).
bool Haelt(const QString &Verbindung, const QStringList &AuftrNr);

// The same for scan lines (".EX4", UpdateVorgangAusLieferRec), from the
// lines as EX4ToLieferRec1 reads them: which parcels have scans of the lines'
// kinds, the parcel rows, the orders' invoice marks and the remarks; no delivery-list rows and no weights of the orders
// (those the database answers). A booking of a scan line is a TBuchung too.
void LiesScans(TDM &Dm, const QStringList &Zeilen);
struct TScanZeile {
    bool Da = false; // the parcel has a scan of that kind
    int Id = 0, Zustand = 0;
    QString EName;
    QDateTime Zeit;
};
// Whether the parcel has no scan of that kind (read by LiesScans; Zeile.Da
// false); false as well when it has one: its row the database gives.
bool Scan(const QString &Verbindung, const QString &AuftrNr, int PaketNr, int Art, TScanZeile &Zeile);
// The order's Rech_Gedruckt; false for no order (read by LiesScans).
bool RechnungGedruckt(const QString &Verbindung, const QString &AuftrNr, bool &Gedruckt);

// The answers; false when the database must be asked.
// The scans of the parcel, number and kind (INT_MIN for none), by number.
bool Scans(const QString &Verbindung, const QString &AuftrNr, int PaketNr, QVector<QPair<int, int>> &Liste);
struct TLiefernZeile {
    bool Da = false;
    int Nr = 0, AuftrStatus1 = 0;
    QString FaName, FaPlz;
    double PaketGewicht = 0;
};
// The row's fields Nr, AuftrStatus1, FaName, FaPlz, PaketGewicht (Da true).
TLiefernZeile LiefernZeile(TQuery &Q);
// The parcel's first delivery-list row (by Nr).
bool Liefern(const QString &Verbindung, const QString &AuftrNr, int PaketNr, TLiefernZeile &Zeile);
// The parcel row; Gefunden false when there is none.
bool Paket(const QString &Verbindung, const QString &AuftrNr, int PaketNr, PaketInfoRec &Info, bool &Gefunden);
struct TVorgangGewicht {
    bool Da = false;
    int Anzahl = 0;
    double Gewicht = 0, HandPreis = 0;
};
// The order's count, weight and hand price.
bool Vorgang(const QString &Verbindung, const QString &AuftrNr, TVorgangGewicht &V);

// Whether the scan number is known to have no remark row: a scan made after
// the rows were read ahead, by a booking still running.
bool OhneBemerkung(const QString &Verbindung, int ScanDatId);

// One booking of a consignment: made at its begin, Fertig() at its good end.
// Its writes concern the consignment alone; those are taken into what stays
// known, the consignment is asked of the database from then on. Without
// Fertig() (an error) everything read ahead is dropped.
class TBuchung {
public:
    TBuchung(const QString &Verbindung, const QString &AuftrNr);
    ~TBuchung();
    void Fertig();
    // The scan this booking made (its remark row is its own from now on).
    void NeuerScan(int Id) { FNeuerScan = Id; }
    TBuchung(const TBuchung &) = delete;
    TBuchung &operator=(const TBuchung &) = delete;

private:
    QString FVerbindung, FAuftrNr;
    bool FAktiv = false;
    bool FGueltig[5] = {false, false, false, false, false};
    int FNeuerScan = 0;
};

} // namespace LieferVorschau
