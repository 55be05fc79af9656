// "RAS-Verbindung" on SQLite and MariaDB: the procedures of RasDB by
// direction, fetching from and sending to the test FTP server over a fake
// dial-up line and the system's, the masks of FtpServerPfad, closing during a transfer and
// saving the log.

#include "ServerFixtures.h"
#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "exchange/channels/URasMan.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/ras/Ras.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

class TRasManRas : public TRasKomponente {
public:
    int Waehlversuche = 0;
    bool FVerbunden = false;
    std::function<void()> BeimWaehlen;
    QStringList Telefonbuch() const override { return {"Partner"}; }
    void Waehlen() override
    {
        ++Waehlversuche;
        FVerbunden = true;
        if (BeimWaehlen)
            BeimWaehlen();
    }
    bool Verbunden() const override { return FVerbunden; }
    void Auflegen() override { FVerbunden = false; }
};

class RasManTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"RasDB", "Station"}))
            Exec(S);
        Zeile("Station", {{"StatNr", 123}, {"StatName", "Teststadt"}});
        EigeneStatNr = 123;
        QDir().mkpath(Root.filePath("in"));
        QDir().mkpath(Root.filePath("out"));
        QDir().mkpath(Root.filePath("gesperrt"));
        Ftp = std::make_unique<TFtpTestServer>(Root.path(), "partner7", "ftp-Geheim9", QStringList{"gesperrt"});
        ASSERT_TRUE(Ftp->Laeuft()) << Ftp->Fehler().toStdString();
        FromServerDir = Lokal.filePath("von") + "/";
        ToServerDir = Lokal.filePath("nach") + "/";
        QDir().mkpath(ToServerDir);
        DialogSeam::ClearShown();
        DialogSeam::SetScript([this](QDialog *, DialogSeam::DialogRecord &R) {
            if (R.kind == "QFileDialog") {
                R.reply = Lokal.filePath("protokoll.txt");
                return 1;
            }
            return Antwort;
        });
    }
    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        DbTest::TearDown();
    }
    void Prozedur(int Richtung, int Nr, const QString &Ziel, const QString &Beschreibung, const QString &Pfad)
    {
        Zeile("RasDB", {{"Richtung", Richtung}, {"Prozedur", Nr}, {"ZielName", Ziel}, {"Beschreibung", Beschreibung},
                        {"RasEintrag", "Partner"}, {"RasPasswort", "ras-Geheim"}, {"FtpComputername", Ftp->Host()},
                        {"FtpBenutzername", "partner7"}, {"FtpPasswort", "ftp-Geheim9"}, {"FtpServerPfad", Pfad}});
    }
    static void Datei(const QString &Pfad, const QByteArray &Inhalt = "Zeile 1\r\n")
    {
        QFile F(Pfad);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Inhalt);
    }
    QString Server(const QString &Name) const { return Root.filePath(Name); }
    // The window of the direction with the fake line, its procedures loaded.
    // Without Fake the system's dial-up component of [RAS] and RasDB.
    std::unique_ptr<TFRasMan> Fenster(int Richtung, bool Fake = true)
    {
        auto F = std::make_unique<TFRasMan>();
        F->SetRichtung(Richtung);
        if (Fake) {
            auto R = std::make_unique<TRasManRas>();
            Ras = R.get();
            F->SetRasKomponente(std::move(R));
        }
        F->LadeProzeduren();
        return F;
    }
    static QStringList Log(const TFRasMan &F) { return F.Memo1->toPlainText().split('\n'); }

    QTemporaryDir Root, Lokal;
    std::unique_ptr<TFtpTestServer> Ftp;
    TRasManRas *Ras = nullptr;
    int Antwort = mrOk;
};

TEST(RasManMaske, FolderAndMaskOfTheServerPath)
{
    struct {
        const char *Pfad, *Ordner, *Maske;
    } Faelle[] = {
        {"\\in\\", "/in/", ""},              // every file
        {"\\in\\*.EXP", "/in/", "*.EXP"},
        {"out\\*.EXP", "out/", "*.EXP"},
        {"/in/*.exp", "", "/in/*.exp"},      // forward slashes only: no folder, the whole text is the mask
        {"", "", ""},
        {"a\\b\\c.txt", "a/b/", "c.txt"},
    };
    for (const auto &F : Faelle) {
        EXPECT_EQ(TFRasMan::FtpOrdner(F.Pfad), F.Ordner) << F.Pfad;
        EXPECT_EQ(TFRasMan::FtpMaske(F.Pfad), F.Maske) << F.Pfad;
    }
}

