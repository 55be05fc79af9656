// Reading delivered Paradox tables: fields by kind, code pages and broken files.

#include "PdxDateien.h"
#include "data/StationsImport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The reader alone: names, kinds and empty fields in both code pages.
TEST(PdxLesen, ReadsFieldsByKindInTheFilesCodePage)
{
    QTemporaryDir Dir;
    for (int CodePage : {850, 1252}) {
        SCOPED_TRACE(CodePage);
        const QString Datei = Dir.filePath(QStringLiteral("NETZSTATION%1.DB").arg(CodePage));
        SchreibeNetzStation(Datei, CodePage);
        TImportTabelle t;
        QString Fehler;
        ASSERT_TRUE(LesePdxTabelle(Datei, t, Fehler)) << Fehler.toStdString();
        EXPECT_EQ(t.Felder, QStringList({"StatNr", "Name", "PLZ-Von", "Gewicht", "Gueltig", "Aktiv", "Unbekannt"}));
        ASSERT_EQ(t.Zeilen.size(), 3);
        const QVariantList &a = t.Zeilen.at(0);
        EXPECT_EQ(a.at(0).toInt(), 1);
        EXPECT_EQ(a.at(1).toString(), "Müller Straße");
        EXPECT_EQ(a.at(2).toString(), "01067");
        EXPECT_DOUBLE_EQ(a.at(3).toDouble(), 12.5);
        EXPECT_EQ(a.at(4).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        EXPECT_EQ(a.at(5).typeId(), QMetaType::Bool);
        EXPECT_TRUE(a.at(5).toBool());
        const QVariantList &b = t.Zeilen.at(1);
        EXPECT_TRUE(b.at(1).isNull());
        EXPECT_DOUBLE_EQ(b.at(3).toDouble(), -3);
        EXPECT_EQ(b.at(4).toDateTime().date(), QDate(1999, 12, 31));
        EXPECT_FALSE(b.at(5).toBool());
        EXPECT_TRUE(b.at(6).isNull());
        const QVariantList &c = t.Zeilen.at(2);
        EXPECT_EQ(c.at(1).toString(), "Öhringen-Süd");
        for (int i : {2, 3, 4, 5})
            EXPECT_TRUE(c.at(i).isNull()) << i;
    }
}

TEST(PdxLesen, RejectsMissingForeignAndCutOffFiles)
{
    QTemporaryDir Dir;
    const QString Gut = Dir.filePath("NETZSTATION.DB");
    SchreibeNetzStation(Gut, 850);
    QFile g(Gut);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray Inhalt = g.readAll();
    struct Fall {
        const char *Name;
        QByteArray Daten; // empty name: no file at all
        const char *Meldung;
    };
    const Fall Faelle[] = {
        {"FEHLT.DB", {}, "wurde nicht gefunden"},
        {"TEXT.DB", "StatNr;Name\r\n1;Berlin\r\n", "ist keine Paradox-Tabelle"},
        {"LEER.DB", QByteArray(), "ist keine Paradox-Tabelle"},
        {"KOPF.DB", Inhalt.left(100), "ist unvollständig"},
        {"HALB.DB", Inhalt.left(Inhalt.size() - 1500), "ist unvollständig"},
        {"KNAPP.DB", Inhalt.left(Inhalt.size() - 1), "ist unvollständig"},
    };
    for (const Fall &f : Faelle) {
        SCOPED_TRACE(f.Name);
        const QString Datei = Dir.filePath(f.Name);
        if (QByteArray(f.Name) != "FEHLT.DB") {
            QFile o(Datei);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write(f.Daten);
        }
        TImportTabelle t;
        QString Fehler;
        EXPECT_FALSE(LesePdxTabelle(Datei, t, Fehler));
        EXPECT_TRUE(Fehler.contains(QString::fromUtf8(f.Meldung))) << Fehler.toStdString();
        EXPECT_TRUE(Fehler.contains(QString::fromLatin1(f.Name))) << Fehler.toStdString();
        EXPECT_TRUE(t.Zeilen.isEmpty());
    }
}

namespace {

// Reads the file in a child process of its own: 0 refused with a message, 1
// read, 2 refused without a message, -1 no answer within seconds (the reader
// hangs) or a crash.
int LiesInEigenemProzess(const QString &Datei)
{
    const pid_t Kind = ::fork();
    if (Kind == 0) {
        TImportTabelle t;
        QString Fehler;
        const bool Ok = LesePdxTabelle(Datei, t, Fehler);
        ::_exit(Ok ? 1 : (Fehler.isEmpty() ? 2 : 0));
    }
    if (Kind < 0)
        return -1;
    int Status = 0;
    for (int i = 0; i < 5000; ++i) {
        if (::waitpid(Kind, &Status, WNOHANG) == Kind)
            return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        ::usleep(1000);
    }
    ::kill(Kind, SIGKILL);
    ::waitpid(Kind, &Status, 0);
    return -1;
}

} // namespace

// Damaged files, as a transfer or a disk leaves them: every header byte changed
// and the file cut at every length. The reader gives its answer at once, a
// refusal with a message or the rows; it never hangs or crashes.
TEST(PdxLesen, DamagedFilesAreRefusedAndNeverHang)
{
    QTemporaryDir Dir;
    const QString Gut = Dir.filePath("NETZSTATION.DB");
    SchreibeNetzStation(Gut, 1252);
    QFile g(Gut);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray Inhalt = g.readAll();
    const int KopfLaenge = quint8(Inhalt.at(2)) | (quint8(Inhalt.at(3)) << 8);
    ASSERT_GT(KopfLaenge, 0x78);
    const QString Datei = Dir.filePath("KAPUTT.DB");
    auto Schreibe = [&](const QByteArray &Daten) {
        QFile o(Datei);
        return o.open(QIODevice::WriteOnly | QIODevice::Truncate) && o.write(Daten) == Daten.size();
    };

    QStringList Haenger;
    // each byte of the fixed header, the field list and the table name
    for (int Stelle = 0; Stelle < qMin(KopfLaenge, 0x120); ++Stelle) {
        for (int Wert : {0x00, 0xFF, quint8(Inhalt.at(Stelle)) ^ 0x01}) {
            QByteArray d = Inhalt;
            d[Stelle] = char(Wert);
            if (d == Inhalt)
                continue;
            ASSERT_TRUE(Schreibe(d));
            const int r = LiesInEigenemProzess(Datei);
            if (r < 0 || r == 2)
                Haenger << QStringLiteral("Byte 0x%1 = 0x%2: %3").arg(Stelle, 0, 16).arg(Wert, 0, 16).arg(r);
        }
    }
    // the file cut short: always refused
    for (int Laenge = 0; Laenge < Inhalt.size(); Laenge += (Laenge < 0x80 ? 1 : 53)) {
        ASSERT_TRUE(Schreibe(Inhalt.left(Laenge)));
        const int r = LiesInEigenemProzess(Datei);
        if (r != 0)
            Haenger << QStringLiteral("cut to %1 bytes: %2").arg(Laenge).arg(r);
    }
    EXPECT_TRUE(Haenger.isEmpty()) << Haenger.mid(0, 20).join("\n").toStdString();

    // and the intact file still reads
    TImportTabelle t;
    QString Fehler;
    EXPECT_TRUE(LesePdxTabelle(Gut, t, Fehler)) << Fehler.toStdString();
    EXPECT_EQ(t.Zeilen.size(), 3);
}
