#pragma once
// The KEP export: fixed-width records appended to the KEP module's import
// files, one order record per order in IMPORT.ASC (942 characters) and one
// parcel record per parcel in PACKIMP.ASC (177 characters), Windows-1252 with
// CR LF. An order's records are appended only when the whole order could be
// written; its parcels then get their scans of kind 2 in one transaction, so
// that a later run skips them unless "Alles" is ticked.

#include "records/VorgangRec.h"

#include <QString>
#include <stdexcept>

class TQuery;
struct TPartnerLauf;

// A value that does not fit its field, or another reason an order cannot go.
struct EKepFeld : std::runtime_error {
    explicit EKepFeld(const QString &Text) : std::runtime_error(Text.toStdString()) {}
};

// The field formats of both records.
QString KepText(const QString &Text, int Breite);
QString KepNum(double Wert, int Breite, int Dezimalen); // throws EKepFeld when the value is too wide
QString KepDatum(const QDateTime &Datum);
QString KepStunde(int Stunde);

struct TKepAuftrag {
    QString Schluessel;        // the record key, 33 characters
    QString Auftragszeile;     // the order record
    QChar PaketBuchstabe;      // the parcel records' product letter
};
// The record key and the order record of V; Kuerzel is KEP setting 1.
TKepAuftrag KepAuftragssatz(const TVorgang &V, const QString &Kuerzel);
// The parcel record of one parcel.
QString KepPaketsatz(const TKepAuftrag &A, const TVorgang &V, const QString &Packstueck, double Gewicht,
                     const PaketInfoRec &Info);

// The KEP category of the daily export.
void ExportKep(TPartnerLauf &Lauf, TQuery &Query);
