// The order search: its conditions as SQL text and bound values, run on a
// small station; the hits, sorting, printing and the rows read as shown.

#include "../data/orders/OrdersFixture.h"

#include "base/DL_RPT.h"
#include "base/Msgdlg.h"
#include "orders/UAuftrag.h"
#include "orders/USucheAuftrag.h"
#include "platform/db/SeitenModell.h"
#include "platform/report/QRPreview.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// Runs the order search on three known orders and compares the SQL text, bound values, hits and
// messages with what each input should give. A test fills the form's fields, calls BtnStartClick
// and then reads the result through Ergebnis, a model that loads its rows page by page, or through
// the captured dialogs. The orders from SetUp are shared by the tests, so a test that needs other
// data changes or adds rows before it searches. Messages pile up in DialogSeam, which is why the
// loops that check them clear them before each case.
class SucheAuftragTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The recalculation test relies on this level: with it BtnCalc is shown until EigeneStatNr
        // becomes 8.
        AktMaStatus = 5;
        Zeile("Station", {{"StatNr", 13}, {"StatName", QString::fromUtf8("Köln")}});
        Zeile("Station", {{"StatNr", 42}, {"StatName", "Hamburg"}});
        // Orders 1 and 3 share customer 100, station 13 and weight 2.5, while order 2 differs in
        // all three. A condition on one of these therefore splits the stock into {1, 3} and {2}.
        // The dates lie on three successive days, so a date bound cuts between them.
        Auftrag("000700000001", QString::fromUtf8("Müller GmbH"), 100, 13, QDate(2025, 3, 4), 2.5);
        Auftrag("000700000002", "Abel KG", 200, 42, QDate(2025, 3, 5), 7);
        Auftrag("000700000003", "Schmidt", 100, 13, QDate(2025, 3, 6), 2.5);
        // Order 2 alone gets an invoice date. The other two keep a null RechDat, which the
        // searches for an unset and a set date tell apart.
        Exec("UPDATE Vorgang SET RechDat = :D WHERE AuftrNr = \"000700000002\"",
             {{"D", QDateTime(QDate(2025, 4, 1), QTime(0, 0))}});
        Exec("UPDATE Vorgang SET Fixed = 1 WHERE AuftrNr = \"000700000003\"");
        // Two notes with the same text on one order: a plain join to the notes would list the
        // order twice, so this shows that the search counts it once.
        for (int Id : {1, 2})
            Zeile("VorgangInfo", {{"AuftrNr", "000700000001"}, {"ID", Id}, {"Bemerkung", "Bruch beim Kunden"}});
        // Order 2 alone has a pick-up address, so a search by pick-up station or date can find no
        // other.
        Zeile("AbholAdr", {{"VScheinNr", "000700000002"},
                           {"Land", "D"},
                           {"PLZ", "20095"},
                           {"Ort", "Hamburg"},
                           {"QOVStation", 42},
                           {"DatumAv", QDateTime(QDate(2025, 3, 5), QTime(0, 0))}});
    }
    // Stores the date at midnight and leaves RechDat and Fixed out; tests that need an invoice
    // date, a protected order or a time of day set them afterwards with UPDATE.
    void Auftrag(const QString &Nr, const QString &Name, int FaNr, int Station, const QDate &Datum, double Gewicht)
    {
        Zeile("Vorgang", {{"AuftrNr", Nr},
                          {"FaName", Name},
                          {"FaNr", FaNr},
                          {"LiefStation", Station},
                          {"AuftrDat", QDateTime(Datum, QTime(0, 0))},
                          {"Gewicht", Gewicht},
                          {"SendArtNr", 1},
                          {"Anzahl", 1}});
    }
    // Returns the order numbers in the order shown, so a comparison also checks the sorting. It
    // reads just the rows loaded so far: with more than one page of hits it gives the first page
    // until more is fetched. A result that was not opened gives the same empty list as a search
    // without hits.
    static QStringList Treffer(const TFSucheAuftrag &F)
    {
        QStringList T;
        if (const TSeitenModell *M = F.Ergebnis())
            for (int r = 0; r < M->rowCount(); ++r)
                T << M->Value(r, "AuftrNR").toString();
        return T;
    }
    // Fills one row of the extended search. The operator goes in by its place in the list; the
    // cases below use 0 for =, 1 for <=, 2 for >= and 3 for <>.
    static void Erweitert(TFSucheAuftrag &F, int Zeile, const QString &Feld, int Operator, const QString &Wert)
    {
        F.cbFeld[Zeile]->setCurrentText(Feld);
        F.cbOper[Zeile]->setCurrentIndex(Operator);
        F.edSuch[Zeile]->setText(Wert);
    }
    // Texts of the dialogs shown since the last ClearShown, oldest first. Without clearing, a case
    // would also see the messages of the one before.
    QStringList Meldungen() const
    {
        QStringList T;
        for (const auto &R : DialogSeam::Shown())
            T << R.text;
        return T;
    }
};

} // namespace

