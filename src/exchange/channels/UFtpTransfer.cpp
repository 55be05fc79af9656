#include "exchange/channels/UFtpTransfer.h"

#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "exchange/channels/RasDial.h"
#include "exchange/channels/UUploadHttp.h"
#include "exchange/hub/TransferServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The last FTP message logged by any window of this kind.
QString LetzteFtpMeldung;
} // namespace

TFFtpTransfer::TFFtpTransfer(QWidget *Owner) : TFtpFenster(Owner)
{
    FKlasse = QStringLiteral("TFFtpTransfer");
    CBUseIndy = new QCheckBox(QStringLiteral("Indy-Komponenten"), this);
    CBUseIndy->setChecked(true);
    Unten->addWidget(CBUseIndy);
}

void TFFtpTransfer::Setup(const QString &Datei, const QString &Zielname, const QString &RasEintrag,
                          const QString &RasPasswort, const QString &Host, const QString &RemotePath,
                          const QString &User, const QString &Passwort, bool Anhaengen)
{
    FDatei = Datei;
    FZielname = Zielname.trimmed();
    FRasEintrag = RasEintrag.trimmed();
    FRasPasswort = RasPasswort.trimmed();
    FHost = Host.trimmed();
    FRemotePath = RemotePath.trimmed();
    FUser = User.trimmed();
    FPasswort = Passwort.trimmed();
    FAnhaengen = Anhaengen;
}

qint64 TFFtpTransfer::DateiGroesse() const
{
    return GetDateiGroesse(FDatei);
}

int TFFtpTransfer::RasVariante() const
{
    return rvFtpTransfer;
}

TFFtpTransfer::TClient TFFtpTransfer::ClientWahl() const
{
    if (CBUseIndy->isChecked() || ProxyAuthentifizierung)
        return ftpIndy;
    return ProxyAktiv ? ftpProxy : ftpIcs;
}

void TFFtpTransfer::FtpMeldung(const QString &Text)
{
    if (Text == LetzteFtpMeldung)
        return;
    LetzteFtpMeldung = Text;
    Log(Text.contains(QLatin1String("PASS"), Qt::CaseInsensitive) ? QStringLiteral("FTP: Kennwort übermittelt")
                                                                   : QStringLiteral("FTP: ") + Text);
}

bool TFFtpTransfer::Senden()
{
    Net::TFtpZugang Z;
    Z.Host = FHost;
    Z.Port = 21;
    Z.User = FUser;
    Z.Passwort = FPasswort;
    Z.Passiv = true;
    Z.Binaer = true;
    std::function<bool(const Net::TErgebnis &)> PutOk = [](const Net::TErgebnis &E) { return E.Ok; };
    switch (ClientWahl()) {
    case ftpIndy:
        Z.TimeoutMs = 10000;
        PutOk = [](const Net::TErgebnis &E) { return E.Ok && E.Status == 226; };
        break;
    case ftpProxy: {
        Z.ProxyHost = ProxyIP.trimmed();
        bool Ok = false;
        Z.ProxyPort = ProxyFTPPort.trimmed().toInt(&Ok);
        if (!Ok)
            Z.ProxyPort = 21;
        break;
    }
    case ftpIcs:
        Z.TimeoutMs = 15000;
        break;
    }
    const QString Name = QFileInfo(FDatei).fileName();
    return FtpSenden(Z, FtpTransferVerzeichnis(FRemotePath), Name, FAnhaengen, PutOk,
                     [this](const QString &T) { FtpMeldung(T); });
}

bool FtpTransferDatei(const QString &Datei, bool DeleteAfterSuccess, const QString &Titel, const QString &Zielname,
                      const QString &RasEintrag, const QString &, const QString &RasPasswort, const QString &Host,
                      const QString &RemotePath, const QString &User, const QString &Passwort, bool Anhaengen)
{
    if (IstUploadHttp()) {
        const bool Ok = UploadHttp(UploadHttpUser, UploadHttpKennwort, Datei, QFileInfo(Datei).fileName());
        if (Ok && DeleteAfterSuccess)
            QFile::remove(Datei);
        return Ok;
    }
    TFFtpTransfer F(qApp ? qApp->activeWindow() : nullptr);
    F.laHeader->setText(Titel);
    F.Setup(Datei, Zielname, RasEintrag, RasPasswort, Host, RemotePath, User, Passwort, Anhaengen);
    const bool Ok = F.ShowModal() == QDialog::Accepted;
    if (Ok && DeleteAfterSuccess)
        QFile::remove(Datei);
    return Ok;
}
