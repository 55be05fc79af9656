#pragma once
// The HTTP window "http": one GET of a hub script with a title, a status line
// and a progress bar, optionally through an authenticating proxy. It starts
// by itself 10 ms after it is shown and closes with OK (the request succeeded)
// or Cancel; "&Abbruch" stops a running request.

#include "platform/net/Curl.h"

#include <QDialog>
#include <QString>

class QIODevice;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TFIndyHttpForm : public QDialog {
    Q_OBJECT
public:
    explicit TFIndyHttpForm(QWidget *Owner = nullptr);

    QLabel *laTitel, *laStatus;
    QProgressBar *PBar;
    QPushButton *BitBtn1; // "&Abbruch"
    QTimer *Timer1;

    void FormCreate();
    // URL without "://" gets "http://" in front.
    void Setup(const QString &URL, const QString &Title, bool BodyToStream, QIODevice *Stream, bool UseProxy,
               const QString &ProxyUser, const QString &ProxyPassword, const QString &ProxyHost, int ProxyPort);
    void GetResponse(QString &Text) const { Text = FResponse; }
    const QString &Url() const { return FUrl; }
    // The request itself (the timer's work); sets and returns the modal result.
    int Timer1Timer();
    void ApplyProxy(Net::THttpOptionen &Opt) const;
    void IndyHttpWorkBegin(qint64 Gesamt);
    void IndyHttpWork(qint64 Anzahl);
    // A status text of the client: shown unless it is the last one any window showed.
    void IndyHttpStatus(const QString &Text);
    void acAbbruchExecute();

protected:
    void showEvent(QShowEvent *E) override;

private:
    QString FUrl, FResponse;
    bool FBodyToStream = false;
    QIODevice *FStream = nullptr;
    bool FUseProxy = false;
    QString FProxyUser, FProxyPassword, FProxyHost;
    int FProxyPort = 0;
    bool FAbbruch = false;
    bool FGestartet = false;
};

// The window for one request; Response gets the response text whatever the
// outcome ("Fehler: " and the status line after a failure). With BodyToStream
// the body goes into Stream. True when the request succeeded.
bool HttpGetModal(const QString &URL, const QString &Title, bool BodyToStream, QString &Response, QIODevice *Stream,
                  bool UseProxy, const QString &ProxyUser, const QString &ProxyPassword, const QString &ProxyHost,
                  int ProxyPort);
bool HttpGetText(const QString &URL, const QString &Title, QString &Response, bool UseProxy, const QString &ProxyUser,
                 const QString &ProxyPassword, const QString &ProxyHost, int ProxyPort);
// With the station's proxy settings: a proxy only with [Proxy] Authentifizierung.
bool HttpGetProxy(const QString &URL, const QString &Title, QString &Response);
// [Proxy] HTTP-Port as a number, 80 when it is none.
int ProxyHttpPortZahl(const QString &Port);
// A GET without window and proxy, with the HTTP time-out of the settings.
// Body is empty and the result false when the request failed.
bool HttpGetPlain(const QString &URL, QString &Body);
