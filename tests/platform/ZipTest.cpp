// ZIP archives with the exchange password: what we write, unzip reads; what
// zip writes, we read; nothing is unpacked outside its folder.

#include "ServerFixtures.h"
#include "TestHilfen.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    EXPECT_EQ(QFileInfo(T.filePath("arch.ZIP")).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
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

namespace {

// A file of Groesse zero bytes that takes no disk space.
void DuenneDatei(const QString &Pfad, qint64 Groesse)
{
    QFile F(Pfad);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    ASSERT_TRUE(F.resize(Groesse));
}

// Replaces the uncompressed size of the first entry in the local header and
// in the central directory (a ZIP without ZIP64 fields).
void FalscheGroesse(const QString &Archiv, quint32 Groesse)
{
    QFile F(Archiv);
    ASSERT_TRUE(F.open(QIODevice::ReadWrite));
    QByteArray B = F.readAll();
    const auto Setze = [&B, Groesse](qsizetype Pos) {
        for (int i = 0; i < 4; ++i)
            B[Pos + i] = char((Groesse >> (8 * i)) & 0xFF);
    };
    const qsizetype Lokal = B.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype Zentral = B.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(Lokal, 0);
    ASSERT_GT(Zentral, 0);
    Setze(Lokal + 22);
    Setze(Zentral + 24);
    F.seek(0);
    F.write(B);
}

} // namespace

// An entry that unpacks to more than the size limit, or to far more than its
// packed size, is refused with a German message and leaves nothing in the
// target folder, also when the archive states a false size; what is within
// the limits is unpacked, readable by its owner only.
TEST(Zip, EntriesOverTheSizeOrRatioLimitAreRefusedAndLeaveNothing)
{
    QTemporaryDir T;
    const qint64 GiB = qint64(1024) * 1024 * 1024;
    DuenneDatei(T.filePath("null.bin"), GiB);
    QString Fehler;
    ASSERT_TRUE(Zip::ErstelleArchiv(T.filePath("bombe.zip"), {{T.filePath("null.bin"), "null.bin"}}, "kovel", Fehler))
        << Fehler.toStdString();
    QFile::remove(T.filePath("null.bin"));
    ASSERT_LT(QFileInfo(T.filePath("bombe.zip")).size(), 4 * 1024 * 1024); // about a thousand to one
    QFile::copy(T.filePath("bombe.zip"), T.filePath("luege.zip"));
    FalscheGroesse(T.filePath("luege.zip"), 4096);

    QByteArray Zufall(2 * 1024 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char &c : Zufall)
        c = char((x = x * 1103515245u + 12345u) >> 24);
    SchreibeTestDatei(T.filePath("zufall.bin"), Zufall);
    ASSERT_TRUE(Zip::ErstelleArchiv(T.filePath("gross.zip"), {{T.filePath("zufall.bin"), "zufall.bin"}}, "", Fehler));
    DuenneDatei(T.filePath("klein.bin"), 1024 * 1024);
    ASSERT_TRUE(Zip::ErstelleArchiv(T.filePath("klein.zip"), {{T.filePath("klein.bin"), "klein.bin"}}, "", Fehler));

    struct TFall {
        const char *Name;
        const char *Archiv;
        qint64 MaxBytes; // 0: the default
        const char *Meldung; // empty: unpacked
    };
    const TFall Faelle[] = {
        {"1 MB that unpack to 1 GiB", "bombe.zip", 0,
         "Die Datei null.bin im Archiv ist ungewöhnlich stark gepackt (mehr als 200 : 1)."},
        {"the same stating 4096 bytes", "luege.zip", 0, nullptr},
        {"2 MB over a limit of 1 MB", "gross.zip", 1024 * 1024, "Die Datei zufall.bin im Archiv ist zu groß (mehr als 1 MB)."},
        {"2 MB within the default limit", "gross.zip", 0, ""},
        {"a small entry of a thousand to one", "klein.zip", 0, ""},
    };
    for (const TFall &f : Faelle) {
        SCOPED_TRACE(f.Name);
        const QString Ziel = T.filePath(QString("ziel-") + f.Archiv + QString::number(f.MaxBytes));
        QDir().mkpath(Ziel);
        Zip::TZipLeser L;
        if (f.MaxBytes > 0) {
            Zip::TEntpackGrenzen G;
            G.MaxBytes = f.MaxBytes;
            L.SetGrenzen(G);
        }
        ASSERT_TRUE(L.Oeffnen(T.filePath(f.Archiv), "kovel")) << L.Fehler().toStdString();
        const QList<Zip::TEintrag> E = L.Eintraege();
        ASSERT_EQ(E.size(), 1);
        QString Datei;
        const bool Ok = L.Entpacke(E[0], Ziel, &Datei);
        const QStringList Rest = QDir(Ziel).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (f.Meldung && !*f.Meldung) {
            EXPECT_TRUE(Ok) << L.Fehler().toStdString();
            EXPECT_EQ(Rest.size(), 1);
            EXPECT_EQ(QFileInfo(Datei).permissions() & 0x0077, QFileDevice::Permissions());
            EXPECT_EQ(QFile(Datei).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                      QFileDevice::Permissions());
        } else {
            EXPECT_FALSE(Ok);
            if (f.Meldung)
                EXPECT_EQ(L.Fehler(), QString::fromUtf8(f.Meldung));
            else
                EXPECT_FALSE(L.Fehler().isEmpty());
            EXPECT_TRUE(Rest.isEmpty()) << Rest.join(", ").toStdString();
        }
    }
}
