// A file to the hub line by line through upload.php, and a file put by FTP in
// the window that takes every value from its caller.

#include "KanalHilfen.h"
#include "TransferFensterHilfen.h"

#include "exchange/channels/UNVFtpTransfer.h"
#include "exchange/channels/UUploadHttp.h"
#include "platform/text/Codepage.h"

#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QStringList Logzeilen(const QListWidget *L)
{
    QStringList Z;
    for (int i = 0; i < L->count(); ++i)
        Z << L->item(i)->text();
    return Z;
}

} // namespace

class UploadHttpTest : public KanalTest {
protected:
    QList<QJsonObject> Aufrufe() const { return Hub->Anfragen("/transfer.echt/upload.php"); }
    bool Lade(const QString &Name, const QByteArray &Inhalt, TFUploadHttp &F)
    {
        const QString D = pfad(Name);
        Datei(D, Inhalt);
        F.Setup(Usr, Ken, D, Name);
        return F.Upload();
    }
};

TEST_F(UploadHttpTest, EveryLineArrivesEncodedExactly)
{
    const QByteArray Zeile1 = ToCp1252(QString::fromUtf8("Müller;GmbH\tä 5 €"));
    const QByteArray Text = Zeile1 + "\r\nabc\r\n\r\nZweite Zeile\r\n";
    const QString D = pfad("Abhol Auftrag.txt");
    Datei(D, Text);
    TFUploadHttp F;
    F.Setup(Usr, Ken, D, "Abhol Auftrag.txt");
    EXPECT_EQ(F.laTitel->text(), "Sende Abhol Auftrag.txt...");
    EXPECT_TRUE(F.Upload());
    EXPECT_EQ(F.GesendeteZeilen(), 2);
    EXPECT_EQ(F.laStatus->text(), "Transfer erfolgreich !");
    // the hub joined the lines into the file of that name; the short ones stayed out
    EXPECT_EQ(Inhalt(Eingang("Abhol Auftrag.txt")), Zeile1 + "\r\nZweite Zeile\r\n");
    const auto A = Aufrufe();
    ASSERT_EQ(A.size(), 2);
    const QString Roh = A[0]["raw"].toString();
    EXPECT_TRUE(Roh.contains("&unr=0123&datei=Abhol%20Auftrag.txt&data=%22M%FCller%3BGmbH%09%E4%205%20%80%22"))
        << Roh.toStdString();
    EXPECT_TRUE(QFile::exists(D)) << "the local file stays";
    // each call through the HTTP window with its title
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Export via HTTP");
}

TEST_F(UploadHttpTest, ALineAcceptedAtTheThirdTryCountsAndARefusedLineEndsTheUpload)
{
    Hub->SetzeKonfiguration({{"ok_ab_versuch", 3}});
    TFUploadHttp F;
    EXPECT_TRUE(Lade("drei.txt", "Zeile eins\r\nZeile zwei\r\n", F));
    EXPECT_EQ(Aufrufe().size(), 6);
    EXPECT_EQ(Inhalt(Eingang("drei.txt")), "Zeile eins\r\nZeile zwei\r\n");

    Hub->LeereAnfragen();
    Hub->SetzeKonfiguration({{"ok_ab_versuch", 5}});
    TFUploadHttp G;
    EXPECT_FALSE(Lade("fuenf.txt", "Zeile eins\r\nZeile zwei\r\n", G));
    EXPECT_EQ(G.laStatus->text(), "Transfer fehlgeschlagen !");
    const auto A = Aufrufe();
    ASSERT_EQ(A.size(), 4);
    for (const auto &a : A)
        EXPECT_EQ(a["query"].toObject()["data"].toString(), "\"Zeile eins\"");
}

TEST_F(UploadHttpTest, ACancelDuringTheSecondLineSendsNoThird)
{
    TFUploadHttp F;
    VorHttp = [&F](int Nr) {
        if (Nr == 2)
            F.BtnCloseClick();
    };
    QString Frage;
    Antwort = [&Frage](QDialog *, DialogSeam::DialogRecord &R) {
        Frage = R.text;
        return 6; // Yes
    };
    EXPECT_FALSE(Lade("fuenf.txt", "Zeile 1\r\nZeile 2\r\nZeile 3\r\nZeile 4\r\nZeile 5\r\n", F));
    EXPECT_EQ(Frage, "Möchten Sie den laufenden Transfer tatsächlich abbrechen ?");
    EXPECT_EQ(Aufrufe().size(), 2);
    EXPECT_EQ(Inhalt(Eingang("fuenf.txt")), "Zeile 1\r\nZeile 2\r\n");

    // answered No, the upload goes on
    TFUploadHttp G;
    VorHttp = [&G](int Nr) {
        if (Nr == 4)
            G.BtnCloseClick();
    };
    Antwort = [](QDialog *, DialogSeam::DialogRecord &) { return 7; };
    EXPECT_TRUE(Lade("weiter.txt", "Zeile 1\r\nZeile 2\r\n", G));
}

