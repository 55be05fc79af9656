#pragma once
// The column dialog "Spalten verwalten" of the order selection and its
// descendant "Druckauswahl" (all orders or only the marked ones).

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class TEntryController;

class TFAufWahlDrParam : public QDialog {
    Q_OBJECT
public:
    explicit TFAufWahlDrParam(QWidget *Owner = nullptr);

    QFrame *TopPanel, *PanelMarkierung, *PanelSpalten;
    QLabel *LaTitel;
    QRadioButton *RBAlle, *RBMarkierte;
    QListWidget *Spalten;
    QPushButton *BtnOK, *BtnAbbrechen, *BtnAlle, *BtnKeine, *BtnUmdrehen, *BtnMerken;
    TEntryController *Controller;

    void FormCreate();
    virtual void FormLayout();
    void ZeigePanel(QFrame *Panel);
    // One entry per grid column ("  " + title), checked when visible.
    void SetzeSpalten(bool MarkierungenDa, QTableView *Grid);
    void BtnAlleClick();
    void BtnKeineClick();
    void BtnUmdrehenClick();
    // Writes the checked entries to "FAufWahlDrParam:Spalten" of the workstation file.
    void BtnMerkenClick();
};

class TFMarkierungWahl : public TFAufWahlDrParam {
    Q_OBJECT
public:
    explicit TFMarkierungWahl(QWidget *Owner = nullptr);
    void FormLayout() override;
};

// The column dialog over Grid; on OK each column's visibility follows its box.
bool SpaltenVerwalten(QTableView *Grid);
// 1 print all, 0 only the marked rows, -1 cancelled; 1 at once without marks.
int FrageDruckAuswahl(QTableView *Grid);