TEST_P(RasManTest, FetchDeletesOnTheServerWhatArrivedAndStopsAtTheFirstFailure)
{
    Prozedur(1, 1, "HUB", "Partner Nord", "\\in\\*.EXP");
    Prozedur(2, 1, "HUB", "Partner Nord senden", "\\out\\");
    Datei(Server("in/a.exp"), "AAA");
    QDir().mkpath(Server("in/b.exp")); // listed, but no file to fetch
    Datei(Server("in/c.exp"), "CCC");
    Datei(Server("in/d.txt"));
    Datei(Server("in/bo\\se.exp"));
    auto F = Fenster(0);
    // one procedure: taken at once
    EXPECT_EQ(F->Seite(), F->StartSheet);
    EXPECT_EQ(F->Memo2->toPlainText(), "Datenübertragung\n\nvon\nPartner Nord\n\nnach\n Station\n123 Teststadt");
    EXPECT_EQ(F->BtnWeiter->text(), "&Start");
    EXPECT_EQ(F->Maske(), "*.EXP");
    F->BtnWeiterClick();

    // the first file arrived and went on the server; the listing stops at the folder
    EXPECT_EQ(F->Seite(), F->MeldeSheet);
    EXPECT_FALSE(F->Laeuft());
    EXPECT_TRUE(QFile::exists(FromServerDir + "a.exp"));
    EXPECT_FALSE(QFile::exists(Server("in/a.exp")));
    EXPECT_TRUE(QFile::exists(Server("in/c.exp")));
    EXPECT_FALSE(QFile::exists(FromServerDir + "c.exp"));
    EXPECT_FALSE(QFile::exists(FromServerDir + "d.txt"));
    // every dial series dialled again and listed anew
    EXPECT_EQ(Ras->Waehlversuche, 5);
    QStringList L = Log(*F);
    EXPECT_EQ(L.first(), "PRG: Start RAS-Transfer");
    EXPECT_TRUE(L.contains("PRG: 3 Datei(en) gefunden."));
    EXPECT_TRUE(L.contains("PRG: 2 Datei(en) gefunden."));
    EXPECT_TRUE(L.contains("PRG: Fehler bei RAS-Transfer !"));
    EXPECT_EQ(L.last(), "PRG: ** Transfer wurde abgebrochen ! **");
    EXPECT_EQ(F->BtnWeiter->text(), "&Fertig");
    EXPECT_TRUE(F->BtnWeiter->isEnabled());
    EXPECT_FALSE(F->BtnSave->isHidden());

    // without the folder the rest arrives; the name with a backslash is refused
    QDir(Server("in/b.exp")).removeRecursively();
    F->ZeigeSeite(F->StartSheet);
    F->BtnWeiterClick();
    L = Log(*F);
    EXPECT_EQ(L.last(), "PRG: ** Transfer beendet ! **");
    EXPECT_TRUE(L.contains("PRG: Der Dateiname bo\\se.exp wird nicht übernommen!"));
    EXPECT_EQ(QFile(FromServerDir + "c.exp").size(), 3);
    EXPECT_FALSE(QFile::exists(Server("in/c.exp")));
    EXPECT_TRUE(QFile::exists(Server("in/d.txt")));
    EXPECT_TRUE(QFile::exists(Server("in/bo\\se.exp")));
    // the password is never logged
    EXPECT_TRUE(L.contains("FTP: Kennwort übermittelt"));
    for (const QString &Z : L) {
        EXPECT_FALSE(Z.contains("PASS")) << Z.toStdString();
        EXPECT_FALSE(Z.contains("ftp-Geheim9")) << Z.toStdString();
    }
    // an empty listing
    F->ZeigeSeite(F->StartSheet);
    F->BtnWeiterClick();
    EXPECT_TRUE(Log(*F).contains("PRG: ** Keine Dateien für Sie vorhanden ! **"));
    EXPECT_EQ(Log(*F).last(), "PRG: ** Transfer beendet ! **");
}

