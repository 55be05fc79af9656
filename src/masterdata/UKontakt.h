#pragma once
// "Kontaktpersonen": the contact persons of one customer (table Kontakt) in a
// grid with their fields. The customer window creates it for its customer,
// shows it modally and frees it.

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QList>

class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TEntryController;

class TFKontakt : public QDialog {
    Q_OBJECT
public:
    explicit TFKontakt(QWidget *Owner = nullptr);

    QTableWidget *Grid;
    QLineEdit *EditName, *EditTel1, *EditTel2, *EditFax, *EditEMail;
    QToolButton *BtnEMail;
    QPlainTextEdit *MemoBemerkung;
    QPushButton *BtnNeu, *BtnSpeichern, *BtnLoeschen, *BtnBeenden;
    TEntryController *Controller;
    TQuery Liste{"KontaktFenster"};

    // The customer; its sub-database numbers new contacts and their deletions.
    void Init(int FaNr);
    int FaNr() const { return FFaNr; }
    int SubId() const { return FSubId; }

    void FormShow();
    void FormClose();
    // The contacts in name order, on the contact Nr (the first when missing).
    void OeffneListe(int Nr);
    // The fields of the current contact; whether they differ from the row.
    void ZeigeZeile();
    bool Geaendert() const;
    void GridRowChange(int Zeile);
    void BtnNeuClick();
    void BtnSpeichernClick();
    void BtnLoeschenClick();
    void BtnBeendenClick();
    int ShowModal();

private:
    bool HatZeile() const;
    int AktuelleNr() const;
    void LoescheKontakt(int Nr);
    int FFaNr = 0, FSubId = 0;
    QList<int> FNeuAngelegt; // contacts created on this showing
    bool FLaedt = false;
};

// Shows the contacts of customer FaNr modally.
void ShowKontakte(int FaNr);
