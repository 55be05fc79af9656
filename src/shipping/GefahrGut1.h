#pragma once
// "Gefahrgut": a dangerous substance looked up by its UN number or its name,
// with the rules for a direct trip and for a consignment handed over.
// Only reads table Gefahren.

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QMap>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class TEntryController;
class TNumField;

class TFormGefahrGut1 : public QDialog {
    Q_OBJECT
public:
    explicit TFormGefahrGut1(QWidget *Owner = nullptr);

    QPushButton *BitBtnOK;
    TNumField *EditUNNr;
    QLineEdit *EditStoffBez;
    QTableView *Grid;
    QStandardItemModel *Modell;
    QToolButton *BtnErster, *BtnVoriger, *BtnNaechster, *BtnLetzter;
    QGroupBox *GroupDirekt, *GroupUmschlag;
    // the data fields of the current row by column name ("Direkt." / "Umschlag." for the groups)
    QMap<QString, QLabel *> Felder;
    QTimer *TimerName, *TimerNummer;
    TEntryController *Controller;
    bool Gesperrt = false;     // the search fields do not clear each other
    int Suchen = 0;            // searches run

    void FormShow();
    void FormClose();
    void EditStoffBezChange();
    void EditUNNrChange();
    void TimerNameTimer();
    void TimerNummerTimer();
    // A click or a navigator button: number and name of the row into the fields.
    void ZeileGewaehlt();
    void ZeigeZeile();
    int AktuelleZeile() const;
    int ShowModal();

private:
    void Lade(const QString &Sql, const QVariantMap &Werte);
    TQuery Query{"QueryGefahren"};
};

// The lookup, modal.
void ShowGefahrGut();
