#pragma once
// The employee picker "Mitarbeiterauswahl": the employees of table Mitarbei by
// name; the search field positions the list on the nearest entry. One instance
// FMitarbeiWahl, created by its first user and kept.

#include "platform/db/Dataset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TEntryController;

class TFMitarbeiWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFMitarbeiWahl(QWidget *Owner = nullptr);

    QLineEdit *EditSuche;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QPushButton *BitBtnOK, *BitBtnAbbruch;
    TEntryController *Controller;

    // The result of OK.
    QString MaName;
    int MaNr = 0;
    // The list is in name order (stations 17 and 280), else in number order.
    bool NachName = false;

    void FormShow();
    void FormClose();
    // Positions the list on the nearest entry to Text.
    void EditSucheChange();
    void BitBtnOKClick();
    // The row of an employee number, -1 when not listed.
    int ZeileVon(int Nr) const;
    int AktuelleZeile() const;
    // FormShow, then modal through the dialog seam (kind "TFMitarbeiWahl").
    int ShowModal();

private:
    TQuery Table{"TableMitarbei"};
};

extern TFMitarbeiWahl *FMitarbeiWahl;
