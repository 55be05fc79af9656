// Sending the export files of the outbound folder to the hub: by HTTP in
// pieces through upload_teil.php, or by FTP directly, through the FTP proxy,
// or with the session kept open. A file is deleted here only after it arrived.

#include "exchange/hub/uDatentransfer.h"

#include "base/NV_Div.h"
#include "data/Globals.h"
#include "data/TDM.h"
#include "exchange/hub/TransferServer.h"
#include "platform/text/Codepage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

QString Wert(const QString &W)
{
    return QString::fromLatin1(ToCp1252(W).toPercentEncoding());
}

QString DateiName(const QString &Pfad)
{
    return QFileInfo(Pfad).fileName();
}

} // namespace

bool TFDatentransfer::WarteAufUpload()
{
    while (!UploadFertig)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return true;
}

void TFDatentransfer::SendeExportDateien(const THostInfo &HostInfo, bool Neuverbinden)
{
    if (Automatisch) {
        if (!AutoSenden)
            return;
        Protokoll(QStringLiteral("Aufträge werden exportiert..."), true);
    }
    btnClose->setEnabled(true);
    QString Ordner = ToServerDir;
    if (!Ordner.endsWith(QLatin1Char('/')))
        Ordner += QLatin1Char('/');
    QStringList Dateien;
    static const QStringList Endungen{"EXP", "EXW", "EX3", "RET", "EXS"};
    for (const QFileInfo &F : QDir(Ordner).entryInfoList(QDir::Files, QDir::Name))
        if (Endungen.contains(F.suffix().toUpper()))
            Dateien << F.fileName();
    if (Dateien.isEmpty()) {
        if (!Automatisch)
            Protokoll(QStringLiteral("Keine Exportdateien vorhanden."));
        return;
    }
    UploadFertig = true;
    OkMark = true;
    pbStatus->setRange(0, int(Dateien.size()));
    pbStatus->setValue(0);
    bool Erster = true;
    for (const QString &Name : Dateien) {
        WarteAufUpload();
        UploadFertig = false;
        UploadDatei = Ordner + Name;
        // the delivery scans whose lines leave with this file are written for good
        if (DM && QFileInfo(Name).suffix().compare(QLatin1String("EX3"), Qt::CaseInsensitive) == 0)
            DM->VermerkeZustellZeilen(UploadDatei);
        const bool Neu = Erster && Neuverbinden;
        Erster = false;
        bool Ok;
        if (IstUploadHttp()) {
            Ok = UploadTeilweise(HostInfo, Neu);
            UploadFertig = true;
        } else if (UseIndy) {
            Ok = UploadIndyFtp(HostInfo, Neu);
        } else if (ProxyInUse) {
            Ok = UploadProxyFtp(HostInfo, Neu);
        } else {
            Ok = UploadFtp(HostInfo, Neu);
        }
        pbStatus->setValue(pbStatus->value() + 1);
        if (!Ok)
            Protokoll(QStringLiteral("Es wurden Probleme beim Datentransfer entdeckt !"), true);
    }
    if (FIcsFtp)
        FIcsFtp->Trennen();
    if (!Automatisch)
        Protokoll(QStringLiteral("Verbindung getrennt!"));
}

bool TFDatentransfer::UploadTeilweise(const THostInfo &HostInfo, bool)
{
    SetzeProxy();
    const QString Name = DateiName(UploadDatei);
    if (DateiImEingang(HostInfo.Basis, FtpEingangOrdner, Name, HostInfo.Unr, HostInfo.Ken, HostInfo.Usr)) {
        ++AbgelehnteUploads;
        return false;
    }
    const QString Prefix = HubUrl(HostInfo.Basis) + QStringLiteral("/upload_teil.php?usr=") + Wert(HostInfo.Usr)
                           + QStringLiteral("&ken=") + Wert(HostInfo.Ken) + QStringLiteral("&unr=") + Wert(HostInfo.Unr)
                           + QStringLiteral("&pfad=") + Wert(QStringLiteral("/ftp/incoming.echt"))
                           + QStringLiteral("&datei=") + Wert(Name) + QStringLiteral("&data=");
    QFile Datei(UploadDatei);
    if (!Datei.open(QIODevice::ReadOnly)) {
        Protokoll(QStringLiteral("Fehler beim Hochladen von: ") + Name, true);
        return false;
    }
    QString Anzeige = QStringLiteral("Sende Datei ") + Name + QStringLiteral(".");
    laAktDownload->setText(Anzeige);
    bool Fehler = false;
    while (!Fehler && !Datei.atEnd()) {
        QByteArray Zeile = Datei.readLine();
        while (Zeile.endsWith('\n') || Zeile.endsWith('\r'))
            Zeile.chop(1);
        Anzeige += QLatin1Char('.');
        laAktDownload->setText(Anzeige);
        if (Zeile.size() <= 3)
            continue;
        // pieces of 20 characters, each encoded from its Windows-1252 bytes
        for (qsizetype Pos = 0; Pos < Zeile.size() && !Fehler; Pos += 20) {
            const bool Letztes = Pos + 20 >= Zeile.size();
            QString Url = Prefix + UrlEncodeStr(QString::fromLatin1(Zeile.mid(Pos, 20)));
            if (Letztes)
                Url += QStringLiteral("&crlf=1");
            bool Angenommen = false;
            for (int Versuch = 1; Versuch <= 6 && !Angenommen; ++Versuch)
                Angenommen = HttpGetURL(Url).contains(QLatin1String("##OK"));
            // a piece that no try brought through ends the file: it stays here
            Fehler = !Angenommen;
        }
    }
    Datei.close();
    laAktDownload->clear();
    if (!Fehler) {
        QFile::remove(UploadDatei);
        Protokoll(QStringLiteral("Erfolgreich beim Hochladen von: ") + Name, true);
        return true;
    }
    Protokoll(QStringLiteral("Fehler beim Hochladen von: ") + Name, true);
    return false;
}

