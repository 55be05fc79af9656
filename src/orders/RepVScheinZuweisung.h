#pragma once
// The fax notice "Versandschein-Zuweisung": the consignment-number ranges the
// station recorded, sent to the network or to the partner Hestrup.

#include "platform/report/QuickRep.h"

#include <QString>
#include <QVector>

// One station range of the notice.
struct TVSIntervall {
    int Station = 0;
    QString Von, Bis;
};
// Sorted by station number descending, within one station by first number
// ascending in text order.
using VSIntervallListe = QVector<TVSIntervall>;

// Inserts the entry at its sorted place.
void AddVSIntervall(VSIntervallListe &Liste, int Station, const QString &Von, const QString &Bis);
void ClearVSIntervalle(VSIntervallListe &Liste);

// Addressee kinds of the notice.
enum TVScheinFaxArt { vfHestrup = 0, vfNetz = 1 };

class TFRepVScheinZuweisung {
public:
    TFRepVScheinZuweisung(int Art, const VSIntervallListe &Liste);
    TQuickRep QuickRep1;
    TQRBand *TitleBand1, *ColumnHeaderBand1, *DetailBand1, *SummaryBand1;
    TQRLabel *QRLabelAn, *QRLabelAn2, *QRLabelFax, *QRLabelBetreff, *QRLabelStation, *QRLabelTel, *QRLabelStatFax,
        *QRLabelSatz;
    TQRLabel *QRLabelVon, *QRLabelBis, *QRLabelStatName;
    TQRLabel *QRLabelBitte, *QRLabelGruss;

    // The sentence over the list: one range or several.
    static QString Satz(int Anzahl);
    // The addressee's name and fax number ([Versandscheine] FaxNetz/FaxHestrup of Trambel.ini).
    static QString Empfaenger(int Art);
    static QString FaxNummer(int Art);

private:
    int FArt;
    VSIntervallListe FListe;
    int FIndex = -1;
};

// Previews the notice for the list.
void ShowVScheinFax(int Art, const VSIntervallListe &Liste);
