// Not in this version: see NichtVerfuegbar.h.

#include "orders/NichtVerfuegbar.h"

#include "records/VorgangRec.h"

#include "base/Msgdlg.h"
#include "base/NichtVerfuegbar.h"
#include "data/Globals.h"

QString SelectTagesAuftrag(const QDate &Datum)
{
    QString Antwort;
    if (NichtVerfuegbaresFenster("TFAuftragWahl", "Aufträge vom " + Datum.toString("dd.MM.yyyy"), Antwort) != 1)
        return QString();
    return Antwort.trimmed();
}

QString InputVsNr(int Modus, const QString &Vorgabe)
{
    QString Antwort = Vorgabe;
    const QString Caption = Modus == 1 ? "Zweite Versandscheinnummer" : "Versandscheinnummer";
    if (NichtVerfuegbaresFenster("TFZweiteVsNr", Caption, Antwort) != 1)
        return QString();
    return Antwort.trimmed();
}

// ---- the ranges window ----

void ShowVersandscheineNeu() { ZeigeNichtVerfuegbar(QStringLiteral("Versandschein-Druck (neu)")); }

// ---- order store operations and windows used while completing an order ----

bool LoescheTalons(const QString &, int, bool)
{
    ZeigeNichtVerfuegbar("Scan- und Talondaten löschen");
    return false;
}

bool SetAuftragSubModId(const QString &, int)
{
    ZeigeNichtVerfuegbar("Auftrag in eine andere Teildatenbank verschieben");
    return false;
}

bool ShowVolumenDiff(const QString &, int)
{
    ZeigeNichtVerfuegbar("Volumendifferenzen");
    return false;
}

// ---- the data comparison ----

bool ShowDatenabgleich(bool)
{
    if (AktMaStatus <= 2)
        return false;
    ZeigeNichtVerfuegbar(QStringLiteral("Datenabgleich"));
    return false;
}
