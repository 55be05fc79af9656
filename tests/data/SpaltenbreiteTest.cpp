// Texts bound to a column of an INSERT or UPDATE are stored as wide as the
// column allows, on every backend alike; conditions and expressions keep their
// values.
#include "TestDb.h"
#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "platform/dialogs/DialogSeam.h"

class Spaltenbreite : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec("CREATE TABLE Breit (Name VARCHAR(5), Zahl INTEGER, Lang TEXT, Fest VARCHAR(3))");
    }
    // Column S of row Nr of the table: its type (on SQLite) and its value,
    // as text or, with Hex, byte for byte; NULL as "NULL".
    QString Gespeichert(const QString &Tabelle, const QString &S, int Nr, bool Hex = false)
    {
        const QString Art = Backend() == TDbBackend::SQLite ? "typeof(" + S + ")" : "'-'";
        const QString Wert = Hex ? "HEX(" + S + ")" : S;
        return Scalar("SELECT " + Art + " || '|' || COALESCE(" + Wert + ", 'NULL') FROM " + Tabelle + " WHERE Nr = " +
                      QString::number(Nr))
            .toString();
    }
};

TEST_P(Spaltenbreite, InsertAndUpdateCutTheirTexts)
{
    ASSERT_TRUE(Dm->ExecSQL("INSERT INTO Breit (Name, Zahl, Lang, Fest) VALUES (:Name, :Zahl, :Lang, :Fest)", "Einfügen",
                            nullptr, false,
                            {{"Name", "Müllerstraße"}, {"Zahl", 123456789}, {"Lang", QString(300, 'l')}, {"Fest", "abcdef"}}));
    EXPECT_EQ(Scalar("SELECT Name FROM Breit").toString(), "Mülle");
    EXPECT_EQ(Scalar("SELECT Zahl FROM Breit").toInt(), 123456789);
    EXPECT_EQ(Scalar("SELECT Lang FROM Breit").toString().size(), 300); // no width to cut to
    EXPECT_EQ(Scalar("SELECT Fest FROM Breit").toString(), "abc");

    // the condition keeps its value; so does a value inside an expression
    ASSERT_TRUE(Dm->ExecSQL("UPDATE Breit SET Name = :Neu, Lang = UPPER(:Text) WHERE Name = :Alt OR Name = :Lange",
                            "Ändern", nullptr, false,
                            {{"Neu", "Schulze-Meier"}, {"Text", "x"}, {"Alt", "Mülle"}, {"Lange", "Müllerstraße"}}));
    EXPECT_EQ(Scalar("SELECT Name FROM Breit").toString(), "Schul");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Breit WHERE Name = :N", {{"N", "Schulze-Meier"}}).toInt(), 0);
    const QVariantMap W = SqlRun::AufSpaltenbreite(Dm->DatabaseTWName, "UPDATE Breit SET Name = :Neu WHERE Name = :Alt",
                                                   {{"Neu", "1234567"}, {"Alt", "1234567"}});
    EXPECT_EQ(W.value("Neu").toString(), "12345");
    EXPECT_EQ(W.value("Alt").toString(), "1234567");

    // a column added later gets its width too
    ASSERT_TRUE(Dm->ExecSQL("ALTER TABLE Breit ADD Kurz VARCHAR(2)", "Spalte"));
    ASSERT_TRUE(Dm->ExecSQL("UPDATE Breit SET Kurz = :K", "Ändern", nullptr, false, {{"K", "xyz"}}));
    EXPECT_EQ(Scalar("SELECT Kurz FROM Breit").toString(), "xy");

    // and so does a column that a schema patch adds
    DialogSeam::AnswerWith({mrOk});
    ASSERT_TRUE(Dm->SpalteAnlegen("Breit", "Knapp", true, "VARCHAR(4)"));
    ASSERT_TRUE(Dm->ExecSQL("UPDATE Breit SET Knapp = :K", "Ändern", nullptr, false, {{"K", "abcdefg"}}));
    EXPECT_EQ(Scalar("SELECT Knapp FROM Breit").toString(), "abcd");
}

