#pragma once
// "Erledigte Sendungen": receiver name, date and time typed per parcel of one
// driver's open deliveries, then the delivery scans are booked and the
// transfer to the hub is offered. A search finds one consignment in the
// delivery list or its archive.

#include "platform/db/Dataset.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEntryController;

class TFMaLiefern2 : public QDialog {
    Q_OBJECT
public:
    explicit TFMaLiefern2(int FahrerNr, QWidget *Owner = nullptr);
    static constexpr int SpErledigt = 5; // the grid's column "Erledigt"

    QLabel *LabelAnzahl;
    QTableWidget *Grid;
    QGroupBox *GroupEmpfang;
    QLabel *LabelAuftrNr;
    QLineEdit *EditEName, *EditDatum, *EditZeit;
    QCheckBox *CheckErledigt;
    QPushButton *BtnOK, *BtnSuchen, *BtnAbbruch, *BtnKosten, *BtnBeenden;
    TEntryController *Controller;

    TQuery Query{"QueryMaLiefern2"};
    int FahrerNr;
    QString Tabelle = QStringLiteral("Liefern");  // where a searched row came from
    bool SuchModus = false;
    bool AusliefGeaendert = false;
    bool Kopierend = false;
    // the last date typed, for the program run
    static QString LetztesDatum;

    void OpenQuery();
    void FormShow();
    // The grid from the query's rows; the current row selected.
    void ZeigeZeilen();
    // The group's fields from and into the current row.
    void LeseFelder();
    bool SchreibeFelder();
    // Posts the current row when changed and offers the change to the other parcels.
    void PosteZeile();
    void GeheZuZeile(int Zeile);

    void EditENameExit();
    void EditZeitEnter();
    void EditZeitChange(const QString &Text);
    bool EditZeitExit();
    void EditDatumEnter();
    void EditDatumExit();
    void CheckErledigtExit();
    void BtnSuchenClick();
    void BtnAbbruchClick();
    void BtnKostenClick();
    void BtnOKClick();
    int ShowModal();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    void ListenModus();
    void TransferFrage();
    int FZeile = -1;
};
