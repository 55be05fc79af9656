#pragma once
// The windows of other subsystems that the replication windows open: the
// folder picker of the shell and the postcode and place choice of the master
// data. Their libraries stand above or beside the data exchange, so the
// program hands them over at start (shell/StartObjekte.cpp). While one is not
// handed over, its call counts as cancelled.

#include <QColor>
#include <QString>
#include <functional>

struct TReplDienste {
    // SelectVerzeichnis (folder in and out, title): true with the chosen folder.
    std::function<bool(QString &Pfad, const QString &Titel)> Verzeichniswahl;
    // SelectPlzOrt (colour, country, postcode, place out, postcode out).
    std::function<bool(const QColor &Farbe, const QString &Land, const QString &Plz, QString &Ort, QString &NeuPlz)>
        PlzOrtWahl;
};
extern TReplDienste ReplDienste;

bool RufeSelectVerzeichnis(QString &Pfad, const QString &Titel);
bool RufeSelectPlzOrt(const QColor &Farbe, const QString &Land, const QString &Plz, QString &Ort, QString &NeuPlz);
