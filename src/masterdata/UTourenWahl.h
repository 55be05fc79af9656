#pragma once
// "Touren-Auswahl": a tour found by number (from that number on) or by the
// beginning of its name.

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TDatenModell;

class TFTourenWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFTourenWahl(QWidget *Owner = nullptr);

    QFrame *PanelLinks, *PanelTitel;
    QLineEdit *EdNr, *EdName;
    QTableView *Grid;
    TDatenModell *Modell;
    QPushButton *BtnOK, *BtnAbbrechen;
    QTimer *NrTimer, *NameTimer;

    void FormShow();
    void EdNrChange();
    void EdNameChange();
    void NrSuche();
    void NameSuche();
    void GridClick();
    void BtnOKClick();
    // Modal through the dialog seam (kind "TFTourenWahl").
    int ShowModal();

protected:
    void showEvent(QShowEvent *Ev) override;

private:
    void Suche(const QString &Sql, const QVariantMap &Werte);
    bool FGezeigt = false;
};

// The LIKE pattern of a typed name beginning (upper-cased; "!", "%" and "_"
// stand for themselves, escaped with "!").
QString TourSuchMuster(const QString &Text);

// Opens the picker in the colour Farbe, preset with TourNr and TourName; true
// on OK with the chosen tour in both.
bool SelectTour(int &TourNr, QString &TourName, const QColor &Farbe);
