#pragma once
// "FTP Transfer" with every value from the caller: server, folder, name on
// the server, log-on, dial-up; the file goes in ASCII mode when its extension
// is ".txt", otherwise binary, always passive.

#include "exchange/channels/FtpFenster.h"

class QCheckBox;

class TFNVFtpTransfer : public TFtpFenster {
    Q_OBJECT
public:
    explicit TFNVFtpTransfer(QWidget *Owner = nullptr);

    QCheckBox *cbDetails;

    struct TWerte {
        QString Datei, Zielname, Host, RemoteDir, RemoteFile, User, Passwort;
        bool Passiv = true, Details = false, UseRas = false;
        QString RasEintrag, RasPasswort;
        // Taken, but the client's proxy type is none: the connection is direct.
        QString ProxyHost, ProxyUser, ProxyPasswort;
        int ProxyPort = 0;
    };
    void Setup(const TWerte &Werte);
    const TWerte &Werte() const { return FW; }

protected:
    qint64 DateiGroesse() const override;
    QString DateiName() const override { return FW.Datei; }
    bool RasBenutzen() const override { return FW.UseRas; }
    QString RasZiel() const override { return FW.Zielname; }
    QString RasEintrag() const override { return FW.RasEintrag; }
    QString RasPasswort() const override { return FW.RasPasswort; }
    int RasVariante() const override;
    bool Senden() override;

private:
    TWerte FW;
};

// Uploads Datei as the file part of RemoteFile into RemoteDir; with
// DeleteAfterSuccess the local file goes once it arrived. Spare and Reserved
// are not used. True when the file arrived.
bool FtpUploadDatei(const QString &Datei, bool DeleteAfterSuccess, const QString &Titel, const QString &Zielname,
                    const QString &Host, const QString &RemoteDir, const QString &RemoteFile, const QString &User,
                    const QString &Passwort, bool Passiv, bool Details, bool UseRas, const QString &RasEintrag,
                    const QString &Spare, const QString &RasPasswort, bool Reserved, const QString &ProxyHost,
                    const QString &ProxyUser, const QString &ProxyPasswort, int ProxyPort);
