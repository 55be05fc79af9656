// The product list of the own network, the product import, the price-table
// export and import files, and the zones of the German postcodes.
#include "PartnerFixture.h"

#include "platform/text/Codepage.h"
#include "records/UProdukt.h"
#include "records/UProduktListe.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>

namespace {

// Tests what goes into and out of the product and price tables: the price list built in memory,
// the product import, the round trip of PreisTab through a file, and zones set from postcode
// ranges. The helpers insert rows, write files into the temporary folder and turn the whole price
// table into text, so that a test can compare it before and after a call. Failing input is tried
// too; the stored rows must then stay as they were and a message must tell why. Messages pile up
// in DialogSeam, so the loops over bad input clear it before each case.
class PreisDateien : public PartnerTest {
protected:
    // A PreisTab row of the own network for Germany.
    void Tab(int Produkt, const QString &Zone, double Von, double Bis, const QVariantMap &Mehr = {})
    {
        // The stamps ReplId and SubModId are set to 3 and 4 and not to 0, so that a test can see
        // whether an import has written the row anew or left it alone.
        QVariantMap z{{"KurierId", 1},   {"Land", "D"},       {"Produkt", Produkt}, {"Zone", Zone},
                      {"VonKg", Von},    {"BisKg", Bis},      {"PreisKg", 0.8},     {"Pauschale", 2.5},
                      {"Linie", "1"},    {"Clearing", "0"},   {"Ausliefern", "0"},  {"Samstag", 3},
                      {"Sonntag", 4},    {"Feiertag", 5},     {"Termin1", 10},      {"TerminPreis1", 1.25},
                      {"Termin2", 12},   {"TerminPreis2", 0}, {"ReplId", 3},        {"SubModId", 4},
                      {"Termin3", 0},    {"TerminPreis3", 0}, {"Termin4", 0},       {"TerminPreis4", 0},
                      {"Termin5", 0},    {"TerminPreis5", 0}};
        // Entries of Mehr replace the defaults of the same name. The keys are case-sensitive, so
        // they must be spelled as above, or the map holds the column twice.
        for (auto it = Mehr.constBegin(); it != Mehr.constEnd(); ++it)
            z[it.key()] = it.value();
        Zeile("PreisTab", z);
    }
    // Every PreisTab row as one text, in key order; the stamps left out when asked.
    QStringList Tabelle(bool MitStempel = true)
    {
        // The fixed sort order makes two results comparable as lists, whatever order the rows were
        // inserted in.
        TQuery q;
        q.SetDatabaseName(DM->DatabaseTWName);
        q.SQL().Add("SELECT * FROM PreisTab ORDER BY KurierId, Land, Produkt, Zone, VonKg");
        q.Open();
        QStringList l;
        for (; !q.Eof(); q.Next()) {
            QStringList w;
            // compare gives 0 for equal names, so a column passes this test only if it differs
            // from both stamp names.
            for (const QString &f : q.FieldNames())
                if (MitStempel || (f.compare("ReplId", Qt::CaseInsensitive) && f.compare("SubModId", Qt::CaseInsensitive)))
                    w << q.FieldByName(f).AsString();
            l << w.join("|");
        }
        q.Close();
        return l;
    }
    QString Datei(const QString &Name) const { return Db->TempPath() + "/" + Name; }
    // A failed ASSERT leaves only this helper, and the calling test goes on. The file is closed
    // when f goes out of scope, so its content is on disk before an import opens it. Without the
    // text flag the line ends are written as given.
    static void Schreibe(const QString &Pfad, const QByteArray &Inhalt)
    {
        QFile f(Pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Inhalt);
    }
    // A product line: 25 fields, with zone digits and name.
    static QString ProduktZeile(int Kurier, int Id, const QString &Zonen, const QString &Name, double Feld21 = 0,
                                const QString &MaxAnzahl = "1")
    {
        // The first two calls fill %1 and %2, the call with three texts fills %3 to %5, and Feld21
        // is left for %6; the order of the calls must follow these numbers. MaxAnzahl is a text so
        // that a test can put a word where a number belongs.
        return QString("%1,%2,\"%3\",\"%4\",%5,2.5,0,12,1,2147483647,1,10,20,30,0,0,0,0,0,0,%6,0,9,2,1")
            .arg(Kurier).arg(Id).arg(Zonen, Name, MaxAnzahl).arg(Feld21);
    }
};

TEST_P(PreisDateien, ProductListFromProductsAndPriceTable)
{
    Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 0}, {"Zonen", "1"}, {"ProduktName", "Standard Neu"}});
    Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 19}, {"Zonen", "1"}, {"ProduktName", "Zwei Tage"}});
    Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 22}, {"Zonen", "1"}, {"ProduktName", "Frühstück"}});
    Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 23}, {"Zonen", "1"}, {"ProduktName", "Spät"}});
    // The price is the sum 1 + 2 + 0,5 = 3.50, which needs the decimal comma to be read; the next
    // row uses a point.
    Tab(0, "124", 0, 5, {{"Linie", "1"}, {"Clearing", "2"}, {"Ausliefern", "0,5"}}); // 3.50 in zones 1, 2, 4
    Tab(22, "1", 0, 5, {{"Linie", "0.5"}});
    // At 0.10 this is the cheapest product of zone 1, yet it has to come last as a two-day
    // product.
    Tab(19, "1", 0, 5, {{"Linie", "0.1"}});
    Tab(23, "5", 0, 5);                 // no zone 1..4: no entry
    Tab(0, "3", 0, 5, {{"Linie", "x"}}); // no number: price 0
    DM->LadeProduktListe();
    // Each zone digit becomes an entry of its own: the row with "124" gives three.
    QStringList l;
    for (const ProduktListenRec &r : ProduktRecListe)
        l << QString("%1/%2/%3").arg(r.ProduktID).arg(r.Zone).arg(r.Preis, 0, 'f', 2);
    // by zone, the cheapest first; two-day products behind everything
    EXPECT_EQ(l, QStringList({"22/1/0.50", "0/1/3.50", "0/2/3.50", "0/3/0.00", "0/4/3.50", "19/1/0.10"}));
    EXPECT_DOUBLE_EQ(DM->GetProduktPreis(0, 4), 3.5);
    // Product 23 has a row for zone 5 but no entry in the list, and a price that is not found is
    // 0.
    EXPECT_DOUBLE_EQ(DM->GetProduktPreis(23, 5), 0);
    EXPECT_EQ(GetProduktTabName(22), "Frühstück");
    EXPECT_EQ(DM->GetProduktIdByName(1, "Frühstück"), 22);
    // An unknown name gives 1, and so does a known name under another carrier, so the result alone
    // does not tell a hit on product 1 from a miss.
    EXPECT_EQ(DM->GetProduktIdByName(1, "gibt es nicht"), 1);
    EXPECT_EQ(DM->GetProduktIdByName(16, "Frühstück"), 1);
}