TEST_P(RasManTest, SendDeletesOnlyWhatWasPut)
{
    Prozedur(2, 1, "NORD", "B Partner Nord", "out\\*.EXP");
    Prozedur(3, 2, "SUED", "A Partner Süd", "gesperrt\\");
    Prozedur(1, 3, "HOLEN", "C nur holen", "\\in\\");
    Datei(ToServerDir + "X.EXP", "xxx");
    Datei(ToServerDir + "y.exp", "yyy");
    Datei(ToServerDir + "z.txt");
    auto F = Fenster(1);
    // two procedures with the send bit, by description
    EXPECT_EQ(F->Seite(), F->Stationssheet);
    ASSERT_EQ(F->DBGrid1->rowCount(), 2);
    EXPECT_EQ(F->DBGrid1->item(0, 0)->text(), "SUED");
    EXPECT_EQ(F->DBGrid1->item(1, 1)->text(), "1");

    // the read-only folder takes nothing: every file stays
    F->BtnWeiterClick();
    EXPECT_EQ(F->Seite(), F->StartSheet);
    EXPECT_EQ(F->Memo2->toPlainText(), "Datenübertragung\n\nvon\n Station\n123 Teststadt\n\nnach\nA Partner Süd");
    EXPECT_EQ(F->Maske(), "*.*");
    F->BtnWeiterClick();
    EXPECT_EQ(Log(*F).last(), "PRG: ** Transfer beendet ! **");
    EXPECT_TRUE(QFile::exists(ToServerDir + "X.EXP"));
    EXPECT_TRUE(QFile::exists(ToServerDir + "z.txt"));
    EXPECT_TRUE(QDir(Server("gesperrt")).entryList(QDir::Files).isEmpty());

    // the other procedure over the system's line: without the machine's
    // connection no entry is found and nothing goes
    const bool Vorher = RASVerbindungVorhanden;
    RASVerbindungVorhanden = false;
    auto O = Fenster(1, false);
    O->NavLetzter->click();
    O->BtnWeiterClick();
    O->BtnWeiterClick();
    EXPECT_TRUE(Log(*O).contains("PRG: Der RAS-Eintrag PARTNER wurde nicht gefunden !"));
    EXPECT_EQ(Log(*O).last(), "PRG: ** Transfer wurde abgebrochen ! **");
    EXPECT_TRUE(QFile::exists(ToServerDir + "X.EXP"));
    // with it, the files of the mask go and are deleted
    RASVerbindungVorhanden = true;
    auto G = Fenster(1, false);
    RASVerbindungVorhanden = Vorher;
    G->NavLetzter->click();
    G->BtnWeiterClick();
    EXPECT_EQ(G->Maske(), "*.EXP");
    G->BtnWeiterClick();
    const QStringList L = Log(*G);
    EXPECT_EQ(L.last(), "PRG: ** Transfer beendet ! **");
    EXPECT_TRUE(L.contains("PRG: Datei X.EXP wurde gelöscht!"));
    EXPECT_TRUE(L.contains("PRG: Datei y.exp wurde gelöscht!"));
    EXPECT_FALSE(QFile::exists(ToServerDir + "X.EXP"));
    EXPECT_FALSE(QFile::exists(ToServerDir + "y.exp"));
    EXPECT_TRUE(QFile::exists(ToServerDir + "z.txt"));
    QFile Angekommen(Server("out/y.exp"));
    ASSERT_TRUE(Angekommen.open(QIODevice::ReadOnly));
    EXPECT_EQ(Angekommen.readAll(), "yyy");
    EXPECT_TRUE(QFile::exists(Server("out/X.EXP")));

    EXPECT_TRUE(L.contains("RAS: Verbindung hergestellt"));
    // nothing left of the mask: no dial
    G->ZeigeSeite(G->StartSheet);
    G->BtnWeiterClick();
    EXPECT_EQ(Log(*G).count("PRG: Start RAS-Transfer"), 1);
    EXPECT_EQ(Log(*G).mid(Log(*G).size() - 2),
              QStringList({"PRG: Suche nach <" + ToServerDir + "*.EXP>", "PRG: Keine Dateien für den Upload vorhanden!"}));
}

TEST_P(RasManTest, EmptyOutboxOrNoProcedure)
{
    Prozedur(2, 1, "NORD", "Partner Nord", "\\out\\");
    ToServerDir.clear();
    auto F = Fenster(1);
    F->BtnWeiterClick();
    EXPECT_EQ(Ras->Waehlversuche, 0);
    EXPECT_EQ(Log(*F), QStringList({"PRG: Suche nach <*.*>", "PRG: Keine Dateien für den Upload vorhanden!"}));
    EXPECT_EQ(F->Seite(), F->MeldeSheet);

    // no procedure to fetch
    auto G = Fenster(0);
    EXPECT_EQ(Log(*G), QStringList{"PRG: Die Tabelle RasDB kann nicht gelesen werden !"});
    EXPECT_TRUE(G->BtnWeiter->isHidden());
    EXPECT_EQ(G->Seite(), G->MeldeSheet);
}

TEST_P(RasManTest, ClosingDuringATransferAsksAndIsRefusedAndTheLogIsSaved)
{
    Prozedur(1, 1, "HUB", "Partner Nord", "\\in\\");
    Datei(Server("in/a.exp"));
    auto F = Fenster(0);
    int Geschlossen = 0;
    QObject::connect(F.get(), &QDialog::rejected, [&Geschlossen] { ++Geschlossen; });
    int Gefragt = 0;
    Ras->BeimWaehlen = [&] {
        for (int A : {int(mrNo), int(mrYes)}) {
            Antwort = A;
            F->reject();
            F->BtnClose->click();
            Gefragt += 2;
        }
    };
    F->BtnWeiterClick();
    EXPECT_EQ(Gefragt, 4);
    int Fragen = 0;
    for (const auto &R : DialogSeam::Shown())
        if (R.text == "Möchten Sie den Transfer jetzt abbrechen ?")
            ++Fragen;
    EXPECT_EQ(Fragen, 4);
    EXPECT_EQ(Geschlossen, 0);
    // the transfer went on
    EXPECT_EQ(Log(*F).last(), "PRG: ** Transfer beendet ! **");
    EXPECT_TRUE(QFile::exists(FromServerDir + "a.exp"));

    F->BtnSaveClick();
    QFile P(Lokal.filePath("protokoll.txt"));
    ASSERT_TRUE(P.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(P.readAll()), Log(*F).join("\r\n") + "\r\n");

    // afterwards it closes
    F->BtnClose->click();
    EXPECT_EQ(Geschlossen, 1);
}

} // namespace

INSTANTIATE_DB_TEST_SUITE(RasManTest);
