#pragma once
// "FTP Transfer" for one file to an FTP server: by the HTTP upload when
// [Proxy] UploadHttp is on, otherwise in this window, which may dial up
// first and sends directly ("Indy-Komponenten", or with proxy
// authentication), through the FTP proxy ([Proxy] Aktiv) or with the plain
// client; each way can append to the server's file.

#include "exchange/channels/FtpFenster.h"

class QCheckBox;

class TFFtpTransfer : public TFtpFenster {
    Q_OBJECT
public:
    explicit TFFtpTransfer(QWidget *Owner = nullptr);

    QCheckBox *CBUseIndy;

    enum TClient { ftpIndy, ftpProxy, ftpIcs };
    void Setup(const QString &Datei, const QString &Zielname, const QString &RasEintrag, const QString &RasPasswort,
               const QString &Host, const QString &RemotePath, const QString &User, const QString &Passwort,
               bool Anhaengen);
    // The client the settings and the check box choose.
    TClient ClientWahl() const;

protected:
    qint64 DateiGroesse() const override;
    QString DateiName() const override { return FDatei; }
    bool RasBenutzen() const override { return !FRasEintrag.isEmpty(); }
    QString RasZiel() const override { return FZielname; }
    QString RasEintrag() const override { return FRasEintrag; }
    QString RasPasswort() const override { return FRasPasswort; }
    int RasVariante() const override;
    bool Senden() override;

private:
    void FtpMeldung(const QString &Text);
    QString FDatei, FZielname, FRasEintrag, FRasPasswort, FHost, FRemotePath, FUser, FPasswort;
    bool FAnhaengen = false;
};

// Sends Datei; with DeleteAfterSuccess the local file goes once it arrived.
// Spare is not used. True when the file arrived.
bool FtpTransferDatei(const QString &Datei, bool DeleteAfterSuccess, const QString &Titel, const QString &Zielname,
                      const QString &RasEintrag, const QString &Spare, const QString &RasPasswort,
                      const QString &Host, const QString &RemotePath, const QString &User, const QString &Passwort,
                      bool Anhaengen);