TEST_P(SucheAuftragTest, ConditionsAreBuiltWithBoundValues)
{
    struct Fall {
        const char *Name;
        std::function<void(TFSucheAuftrag &)> Eingabe;
        // Compared character for character, so the double space and the trailing one in "IS  NULL
        // " count too.
        QString Where;
        // The names run p1, p2 in the order of the conditions. A test for NULL binds nothing and
        // leaves the map empty.
        QVariantMap Werte;
        QStringList Treffer;
    };
    const QString A = "000700000001", B = "000700000002", C = "000700000003";
    const QDateTime M5(QDate(2025, 3, 5), QTime(0, 0));
    // Text on the first page is matched as an upper-case part: "ab" is bound as "%AB%" and finds
    // "Abel KG". The extended rows compare the value as a whole. A station may be given by number
    // or by name; "Hamburg" is turned into 42 before it is bound.
    const QList<Fall> Faelle{
        {"name part", [](TFSucheAuftrag &F) { F.EdKunde->setText("ab"); }, "WHERE UPPER (FaName) LIKE :p1",
         {{"p1", "%AB%"}}, {B}},
        {"umlaut", [](TFSucheAuftrag &F) { F.EdKunde->setText(QString::fromUtf8("müller")); },
         "WHERE UPPER (FaName) LIKE :p1", {{"p1", QString::fromUtf8("%MÜLLER%")}}, {A}},
        {"unset invoice date", [](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 0, "NULL"); },
         "WHERE V.RechDat IS  NULL ", {}, {A, C}},
        {"set invoice date", [](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 3, "null"); },
         "WHERE V.RechDat IS NOT  NULL ", {}, {B}},
        {"number with comma", [](TFSucheAuftrag &F) { Erweitert(F, 1, "Gewicht", 0, "2,5"); },
         "WHERE V.Gewicht = :p1", {{"p1", 2.5}}, {A, C}},
        {"two rows", [](TFSucheAuftrag &F) {
             // Row 1 between the two filled rows stays empty. It must add no condition and leave
             // no gap in the numbering: the weight becomes p1 and the company p2.
             Erweitert(F, 0, "Gewicht", 2, "3");
             Erweitert(F, 2, "Firma", 0, "Abel KG");
         },
         "WHERE V.Gewicht >= :p1 AND V.FaName = :p2", {{"p1", 3.0}, {"p2", "Abel KG"}}, {B}},
        {"station number", [](TFSucheAuftrag &F) { F.CBLiefStat->setCurrentText("13"); },
         "WHERE LiefStation = :p1", {{"p1", 13}}, {A, C}},
        {"station name", [](TFSucheAuftrag &F) { F.CBLiefStat->setCurrentText("Hamburg"); },
         "WHERE LiefStation = :p1", {{"p1", 42}}, {B}},
        {"two notes, one hit", [](TFSucheAuftrag &F) { F.EditAuftragInfo->setText("bruch"); },
         "WHERE EXISTS (SELECT 1 FROM VorgangInfo I WHERE I.AuftrNr = V.AuftrNr AND UPPER (I.Bemerkung) LIKE :p1)",
         {{"p1", "%BRUCH%"}}, {A}},
        {"from date", [](TFSucheAuftrag &F) { F.EditDatum->setText("5.3.2025"); }, "WHERE AuftrDat >= :p1",
         {{"p1", M5}}, {B, C}},
        {"customer and protected", [](TFSucheAuftrag &F) {
             // Customer 100 leaves orders 1 and 3; "Ja" is bound as "%1%" against Fixed, which
             // keeps order 3.
             F.EdKdNr->setText("100");
             F.CBoxFixed->setCurrentText("Ja");
         },
         "WHERE FaNr = :p1 AND UPPER (Fixed) LIKE :p2", {{"p1", 100}, {"p2", "%1%"}}, {C}},
        {"pick-up station", [](TFSucheAuftrag &F) { F.CBAbholStat->setCurrentText("42"); },
         "WHERE QOVStation = :p1", {{"p1", 42}}, {B}},
    };
    // Every case gets a form of its own, so nothing typed earlier can slip into the next
    // condition.
    for (const Fall &Fa : Faelle) {
        SCOPED_TRACE(Fa.Name);
        DialogSeam::ClearShown();
        TFSucheAuftrag F;
        Fa.Eingabe(F);
        F.BtnStartClick();
        EXPECT_EQ(F.SqlWhere, Fa.Where);
        EXPECT_EQ(F.Werte, Fa.Werte);
        // The messages go into the failure text, because a refused input and a search without hits
        // both end in an empty list.
        EXPECT_EQ(Treffer(F), Fa.Treffer) << Meldungen().join("|").toStdString();
        // The pick-up table may be joined just when a condition needs it. An inner join in the
        // other cases would drop orders 1 and 3, which have no pick-up address.
        EXPECT_EQ(F.SqlFrom.contains(" INNER "), QString(Fa.Name) == "pick-up station");
    }
    // the typed values are written back in their normal form
    TFSucheAuftrag F;
    F.EditDatum->setText("5.3.2025");
    Erweitert(F, 1, "Gewicht", 0, "2,5");
    F.BtnStartClick();
    // Starting the search rewrites the fields: the day and month are padded to two digits, and the
    // decimal comma of "2,5" becomes a point.
    EXPECT_EQ(F.EditDatum->text(), "05.03.2025");
    EXPECT_EQ(F.edSuch[1]->text(), "2.5");
}

