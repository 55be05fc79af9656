// One file to an FTP server by the way the settings choose, or by the HTTP
// upload; the remote-folder rules of both FTP windows.

#include "KanalHilfen.h"
#include "TransferFensterHilfen.h"

#include "exchange/channels/UFtpTransfer.h"
#include "exchange/channels/UNVFtpTransfer.h"
#include "exchange/channels/UUploadHttp.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

// Sends one file to the test server by each of three FTP clients or by the HTTP upload and checks
// what arrives. Sende drives a transfer window directly, while FtpTransferDatei opens its own
// windows, which the Antwort callback operates in place of a user. The proxy and upload settings
// are globals that must be set before a transfer starts, since they decide which client or window
// is used. Results are read from the file in the inbox, the window's log list and whether the
// local file still exists.
TEST(FtpVerzeichnis, RemoteFolderRulesOfBothWindows)
{
    struct Fall {
        QString Pfad, Transfer, NV;
    };
    // The two functions differ in two rows: "/ftp" becomes empty for the first but stays for the
    // second, and "ab:cd" is cut to "ab:" only by the first. Both cut "ordner\datei.txt" after the
    // backslash, and both keep "/ftp/incoming.echt" whole although it has no closing slash. A lone
    // "/" becomes empty while a lone "\" stays.
    const Fall Faelle[] = {
        {"", "", ""},
        {"/", "", ""},
        {"x", "", ""},
        {"\\", "\\", "\\"},
        {"/ftp", "", "/ftp"},
        {"C:", "C:", "C:"},
        {"/ftp/incoming.echt", "/ftp/incoming.echt", "/ftp/incoming.echt"},
        {"/ftp/incoming.echt/", "/ftp/incoming.echt/", "/ftp/incoming.echt/"},
        {"ordner\\datei.txt", "ordner\\", "ordner\\"},
        {"\\ftp\\in\\", "\\ftp\\in\\", "\\ftp\\in\\"},
        {"ab:cd", "ab:", "ab:cd"},
    };
    for (const Fall &f : Faelle) {
        EXPECT_EQ(FtpTransferVerzeichnis(f.Pfad), f.Transfer) << f.Pfad.toStdString();
        EXPECT_EQ(NVFtpVerzeichnis(f.Pfad), f.NV) << f.Pfad.toStdString();
    }
    // Backslash and slash both end the folder part, and a name without either comes back
    // unchanged.
    EXPECT_EQ(FtpDateiTeil("C:\\Export\\a.pickup"), "a.pickup");
    EXPECT_EQ(FtpDateiTeil("/in/b.txt"), "b.txt");
    EXPECT_EQ(FtpDateiTeil("c.txt"), "c.txt");
}

class FtpTransferTest : public KanalTest {
protected:
    void SetUp() override
    {
        KanalTest::SetUp();
        // The server knows one account, and "gesperrt" is the folder whose uploads it refuses. If
        // it does not start, the ASSERT below makes googletest skip the test body.
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "stat0123", "ftp-Geheim9", QStringList{"gesperrt"});
        ASSERT_TRUE(Ftp->Laeuft()) << Ftp->Fehler().toStdString();
    }
    // The window on Datei, its transfer run at once; its success.
    bool Sende(TFFtpTransfer &F, const QString &Datei, const QString &Ordner = "/ftp/incoming.echt/",
               bool Anhaengen = false)
    {
        // Setup has to come first, because the timer handler transfers what was set up here.
        // Calling the handler directly needs no event loop, so the result can be read straight
        // after it.
        F.Setup(Datei, "HUB-Server", "", "", Ftp->Host(), Ordner, "stat0123", "ftp-Geheim9", Anhaengen);
        F.SetRasKomponente(std::make_unique<TTestRas>());
        F.Timer1Timer();
        return F.Erfolgreich();
    }
    static QStringList Log(const TFFtpTransfer &F)
    {
        QStringList Z;
        for (int i = 0; i < F.ListBox1->count(); ++i)
            Z << F.ListBox1->item(i)->text();
        return Z;
    }
    std::unique_ptr<TFtpTestServer> Ftp;
};

TEST_F(FtpTransferTest, TheSettingsChooseTheClient)
{
    struct Fall {
        bool Indy, Auth, Aktiv;
        TFFtpTransfer::TClient Soll;
    };
    // The Indy box or proxy authentication is enough for Indy, even with the proxy active. An
    // active proxy alone gives the proxy client, and nothing set gives ICS.
    for (const Fall &f : {Fall{true, false, true, TFFtpTransfer::ftpIndy}, Fall{false, true, true, TFFtpTransfer::ftpIndy},
                          Fall{false, false, true, TFFtpTransfer::ftpProxy},
                          Fall{false, false, false, TFFtpTransfer::ftpIcs}}) {
        TFFtpTransfer F;
        F.CBUseIndy->setChecked(f.Indy);
        ProxyAuthentifizierung = f.Auth;
        ProxyAktiv = f.Aktiv;
        EXPECT_EQ(F.ClientWahl(), f.Soll) << f.Indy << f.Auth << f.Aktiv;
    }
}

