#include "base/NV_EMail.h"

#include "platform/dialogs/DialogSeam.h"
#include "platform/net/Mail.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

QString EMailCaDatei;
int EMailFehlerAnzeigeMs = 3000;

TFNV_EMail::TFNV_EMail(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FNV_EMail"));
    setWindowTitle(QStringLiteral("E-Mails"));
    auto *L = new QVBoxLayout(this);
    laAdresse = new QLabel(this);
    laBetreff = new QLabel(this);
    laStatus = new QLabel(this);
    laStatus->setWordWrap(true);
    PBar = new QProgressBar(this);
    PBar->setVisible(false);
    L->addWidget(laAdresse);
    L->addWidget(laBetreff);
    L->addWidget(laStatus);
    L->addWidget(PBar);
    setMinimumWidth(380);
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFNV_EMail::Timer1Timer);
}

void TFNV_EMail::SetzeStatus(const QString &Status)
{
    laStatus->setText(Status);
    QApplication::processEvents();
}

void TFNV_EMail::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    Timer1->start();
}

void TFNV_EMail::Timer1Timer()
{
    Timer1->stop();
    Net::TMailNachricht M;
    M.VonAdresse = Absender;
    M.VonName = AbsenderName;
    M.An = An;
    M.Cc = CC;
    M.Bcc = BCC;
    M.Betreff = Betreff;
    M.Text = Text;
    if (!Anhaenge.isEmpty()) {
        SetzeStatus(QStringLiteral("Prüfe Anhänge..."));
        for (const QString &D : Anhaenge)
            if (QFileInfo(D).isFile())
                M.Anhaenge << D;
    }
    // a bad address sends nothing
    QStringList Adressen{Absender};
    Adressen << (Net::MailAdressen(An).isEmpty() ? QStringList{An} : Net::MailAdressen(An))
             << Net::MailAdressen(CC) << Net::MailAdressen(BCC);
    for (const QString &A : Adressen)
        if (!Net::MailAdresseGueltig(A)) {
            Fehler = QStringLiteral("Ungültige E-Mail-Adresse: ") + A.trimmed();
            break;
        }
    if (Fehler.isEmpty()) {
        Net::TMailServer S;
        // "host:port" in Server names the port to connect to; the TLS rule follows Port
        Net::TeileServerAngabe(Server, Port, S.Host, S.Port);
        S.User = User;
        S.Passwort = Passwort;
        S.Tls = !SSL ? Net::TMailTls::Keine : (Port == 587 ? Net::TMailTls::StartTls : Net::TMailTls::Implizit);
        S.CaDatei = EMailCaDatei;
        QString Antwort;
        S.Protokoll = [this, &Antwort](const QString &Zeile) {
            // the server's answers; what is sent may hold the log-on
            if (!Zeile.isEmpty() && Zeile.at(0).isDigit()) {
                Antwort = Zeile;
                SetzeStatus(Zeile);
            }
        };
        S.Fortschritt = [this](qint64 Jetzt, qint64 Gesamt) {
            if (Gesamt > 0) {
                PBar->setVisible(Jetzt < Gesamt);
                PBar->setMaximum(int(qMin<qint64>(Gesamt, INT_MAX)));
                PBar->setValue(int(qMin<qint64>(Jetzt, INT_MAX)));
            }
            QApplication::processEvents();
            return true;
        };
        SetzeStatus(QStringLiteral("SMPT Connect..."));
        SetzeStatus(QStringLiteral("Sende Nachricht..."));
        const Net::TErgebnis E = Net::SmtpSenden(S, M);
        PBar->setVisible(false);
        if (E.Ok) {
            SetzeStatus(QStringLiteral("SMPT Disconnect..."));
            SetzeStatus(QStringLiteral("Fertig"));
            done(QDialog::Accepted);
            return;
        }
        Fehler = E.Fehler;
        if (!Antwort.isEmpty() && !Antwort.startsWith(QLatin1Char('2')) && !Fehler.contains(Antwort))
            Fehler += QStringLiteral(" (") + Antwort + QLatin1Char(')');
    }
    SetzeStatus(Fehler);
    if (EMailFehlerAnzeigeMs > 0)
        QThread::msleep(ulong(EMailFehlerAnzeigeMs));
    done(QDialog::Rejected);
}

bool ShowEMail(const QString &Server, const QString &User, const QString &Passwort, const QString &Absender,
               const QString &AbsenderName, const QString &An, const QString &CC, const QString &BCC,
               const QString &Text, const QString &Betreff, const QString &Anhang, const QStringList &Anhaenge,
               int Port, bool SSL, QString *Meldung)
{
    TFNV_EMail F(QApplication::activeWindow());
    F.SetzeStatus(QStringLiteral("Initialisiere..."));
    F.Server = Server;
    F.User = User;
    F.Passwort = Passwort;
    F.Absender = Absender;
    F.AbsenderName = AbsenderName;
    F.An = An;
    F.CC = CC;
    F.BCC = BCC;
    F.Text = Text;
    F.Betreff = Betreff;
    F.laAdresse->setText(An);
    F.laBetreff->setText(Betreff);
    if (!Anhang.isEmpty())
        F.Anhaenge << Anhang;
    F.Anhaenge << Anhaenge;
    F.SSL = SSL;
    F.Port = Port;
    F.SetzeStatus(QString());
    DialogSeam::DialogRecord R;
    R.kind = QStringLiteral("TFNV_EMail");
    R.caption = F.windowTitle();
    R.text = An + QLatin1Char('\n') + Betreff;
    const int Ergebnis = DialogSeam::Exec(&F, R);
    if (Meldung)
        *Meldung = F.Fehler;
    return Ergebnis == QDialog::Accepted;
}
