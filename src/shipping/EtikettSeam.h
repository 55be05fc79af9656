/*
 * Offers the printing of an order's parcel labels as one free function on plain values, so a
 * caller needs no form or dataset.
 */
#pragma once
// Printing the parcel labels of one order (the label topic fills it in).

#include <QDateTime>
#include <QString>

// Neighbouring parameters often share a type, so swapped arguments still compile.
void PrintVorgangLabels(int KurierId, const QString &AuftrNr, int SendArtNr, int HubProduktID, const QString &KundenNr,
                        const QString &LiefLand, const QString &LiefPlz, const QString &LiefOrt,
                        const QString &LiefAnweisung, const QString &LiefTel, bool Flag, const QDateTime &LiefDatAv,
                        int LiefZeitVon, int LiefZeitBis, int LiefStation, const QString &TxLiefStation,
                        int AuftrStation, int Anzahl, double Gewicht, int LaengeCM, int BreiteCM, int HoeheCM,
                        const QString &LabelDrucker, const QString &RefAuftragNr, int AuftragStatus, int QOVStation);
