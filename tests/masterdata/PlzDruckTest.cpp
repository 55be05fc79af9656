// The postcode list as PDF, the economic-centre list (its groups and its two
// columns per page), the routing answers and the window over the postcode map.

#include "PdfText.h"
#include "TestDb.h"
#include "base/Msgdlg.h"
#include "base/NV_Datum.h"
#include "data/Globals.h"
#include "masterdata/ReportPLZDruck.h"
#include "masterdata/StammDienste.h"
#include "masterdata/UPLZV.h"
#include "masterdata/UPlzWestHubBild.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/report/QuickRep.h"
#include "platform/sys/Folders.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the printed postcode lists, the routing texts and the map window, starting from rows in
// PLZStat, PLZStatA and Station. The reports are tested in two steps: first the texts or entries
// they are built from, then the exported PDF, read back as pages and words. Clock, data folder and
// the print hook in StammDienste are shared by the whole program, so SetUp or the test replaces
// them and TearDown puts them back.
class PlzDruckTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const QString &S : SchemaStatements({"PLZStat", "PLZStatA", "Station", "LandKenn"}))
            Exec(S);
        // The centre list prints the current day as its "Stand", so the clock is fixed to make
        // that text predictable.
        SetzeUhr(QDateTime(QDate(2025, 3, 14), QTime(9, 0)));
        AltDaten = Folders::DataFolder();
        // The folder is moved into the test's own directory, so the picture and the list file can
        // be created and left out at will. The slash at the end is needed, because file names are
        // appended directly.
        Folders::SetDataFolder(Db->TempPath() + "/Daten/");
        QDir().mkpath(Db->TempPath() + "/Daten");
    }
    void TearDown() override
    {
        SetzeUhr(QDateTime());
        Folders::SetDataFolder(AltDaten);
        // The hook set by the window test captures a local list by reference and must not outlive
        // it.
        StammDienste.QrpDateiDruck = nullptr;
        DbTest::TearDown();
    }
    // Adds a German postcode. Mehr is a copy to which the fixed columns are added last, so they
    // win over equal keys given by the caller.
    void Plz(int Plz, const QString &Ort, int QOVZone, int Station = 0, QVariantMap Mehr = {})
    {
        Mehr.insert("PLZ", Plz);
        Mehr.insert("Land", "D");
        Mehr.insert("Ort", Ort);
        Mehr.insert("QOVZone", QOVZone);
        Mehr.insert("Station", Station);
        Zeile("PLZStat", Mehr);
    }
    // The rows of a postcode table as the postcode administration's grid holds them.
    void Lade(TPlzModell &M, const QString &Tabelle, bool Deutsch)
    {
        TQuery Q;
        Q.SetDatabaseName(Dm->DatabaseTWName);
        // The order fixes the row numbers that the tests use: 1067 is row 0 and 1069 is row 1.
        Q.SQL().Add("SELECT * FROM " + Tabelle + " ORDER BY Land, PLZ, Ort");
        Q.Open();
        std::vector<QVector<QVariant>> Zeilen;
        for (; !Q.Eof(); Q.Next()) {
            QVector<QVariant> Z;
            // Values are taken in the order of the fields, which has to match the FieldNames
            // handed to the model below.
            for (int i = 0; i < Q.FieldCount(); ++i)
                Z << Q.Fields(i).Value();
            Zeilen.push_back(Z);
        }
        // The flag tells the model that the postcodes are German numbers, which are shown with
        // five digits, 1067 as 01067.
        M.Setze(Q.FieldNames(), std::move(Zeilen), Deutsch);
    }
    QString AltDaten;
};

