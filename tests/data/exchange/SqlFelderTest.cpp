// Insert and update statements from column lists, and XML character data.

#include "data/exchange/pickup/SqlFelder.h"

#include "TestHilfen.h"

#include <gtest/gtest.h>

namespace {
SqlFeldRec F(const char *Name, const QString &Wert, quint8 Typ)
{
    SqlFeldRec R;
    MakeSqlFeld(Name, Wert, Typ, R);
    return R;
}
QString Bau(const SqlFeldArray &A, const QString &Tabelle, bool Insert, const QString &Where = {})
{
    QString Sql = "unverändert";
    MakeSqlInsertUpdate(A, Tabelle, Insert, Where, Sql);
    return Sql;
}
} // namespace

TEST(SqlFelder, InsertsAndUpdatesLeaveOutAbsentColumns)
{
    const SqlFeldArray Beispiel{F("Land", "D", 1), F("Zone", "3", 3), F("Routing", "NULL", 3)};
    EXPECT_EQ(Bau(Beispiel, "NCLPLZ", true), "INSERT INTO NCLPLZ (Land, Zone) VALUES (\"D\", 3)");
    EXPECT_EQ(Bau(Beispiel, "NCLPLZ", false, "WHERE Land = \"A\""),
              "UPDATE NCLPLZ SET Land = \"D\", Zone = 3 WHERE Land = \"A\"");

    struct Fall {
        const char *Name;
        SqlFeldArray Felder;
        bool Insert;
        QString Where, Soll;
    };
    const Fall Faelle[] = {
        {"first column absent", {F("Routing", "NULL", 3), F("Land", "A", 1)}, true, {},
         "INSERT INTO NCLPLZ (Land) VALUES (\"A\")"},
        {"every column absent", {F("Zone", "0000-00-00 00:00:00", 11)}, true, {}, "INSERT INTO NCLPLZ () VALUES ()"},
        {"null and a date alone are values", {F("NCLZone", "null", 1), F("PLZVon", "0000-00-00", 11)}, true, {},
         "INSERT INTO NCLPLZ (NCLZone, PLZVon) VALUES (\"null\", \"0000-00-00\")"},
        {"a decimal", {F("Zone", "-12.50", 6)}, true, {}, "INSERT INTO NCLPLZ (Zone) VALUES (-12.50)"},
        {"text with quotes and percent", {F("NCLZone", "a\"b'c%d;e", 1)}, true, {},
         "INSERT INTO NCLPLZ (NCLZone) VALUES (\"a\" + Char(34) + \"b\" + Char(39) + \"c\" + Char(37) + \"d;e\")"},
        {"an integer that is a statement", {F("Zone", "1); DELETE FROM Vorgang; --", 3)}, true, {}, ""},
        {"a decimal with a comma", {F("Zone", "1,5", 6)}, true, {}, ""},
        {"a column name that is no name", {F("Zone) VALUES (1); --", "1", 3)}, true, {}, ""},
        {"a table name that is no name", {F("Zone", "1", 3)}, true, {}, ""},
        {"an update without where text", {F("Zone", "1", 3)}, false, " ", ""},
    };
    for (const Fall &f : Faelle) {
        const QString Tabelle = QString(f.Name).startsWith("a table") ? "NCLPLZ; DROP TABLE Vorgang" : "NCLPLZ";
        EXPECT_EQ(Bau(f.Felder, Tabelle, f.Insert, f.Where), f.Soll) << f.Name;
    }
}

TEST(SqlFelder, XmlEscapeWritesEntitiesAndLeavesOutWhatXmlForbids)
{
    EXPECT_EQ(XmlEscape("a<b & 'c'"), "a&lt;b &amp; &apos;c&apos;");
    EXPECT_EQ(XmlEscape("\"x\">"), "&quot;x&quot;&gt;");
    EXPECT_EQ(XmlEscape(""), "");
    EXPECT_EQ(XmlEscape(QString::fromUtf8("Müller\tGmbH\r\n")), QString::fromUtf8("Müller\tGmbH\r\n"));
    EXPECT_EQ(XmlEscape(QString("a") + QChar(1) + QChar(0x0B) + "b" + QChar(0x1F)), "ab");
    EXPECT_EQ(XmlEscape(QString::fromUtf8("5 € für Łódź")), QString::fromUtf8("5 &#8364; für &#321;ód&#378;"));
    EXPECT_EQ(XmlEscape(QString::fromUtf8("😀")), "&#128512;");
}
