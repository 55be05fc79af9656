#pragma once
// "Touren zuweisen": for every tour of the records of a hub import, its
// drivers of today and the next six days from table Touren; the dispatcher
// may change any day's driver at the cell's arrow. OK turns the grid into the
// tour-driver table (data/masterdata/TourTabellen.h).

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

class TFTourZuweisen : public QDialog {
    Q_OBJECT
public:
    explicit TFTourZuweisen(QWidget *Owner = nullptr);

    QLabel *LabelKeine;
    QTableWidget *Grid;
    QPushButton *BtnOK;

    QStringList Fahrer;  // "(Warteschlange)" and the drivers by name
    int PfeilX[7] = {};  // the x position of the arrow drawn in each day column (-1: none yet)

    // The rows: one per tour of the record table (tours 2 and up), in tour order.
    void FormShow();
    void SetzeSpaltenbreiten();
    // The background of a cell: silver header and fixed columns, lime green
    // days, yellow for a day in the queue.
    QColor ZellFarbe(int Zeile, int Spalte) const;
    // The day column whose arrow lies at x of the grid's rows, or -1.
    int PfeilSpalte(int X) const;
    // A press at x in row Zeile: on an arrow, the driver picker for that cell.
    void GridMouseDown(int X, int Zeile);
    // Builds the tour-driver table from the grid and closes with OK.
    void BtnOKClick();
    // Modal through the dialog seam (kind "TFTourZuweisen").
    int ShowModal();

    static constexpr int PfeilBreite = 12;

protected:
    void showEvent(QShowEvent *Ev) override;
    void resizeEvent(QResizeEvent *Ev) override;
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    bool FGezeigt = false;
};

// Shows the window for the record table; true when it closed with OK.
bool ShowTourZuweisen();
