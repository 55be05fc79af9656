#pragma once
// "Abweichungen beim Volumen": the parcels of an order with their stored
// dimensions beside those its imported differences would give, the rows that
// differ in yellow. It only shows.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
class TEntryController;

class TFVolumenDiff : public QDialog {
    Q_OBJECT
public:
    explicit TFVolumenDiff(QWidget *Owner = nullptr);

    QLabel *laAuftrag;
    QTableWidget *Grid;
    QPushButton *BtnBeenden;
    TEntryController *Controller;

    // Fills the grid for parcels 1 to Anzahl; false when they could not be read.
    bool Lade(const QString &AuftrNr, int Anzahl);
    // The row of a parcel (from 1) differs between old and new.
    bool Abweichend(int Paket) const;

protected:
    void resizeEvent(QResizeEvent *E) override;

private:
    void VerteileBreite();
};

// Shows the window for the order and its parcel count; true when left with "&Beenden".
bool ShowVolumenDiff(const QString &AuftrNr, int Anzahl);
