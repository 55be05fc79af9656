#include "exchange/replication/UUnzipper.h"

#include "base/Msgdlg.h"
#include "platform/dialogs/DialogSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

TFUnzipper::TFUnzipper(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FUnzipper"));
    setWindowTitle(QStringLiteral("Archiv auspacken"));
    auto *L = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Archiv:"), this);
    laArchiv = new QLabel(this);
    laArchiv->setObjectName(QStringLiteral("laArchiv"));
    laDatei = new QLabel(this);
    PBDatei = new QProgressBar(this);
    PBDatei->setObjectName(QStringLiteral("PBDatei"));
    PBGesamt = new QProgressBar(this);
    PBGesamt->setObjectName(QStringLiteral("PBGesamt"));
    L->addWidget(Label1);
    L->addWidget(laArchiv);
    L->addWidget(laDatei);
    L->addWidget(PBDatei);
    L->addWidget(PBGesamt);
    setMinimumWidth(420);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFUnzipper::Timer1Timer);
}

TFUnzipper::~TFUnzipper() = default;

void TFUnzipper::Setze(const QString &Archiv, const QString &Ziel, const QString &Arbeit, bool FehlerZeigen,
                       const QString &Maske, const QString &Passwort)
{
    FArchiv = Archiv;
    laArchiv->setText(QDir::toNativeSeparators(Archiv));
    FZiel = Ziel;
    FArbeit = Arbeit;
    FFehlerZeigen = FehlerZeigen;
    FOffen = FZip.Oeffnen(Archiv, Passwort);
    if (!FOffen && FFehlerZeigen)
        ShowMessageBox(QStringLiteral("Fehler beim Initialisieren des Entpackers:\r\n") + FZip.Fehler(), mtError,
                       mbCancel);
    FPasswort = Passwort;
    FMaske = Maske.isEmpty() ? QStringLiteral("*.*") : Maske;
}

void TFUnzipper::showEvent(QShowEvent *E)
{
    QDialog::showEvent(E);
    FormActivate();
}

void TFUnzipper::FormActivate()
{
    if (!Timer1->isActive())
        Timer1->start();
}

void TFUnzipper::Timer1Timer()
{
    Timer1->stop();
    done(Entpacke() ? QDialog::Accepted : QDialog::Rejected);
}

bool TFUnzipper::Entpacke()
{
    QString Fehler;
    if (!FOffen) {
        Fehler = FZip.Fehler();
    } else {
        // "*.*" matches every name, as the file masks of the program do
        const QString Maske = FMaske == QLatin1String("*.*") ? QStringLiteral("*") : FMaske;
        const QRegularExpression Muster(QRegularExpression::wildcardToRegularExpression(Maske),
                                        QRegularExpression::CaseInsensitiveOption);
        QList<Zip::TEintrag> Dateien;
        for (const Zip::TEintrag &E : FZip.Eintraege())
            if (!E.IstOrdner && Muster.match(Zip::DateiNameOhneOrdner(E.Name)).hasMatch())
                Dateien << E;
        PBGesamt->setRange(0, int(Dateien.size()));
        PBGesamt->setValue(0);
        for (const Zip::TEintrag &E : Dateien) {
            laDatei->setText(E.Name);
            PBDatei->setRange(0, 1);
            PBDatei->setValue(0);
            QCoreApplication::processEvents();
            if (!FZip.Entpacke(E, FZiel)) {
                Fehler = FZip.Fehler();
                break;
            }
            PBDatei->setValue(1);
            PBGesamt->setValue(PBGesamt->value() + 1);
        }
        FZip.Schliessen();
    }
    if (Fehler.isEmpty())
        return true;
    if (FFehlerZeigen)
        ShowMessageBox(QStringLiteral("Fehler beim Entpacken:\r\n") + Fehler, mtError, mbCancel);
    return false;
}

bool UnzipArchiv(const QString &Archiv, const QString &Ziel, const QString &Arbeit, bool FehlerZeigen,
                 const QString &Maske, const QString &Passwort)
{
    TFUnzipper F;
    F.Setze(Archiv, Ziel, Arbeit, FehlerZeigen, Maske, Passwort);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFUnzipper");
    Rec.caption = F.windowTitle();
    Rec.text = Archiv;
    const int Ergebnis = DialogSeam::Exec(&F, Rec);
    return Ergebnis == QDialog::Accepted;
}
