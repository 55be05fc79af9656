// Starts the real program on a prepared data folder and looks at how the settings
// files decide the start.
#include <gtest/gtest.h>

#include "ProgrammUmgebung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct Lauf {
    int exitCode = -1;
    QString dialoge; // one line per dialog shown
    QString fehler;  // standard error
};

Lauf Starte(const QString &daten)
{
    const QString log = daten + "/dialoge.log";
    const QProcessEnvironment env = ProgrammUmgebung(daten, log);

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(TRAMBEL_EXE, {});
    Lauf l;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return l;
    }
    l.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.fehler = QString::fromLocal8Bit(p.readAllStandardError());
    QFile f(log);
    if (f.open(QIODevice::ReadOnly))
        l.dialoge = QString::fromUtf8(f.readAll());
    return l;
}

} // namespace

TEST(EinstellungsStart, FrischerDatenordnerStartetBisZurAnmeldung)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const Lauf l = Starte(tmp.path());
    EXPECT_EQ(l.exitCode, 0) << l.fehler.toStdString();
    // no file and no key: the defaults carry the start through to the log-on
    EXPECT_TRUE(l.dialoge.contains("TFAnmeld")) << l.dialoge.toStdString();
    EXPECT_FALSE(l.dialoge.contains("konnte nicht angelegt werden")) << l.dialoge.toStdString();
    EXPECT_TRUE(QFile::exists(tmp.path() + "/Wendrel/Trambel.ini"));
}

TEST(EinstellungsStart, UnlesbareEinstellungsdateiEndetMitMeldung)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // a folder in place of the settings file: the reader itself fails
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/Wendrel/Trambel.ini"));
    const Lauf l = Starte(tmp.path());
    EXPECT_EQ(l.exitCode, 1);
    // a user who starts from the desktop sees why: one error box, no main window
    const QStringList Dialoge = l.dialoge.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Dialoge.size(), 1) << l.dialoge.toStdString();
    EXPECT_TRUE(Dialoge.first().startsWith("MessageBox\tTrambel: Fehler\t")) << l.dialoge.toStdString();
    EXPECT_TRUE(Dialoge.first().contains("Die Einstellungsdatei " + tmp.path() + "/Wendrel/Trambel.ini kann nicht gelesen werden."))
        << l.dialoge.toStdString();
    EXPECT_TRUE(l.fehler.contains("Trambel.ini")) << l.fehler.toStdString();
}
