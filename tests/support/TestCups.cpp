#include "TestCups.h"

#include "TestHilfen.h"

#include "platform/print/Spooler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>

#ifndef TRAMBEL_CUPSD_SCRIPT
#error "TRAMBEL_CUPSD_SCRIPT must name tests/fixtures/cupsd.sh"
#endif

TestCups::TestCups() : FDir(TestTempRoot() + "/cups-XXXXXX") {}

TestCups::~TestCups() { Stop(); }

bool TestCups::Skript(const QStringList &Argumente) const
{
    QProcess P;
    P.setProcessChannelMode(QProcess::MergedChannels);
    P.start(QStringLiteral("bash"), QStringList{QStringLiteral(TRAMBEL_CUPSD_SCRIPT)} + Argumente);
    if (!P.waitForFinished(30000))
        return false;
    if (P.exitCode() != 0)
        qWarning("cupsd.sh %s: %s", qPrintable(Argumente.join(' ')), P.readAll().constData());
    return P.exitCode() == 0;
}

bool TestCups::Start()
{
    if (!FDir.isValid() || !Skript({QStringLiteral("start"), Folder()}))
        return false;
    QFile Port(Folder() + "/port");
    if (!Port.open(QIODevice::ReadOnly))
        return false;
    FServer = QStringLiteral("127.0.0.1:") + QString::fromLatin1(Port.readAll()).trimmed();
    QFile Optionen(LpOptionsFile());
    if (Optionen.open(QIODevice::ReadOnly)) {
        FAlteOptionen = Optionen.readAll();
        Optionen.close();
        Optionen.remove();
    }
    FAlterServer = qEnvironmentVariable("CUPS_SERVER");
    qputenv("CUPS_SERVER", FServer.toUtf8());
    Spooler::SetzeServer(FServer);
    return true;
}

void TestCups::Stop()
{
    if (FServer.isEmpty())
        return;
    Skript({QStringLiteral("stop"), Folder()});
    FServer.clear();
    if (FAlterServer.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", FAlterServer.toUtf8());
    Spooler::SetzeServer(FAlterServer);
    QFile Optionen(LpOptionsFile());
    Optionen.remove();
    if (FAlteOptionen && Optionen.open(QIODevice::WriteOnly))
        Optionen.write(*FAlteOptionen);
    FAlteOptionen.reset();
}

bool TestCups::AddQueue(const QString &Name, const QString &Uri)
{
    QStringList A{QStringLiteral("queue"), Folder(), Name};
    if (!Uri.isEmpty())
        A << Uri;
    return Skript(A);
}

bool TestCups::RemoveQueue(const QString &Name) { return Skript({QStringLiteral("remove"), Folder(), Name}); }

QStringList TestCups::Jobs(const QString &Queue) const
{
    QDir D(Folder() + "/out/" + Queue);
    QStringList Namen = D.entryList({QStringLiteral("job-*.prn")}, QDir::Files);
    std::sort(Namen.begin(), Namen.end(), [](const QString &A, const QString &B) {
        return A.mid(4).section('.', 0, 0).toInt() < B.mid(4).section('.', 0, 0).toInt();
    });
    QStringList Pfade;
    for (const QString &N : Namen)
        Pfade << D.filePath(N);
    return Pfade;
}

QStringList TestCups::WaitForJobs(const QString &Queue, int Anzahl, int TimeoutMs) const
{
    QElapsedTimer Uhr;
    Uhr.start();
    QStringList J = Jobs(Queue);
    while (J.size() < Anzahl && Uhr.elapsed() < TimeoutMs) {
        QThread::msleep(50);
        QCoreApplication::processEvents();
        J = Jobs(Queue);
    }
    return J;
}

static QString &OptionenHome()
{
    static QString Home;
    return Home;
}

void TestCups::BindeOptionen()
{
    OptionenHome() = QDir::homePath();
    Spooler::SetzeServer(qEnvironmentVariable("CUPS_SERVER")); // libcups takes HOME now
}

QString TestCups::LpOptionsFile()
{
    return (OptionenHome().isEmpty() ? QDir::homePath() : OptionenHome()) + "/.cups/lpoptions";
}
