#pragma once
// A transfer window against the hub stand-in and the FTP server of the tests,
// both on one root folder: Root/transfer.echt holds the hub folders,
// Root/ftp/incoming.echt the hub inbox, Root/outgoing the pick-up server's
// files. The station is 123 with the log-on stat0123 / Ken; the outbound and
// inbound folders are Aus() and Ein().

#include "ServerFixtures.h"
#include "TransferFensterHilfen.h"
#include "base/NV_Dateien.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

class TransferLaufTest : public TransferFensterTest {
protected:
    static inline const QString Ken = QStringLiteral("k&#ü %=1");
    void SetUp() override
    {
        TransferFensterTest::SetUp();
        QDir().mkpath(Root.filePath("ftp/incoming.echt"));
        Hub = std::make_unique<THubStandIn>(Root.path(), "stat0123", Ken, "0123");
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "stat0123", "ftp-Geheim9");
        ASSERT_TRUE(Hub->Laeuft()) << Hub->Fehler().toStdString();
        ASSERT_TRUE(Ftp->Laeuft()) << Ftp->Fehler().toStdString();
        Einstellungen();
    }
    // The settings file with the servers and the folders, plus Mehr.
    void Einstellungen(const QStringList &Mehr = {})
    {
        QStringList Zeilen{"[Hub]",
                           "Host=" + Hub->Host(),
                           "FtpHost=" + Ftp->Host(),
                           "FtpUser=stat0123",
                           "FtpKennwort=ftp-Geheim9",
                           "[Datenbank]",
                           "ToServerName=" + pfad("aus"),
                           "FromServerName=" + pfad("ein")};
        Zeilen << Mehr;
        Starte(Zeilen);
        QDir().mkpath(Aus());
        QDir().mkpath(Ein());
        EigeneStatNr = 123;
        Fenster->Host = {HubHost + "/" + HubOrdner, "stat0123", Ken, "0123"};
        DialogSeam::ClearShown();
    }
    QString Aus() const { return pfad("aus/"); }
    QString Ein() const { return pfad("ein/"); }
    // A file with exactly these bytes (its folders are made).
    static void Datei(const QString &Pfad, const QByteArray &Inhalt, const QDateTime &Zeit = QDateTime())
    {
        QDir().mkpath(QFileInfo(Pfad).absolutePath());
        QFile F(Pfad);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
        F.close();
        if (Zeit.isValid())
            SetFileDates(Pfad, Zeit, Zeit, Zeit);
    }
    QString Hubdatei(const QString &Rel) const { return Root.filePath(Rel); }
    QString Log() const { return Fenster->meStatus->toPlainText(); }
    QTemporaryDir Root;
    std::unique_ptr<THubStandIn> Hub;
    std::unique_ptr<TFtpTestServer> Ftp;
};
