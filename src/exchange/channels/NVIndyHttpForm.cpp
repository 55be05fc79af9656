#include "exchange/channels/NVIndyHttpForm.h"

#include "data/Globals.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The last status text shown by any window of this kind.
QString LetzterStatus;

int TimeoutMs()
{
    return (ProxyTimeoutHTTP > 0 ? ProxyTimeoutHTTP : 60) * 1000;
}
} // namespace

TFIndyHttpForm::TFIndyHttpForm(QWidget *Owner) : QDialog(Owner)
{
    setWindowTitle(QStringLiteral("http"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *L = new QVBoxLayout(this);
    laTitel = new QLabel(this);
    QFont F = laTitel->font();
    F.setBold(true);
    laTitel->setFont(F);
    laStatus = new QLabel(this);
    PBar = new QProgressBar(this);
    PBar->setRange(0, 100);
    PBar->setTextVisible(false);
    BitBtn1 = new QPushButton(QStringLiteral("&Abbruch"), this);
    auto *Unten = new QHBoxLayout;
    Unten->addStretch();
    Unten->addWidget(BitBtn1);
    L->addWidget(laTitel);
    L->addWidget(laStatus);
    L->addWidget(PBar);
    L->addLayout(Unten);
    resize(380, 130);
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFIndyHttpForm::acAbbruchExecute);
    FormCreate();
}

void TFIndyHttpForm::FormCreate()
{
    laStatus->clear();
}

void TFIndyHttpForm::Setup(const QString &URL, const QString &Title, bool BodyToStream, QIODevice *Stream,
                           bool UseProxy, const QString &ProxyUser, const QString &ProxyPassword,
                           const QString &ProxyHost, int ProxyPort)
{
    FUrl = URL.contains(QLatin1String("://")) ? URL : QStringLiteral("http://") + URL;
    FBodyToStream = BodyToStream;
    FStream = Stream;
    FUseProxy = UseProxy;
    FProxyUser = ProxyUser;
    FProxyPassword = ProxyPassword;
    FProxyHost = ProxyHost;
    FProxyPort = ProxyPort;
    laTitel->setText(Title);
}

void TFIndyHttpForm::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGestartet)
        Timer1->start();
}

void TFIndyHttpForm::ApplyProxy(Net::THttpOptionen &Opt) const
{
    // a proxy only when its authentication is configured
    Opt.Proxy = Net::TProxy();
    if (!FUseProxy)
        return;
    Opt.Proxy.Aktiv = true;
    Opt.Proxy.Host = FProxyHost;
    Opt.Proxy.Port = FProxyPort;
    Opt.Proxy.User = FProxyUser;
    Opt.Proxy.Passwort = FProxyPassword;
}

void TFIndyHttpForm::IndyHttpWorkBegin(qint64 Gesamt)
{
    PBar->setRange(0, int(qBound<qint64>(qint64(1), Gesamt, qint64(INT_MAX))));
    PBar->setValue(0);
    laStatus->setText(QStringLiteral("Daten werden transferiert..."));
    QCoreApplication::processEvents();
}

void TFIndyHttpForm::IndyHttpWork(qint64 Anzahl)
{
    PBar->setValue(int(qMin<qint64>(Anzahl, PBar->maximum())));
    QCoreApplication::processEvents();
}

void TFIndyHttpForm::IndyHttpStatus(const QString &Text)
{
    if (Text != LetzterStatus) {
        laStatus->setText(Text);
        LetzterStatus = Text;
    }
    QCoreApplication::processEvents();
}

void TFIndyHttpForm::acAbbruchExecute()
{
    // stops the request at its next progress step; the window then closes with Cancel
    FAbbruch = true;
}