TEST_F(UploadHttpTest, EmptyAndShortFilesSucceedWithoutACallAndAMissingFileFails)
{
    TFUploadHttp A, B, C;
    EXPECT_TRUE(Lade("leer.txt", "", A));
    EXPECT_TRUE(Lade("kurz.txt", "abc\r\nxy\r\n\r\n", B));
    EXPECT_TRUE(Aufrufe().isEmpty());
    C.Setup(Usr, Ken, pfad("fehlt.txt"), "fehlt.txt");
    EXPECT_FALSE(C.Upload());
    ASSERT_EQ(Meldungen().size(), 1);
    EXPECT_TRUE(Meldungen()[0].startsWith("Die Datei \"" + pfad("fehlt.txt") + "\" kann nicht gelesen werden"));
}

TEST_F(UploadHttpTest, TheWindowClosesItselfWithTheResult)
{
    const QString D = pfad("eins.txt");
    Datei(D, "Eine Zeile\r\n");
    // the upload window runs for real, its HTTP calls at once
    Antwort = [](QDialog *Dlg, DialogSeam::DialogRecord &R) { return R.kind == "TFUploadHttp" ? Dlg->exec() : 1; };
    EXPECT_TRUE(UploadHttp(Usr, Ken, D, "eins.txt"));
    EXPECT_EQ(Inhalt(Eingang("eins.txt")), "Eine Zeile\r\n");
    EXPECT_TRUE(QFile::exists(D));
    bool Gezeigt = false;
    for (const auto &R : DialogSeam::Shown())
        Gezeigt |= R.kind == "TFUploadHttp" && R.caption == "Daten versenden";
    EXPECT_TRUE(Gezeigt);
}

class NVFtpTest : public KanalTest {
protected:
    void SetUp() override
    {
        KanalTest::SetUp();
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "stat0123", "ftp-Geheim9", QStringList{"gesperrt"});
        ASSERT_TRUE(Ftp->Laeuft()) << Ftp->Fehler().toStdString();
        W.Zielname = "Wendrel Server";
        W.Host = Ftp->Host();
        W.RemoteDir = "/ftp/incoming.echt/";
        W.User = "stat0123";
        W.Passwort = "ftp-Geheim9";
        W.Details = true;
    }
    // The window on W, its transfer run at once; its success.
    bool Sende(TFNVFtpTransfer &F, TTestRas **Ras = nullptr)
    {
        F.Setup(W);
        auto R = std::make_unique<TTestRas>();
        if (Ras)
            *Ras = R.get();
        F.SetRasKomponente(std::move(R));
        F.Timer1Timer();
        return F.Erfolgreich();
    }
    std::unique_ptr<TFtpTestServer> Ftp;
    TFNVFtpTransfer::TWerte W;
};

TEST_F(NVFtpTest, PutArrivesByteExactUnderTheFilePartOfTheRemoteName)
{
    QByteArray Binaer("a\r\nb\n\0c\xff", 8);
    W.Datei = pfad("lokal.dat");
    Datei(W.Datei, Binaer);
    W.RemoteFile = "C:\\Export\\0042001.pickup";
    TFNVFtpTransfer F;
    ASSERT_TRUE(Sende(F));
    EXPECT_EQ(Inhalt(Eingang("0042001.pickup")), Binaer);
    const QStringList Log = Logzeilen(F.ListBox1);
    for (const char *s : {"Vorbereitung...", "Verbindung über Standard-Gateway", "FTP-Login...", "Login erfolgt !",
                          "Datei wird gesendet...", "Daten wurden gesendet", "** Transfer beendet ! **"})
        EXPECT_TRUE(Log.contains(s)) << s;
    EXPECT_TRUE(Log.contains("Sende " + W.Datei + "..."));
    EXPECT_TRUE(Log.contains("<FTP> TYPE I"));
    EXPECT_TRUE(Log.contains("<FTP> PASS ****"));
    EXPECT_FALSE(Log.join("\n").contains("ftp-Geheim9"));
    EXPECT_FALSE(Ftp->Log().isEmpty());
    EXPECT_EQ(F.laStatus->text(), "Transfer erfolgreich !");

    // a text file goes in ASCII mode; without details no server lines
    W.Datei = pfad("liste.TxT");
    Datei(W.Datei, "x\r\ny\r\n");
    W.RemoteFile = "liste.txt";
    TFNVFtpTransfer G;
    ASSERT_TRUE(Sende(G));
    EXPECT_TRUE(Logzeilen(G.ListBox1).contains("<FTP> TYPE A"));
    EXPECT_EQ(Inhalt(Eingang("liste.txt")), "x\r\ny\r\n");
    W.Details = false;
    TFNVFtpTransfer H;
    ASSERT_TRUE(Sende(H));
    EXPECT_FALSE(Logzeilen(H.ListBox1).join("\n").contains("<FTP>"));
}

