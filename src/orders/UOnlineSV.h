#pragma once
// The UPS parcels of a consignment, from which the carrier's web tracking
// page of a parcel opens in the desktop's browser.

#include "records/VorgangRec.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TFOnlineSV : public QDialog {
    Q_OBJECT
public:
    explicit TFOnlineSV(const TVorgang &Vorgang, QWidget *Owner = nullptr);
    QLabel *laAuftrag;
    QListWidget *PaketListe;
    QPushButton *BtnEnde;
    TVorgang Vorgang;
    void FormShow();
    void PaketListeClick();
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent *E) override;
};

// The web address of a UPS tracking number: the host of the setting
// [Sendungsverfolgung] UPS of the station settings file, the carrier's path and
// the number encoded for the address.
QString UPSTrackingAdresse(const QString &TrackingNr);
// The ILO partner's tracking address of a document number in three parts;
// empty when [Sendungsverfolgung] ILO names no web address.
QString ILOTrackingAdresse(const QString &Land, const QString &Station, const QString &Nummer);

bool ShowOnlineSV(const TVorgang &Vorgang);