TEST_P(PlzDruckTest, ThePostcodeListPrintsTheGridsRowsWithTheHeadOnEveryPage)
{
    // The date 30 December 1899 is day zero of a TDateTime, so LiefernAb holds only a time of day.
    // The pickup times come in two notations, 800 and 8, and both have to print as 08:00.
    Plz(1067, "Dresden", 2, 7,
        {{"Zone", 3}, {"LiefernAb", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}, {"KostenFrueh", 12.5},
         {"SoKoQOVIntern", 1234.5}, {"MaxAnfahrtZeit", 30}, {"SoKoEinzelAbhol", 0.0}, {"AbholZeitMin1", 800},
         {"AbholZeitMax1", 1200}, {"AbholZeitMin2", 8}, {"AbholZeitMax2", 0}, {"Laufzeit", 0}, {"LaufzeitMax", 0},
         {"Bemerkung", "Bem"}});
    Plz(1069, "Dresden", 2, 7,
        {{"LiefernAb", QDateTime(QDate(1899, 12, 30), QTime(0, 0))}, {"Laufzeit", 1}, {"LaufzeitMax", 2}});
    // Enough rows to need a second page, so that the repeated head can be checked.
    for (int i = 0; i < 150; ++i)
        Plz(20000 + i, QString("Ort %1").arg(i), 2, 7);
    Zeile("PLZStatA", {{"PLZ", "1010"}, {"Land", "A"}, {"Ort", "Wien"}, {"Station", 9}});
    TPlzModell D(nullptr), A(nullptr);
    Lade(D, "PLZStat", true);
    Lade(A, "PLZStatA", false);
    TRepPLZDruck Rep;
    Rep.Modell = &D;
    EXPECT_GT(Rep.QuickRep1->Page.Paper.width(), Rep.QuickRep1->Page.Paper.height()) << "landscape";
    // Zero is not treated alike in all columns: a price of 0 prints "0,00", a running time of 0
    // stays empty, and a maximum of 0 leaves the minimum alone, "08:00". The empty text before the
    // pickup times belongs to a column that was never filled.
    EXPECT_EQ(Rep.ZeilenTexte(0), (QStringList{"D", "01067", "Dresden", "7", "3", "08:00", "12,50", "1.234,50", "30", "0,00",
                                               "", "08:00 - 12:00", "08:00", "", "", "Bem"}));
    const QStringList Zweite = Rep.ZeilenTexte(1);
    EXPECT_EQ(Zweite.mid(5, 1), QStringList{""}) << "a delivery time of 0:00 prints empty";
    // Row 1 has no pickup times, so both of those columns are empty, while its running times 1 and
    // 2 are printed.
    EXPECT_EQ(Zweite.mid(11, 4), (QStringList{"", "", "1", "2"}));
    const QString Pdf = Db->TempPath() + "/plz.pdf";
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1->ExportToPdf(Pdf, Fehler)) << Fehler.toStdString();
    const QStringList Seiten = PdfSeiten(Pdf);
    ASSERT_GE(Seiten.size(), 2);
    for (const QString &S : Seiten)
        EXPECT_TRUE(S.contains("PLZ-Liste")) << "the head on every page";
    // "Ort 149" is the last row, so finding it shows that the list is printed to its end. The
    // heading words are looked for in pieces because the captions are broken over several lines.
    for (const char *T : {"01067", "08:00 - 12:00", "Sonder-", "anlieferung", "intern", "nachmittags", "Ort 149"})
        EXPECT_TRUE(Seiten.join("\n").contains(T)) << T;
    // another country prints its postcode as stored
    TRepPLZDruck Oesterreich;
    Oesterreich.Modell = &A;
    // Postcodes outside Germany are texts: 1010 keeps its four digits and gets no leading zero.
    EXPECT_EQ(Oesterreich.ZeilenTexte(0).mid(0, 3), (QStringList{"A", "1010", "Wien"}));
}

