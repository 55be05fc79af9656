// ZIP archives with the exchange password: what we write, unzip reads; what
// zip writes, we read; nothing is unpacked outside its folder.

#include "ServerFixtures.h"
#include "TestHilfen.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs a program; its exit code, its output in Ausgabe.
int Laufe(const QString &Programm, const QStringList &Args, QByteArray *Ausgabe = nullptr, const QString &Ordner = {})
{
    QProcess P;
    if (!Ordner.isEmpty())
        P.setWorkingDirectory(Ordner);
    P.start(Programm, Args);
    P.waitForFinished(30000);
    if (Ausgabe)
        *Ausgabe = P.readAllStandardOutput();
    return P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
}

} // namespace

TEST(Zip, ArchivMitKennwortLiestUnzipNurMitDemKennwort)
{
    QTemporaryDir T;
    const QByteArray Inhalt = QByteArray("Zeile mit \xe4\xf6\xfc\r\n", 15) + QByteArray(3000, 'x');
    SchreibeTestDatei(T.filePath("a.QRP"), Inhalt);
    SchreibeTestDatei(T.filePath("b.txt"), "zweite Datei");
    QString Fehler;
    ASSERT_TRUE(Zip::ErstelleArchiv(T.filePath("arch.ZIP"),
                                    {{T.filePath("a.QRP"), "a.QRP"}, {T.filePath("b.txt"), "b.txt"}}, "kovel", Fehler))
        << Fehler.toStdString();

    QByteArray Aus;
    EXPECT_EQ(Laufe("unzip", {"-P", "kovel", "-p", T.filePath("arch.ZIP"), "a.QRP"}, &Aus), 0);
    EXPECT_EQ(Aus, Inhalt);
    EXPECT_NE(Laufe("unzip", {"-P", "falsch", "-p", T.filePath("arch.ZIP"), "a.QRP"}, &Aus), 0);
    EXPECT_FALSE(QFile::exists(T.filePath("arch.ZIP.tmp")));
}

TEST(Zip, LiestArchiveVonZipUndLegtNurDateinamenAb)
{
    QTemporaryDir T;
    SchreibeTestDatei(T.filePath("quelle/unter/01230703A.QRP"), "Bericht");
    ASSERT_EQ(Laufe("zip", {"-q", "-P", "kovel", "-r", T.filePath("c.zip"), "unter"}, nullptr, T.filePath("quelle")), 0);

    Zip::TZipLeser L;
    ASSERT_TRUE(L.Oeffnen(T.filePath("c.zip"), "kovel")) << L.Fehler().toStdString();
    QDir().mkpath(T.filePath("ziel"));
    int Dateien = 0;
    for (const Zip::TEintrag &E : L.Eintraege()) {
        if (E.IstOrdner) {
            EXPECT_FALSE(L.Entpacke(E, T.filePath("ziel"))); // a folder entry has no file name
            continue;
        }
        ++Dateien;
        EXPECT_TRUE(E.Verschluesselt);
        EXPECT_EQ(E.Groesse, 7);
        QString Ziel;
        ASSERT_TRUE(L.Entpacke(E, T.filePath("ziel"), &Ziel)) << L.Fehler().toStdString();
        EXPECT_EQ(Ziel, T.filePath("ziel/01230703A.QRP")); // the folder of the entry is dropped
    }
    EXPECT_EQ(Dateien, 1);
    EXPECT_EQ(LiesTestDatei(T.filePath("ziel/01230703A.QRP")), "Bericht");

    Zip::TZipLeser Falsch;
    ASSERT_TRUE(Falsch.Oeffnen(T.filePath("c.zip"), "falsch"));
    for (const Zip::TEintrag &E : Falsch.Eintraege())
        if (!E.IstOrdner) {
            EXPECT_FALSE(Falsch.Entpacke(E, T.filePath("ziel2")));
            EXPECT_NE(Falsch.FehlerNr(), 0);
        }
    EXPECT_FALSE(QFile::exists(T.filePath("ziel2/01230703A.QRP")));
}

TEST(Zip, NamenMitPunktPunktBleibenImZielordner)
{
    QTemporaryDir T;
    SchreibeTestDatei(T.filePath("q.txt"), "boese");
    QString Fehler;
    ASSERT_TRUE(Zip::ErstelleArchiv(T.filePath("b.zip"), {{T.filePath("q.txt"), "../../raus.txt"},
                                                          {T.filePath("q.txt"), "..\\..\\auch.txt"},
                                                          {T.filePath("q.txt"), "unter/.."}},
                                    QString(), Fehler));
    Zip::TZipLeser L;
    ASSERT_TRUE(L.Oeffnen(T.filePath("b.zip")));
    QDir().mkpath(T.filePath("a/b/ziel"));
    QStringList Geschrieben;
    for (const Zip::TEintrag &E : L.Eintraege()) {
        QString Ziel;
        if (L.Entpacke(E, T.filePath("a/b/ziel"), &Ziel))
            Geschrieben << Ziel;
    }
    EXPECT_EQ(Geschrieben, QStringList({T.filePath("a/b/ziel/raus.txt"), T.filePath("a/b/ziel/auch.txt")}));
    EXPECT_FALSE(QFile::exists(T.filePath("raus.txt")));
    EXPECT_FALSE(QFile::exists(T.filePath("a/raus.txt")));
    EXPECT_EQ(Zip::DateiNameOhneOrdner(".."), QString());
}
