#pragma once
// The pick-up and forwarding order document and the advice (TReportVersandNeu):
// one A4 page faxed or handed to the station concerned, with the recipient
// station, the fax lines and the pick-up details (not in an advice), a cut
// line and the consignment note, drawn with frames and labels, with the
// order's fields printed into it.
//
// It is filled in one of two ways:
// - by a caller that sets the labels itself (the order window): Query1 stays
//   closed and the report prints its labels as they are, once;
// - from Query1: the caller opens it on Vorgang rows joined with their AbholAdr
//   row (the columns named as in those tables; Vorgang's where both have
//   one), and the report fills every field from each row before its first
//   band prints, one document per row.
// SetAvis chooses the advice; Produkt the title of a caller-filled document.
//
//   TReportVersandNeu Rep;
//   SqlRun::Oeffne(Rep.Query1, "SELECT ... FROM Vorgang V, AbholAdr A WHERE ...", {...});
//   Rep.Preview();            // or Rep.Print(Fehler), Rep.ExportToPdf(Datei, Fehler)

#include "platform/db/Dataset.h"

#include <QDate>
#include <QString>
#include <memory>

class TQuickRep;
class TQRBand;
class TQRChildBand;
class TQRLabel;
class TQRBarcode;

class TReportVersandNeu {
public:
    TReportVersandNeu();
    ~TReportVersandNeu();
    TReportVersandNeu(const TReportVersandNeu &) = delete;
    TReportVersandNeu &operator=(const TReportVersandNeu &) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    // On the station database; closed unless the caller opens it.
    TQuery Query1{"Query1"};

    // The product of the title: above 0 products 7 and 8 (exchange bit
    // ignored) are a forwarding ("Weiterleitung"), others a pick-up order.
    // Taken from Query1's SendArtNr when it is open; -1 again after each title.
    int Produkt = -1;

    // ---- bands, top to bottom ----
    TQRBand *QRBand1 = nullptr;         // recipient station
    TQRChildBand *ChildBand1 = nullptr; // fax lines (not for an advice)
    TQRChildBand *ChildBand2 = nullptr; // pick-up details and cut line (not for an advice)
    TQRChildBand *LeeresBand = nullptr; // spacer of an advice
    TQRChildBand *ChildBand4 = nullptr; // the consignment note

    // ---- fields ----
    TQRLabel *Empf_Station = nullptr, *Empf_Fax = nullptr, *Empf_Tel = nullptr, *laWLWiegen = nullptr;
    TQRLabel *QrQOVStation = nullptr, *qrAuftrDat = nullptr;
    TQRLabel *QNA_1 = nullptr, *QNA2_1 = nullptr, *QAdr_1 = nullptr, *QPLZOrt_1 = nullptr, *QDat_1 = nullptr,
             *ZV = nullptr, *ZB = nullptr, *QAns_1 = nullptr, *QTel_1 = nullptr, *QAbAnw = nullptr;
    TQRLabel *QStationNr = nullptr, *QRT = nullptr, *QDat = nullptr;
    TQRLabel *QT1 = nullptr, *QT2 = nullptr, *QT3 = nullptr, *QT4 = nullptr, *QT5 = nullptr;
    TQRLabel *QSamstag = nullptr, *QSonntag = nullptr, *QFeiertag = nullptr, *QI = nullptr;
    TQRLabel *QAnz = nullptr, *QG = nullptr, *QBE = nullptr, *QRKNr = nullptr;
    TQRLabel *QNa1 = nullptr, *QNa2 = nullptr, *QAns = nullptr, *QAdr = nullptr, *QPlzOrt = nullptr;
    TQRLabel *QRS = nullptr, *QWW = nullptr;
    TQRLabel *QANa1 = nullptr, *QANa2 = nullptr, *QAA = nullptr, *QAAdr = nullptr, *QALand = nullptr,
             *QAPLZ = nullptr, *QAOrt = nullptr;
    TQRLabel *qrRefAuftrag = nullptr;
    TQRBarcode *QRBarcodeVsNr = nullptr;

    // The advice (true) or the pick-up / forwarding order (false, the default).
    void SetAvis(bool Avis);
    bool IstAvis() const { return FAvis; }
    // " / " + Text, or empty for an empty text.
    static QString FmtSlashText(const QString &Text);
    // "X" into QFeiertag for delivery kind 3, else into QSonntag or QSamstag
    // when Datum is a Sunday or a Saturday; the other boxes empty.
    void SetWochenendKreuz(int Art2, const QDate &Datum);
    // "x" into the deadline box of the hour (12, 8, 9, 10, 11), the others empty.
    void SetTerminKreuz(int Stunde);
    // Every field from the current row of Query1 (before the first band of
    // each row when Query1 is open).
    void FuelleAusQuery();
    // Opens Query1 on the order AuftrNr joined with its pick-up address (no
    // row without one); throws EDatabaseError when the statement fails.
    void OeffneAuftrag(const QString &AuftrNr);

    // Prepare and show in "Report Vorschau" / print on the report's printer /
    // write the pages as PDF.
    void Preview();
    bool Print(QString &Fehler);
    bool ExportToPdf(const QString &Datei, QString &Fehler);

private:
    void BaueKopf();
    void BaueFax();
    void BaueAbholung();
    void BaueVersandschein();
    void InstalliereKopf();
    void Titelregel(QString &Titel);
    bool FAvis = false;
};
