// Clearing reports from the hub stand-in: archives made with zip -P are
// loaded, unpacked and deleted there only once the report is here.

#include "TransferLaufHilfen.h"
#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/QovDivTexte.h"

#include <QProcess>

namespace {

// An archive made by zip with Passwort, holding the files Namen (each with
// some text) under their names.
void ZipArchiv(const QString &Archiv, const QStringList &Namen, const QString &Passwort)
{
    QTemporaryDir Quelle;
    for (const QString &N : Namen) {
        QFile F(Quelle.filePath(N));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("Bericht " + N.toUtf8() + "\n");
    }
    QDir().mkpath(QFileInfo(Archiv).absolutePath());
    QProcess P;
    P.setWorkingDirectory(Quelle.path());
    P.start("zip", QStringList{"-q", "-P", Passwort, Archiv} + Namen);
    ASSERT_TRUE(P.waitForFinished(30000));
    ASSERT_EQ(P.exitCode(), 0);
}

} // namespace

class Clearing : public TransferLaufTest {
protected:
    QString Ordner() const { return ClearingVerzeichnis(); }
    void Hole() { Fenster->HoleClearings("stat0123", Ken, "0123", "clearing"); }
};

TEST_F(Clearing, ArchivWirdGeholtEntpacktUndDortGeloescht)
{
    ZipArchiv(Hubdatei("transfer.echt/clearing/01230703A.ZIP"), {"01230703A.QRP"}, "kovel");
    Datei(Hubdatei("transfer.echt/clearing/01230703B.QRP"), "kein Archiv");
    ZipArchiv(Hubdatei("transfer.echt/clearing/07770703A.ZIP"), {"07770703A.QRP"}, "kovel");
    Hole();
    EXPECT_EQ(SettingsTest::lies(Ordner() + "01230703A.QRP"), "Bericht 01230703A.QRP\n");
    EXPECT_FALSE(QFile::exists(Ordner() + "01230703A.ZIP"));
    EXPECT_FALSE(QFile::exists(Hubdatei("transfer.echt/clearing/01230703A.ZIP")));
    // a file that is no archive is loaded and stays on the hub
    EXPECT_TRUE(QFile::exists(Ordner() + "01230703B.QRP"));
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/clearing/01230703B.QRP")));
    // another station's report is not listed for us
    EXPECT_FALSE(QFile::exists(Ordner() + "07770703A.QRP"));
    EXPECT_TRUE(Fenster->ClearingsGefunden);
    EXPECT_TRUE(Log().contains("Entpacke 01230703A.ZIP ..."));
    EXPECT_FALSE(Log().contains("kovel"));
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/clearings.php").first()["query"].toObject()["folder"].toString(), "clearing");
}

TEST_F(Clearing, FehlenderBerichtOderFalschesKennwortBleibtAufDemHub)
{
    ZipArchiv(Hubdatei("transfer.echt/clearing/01230704A.ZIP"), {"anders.QRP"}, "kovel");
    ZipArchiv(Hubdatei("transfer.echt/clearing/01230705A.ZIP"), {"01230705A.QRP"}, "falsch");
    DialogSeam::AnswerWith({mrCancel});
    Hole();
    QStringList Texte;
    for (const auto &R : DialogSeam::Shown())
        Texte << R.text;
    EXPECT_TRUE(Texte.contains("Clearingdatei 01230704A.QRP nicht im erwarteten Verzeichnis gefunden !")) << Texte.join("|").toStdString();
    EXPECT_TRUE(Texte.filter(" beim Entpacken des Archivs !").size() == 1) << Texte.join("|").toStdString();
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/clearing/01230704A.ZIP")));
    EXPECT_TRUE(QFile::exists(Hubdatei("transfer.echt/clearing/01230705A.ZIP")));
    // the local copies are gone, so the next run loads and checks them again
    EXPECT_FALSE(QFile::exists(Ordner() + "01230704A.ZIP"));
    EXPECT_FALSE(QFile::exists(Ordner() + "01230705A.ZIP"));
    EXPECT_FALSE(QFile::exists(Ordner() + "01230705A.QRP"));
    Hub->LeereAnfragen();
    Hole();
    EXPECT_EQ(Hub->Anfragen("/transfer.echt/clearing/01230704A.ZIP").size(), 1);
}

TEST_F(Clearing, ZurueckgebliebeneArchiveUndLoginFehler)
{
    ZipArchiv(Ordner() + "01230706A.ZIP", {"01230706A.QRP"}, "kovel");
    ZipArchiv(Ordner() + "07770706A.ZIP", {"07770706A.QRP"}, "kovel");
    Hole();
    EXPECT_TRUE(Log().contains("Keine Clearings für Sie vorhanden."));
    EXPECT_TRUE(QFile::exists(Ordner() + "01230706A.QRP"));
    EXPECT_FALSE(QFile::exists(Ordner() + "01230706A.ZIP"));
    EXPECT_TRUE(QFile::exists(Ordner() + "07770706A.ZIP")); // not ours
    EXPECT_FALSE(Fenster->ClearingsGefunden);

    ZipArchiv(Ordner() + "01230707A.ZIP", {"01230707A.QRP"}, "kovel");
    DialogSeam::AnswerWith({mrCancel});
    Fenster->HoleClearings("stat0123", "falsch", "0123", "clearing");
    EXPECT_TRUE(Fenster->Abgelehnt);
    EXPECT_EQ(DialogSeam::Shown().last().text, "Login ist fehlgeschlagen");
    EXPECT_TRUE(QFile::exists(Ordner() + "01230707A.ZIP")); // the leftover step is not made
}
