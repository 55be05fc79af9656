#pragma once
// The daily hub export window TFMeldung ("Exportdateien"): created, shown modally, freed.

void ShowMeldung();
