#pragma once
// The country choice "Länderauswahl": the countries of table LandKenn searched
// by code or by name one second after the last keystroke.

#include <QColor>
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

class TFLandWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFLandWahl(QWidget *Owner = nullptr);
    QLineEdit *EdKuerzel, *EdLand;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QPushButton *BtnOK, *BtnAbbrechen;
    QTimer *TimerKuerzel, *TimerLand;

    // The list of the codes (NachKuerzel) or names that begin with Text.
    void Lade(const QString &Text, bool NachKuerzel);
    QString Gewaehlt; // the confirmed code

    void EdKuerzelChange();
    void EdLandChange();
    void TimerKuerzelTimer();
    void TimerLandTimer();
    void GridZeileGewechselt();
    void BtnOKClick();

private:
    bool FFuellt = false; // the fields show the current row: no search
};

// Opens the choice with Vorgabe as the search text (by code when NachKuerzel,
// else by name); Ergebnis gets the chosen LandKuerz, empty when cancelled.
// Farbe, the caller's colour, is not used by the window.
void SelectLand(const QString &Vorgabe, bool NachKuerzel, const QColor &Farbe, QString &Ergebnis);
