// The manifests of the delivery board and the hand-scanner file.

#include "shipping/UMaLiefern.h"

#include "base/NichtVerfuegbar.h"

void TFMaLiefern::DruckeManifest(bool) { ZeigeNichtVerfuegbar("Drucken"); }

void TFMaLiefern::ExportHandscanner(TQuery &) {}

QString TFMaLiefern::HandscannerDatei() const { return QString(); }

void TFMaLiefern::BtnAlleFahrerClick() { ZeigeNichtVerfuegbar("Alle Fahrer"); }
