#pragma once
// "Wählen Sie einen Auftrag": the delivery rows whose consignment number
// begins with the typed text, on the caller's query.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class TQuery;
class TEntryController;

class TFSucheLiefern : public QDialog {
    Q_OBJECT
public:
    TFSucheLiefern(TQuery &Query, QWidget *Owner = nullptr);

    QLineEdit *EditVersandschein;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QPushButton *BitBtnOK, *BitBtnAbbruch;
    QTimer *TimerSuche;
    TEntryController *Controller;
    int Abfragen = 0;

    // Runs the search on the query and lists its rows.
    void Suche();
    void EditVersandscheinChange();
    void BitBtnOKClick();
    int ShowModal();

private:
    TQuery &FQuery;
};

// The search on Query; true on OK with the query on the chosen row.
bool SucheLiefern(TQuery &Query);
