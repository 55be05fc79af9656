#pragma once
// The hub stand-in and the FTP server of the tests on one root folder (the hub
// inbox is Root/ftp/incoming.echt), the transfer server values pointing at
// them, and a dialog script under which the HTTP window runs its request at
// once while every other dialog gets the answer of Antwort (OK by default).

#include "ServerFixtures.h"
#include "SettingsFixture.h"
#include "TestHilfen.h"

#include "data/Globals.h"
#include "exchange/channels/NVIndyHttpForm.h"
#include "exchange/hub/TransferServer.h"
#include "platform/dialogs/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class KanalTest : public SettingsTest {
protected:
    static inline const QString Usr = QStringLiteral("KUNDE");
    static inline const QString Ken = QStringLiteral("Rx We%l&ü");
    void SetUp() override
    {
        SettingsTest::SetUp();
        QDir().mkpath(Root.filePath("ftp/incoming.echt"));
        Hub = std::make_unique<THubStandIn>(Root.path(), Usr, Ken, "0123");
        ASSERT_TRUE(Hub->Laeuft()) << Hub->Fehler().toStdString();
        HubHost = Hub->Host();
        HubOrdner = QStringLiteral("transfer.echt");
        EigeneStatNr = 123;
        ProxyAuthentifizierung = false;
        ProxyAktiv = false;
        ProxyUploadHttp = false;
        ProxyTimeoutHTTP = 10;
        Skript();
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        SettingsTest::TearDown();
    }
    // The dialog script: the HTTP window fetches at once (after VorHttp, which
    // may act as the user during that request), any other dialog is answered
    // by Antwort.
    void Skript()
    {
        DialogSeam::ClearShown();
        DialogSeam::SetScript([this](QDialog *Dlg, DialogSeam::DialogRecord &R) {
            if (R.kind == "TFIndyHttpForm") {
                ++HttpFenster;
                if (VorHttp)
                    VorHttp(HttpFenster);
                return static_cast<TFIndyHttpForm *>(Dlg)->Timer1Timer();
            }
            return Antwort ? Antwort(Dlg, R) : 1;
        });
    }
    // A file with exactly these bytes (its folders are made).
    static void Datei(const QString &Pfad, const QByteArray &Inhalt)
    {
        QDir().mkpath(QFileInfo(Pfad).absolutePath());
        QFile F(Pfad);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
    }
    static QByteArray Inhalt(const QString &Pfad)
    {
        QFile F(Pfad);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    QString Eingang(const QString &Name) const { return Root.filePath("ftp/incoming.echt/" + Name); }
    // The texts of the message boxes shown so far.
    static QStringList Meldungen()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            if (R.kind != "TFIndyHttpForm")
                L << R.text;
        return L;
    }

    QTemporaryDir Root;
    std::unique_ptr<THubStandIn> Hub;
    int HttpFenster = 0;
    std::function<void(int Nr)> VorHttp;
    std::function<int(QDialog *, DialogSeam::DialogRecord &)> Antwort;
};
