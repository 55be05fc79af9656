#pragma once
// Functions of the base library that this version does not have yet, and the
// message that the other subsystems' placeholders show.

#include <QString>

class QWidget;

inline const QString NichtVerfuegbarText = QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar.");

// Information box: Funktion (when given) on the first line, then NichtVerfuegbarText.
void ZeigeNichtVerfuegbar(const QString &Funktion = QString());

// ---- not in this version ----
// The date picker TFKalend that the start creates: no window, the start goes on without it.
QWidget *CreateKalendWindow();
