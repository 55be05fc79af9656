#pragma once
// The NCL export: the dBase tables "Sendung" (one row per consignment) and
// "Paket" (one row per parcel) in the NCL outbound folder, built anew on each
// run with their own field lists; a complete run replaces both, a failed one
// leaves both empty. Consignment numbers come from the order or from NCL's
// number series in the partner database.

#include "platform/dbf/Dbf.h"

#include <QVector>

class TQuery;
struct TPartnerLauf;

QVector<TDbfFeld> NclSendungFelder();
QVector<TDbfFeld> NclPaketFelder();

bool ExportNcl(TPartnerLauf &Lauf, TQuery &Query);