TEST_P(PlzDruckTest, EconomicCentresAreRunsOfZoneOneByBasePlace)
{
    // The base place is the name without its addition, whether that follows as a word, after a
    // slash or in brackets. Places with the same base can so fall into one group.
    EXPECT_EQ(WZBasisOrt("Frankfurt am Main"), "Frankfurt");
    EXPECT_EQ(WZBasisOrt(" Frankfurt / Oder"), "Frankfurt");
    EXPECT_EQ(WZBasisOrt("Halle (Saale)"), "Halle");
    // Takes the postcode first for easier reading and puts the values into the order of TWZZeile,
    // where the place comes before it.
    const auto Z = [](const char *Plz, const char *Ort, const char *Zone) {
        return TWZZeile{"D", QString::fromUtf8(Ort), Plz, Zone};
    };
    struct Fall {
        const char *Name;
        QList<TWZZeile> Zeilen;
        QList<TWZEintrag> Eintraege;
    };
    // The rows are read in the given order, and a run is closed by a row outside zone 1 or by a
    // change of place. In the third case one Vellmar row between two Kassel rows is swallowed,
    // giving 34117 to 34119, but Lohfelden has no row after it and stands alone. The finished
    // entries are sorted by place and then by first postcode, so the two Frankfurt groups stay
    // apart as 15230 and 60311.
    const Fall Faelle[] = {
        {"Kassel 34117 to 34134 is one entry, a zone-2 row ends it",
         {Z("34117", "Kassel", "1"), Z("34119", "Kassel", "1"), Z("34131", "Kassel", "1"), Z("34134", "Kassel", "1"),
          Z("34225", "Baunatal", "2"), Z("34246", "Vellmar", "1")},
         {{"D", "Kassel", "34117", "34134"}, {"D", "Vellmar", "34246", "34246"}}},
        {"Frankfurt am Main and Frankfurt/Oder are both Frankfurt, sorted by their first postcode",
         {Z("15230", "Frankfurt/Oder", "1"), Z("15232", "Frankfurt (Oder)", "1"), Z("39104", "Magdeburg", "2"),
          Z("60311", "Frankfurt am Main", "1"),
          Z("60599", "Frankfurt am Main", "1")},
         {{"D", "Frankfurt", "15230", "15232"}, {"D", "Frankfurt", "60311", "60599"}}},
        {"a single differently named row inside a run joins it; the last row never does",
         {Z("34117", "Kassel", "1"), Z("34118", "Vellmar", "1"), Z("34119", "Kassel", "1"), Z("34120", "Lohfelden", "1")},
         {{"D", "Kassel", "34117", "34119"}, {"D", "Lohfelden", "34120", "34120"}}},
        {"zone-1 rows after a zone-2 row of the same place form a listed group of their own",
         {Z("4103", "Leipzig", "2"), Z("4105", "Leipzig", "1"), Z("4107", "Leipzig", "1"), Z("4109", "Leipzig", "3")},
         {{"D", "Leipzig", "04105", "04107"}}},
        {"equal keys keep their arrival, other places sort by name",
         {Z("10115", "Berlin", "1"), Z("20095", "Hamburg", "2"), Z("10115", "Berlin", "1"), Z("80331", "Augsburg", "1")},
         {{"D", "Augsburg", "80331", "80331"}, {"D", "Berlin", "10115", "10115"}, {"D", "Berlin", "10115", "10115"}}},
        {"no rows", {}, {}},
    };
    for (const Fall &F : Faelle) {
        const QList<TWZEintrag> Ist = BildeWirtschaftszentren(F.Zeilen);
        QStringList Text;
        for (const TWZEintrag &E : Ist)
            Text << E.Land + "/" + E.Ort + "/" + E.PlzVon + "-" + E.PlzBis;
        // The comparison includes the order of the entries; the joined text only makes a failure
        // readable.
        EXPECT_EQ(Ist, F.Eintraege) << F.Name << ": " << Text.join(" ").toStdString();
    }
}

