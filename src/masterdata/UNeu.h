#pragma once
// The one-line input of the master-data windows ("Neue Position eingeben",
// "Neue Branchenbezeichnung eingeben" ...): a dialog without system buttons,
// its caption and title strip set by the caller, one text field that gets the
// focus, "OK" and "Abbrechen".

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFNeu : public QDialog {
    Q_OBJECT
public:
    TFNeu(const QString &Titel, const QString &Vorgabe, QWidget *Owner = nullptr);
    QLabel *LabelTitel;
    QFrame *PanelKnoepfe;
    QLineEdit *EditText;
    QPushButton *BtnOK, *BtnAbbrechen;
    // Title strip and button panel in the caller's mode colour (grey by default).
    void SetFarbe(const QColor &Farbe);
    int ShowModal();

protected:
    void showEvent(QShowEvent *Ev) override;
};
