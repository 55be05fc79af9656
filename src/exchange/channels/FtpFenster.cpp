#include "exchange/channels/FtpFenster.h"

#include "data/Globals.h"
#include "exchange/channels/RasDial.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ras/Ras.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString OrdnerTeil(const QString &Pfad)
{
    const qsizetype i = std::max(Pfad.lastIndexOf(QLatin1Char('\\')), Pfad.lastIndexOf(QLatin1Char(':')));
    return i < 0 ? QString() : Pfad.left(i + 1);
}

} // namespace

QString FtpTransferVerzeichnis(const QString &RemotePath)
{
    if (RemotePath.isEmpty())
        return QString();
    if (RemotePath.size() <= 5 || RemotePath.contains(QLatin1Char('\\')))
        return OrdnerTeil(RemotePath);
    return RemotePath;
}

QString NVFtpVerzeichnis(const QString &RemoteDir)
{
    if (RemoteDir.isEmpty())
        return QString();
    if (RemoteDir.size() < 2 || RemoteDir.contains(QLatin1Char('\\')))
        return OrdnerTeil(RemoteDir);
    return RemoteDir;
}

QString FtpDateiTeil(const QString &Name)
{
    const qsizetype i = std::max({Name.lastIndexOf(QLatin1Char('\\')), Name.lastIndexOf(QLatin1Char('/')),
                                  Name.lastIndexOf(QLatin1Char(':'))});
    return Name.mid(i + 1);
}

TFtpFenster::TFtpFenster(QWidget *Owner) : QDialog(Owner)
{
    setWindowTitle(QStringLiteral("FTP Transfer"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *L = new QVBoxLayout(this);
    auto *Titel = new QLabel(QStringLiteral("FTP Transfer"), this);
    QFont F = Titel->font();
    F.setBold(true);
    F.setPointSize(F.pointSize() + 4);
    Titel->setFont(F);
    laHeader = new QLabel(this);
    ListBox1 = new QListWidget(this);
    laStatus = new QLabel(QStringLiteral("Vorbereitung"), this);
    PBar = new QProgressBar(this);
    PBar->setVisible(false);
    BtnClose = new QPushButton(QStringLiteral("&Abbruch"), this);
    BtnEnde = new QPushButton(QStringLiteral("&Ende"), this);
    BtnEnde->setVisible(false);
    L->addWidget(Titel);
    L->addWidget(laHeader);
    L->addWidget(ListBox1, 1);
    L->addWidget(laStatus);
    L->addWidget(PBar);
    Unten = new QVBoxLayout;
    L->addLayout(Unten);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnEnde);
    Knoepfe->addWidget(BtnClose);
    L->addLayout(Knoepfe);
    resize(460, 360);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    Timer2->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFtpFenster::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFtpFenster::Timer2Timer);
    connect(BtnClose, &QPushButton::clicked, this, &TFtpFenster::BtnCloseClick);
    connect(BtnEnde, &QPushButton::clicked, this, &TFtpFenster::BtnEndeClick);
    FRas = std::make_unique<TSystemRas>(RASVerbindungVorhanden, SystemTelefonbuch());
    Log(QStringLiteral("Vorbereitung..."));
}

TFtpFenster::~TFtpFenster() = default;

void TFtpFenster::SetRasKomponente(std::unique_ptr<TRasKomponente> Ras)
{
    FRas = std::move(Ras);
}

void TFtpFenster::Log(const QString &Text)
{
    ListBox1->addItem(Text);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    QCoreApplication::processEvents();
}

void TFtpFenster::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGestartet)
        Timer1->start();
}

void TFtpFenster::closeEvent(QCloseEvent *E)
{
    // the title bar has no close button; Escape and the system close act as "&Abbruch"
    E->ignore();
    BtnCloseClick();
}

