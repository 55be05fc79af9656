#pragma once
// "Fahrer wählen": the drivers with their open and done deliveries (table
// Liefern) or today's open and done pick-up trips (table Abholen), each row
// coloured by its state, for the dispatch boards.

#include "platform/db/Dataset.h"

#include <QColor>
#include <QDialog>
#include <QVector>

class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class QPushButton;
class TEntryController;

// The state of a driver's row: work in the van, all done, nothing.
enum class TFahrerZustand { Offen, Erledigt, Frei };

class TFMaLiefFahrerWahl : public QDialog {
    Q_OBJECT
public:
    explicit TFMaLiefFahrerWahl(QWidget *Owner = nullptr);

    QTableView *Grid;
    QStandardItemModel *Modell;
    QLineEdit *EdName;
    QToolButton *BtnLeeren;
    QToolButton *BtnErster, *BtnVoriger, *BtnNaechster, *BtnLetzter;
    QPushButton *BitBtnOK, *BitBtnAbbruch;
    QTimer *TimerSuche;
    TEntryController *Controller;

    bool Auslieferung = true;   // deliveries, else pick-ups; set before showing
    int FahrerNr = 0;           // the current row's driver
    QString FahrerName;

    // The grid's columns in order.
    enum TSpalte { spMaNr, spMaName, spOffPak, spOKPak, spOffAuf, spAnzAuf, spAnzahl };
    struct TZeile {
        int MaNr = 0;
        QString MaName;
        int AnzAuf = 0, AnzPak = 0, OffAuf = 0, OffPak = 0, OKPak = 0;
        bool Lesbar = true;     // the counts could be read
    };
    QVector<TZeile> Zeilen;

    // Reads the drivers of the mode (the error is shown; the list stays empty).
    void FormShow();
    // The statement of the mode.
    QString Abfrage() const;
    void GridRowChange();
    void EdNameChange();
    void TimerSucheTimer();
    void BtnLeerenClick();
    int AktuelleZeile() const;
    // Modal through the dialog seam (kind "TFMaLiefFahrerWahl").
    int ShowModal();

    static TFahrerZustand Zustand(const TZeile &Z);
    // Background and text colour of a cell of that state.
    static QColor Hintergrund(TFahrerZustand Z, bool Gewaehlt);
    static QColor Schrift(TFahrerZustand Z, bool Gewaehlt);
    // A count as shown: the number, "--" for 0.
    static QString Anzahl(int n);

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;

private:
    TQuery Query{"QueryFahrer"};
};

// The driver picker for deliveries or pick-ups; on OK the chosen driver's
// number and name and true, on cancel false with both unchanged.
bool SelectManifestFahrer(bool Auslieferung, int &FahrerNr, QString &FahrerName);
bool SelectLieferFahrer(int &FahrerNr, QString &FahrerName);
bool SelectAbholFahrer(int &FahrerNr, QString &FahrerName);
