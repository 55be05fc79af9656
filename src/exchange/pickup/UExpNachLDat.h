#pragma once
// "Empfängerdaten nach Auftragsdatum": the recipient list of a range of order
// dates into a delimited text file (data/exchange/pickup/Empfaengerliste.h).

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TEntryController;

class TFExpNachLDat : public QDialog {
    Q_OBJECT
public:
    explicit TFExpNachLDat(QWidget *Owner = nullptr);

    QLineEdit *EdDatumVon, *edDatumBis, *EdDatei, *EdTrenner;
    QToolButton *BtnVon, *BtnBis, *BtnDatei;
    QCheckBox *CBHeader, *cbHochkomma;
    QPushButton *BtnSpeichern, *BtnEnde;
    QProgressBar *Animation; // busy, hidden when idle
    TEntryController *Controller;

    // Both dates today, the file "Empfängerliste.txt" in the data folder.
    void FormCreate();
    // The date picker on Feld; afterwards a to-date before the from-date becomes the from-date.
    void WaehleDatum(QLineEdit *Feld);
    void BtnDateiClick();
    void BtnSpeichernClick();

protected:
    bool eventFilter(QObject *Obj, QEvent *E) override;
};

// Shows the window modally; always true.
bool ShowExpNachLDat();
