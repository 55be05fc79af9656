#include "exchange/replication/ReplDienste.h"

TReplDienste ReplDienste;

bool RufeSelectVerzeichnis(QString &Pfad, const QString &Titel)
{
    return ReplDienste.Verzeichniswahl && ReplDienste.Verzeichniswahl(Pfad, Titel);
}

bool RufeSelectPlzOrt(const QColor &Farbe, const QString &Land, const QString &Plz, QString &Ort, QString &NeuPlz)
{
    return ReplDienste.PlzOrtWahl && ReplDienste.PlzOrtWahl(Farbe, Land, Plz, Ort, NeuPlz);
}
