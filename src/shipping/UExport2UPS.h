#pragma once
// Orders for the UPS shipping software: one "OpenShipments" XML file per
// order, "Export_" + consignment number + ".xml" in the folder the UPS
// software watches (UPS setting 4; setting 1 is the shipper number). The
// values are escaped and the file is Windows-1252; it is written under a
// temporary name and renamed when complete, so the UPS software never reads
// half a file.

#include "base/NVXmlWriter.h"
#include "records/VorgangRec.h"

#include <QString>

class TQuery;
struct TPartnerLauf;

// The document of one order.
void UpsDokument(TNVXmlWriter &X, const TVorgang &V, const QString &Kennung);
// The file of one order (Ordner empty: UPS setting 4); true when it was saved.
// Failures are shown as "Kann UPS-Export nicht durchführen:" and the reason.
bool ExportOrderToUps(const TVorgang &V, const QString &Kennung, const QString &Ordner);
// The file name of an order's file in Ordner ("Export_<number>.xml").
QString UpsDateiName(const QString &Ordner, const QString &AuftrNr);
// The UPS category of the daily export: every order of the query; a failed
// order is not counted and the next one is tried.
bool ExportUps(TPartnerLauf &Lauf, TQuery &Query);
// The order window's export of the order on screen.
void RunUpsExportForOrder(const TVorgang &V);
