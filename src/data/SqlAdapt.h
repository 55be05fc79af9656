#pragma once
// The SQL dialect adapter and the small value checks shared by many windows.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TQuery;
class QComboBox;

// Rewrites every line of Q's SQL text from the house style into the dialect
// of Q's database and sets its update mode to where-changed.
void AdaptQuerySql(TQuery &Q);
// The rewrite itself, for one text:
//  all backends: "..." literals become '...' (apostrophes doubled), the
//    keywords TRUE/FALSE become 1/0;
//  SQLite / MariaDB in addition: text joins with + become ||, TOP n becomes
//    LIMIT n, Char(n), CONVERT, GETDATE, ISNULL, DATEPART, LEN, LEFT, RIGHT,
//    REPLICATE their equivalents.
// Literals and comments are never changed inside.
QString AdaptSql(const QString &Sql, TDbBackend Backend);
// Closes Q, sets its SQL text to the lines and, unless Anpassen is false,
// adapts it (AdaptQuerySql).
void Bereite(TQuery &Q, const QStringList &Zeilen, bool Anpassen = true);
// The bound value of a postcode: a German postcode is a number column, so a
// text that is no number has no row (false); other countries keep the text.
bool PlzWert(const QString &Land, const QString &Plz, QVariant &Wert);

QString ErsetzeZeichen(const QString &Text, QChar A, QChar B);
QString ErsetzeText(const QString &Text, const QString &Suche, const QString &Ersatz);

bool IstZiffernString(const QString &Text);
bool IstAuftrNr(const QString &Text);
bool IstAuftrNrOderRetoure(const QString &Text);
bool IstRetourenNr(const QString &Text);
QString RetoureToAuftrNr(const QString &Text);
int GetStationAusAuftrNr(const QString &Text);
bool IstAuftrNr4000(const QString &Text);
bool CheckAuftrNrPruefziffer(const QString &Text);
bool IstEchteStation(int StationNr);
bool IstStation805(int StationNr);
bool IstStation403OderTest(int StationNr);
bool IstAbholOderWeiterleitung(int ProduktNr);
bool IstFremdAuftrag(int ProduktNr, int KundenNr);
void SetComboText(QComboBox *Box, const QString &Text, bool Hinzufuegen);
bool CheckStandardZeit(QComboBox *Box, const QString &VorherText, bool Piepen);
