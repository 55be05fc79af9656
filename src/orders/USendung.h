#pragma once
// The shipment tracking window "Sendungsverfolgung": everything the station
// knows about one consignment (order, customer, recipient, pick-up address,
// parcels, price breakdown and every scan), found in the orders, else in the
// delivery lists or the returns; the tracking report, the order search, the
// carrier's station list and web tracking are opened from it.
//
// One kept instance FSendung; an opener sets VorgabeVsNr, shows the window
// modally and clears the preset afterwards.

#include "records/VorgangRec.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TQuery;
class TReportSendung3;

class TFSendung : public QDialog {
    Q_OBJECT
public:
    explicit TFSendung(QWidget *Owner = nullptr);
    ~TFSendung() override;

    QLineEdit *EditVsNr;
    QLabel *LabelAuftrDat, *LabelFaName, *LabelRechNr, *laKurier, *laArt2, *laLiefAnweisung, *laLiefTel, *laDirekt;
    QTabWidget *PageControl1;
    QWidget *PageAbhol, *PageLiefer;
    QLabel *laAbholName, *laAbholAnsprech, *laAbholAdr, *laAbholPLZOrt;
    QLabel *LabelLiefName, *LabelLiefName2, *LabelLiefAnsprech, *LabelLiefAdr, *LabelLandPlzOrt;
    QGroupBox *GroupPaketinfo, *GroupPreisinfo, *GroupScaninfo;
    QLabel *LabelAnzahl, *LabelGewicht, *LabelTermin, *LabelLiefStat, *laNN, *laVS;
    QLabel *LGrund, *LTermin, *LGewicht, *LSonder, *LSumme, *LRabatt, *LNetto, *LMWSt, *LBrutto;
    QListWidget *lb;
    QPushButton *bbtnInternet, *BtnSucheAuftrag, *BtnOld, *BtnStation, *BitBtnPrint, *BitBtnClose;

    bool IstVorgang = false;
    bool Gefunden = false;
    TVorgang Vorgang;
    QString LiefStatTelFax;
    QString VorgabeVsNr;
    std::unique_ptr<TQuery> QueryVorgang;

    void FormCreate();
    void FormShow();
    void EditVsNrChange(const QString &Text);
    void LadeSendung(const QString &Nummer);
    void FillAuftrag(const TVorgang &V);
    void FillScan(const QString &Nummer);
    void FillPreis(const TVorgang &V);
    void ClearAuftrag();
    void ClearForm();
    void ZeigeAbholInfo(bool Abholung);
    static QString FmtLandPlzOrt(const QString &Land, const QString &Plz, const QString &Ort);
    void BtnSucheAuftragClick();
    void BtnOldClick();
    void BtnStationClick();
    void bbtnInternetClick();
    void BitBtnPrintClick();
    void BitBtnCloseClick();
    // Hands the scans of the dataset Scandaten to the report's scan list.
    void UebergebeScans(TReportSendung3 &Report);
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent *E) override;
    void closeEvent(QCloseEvent *E) override;
};

extern TFSendung *FSendung;

// The main window's opener: the kept instance, shown modally with the preset.
void ShowSendung(const QString &VorgabeVsNr = QString());
