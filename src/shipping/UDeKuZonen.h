#pragma once
// The DeKu zone transfer "Zonenabgleich ": the zones of the DeKu routing
// table go into the domestic postcode table, row by row from a timer so that
// the window stays responsive and the run can be cancelled.

#include "data/shipping/DeKuZonen.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TFDeKuZonen : public QDialog {
    Q_OBJECT
public:
    explicit TFDeKuZonen(QWidget *Owner = nullptr);

    // Rows written per timer tick, each tick in one transaction.
    static constexpr int ZeilenJeTakt = 200;

    QLabel *Label1;
    QProgressBar *ProgressBar1;
    QPushButton *BtnStart, *BtnAbbruch, *BtnEnde;
    QTimer *Timer1;

    bool Laeuft() const { return FLaeuft; }
    int Position() const { return FPos; }

    void BtnStartClick();
    void Timer1Timer();
    void BtnAbbruchClick();
    void reject() override;

private:
    void SetzeLaeuft(bool Laeuft);
    bool FrageAbbruch();
    QVector<DeKuZonen::TRouting> FZeilen;
    int FPos = 0;
    bool FLaeuft = false;
};

// Creates the window, shows it modally and frees it; always true.
bool ShowDeKuZonen();