TEST_P(PlzDruckTest, TheEconomicCentreListRunsDownTwoColumnsPerPage)
{
    // Zones 1 and 2 alternate, so every zone-1 row is cut off from the next and becomes an entry
    // of its own: 400 rows give 200 entries. The three-digit names keep the order by name equal to
    // the order of the numbers.
    for (int i = 0; i < 400; ++i)
        Plz(10000 + 2 * i, QString("Ort%1").arg(i, 3, 10, QChar('0')), i % 2 ? 2 : 1, 7);
    QList<TWZZeile> Zeilen;
    ASSERT_TRUE(LeseWZZeilen(Zeilen));
    // The zone-2 rows have to be read as well, since without them nothing would separate the runs.
    ASSERT_EQ(Zeilen.size(), 400);
    TRWirtschaftszentren Rep;
    Rep.Eintraege = BildeWirtschaftszentren(Zeilen);
    ASSERT_EQ(Rep.Eintraege.size(), 200);
    // The rows per column follow from the page layout, so the test asks for them instead of fixing
    // a number. With 2R entries on a page, the limits 100 and 200 make 200 entries fill exactly
    // two pages.
    const int R = Rep.ZeilenJeSpalte();
    ASSERT_GT(2 * R, 100);
    ASSERT_LT(2 * R, 200) << "two pages";
    const QString Pdf = Db->TempPath() + "/wz.pdf";
    QString Fehler;
    ASSERT_TRUE(Rep.QuickRep1->ExportToPdf(Pdf, Fehler)) << Fehler.toStdString();
    const QStringList Seiten = PdfSeiten(Pdf);
    ASSERT_EQ(Seiten.size(), 2);
    EXPECT_TRUE(Seiten[0].contains("Wirtschaftszentren NATIONAL"));
    EXPECT_TRUE(Seiten[0].contains("( Stand: 14.03.2025 )"));
    EXPECT_TRUE(Seiten[1].contains("Seite: 2"));
    EXPECT_TRUE(Seiten[0].contains("bis PLZ"));
    // entry R is the top of page 1's second column, entry 2R the top of page 2's first
    QMap<QString, PdfWort> Woerter;
    for (const PdfWort &W : PdfWoerter(Pdf))
        Woerter.insert(W.Text, W);
    // Entry i comes from row 2i, because every second row is in zone 2; entry 3 is Ort006.
    const auto Ort = [](int i) { return QString("Ort%1").arg(2 * i, 3, 10, QChar('0')); };
    // Checked first, because reading a missing key from the map would add an empty word and
    // compare that.
    ASSERT_TRUE(Woerter.contains(Ort(0)) && Woerter.contains(Ort(R)) && Woerter.contains(Ort(2 * R)));
    EXPECT_EQ(Woerter[Ort(R)].Seite, 1);
    // The second column has to start at the same height as the first. Which column a word is in is
    // told by its left edge, below or above 100.
    EXPECT_NEAR(Woerter[Ort(R)].Box.top(), Woerter[Ort(0)].Box.top(), 0.5);
    EXPECT_GT(Woerter[Ort(R)].Box.left(), 100);
    // Entry R - 1 is the last of the first column, so together with entry R it pins down the
    // column break.
    EXPECT_EQ(Woerter[Ort(R - 1)].Seite, 1);
    EXPECT_LT(Woerter[Ort(R - 1)].Box.left(), 100);
    EXPECT_EQ(Woerter[Ort(2 * R)].Seite, 2);
    EXPECT_LT(Woerter[Ort(2 * R)].Box.left(), 100);
    // the preview of the whole list
    DialogSeam::ClearShownWindows();
    PrintWirtschaftszentren();
    ASSERT_FALSE(DialogSeam::ShownWindows().isEmpty());
    EXPECT_EQ(DialogSeam::ShownWindows().last().caption, "Wirtschaftszentren");
    // The preview stays open after the call, so it is closed here and cannot turn up in a later
    // test.
    for (QWidget *W : QApplication::topLevelWidgets())
        if (W->windowTitle() == "Wirtschaftszentren")
            W->close();
}

TEST_P(PlzDruckTest, TheRoutingAnswersForAKnownAndAnUnknownPostcode)
{
    Zeile("Station", {{"StatNr", 100}, {"StatName", "Kassel Nord"}, {"DepotStatus", 1}});
    Plz(34117, "Kassel", 1, 100);
    Plz(34225, "Baunatal", 2, 100);
    Plz(25938, "Föhr", 4, 100);
    Plz(35000, "Nirgends", 7, 100);
    // The zone decides the sentence: 1 is an economic centre, 2 the open area, 4 an island, and 7
    // has no sentence of its own, so the answer goes straight to the station. 99999 has no row at
    // all.
    struct {
        const char *Plz;
        const char *Antwort;
    } Faelle[] = {
        {"34117", "Die Postleitzahl 34117\r\nliegt im Wirtschaftszentrum und \r\nwird von Station (100)\r\nKassel Nord\r\nversorgt."},
        {"34225", "Die Postleitzahl 34225\r\nliegt in der Fläche und \r\nwird von Station (100)\r\nKassel Nord\r\nversorgt."},
        {"25938", "Die Postleitzahl 25938\r\nliegt auf einer Insel und \r\nwird von Station (100)\r\nKassel Nord\r\nversorgt."},
        {"35000", "Die Postleitzahl 35000\r\nwird von Station (100)\r\nKassel Nord\r\nversorgt."},
        {"99999", "Die Postleitzahl 99999\r\nhabe ich leider nicht gefunden."},
    };
    for (const auto &F : Faelle)
        EXPECT_EQ(RoutingAuskunft(F.Plz), QString::fromUtf8(F.Antwort)) << F.Plz;
}

