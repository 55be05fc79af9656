#pragma once
// The senders of the customer module: element 0 stays empty, 1 to n are the senders.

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

extern QList<TKdModAbsenderRec> KdModAbsenderFeld;
extern int KdModAbsenderAnzahl; // n
