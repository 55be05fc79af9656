#pragma once
// The recipient and remark preset of a customer's consignment-number range
// (table VersandS), printed on the notes of the range.

#include <QString>

struct TVersandSVorgabe {
    QString LiefName, LiefName2, LiefAnsprech, LiefTel, LiefAdr, LiefLand, LiefPLZ, LiefOrt;
    QString Bemerkung, ProjektNr, LiefAnweisung;
};
