#pragma once
// Delivery-day types of an order and the address check of the hub report.

#include <QString>

void GetPrSaText(int Id, QString &Text);
int GetPrSaIdFromItemIndex(int Position);
int GetPrSaId(const QString &Text);
bool SendungAdressOK(const QString &LiefName, const QString &LiefAdr, int Anzahl, const QString &LiefOrt,
                     const QString &LiefPlz, const QString &LiefLand);
