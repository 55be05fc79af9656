#pragma once
// The dialog "Druck Versandschein aus Scan": first and last consignment number
// of the sheets to print.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFDruckScans : public QDialog {
    Q_OBJECT
public:
    explicit TFDruckScans(QWidget *Owner = nullptr);
    QLabel *laDepot1, *laDepot2;
    QLineEdit *edVon, *edBis;
    QPushButton *BtnDruck, *BtnEnde;
    int Von() const;
    int Bis() const;
    void edVonExit();
    void BtnDruckClick();
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent *E) override;
    bool eventFilter(QObject *O, QEvent *E) override;
};

// Shows the dialog modally, frees it; true.
bool ShowDruckScans();
