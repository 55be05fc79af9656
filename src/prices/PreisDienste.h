#pragma once
// What the price windows use of the shell and the master data: the log-on
// check "Legitimation" and the country choice. The program sets them at start
// (shell/StartObjekte.cpp); tests replace them. Unset, both count as cancelled.

#include <QColor>
#include <QString>
#include <functional>

struct TPreisDienste {
    // CheckLegitimation of the shell: text, minimum rights level, title colour;
    // true with the confirming employee's name.
    std::function<bool(QString &MaName, const QString &Text, int MinStatus, const QColor &Farbe)> Legitimation;
    // SelectLand of the master data (search by code): the chosen code, empty when none.
    std::function<QString(const QString &Vorgabe, const QColor &Farbe)> LandWahl;
};
extern TPreisDienste PreisDienste;