// A day given as the upper end must reach to its last moment. With order 2 at 15:45 on 5 March, a
// plain comparison with 05.03.2025 00:00 would lose it for "bis", "=" and "<=".
TEST_P(SucheAuftragTest, EveryDayOfARangeIsAWholeDay)
{
    // dates that carry a time of day: the day they fall on finds them
    const QDateTime Nachmittag(QDate(2025, 3, 5), QTime(15, 45));
    Exec("UPDATE Vorgang SET AuftrDat = :D, RechDat = :D WHERE AuftrNr = \"000700000002\"", {{"D", Nachmittag}});
    // No WHERE is needed, as the table holds the one row from SetUp.
    Exec("UPDATE AbholAdr SET DatumAv = :D", {{"D", Nachmittag}});
    const QString A = "000700000001", B = "000700000002", C = "000700000003";
    struct Fall {
        const char *Name;
        std::function<void(TFSucheAuftrag &)> Eingabe;
        QStringList Treffer;
    };
    // Orders 1 and 3 have no invoice date, and in SQL a comparison with null is not true, not even
    // <>. So "<> 5.3.2025" finds nothing, because order 2 lies on that day, and "<> 4.3.2025"
    // finds order 2 alone.
    const QList<Fall> Faelle{
        {"one day, von and bis", [](TFSucheAuftrag &F) {
             // Both ends on the same day must still span the whole day, or the range would shrink
             // to midnight.
             F.EditDatum->setText("05.03.2025");
             F.EditDatumBis->setText("05.03.2025");
         },
         {B}},
        {"bis alone", [](TFSucheAuftrag &F) { F.EditDatumBis->setText("5.3.2025"); }, {A, B}},
        {"pick-up date", [](TFSucheAuftrag &F) { F.EdAbholDat->setText("05.03.2025"); }, {B}},
        {"invoice date =", [](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 0, "5.3.2025"); }, {B}},
        {"invoice date <=", [](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 1, "5.3.2025"); }, {B}},
        {"invoice date >=", [](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 2, "6.3.2025"); }, {}},
        {"invoice date <>", [](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 3, "5.3.2025"); }, {}},
        {"invoice date <> another day", [](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 3, "4.3.2025"); },
         {B}},
    };
    for (const Fall &Fa : Faelle) {
        SCOPED_TRACE(Fa.Name);
        DialogSeam::ClearShown();
        TFSucheAuftrag F;
        Fa.Eingabe(F);
        F.BtnStartClick();
        EXPECT_EQ(Treffer(F), Fa.Treffer) << F.SqlWhere.toStdString() << " " << Meldungen().join("|").toStdString();
    }
}