void TFDatentransfer::OeffneFtpSitzung(std::unique_ptr<Net::TFtpSitzung> &Ftp, const Net::TFtpZugang &Z)
{
    Ftp = std::make_unique<Net::TFtpSitzung>(Z);
    const Net::TErgebnis E = Ftp->Verbinden(FtpOrdner);
    if (E.Ok) {
        Protokoll(QStringLiteral("Verbindung ist aufgebaut!"), true);
    } else {
        Protokoll(QStringLiteral("Verbindungsaufbau ist fehlgeschlagen!"), true);
        Protokoll(QStringLiteral("FTP>") + E.Fehler, true);
    }
}

bool TFDatentransfer::SendeFtpDatei(Net::TFtpSitzung &Ftp, const THostInfo &HostInfo, const QString &ZielName,
                                    bool Antwort226Genuegt)
{
    const QString Name = DateiName(UploadDatei);
    if (DateiImEingang(HostInfo.Basis, FtpEingangOrdner, Name, HostInfo.Unr, HostInfo.Ken, HostInfo.Usr)) {
        ++AbgelehnteUploads;
        return false;
    }
    const Net::TErgebnis E = Ftp.Put(UploadDatei, FtpOrdner, ZielName);
    if (E.Ok || (Antwort226Genuegt && E.Status == 226)) {
        QFile::remove(UploadDatei);
        Protokoll(QStringLiteral("Erfolgreich beim Hochladen von: ") + Name, true);
        return true;
    }
    Protokoll(QStringLiteral("FTP>") + E.Fehler, true);
    Protokoll(QStringLiteral("Fehlgeschlagen beim Hochladen von: ") + Name, true);
    return false;
}

bool TFDatentransfer::UploadIndyFtp(const THostInfo &HostInfo, bool Neuverbinden)
{
    SetzeProxy();
    const QString Name = DateiName(UploadDatei);
    if (Neuverbinden && FIndyFtp)
        FIndyFtp->Trennen();
    if (!FIndyFtp || !FIndyFtp->Verbunden()) {
        Net::TFtpZugang Z;
        Z.Host = FtpHost;
        Z.User = FtpUser;
        Z.Passwort = FtpKennwort;
        Z.TimeoutMs = 5000;
        Z.Passiv = cbFtpPassiv->isChecked();
        OeffneFtpSitzung(FIndyFtp, Z);
    }
    // this way stores the name in lower case
    const bool Ok = FIndyFtp->Verbunden() && SendeFtpDatei(*FIndyFtp, HostInfo, Name.toLower(), true);
    FIndyFtp->Trennen();
    UploadFertig = true;
    return Ok;
}

bool TFDatentransfer::UploadProxyFtp(const THostInfo &HostInfo, bool Neuverbinden)
{
    const QString Name = DateiName(UploadDatei);
    if (Neuverbinden && FProxyFtp)
        FProxyFtp->Trennen();
    if (!FProxyFtp || !FProxyFtp->Verbunden()) {
        Net::TFtpZugang Z;
        Z.Host = FtpHost;
        Z.User = FtpUser;
        Z.Passwort = FtpKennwort;
        Z.Passiv = cbFtpPassiv->isChecked();
        Z.ProxyHost = edProxyIP->text().trimmed();
        bool PortOk = false;
        Z.ProxyPort = edFtpPort->text().trimmed().toInt(&PortOk);
        if (!PortOk)
            Z.ProxyPort = 21;
        OeffneFtpSitzung(FProxyFtp, Z);
    }
    const bool Ok = FProxyFtp->Verbunden() && SendeFtpDatei(*FProxyFtp, HostInfo, Name, false);
    FProxyFtp->Trennen();
    UploadFertig = true;
    return Ok;
}

bool TFDatentransfer::UploadFtp(const THostInfo &HostInfo, bool Neuverbinden)
{
    const QString Name = DateiName(UploadDatei);
    if (Neuverbinden && FIcsFtp)
        FIcsFtp->Trennen();
    if (!FIcsFtp || !FIcsFtp->Verbunden()) {
        Net::TFtpZugang Z;
        Z.Host = FtpHost;
        Z.User = FtpUser;
        Z.Passwort = FtpKennwort;
        Z.TimeoutMs = 15000;
        Z.Binaer = true;
        Z.Passiv = cbFtpPassiv->isChecked();
        FIcsFtp = std::make_unique<Net::TFtpSitzung>(Z);
        Protokoll(QStringLiteral("Initialisiere FTP-Verbindung ..."), true);
        const Net::TErgebnis E = FIcsFtp->Verbinden(FtpOrdner);
        if (E.Ok) {
            Protokoll(QStringLiteral("FTP-Verbindung wird aufgebaut!"), true);
        } else {
            Protokoll(QStringLiteral("FTP: Kein Connect"), true);
            Protokoll(QStringLiteral("FTP-Verbindungsaufbau ist fehlgeschlagen!"), true);
            Protokoll(QStringLiteral("FTP>") + E.Fehler, true);
        }
    }
    const bool Ok = FIcsFtp->Verbunden() && SendeFtpDatei(*FIcsFtp, HostInfo, Name, false);
    UploadFertig = true; // the session stays open for the next file
    return Ok;
}