TEST_F(NVFtpTest, FailuresLeaveTheWindowOpenAndTheFileInPlace)
{
    W.Datei = pfad("fehlt.dat");
    W.RemoteFile = "fehlt.dat";
    TFNVFtpTransfer A;
    EXPECT_FALSE(Sende(A));
    EXPECT_TRUE(Logzeilen(A.ListBox1).contains("Datei " + W.Datei + " ist keine gültige Datei !"));
    EXPECT_EQ(A.laStatus->text(), "Transfer gescheitert");
    EXPECT_FALSE(Ftp->Log().contains("USER")) << "no connection for a file that is not there";

    W.Datei = pfad("da.dat");
    Datei(W.Datei, "123");
    W.RemoteFile = "da.dat";
    W.RemoteDir = "/gesperrt";
    TFNVFtpTransfer B;
    EXPECT_FALSE(Sende(B));
    EXPECT_TRUE(Logzeilen(B.ListBox1).contains("** Transfer wurde abgebrochen ! **"));
    EXPECT_TRUE(Logzeilen(B.ListBox1).join("\n").contains("550"));
    EXPECT_EQ(B.laStatus->text(), "Vorgang fehlgeschlagen :-(");
    EXPECT_TRUE(B.isHidden() || B.result() == 0);

    W.RemoteDir = "/ftp/incoming.echt";
    W.Passwort = "falsch";
    TFNVFtpTransfer C;
    EXPECT_FALSE(Sende(C));
    EXPECT_TRUE(Logzeilen(C.ListBox1).contains("** Transfer wurde abgebrochen ! **"));
    EXPECT_FALSE(Logzeilen(C.ListBox1).contains("Login erfolgt !"));
    EXPECT_TRUE(QFile::exists(W.Datei));
}

TEST_F(NVFtpTest, DialsOnlyWhenAskedTo)
{
    W.Datei = pfad("ras.dat");
    Datei(W.Datei, "1");
    W.RemoteFile = "ras.dat";
    W.RasEintrag = "Zentrale";
    TTestRas *Ras = nullptr;
    TFNVFtpTransfer A;
    ASSERT_TRUE(Sende(A, &Ras));
    EXPECT_EQ(Ras->Waehlversuche, 0);
    W.UseRas = true;
    TFNVFtpTransfer B;
    ASSERT_TRUE(Sende(B, &Ras));
    EXPECT_EQ(Ras->Waehlversuche, 1);
    EXPECT_TRUE(Logzeilen(B.ListBox1).contains("Start RAS-Transfer"));
}

TEST_F(NVFtpTest, TheOpenerDeletesTheFileAfterSuccessOnly)
{
    const QString D = pfad("weg.dat");
    Datei(D, "abc");
    Antwort = [](QDialog *Dlg, DialogSeam::DialogRecord &R) { return R.kind == "TFNVFtpTransfer" ? Dlg->exec() : 1; };
    EXPECT_TRUE(FtpUploadDatei(D, true, "Upload Pickup", "Wendrel Server", W.Host, "/ftp/incoming.echt/", "weg.dat",
                               W.User, W.Passwort, true, true, false, "", "", "", false, "", "", "", 0));
    EXPECT_FALSE(QFile::exists(D));
    EXPECT_EQ(Inhalt(Eingang("weg.dat")), "abc");
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "TFNVFtpTransfer");
    EXPECT_EQ(DialogSeam::Shown()[0].text, "Upload Pickup");

    // a refused put: the window stays open until "&Abbruch"
    Datei(D, "abc");
    Antwort = [](QDialog *Dlg, DialogSeam::DialogRecord &R) {
        if (R.kind != "TFNVFtpTransfer")
            return 1;
        auto *F = static_cast<TFNVFtpTransfer *>(Dlg);
        F->Timer1Timer();
        EXPECT_FALSE(F->BtnEnde->isVisible());
        F->BtnClose->click();
        return F->result();
    };
    EXPECT_FALSE(FtpUploadDatei(D, true, "Upload Pickup", "Wendrel Server", W.Host, "/gesperrt", "weg.dat", W.User,
                                W.Passwort, true, false, false, "", "", "", false, "", "", "", 0));
    EXPECT_TRUE(QFile::exists(D));
}