TEST_P(PlzDruckTest, WithoutThePictureThereIsNoWindow)
{
    // The data folder is new and empty, so there is no picture; the call then returns false
    // without a message.
    EXPECT_TRUE(PlzWestHubBildDatei().isEmpty());
    EXPECT_FALSE(ShowPlzWestHubBild());
    EXPECT_TRUE(DialogSeam::Shown().isEmpty());
    // with it: the window, the map print button, the query and the saved routing list
    QImage Bild(400, 200, QImage::Format_RGB32);
    Bild.fill(Qt::darkGreen);
    // The rest of the test depends on this file, so a failed save ends it here.
    ASSERT_TRUE(Bild.save(Folders::DataFolder() + "PLZ_West_Hub.jpg"));
    // The content does not matter, as the hook below only notes the file name and nothing is
    // really printed.
    SchreibeTestDatei(Folders::DataFolder() + "RoutingInfo.qrp", "QRP");
    QStringList Gedruckt;
    StammDienste.QrpDateiDruck = [&Gedruckt](const QString &D) {
        Gedruckt << QFileInfo(D).fileName();
        return true;
    };
    Zeile("Station", {{"StatNr", 100}, {"StatName", "Kassel Nord"}});
    Plz(34117, "Kassel", 1, 100);
    DialogSeam::SetScript([](QDialog *D, DialogSeam::DialogRecord &R) -> int {
        // The query opens a message box while the window is still running, and that box comes to
        // this same script. The check of the kind answers it with OK and also makes the cast below
        // valid.
        if (R.kind != "TFPlzWestHubBild")
            return mrOk;
        auto *F = static_cast<TFPlzWestHubBild *>(D);
        EXPECT_FALSE(F->BtnKarteDrucken->isHidden());
        F->EdPlz->setText("34117");
        F->BtnAbfragenClick();
        F->BtnRoutinglisteClick();
        // The window is left through its own button, so its result is set by its handler.
        F->BtnEnde->click();
        return F->result();
    });
    EXPECT_TRUE(ShowPlzWestHubBild());
    EXPECT_EQ(Gedruckt, QStringList{"RoutingInfo.qrp"});
    // The message box is closed before the window that opened it and therefore stands first in the
    // list.
    ASSERT_EQ(DialogSeam::Shown().size(), 2);
    EXPECT_EQ(DialogSeam::Shown()[0].kind, "MessageBox");
    // The box text has plain line feeds, whereas RoutingAuskunft itself returns carriage return
    // and line feed.
    EXPECT_TRUE(DialogSeam::Shown()[0].text.startsWith("Die Postleitzahl 34117\nliegt im Wirtschaftszentrum"));
    // the map print: one page with the title and the picture
    TRDruckePLZKarte Karte(Bild);
    const QString Pdf = Db->TempPath() + "/karte.pdf";
    QString Fehler;
    ASSERT_TRUE(Karte.QuickRep1->ExportToPdf(Pdf, Fehler));
    ASSERT_EQ(PdfSeiten(Pdf).size(), 1);
    EXPECT_TRUE(PdfText(Pdf).contains(QString::fromUtf8("PLZ-Übersicht")));
}

TEST_P(PlzDruckTest, ThePictureKeepsItsAspectInTheFreeArea)
{
    struct {
        QSize Bild, Frei;
        QRect Platz;
    } Faelle[] = {{{400, 200}, {800, 600}, {200, 200, 400, 200}},  // fits: centred
                  {{1600, 800}, {800, 600}, {0, 100, 800, 400}},   // too wide
                  {{400, 1200}, {800, 600}, {300, 0, 200, 600}},   // too high
                  {{3000, 1000}, {600, 100}, {150, 0, 300, 100}}}; // too wide, then too high
    for (const auto &F : Faelle)
        EXPECT_EQ(BildRechteck(F.Bild, F.Frei), F.Platz);
}

INSTANTIATE_DB_TEST_SUITE(PlzDruckTest);

} // namespace
