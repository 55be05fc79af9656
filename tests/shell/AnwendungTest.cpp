// The guard of the application's event dispatch, seen from outside: a fatal
// start-up error inside any handler ends the process with its exit code after
// its message; other failures are shown and the program goes on.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TLauf {
    int ExitCode = -1;
    bool Normal = false;
    QStringList Dialoge;
};

TLauf Starte(const QString &Fall)
{
    QTemporaryDir tmp;
    const QString Log = tmp.path() + "/dialoge.log";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TRAMBEL_DIALOG_LOG", Log);
    env.insert("TRAMBEL_DIALOG_ANSWERS", "2");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TRAMBEL_ANWENDUNGS_HELFER, {Fall});
    TLauf l;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return l;
    }
    l.Normal = p.exitStatus() == QProcess::NormalExit;
    l.ExitCode = p.exitCode();
    QFile f(Log);
    if (f.open(QIODevice::ReadOnly))
        l.Dialoge = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    return l;
}

} // namespace

TEST(Anwendung, FatalErrorInAHandlerEndsWithItsExitCode)
{
    const TLauf l = Starte("abbruch");
    ASSERT_TRUE(l.Normal) << "no crash, no abort";
    EXPECT_EQ(l.ExitCode, 3);
    ASSERT_EQ(l.Dialoge.size(), 1);
    EXPECT_TRUE(l.Dialoge.first().contains("Fehler : Ungültige Settings!"));

    const TLauf m = Starte("modal");
    ASSERT_TRUE(m.Normal);
    EXPECT_EQ(m.ExitCode, 4);
}

TEST(Anwendung, OtherFailuresAreShownAndTheLoopGoesOn)
{
    const TLauf l = Starte("fehler");
    ASSERT_TRUE(l.Normal);
    EXPECT_EQ(l.ExitCode, 5);
    ASSERT_EQ(l.Dialoge.size(), 1);
    EXPECT_TRUE(l.Dialoge.first().contains("Etwas ging schief"));
}
