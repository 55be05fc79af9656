#include "exchange/channels/UNVFtpTransfer.h"

#include "base/NV_Dateien.h"
#include "exchange/channels/RasDial.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

TFNVFtpTransfer::TFNVFtpTransfer(QWidget *Owner) : TFtpFenster(Owner)
{
    FKlasse = QStringLiteral("TFNVFtpTransfer");
    cbDetails = new QCheckBox(QStringLiteral("Details"), this);
    Unten->addWidget(cbDetails);
}

void TFNVFtpTransfer::Setup(const TWerte &Werte)
{
    FW = Werte;
    for (QString *T : {&FW.Zielname, &FW.Host, &FW.RemoteDir, &FW.RemoteFile, &FW.User, &FW.Passwort, &FW.RasEintrag,
                       &FW.RasPasswort, &FW.ProxyHost, &FW.ProxyUser, &FW.ProxyPasswort})
        *T = T->trimmed();
    cbDetails->setChecked(FW.Details);
}

qint64 TFNVFtpTransfer::DateiGroesse() const
{
    int Groesse = -1;
    ReadFileSize(FW.Datei, Groesse);
    return Groesse;
}

int TFNVFtpTransfer::RasVariante() const
{
    return rvNVFtpTransfer;
}

bool TFNVFtpTransfer::Senden()
{
    Net::TFtpZugang Z;
    Z.Host = FW.Host;
    Z.Port = 21;
    Z.User = FW.User;
    Z.Passwort = FW.Passwort;
    Z.Passiv = true; // the put always runs passive
    Z.Binaer = QFileInfo(FW.Datei).suffix().compare(QLatin1String("TXT"), Qt::CaseInsensitive) != 0;
    return FtpSenden(Z, NVFtpVerzeichnis(FW.RemoteDir), FtpDateiTeil(FW.RemoteFile), false,
                     [](const Net::TErgebnis &E) { return E.Ok && E.Status == 226; },
                     [this](const QString &T) {
                         if (cbDetails->isChecked())
                             Log(QStringLiteral("<FTP> ") + T);
                     });
}

bool FtpUploadDatei(const QString &Datei, bool DeleteAfterSuccess, const QString &Titel, const QString &Zielname,
                    const QString &Host, const QString &RemoteDir, const QString &RemoteFile, const QString &User,
                    const QString &Passwort, bool Passiv, bool Details, bool UseRas, const QString &RasEintrag,
                    const QString &, const QString &RasPasswort, bool, const QString &ProxyHost,
                    const QString &ProxyUser, const QString &ProxyPasswort, int ProxyPort)
{
    TFNVFtpTransfer F(qApp ? qApp->activeWindow() : nullptr);
    F.laHeader->setText(Titel);
    TFNVFtpTransfer::TWerte W;
    W.Datei = Datei;
    W.Zielname = Zielname;
    W.Host = Host;
    W.RemoteDir = RemoteDir;
    W.RemoteFile = RemoteFile;
    W.User = User;
    W.Passwort = Passwort;
    W.Passiv = Passiv;
    W.Details = Details;
    W.UseRas = UseRas;
    W.RasEintrag = RasEintrag;
    W.RasPasswort = RasPasswort;
    if (!ProxyUser.trimmed().isEmpty()) {
        W.ProxyHost = ProxyHost;
        W.ProxyUser = ProxyUser;
        W.ProxyPasswort = ProxyPasswort;
        W.ProxyPort = ProxyPort;
    }
    F.Setup(W);
    const bool Ok = F.ShowModal() == QDialog::Accepted;
    if (Ok && DeleteAfterSuccess)
        QFile::remove(Datei);
    return Ok;
}
