#pragma once
// "Import Stationen": the import of the network's station list with the
// progress of each step and the list of its messages. The run itself is
// NetzStationen::Importiere (data/masterdata/NetzStationen.h).

#include "data/masterdata/NetzStationen.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TFImportQovStation : public QDialog {
    Q_OBJECT
public:
    explicit TFImportQovStation(QWidget *Owner = nullptr);

    QLabel *LabelTitel;
    QLabel *LabelSchritt[NetzStationen::bAnzahl];   // Vorbereitung ... Gesamt
    QProgressBar *Balken[NetzStationen::bAnzahl];
    QLabel *LabelPickUp, *LabelStatus, *LabelStatusText;
    QPushButton *BtnStart, *BtnStop, *BtnMeldungen, *BtnEnde;
    QTimer *AutoStartTimer;

    // ---- state ----
    QString Datei;
    bool AutoStart = false;
    bool Automatisch = false; // unattended: no start question, closes itself after success
    bool Laeuft = false;      // a run is under way; cleared by "&Stop"
    bool Erfolg = false;      // the run ended without error and without a stop
    NetzStationen::TZaehler Zaehler;
    QStringList Meldungen;

    // The file and the two flags of the caller.
    void Init(const QString &Datei, bool AutoStart, bool Automatisch);
    void FormShow();
    void AutoStartTimerTimer();
    void BtnStartClick();
    void BtnStopClick();
    void BtnMeldungenClick();
    void BtnEndeClick();
    // Whether the window may close now (asks while a run is under way).
    bool FormCloseQuery();
    // A message: the status text (pending window messages run) and, with
    // InListe, a line of the list.
    void Meldung(const QString &Text, bool Status, bool InListe = true);
    // Modal through the dialog seam (kind "TFImportQovStation").
    int ShowModal();

protected:
    void showEvent(QShowEvent *Ev) override;
    void reject() override;

private:
    bool StopFrage();
    bool FGezeigt = false;
};

// Imports the station list Datei in the window "Import Stationen": with
// AutoStart the run begins by itself once the window shows; Automatisch
// (unattended) asks no start question and closes the window after a
// successful run. True only when the run ended without error and without a
// stop. Callers: the table import of the data module (both off), the
// transfer window's partner import (auto start, its own unattended mode) and
// the update packages (auto start, not unattended).
bool ImportNetzStationen(const QString &Datei, bool AutoStart, bool Automatisch);
