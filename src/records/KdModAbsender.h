#pragma once
// One sender of the customer module (the list: KdModAbsenderFeld, data/Funktionen.h).

#include <QList>
#include <QString>

struct TKdModAbsenderRec {
    int KdModId = 0;
    QString Name;
    QString Name2;
    QString Strasse;
    QString Land;
    QString Plz;
    QString Ort;
    QString Telefon;
};
