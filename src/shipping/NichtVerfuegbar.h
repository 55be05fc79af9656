#pragma once
// The windows and printouts of shipping that this version does not have yet.

#include <QDateTime>
#include <QString>

class QWidget;
struct TVorgang;

// The parcel labels of one order. Not in this version: shows that it is not available.
void PrintVorgangLabels(int KurierId, const QString &AuftrNr, int SendArtNr, int HubProduktID, const QString &KundenNr,
                        const QString &LiefLand, const QString &LiefPlz, const QString &LiefOrt,
                        const QString &LiefAnweisung, const QString &LiefTel, bool Flag, const QDateTime &LiefDatAv,
                        int LiefZeitVon, int LiefZeitBis, int LiefStation, const QString &TxLiefStation,
                        int AuftrStation, int Anzahl, double Gewicht, int LaengeCM, int BreiteCM, int HoeheCM,
                        const QString &LabelDrucker, const QString &RefAuftragNr, int AuftragStatus, int QOVStation);

// The partner routing and station import window TFKurierImport: shows that it
// is not available.
void ShowKurierImport();
// The partner-network importers over the files of Ordner (NurSuchen: list
// only; Zaehlen: count only): none exists in this version, so 0 files.
int RunPartnerImports(bool NurSuchen, bool Zaehlen, const QString &Ordner);

// The pick-up manifest window TFManifest that the start creates: no window,
// the start goes on without it.
QWidget *CreateManifestWindow();

// What the order window uses of shipping. Not in this version: the windows
// pass the dialog seam and, without a script, say so and count as cancelled.
// The returns window for a return number ("R" followed by digits); true on OK.
bool ShowRetourenBearbeitung(const QString &RetNr);
// The order has KEP parcel rows: none in this version.
bool ExistsKepPakete(const QString &AuftrNr);
// The KEP parcel window in order-entry mode; true on OK with the parcels' total weight.
bool EditKepPakete(const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl, double &Gewicht,
                   const QDateTime &LiefDatum, int LiefZeitBis, int Produkt, int Laenge, int Breite, int Hoehe);
// Exports the order to UPS: shows that it is not available.
void RunUpsExportForOrder(const TVorgang &V);