// Which value goes to which column: names in brackets or backticks count as
// columns, a value for two columns fits the narrower, and a parameter that a
// condition or an expression also uses keeps its value.
TEST_P(Spaltenbreite, ValuesMeetTheirOwnColumns)
{
    struct TFall {
        const char *Sql;
        const char *Param;
        const char *Erwartet;
    };
    const TFall Faelle[] = {
        {"INSERT INTO Breit ([Name], Fest) VALUES (:A, :B)", "A", "abcde"},
        {"INSERT INTO Breit ([Name], Fest) VALUES (:A, :B)", "B", "abc"},
        {"INSERT INTO Breit (`Fest`, Name) VALUES (:A, :B)", "B", "abcde"},
        {"UPDATE Breit SET [Fest] = :A", "A", "abc"},
        {"INSERT INTO Breit (Fest, Name) VALUES (:A, :A)", "A", "abc"},
        {"UPDATE Breit SET Name = :A WHERE Name = :A", "A", "abcdefgh"},
        {"UPDATE Breit SET Name = :A, Lang = :A || 'x'", "A", "abcdefgh"},
        {"INSERT INTO Breit (Name, Lang) VALUES (:B, UPPER(:A))", "A", "abcdefgh"},
    };
    for (const TFall &f : Faelle) {
        const QVariantMap W = SqlRun::AufSpaltenbreite(Dm->DatabaseTWName, f.Sql, {{"A", "abcdefgh"}, {"B", "abcdefgh"}});
        EXPECT_EQ(W.value(f.Param).toString(), f.Erwartet) << f.Sql << " :" << f.Param;
    }
}

// A dataset's Edit/Post and Insert/Post cut their texts the same way, and the
// row in memory shows what was stored.
TEST_P(Spaltenbreite, DatasetPostCutsItsTexts)
{
    TQuery Q;
    Q.SetDatabaseName(Dm->DatabaseTWName);
    Q.SQL().Add("SELECT Name, Zahl, Lang, Fest FROM Breit");
    Q.Open();
    Q.Insert();
    Q.FieldByName("Name").SetAsString("Müllerstraße");
    Q.FieldByName("Zahl").SetAsInteger(7);
    Q.FieldByName("Lang").SetAsString(QString(300, 'l'));
    Q.FieldByName("Fest").SetAsString("ab");
    Q.Post();
    EXPECT_EQ(Q.FieldByName("Name").AsString(), "Mülle");
    EXPECT_EQ(Scalar("SELECT Name FROM Breit").toString(), "Mülle");
    EXPECT_EQ(Scalar("SELECT Lang FROM Breit").toString().size(), 300);
    EXPECT_EQ(Scalar("SELECT Fest FROM Breit").toString(), "ab");

    Q.Edit();
    Q.FieldByName("Fest").SetAsString("wxyz");
    Q.FieldByName("Name").SetAsString("Schulze-Meier");
    Q.Post();
    EXPECT_EQ(Q.FieldByName("Fest").AsString(), "wxy");
    EXPECT_EQ(Scalar("SELECT Name FROM Breit").toString(), "Schul");
    EXPECT_EQ(Scalar("SELECT Fest FROM Breit").toString(), "wxy");
    EXPECT_EQ(Scalar("SELECT Zahl FROM Breit").toInt(), 7);
    Q.Close();
}

INSTANTIATE_DB_TEST_SUITE(Spaltenbreite);

