// Reading delivered Paradox tables: fields by kind, code pages and broken files.

#include "PdxDateien.h"
#include "data/StationsImport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
