#pragma once
// The DeKu export for the transfer program LeoTransfer: one XML file per
// run, "DE" + depot + date and time + ".XML" in the upload folder, one Order
// element per order with an OrderColli element per parcel. The file is plain
// ASCII (every character above 127 as a character reference), values
// escaped, written under a temporary name; a name already taken moves on by
// a second.

#include "base/NVXmlWriter.h"
#include "records/VorgangRec.h"

#include <QDateTime>
#include <QString>

class TQuery;
struct TPartnerLauf;

QString PadLeo(const QString &Text, int Laenge, bool Ziffern);
QString LeoHeute();
QString LeoJetzt(bool MitSekunden);
bool IstInListe(const QString &Liste, int Wert);
QString LeoProduktSpec(int Produkt);
QString NurZiffern(const QString &Text);
// The file name for the moment Zeit (the upload folder holds the files).
QString LeoDateiName(int Depot, const QDateTime &Zeit);

// The DeKu category of the daily export; true when the file was written or
// the query was empty.
bool ExportLeoTransfer(TPartnerLauf &Lauf, TQuery &Query);