// The positional insert of the imports stores every kind of value exactly as
// the named one does: the same type and the same value in each column, texts
// cut alike, a null text NULL, an empty one empty; a unique key violation is
// told apart. A column added later leaves the prepared statement working.
TEST_P(Spaltenbreite, ThePositionalInsertStoresWhatTheNamedOneStores)
{
    Exec("CREATE TABLE Arten (Nr INTEGER PRIMARY KEY, Name VARCHAR(5), Frei TEXT, Zahl INTEGER, Gross BIGINT, "
         "Betrag DOUBLE PRECISION, Wahr INTEGER, Zeit DATETIME, Tag DATETIME, Leer VARCHAR(10), Nichts VARCHAR(10))");
    const QStringList Spalten{"Nr",   "Name", "Frei", "Zahl", "Gross", "Betrag",
                              "Wahr", "Zeit", "Tag",  "Leer", "Nichts"};
    const auto Werte = [](int Nr) {
        return QVector<QVariant>{Nr,
                                 QString::fromUtf8("Müllerstraße"),
                                 QString::fromUtf8("€ ÄÖÜ \u2603 ") + QString(QChar(0xD83D)) + QString(QChar(0xDE00)),
                                 -17,
                                 qint64(1) << 40,
                                 1234.5678,
                                 true,
                                 QDateTime(QDate(2025, 3, 4), QTime(7, 45, 12, 345)),
                                 QDate(2025, 3, 5),
                                 QString(""),
                                 QString()};
    };
    QVariantMap Benannt;
    const QVector<QVariant> Eins = Werte(1);
    QStringList Namen;
    for (int i = 0; i < Spalten.size(); ++i) {
        Benannt.insert(Spalten[i], Eins[i]);
        Namen << ":" + Spalten[i];
    }
    ASSERT_TRUE(Dm->ExecSQL("INSERT INTO Arten (" + Spalten.join(", ") + ") VALUES (" + Namen.join(", ") + ")",
                            "Einfügen", nullptr, false, Benannt));
    SqlRun::TEinfuegung Einfuegung("Arten", Spalten);
    Einfuegung.Ausfuehren(Dm->DatabaseTWName, Werte(2));
    for (const QString &S : Spalten) {
        if (S == "Nr")
            continue;
        SCOPED_TRACE(S.toStdString());
        EXPECT_EQ(Gespeichert("Arten", S, 2), Gespeichert("Arten", S, 1));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Arten WHERE Nr = 2 AND " + S + " IS NULL").toInt(),
                  Scalar("SELECT COUNT(*) FROM Arten WHERE Nr = 1 AND " + S + " IS NULL").toInt());
    }
    EXPECT_EQ(Scalar("SELECT Name FROM Arten WHERE Nr = 2").toString(), QString::fromUtf8("Mülle"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Arten WHERE Nr = 2 AND Leer = ''").toInt(), 1);
    try {
        Einfuegung.Ausfuehren(Dm->DatabaseTWName, Werte(2));
        ADD_FAILURE() << "the second row 2 was stored";
    } catch (const EDatabaseError &E) {
        EXPECT_TRUE(E.IsUniqueViolation()) << E.Message().toStdString();
    }
    ASSERT_TRUE(Dm->ExecSQL("ALTER TABLE Arten ADD Spaeter VARCHAR(2)", "Spalte"));
    Einfuegung.Ausfuehren(Dm->DatabaseTWName, Werte(3));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Arten").toInt(), 3);
}

// Texts of every UTF-8 length go through the positional insert byte for byte
// as through the named one, also where the width cuts inside a pair of
// surrogates, a surrogate stands alone, or a text holds a NUL; a row run
// after a longer one keeps none of its bytes.
TEST_P(Spaltenbreite, ThePositionalInsertStoresEveryTextByteForByte)
{
    Exec("CREATE TABLE Texte (Nr INTEGER PRIMARY KEY, Kurz VARCHAR(5), Frei TEXT, Zeit DATETIME)");
    const QChar Hoch(0xD83D), Tief(0xDE00);
    const QString Paar = QString(Hoch) + Tief;
    struct TFall {
        const char *Name;
        QString Kurz, Frei;
        QVariant Zeit;
    };
    const QList<TFall> Faelle = {
        {"ASCII, cut", "abcdefgh", "x", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58, 999))},
        {"two and three bytes", QString::fromUtf8("\u00e4\u07ff\u0800\uffee"), QString::fromUtf8("\u00df\u20ac\uffff"),
         QDate(9999, 12, 31)},
        {"four bytes, the cut inside the pair", "abcd" + Paar, Paar + Paar + "z", QVariant()},
        {"a surrogate alone", QString(Tief) + "ab", "a" + QString(Hoch), QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5))},
        {"a NUL inside", QString("a") + QChar(0) + "b", QString("\t") + QChar(0), QDate(2024, 2, 29)},
        {"empty and null", QString(""), QString(), QDateTime()},
    };
    const QStringList Spalten{"Nr", "Kurz", "Frei", "Zeit"};
    SqlRun::TEinfuegung Einfuegung("Texte", Spalten);
    int Nr = 0;
    for (const TFall &F : Faelle) {
        Nr += 2;
        ASSERT_TRUE(Dm->ExecSQL("INSERT INTO Texte (Nr, Kurz, Frei, Zeit) VALUES (:Nr, :Kurz, :Frei, :Zeit)",
                                "Einfügen", nullptr, false,
                                {{"Nr", Nr}, {"Kurz", F.Kurz}, {"Frei", F.Frei}, {"Zeit", F.Zeit}}));
        Einfuegung.Ausfuehren(Dm->DatabaseTWName, {Nr + 1, F.Kurz, F.Frei, F.Zeit});
    }
    Nr = 0;
    for (const TFall &F : Faelle) {
        Nr += 2;
        SCOPED_TRACE(F.Name);
        for (const QString &S : {QString("Kurz"), QString("Frei"), QString("Zeit")}) {
            SCOPED_TRACE(S.toStdString());
            EXPECT_EQ(Gespeichert("Texte", S, Nr + 1, true), Gespeichert("Texte", S, Nr, true));
        }
    }
    EXPECT_EQ(Scalar("SELECT Kurz FROM Texte WHERE Nr = 3").toString(), "abcde");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Texte WHERE Nr = 13 AND Frei IS NULL").toInt(), 1);
}

