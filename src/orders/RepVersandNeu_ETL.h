#pragma once
// The pick-up order and the advice on the ETL and ILO partners' form
// (TReportVersandNeu_ETL): one A4 page, one band covering it, the form drawn
// with frames and captions and the labels at their places on it. The order
// window fills the labels (AbholDruck.h).

#include <memory>

class TQuickRep;
class TQRBand;
class TQRLabel;
class TQRBarcode;

class TReportVersandNeu_ETL {
public:
    TReportVersandNeu_ETL();
    ~TReportVersandNeu_ETL();
    TReportVersandNeu_ETL(const TReportVersandNeu_ETL &) = delete;
    TReportVersandNeu_ETL &operator=(const TReportVersandNeu_ETL &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQRBand *DetailBand1 = nullptr;

    TQRBarcode *QRBarcodeVsNr = nullptr;
    TQRLabel *QBCText = nullptr, *QOPCStation = nullptr, *QRT = nullptr, *QStatFax = nullptr, *laKurier = nullptr,
             *QRLabel1 = nullptr, *laFremdFax = nullptr, *QStationNr = nullptr, *QEmpfStation = nullptr,
             *QStationsNrBIG = nullptr, *QRKNr = nullptr, *QDat_1 = nullptr, *ZV = nullptr, *ZB = nullptr,
             *QDat = nullptr, *qLieferZeit = nullptr, *QAuftragsNrBarCode = nullptr, *QNa1 = nullptr,
             *QNa2 = nullptr, *QAdr = nullptr, *QPlzOrt = nullptr, *QTel_1 = nullptr, *QANa1 = nullptr,
             *QANa2 = nullptr, *QAAdr = nullptr, *QALand = nullptr, *QAPLZ = nullptr, *QAOrt = nullptr,
             *qLiefTel = nullptr, *QAnz = nullptr, *QG = nullptr, *QNachNahme = nullptr, *QNachnahmeBetrag = nullptr,
             *Qww = nullptr, *QVersicherungDM = nullptr, *QVersicherungEU = nullptr, *QVersichOK = nullptr,
             *QVersicherungsBeschreib = nullptr, *QInternatWert = nullptr, *QInternatInhalt = nullptr,
             *QI = nullptr, *QBE = nullptr, *Qon = nullptr, *QAuftragsbezeichnung = nullptr;

    // Prepares the page and shows it in "Report Vorschau".
    void Preview();
};
