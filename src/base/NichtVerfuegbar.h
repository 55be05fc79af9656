#pragma once
// The message that the subsystems' placeholders show for functions this
// version does not have yet.

#include <QString>

inline const QString NichtVerfuegbarText = QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar.");

// Information box: Funktion (when given) on the first line, then NichtVerfuegbarText.
void ZeigeNichtVerfuegbar(const QString &Funktion = QString());