void TFtpFenster::Timer1Timer()
{
    if (FGestartet)
        return;
    FGestartet = true;
    Timer1->stop();
    const qint64 Groesse = DateiGroesse();
    if (Groesse < 0) {
        Log(QStringLiteral("Datei ") + DateiName() + QStringLiteral(" ist keine gültige Datei !"));
        laStatus->setText(QStringLiteral("Transfer gescheitert"));
        return;
    }
    PBar->setRange(0, int(qBound<qint64>(qint64(1), Groesse, qint64(INT_MAX))));
    PBar->setValue(0);
    FLaeuft = true;
    bool Ok;
    if (RasBenutzen()) {
        Log(QStringLiteral("Start RAS-Transfer"));
        TRasKontext K;
        K.Variante = TRasVariante(RasVariante());
        K.Ras = FRas.get();
        K.Protokoll = [this](const QString &T) { Log(T); };
        K.Status = [this](const QString &T) { laStatus->setText(T); };
        Ok = RasDialAndRun(K, RasZiel(), RasEintrag(), RasPasswort(), [this] { return Senden(); });
        if (!Ok)
            Log(QStringLiteral("Fehler bei RAS-Transfer !"));
    } else {
        Log(QStringLiteral("Verbindung über Standard-Gateway"));
        Ok = Senden();
    }
    FLaeuft = false;
    FErfolg = Ok && !FAbgebrochen;
    if (Ok) {
        Log(QStringLiteral("** Transfer beendet ! **"));
        laStatus->setText(QStringLiteral("Transfer erfolgreich !"));
        BtnEnde->setVisible(true);
        if (!FAbgebrochen)
            Timer2->start();
    } else {
        Log(QStringLiteral("** Transfer wurde abgebrochen ! **"));
        laStatus->setText(QStringLiteral("Vorgang fehlgeschlagen :-("));
    }
}

void TFtpFenster::Timer2Timer()
{
    Timer2->stop();
    if (!FAbgebrochen)
        done(QDialog::Accepted);
}

void TFtpFenster::BtnCloseClick()
{
    // a running transfer goes on to its end; the window then closes with Cancel
    FAbgebrochen = true;
    FErfolg = false;
    Timer2->stop();
    done(QDialog::Rejected);
}

void TFtpFenster::BtnEndeClick()
{
    if (FErfolg && !FLaeuft)
        done(QDialog::Accepted);
}

int TFtpFenster::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = FKlasse;
    Rec.caption = windowTitle();
    Rec.text = laHeader->text();
    return DialogSeam::Exec(this, Rec);
}

bool TFtpFenster::FtpSenden(Net::TFtpZugang Zugang, const QString &Verzeichnis, const QString &Name, bool Anhaengen,
                            const std::function<bool(const Net::TErgebnis &)> &PutOk,
                            const std::function<void(const QString &)> &ServerLog)
{
    laStatus->setText(QStringLiteral("FTP-Login..."));
    Log(QStringLiteral("FTP-Login..."));
    Zugang.Protokoll = ServerLog;
    Zugang.Fortschritt = [this](qint64 Bytes, qint64) {
        if (PBar->isVisible())
            PBar->setValue(int(qMin<qint64>(Bytes, PBar->maximum())));
        QCoreApplication::processEvents();
        return true;
    };
    Net::TFtpSitzung Ftp(Zugang);
    // the folder as the server writes it
    QString Ordner = Verzeichnis;
    Ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const Net::TErgebnis Anmeldung = Ftp.Verbinden(Ordner);
    if (!Anmeldung.Ok) {
        // connect and log-on errors end the send like any failure
        Log(QStringLiteral("FTP-Fehler: ") + Anmeldung.Fehler);
        Ftp.Trennen();
        return false;
    }
    Log(QStringLiteral("Login erfolgt !"));
    laStatus->setText(QStringLiteral("Übertrage Daten..."));
    PBar->setVisible(true);
    Log(QStringLiteral("Datei wird gesendet..."));
    Log(QStringLiteral("Sende ") + DateiName() + QStringLiteral("..."));
    const Net::TErgebnis Put = Ftp.Put(DateiName(), Ordner, Name, Anhaengen);
    const bool Ok = PutOk(Put);
    if (!Ok && !Put.Fehler.isEmpty())
        Log(QStringLiteral("FTP-Fehler: ") + Put.Fehler);
    Log(QStringLiteral("Daten wurden gesendet"));
    Ftp.Trennen();
    return Ok;
}