// Checks the hint's wording and then that the search keeps its promise: "reis" finds a name that
// begins with it and one that has it inside, whatever the case, and leaves out "Rose".
TEST_P(SucheAuftragTest, TheFirstPageSaysThatAnyPartOfATextMatches)
{
    Auftrag("000700000011", "Reistorte AG", 300, 13, QDate(2025, 3, 4), 1);
    Auftrag("000700000012", "preiswert Transporte", 300, 13, QDate(2025, 3, 4), 1);
    Auftrag("000700000013", "Rose", 300, 13, QDate(2025, 3, 4), 1);
    TFSucheAuftrag F;
    // Searched below TabSheet1 and not below the whole form, so the hint has to be on the first
    // page itself.
    const auto *Hinweis = F.TabSheet1->findChild<QLabel *>("LabelTeiltext");
    ASSERT_NE(Hinweis, nullptr);
    EXPECT_EQ(Hinweis->text(), QString::fromUtf8("Texte werden auch als Teil gefunden: Wer \"reis\" sucht, findet "
                                                 "auch \"Reistorte\" und \"preiswert\"."));
    // as it says
    F.EdKunde->setText("reis");
    F.BtnStartClick();
    EXPECT_EQ(Treffer(F), QStringList({"000700000011", "000700000012"}));
}

// Measures each visible caption with the header's own font, so the check follows whatever font the
// platform supplies. The bold form is used because it is the widest a caption takes; 12 pixels are
// asked for on top.
TEST_P(SucheAuftragTest, ResultCaptionsFitTheirColumns)
{
    TFSucheAuftrag F;
    F.resize(1280, 700);
    F.EdKdNr->setText("100");
    F.BtnStartClick();
    ASSERT_EQ(Treffer(F).size(), 2);
    QFont Fett = F.DBGrid1->horizontalHeader()->font();
    Fett.setBold(true); // the current cell's column shows its caption in bold
    const QFontMetrics Titel(Fett);
    const QAbstractItemModel *M = F.DBGrid1->model();
    int Gezeigt = 0;
    for (int c = 0; c < M->columnCount(); ++c) {
        if (F.DBGrid1->isColumnHidden(c))
            continue;
        ++Gezeigt;
        const QString Text = M->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(F.DBGrid1->columnWidth(c), Titel.horizontalAdvance(Text) + 12) << Text.toStdString();
    }
    // Keeps the loop from passing without having checked anything, as it would if the columns were
    // hidden.
    EXPECT_GT(Gezeigt, 10);
}

TEST_P(SucheAuftragTest, WrongInputIsRefusedAndNothingRuns)
{
    struct Fall {
        std::function<void(TFSucheAuftrag &)> Eingabe;
        QString Meldung;
    };
    // The refused values include a well-formed date that is not in the calendar, 31.02.2025, and a
    // single blank, which counts as no criterion.
    const QList<Fall> Faelle{
        {[](TFSucheAuftrag &F) { F.EdKdNr->setText("abc"); }, QString::fromUtf8("'abc' ist kein gültiger Integerwert")},
        {[](TFSucheAuftrag &F) { Erweitert(F, 0, "Rechnungsdatum", 0, "31.02.2025"); },
         QString::fromUtf8("'31.02.2025' ist kein gültiges Datum")},
        {[](TFSucheAuftrag &F) { Erweitert(F, 0, "Gewicht", 0, "zwei"); },
         QString::fromUtf8("'zwei' ist kein gültiger Gleitkommawert")},
        {[](TFSucheAuftrag &F) { Erweitert(F, 3, "Anzahl Pakete", 1, " "); },
         QString::fromUtf8("Sie müssen ein Suchkriterium eingeben.")},
    };
    for (const Fall &Fa : Faelle) {
        DialogSeam::ClearShown();
        TFSucheAuftrag F;
        Fa.Eingabe(F);
        F.BtnStartClick();
        // Exactly one message is expected: the first bad value ends the search, and no further
        // question or "no hit" message may follow.
        EXPECT_EQ(Meldungen(), QStringList{Fa.Meldung});
        EXPECT_FALSE(F.ErgebnisOffen());
    }
    // Repeats the empty value without looking at its message, to see that the form turns to the
    // page where the value has to be entered.
    TFSucheAuftrag F;
    Erweitert(F, 3, "Anzahl Pakete", 1, "");
    F.BtnStartClick();
    EXPECT_EQ(F.PageControl1->currentWidget(), F.TabSheet1_2) << "the empty value is shown";

    // an unknown station gives no condition: the whole stock is asked for first
    DialogSeam::ClearShown();
    // The answer has to be queued before the click, since the question comes up and is answered
    // inside BtnStartClick. With No the search ends before a result is opened.
    DialogSeam::AnswerWith({mrNo});
    TFSucheAuftrag G;
    G.CBLiefStat->setCurrentText("Nirgendwo");
    G.BtnStartClick();
    EXPECT_EQ(G.SqlWhere, "");
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Möchten Sie wirklich den gesamten Auftragsbestand durchsuchen ?")});
    EXPECT_FALSE(G.ErgebnisOffen());
    // no hit
    DialogSeam::ClearShown();
    TFSucheAuftrag H;
    H.EdKunde->setText("zzz");
    H.BtnStartClick();
    EXPECT_EQ(Meldungen(), QStringList{QString::fromUtf8("Keine Übereinstimmung mit den gewählten Daten gefunden !")});
    // Page 2 holds the result and stays hidden while there is none; a search with hits shows it
    // and turns to it.
    EXPECT_FALSE(H.PageControl1->isTabVisible(2));
}

