// Reading delivered Paradox tables and importing them into station tables, on
// SQLite and MariaDB. The Paradox files are written with pxlib in the test.

#include "TestDb.h"
#include "data/Globals.h"
#include "data/StationsImport.h"
#include "exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/text/Codepage.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace {

struct PdxFeld {
    const char *Name;
    char Typ;
    int Laenge;
};

// A value to write: null, a text (already in the file's code page), a number.
struct PdxZelle {
    bool Leer = false;
    QByteArray Text;
    double Zahl = 0;
};
PdxZelle Leer() { return {true, {}, 0}; }
PdxZelle Txt(const QByteArray &t) { return {false, t, 0}; }
PdxZelle Num(double z) { return {false, {}, z}; }

void SchreibePdx(const QString &Datei, int CodePage, const std::vector<PdxFeld> &Felder,
                 const std::vector<std::vector<PdxZelle>> &Zeilen)
{
    PX_boot();
    pxdoc_t *Px = PX_new();
    ASSERT_NE(Px, nullptr);
    // pxlib takes over the field list and frees it with the document
    auto *f = static_cast<pxfield_t *>(Px->malloc(Px, Felder.size() * sizeof(pxfield_t), "test"));
    std::memset(f, 0, Felder.size() * sizeof(pxfield_t));
    for (size_t i = 0; i < Felder.size(); ++i) {
        f[i].px_fname = PX_strdup(Px, Felder[i].Name);
        f[i].px_ftype = Felder[i].Typ;
        f[i].px_flen = Felder[i].Laenge;
    }
    ASSERT_EQ(PX_create_file(Px, f, int(Felder.size()), QFile::encodeName(Datei).constData(), pxfFileTypNonIndexDB), 0);
    PX_set_value(Px, "codepage", float(CodePage));
    for (const auto &Zeile : Zeilen) {
        std::vector<pxval_t> Werte(Felder.size());
        std::vector<pxval_t *> Zeiger;
        for (size_t i = 0; i < Felder.size(); ++i) {
            pxval_t &w = Werte[i];
            std::memset(&w, 0, sizeof w);
            const PdxZelle &z = Zeile[i];
            w.isnull = z.Leer;
            if (Felder[i].Typ == pxfAlpha) {
                w.value.str.val = const_cast<char *>(z.Text.constData());
                w.value.str.len = int(z.Text.size());
            } else if (Felder[i].Typ == pxfNumber || Felder[i].Typ == pxfTimestamp) {
                w.value.dval = z.Zahl;
            } else {
                w.value.lval = long(z.Zahl);
            }
            Zeiger.push_back(&w);
        }
        ASSERT_GE(PX_insert_record(Px, Zeiger.data()), 0);
    }
    PX_close(Px);
    PX_delete(Px);
}

double PdxDatum(int j, int m, int t) { return double(PX_GregorianToSdn(j, m, t) - 1721425); }

// NETZSTATION with three rows: umlauts, an empty name, a number, a date, a logical value.
void SchreibeNetzStation(const QString &Datei, int CodePage)
{
    auto Kodiere = [CodePage](const QString &s) { return CodePage == 850 ? ToCp850(s) : ToCp1252(s); };
    SchreibePdx(Datei, CodePage,
                {{"StatNr", pxfShort, 2},
                 {"Name", pxfAlpha, 30},
                 {"PLZ-Von", pxfAlpha, 10},
                 {"Gewicht", pxfNumber, 8},
                 {"Gueltig", pxfDate, 4},
                 {"Aktiv", pxfLogical, 1},
                 {"Unbekannt", pxfLong, 4}},
                {{Num(1), Txt(Kodiere("Müller Straße")), Txt("01067"), Num(12.5), Num(PdxDatum(2024, 2, 29)), Num(1), Num(7)},
                 {Num(2), Leer(), Txt("80331"), Num(-3), Num(PdxDatum(1999, 12, 31)), Num(0), Leer()},
                 {Num(3), Txt(Kodiere("Öhringen-Süd")), Leer(), Leer(), Leer(), Leer(), Num(9)}});
}

} // namespace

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

class PdxImportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE NETZSTATION (StatNr INTEGER, Name VARCHAR(40), PLZVon VARCHAR(10), Gewicht DOUBLE PRECISION, "
             "Gueltig DATETIME, Aktiv SMALLINT, ReplId INTEGER, SubModId INTEGER, KdModId INTEGER)");
        Exec("INSERT INTO NETZSTATION (StatNr, Name, ReplId) VALUES (99, 'Alt', 5)");
        OptDataTransfer = true;
        SetReplStation(3, 'S', 20, 0);
    }
    void TearDown() override
    {
        OptDataTransfer = false;
        DbTest::TearDown();
    }
    int Zeilen() { return Scalar("SELECT COUNT(*) FROM NETZSTATION").toInt(); }
};

TEST_P(PdxImportTest, ImportReplacesTheRowsWithThoseOfTheFile)
{
    SchreibeNetzStation(Db->TempPath() + "/NetzStation.db", 850);
    ASSERT_TRUE(Dm->ImportPdxTabelle(Db->TempPath() + "/", "NetzStation.db"));
    EXPECT_EQ(Zeilen(), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NETZSTATION WHERE StatNr = 99").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT Name FROM NETZSTATION WHERE StatNr = 1").toString(), "Müller Straße");
    EXPECT_EQ(Scalar("SELECT Name FROM NETZSTATION WHERE StatNr = 3").toString(), "Öhringen-Süd");
    EXPECT_TRUE(Scalar("SELECT Name FROM NETZSTATION WHERE StatNr = 2").isNull());
    EXPECT_EQ(Scalar("SELECT PLZVon FROM NETZSTATION WHERE StatNr = 1").toString(), "01067");
    EXPECT_DOUBLE_EQ(Scalar("SELECT Gewicht FROM NETZSTATION WHERE StatNr = 1").toDouble(), 12.5);
    EXPECT_EQ(Scalar("SELECT Gueltig FROM NETZSTATION WHERE StatNr = 1").toDateTime().date(), QDate(2024, 2, 29));
    EXPECT_TRUE(Scalar("SELECT Gueltig FROM NETZSTATION WHERE StatNr = 3").isNull());
    EXPECT_EQ(Scalar("SELECT Aktiv FROM NETZSTATION WHERE StatNr = 1").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Aktiv FROM NETZSTATION WHERE StatNr = 2").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT SUM(ReplId) + SUM(KdModId) FROM NETZSTATION").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT MIN(SubModId) FROM NETZSTATION").toInt(), 3);
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
}

TEST_P(PdxImportTest, UnreadableFileLeavesTheTableAsItWas)
{
    const QString Datei = Db->TempPath() + "/NETZSTATION.DB";
    SchreibeNetzStation(Datei, 1252);
    QFile f(Datei);
    ASSERT_TRUE(f.resize(f.size() - 1000));
    EXPECT_FALSE(Dm->ImportPdxTabelle(Db->TempPath() + "/", "NETZSTATION.DB"));
    EXPECT_EQ(Zeilen(), 1);
    EXPECT_EQ(Scalar("SELECT Name FROM NETZSTATION").toString(), "Alt");
    ASSERT_EQ(DialogSeam::Shown().size(), 1);
    EXPECT_TRUE(DialogSeam::Shown().at(0).text.contains("\"NETZSTATION.DB\" ist unvollständig")) << DialogSeam::Shown().at(0).text.toStdString();
}

INSTANTIATE_DB_TEST_SUITE(PdxImportTest);
