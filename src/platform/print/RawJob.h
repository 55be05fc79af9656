#pragma once
// One raw print job: bytes that go to a printer unchanged (ZPL for label
// printers). The target is either a CUPS destination, whose job is handed over
// as one raw document when the job ends, or "host:port" of a printer that
// takes raw data on a TCP port (usually 9100), written as they come and
// closed when the job ends; one connection is one job.

#include <QByteArray>
#include <QString>
#include <memory>

class QTcpSocket;
class QTemporaryFile;

class TRawJob {
public:
    TRawJob();
    ~TRawJob();
    TRawJob(const TRawJob &) = delete;
    TRawJob &operator=(const TRawJob &) = delete;

    // "host:port" with a host of letters, digits, '.' and '-' and a port 1..65535.
    static bool IstHostPort(const QString &Ziel, QString &Host, quint16 &Port);

    // Opens the job. False with Fehler and FehlerNr (CUPS: the spooler's
    // status code; socket: Qt's socket error number) when the printer cannot
    // be opened.
    bool Oeffne(const QString &Ziel, const QString &Titel, QString &Fehler, int &FehlerNr);
    bool Offen() const { return FOffen; }
    // Writes the bytes into the job; the number written (less than asked on failure).
    qint64 Schreibe(const QByteArray &Daten);
    // Ends the job: a CUPS job is handed to the spooler, a socket closed.
    // False with Fehler when the job did not reach the printer.
    bool Beende(QString &Fehler);
    // Drops the job; nothing (more) reaches the printer.
    void Abbrechen();
    // The spooler's job id after Beende (CUPS), else 0.
    int JobId() const { return FJobId; }

    static constexpr int VerbindenMs = 5000;

private:
    bool FOffen = false;
    QString FZiel, FTitel;
    std::unique_ptr<QTcpSocket> FSocket;
    std::unique_ptr<QTemporaryFile> FDatei;
    int FJobId = 0;
};
