#pragma once
// The recipient list of a customer ("Empfänger"): a sortable grid of the
// customer's recipients with a search word over name, address, phone and mail.

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class TEntryController;

class TFEmpfListe : public QDialog {
    Q_OBJECT
public:
    explicit TFEmpfListe(QWidget *Owner = nullptr);

    QLineEdit *EdSuche;
    QToolButton *BtnSucheLeeren;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QPushButton *BtnOK, *BtnAbbruch;
    QTimer *TimerSuche;
    TQuery QueryEmpf{"QueryEmpf"};
    TEntryController *Controller;

    int FaNr = 0;
    int EmpfID = 0;               // the recipient taken (0 until a row was taken)
    QString SortFeld = "Name1";
    bool SortAbsteigend = false;
    int SortSpalte = 0;
    int Abfragen = 0;             // queries run so far

    // The grid's columns: field, title, width (0: default).
    struct TSpalte {
        const char *Feld;
        const char *Titel;
        int Breite;
    };
    static const QList<TSpalte> &Spalten();

    void Abfrage();
    void EdSucheChange();
    void TimerSucheTimer();
    void BtnSucheLeerenClick();
    void GridTitleClick(int Spalte);
    int AktuelleEmpfID() const;   // 0 without a current row
    void Uebernehmen();           // "&OK" or a double click

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
};

// The recipient list of customer FaNr; true on "&OK" or a double click with
// the current row's EmpfID (0 when the list is empty), false on "&Abbruch".
bool SelectKundenEmpfaenger(int FaNr, int &EmpfID);
// The LIKE pattern of a search word: "%" + word + "%", with "!", "%" and "_"
// of the word escaped by "!".
QString EmpfSuchMuster(const QString &Wort);
