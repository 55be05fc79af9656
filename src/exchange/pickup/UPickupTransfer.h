#pragma once
// "Pickup Transfer": up to three steps with a status each, the pick-up file
// to the hub, the XML document to the pick-up depots' server and the hub, and
// the received XML documents of the inbound folder read into orders.

#include "records/VorgangRec.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

class TFPickupTransfer : public QDialog {
    Q_OBJECT
public:
    enum TSchritt { sPickup = 1, sXmlHoch = 2, sXmlHolen = 4, sSchliessen = 8 };
    enum TStatus { stLeer = 1, stLaeuft = 2, stOk = 3, stFehler = 4, stJetztNicht = 8 };

    explicit TFPickupTransfer(QWidget *Owner = nullptr);

    QLabel *laSchritt[3], *laStatus[3], *laKonvFehler;
    QPushButton *btnNochMal[3], *btnOK, *btnAbbruch;
    QTimer *Timer1;

    int Schritte = 0;  // bits of TSchritt
    TVorgang Vorgang;  // the order of the uploads
    QString Maske;     // the files of the download

    // The requested steps in their order (the timer's work); with an upload
    // requested and none failed the window closes 1.5 s later with OK.
    void Timer1Timer();
    void SetStatus(int Schritt, int Status);
    int Status(int Schritt) const { return FStatus[Schritt]; }
    bool SchrittPickup();
    bool SchrittXmlHoch();
    bool SchrittXmlHolen();
    // Writes and uploads the order's document.
    bool WritePickupXml();
    // Reads one document into orders; false when it is not well-formed or an
    // order of it failed.
    bool ReadPickupXml(const QString &Datei);
    int ShowModal();

protected:
    void showEvent(QShowEvent *E) override;
    void keyPressEvent(QKeyEvent *E) override;

private:
    void PruefeOK();
    bool LiesAuftrag(const struct TPickupXmlKnoten &A, bool &Abbrechen);
    int FStatus[3] = {stLeer, stLeer, stLeer};
    bool FSchliessen = false;
    bool FGestartet = false;
};

// Opens the window with the pick-up file and the XML upload of the order;
// true when it closed with OK.
bool SendPickupAuftragXml(const TVorgang &V);
// Opens the window with the download of the files of Maske; true when it
// closed with OK.
bool ImportPickupXml(const QString &Maske);
