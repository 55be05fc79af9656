#pragma once
// The printed order list "Auftragsliste" / "Wertsendungen": two lines per
// order, an optional line with the pick-up data, totals of orders, parcels and
// weight, optionally grouped by the senders of the customer module or in the
// layout of the DeKu carrier. The caller creates it, calls PrepareReport,
// previews or prints QuickRep1 and frees it.

#include "platform/report/QuickRep.h"

#include <QObject>
#include <memory>

class TDataSet;
class TQuery;

class TFRepSuchAuftrag : public QObject {
    Q_OBJECT
public:
    explicit TFRepSuchAuftrag(QObject *Owner = nullptr);
    ~TFRepSuchAuftrag() override;

    TQuickRep QuickRep1;
    // The form's own queries on the station database; a caller runs the list's
    // column set SqlVorgabe() (or a statement of its own) on them.
    std::unique_ptr<TQuery> TmpQuery, KdModQuery;
    static QString SqlVorgabe();

    // The settings of the list.
    bool MitAbholDaten = false;
    bool NurFremdStationen = false;
    QString Untertitel;
    int Kurier = 0;
    bool OhneKunde = false;
    uint8_t Wertsendungen = 0; // 0 all, 1 only value shipments, 2 no value shipments
    bool MitInfo = false;
    bool KdModGruppen = false;

    void PrepareReport(bool MitAbholDaten, bool NurFremdStationen, TDataSet *DataSet, const QString &Untertitel,
                       int Kurier, bool MitAbholOrt, bool OhneKunde, uint8_t Wertsendungen, bool MitInfo,
                       bool KdModGruppen);

    // Running totals and the sender names.
    int SumAuftraege = 0, SumPakete = 0;
    double SumGewicht = 0;
    int GrpAuftraege = 0, GrpPakete = 0;
    double GrpGewicht = 0;
    QString AktVersender, DruckVersender;

    // Bands and the printables the handlers touch.
    TQRBand *QRBand1, *DetailBand, *SummenBand, *GruppenFuss;
    TQRChildBand *AbholBand, *Linienband;
    TQRGroup *GruppenHeader;
    TQRDBText *AuftrNR, *SendArtNr, *FaNr, *FaName, *ProjektNr, *Bemerk, *Anzahl, *Gewicht, *StatName;
    TQRDBText *QRLabel2, *LiefName, *LiefOrt, *LiefAdr, *LiefDatAv, *LiefZeitBis, *LiefAnweisung;
    TQRDBText *AbholOrt, *DatumAv, *QOVStation;
    TQRLabel *laKunde, *laProjekt, *laBemerkung, *laDeKuSendung, *laDeKuRefNr, *QRLabel17;
    TQRLabel *laGrpAuftrag, *laGrpPaket, *laGrpGewicht, *laSumAuftrag, *laSumPaket, *laSumGewicht;

    // "1 Auftrag", "2 Aufträge", "1.234 Aufträge".
    static QString AuftragsText(int Anzahl);

    void QuickRep1BeforePrint(bool &PrintReport);
    void QuickRep1Preview();
    void QuickRep1StartPage();
    void DetailBandBeforePrint(bool &PrintBand);
    void AbholBandBeforePrint(bool &PrintBand);
    void GruppenHeaderBeforePrint(bool &PrintBand);
    void GruppenFussBeforePrint(bool &PrintBand);
    void GruppenFussAfterPrint(bool BandPrinted);
    void SummenBandBeforePrint(bool &PrintBand);
    void QRTitelLabelPrint(QString &Value);

private:
    void SetzeReportDataSet(TDataSet *D);
    QString Feld(const QString &Name) const; // the current row's text; empty when missing
    bool HatFeld(const QString &Name) const;
    TDataSet *FDaten = nullptr;
    bool FGedruckt = false; // the current order printed
    bool FDeKu = false;
};