TEST_P(PreisDateien, ProductImport)
{
    Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 5}, {"Zonen", "9"}, {"ProduktName", "alt"}});
    Zeile("Produkte", {{"KurierId", 0}, {"ProduktId", 22}, {"Zonen", "9"}, {"ProduktName", "alt"}});
    Zeile("Produkte", {{"KurierId", 1}, {"ProduktId", 1}, {"Zonen", "1"}, {"ProduktName", "nicht konfiguriert"}});
    Zeile("Produkte", {{"KurierId", 16}, {"ProduktId", 5}, {"Zonen", "1"}, {"ProduktName", "KEP"}});
    // The header line is skipped. Neighbouring lines of one product become one row with their
    // zones joined, so "1", "2" and "3" of product 5 end as "123". The empty last entry gives the
    // final line its line end.
    const QStringList Zeilen{"Kopf",
                             ProduktZeile(1, 5, "1", "Brief", 1.5),
                             ProduktZeile(1, 5, "2", "Brief", 7),   // field 21 differs: still the same product
                             ProduktZeile(1, 5, "3", "Brief"),
                             ProduktZeile(1, 9, "1", "Brief Land"),
                             ProduktZeile(1, 0, "12", "Standard"),
                             ProduktZeile(1, 9, "2", "Brief Land"), // not next to its first line: a row of its own
                             ""};
    QByteArray Inhalt = ToCp1252(Zeilen.join("\r\n"));
    // The buffer works on Inhalt itself and holds no copy, so the byte array has to outlive it.
    QBuffer Puffer(&Inhalt);
    Puffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(DM->ImportProdukte(Puffer));
    TQuery q;
    q.SetDatabaseName(DM->DatabaseTWName);
    q.SQL().Add("SELECT KurierId, ProduktId, Zonen, ProduktName, MaxAnzahl, MaxGewicht, Inland, HoeheCM1, MinTermin,"
                " ZeitFenster, Optionen FROM Produkte ORDER BY KurierId, ProduktId, Zonen");
    q.Open();
    QStringList Rows;
    for (; !q.Eof(); q.Next())
        Rows << QString("%1/%2/%3/%4").arg(q.FieldByName("KurierId").AsString(), q.FieldByName("ProduktId").AsString(),
                                           q.FieldByName("Zonen").AsString(), q.FieldByName("ProduktName").AsString());
    q.First();
    q.Close();
    // The old rows 1/5 and 0/22 are gone, though the file has no line for 0/22; product 1 and
    // carrier 16 are kept. Product 0 came with zones "12" and is stored with "124", while product
    // 5 gets no zone 4.
    EXPECT_EQ(Rows, QStringList({"1/0/124/Standard", "1/1/1/nicht konfiguriert", "1/5/123/Brief", "1/9/1/Brief Land",
                                 "1/9/2/Brief Land", "16/5/1/KEP"}));
    // The joined lines leave a single row for product 5, so these queries have one answer.
    EXPECT_DOUBLE_EQ(Scalar("SELECT MaxGewicht FROM Produkte WHERE ProduktId = 5 AND KurierId = 1").toDouble(), 2.5);
    EXPECT_EQ(Scalar("SELECT Optionen FROM Produkte WHERE ProduktId = 5 AND KurierId = 1").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT ZeitFenster FROM Produkte WHERE ProduktId = 5 AND KurierId = 1").toInt(), 2);
    EXPECT_EQ(Scalar("SELECT Inland FROM Produkte WHERE ProduktId = 5 AND KurierId = 1").toInt(), 1);

    // a bad line changes nothing and names itself
    struct Fall {
        QString Zeile, Meldung;
    };
    // The cases are a word in a number field, a line with too few fields, and a quote that is not
    // closed, which is reported as such and not as a missing field.
    const Fall Faelle[] = {
        {ProduktZeile(1, 5, "1", "X", 0, "eins"), "Zeile 2: Feld 5 (\"eins\") ist keine Zahl"},
        {"1,5,\"1\",\"X\",1,2,3", "Zeile 2: nur 7 von 25 Feldern"},
        {"1,5,\"1\",\"X,1,2,3,4,5,6", "Zeile 2: ein Text ist nicht abgeschlossen"},
    };
    for (const Fall &f : Faelle) {
        DialogSeam::ClearShown();
        QByteArray Schlecht = ToCp1252(ProduktZeile(1, 5, "7", "Neu") + "\r\n" + f.Zeile + "\r\n");
        QBuffer b(&Schlecht);
        b.open(QIODevice::ReadOnly);
        EXPECT_FALSE(DM->ImportProdukte(b));
        ASSERT_EQ(Meldungen().size(), 1);
        EXPECT_TRUE(Meldungen()[0].contains(f.Meldung)) << Meldungen()[0].toStdString();
        // Six is the number of rows the good import left.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Produkte").toInt(), 6);
    }
}

