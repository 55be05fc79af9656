#include "prices/UProduktRegeln.h"

#include "base/Msgdlg.h"
#include "data/QovDivTexte.h"
#include "records/UProduktListe.h"

#include <QLocale>
#include <QStringList>
#include <exception>

namespace {

// A time as the order holds it in minutes after midnight: below 24 a full
// hour, from 24 on hhmm. Hours and hhmm values thus compare in one unit.
int Minuten(int Zeit) { return Zeit < 24 ? Zeit * 60 : (Zeit / 100) * 60 + Zeit % 100; }

} // namespace

bool CheckProduktRegeln(int Produkt, int LiefZeitVon, int LiefZeitBis, int Anzahl, double Gewicht, QString &Text)
{
    Text.clear();
    QStringList Saetze;
    try {
        ProduktListenRec P;
        GetProduktRec(Produkt, P);
        // earliest delivery time
        if (LiefZeitVon >= 1 && Minuten(LiefZeitVon) < Minuten(P.MinTermin))
            Saetze << "Lieferzeit frühestens ab " + FmtUhrzeit(P.MinTermin, true);
        // latest delivery time
        if (P.MaxTermin >= 1 && Minuten(P.MaxTermin) < Minuten(LiefZeitBis))
            Saetze << "Lieferzeit bis max. " + FmtUhrzeit(P.MaxTermin, true);
        // time window (no zero guard: 0 fires only for "to" before "from")
        if (Minuten(LiefZeitBis) - Minuten(LiefZeitVon) < P.ZeitFenster * 60)
            Saetze << "Zeitfenster für Lieferzeit mindestens " + QString::number(P.ZeitFenster) + "h";
        // parcels
        if (P.MaxAnzahl >= 1 && P.MaxAnzahl < Anzahl)
            Saetze << "Max. " + QString::number(P.MaxAnzahl) + " Paket(e) erlaubt";
        // weight
        if (P.MaxGewicht > 0 && P.MaxGewicht < Gewicht) {
            QLocale Format; // the workstation's decimal separator, no thousands separator
            Format.setNumberOptions(QLocale::OmitGroupSeparator);
            Saetze << "Max. " + Format.toString(P.MaxGewicht, 'f', 1) + " gk erlaubt";
        }
    } catch (const std::exception &e) {
        Text = Saetze.join("\r\n");
        ShowMessageBox("Fehler bei der Produktprüfung:\r\n" + QString::fromUtf8(e.what()), mtError, mbCancel);
        return false;
    }
    Text = Saetze.join("\r\n");
    return Text.isEmpty();
}