TEST_F(FtpTransferTest, EveryWayPutsAndAppends)
{
    TFtpProxy Proxy;
    ASSERT_TRUE(Proxy.Laeuft()) << Proxy.Fehler().toStdString();
    ProxyIP = "127.0.0.1";
    ProxyFTPPort = QString::number(Proxy.Port());
    const QString D = pfad("scan.EX3");
    Datei(D, "Zeile 1\r\n");
    struct Weg {
        bool Indy, Aktiv;
        const char *Name;
    };
    for (const Weg &w : {Weg{true, false, "Indy"}, Weg{false, true, "Proxy"}, Weg{false, false, "ICS"}}) {
        // Each way has to start without the file, or the copies left by the previous way would be
        // counted in the comparison below.
        QFile::remove(Eingang("scan.EX3"));
        ProxyAktiv = w.Aktiv;
        TFFtpTransfer A, B;
        A.CBUseIndy->setChecked(w.Indy);
        B.CBUseIndy->setChecked(w.Indy);
        // A replaces and B appends, so the inbox file must hold the 9 bytes twice, 18 in all. A
        // client that ignored the append flag would leave only 9.
        ASSERT_TRUE(Sende(A, D)) << w.Name << Log(A).join("\n").toStdString();
        ASSERT_TRUE(Sende(B, D, "/ftp/incoming.echt/", true)) << w.Name;
        EXPECT_EQ(Inhalt(Eingang("scan.EX3")), "Zeile 1\r\nZeile 1\r\n") << w.Name;
        // The log reports that the password was sent, but must not show the password itself.
        EXPECT_TRUE(Log(A).contains("FTP: Kennwort übermittelt")) << w.Name;
        EXPECT_FALSE(Log(A).join("\n").contains("ftp-Geheim9"));
    }
    EXPECT_TRUE(Proxy.Log().contains("stat0123")) << "the proxy way went through the proxy";
}

TEST_F(FtpTransferTest, ARefusedPutKeepsTheLocalFile)
{
    const QString D = pfad("pickup.pickup");
    Datei(D, "x;y;\r\n");
    TFFtpTransfer A;
    EXPECT_FALSE(Sende(A, D, "/gesperrt"));
    EXPECT_TRUE(Log(A).contains("** Transfer wurde abgebrochen ! **"));
    EXPECT_EQ(A.laStatus->text(), "Vorgang fehlgeschlagen :-(");

    // through the opener, which deletes only after a success
    Antwort = [](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        // The cast below relies on this check of the kind; any other dialog is simply accepted
        // with 1.
        if (R.kind != "TFFtpTransfer")
            return 1;
        auto *F = static_cast<TFFtpTransfer *>(Dlg);
        // The opener creates this window itself, so the test RAS component can be put in only
        // here, before the transfer runs.
        F->SetRasKomponente(std::make_unique<TTestRas>());
        F->Timer1Timer();
        if (!F->Erfolgreich())
            F->BtnClose->click();
        // The value stands for the dialog's result, so the opener learns of success or failure
        // through it.
        return F->Erfolgreich() ? 1 : 0;
    };
    // The second argument asks for the local file to be deleted. The refused folder must leave it
    // in place, and the same call with the open folder removes it after the content has arrived.
    EXPECT_FALSE(FtpTransferDatei(D, true, "Pickup-Auftrag wird übertragen", "HUB-Server", "", "", "", Ftp->Host(),
                                  "/gesperrt", "stat0123", "ftp-Geheim9", false));
    EXPECT_TRUE(QFile::exists(D));
    EXPECT_TRUE(FtpTransferDatei(D, true, "Pickup-Auftrag wird übertragen", "HUB-Server", "", "", "", Ftp->Host(),
                                 "/ftp/incoming.echt/", "stat0123", "ftp-Geheim9", false));
    EXPECT_FALSE(QFile::exists(D));
    EXPECT_EQ(Inhalt(Eingang("pickup.pickup")), "x;y;\r\n");
}

TEST_F(FtpTransferTest, WithUploadHttpTheFileGoesByTheHubScript)
{
    ProxyUploadHttp = true;
    const QString D = pfad("0042abc.pickup");
    Datei(D, "Pickup-Zeile;1;\r\n");
    // the log-on of the settings: the hub stand-in takes KUNDE with its test password
    UploadHttpUser = Usr;
    UploadHttpKennwort = Ken;
    Antwort = [](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        if (R.kind != "TFUploadHttp")
            return 1;
        // Only the upload window is operated here; the FTP host, folder and account are still
        // passed to the opener.
        auto *F = static_cast<TFUploadHttp *>(Dlg);
        return F->Upload() ? 1 : 0;
    };
    EXPECT_TRUE(FtpTransferDatei(D, false, "Titel", "HUB-Server", "", "", "", Ftp->Host(), "/ftp/incoming.echt/",
                                 "stat0123", "ftp-Geheim9", false));
    EXPECT_EQ(Inhalt(Eingang("0042abc.pickup")), "Pickup-Zeile;1;\r\n");
    EXPECT_TRUE(QFile::exists(D));
    // Goes through every dialog shown so far to prove that the FTP window was not opened as well.
    for (const auto &R : DialogSeam::Shown())
        EXPECT_NE(R.kind, "TFFtpTransfer");
    EXPECT_TRUE(FtpTransferDatei(D, true, "Titel", "HUB-Server", "", "", "", Ftp->Host(), "/ftp/incoming.echt/",
                                 "stat0123", "ftp-Geheim9", false));
    EXPECT_FALSE(QFile::exists(D));
    // These globals outlive the test, so they are put back for the tests that follow in the same
    // process.
    ProxyUploadHttp = false;
    UploadHttpUser = "KUNDE";
    UploadHttpKennwort = "RxWelPirest";
}
