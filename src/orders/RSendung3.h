#pragma once
// The tracking report "Sendungsverfolgung" of one consignment: order, customer,
// pick-up and recipient blocks, the parcel data and the scans merged by scan
// kind, then, on a page of their own, the missing scans and damaged parcels,
// and a free note at the end.

#include "platform/report/QuickRep.h"

#include <QDateTime>
#include <QString>
#include <QVector>

// One line of the scan list.
struct RecTyp {
    int Fehler = 0;   // -1 no scans at all, 0 a merged normal line, 1 an error line
    int ScanArt = 0;
    int Paket = 0;    // error line: the parcel; normal line: the scans merged into it
    QDateTime Zeitpunkt;
    QString Station;
    int Zustand = 0;
    QString EName;
};

// The program-wide scan list of the report, kept sorted by SortSchluessel.
extern QVector<RecTyp> ScanListe;

// Fehler, ScanArt and Paket as "00" (99 for a normal line), compared as text.
QString SortSchluessel(int Fehler, int ScanArt, int Paket);

class TReportSendung3 {
public:
    TReportSendung3();
    TQuickRep QuickRep1;

    static void ClearScans();
    static void AddScan(int Fehler, int ScanArt, int Paket, const QDateTime &Zeitpunkt, const QString &Station,
                        int Zustand, const QString &EName);

    bool NormalTeil = true;
    int Index = 0;
    bool MitAbholung = false;
    QString StationsName;
    int PaketAnzahl = 0; // the order's parcel count, printed for a normal pick-up line

    TQRBand *QRBandKopf, *DetailBand, *SummenBand;
    TQRChildBand *BandAuftrNr, *BandKunde, *BandAbholung, *BandEmpfaenger, *BandPaket, *BandFehlend, *BandEName;
    TQRLabel *QRLabelAuftrNr, *QRLabelAuftrDat;
    TQRLabel *QRLabelFaName, *QRLabelFaName2, *QRLabelFaAdrStrasse, *QRLabelLandPlzOrt, *QRLabelFaTelefon, *QRLabelFaFax;
    TQRLabel *qrAbholName, *qrAbholAnsprech, *qrAbholAdr, *qrAbholPLZOrt;
    TQRLabel *QRLabelLiefName, *QRLabelLiefName2, *QRLabelLiefAdr, *QRLabelLiefLandPlzOrt, *QRLabelLiefAnsprech,
        *QRLabelBemerkung2, *laLiefTel, *QRLabelLiefAnweisung2;
    TQRLabel *QRLabelAnzahl, *QRLabelGewicht, *QRLabelLiefDatAv, *QRLabelLiefZeitBis, *QRLabelLiefAnweisung,
        *QRLabelLiefStation, *qrLabelArt2;
    TQRLabel *QRLabelScan, *QRLabelZeit, *QRLabelPaketTitel, *QRLabelPaket, *QRLabelStationTitel, *QRLabelStation,
        *QRLabelZustandTitel, *QRLabelZustand, *QRLabelUebergeben, *QRLabelEName;
    TQRMemo *QRMemo1;

    void QuickRep1BeforePrint(bool &PrintReport);
    void QuickRep1NeedData(bool &MoreData);
    void DetailBandBeforePrint(bool &PrintBand);

private:
    RecTyp FZeile;
};
