#include "exchange/channels/UUploadHttp.h"

#include "base/Msgdlg.h"
#include "base/NV_Div.h"
#include "data/AllgFunktionen.h"
#include "data/Globals.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "exchange/hub/TransferServer.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A query value from its Windows-1252 bytes.
QString Wert(const QString &W)
{
    return QString::fromLatin1(ToCp1252(W).toPercentEncoding());
}

} // namespace

TFUploadHttp::TFUploadHttp(QWidget *Owner) : QDialog(Owner)
{
    setWindowTitle(QStringLiteral("Daten versenden"));
    setModal(true);
    auto *L = new QVBoxLayout(this);
    laTitel = new QLabel(this);
    QFont F = laTitel->font();
    F.setBold(true);
    laTitel->setFont(F);
    laStatus = new QLabel(this);
    PBar = new QProgressBar(this);
    PBar->setVisible(false);
    BtnClose = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnEnde->setVisible(false);
    L->addWidget(laTitel);
    L->addWidget(laStatus);
    L->addWidget(PBar);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnEnde);
    Knoepfe->addWidget(BtnClose);
    L->addLayout(Knoepfe);
    resize(400, 140);
    StartTimer = new QTimer(this);
    StartTimer->setInterval(10);
    StartTimer->setSingleShot(true);
    EndTimer = new QTimer(this);
    EndTimer->setInterval(10);
    EndTimer->setSingleShot(true);
    connect(StartTimer, &QTimer::timeout, this, &TFUploadHttp::StartTimerTimer);
    connect(EndTimer, &QTimer::timeout, this, &TFUploadHttp::EndTimerTimer);
    connect(BtnClose, &QPushButton::clicked, this, &TFUploadHttp::BtnCloseClick);
    connect(BtnEnde, &QPushButton::clicked, this, &TFUploadHttp::BtnEndeClick);
}

void TFUploadHttp::Setup(const QString &User, const QString &Passwort, const QString &Datei,
                         const QString &RemoteName)
{
    FUser = User;
    FPasswort = Passwort;
    FDatei = Datei;
    FRemoteName = RemoteName;
    laTitel->setText(QStringLiteral("Sende ") + QFileInfo(Datei).fileName() + QStringLiteral("..."));
}

QString TFUploadHttp::Anfrage(const QString &KodierteZeile) const
{
    return HubUrl(HubHost + QStringLiteral("/") + HubOrdner) + QStringLiteral("/upload.php?usr=") + Wert(FUser)
           + QStringLiteral("&ken=") + Wert(FPasswort) + QStringLiteral("&unr=") + FmtZahl4(EigeneStatNr)
           + QStringLiteral("&datei=") + Wert(FRemoteName) + QStringLiteral("&data=%22") + KodierteZeile
           + QStringLiteral("%22");
}

void TFUploadHttp::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGestartet)
        StartTimer->start();
}

void TFUploadHttp::StartTimerTimer()
{
    StartTimer->stop();
    if (FGestartet)
        return;
    FGestartet = true;
    Upload();
    EndTimer->setInterval(3000);
    EndTimer->start();
    BtnEnde->setVisible(true);
}

void TFUploadHttp::EndTimerTimer()
{
    EndTimer->stop();
    done(FErfolg ? QDialog::Accepted : QDialog::Rejected);
}