// Goes through the result as a user would: search, sort, open an order, print. The steps build on
// each other, as the row opened and the sheet printed come from the descending order left by the
// second title click.
TEST_P(SucheAuftragTest, TitleClicksSortAndThePrintShowsTheHits)
{
    // typed and clicked: the whole stock after the question
    DialogSeam::AnswerWith({mrYes});
    TFSucheAuftrag F;
    F.show();
    // Typing a letter and deleting it leaves the field empty again, so the search has no condition
    // and asks before it reads the whole stock.
    QTest::keyClicks(F.EdKunde, "a");
    QTest::keyClick(F.EdKunde, Qt::Key_Backspace);
    QTest::mouseClick(F.BtnStart, Qt::LeftButton);
    ASSERT_EQ(Treffer(F).size(), 3);
    EXPECT_TRUE(F.PageControl1->isTabVisible(2));
    EXPECT_EQ(F.PageControl1->currentWidget(), F.TabSheet2);
    // The column is looked up by its caption, so that moving columns does not break the test. It
    // stays -1 when the caption is not there, and the assertion stops before the click.
    int Kunde = -1;
    for (int c = 0; c < F.DBGrid1->model()->columnCount(); ++c)
        if (F.DBGrid1->model()->headerData(c, Qt::Horizontal).toString() == "Kunde")
            Kunde = c;
    ASSERT_GE(Kunde, 0);
    F.DBGrid1TitleClick(Kunde);
    EXPECT_EQ(F.SqlOrder, " ORDER BY FaName");
    F.DBGrid1TitleClick(Kunde);
    EXPECT_EQ(F.SqlOrder, " ORDER BY FaName DESC");
    // Descending by name gives Schmidt, Müller, Abel, which are orders 3, 1 and 2.
    EXPECT_EQ(Treffer(F), (QStringList{"000700000003", "000700000001", "000700000002"}));
    EXPECT_EQ(F.DBGrid1->model()->data(F.DBGrid1->model()->index(0, Kunde)).toString(), "Schmidt");

    // the order window opens on the hit
    QString Vorgabe;
    // Takes the order number from the window while it is open, as it can no longer be relied on
    // after the double click returns.
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
        if (auto *A = qobject_cast<TFAuftrag *>(D))
            Vorgabe = A->VorgabeAuftrNr;
        return 1;
    });
    // In the descending list, row 1 is order 1.
    F.DBGrid1->setCurrentIndex(F.DBGrid1->model()->index(1, 0));
    F.DBGrid1DblClick();
    EXPECT_EQ(Vorgabe, "000700000001");
    // The order window outlives the double click in a global pointer. It is deleted here and the
    // pointer cleared, so later code does not meet a dangling one.
    delete FAuftrag;
    FAuftrag = nullptr;

    QStringList Gedruckt;
    DialogSeam::SetScript([&](QDialog *D, DialogSeam::DialogRecord &) {
        // The pages belong to the preview, so the texts of the first page are copied while it is
        // still open.
        if (auto *V = qobject_cast<TFormRptView *>(D))
            Gedruckt = V->QRPreview->QRPrinter()->PageTexts(0);
        return 0;
    });
    F.BtnDruckClick();
    EXPECT_TRUE(Gedruckt.contains("000700000001"));
    EXPECT_TRUE(Gedruckt.contains("Schmidt"));
    EXPECT_TRUE(Gedruckt.contains(QString::fromUtf8("3 Aufträge")));
}

