#include "exchange/channels/InetFuncs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace {

// The progress bar holds int; large files are shown in KB.
int BalkenWert(qint64 Bytes, qint64 Gesamt)
{
    return Gesamt > INT_MAX ? int(Bytes / 1024) : int(Bytes);
}

bool IstHttps(const QString &Url)
{
    return Url.left(8).compare(QLatin1String("https://"), Qt::CaseInsensitive) == 0;
}

// "http://" in front unless the URL names its scheme; an https address keeps it.
QString MitSchema(const QString &Url)
{
    if (IstHttps(Url) || Url.left(7).compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0)
        return Url;
    return QStringLiteral("http://") + Url;
}

} // namespace

QString HostNameToIp(const QString &Host)
{
    addrinfo Hinweis{};
    Hinweis.ai_family = AF_INET;
    addrinfo *Liste = nullptr;
    if (::getaddrinfo(Host.toUtf8().constData(), nullptr, &Hinweis, &Liste) != 0 || !Liste)
        return QString();
    char Text[INET_ADDRSTRLEN] = {};
    const auto *Adr = reinterpret_cast<sockaddr_in *>(Liste->ai_addr);
    const bool Ok = ::inet_ntop(AF_INET, &Adr->sin_addr, Text, sizeof(Text)) != nullptr;
    ::freeaddrinfo(Liste);
    return Ok ? QString::fromLatin1(Text) : QString();
}

QString UrlHostPart(const QString &Url)
{
    QString U = Url;
    if (U.left(7).compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0)
        U = U.mid(7);
    const qsizetype P = U.indexOf(QLatin1Char('/'));
    return P >= 0 ? U.left(P) : U;
}

QString UrlPathPart(const QString &Url)
{
    QString U = Url;
    if (U.left(7).compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0)
        U = U.mid(7);
    const qsizetype P = U.indexOf(QLatin1Char('/'));
    return P >= 0 ? U.mid(P) : QString();
}

qint64 HttpHeadContentLength(const QString &Url, const Net::THttpOptionen &Opt)
{
    Net::THttpOptionen O = Opt;
    if (O.TimeoutMs <= 0 || O.TimeoutMs > 30000)
        O.TimeoutMs = 30000; // the HEAD wait
    // an https address is asked as it is, with its certificate checked
    const QString Ziel = IstHttps(Url) ? Url : QStringLiteral("http://") + UrlHostPart(Url) + UrlPathPart(Url);
    const Net::TErgebnis E = Net::HttpHead(Ziel, O);
    if (!E.Ok || E.Status != 200 || E.Laenge <= 0)
        return 0;
    return E.Laenge;
}

QString RestzeitText(qint64 Ms)
{
    const qint64 Sek = Ms / 1000;
    const qint64 Tage = Sek / 86400;
    const qint64 St = (Sek / 3600) % 24;
    const qint64 Min = (Sek / 60) % 60;
    const qint64 S = Sek % 60;
    const auto Zwei = [](qint64 V) { return QStringLiteral("%1").arg(V, 2, 10, QLatin1Char('0')); };
    const QString Rest = QString::number(St) + " St. " + Zwei(Min) + " Min. " + Zwei(S) + " Sek.";
    if (Ms >= 172800000)
        return QString::number(Tage) + " Tage " + Rest;
    if (Ms >= 86400000)
        return QString::number(Tage) + " Tag " + Rest;
    if (Ms >= 3600000)
        return Rest;
    if (Ms >= 60000)
        return QString::number(Min) + " Min. " + Zwei(S) + " Sek.";
    return QString::number(S) + " Sek.";
}

QString GeschwindigkeitText(qint64 BytesJeSekunde)
{
    return QLocale(QLocale::German).toString(double(BytesJeSekunde) / 1024.0, 'f', 0) + QStringLiteral(" KB/s");
}

QString ProzentText(qint64 Fertig, qint64 Gesamt)
{
    const double P = Gesamt > 0 ? double(Fertig) / (double(Gesamt) / 100.0) : 0.0;
    QLocale De(QLocale::German);
    De.setNumberOptions(QLocale::OmitGroupSeparator);
    return De.toString(P, 'f', 2) + QStringLiteral(" %");
}

bool InetDownloadDatei(const QString &Url, const QString &LocalFile, QProgressBar *ProgressBar, QLabel *PercentLabel,
                       QLabel *SpeedLabel, QLabel *TimeLabel, QLabel *BytesLabel, bool Resume,
                       const Net::THttpOptionen &Opt)
{
    const qint64 Gesamt = HttpHeadContentLength(Url, Opt);
    if (Gesamt <= 0)
        return false;
    if (ProgressBar) {
        ProgressBar->setMaximum(BalkenWert(Gesamt, Gesamt));
        ProgressBar->setValue(0);
    }
    QFile Datei(LocalFile);
    qint64 Fertig = 0;
    if (Resume) {
        if (!Datei.open(QIODevice::ReadWrite))
            return false;
        Fertig = Datei.size();
        Datei.seek(Fertig);
        if (ProgressBar)
            ProgressBar->setValue(BalkenWert(Fertig, Gesamt));
        if (Fertig == Gesamt)
            return true; // nothing is missing
    } else if (!Datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }

    const qint64 Anfang = Fertig;
    qint64 SeitStatistik = 0;
    qint64 ZuletztGesehen = 0;
    QElapsedTimer Statistik;
    bool ErsteStatistik = true;
    Net::THttpOptionen O = Opt;
    O.FortsetzenAb = Resume && Fertig > 0 ? Fertig : -1;
    O.Fortschritt = [&](qint64 Bytes, qint64) {
        SeitStatistik += Bytes - ZuletztGesehen;
        ZuletztGesehen = Bytes;
        const qint64 Jetzt = Anfang + Bytes;
        // the first statistics after the first chunk count as one second
        if (Bytes > 0 && (ErsteStatistik || Statistik.elapsed() >= 1000)) {
            const double Sekunden = ErsteStatistik ? 1.0 : Statistik.elapsed() / 1000.0;
            const qint64 JeSekunde = qint64(double(SeitStatistik) / Sekunden);
            if (SpeedLabel)
                SpeedLabel->setText(GeschwindigkeitText(JeSekunde));
            if (TimeLabel && JeSekunde > 0)
                TimeLabel->setText(RestzeitText((Gesamt - Jetzt) * 1000 / JeSekunde));
            SeitStatistik = 0;
            Statistik.start();
            ErsteStatistik = false;
        }
        if (ProgressBar)
            ProgressBar->setValue(BalkenWert(qMin(Jetzt, Gesamt), Gesamt));
        if (BytesLabel)
            BytesLabel->setText(QString::number(Jetzt) + QStringLiteral(" von ") + QString::number(Gesamt));
        if (PercentLabel)
            PercentLabel->setText(ProzentText(Jetzt, Gesamt));
        return true;
    };
    Statistik.start();
    const Net::TErgebnis E = Net::HttpGetDatei(MitSchema(Url), Datei, O);
    Fertig = Anfang + E.Bytes;
    Datei.close();
    return E.Ok && E.Status < 300 && Fertig == Gesamt;
}
