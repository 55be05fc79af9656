#include "platform/print/RawJob.h"

#include "platform/print/Spooler.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <cups/cups.h>

TRawJob::TRawJob() = default;

TRawJob::~TRawJob() { Abbrechen(); }

bool TRawJob::IstHostPort(const QString &Ziel, QString &Host, quint16 &Port)
{
    static const QRegularExpression Form(QStringLiteral("^([A-Za-z0-9][A-Za-z0-9.\\-]{0,252}):([0-9]{1,5})$"));
    const QRegularExpressionMatch M = Form.match(Ziel.trimmed());
    if (!M.hasMatch())
        return false;
    const int P = M.captured(2).toInt();
    if (P < 1 || P > 65535)
        return false;
    Host = M.captured(1);
    Port = quint16(P);
    return true;
}

bool TRawJob::Oeffne(const QString &Ziel, const QString &Titel, QString &Fehler, int &FehlerNr)
{
    Abbrechen();
    FZiel = Ziel.trimmed();
    FTitel = Titel;
    FJobId = 0;
    QString Host;
    quint16 Port = 0;
    if (IstHostPort(FZiel, Host, Port)) {
        FSocket = std::make_unique<QTcpSocket>();
        FSocket->connectToHost(Host, Port);
        if (!FSocket->waitForConnected(VerbindenMs)) {
            Fehler = FSocket->errorString();
            FehlerNr = int(FSocket->error());
            FSocket.reset();
            return false;
        }
        FOffen = true;
        return true;
    }
    if (FZiel.isEmpty() || !Spooler::Drucker().contains(FZiel)) {
        Fehler = QStringLiteral("Der Drucker ist nicht vorhanden.");
        FehlerNr = int(IPP_STATUS_ERROR_NOT_FOUND);
        return false;
    }
    FDatei = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/rohdruck-XXXXXX.prn"));
    if (!FDatei->open()) {
        Fehler = FDatei->errorString();
        FehlerNr = int(FDatei->error());
        FDatei.reset();
        return false;
    }
    FOffen = true;
    return true;
}

qint64 TRawJob::Schreibe(const QByteArray &Daten)
{
    if (!FOffen)
        return 0;
    if (FSocket) {
        qint64 Geschrieben = 0;
        while (Geschrieben < Daten.size()) {
            const qint64 n = FSocket->write(Daten.constData() + Geschrieben, Daten.size() - Geschrieben);
            if (n <= 0)
                break;
            Geschrieben += n;
        }
        while (FSocket->bytesToWrite() > 0)
            if (!FSocket->waitForBytesWritten(VerbindenMs))
                return Geschrieben - FSocket->bytesToWrite();
        return Geschrieben;
    }
    return FDatei->write(Daten);
}

bool TRawJob::Beende(QString &Fehler)
{
    if (!FOffen)
        return false;
    FOffen = false;
    if (FSocket) {
        bool Ok = FSocket->state() == QAbstractSocket::ConnectedState;
        if (!Ok)
            Fehler = FSocket->errorString();
        FSocket->disconnectFromHost();
        if (FSocket->state() != QAbstractSocket::UnconnectedState)
            FSocket->waitForDisconnected(VerbindenMs);
        FSocket.reset();
        return Ok;
    }
    if (!FDatei->flush()) {
        Fehler = FDatei->errorString();
        FDatei.reset();
        return false;
    }
    FJobId = Spooler::DruckeDatei(FZiel, FDatei->fileName(), FTitel, 1, QStringLiteral("application/vnd.cups-raw"),
                                  Fehler);
    FDatei.reset();
    return FJobId > 0;
}

void TRawJob::Abbrechen()
{
    FOffen = false;
    if (FSocket) {
        FSocket->abort();
        FSocket.reset();
    }
    FDatei.reset();
}
