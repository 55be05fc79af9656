#pragma once
// Manifest and DeKu partner settings of the station settings file
// ([Manifest], [DerKurier]); filled by the settings reader at start.

#include <QString>

extern int ManifestInterval;       // refresh of the manifests in milliseconds ([Manifest] Interval x 1000)
// Comma-separated DeKu product numbers per product group, without blanks.
extern QString DeKuLetter;         // [DerKurier] Letter
extern QString DeKuDoxx;           // [DerKurier] DOXX
extern QString DeKuPack;           // [DerKurier] PACK
// The DeKu hub that takes a shipment whose destination has no DeKu routing:
// postcode, town and depot number ([DerKurier] HubPLZ, HubOrt, HubDepot);
// empty when not set.
extern QString DeKuHubPlz, DeKuHubOrt, DeKuHubDepot;

// ---- drivers' boards ----
// The web map service of the boards' "Ort auf Karte zeigen" ([Manifest] Karte).
extern QString KartenServer;