// The right is checked twice: the button is hidden when the form is built, and the handler refuses
// on its own when it is called directly.
TEST_P(SucheAuftragTest, RecalculationOnlyAtStationSevenWithTheHighestLevel)
{
    {
        TFSucheAuftrag F;
        EXPECT_FALSE(F.BtnCalc->isHidden());
    }
    // Set before the second form is built, since its button is expected to be hidden from the
    // start.
    EigeneStatNr = 8;
    TFSucheAuftrag F;
    EXPECT_TRUE(F.BtnCalc->isHidden());
    DialogSeam::ClearShown();
    F.BtnCalcClick();
    EXPECT_EQ(Meldungen(), QStringList{"Sie haben nicht die erforderliche Berechtigung !"});
}

// Follows the paging step by step: 450 hits arrive as 200, 200 and 50 rows, so three reads are
// counted and then nothing is left to fetch.
TEST_P(SucheAuftragTest, TheGridReadsItsRowsAsTheyAreShown)
{
    {
        // One transaction around the 450 inserts spares the database a commit for each row.
        TTransaction T(Dm->DatabaseTWName);
        // The numbers run from 000700000010 to 000700000459, clear of the three from SetUp. Row
        // 449, the last, is therefore 10 + 449 = 459.
        for (int i = 10; i < 460; ++i)
            Auftrag(QString("0007%1").arg(i, 8, 10, QChar('0')), "Masse", 300, 13, QDate(2025, 1, 2), 1);
        T.Commit();
    }
    TFSucheAuftrag F;
    F.EdKdNr->setText("300");
    F.BtnStartClick();
    TSeitenModell *M = F.Ergebnis();
    ASSERT_TRUE(M);
    EXPECT_EQ(M->rowCount(), 200);
    EXPECT_TRUE(M->canFetchMore());
    M->fetchMore();
    M->fetchMore();
    EXPECT_EQ(M->rowCount(), 450);
    EXPECT_FALSE(M->canFetchMore());
    EXPECT_EQ(M->SeitenGelesen(), 3);
    EXPECT_EQ(M->Value(449, "AuftrNR").toString(), "000700000459");
    // printing takes every hit
    TQuery *Q = F.Query1();
    ASSERT_TRUE(Q);
    EXPECT_EQ(Q->RecordCount(), 450);
}

// A jump to the end has to fetch the remaining 250 rows at once. Reading on page by page would
// give a count of 3 instead of 2, and more with a larger stock.
TEST_P(SucheAuftragTest, EndGoesToTheLastHitInOneRead)
{
    {
        TTransaction T(Dm->DatabaseTWName);
        for (int i = 10; i < 460; ++i)
            Auftrag(QString("0007%1").arg(i, 8, 10, QChar('0')), "Masse", 300, 13, QDate(2025, 1, 2), 1);
        T.Commit();
    }
    struct Fall {
        const char *Was;
        std::function<void(TFSucheAuftrag &)> Sprung;
    };
    const QList<Fall> Faelle{
        {"End", [](TFSucheAuftrag &F) { QTest::keyClick(F.DBGrid1, Qt::Key_End); }},
        {"Ctrl+End", [](TFSucheAuftrag &F) { QTest::keyClick(F.DBGrid1, Qt::Key_End, Qt::ControlModifier); }},
        {">|", [](TFSucheAuftrag &F) { F.NavLast->click(); }},
    };
    for (const Fall &C : Faelle) {
        SCOPED_TRACE(C.Was);
        TFSucheAuftrag F;
        F.EdKdNr->setText("300");
        F.BtnStartClick();
        TSeitenModell *M = F.Ergebnis();
        ASSERT_TRUE(M);
        ASSERT_EQ(M->rowCount(), 200);
        // Starts at the first row, so that reaching row 449 is the work of the jump.
        F.DBGrid1->setCurrentIndex(M->index(0, 0));
        C.Sprung(F);
        EXPECT_EQ(M->rowCount(), 450);
        EXPECT_FALSE(M->canFetchMore());
        EXPECT_EQ(F.DBGrid1->currentIndex().row(), 449);
        EXPECT_EQ(M->Value(449, "AuftrNR").toString(), "000700000459");
        EXPECT_EQ(M->SeitenGelesen(), 2) << "the first page and the rest";
    }
}

INSTANTIATE_DB_TEST_SUITE(SucheAuftragTest);
