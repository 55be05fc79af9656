#pragma once
// Windows of the order desk that this version does not have.

#include <QString>

// ---- order search and tracking ----
// The order window TFAuftrag "Auftrag erfassen / bearbeiten" with the order
// AuftrNr preset: not in this version, says so.
void ZeigeAuftragFenster(const QString &AuftrNr);
// The consignment-note ranges window TFVersandscheineNeu: not in this version, says so.
void ShowVersandscheineNeu();
