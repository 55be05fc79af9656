#pragma once
// The import protocol: the orders that the customer-module order import
// refused, corrected or wants the user to look at, by reason group, with the
// stored row ("Alt") beside the imported one ("Neu") where the order existed.
// One list for the whole program, sorted by group; within a group in the
// order added. The import prints it (TRepVAltNeu) and empties it.

#include <QDateTime>
#include <QString>
#include <QVector>

struct TVorgang;
class TDataSet;

struct ImportProtokollRec {
    quint8 Gruppe = 0;      // reason group 1..10
    QString AuftrNr;        // 20
    int FaNr = 0;           // 0: a deleted order
    QString LiefName;       // 50
    QString LiefAnsprech;   // 30
    QString LiefAdr;        // 60
    QString LiefLand;       // 3
    QString LiefPlz;        // 8
    QString LiefOrt;        // 50
    QDateTime LiefDatAv;
    int LiefZeitVon = 0;
    int LiefZeitBis = 0;
    int Anzahl = 0;
    double Gewicht = 0;
    bool Alt = false;       // the stored row; false: the imported one
};

extern QVector<ImportProtokollRec> ImportProtokoll;

void ClearImportProtokoll();
int ImportProtokollAnzahl();
// An entry from the order record, its texts cut to their widths.
void AddImportProtokoll(const TVorgang &V, bool Neu, int Gruppe);
// An entry from the row the dataset stands on (a stored Vorgang row or a row
// of an imported order table with the same column names); the dataset is
// opened when closed, and nothing is added when that fails. Both hours come
// from LiefZeitBis; a missing text column gives "??", a missing number 0.
void AddImportProtokollAusQuery(TDataSet &Q, bool Neu, int Gruppe);
// The check of an order whose delivery station (or, for product 7, pick-up
// station) the postcode did not give (-1): files it under group 6 (Germany,
// not to be imported) or 7 (abroad, imported; International set). With
// MitGespeichert the stored row Q is listed before the order. True when the
// order may be imported.
bool CheckImportPLZ(const TVorgang &V, TDataSet *Q, bool MitGespeichert, bool &International);

// The title and the second line of a group's head ("Protokoll" for any group
// not known).
QString ImportGruppenTitel(int Gruppe);
QString ImportGruppenText(int Gruppe);
