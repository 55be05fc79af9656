#pragma once
// "Versende Mail": the window that sends one mail (exchange/channels/USendMail.h)
// half a second after it is shown, with the recipient, a status line, the
// progress of the message and "Abbruch". Its messages go into information
// boxes or blink in the status line while the log-on or the sending runs.

#include "exchange/channels/USendMail.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TFMail : public QDialog {
    Q_OBJECT
public:
    explicit TFMail(QWidget *Owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QProgressBar *pgStatus;
    QPushButton *btAbbruch;
    QTimer *Timer1;

    // Takes the values; false (after "Nicht genügend Parameter!") when they do
    // not suffice to try.
    bool Setup(const TMailAuftrag &Auftrag, bool MessageBoxes);
    // The sending (the timer's work, once); the modal result it closes with.
    int Timer1Timer();
    void btAbbruchClick();
    // A message in a box, or blinking in the status line while the running mark is set.
    void Meldung(const QString &Text);
    bool Laeuft() const { return FLaufmarke; }
    bool Abgebrochen() const { return FAbbruch; }
    // Tests hand in a dial-up component and the wait between blinks.
    void SetRasKomponente(TRasKomponente *Ras) { FRas = Ras; }
    std::function<void(int Ms)> Warte;
    // Runs the window through the dialog seam; the modal result.
    int ShowModal();

    // Closing is always possible; during the run it ends it as cancelled.
    void reject() override;

protected:
    void showEvent(QShowEvent *E) override;

private:
    void SetzeStatus(const QString &Text);
    void Pause(int Ms);

    TMailAuftrag FAuftrag;
    bool FBoxen = true;
    bool FLaufmarke = false;
    bool FAbbruch = false;
    bool FGestartet = false;
    bool FBlinkt = false;
    QString FStatus;
    TRasKomponente *FRas = nullptr;
};
