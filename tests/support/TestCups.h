#pragma once
// A private CUPS server for a test (tests/fixtures/cupsd.sh): started in a
// folder of its own under the test run's temp folder, on a free port of
// 127.0.0.1, stopped by its own pid when the object goes. The program's spooler
// and Qt's print support talk to it from Start() on. Its queues are raw and
// write each job to a file, which Jobs() lists.
//
//   TestCups Cups;
//   ASSERT_TRUE(Cups.Start());
//   Cups.AddQueue("Etiketten");
//   ... print ...
//   auto Dateien = Cups.WaitForJobs("Etiketten", 1);

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

class TestCups {
public:
    TestCups();
    ~TestCups();
    TestCups(const TestCups &) = delete;
    TestCups &operator=(const TestCups &) = delete;

    bool Start();
    void Stop();
    QString Server() const { return FServer; } // "127.0.0.1:<port>"
    // A raw queue writing its jobs to files (Jobs), or with the given device
    // URI, e.g. "socket://127.0.0.1:<port>" for a printer's raw port.
    bool AddQueue(const QString &Name, const QString &Uri = QString());
    bool RemoveQueue(const QString &Name);
    // The job files of a queue, oldest first.
    QStringList Jobs(const QString &Queue) const;
    // Waits until the queue holds at least Anzahl jobs (or the time is up).
    QStringList WaitForJobs(const QString &Queue, int Anzahl, int TimeoutMs = 10000) const;
    QString Folder() const { return FDir.path() + "/cups"; }
    // The user's options file, where the default printer is kept. Start()
    // begins without it (no default printer), Stop() puts back what was there.
    static QString LpOptionsFile();
    // libcups reads HOME once, at its first call in a thread, and keeps the
    // options file below it; a test that moves HOME for a while (SettingsTest)
    // must not decide where. The test main calls this while HOME is the
    // process's own home.
    static void BindeOptionen();

private:
    bool Skript(const QStringList &Argumente) const;
    QTemporaryDir FDir;
    QString FServer;
    QString FAlterServer;
    std::optional<QByteArray> FAlteOptionen;
};
