#include "exchange/channels/UMail.h"

#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

TFMail::TFMail(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FMail"));
    setWindowTitle(QStringLiteral("Versende Mail"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *L = new QVBoxLayout(this);
    auto *G = new QGridLayout;
    Label2 = new QLabel(QStringLiteral("Die Mail wird gesendet an:"), this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(QStringLiteral("Status:"), this);
    Label1 = new QLabel(this);
    Label1->setMinimumWidth(260);
    G->addWidget(Label2, 0, 0);
    G->addWidget(Label3, 0, 1);
    G->addWidget(Label4, 1, 0);
    G->addWidget(Label1, 1, 1);
    G->setColumnStretch(1, 1);
    L->addLayout(G);
    pgStatus = new QProgressBar(this);
    pgStatus->setRange(0, 100);
    pgStatus->setValue(0);
    pgStatus->setTextVisible(false);
    L->addWidget(pgStatus);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    btAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    Knoepfe->addWidget(btAbbruch);
    Knoepfe->addStretch();
    L->addLayout(Knoepfe);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { done(Timer1Timer()); });
    connect(btAbbruch, &QPushButton::clicked, this, &TFMail::btAbbruchClick);
    resize(460, 140);
}

bool TFMail::Setup(const TMailAuftrag &Auftrag, bool MessageBoxes)
{
    FBoxen = MessageBoxes;
    QString Fehlt;
    if (!MailParameterVollstaendig(Auftrag, Fehlt)) {
        Meldung(Fehlt);
        return false;
    }
    FAuftrag = Auftrag;
    SetzeStatus(QString());
    Label3->setText(Auftrag.RecipientText);
    return true;
}

void TFMail::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    if (!FGestartet)
        Timer1->start();
}

int TFMail::ShowModal()
{
    if (QWidget *Haupt = parentWidget() ? parentWidget()->window() : nullptr)
        move(Haupt->geometry().center() - rect().center());
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFMail");
    Rec.caption = windowTitle();
    Rec.text = Label3->text();
    return DialogSeam::Exec(this, Rec);
}

void TFMail::SetzeStatus(const QString &Text)
{
    FStatus = Text;
    if (!FBlinkt)
        Label1->setText(Text);
    QCoreApplication::processEvents();
}

void TFMail::Pause(int Ms)
{
    if (Warte) {
        Warte(Ms);
        return;
    }
    QElapsedTimer T;
    T.start();
    while (T.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void TFMail::Meldung(const QString &Text)
{
    if (FBoxen) {
        ShowMessageBox(Text, mtInformation, mbOK);
        return;
    }
    if (!FLaufmarke || FBlinkt)
        return;
    FBlinkt = true;
    for (int i = 0; i < 6 && FLaufmarke && !FAbbruch; ++i) {
        Label1->setText(Text);
        Pause(800);
        Label1->clear();
        Pause(200);
    }
    FBlinkt = false;
    Label1->setText(FStatus);
}

void TFMail::reject()
{
    FAbbruch = true;
    FLaufmarke = false;
    QDialog::reject();
}

void TFMail::btAbbruchClick()
{
    if (ShowMessageBox(QStringLiteral("Wollen Sie wirklich abbrechen?"), mtInformation, mbOK | mbCancel) != mrOk)
        return;
    btAbbruch->setEnabled(false);
    SetzeStatus(QStringLiteral("Abbruch durch Benutzer"));
    FAbbruch = true;
    FLaufmarke = false;
}

int TFMail::Timer1Timer()
{
    if (FGestartet)
        return QDialog::Rejected;
    FGestartet = true;
    Timer1->stop();
    TMailLaufDienste D;
    D.Status = [this](const QString &T) { SetzeStatus(T); };
    D.Meldung = [this](const QString &T) { Meldung(T); };
    D.Laeuft = [this] { return !FAbbruch; };
    D.Laufmarke = [this](bool Gesetzt) { FLaufmarke = Gesetzt && !FAbbruch; };
    D.Ras = FRas;
    D.Fortschritt = [this](qint64 Bytes, qint64 Gesamt) {
        // the bar counts in KiB above what an int holds
        const int Teiler = Gesamt > INT_MAX ? 1024 : 1;
        pgStatus->setMaximum(int(Gesamt / Teiler));
        pgStatus->setValue(int(qMin(Bytes, Gesamt) / Teiler));
    };
    const TMailErgebnis E = VersendeMail(FAuftrag, D);
    return E == TMailErgebnis::Gesendet && FLaufmarke && !FAbbruch ? QDialog::Accepted : QDialog::Rejected;
}

bool SendMail(const QString &User, const QString &Password, const QString &SmtpServer, const QString &PopServer,
              const QString &FromAddress, const QString &FromName, const QString &ToAddress,
              const QString &RecipientText, const QString &RasEntry, bool MessageBoxes, const QString &Body,
              const QString &Subject, const QString &Attachment, const QStringList &Attachments)
{
    TMailAuftrag A;
    A.User = User;
    A.Password = Password;
    A.SmtpServer = SmtpServer;
    A.PopServer = PopServer;
    A.FromAddress = FromAddress;
    A.FromName = FromName;
    A.ToAddress = ToAddress;
    A.RecipientText = RecipientText;
    A.RasEntry = RasEntry;
    A.Body = Body;
    A.Subject = Subject;
    A.Attachment = Attachment;
    A.Attachments = Attachments;
    TFMail F(QApplication::activeWindow());
    if (!F.Setup(A, MessageBoxes))
        return false;
    return F.ShowModal() == QDialog::Accepted;
}
