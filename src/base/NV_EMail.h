#pragma once
// The window "E-Mails": sends one mail by SMTP and shows recipient, subject,
// a status line and the progress. It starts sending by itself once shown and
// closes with the result.

#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QTimer;

// Further trusted certificates (PEM) for the mail server ([E-Mail] CAFile);
// empty: the system's only.
extern QString EMailCaDatei;
// How long an error stays in the status line before the window closes.
extern int EMailFehlerAnzeigeMs;

class TFNV_EMail : public QDialog {
    Q_OBJECT
public:
    explicit TFNV_EMail(QWidget *Owner = nullptr);

    QLabel *laAdresse, *laBetreff, *laStatus;
    QProgressBar *PBar;
    QTimer *Timer1;

    // Filled by ShowEMail.
    QString Server, User, Passwort, Absender, AbsenderName, An, CC, BCC, Text, Betreff;
    int Port = 0;
    bool SSL = false;
    QStringList Anhaenge;

    void SetzeStatus(const QString &Status);
    void Timer1Timer();
    // The last error shown in the status line; empty after success.
    QString Fehler;

protected:
    void showEvent(QShowEvent *Event) override;
};

// Sends one mail and returns true when it went. Address arguments may hold
// several addresses separated by commas. Anhang: one file or empty; files
// that do not exist are left out. With SSL port 587 uses STARTTLS, every
// other port TLS from the first byte. Server may be "host:port"; then that
// port is connected to (the TLS rule still follows Port). Meldung (optional): the error shown.
bool ShowEMail(const QString &Server, const QString &User, const QString &Passwort, const QString &Absender,
               const QString &AbsenderName, const QString &An, const QString &CC, const QString &BCC,
               const QString &Text, const QString &Betreff, const QString &Anhang, const QStringList &Anhaenge,
               int Port, bool SSL, QString *Meldung = nullptr);