bool TFUploadHttp::Upload()
{
    FLaeuft = true;
    FErfolg = true;
    FGesendet = 0;
    PBar->setVisible(true);
    laStatus->setText(QStringLiteral("Vorbereitung"));
    QFile Datei(FDatei);
    const qint64 Groesse = Datei.size();
    PBar->setRange(0, Groesse > 0 ? int(qMin<qint64>(Groesse, INT_MAX)) : 1);
    PBar->setValue(0);
    if (!Datei.open(QIODevice::ReadOnly)) {
        ShowMessageBox(QStringLiteral("Die Datei \"") + FDatei + QStringLiteral("\" kann nicht gelesen werden:\r\n")
                           + Datei.errorString(),
                       mtError, mbCancel);
        FErfolg = false;
    } else {
        while (!Datei.atEnd()) {
            laStatus->setText(QStringLiteral("Lese Daten..."));
            QByteArray Zeile = Datei.readLine();
            if (Zeile.isEmpty() && Datei.error() != QFileDevice::NoError) {
                ShowMessageBox(QStringLiteral("Die Datei \"") + FDatei
                                   + QStringLiteral("\" kann nicht gelesen werden:\r\n") + Datei.errorString(),
                               mtError, mbCancel);
                FErfolg = false;
                break;
            }
            while (Zeile.endsWith('\n') || Zeile.endsWith('\r'))
                Zeile.chop(1);
            PBar->setValue(int(qMin<qint64>(PBar->value() + Zeile.size() + 2, PBar->maximum())));
            QCoreApplication::processEvents();
            if (!FLaeuft)
                break;
            if (Zeile.size() < 4)
                continue;
            laStatus->setText(QStringLiteral("Sende Daten..."));
            // the line's Windows-1252 bytes, each other than a letter or digit as %XX
            const QString Url = Anfrage(UrlEncodeStr(QString::fromLatin1(Zeile)));
            bool Angenommen = false;
            for (int Versuch = 1; Versuch <= 4 && !Angenommen; ++Versuch) {
                QString Antwort;
                HttpGetProxy(Url, QStringLiteral("Export via HTTP"), Antwort);
                Angenommen = Antwort.contains(QLatin1String("##OK"));
            }
            if (!Angenommen) {
                // what follows a refused line would leave a gap in the hub's file
                FErfolg = false;
                break;
            }
            ++FGesendet;
        }
    }
    laStatus->setText(QStringLiteral("Aufräumen..."));
    Datei.close();
    if (!FLaeuft)
        FErfolg = false;
    FLaeuft = false;
    laStatus->setText(FErfolg ? QStringLiteral("Transfer erfolgreich !") : QStringLiteral("Transfer fehlgeschlagen !"));
    PBar->setVisible(false);
    return FErfolg;
}

bool TFUploadHttp::AbbruchBestaetigt()
{
    if (ShowMessageBox(QStringLiteral("Möchten Sie den laufenden Transfer tatsächlich abbrechen ?"), mtConfirmation,
                       mbYes | mbNo | mbCancel, 0, mrNo)
        != mrYes)
        return false;
    FLaeuft = false;
    return true;
}

void TFUploadHttp::BtnCloseClick()
{
    if (FLaeuft && !AbbruchBestaetigt())
        return;
    EndTimer->stop();
    done(QDialog::Rejected);
}

void TFUploadHttp::BtnEndeClick()
{
    if (FLaeuft && !AbbruchBestaetigt())
        return;
    EndTimer->stop();
    done(FErfolg ? QDialog::Accepted : QDialog::Rejected);
}

void TFUploadHttp::closeEvent(QCloseEvent *E)
{
    if (FLaeuft && !AbbruchBestaetigt()) {
        E->ignore();
        return;
    }
    QDialog::closeEvent(E);
}

void TFUploadHttp::keyPressEvent(QKeyEvent *E)
{
    // Enter moves on to the next control
    if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (E->key() == Qt::Key_Escape) {
        BtnCloseClick();
        return;
    }
    QDialog::keyPressEvent(E);
}

bool UploadHttp(const QString &User, const QString &Passwort, const QString &Datei, const QString &RemoteName)
{
    TFUploadHttp F(qApp ? qApp->activeWindow() : nullptr);
    F.Setup(User, Passwort, Datei, RemoteName);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFUploadHttp");
    Rec.caption = F.windowTitle();
    Rec.text = F.laTitel->text();
    const int Res = DialogSeam::Exec(&F, Rec);
    return Res == QDialog::Accepted && F.Erfolg();
}
