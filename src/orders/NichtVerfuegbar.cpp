// Not in this version: see NichtVerfuegbar.h.

#include "orders/NichtVerfuegbar.h"

#include "records/VorgangRec.h"

#include "base/Msgdlg.h"
#include "base/NV_Div.h"
#include "base/NichtVerfuegbar.h"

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

bool ZeigeKalender(QDate &Datum)
{
    QString Antwort = Datum.toString("dd.MM.yyyy");
    if (NichtVerfuegbaresFenster("TFKalend", "Datum auswählen", Antwort) != 1)
        return false;
    const QDate Gewaehlt = QDate::fromString(Antwort.trimmed(), "dd.MM.yyyy");
    if (!Gewaehlt.isValid())
        return false;
    Datum = Gewaehlt;
    return true;
}

void MakeAbholAnfahrt(const TVorgang &V)
{
    if (V.FaNr <= 98999)
        return;
    if (ShowMessageBox("Soll jetzt eine Anfahrt im Fahrermanifest Abholen erstellt werden ?", mtConfirmation,
                       mbYes | mbNo, 0) == mrYes)
        ZeigeNichtVerfuegbar("Anfahrt im Fahrermanifest Abholen");
}

QDate NaechsterLiefertag(bool Samstag, bool Sonntag, const QDate &Datum)
{
    QDate D = Datum.addDays(1);
    if (D.dayOfWeek() == Qt::Saturday) {
        if (!Samstag && !Sonntag)
            D = D.addDays(2);
    } else {
        while (D.dayOfWeek() == Qt::Sunday && !Sonntag)
            D = D.addDays(1);
    }
    return D;
}

QDate ArbeitstageSpaeter(int n, const QDate &Datum) { return n <= 0 ? Datum : AddWerktage(Datum, n, true); }
