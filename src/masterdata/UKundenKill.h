#pragma once
// "Kunde wird gelöscht": the deletion of one customer, step by step, each
// step logged in a memo. The run itself is TDM::LoescheKunde.

#include "data/masterdata/KundeLoeschen.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFKundenKill : public QDialog {
    Q_OBJECT
public:
    explicit TFKundenKill(QWidget *Owner = nullptr);

    QLabel *LabelKunde, *LabelStatus;
    QPlainTextEdit *Memo;
    QPushButton *BtnLoeschen, *BtnAbbrechen, *BtnBeenden;

    // Reads the customer; false after the message when it cannot be read.
    bool Init(int FaNr);
    void SetStatus(const QString &Text);
    void LogZeile(const QString &Zeile);
    void BtnLoeschenClick();
    bool Beschaeftigt() const { return FBeschaeftigt; }
    TKundeLoeschenErgebnis Ergebnis() const { return FErgebnis; }
    // Tests act between the steps.
    std::function<void(const QString &Tabelle)> NachSchritt;

    // Escape and the close button do nothing while the steps run.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *Ev) override;

private:
    TKundeLoeschenDaten FKunde;
    bool FBeschaeftigt = false;
    TKundeLoeschenErgebnis FErgebnis = TKundeLoeschenErgebnis::Fehler;
};

// Shows the deletion window for the customer; true when it was closed with
// "Beenden" after a complete deletion.
bool DeleteKunde(int FaNr);
