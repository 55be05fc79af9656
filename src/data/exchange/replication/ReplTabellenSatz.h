#pragma once
// Copying one row of a dataset into a table row: the row of Target that the
// statement SqlZeilen selects (its values bound from Werte) is edited, or a new
// one is inserted, and takes every field that Source has by the same name.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

class TDataSet;
class TQuery;

// Booleans of both sides become true exactly when Source's is set and true; a
// field that cannot be written shows "Fehler beim Schreiben in Felder:" and
// the copy goes on. FeldNamen[i] (when not empty) gets FeldWerte[i]; a name
// Target lacks is skipped. UserName and UserTime fill fields of those names
// when Target has them. With Abfangen any other error gives false without a
// message; without it the error passes on. Target stays open.
bool ImportTabellenSatz(TDataSet &Source, TQuery &Target, const QStringList &SqlZeilen, bool Abfangen,
                        const QString &UserName, const QDateTime &UserTime, const QStringList &FeldNamen,
                        const QVector<int> &FeldWerte, const QVariantMap &Werte = {});
