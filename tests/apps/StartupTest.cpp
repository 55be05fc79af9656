// Starts the real program as separate processes.
#include <gtest/gtest.h>

#include "ProgrammUmgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace {

QProcessEnvironment Umgebung(const QString &datenOrdner, const QString &dialogLog)
{
    return ProgrammUmgebung(datenOrdner, dialogLog);
}

QString Lies(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Waits until the first instance has passed its single-instance check: its dialog
// log or its station folder appears, or a fixed time has passed.
void WarteAufStart(QProcess &p, const QString &datenOrdner)
{
    for (int i = 0; i < 100 && p.state() == QProcess::Running; ++i) {
        if (QDir(datenOrdner + "/Wendrel").exists())
            break;
        QThread::msleep(100);
    }
    QThread::msleep(1500);
}

} // namespace

TEST(Startup, SecondInstanceIsRefusedAndFirstKeepsRunning)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString daten = tmp.path();

    // The first instance waits at its first dialog, as with a person in front of it.
    QProcess erste;
    erste.setProcessEnvironment(Umgebung(daten, {}));
    erste.start(TRAMBEL_EXE, {});
    ASSERT_TRUE(erste.waitForStarted(10000));
    WarteAufStart(erste, daten);
    ASSERT_EQ(erste.state(), QProcess::Running) << erste.readAllStandardError().toStdString();

    const QString log2 = daten + "/zweite.log";
    QProcess zweite;
    zweite.setProcessEnvironment(Umgebung(daten, log2));
    zweite.start(TRAMBEL_EXE, {});
    ASSERT_TRUE(zweite.waitForFinished(30000));
    EXPECT_EQ(zweite.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(Lies(log2).contains("Programm ist schon aktiv !")) << Lies(log2).toStdString();
    EXPECT_EQ(Lies(log2).count('\n'), 1) << "nothing else is shown";
    EXPECT_EQ(erste.state(), QProcess::Running);

    // After the first one is killed the lock is gone with it.
    erste.kill();
    erste.waitForFinished(10000);

    const QString log3 = daten + "/dritte.log";
    QProcess dritte;
    dritte.setProcessEnvironment(Umgebung(daten, log3));
    dritte.start(TRAMBEL_EXE, {});
    ASSERT_TRUE(dritte.waitForFinished(60000));
    EXPECT_FALSE(Lies(log3).contains("Programm ist schon aktiv !")) << Lies(log3).toStdString();
}

TEST(Startup, SettingsThatCannotBeAppliedEndTheStart)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString daten = tmp.path();
    QDir().mkpath(daten + "/Wendrel");
    QFile blocker(daten + "/datei");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The call centre's export folder would have to lie below a plain file.
    QFile ini(daten + "/Wendrel/Trambel.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Call Center]\r\nCall Center=1\r\nExportPfad=" + daten + "/datei/CCExport\r\n").toUtf8());
    ini.close();

    const QString log = daten + "/dialoge.log";
    QProcess p;
    p.setProcessEnvironment(Umgebung(daten, log));
    p.start(TRAMBEL_EXE, {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(Lies(log).contains("konnte nicht angelegt werden !")) << Lies(log).toStdString();
    EXPECT_FALSE(Lies(log).contains("Programm ist schon aktiv")) << "the lock is not taken before the settings";
}
