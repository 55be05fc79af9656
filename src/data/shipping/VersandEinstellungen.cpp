#include "data/shipping/VersandEinstellungen.h"

int ManifestInterval = 1000;
QString DeKuLetter = QStringLiteral("3,4");
QString DeKuDoxx = QStringLiteral("5,6");
QString DeKuPack = QStringLiteral("7,8");
QString DeKuHubPlz, DeKuHubOrt, DeKuHubDepot;

// ---- drivers' boards ----
QString KartenServer = QStringLiteral("https://www.google.de");