TEST_P(PreisDateien, PriceTableExportAndImportGiveTheRowsBack)
{
    Tab(0, "12", 0, 5);
    // Surcharges are texts, so a percent sign, a euro sign and an empty value must all survive the
    // trip.
    Tab(0, "12", 5, 10, {{"PreisKg", 0.75}, {"Linie", "10%"}, {"Clearing", "1€"}, {"Ausliefern", ""}});
    Tab(5, "1", 0, 1, {{"Termin3", 17}, {"TerminPreis3", 2.5}});
    Tab(1, "1", 0, 5);                                  // not a configured product
    Tab(0, "1", 0, 5, {{"Land", "A"}});                 // another country
    Tab(0, "1", 0, 5, {{"KurierId", 16}});              // another carrier
    const QString Pfad = Datei("PreisTab.txt");
    ASSERT_TRUE(DM->ExportPreisTab(Pfad));
    QFile f(Pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray Roh = f.readAll();
    f.close();
    EXPECT_TRUE(Roh.contains("\"1\x80\""));             // Windows-1252
    // Three of the six rows are exported, each with a line end and without a header; the other
    // product, country and carrier stay out.
    EXPECT_EQ(Roh.count("\r\n"), 3);
    // read back as the hub does
    QProcess iconv;
    iconv.start("iconv", {"-f", "WINDOWS-1252", "-t", "UTF-8", Pfad});
    // This also fails if iconv cannot be started, so the machine running the test needs it on its
    // path.
    ASSERT_TRUE(iconv.waitForFinished(10000));
    ASSERT_EQ(iconv.exitCode(), 0);
    const QStringList Zeilen = QString::fromUtf8(iconv.readAllStandardOutput()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(Zeilen.size(), 3);
    for (const QString &z : Zeilen)
        EXPECT_EQ(z.split(';').size(), 26) << z.toStdString();
    // Texts are quoted, numbers are not and use a decimal point. The stamps go out as 0 although
    // the row holds 3 and 4.
    EXPECT_EQ(Zeilen[0], "1;\"D\";0;\"12\";0;5;0.8;2.5;\"1\";\"0\";\"0\";3;4;5;10;1.25;12;0;0;0;0;0;0;0;0;0");
    EXPECT_EQ(Zeilen[1].section(';', 8, 10), "\"10%\";\"1€\";\"\"");
    // Sections count from 0. Termin3 and TerminPreis3 stand at 20 and 21, behind the two stamps.
    EXPECT_EQ(Zeilen[2].section(';', 20, 21), "17;2.5");

    // the import replaces the exported rows and gives them back, stamps 0
    const QStringList Vorher = Tabelle(false);
    // One exported row is removed and one foreign row added, so the import must both restore and
    // clear away to reach the old state.
    Exec("DELETE FROM PreisTab WHERE Produkt = 5");
    Tab(0, "9", 0, 5);
    ASSERT_TRUE(DM->ImportPreisTab(Pfad));
    // A successful import deletes its file; a failed one leaves it, as the next test checks.
    EXPECT_FALSE(QFile::exists(Pfad));
    EXPECT_EQ(Tabelle(false), Vorher);
    EXPECT_EQ(Scalar("SELECT SUM(ReplId) + SUM(SubModId) FROM PreisTab WHERE KurierId = 1 AND Land = \"D\" AND "
                     "Produkt IN (0, 5)").toInt(),
              0);
    EXPECT_EQ(Scalar("SELECT ReplId FROM PreisTab WHERE Produkt = 1").toInt(), 3); // untouched
    EXPECT_TRUE(DialogSeam::ShownWindows().size() >= 1);
    EXPECT_EQ(DialogSeam::ShownWindows().last().text.contains("Die aktuellen Preisinformationen"), true);
}

TEST_P(PreisDateien, BadPriceTableFilesChangeNothing)
{
    Tab(0, "12", 0, 5);
    Tab(5, "1", 0, 1);
    const QString Pfad = Datei("Gut.txt");
    ASSERT_TRUE(DM->ExportPreisTab(Pfad));
    QFile f(Pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray Gut = f.readAll();
    f.close();
    // Splitting at the line feed leaves the carriage return on each piece, so adding "\n" gives a
    // complete line again.
    const QList<QByteArray> GuteZeilen = Gut.split('\n');
    // The stamps are included here, since a failed import may not change even those.
    const QStringList Vorher = Tabelle();
    struct Fall {
        const char *Was;
        QByteArray Inhalt;
        const char *Meldung;
    };
    // In the second row "0;1;" occurs just once, as VonKg and BisKg. The last case keeps the first
    // line, its line feed and four more bytes, 1;"D, and so ends inside an open quote.
    const Fall Faelle[] = {
        {"short line", GuteZeilen[0] + "\n1;\"D\";0;\"3\";0;5\r\n", "Zeile 2: 6 statt 26 Felder"},
        {"text in a number field", GuteZeilen[0] + "\n" + QByteArray(GuteZeilen[1]).replace("0;1;", "0;eins;"),
         "Zeile 2: BisKg (\"eins\") ist keine Zahl"},
        {"cut last line", Gut.left(Gut.size() - 40), "Zeile 2:"},
        {"cut in a text", Gut.left(GuteZeilen[0].size() + 5), "Zeile 2: ein Text ist nicht abgeschlossen"},
    };
    for (const Fall &c : Faelle) {
        DialogSeam::ClearShown();
        const QString Schlecht = Datei("Schlecht.txt");
        Schreibe(Schlecht, c.Inhalt);
        EXPECT_FALSE(DM->ImportPreisTab(Schlecht)) << c.Was;
        ASSERT_EQ(Meldungen().size(), 1) << c.Was;
        EXPECT_TRUE(Meldungen()[0].startsWith("Fehler beim Import der PreisInfos:\n")) << c.Was;
        EXPECT_TRUE(Meldungen()[0].contains(c.Meldung)) << c.Was << ": " << Meldungen()[0].toStdString();
        EXPECT_TRUE(QFile::exists(Schlecht)) << c.Was;
        EXPECT_EQ(Tabelle(), Vorher) << c.Was;
    }
    // a row the table refuses (the same key twice) rolls the whole import back
    DialogSeam::ClearShown();
    const QString Doppelt = Datei("Doppelt.txt");
    // All lines are well formed here, so the import gets past the reading and fails only when the
    // table meets the repeated key.
    Schreibe(Doppelt, Gut + GuteZeilen[0] + "\n");
    EXPECT_FALSE(DM->ImportPreisTab(Doppelt));
    EXPECT_EQ(Tabelle(), Vorher);
    EXPECT_TRUE(QFile::exists(Doppelt));
    EXPECT_TRUE(Meldungen().last().contains("Import wegen Fehler abgebrochen"));
}

TEST_P(PreisDateien, PostcodeZonesFromRanges)
{
    for (int p : {1000, 1500, 1999, 2000, 2600})
        Plz(p, 9);
    // The ranges are stored in the wrong order on purpose: taken as inserted, zone 1 would win for
    // 1500 to 1999.
    Zeile("PLZZonen", {{"Zone", 2}, {"PLZVon", 1500}, {"PLZBis", 2500}});
    Zeile("PLZZonen", {{"Zone", 1}, {"PLZVon", 1000}, {"PLZBis", 1999}});
    ASSERT_TRUE(DM->AktualisierePlzZonen());
    auto Zone = [&](int p) { return Scalar("SELECT Zone FROM PLZStat WHERE PLZ = :P", {{"P", p}}).toInt(); };
    // ranges in the order of PLZVon, later ones win where they overlap
    EXPECT_EQ(Zone(1000), 1);
    EXPECT_EQ(Zone(1500), 2);
    EXPECT_EQ(Zone(1999), 2);
    EXPECT_EQ(Zone(2000), 2);
    // 2600 lies outside both ranges and keeps the zone it started with.
    EXPECT_EQ(Zone(2600), 9);
    EXPECT_TRUE(DialogSeam::ShownWindows().last().text.contains("Die Zoneninformationen werden aktualisiert."));
    // a range the table refuses rolls every range back
    Exec("DELETE FROM PLZStat");
    Exec("DELETE FROM PLZZonen");
    Plz(1000, 1);
    Plz(2000, 2);
    Plz(2001, 3);
    // Each zone may now occur once. The first range still works and sets 1000 to zone 7; the
    // second would give zone 8 to both 2000 and 2001 and is refused. The index has to come after
    // the old rows are deleted, as three of them share zone 2.
    Exec("CREATE UNIQUE INDEX PLZStatZoneEinmal ON PLZStat (Zone)");
    Zeile("PLZZonen", {{"Zone", 7}, {"PLZVon", 1000}, {"PLZBis", 1000}});
    Zeile("PLZZonen", {{"Zone", 8}, {"PLZVon", 2000}, {"PLZBis", 2001}});
    EXPECT_FALSE(DM->AktualisierePlzZonen());
    // Zone 1 and not 7 shows that the first range, which had gone through, was taken back too.
    EXPECT_EQ(Zone(1000), 1);
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().last().startsWith("Fehler beim Einspielen der Zonen:\n"));
}

INSTANTIATE_DB_TEST_SUITE(PreisDateien);

} // namespace
