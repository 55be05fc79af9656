#pragma once
// "Daten versenden": a text file sent to the hub script upload.php one line
// per call, each line carried encoded in the query. A line the hub does not
// accept within four tries ends the upload; the user may cancel between
// lines. The local file is never deleted here.

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TFUploadHttp : public QDialog {
    Q_OBJECT
public:
    explicit TFUploadHttp(QWidget *Owner = nullptr);

    QLabel *laTitel, *laStatus;
    QProgressBar *PBar;
    QPushButton *BtnClose, *BtnEnde;
    QTimer *StartTimer, *EndTimer;

    void Setup(const QString &User, const QString &Passwort, const QString &Datei, const QString &RemoteName);
    // The request of one encoded line.
    QString Anfrage(const QString &KodierteZeile) const;
    // The upload itself; the success mark.
    bool Upload();
    void StartTimerTimer();
    void EndTimerTimer();
    void BtnCloseClick();
    void BtnEndeClick();
    bool Laeuft() const { return FLaeuft; }
    bool Erfolg() const { return FErfolg; }
    // The lines sent and accepted.
    int GesendeteZeilen() const { return FGesendet; }

protected:
    void showEvent(QShowEvent *E) override;
    void closeEvent(QCloseEvent *E) override;
    void keyPressEvent(QKeyEvent *E) override;

private:
    // While an upload runs: true when the user confirms to cancel it.
    bool AbbruchBestaetigt();
    QString FUser, FPasswort, FDatei, FRemoteName, FPrefix;
    bool FLaeuft = false, FErfolg = false, FGestartet = false;
    int FGesendet = 0;
};

// The window for one file; true when it closed with OK after a successful upload.
bool UploadHttp(const QString &User, const QString &Passwort, const QString &Datei, const QString &RemoteName);
