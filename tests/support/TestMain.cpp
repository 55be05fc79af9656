#include "TestCups.h"
#include "TestHilfen.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Each test process gets a temp folder of its own: the program's temp work
    // folders live below it, and test processes run side by side.
    const std::string base = TestTempRoot().toStdString();
    std::string tmpl = base + "/trambel-test-XXXXXX";
    if (char *dir = mkdtemp(tmpl.data())) {
        setenv("TMPDIR", dir, 1);
        // nothing a test writes reaches the real home folder (documents, config)
        const std::string home = std::string(dir) + "/home";
        QDir().mkpath(QString::fromStdString(home));
        setenv("HOME", home.c_str(), 1);
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        // the session folder (lock, temp work folders) is the test process's own
        setenv("XDG_RUNTIME_DIR", dir, 1);
        // the default printer of the tests' CUPS servers is kept in this home
        TestCups::BindeOptionen();
    }

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    if (const char *dir = getenv("TMPDIR"); dir && QString::fromLocal8Bit(dir).contains("trambel-test-"))
        QDir(QString::fromLocal8Bit(dir)).removeRecursively();
    return rc;
}
