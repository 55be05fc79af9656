// Orders of the customer module administration: rows that came in without a
// usable consignment number are removed before the order window shows.

#include "data/TDM.h"

void TDM::CheckVorgang()
{
    // exactly "" and "0": a blank or "00" is a number of its own on every backend
    ExecSQL("DELETE FROM Vorgang  WHERE (AuftrNr = \"\" AND LEN(AuftrNr) = 0)  OR (AuftrNr = \"0\" AND LEN(AuftrNr) = 1)",
            "Fehler beim Bereinigen der Aufträge:");
}