// A row filled in place stores each kind of value as the same value in a
// QVariant does (type and value per column), texts cut to their widths, and
// a kept row filled again holds nothing of the row before.
TEST_P(Spaltenbreite, ARowFilledInPlaceStoresWhatItsVariantsStore)
{
    Exec("CREATE TABLE Arten (Nr INTEGER PRIMARY KEY, Name VARCHAR(5), Frei TEXT, Zahl INTEGER, Gross BIGINT, "
         "Betrag DOUBLE PRECISION, Wahr INTEGER, Zeit DATETIME, Tag DATETIME, Leer VARCHAR(10), Nichts VARCHAR(10), "
         "KeinTag DATETIME, Sonst DATETIME, Frueher DATETIME)");
    const QStringList Spalten{"Nr",   "Name", "Frei", "Zahl",  "Gross",  "Betrag",  "Wahr",
                              "Zeit", "Tag",  "Leer", "Nichts", "KeinTag", "Sonst", "Frueher"};
    const QDateTime Zeit(QDate(2025, 3, 4), QTime(7, 45, 12, 345));
    const QVector<QVariant> Varianten{2,
                                      QString::fromUtf8("Müllerstraße"),
                                      QString::fromUtf8("€ \u2603 ") + QString(QChar(0xD83D)) + QString(QChar(0xDE00)),
                                      -17,
                                      qint64(1) << 40,
                                      1234.5678,
                                      true,
                                      Zeit,
                                      QDate(2025, 3, 5),
                                      QString(""),
                                      QString(),
                                      QDateTime(),
                                      QVariant(QDate(1999, 12, 31)),
                                      QDate()};
    SqlRun::TEinfuegung Einfuegung("Arten", Spalten);
    Einfuegung.Ausfuehren(Dm->DatabaseTWName, Varianten);
    TPositionalRow Zeile;
    // a first row of other values, so that the second shows what a kept row keeps
    for (int Runde = 0; Runde < 2; ++Runde) {
        Zeile.Clear();
        Zeile.Null();
        Zeile.Text(Runde ? Varianten[1].toString() : QString("langer Text"));
        Zeile.Text(Runde ? Varianten[2].toString() : QString("x"));
        Zeile.Int(Runde ? -17 : 5);
        Zeile.Int64(Runde ? qint64(1) << 40 : 7);
        Zeile.Float(Runde ? 1234.5678 : 0.5);
        Zeile.Bool(Runde == 1);
        Zeile.DateTime(Runde ? Zeit : QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3)));
        Zeile.Date(Runde ? QDate(2025, 3, 5) : QDate(2020, 1, 2));
        Zeile.Text(Runde ? QString("") : QString("voll"));
        Zeile.Text(Runde ? QString() : QString("voll"));
        Zeile.DateTime(Runde ? QDateTime() : Zeit);
        Zeile.Variant(Runde ? QVariant(QDate(1999, 12, 31)) : QVariant());
        Zeile.Date(Runde ? QDate() : QDate(2020, 1, 3));
        Zeile.SetInt(0, 3 + Runde);
        Einfuegung.Ausfuehren(Dm->DatabaseTWName, Zeile);
    }
    for (const QString &S : Spalten) {
        if (S == "Nr")
            continue;
        SCOPED_TRACE(S.toStdString());
        EXPECT_EQ(Gespeichert("Arten", S, 4, true), Gespeichert("Arten", S, 2, true));
    }
    EXPECT_EQ(Scalar("SELECT Name FROM Arten WHERE Nr = 4").toString(), QString::fromUtf8("Mülle"));
    EXPECT_EQ(Scalar("SELECT Name FROM Arten WHERE Nr = 3").toString(), "lange");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Arten").toInt(), 3);
}
