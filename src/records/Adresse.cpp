/*
 * Resets an address record and joins its place line.
 */
#include "records/Adresse.h"

void ClearTAdresse(TAdresse &Adr) { Adr = TAdresse(); }

void BildeLandPlzOrt(TAdresse &Adr)
{
    // Separators stay even when parts are empty, giving "- ".
    QString s = Adr.Land.left(100);
    s = (s + QLatin1Char('-')).left(100);
    s = (s + Adr.Plz).left(100);
    s = (s + QLatin1Char(' ')).left(100);
    Adr.LandPlzOrt = (s + Adr.Ort).left(100);
}
