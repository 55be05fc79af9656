#pragma once
// What the two FTP transfer windows share: the log list, status line, progress
// bar, "&Abbruch" and "&Ende", the start 100 ms after showing, the way over a
// dial-up line or the standard gateway, and the closing one second after a
// success. A failed transfer leaves the window open until "&Abbruch".

#include "platform/net/Curl.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;
class TRasKomponente;
struct TRasKontext;

class TFtpFenster : public QDialog {
    Q_OBJECT
public:
    explicit TFtpFenster(QWidget *Owner);
    ~TFtpFenster() override;

    QLabel *laHeader, *laStatus;
    QListWidget *ListBox1;
    QProgressBar *PBar;
    QPushButton *BtnClose, *BtnEnde;
    QTimer *Timer1, *Timer2;

    // The transfer (the start timer's work): dial-up or standard gateway, then
    // the window's send. Runs once.
    void Timer1Timer();
    void Timer2Timer();
    void BtnCloseClick();
    void BtnEndeClick();
    // A line appended to the log and selected.
    void Log(const QString &Text);
    bool Erfolgreich() const { return FErfolg; }
    // Tests hand in a dial-up component of their own.
    void SetRasKomponente(std::unique_ptr<TRasKomponente> Ras);
    // Runs the window through the dialog seam; the modal result.
    int ShowModal();

protected:
    void showEvent(QShowEvent *E) override;
    void closeEvent(QCloseEvent *E) override;
    // The size of the file (below 0: it cannot be read).
    virtual qint64 DateiGroesse() const = 0;
    virtual QString DateiName() const = 0;
    virtual bool RasBenutzen() const = 0;
    virtual QString RasZiel() const = 0;
    virtual QString RasEintrag() const = 0;
    virtual QString RasPasswort() const = 0;
    virtual int RasVariante() const = 0;
    // The send itself.
    virtual bool Senden() = 0;
    // The FTP part every send shares: log-on and change into Verzeichnis, put
    // under Name, disconnect. PutOk judges the put's result.
    bool FtpSenden(Net::TFtpZugang Zugang, const QString &Verzeichnis, const QString &Name, bool Anhaengen,
                   const std::function<bool(const Net::TErgebnis &)> &PutOk,
                   const std::function<void(const QString &)> &ServerLog);
    QVBoxLayout *Unten = nullptr; // room for a window's own controls
    QString FKlasse;

private:
    std::unique_ptr<TRasKomponente> FRas;
    bool FGestartet = false;
    bool FLaeuft = false;
    bool FErfolg = false;
    bool FAbgebrochen = false;
};

// The remote folder of TFFtpTransfer: empty for an empty path; the folder
// part (up to and including the last "\" or ":") for a path of 5 characters
// or fewer or one with a "\"; otherwise the whole path.
QString FtpTransferVerzeichnis(const QString &RemotePath);
// The remote folder of TFNVFtpTransfer: the same, with the folder part for a
// folder shorter than 2 characters or one with a "\".
QString NVFtpVerzeichnis(const QString &RemoteDir);
// The file part of a name: what follows the last "\", "/" or ":".
QString FtpDateiTeil(const QString &Name);
