#pragma once
// The partner carriers' routing, station and confirmation files (unit
// UKurierImpExp): each importer loads one known file of its folder into the
// partner postcode tables, into StationExt (the partner stations, one set of
// rows per carrier) or as kind-7 scans.
//
// Every importer has the form (Ordner, Ausfuehren, Datei): Datei becomes the
// path of its file when the folder holds it (the name found ignoring case),
// else the empty text; with Ausfuehren the file is imported under a progress
// window "Import" and deleted after a successful import.
//
// A file goes in as a whole: the delete of the carrier's rows and every
// insert run in one transaction. Any error rolls it back, shows the file
// kind's heading with the line and the database message, and the file stays.
// The KEP tables and the DeKu depots pass over a failing record (a savepoint
// per record); a KEP import the user breaks off with "Abbrechen" keeps the old
// rows. Every value is bound; texts lose trailing blanks.
//
// ETL, ILO and Hestrup files are Windows-1252; NCL and trans-o-flex lines and
// KEP names carry the DOS umlauts; Depots.xml is read in its declared encoding.

#include <QString>
#include <QStringList>
#include <QVector>

namespace KurierImport {

using TImporter = bool (*)(const QString &Ordner, bool Ausfuehren, QString &Datei);

// The files of Hestrup, ETL and ILO. True unless an import was run and failed.
bool HestrupRouting(const QString &Ordner, bool Ausfuehren, QString &Datei);   // "900NLTNR.DAT" -> HspPLZ
bool HestrupStationen(const QString &Ordner, bool Ausfuehren, QString &Datei); // "DHList.csv"
bool EtlRouting(const QString &Ordner, bool Ausfuehren, QString &Datei);       // "Routing.ETL", "Routing.TXT"
bool EtlStationen(const QString &Ordner, bool Ausfuehren, QString &Datei);     // "Partner.TXT"
bool EtlScan7(const QString &Ordner, bool Ausfuehren, QString &Datei);         // "ETLScan7.TXT"
bool IloRouting(const QString &Ordner, bool Ausfuehren, QString &Datei);       // "Routing.ILO", "ILORouting.TXT"
bool IloStationen(const QString &Ordner, bool Ausfuehren, QString &Datei);     // "ILOPartner.TXT"
bool IloScan7(const QString &Ordner, bool Ausfuehren, QString &Datei);         // "ILOScan7.TXT"

// The files of NCL (names with the prefix of NCL setting 3), KEP, trans-o-flex
// and DeKu.
bool NclRouting(const QString &Ordner, bool Ausfuehren, QString &Datei);       // "stplz.DAT" -> NCLPLZ
bool NclStationen(const QString &Ordner, bool Ausfuehren, QString &Datei);     // "depot.DAT"
bool KepRouting(const QString &Ordner, bool Ausfuehren, QString &Datei);       // "route.dbf" -> KepPLZ
bool KepStationen(const QString &Ordner, bool Ausfuehren, QString &Datei);     // "station.dbf"
bool TofRouting(const QString &Ordner, bool Ausfuehren, QString &Datei);       // "TOF.LE" -> TransPLZ
bool TofStationen(const QString &Ordner, bool Ausfuehren, QString &Datei);     // "gibbnochnich": no format
bool DekuStationen(const QString &Ordner, bool Ausfuehren, QString &Datei);    // "Depots.xml"

// One kind of partner file as the import window lists it, in run order.
struct TArt {
    QString Caption;         // "Hestrup Routing", ...
    TImporter Importer = nullptr;
    bool EtlOrdner = false;  // looks in the ETL folder instead of the import folder
};
const QVector<TArt> &Arten();

// The ETL folder: ETL setting 2, trimmed, else Ordner; native, with "/".
QString EtlOrdner(const QString &Ordner);

// ---- pieces the importers share (tested on their own) ----
// The file Name in Ordner, its name matched ignoring case; empty when none.
QString FindeDatei(const QString &Ordner, const QString &Name);
// The fields of an ETL or ILO line: each to the next ";", outer double
// quotes removed, trimmed, the quoting characters made blanks.
QStringList EtlFelder(const QString &Zeile);
// The fields of a "DHList.csv" line: a field in double quotes runs to the
// next quote (the separator after it is dropped), else to the next ";"; trimmed.
QStringList CsvFelder(const QString &Zeile);
// Characters Von to Bis (from 1) of Zeile, as far as it reaches.
QString Teil(const QString &Zeile, int Von, int Bis);
// The NCL zone number of a zone text: "A" 1, "B" to "E" 2, "H" 3, else 2.
int NclZonenNummer(const QString &ZonenText);

} // namespace KurierImport