int TFIndyHttpForm::Timer1Timer()
{
    FGestartet = true;
    Timer1->stop();
    laStatus->setText(QStringLiteral("Starte http..."));
    PBar->setValue(0);
    QCoreApplication::processEvents();

    Net::THttpOptionen Opt;
    Opt.TimeoutMs = TimeoutMs();
    Opt.UserAgent = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");
    Opt.Accept = QStringLiteral("text/html, */*");
    ApplyProxy(Opt);
    bool Begonnen = false;
    Opt.Fortschritt = [this, &Begonnen](qint64 Bytes, qint64 Gesamt) {
        if (Gesamt > 0 && !Begonnen) {
            Begonnen = true;
            IndyHttpWorkBegin(Gesamt);
        }
        if (Begonnen)
            IndyHttpWork(Bytes);
        return !FAbbruch;
    };
    IndyHttpStatus(QStringLiteral("Verbinde mit ") + QUrl(FUrl).host() + QStringLiteral("..."));
    // a download goes into its stream as it arrives; a text answer is kept up
    // to the limit of a script's answer
    QByteArray Body;
    Net::TErgebnis E;
    if (FBodyToStream && FStream)
        E = Net::HttpGetDatei(FUrl, *FStream, Opt);
    else if (FBodyToStream)
        E.Fehler = QStringLiteral("Die Daten konnten nicht geschrieben werden.");
    else
        E = Net::HttpGet(FUrl, Body, Opt);
    bool Erfolg = E.Ok && E.Status > 0 && E.Status < 300;
    if (Erfolg) {
        if (FBodyToStream)
            FResponse.clear();
        else
            FResponse = FromCp1252(Body);
    } else if (E.Ok) {
        FResponse = QStringLiteral("Fehler: ") + (E.StatusZeile.isEmpty() ? QString::number(E.Status) : E.StatusZeile);
    } else {
        FResponse = QStringLiteral("Fehler: ") + E.Fehler;
    }
    IndyHttpStatus(QStringLiteral("Verbindung beendet."));
    laStatus->setText(Erfolg ? QStringLiteral("OK !") : QStringLiteral("Fehler"));
    const int Res = Erfolg ? QDialog::Accepted : QDialog::Rejected;
    done(Res);
    return Res;
}

bool HttpGetModal(const QString &URL, const QString &Title, bool BodyToStream, QString &Response, QIODevice *Stream,
                  bool UseProxy, const QString &ProxyUser, const QString &ProxyPassword, const QString &ProxyHost,
                  int ProxyPort)
{
    TFIndyHttpForm F(qApp ? qApp->activeWindow() : nullptr);
    F.Setup(URL, Title, BodyToStream, Stream, UseProxy, ProxyUser, ProxyPassword, ProxyHost, ProxyPort);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFIndyHttpForm");
    Rec.caption = F.windowTitle();
    Rec.text = Title;
    const int Res = DialogSeam::Exec(&F, Rec);
    F.GetResponse(Response);
    return Res == QDialog::Accepted;
}

bool HttpGetText(const QString &URL, const QString &Title, QString &Response, bool UseProxy, const QString &ProxyUser,
                 const QString &ProxyPassword, const QString &ProxyHost, int ProxyPort)
{
    return HttpGetModal(URL, Title, false, Response, nullptr, UseProxy, ProxyUser, ProxyPassword, ProxyHost,
                        ProxyPort);
}

int ProxyHttpPortZahl(const QString &Port)
{
    bool Ok = false;
    const int P = Port.trimmed().toInt(&Ok);
    return Ok ? P : 80;
}

bool HttpGetProxy(const QString &URL, const QString &Title, QString &Response)
{
    return HttpGetText(URL, Title, Response, ProxyAuthentifizierung, ProxyUser, ProxyPasswort, ProxyIP,
                       ProxyHttpPortZahl(ProxyHTTPPort));
}

bool HttpGetPlain(const QString &URL, QString &Body)
{
    Body.clear();
    Net::THttpOptionen Opt;
    Opt.TimeoutMs = TimeoutMs();
    QByteArray Daten;
    const Net::TErgebnis E = Net::HttpGet(URL.contains(QLatin1String("://")) ? URL : QStringLiteral("http://") + URL,
                                          Daten, Opt);
    if (!E.Ok || E.Status >= 300)
        return false;
    Body = FromCp1252(Daten);
    return true;
}
